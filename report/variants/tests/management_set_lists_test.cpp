// The report program's management-set code lists: the model files of the management-set
// directory and the tables of the newer taxation data module, into a code-list container.
#include <gtest/gtest.h>

#include <filesystem>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "code_tables/national_park_rows.h"
#include "data_sources/ovr98.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "framework/modelfile/model_writer.h"
#include "platform/ui/service/ui_service.h"
#include "report/variants/management_set_lists.h"
#include "test_support/memory_tables.h"

using namespace ovr98_test;
using Strs = std::vector<std::string>;
using db::ftFloat;
using db::ftInteger;
using db::ftSmallint;
using db::ftString;

namespace {

// Takes ownership of the set and frees it on return, so a caller may pass a freshly made one and
// must not touch it afterwards. The owner is declared before the saver, so the saver is destroyed
// first, while its input still exists.
template <class S>
void Uloz(S* mnozina, const fs::path& soubor) {
    std::unique_ptr<TElement> vlastni(mnozina);
    std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(soubor.string()));
    saver->SetInput(mnozina);
    saver->DoIt();
}

// A set of the class with one element of the name (none for an empty name).
template <class S, class P>
S* Sada(const std::string& jmeno) {
    // The caller owns the returned set; Qrm hands it straight to Uloz, which frees it.
    auto* s = new S();
    if (!jmeno.empty()) {
        auto* p = new P();
        p->SetName(jmeno);
        s->SetNextElement(p);
    }
    return s;
}

// The index counts from 0 and is not checked here, so the caller has to know that the set is long
// enough.
template <class P>
P* Prvek(TLesniMnozina* s, int i) {
    return As<P>(s->GetElement(i));
}

// A null set gives an empty list, the same as a set without elements. Where the difference
// matters, a test has to check the pointer itself.
Strs Jmena(TLesniMnozina* s) {
    Strs j;
    for (int i = 0; s && i < s->GetCount(); ++i) j.push_back(s->GetElement(i)->GetName());
    return j;
}

// The order of the members matters: the module is built from the directories, so adr has to stand
// before modul. Destruction runs the other way, so the container and the module go before the
// directories they were filled from.
struct Ciselniky : ::testing::Test {
    ui::ScriptedServices ui;
    TAdresareOvr98 adr;
    std::unique_ptr<TOvr98> modul = adr.Modul();
    std::unique_ptr<TCiselQuira> c;

    // The folders as the programs name them, without a closing separator.
    std::string Phs() const { return (adr.koren / "LHP" / "PHS").string(); }

    // The module's PATH points at LHP/ZDROJ because the management-set directory is derived from
    // it as the parent + "PHS", which gives the same LHP/PHS that Phs() returns. Organisation
    // levels 1 and 2 are created here because each load reads them; level 3 is optional and left
    // to the test that needs it.
    void SetUp() override {
        RegisterCodeListClasses();
        modul->DB_zr98.Params.Clear();
        modul->DB_zr98.Params.Add("PATH=" + (adr.koren / "LHP" / "ZDROJ").string());
        c = std::make_unique<TCiselQuira>();
        for (const char* s : {"ORGUR1.DB", "ORGUR2.DB"})
            testsupport::MakeTable("", adr.Phs(s).string(), {{"KOD", ftInteger}, {"POPIS", ftString, 20}}, {},
                                   {{db::Value(1), db::Value("Závod")}});
    }
    // The five model files, CisHsPhs.Qrm with the set named or empty.
    void Qrm(const std::string& cisHs) const {
        // Each call writes all five files again, so a test can call it a second time to change
        // only the management sets. Even without a name CisHsPhs.Qrm exists and holds a set, only
        // one with no element.
        Uloz(Sada<THospSoubPhsMN, THospSoubPhs>("radek"), adr.Phs("HsPhs.Qrm"));
        Uloz(Sada<TLesTypPhsMN, TLesTypPhs>("lt"), adr.Phs("LTPhs.Qrm"));
        Uloz(Sada<TDrKtgPhsMN, TDrKtgPhs>("ktg"), adr.Phs("DrKtgPhs.Qrm"));
        Uloz(Sada<TSpecPodHSPhsMN, TSpecPodHSPhs>("spec"), adr.Phs("SpecPPhs.Qrm"));
        Uloz(Sada<TCisHsMN, TCisHs>(cisHs), adr.Phs("CisHsPhs.Qrm"));
    }
    // Replaces the table, columns included, where adr.Radky puts rows into the one already there.
    // Removing a file that does not exist is no error. A row may be shorter than the column list;
    // its values go to the first columns.
    void Tabulka(const std::string& soubor, const std::vector<db::TFieldDef>& pole,
                 const std::vector<std::vector<db::Value>>& radky) const {
        fs::remove(adr.Phs(soubor));
        testsupport::MakeTable("", adr.Phs(soubor).string(), pole, {}, radky);
    }
    // The model files have to come first: the table step looks at whether the container already
    // has management sets before it reads TAB_HS.DB. The first step also frees the sets of an
    // earlier call, so a repeated load decides anew.
    void Nacti() {
        OtevriCiselnikyPhs(*c, Phs(), true);
        NactiHospodarskeSoubory(*c, *modul);
    }
};

