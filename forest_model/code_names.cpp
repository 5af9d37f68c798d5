/*
 * Turns the codes stored in forest elements into readable names and publishes them as properties
 * marked Stored(false). A table-driven name is a TClenNazvu row: Publikuj wraps it in a getter
 * that takes the code from the element, and NazevKodu looks it up in the element's code tables at
 * each read, so the name follows the code. The ORG_UROVEN and OLH names prefer the lists of a
 * container and fall back on the tables. Lambdas cover the codes that must be rewritten, joined or
 * checked first.
 */
#include "forest_model/code_names.h"

#include <algorithm>

#include "code_tables/code_table_lookup.h"
#include "code_tables/code_list_container.h"
#include "code_tables/code_tables.h"
#include "forest_model/forest_classes.h"
#include "forest_model/forest_element.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

// The early return needs both the row's prazdnyBezNazvu and a truly empty code. Blanks count as a
// code, which is why the rows with that flag are used here with trimmed codes. An element without
// code tables passes a nil table on, and TextZCiselniku settles the text.
std::string NazevKodu(TObecnyLesniPrvek& prvek, const TRadekNazvu& radek, const std::string& kod) {
    if (radek.prazdnyBezNazvu && kod.empty()) return {};
    tciselnik* ciselnik = prvek.GetCiselnik();
    return TextZCiselniku(ciselnik ? ciselnik->Tabulka(radek.tabulka) : nullptr, radek.klic, kod, radek.pole);
}

// Zero becomes the text "0", so a number is never an empty code and prazdnyBezNazvu has no effect
// on this path.
std::string NazevKodu(TObecnyLesniPrvek& prvek, const TRadekNazvu& radek, std::int32_t kod) {
    return NazevKodu(prvek, radek, rtl::IntToStr(kod));
}

// The members of the family ------------------------------------------------------------------

