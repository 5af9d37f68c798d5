// The visits of the computation's two passes on compartments built in code, with a small species
// code table: selection forest, indicator rows, rotation of 0, the felling-ripe stage, thinning
// areas counted once, "Neu" groups, owners and non-stocked land, species numbers, groups and
// names, the table-2 block, the management-set switch and PROBPROC.DB.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "code_tables/code_list_container.h"
#include "code_tables/code_tables.h"
#include "code_tables/management_sets.h"
#include "code_tables/tests/code_table_dir.h"
#include "data_sources/forest_unit.h"
#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "framework/world/messages.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/table1_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/table3_data.h"
#include "report/tables/table4_data.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/run_fixture.h"
#include "test_support/forest_unit.h"
#include "test_support/memory_tables.h"
#include "test_support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using run_test::Radky;
using Strs = std::vector<std::string>;

// A computation form that records what pass 1 hands the recapitulation.
class TVypocSRekapitulaci : public TFVypoc {
public:
    Strs haky;
    void VyberPorost(int d, int p) override { Zapis("VyberPorost", {d, p}); }
    void SectiPlochuSkupiny(int d, int p, int s) override { Zapis("SectiPlochuSkupiny", {d, p, s}); }
    void SectiEtaz(int d, int p, int s, int e) override { Zapis("SectiEtaz", {d, p, s, e}); }
    void SectiDrevinu(int d, int p, int s, int e, int i) override { Zapis("SectiDrevinu", {d, p, s, e, i}); }
    void SectiZalesneni(int d, int p, int s, int e, int i) override { Zapis("SectiZalesneni", {d, p, s, e, i}); }

private:
    void Zapis(const std::string& hak, std::initializer_list<int> indexy) {
        std::string u = hak;
        for (int i : indexy) u += " " + std::to_string(i);
        haky.push_back(u);
    }
};

