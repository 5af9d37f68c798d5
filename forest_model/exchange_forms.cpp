// The exchange texts of the national forest data standard, family by family: decimals, numbers
// that are empty when zero, codes and lists that are "0" when absent, codes without blanks,
// reduced urgencies, joined lists, values that also register a code-list entry, and computed
// values with their fall-backs.
#include "forest_model/exchange_forms.h"

#include <filesystem>

#include "code_tables/code_list_container.h"
#include "code_tables/code_table_lookup.h"
#include "forest_model/element_data.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "framework/core/properties.h"
#include "framework/util/text_utils.h"
#include "framework/values/type_elements.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format_settings.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace {

// The user's decimal separator, and a comma that a C locale with one may have written, become
// points.
std::string SDesetinnouTeckou(std::string text) {
    const char oddelovac = rtl::FormatSettings().DecimalSeparator;
    for (char& c : text)
        if (c == oddelovac || c == ',') c = '.';
    return text;
}

// The parsers of the decimal writers.
enum class TCteni {
    BezMezerVolne,  // blanks removed, then StrToFloatLenient
    Volne,          // StrToFloatLenient of the text as it is
    Real,           // RetezecNaReal
};

double PrectiCislo(TCteni cteni, const std::string& text) {
    switch (cteni) {
        case TCteni::BezMezerVolne: return StrToFloatLenient(BezMezer(text));
        case TCteni::Volne: return StrToFloatLenient(text);
        case TCteni::Real: return RetezecNaReal(text);
    }
    return 0;
}

// A decimal with two decimals, read from a field (rounded to hundredths or as it is) and parsed
// straight into it.
template <class T>
struct TDesetinne {
    const char* jmeno;
    double T::*pole;
    bool naSetiny;
    TCteni cteni;
};

template <class T, std::size_t N>
void PublikujDesetinne(TPublisher<T>& p, const TDesetinne<T> (&radky)[N]) {
    for (const TDesetinne<T>& r : radky)
        p.Prop(r.jmeno, [r](T& e) { return TextCislaXML(r.naSetiny ? NaSetinySude(e.*r.pole) : e.*r.pole, 2); },
               [r](T& e, const std::string& text) { e.*r.pole = PrectiCislo(r.cteni, text); })
            .Stored(false);
}

// The three area forms of an areal class under its prefix: the area (Vymera when the element
// uses it as its area) with two decimals, Plocha0 and Vymera with four; each writer stores
// straight into its field, so 0 and tiny areas are stored too.
template <class T>
void PublikujPlochy(TPublisher<T>& p, const std::string& predpona) {
    p.Prop(predpona + "_P_XML",
           [](T& e) { return TextCislaXML(NaSetinySude(e.PouzivatPlochuJakoVymeru ? e.Vymera : e.Plocha), 2); },
           [](T& e, const std::string& text) { e.Plocha = PrectiCislo(TCteni::BezMezerVolne, text); })
        .Stored(false);
    p.Prop(predpona + "_P0_XML", [](T& e) { return TextCislaXML(NaSetinySude(e.Plocha0), 4); },
           [](T& e, const std::string& text) { e.Plocha0 = PrectiCislo(TCteni::BezMezerVolne, text); })
        .Stored(false);
    p.Prop(predpona + "_V_XML", [](T& e) { return TextCislaXML(NaSetinySude(e.Vymera), 4); },
           [](T& e, const std::string& text) { e.Vymera = PrectiCislo(TCteni::BezMezerVolne, text); })
        .Stored(false);
}

// An integer as decimal text, "" for 0.
std::string CisloNeboPrazdne(std::int32_t cislo) { return cislo == 0 ? std::string() : rtl::IntToStr(cislo); }

// The unit code table of the customer's export, found without regard to case in the programs'
// "ciselnik" folder and opened for one look-up.
constexpr const char* kChybaLHC_KOD =
    "V tabulce \"\\ciselnik\\LHC_QVT.DB\" není uveden LHC_KOD A LHC_KOD_QVT exportovaného LHC. V XML bude "
    "uveden LHC_KOD pro státní správu.";

// The field of the first record whose key equals the code, converted as a decimal integer; the
// unit code itself, after the message, when the table, the record or the number is missing.
std::int32_t KodZTabulkyQVT(std::int32_t kod, const char* soubor, const char* klic, const char* vysledne) {
    try {
        const std::filesystem::path cesta = os::ResolvePath(os::ApplicationDir() + "ciselnik/" + soubor);
        db::TTable tabulka;
        tabulka.TableName = cesta.string();
        tabulka.ReadOnly = true;
        tabulka.Open();
        const std::string text = TextZCiselniku(&tabulka, klic, rtl::IntToStr(kod), vysledne);
        tabulka.Close();
        return rtl::StrToInt(rtl::Trim(text));
    } catch (const std::exception&) {
        ui::ShowMessage(kChybaLHC_KOD);
        return kod;
    }
}