namespace {

// Ties a published name to its table row and to the way its code is read. The reader is a plain
// function pointer, so it can be an instance of Oriznuty, Ulozeny or Cely, or a lambda without
// captures.
template <class T>
struct TClenNazvu {
    const char* vlastnost;
    TRadekNazvu radek;
    std::string (*kod)(T&);
};

// The code's text forms.
template <auto Pole, class T>
std::string Oriznuty(T& e) {
    // A field of nothing but blanks becomes the empty code, which rows with prazdnyBezNazvu answer
    // without a look-up.
    return rtl::Trim(e.*Pole);
}
template <auto Pole, class T>
std::string Ulozeny(T& e) {
    // Blanks at the ends are kept and go into the look-up with the code.
    return e.*Pole;
}
template <auto Pole, class T>
std::string Cely(T& e) {
    return rtl::IntToStr(e.*Pole);
}

// The array length is deduced, so a new row needs no count anywhere. Each getter captures a copy
// of its row and does not refer back to the array.
template <class T, std::size_t N>
void Publikuj(TPublisher<T>& p, const TClenNazvu<T> (&clenove)[N]) {
    for (const TClenNazvu<T>& c : clenove)
        p.Prop(c.vlastnost, [c](T& e) { return NazevKodu(e, c.radek, c.kod(e)); }).Stored(false);
}

// These four rows search the same table by the same key and differ in the column they return.
constexpr TRadekNazvu kDrevCisNemecky{"tb_DrevCis", "CKOD", "POP_NEMEC", true};
constexpr TRadekNazvu kDrevCisZkratkaNem{"tb_DrevCis", "CKOD", "KOD_NEM", true};
constexpr TRadekNazvu kDrevCisCesky{"tb_DrevCis", "CKOD", "POPIS_CS", true};
constexpr TRadekNazvu kDrevCisSLHP{"tb_DrevCis", "CKOD", "Cislo_SLHP", true};
constexpr TRadekNazvu kBezl{"TB_Cis_Bezl"}, kJine{"TB_Cis_Jine"}, kOst{"TB_Cis_Ost"};
constexpr TRadekNazvu kZpTezby{"TB_Zp_TEZBY"}, kDruhZal{"tb_Druh_Zal"}, kPosk{"tb_posk"};
// Indexed by level minus 1: level 3 uses Tb_OrgUr3.
constexpr TRadekNazvu kOrgUr[] = {{"Tb_OrgUr1"}, {"Tb_OrgUr2"}, {"Tb_OrgUr3"}};
constexpr TRadekNazvu kOLH{"tb_OLH"};

// KOD_NEM when it holds more than blanks, else the German name.
std::string ZkratkaNeboNazevNemecky(TObecnyLesniPrvek& prvek, const std::string& zkratka) {
    // Trimmed before the test, so a KOD_NEM of blanks also leads to the second look-up, for the
    // German name.
    const std::string kod = rtl::Trim(NazevKodu(prvek, kDrevCisZkratkaNem, zkratka));
    return kod.empty() ? NazevKodu(prvek, kDrevCisNemecky, zkratka) : kod;
}

// A name that is not one of the look-up's marks.
bool NazevVPoradku(const std::string& nazev) { return nazev.empty() || nazev[0] != '*'; }

// Cuts at the first dash, so later dashes stay: "2-a-b" gives "a-b". Text without a dash comes
// back whole, and a blank after the dash is kept.
std::string ZaPrvnimPomlckou(const std::string& text) {
    const auto i = text.find('-');
    return i == std::string::npos ? text : text.substr(i + 1);
}

// The level must be 1 to 3, as it also picks the row of kOrgUr. The source is chosen once, from
// the container's lists: level 3 needs elements in levels 1 and 2, level 2 needs them in level 1,
// and level 1 needs them in its own list.
std::string OrgUrovenNazev(TPorost& porost, int uroven) {
    const std::string kod = porost.GetORG_UROVENn(uroven);
    auto* kontejner = As<TCiselQuira>(porost.GetciselQuiraOwnEnt());
    // Level N comes from the container while its levels above N (level 1 for N = 1) have elements.
    bool zKontejneru = kontejner != nullptr;
    for (int u = 1; zKontejneru && u <= std::max(1, uroven - 1); ++u) {
        TOrgUrMN* seznam = kontejner->GetOrgUrMN(u);
        zKontejneru = seznam && seznam->GetCount() > 0;
    }
    std::string nazev;
    // Once the container is chosen, the tables are not tried any more. With level 1 filled and no
    // list for level 2, the name of level 2 stays empty.
    if (zKontejneru) {
        if (TOrgUrMN* seznam = kontejner->GetOrgUrMN(uroven)) seznam->PropertyPodleHodnotyProperty("Kod", kod, nazev, "Popis");
    } else if (porost.GetCiselnik()) {
        nazev = NazevKodu(porost, kOrgUr[uroven - 1], kod);
    }
    return nazev;
}

// Here the list itself decides: the container is used when its own list has elements, otherwise
// the table. A code not found in a filled list is not searched for in the table.
std::string OlhNazev(TPorost& porost) {
    auto* kontejner = As<TCiselQuira>(porost.GetciselQuiraOwnEnt());
    TOLHMN* seznam = kontejner ? kontejner->GetOLHMN() : nullptr;
    std::string nazev;
    if (seznam && seznam->GetCount() > 0)
        seznam->PropertyPodleHodnotyProperty("KOD", porost.OLH_98, nazev, "JMENO");
    else if (porost.GetCiselnik())
        nazev = NazevKodu(porost, kOLH, porost.OLH_98);
    return nazev;
}

// Reads the table directly and does not ask the container, unlike OlhNazev. Without code tables
// the answer is empty and no look-up is made.
std::string OlhPole(TPorost& porost, const char* pole) {
    if (!porost.GetCiselnik()) return {};
    return NazevKodu(porost, TRadekNazvu{"tb_OLH", "Kod", pole}, porost.OLH_98);
}

// The text is an argument and so is worked out before the test; the name getters run for code 0
// too, and just their result is dropped.
std::string NeNula(std::int32_t kod, const std::string& text) { return kod == 0 ? std::string() : text; }

}  // namespace

// The empty code is answered with 0 beforehand, because its look-up would give an empty text,
// which is no number for StrToInt.
std::int32_t TDrevina::GetCislo_SLHP() {
    const std::string kod = rtl::Trim(DR_ZKR);
    return kod.empty() ? 0 : rtl::StrToInt(NazevKodu(*this, kDrevCisSLHP, kod));
}

