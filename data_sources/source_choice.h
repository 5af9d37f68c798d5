#pragma once
// Choosing the data of a forest unit and recognising their kind: TLesniCelek::VyberZdrojDat
// (data_sources/forest_unit.h) and the section "DATABASE" of qdl.ini in the programs' directory.
//
// qdl.ini, section "DATABASE":
//   DATA         "PATH=" + the taxation data directory (kinds 1 and 2; the data modules read it)
//   DATA_OBECNE  the last chosen directory or source text, the chooser's start (default "C:")
//   MANAGER      "NE": the data modules take DATA without asking (default "ANO")
//   IS_KARN      the directory of the standard files (VyberAdresarStandardu)
//
// Source kinds: 0 old LHP 160 files, 1 older and 2 newer taxation tables, 3 standard "IS 97",
// 4 and 8 standard "IS 98" (8: catalogue "2000"), 5 "ALIAS", 7 nothing usable, 9 QVT Oracle.
#include <cstdint>
#include <string>
#include <vector>

// Set once Paradox data were chosen without writing MANAGER: the newer data module then does
// not ask for the data directory again.
extern bool ZdrojUzVybran;

// "<program directory>qdl.ini".
std::string SouborQdlIni();

// A chosen text as it is used: blanks trimmed, one trailing "\" or "/" cut unless that leaves
// nothing or a bare drive.
std::string UpravenyAdresarZdroje(const std::string& adresar);

// The old LHP 160 files of a directory: the entries matching "*.*V" (case ignored) in name
// order whose name is "<digits>.<digits>V"; each as its unit number and file name.
struct TSouborLHP160 {
    std::string jmeno;
    std::string lhc;
};
std::vector<TSouborLHP160> SouboryLHP160(const std::string& adresar);
