/*
 * Keeps owners with their stands, assigns those stands to forest managers, and parses the written
 * stand designations this needs. An owner's main list holds the stand rows, and the manager lists,
 * found by name, refer to the same rows. Text given to SetNamePorostuOLH is split at blanks,
 * parsed by RozeberJmenoPorostu, matched against the main list and only then moved between manager
 * lists. The main list must exist before any manager list, because it is looked up as the first
 * child of its class.
 */
#include "code_tables/ownerships.h"

#include <cmath>

#include "code_tables/formula_support.h"
#include "shared_routines/shared_utils.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

// Owners' stands ---------------------------------------------------------------------------------

void TMajPoPorostech::Publish(TPublisher<TMajPoPorostech>& p) {
    p.Prop("MAJ_DRUH", &TMajPoPorostech::MAJ_DRUH);
    p.Prop("MAJ_KOD", &TMajPoPorostech::MAJ_KOD);
    p.Prop("ODD", &TMajPoPorostech::ODD);
    p.Prop("DIL", &TMajPoPorostech::DIL);
    p.Prop("POR", &TMajPoPorostech::POR);
    p.Prop("PSK", &TMajPoPorostech::GetPSK, &TMajPoPorostech::SetPSK);
    p.Prop("PSKVsechny", &TMajPoPorostech::PSKVsechny);
    p.Prop("JP1", &TMajPoPorostech::JP1);
    p.Prop("KU_KOD", &TMajPoPorostech::KU_KOD);
    p.Prop("ODD_DIL_POR", &TMajPoPorostech::GetODD_DIL_POR);
    p.Prop("ODD_DIL_PORtr", &TMajPoPorostech::GetODD_DIL_PORtr);
    p.Prop("OLH", &TMajPoPorostech::OLH);
    p.Prop("JeCely", &TMajPoPorostech::JeCely);
}

// Blanks are dropped on entry, which lets ODD_DIL_POR be joined into blank-separated lists and
// NajdiMajetekPorostu compare groups directly.
void TMajPoPorostech::SetPSK(const std::string& value) { psk_ = BezMezer(value); }

// Department 12, DIL "A" and POR "b" give "12Ab"; with group "3a" instead of POR the result is
// "12A3a". RozdelOznaceniPorostu takes such text apart again.
std::string TMajPoPorostech::GetODD_DIL_POR() const { return rtl::IntToStr(ODD) + DIL + POR + psk_; }

// The department is filled to four digits, 12 becoming "0012", so that texts sort in numeric
// order. The group is left out.
std::string TMajPoPorostech::GetODD_DIL_PORtr() const { return DoplnZleva(rtl::IntToStr(ODD), 4, '0') + DIL + POR; }

// Ownership records --------------------------------------------------------------------------------

namespace {

// Reader and writer of the stand list of forest manager N.
template <int N>
constexpr auto CtiPorostyOLH = [](Tmajetky& m) { return m.GetNamePorostuOLH(N); };
template <int N>
constexpr auto PisPorostyOLH = [](Tmajetky& m, const std::string& value) { m.SetNamePorostuOLH(N, value); };

// Applied when the areas are read, so the stored values keep their full precision: 1.23456 is
// reported as 1.2346.
double NaCtyriDesetinna(double x) { return code_tables::RoundHalfEven(x * 10000) / 10000; }

// The name is the only thing that tells one manager list from another. PorostyOLH searches by it
// and PorostyOLHVzdy assigns it, so both must build it here.
std::string JmenoSeznamuOLH(int n) { return "MajPoPorostechOLH" + rtl::IntToStr(n) + "MN"; }

}  // namespace

