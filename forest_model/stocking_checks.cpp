/*
 * Recomputes the stock of a storey's species from the one quantity that was entered, then the
 * storey's stocking, the species' shares and the TV and TO volumes. The way of entry comes from
 * the marked cells of a species or from its stored code, and decides which quantity stays fixed.
 * TEtaz::PrepocitejZasoby drives the sequence: volumes first, then shares from the reduced areas
 * those volumes give, and the felling volumes last, as they are taken from the finished stock.
 * Answers about TO volumes are kept in the shared run state. Control values that can be compared
 * with the stored ones are published as properties.
 */
#include "forest_model/stocking_checks.h"

#include <string>
#include <string_view>
#include <vector>

#include "code_tables/species_table.h"
#include "code_tables/volume_equations.h"
#include "forest_model/cell_properties.h"
#include "forest_model/lhc.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

using rtl::RoundHalfEvenToInt;

// The mark is read from the colour of the cell and not from a flag on the element, so a change in
// the cell colours also changes which entered value the recomputation keeps.
bool JeOznacenePolicko(TObecnyLesniPrvek* prvek, const char* properta) {
    return JeModrePolicko(BarvaPolicka(prvek, properta));
}

bool JeSpoctenePolicko(TObecnyLesniPrvek* prvek, const char* properta) {
    return JeBeznePolicko(BarvaPolicka(prvek, properta));
}

int PodilZaokrouhleny(double citatel, double jmenovatel) {
    // A zero denominator, such as a storey without area or a species without volume, gives 0
    // instead of a division. Halves round to the even number: 5 / 2 gives 2 and 7 / 2 gives 4.
    if (jmenovatel == 0) return 0;
    return RoundHalfEvenToInt(citatel / jmenovatel);
}

// The list holds borrowed pointers taken at the time of the call; species added to or removed from
// the set later do not show in it.
std::vector<TDrevina*> DrevinyEtaze(TEtaz& etaz) { return etaz.GetDrevinaMN()->Prvky<TDrevina>(); }

