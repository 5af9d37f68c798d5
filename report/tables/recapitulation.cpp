// The recapitulation of the management book (TREKAP.DB) and of tending (TREKVYCH.DB), summed in
// pass 1 of the run, and the run's hooks that hand it over.
#include "report/tables/recapitulation.h"

#include <algorithm>
#include <cctype>

#include "forest_model/areal_elements.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/world/messages.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/side_tables.h"

namespace {
constexpr auto A = db::ftString, I = db::ftInteger, N = db::ftFloat;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha, Obj = dexa::TDruhSloupce::Objem;
}  // namespace

// One row per stand. ZapisPorostyOddeleni fills the columns by name and the sum queries of the
// workbook select them by name, so a renamed column must change in all three places.
const dexa::TDefiniceTabulky kTabulkaRekapitulace{"TREKAP.DB",
                                                  {
                                                      {"LHC", I, 0, Txt},
                                                      {"LHCNaz", A, 80, Txt},
                                                      {"ODD", I, 0, Txt},
                                                      {"DIL", A, 1, Txt},
                                                      {"POR", A, 1, Txt},
                                                      {"Plocha", N, 0, Plo},
                                                      {"Zasoba", N, 0, Obj},
                                                      {"ObjTV", N, 0, Obj},
                                                      {"PloTV", N, 0, Plo},
                                                      {"ObjTO", N, 0, Obj},
                                                      {"PloTO", N, 0, Plo},
                                                      {"ProRez", N, 0, Plo},
                                                      {"Zal1", N, 0, Plo},
                                                      {"Zal2", N, 0, Plo},
                                                      {"Zal3", N, 0, Plo},
                                                      {"Zal4", N, 0, Plo},
                                                      {"Zal5", N, 0, Plo},
                                                      {"Zal6", N, 0, Plo},
                                                  }};

// One row per main category and kind of tending, 4 x 4 = 16 rows. The last four columns take the
// four values of a kind in the order of kPoleVychovy.
const dexa::TDefiniceTabulky kTabulkaRekapitulaceVychovy{"TREKVYCH.DB",
                                                         {
                                                             {"LHC", I, 0, Txt},
                                                             {"LHCNaz", A, 80, Txt},
                                                             {"Kategorie", I, 0, Txt},
                                                             {"KodVychovy", I, 0, Txt},
                                                             {"DruhVychovy", A, 30, Txt},
                                                             {"Manipulacni", N, 0, Plo},
                                                             {"Nasobna", N, 0, Plo},
                                                             {"ManipulacniNalehava", N, 0, Plo},
                                                             {"NasobnaNalehava", N, 0, Plo},
                                                         }};

std::unique_ptr<TFTRekap> FTRekap;

