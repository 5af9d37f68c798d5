#pragma once
// What the side lists of the computation share (the tending list, the soil-improving species
// list and the two extraordinary-fellings lists): the walk of the current compartment's
// storeys, the reasons cut out of a group's text, and the values every row carries. The lists
// themselves are members of TFVypoc (tending_list.cpp, soil_species_list.cpp,
// felling_lists.cpp).
#include <functional>
#include <string>
#include <vector>

#include "platform/db/table.h"
#include "report/shell/table_definition.h"

class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TEtaz;

// One storey of the walk with the levels above it.
struct TEtazSeznamu {
    TDilec& dilec;
    TPorost& porost;
    TPorostniSkupina& skupina;
    TEtaz& etaz;
};

// The compartment the loaded unit holds at the moment; nil without a unit or a compartment.
TOddeleni* AktualniOddeleni();

// Every storey of the compartment: sub-compartments, stands, groups and storeys, each in stored
// order. The cancel flag Zrusit is tested before each stand; once it is set, every stand left is
// skipped. "Neu" groups (JeSkupinaNeu) are left out unless VcetneNeu.
void ProjdiEtazeOddeleni(TOddeleni& oddeleni, bool VcetneNeu, const std::function<void(const TEtazSeznamu&)>& Etaz);

// The reason a group's text gives after the marker Od: from right after its first Od to just
// before the first Po when that begins there or later, else to the end of the text; its blanks
// kept. Empty when the text holds no Od.
std::string DuvodZaZnackou(const std::string& Text, const std::string& Od, const std::string& Po);

// The computed unit's validity as the lists write it: from, "-" and to run together.
std::string PlatnostVypoctu();

// An Integer field set from a text: its whole number, or null for an empty text and for one
// that is no whole number (so that a stray code costs its field, not the run).
void NastavCeleCislo(db::TField& Pole, const std::string& Text);

// A result table just made, opened for shared use with its posts written at the flush or close
// (db::TTable::WriteAtFlush).
void OtevriSdilenyVysledek(db::TTable& Tabulka);
// The table made anew as a result table (ZalozVysledkovouTabulku), then open for shared use
// (OtevriSdilenyVysledek): the lists that are keyed at the end.
void ZalozSdilenouTabulku(db::TTable& Tabulka, const dexa::TDefiniceTabulky& Definice);
// Closed, and given its primary index over the leading fields Pole.
void UzavriSKlicem(db::TTable& Tabulka, const std::string& Index, const std::string& Pole);

// The tending list was computed for the loaded unit: Dexa.ini's record of the list ("VYCH_LHC_KOD",
// "VYCH_LHC_NAZ", "VYCH_LHC_OD", "VYCH_LHC_DO") is read into the computed unit's values, and the
// result is true when TABVYCHO.DB exists and the loaded unit's code, name and validity equal
// them, both sides without leading and trailing blanks.
bool JeSpoctenaVychova40();
