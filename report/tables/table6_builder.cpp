// Table 6: the land of the loaded compartment by cadastral territory, and TABULKA6.DB from the
// territories in code order.
#include "data_sources/forest_unit.h"
#include "forest_model/areal_elements.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/table6_data.h"
#include "report/tables/walk.h"

namespace {
// Short names for the column definitions below: three field types and two column kinds.
constexpr auto A = db::ftString, I = db::ftInteger, N = db::ftFloat;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha;
constexpr unsigned M = t6Mrizka;
}  // namespace

// The name's width of 20 goes with the cut made in Katastr; change both together. UlozTabulku6
// fills the columns by these names.
const dexa::TDefiniceTabulky kTabulka6{"TABULKA6.DB",
                                       {
                                           {"Nazev", A, 20, Txt, M},
                                           {"Kod", I, 0, Txt, M},
                                           {"Porostni", N, 0, Plo, M},
                                           {"Bezlesi", N, 0, Plo, M},
                                           {"Jine_poz", N, 0, Plo, M},
                                           {"Porostni_v", N, 0, Plo, M},
                                           {"Bezlesi_v", N, 0, Plo, M},
                                           {"Jine_poz_v", N, 0, Plo, M},
                                       }};

namespace {

// The padding on the left makes text order follow the number: 99 becomes seven spaces and "99",
// which sorts before three spaces and "612345". Unpadded, "612345" would come first.
std::string Klic(std::int32_t Kod) { return rtl::Format("%9d", {Kod}); }

// The entry of the element's territory, made with the element's name when the territory is
// new: the name of a territory is the one of the first element met in it.
TZazKat& Katastr(TSeznamKatastruTab6& seznam, TLesniPlosnyPrvek& e) {
    // Leaves an existing entry untouched and tells through novy whether one was made, so code and
    // name are set once. The reference returned stays valid while further territories are added,
    // as std::map does not move its entries.
    const auto [i, novy] = seznam.try_emplace(Klic(e.KU_KOD));
    if (novy) {
        i->second.Kod = e.KU_KOD;
        i->second.Nazev = rtl::Copy(e.GetNazevKatastru(), 1, 20);
    }
    return i->second;
}

// Stand groups that are not "Neu", and all unstocked and other land of the stand.
void PrictiPorost(TSeznamKatastruTab6& seznam, TPorost& porost) {
    // Each element goes to the territory of its own code, so one stand can add to several.
    for (int i = 0; i < porost.GetPorostniSkupinaMN()->GetCount(); ++i) {
        TPorostniSkupina& s = *porost.PorostniSkupinaIndexem(i);
        if (JeSkupinaNeu(s)) continue;
        // Looked up only after the skip, so a territory that has nothing but "Neu" groups gets no
        // row.
        TZazKat& k = Katastr(seznam, s);
        // The same pairing holds in all three loops: GetPlocha feeds the plain sum and Vymera the
        // one ending in _v.
        k.Porostni += s.GetPlocha();
        k.Porostni_v += s.Vymera;
    }
    for (int i = 0; i < porost.GetBezlesiMN()->GetCount(); ++i) {
        TBezlesi& b = *porost.BezlesiIndexem(i);
        TZazKat& k = Katastr(seznam, b);
        k.Bezlesi += b.GetPlocha();
        k.Bezlesi_v += b.Vymera;
    }
    for (int i = 0; i < porost.GetJinyPozemekMN()->GetCount(); ++i) {
        TJinyPozemek& j = *porost.JinyPozemekIndexem(i);
        TZazKat& k = Katastr(seznam, j);
        k.Jine_poz += j.GetPlocha();
        k.Jine_poz_v += j.Vymera;
    }
}

}  // namespace

// Replaces any list already there, dropping its sums, so it belongs before the first compartment
// of a run.
void TFVypoc::VytvorSeznamKatastru() { SeznamKatastru = std::make_unique<TSeznamKatastruTab6>(); }

// Adds the loaded unit's stands to the list and changes nothing if no unit is loaded or no list
// has been made.
void TFVypoc::SectiTabulku6() {
    TOddeleni* oddeleni = LesniCelek ? LesniCelek->GetLHC()->GetOddeleni() : nullptr;
    if (!oddeleni || !SeznamKatastru) return;
    for (int d = 0; d < oddeleni->DilecMN()->GetCount(); ++d) {
        TDilec& dilec = *oddeleni->DilecIndexem(d);
        for (int p = 0; p < dilec.GetPorostMN()->GetCount(); ++p) {
            // Cancelling takes effect between stands and keeps what was added before.
            if (Zrusit) return;
            PrictiPorost(*SeznamKatastru, *dilec.PorostIndexem(p));
        }
    }
}

void TFVypoc::UlozTabulku6() {
    // A run that added nothing still gets its table, with no rows.
    if (!SeznamKatastru) VytvorSeznamKatastru();
    // Must come before the list is released at the end.
    if (FNastVyp.CBDoExceku.Checked) XlsTabulka6(*SeznamKatastru);
    ZalozVysledkovouTabulku(PracTab, kTabulka6);
    // The map's order is the order of the rows; no sorting is needed.
    for (const auto& [klic, k] : *SeznamKatastru) {
        PridejPrazdnyRadek(PracTab);
        PracTab.FieldByName("Nazev").SetAsString(k.Nazev);
        PracTab.FieldByName("Kod").SetAsInteger(k.Kod);
        PracTab.FieldByName("Porostni").SetAsFloat(k.Porostni);
        PracTab.FieldByName("Bezlesi").SetAsFloat(k.Bezlesi);
        PracTab.FieldByName("Jine_poz").SetAsFloat(k.Jine_poz);
        PracTab.FieldByName("Porostni_v").SetAsFloat(k.Porostni_v);
        PracTab.FieldByName("Bezlesi_v").SetAsFloat(k.Bezlesi_v);
        PracTab.FieldByName("Jine_poz_v").SetAsFloat(k.Jine_poz_v);
        PracTab.Post();
    }
    // The list serves one run. Later additions are ignored until VytvorSeznamKatastru makes a new
    // one.
    SeznamKatastru.reset();
    UzavriVysledkovouTabulku(PracTab);
}
