// TBGenKl.DB, the phenotype class list: every species occurrence of class "A", "B" or "S" or with
// selected trees, keyed by where it grows, its code and the storey's age. "Neu" groups are
// listed like any other. A second occurrence under the same key is shown and left out.
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/core/properties.h"
#include "platform/db/errors.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/row_fields.h"
#include "report/tables/side_table_data.h"
#include "report/tables/side_tables.h"

namespace {
// Fills the list in three steps: the table is created anew with its key and opened, rows are added
// for the current division at each call, and the table is closed. The writer needs the table
// opened by the first step. It walks the storeys of the division, lets JeVybrana pick the species
// and posts one row for each. Duplicates are not searched for beforehand: the key refuses the
// second row and the writer turns that refusal into a message.
constexpr auto A = db::ftString, I = db::ftInteger, N = db::ftFloat;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha, Obj = dexa::TDruhSloupce::Objem;
}  // namespace

// The owner code is a number in the taxation tables; 20 characters hold any of them as text.
const dexa::TDefiniceTabulky kTabulkaGenKlas{"TBGenKl.DB",
                                             {
                                                 {"Okres", I, 0, Txt},
                                                 {"Majetek", A, 20, Txt},
                                                 {"LesObl", A, 4, Txt},
                                                 {"Drev", A, 3, Txt},
                                                 {"Odd", I, 0, Txt},
                                                 {"Dil", A, 1, Txt},
                                                 {"Por", A, 1, Txt},
                                                 {"Skup", A, 12, Txt},
                                                 {"Vek", I, 0, Txt},
                                                 {"GenKl", A, 1, Txt},
                                                 {"VybStr", A, 1, Txt},
                                                 {"Plocha", N, 0, Plo},
                                                 {"PlDrev", N, 0, Plo},
                                                 {"HospSoub", I, 0, Txt},
                                                 {"ZasobaDrev", I, 0, Obj},
                                                 {"ObnTez", I, 0, Obj},
                                                 {"LHC_KOD", I, 0, Txt},
                                                 {"LHC_NAZ", A, 80, Txt},
                                                 {"Platnost", A, 12, Txt},
                                                 {"StareOzn", A, 30, Txt},
                                                 {"LT", A, 3, Txt},
                                                 {"LVS", I, 0, Txt},
                                             }};

namespace {

// These are the first nine columns, in the order of the definition. The class is not among them,
// so the same species listed twice in one storey, once as "A" and once as "B", collides, as do two
// storeys of equal age in one group.
const char* const kKlicGenKlas = "Okres;Majetek;LesObl;Drev;Odd;Dil;Por;Skup;Vek";

// The class decides first, and the selected trees are looked at only when it is none of the three.
// A species of class "C" with 3 selected trees is listed, one with 0 is not.
bool JeVybrana(TDrevina& drevina) {
    const std::string trida = drevina.GetGEN_KLAS();
    if (trida == "A" || trida == "B" || trida == "S") return true;
    // A class's properties are published once: the species class's is found once.
    static const TPropInfo* const kVybStr = ClassOf<TDrevina>()->FindProperty("VYB_STRInt");
    // The stored lookup serves plain TDrevina objects only. An object of a derived class is asked
    // through its own class, which may publish the property differently.
    const TPropInfo* vlastnost =
        drevina.ClassType() == ClassOf<TDrevina>() ? kVybStr : drevina.ClassType()->FindProperty("VYB_STRInt");
    // Text that is no number counts as 0, so such a species is left out without an error.
    return rtl::StrToIntDef(GetPropertyValueText(&drevina, vlastnost), 0) > 0;
}

}  // namespace

void TFVypoc::ZalozTabulkuGenKlas() {
    // Closed before the directory is set and the file is created again, so that a table left open
    // by an earlier run does not stand in the way.
    TabGenKl.Close();
    TabGenKl.DatabaseName = AdresarTabulek;
    ZalozVysledkovouTabulku(TabGenKl, kTabulkaGenKlas);
    // The key must exist before the first row is posted, because recognizing duplicates depends on
    // it.
    UzavriSKlicem(TabGenKl, "cau", kKlicGenKlas);
    OtevriSdilenyVysledek(TabGenKl);
}

