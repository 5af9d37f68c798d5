/*
 * Publishes the rows of the management code lists by property name and answers lookups over them.
 * A management set's ages and periods decide the treatment code for a stand; the forest-type rows
 * give a column number, and the cell rows give the content of a column. Protection values are
 * checked and normalised when they are written, and thinning percentages are interpolated by age.
 * Lists are searched through their elements, with rows of another type skipped.
 */
#include "code_tables/management_sets.h"

#include "code_tables/code_list_container.h"
#include "platform/rtl/rounding.h"
#include "shared_routines/shared_utils.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Publishes the items of an array field as "<prefix><first>", "<prefix><first + 1>" ...
template <class T, class V, std::size_t N>
void PublishRadu(TPublisher<T>& p, const std::string& predpona, int prvni, std::array<V, N> T::*pole) {
    // Each pair of lambdas captures its own index by value, so the properties outlive the loop.
    // With the prefix "ProcTV" and first number 1, "ProcTV1" reads item 0 of the array.
    for (std::size_t i = 0; i < N; ++i)
        p.Prop(predpona + std::to_string(prvni + static_cast<int>(i)), [pole, i](T& t) { return (t.*pole)[i]; },
               [pole, i](T& t, const V& v) { (t.*pole)[i] = v; });
}

}  // namespace

// Management sets --------------------------------------------------------------------------------

void TCisHs::Publish(TPublisher<TCisHs>& p) {
    // Read-only values follow from the owner and the periods: model files do not store them.
    p.Prop("LHC_KOD", &TCisHs::GetLHC_KODOwnEnt).Stored(false);
    // ZasahDleHS finds a set by this property name, so the two must change together.
    p.Prop("CISLO_HS", &TCisHs::CISLO_HS);
    p.Prop("NAZEV_HS", &TCisHs::NAZEV_HS);
    p.Prop("HOSP_ZP", &TCisHs::HOSP_ZP);
    p.Prop("OBMYTI", &TCisHs::OBMYTI);
    p.Prop("OBN_DOBA", &TCisHs::OBN_DOBA);
    p.Prop("POC_OBNOVY", &TCisHs::GetPOC_OBNOVY).Stored(false);
    p.Prop("PovolenaTezbaPod80DleObmyti", &TCisHs::PovolenaTezbaPod80DleObmyti);
    p.Prop("JdeDoSestavDTO", &TCisHs::GetJdeDoSestavDTO, &TCisHs::SetJdeDoSestavDTO);
    p.Prop("MZD", &TCisHs::MZD);
    p.Prop("POC_PROR", &TCisHs::POC_PROR);
    p.Prop("POC_PROB", &TCisHs::POC_PROB);
    p.Prop("POC_MYTKLID", &TCisHs::POC_MYTKLID);
    p.Prop("ODVOZ_TEZ", &TCisHs::ODVOZ_TEZ);
}

// Half the renewal period is taken from the rotation and the result is cut to a whole ten plus 1.
// With OBMYTI 110 and OBN_DOBA 30 that is 110 - 15 = 95, then 90, then 91.
std::int32_t TCisHs::GetPOC_OBNOVY() const { return (OBMYTI - OBN_DOBA / 2) / 10 * 10 + 1; }

// Only the first non-blank character counts: "ne" is stored as "N", while anything else, an empty
// text included, becomes "A".
void TCisHs::SetJdeDoSestavDTO(const std::string& value) {
    const std::string t = rtl::UpperCase(BezMezer(value));
    jdeDoSestavDTO_ = !t.empty() && t[0] == 'N' ? "N" : "A";
}

std::string TCisHsMN::GetHScoNejdouDoSestavDTO() {
    std::string seznam;
    for (int i = 0; i < GetCount(); ++i) {
        auto* hs = As<TCisHs>(GetElement(i));
        if (!hs || hs->GetJdeDoSestavDTO() != "N") continue;
        if (!seznam.empty()) seznam += ",";
        seznam += rtl::IntToStr(hs->CISLO_HS);
    }
    return seznam;
}

// Chooses the treatment code by the first rule that applies, with age limits tested from the
// oldest stage down. Where the felling table gives nothing and POC_PROR is 20, POC_PROB 40 and
// POC_MYTKLID 80, age 15 gives "o", 30 "p1", 50 "v10" and 85 "o". A limit of 0 or less switches
// its stage off; without POC_PROR, "p1" is never given.
void TCiselQuira::ZasahDleHS(std::int32_t cisloHS, std::int32_t vek, std::string& kod) {
    TCisHsMN* seznam = GetCisHsMN();
    auto* hs = seznam ? As<TCisHs>(seznam->PrvekPodleHodnotyProperty("CISLO_HS", rtl::IntToStr(cisloHS))) : nullptr;
    if (!hs) {
        kod = "neni soubor";
        return;
    }
    if (const int n = ProcentoTezbyZTabulky(vek, hs->OBMYTI, hs->OBN_DOBA); n > 0)
        kod = "t" + rtl::IntToStr(n);
    else if (vek >= hs->POC_MYTKLID && hs->POC_MYTKLID > 0)
        kod = "o";
    else if (vek >= hs->POC_PROB && hs->POC_PROB > 0)
        kod = "v10";
    else if (vek < hs->POC_PROR || hs->POC_PROR <= 0)
        kod = "o";
    else
        kod = "p1";
}

