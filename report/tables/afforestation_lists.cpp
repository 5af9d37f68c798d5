// TBHolina.DB and TBZalDre.DB, the afforestation the plan prescribes: per storey with
// afforestation rows a head row (where, which kind, how large) followed by one row per species,
// and per species its areas by group of kinds with their shares of the unit's total. "Neu"
// groups are listed like any other.
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/result_table.h"
#include "report/tables/row_fields.h"
#include "report/tables/side_table_data.h"
#include "report/tables/side_tables.h"
#include "report/tables/walk.h"

namespace {
constexpr auto A = db::ftString, I = db::ftInteger, N = db::ftFloat, B = db::ftBoolean;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha, Pod = dexa::TDruhSloupce::Podil;
}  // namespace

// Head rows and species rows share this one layout. A head row fills the place, Zp_zal and
// PlochZal; a species row fills Zp_zal, Drev, Procento and PlochDrev. Platnost is written in both.
const dexa::TDefiniceTabulky kTabulkaHolin{"TBHolina.DB",
                                           {
                                               {"LHC_KOD", I, 0, Txt},
                                               {"LHC_NAZ", A, 80, Txt},
                                               {"Odd", I, 0, Txt},
                                               {"Dil", A, 1, Txt},
                                               {"Por", A, 1, Txt},
                                               {"Skup", A, 12, Txt},
                                               {"Zp_zal", I, 0, Txt},
                                               {"PlochZal", N, 0, Plo},
                                               {"Drev", A, 4, Txt},
                                               {"Procento", I, 0, Txt},
                                               {"PlochDrev", N, 0, Plo},
                                               {"Platnost", A, 12, Txt},
                                               {"StareOzn", A, 30, Txt},
                                           }};

// One row per species abbreviation for the whole unit. The areas grow while the compartments are
// walked; the four shares stay 0 until DokonciZalesneni knows the totals.
const dexa::TDefiniceTabulky kTabulkaZalesneniDrevin{"TBZalDre.DB",
                                                     {
                                                         {"DREV", A, 4, Txt},
                                                         {"LHC_KOD", I, 0, Txt},
                                                         {"LHC_NAZ", A, 80, Txt},
                                                         {"PlochHol", N, 0, Plo},
                                                         {"PlochVyl", N, 0, Plo},
                                                         {"PlochTez", N, 0, Plo},
                                                         {"PlochCel", N, 0, Plo},
                                                         {"Platnost", A, 12, Txt},
                                                         {"Jehl", B, 0, Txt},
                                                         {"Kod", I, 0, Txt},
                                                         {"ProcPloHol", N, 0, Pod},
                                                         {"ProcPloVyl", N, 0, Pod},
                                                         {"ProcPloTez", N, 0, Pod},
                                                         {"ProcPloCel", N, 0, Pod},
                                                     }};

