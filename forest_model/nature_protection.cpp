// Nature protection of an areal element: the composite text over every code, its parsing, its
// printed forms, its check against the code tables and the code names it uses.
#include "code_tables/code_list_container.h"
#include "forest_model/code_names.h"
#include "forest_model/forest_classes.h"
#include "platform/rtl/convert.h"
#include "shared_routines/shared_utils.h"

namespace {

using T = TLesniPlosnyPrvek;

// One item of the composite text: a code list or a single code.
struct TPolozkaOchrany {
    // Ends in the colon, because the value follows it directly in the text and the parser searches
    // for the label with its colon.
    const char* stitek;
    T::TSadaKodu sada;
    std::int32_t T::*kod;  // nil for a code list
};

// In the order of the text.
constexpr TPolozkaOchrany kPolozky[] = {
    {"EVL:", T::sadaEVL, nullptr},         {"PO:", T::sadaEVL, &T::PO_KOD},
    {"CHKO:", T::sadaEVL, &T::CHKO_KOD},   {"CHKO-Z:", T::sadaEVL, &T::CHKO_Z_KOD},
    {"NP:", T::sadaEVL, &T::NP_KOD},       {"NP-Z:", T::sadaEVL, &T::NP_Z_KOD},
    {"NPP:", T::sadaNPP, nullptr},         {"NPR:", T::sadaNPR, nullptr},
    {"PP:", T::sadaEVL, &T::PP_KOD},       {"PR:", T::sadaEVL, &T::PR_KOD},
    {"SCHU:", T::sadaEVL, &T::SCHU_KOD},
};

// The single codes that are cleared and counted together. A new code needs an entry here as well
// as in kPolozky, otherwise VymazOchranuPrirody leaves it set.
constexpr std::int32_t T::*kJednotliveKody[] = {&T::PO_KOD, &T::CHKO_KOD, &T::CHKO_Z_KOD, &T::NP_KOD,
                                                 &T::NP_Z_KOD, &T::PP_KOD,   &T::PR_KOD,     &T::SCHU_KOD};

// Code table of each single code. kZona serves the zones of both CHKO and NP; SCHU has no row
// because GetSCHU_Nazev searches a list of its own.
constexpr TRadekNazvu kPO{"tb_PO"}, kCHKO{"tb_CHKO"}, kZona{"tb_ZONA"}, kNP{"tb_NP"}, kPP{"tb_PP"}, kPR{"tb_PR"};
// Indexed by TSadaKodu, so the rows must stay in the order of the enum values.
constexpr TRadekNazvu kSady[] = {{"tb_EVL"}, {"tb_NPP"}, {"tb_NPR"}};

}  // namespace

// The composite text ----------------------------------------------------------------------------

std::string TLesniPlosnyPrvek::GetOCHR_PRIR() {
    // Items without a value are left out with their label, so an element without codes gives an
    // empty text. Lists 3 and 5 in EVL with PO_KOD 12 give "EVL:3/5; PO:12; ".
    std::string text;
    for (const TPolozkaOchrany& p : kPolozky) {
        // The code 0 stands for "not set". When kod is given, the sadaEVL in the same row is only
        // a filler and is not read.
        const std::string hodnota = p.kod ? (this->*p.kod ? rtl::IntToStr(this->*p.kod) : std::string())
                                          : KodySpojene(p.sada, "/");
        if (!hodnota.empty()) text += p.stitek + hodnota + "; ";
    }
    return text;
}

// Each label is searched for in the whole text, so the order of the items does not matter. Every
// code and list is assigned on each call, which makes the text a replacement for the old state and
// not an addition to it.
void TLesniPlosnyPrvek::SetOCHR_PRIR(const std::string& text) {
    // With "; " before each label, "NP:" is not found inside "NPP:" nor "PR:" inside "NPR:".
    const std::string cely = "; " + text;
    for (const TPolozkaOchrany& p : kPolozky) {
        std::string pred, za, hodnota, zbytek;
        // From "; EVL:3/5; PO:12; " the label "; PO:" leaves "12; " in za, and the next split cuts
        // it at "; " to the value "12".
        RozdelRetezec(cely, std::string("; ") + p.stitek, pred, za);
        RozdelRetezec(za, "; ", hodnota, zbytek);
        if (p.kod)
            this->*p.kod = RetezecNaCele(hodnota);
        else
            NahradKody(p.sada, hodnota, "/");
    }
}

// Goes through the same NahradKody call as the parser for the three lists and sets every single
// code to 0, the value the other methods take as not set.
void TLesniPlosnyPrvek::VymazOchranuPrirody() {
    for (TSadaKodu sada : {sadaEVL, sadaNPP, sadaNPR}) NahradKody(sada, "", "/");
    for (auto kod : kJednotliveKody) this->*kod = 0;
}

