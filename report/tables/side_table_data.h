#pragma once
// The side tables of the computation as data: the tending list, the soil-improving species
// list, the two extraordinary-fellings lists, the afforestation lists and the phenotype class
// list. Each definition stands in the builder that writes the table.
#include "report/shell/table_definition.h"

extern const dexa::TDefiniceTabulky kTabulkaVychovy;              // TABVYCHO.DB (tending_list.cpp)
extern const dexa::TDefiniceTabulky kTabulkaMelioracnichDrevin;   // TBMelDr1.DB (soil_species_list.cpp)
extern const dexa::TDefiniceTabulky kTabulkaMimoradnychTezeb;     // TBDuvTO.DB (felling_lists.cpp)
extern const dexa::TDefiniceTabulky kTabulkaMimoradnychTezeb_N;   // TBDuvTO_N.DB, the same columns
extern const dexa::TDefiniceTabulky kTabulkaHolin;                // TBHolina.DB (afforestation_lists.cpp)
extern const dexa::TDefiniceTabulky kTabulkaZalesneniDrevin;      // TBZalDre.DB
extern const dexa::TDefiniceTabulky kTabulkaGenKlas;              // TBGenKl.DB (phenotype_list.cpp)
