#pragma once
// The record of the computed unit in Dexa.ini (AdresarTabulek), section "Vypoctene LHC": for
// each result table's prefix ("A1" ... "A6", "PlT", "VYCH") the code, name and validity of the
// unit it was computed for ("<prefix>_LHC_KOD", "_LHC_NAZ", "_LHC_OD", "_LHC_DO"), and a few
// keys of the whole run. The run writes it from the report state (ZaznamSpoctenehoCelku); the
// viewers, lists and writers read it here, so that writer and readers share one list of keys.
//
// A table's check is one line: JeSpoctena(prefix, file, &zaznam), then whatever of the record
// that table shows taken into the report state (PrevezmiSpoctenyCelek fills the four
// Spocteny... values).
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kSekceSpoctenehoCelku = "Vypoctene LHC";

struct TSpoctenyCelek {
    std::string Kod, Nazev, PlatnostOd, PlatnostDo;
    bool Uplny = false;  // all four keys are in the record
};

// The record of that prefix; missing keys read as empty (Uplny false).
TSpoctenyCelek CtiSpoctenyCelek(const std::string& prefix);

// True when TableFile exists in AdresarTabulek, the record of the prefix has all four keys and
// the loaded unit's code, name and validity (KodLHC, NazevLHC, PlatnostOd, PlatnostDo) equal
// the record's, both sides trimmed, case counting. The record read is given back in Zaznam
// whatever the result.
bool JeSpoctena(const std::string& prefix, const std::string& TableFile, TSpoctenyCelek* Zaznam = nullptr);

// SpoctenyKodLHC, SpoctenyNazevLHC, SpoctenaPlatnostOd, SpoctenaPlatnostDo from the record.
void PrevezmiSpoctenyCelek(const TSpoctenyCelek& Zaznam);

// The check of a table that shows the computed unit and its selection-forest note: JeSpoctena,
// the record taken into the report state and JeVybernyLes set from "Vyberny_Les" (exactly
// "Ano"), whatever the result.
bool JeSpoctenaSVybernymLesem(const std::string& prefix, const std::string& TableFile);

// Every key of the record the run writes with its value from the report state, in the record's
// order: "A1" with table 1's extra keys, "A2", "A3", "Vyberny_Les", then "A4" ... "VYCH".
std::vector<std::pair<std::string, std::string>> ZaznamSpoctenehoCelku();