// Unlike the composite text, this form writes an unset code as "0".
std::string TLesniPlosnyPrvek::GetSCHU_KOD_XML() { return rtl::IntToStr(SCHU_KOD); }

void TLesniPlosnyPrvek::SetSCHU_KOD_XML(const std::string& text) { SCHU_KOD = RetezecNaCele(text); }

// Printed forms ---------------------------------------------------------------------------------

std::string TLesniPlosnyPrvek::NazevZSady(TSadaKodu sada, int i) {
    // Stays empty when the index lies outside the set, because the methods called below then hand
    // back an empty text.
    std::string nazev;
    switch (sada) {
        case sadaEVL: EVL_NazevIndexem(i, nazev); break;
        case sadaNPP: NPP_NazevIndexem(i, nazev); break;
        case sadaNPR: NPR_NazevIndexem(i, nazev); break;
    }
    return nazev;
}

// Builds one row per protected area, in the order of the composite text. Every row, the last one
// included, ends in the mark "@$&", so a reader that splits on it gets an empty piece at the end.
std::string TLesniPlosnyPrvek::GetOCHR_PRIR_Nazvy() {
    std::string text;
    auto radek = [&text](const std::string& r) { text += r + "@$&"; };
    auto sada = [&](TSadaKodu s, const std::string& popis) {
        // The set may be nil; the loop condition then ends the loop before the first row.
        TNasobny_LongIntMN* kody = SadaKoduKdyzJe(s);
        for (int i = 0; kody && i < kody->GetCount(); ++i) radek(popis + NazevZSady(s, i));
    };
    // The zone is part of its area's row: zone 2 adds "  2.zóna ". It appears only when the area
    // code is set, and a zone of 0 is then printed as 0.
    auto zona = [](std::int32_t z) { return "  " + rtl::IntToStr(z) + ".zóna "; };
    sada(sadaEVL, "Evropsky významná lokalita: ");
    if (PO_KOD) radek("Ptačí oblast: " + GetPO_Nazev());
    if (CHKO_KOD) radek("Chráněná krajinná oblast: " + GetCHKO_Nazev() + zona(CHKO_Z_KOD));
    if (NP_KOD) radek("Národní park: " + GetNP_Nazev() + zona(NP_Z_KOD));
    sada(sadaNPP, "Národní přírodní památka: ");
    sada(sadaNPR, "Národní přírodní rezervace: ");
    if (PP_KOD) radek("Přírodní památka: " + GetPP_Nazev());
    if (PR_KOD) radek("Přírodní rezervace: " + GetPR_Nazev());
    if (SCHU_KOD) radek("Smluvně chráněné území: " + GetSCHU_Nazev());
    return text;
}

// Adds the element counts of the three lists and one for each nonzero single code; the two zone
// codes count on their own.
std::int32_t TLesniPlosnyPrvek::GetOCHR_PRIR_pocet_RadkuProTisk() {
    std::int32_t pocet = 0;
    for (TSadaKodu sada : {sadaEVL, sadaNPP, sadaNPR})
        if (TNasobny_LongIntMN* kody = SadaKoduKdyzJe(sada)) pocet += kody->GetPocetPrvku();
    for (auto kod : kJednotliveKody)
        if (this->*kod) ++pocet;
    return pocet;
}

// Tells only which kinds of protection are present, not their codes; each abbreviation is followed
// by a blank, as in "EVL PO ". CHKO, NP and their zones do not appear here.
std::string TLesniPlosnyPrvek::GetOCHR_PRIR_telvra() {
    std::string text;
    auto pridej = [&text](bool je, const char* zkratka) {
        if (je) text += zkratka;
    };
    pridej(!KodySpojene(sadaEVL, "/").empty(), "EVL ");
    pridej(PO_KOD != 0, "PO ");
    pridej(!KodySpojene(sadaNPP, "/").empty(), "NPP ");
    pridej(!KodySpojene(sadaNPR, "/").empty(), "NPR ");
    pridej(PP_KOD != 0, "PP ");
    pridej(PR_KOD != 0, "PR ");
    pridej(SCHU_KOD != 0, "SCHU ");
    return text;
}