TEST_F(Ciselniky, MzdRowsBecomeOneElementPerSpeciesAndForestTypeTheLastRowFirst) {
    Qrm("");
    // The second species is put into the row only when there is one; otherwise the column is left
    // unset.
    auto mel = [](double hs, int mzd, const char* d1, const char* d2, const char* lt) {
        TRadek r{{"Cislo_HS", C(hs)}, {"MZD", db::Value(mzd)}, {"Mel_dr1", T(d1)}, {"LT", T(lt)}};
        if (*d2) r.push_back({"Mel_dr2", T(d2)});
        return r;
    };
    // Row 101 mixes a double blank and a comma as separators, and rows 102 to 104 place X after
    // another type by blank, by comma, and alone.
    adr.Radky(adr.Phs("MEL_DREV.DB"), {mel(101, 5, "BK", "JD", "3K  5B,3S"), mel(102, 6, "SM", "", "3K X"),
                                       mel(103, 7, "SM", "", "3K,X"), mel(104, 8, "SM", "", "X"),
                                       mel(105, 9, "DB", "", "")});
    Nacti();
    TMZDHospSoubMN* mzd = c->GetMZDHospSoubMN();
    // Row 101 gives 2 species times 3 types, six elements, with the species as the outer loop; the
    // other four rows give one each, ten in all. X is dropped when another type stands beside it
    // (102 and 103) but kept when it is the only one (104).
    EXPECT_EQ(Jmena(mzd), (Strs{"MzdHS 105 - 9_DB_", "MzdHS 104 - 8_SM_X", "MzdHS 103 - 7_SM_3K", "MzdHS 102 - 6_SM_3K",
                                "MzdHS 101 - 5_BK_3K", "MzdHS 101 - 5_BK_5B", "MzdHS 101 - 5_BK_3S",
                                "MzdHS 101 - 5_JD_3K", "MzdHS 101 - 5_JD_5B", "MzdHS 101 - 5_JD_3S"}));
    // Rows 105 to 102 take the indexes 0 to 3 and row 101 the indexes 4 to 9: BK has 4 to 6, JD 7
    // to 9, so 8 is JD with its second type, 5B.
    auto* jd = Prvek<TMZDHospSoub>(mzd, 8);
    EXPECT_EQ(std::make_tuple(jd->CISLO_HS, jd->MZD, jd->DR_ZKR, jd->LT_SLT), std::make_tuple(101, 5, "JD", "5B"));
    EXPECT_GT(ui.turns, 10);
    // The inner call turns the text into "3K$5B,3S", the outer one then replaces the comma.
    EXPECT_EQ(NahradZnak(',', NahradMezery("  3K  5B,3S ", "$"), "$"), "3K$5B$3S");
}

TEST_F(Ciselniky, AMissingModelFileLeavesItsPlaceEmptyAndTheRestLoaded) {
    Qrm("245");
    fs::remove(adr.Phs("LTPhs.Qrm"));
    const std::string adresar = Phs();
    OtevriCiselnikyPhs(*c, adresar, true);
    EXPECT_EQ(ui.Texts(), Strs{"Soubor \"" + adresar + "/LTPhs.Qrm\" neexistuje."});  // this system's separator
    // The place is null here, not a set without elements; Jmena could not tell the two apart.
    EXPECT_EQ(c->GetLesTypPhsMN(), nullptr);
    ASSERT_NE(c->GetHospSoubPhsMN(), nullptr);
    EXPECT_EQ(Jmena(c->GetHospSoubPhsMN()), Strs{"HospSoubPhs radek"});
    EXPECT_EQ(Jmena(c->GetSpecPodHSPhsMN()), Strs{"SpecPodHSPhs spec"});
    EXPECT_EQ(c->IndexOf(c->GetCisHsMN()) >= 0, true);
    // Asked again without the message: the places are filled anew, none twice.
    ui.shown.clear();
    OtevriCiselnikyPhs(*c, adresar, false);
    EXPECT_TRUE(ui.Texts().empty());
    // The count is taken over the container's children, so a set left behind by the first call
    // would make it 2.
    EXPECT_EQ(c->CountOfClass(ClassOf<THospSoubPhsMN>()), 1);
}