// Soil-improving species ---------------------------------------------------------------------------

void TMZDHospSoub::Publish(TPublisher<TMZDHospSoub>& p) {
    p.Prop("LHC_KOD", &TMZDHospSoub::GetLHC_KODOwnEnt);
    p.Prop("CISLO_HS", &TMZDHospSoub::CISLO_HS);
    p.Prop("MZD", &TMZDHospSoub::MZD);
    p.Prop("DR_ZKR", &TMZDHospSoub::DR_ZKR);
    p.Prop("LT_SLT", &TMZDHospSoub::LT_SLT);
    p.Prop("CISLOHS_LTSLT", &TMZDHospSoub::GetCISLOHS_LTSLT);
}

// Set 451 with "1B" gives "00451" followed by "1B ", so short values keep both parts at fixed
// positions.
std::string TMZDHospSoub::GetCISLOHS_LTSLT() const {
    return DoplnZleva(rtl::IntToStr(CISLO_HS), 5, '0') + DoplnZprava(LT_SLT, 3, ' ');
}

// Management-set cells and forest-type columns ----------------------------------------------------

void THospSoubPhs::Publish(TPublisher<THospSoubPhs>& p) {
    p.Prop("CisRad1", &THospSoubPhs::CisRad1);
    PublishRadu(p, "SlHospSoub", 0, &THospSoubPhs::SlHospSoub);
}

// An empty cell takes the value of the nearest filled cell to its left: with "45" in column 3 and
// columns 4 and 5 empty, column 5 yields "45". The result is empty for a column out of range or
// when nothing is filled up to column 0.
void THospSoubPhs::HodnotaSloupce(int sloupec, std::string& vysledek) const {
    vysledek.clear();
    if (sloupec < 0 || sloupec >= PocetSloupcuPhs) return;
    while (SlHospSoub[sloupec].empty() && sloupec > 0) --sloupec;
    vysledek = SlHospSoub[sloupec];
}

// The search runs to the end, so when several rows carry the number the last one wins; -1 means
// none.
int THospSoubPhsMN::IndexRadku(std::int32_t cislo) {
    int index = -1;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* radek = As<THospSoubPhs>(GetElement(i)); radek && radek->CisRad1 == cislo) index = i;
    return index;
}

void TLesTypPhs::Publish(TPublisher<TLesTypPhs>& p) { PublishRadu(p, "SlLesTyp", 0, &TLesTypPhs::SlLesTyp); }

// Looks for the whole type first and, failing that, for its first two characters, so "1b3" may be
// found under "1B". When a text occurs in several cells, the column of the last one in row order
// is returned; -1 means neither form was found.
int TLesTypPhsMN::SloupecLesnihoTypu(const std::string& lesniTyp) {
    auto sloupec = [this](const std::string& hledany) {
        int nalezeny = -1;
        for (int i = 0; i < GetCount(); ++i)
            if (auto* radek = As<TLesTypPhs>(GetElement(i)))
                for (int s = 0; s < PocetSloupcuPhs; ++s)
                    if (radek->SlLesTyp[s] == hledany) nalezeny = s;
        return nalezeny;
    };
    const std::string typ = rtl::UpperCase(BezMezer(lesniTyp));
    const int s = sloupec(typ);
    return s >= 0 ? s : sloupec(rtl::Copy(typ, 1, 2));
}

// Category and special-status rows ----------------------------------------------------------------

namespace {

// Describes one protection value: the published property name, the label shown in messages and
// whether a list of numbers is accepted.
struct TPopisOchrany {
    const char* vlastnost;
    const char* stitek;
    bool seznam;  // numbers separated by "/"
};
// Indexed by TOchrana, so the order here must follow that enumeration; otherwise a property would
// read and write another protection's value.
constexpr TPopisOchrany kOchrany[TDrKtgPhs::PocetOchran] = {
    {"EVLphs", "EVL", true},       {"POphs", "PO", false},      {"CHKOphs", "CHKO", false},
    {"CHKO_Zphs", "CHKO_Z", false}, {"NPphs", "NP", false},       {"NP_Zphs", "NP_Z", false},
    {"NPPphs", "NPP", true},        {"NPRphs", "NPR", true},      {"PPphs", "PP", false},
    {"PRphs", "PR", false},         {"SCHUphs", "SCHU", false},
};

}  // namespace

