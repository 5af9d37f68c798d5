/*
 * Turns the rows of the old record reader into the model's tree: compartment, sub-compartment,
 * stand, group with its storey, then species, afforestation and damage. The routine of each level
 * loops while the current row still belongs to its element and calls the level below; the reader
 * moves on at the bottom, or where a row is given up. The routines share the reader's position and
 * the current element of each collection, so a new element must be current before its children are
 * read. A flag, navazat, lets the first row of a following file continue the elements that are
 * already open.
 */
#include "data_sources/old_lhp160_loader.h"

#include "data_sources/old_lhp160_reader.h"
#include "data_sources/old_lhp160_species.h"
#include "forest_model/lhc.h"
#include "framework/values/type_elements.h"
#include "framework/core/properties.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace {

std::string D(const TUnivStareLHP& r, int pole) { return r.Pole(pole); }
// Areas are stored as whole hundredths, so callers divide them by 100.0; dividing by 100 would
// lose the fraction.
std::int32_t N(const TUnivStareLHP& r, int pole) { return RetezecNaCele(r.Pole(pole)); }

// Values go through the published property, so that the model's writer rule applies.
const TPropInfo& Vlastnost(TPersistent* prvek, const char* jmeno) {
    const TPropInfo* p = prvek->ClassType()->FindProperty(jmeno);
    // A wrong property name shows only at run time, through this exception.
    if (!p || !p->HasWriter()) throw rtl::Exception(std::string("The model has no writable property ") + jmeno);
    return *p;
}
void Nastav(TPersistent* prvek, const char* jmeno, const std::string& hodnota) { Vlastnost(prvek, jmeno).SetStr(*prvek, hodnota); }
void Nastav(TPersistent* prvek, const char* jmeno, const char* hodnota) { Nastav(prvek, jmeno, std::string(hodnota)); }
// The argument's type picks the setter: N(r, 17) goes in as an ordinal, N(r, 17) / 100.0 as a
// float, so the expression has to suit the property's kind.
void Nastav(TPersistent* prvek, const char* jmeno, std::int32_t hodnota) { Vlastnost(prvek, jmeno).SetOrd(*prvek, hodnota); }
void Nastav(TPersistent* prvek, const char* jmeno, double hodnota) { Vlastnost(prvek, jmeno).SetFloat(*prvek, hodnota); }

// The owner key of a record: N(D10) mod 100 and N(D31) * 100 as decimal texts; its kind is
// N(D10) div 100.
std::string KlicMajitele(const TUnivStareLHP& r) { return rtl::IntToStr(N(r, 10) % 100) + rtl::IntToStr(N(r, 31) * 100); }
// With D10 = 305 and D31 = 12 the kind is 3 and the key above is "51200".
std::int32_t DruhMajitele(const TUnivStareLHP& r) { return N(r, 10) / 100; }
// Compares with what NaplnPorost stored through the same two functions. The two must stay in step,
// because NactiPorost_LHP reads groups only while they match.
bool StejnyMajitel(const TUnivStareLHP& r, const TPorost* porost) {
    return porost && KlicMajitele(r) == porost->MAJ_KOD && DruhMajitele(r) == porost->MAJ_DRUH;
}

// Both sides of a comparison go through this, so the stored name and the raw field match despite
// differences in spacing.
std::string OznaceniSkupiny(const std::string& text) { return BezMezer(UpraveneJmenoSkupiny(text)); }

// The current elements along the compartment's current path; nil from the first level without one.
struct TCesta {
    TDilec* dilec = nullptr;
    TPorost* porost = nullptr;
    TPorostniSkupina* skupina = nullptr;
    TEtaz* etaz = nullptr;
    TDrevina* drevina = nullptr;
    // A snapshot: elements added afterwards do not show in it, so code that adds one must fetch it
    // from its collection or build a new path.
    explicit TCesta(TOddeleni* oddeleni) {
        dilec = oddeleni->Dilec();
        porost = dilec ? dilec->GetPorost() : nullptr;
        skupina = porost ? porost->GetPorostniSkupina() : nullptr;
        etaz = skupina ? skupina->GetEtaz() : nullptr;
        drevina = etaz ? etaz->GetDrevina() : nullptr;
    }
};