// Management sets from CisHsPhs.Qrm when it holds any; else from TAB_HS.DB, upgraded first.
TEST_F(Ciselniky, ManagementSetsComeFromTheModelFileUnlessItIsEmpty) {
    adr.Radky(adr.Phs("TAB_HS.DB"), {{{"CISLO_HS", C(245)}, {"NAZEV_HS", T("kyselá")}, {"OBMYTI", C(110)},
                                      {"OBN_DOBA", C(30)}, {"POD_MEL_DR", C(25)}, {"ODVOZ_TEZ", T("A")},
                                      {"SEST_DTO", T("n")}},
                                     {{"CISLO_HS", C(255)}, {"SEST_DTO", T("")}}});
    Qrm("ze souboru");
    // The bytes are kept to show that a table which already has SEST_DTO is not altered by either
    // of the two loads that follow.
    const std::string pred = Bajty(adr.Phs("TAB_HS.DB"));
    Nacti();
    EXPECT_EQ(Jmena(c->GetCisHsMN()), Strs{"CiHS ze souboru"});

    Qrm("");
    Nacti();
    TCisHsMN* hs = c->GetCisHsMN();
    ASSERT_EQ(Jmena(hs), (Strs{"CiHS 245", "CiHS 255"}));
    auto* s = Prvek<TCisHs>(hs, 0);
    // POD_MEL_DR arrives in the field MZD (25), and the lower-case "n" of SEST_DTO reads as "N".
    EXPECT_EQ(std::make_tuple(s->CISLO_HS, s->NAZEV_HS, s->OBMYTI, s->OBN_DOBA, s->MZD, s->ODVOZ_TEZ, s->GetJdeDoSestavDTO()),
              std::make_tuple(245, "kyselá", 110, 30, 25, "A", "N"));
    EXPECT_EQ(Prvek<TCisHs>(hs, 1)->GetJdeDoSestavDTO(), "A");
    EXPECT_EQ(pred, Bajty(adr.Phs("TAB_HS.DB")));

    // An older table without SEST_DTO gains it and every set goes to the reports.
    Tabulka("TAB_HS.DB", {{"CISLO_HS", ftSmallint}, {"NAZEV_HS", ftString, 30}, {"OBMYTI", ftFloat},
                          {"OBN_DOBA", ftFloat}, {"POD_MEL_DR", ftFloat}, {"ODVOZ_TEZ", ftString, 1}},
            {{db::Value(300), db::Value("bory")}});
    Nacti();
    ASSERT_EQ(Jmena(c->GetCisHsMN()), Strs{"CiHS 300"});
    EXPECT_EQ(Prvek<TCisHs>(c->GetCisHsMN(), 0)->GetJdeDoSestavDTO(), "A");
    // A table object of its own opens the file, so the check sees the column in the stored table
    // and not just in the module's view of it.
    db::TTable t;
    t.TableName = adr.Phs("TAB_HS.DB").string();
    t.Open();
    EXPECT_NE(t.FindField("SEST_DTO"), nullptr);
}

// CIS_LIC wins when both columns exist, OLH_LIC serves when it is alone, and without either the
// licence stays empty.
TEST_F(Ciselniky, ForestManagersTakeTheirLicenceFromWhicheverColumnThereIs) {
    Qrm("");
    struct Pripad {
        std::vector<db::TFieldDef> pole;
        std::string licence;
    };
    const Pripad pripady[] = {
        {{{"KOD", ftString, 3}, {"POPIS", ftString, 40}, {"CIS_LIC", ftString, 10}, {"OLH_LIC", ftString, 10}}, "C1"},
        {{{"KOD", ftString, 3}, {"POPIS", ftString, 40}, {"OLH_LIC", ftString, 10}}, "O1"},
        {{{"KOD", ftString, 3}, {"POPIS", ftString, 40}}, ""},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.licence);
        std::vector<db::Value> radek{db::Value("007"), db::Value("Jan Novák")};
        // Values go in by position, so the row has to follow the layout: four columns take "C1"
        // and then "O1", three take "O1" alone, two take no licence.
        if (p.pole.size() > 2) radek.push_back(db::Value(p.pole.size() > 3 ? "C1" : "O1"));
        if (p.pole.size() > 3) radek.push_back(db::Value("O1"));
        Tabulka("OLH.DB", p.pole, {radek});
        // The managers are read only into an empty set, so each case needs a new container;
        // otherwise the first case's manager would stay.
        c = std::make_unique<TCiselQuira>();
        Nacti();
        ASSERT_EQ(Jmena(c->GetOLHMN()), Strs{"CiOLH 007"});
        auto* o = Prvek<TOLH>(c->GetOLHMN(), 0);
        EXPECT_EQ(std::make_tuple(o->KOD, o->JMENO, o->CIS_LIC), std::make_tuple("007", "Jan Novák", p.licence));
    }
    // A set already filled is not read again.
    Nacti();
    EXPECT_EQ(c->GetOLHMN()->GetCount(), 1);
}