void Tmajetky::Publish(TPublisher<Tmajetky>& p) {
    p.Prop("MAJ_KOD_C", &Tmajetky::MAJ_KOD_C);
    p.Prop("MAJ_KOD_C0", &Tmajetky::GetMAJ_KOD_C0, &Tmajetky::SetMAJ_KOD_C0);
    p.Prop("KU_KOD_C", &Tmajetky::KU_KOD_C);
    p.Prop("MAJ_NAZ_C", &Tmajetky::MAJ_NAZ_C);
    p.Prop("MAJ_NAZ_C1", &Tmajetky::GetMAJ_NAZ_C1, &Tmajetky::SetMAJ_NAZ_C1);
    p.Prop("MAJ_NAZ_C2", &Tmajetky::GetMAJ_NAZ_C2, &Tmajetky::SetMAJ_NAZ_C2);
    // Reads the same field as MAJ_NAZ_C, but a value written through this name is converted by
    // ZDBFNaWin1250 first.
    p.Prop("MAJ_NAZ_C_DBF", &Tmajetky::MAJ_NAZ_C, &Tmajetky::SetMAJ_NAZ_C_DBF).Stored(false);
    p.Prop("MAJ_DRUH_C", &Tmajetky::MAJ_DRUH_C);
    // A second name for the field published below as ODB_SPR_C; it is marked as not stored, as the
    // value already belongs to that property.
    p.Prop("OLH_C", &Tmajetky::ODB_SPR_C).Stored(false);
    p.Prop("LV_C", &Tmajetky::LV_C);
    p.Prop("PARCIS_C", &Tmajetky::PARCIS_C);
    p.Prop("PARPOD_C", &Tmajetky::PARPOD_C);
    p.Prop("PARDIL_C", &Tmajetky::PARDIL_C);
    p.Prop("PARVYM_C", &Tmajetky::PARVYM_C);
    p.Prop("DRUH_POZ_C", &Tmajetky::DRUH_POZ_C);
    p.Prop("PUPFL_C", &Tmajetky::PUPFL_C);
    p.Prop("TEZB_VYP_C", &Tmajetky::TEZB_VYP_C);
    p.Prop("TEZB_MAX_C", &Tmajetky::TEZB_MAX_C);
    p.Prop("LesniPoz_C", &Tmajetky::GetLesniPoz_C, &Tmajetky::SetLesniPoz_C);
    p.Prop("JinePoz_C", &Tmajetky::GetJinePoz_C, &Tmajetky::SetJinePoz_C);
    p.Prop("RodneCis_C", &Tmajetky::RodneCis_C);
    p.Prop("JmePrijm_C", &Tmajetky::JmePrijm_C);
    p.Prop("ICO_C", &Tmajetky::ICO_C);
    p.Prop("ObchodJm_C", &Tmajetky::ObchodJm_C);
    p.Prop("Zastupce_C", &Tmajetky::Zastupce_C);
    p.Prop("PSC_C", &Tmajetky::PSC_C);
    p.Prop("AdrObec_C", &Tmajetky::AdrObec_C);
    p.Prop("AdrUlice_C", &Tmajetky::AdrUlice_C);
    p.Prop("AdrCDomu_C", &Tmajetky::AdrCDomu_C);
    p.Prop("Obec_C", &Tmajetky::Obec_C);
    p.Prop("OSTATNI_C", &Tmajetky::OSTATNI_C);
    p.Prop("KOD_C", &Tmajetky::KOD_C);
    p.Prop("DOPLKOD_C", &Tmajetky::DOPLKOD_C);
    p.Prop("CISJEDN_C", &Tmajetky::CISJEDN_C);
    p.Prop("DATVYDANI_C", &Tmajetky::DATVYDANI_C);
    p.Prop("UZIVATEL_C", &Tmajetky::UZIVATEL_C);
    p.Prop("ZADATEL_C", &Tmajetky::ZADATEL_C);
    p.Prop("CISORG_C", &Tmajetky::CISORG_C);
    p.Prop("ODB_SPR_C", &Tmajetky::ODB_SPR_C);
    p.Prop("NAJDATE_C", &Tmajetky::NAJDATE_C);
    p.Prop("NAJPLAT_C", &Tmajetky::NAJPLAT_C);
    p.Prop("CJ_ROZHOD_C", &Tmajetky::CJ_ROZHOD_C);
    p.Prop("NAHRADA_C", &Tmajetky::NAHRADA_C);
    p.Prop("POZN_C", &Tmajetky::POZN_C);
    p.Prop("UZIV_C", &Tmajetky::UZIV_C);
    p.Prop("DOHODA_C", &Tmajetky::DOHODA_C);
    p.Prop("CjOU_C", &Tmajetky::CjOU_C);
    p.Prop("LES_URAD_nazev_C1", &Tmajetky::LES_URAD_nazev_C1);
    p.Prop("JmePrijmZpln_C", &Tmajetky::JmePrijmZpln_C);
    p.Prop("PSCZpln_C", &Tmajetky::PSCZpln_C);
    p.Prop("EMailZpln_C", &Tmajetky::EMailZpln_C);
    p.Prop("ObecZpln_C", &Tmajetky::ObecZpln_C);
    p.Prop("TelefonZpln_C", &Tmajetky::TelefonZpln_C);
    p.Prop("UliceZpln_C", &Tmajetky::UliceZpln_C);
    p.Prop("CDomuZpln_C", &Tmajetky::CDomuZpln_C);
    p.Prop("FaxZpln_C", &Tmajetky::FaxZpln_C);
    p.Prop("VPred_C", &Tmajetky::VPred_C);
    p.Prop("DnePred_C", &Tmajetky::DnePred_C);
    p.Prop("PrilohyPred_C", &Tmajetky::PrilohyPred_C);
    p.Prop("ZastOU_C", &Tmajetky::ZastOU_C);
    p.Prop("TEZB_VYCH_C", &Tmajetky::TEZB_VYCH_C);
    p.Prop("ZAS_CEL_C", &Tmajetky::ZAS_CEL_C);
    p.Prop("PSC_txt_C", &Tmajetky::GetPSC_txt_C, &Tmajetky::SetPSC_txt_C);
    p.Prop("PoznamkaDoMapy_C", &Tmajetky::PoznamkaDoMapy_C);
    p.Prop("NamePorostu", &Tmajetky::GetNamePorostu);
    p.Prop("OLH1_C", &Tmajetky::OLH1_C);
    // Writing this property can move stands between manager lists and show messages, so it is more
    // than a plain text field.
    p.Prop("NamePorostuOLH1", CtiPorostyOLH<1>, PisPorostyOLH<1>).Stored(false);
    p.Prop("OLH2_C", &Tmajetky::OLH2_C);
    p.Prop("NamePorostuOLH2", CtiPorostyOLH<2>, PisPorostyOLH<2>).Stored(false);
    p.Prop("OLH3_C", &Tmajetky::OLH3_C);
    p.Prop("NamePorostuOLH3", CtiPorostyOLH<3>, PisPorostyOLH<3>).Stored(false);
}

