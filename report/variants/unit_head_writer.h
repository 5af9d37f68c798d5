#pragma once
// Writing the unit head back into the newer taxation tables: the report program changes the
// allowable cuts and NOR_PAS of the unit and keeps them in the data it read them from.
class TLesniCelek;
class TLHC;
class TOvr98;

// With the newer taxation tables as the unit's source (kind 2): UlozLHCVym98. Any other kind
// touches nothing.
void UlozLHC(TLesniCelek& celek);
// UlozPolozkyLHC_db98 with the unit's head and its newer taxation data module.
void UlozLHCVym98(TLesniCelek& celek);
// The head into the current record of TB_LHC ("LHC.DB"), or into the record being inserted,
// which is posted as new; the record then reaches the table's files at once.
// An older table without the column LHO gets it first (its rows kept, the table's place kept);
// when it cannot be added (another program holds the table) "Nejde přidat LHO do tabulky LHC"
// is shown and the rest is written. A column the table lacks is passed over; a value its
// column refuses leaves that column as it was and shows "Nejde zapsat <column> do tabulky LHC"
// (ID's refusal alone is passed over silently), the other columns are still written. A post
// that fails takes the record out of edit state and raises.
void UlozPolozkyLHC_db98(TLHC* lhc, TOvr98& modul);