void PublikujNazvyKodu(TPublisher<TDrevina>& p) {
    using T = TDrevina;
    static const TClenNazvu<T> clenove[] = {
        {"DR_PUVOD_nazev", {"Tb_puvod", "Kod", "POPIS", true}, Oriznuty<&T::DR_PUVOD>},
        {"Nazev_nemecky", kDrevCisNemecky, Oriznuty<&T::DR_ZKR>},
        {"GEN_KLAS_nazev", {"tb_genKl", "Kod", "POPIS", true}, Oriznuty<&T::GEN_KLAS>},
        {"GEN_PUVOD_NAZEV", {"tb_Gen_PUV"}, Cely<&T::GEN_PUVOD>},
    };
    Publikuj(p, clenove);
    // An element without code tables shows its trimmed code in place of the name. Two property
    // names share this getter, so they always read the same.
    const auto drNaz = [](T& d) {
        const std::string kod = rtl::Trim(d.DR_ZKR);
        if (kod.empty() || !d.GetCiselnik()) return kod;
        return NazevKodu(d, kDrevCisCesky, kod);
    };
    p.Prop("DR_NAZ", drNaz).Stored(false);
    p.Prop("DR_ZKR_nazev", drNaz).Stored(false);
    p.Prop("Zkratka_nebo_Nazev_nemecky", [](T& d) {
        const std::string kod = rtl::Trim(d.DR_ZKR);
        return kod.empty() ? kod : ZkratkaNeboNazevNemecky(d, kod);
    }).Stored(false);
    p.Prop("Cislo_SLHP", &T::GetCislo_SLHP).Stored(false);
    p.Prop("IMISE_nazev", [](T& d) {
        // The stored form of "0/1".
        std::string kod = rtl::Trim(d.GetIMISE());
        // Replaced after trimming and before the look-up, so the element's own value stays "0/1".
        if (kod == "0/1") kod = "01";
        return NazevKodu(d, TRadekNazvu{"tb_imise98"}, kod);
    }).Stored(false);
}

void PublikujNazvyKodu(TPublisher<TZalesneni>& p) {
    p.Prop("ZAL_DR_zkratka_nebo_nazev_nemecky", [](TZalesneni& z) {
        const std::string kod = rtl::Trim(z.ZAL_DR);
        return kod.empty() ? kod : ZkratkaNeboNazevNemecky(z, kod);
    }).Stored(false);
}

void PublikujNazvyKodu(TPublisher<TPoskozeni>& p) {
    using T = TPoskozeni;
    p.Prop("POSKOZ_D_nazev", [](T& s) { return NazevKodu(s, kPosk, s.POSKOZ_D); }).Stored(false);
    // With POSKOZ_R 30 this gives the name followed by " -30%". POSKOZ_ciselne puts the code in
    // front without the blank: code 4 reads "4-30%".
    p.Prop("POSKOZ_Slovne", [](T& s) {
        return NazevKodu(s, kPosk, s.POSKOZ_D) + " -" + rtl::IntToStr(s.POSKOZ_R) + "%";
    }).Stored(false);
    p.Prop("POSKOZ_ciselne", [](T& s) {
        return rtl::IntToStr(s.POSKOZ_D) + "-" + rtl::IntToStr(s.POSKOZ_R) + "%";
    }).Stored(false);
}

// Leaves out what stands before the first dash of the looked-up text. TO_ZPUSOB_nazev publishes
// the same look-up uncut.
std::string ZpusobTezbyJenomNazev(TEtaz& etaz) {
    return ZaPrvnimPomlckou(NazevKodu(etaz, kZpTezby, rtl::Trim(etaz.TO_ZPUSOB)));
}

std::string DruhZalesneniJenomNazev(TEtaz& etaz) {
    return ZaPrvnimPomlckou(NazevKodu(etaz, kDruhZal, rtl::Trim(etaz.GetZAL_DRUH())));
}

