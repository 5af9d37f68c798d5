#pragma once
// Walking a forest unit one compartment at a time, so that only one compartment is in memory:
// TLesniCelek::NactiOddeleniTax (declared with the unit) reads the next compartment of the
// source into the unit in place of the one held, and ProjdiOddeleniTax is the walk that the
// report program's computation and the recognised stands build make with it.
//
// A kind that reads in sequence (TLesniCelek::MaCteniDalsihoOddeleni) takes the compartment its
// source stands on: kind 0 the old LHP 160 reader, kind 2 NactiOddeleni_db98 with the progress
// line "Z vymu 98 načteno oddělení <ODD>", kind 1 its loader's reader with "Z vymu 97 načteno
// oddělení <ODD>", kinds 3, 4 and 8 theirs. Once JeKonecDat answers true a call reads nothing and
// the compartment held stays. Any other kind that can list its compartments (the SQL and QVT
// sources, and a kind whose sequential reader is not there) reads the compartment listed after
// the one held, by number through NactiOddeleni; after the last listed one, or when the source
// cannot give it, nothing changes. Kinds 6, 7 and unknown kinds read nothing.
//
// A compartment read gets the unit's owner transformations and the first element of every set
// below it as the current one. Readers' failures reach the caller.
#include <functional>

class TLesniCelek;
class TOddeleni;

// After NactiVse (or ObnovANactiVse): hands each compartment to zpracuj once, the unit holding
// only that one. A kind that reads in sequence stops after the call that followed JeKonecDat's
// true answer; the others stop after the last listed compartment or at one the source cannot
// give. Nothing is handed over when the unit holds no compartment. With pokracovat, the walk
// also ends after a compartment's load when it answers false.
void ProjdiOddeleniTax(TLesniCelek& celek, const std::function<void(TOddeleni&)>& zpracuj,
                       const std::function<bool()>& pokracovat = {});