// The end is tested before the field is read. The next two tests build on this one, so a row in
// the group is also in the sub-compartment and the compartment.
bool VOddeleni(const TUnivStareLHP& r, const TOddeleni* oddeleni) { return !r.JeKonec() && N(r, 7) == oddeleni->ODD; }
bool VDilci(const TUnivStareLHP& r, const TOddeleni* oddeleni, const TDilec* dilec) {
    return VOddeleni(r, oddeleni) && dilec && D(r, 8) == dilec->DIL;
}
bool VeSkupine(const TUnivStareLHP& r, const TOddeleni* oddeleni, const TDilec* dilec, const TPorostniSkupina* skupina) {
    return VDilci(r, oddeleni, dilec) && skupina && OznaceniSkupiny(skupina->PSK) == OznaceniSkupiny(D(r, 16));
}

// A failure's message, then the reader past the record it failed on.
void Selhani(TUnivStareLHP& r, const std::string& hlaska, bool naZaznamu = true) {
    ui::ShowMessage(hlaska);
    // Without this step the callers' loops would meet the same row again.
    if (naZaznamu) r.Next();
}

void CtiDilce(TOddeleni* oddeleni, TUnivStareLHP& r, TPrubehEdit* prubeh, bool navazat) {
    while (VOddeleni(r, oddeleni)) {
        NactiDilec_LHP(oddeleni, r, prubeh, navazat);
        // Only the first row of a file can continue something; each level below clears its own
        // copy of the flag in the same way.
        navazat = false;
    }
}

void NaplnPorost(TPorost* porost, const TUnivStareLHP& r, const std::string& pismeno) {
    Nastav(porost, "POR", pismeno);
    Nastav(porost, "PAS_OHR", D(r, 14));
    Nastav(porost, "KATEG_ST", D(r, 9));
    Nastav(porost, "DRUH_UZIV_ST", N(r, 10) / 100);
    Nastav(porost, "TER_SK_POR_ST", D(r, 13));
    Nastav(porost, "DRUH_POZ", "10");
    Nastav(porost, "SDR_POR", "N");
    Nastav(porost, "MAJ_DRUH", DruhMajitele(r));
    Nastav(porost, "MAJ_KOD", KlicMajitele(r));
    TOrg_UrovenMN* urovne = porost->GetOrg_UrovenMN();
    if (urovne->GetPocetPrvku() == 0) urovne->SetNovyPrvek(D(r, 6));
    if (auto* prvni = As<TOrg_Uroven>(urovne->GetElement(0))) Nastav(prvni, "ORG_UROVEN", N(r, 6));
    if (urovne->GetPocetPrvku() < 2) urovne->SetNovyPrvek(D(r, 64));
    // Counted again, so that an addition that did not take leaves the second level unset.
    if (urovne->GetPocetPrvku() >= 2)
        if (auto* druha = As<TOrg_Uroven>(urovne->GetElement(1))) Nastav(druha, "ORG_UROVEN", N(r, 64));
    TKategorie1MN* kategorie = porost->GetKategorie1MN();
    kategorie->SetNovyPrvek(D(r, 9));
    if (TKategorie1* k = kategorie->GetKategorie1()) Nastav(k, "KATEGORIE", D(r, 9));
}

// Lines 2 to 9 of the description as the stand's text lines.
void PridejPopis(TPorost* porost, const TUnivStareLHP& r) {
    static const std::string odsazeni(22, ' ');
    static const char* const kPredpony[] = {"Popis porostu: ", nullptr, nullptr, "Zdravotní stav: ", "Plán hosp.opatření: ",
                                            nullptr, "Perspektivní záměr: ", nullptr};
    for (int radek = 2; radek <= TUnivStareLHP::kRadkuPopisu; ++radek) {
        const char* predpona = kPredpony[radek - 2];
        porost->GetPOR_TEXT()->SetNextValue((predpona ? std::string(predpona) : odsazeni) + r.RadekPopisu(radek));
    }
}