std::string DoplnNulamiNa15(const std::string& text) { return DoplnZleva(text, 15, '0'); }

std::string Tmajetky::GetMAJ_KOD_C0() const { return DoplnNulamiNa15(MAJ_KOD_C); }

// The first part of a name divided at DelkaNazvu1 characters. Joined with GetMAJ_NAZ_C2 it gives
// back the whole name, and a short name leaves the second part empty.
std::string Tmajetky::GetMAJ_NAZ_C1() const {
    return rtl::Length(MAJ_NAZ_C) <= DelkaNazvu1 ? MAJ_NAZ_C : rtl::Copy(MAJ_NAZ_C, 1, DelkaNazvu1);
}

std::string Tmajetky::GetMAJ_NAZ_C2() const {
    const int n = rtl::Length(MAJ_NAZ_C);
    return n <= DelkaNazvu1 ? std::string() : rtl::Copy(MAJ_NAZ_C, DelkaNazvu1 + 1, n - DelkaNazvu1);
}

void Tmajetky::SetMAJ_NAZ_C_DBF(const std::string& value) { MAJ_NAZ_C = ZDBFNaWin1250(value); }

double Tmajetky::GetLesniPoz_C() const { return NaCtyriDesetinna(lesniPoz_); }

double Tmajetky::GetJinePoz_C() const { return NaCtyriDesetinna(jinePoz_); }

// The text wins over the number while it is not empty. A lone 0, the value of an unset number, is
// shown as nothing.
std::string Tmajetky::GetPSC_txt_C() const {
    const std::string text = pscTxt_.empty() ? rtl::IntToStr(PSC_C) : pscTxt_;
    return BezMezer(text) == "0" ? std::string() : text;
}

// The text is kept whole while the number is taken from what PredZnakem returns for '@', so the
// two may differ. Setting an empty text makes the getter fall back to the number.
void Tmajetky::SetPSC_txt_C(const std::string& value) {
    pscTxt_ = value;
    PSC_C = RetezecNaCele(PredZnakem(value, '@'));
}

// Never returns null. The remembered reference number is tried first, then the first child of the
// class, and as a last resort a new list is created, so even a read may add a child to the owner.
TMajPoPorostechMN* Tmajetky::PorostyMajitele() {
    if (auto* seznam = As<TMajPoPorostechMN>(ObjectOfReferenceNumber(porostyMajitele_))) return seznam;
    auto* seznam = As<TMajPoPorostechMN>(FindElementByClass(ClassOf<TMajPoPorostechMN>()));
    if (!seznam) {
        seznam = new TMajPoPorostechMN();
        SetNextElement(seznam);
    }
    porostyMajitele_ = ReferenceNumberOf(seznam);
    return seznam;
}

