// Table 5: the areas and stocks of the loaded compartment by management method, category and
// forest form, and TABULKA5.DB from their totals.
#include <cctype>

#include "data_sources/forest_unit.h"
#include "forest_model/areal_elements.h"
#include "forest_model/lhc.h"
#include "forest_model/storey_elements.h"
#include "platform/db/table.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/classification.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/table5_data.h"
#include "report/tables/walk.h"

namespace {
// Short names for the column definitions below: the two field types, then the three column kinds.
constexpr auto A = db::ftString, N = db::ftFloat;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha, Obj = dexa::TDruhSloupce::Objem;
constexpr unsigned M = t5Mrizka;
}  // namespace

// The text widths fit the stored codes: one character for the category, three for the form. A
// longer code would need a wider column here. Skut_Plo has no view mask, so it is stored but left
// out of the grid.
const dexa::TDefiniceTabulky kTabulka5{"TABULKA5.DB",
                                       {
                                           {"Kategorie", A, 1, Txt, M},
                                           {"Tvar_Zp", A, 3, Txt, M},
                                           {"Por_Plo", N, 0, Plo, M},
                                           {"Skut_Plo", N, 0, Plo},
                                           {"Zas_Jehl", N, 0, Obj, M},
                                           {"Zas_List", N, 0, Obj, M},
                                           {"Zas_Cel", N, 0, Obj, M},
                                       }};

namespace {

// The first character of the stand's first category as a digit, kept within 1..3; a stand
// without one counts as commercial forest. Table 4 takes the walk's main category instead, so a
// stand "10" + "21a" is category 1 here and 2 there.
int KategorieStanu(TPorost& porost) {
    const std::string k = porost.GetHlavniKATEGORIE();
    // The cast matters: isdigit on a negative char, as an accented letter can be, is undefined.
    if (k.empty() || !std::isdigit(static_cast<unsigned char>(k[0]))) return 1;
    const int c = k[0] - '0';
    // "0" gives 1 and "7" gives 3. The bounds keep the result usable as a category, since Tvar and
    // Vyb subtract 1 and index their arrays unchecked.
    return c < 1 ? 1 : c > 3 ? 3 : c;
}

// Only the first letter after trimming counts, in either case: "n" or "Niz" gives 2, "S" gives 3,
// and any other text or none at all gives 1.
int TvarLesa(const std::string& HOSP_TV) {
    const std::string t = rtl::Trim(HOSP_TV);
    const char c = t.empty() ? 'V' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    return c == 'N' ? 2 : c == 'S' ? 3 : 1;
}

// Adds onto what cil already holds, so a caller wanting a fresh sum empties it first. A value
// added to the record needs its line here or it will be missing from the totals.
void Pricti(TZaznam5& cil, const TZaznam5& z) {
    cil.Por_Plo += z.Por_Plo;
    cil.Skut_Plo += z.Skut_Plo;
    cil.Zas_Jehl += z.Zas_Jehl;
    cil.Zas_List += z.Zas_List;
    cil.Zas_Cel += z.Zas_Cel;
}

// Fills only categories 1 to 3 and forms 1 to 3; the cells numbered 4 are left to SectiSoucty. The
// category is fixed once for the stand, while the form is read from each storey.
void PrictiPorost(TTabulka5& t, TPorost& porost) {
    const int kategorie = KategorieStanu(porost);
    const bool vybLes = !porost.Vyb_Les.empty() && porost.Vyb_Les[0] == 'A';
    // Each set found once for its loop: the Indexem getters find it again for every element.
    TPorostniSkupinaMN* skupiny = porost.GetPorostniSkupinaMN();
    for (int s = 0; s < skupiny->GetCount(); ++s) {
        TPorostniSkupina& skupina = *As<TPorostniSkupina>(skupiny->GetElement(s));
        if (JeSkupinaNeu(skupina)) continue;
        // Either the stand's flag or the group's own method sends all the group's storeys to the
        // selection rows, and their form is then not looked at.
        const bool vyberny = vybLes || skupina.HOSP_ZP == 4;
        TEtazMN* etaze = skupina.GetEtazMN();
        for (int e = 0; e < etaze->GetCount(); ++e) {
            TEtaz& etaz = *As<TEtaz>(etaze->GetElement(e));
            // Chosen per storey, so one stand can add to several forms of its category.
            TZaznam5& z = vyberny ? t.Vyb(kategorie) : t.Tvar(kategorie, TvarLesa(etaz.HOSP_TV));
            z.Por_Plo += etaz.ETAZ_PP;
            z.Skut_Plo += etaz.ETAZ_PS;
            TDrevinaMN* dreviny = etaz.GetDrevinaMN();
            for (int d = 0; d < dreviny->GetCount(); ++d) {
                TDrevina& drevina = *As<TDrevina>(dreviny->GetElement(d));
                // Each stock goes into the total and into exactly one of the two kinds, so the
                // kinds add up to Zas_Cel. A stock of 120 goes to Zas_Jehl for species number 39
                // and to Zas_List for 40.
                const double zasoba = drevina.GetDR_ZAS_CEL();
                z.Zas_Cel += zasoba;
                (CisloDreviny(drevina.GetDR_ZKR(), drevina.GetDR_KOD()) < 40 ? z.Zas_Jehl : z.Zas_List) += zasoba;
            }
        }
    }
}

// The rows and columns numbered 4: each category's forms, each form's categories, the selection
// rows' categories.
void SectiSoucty(TTabulka5& t) {
    for (int k = 1; k <= 3; ++k) {
        // Emptied before adding, so forming the totals again does not double them.
        t.Tvar(k, 4) = {};
        for (int f = 1; f <= 3; ++f) Pricti(t.Tvar(k, 4), t.Tvar(k, f));
    }
    // Runs to form 4 and so must follow the loop above: the grand total Tvar(4, 4) is the sum of
    // the Tvar(k, 4) just formed. With areas 5 in (1, 1), 3 in (2, 1) and 2 in (2, 2), the
    // category totals are 5 and 5 and the grand total is 10.
    for (int f = 1; f <= 4; ++f) {
        t.Tvar(4, f) = {};
        for (int k = 1; k <= 3; ++k) Pricti(t.Tvar(4, f), t.Tvar(k, f));
    }
    // The selection rows have their own total and are not part of Tvar(4, 4).
    t.Vyb(4) = {};
    for (int k = 1; k <= 3; ++k) Pricti(t.Vyb(4), t.Vyb(k));
}

void ZapisRadek(db::TTable& t, const char* kategorie, const char* tvar, const TZaznam5& z) {
    PridejPrazdnyRadek(t);
    t.FieldByName("Kategorie").SetAsString(kategorie);
    t.FieldByName("Tvar_Zp").SetAsString(tvar);
    t.FieldByName("Por_Plo").SetAsFloat(z.Por_Plo);
    t.FieldByName("Skut_Plo").SetAsFloat(z.Skut_Plo);
    t.FieldByName("Zas_Jehl").SetAsFloat(z.Zas_Jehl);
    t.FieldByName("Zas_List").SetAsFloat(z.Zas_List);
    t.FieldByName("Zas_Cel").SetAsFloat(z.Zas_Cel);
    t.Post();
}

}  // namespace