namespace {

// The kinds of tending of TREKVYCH.DB, each over four value numbers from its first.
struct TDruhVychovy {
    int Kod;
    const char* Nazev;
    // Index into TRekapVychova::Hodnota[category]; the kind owns this value and the three after
    // it.
    int PrvniHodnota;
};
// Kind 240 starts at 12 and so owns values 12 to 15. SectiEtaz passes the same starts 0, 4, 8 and
// 12 as literals and the workbook's blocks index the same layout, so all of them have to change
// together.
constexpr TDruhVychovy kDruhyVychovy[] = {{100, "Prořezávka", 0},
                                          {140, "Prořezávka do 40 let", 4},
                                          {200, "Probírka", 8},
                                          {240, "Probírka do 40 let", 12}};
// The position here is the offset within a kind's four values, in the order in which PrictiZasah
// fills them.
constexpr const char* kPoleVychovy[] = {"Manipulacni", "Nasobna", "ManipulacniNalehava", "NasobnaNalehava"};

// Resolves the index against the compartment current at the time of the call, so the same index
// means another sub-compartment once the next compartment is loaded. With no compartment loaded it
// throws instead of following a null pointer.
TDilec& Dilec(int iDilec) {
    TOddeleni* oddeleni = AktualniOddeleni();
    if (!oddeleni) throw rtl::Exception("Rekapitulace: není načteno oddělení");
    return *oddeleni->DilecIndexem(iDilec);
}

TPorost& Porost(int iDilec, int iPorost) { return *Dilec(iDilec).PorostIndexem(iPorost); }

TEtaz& Etaz(int iDilec, int iPorost, int iSkupina, int iEtaz) {
    return *Porost(iDilec, iPorost).PorostniSkupinaIndexem(iSkupina)->EtazIndexem(iEtaz);
}

// The first character of the model's main category as a digit; 1 when it is empty or no digit.
int KategorieRekapitulace(TPorost& porost) {
    // Surrounding blanks are ignored and only the first character counts: " 2" gives 2 and "32"
    // gives 3. The result is therefore within 0 to 9, and the caller must still check it against
    // the four categories of the sums.
    const std::string k = rtl::Trim(porost.GetHlavniKATEGORIE());
    // The cast is needed because isdigit is undefined for negative char values, which accented
    // letters can have.
    if (k.empty() || !std::isdigit(static_cast<unsigned char>(k[0]))) return 1;
    return k[0] - '0';
}

// One intervention into its four values from the first: area, area x repeat count and, when
// urgent, the area and area x urgency weight.
void PrictiZasah(std::array<double, 16>& h, int prvni, double P, int POC, int NALi) {
    // A repeat count of zero or less is taken as one pass, so the repeated area is not smaller
    // than the plain one.
    const int n = std::max(POC, 1);
    // The urgency weight is 1 for NALi 1, 2 for NALi 3 with more than one pass, 1 for NALi 3 with
    // a single pass, and 0 for other values. For P = 2.5, POC = 2 and NALi = 3 the four values
    // grow by 2.5, 5, 2.5 and 5; with NALi = 1 the last one grows by 2.5 only.
    const int u = NALi == 1 || NALi == 3 ? (NALi == 3 && n > 1 ? 2 : 1) : 0;
    h[prvni] += P;
    h[prvni + 1] += n * P;
    if (u > 0) {
        h[prvni + 2] += P;
        h[prvni + 3] += u * P;
    }
}

}  // namespace

// The returned reference stays valid while further stands are added, because the vector holds
// pointers and only these move when it grows. It ends with Clear or with the list itself.
TZaznPorost& TSeznamPorostuRekap::Vyber(const std::string& Dil, const std::string& Por) {
    const std::string klic = Dil + Por;
    // A linear search over a vector keeps the order of first visit, which becomes the row order of
    // TREKAP.DB.
    for (auto& [k, z] : zaznamy_)
        if (k == klic) return *z;
    auto z = std::make_unique<TZaznPorost>();
    z->Dil = Dil;
    z->Por = Por;
    return *zaznamy_.emplace_back(klic, std::move(z)).second;
}

TFTRekap::TFTRekap() {
    // The tables and the queries share one database name, so the queries of the workbook find the
    // TREKAP.DB filled here.
    for (db::TTable* t : {&TRekap, &TRekVych}) t->DatabaseName = "DexaPracovni";
    for (db::TQuery* q : {&SumRekapOdd, &SumRekapCel, &RekapOdd}) q->DatabaseName = "DexaPracovni";
}

void TFTRekap::ZalozTabulkyRekapitulace() {
    ZalozVysledkovouTabulku(TRekap, kTabulkaRekapitulace);
    ZalozVysledkovouTabulku(TRekVych, kTabulkaRekapitulaceVychovy);
    // Only TREKAP.DB is written during the pass. This one is closed at once and ZapisVychovu opens
    // it again for its rows.
    UzavriVysledkovouTabulku(TRekVych);
}

// Replaces whatever an earlier run left, including the set of categories already warned about, so
// each run warns afresh.
void TFTRekap::ZalozRekapitulaci(std::int32_t LHC_KOD, const std::string& LHC_NAZ) {
    SeznamPorostuRekap = std::make_unique<TSeznamPorostuRekap>();
    RekapitulaceVychovy = std::make_unique<TRekapVychova>();
    RekapitulaceVychovy->LHC = LHC_KOD;
    RekapitulaceVychovy->LHCNaz = LHC_NAZ;
    // The pointer led into the list just replaced and would dangle.
    aktualni_ = nullptr;
}