// Relies on the name lookups starting their result with "*" when a code cannot be resolved. An
// empty name passes as correct, which is how an unset SCHU_KOD stays out of the report. PO_KOD 99
// without a name adds "  PO=99 ,kod není v poradku."; an empty result means that no code was
// reported.
std::string TLesniPlosnyPrvek::GetChybaVOchrPrir() {
    std::string chyby;
    auto over = [&chyby](const char* stitek, std::int32_t kod, const std::string& nazev) {
        if (!nazev.empty() && nazev[0] == '*') chyby += stitek + rtl::IntToStr(kod) + " ,kod není v poradku.";
    };
    over("  PO=", PO_KOD, GetPO_Nazev());
    over("  CHKO=", CHKO_KOD, GetCHKO_Nazev());
    over("  CHKO_Z=", CHKO_Z_KOD, GetCHKO_Z_Nazev());
    over("  NP=", NP_KOD, GetNP_Nazev());
    over("  NP_Z=", NP_Z_KOD, GetNP_Z_Nazev());
    over("  PP=", PP_KOD, GetPP_Nazev());
    over("  PR=", PR_KOD, GetPR_Nazev());
    over("  SCHU=", SCHU_KOD, GetSCHU_Nazev());
    const std::pair<TSadaKodu, const char*> sady[] = {{sadaEVL, "  EVL="}, {sadaNPP, "  NPP="}, {sadaNPR, "  NPR="}};
    // The name is fetched by position and the code is read from the element itself, so both must
    // use the same index i.
    for (auto [sada, stitek] : sady) {
        TNasobny_LongIntMN* kody = SadaKoduKdyzJe(sada);
        for (int i = 0; kody && i < kody->GetCount(); ++i)
            if (auto* kod = As<TNasobny_LongInt>(kody->GetElement(i)))
                over(stitek, kod->CISLO_LongInt, NazevZSady(sada, i));
    }
    return chyby;
}

// Code names ------------------------------------------------------------------------------------

std::string TLesniPlosnyPrvek::GetPO_Nazev() { return NazevKodu(*this, kPO, PO_KOD); }
std::string TLesniPlosnyPrvek::GetCHKO_Nazev() { return NazevKodu(*this, kCHKO, CHKO_KOD); }
std::string TLesniPlosnyPrvek::GetCHKO_Z_Nazev() { return NazevKodu(*this, kZona, CHKO_Z_KOD); }
std::string TLesniPlosnyPrvek::GetNP_Nazev() { return NazevKodu(*this, kNP, NP_KOD); }
std::string TLesniPlosnyPrvek::GetNP_Z_Nazev() { return NazevKodu(*this, kZona, NP_Z_KOD); }
std::string TLesniPlosnyPrvek::GetPP_Nazev() { return NazevKodu(*this, kPP, PP_KOD); }
std::string TLesniPlosnyPrvek::GetPR_Nazev() { return NazevKodu(*this, kPR, PR_KOD); }

// Searches the list held by the code container instead of calling NazevKodu. Without a container
// or with an empty list a nonzero code gives "*", which GetChybaVOchrPrir reports as an error.
std::string TLesniPlosnyPrvek::GetSCHU_Nazev() {
    if (SCHU_KOD == 0) return {};
    auto* kontejner = As<TCiselQuira>(GetciselQuiraOwnEnt());
    TLesniMnozina* seznam = kontejner ? kontejner->GetCisSCHUMN() : nullptr;
    if (!seznam || seznam->GetCount() == 0) return "*";
    std::string nazev;
    seznam->PropertyPodleHodnotyProperty("SCHU_KOD", rtl::IntToStr(SCHU_KOD), nazev, "SCHU_NAZEV");
    return nazev;
}

namespace {

// An index outside the set, or an element that is not a TNasobny_LongInt, gives an empty text and
// no "*", so callers need not check the range first.
std::string NazevPrvkuSady(TLesniPlosnyPrvek& prvek, TNasobny_LongIntMN& sada, const TRadekNazvu& radek, int i) {
    auto* kod = i >= 0 && i < sada.GetCount() ? As<TNasobny_LongInt>(sada.GetElement(i)) : nullptr;
    return kod ? NazevKodu(prvek, radek, kod->CISLO_LongInt) : std::string();
}

}  // namespace

// The set and the kSady row must belong together, otherwise codes would be looked up in another
// table. The index counts from 0, and text is overwritten in every case.
void TLesniPlosnyPrvek::EVL_NazevIndexem(int i, std::string& text) {
    text = NazevPrvkuSady(*this, *EVL_KODmn(), kSady[sadaEVL], i);
}
void TLesniPlosnyPrvek::NPP_NazevIndexem(int i, std::string& text) {
    text = NazevPrvkuSady(*this, *NPP_KODmn(), kSady[sadaNPP], i);
}
void TLesniPlosnyPrvek::NPR_NazevIndexem(int i, std::string& text) {
    text = NazevPrvkuSady(*this, *NPR_KODmn(), kSady[sadaNPR], i);
}

std::string TLesniPlosnyPrvek::NazvySady(TSadaKodu sada, const std::string& oddelovac) {
    std::string text;
    TNasobny_LongIntMN* kody = SadaKoduKdyzJe(sada);
    // The separator goes before every name but the first, so none is left at the end; an empty
    // name still keeps its separator.
    for (int i = 0; kody && i < kody->GetCount(); ++i) text += (i ? oddelovac : "") + NazevZSady(sada, i);
    return text;
}