namespace {

double PlochaEtaze(TDrevina& d) {
    TEtaz* etaz = d.OwnerEtaz();
    return etaz ? etaz->ETAZ_PS : 0.0;
}

double PlochaSkupiny(TEtaz& etaz) {
    TPorostniSkupina* skupina = etaz.OwnerPorostniSkupina();
    return skupina ? skupina->GetPlocha() : 0.0;
}

// The yield-table volume per hectare at full stocking from the volume equations, times the
// storey's stocking and the species' share.
double ZasobaNaHaZTabulek(TDrevina& d) {
    double a = 0, b = 0, v = 0, w = 0;
    ObjemoveRovnice(rtl::Trim(d.DR_ZKR), a, b, d.TLOUSTKA, d.VYSKA, v, w);
    TEtaz* etaz = d.OwnerEtaz();
    // ZAKM is in tenths and ZAST in percent: ZAKM 8, ZAST 50 and a table volume of 400 give 0.8 *
    // 0.5 * 400 = 160. A species without a storey gets 0.
    return (etaz ? etaz->ZAKM : 0) / 10.0 * d.ZAST / 100.0 * v;
}

bool DleZastoupeni(TZpZadZas zpusob) { return zpusob == dleZast || zpusob == dleZastVolne; }

// The control values: what a stored volume should be by the way the stocking was entered. Any
// other way, or a storey without area where the way divides by it, gives the table value after
// a message.
int ChybnyZpusob(TDrevina& d, const char* properta, int tabulkova) {
    ui::ShowMessage(d.GetCeleOznaceni() + "Chybný zp.zad.zas.-Počítám " + properta + " z tabulek.");
    return tabulkova;
}

int KontrolniDR_ZAS_HA(TDrevina& d) {
    const std::string zpusob = BezMezer(d.ZPZADZAS);
    if (zpusob.empty() || zpusob == "0") return d.GetVypoctenaDR_ZAS_HAzTabulek();
    // The per-hectare volume is itself the basis for these ways, so the control value equals the
    // stored one.
    if (zpusob == "1" || zpusob == "4" || zpusob == "6") return d.GetDR_ZAS_HA();
    // Here the total is the basis: 500 over 2.5 ha gives 200. With no area the condition fails and
    // the species falls through to the message.
    if ((zpusob == "2" || zpusob == "3") && PlochaEtaze(d) != 0)
        return RoundHalfEvenToInt(d.GetDR_ZAS_CEL() / PlochaEtaze(d));
    return ChybnyZpusob(d, "DR_ZAS_HA", d.GetVypoctenaDR_ZAS_HAzTabulek());
}

int KontrolniDR_ZAS_CEL(TDrevina& d) {
    const std::string zpusob = BezMezer(d.ZPZADZAS);
    if (zpusob.empty() || zpusob == "0") return d.GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS();
    if (zpusob == "1" || zpusob == "4") return RoundHalfEvenToInt(PlochaEtaze(d) * d.GetDR_ZAS_HA());
    if (zpusob == "2" || zpusob == "3") return d.GetDR_ZAS_CEL();
    return ChybnyZpusob(d, "DR_ZAS_CEL", d.GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());
}

int KontrolniN_ObjemHaTV(TDrevina& d) {
    const std::string zpusob = rtl::Trim(d.ZpZadTV);
    // By percentage: a stock of 200 and 15 percent give 30.
    if (zpusob == "1") return RoundHalfEvenToInt(d.GetDR_ZAS_HA() / 100.0 * d.N_ProcentoTV);
    if (zpusob == "3") {
        TEtaz* etaz = d.OwnerEtaz();
        const double plocha = etaz ? etaz->TV_P : 0.0;
        // An area below 0.001 counts as none, which avoids both a division by zero and a huge
        // quotient.
        return plocha < 0.001 ? 0 : RoundHalfEvenToInt(d.GetDR_TV() / plocha);
    }
    return d.GetN_ObjemHaTV();
}

// Species whose genetic class turns "C" above an age of 30 or 40; every other one above 60.
int VekovaMezGenetickeTridy(const std::string& kod) {
    // Asked for every species of a unit: the codes are compared with their lengths known.
    static constexpr std::string_view k30[] = {"OL", "OLZ", "OLS", "BR", "BRX", "BRP", "TP", "TPC", "TPS", "TPX", "OS"};
    static constexpr std::string_view k40[] = {"DG", "JDO", "VJ"};
    // Whole codes are compared, with regard to case, so a code that merely starts like a listed
    // one gets 60.
    for (std::string_view k : k30)
        if (kod == k) return 30;
    for (std::string_view k : k40)
        if (kod == k) return 40;
    return 60;
}

std::string SpojPoskozeni(TDrevina& d, const char* properta, const std::string& oddelovac) {
    std::string text;
    // A flag is used rather than the index because blank values are skipped: "a", "" and "b"
    // joined by a blank give "a b", with no separator at the front or doubled.
    bool prvni = true;
    TPoskozeniMN* poskozeni = d.PoskozeniMN();
    for (int i = 0; i < poskozeni->GetCount(); ++i) {
        auto* p = As<TPoskozeni>(poskozeni->GetElement(i));
        if (!p) continue;
        const std::string hodnota = p->GetPropertyText(properta);
        if (rtl::Trim(hodnota).empty()) continue;
        text += (prvni ? "" : oddelovac) + hodnota;
        prvni = false;
    }
    return text;
}

// The stocking forms of a species entered by share, from the tables.
void ZasobyZTabulek(TDrevina& d, double zakmeneni) {
    d.SetDR_ZAS_HA(d.GetVypoctenaDR_ZAS_HAzTabulek());
    d.SetDR_ZAS_CEL(d.GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());
    // The stem count divides the total volume by the volume of one tree, so DR_ZAS_CEL must be set
    // before this.
    d.POCET_KMENU = d.GetPOCET_KMENUVypocteny();
    // A table basal area of 40 with stocking 8 and share 50 gives 40 * 0.8 * 0.5 = 16.
    d.VYCETNI_ZAKLADNA = RoundHalfEvenToInt(d.GetVYCETNI_ZAKLADNATabul() * zakmeneni / 10.0 * d.ZAST / 100.0);
}

// Stem count and basal area from the volumes.
void KmenyAZakladnaZeZasoby(TDrevina& d, bool kmeny) {
    // The flag is false when the stem count was the entered value, which must not be overwritten
    // by one computed back from it.
    if (kmeny) d.POCET_KMENU = d.GetPOCET_KMENUVypocteny();
    // The table basal area is scaled by actual over table volume: 32 * 150 / 200 = 24. Without a
    // table volume there is no ratio, and the basal area becomes 0.
    const int tabulkova = d.GetZAS_TAB_HA();
    d.VYCETNI_ZAKLADNA =
        tabulkova <= 0 ? 0 : RoundHalfEvenToInt(d.GetVYCETNI_ZAKLADNATabul() * d.GetDR_ZAS_HA() / tabulkova);
}

// Keeps the entered quantity and derives the others from it. Each case first sets the volumes,
// because stem count and basal area are computed from them.
void PrepocitejZasobuDleZpusobu(TDrevina& d, TEtaz& etaz) {
    const double plocha = etaz.ETAZ_PS;
    switch (d.GetZpZadZasT()) {
        case dleZast:
        case dleZastVolne:
            ZasobyZTabulek(d, etaz.ZAKM);
            break;
        case dleVsHA:
        // An unknown way is treated like an entered per-hectare volume, so that volume survives
        // and the total follows from it.
        case dleNevim:
            d.SetDR_ZAS_CEL(RoundHalfEvenToInt(d.GetDR_ZAS_HA() * plocha));
            KmenyAZakladnaZeZasoby(d, true);
            break;
        case dleVsCel:
            d.SetDR_ZAS_HA(PodilZaokrouhleny(d.GetDR_ZAS_CEL(), plocha));
            KmenyAZakladnaZeZasoby(d, true);
            break;
        case DleKmenu:
            // A tree volume of 0.5 and 800 stems give a total of 400, and over 2 ha a volume of
            // 200 per hectare.
            d.SetDR_ZAS_CEL(RoundHalfEvenToInt(d.GetHMOT() * d.POCET_KMENU));
            d.SetDR_ZAS_HA(PodilZaokrouhleny(d.GetDR_ZAS_CEL(), plocha));
            KmenyAZakladnaZeZasoby(d, false);
            break;
        case DleKrZak: {
            const double tabulkova = d.GetVYCETNI_ZAKLADNATabul();
            // The per-hectare volume follows the ratio of entered to table basal area: 24 / 32 *
            // 200 = 150. Without a table value it is 0.
            d.SetDR_ZAS_HA(tabulkova > 0 ? RoundHalfEvenToInt(d.VYCETNI_ZAKLADNA / tabulkova * d.GetZAS_TAB_HA()) : 0);
            d.SetDR_ZAS_CEL(RoundHalfEvenToInt(d.GetDR_ZAS_HA() * plocha));
            d.POCET_KMENU = d.GetPOCET_KMENUVypocteny();
            break;
        }
        // Nothing is derived here: in a selection stand the total is the basis, and
        // PrepocitejZasoby has already set the per-hectare volume from it.
        case dleVyb_LesMorvec:
            break;
    }
}

double SoucetRedukovanychPloch(const std::vector<TDrevina*>& dreviny) {
    double r = 0;
    for (TDrevina* d : dreviny) r += d->GetRedukovanaPlochaDrDleZasoby();
    return r;
}

// The answer about final-felling volumes of the method; nullptr for the other methods.
TVypocetTezbyTO* VypocetTezbyTO(const std::string& zpusob) {
    // The pointer leads into the shared run state, so an answer written through it also holds for
    // the storeys that follow.
    auto& odpovedi = StavModelu().VypocetTezbyTO;
    if (zpusob == "4") return &odpovedi[0];
    if (zpusob == "5") return &odpovedi[1];
    if (zpusob == "6") return &odpovedi[2];
    return nullptr;
}

// Asks unless an answer for all is kept; true when the volumes are to be computed.
bool PocitatTezbuTO(TEtaz& etaz, const std::string& zpusob) {
    TVypocetTezbyTO* stav = VypocetTezbyTO(zpusob);
    // Methods without a kept answer are computed without asking.
    if (!stav) return true;
    // These two states remember the last answer but still ask each time; only an answer given for
    // all moves on to a state that skips the question.
    if (*stav == TVypocetTezbyTO::PtatSeAPocitat || *stav == TVypocetTezbyTO::PtatSeANepocitat) {
        TDotaz dotaz{"Dotaz na výpočet kubíků těžby .", "Etaž :" + etaz.GetCeleOznaceni(),
                     "Mají se vypočítat kubíky těžby je-li způsob těžby " + zpusob + "?", ""};
        dotaz.AnoVsem = dotaz.NeVsem = true;
        dotaz.FokusAno = true;
        const TOdpovedDotazu odpoved = PolozDotaz(dotaz);
        if (odpoved.ProVsechny)
            *stav = odpoved.Ano ? TVypocetTezbyTO::VzdyPocitat : TVypocetTezbyTO::NikdyNepocitat;
        else
            *stav = odpoved.Ano ? TVypocetTezbyTO::PtatSeAPocitat : TVypocetTezbyTO::PtatSeANepocitat;
    }
    return *stav == TVypocetTezbyTO::PtatSeAPocitat || *stav == TVypocetTezbyTO::VzdyPocitat;
}

}  // namespace