struct Pruchod : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    code_tables_test::TSlozkaProgramu programy;
    ui::ScriptedServices ui;
    TWarningCapture varovani;
    testsupport::MemoryDatabase tabulky;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    std::unique_ptr<TVypocSRekapitulaci> vypoc;

    void SetUp() override {
        ObnovStavModelu();
        ObnovStavSestav();
        FNastVyp = TNastaveniVypoctu();
        VyclenitSouse = true;
        AdresarProgramu = fs::path(programy.Cesta("")).parent_path().parent_path().string() + "/";
        // The model knows one code more than the computation's species table, and 120 for "KR".
        celek.GetCiselnik()->NastavTabulku(
            "tb_DrevCis", tabulky.Table("tb_DrevCis", {{"CKOD", db::ftString, 3}, {"NKOD", db::ftString, 5}},
                                        {{"SM ", "1"}, {"BK ", "50"}, {"DBB", "45"}, {"JRO", "15"}, {"KR ", "120"},
                                         {"SOU", "99"}, {"XX1", "30"}, {"XXX", "77"}}));
        programy.Tabulka("Cis_drev.DB",
                         {{"CKod", db::ftString, 3}, {"NKod", db::ftInteger}, {"CISLO_SLHP", db::ftInteger},
                          {"POPIS_CS", db::ftString, 30}},
                         "CKod",
                         {{"BK ", 50, 13, "buk lesní"}, {"DBB", 45, 12, "dub bahenní"}, {"JRO", 15, 3, "jeřáb ptačí"},
                          {"KR ", 98, 25, "keř"}, {"SM ", 1, 1, "smrk ztepilý"}, {"SOU", 99, 9, "souše"},
                          {"XX1", 30, 40, "mimo skupiny"}});
        NovyVypocet();
    }
    void TearDown() override {
        vypoc.reset();
        ObnovStavSestav();
        FNastVyp = TNastaveniVypoctu();
        ObnovStavModelu();
    }
    // A fresh form with empty accumulators, as a run has them at pass 1.
    void NovyVypocet() {
        vypoc.reset();
        vypoc = std::make_unique<TVypocSRekapitulaci>();
        vypoc->TabCisDrev.DatabaseName = "";
        vypoc->TabCisDrev.TableName = programy.Cesta("Cis_drev.DB");
        NaplnDreviny(vypoc->Dreviny, vypoc->TabCisDrev, false, VyclenitSouse);
        vypoc->ZalozAkumulatory();
        vypoc->T = 10;
        SpoctenyKodLHC = "101";
    }

    // Stands 1..n of sub-compartment "a", each with a group of these storeys of these species:
    // category "10", owner kind 1, a group of 2 ha, storeys of 2 ha (1.8 actual), rotation 100,
    // regeneration period 20, age 50, stocking 8, management set 245; species share the storey
    // equally, each 200 m3 and site class 24.
    void Postav(int porostu, Strs dreviny, Strs etaze = {"1"}) {
        testsupport::TRozmery r = testsupport::JednaSkupina(std::move(dreviny));
        r.porostuVDilci = porostu;
        r.etaze = std::move(etaze);
        testsupport::PostavJednotku(*lhc, r);
        for (int p = 0; p < porostu; ++p) {
            Kategorie(p, {"10"});
            Porost(p).MAJ_DRUH = 1;
            Skupina(p).Plocha = 2.0;
            for (int e = 0; e < Skupina(p).GetEtazMN()->GetCount(); ++e) {
                TEtaz& et = Etaz(p, e);
                et.ETAZ_PP = 2.0;
                et.ETAZ_PS = 1.8;
                et.OBMYTI = 100;
                et.OBN_DOBA = 20;
                et.VEK = 50;
                et.ZAKM = 8;
                et.HS = 245;
                const int n = et.GetDrevinaMN()->GetCount();
                for (int d = 0; d < n; ++d) {
                    et.DrevinaIndexem(d)->ZAST = 100 / n;
                    et.DrevinaIndexem(d)->DR_ZAS_CEL = 200;
                    et.DrevinaIndexem(d)->BON_A = 24;
                }
            }
        }
    }
    void Kategorie(int p, const Strs& kody) {
        TKategorie1MN* mn = Porost(p).GetKategorie1MN();
        mn->FreeAll();
        for (const auto& k : kody) {
            auto* prvek = new TKategorie1();
            prvek->KATEGORIE = k;
            mn->SetNextElement(prvek);
        }
    }
    TOddeleni& Oddeleni() { return *lhc->GetOddeleni(); }
    TPorost& Porost(int p) { return *Oddeleni().DilecIndexem(0)->PorostIndexem(p); }
    TPorostniSkupina& Skupina(int p, int s = 0) { return *Porost(p).PorostniSkupinaIndexem(s); }
    TEtaz& Etaz(int p, int e = 0) { return *Skupina(p).EtazIndexem(e); }
    TDrevina& Drevina(int p, int d = 0, int e = 0) { return *Etaz(p, e).DrevinaIndexem(d); }

    void Faze1() {
        for (int p = 0; p < Oddeleni().DilecIndexem(0)->GetPorostMN()->GetCount(); ++p)
            vypoc->NavstivPorostFaze1(Oddeleni(), 0, p, Porost(p));
    }
    void Faze2() {
        for (int p = 0; p < Oddeleni().DilecIndexem(0)->GetPorostMN()->GetCount(); ++p)
            vypoc->NavstivPorostFaze2(Oddeleni(), 0, p, Porost(p));
    }
    void ObeFaze() {
        Faze1();
        Faze2();
    }
    TZaznam& Z(const std::string& kod) {
        for (auto& [k, z] : *vypoc->SeznamKategorii)
            if (k == kod) return *z;
        throw std::runtime_error("no category " + kod);
    }
    double U(int radek, int prvek) const { return vypoc->UkazateleTezby[radek][prvek]; }
    // The rows of the indicator block holding anything in the element.
    std::set<int> RadkySHodnotou(int prvek) const {
        std::set<int> out;
        for (int r = 0; r < 11; ++r)
            if (U(r, prvek) != 0) out.insert(r);
        return out;
    }
    TDrevinaTab* Radek3(int i) { return vypoc->Udaje->Drevina(i).get(); }
    double T2(int c, int s, int k) { return vypoc->Tabulka2Data->Hodnota(c, s, k); }
    double SoucetT2() const {
        const auto& p = vypoc->Tabulka2Data->Prvky;
        return std::accumulate(p.begin(), p.end(), 0.0);
    }
};