void TFTRekap::UvolniRekapitulaci() {
    // Cleared before the list is freed, because it points to one of the list's records.
    aktualni_ = nullptr;
    SeznamPorostuRekap.reset();
    RekapitulaceVychovy.reset();
    // After a failed run the table is still open; the list reports read it.
    UzavriVysledkovouTabulku(TRekap);
}

// Guards the order of calls: VyberPorost has to select a stand before any of the summing methods
// that use this record.
TZaznPorost& TFTRekap::Aktualni() {
    if (!aktualni_) throw rtl::Exception("Rekapitulace: není vybrán porost");
    return *aktualni_;
}

// Selects the record that the following Secti calls add to, until the next selection or
// ZapisPorostyOddeleni. Selecting a stand again in the same compartment finds its old record, so
// the sums go on instead of starting over. ZalozRekapitulaci must have made the list first.
void TFTRekap::VyberPorost(int iDilec, int iPorost) {
    TDilec& dilec = Dilec(iDilec);
    aktualni_ = &SeznamPorostuRekap->Vyber(dilec.DIL, dilec.PorostIndexem(iPorost)->POR);
}

// Adds on every call, so a group handed over twice would count twice. The same holds for the other
// Secti methods.
void TFTRekap::SectiPlochuSkupiny(int iDilec, int iPorost, int iSkupina) {
    Aktualni().Plocha += Porost(iDilec, iPorost).PorostniSkupinaIndexem(iSkupina)->GetPlocha();
}

// Feeds two sums at once: the stand's own record for TREKAP.DB and the tending values of its main
// category for TREKVYCH.DB.
void TFTRekap::SectiEtaz(int iDilec, int iPorost, int iSkupina, int iEtaz) {
    TEtaz& etaz = Etaz(iDilec, iPorost, iSkupina, iEtaz);
    TZaznPorost& z = Aktualni();
    // These sums come before the checks on category, so a stand of category 4 or higher still has
    // its full areas in TREKAP.DB and is left out of the tending sums only.
    z.PloTO += etaz.TO_P;
    z.PloTV += etaz.TV_P;
    z.ProRez += etaz.PRO_P;
    TPorost& porost = Porost(iDilec, iPorost);
    const int c = KategorieRekapitulace(porost);
    // A storey without tending leaves here, before the category check, so an odd category is
    // reported only where some tending is really left out.
    if (etaz.TV_P <= 0 && etaz.PRO_P <= 0) return;
    if (c > 3) {
        // The sums know categories 0 to 3 only; a stand of another one is told once a run.
        if (RekapitulaceVychovy->HlaseneKategorie.insert(c).second)
            WarningLog().Add(TWarning{8,
                                      "Rekapitulace výchovy: hlavní kategorie " + rtl::Trim(porost.GetHlavniKATEGORIE()) +
                                          " (porost " + Dilec(iDilec).DIL + porost.POR +
                                          ") nepatří do kategorií 0 až 3, její výchova se nesčítá",
                                      "", ""});
        return;
    }
    // Category 0 is a slot like the others during the pass; ZapisVychovu later turns it into the
    // total by adding the other three.
    std::array<double, 16>& h = RekapitulaceVychovy->Hodnota[c];
    // Age 40 itself still belongs to the younger part. That part is a subset and not a separate
    // share: a thinning of 1.5 ha with two passes at age 35 adds 1.5 and 3 to values 8 and 9, and
    // the same again to 12 and 13.
    const bool do40 = etaz.VEK <= 40;
    if (etaz.TV_P > 0) {
        const int nal = etaz.GetTV_NALi();
        PrictiZasah(h, 8, etaz.TV_P, etaz.TV_POC, nal);
        if (do40) PrictiZasah(h, 12, etaz.TV_P, etaz.TV_POC, nal);
    }
    if (etaz.PRO_P > 0) {
        const int nal = etaz.GetPRO_NALi();
        PrictiZasah(h, 0, etaz.PRO_P, etaz.PRO_POC, nal);
        if (do40) PrictiZasah(h, 4, etaz.PRO_P, etaz.PRO_POC, nal);
    }
}