// Species ----------------------------------------------------------------------------------------

TZpZadZas TDrevina::GetZpZadZasT() {
    TPorost* porost = OwnerOfClass<TPorost>();
    // The selection stand is tested first and overrides both the marked cells and the stored code.
    if (porost && porost->Vyb_Les == "A") return dleVyb_LesMorvec;
    if (SadaVlastnosti()) {
        // The order is the priority when several cells are marked: with both DR_ZAS_HA and ZAST
        // marked, the per-hectare volume decides. The share comes last.
        static const std::pair<const char*, TZpZadZas> kBunky[] = {
            {"VYCETNI_ZAKLADNA", DleKrZak}, {"POCET_KMENU", DleKmenu}, {"DR_ZAS_CEL", dleVsCel},
            {"DR_ZAS_HA", dleVsHA},         {"ZAST", dleZast}};
        for (const auto& [bunka, zpusob] : kBunky)
            if (JeOznacenePolicko(this, bunka)) return zpusob;
        // With cells present but none marked the stored ZPZADZAS is not consulted.
        return dleNevim;
    }
    const std::int32_t cislo = RetezecNaCele(ZPZADZAS);
    // Numbers outside 0 to 5 become dleNevim instead of being cast to a value the switches do not
    // handle.
    return cislo >= 0 && cislo <= 5 ? static_cast<TZpZadZas>(cislo) : dleNevim;
}