// Adds the loaded unit's stands to what earlier calls left in Tabulka5Data. Nothing is cleared
// here, so a second call for the same unit counts it twice.
void TFVypoc::SectiTabulku5() {
    TOddeleni* oddeleni = LesniCelek ? LesniCelek->GetLHC()->GetOddeleni() : nullptr;
    if (!oddeleni) return;
    for (int d = 0; d < oddeleni->DilecMN()->GetCount(); ++d) {
        TDilec& dilec = *oddeleni->DilecIndexem(d);
        for (int p = 0; p < dilec.GetPorostMN()->GetCount(); ++p) {
            // Cancelling is noticed between stands; the sums made so far stay in the block.
            if (Zrusit) return;
            PrictiPorost(Tabulka5Data, *dilec.PorostIndexem(p));
        }
    }
}

void TFVypoc::UlozTabulku5() {
    TTabulka5& t = Tabulka5Data;
    // Must come before both outputs, which take the cells numbered 4 from the block.
    SectiSoucty(t);
    if (FNastVyp.CBDoExceku.Checked) XlsTabulka5(t);
    ZalozVysledkovouTabulku(PracTab, kTabulka5);
    // Sixteen rows, categories outside and forms inside, with zero rows written too; the four
    // selection rows follow.
    for (int k = 1; k <= 4; ++k)
        for (int f = 1; f <= 4; ++f) ZapisRadek(PracTab, kKategorieTabulky5[k - 1], kTvaryTabulky5[f - 1], t.Tvar(k, f));
    for (int k = 1; k <= 4; ++k) ZapisRadek(PracTab, kKategorieTabulky5[k - 1], kVyberneTabulky5, t.Vyb(k));
    UzavriVysledkovouTabulku(PracTab);
}