TEST_F(Pruchod, ASelectionForestStandCountsInductiveInPass1AndOnlyAsSelectionForestInPass2) {
    Postav(2, {"SM"});
    Porost(0).Vyb_Les = "A";
    Etaz(0).ZAKM = 9;
    Kategorie(1, {"31a"});  // deductive, same set, species and stage
    Etaz(1).ZAKM = 7;
    Faze1();
    EXPECT_TRUE(JeVybernyLes);
    EXPECT_DOUBLE_EQ(vypoc->HSDrevPrIntVek->PrumZakmEt("245", 1, 5, false), 9);
    EXPECT_DOUBLE_EQ(vypoc->HSDrevPrIntVek->PrumZakmEt("245", 1, 5, true), 7);
    Faze2();

    // Row 0 (main category 1, no status, D kept) takes it as selection forest only.
    EXPECT_DOUBLE_EQ(U(0, uzVybPlocha), 2.0);
    EXPECT_DOUBLE_EQ(U(0, uzVybPlochaSkut), 1.8);
    EXPECT_DOUBLE_EQ(U(0, uzVybZasoba), 200);
    EXPECT_EQ(U(0, uzPlochaVS + 5), 0);
    EXPECT_EQ(U(0, uzZasobaVS + 5), 0);
    // Only the other stand reaches the rotation groups, the rotation list and table 2.
    ASSERT_EQ(vypoc->SkupinyObmyti->size(), 1u);
    EXPECT_DOUBLE_EQ(vypoc->SkupinyObmyti->front()->Plocha[0], 2.0);
    ASSERT_EQ(vypoc->SeznamObmytiKat->size(), 1u);
    EXPECT_EQ(vypoc->SeznamObmytiKat->begin()->first, "3100");
    for (int s = 1; s <= 17; ++s)
        for (int k = 0; k < 15; ++k) EXPECT_EQ(T2(1, s, k), 0) << s << " " << k;

    // Its species: the thinning at the mean group stocking of the deductive cell (7: 2 % of
    // 200 m3 over the decade), nothing else.
    const TZaznam& z = Z("10");
    EXPECT_DOUBLE_EQ(z.TVzProcV, 4.0);
    EXPECT_EQ(z.TVzProc, 0);
    EXPECT_EQ(z.TVzProcEt, 0);
    EXPECT_EQ(z.TVzProcVEt, 0);
    EXPECT_EQ(z.TVzProcVEtSkut, 0);
    EXPECT_EQ(z.TOzProc, 0);
    EXPECT_DOUBLE_EQ(z.Plocha, 2.0);
    EXPECT_DOUBLE_EQ(z.Zasoba, 200);
    EXPECT_GT(Z("31a").TVzProcEt, 0);
    ASSERT_NE(Radek3(28), nullptr);
    EXPECT_EQ(Radek3(28)->Nazev, "smrk ztepilý");
    EXPECT_DOUBLE_EQ(Radek3(28)->Plocha_vyb, 2.0);
    EXPECT_DOUBLE_EQ(Radek3(28)->Zasoba_vyb, 200);
    EXPECT_DOUBLE_EQ(Radek3(28)->VS[5], 2.0);  // the other stand
    EXPECT_DOUBLE_EQ(Radek3(28)->Zasoba, 200);
    ASSERT_NE(Radek3(1), nullptr);
    EXPECT_EQ(Radek3(1)->Nazev, "SM");
}

TEST_F(Pruchod, AProtectiveGroupWithStatusAddsItsStoreysToThreeRowsAndItsSpeciesToTwo) {
    Postav(1, {"SM"});
    Kategorie(0, {"21a"});
    Skupina(0).CHKO_Z_KOD = 1;
    Skupina(0).NahradKody(TLesniPlosnyPrvek::sadaNPR, "5", "$");
    Porost(0).SetLES_OBL("40");
    Skupina(0).LLES_URAD = 1501;
    ObeFaze();
    EXPECT_EQ(RadkySHodnotou(uzPlochaVS + 5), (std::set<int>{3, 8, 10}));
    EXPECT_EQ(RadkySHodnotou(uzSumaObmPP), (std::set<int>{3, 8, 10}));
    EXPECT_EQ(RadkySHodnotou(uzZasobaVS + 5), (std::set<int>{3, 8}));
    EXPECT_DOUBLE_EQ(U(8, uzNPasHa), 2.0 / 100 * 10);
    EXPECT_DOUBLE_EQ(U(3, uzSumaObnDPS), 20 * 1.8);
    EXPECT_DOUBLE_EQ(Z("21a").Stat, 2.0);
    EXPECT_EQ(T2(2, 5, t2EtazPP), 2.0);
    ASSERT_EQ(vypoc->SeznamOblasti->Count(), 1);
    EXPECT_EQ(vypoc->SeznamOblasti->Strings(0), Porost(0).GetLES_OBL());
    ASSERT_EQ(vypoc->SeznamUradu->Count(), 1);
    EXPECT_EQ(vypoc->SeznamUradu->Strings(0), "1501");
    EXPECT_DOUBLE_EQ(vypoc->SeznamUradu->Objects(0).Plocha, 2.0);
}