void NaplnSkupinu(TPorostniSkupina* skupina, const TUnivStareLHP& r, const std::string& g) {
    Nastav(skupina, "PSK", g);
    Nastav(skupina, "LT", D(r, 21));
    // Takes the first two characters of LT as the model now holds it, so LT must be set first:
    // "3K5" gives "3K".
    Nastav(skupina, "SLT", rtl::Copy(skupina->LT, 1, 2));
    Nastav(skupina, "PRIB_VZD", N(r, 60));
    Nastav(skupina, "TER_TYP", D(r, 38));
    Nastav(skupina, "Terenni_skupina", D(r, 13));
    const double plocha = N(r, 17) / 100.0;
    Nastav(skupina, "PSK_P", plocha);
    Nastav(skupina, "PSK_P0", plocha);
    Nastav(skupina, "PSK_V", plocha);
}

void NaplnEtaz(TEtaz* etaz, const TUnivStareLHP& r, const std::string& g) {
    Nastav(etaz, "ETAZ", g);
    Nastav(etaz, "VEK", N(r, 18));
    // D59 = 1 and D19 = 451 give 1451.
    Nastav(etaz, "HS", N(r, 19) + 1000 * N(r, 59));
    const double plocha = N(r, 17) / 100.0;
    Nastav(etaz, "ETAZ_PP", plocha);
    Nastav(etaz, "ETAZ_PS", plocha);
    // D20 packs two numbers: 11030 gives 110 here and 30 below.
    Nastav(etaz, "OBMYTI", N(r, 20) / 100);
    Nastav(etaz, "OBN_DOBA", N(r, 20) % 100);
    Nastav(etaz, "ZAKM", N(r, 22));
    Nastav(etaz, "ZP_TEZ_ST", N(r, 37));
    Nastav(etaz, "TER_TYP_ST", N(r, 38));
    Nastav(etaz, "NALEH_ST", N(r, 46));
    Nastav(etaz, "M_Z_ZASOBY", N(r, 62));
    Nastav(etaz, "HOSP_TV", "V");
}

// One operation of the storey: the area adds up; a non-zero total takes the record's urgency
// (D46), and urgency "3" counts as urgency "1" with two interventions.
struct TVykon {
    double TEtaz::*plocha;
    std::string TEtaz::*nalehavost;
    std::int32_t TEtaz::*pocet;  // nil: the operation has a reason instead
};

// Adds the record's area (field pole, in hundredths) to the operation; the step markers run
// from zacatek.
void PrictiVykon(TEtaz* etaz, const TUnivStareLHP& r, int pole, const TVykon& v, int zacatek, int& krok) {
    // The marker is set before each step, so that after an exception it names the step that
    // failed.
    krok = zacatek;
    etaz->*v.plocha += N(r, pole) / 100.0;
    krok = zacatek + 1;
    // The test is on the running total, not on this row's area: after a row with 50 hundredths, a
    // row with 0 still overwrites the urgency with its own.
    if (RovnoNaDesetinna(3, etaz->*v.plocha, 0)) return;
    krok = zacatek + 2;
    etaz->*v.nalehavost = D(r, 46);
    krok = zacatek + 3;
    if (!v.pocet) {
        etaz->TO_DUVOD = "1";
        krok = zacatek + 4;
        return;
    }
    etaz->*v.pocet = 1;
    krok = zacatek + 4;
    if (BezMezer(D(r, 46)) == "3") {
        krok = zacatek + 5;
        etaz->*v.nalehavost = "1";
        krok = zacatek + 6;
        etaz->*v.pocet = 2;
    }
    krok = zacatek + 7;
}

constexpr TVykon kProrezavka{&TEtaz::PRO_P, &TEtaz::PRO_NAL, &TEtaz::PRO_POC};
constexpr TVykon kVychova{&TEtaz::TV_P, &TEtaz::TV_NAL, &TEtaz::TV_POC};
constexpr TVykon kObnova{&TEtaz::TO_P, &TEtaz::TO_NAL, nullptr};

// How one step of filling a species takes its value.
enum class TJak { Text, Cislo, Setiny, Konstanta, Prubeh, ZasobaNaHa, ObjemHaTV };
struct TKrokDreviny {
    const char* vlastnost;
    TJak jak;
    int pole = 0;
    const char* konstanta = nullptr;
};