TEST_F(Ciselniky, ProtectedAreasGetTheNoAreaRowUnlessTheyHaveCodeZero) {
    Qrm("");
    adr.Radky(adr.Phs("CisSCHU.db"), {{{"SCHU_KOD", C(3)}, {"SCHU_NAZEV", T("Rašeliniště")}, {"SCHU_SML", T("R")},
                                       {"SCHU_POPIS", T("Smlouva 3")}}});
    Nacti();
    TCisSCHUMN* schu = c->GetCisSCHUMN();
    // The added row comes after those of the table.
    ASSERT_EQ(Jmena(schu), (Strs{"SCHU 3 - Rašeliniště", "SCHU 0 - Není SCHU"}));
    auto* neni = Prvek<TCisSCHU>(schu, 1);
    EXPECT_EQ(std::make_tuple(neni->SCHU_KOD, neni->SCHU_NAZEV, neni->SCHU_SML, neni->SCHU_POPIS),
              std::make_tuple(0, "Není SCHU", "Není", "Plocha není součástí žádného smluvně chráněného území"));
    EXPECT_EQ(Prvek<TCisSCHU>(schu, 0)->SCHU_POPIS, "Smlouva 3");
    EXPECT_EQ(Jmena(c->GetOrgUrMN(1)), Strs{"OrgUr 1 - Závod"});

    adr.Radky(adr.Phs("CisSCHU.db"), {{{"SCHU_KOD", C(0)}, {"SCHU_NAZEV", T("žádné")}}});
    c = std::make_unique<TCiselQuira>();
    Nacti();
    // The row of code 3 is still in the table, and the new one of code 0 is listed before it.
    // Having code 0 there keeps "Není SCHU" from being added.
    EXPECT_EQ(Jmena(c->GetCisSCHUMN()), (Strs{"SCHU 0 - žádné", "SCHU 3 - Rašeliniště"}));
}

