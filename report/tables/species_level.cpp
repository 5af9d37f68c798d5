// The species level of pass 2: stocks, fellings and area shares of one species into table 3's
// species rows, the category record, the felling indicators, the table-2 block and the rotation
// entry; the model regeneration felling and the five model thinning volumes; the check table
// PROBPROC.DB.
#include <algorithm>
#include <vector>

#include "forest_model/areal_elements.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/world/messages.h"
#include "platform/db/table.h"
#include "platform/db/table_data.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/table1_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/table3_data.h"
#include "report/tables/table4_data.h"
#include "report/tables/walk.h"

namespace {

// ZapisProbProc looks these fields up by name and cuts each text to the size given here, so a size
// changed here changes what is kept.
const std::vector<db::TFieldDef> kPoleProbProc = {
    {"LHC_KOD", db::TFieldType::ftString, 6},    {"ODD", db::TFieldType::ftInteger, 0},
    {"DIL", db::TFieldType::ftString, 1},        {"POR", db::TFieldType::ftString, 1},
    {"PSK", db::TFieldType::ftString, 15},       {"ETAZ", db::TFieldType::ftString, 3},
    {"Kat", db::TFieldType::ftString, 3},        {"ZvlSt", db::TFieldType::ftInteger, 0},
    {"EtKat", db::TFieldType::ftString, 6},      {"OdvEtatu", db::TFieldType::ftString, 4},
    {"HS", db::TFieldType::ftString, 4},         {"U", db::TFieldType::ftInteger, 0},
    {"O", db::TFieldType::ftInteger, 0},         {"VEK", db::TFieldType::ftInteger, 0},
    {"VEK_ST", db::TFieldType::ftInteger, 0},    {"ETAZ_PP", db::TFieldType::ftFloat, 0},
    {"DR_ZKR", db::TFieldType::ftString, 3},     {"DR_SPOL", db::TFieldType::ftString, 3},
    {"BONITA", db::TFieldType::ftInteger, 0},    {"PRUM_ZAKM", db::TFieldType::ftFloat, 0},
    {"PRUM_ZAK_E", db::TFieldType::ftFloat, 0},  {"ETAZ_ZAKM", db::TFieldType::ftFloat, 0},
    {"PSK_ZAKM", db::TFieldType::ftFloat, 0},    {"DR_ZAS_CEL", db::TFieldType::ftFloat, 0},
    {"DR_TO", db::TFieldType::ftFloat, 0},       {"PROB_PROC", db::TFieldType::ftFloat, 0},
    {"VYSLEDEK", db::TFieldType::ftFloat, 0},
};

// One species as the steps below read it.
struct TDrevinaFaze2 {
    std::string DR_ZKR;
    // n, from CisloDreviny, picks the detailed row and the growth model; g, from SkupinaDreviny,
    // picks the group row. A zero in either means that no such row is written.
    int n = 0, g = 0;
    // Points into the rows cached by CiselnikDrevin and is not owned here; null when the list
    // lacks the code.
    const TCiselnikDrevin::TRadek* radek = nullptr;
    // a and b are the species' parts of the storey areas ETAZ_PP and ETAZ_PS, cut by its
    // percentage ZAST.
    double Zas = 0, a = 0, b = 0;
    int BON_A = 0, BON_R = 0, DR_TO = 0, DR_TV = 0, TVyb = 0;
};

// Site-class sums of one kind (in or outside the selection forest) of a species row.
struct TBonity {
    // References into the row itself, so PrictiBonitu can serve four sets of fields; the object
    // lives just for the call.
    double &suma, &skutSuma, &vaha, &skutVaha;
};
void PrictiBonitu(TBonity t, int bonita, double a, double b) {
    // A species without a site class adds neither to the sums nor to the weights, so it can't pull
    // a mean down. Class 24 on area 2 and class 30 on area 1 give a sum of 78 and a weight of 3, a
    // mean of 26.
    if (bonita <= 0) return;
    t.suma += bonita * a;
    t.skutSuma += bonita * b;
    t.vaha += a;
    t.skutVaha += b;
}

void PrictiDoRadku(TDrevinaTab& r, const TEtazFaze2& e, const TDrevinaFaze2& d) {
    // With e.V set the amounts go to the _vyb fields alone, and the return keeps them out of the
    // age stages and the ordinary sums below.
    if (e.V) {
        r.Plocha_vyb += d.a;
        r.PlochaSkut_vyb += d.b;
        r.Zasoba_vyb += d.Zas;
        PrictiBonitu({r.Bonita_vybSuma, r.BonitaSkut_vybSuma, r.Bonita_vybVaha, r.BonitaSkut_vybVaha}, d.BON_A, d.a, d.b);
        PrictiBonitu({r.Bonitr_vybSuma, r.BonitrSkut_vybSuma, r.Bonitr_vybVaha, r.BonitrSkut_vybVaha}, d.BON_R, d.a, d.b);
        return;
    }
    r.VS[e.VS17] += d.a;
    r.VSSkut[e.VS17] += d.b;
    r.Zasoba += d.Zas;
    PrictiBonitu({r.BonitaSuma, r.BonitaSkutSuma, r.BonitaVaha, r.BonitaSkutVaha}, d.BON_A, d.a, d.b);
    PrictiBonitu({r.BonitrSuma, r.BonitrSkutSuma, r.BonitrVaha, r.BonitrSkutVaha}, d.BON_R, d.a, d.b);
}

// Steps 3, 5 and 6: the group and the detailed row, each made with its name on first use.
void PrictiDoRadkuTabulky3(TFVypoc& v, const TEtazFaze2& e, TDrevinaFaze2& d) {
    // The look-up comes first because both the group and the row names depend on it. A missing
    // species is reported but still counted: its group is then sought from its number and code
    // alone.
    d.radek = v.CiselnikDrevin->Najdi(v.TabCisDrev, d.DR_ZKR);
    if (!d.radek) v.CiselnikDrevin->Varuj(d.DR_ZKR, "Dřevina " + d.DR_ZKR + " chybí v číselníku dřevin");
    d.g = SkupinaDreviny(d.radek != nullptr, d.radek ? d.radek->CISLO_SLHP : 0, d.n, d.DR_ZKR, VyclenitSouse);
    if (d.radek && (d.g < 1 || d.g > 26)) {
        v.CiselnikDrevin->Varuj(d.DR_ZKR, "Dřevina " + d.DR_ZKR + " má v číselníku dřevin skupinu " +
                                              rtl::IntToStr(d.g) + " mimo 1..26");
        // A group outside the range costs only the group row; the detailed row below is still
        // written, so the two kinds of row can differ in their totals.
        d.g = 0;
    }
    if (d.g > 0) {
        auto& radek = v.Udaje->Drevina(d.g);
        if (!radek) {
            radek = std::make_unique<TDrevinaTab>();
            const auto& kody = v.Dreviny.KodyDrevin;
            // Group numbers start at 1 and the list at 0, so group 1 takes kody[0]. A group past
            // the end of the list is named by the code of the species that first made the row.
            radek->Nazev = static_cast<int>(kody.size()) >= d.g ? kody[d.g - 1] : d.DR_ZKR;
        }
        PrictiDoRadku(*radek, e, d);
    }
    if (d.n > 0) {
        // Detailed rows sit behind the group rows in the same store, so species number n is found
        // at PocetSkupin + n.
        auto& radek = v.Udaje->Drevina(TUdaje::PocetSkupin + d.n);
        if (!radek) {
            radek = std::make_unique<TDrevinaTab>();
            radek->Nazev = rtl::Copy(d.radek ? d.radek->POPIS_CS : d.DR_ZKR, 1, 30);
        }
        PrictiDoRadku(*radek, e, d);
    }
}

// The five model thinning volumes (step 13).
struct TProbirky {
    double P1 = 0, P2 = 0, P3 = 0, P4 = 0, P5 = 0;
    double M3 = 0;
};
// P1, P3 and P4 apply the percentage at the middle of the age stage to three different mean
// stockings; P2 and P5 use the storey's real age with the whole-number stocking of the group and
// of the storey.
TProbirky ModeloveProbirky(TFVypoc& v, const TEtazFaze2& e, const TDrevinaFaze2& d) {
    TProbirky p;
    const TEtaz& etaz = *e.etaz;
    const bool D = e.etat.D;
    const double M1 = v.HSDrevPrIntVek->PrumZakm(e.HS, d.n, e.VS20, D);
    p.M3 = v.HSDrevPrIntVek->PrumZakmEt(e.HS, d.n, e.VS20, D);
    const double M2 = v.HSDrevPrIntVek->PrumZakmSkut(e.HS, d.n, e.VS20, D);
    // The middle of the ten-year stage: stage 5 holds ages 41 to 50, and Am is 45.
    const int Am = 10 * e.VS - 5;
    const double objem = v.T / 10 * d.Zas;
    // Shared by the whole computation: the calls below receive it for the model's name, and
    // ZapisProbProc writes it to DR_SPOL.
    std::string& model = v.ModelProbirky;
    p.P1 = InterpolovaneProcento(d.n, Am, M1, d.BON_A, model) * objem;
    // ProcentoProbirky answers in per cent and is divided by 100, while InterpolovaneProcento is
    // multiplied in undivided. With T at 10, a stock of 200 and 4 per cent, the volume is 8.
    p.P2 = ProcentoProbirky(d.n, etaz.VEK, std::min(e.CelZakm, 10), d.BON_A, model) / 100 * objem;
    p.P3 = InterpolovaneProcento(d.n, Am, p.M3, d.BON_A, model) * objem;
    p.P4 = InterpolovaneProcento(d.n, Am, M2, d.BON_A, model) * objem;
    p.P5 = ProcentoProbirky(d.n, etaz.VEK, std::min(etaz.ZAKM, 10), d.BON_A, model) / 100 * objem;
    return p;
}

void ZapisProbProc(TFVypoc& v, const TEtazFaze2& e, const TDrevinaFaze2& d, double PObn, const TProbirky& p) {
    db::TTable& t = v.TabPrumZakm;
    t.Append();
    // Everything is emptied first, so a field that a condition below passes over stays null
    // instead of holding a stray value.
    for (int i = 0; i < t.FieldCount(); ++i) t.Fields(i).Clear();
    auto text = [&t](const char* pole, const std::string& hodnota) {
        db::TField& f = t.FieldByName(pole);
        f.SetAsString(rtl::Copy(hodnota, 1, f.Size));
    };
    auto cislo = [&t](const char* pole, double hodnota) { t.FieldByName(pole).SetAsFloat(hodnota); };
    auto cele = [&t](const char* pole, int hodnota) { t.FieldByName(pole).SetAsInteger(hodnota); };
    const TEtaz& etaz = *e.etaz;
    text("LHC_KOD", SpoctenyKodLHC);
    cele("ODD", e.oddeleni->ODD);
    text("DIL", e.dilec->DIL);
    text("POR", e.porost->POR);
    text("PSK", e.skupina->PSK);
    text("ETAZ", etaz.ETAZ);
    text("Kat", e.Kat);
    cele("ZvlSt", e.K);
    text("EtKat", NazevRadku(e.etat.R));
    text("OdvEtatu", e.etat.D ? "Ded" : "Ind");
    text("HS", e.HS);
    cele("U", e.Obmyti);
    cele("O", etaz.OBN_DOBA);
    cele("VEK", etaz.VEK);
    cele("VEK_ST", e.VS20);
    cislo("ETAZ_PP", etaz.ETAZ_PP);
    text("DR_ZKR", d.DR_ZKR);
    text("DR_SPOL", v.ModelProbirky);
    cele("BONITA", d.BON_A);
    // Only a species whose thinning was computed has a mean of its own.
    if (PObn <= 0) cislo("PRUM_ZAKM", p.M3);
    cislo("ETAZ_ZAKM", etaz.ZAKM);
    cislo("PSK_ZAKM", e.CelZakm);
    cislo("DR_ZAS_CEL", d.Zas);
    cislo("DR_TO", PObn);
    // A species without stock keeps a null percentage, which also avoids dividing by zero. A
    // thinning of 8 from a stock of 200 is written as 4.
    if (d.Zas > 0) cislo("PROB_PROC", p.P3 / d.Zas * 100);
    cislo("VYSLEDEK", p.P3);
    t.Post();
}

}  // namespace