// The species' values in the order of their step markers 3 .. 24.
constexpr TKrokDreviny kDrevina[] = {
    {"DR_ZKR", TJak::Text, 23},          {nullptr, TJak::Prubeh},
    {"ZAST", TJak::Cislo, 24},           {"TLOUSTKA", TJak::Cislo, 27},
    {"VYSKA", TJak::Cislo, 26},          {"BON_A", TJak::Cislo, 28},
    {"ZAS_TAB_HA", TJak::Cislo, 30},     {"DR_ZAS_CEL", TJak::Cislo, 32},
    {"DR_ZAS_HA", TJak::ZasobaNaHa},     {"POCET_KMENU", TJak::Konstanta, 0, "0"},
    {"VYCETNI_ZAKLADNA", TJak::Konstanta, 0, "0"}, {"GEN_KLAS", TJak::Text, 28},
    {"IMISE", TJak::Text, 61},           {"DR_KVAL", TJak::Text, 45},
    {"PLOCHA_DREVINY", TJak::Setiny, 25}, {"ZPZADZAS", TJak::Konstanta, 0, "8"},
    {"DR_TV", TJak::Cislo, 44},          {"N_ProcentoTV", TJak::Cislo, 43},
    {"N_ObjemHaTV", TJak::ObjemHaTV},    {"ZpZadTV", TJak::Konstanta, 0, "3"},
    {"DR_TO", TJak::Cislo, 40},          {"ZpZadTO", TJak::Konstanta, 0, "1"},
};

void NaplnDrevinu(TDrevina* drevina, const TUnivStareLHP& r, TPrubehEdit* prubeh, int& krok) {
    // The 22 table rows take markers 3 to 24 and leave 25, where the caller's next step starts. A
    // row added to the table shifts the later markers.
    krok = 3;
    // The order of the rows matters: N_ObjemHaTV is worked out from DR_ZAS_HA and N_ProcentoTV,
    // which must be set before it.
    for (const TKrokDreviny& k : kDrevina) {
        switch (k.jak) {
            case TJak::Text: Nastav(drevina, k.vlastnost, D(r, k.pole)); break;
            case TJak::Cislo: Nastav(drevina, k.vlastnost, N(r, k.pole)); break;
            case TJak::Setiny: Nastav(drevina, k.vlastnost, N(r, k.pole) / 100.0); break;
            case TJak::Konstanta: SetPropertyValueText(drevina, &Vlastnost(drevina, k.vlastnost), k.konstanta); break;
            case TJak::Prubeh: ZobrazPrubeh("Z lhp načítám drevinu  " + drevina->GetCeleOznaceni(), prubeh); break;
            case TJak::ZasobaNaHa: {
                // Volume per hectare from the total and the group's area in hundredths.
                const std::int32_t plocha = N(r, 17);
                // A total of 125 on 250 hundredths gives 50. Halves go to the even number: 5 on 40
                // is 12.5 and becomes 12. An area of zero or less gives 0 instead of a division.
                Nastav(drevina, k.vlastnost, plocha <= 0 ? 0 : rtl::RoundHalfEvenToInt(N(r, 32) * 100.0 / plocha));
                break;
            }
            case TJak::ObjemHaTV: {
                // Read back from the model, so it is the rounded value set earlier: 50 at 15
                // percent is 7.5 and becomes 8.
                const auto zasobaHa = static_cast<std::int32_t>(Vlastnost(drevina, "DR_ZAS_HA").GetOrd(*drevina));
                Nastav(drevina, k.vlastnost, rtl::RoundHalfEvenToInt(zasobaHa * drevina->N_ProcentoTV / 100.0));
                break;
            }
        }
        ++krok;
    }
}

}  // namespace

