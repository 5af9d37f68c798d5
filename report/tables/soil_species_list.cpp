// TBMelDr1.DB, the share of soil-improving and stabilising species: every storey whose recorded
// minimum share differs from the share the code tables require, keyed at the end by office,
// unit and designation.
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "shared_routines/result_table.h"
#include "report/tables/side_table_data.h"
#include "report/tables/side_tables.h"

namespace {
constexpr auto A = db::ftString, I = db::ftInteger, N = db::ftFloat;
// The kind is given apart from the storage type: areas and shares are both stored as ftFloat and
// differ only here.
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha, Pod = dexa::TDruhSloupce::Podil;
}  // namespace

// ZapisMelioracniDreviny finds these columns by name and fills every one, so a renamed or added
// column needs a change there too. The first seven form the key and have to stay in front, in this
// order.
const dexa::TDefiniceTabulky kTabulkaMelioracnichDrevin{"TBMelDr1.DB",
                                                        {
                                                            {"OKRES", I, 0, Txt},
                                                            {"LHC_KOD", I, 0, Txt},
                                                            {"Odd", I, 0, Txt},
                                                            {"Dil", A, 1, Txt},
                                                            {"Por", A, 1, Txt},
                                                            {"Skup", A, 15, Txt},
                                                            {"Etaz", A, 3, Txt},
                                                            {"ETAZ_PS", N, 0, Plo},
                                                            {"LHC_NAZ", A, 80, Txt},
                                                            {"Okr_nazev", A, 80, Txt},
                                                            {"HS", I, 0, Txt},
                                                            {"LT", A, 3, Txt},
                                                            {"PrcZkRzh", N, 0, Pod},
                                                            {"MZD", N, 0, Pod},
                                                            {"MZDDleHS", N, 0, Pod},
                                                            {"Proc_HS", N, 0, Pod},
                                                            {"Proc_Skut", N, 0, Pod},
                                                            {"Ploch_HS", N, 0, Plo},
                                                            {"Ploch_Skut", N, 0, Plo},
                                                            {"Ploch_Zales", N, 0, Plo},
                                                            {"Poznamka", A, 100, Txt},
                                                            {"PSK_P", N, 0, Plo},
                                                            {"Platnost", A, 12, Txt},
                                                            {"StareOzn", A, 30, Txt},
                                                        }};

namespace {

// The index is primary, so these seven values together have to tell one storey's row from
// another's.
const char* const kKlicMelioracnichDrevin = "OKRES;LHC_KOD;Odd;Dil;Por;Skup;ETaz";

// The required share of a storey that no entry of the code tables covers.
constexpr int kBezPozadavku = 999;

}  // namespace

// Called before the first compartment is written; ZapisMelioracniDreviny then adds the rows of
// whichever compartment is current, and DokonciMelioracniDreviny follows after the last one.
void TFVypoc::ZalozMelioracniDreviny() { ZalozSdilenouTabulku(TabMelDr, kTabulkaMelioracnichDrevin); }

void TFVypoc::ZapisMelioracniDreviny() {
    TOddeleni* oddeleni = AktualniOddeleni();
    if (!oddeleni) return;
    // The false leaves "Neu" groups out of this list. A return inside the callback skips just the
    // one storey, and the walk goes on.
    ProjdiEtazeOddeleni(*oddeleni, false, [&](const TEtazSeznamu& e) {
        TEtaz& etaz = e.etaz;
        // -1: not recorded.
        if (etaz.MZD < 0) return;
        // The model answers -1 when no entry of its table applies.
        int pozadovany = etaz.GetMZDDleHS();
        // 999 lies outside any percentage, so a storey with a recorded share but no requirement
        // always differs and is listed. A recorded 20 against a required 20 is skipped, while 20
        // against no entry gives a row showing 999.
        if (pozadovany < 0) pozadovany = kBezPozadavku;
        if (etaz.MZD == pozadovany) return;
        // Read without making the afforestation set of a storey that has none.
        const double zalesneni = etaz.ZalesneniMNKdyzJe() ? etaz.GetZAL_P() : 0;
        TPorostniSkupina& skupina = e.skupina;
        // The row is begun only after both tests and after the afforestation area is known, so a
        // skipped storey leaves no half-filled row behind.
        PridejPrazdnyRadek(TabMelDr);
        TabMelDr.FieldByName("OKRES").SetAsInteger(skupina.GetLES_URAD());
        NastavCeleCislo(TabMelDr.FieldByName("LHC_KOD"), SpoctenyKodLHC);
        TabMelDr.FieldByName("Odd").SetAsInteger(oddeleni->ODD);
        TabMelDr.FieldByName("Dil").SetAsString(e.dilec.DIL);
        TabMelDr.FieldByName("Por").SetAsString(e.porost.POR);
        TabMelDr.FieldByName("Skup").SetAsString(skupina.PSK);
        TabMelDr.FieldByName("Etaz").SetAsString(etaz.ETAZ);
        TabMelDr.FieldByName("ETAZ_PS").SetAsFloat(etaz.ETAZ_PS);
        TabMelDr.FieldByName("LHC_NAZ").SetAsString(SpoctenyNazevLHC);
        TabMelDr.FieldByName("Okr_nazev").SetAsString(skupina.GetLES_URAD_Nazev());
        TabMelDr.FieldByName("HS").SetAsInteger(etaz.HS);
        TabMelDr.FieldByName("LT").SetAsString(skupina.LT);
        // The required share goes into both PrcZkRzh and MZDDleHS, and the recorded one into both
        // MZD and Proc_HS; a change to either value has to reach both of its columns.
        TabMelDr.FieldByName("PrcZkRzh").SetAsFloat(pozadovany);
        TabMelDr.FieldByName("MZD").SetAsFloat(etaz.MZD);
        TabMelDr.FieldByName("MZDDleHS").SetAsFloat(pozadovany);
        TabMelDr.FieldByName("Proc_HS").SetAsFloat(etaz.MZD);
        // Proc_Skut and Ploch_Skut are written as zero, not left null.
        TabMelDr.FieldByName("Proc_Skut").SetAsFloat(0);
        // The recorded percentage of the afforestation area: a share of 25 on an area of 1.2 gives
        // 0.3. Without an afforestation set the area is 0, and so is this.
        TabMelDr.FieldByName("Ploch_HS").SetAsFloat(etaz.MZD * zalesneni / 100);
        TabMelDr.FieldByName("Ploch_Skut").SetAsFloat(0);
        TabMelDr.FieldByName("Ploch_Zales").SetAsFloat(zalesneni);
        // The remark is what the group's text holds between the two markers; a text without "NMD:"
        // leaves it empty.
        TabMelDr.FieldByName("Poznamka").SetAsString(DuvodZaZnackou(skupina.PSK_TEXT, "NMD:", "DTO:"));
        TabMelDr.FieldByName("PSK_P").SetAsFloat(skupina.GetPlocha());
        TabMelDr.FieldByName("Platnost").SetAsString(PlatnostVypoctu());
        TabMelDr.FieldByName("StareOzn").SetAsString(skupina.StareOzn);
        TabMelDr.Post();
    });
}

// The key is added once all rows are in, so no compartment may be written after this.
void TFVypoc::DokonciMelioracniDreviny() { UzavriSKlicem(TabMelDr, "IOkres", kKlicMelioracnichDrevin); }