// The enum's number itself is stored and cast back on reading, so renumbering TZpZadZas would
// change the meaning of existing data.
void TDrevina::SetZpZadZasT(TZpZadZas value) { ZPZADZAS = rtl::IntToStr(value); }

TZpZadTV TDrevina::GetZpZadTVT() {
    std::int32_t cislo = 0;
    // Text that is not a number, like any number other than 2 and 3, counts as entry by
    // percentage.
    if (!rtl::TryStrToInt(rtl::Trim(ZpZadTV), cislo)) return TVDleProc;
    return cislo == 2 ? TVDleHA : cislo == 3 ? TVDleCEL : TVDleProc;
}

// The stored number is one above the enum's, so the way back through GetZpZadTVT needs TVDleProc,
// TVDleHA and TVDleCEL to be 0, 1 and 2.
void TDrevina::SetZpZadTVT(TZpZadTV value) { ZpZadTV = rtl::IntToStr(value + 1); }

int TDrevina::GetVypoctenaDR_ZAS_HAzTabulek() { return RoundHalfEvenToInt(ZasobaNaHaZTabulek(*this)); }

int TDrevina::GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS() {
    // The area multiplies the unrounded volume: 160.4 per hectare on 10 ha gives 1604, where the
    // rounded 160 would give 1600. The total may therefore differ from area times DR_ZAS_HA.
    return RoundHalfEvenToInt(PlochaEtaze(*this) * ZasobaNaHaZTabulek(*this));
}