namespace {

// The area of a group of kinds and its share, in TBZalDre.DB; the total (every kind) last.
struct TSkupinaDruhu {
    const char* Plocha;
    const char* Procento;
};
const TSkupinaDruhu kHolina{"PlochHol", "ProcPloHol"}, kVylepseni{"PlochVyl", "ProcPloVyl"},
    kZTezby{"PlochTez", "ProcPloTez"}, kCelkem{"PlochCel", "ProcPloCel"};
// The position here is also the index into the sums of DokonciZalesneni, so both follow one order.
const TSkupinaDruhu* const kSkupiny[] = {&kHolina, &kVylepseni, &kZTezby, &kCelkem};

// The group of a kind code; nil for a kind outside the groups (counted in the total only).
const TSkupinaDruhu* SkupinaDruhu(int druh) {
    // Because other kinds reach the total alone, PlochHol, PlochVyl and PlochTez may add up to
    // less than PlochCel: 1 ha of kind 7 raises only PlochCel.
    switch (druh) {
        case 1: case 4: case 6: return &kHolina;
        case 2: return &kVylepseni;
        case 3: case 5: return &kZTezby;
        default: return nullptr;
    }
}

// A kind as a whole number ("03" is 3); 0 when empty or no number.
int KodDruhu(const std::string& ZAL_DRUH) { return rtl::StrToIntDef(rtl::Trim(ZAL_DRUH), 0); }

// What a row's species code gives: the abbreviation in the report language, the species number
// and whether it is a conifer.
struct TDrevinaZalesneni {
    std::string Zkratka;
    int Kod = 0;
    bool Jehl = false;
};

// A code missing from the code table or from the Czech abbreviations stays itself, without a
// number, with one warning a run; an empty code gathers under an empty abbreviation.
TDrevinaZalesneni DrevinaZalesneni(TFVypoc& v, const std::string& Kod) {
    if (Kod.empty()) return {};
    const TCiselnikDrevin::TRadek* radek = v.CiselnikDrevin ? v.CiselnikDrevin->Najdi(v.TabCisDrev, Kod) : nullptr;
    // The match runs over the Czech abbreviations even for a German report, since the row's code
    // is compared with them. The first match wins.
    const auto& ceske = v.Dreviny.ZkratkyDrevin[0];
    int poradi = -1;
    for (int i = 0; i < static_cast<int>(ceske.size()) && poradi < 0; ++i)
        if (rtl::Trim(ceske[i]) == Kod) poradi = i;
    if (!radek || poradi < 0) {
        if (v.CiselnikDrevin) v.CiselnikDrevin->Varuj(Kod, "Dřevina " + Kod + " chybí v číselníku dřevin");
        return {Kod, 0, false};
    }
    // The position found in the Czech list is used in the German one too, so the two lists must
    // stay parallel.
    const auto& zkratky = v.Dreviny.ZkratkyDrevin[Nemecky ? 1 : 0];
    const int cislo = radek->NKOD;
    // Numbers below 40 and the number 99 count as conifers: 39 does, 40 does not.
    return {rtl::Trim(zkratky[poradi]), cislo, cislo < 40 || cislo == 99};
}

}  // namespace

void TFVypoc::ZalozTabulkyZalesneni() {
    TabHolina.Close();
    TabHolina.DatabaseName = AdresarTabulek;
    ZalozSdilenouTabulku(TabHolina, kTabulkaHolin);
    TabZalDrev.Close();
    TabZalDrev.DatabaseName = AdresarTabulek;
    ZalozVysledkovouTabulku(TabZalDrev, kTabulkaZalesneniDrevin);
    // The key is over DREV, the value ZapisZalesneni hands to FindKey, so it has to exist before
    // the table is opened for the walk.
    UzavriSKlicem(TabZalDrev, "ahoj", "DREV");
    OtevriSdilenyVysledek(TabZalDrev);
}