// The owning stand's or compartment's prevailing value when the element's own is empty.
template <class V, class F>
V SNahradou(TLesniPlosnyPrvek& e, V vlastni, F prevazujici) {
    if (vlastni != V{}) return vlastni;
    if (TPorost* porost = e.OwnerPorost()) vlastni = prevazujici(*porost);
    if (vlastni != V{}) return vlastni;
    if (auto* oddeleni = e.OwnerOfClass<TOddeleni>()) vlastni = prevazujici(*oddeleni);
    return vlastni;
}

// The special-status set of the stand when it has one; reading never makes it.
TZvlStMN* ZvlStPorostu(TPorost& porost) { return As<TZvlStMN>(porost.FindElementByName("ZvlStMN")); }

}  // namespace

std::string TextCislaXML(double hodnota, int desetin) {
    return SDesetinnouTeckou(FormatFloatWidth(0, desetin, hodnota));
}

double NaSetinySude(double hodnota) { return rtl::RoundHalfEven(hodnota * 100) / 100; }

std::string NalehavostXML(const std::string& ulozena) {
    if (ulozena == "1" || ulozena == "4") return "1";
    if (ulozena == "0" || ulozena == "2" || ulozena == "3" || ulozena == "5") return "0";
    return {};
}

// Management unit ---------------------------------------------------------------------------------

void PublikujVymenneTexty(TPublisher<TLHC>& p) {
    using T = TLHC;
    static const TDesetinne<T> desetinne[] = {
        {"MVYCH_DO40_XML", &T::MVYCH_DO40, false, TCteni::Real},
        {"VYCH_DO40_XML", &T::VYCH_DO40, false, TCteni::Real},
    };
    PublikujDesetinne(p, desetinne);
    p.Prop("ETAT_TO_XML", &T::ETAT_TO).Stored(false);
    p.Prop("ETAT_TV_XML", &T::ETAT_TV).Stored(false);
    // Codes of 100000 and more belong to the state administration; the customer's codes are
    // 99999 and less; the customer's code table maps one onto the other.
    p.Prop("LHC_KOD_XML", [](T& e) {
         if (e.ExportProQVT)
             return e.LHC_KOD <= 99999 ? e.LHC_KOD : KodZTabulkyQVT(e.LHC_KOD, "LHC_QVT.DB", "LHC_KOD", "LHC_KOD_QVT");
         return e.LHC_KOD >= 100000 ? e.LHC_KOD : KodZTabulkyQVT(e.LHC_KOD, "LHC_SSL_QVT.DB", "LHC_KOD_QVT", "LHC_KOD");
     }).Stored(false);
}

// Stand and special status --------------------------------------------------------------------------

void PublikujVymenneTexty(TPublisher<TPorost>& p) {
    using T = TPorost;
    p.Prop("PAS_OHR_XML", [](T& e) {
         const std::string pasmo = e.GetPAS_OHR();
         return pasmo.empty() || pasmo == "-" ? std::string("D") : pasmo;
     }, &T::PAS_OHR).Stored(false);
    p.Prop("LES_OBL_XML", [](T& e) { return BezMezer(e.GetLES_OBL()); }, &T::SetLES_OBL).Stored(false);
    p.Prop("LES_PODOBL_XML", [](T& e) { return BezMezer(e.GetLES_PODOBL()); }, &T::SetLES_PODOBL).Stored(false);
    p.Prop("ZVL_STATUT_XML", [](T& e) {
         TZvlStMN* statuty = ZvlStPorostu(e);
         return statuty ? statuty->SpojHodnotyProperty("ZVL_STATUT_XML", "$") : std::string();
     }, [](T& e, const std::string& text) {
         TZvlStMN* statuty = e.GetZvlStMN();
         statuty->ZrusVsechnyPrvky();
         std::string zbytek = rtl::Trim(text);
         while (!zbytek.empty()) {
             std::string status;
             RozdelRetezec(zbytek, "$", status, zbytek);
             statuty->SetNovyPrvekVzdy(status);
             if (auto* novy = statuty->Aktualni<TZvlSt>()) novy->SetZVL_STATUT(status);
         }
     }).Stored(false);
    p.Prop("POR_TEXT_Xml", &T::GetPOR_TEXT_Vse, &T::SetPOR_TEXT_Vse).Stored(false);
    p.Prop("OLH_XML", &T::OLH_98, [](T& e, const std::string& text) {
         e.OLH_98 = text;
         auto* kontejner = As<TCiselQuira>(e.GetciselQuiraOwnEnt());
         TOLHMN* lesnici = kontejner ? kontejner->GetOLHMN() : nullptr;
         if (!lesnici) return;
         lesnici->SetNovyPrvek(text);
         if (auto* novy = lesnici->Aktualni<TOLH>()) {
             novy->KOD = text;
             novy->CIS_LIC = novy->JMENO = GetPropertyValueByName(&e, "OLH_LIC");
         }
     }).Stored(false);
}