TEST_F(Pruchod, ARotationOfZeroIsReportedAndCountsAs100) {
    Postav(1, {"SM"});
    Etaz(0).OBMYTI = 0;
    ObeFaze();
    const std::string text = "V etáži 12" + Oddeleni().DilecIndexem(0)->DIL + Porost(0).POR + Skupina(0).PSK +
                             Etaz(0).ETAZ + " je chybný údaj obmýtí = 0!!!  Prozatím se použije 100.";
    EXPECT_EQ(ui.Texts(), Strs{text});
    ASSERT_EQ(vypoc->SkupinyObmyti->size(), 1u);
    EXPECT_EQ(vypoc->SkupinyObmyti->front()->Klic, 10020);
    EXPECT_EQ(vypoc->SeznamObmytiKat->count("1100"), 1u);
    EXPECT_DOUBLE_EQ(U(0, uzSumaObmPP), 200);
}

TEST_F(Pruchod, TheFellingRipeStageCountsFromRotationLessHalfThePeriod) {
    Postav(1, {"SM"}, {"1", "2"});
    for (int e : {0, 1}) Etaz(0, e).OBN_DOBA = 30;
    Etaz(0, 0).VEK = 81;
    Etaz(0, 0).ETAZ_PP = 1.5;
    Etaz(0, 1).VEK = 80;
    ObeFaze();
    EXPECT_DOUBLE_EQ(U(0, uzPloMyt), 1.5);
    EXPECT_DOUBLE_EQ(U(0, uzPloSkutMyt), 1.8);
    EXPECT_DOUBLE_EQ(U(0, uzZasMyt), 200);
    // A period of 25 puts the ripe stage at 88 years, stage 9.
    NovyVypocet();
    for (int e : {0, 1}) Etaz(0, e).OBN_DOBA = 25;
    ObeFaze();
    EXPECT_DOUBLE_EQ(U(0, uzPloMyt), 1.5);
}

TEST_F(Pruchod, AStandCountsIntoTheRecordOfItsCategoryCode) {
    Postav(1, {"SM"});
    const struct {
        Strs kategorie;
        const char* zaznam;
        int radek;
    } pripady[] = {
        {{"10", "21a"}, "21a", 3}, {{"100"}, "10", 0}, {{"33z"}, "  ", 1}, {{"x1"}, "  ", 0},
        {{"4a"}, "  ", 1},         {{}, "  ", 0},      {{" 32E "}, "32e", 1},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(::testing::PrintToString(p.kategorie));
        NovyVypocet();
        Kategorie(0, p.kategorie);
        ObeFaze();
        EXPECT_DOUBLE_EQ(Z(p.zaznam).Plocha, 2.0);
        EXPECT_DOUBLE_EQ(U(p.radek, uzPlochaVS + 5), 2.0);
    }
}

