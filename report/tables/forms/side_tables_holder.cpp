/*
 * Provides the one shared object whose tables, queries and data sources several grid forms
 * display. Its constructor names the datasets, declares their fields and joins each to its data
 * source, but opens none. The alias DexaPracovni set here is only a starting value: the grid forms
 * put the result-table folder in its place before opening. Users get the object through
 * FMelDrevVzdy and remember its address; since the destructor clears FMelDrev, comparing the two
 * tells them whether their holder still exists.
 */
#include "report/tables/forms/side_tables_holder.h"

#include "platform/ui/application.h"
#include "report/shell/report_helpers.h"
#include "report/shell/report_state.h"

TFMelDrev* FMelDrev = nullptr;

// Values left out at the end of an entry take the struct's defaults: {"Odd", ftInteger} means size
// 0, no label, no format, width 0, visible. In {"StareOzn", ftString, 30, nullptr, nullptr, 0,
// false} the last value hides the column.
void DeklarujPole(db::TDataSet& Data, std::initializer_list<TDeklarovanePole> Pole) {
    for (const TDeklarovanePole& p : Pole) {
        db::TField& f = Data.AddField(p.Jmeno, p.Typ, p.Velikost);
        // Without a label or format the field keeps what AddField gave it.
        if (p.Popis) f.DisplayLabel = p.Popis;
        if (p.Format) {
            f.DisplayFormat = p.Format;
            // FormatEditace counts only together with Format; alone it has no effect.
            if (p.FormatEditace) f.EditFormat = p.Format;
        }
        // Width and visibility are written for every field, so an omitted width is stored as 0.
        f.DisplayWidth = p.Sirka;
        f.Visible = p.Viditelne;
    }
}

namespace {

using db::ftBoolean;
using db::ftFloat;
using db::ftInteger;
using db::ftString;

// The afforestation list's fields, for its table and its three queries.
void PoleZalesneni(db::TDataSet& d) {
    // The queries select all columns of the same table, so one list keeps the four grids alike; a
    // change here reaches them all.
    DeklarujPole(d, {{"Odd", ftInteger},
                     {"Dil", ftString, 1},
                     {"Por", ftString, 1},
                     {"Skup", ftString, 12},
                     {"Zp_zal", ftInteger},
                     {"PlochZal", ftFloat, 0, nullptr, "0.00"},
                     {"Drev", ftString, 4},
                     {"Procento", ftInteger},
                     {"PlochDrev", ftFloat, 0, nullptr, "0.00"},
                     {"LHC_KOD", ftInteger},
                     {"LHC_NAZ", ftString, 80},
                     {"Platnost", ftString, 12},
                     {"StareOzn", ftString, 30}});
}

// The condition is added as the second line of the statement and must bring its own "where", as in
// "select * from Tbholina" followed by "where zp_zal=2". No order is asked for, so the row order
// is left to the database engine.
void Dotaz(db::TQuery& q, const char* jmeno, const char* podminka) {
    q.Name = jmeno;
    q.DatabaseName = "DexaPracovni";
    q.SQL.Add("select * from Tbholina");
    q.SQL.Add(podminka);
    PoleZalesneni(q);
}

}  // namespace

