#pragma once
// Reading the records of the old LHP 160 data (old_lhp160_reader.h) into the forest model.
// The records carry no identifiers: a compartment is a run of records with the same D7, a
// sub-compartment a run with the same D8, a stand the runs of one owner in a sub-compartment,
// a stand group with its one storey a run with the same D16, and each record is one species
// (a storey of no age has none: its records bring afforestation and cleaning only). Numbers
// are read from the fields with RetezecNaCele.
//
// Every failure shows its message once and moves the reader past the record it failed on, so
// that no loop stays on one record; reading then goes on at the level above.
#include <string>

class TLHC;
class TOddeleni;
class TPrubehEdit;
class TUnivStareLHP;

// The unit's head from the current record. The code table of units "ciselnik/SEZLHC00.DB" in
// the programs' directory (key LHC_KOD as text and A empty), opened exclusively, replaces the
// name and the dates when it holds the unit; without it, or while another program holds it,
// a message says so and the record's values stay.
void NactiPolozkyLHC_LHP160(TLHC* lhc, TUnivStareLHP& ctecka);

// A new compartment from the current record on, read while D7 stays its number. It belongs to
// the caller.
void NactiOddeleni_LHP(TOddeleni*& oddeleni, TUnivStareLHP& ctecka, TPrubehEdit* prubeh);
// Goes on reading the records of the compartment where the reader stands (the compartment
// continues in the next file): a run that carries on the compartment's last sub-compartment,
// stand or stand group is read into it.
void NactiPokracovaniOddeleni_LHP(TOddeleni* oddeleni, TUnivStareLHP& ctecka, TPrubehEdit* prubeh);

// The levels below, each on the current elements of the compartment. With navazat, a run that
// carries on the current element of the level is read into it instead of a new one.
void NactiDilec_LHP(TOddeleni* oddeleni, TUnivStareLHP& ctecka, TPrubehEdit* prubeh, bool navazat = false);
void NactiPorost_LHP(TOddeleni* oddeleni, TUnivStareLHP& ctecka, TPrubehEdit* prubeh, bool navazat = false);
void NactiEtazSkupina(TOddeleni* oddeleni, TUnivStareLHP& ctecka, TPrubehEdit* prubeh, bool navazat = false);
void NactiDrevinaZalesneni(TOddeleni* oddeleni, TUnivStareLHP& ctecka, TPrubehEdit* prubeh);
void NactiZalesneni_LHP(TOddeleni* oddeleni, TUnivStareLHP& ctecka, TPrubehEdit* prubeh);
void NactiPoskozeni_LHP(TOddeleni* oddeleni, TUnivStareLHP& ctecka, TPrubehEdit* prubeh);
