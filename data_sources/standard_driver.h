#pragma once
// Reading a forest unit from a directory of the forest data standard (source kinds 3, 4 and 8):
// the root's operations (declared with TLesniCelek) open PP.FST, BZL.FST and JP.FST (and for the
// newer form LHC.FST and the code-list files), list the compartments with the byte position at
// which each starts in each file, and read one compartment by merging the rows of the three files
// that belong to it, in the order PP, BZL, JP.
//
// Row-position lists (the root's SeznamPP, SeznamBZL, SeznamJP): "<padded number>=<offset>", a
// compartment with its first row; stored beside the compartment list while a directory item is
// attached. A compartment is read by moving each reader to its listed offset. A reader whose file
// lacks that compartment moves on to the first compartment its file lists after it (to the end of
// the file when there is none), so that the readers keep their order and a walk that goes on in
// sequence loses no rows; when no file lists the number, every reader goes to its end and
// nothing is read.
//
// A compartment being read stands in the unit's compartment set for the while; afterwards the
// set holds again what it held, also when a row fails (the failure then reaches the caller and
// the partly read compartment is freed).
#include <memory>

class TPrenasecZeStandarduData;
class TImportStandardPP_FST;

// The open files of one standard directory with their importers; the root keeps one.
struct TSouboryStandardu {
    TSouboryStandardu();
    ~TSouboryStandardu();
    std::unique_ptr<TPrenasecZeStandarduData> PP, BZL, JP, LHC;
    std::unique_ptr<TImportStandardPP_FST> ImportPP, ImportBZL, ImportJP, ImportLHC;
};

// Fills the seams of kinds 3, 4 and 8 (loading_dispatch.h); the programs call it at start.
void PripojZavadecStandardu();