TEST_F(Pruchod, RepeatedOrUrgentThinningUpTo40YearsCountsTheGroupAreaOnce) {
    Postav(1, {"SM"}, {"1", "2"});
    for (int e : {0, 1}) {
        Etaz(0, e).VEK = 30;
        Etaz(0, e).TV_P = 0.5;
        Etaz(0, e).TV_POC = 2;
    }
    ObeFaze();
    const TZaznam& z = Z("10");
    EXPECT_DOUBLE_EQ(z.Plo_Sku_Pro_40N, 2.0);
    EXPECT_DOUBLE_EQ(z.Plo_Prob, 2.0);
    EXPECT_DOUBLE_EQ(z.Plo_Prob_Ma, 1.0);
    EXPECT_DOUBLE_EQ(z.Plo_Pro_40, 2.0);
    EXPECT_EQ(z.Plo_Prob_N, 0);

    // One thinning: the urgency decides.
    const struct {
        const char* nal;
        double w;
    } nalehavosti[] = {{"1", 1}, {"4", 1}, {"2", 0}, {"", 0}};
    for (const auto& n : nalehavosti) {
        SCOPED_TRACE(n.nal);
        NovyVypocet();
        Etaz(0, 0).TV_POC = 1;
        Etaz(0, 0).TV_NAL = n.nal;
        Etaz(0, 1).TV_P = 0;
        Etaz(0, 1).PRO_P = 0.4;
        Etaz(0, 1).PRO_NAL = n.nal;
        ObeFaze();
        const TZaznam& y = Z("10");
        EXPECT_DOUBLE_EQ(y.Plo_Prob_N, 0.5 * n.w);
        EXPECT_DOUBLE_EQ(y.Plo_Prob_NMa, 0.5 * n.w);
        EXPECT_DOUBLE_EQ(y.Plo_Pro_40_N, 0.5 * n.w);
        EXPECT_DOUBLE_EQ(y.Plo_Sku_Pro_40N, 2.0 * n.w);
        EXPECT_DOUBLE_EQ(y.Plo_Pror, 0.4);
        EXPECT_DOUBLE_EQ(y.Plo_Pror_N, 0.4 * n.w);
        EXPECT_EQ(y.Plo_Sku_Pror_N, 0);  // the thinning took the area first, or none is due
    }
}

TEST_F(Pruchod, ANeuGroupIsLeftOutOfBothPassesAndTheRecapitulation) {
    Postav(1, {"SM"});
    Porost(0).GetPorostniSkupinaMN()->SetNovyPrvek("2");
    TPorostniSkupina& neu = Skupina(0, 1);
    neu.SetPSK("Neu");  // as a loader writes it: the model holds it normalised
    EXPECT_EQ(neu.PSK, "neu");
    neu.Plocha = 3.0;
    neu.GetEtazMN()->SetNovyPrvek("1");
    TEtaz& et = *neu.EtazIndexem(0);
    et.ETAZ_PP = 3.0;
    et.VEK = 50;
    et.HS = 245;
    et.ZAKM = 4;
    et.GetDrevinaMN()->SetNovyPrvek("SM");
    et.DrevinaIndexem(0)->SetDR_ZKR("SM");
    et.DrevinaIndexem(0)->ZAST = 100;
    et.DrevinaIndexem(0)->DR_ZAS_CEL = 999;
    ObeFaze();
    EXPECT_EQ(vypoc->haky, (Strs{"VyberPorost 0 0", "SectiPlochuSkupiny 0 0 0", "SectiEtaz 0 0 0 0",
                                 "SectiDrevinu 0 0 0 0 0"}));
    EXPECT_DOUBLE_EQ(vypoc->HSDrevPrIntVek->PrumZakmEt("245", 1, 5, true), 8);
    EXPECT_DOUBLE_EQ(Z("10").Plocha, 2.0);
    EXPECT_DOUBLE_EQ(Z("10").Zasoba, 200);
    EXPECT_DOUBLE_EQ(U(0, uzPlochaVS + 5), 2.0);
    EXPECT_DOUBLE_EQ(Radek3(28)->VS[5], 2.0);
}

TEST_F(Pruchod, NonStockedAndOtherLandGoToTheLastRecordByTheStandsOwnerKind) {
    Postav(1, {"SM"});
    Porost(0).MAJ_DRUH = 4;
    Porost(0).GetBezlesiMN()->SetNovyPrvek("1");
    TBezlesi& bzl = *Porost(0).BezlesiIndexem(0);
    bzl.Plocha = 0.5;
    bzl.MAJ_DRUHtransf = 1;
    Porost(0).GetJinyPozemekMN()->SetNovyPrvek("1");
    Porost(0).JinyPozemekIndexem(0)->Plocha = 0.25;
    ObeFaze();
    const TZaznam& cel = Z("Cel");
    EXPECT_DOUBLE_EQ(cel.Obec, 0.75);
    EXPECT_DOUBLE_EQ(cel.LesniP, 0.75);
    EXPECT_EQ(cel.Stat, 0);
    EXPECT_EQ(cel.Plocha, 0);
    EXPECT_DOUBLE_EQ(Z("10").Obec, 2.0);
    EXPECT_EQ(Z("10").LesniP, 0);
}