// Volumes come from the species rows, while the matching areas PloTO and PloTV come from the
// storey in SectiEtaz. Both have to be called for a stand's row to be complete.
void TFTRekap::SectiDrevinu(int iDilec, int iPorost, int iSkupina, int iEtaz, int iDrevina) {
    TDrevina& drevina = *Etaz(iDilec, iPorost, iSkupina, iEtaz).DrevinaIndexem(iDrevina);
    TZaznPorost& z = Aktualni();
    z.Zasoba += drevina.GetDR_ZAS_CEL();
    z.ObjTO += drevina.GetDR_TO();
    z.ObjTV += drevina.GetDR_TV();
}

void TFTRekap::SectiZalesneni(int iDilec, int iPorost, int iSkupina, int iEtaz, int iZalesneni) {
    const TZalesneni& zal = *Etaz(iDilec, iPorost, iSkupina, iEtaz).ZalesneniIndexem(iZalesneni);
    // The digit selects the element one lower: kind "3", also with blanks around it, adds to
    // Zal[2], which is written as Zal3.
    const std::string druh = rtl::Trim(zal.ZAL_DRUH);
    // Exactly one digit 1 .. 6: "03" or "7" count nowhere here.
    if (druh.size() == 1 && druh[0] >= '1' && druh[0] <= '6') Aktualni().Zal[druh[0] - '1'] += zal.ZAL_P;
}

void TFTRekap::ZapisPorostyOddeleni() {
    // Clear below destroys the record this points to. The next compartment has to select its first
    // stand anew.
    aktualni_ = nullptr;
    // A compartment in which no stand was visited leaves no row.
    if (!SeznamPorostuRekap || SeznamPorostuRekap->Zaznamy().empty()) return;
    // The compartment number is read now and not when the stands were summed, so this has to run
    // while their compartment is still the current one.
    TOddeleni* oddeleni = AktualniOddeleni();
    for (const auto& [klic, z] : SeznamPorostuRekap->Zaznamy()) {
        PridejPrazdnyRadek(TRekap);
        TRekap.FieldByName("LHC").SetAsInteger(RekapitulaceVychovy->LHC);
        TRekap.FieldByName("LHCNaz").SetAsString(rtl::Copy(RekapitulaceVychovy->LHCNaz, 1, 80));
        TRekap.FieldByName("ODD").SetAsInteger(oddeleni ? oddeleni->ODD : 0);
        // The DIL and POR columns are one character wide and get the first character only, whereas
        // the list tells stands apart by the full texts.
        TRekap.FieldByName("DIL").SetAsString(rtl::Copy(z->Dil, 1, 1));
        TRekap.FieldByName("POR").SetAsString(rtl::Copy(z->Por, 1, 1));
        const std::pair<const char*, double> sumy[] = {
            {"Plocha", z->Plocha}, {"Zasoba", z->Zasoba}, {"ObjTV", z->ObjTV}, {"PloTV", z->PloTV},
            {"ObjTO", z->ObjTO},   {"PloTO", z->PloTO},   {"ProRez", z->ProRez}, {"Zal1", z->Zal[0]},
            {"Zal2", z->Zal[1]},   {"Zal3", z->Zal[2]},   {"Zal4", z->Zal[3]},  {"Zal5", z->Zal[4]},
            {"Zal6", z->Zal[5]}};
        for (const auto& [pole, hodnota] : sumy) TRekap.FieldByName(pole).SetAsFloat(hodnota);
        TRekap.Post();
    }
    // Without this the stands would be written again under the number of the next compartment.
    SeznamPorostuRekap->Clear();
}

// Runs once after the last compartment and before UlozSesit, which needs both the closed table and
// the totals made by ZapisVychovu.
void TFTRekap::UkonciRekapitulaci() {
    ZapisVychovu();
    UzavriVysledkovouTabulku(TRekap);
}