void NactiPolozkyLHC_LHP160(TLHC* lhc, TUnivStareLHP& r) {
    const std::string cislo = D(r, 2) + D(r, 3) + D(r, 4) + D(r, 5);
    lhc->LHC_KOD = RetezecNaCele(cislo);
    lhc->LHC_NAZ = "Ze staré věty :" + cislo + "  " + D(r, 1);
    // Today's date, the empty end and the name built above stand when the table has no row for the
    // unit or cannot be read.
    lhc->LHP_OD = rtl::DateToStr(rtl::Now());
    lhc->LHP_DO.clear();
    lhc->PUVOD_DAT = "LHP 160";
    try {
        db::TTable t;
        t.TableName = os::ResolvePath(os::ApplicationDir() + "ciselnik/SEZLHC00.DB").string();
        t.Exclusive = true;
        t.Open();
        if (t.FindKey({db::Value(rtl::IntToStr(lhc->LHC_KOD)), db::Value(std::string())})) {
            lhc->LHP_OD = t.FieldByName("LHP_OD").AsString();
            lhc->LHP_DO = t.FieldByName("LHP_DO").AsString();
            lhc->LHC_NAZ = t.FieldByName("LHC_NAZ").AsString();
        }
    } catch (const std::exception&) {
        ui::ShowMessage("Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC");
    }
}

void NactiOddeleni_LHP(TOddeleni*& oddeleni, TUnivStareLHP& r, TPrubehEdit* prubeh) {
    // A new compartment each time, handed to the caller. Reading starts at the current row and
    // stops at the first row of another compartment or at the end of the file.
    oddeleni = NovyPrvekTridy<TOddeleni>();
    oddeleni->SetName(D(r, 7));
    Nastav(oddeleni, "ODD", N(r, 7));
    ZobrazPrubeh("Z lhp načítám oddělení " + D(r, 7), prubeh);
    CtiDilce(oddeleni, r, prubeh, false);
}

void NactiPokracovaniOddeleni_LHP(TOddeleni* oddeleni, TUnivStareLHP& r, TPrubehEdit* prubeh) {
    CtiDilce(oddeleni, r, prubeh, true);
}

void NactiDilec_LHP(TOddeleni* oddeleni, TUnivStareLHP& r, TPrubehEdit* prubeh, bool navazat) {
    const std::string dil = D(r, 8);
    TDilecMN* dilce = oddeleni->DilecMN();
    TDilec* dilec = navazat ? dilce->GetDilec() : nullptr;
    // Continuing needs the same sub-compartment as the current one. Otherwise the flag is cleared,
    // so that the levels below start new elements too.
    if (!dilec || dilec->DIL != dil) {
        navazat = false;
        dilce->SetNovyPrvek(dil);
        dilec = dilce->GetDilec();
        if (!dilec) {
            // The sub-compartment's records are not contiguous: the later run is passed over.
            ui::ShowMessage("nelze přidat stejný dílec");
            while (VOddeleni(r, oddeleni) && D(r, 8) == dil) r.Next();
            return;
        }
        dilec->SetDIL(dil);
    }
    try {
        while (VDilci(r, oddeleni, dilec)) {
            NactiPorost_LHP(oddeleni, r, prubeh, navazat);
            navazat = false;
        }
    } catch (const std::exception&) {
        // The loop is left here. Further rows of this sub-compartment come back through CtiDilce,
        // find it already present and are passed over.
        Selhani(r, " Bacha Bacha");
    }
}

