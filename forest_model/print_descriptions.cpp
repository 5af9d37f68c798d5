/*
 * Derives short texts and row counts for printing from stands, stand groups, storeys and their
 * species, and publishes them as properties. The helpers walk the sets through ProKazdy and Pocet
 * and keep no state, so a value is worked out anew at each read. The PublikujPopisyProTisk
 * overloads bind them to their classes. Most properties are marked as not stored, since they can
 * be derived again from the model.
 */
#include "forest_model/print_descriptions.h"

#include "forest_model/lhc.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

namespace {

// Elements of another type than T are skipped. The set itself must not be nil, as it is used
// unchecked.
template <class T, class F>
void ProKazdy(TLesniMnozina* mnozina, F&& f) {
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (auto* prvek = As<T>(mnozina->GetElement(i))) f(*prvek);
}

// Can be lower than GetCount(), because only elements of type T count.
template <class T>
int Pocet(TLesniMnozina* mnozina) {
    int n = 0;
    ProKazdy<T>(mnozina, [&n](T&) { ++n; });
    return n;
}

// A list that ends in ", " loses it.
std::string BezKoncoveCarky(std::string text) {
    // Looks only at the last character but one: "SM60, BK40, " loses two characters, while a text
    // ending in a digit and a blank stays as it is.
    if (text.size() > 1 && text[text.size() - 2] == ',') text.resize(text.size() - 2);
    return text;
}

std::string SeznamZastoupeni(TEtaz& etaz) {
    std::string text;
    ProKazdy<TDrevina>(etaz.GetDrevinaMN(),
                       [&text](TDrevina& d) { text += d.GetDR_ZKR() + rtl::IntToStr(d.ZAST) + ", "; });
    return text;
}

// The site class comes from the storey's current species; without one the text starts with a
// blank. BON_A 3, VEK 80, ZAKM 9 and two species give "3 80 9 SM60, BK40".
std::string PopisBonVekZakmZast(TEtaz& e) {
    TDrevina* aktualni = e.GetDrevina();
    const std::string bonita = aktualni ? rtl::IntToStr(aktualni->BON_A) : std::string();
    return BezKoncoveCarky(bonita + " " + rtl::IntToStr(e.VEK) + " " + rtl::IntToStr(e.ZAKM) + " " +
                           SeznamZastoupeni(e));
}

// One species gives for example "V80Z9  SM 60%D30H25"; the two blanks come from the heading and
// from the start of each species.
std::string ETAZzkrPopis(TEtaz& e) {
    std::string text = "V" + rtl::IntToStr(e.VEK) + "Z" + rtl::IntToStr(e.ZAKM) + " ";
    ProKazdy<TDrevina>(e.GetDrevinaMN(), [&text](TDrevina& d) {
        text += " " + d.GetDR_ZKR() + " " + rtl::IntToStr(d.ZAST) + "%D" + rtl::IntToStr(d.TLOUSTKA) + "H" +
                rtl::IntToStr(d.VYSKA);
    });
    return text;
}

// The strict comparison keeps the first of equal shares. A storey without species falls back to
// the planting row with the largest ZAL_DR_P, and "xxx" stands for neither.
std::string DrevinaSMaxZast(TEtaz& e) {
    TDrevina* nejvetsi = nullptr;
    ProKazdy<TDrevina>(e.GetDrevinaMN(), [&nejvetsi](TDrevina& d) {
        if (!nejvetsi || d.ZAST > nejvetsi->ZAST) nejvetsi = &d;
    });
    if (nejvetsi) return nejvetsi->GetDR_ZKR();
    TZalesneni* radek = nullptr;
    ProKazdy<TZalesneni>(e.GetZalesneniMN(), [&radek](TZalesneni& z) {
        if (!radek || z.ZAL_DR_P > radek->ZAL_DR_P) radek = &z;
    });
    return radek ? rtl::Trim(radek->ZAL_DR) : "xxx";
}

int PocetPoskozeniVEtazi(TEtaz& e) {
    int n = 0;
    ProKazdy<TDrevina>(e.GetDrevinaMN(), [&n](TDrevina& d) { n += Pocet<TPoskozeni>(d.PoskozeniMN()); });
    return n;
}

// Each species takes at least one row, and its first damage shares that row: species with 0, 1 and
// 3 damages need 1 + 1 + 3 = 5 rows.
int PocetRadkuDrevVcetnePoskozeni(TEtaz& e) {
    int n = 0;
    ProKazdy<TDrevina>(e.GetDrevinaMN(), [&n](TDrevina& d) {
        const int poskozeni = Pocet<TPoskozeni>(d.PoskozeniMN());
        n += poskozeni > 1 ? poskozeni : 1;
    });
    return n;
}

// Position from 0 among the storeys of the owning group, found by address and not by content; -1
// without an owning group or when the storey is not in its set.
int IEtaze(TEtaz& e) {
    TPorostniSkupina* skupina = e.OwnerPorostniSkupina();
    if (!skupina) return -1;
    int i = 0, poradi = -1;
    ProKazdy<TEtaz>(skupina->GetEtazMN(), [&](TEtaz& x) {
        if (&x == &e) poradi = i;
        ++i;
    });
    return poradi;
}

// A storey takes one row more than it has species, but at least two: no species gives 2 rows,
// three species give 4.
int PocetRadkuProPlanPece(TPorostniSkupina& s) {
    int n = 0;
    ProKazdy<TEtaz>(s.GetEtazMN(), [&n](TEtaz& e) {
        const int radky = Pocet<TDrevina>(e.GetDrevinaMN()) + 1;
        n += radky < 2 ? 2 : radky;
    });
    return n;
}

// Czech uses "části" for 2 to 4 and "částí" from 5 up; a single part is not mentioned at all.
std::string PocetCastiSlovne(TPorostniSkupina& s) {
    if (s.PocetCasti <= 1) return {};
    return rtl::IntToStr(s.PocetCasti) + (s.PocetCasti <= 4 ? " části." : " částí.");
}

// The second character of the site type, so "3K" gives "K"; a shorter site type gives an empty
// text.
std::string StanovistniRada(TPorostniSkupina& s) {
    const std::string slt = s.GetSLT();
    return slt.size() < 2 ? std::string() : slt.substr(1, 1);
}

int PocetNeporostnichPlosek(TPorost& p) {
    return Pocet<TBezlesi>(p.GetBezlesiMN()) + Pocet<TJinyPozemek>(p.GetJinyPozemekMN()) +
           Pocet<TOstatni>(p.GetOstatniMN());
}

// The largest of the three counts, where PocetNeporostnichPlosek gives their sum: counts 2, 0 and
// 3 give 3 here and 5 there.
int NejvyssiPocetNeporostnich(TPorost& p) {
    const int bzl = Pocet<TBezlesi>(p.GetBezlesiMN());
    const int jp = Pocet<TJinyPozemek>(p.GetJinyPozemekMN());
    const int ost = Pocet<TOstatni>(p.GetOstatniMN());
    return std::max({bzl, jp, ost});
}

}  // namespace