std::string TPorost::GetPOR_TEXT_Vse() {
    TStringListElement* radky = GetPOR_TEXT();
    std::string text;
    for (int i = 0; i < radky->GetCount(); ++i) {
        if (i > 0) text += i == 3 || i == 4 || i == 6 ? "@$&" : " ";
        text += rtl::Trim(radky->GetValue(i));
    }
    return text;
}

void TPorost::SetPOR_TEXT_Vse(const std::string& text) {
    std::vector<std::string> casti;
    RozdelDoSeznamu(casti, text);
    TStringListElement* radky = GetPOR_TEXT();
    radky->FreeAll();
    for (const std::string& cast : casti) radky->SetNextValue(cast);
}

void PublikujVymenneTexty(TPublisher<TZvlSt>& p) {
    // Each status once in the stand's joined list: empty when an element before it has the same.
    p.Prop("ZVL_STATUT_XML", [](TZvlSt& e) {
         const std::string status = e.GetZVL_STATUT_P();
         if (TLesniMnozina* mnozina = e.OwnerMnozina()) {
             for (int i = 0; i < mnozina->GetCount(); ++i) {
                 auto* pred = As<TZvlSt>(mnozina->GetElement(i));
                 if (pred == &e) break;
                 if (pred && pred->GetZVL_STATUT_P() == status) return std::string();
             }
         }
         return status;
     }).Stored(false);
}

// Areal elements ------------------------------------------------------------------------------------

void PublikujVymenneTexty(TPublisher<TLesniPlosnyPrvek>& p) {
    using T = TLesniPlosnyPrvek;
    p.Prop("KU_KOD_xml", [](T& e) { return CisloNeboPrazdne(e.KU_KOD); }, &T::SetKU_KOD_xml).Stored(false);
    p.Prop("KATUZE_KOD", [](T& e) { return CisloNeboPrazdne(e.KU_KOD); }, &T::SetKU_KOD_xml).Stored(false);
    p.Prop("PLT_XML", [](T& e) {
         if (e.PLT == "***") return std::string("0");
         return BezMezer(e.PLT).empty() ? std::string() : e.PLT;
     }).Stored(false);
    p.Prop("LVS_XML", [](T& e) {
         return SNahradou(e, e.LVS, [](auto& vlastnik) { return PrevazujiciLVS(vlastnik); });
     }).Stored(false);
}

void PublikujVymenneTexty(TPublisher<TPorostniSkupina>& p) { PublikujPlochy(p, "PSK"); }
void PublikujVymenneTexty(TPublisher<TBezlesi>& p) { PublikujPlochy(p, "BZL"); }
void PublikujVymenneTexty(TPublisher<TJinyPozemek>& p) { PublikujPlochy(p, "JP"); }
void PublikujVymenneTexty(TPublisher<TOstatni>& p) {
    PublikujPlochy(p, "OST");
    PublikujPlochy(p, "OP");
}

std::string TLesniPlosnyPrvek::GetSLTsNahradou() {
    return SNahradou(*this, GetSLT(), [](auto& vlastnik) { return PrevazujiciSLT(vlastnik); });
}

void TLesniPlosnyPrvek::SetKU_KOD_xml(const std::string& text) {
    if (TLesniMnozina* katastry = MnozinaKatastru(GetciselQuiraOwnEnt())) {
        katastry->SetNovyPrvek(text);
        if (TElement* novy = katastry->GetAktualniPrvek()) SetPropertyByName(novy, "Kod", text);
    }
    KU_KOD = RetezecNaCele(text);
}

// Storey, species, damage ---------------------------------------------------------------------------