void TFVypoc::ZapisFenotypoveTridy() {
    TOddeleni* oddeleni = AktualniOddeleni();
    // Without a current division there is nothing to list, and the table stays as it is.
    if (!oddeleni) return;
    const std::string odd = rtl::IntToStr(oddeleni->ODD);
    const std::string platnost = PlatnostVypoctu();
    // Made once for all rows of this call; it works on TabGenKl, which has to be open by now.
    TPoleRadku pole(TabGenKl);
    ProjdiEtazeOddeleni(*oddeleni, true, [&](const TEtazSeznamu& e) {
        TEtaz& etaz = e.etaz;
        TPorostniSkupina& skupina = e.skupina;
        TDrevinaMN* dreviny = etaz.GetDrevinaMN();
        // Leaves just this storey; the walk goes on with the next one.
        if (!dreviny) return;
        for (int i = 0; i < dreviny->GetCount(); ++i) {
            TDrevina& drevina = *As<TDrevina>(dreviny->GetElement(i));
            if (!JeVybrana(drevina)) continue;
            const std::string kod = drevina.GetDR_ZKR();
            // Begun only after the selection, so a skipped species leaves no empty row. Each row
            // begun here ends in the Post or the Cancel below.
            PridejPrazdnyRadek(TabGenKl);
            pole("Okres").SetAsInteger(skupina.GetLES_URAD());
            pole("Majetek").SetAsString(e.porost.MAJ_KOD);
            pole("LesObl").SetAsString(e.porost.GetLES_OBL());
            pole("Drev").SetAsString(kod);
            pole("Odd").SetAsInteger(oddeleni->ODD);
            pole("Dil").SetAsString(e.dilec.DIL);
            pole("Por").SetAsString(e.porost.POR);
            pole("Skup").SetAsString(skupina.PSK);
            pole("Vek").SetAsInteger(etaz.VEK);
            pole("GenKl").SetAsString(drevina.GetGEN_KLAS());
            pole("VybStr").SetAsString(drevina.VYB_STR);
            // The area of the whole group, repeated in the row of each of its species, so adding
            // up Plocha over rows would count it several times. PlDrev is the species' share by
            // its percentage: 2.5 with ZAST 40 gives 1.0.
            const double plocha = skupina.GetPlocha();
            pole("Plocha").SetAsFloat(plocha);
            pole("PlDrev").SetAsFloat(plocha * drevina.ZAST / 100);
            pole("HospSoub").SetAsInteger(etaz.HS);
            pole("ZasobaDrev").SetAsInteger(drevina.GetDR_ZAS_CEL());
            pole("ObnTez").SetAsInteger(drevina.GetDR_TO());
            NastavCeleCislo(pole("LHC_KOD"), SpoctenyKodLHC);
            pole("LHC_NAZ").SetAsString(SpoctenyNazevLHC);
            pole("Platnost").SetAsString(platnost);
            pole("StareOzn").SetAsString(skupina.StareOzn);
            pole("LT").SetAsString(skupina.LT);
            pole("LVS").SetAsInteger(skupina.LVS);
            try {
                TabGenKl.Post();
            } catch (const db::EDBEngineError&) {
                // The refused row is still being edited and has to be dropped before the next one
                // is begun. The occurrence posted first stays in the list, and the loop continues
                // after the message.
                TabGenKl.Cancel();
                ui::ShowMessage("Fenotypové třídy\r\nDřevina " + kod + " v PSK: " + odd + " " + e.dilec.DIL + " " +
                                e.porost.POR + " " + skupina.PSK + " s věkem " + rtl::IntToStr(etaz.VEK) +
                                " je duplicitní.\r\nDo sestavy se nedostane!");
            }
        }
    });
}

// The last step; further rows can be written only after the table has been created and opened
// again.
void TFVypoc::UzavriTabulkuGenKlas() { TabGenKl.Close(); }