void PublikujPopisyProTisk(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    p.Prop("PopisBonVekZakmZast", [](T& e) { return PopisBonVekZakmZast(e); }).Stored(false);
    p.Prop("PopisZast", [](T& e) { return BezKoncoveCarky(SeznamZastoupeni(e)); }).Stored(false);
    p.Prop("ETAZzkrPopis", [](T& e) { return ETAZzkrPopis(e); }).Stored(false);
    p.Prop("DrevinaSMaxZast", [](T& e) { return DrevinaSMaxZast(e); }).Stored(false);
    p.Prop("PocetPoskozeniVEtazi", [](T& e) { return PocetPoskozeniVEtazi(e); }).Stored(false);
    p.Prop("PocetRadkuDrevVcetnePoskozeni", [](T& e) { return PocetRadkuDrevVcetnePoskozeni(e); }).Stored(false);
    p.Prop("IEtaze", [](T& e) { return IEtaze(e); }).Stored(false);
}

void PublikujPopisyProTisk(TPublisher<TPorostniSkupina>& p) {
    using T = TPorostniSkupina;
    // Stored: model files carry the text; what they bring back is ignored.
    p.Prop("PocetCastiSlovne", [](T& s) { return PocetCastiSlovne(s); }, [](T&, const std::string&) {});
    p.Prop("PocetRadkuProPlanPece", [](T& s) { return PocetRadkuProPlanPece(s); }).Stored(false);
    // Four classes publish "Ozn", each from its own designation field, so a print can read the
    // same property name from any of them.
    p.Prop("Ozn", [](T& s) { return s.PSK; }).Stored(false);
    p.Prop("STAN_RADA", [](T& s) { return StanovistniRada(s); }).Stored(false);
}

void PublikujPopisyProTisk(TPublisher<TPorost>& p) {
    using T = TPorost;
    p.Prop("PocetSkupinBezlaJPaOst",
           [](T& s) { return Pocet<TPorostniSkupina>(s.GetPorostniSkupinaMN()) + PocetNeporostnichPlosek(s); })
        .Stored(false);
    p.Prop("NejvyssiPocetzBzlJPOst", [](T& s) { return NejvyssiPocetNeporostnich(s); }).Stored(false);
}

void PublikujPopisyProTisk(TPublisher<TBezlesi>& p) {
    p.Prop("Ozn", [](TBezlesi& e) { return rtl::IntToStr(e.BZL); }).Stored(false);
}

void PublikujPopisyProTisk(TPublisher<TJinyPozemek>& p) {
    p.Prop("Ozn", [](TJinyPozemek& e) { return rtl::IntToStr(e.JP); }).Stored(false);
}

void PublikujPopisyProTisk(TPublisher<TOstatni>& p) {
    p.Prop("Ozn", [](TOstatni& e) { return rtl::IntToStr(e.OST); }).Stored(false);
}

void PublikujPopisyProTisk(TPublisher<TKategorie1>& p) {
    // Read from the owning stand at each access; 0 when there is none.
    p.Prop("KAT_SPEC", [](TKategorie1& k) {
         TPorost* porost = k.OwnerPorost();
         return porost ? porost->KAT_SPEC : 0;
     }).Stored(false);
}

void PublikujPopisyProTisk(TPublisher<TZalesneni>& p) {
    // Reading trims the blanks around the code, while writing goes through SetZAL_DR.
    p.Prop("ZAL_DR", [](TZalesneni& z) { return rtl::Trim(z.ZAL_DR); }, &TZalesneni::SetZAL_DR);
}