// Goes through a storey's rows twice. The first pass adds the areas to the species rows of
// TabZalDrev and notes what each code gave; the second writes the species rows of TabHolina behind
// their head row. A storey without afforestation rows leaves no trace in either table.
void TFVypoc::ZapisZalesneni() {
    TOddeleni* oddeleni = AktualniOddeleni();
    if (!oddeleni) return;
    const std::string platnost = PlatnostVypoctu();
    TPoleRadku poleDrev(TabZalDrev), poleHol(TabHolina);
    ProjdiEtazeOddeleni(*oddeleni, true, [&](const TEtazSeznamu& e) {
        TEtaz& etaz = e.etaz;
        TZalesneniMN* radky = etaz.ZalesneniMNKdyzJe();
        if (!radky || radky->GetCount() == 0) return;
        const double plochaEtaze = etaz.GetZAL_P();
        std::vector<TDrevinaZalesneni> dreviny;
        for (int i = 0; i < radky->GetCount(); ++i) {
            TZalesneni& z = *etaz.ZalesneniIndexem(i);
            // An entry is added for every row, unknown and empty codes included, so that
            // dreviny[i] belongs to row i in the second pass. The reference holds only until the
            // next emplace_back, which may move the vector's elements; it is bound anew in each
            // round.
            const TDrevinaZalesneni& d = dreviny.emplace_back(DrevinaZalesneni(*this, rtl::Trim(z.ZAL_DR)));
            if (!TabZalDrev.FindKey({db::Value(d.Zkratka)})) {
                PridejPrazdnyRadek(TabZalDrev);
                poleDrev("Platnost").SetAsString(platnost);
                NastavCeleCislo(poleDrev("LHC_KOD"), SpoctenyKodLHC);
                poleDrev("LHC_NAZ").SetAsString(SpoctenyNazevLHC);
                poleDrev("DREV").SetAsString(d.Zkratka);
                poleDrev("Kod").SetAsInteger(d.Kod);
                poleDrev("Jehl").SetAsBoolean(d.Jehl);
                // The areas are added to by reading the field back, so they start from 0 and not
                // from an empty field. The shares need the 0 as well, because DokonciZalesneni
                // skips a group whose total is 0.
                for (const TSkupinaDruhu* s : kSkupiny) {
                    poleDrev(s->Plocha).SetAsFloat(0);
                    poleDrev(s->Procento).SetAsFloat(0);
                }
                TabZalDrev.Post();
                // The new row is looked up again so that the Edit below works on it, just as it
                // does for a species found at once.
                TabZalDrev.FindKey({db::Value(d.Zkratka)});
            }
            TabZalDrev.Edit();
            // The running sum lives in the table itself and so carries over storeys and
            // compartments. Rows of 0.30 and 0.20 ha of kind 1 and 0.10 ha of kind 2 give PlochHol
            // 0.50, PlochVyl 0.10 and PlochCel 0.60.
            auto pricti = [&](const char* pole) {
                db::TField& f = poleDrev(pole);
                f.SetAsFloat(f.AsFloat() + z.ZAL_P);
            };
            if (const TSkupinaDruhu* s = SkupinaDruhu(KodDruhu(z.ZAL_DRUH))) pricti(s->Plocha);
            pricti(kCelkem.Plocha);
            TabZalDrev.Post();
        }
        PridejPrazdnyRadek(TabHolina);
        poleHol("Platnost").SetAsString(platnost);
        NastavCeleCislo(poleHol("LHC_KOD"), SpoctenyKodLHC);
        poleHol("LHC_NAZ").SetAsString(SpoctenyNazevLHC);
        poleHol("Odd").SetAsInteger(oddeleni->ODD);
        poleHol("Dil").SetAsString(e.dilec.DIL);
        poleHol("Por").SetAsString(e.porost.POR);
        poleHol("Skup").SetAsString(e.skupina.PSK);
        // The storey's kind falls back to its first row's.
        poleHol("Zp_zal").SetAsInteger(KodDruhu(etaz.GetZAL_DRUH()));
        poleHol("PlochZal").SetAsFloat(plochaEtaze);
        poleHol("StareOzn").SetAsString(e.skupina.StareOzn);
        TabHolina.Post();
        for (int i = 0; i < radky->GetCount(); ++i) {
            TZalesneni& z = *etaz.ZalesneniIndexem(i);
            // A species row carries no compartment, stand or group. It is tied to its storey only
            // by following the head row, so the order of these appends must be kept.
            PridejPrazdnyRadek(TabHolina);
            poleHol("Platnost").SetAsString(platnost);
            poleHol("Zp_zal").SetAsInteger(KodDruhu(z.ZAL_DRUH));
            poleHol("Drev").SetAsString(dreviny[i].Zkratka);
            poleHol("Procento").SetAsInteger(z.ZAL_DR_P);
            poleHol("PlochDrev").SetAsFloat(z.ZAL_P);
            TabHolina.Post();
        }
    });
}

void TFVypoc::DokonciZalesneni() {
    TabZalDrev.FlushBuffers();
    TabHolina.Close();
    // Empties the abbreviations DrevinaZalesneni searches, so this method has to run after the
    // last ZapisZalesneni; a later call would find no species.
    for (auto& z : Dreviny.ZkratkyDrevin) z = {};
    double soucty[4] = {};
    // The shares need the totals of the whole table, hence one pass to add up and a second to
    // divide.
    for (TabZalDrev.First(); !TabZalDrev.Eof(); TabZalDrev.Next())
        for (int k = 0; k < 4; ++k) soucty[k] += TabZalDrev.FieldByName(kSkupiny[k]->Plocha).AsFloat();
    for (TabZalDrev.First(); !TabZalDrev.Eof(); TabZalDrev.Next()) {
        TabZalDrev.Edit();
        // Each group is divided by its own total: a species with 2 ha of a group's 8 ha gets 25. A
        // group without area keeps the 0 it was created with. DREV is not touched, so the edits
        // leave the key order alone during the pass.
        for (int k = 0; k < 4; ++k)
            if (soucty[k] > 0)
                TabZalDrev.FieldByName(kSkupiny[k]->Procento)
                    .SetAsFloat(TabZalDrev.FieldByName(kSkupiny[k]->Plocha).AsFloat() / soucty[k] * 100);
        TabZalDrev.Post();
    }
    TabZalDrev.Close();
}