void TDrKtgPhs::Publish(TPublisher<TDrKtgPhs>& p) {
    p.Prop("CisRadku", &TDrKtgPhs::CisRadku);
    p.Prop("Ktg_ZvlSt", &TDrKtgPhs::Ktg_ZvlSt);
    p.Prop("KtgPhs", &TDrKtgPhs::KtgPhs);
    p.Prop("ZvlStPHS", &TDrKtgPhs::ZvlStPHS);
    for (int i = 0; i < PocetOchran; ++i) {
        const auto o = static_cast<TOchrana>(i);
        // Writing goes through NastavOchranu, so values set by property name pass the same checks
        // as direct calls.
        p.Prop(kOchrany[i].vlastnost, [o](TDrKtgPhs& r) { return r.Ochrana(o); },
               [o](TDrKtgPhs& r, const std::string& v) { r.NastavOchranu(o, v); });
    }
    p.Prop("ZkrDrev", &TDrKtgPhs::ZkrDrev);
    p.Prop("DrevPodpur", &TDrKtgPhs::DrevPodpur);
    p.Prop("SpecPodminka", &TDrKtgPhs::SpecPodminka);
}

// Stores the value upper-cased and without blanks. A refused value only shows a message, and the
// previous one stays in place.
void TDrKtgPhs::NastavOchranu(TOchrana o, const std::string& value) {
    const TPopisOchrany& popis = kOchrany[o];
    std::string t = rtl::UpperCase(BezMezer(value));
    if (!popis.seznam) {
        if (t == "V" || t.empty() || JenCislice(t))
            ochrana_[o] = t;
        else
            ui::ShowMessage(std::string(popis.stitek) + " může být jen číslo nebo písmeno \"V\".");
        return;
    }
    if (t.empty()) {
        ochrana_[o] = t;
        return;
    }
    // Backslashes count as slashes, and one slash is dropped at each end: "\12\13\" is stored as
    // "12/13".
    for (char& c : t)
        if (c == '\\') c = '/';
    if (!t.empty() && t.front() == '/') t.erase(0, 1);
    // The emptiness test is needed again because a lone "/" has just been erased, and back()
    // requires a non-empty text.
    if (!t.empty() && t.back() == '/') t.pop_back();
    if (t == "V" || JenCisliceALomitka(t))
        ochrana_[o] = t;
    else
        ui::ShowMessage(std::string(popis.stitek) +
                        " může být jen číslo, čísla oddělená lomítkem nebo písmeno \"V\".");
}

bool TDrKtgPhs::ObsahujeDrevinu(const std::string& drevina, bool podpurna) const {
    return JeVSeznamuCarkou(podpurna ? DrevPodpur : ZkrDrev, drevina);
}

bool TDrKtgPhs::ObsahujeKtgZvlSt(const std::string& kod) const { return JeVSeznamuCarkou(Ktg_ZvlSt, kod); }

// Thinning percentages ---------------------------------------------------------------------------

void TProbirkaPhs::Publish(TPublisher<TProbirkaPhs>& p) {
    p.Prop("Drevina", &TProbirkaPhs::Drevina);
    p.Prop("Podminka", &TProbirkaPhs::Podminka);
    PublishRadu(p, "ProcTV", 1, &TProbirkaPhs::ProcTV);
}

// Numbers outside 1 to PocetProcent take the nearest end item, which lets ProcentoTVDleVeku ask
// for neighbours beyond either end.
std::int32_t TProbirkaPhs::PolozkaPodleTypu(int n) const {
    if (n < 1) n = 1;
    if (n > PocetProcent) n = PocetProcent;
    return ProcTV[n - 1];
}

// Interpolates linearly between items five years apart, where item k belongs to age 5k + 5. Age 23
// gives a = 18, k = 3 and m = 3; with items 3 and 4 at 10 and 20 the result is (10 * 2 + 3 * 20) /
// 5 = 16. Below age 10 and past the last item both neighbours are the same end item, so the
// percentage stays constant there.
std::int32_t TProbirkaPhs::ProcentoTVDleVeku(std::int32_t vek) const {
    const int a = vek - 5;
    const int k = a / 5;
    const int m = a % 5;
    const double v = (PolozkaPodleTypu(k) * (5.0 - m) + m * static_cast<double>(PolozkaPodleTypu(k + 1))) / 5;
    return rtl::RoundHalfEvenToInt(v);
}

bool TProbirkaPhs::ObsahujeDrevinu(const std::string& drevina) const { return JeVSeznamuCarkou(Drevina, drevina); }