void PublikujNazvyKodu(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    static const TClenNazvu<T> clenove[] = {
        {"HOSP_TV_nazev", {"tb_tvar"}, Oriznuty<&T::HOSP_TV>},
        {"M_Z_ZASOBY_nazev", {"tb_ZJZ"}, Cely<&T::M_Z_ZASOBY>},
        {"PRO_NAL_nazev", {"tb_nal"}, Oriznuty<&T::PRO_NAL>},
        {"TV_NAL_nazev", {"tb_nal"}, Oriznuty<&T::TV_NAL>},
        {"TVYB_NAL_nazev", {"tb_nal"}, Oriznuty<&T::TVYB_NAL>},
        {"TO_NAL_nazev", {"tb_nal"}, Oriznuty<&T::TO_NAL>},
        {"TO_DUVOD_nazev", {"tb_Duv_tezb"}, Oriznuty<&T::TO_DUVOD>},
        {"TO_ZPUSOB_nazev", kZpTezby, Oriznuty<&T::TO_ZPUSOB>},
        {"ZAL_DRUH_nazev", kDruhZal, [](T& e) { return rtl::Trim(e.GetZAL_DRUH()); }},
    };
    Publikuj(p, clenove);
    p.Prop("TO_ZPUSOB_JenomNazev", &ZpusobTezbyJenomNazev).Stored(false);
    p.Prop("ZAL_DRUH_JenomNazev", &DruhZalesneniJenomNazev).Stored(false);
    // A fixed translation that needs no code table. Codes outside 1, 2, 3 and 5 give an empty
    // text. The return type is spelled out because literals and an empty brace do not let it be
    // deduced as a string.
    p.Prop("ZAL_DRUH_Telvr", [](T& e) -> std::string {
        const std::string druh = BezMezer(e.GetZAL_DRUH());
        if (druh == "1") return "H";
        if (druh == "2") return "V";
        if (druh == "3") return "HP";
        if (druh == "5") return "P";
        return {};
    }).Stored(false);
}

void PublikujNazvyKodu(TPublisher<TPorost>& p) {
    using T = TPorost;
    // LES_OBL and LES_PODOBL are read through their getters, so their rows need a lambda in place
    // of a member pointer.
    static const TClenNazvu<T> clenove[] = {
        {"DRUH_POZ_nazev", {"tb_Druh_poz"}, Ulozeny<&T::DRUH_POZ>},
        {"LES_OBL_nazev", {"tb_LeOb98"}, [](T& e) { return e.GetLES_OBL(); }},
        {"LES_PODOBL_nazev", {"tb_Podob"}, [](T& e) { return e.GetLES_PODOBL(); }},
    };
    Publikuj(p, clenove);
    p.Prop("ORG_UROVEN1_nazev", [](T& e) { return OrgUrovenNazev(e, 1); }).Stored(false);
    p.Prop("ORG_UROVEN2_nazev", [](T& e) { return OrgUrovenNazev(e, 2); }).Stored(false);
    p.Prop("ORG_UROVEN3_nazev", [](T& e) { return OrgUrovenNazev(e, 3); }).Stored(false);
    p.Prop("OLH_nazev", &OlhNazev).Stored(false);
    p.Prop("OLH_LIC", [](T& e) { return OlhPole(e, "OLH_LIC"); }).Stored(false);
    p.Prop("OLH_PRAV_TIT", [](T& e) { return OlhPole(e, "OLH_PRAV_TIT"); }).Stored(false);
    p.Prop("OLH_ID", [](T& e) { return OlhPole(e, "OLH_ID"); }).Stored(false);
}

void PublikujNazvyKodu(TPublisher<TPorostniSkupina>& p) {
    using T = TPorostniSkupina;
    // TypPrirStan and TYP_STANOVISTE_Nazev share field and table, so a change to one row has to be
    // made in the other to keep them equal.
    static const TClenNazvu<T> clenove[] = {
        {"HOSP_ZP_Nazev", {"tb_HZ"}, Cely<&T::HOSP_ZP>},
        {"TER_TYP_Nazev", {"tb_TeTy1"}, Ulozeny<&T::TER_TYP>},
        {"TypManag_Nazev", {"tb_TypManag"}, Ulozeny<&T::TypManag>},
        {"DAN_Nazev", {"tb_Dan"}, Oriznuty<&T::DAN>},
        // POT_VLAST is kept in KAT_PAR_KOD.
        {"POT_VLAST_Nazev", {"tb_Pot_vla"}, Cely<&T::KAT_PAR_KOD>},
        {"TypPrirStan", {"tb_Biotop"}, Ulozeny<&T::Biotop>},
        {"TYP_STANOVISTE_Nazev", {"tb_Biotop"}, Ulozeny<&T::Biotop>},
    };
    Publikuj(p, clenove);
}