void PublikujVymenneTexty(TPublisher<TEtaz>& p) {
    using T = TEtaz;
    static const TDesetinne<T> desetinne[] = {
        {"ETAZ_PP_XML", &T::ETAZ_PP, false, TCteni::BezMezerVolne},
        {"ETAZ_PS_XML", &T::ETAZ_PS, false, TCteni::BezMezerVolne},
        {"TV_P_XML", &T::TV_P, true, TCteni::Volne},
        {"TO_P_XML", &T::TO_P, true, TCteni::Volne},
        {"PRO_P_XML", &T::PRO_P, true, TCteni::Volne},
        {"TVYB_P_XML", &T::TVYB_P, false, TCteni::Real},
    };
    PublikujDesetinne(p, desetinne);
    p.Prop("ZAL_P_xml", [](T& e) {
         const double plocha = e.GetZalesneniMN()->GetPlochaZalesneni();
         return plocha == 0 ? std::string() : BezMezer(SDesetinnouTeckou(FormatFloatWidth(6, 2, plocha)));
     }, [](T& e, const std::string& text) { e.SetZAL_P_TAX(StrToFloatLenient(text)); }).Stored(false);
    // Empty for a storey that need not carry MZD; "0" for one that has none, unless the run
    // writes nothing for it.
    p.Prop("MZD_xml", [](T& e) {
         if (!e.GetMusiBytMZD()) return std::string();
         if (e.MZD != -1) return rtl::IntToStr(e.MZD);
         return StavModelu().VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt ? std::string() : std::string("0");
     }, &T::SetMZDs).Stored(false);
    p.Prop("ZAL_DRUH_xml", [](T& e) {
         const std::string druh = e.GetZAL_DRUH();
         return druh == "-" ? std::string() : druh;
     }, [](T& e, const std::string& text) {
         if (!BezMezer(text).empty()) e.SetZAL_DRUH(text);
     }).Stored(false);
    p.Prop("ETAZ_XML", [](T& e) { return BezMezer(e.ETAZ); }, [](T& e, const std::string& text) {
         std::string etaz = text;
         UpravKodNa3(etaz);
         e.SetETAZ(etaz);
     }).Stored(false);
}

std::int32_t TEtaz::GetZAKM_XML() {
    if (ZAKM == 0 && VEK == 0 && GetDrevinaMN()->GetCount() == 0) return 10;
    return ZAKM;
}

void PublikujVymenneTexty(TPublisher<TDrevina>& p) {
    using T = TDrevina;
    static const TDesetinne<T> desetinne[] = {
        {"PLOCHA_DREVINY_XML", &T::PLOCHA_DREVINY, true, TCteni::Real},
    };
    PublikujDesetinne(p, desetinne);
    p.Prop("HMOT_XML", [](T& e) { return TextCislaXML(e.GetHMOT(), 2); }).Stored(false);
    p.Prop("BON_A_XML", [](T& e) { return CisloNeboPrazdne(e.BON_A); },
           [](T& e, const std::string& text) { e.SetBON_A(RetezecNaCele(text)); })
        .Stored(false);
    p.Prop("BON_R_XML", [](T& e) { return CisloNeboPrazdne(e.GetBON_R()); },
           [](T& e, const std::string& text) { e.BON_Rulozena = RetezecNaCele(text); })
        .Stored(false);
    // "V" (selection) is 99.
    auto vyberovy = [](T& e) {
        std::int32_t cislo = 0;
        if (e.VYB_STR == "V") return 99;
        return rtl::TryStrToInt(e.VYB_STR, cislo) ? cislo : 0;
    };
    auto zapisVyberovy = [](T& e, std::int32_t cislo) { e.VYB_STR = rtl::IntToStr(cislo); };
    p.Prop("VYB_STR_XML", vyberovy, zapisVyberovy).Stored(false);
    p.Prop("VYB_STRInt", vyberovy, zapisVyberovy).Stored(false);
}

void PublikujVymenneTexty(TPublisher<TPoskozeni>& p) {
    using T = TPoskozeni;
    p.Prop("POSKOZ_D_xml", [](T& e) { return CisloNeboPrazdne(e.POSKOZ_D); },
           [](T& e, const std::string& text) { e.SetPOSKOZ_D(RetezecNaCele(text)); })
        .Stored(false);
    p.Prop("POSKOZ_R_xml", [](T& e) { return e.POSKOZ_R == 0 ? std::string() : rtl::IntToStr(e.GetPOSKOZ_R10()); },
           [](T& e, const std::string& text) { e.POSKOZ_R = RetezecNaCele(text) * 10; })
        .Stored(false);
}