void NactiPorost_LHP(TOddeleni* oddeleni, TUnivStareLHP& r, TPrubehEdit* prubeh, bool navazat) {
    TDilec* dilec = oddeleni->Dilec();
    if (!dilec) return;
    TPorostMN* porosty = dilec->GetPorostMN();
    // A stand stands for one owner within the sub-compartment. Its letter is the first free one
    // and does not come from the row.
    if (!navazat || !StejnyMajitel(r, porosty->GetPorost())) {
        std::string pismeno;
        try {
            pismeno = porosty->PrvniVolneOznaceni();
            porosty->SetNovyPrvekVzdy(pismeno);
        } catch (const std::exception&) {
            Selhani(r, " bacha tvorba dilec NactiPorost_LHP");
            return;
        }
        TPorost* porost = porosty->GetPorost();
        if (!porost) {
            Selhani(r, " bacha porost je nil");
            return;
        }
        try {
            NaplnPorost(porost, r, pismeno);
        } catch (const std::exception&) {
            Selhani(r, " bacha plnění NactiPorost_LHP");
            return;
        }
        // The description is optional; without it the stand gets no text lines.
        if (r.PopisOtevren()) {
            try {
                PridejPopis(porost, r);
            } catch (const std::exception&) {
                Selhani(r, " bacha plnění textu dle TLH.");
                return;
            }
        }
        ZobrazPrubeh("Z lhp načítám porost   " + porost->GetCeleOznaceni(), prubeh);
    }
    try {
        while (VDilci(r, oddeleni, dilec) && StejnyMajitel(r, porosty->GetPorost())) {
            NactiEtazSkupina(oddeleni, r, prubeh, navazat);
            navazat = false;
            // Owners in the order A, B, A give two stands: at B no stand matches and the loop
            // ends, at the second A the first stand becomes current again.
            if (StejnyMajitel(r, porosty->GetPorost())) continue;
            // The groups of an owner seen earlier in the sub-compartment go to that owner's
            // stand; a new owner ends the loop, and the caller makes the next stand.
            for (int i = 0; i < porosty->GetCount(); ++i)
                if (auto* p = As<TPorost>(porosty->GetElement(i)); p && StejnyMajitel(r, p)) porosty->SetAktualniPrvek(p);
        }
    } catch (const std::exception&) {
        Selhani(r, " bacha cyklus NactiPorost_LHP");
    }
}

void NactiEtazSkupina(TOddeleni* oddeleni, TUnivStareLHP& r, TPrubehEdit* prubeh, bool navazat) {
    bool naZaznamu = true;
    try {
        TCesta c(oddeleni);
        if (!c.porost) return;
        TPorostniSkupina* skupina = c.skupina;
        TEtaz* etaz = c.etaz;
        // A group is continued only when the storey exists and the row carries the same group
        // name; otherwise both are made anew.
        if (!navazat || !etaz || !VeSkupine(r, oddeleni, c.dilec, skupina)) {
            const std::string g = UpraveneJmenoSkupiny(D(r, 16));
            TPorostniSkupinaMN* skupiny = c.porost->GetPorostniSkupinaMN();
            skupiny->SetNovyPrvek(g);
            skupina = skupiny->GetPorostniSkupina();
            // The name is already used in this stand by a group that is no longer being read. Only
            // this row is passed over, so the next row with that name brings the messages again.
            if (!skupina) {
                ui::ShowMessage(c.porost->GetCeleOznaceni() + " vyskytuje se duplicitní označení porostní skupiny.");
                ui::ShowMessage(D(r, 16));
                r.Next();
                return;
            }
            NaplnSkupinu(skupina, r, g);
            ZobrazPrubeh("Z lhp načítám porSkup    " + skupina->GetCeleOznaceni(), prubeh);
            // Each group gets one storey, under the group's own name.
            skupina->GetEtazMN()->SetNovyPrvek(g);
            etaz = skupina->GetEtaz();
            if (!etaz) throw rtl::Exception("no storey");
            NaplnEtaz(etaz, r, g);
            ZobrazPrubeh("Z lhp načítám etáž      " + etaz->GetCeleOznaceni(), prubeh);
        }
        // From here NactiDrevinaZalesneni moves the reader itself, also on failure. A failure
        // after this point must not skip another row.
        naZaznamu = false;
        while (VeSkupine(r, oddeleni, c.dilec, skupina)) NactiDrevinaZalesneni(oddeleni, r, prubeh);
        // Waits until the group's rows in this file are read, so that it sees all their
        // afforestation entries.
        etaz->GetZalesneniMN()->ProcentaZPloch();
    } catch (const std::exception&) {
        Selhani(r, " bacha NactiEtazSkupina", naZaznamu);
    }
}