void PublikujNazvyKodu(TPublisher<TLesniPlosnyPrvek>& p) {
    using T = TLesniPlosnyPrvek;
    static const TClenNazvu<T> clenove[] = {
        {"KVAL_P_nazev", {"tb_Kval_P"}, Cely<&T::KVAL_P>},
        {"PLT_nazev", {"tb_PLT"}, Ulozeny<&T::PLT>},
        {"LVS_Nazev", {"tb_LVS"}, Cely<&T::LVS>},
    };
    Publikuj(p, clenove);
    // These properties show nothing for code 0, through NeNula. The EVL, NPP and NPR names further
    // down come from sets of the element and skip that test.
    p.Prop("PO_Nazev_HEL", [](T& e) { return NeNula(e.PO_KOD, e.GetPO_Nazev()); }).Stored(false);
    p.Prop("CHKO_Nazev_HEL", [](T& e) { return NeNula(e.CHKO_KOD, e.GetCHKO_Nazev()); }).Stored(false);
    p.Prop("NP_Nazev_HEL", [](T& e) { return NeNula(e.NP_KOD, e.GetNP_Nazev()); }).Stored(false);
    p.Prop("PP_Nazev_HEL", [](T& e) { return NeNula(e.PP_KOD, e.GetPP_Nazev()); }).Stored(false);
    p.Prop("PR_Nazev_HEL", [](T& e) { return NeNula(e.PR_KOD, e.GetPR_Nazev()); }).Stored(false);
    p.Prop("SCHU_Nazev_HEL", [](T& e) { return NeNula(e.SCHU_KOD, e.GetSCHU_Nazev()); }).Stored(false);
    p.Prop("CHKO_Z_KOD_HEL", [](T& e) { return NeNula(e.CHKO_Z_KOD, rtl::IntToStr(e.CHKO_Z_KOD)); }).Stored(false);
    p.Prop("NP_Z_KOD_HEL", [](T& e) { return NeNula(e.NP_Z_KOD, rtl::IntToStr(e.NP_Z_KOD)); }).Stored(false);
    p.Prop("EVL_NazevMN_HEL", [](T& e) { return e.NazvySady(T::sadaEVL, "@$&"); }).Stored(false);
    p.Prop("NPP_NazevMN_HEL", [](T& e) { return e.NazvySady(T::sadaNPP, "@$&"); }).Stored(false);
    p.Prop("NPR_NazevMN_HEL", [](T& e) { return e.NazvySady(T::sadaNPR, "@$&"); }).Stored(false);
}

namespace {

// The kind's name and its check; other areas keep their kind in VYUZITI.
template <class T>
void PublikujDruh(TPublisher<T>& p, const char* nazev, const char* vPoradku, const TRadekNazvu& radek) {
    // The row is captured by value because radek is a reference parameter, while the getter is
    // called after this function has returned.
    const auto nazevDruhu = [radek](T& e) { return NazevKodu(e, radek, rtl::Trim(e.VYUZITI)); };
    p.Prop(nazev, nazevDruhu).Stored(false);
    // The check holds a copy of the name getter, so both properties judge the same text, and
    // reading the check makes a look-up of its own. An empty name passes; one that starts with '*'
    // does not.
    p.Prop(vPoradku, [nazevDruhu](T& e) { return NazevVPoradku(nazevDruhu(e)); }).Stored(false);
}

}  // namespace

// The kind is read from VYUZITI, and KVAL_P is published under this class's own name, from the
// same table as KVAL_P_nazev of TLesniPlosnyPrvek.
void PublikujNazvyKodu(TPublisher<TBezlesi>& p) {
    using T = TBezlesi;
    PublikujDruh(p, "BZL_DRUH_nazev", "BZL_DRUHVPoradku", kBezl);
    static const TClenNazvu<T> clenove[] = {{"KVAL_P_BZL_nazev", {"tb_Kval_P"}, Cely<&T::KVAL_P>}};
    Publikuj(p, clenove);
}

void PublikujNazvyKodu(TPublisher<TJinyPozemek>& p) {
    using T = TJinyPozemek;
    PublikujDruh(p, "JP_DRUH_nazev", "JP_DRUHVPoradku", kJine);
    static const TClenNazvu<T> clenove[] = {
        {"DRUH_POZ_JP_nazev", {"tb_Druh_poz"}, Ulozeny<&T::DRUH_POZ>},
        {"KVAL_P_JP_nazev", {"tb_Kval_P"}, Cely<&T::KVAL_P>},
    };
    Publikuj(p, clenove);
}

void PublikujNazvyKodu(TPublisher<TOstatni>& p) { PublikujDruh(p, "OP_DRUH_nazev", "OP_DRUHVPoradku", kOst); }