TEST_F(Pruchod, SpeciesNumbersGroupsAndNamesWithoutReadingPastTheCodeTable) {
    Postav(1, {"JRO", "KR", "SOU", "XXX", "XX1", "DBB", "SM"}, {"1", "2"});
    Drevina(0, 6, 1).PROC_SOUS = 100;  // dead spruce
    ObeFaze();
    // Detailed rows by number, named from the table, or by the code when it is not there.
    ASSERT_NE(Radek3(27 + 97), nullptr);
    EXPECT_EQ(Radek3(27 + 97)->Nazev, "jeřáb ptačí");
    ASSERT_NE(Radek3(27 + 98), nullptr);
    EXPECT_EQ(Radek3(27 + 98)->Nazev, "keř");
    ASSERT_NE(Radek3(27 + 77), nullptr);
    EXPECT_EQ(Radek3(27 + 77)->Nazev, "XXX");
    // Groups: the broadleaf one on with the dead-tree option; the dead spruce to 10; none for the
    // missing code or a group beyond 26 (which would have been species 13's row).
    ASSERT_NE(Radek3(13), nullptr);
    EXPECT_EQ(Radek3(13)->Nazev, vypoc->Dreviny.KodyDrevin[12]);
    EXPECT_EQ(Radek3(12), nullptr);
    ASSERT_NE(Radek3(10), nullptr);
    EXPECT_EQ(Radek3(10)->Nazev, "SOJ");
    EXPECT_EQ(Radek3(40), nullptr);
    Strs skupiny;
    for (int g = 1; g <= 26; ++g)
        if (Radek3(g)) skupiny.push_back(std::to_string(g));
    EXPECT_EQ(skupiny, (Strs{"1", "4", "10", "13", "26"}));
    EXPECT_EQ(varovani.Texts(), (Strs{"Dřevina XXX chybí v číselníku dřevin",
                                      "Dřevina XX1 má v číselníku dřevin skupinu 40 mimo 1..26",
                                      "Dřevina SOJ chybí v číselníku dřevin"}));
    // Species 99 is broadleaved in the rotation list and a conifer in table 2.
    // Two storeys of 200 m3 a species: JRO, KR, SOU, XXX and DBB broadleaved, XX1 and SM not.
    const TZaznam4& obmyti = vypoc->SeznamObmytiKat->at("1100");
    EXPECT_DOUBLE_EQ(obmyti.Zas_List, 2 * 5 * 200.0);
    EXPECT_DOUBLE_EQ(obmyti.Zas_Jehl, 2 * 2 * 200.0);
    EXPECT_DOUBLE_EQ(T2(1, 5, t2Zas), 2 * 3 * 200.0);
    EXPECT_DOUBLE_EQ(T2(1, 5, t2List + t2Zas), 2 * 4 * 200.0);

    // Without the option the table's groups stand.
    VyclenitSouse = false;
    NovyVypocet();
    ObeFaze();
    skupiny.clear();
    for (int g = 1; g <= 26; ++g)
        if (Radek3(g)) skupiny.push_back(std::to_string(g));
    EXPECT_EQ(skupiny, (Strs{"1", "3", "9", "12", "25"}));
}

TEST_F(Pruchod, Table2TakesTheStockOfAStoreyOfAge0AndAStoreyWithoutSpeciesAsClearing) {
    Postav(1, {"SM"});
    Etaz(0).VEK = 0;
    Etaz(0).TO_P = 0.5;
    Drevina(0).DR_TO = 30;
    Skupina(0).GetEtazMN()->SetNovyPrvek("2");
    TEtaz& holina = Etaz(0, 1);
    holina.ETAZ_PP = 0.7;
    holina.ETAZ_PS = 0.6;
    holina.OBMYTI = 100;
    holina.VEK = 50;
    ObeFaze();
    EXPECT_DOUBLE_EQ(T2(1, 1, t2Zas), 200);
    EXPECT_DOUBLE_EQ(T2(1, 1, t2TO), 30);
    EXPECT_DOUBLE_EQ(T2(1, 1, t2PlochaTez), 0.5);
    EXPECT_DOUBLE_EQ(T2(1, 1, t2EtazPP), 2.0);
    EXPECT_EQ(T2(1, 1, t2PlochaPor), 0);
    EXPECT_EQ(T2(1, 1, t2ZakmPP), 0);
    EXPECT_DOUBLE_EQ(vypoc->Tabulka2Data->HolinaPP(1), 0.7);
    EXPECT_DOUBLE_EQ(vypoc->Tabulka2Data->HolinaPS(1), 0.6);
    EXPECT_DOUBLE_EQ(T2(1, 5, t2EtazPP), 0);
    EXPECT_DOUBLE_EQ(vypoc->Udaje->Holina, 0.7);
    EXPECT_DOUBLE_EQ(vypoc->Udaje->HolinaSkut, 0.6);
    EXPECT_DOUBLE_EQ(U(0, uzPlochaVS + 5), 0.7);
    EXPECT_DOUBLE_EQ(U(0, uzPlochaVS + 0), 2.0);
    EXPECT_DOUBLE_EQ(SoucetT2(), 200 + 30 + 0.5 + 2.0 + 1.8 + 0.7 + 0.6);
}