// Null means either a number outside 1..PocetOLH or a list nobody has needed yet. Nothing is
// created here, unlike in PorostyOLHVzdy.
TMajPoPorostechMN* Tmajetky::PorostyOLH(int n) {
    if (n < 1 || n > PocetOLH) return nullptr;
    return As<TMajPoPorostechMN>(FindElementByName(JmenoSeznamuOLH(n)));
}

TMajPoPorostechMN* Tmajetky::PorostyOLHVzdy(int n) {
    if (n < 1 || n > PocetOLH) return nullptr;
    if (TMajPoPorostechMN* seznam = PorostyOLH(n)) return seznam;
    // The main list first, so that it stays the first child of its class.
    PorostyMajitele();
    auto* seznam = new TMajPoPorostechMN();
    seznam->SetName(JmenoSeznamuOLH(n));
    SetNextElement(seznam);
    return seznam;
}

// Above the limit a notice replaces the list, so the result is meant for display and cannot be
// relied on as a list of designations.
std::string Tmajetky::GetNamePorostu() {
    TMajPoPorostechMN* seznam = PorostyMajitele();
    if (seznam->GetCount() > NejvicePorostuVNazvu) return "příliš mnoho";
    return " " + seznam->SpojHodnotyProperty("ODD_DIL_POR", " ");
}

// A missing list gives an empty text, whereas an existing one starts with a blank.
std::string Tmajetky::GetNamePorostuOLH(int n) {
    TMajPoPorostechMN* seznam = PorostyOLH(n);
    return seznam ? " " + seznam->SpojHodnotyProperty("ODD_DIL_POR", " ") : std::string();
}

namespace {

std::vector<std::string> PolozkyMezerou(const std::string& text) {
    std::vector<std::string> polozky;
    std::string polozka;
    // The added blank closes the last item. Runs of blanks produce no empty items.
    for (char c : text + " ") {
        if (c == ' ') {
            if (!polozka.empty()) polozky.push_back(polozka);
            polozka.clear();
        } else {
            polozka += c;
        }
    }
    return polozky;
}

}  // namespace

// Works in two passes so that a malformed designation stops the whole change before any list is
// touched. With "12Ab" at manager 1 and "13Ca" at manager 2, both owned, writing "13Ca 12Ab" to
// manager 2 leaves manager 1 without stands.
void Tmajetky::SetNamePorostuOLH(int n, const std::string& value) {
    if (n < 1 || n > PocetOLH) return;
    const std::string stary = GetNamePorostuOLH(n);
    if (value == stary) return;
    const std::string novy = rtl::Trim(value);
    // A stand may leave a manager only by being written to another one; simply omitting it would
    // leave it with no manager, so such input is refused.
    if (ChybiNekteryPorost(stary, novy)) {
        ui::ShowMessage(
            "V porostech OLH nelze mazat, pokud chcete ubrat porost, zapište jej k novému OLH. Oddělujte mezerou.");
        return;
    }
    const std::vector<std::string> polozky = PolozkyMezerou(novy);
    std::vector<TOznaceniPorostu> oznaceni;
    for (const std::string& polozka : polozky) {
        std::string chyba;
        oznaceni.push_back(RozeberJmenoPorostu(polozka, chyba));
        if (!chyba.empty()) {
            ui::ShowMessage("Chyba při vkládání porostu u OLH" + rtl::IntToStr(n) + ":\"" + chyba + "\"");
            return;
        }
        const TOznaceniPorostu& o = oznaceni.back();
        // A stand the owner does not have only brings a message. It does not stop the others, and
        // the second pass skips it.
        if (!NajdiPorostVeMnozine(RetezecNaCele(o.ODD), o.DIL, o.POR, PorostyMajitele(), o.PSK))
            ui::ShowMessage(" Porost \"" + polozka + "\" nepatří majiteli.");
    }
    for (const TOznaceniPorostu& o : oznaceni) {
        const std::int32_t odd = RetezecNaCele(o.ODD);
        TMajPoPorostech* radek = NajdiPorostVeMnozine(odd, o.DIL, o.POR, PorostyMajitele(), o.PSK);
        if (!radek) continue;
        TMajPoPorostechMN* cil = PorostyOLHVzdy(n);
        // Already assigned stands are passed over, so repeating the current items adds no
        // duplicates.
        if (NajdiPorostVeMnozine(odd, o.DIL, o.POR, cil, o.PSK)) continue;
        // The owner's own row goes into the list, not a copy, so a later change to the row shows
        // in both places.
        cil->SetNextElement(radek);
        // Taking the row out of the other lists keeps a stand with one manager at most. As a side
        // effect all the manager lists exist afterwards.
        for (int jiny = 1; jiny <= PocetOLH; ++jiny)
            if (jiny != n) PorostyOLHVzdy(jiny)->SetElementToRemove(radek);
    }
}