int TDrevina::GetPOCET_KMENUVypocteny() {
    const double objemStromu = GetHMOT_vratTab1();
    // A tree volume of practically nothing gives no stems instead of an enormous count; 400 over
    // 0.5 gives 800.
    return objemStromu <= 0.0001 ? 0 : RoundHalfEvenToInt(GetDR_ZAS_CEL() / objemStromu);
}

double TDrevina::GetVYCETNI_ZAKLADNATabul() { return VycetniZakladnaTabulkova(rtl::Trim(DR_ZKR), TLOUSTKA, VYSKA); }

int TDrevina::GetSpocteneN_ProcentoTV() {
    TEtaz* etaz = OwnerEtaz();
    TPorostniSkupina* skupina = etaz ? etaz->OwnerPorostniSkupina() : nullptr;
    // The second character of LT; a blank stands in when the group is missing or its LT is
    // shorter.
    const char pismeno = skupina && skupina->LT.size() >= 2 ? skupina->LT[1] : ' ';
    return TabulkoveProcentoTV(rtl::Trim(DR_ZKR), etaz ? etaz->ZAKM : 0, etaz ? etaz->VEK : 0, ZAST, 100 - ZAST,
                               BON_A, pismeno, StavModelu().ZasetrovatHodnotnePrimesy);
}

std::string TDrevina::GetGEN_KLAS() {
    const std::string velke = rtl::UpperCase(GEN_KLAS);
    // These entered classes are returned as capitals. "S" counts only as a capital, and any other
    // stored text, "C" included, is replaced by the class from the age.
    if (velke == "A" || velke == "B" || velke == "D") return velke;
    if (GEN_KLAS == "S") return GEN_KLAS;
    TEtaz* etaz = OwnerEtaz();
    if (!etaz) return {};
    // The age must exceed the limit: "DG" is still blank at 40 and turns "C" at 41.
    return etaz->VEK > VekovaMezGenetickeTridy(BezMezer(DR_ZKR)) ? "C" : "";
}

int TDrevina::GetOBJ_SOUS() { return RoundHalfEvenToInt(GetDR_ZAS_CEL() * PROC_SOUS / 100.0); }

// Only the whole percentage is kept, so the volume read back can differ: writing 10 for a total of
// 300 stores 3 percent, which reads as 9. Without a total the percentage becomes 0.
void TDrevina::SetOBJ_SOUS(int value) { PROC_SOUS = PodilZaokrouhleny(value * 100.0, GetDR_ZAS_CEL()); }

