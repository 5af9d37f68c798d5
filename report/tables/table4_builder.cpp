// Table 4: the areas and stocks by main category and rotation, then the unit's total.
#include "platform/db/table.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/table4_data.h"

namespace {
constexpr auto A = db::ftString, N = db::ftFloat;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha, Obj = dexa::TDruhSloupce::Objem;
constexpr unsigned M = t4Mrizka, S = t4Stranka;
}  // namespace

// Skut_Plo has no view: it is stored but belongs neither to the grid nor to the page. The four
// columns marked S are the values KresliRadky prints.
const dexa::TDefiniceTabulky kTabulka4{"TABULKA4.DB",
                                       {
                                           {"Kategorie", A, 1, Txt, M},
                                           {"Obmyti", A, 3, Txt, M},
                                           {"Por_Plo", N, 0, Plo, M | S},
                                           {"Skut_Plo", N, 0, Plo},
                                           {"Zas_Jehl", N, 0, Obj, M | S},
                                           {"Zas_List", N, 0, Obj, M | S},
                                           {"Zas_Cel", N, 0, Obj, M | S},
                                       }};

namespace {

void PridejHodnoty(TZaznam4& suma, const TZaznam4& z) {
    suma.Por_Plo += z.Por_Plo;
    suma.Skut_Plo += z.Skut_Plo;
    suma.Zas_Jehl += z.Zas_Jehl;
    suma.Zas_List += z.Zas_List;
    suma.Zas_Cel += z.Zas_Cel;
}

void ZapisRadek(db::TTable& t, const std::string& kategorie, const std::string& obmyti, const TZaznam4& z) {
    PridejPrazdnyRadek(t);
    t.FieldByName("Kategorie").SetAsString(kategorie);
    t.FieldByName("Obmyti").SetAsString(obmyti);
    t.FieldByName("Por_Plo").SetAsFloat(z.Por_Plo);
    t.FieldByName("Skut_Plo").SetAsFloat(z.Skut_Plo);
    t.FieldByName("Zas_Jehl").SetAsFloat(z.Zas_Jehl);
    t.FieldByName("Zas_List").SetAsFloat(z.Zas_List);
    t.FieldByName("Zas_Cel").SetAsFloat(z.Zas_Cel);
    t.Post();
}

}  // namespace

// Turns the rows gathered in SeznamObmytiKat into TABULKA4.DB and empties the list. A key such as
// "1 90" splits into category "1" and rotation " 90"; Copy counts characters from 1.
void TFVypoc::UlozTabulku4() {
    TSeznamObmytiKat& seznam = *SeznamObmytiKat;
    TZaznam4 celkem;
    for (auto& [klic, z] : seznam) {
        // The sum must be set before PridejHodnoty adds the entry, or the total row would miss it
        // in Zas_Cel.
        z.Zas_Cel = z.Zas_Jehl + z.Zas_List;
        PridejHodnoty(celkem, z);
    }
    // Runs after the loop above and before the list is cleared, so the export is handed each entry
    // with Zas_Cel filled, including those without a stand area that get no row below.
    if (FNastVyp.CBDoExceku.Checked) XlsTabulka4(seznam);
    ZalozVysledkovouTabulku(PracTab, kTabulka4);
    // Entries without a stand area stay out of the rows but count in the total.
    for (const auto& [klic, z] : seznam)
        if (z.Por_Plo > 0) ZapisRadek(PracTab, rtl::Copy(klic, 1, 1), rtl::Copy(klic, 2, 3), z);
    // The total row's category is a blank, which the table keeps as an empty text.
    ZapisRadek(PracTab, "", "Cel", celkem);
    // Cleared only now, after the export and the rows have read it.
    seznam.clear();
    UzavriVysledkovouTabulku(PracTab);
}