const TCiselnikDrevin::TRadek* TCiselnikDrevin::Najdi(db::TTable& TabCisDrev, const std::string& DR_ZKR) {
    // The table is read once, on the first call; later changes to it are not seen by this object.
    if (!nacten_) {
        nacten_ = true;
        if (!TabCisDrev.Active()) TabCisDrev.Open();
        // The shipped table pads its codes to three characters.
        for (TabCisDrev.First(); !TabCisDrev.Eof(); TabCisDrev.Next())
            radky_.emplace(rtl::Trim(TabCisDrev.FieldByName("CKod").AsString()),
                           TRadek{TabCisDrev.FieldByName("CISLO_SLHP").AsInteger(),
                                  TabCisDrev.FieldByName("POPIS_CS").AsString(),
                                  TabCisDrev.FieldByName("NKod").AsInteger()});
    }
    // The codes are trimmed on both sides, so "SM" finds the row stored as "SM ".
    const auto it = radky_.find(rtl::Trim(DR_ZKR));
    return it == radky_.end() ? nullptr : &it->second;
}

void TCiselnikDrevin::Varuj(const std::string& DR_ZKR, const std::string& text) {
    // insert succeeds only for a code not yet reported, so a species met in many storeys is warned
    // of once. The code alone decides: a second warning with another text for the same code is
    // dropped.
    if (hlasene_.insert(DR_ZKR).second) WarningLog().Add(TWarning{8, text, "", ""});
}