void TDrevina::PrepocitejTezbuTV() {
    TZpZadTV zpusob = TVDleProc;
    if (JeOznacenePolicko(this, "N_ObjemHaTV")) zpusob = TVDleHA;
    // Tested last, so a marked total wins over a marked per-hectare volume.
    if (JeOznacenePolicko(this, "DR_TV")) zpusob = TVDleCEL;
    SetZpZadTVT(zpusob);
    TEtaz* etaz = OwnerEtaz();
    const double plocha = etaz ? etaz->TV_P : 0.0;
    // The values before the recomputation, kept so that the species is marked as edited only when
    // one of the three really changes.
    const int naHa = GetN_ObjemHaTV(), procento = N_ProcentoTV, celkem = GetDR_TV();
    // Reads the per-hectare volume when called, so that volume has to be set first: 30 of a stock
    // of 200 gives 15 percent. A stock below 1 gives 0.
    auto procentoZeZasoby = [this] {
        const int zasoba = GetDR_ZAS_HA();
        N_ProcentoTV = zasoba < 1 ? 0 : RoundHalfEvenToInt(static_cast<double>(GetN_ObjemHaTV()) / zasoba * 100);
    };
    switch (zpusob) {
        case TVDleProc:
            SetN_ObjemHaTV(RoundHalfEvenToInt(GetDR_ZAS_HA() * N_ProcentoTV / 100.0));
            // The total comes from the rounded per-hectare volume, so the two agree: 15 percent of
            // 200 is 30, and on 1.5 ha that makes 45.
            SetDR_TV(RoundHalfEvenToInt(GetN_ObjemHaTV() * plocha));
            break;
        case TVDleHA:
            procentoZeZasoby();
            SetDR_TV(RoundHalfEvenToInt(GetN_ObjemHaTV() * plocha));
            break;
        case TVDleCEL:
            SetN_ObjemHaTV(plocha <= 0.001 ? 0 : RoundHalfEvenToInt(GetDR_TV() / plocha));
            procentoZeZasoby();
            break;
    }
    if (GetN_ObjemHaTV() != naHa || N_ProcentoTV != procento || GetDR_TV() != celkem) SetBylEditovan(true);
}

void TDrevina::PrepocitejDR_TOdleTO_P() {
    const std::string zpusob = rtl::Trim(ZpZadTO);
    // Ways "1" and "3" are always recomputed; for any other way the cell must show a computed
    // value.
    if (zpusob != "3" && zpusob != "1" && !JeSpoctenePolicko(this, "DR_TO")) return;
    TEtaz* etaz = OwnerEtaz();
    if (!etaz) return;
    // The total stock is taken in proportion to the area: TO_P 1.0 in a group of 2.5 ha with a
    // stock of 500 gives 200. A group without area gives 0.
    const int cil = PodilZaokrouhleny(etaz->TO_P * GetDR_ZAS_CEL(), PlochaSkupiny(*etaz));
    // A marked cell holds an entered value and is left alone, even for ways "1" and "3". An
    // unchanged result does not mark the species as edited.
    if (cil == GetDR_TO() || JeOznacenePolicko(this, "DR_TO")) return;
    SetDR_TO(cil);
    SetBylEditovan(true);
}

// Storey -----------------------------------------------------------------------------------------

int TEtaz::StavZadaniZasob() {
    bool dleZastoupeni = false, jinak = false;
    // The conditional picks which of the two flags is set. The result is 0 when all species are
    // entered by share or there are none, 1 when none is, and 2 for a mixture.
    for (TDrevina* d : DrevinyEtaze(*this)) (DleZastoupeni(d->GetZpZadZasT()) ? dleZastoupeni : jinak) = true;
    if (!jinak) return 0;
    return dleZastoupeni ? 2 : 1;
}

void TEtaz::NastavZpZadZasDleM_Z_ZASOBY() {
    static const TZpZadZas kPodleZpusobu[] = {dleVsCel, dleVsHA, DleKrZak, dleZast, DleKmenu, dleVsHA};
    // The table below is indexed from 0, so 1 means dleVsCel and 6 means dleVsHA, the same as 2. A
    // number outside 1 to 6 leaves the species as they are.
    if (M_Z_ZASOBY < 1 || M_Z_ZASOBY > 6) return;
    for (TDrevina* d : DrevinyEtaze(*this)) d->SetZpZadZasT(kPodleZpusobu[M_Z_ZASOBY - 1]);
}