// Outer blanks are ignored on both sides. With duplicates the last owner wins, and null means none
// was found.
Tmajetky* TmajetkyMN::NajdiMajetek(const std::string& druh, const std::string& kod) {
    const std::string d = rtl::Trim(druh), k = rtl::Trim(kod);
    Tmajetky* nalezeny = nullptr;
    for (int i = 0; i < GetCount(); ++i)
        if (auto* m = As<Tmajetky>(GetElement(i)); m && rtl::Trim(m->MAJ_DRUH_C) == d && rtl::Trim(m->MAJ_KOD_C) == k)
            nalezeny = m;
    return nalezeny;
}

// The result and majetek are either both set or both null. If several owners hold the stand, the
// last one is returned.
TMajPoPorostech* TmajetkyMN::NajdiMajetekPorostu(std::int32_t odd, const std::string& dil, const std::string& por,
                                                 const std::string& psk, Tmajetky*& majetek) {
    majetek = nullptr;
    TMajPoPorostech* nalezeny = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        auto* m = As<Tmajetky>(GetElement(i));
        if (!m) continue;
        TMajPoPorostechMN* seznam = m->PorostyMajitele();
        for (int j = 0; j < seznam->GetCount(); ++j) {
            auto* r = As<TMajPoPorostech>(seznam->GetElement(j));
            // The group is compared as it stands, and rows hold it without blanks, so psk has to
            // be passed the same way: "3a" matches but " 3a" does not.
            if (r && r->ODD == odd && r->DIL == dil && r->POR == por && r->GetPSK() == psk) {
                nalezeny = r;
                majetek = m;
            }
        }
    }
    return nalezeny;
}

// Stand designations -----------------------------------------------------------------------------