TFMelDrev::TFMelDrev() {
    // Set here, not by the caller: FMelDrevVzdy ignores what CreateForm returns and reads this
    // pointer.
    FMelDrev = this;
    // Registered without a closing action, unlike the grid forms. The entry is what FMelDrevVzdy
    // looks up under this name.
    ZapisOkno(this, "TFMelDrev");
    SetName("FMelDrev");
    SetCaption("Zastoupení melioračních dřevin");
    // The three queries are not in this list; they get the same alias in Dotaz.
    for (db::TTable* t : {&TB_DuvTO, &TBDuvTO_N, &Tb_Holina, &TB_ZalDrev, &Tb_GenKL}) t->DatabaseName = "DexaPracovni";

    TB_DuvTO.Name = "TB_DuvTO";
    TB_DuvTO.TableName = "TBDuvTO";
    // PlochTO ends with two true values, visible and format for editing, so 0.00 applies while
    // typing as well.
    DeklarujPole(TB_DuvTO, {{"Okres", ftInteger},
                            {"Odd", ftInteger},
                            {"Dil", ftString, 1},
                            {"Por", ftString, 1},
                            {"Skup", ftString, 12, "Skupina"},
                            {"Etaz", ftString, 4, "Etáž"},
                            {"HS", ftInteger},
                            {"VEK", ftInteger},
                            {"DuvTO", ftInteger, 0, "Dův. těžb."},
                            {"PlochTO", ftFloat, 0, "Pl. těž.", "0.00", 0, true, true},
                            {"Poznamka", ftString, 100, "Poznámka"},
                            {"LHC_KOD", ftInteger},
                            {"LHC_NAZ", ftString, 80},
                            {"Okr_nazev", ftString, 80},
                            {"Paragraf", ftString, 20},
                            {"Platnost", ftString, 12},
                            {"StareOzn", ftString, 30}});
    DTZ_DuvTO.SetDataSet(&TB_DuvTO);

    TBDuvTO_N.Name = "TBDuvTO_N";
    TBDuvTO_N.TableName = "TBDuvTO_N.DB";
    // Close to the list above but not interchangeable: VEK and LHC_KOD stand elsewhere, PlochTO
    // has no format, and Proc_TO exists only here.
    DeklarujPole(TBDuvTO_N, {{"Okres", ftInteger},
                             {"Odd", ftInteger},
                             {"Dil", ftString, 1},
                             {"Por", ftString, 1},
                             {"Skup", ftString, 12, "Skupina"},
                             {"Etaz", ftString, 4, "Etáž"},
                             {"HS", ftInteger},
                             {"DuvTO", ftInteger, 0, "Dův.těžb."},
                             {"PlochTO", ftFloat, 0, "Plo.těž."},
                             {"Poznamka", ftString, 100, "Poznámka"},
                             {"LHC_NAZ", ftString, 80},
                             {"Okr_nazev", ftString, 80},
                             {"VEK", ftInteger},
                             {"LHC_KOD", ftInteger},
                             {"Paragraf", ftString, 20},
                             {"Platnost", ftString, 12},
                             {"StareOzn", ftString, 30},
                             {"Proc_TO", ftInteger}});
    DTZ_DuvTO_N.SetDataSet(&TBDuvTO_N);

    Tb_Holina.Name = "Tb_Holina";
    Tb_Holina.TableName = "TBHolina";
    PoleZalesneni(Tb_Holina);
    DTZ_Holina.SetDataSet(&Tb_Holina);
    // The three conditions do not overlap. A row with zp_zal 5 comes back from Q_ZTezb alone, and
    // one with 6 from no query, so it is seen only through Tb_Holina.
    Dotaz(Q_holina, "Q_holina", "where (zp_zal=1)or(zp_zal=4)");
    DTZ_Q_Holina.SetDataSet(&Q_holina);
    Dotaz(Q_Vylep, "Q_Vylep", "where zp_zal=2");
    DTZ_Q_Vylep.SetDataSet(&Q_Vylep);
    Dotaz(Q_ZTezb, "Q_ZTezb", "where (zp_zal=3)or(zp_zal=5)");
    DTZ_Q_ZTEZB.SetDataSet(&Q_ZTezb);

    TB_ZalDrev.Name = "TB_ZalDrev";
    TB_ZalDrev.TableName = "TBZalDre.DB";
    // The four areas show two decimals, while the four Proc fields have no format.
    DeklarujPole(TB_ZalDrev, {{"DREV", ftString, 4},
                              {"PlochHol", ftFloat, 0, nullptr, "0.00"},
                              {"PlochVyl", ftFloat, 0, nullptr, "0.00"},
                              {"PlochTez", ftFloat, 0, nullptr, "0.00"},
                              {"PlochCel", ftFloat, 0, nullptr, "0.00"},
                              {"LHC_NAZ", ftString, 80},
                              {"LHC_KOD", ftInteger},
                              {"Platnost", ftString, 12},
                              {"Jehl", ftBoolean},
                              {"Kod", ftInteger},
                              {"ProcPloHol", ftFloat},
                              {"ProcPloVyl", ftFloat},
                              {"ProcPloTez", ftFloat},
                              {"ProcPloCel", ftFloat}});
    DTZ_ZalDrev.SetDataSet(&TB_ZalDrev);

    Tb_GenKL.Name = "Tb_GenKL";
    Tb_GenKL.TableName = "TBGenKL";
    DTZ_GenKl.SetDataSet(&Tb_GenKL);
    FormCreate();
}

TFMelDrev::~TFMelDrev() {
    BeginDestroy();
    // Closes whatever the grid forms left open while all members still exist.
    for (db::TDataSet* d : std::initializer_list<db::TDataSet*>{&TB_DuvTO, &TBDuvTO_N, &Tb_Holina, &Q_holina, &Q_Vylep,
                                                                &Q_ZTezb, &TB_ZalDrev, &Tb_GenKL})
        d->Close();
    VymazOkno(this);
    // From here on the grid forms' comparison with their stored address fails, which keeps them
    // from closing destroyed tables.
    if (FMelDrev == this) FMelDrev = nullptr;
}

TFMelDrev& FMelDrevVzdy() {
    // Both conditions guard the reuse: a pointer whose form is not in the register leads to a new
    // holder. Its constructor sets FMelDrev, so the dereference below is valid.
    if (!FMelDrev || !JeFormularOtevren("TFMelDrev")) ui::CreateForm<TFMelDrev>();
    return *FMelDrev;
}