TDrevina* TEtaz::DrevinaProDorovnani() {
    const std::vector<TDrevina*> dreviny = DrevinyEtaze(*this);
    // Species with the way dleZastVolne are preferred, then dleZast, then any. Within a group the
    // largest share wins, and on a tie the earlier species stays. An empty storey gives null.
    for (TZpZadZas hledany : {dleZastVolne, dleZast}) {
        TDrevina* nejvetsi = nullptr;
        for (TDrevina* d : dreviny)
            if (d->GetZpZadZasT() == hledany && (!nejvetsi || d->ZAST > nejvetsi->ZAST)) nejvetsi = d;
        if (nejvetsi) return nejvetsi;
    }
    TDrevina* nejvetsi = nullptr;
    for (TDrevina* d : dreviny)
        if (!nejvetsi || d->ZAST > nejvetsi->ZAST) nejvetsi = d;
    return nejvetsi;
}

void TEtaz::PrepocitejZasoby() {
    // Without area neither the volumes nor the felling volumes below are touched.
    if (ETAZ_PS < 0.001) return;
    int stav = StavZadaniZasob();
    // A mixture stays mixed only for M_Z_ZASOBY 4, the entry by share. Otherwise the species are
    // given the storey's way and handled as a storey without entry by share.
    if (stav == 2 && M_Z_ZASOBY != 4) {
        NastavZpZadZasDleM_Z_ZASOBY();
        stav = 1;
    }
    const std::vector<TDrevina*> dreviny = DrevinyEtaze(*this);
    TPorost* porost = OwnerOfClass<TPorost>();
    const bool vyberny = porost && porost->Vyb_Les == "A";
    for (TDrevina* d : dreviny) {
        d->SetBylEditovan(true);
        if (vyberny) d->SetDR_ZAS_HA(ETAZ_PS <= 0.00001 ? d->GetDR_ZAS_CEL() : PodilZaokrouhleny(d->GetDR_ZAS_CEL(), ETAZ_PS));
        PrepocitejZasobuDleZpusobu(*d, *this);
    }
    // The reduced areas are derived from the volumes, so the sum is taken only after all species
    // have been recomputed.
    const double r = SoucetRedukovanychPloch(dreviny);
    if (stav == 1) {
        if (r >= 0.003) {
            // Reduced areas of 1.2 and 0.4 on 2 ha give a stocking of 1.6 / 2 * 10 = 8 and shares
            // of 75 and 25.
            ZAKM = RoundHalfEvenToInt(r / ETAZ_PS * 10);
            for (TDrevina* d : dreviny) d->ZAST = RoundHalfEvenToInt(d->GetRedukovanaPlochaDrDleZasoby() / r * 100);
        }
        // Rounded shares need not add up to 100: three equal species get 33 each, and the one
        // picked as largest is raised to 34.
        if (auto* nejvetsi = As<TDrevina>(GetDrevinaMN()->PrvekSMaxHodnotouProperty("ZAST")))
            nejvetsi->ZAST += 100 - SumaDrevin("ZAST");
    } else if (stav == 2) {
        for (TDrevina* d : dreviny) {
            // Shares that were entered stay; only species entered in another way get a share from
            // their volume.
            if (DleZastoupeni(d->GetZpZadZasT())) continue;
            if (r <= 0.001)
                ui::ShowMessage("V etáži " + d->GetCeleOznaceni() + " je zpusob zjištění zasob různý od 0, ale SumaZasoby =0");
            else
                d->ZAST = RoundHalfEvenToInt(d->GetRedukovanaPlochaDrDleZasoby() / r * 100);
        }
        const int soucet = SumaDrevin("ZAST");
        if (TDrevina* vybrana = DrevinaProDorovnani(); vybrana && soucet != 100) {
            // With a sum of 95 the chosen species gains 5. Its table volumes depend on the share,
            // so they are computed again right after.
            vybrana->ZAST += 100 - soucet;
            ZasobyZTabulek(*vybrana, ZAKM);
        }
    }
    // The felling volumes are portions of the stock, so they come after the last change to it.
    PrepocitejTezbyTV();
    PrepocitejTezbyTO();
}