namespace {

bool JeCislice(char c) { return c >= '0' && c <= '9'; }
bool JeMalePismeno(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

// Splits without judging: "12Ab" gives 12, A and POR b, while "12A3a" gives 12, A and PSK 3a.
// Parts that the text does not reach stay empty, and RozeberJmenoPorostu decides whether the
// result is acceptable.
TOznaceniPorostu RozdelOznaceniPorostu(const std::string& oznaceni) {
    TOznaceniPorostu o;
    std::size_t i = 0;
    while (i < oznaceni.size() && JeCislice(oznaceni[i])) ++i;
    o.ODD = oznaceni.substr(0, i);
    if (i == oznaceni.size()) return o;
    // One character each, whatever its bytes.
    auto znak = [&](std::size_t& at) {
        const std::size_t start = at;
        // Advancing by character keeps an accented letter of several bytes in one piece.
        rtl::NextChar(oznaceni, at);
        return oznaceni.substr(start, at - start);
    };
    o.DIL = znak(i);
    if (i == oznaceni.size()) return o;
    // A digit right after DIL can only start a group; any other character is taken as POR and the
    // remainder as PSK.
    if (JeCislice(oznaceni[i])) {
        o.PSK = oznaceni.substr(i);
    } else {
        o.POR = znak(i);
        o.PSK = oznaceni.substr(i);
    }
    return o;
}

// An empty chyba means success; otherwise it holds the first rule broken, and the returned parts
// should not be used. A valid designation has a department, a DIL and exactly one of POR and PSK,
// so "12Ab3" is refused.
TOznaceniPorostu RozeberJmenoPorostu(const std::string& oznaceni, std::string& chyba) {
    TOznaceniPorostu o = RozdelOznaceniPorostu(oznaceni);
    const std::string q = "\"" + oznaceni + "\"";
    chyba.clear();
    if (o.ODD.empty())
        chyba = "Jmeno porostu nebo porostni skupiny " + q + " musí obsahovat císlo oddělení.";
    else if (o.DIL.empty())
        chyba = "Jmeno porostu nebo porostni skupiny " + q + " musí obsahovat označení dílce.";
    else if (o.DIL.size() == 1 && JeMalePismeno(o.DIL[0]))
        chyba = "Jmeno porostu nebo porostni skupiny " + q + " musí být označení dílce velkým písmenem.";
    else if (o.POR.empty() && o.PSK.empty())
        chyba = "V " + q + " musí být jméno porostu nebo porostni skupiny.";
    else if (!o.POR.empty() && !o.PSK.empty())
        chyba = "V " + q + " je jméno porostu \"" + o.POR +
                "\" a zaroveň jméno por.skupiny \"\" Může být uvedeno buď jedno nebo druhé.";
    else if (o.POR.empty()) {
        const std::string psk = UpraveneJmenoPorostu(o.PSK);
        // The length test comes first because three positions are read after it. " 3a" and "12 "
        // have the accepted form: blank or digit, digit, blank or lower-case letter. Only an
        // accepted form replaces the group as written.
        const bool spravna = psk.size() >= 3 && (psk[0] == ' ' || JeCislice(psk[0])) && JeCislice(psk[1]) &&
                             (psk[2] == ' ' || JeMalePismeno(psk[2]));
        if (spravna)
            o.PSK = psk;
        else
            chyba = "V " + q + " je jméno porostní skupiny  \"" + o.PSK + "\" uvedeno chybně. ";
    }
    return o;
}

TMajPoPorostech* NajdiPorostVeMnozine(std::int32_t odd, const std::string& dil, const std::string& por,
                                      TLesniMnozina* seznam, const std::string& psk) {
    if (!seznam) return nullptr;
    // Blanks are removed on both sides because a parsed group may be padded, as in " 3a", while
    // the rows store "3a". The last match is returned.
    const std::string hledana = BezMezer(psk);
    TMajPoPorostech* nalezeny = nullptr;
    for (int i = 0; i < seznam->GetCount(); ++i) {
        auto* r = As<TMajPoPorostech>(seznam->GetElement(i));
        if (r && r->ODD == odd && r->DIL == dil && r->POR == por && BezMezer(r->GetPSK()) == hledana) nalezeny = r;
    }
    return nalezeny;
}

// The order of the items is irrelevant, and an empty old list can never miss anything.
bool ChybiNekteryPorost(const std::string& stary, const std::string& novy) {
    std::string zbytek = rtl::Trim(stary);
    const std::string hledany = rtl::Trim(novy) + " ";
    while (!zbytek.empty()) {
        const std::size_t mezera = zbytek.find(' ');
        const std::string polozka = zbytek.substr(0, mezera);
        zbytek = mezera == std::string::npos ? std::string() : rtl::Trim(zbytek.substr(mezera));
        // The blank after the item keeps "12A3" from being found in "12A3a"; the one appended to
        // the new text lets its last item match too.
        if (hledany.find(polozka + " ") == std::string::npos) return true;
    }
    return false;
}

// Owner transformations --------------------------------------------------------------------------

void TTransforDleMajitele::Publish(TPublisher<TTransforDleMajitele>& p) {
    p.Prop("ODD", &TTransforDleMajitele::ODD);
    p.Prop("DIL", &TTransforDleMajitele::DIL);
    p.Prop("POR", &TTransforDleMajitele::POR);
    p.Prop("PSK", &TTransforDleMajitele::PSK);
    p.Prop("MAJ_DRUH", &TTransforDleMajitele::MAJ_DRUH);
    p.Prop("MAJ_KOD", &TTransforDleMajitele::MAJ_KOD);
    p.Prop("Zmena_nazev", &TTransforDleMajitele::GetZmena_nazev, &TTransforDleMajitele::SetZmena_nazev);
    p.Prop("celeOzn", &TTransforDleMajitele::GetceleOzn);
    p.Prop("OddDilPor", &TTransforDleMajitele::GetOddDilPor);
}

void TTransforDleMajitele::SetZmena_nazev(const std::string& value) {
    const TTypZmeny typ = StrToTypZmeny(value);  // shows the message of an unknown name
    // An unknown name must not overwrite the current change type, so the value is stored only when
    // the name exists in the enumeration.
    if (EnumInfo(TTypZmeny{}).IndexOfName(value) >= 0) TypZmeny = typ;
}

std::string TTransforDleMajitele::GetceleOzn() const {
    return "M_DR:" + rtl::IntToStr(MAJ_DRUH) + "M_KD:" + MAJ_KOD + " por:\"" + rtl::IntToStr(ODD) + DIL + POR + PSK +
           "\" Zm:" + GetZmena_nazev();
}

// Adding 10000 gives departments 0 to 89999 five digits each, so 12 becomes "10012" and sorts
// before 123 as "10123". The group is not part of this key.
std::string TTransforDleMajitele::GetOddDilPor() const { return rtl::IntToStr(ODD + 10000) + DIL + POR; }
