// The facade's proposals of interventions and of the management set of the current storey, from
// the code lists of the unit's management-set data. The rows' conditions are evaluated against
// the facade that runs the proposal, so that they read the species being processed.
#include <memory>
#include <string>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "code_tables/species_table.h"
#include "forest_model/cell_properties.h"
#include "forest_model/facade_actions.h"
#include "forest_model/facade_families.h"
#include "forest_model/lhc.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "forest_model/stocking_checks.h"
#include "framework/expr/condition_functions.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "shared_routines/shared_utils.h"

namespace {

// Runs the proposals as actions of the facade: kNavrhy pairs an action's name with its function,
// and PublikujNavrhy hands that function the facade and its unit. The functions write areas,
// percentages, volumes and the management set into the current storey and its species, mark what
// they edit and colour computed cells. Table rows carry conditions that read the facade's current
// elements, so the loops make a species, and where needed a damage row, current before a condition
// is evaluated. A storey without a code list container counts as having no rows.
TCiselQuira* KontejnerEtaze(TEtaz& etaz) { return As<TCiselQuira>(etaz.GetciselQuiraOwnEnt()); }

// Sets only the colour of the named cells; the values themselves are stored by the caller.
void NaVypoctene(TObecnyLesniPrvek* prvek, std::initializer_list<const char*> bunky) {
    for (const char* bunka : bunky) NastavBarvuPolicka(prvek, bunka, clInfoBk);
}

// The condition text built and evaluated against the facade; building or evaluating may raise.
bool PlatiNaFasade(TLHCPrezCele& f, const std::string& text) {
    // The pointer frees the condition even when evaluation raises. HSBezDrevin catches such an
    // error; the other callers let it end the proposal.
    std::unique_ptr<TCondition> podminka(VytvorPodminku(text));
    return PlatiPodminka(&f, podminka.get());
}

// A thinning row's condition: an empty text and "VZDY" hold without being evaluated.
bool PlatiPodminkaProbirky(TLHCPrezCele& f, const std::string& text) {
    // Blanks and letter case are ignored only for this test, so " vzdy " holds too. Any other text
    // is evaluated as written, with its blanks.
    const std::string bez = BezMezer(text);
    if (bez.empty() || rtl::AnsiUpperCase(bez) == "VZDY") return true;
    return PlatiNaFasade(f, text);
}

// Thinning from the table ---------------------------------------------------------------------

// The sparing group 1..4 of a species code by its place in the built-in species table.
int SkupinaSetreni(const std::string& kod) {
    // A code shorter than two characters is in no table, and the look-up would complain of it.
    if (BezMezer(kod).size() < 2) return 4;
    // The groups are ranges of positions, so inserting or moving a species in the table shifts
    // them. The ranges do not overlap; positions in none of them, such as 17, 22 or 58, fall to
    // group 4, which is not adjusted.
    const int i = IndexDreviny(kod);
    auto mezi = [i](int od, int po) { return i >= od && i <= po; };
    if (mezi(1, 16) || mezi(18, 21) || mezi(23, 25) || i == 28 || i == 56 || i == 57) return 1;
    if (mezi(29, 49) || mezi(63, 69) || i == 71 || i == 72) return 2;
    if (mezi(50, 55) || mezi(59, 62) || i == 70 || i == 75 || i == 76) return 3;
    return 4;
}

// The percentage of a small share of a valuable species changed by its group, when the group
// takes part (setreni[g - 1]).
int UsetrenaProcenta(int p, const TDrevina& d, const std::string& kod, const bool (&setreni)[3]) {
    // A percentage of 0 or less, or a species with a share of 25 or more, comes back unchanged,
    // without the cap of 100.
    if (p <= 0 || d.ZAST >= 25) return p;
    const int skupina = SkupinaSetreni(kod);
    if (skupina <= 3 && setreni[skupina - 1]) {
        // Whole-number division drops the remainder: 20 in group 1 gives 6 and 15 in group 2 gives
        // 7. In group 3, 60 doubles to 120 and is capped at 100.
        if (skupina == 1) p /= 3;
        if (skupina == 2) p /= 2;
        if (skupina == 3) p *= 2;
    }
    return p > 100 ? 100 : p;
}

// Derives both volumes from the percentage already stored in the species, so N_ProcentoTV must be
// set first. 15 percent of 230 is 34.5 and is stored as 34, since halves go to the even number.
void UlozObjemyTV(TDrevina& d) {
    d.SetDR_TV(rtl::RoundHalfEvenToInt(d.N_ProcentoTV * d.GetDR_ZAS_CEL() / 100.0));
    d.SetN_ObjemHaTV(rtl::RoundHalfEvenToInt(d.N_ProcentoTV * d.GetDR_ZAS_HA() / 100.0));
}

// The percentage and its volumes; the cells change only while the storey keeps its attributes.
void UlozProcentoTV(TEtaz& etaz, TDrevina& d, int procento) {
    d.N_ProcentoTV = procento;
    UlozObjemyTV(d);
    if (etaz.SadaVlastnosti()) NaVypoctene(&d, {"N_ProcentoTV", "DR_TV", "N_ObjemHaTV"});
}

// Says what a table result may change: the percentage with its volumes and colours, the percentage
// only where no thinning cell is marked, or neither percentage nor volumes.
enum class TUlozeni { ProcentoAObjemy, MimoModre, Nic };

struct TVariantaProbirky {
    bool setreni[3];  // groups 1 to 3
    TUlozeni ulozeni;
};

void UlozPodleVarianty(TEtaz& etaz, TDrevina& d, int p, TUlozeni ulozeni) {
    switch (ulozeni) {
        case TUlozeni::ProcentoAObjemy:
            UlozProcentoTV(etaz, d, p);
            break;
        case TUlozeni::MimoModre:
            // One marked cell of the three is enough to keep the stored percentage. The volumes
            // are recomputed in either case, from whichever percentage now stands, and no cell is
            // coloured.
            if (!JeOznacenePolicko(&d, "N_ProcentoTV") && !JeOznacenePolicko(&d, "N_ObjemHaTV") &&
                !JeOznacenePolicko(&d, "DR_TV"))
                d.N_ProcentoTV = p;
            UlozObjemyTV(d);
            break;
        case TUlozeni::Nic:
            break;
    }
}

// Each species of the storey in turn becomes current and takes what the applying rows of the
// thinning table give; later rows overwrite earlier ones. The species current before is current
// again at the end.
void ProbirkaZTabulky(TLHCPrezCele& f, TEtaz& etaz, const TVariantaProbirky& varianta) {
    TDrevinaMN* dreviny = etaz.GetDrevinaMN();
    TElement* predtim = dreviny->GetAktualniPrvek();
    TCiselQuira* kontejner = KontejnerEtaze(etaz);
    TProbirkaPhsMN* tabulka = kontejner ? kontejner->GetProbirkaPhsMN() : nullptr;
    const std::vector<TProbirkaPhs*> radky = tabulka ? tabulka->Prvky<TProbirkaPhs>() : std::vector<TProbirkaPhs*>{};
    for (TDrevina* d : DrevinyEtaze(etaz)) {
        // Must come before the rows are tested, because their conditions read the current species
        // through the facade.
        dreviny->SetAktualniPrvek(d);
        d->SetBylEditovan(true);
        const std::string kod = d->GetDR_ZKR();
        for (TProbirkaPhs* radek : radky) {
            // The species list is checked first, so the condition of a row that does not name the
            // species is never evaluated and cannot raise.
            if (!radek->ObsahujeDrevinu(kod) || !PlatiPodminkaProbirky(f, radek->Podminka)) continue;
            // Starts from the row's own percentage for the storey's age, not from the stored one,
            // so the reduction is not applied twice when several rows match.
            const int p = UsetrenaProcenta(radek->ProcentoTVDleVeku(etaz.VEK), *d, kod, varianta.setreni);
            UlozPodleVarianty(etaz, *d, p, varianta.ulozeni);
        }
    }
    dreviny->SetAktualniPrvek(predtim);
}

// The storey's side of a thinning proposal.
void ProbirkaEtaze(TEtaz& etaz) {
    // Takes the whole storey area for one thinning. TV_NAL is "1" up to and including age 40 and
    // "0" from 41.
    etaz.SetBylEditovan(true);
    etaz.TV_P = etaz.ETAZ_PS;
    etaz.TV_NAL = etaz.VEK <= 40 ? "1" : "0";
    etaz.TV_POC = 1;
    NaVypoctene(&etaz, {"TV_P", "TV_POC", "TV_NAL"});
}

void NavrhniTVPuv(TLHCPrezCele& f, TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    ProbirkaEtaze(*etaz);
    // One setting switches the sparing of all three groups here.
    const bool z = StavModelu().ZasetrovatHodnotnePrimesy;
    ProbirkaZTabulky(f, *etaz, {{z, z, z}, TUlozeni::ProcentoAObjemy});
}

void NavrhniJenKubikyTVTabul(TLHCPrezCele& f, TLHC& lhc) {
    const bool z = StavModelu().ZasetrovatHodnotnePrimesy;
    // Only the species change, not the storey's area or count. Group 3 is doubled whatever the
    // setting says; groups 1 and 2 follow it.
    ProbirkaZTabulky(f, *lhc.AktualniEtazVzdy(), {{z, z, true}, TUlozeni::ProcentoAObjemy});
}

void NavrhniKubikyTVTabulVynechModre(TLHCPrezCele& f, TLHC& lhc) {
    ProbirkaZTabulky(f, *lhc.AktualniEtazVzdy(), {{true, true, true}, TUlozeni::MimoModre});
}

void NavrhniJenKubikyTVTabulVyhledy(TLHCPrezCele& f, TLHC& lhc) {
    const bool z = StavModelu().ZasetrovatHodnotnePrimesy;
    ProbirkaZTabulky(f, *lhc.AktualniEtazVzdy(), {{z, z, true}, TUlozeni::Nic});
}

// Other thinning proposals --------------------------------------------------------------------

void NavrhniTVDleVyhlPuv(TLHCPrezCele&, TLHC& lhc) {
    // Needs no table: each species supplies its own computed percentage, which is stored without
    // sparing or cap.
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    ProbirkaEtaze(*etaz);
    for (TDrevina* d : DrevinyEtaze(*etaz)) {
        d->SetBylEditovan(true);
        UlozProcentoTV(*etaz, *d, d->GetSpocteneN_ProcentoTV());
    }
}

void NavrhniTVDleVyhl(TLHCPrezCele& f, TLHC& lhc) {
    if (StavModelu().probirky_Z_Tabulky)
        NavrhniTVPuv(f, lhc);
    else
        NavrhniTVDleVyhlPuv(f, lhc);
}

void NavrhniTVJenPlochu(TLHCPrezCele&, TLHC& lhc) { ProbirkaEtaze(*lhc.AktualniEtazVzdy()); }

// Touches only the storey, and unlike thinning sets PRO_NAL to "1" at any age.
void NavrhniPror(TLHCPrezCele&, TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    etaz->PRO_P = etaz->ETAZ_PS;
    etaz->PRO_NAL = "1";
    etaz->PRO_POC = 1;
    etaz->SetBylEditovan(true);
    NaVypoctene(etaz, {"PRO_P", "PRO_POC", "PRO_NAL"});
}

// Felling and afforestation -------------------------------------------------------------------

void NavrhniTO(TLHCPrezCele&, TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    etaz->TO_NAL = "0";
    const int procento = etaz->GetPROC_HS();
    // A percentage of 0 or less means the whole storey area. Otherwise the area is rounded to
    // hundredths: 30 percent of 1.25 is 37.5 hundredths, stored as 0.38.
    etaz->TO_P = procento <= 0 ? etaz->ETAZ_PS : rtl::RoundHalfEvenToInt(procento * etaz->ETAZ_PS) / 100.0;
    etaz->TO_DUVOD = "0";
    etaz->TO_ZPUSOB = "2";
    NaVypoctene(etaz, {"TO_P_TAX", "TO_ZPUSOB", "TO_NAL"});
    etaz->SetBylEditovan(true);
    const double plocha = lhc.AktualniPorostniSkupinaVzdy()->GetPlocha();
    for (TDrevina* d : DrevinyEtaze(*etaz)) {
        d->SetBylEditovan(true);
        // A group without area has no volume per its area to fell.
        d->SetDR_TO(plocha == 0 ? 0 : rtl::RoundHalfEvenToInt(d->GetDR_ZAS_CEL() * etaz->TO_P / plocha));
    }
}

void NavrhniZalesneni(TLHCPrezCele&, TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    // A storey that already has an afforestation area is left alone, so running the action again
    // does not add to it.
    if (etaz->GetZAL_P_TAX() >= 0.001) return;
    PridejZalesneni(lhc);
    TZalesneniMN* radky = etaz->GetZalesneniMN();
    if (radky->GetCount() > 0) radky->SetAktualniPrvek(etaz->ZalesneniIndexem(0));
    // Uses the felling area as it stands, so a felling proposal has to come first to count here.
    if (etaz->TO_P > 0.001) {
        etaz->SetZAL_DRUH("3");
        etaz->SetZAL_P_TAX(etaz->TO_P);
    }
    // Tested last so that it wins: a storey of age 0 ends with kind "1" and the whole group area
    // even when it also has a felling area.
    if (etaz->VEK == 0) {
        etaz->SetZAL_DRUH("1");
        etaz->SetZAL_P_TAX(lhc.AktualniPorostniSkupinaVzdy()->GetPlocha());
    }
}

// Areas below 0.001 count as none, while volumes must be exactly 0 and the texts empty. A null row
// collection means no afforestation. The PRO_ values are not considered.
bool BezZasahu(TEtaz& etaz) {
    TZalesneniMN* radky = etaz.ZalesneniMNKdyzJe();
    return etaz.TV_P < 0.001 && etaz.TO_P < 0.001 && etaz.GetEtaz_TV() == 0 && etaz.GetEtaz_TO() == 0 &&
           etaz.TO_NAL.empty() && etaz.GetTO_ZPUSOB().empty() && etaz.TO_DUVOD.empty() && etaz.GetZAL_P_TAX() < 0.001 &&
           (!radky || radky->GetCount() == 0);
}

// Clears thinning, felling and afforestation in the storey and all its species; the PRO_ values
// are not touched here.
void ZrusZasahy(TEtaz& etaz) {
    etaz.TV_P = 0;
    etaz.TV_POC = 0;
    NaVypoctene(&etaz, {"TV_P", "TV_POC", "TV_NAL"});
    for (TDrevina* d : DrevinyEtaze(etaz)) {
        d->SetBylEditovan(true);
        d->SetDR_TV(0);
        d->N_ProcentoTV = 0;
        d->SetN_ObjemHaTV(0);
        NaVypoctene(d, {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"});
    }
    etaz.TO_P = 0;
    NaVypoctene(&etaz, {"TO_P_TAX", "TO_ZPUSOB", "TO_NAL"});
    for (TDrevina* d : DrevinyEtaze(etaz)) {
        if (d->DR_TO != 0) d->SetBylEditovan(true);
        d->SetDR_TO(0);
        NaVypoctene(d, {"DR_TO"});
    }
    etaz.ZrusZalesneni();
    etaz.SetBylEditovan(true);
}

void ZeptejZrusZasahy(TLHCPrezCele&, TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazKdyzJe();
    if (!etaz) return;
    // The question is asked only when something would be lost; an answer other than yes leaves
    // everything as it was. The new proposal is a separate action, NavrhniZasahDlePHS, and has to
    // run after this one, which would wipe it.
    if (!BezZasahu(*etaz) &&
        !PolozDotaz({"Dotaz", "V etáži už je hospodářský zásah.", "Mám jej zrušit a navrhnout dle PHS?", ""}).Ano)
        return;
    ZrusZasahy(*etaz);
}

void NavrhniZasahDlePHS(TLHCPrezCele& f, TLHC& lhc) {
    const std::string zasah = lhc.AktualniEtazVzdy()->GetzasahDlePHS();
    // The first two codes must match exactly, while any code beginning with "t" means felling.
    // Other codes, the empty one included, propose nothing.
    if (zasah == "p1")
        NavrhniPror(f, lhc);
    else if (zasah == "v10")
        NavrhniTVDleVyhl(f, lhc);
    else if (zasah.starts_with("t"))
        NavrhniTO(f, lhc);
}

// Management set ------------------------------------------------------------------------------

// Step 2: a condition that fails is shown and counts as not holding.
void HSBezDrevin(TLHCPrezCele& f, TEtaz& etaz, const std::vector<TSpecPodHSPhs*>& radky) {
    for (TSpecPodHSPhs* radek : radky) {
        bool plati = false;
        // The error is caught row by row, so the rows after a faulty one are still tried. When
        // several hold, the last one sets HS.
        try {
            plati = PlatiNaFasade(f, radek->PodminHS);
        } catch (...) {
            HlaskaSPipanim("chyba v podmínce " + radek->PodminHS);
        }
        if (plati) etaz.HS = RetezecNaCele(radek->UrciHS);
    }
}

// The rows whose conditions hold for the current species (and damage row).
std::vector<TSpecPodHSPhs*> PlatneRadky(TLHCPrezCele& f, const std::vector<TSpecPodHSPhs*>& radky) {
    std::vector<TSpecPodHSPhs*> plati;
    for (TSpecPodHSPhs* radek : radky)
        if (PlatiNaFasade(f, radek->PodminHS)) plati.push_back(radek);
    return plati;
}

// Step 3: the species' shares summed by the rows their conditions meet, then the set of the row
// whose minimum share is exceeded, else of the largest share of at least 50.
void HSDleDrevin(TLHCPrezCele& f, TEtaz& etaz, const std::vector<TSpecPodHSPhs*>& radky) {
    // The sums are kept in the code list rows themselves, which outlast this call, so they must be
    // cleared before each run.
    for (TSpecPodHSPhs* radek : radky) radek->ZastoupHS = 0;
    TDrevinaMN* dreviny = etaz.GetDrevinaMN();
    for (TDrevina* d : DrevinyEtaze(etaz)) {
        dreviny->SetAktualniPrvek(d);
        TPoskozeniMN* poskozeni = d->PoskozeniMN();
        std::vector<TSpecPodHSPhs*> plati;
        if (poskozeni->GetCount() == 0) {
            plati = PlatneRadky(f, radky);
        } else {
            // Damage rows are tried in order until one meets at least one condition, and the rest
            // are ignored. The species' share is thus added at most once to a row, however many
            // damage rows it has.
            for (TPoskozeni* p : poskozeni->Prvky<TPoskozeni>()) {
                poskozeni->SetAktualniPrvek(p);
                plati = PlatneRadky(f, radky);
                if (!plati.empty()) break;
            }
        }
        for (TSpecPodHSPhs* radek : plati) radek->ZastoupHS += d->ZAST;
    }
    // Also protects radky.front() below, which needs at least one row.
    if (radky.empty()) return;
    bool urceno = false;
    for (TSpecPodHSPhs* radek : radky)
        if (RetezecNaReal(radek->MinZastoupHS) < radek->ZastoupHS) {
            etaz.HS = RetezecNaCele(radek->UrciHS);
            urceno = true;
        }
    if (urceno) return;
    TSpecPodHSPhs* nejvetsi = radky.front();
    for (TSpecPodHSPhs* radek : radky)
        if (radek->ZastoupHS > nejvetsi->ZastoupHS) nejvetsi = radek;
    if (nejvetsi->ZastoupHS >= 50) etaz.HS = RetezecNaCele(nejvetsi->UrciHS);
}

void VypoctiHospSoub(TLHCPrezCele& f, TLHC& lhc) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    const std::int32_t stary = etaz->HS;
    // Step 1 gives the set that remains when no row of the table decides. The old one is kept for
    // the comparison and for restoring it.
    etaz->HS = etaz->GetHSdleKLEWinNas();
    TCiselQuira* kontejner = KontejnerEtaze(*etaz);
    TSpecPodHSPhsMN* tabulka = kontejner ? kontejner->GetSpecPodHSPhsMN() : nullptr;
    const std::vector<TSpecPodHSPhs*> radky =
        tabulka ? tabulka->Prvky<TSpecPodHSPhs>() : std::vector<TSpecPodHSPhs*>{};
    if (etaz->GetDrevinaMN()->GetCount() == 0)
        HSBezDrevin(f, *etaz, radky);
    else
        HSDleDrevin(f, *etaz, radky);
    // An unchanged set ends here, without marking the storey as edited and without a question.
    if (etaz->HS == stary) return;
    etaz->SetBylEditovan(true);
    // An unmarked cell takes the new set silently; only a marked one is put to the user.
    if (!JeOznacenePolicko(etaz, "HS")) return;
    const std::string s = rtl::IntToStr(stary), hs = rtl::IntToStr(etaz->HS);
    TDotaz dotaz{"Dotaz na změnu hospodářského souboru.",
                 "Hospodářský soubor " + s + " byl zadán ručně, ale dle KleWin zde má být soubor " + hs + ".",
                 "Ma se soubor " + s + " přepsat na " + hs + "?", ""};
    dotaz.FokusAno = true;
    // Yes keeps the new set and recolours the cell, any other answer puts the old number back. The
    // storey stays marked as edited in both cases.
    if (PolozDotaz(dotaz).Ano)
        NastavBarvuPolicka(etaz, "HS", clYellow);
    else
        etaz->HS = stary;
}

struct TNavrh {
    const char* vlastnost;
    void (*navrh)(TLHCPrezCele&, TLHC&);
};

// A new proposal needs only a row here: the text becomes the name of the action and the name used
// when the unit is missing.
constexpr TNavrh kNavrhy[] = {
    {"NavrhniTVPuv", &NavrhniTVPuv},
    {"NavrhniJenKubikyTVTabul", &NavrhniJenKubikyTVTabul},
    {"NavrhniKubikyTVTabulVynechModre", &NavrhniKubikyTVTabulVynechModre},
    {"NavrhniJenKubikyTVTabulVyhledy", &NavrhniJenKubikyTVTabulVyhledy},
    {"NavrhniTVDleVyhl", &NavrhniTVDleVyhl},
    {"NavrhniTVDleVyhlPuv", &NavrhniTVDleVyhlPuv},
    {"NavrhniTVJenPlochu", &NavrhniTVJenPlochu},
    {"NavrhniPror", &NavrhniPror},
    {"NavrhniTO", &NavrhniTO},
    {"NavrhniZalesneni", &NavrhniZalesneni},
    {"ZeptejZrusZasahy", &ZeptejZrusZasahy},
    {"NavrhniZasahDlePHS", &NavrhniZasahDlePHS},
    {"VypoctiHospSoub", &VypoctiHospSoub},
};

}  // namespace

void PublikujNavrhy(TPrezPublisher& p) {
    for (const TNavrh& n : kNavrhy) {
        const std::string jmeno = n.vlastnost;
        // The unit is fetched when the action runs, before the proposal starts, so a facade
        // without one raises with nothing changed.
        p.Action(n.vlastnost, [jmeno, navrh = n.navrh](TLHCPrezCele& f) { navrh(f, f.Jednotka(jmeno)); });
    }
}