void TFTRekap::ZapisVychovu() {
    TRekapVychova& r = *RekapitulaceVychovy;
    // Adds to category 0 in place, so it may run only once per run. With 0.5, 2, 1 and 0 in
    // categories 0 to 3 the total becomes 3.5; a second call would make it 6.5. The workbook reads
    // these totals from memory afterwards.
    for (int i = 0; i < 16; ++i) r.Hodnota[0][i] += r.Hodnota[1][i] + r.Hodnota[2][i] + r.Hodnota[3][i];
    TRekVych.Close();
    // Set between Close and Open so that it applies to this opening.
    TRekVych.Exclusive = true;
    TRekVych.Open();
    // The total rows of category 0 come first, then categories 1 to 3, each with its kinds in the
    // order of kDruhyVychovy.
    for (int k = 0; k <= 3; ++k)
        for (const TDruhVychovy& d : kDruhyVychovy) {
            PridejPrazdnyRadek(TRekVych);
            TRekVych.FieldByName("LHC").SetAsInteger(r.LHC);
            TRekVych.FieldByName("LHCNaz").SetAsString(rtl::Copy(r.LHCNaz, 1, 80));
            TRekVych.FieldByName("Kategorie").SetAsInteger(k);
            TRekVych.FieldByName("KodVychovy").SetAsInteger(d.Kod);
            TRekVych.FieldByName("DruhVychovy").SetAsString(d.Nazev);
            // For kind 200 and i = 1 this puts value 8 + 1 = 9, the thinned area times its repeat
            // count, into Nasobna.
            for (int i = 0; i < 4; ++i) TRekVych.FieldByName(kPoleVychovy[i]).SetAsFloat(r.Hodnota[k][d.PrvniHodnota + i]);
            TRekVych.Post();
        }
    UzavriVysledkovouTabulku(TRekVych);
}

// ---- the run's hooks -----------------------------------------------------------------------------

void TFVypoc::ZalozTabulkyRekapitulace() {
    if (!FTRekap) return;
    FTRekap->ZalozTabulkyRekapitulace();
    FTRekap->ZalozRekapitulaci(0, "");
}

// Changes only the unit's code and name and keeps the sums. It has to come before the first
// ZapisPorostyOddeleni, which copies both into every row. Before the sums are made or after they
// are freed it does nothing.
void TFVypoc::PredejLHCRekapitulaci(std::int32_t LHC_KOD, const std::string& LHC_NAZ) {
    if (!FTRekap || !FTRekap->RekapitulaceVychovy) return;
    FTRekap->RekapitulaceVychovy->LHC = LHC_KOD;
    FTRekap->RekapitulaceVychovy->LHCNaz = LHC_NAZ;
}

void TFVypoc::VyberPorost(int iDilec, int iPorost) {
    if (FTRekap) FTRekap->VyberPorost(iDilec, iPorost);
}

void TFVypoc::SectiPlochuSkupiny(int iDilec, int iPorost, int iSkupina) {
    if (FTRekap) FTRekap->SectiPlochuSkupiny(iDilec, iPorost, iSkupina);
}

void TFVypoc::SectiEtaz(int iDilec, int iPorost, int iSkupina, int iEtaz) {
    if (FTRekap) FTRekap->SectiEtaz(iDilec, iPorost, iSkupina, iEtaz);
}

void TFVypoc::SectiDrevinu(int iDilec, int iPorost, int iSkupina, int iEtaz, int iDrevina) {
    if (FTRekap) FTRekap->SectiDrevinu(iDilec, iPorost, iSkupina, iEtaz, iDrevina);
}

void TFVypoc::SectiZalesneni(int iDilec, int iPorost, int iSkupina, int iEtaz, int iZalesneni) {
    if (FTRekap) FTRekap->SectiZalesneni(iDilec, iPorost, iSkupina, iEtaz, iZalesneni);
}

void TFVypoc::ZapisPorostyOddeleni() {
    if (FTRekap) FTRekap->ZapisPorostyOddeleni();
}

void TFVypoc::UkonciRekapitulaci() {
    if (FTRekap) FTRekap->UkonciRekapitulaci();
}

void TFVypoc::UlozSesit() {
    if (FTRekap) FTRekap->UlozSesit();
}

// Must follow UlozSesit, which still reads the tending sums freed here.
void TFVypoc::UvolniRekapitulaci() {
    if (FTRekap) FTRekap->UvolniRekapitulaci();
}