void PrictiDrevinuFaze2(TFVypoc& v, const TEtazFaze2& e, TDrevina& drevina) {
    const TEtaz& etaz = *e.etaz;
    TZaznam& Z = *e.Z;
    TDrevinaFaze2 d;
    d.DR_ZKR = drevina.GetDR_ZKR();
    d.n = CisloDreviny(d.DR_ZKR, drevina.GetDR_KOD());
    d.Zas = drevina.GetDR_ZAS_CEL();
    // ETAZ_PP of 2 and a ZAST of 30 give an area of 0.6; the next line does the same with ETAZ_PS.
    d.a = etaz.ETAZ_PP / 100 * drevina.ZAST;
    d.b = etaz.ETAZ_PS / 100 * drevina.ZAST;
    d.BON_A = drevina.BON_A;
    d.BON_R = drevina.GetBON_R();
    d.DR_TO = drevina.GetDR_TO();
    d.DR_TV = drevina.GetDR_TV();
    d.TVyb = drevina.GetTVyb();
    // Numbers below 40 add to Zas_Jehl and the others to Zas_List; without a rotation entry the
    // step is skipped.
    if (e.obmytiKat) (d.n < 40 ? e.obmytiKat->Zas_Jehl : e.obmytiKat->Zas_List) += d.Zas;
    PrictiDoRadkuTabulky3(v, e, d);
    Z.Zasoba += d.Zas;

    const std::set<int>& radky = e.radkyDreviny;
    const int R = e.etat.R;
    if (d.DR_TO > 0) {
        Z.Tez_Mytni += d.DR_TO;
        // EtatTO is fed in two ways: rows 0 and 1 take the recorded felling here, rows 3 and 4 the
        // model felling PObn further down, and other rows neither.
        if (R == 0 || R == 1) Z.EtatTO += d.DR_TO;
        for (int r : radky) v.UkazateleTezby[r][e.V ? uzVybTO : uzTOUmis] += d.DR_TO;
    }
    if (d.DR_TV > 0) {
        Z.Tez_Predmyt += d.DR_TV;
        for (int r : radky) v.UkazateleTezby[r][e.V ? uzVybTV : uzTVUmis] += d.DR_TV;
    }
    if (d.TVyb > 0)
        for (int r : radky) v.UkazateleTezby[r][uzVybTVyb] += d.TVyb;

    // Rotation 100, regeneration period 30 and age stage 10 give 50 per cent in PodilObnovy; with
    // T at 10 and a stock of 200, PObn is 100.
    const double PObn = PodilObnovy(e.Obmyti, etaz.OBN_DOBA, e.VS) / 100 * v.T / 10 * d.Zas;
    TProbirky p;
    // Thinning is modelled only where no regeneration felling is due; otherwise p keeps its zeros
    // and the later additions of p change nothing.
    if (PObn <= 0) {
        p = ModeloveProbirky(v, e, d);
        // P1 is added for every storey, the other four only when e.V is not set.
        Z.TVzProcV += p.P1;
        if (!e.V) {
            Z.TVzProc += p.P2;
            Z.TVzProcVEt += p.P3;
            Z.TVzProcVEtSkut += p.P4;
            Z.TVzProcEt += p.P5;
        }
    }
    // The check table is written only while it is open, so the results don't depend on it.
    if (v.TabPrumZakm.Active()) ZapisProbProc(v, e, d, PObn, p);
    if (!e.V) Z.TOzProc += PObn;
    if (R == 3 || R == 4) Z.EtatTO += PObn;

    for (int r : radky) {
        auto& u = v.UkazateleTezby[r];
        // These rows take the stock alone; the continue keeps the age stages and model volumes out
        // of them.
        if (e.V) {
            u[uzVybZasoba] += d.Zas;
            continue;
        }
        // The stock indicators of the age stages lie side by side from uzZasobaVS on, so the stage
        // is simply added to the index.
        u[uzZasobaVS + e.VS20] += d.Zas;
        u[uzTOzProc] += PObn;
        if (PObn <= 0) {
            u[uzTVzProc] += p.P2;
            u[uzTVzProcV] += p.P1;
            u[uzTVzProcEt] += p.P5;
            u[uzTVzProcVEt] += p.P3;
            u[uzTVzProcVEtSkut] += p.P4;
        }
        // Stock at or above the stage e.Ripe is counted here in addition to its age stage above,
        // so the two must not be summed.
        if (e.VS20 >= e.Ripe) u[uzZasMyt] += d.Zas;
    }

    // Nothing from a storey with e.V set reaches table 2.
    if (e.V) return;
    TTabulka2Data& t2 = *v.Tabulka2Data;
    // t2List shifts an index to the same column of the second block; a column used without B is
    // common to both blocks.
    const int c = e.HlKat, s = e.VS17, B = ListnatyTab2(d.n) ? t2List : 0;
    // A storey of age 0 adds no area and no stocking, yet its stock and fellings below still
    // count.
    if (etaz.VEK > 0) {
        // Stocking is summed multiplied by area, so it has to be divided by the area of both
        // blocks together to give a mean: area 2 at stocking 8 adds 16.
        t2.Hodnota(c, s, t2ZakmPP) += d.a * etaz.ZAKM;
        t2.Hodnota(c, s, t2ZakmPS) += d.b * etaz.ZAKM;
        t2.Hodnota(c, s, B + t2PlochaPor) += d.a;
        t2.Hodnota(c, s, B + t2PlochaSkut) += d.b;
    }
    t2.Hodnota(c, s, B + t2Zas) += d.Zas;
    t2.Hodnota(c, s, B + t2TO) += d.DR_TO;
    // The felled area is split by the species' share: a TO_P of 1.5 and a ZAST of 30 give 0.45.
    t2.Hodnota(c, s, t2PlochaTez) += drevina.ZAST * etaz.TO_P / 100;
    t2.Hodnota(c, s, B + t2TV) += d.DR_TV;
}

void TFVypoc::ZalozProbProc() {
    ZalozTabulkuPrumZakm(TabPrumZakm, "PROBPROC", kPoleProbProc);
}

void TFVypoc::ZavriProbProc() {
    TabPrumZakm.Close();
    // Reset after the close, so that the next opening of the table is no longer exclusive.
    TabPrumZakm.Exclusive = false;
}