TEST_F(Pruchod, TheManagementSetSwitchDecidesEachStoreyAndMovesTheRowInPlace) {
    auto hs = [this](int cislo, const char* odvoz) {
        TCisHsMN* seznam = celek.CiselQuira()->GetCisHsMN();
        seznam->SetNovyPrvekVzdy(std::to_string(cislo));
        auto* radek = seznam->Aktualni<TCisHs>();
        radek->CISLO_HS = cislo;
        radek->ODVOZ_TEZ = odvoz;
    };
    hs(501, "I");
    hs(502, "D");
    OdvozTezbyZHS = true;
    Postav(1, {"SM"}, {"1", "2"});
    Etaz(0, 0).HS = 501;
    Etaz(0, 0).ETAZ_PP = 1.25;
    Etaz(0, 1).HS = 502;
    ObeFaze();
    EXPECT_DOUBLE_EQ(vypoc->HSDrevPrIntVek->PrumZakmEt("501", 1, 5, false), 8);
    EXPECT_DOUBLE_EQ(vypoc->HSDrevPrIntVek->PrumZakmEt("502", 1, 5, true), 8);
    EXPECT_DOUBLE_EQ(U(4, uzPlochaVS + 5), 1.25);
    EXPECT_DOUBLE_EQ(U(1, uzPlochaVS + 5), 2.0);
    EXPECT_EQ(U(0, uzPlochaVS + 5), 0);
}