void TEtaz::PrepocitejTezbyTV() {
    for (TDrevina* d : DrevinyEtaze(*this)) d->PrepocitejTezbuTV();
}

void TEtaz::PrepocitejTezbyTO() {
    const std::string zpusob = GetTO_ZPUSOB();
    if (!PocitatTezbuTO(*this, zpusob)) return;
    const std::vector<TDrevina*> dreviny = DrevinyEtaze(*this);
    // A TO_P equal to the group's area to two decimals means the whole stock, so DR_TO becomes the
    // full total except where the cell was entered by hand.
    if (RovnoNaDesetinna(2, TO_P, PlochaSkupiny(*this)))
        for (TDrevina* d : dreviny)
            if (!JeOznacenePolicko(d, "DR_TO")) d->SetDR_TO(d->GetDR_ZAS_CEL());
    if (TO_P > 0.004)
        for (TDrevina* d : dreviny) d->PrepocitejDR_TOdleTO_P();
}

// Published ---------------------------------------------------------------------------------------

void PublikujKontrolyZasob(TPublisher<TDrevina>& p) {
    using T = TDrevina;
    p.Prop("VypoctenaDR_ZAS_HAzTabulek", &T::GetVypoctenaDR_ZAS_HAzTabulek).Stored(false);
    // Reading this property, or KontrolniDR_ZAS_CEL, can bring up a message when the way of entry
    // does not fit, so it is not a silent read.
    p.Prop("KontrolniDR_ZAS_HADleETAZ_PS", [](T& d) { return KontrolniDR_ZAS_HA(d); }).Stored(false);
    p.Prop("VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS", &T::GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS).Stored(false);
    p.Prop("KontrolniDR_ZAS_CEL", [](T& d) { return KontrolniDR_ZAS_CEL(d); }).Stored(false);
    p.Prop("SpocteneN_ProcentoTV", &T::GetSpocteneN_ProcentoTV).Stored(false);
    p.Prop("SpocteneN_ObjemHaTV", [](T& d) {
         // Uses the percentage from the tables and not the stored N_ProcentoTV: 15 percent of 200
         // gives 30.
         return RoundHalfEvenToInt(d.GetSpocteneN_ProcentoTV() * d.GetDR_ZAS_HA() / 100.0);
     }).Stored(false);
    p.Prop("SpocteneDR_TV", [](T& d) {
         // Taken from the total stock, without regard to TV_P, so it stands for the whole storey
         // area.
         return RoundHalfEvenToInt(d.GetSpocteneN_ProcentoTV() * d.GetDR_ZAS_CEL() / 100.0);
     }).Stored(false);
    p.Prop("KontrolniN_ObjemHaTV", [](T& d) { return KontrolniN_ObjemHaTV(d); }).Stored(false);
    p.Prop("POCET_KMENUVypocteny", &T::GetPOCET_KMENUVypocteny).Stored(false);
    p.Prop("VYCETNI_ZAKLADNATabul", &T::GetVYCETNI_ZAKLADNATabul).Stored(false);
    p.Prop("Poskozeni_Slovne_Prelamane", [](T& d) { return SpojPoskozeni(d, "POSKOZ_Slovne", "@$&"); }).Stored(false);
    p.Prop("Poskozeni_Ciselne_Prelamane", [](T& d) { return SpojPoskozeni(d, "POSKOZ_ciselne", "@$&"); }).Stored(false);
    p.Prop("Poskozeni_Ciselne_sMezerou", [](T& d) { return SpojPoskozeni(d, "POSKOZ_ciselne", " "); }).Stored(false);
}
