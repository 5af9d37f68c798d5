#pragma once
// Reading a forest unit from the QVT source into the model: the unit's head, then one
// compartment at a time with its sub-compartments, stands, stand groups, storeys, species and
// their damage, afforestation, special status, categories, unstocked and other land, through
// the queries of the QVT data module (qvt_source.h).
//
// Elements are selected by their designation, or created when missing, so rows of one
// designation flow into one element: later rows overwrite the values of earlier ones and add
// their children. The key values of each level come from the model elements read above it and
// are bound as parameters; each level's statement keeps one text and is rebound per parent.
// Nothing is caught: a database error ends the reading and reaches the caller, and what was
// read stays.
#include <string>

#include "data_sources/qvt_source.h"

class TLHC;
class TOddeleni;

// The head from the first T_LHC row of the keys (decimal texts): LHC_KOD, LHC_KOD_ID (the
// customer's LHC_ID) and LHC_NAZ. False, with nothing written, when there is no such row.
bool NactiPolozkyLHC_QVT(TLHC* lhc, db::TQuery& dataset, const std::string& lhcKod, const std::string& lhcId);

// A new compartment from the current row of the form's Qu_ODD with everything under it; handed
// over through `oddeleni` as well, it belongs to the caller. Without a row it has number 0 and
// nothing under it.
TOddeleni* NactiOddeleni_QVT(TOddeleni*& oddeleni, TFOraQVT& form, const std::string& lhcId);

// Selects the T_ODD row of the number and reads that compartment (the unit code is not used).
TOddeleni* NactiOddeleniPodleCisla_QVT(const std::string& lhcKod, const std::string& lhcId, const std::string& cislo,
                                       TFOraQVT& form, TOddeleni*& oddeleni);