TEST_F(Pruchod, ProbProcHasARowPerSpeciesWithTheModelValues) {
    fs::create_directories(AdresarProgramu + "prumzakm");
    Postav(2, {"SM"});
    // Stand 1: at the rotation with a period of 90, 20 % of 500 m3 fall due: no thinning.
    Etaz(0).OBMYTI = 0;
    Etaz(0).VEK = 95;
    Etaz(0).OBN_DOBA = 85;
    Drevina(0).DR_ZAS_CEL = 500;
    Kategorie(1, {"31a"});
    Faze1();
    vypoc->ZalozProbProc();
    Faze2();
    vypoc->ZavriProbProc();
    EXPECT_DOUBLE_EQ(Z("10").TOzProc, 100);
    EXPECT_EQ(Z("10").EtatTO, 0);
    EXPECT_EQ(Z("10").TVzProcEt, 0);
    EXPECT_DOUBLE_EQ(Z("31a").TOzProc, 0);
    EXPECT_DOUBLE_EQ(U(0, uzTOzProc), 100);

    const fs::path soubor = fs::path(AdresarProgramu) / "prumzakm" / "PROBPROC.DB";
    db::TTable t;
    t.TableName = soubor.string();
    t.Open();
    Strs pole;
    for (int i = 0; i < t.FieldCount(); ++i) pole.push_back(t.Fields(i).FieldName);
    t.Close();
    EXPECT_EQ(pole, (Strs{"LHC_KOD", "ODD", "DIL", "POR", "PSK", "ETAZ", "Kat", "ZvlSt", "EtKat", "OdvEtatu",
                          "HS", "U", "O", "VEK", "VEK_ST", "ETAZ_PP", "DR_ZKR", "DR_SPOL", "BONITA", "PRUM_ZAKM",
                          "PRUM_ZAK_E", "ETAZ_ZAKM", "PSK_ZAKM", "DR_ZAS_CEL", "DR_TO", "PROB_PROC", "VYSLEDEK"}));
    const auto radky = Radky(soubor);
    ASSERT_EQ(radky.size(), 2u);
    auto cislo = [&](int radek, const char* jmeno) {
        db::TTable c;
        c.TableName = soubor.string();
        c.Open();
        c.First();
        for (int i = 0; i < radek; ++i) c.Next();
        return c.FieldByName(jmeno).AsFloat();
    };
    const Strs& r0 = radky[0];
    EXPECT_EQ(r0[0], "101");
    EXPECT_EQ(r0[1], "12");
    EXPECT_EQ(r0[6], "10");
    EXPECT_EQ(r0[8], "HospL");
    EXPECT_EQ(r0[9], "Ded");
    EXPECT_EQ(r0[10], "245");
    EXPECT_EQ(r0[11], "100");
    EXPECT_EQ(r0[14], "10");
    EXPECT_EQ(r0[16], "SM");
    EXPECT_EQ(r0[19], "");  // no thinning computed: no mean of its own
    EXPECT_EQ(r0[20], "");
    EXPECT_DOUBLE_EQ(cislo(0, "DR_TO"), 100);
    EXPECT_DOUBLE_EQ(cislo(0, "DR_ZAS_CEL"), 500);
    EXPECT_EQ(cislo(0, "VYSLEDEK"), 0);
    const Strs& r1 = radky[1];
    EXPECT_EQ(r1[6], "31a");
    EXPECT_EQ(r1[8], "ZvUL");
    EXPECT_EQ(r1[17], "smk");
    EXPECT_DOUBLE_EQ(cislo(1, "PRUM_ZAKM"), 8);
    EXPECT_EQ(cislo(1, "DR_TO"), 0);
    // 3 % at stocking 8 and 45 years, of 200 m3 over the decade.
    EXPECT_NEAR(cislo(1, "VYSLEDEK"), 6, 1e-9);
    EXPECT_NEAR(cislo(1, "PROB_PROC"), 3, 1e-9);
    EXPECT_EQ(r1[20], "");
}

// TABULKA4.DB as the form writes it, in a result-table folder of the test's own.
builders_test::TObsah ZapsanaTabulka4(TFVypoc& vypoc) {
    const fs::path slozka = testsupport::ScratchDir() / "Tabulky";
    fs::create_directories(slozka);
    AdresarTabulek = slozka.string() + "/";
    TFDexaGlo glo;
    glo.DBPracovni.Params.Clear();
    glo.DBPracovni.Params.Add("PATH=" + slozka.string());
    vypoc.UlozTabulku4();
    return builders_test::Precti(slozka / "TABULKA4.DB");
}

TEST_F(Pruchod, Table4LeavesOutSelectionForestAndNeuGroupsSoOnlyItsTotalRowIsLeft) {
    Postav(2, {"SM"});
    Porost(0).Vyb_Les = "A";
    Skupina(1).SetPSK("Neu");
    ObeFaze();
    const auto t = ZapsanaTabulka4(*vypoc);
    ASSERT_EQ(t.radky.size(), 1u);
    EXPECT_EQ(t.radky[0].text.at("Kategorie"), "");
    EXPECT_EQ(t.radky[0].text.at("Obmyti"), "Cel");
    for (const char* p : {"Por_Plo", "Skut_Plo", "Zas_Jehl", "Zas_List", "Zas_Cel"}) EXPECT_EQ(t.radky[0][p], 0) << p;
}

TEST_F(Pruchod, Table4TakesJroAsBroadleafAndAnUnknownCodeAsConifer) {
    Postav(1, {"JRO", "QQQ"});  // JRO's code 15 would make it a conifer
    ObeFaze();
    const auto t = ZapsanaTabulka4(*vypoc);
    ASSERT_EQ(t.radky.size(), 2u);
    EXPECT_EQ(t.radky[0].text.at("Obmyti"), "100");
    EXPECT_DOUBLE_EQ(t.radky[0]["Zas_List"], 200);
    EXPECT_DOUBLE_EQ(t.radky[0]["Zas_Jehl"], 200);
    EXPECT_DOUBLE_EQ(t.radky[0]["Zas_Cel"], 400);
    EXPECT_DOUBLE_EQ(t.radky[1]["Por_Plo"], 2.0);
}

}  // namespace