void NactiDrevinaZalesneni(TOddeleni* oddeleni, TUnivStareLHP& r, TPrubehEdit* prubeh) {
    int krok = 0;
    try {
        const TCesta c(oddeleni);
        TEtaz* etaz = c.etaz;
        if (!etaz) throw rtl::Exception("no storey");
        // VEK comes from the row that opened the group. This branch reads the group's rows to the
        // end in one call, while the branch for an aged storey takes one row per call.
        if (etaz->VEK <= 0) {
            // A storey without age: its records bring afforestation and cleaning only.
            while (VeSkupine(r, oddeleni, c.dilec, c.skupina)) {
                krok = 50;
                NactiZalesneni_LHP(oddeleni, r, prubeh);
                PrictiVykon(etaz, r, 47, kProrezavka, 51, krok);
                krok = 59;
                r.Next();
                krok = 60;
            }
            return;
        }
        krok = 1;
        etaz->GetDrevinaMN()->SetNovyPrvekVzdy(rtl::Trim(D(r, 23)));
        krok = 2;
        TDrevina* drevina = etaz->GetDrevina();
        if (!drevina) throw rtl::Exception("no species");
        NaplnDrevinu(drevina, r, prubeh, krok);
        // The starts are eight apart because an operation with a count can use markers up to start
        // + 7: 25 to 32, then 33 to 40. The last has no count and ends at 45.
        PrictiVykon(etaz, r, 47, kProrezavka, 25, krok);
        PrictiVykon(etaz, r, 42, kVychova, 33, krok);
        PrictiVykon(etaz, r, 39, kObnova, 41, krok);
        krok = 46;
        NactiZalesneni_LHP(oddeleni, r, prubeh);
        krok = 47;
        NactiPoskozeni_LHP(oddeleni, r, prubeh);
        krok = 48;
        // Last, because everything above reads the same row.
        r.Next();
        krok = 49;
    } catch (const std::exception&) {
        // Past the failing record, unless the failure came after the step to the next one.
        Selhani(r, " bacha NactiDrevinaZalesneni chyb=" + rtl::IntToStr(krok), krok != 49 && krok != 60);
    }
}

void NactiZalesneni_LHP(TOddeleni* oddeleni, TUnivStareLHP& r, TPrubehEdit* prubeh) {
    TEtaz* etaz = TCesta(oddeleni).etaz;
    if (!etaz) return;
    // Three slots of three fields each: species number, kind, area in hundredths. The first is 48,
    // 49, 50; a species number of 0 marks an empty slot.
    for (const int pole : {48, 51, 54}) {
        const std::int32_t cislo = N(r, pole);
        if (cislo == 0) continue;
        const std::string zkratka = ZkratkaDrevinyZCisla(cislo);
        TZalesneniMN* zalesneni = etaz->GetZalesneniMN();
        zalesneni->SetNovyPrvekVzdy(zkratka);
        TZalesneni* z = zalesneni->GetZalesneni();
        if (!z) continue;
        Nastav(z, "ZAL_DR", zkratka);
        Nastav(z, "ZAL_DRUH", D(r, pole + 1));
        Nastav(z, "ZAL_P", N(r, pole + 2) / 100.0);
        Nastav(z, "ZpZadZal", 2);
        ZobrazPrubeh("Z lhp načítám zalesnění  " + z->GetCeleOznaceni(), prubeh);
    }
}

void NactiPoskozeni_LHP(TOddeleni* oddeleni, TUnivStareLHP& r, TPrubehEdit* prubeh) {
    // The damage goes to the current species, so the caller must have added the row's species
    // first.
    TDrevina* drevina = TCesta(oddeleni).drevina;
    if (!drevina) return;
    const char* const kPopisy[] = {"Z lhp načítám 1.poskozeni  ", "Z lhp načítám 2.poskozeni  "};
    for (int slot = 0; slot < 2; ++slot) {
        // Two slots of two fields, 33 with 34 and 35 with 36. The second field is stored times
        // ten: 3 becomes 30.
        const int pole = 33 + 2 * slot;
        const std::int32_t druh = N(r, pole);
        if (druh == 0) continue;
        TPoskozeniMN* poskozeni = drevina->PoskozeniMN();
        poskozeni->SetNovyPrvekVzdy(D(r, pole));
        TPoskozeni* p = poskozeni->GetPoskozeni();
        if (!p) continue;
        Nastav(p, "POSKOZ_D", druh);
        Nastav(p, "POSKOZ_ST", druh);
        Nastav(p, "POSKOZ_R", N(r, pole + 1) * 10);
        ZobrazPrubeh(kPopisy[slot] + p->GetCeleOznaceni(), prubeh);
    }
}