TEST_F(Ciselniky, OptionalTablesAreReadWhereTheyAreAndTheirFaultsPassOver) {
    Qrm("");
    std::vector<db::TFieldDef> tv{{"DREVINA", ftString, 3}, {"PODMINKA", ftString, 20}};
    std::vector<db::Value> radekTV{db::Value("SM"), db::Value("vše")};
    // Each column holds its own number, so ProcTV[i] must be i + 1, for example 16 in ProcTV[15].
    for (int i = 1; i <= 16; ++i) {
        tv.push_back({"ProcTV" + std::to_string(i), ftInteger});
        radekTV.push_back(db::Value(i));
    }
    std::vector<db::TFieldDef> vek{{"DREVINA", ftString, 3}, {"PODMINKA", ftString, 20}};
    std::vector<db::Value> radekVek{db::Value("BK"), db::Value("")};
    const char* const kVeky[] = {"06_10", "11_15", "16_20", "21_25", "26_30", "31_35", "36_40", "41_45", "46_50", "51_55",
                                 "56_60", "61_65", "66_70", "71_75", "76_80", "81_85", "86_90", "91_95", "96_100"};
    // The 19 age columns hold 100 to 118 in order, so ProcTV[i] must be 100 + i. A swapped or
    // skipped column would show as a wrong number.
    for (int i = 0; i < 19; ++i) {
        vek.push_back({std::string("Proc") + kVeky[i], ftInteger});
        radekVek.push_back(db::Value(100 + i));
    }
    // The last four members are the values expected in ProcTV[0], [15], [16] and [18]. The last
    // two tell the layouts apart: with 16 columns they stay 0, by age they are 116 and 118.
    struct Pripad {
        const char* nazev;
        std::vector<db::TFieldDef> pole;
        std::vector<db::Value> radek;
        Strs jmena;
        int tv1, tv16, tv17, tv19;
    };
    const Pripad pripady[] = {
        {"ProcTV1 to 16", tv, radekTV, {"ProbirkaPhs SM"}, 1, 16, 0, 0},
        {"by age", vek, radekVek, {"ProbirkaPhs BK"}, 100, 115, 116, 118},
        {"neither", {{"DREVINA", ftString, 3}, {"PODMINKA", ftString, 20}}, {db::Value("JD")}, {}, 0, 0, 0, 0},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        Tabulka("probir.DB", p.pole, {p.radek});
        c = std::make_unique<TCiselQuira>();
        Nacti();
        ASSERT_EQ(Jmena(c->GetProbirkaPhsMN()), p.jmena);
        if (p.jmena.empty()) continue;
        auto* r = Prvek<TProbirkaPhs>(c->GetProbirkaPhsMN(), 0);
        EXPECT_EQ(std::make_tuple(r->ProcTV[0], r->ProcTV[15], r->ProcTV[16], r->ProcTV[18]),
                  std::make_tuple(p.tv1, p.tv16, p.tv17, p.tv19));
    }
    // Without their files both lists exist but are empty, unlike the null place a missing model
    // file leaves.
    EXPECT_EQ(c->GetOrgUrMN(3)->GetCount(), 0);
    EXPECT_EQ(c->GetDunvaRSHMN()->GetCount(), 0);

    // Level 3 and the guideline rows.
    Tabulka("ORGUR3.DB", {{"KOD", ftInteger}, {"POPIS", ftString, 20}}, {{db::Value(9), db::Value("Revír")}});
    std::vector<db::TFieldDef> rsh{{"TVL", ftInteger}};
    std::vector<db::Value> radekRSH{db::Value(4)};
    // Adds each numbered column together with its value, which keeps the row in step with the
    // layout: ("MNG", 3, "z") gives MNG1 to MNG3 holding "z1" to "z3".
    auto pridej = [&](const std::string& jmeno, int pocet, const std::string& hodnota) {
        for (int i = 1; i <= pocet; ++i) {
            rsh.push_back({jmeno + std::to_string(i), ftString, 10});
            radekRSH.push_back(db::Value(hodnota + std::to_string(i)));
        }
    };
    pridej("MNG", 3, "z");
    pridej("HL_DR", 4, "BKxx");
    pridej("ZAST_DR", 4, "p");
    pridej("V_DR", 7, "JDyy");
    pridej("SLT_LT", 10, "5Sz");
    Tabulka("DunvaRSH.DB", rsh, {radekRSH});
    c = std::make_unique<TCiselQuira>();
    // probir.DB still has the layout with neither kind of percentage column, so this load also
    // shows that its failure does not stop level 3 or the guideline rows.
    Nacti();
    EXPECT_EQ(Jmena(c->GetOrgUrMN(3)), Strs{"OrgUr 9 - Revír"});
    ASSERT_EQ(c->GetDunvaRSHMN()->GetCount(), 1);
    auto* r = Prvek<TDunvaRSH>(c->GetDunvaRSHMN(), 0);
    EXPECT_EQ(r->TVL, 4);
    // The number is taken from behind the leading letter: "z1" gives 1, and "p2" in ZAST_DR gives
    // 2.
    EXPECT_EQ(r->MNG, (std::array<std::int32_t, 3>{1, 2, 3}));
    // Species and forest types are cut to three characters: "BKxx4" becomes "BKx", "JDyy7" becomes
    // "JDy" and "5Sz10" becomes "5Sz".
    EXPECT_EQ(r->HL_DR[3], "BKx");
    EXPECT_EQ(r->ZAST_DR[1], 2);
    EXPECT_EQ(r->V_DR[6], "JDy");
    EXPECT_EQ(r->SLT_LT[9], "5Sz");
    EXPECT_FALSE(r->Nad50[0] || r->Nad75[0]);
    EXPECT_TRUE(ui.Texts().empty()) << ::testing::PrintToString(ui.Texts());
}

TEST_F(Ciselniky, AMissingManagersTableRaisesKeepingTheListsLoadedBefore) {
    Qrm("245");
    fs::remove(adr.Phs("OLH.DB"));
    // The two steps are called separately, not through Nacti, so that the exception is expected
    // from the table step alone.
    OtevriCiselnikyPhs(*c, Phs(), true);
    EXPECT_THROW(NactiHospodarskeSoubory(*c, *modul), rtl::Exception);
    EXPECT_EQ(Jmena(c->GetHospSoubPhsMN()), Strs{"HospSoubPhs radek"});
    EXPECT_EQ(Jmena(c->GetCisHsMN()), Strs{"CiHS 245"});
    EXPECT_EQ(AdresarPHSModulu(*modul), Phs());
}

}  // namespace
