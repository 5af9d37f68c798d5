// The code tables and volume tables that the build lays out beside the programs ("ciselnik",
// "ObjULT"), read through the registry, the start of the programs and both taxation data
// modules as a program reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "code_tables/code_list_container.h"
#include "code_tables/code_table_lookup.h"
#include "code_tables/code_tables.h"
#include "code_tables/mzd_table.h"
#include "code_tables/species_table.h"
#include "code_tables/table_lookups.h"
#include "code_tables/volume_equations.h"
#include "code_tables/volume_tables.h"
#include "data_sources/forest_unit.h"
#include "data_sources/old_lhp160_species.h"
#include "data_sources/ovr97.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/startup.h"
#include "data_sources/tests/ovr97_fixture.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "forest_model/run_state.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path Sestaveni() { return fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path(); }

// The programs' directory is the build's own, where the shipped folders lie.
struct ShippedTables : ::testing::Test {
    void SetUp() override { os::SetApplicationDir(Sestaveni().string()); }
    void TearDown() override {
        UvolniTabulkyULT();
        os::SetApplicationDir("");
    }
};

// Every table the registry opens from the folder by itself.
constexpr const char* kLineTabulky[] = {
    "Tb_LT",       "Tb_SLT",      "Tb_Ktg",      "tb_nal",       "tb_tvar",     "tb_HZ",       "tb_ZJZ",
    "tb_ZVL_Stat", "tb_ZVL_StatZkr", "tb_Druh_vla", "Tb_PaOh",     "tb_LeOb98",   "tb_LeOb99",   "tb_Podob",
    "tb_sdr_por",  "tb_Druh_poz", "tb_Biotop",   "tb_Pot_vla",   "tb_TeTy1",    "tb_PLT",      "tb_EVL",
    "tb_ZONA",     "tb_PO",       "tb_CHKO",     "tb_NP",        "tb_NPP",      "tb_NPR",      "tb_PP",
    "tb_PR",       "tb_LVS",      "tb_Gen_PUV",  "tb_TypManag",  "tb_TechTyp",  "tb_LDU",      "tb_ORP",
    "tb_KuOrpKraj", "tb_KU6a",    "tb_KU6b",     "Tb9_6Win",     "tbObce6",     "tb_Kval_P",   "tb_Duv_tezb",
    "Tb_RustTab",  "tb_Druh_Zal", "tb_Dan",      "tb_genKl",     "tb_imise98",  "tb_imise99",  "Tb_puvod",
    "tb_posk",     "tb_DrevCis",  "TB_Cis_Bezl", "TB_Cis_Jine",  "TB_Cis_Ost",  "TB_Zp_TEZBY", "TB_ODVOZ_TEZ",
};
static_assert(std::size(kLineTabulky) == tciselnik::kLinych);

TEST_F(ShippedTables, TheRegistryOpensEveryTableOfTheFolderAndEachHasRows) {
    tciselnik ciselnik;
    for (const char* jmeno : kLineTabulky) {
        db::TTable* t = ciselnik.Tabulka(jmeno);
        ASSERT_NE(t, nullptr) << jmeno;
        EXPECT_FALSE(t->IsEmpty()) << jmeno;
    }
    // A separate file of abbreviations, not the fall-back to the names.
    EXPECT_EQ(TextZCiselniku(ciselnik.Tabulka("tb_ZVL_StatZkr"), "Kod", "1", "POPIS"), "GZ");
}

TEST_F(ShippedTables, ForestUnitReadsTheDecisionTypesWithoutAMessage) {
    ui::ScriptedServices sluzby;
    TLesniCelek celek;
    TTypRozhodnutiMN* typy = celek.CiselQuira()->GetTypyRozhodnutiMN();
    EXPECT_EQ(sluzby.Texts(), std::vector<std::string>{});
    EXPECT_EQ(typy->GetCount(), 9);
    std::string popis;
    typy->PropertyPodleHodnotyProperty("JedinecnyTyp", "S10", popis, "Popis");
    EXPECT_EQ(popis, "souhlas s použitím nepůvodní dřeviny");
}

TEST_F(ShippedTables, SpeciesTableHoldsEveryBuiltInCodeWithItsNumberOfTheOldData) {
    tciselnik ciselnik;
    db::TTable* drevin = ciselnik.Tabulka("tb_DrevCis");
    ASSERT_NE(drevin, nullptr);
    EXPECT_EQ(drevin->RecordCount(), kPocetDrevinTabulky);
    EXPECT_EQ(TextZCiselniku(drevin, "CKOD", "SM ", "POPIS_CS", true), "smrk ztepilý");
    for (int i = 1; i <= kPocetDrevinTabulky; ++i) {
        const std::string kod = ZkratkaDrevinyTabulky(i);
        const std::string cislo = std::to_string(PrevodKodu(i));
        EXPECT_EQ(TextZCiselniku(drevin, "CKOD", kod, "NKOD", true), cislo) << kod;
    }
}

// The table-3 group of every species: conifers (numbers below 40) in the nine conifer groups,
// broadleaves in the fifteen that follow, the dead trees in the last one, so that the dead-tree
// option's shift of the broadleaves by one never leaves the 26 groups.
TEST_F(ShippedTables, SpeciesTableGivesEachSpeciesItsTableThreeGroup) {
    tciselnik ciselnik;
    db::TTable* drevin = ciselnik.Tabulka("tb_DrevCis");
    ASSERT_NE(drevin, nullptr);
    for (int i = 1; i <= kPocetDrevinTabulky; ++i) {
        const std::string kod = ZkratkaDrevinyTabulky(i);
        const int skupina = std::stoi(TextZCiselniku(drevin, "CKOD", kod, "CISLO_SLHP", true));
        const int cislo = PrevodKodu(i);
        if (cislo == 99)
            EXPECT_EQ(skupina, 25) << kod;
        else if (cislo < 40)
            EXPECT_TRUE(skupina >= 1 && skupina <= 9) << kod << " " << skupina;
        else
            EXPECT_TRUE(skupina >= 10 && skupina <= 24) << kod << " " << skupina;
    }
    const std::pair<const char*, const char*> skupiny[] = {
        {"SM ", "1"},  {"JD ", "2"},  {"BO ", "3"},  {"VJ ", "3"},  {"MD ", "4"},  {"KOS", "5"},  {"DG ", "6"},
        {"JDJ", "7"},  {"JDO", "7"},  {"SMP", "8"},  {"SMX", "8"},  {"TS ", "9"},  {"JX ", "9"},  {"DB ", "10"},
        {"DBC", "10"}, {"CER", "11"}, {"BK ", "12"}, {"HB ", "13"}, {"KL ", "14"}, {"JS ", "15"}, {"JLH", "16"},
        {"AK ", "17"}, {"BR ", "18"}, {"OLS", "19"}, {"LPV", "20"}, {"OS ", "21"}, {"TP ", "21"}, {"TPX", "22"},
        {"JIV", "23"}, {"TR ", "24"}, {"KR ", "24"}, {"SOU", "25"},
    };
    for (const auto& [kod, skupina] : skupiny)
        EXPECT_EQ(TextZCiselniku(drevin, "CKOD", kod, "CISLO_SLHP", true), skupina) << kod;
}

TEST_F(ShippedTables, GrowthTableAnswersTheKeysOfTheIncrements) {
    tciselnik ciselnik;
    db::TTable* rust = ciselnik.Tabulka("Tb_RustTab");
    // Every growth-model group has its rows; ages from the young to beyond the age classes.
    for (const char* drevina : {"SM ", "BO ", "BK ", "DB ", "JD ", "OL "}) {
        for (const auto& [vek, bonita, obmyti] : {std::tuple{85, 28, 110}, {37, 20, 100}, {135, 34, 140}}) {
            const TPrirustky p = PrirustkyZRustTab(rust, drevina, vek, bonita, obmyti, false);
            EXPECT_GT(p.Bezny, 0) << drevina << " " << vek;
            EXPECT_GT(p.PrumernyObmyti, 0) << drevina << " " << vek;
            EXPECT_GT(p.CelkovyPrumerny, p.PrumernyObmyti) << drevina << " " << vek;
        }
    }
    // A better site grows more.
    EXPECT_GT(PrirustkyZRustTab(rust, "SM ", 85, 32, 110, false).CelkovyPrumerny,
              PrirustkyZRustTab(rust, "SM ", 85, 24, 110, false).CelkovyPrumerny);
}

TEST_F(ShippedTables, CadastralAreaGivesItsOfficeByEitherTableSet) {
    tciselnik ciselnik;
    EXPECT_EQ(ciselnik.ORPzKU(612345), 206107);
    EXPECT_EQ(ciselnik.ORPzKU(612372), 206110);
    EXPECT_EQ(ciselnik.ORPzKU(999999), 0);
    EXPECT_NE(TextZCiselniku(ciselnik.Tabulka("tb_ORP"), "Kod", "206107", "POPIS"), "");
    // Without the area-to-office table the municipalities give the same answer.
    tciselnik bezKraju;
    ASSERT_NE(bezKraju.Tabulka("tb_KuOrpKraj"), nullptr);
    bezKraju.NastavTabulku("tb_KuOrpKraj", nullptr);
    EXPECT_EQ(bezKraju.ORPzKU(612345), 206107);
    EXPECT_EQ(bezKraju.ORPzKU(612372), 206110);
}

TEST_F(ShippedTables, StartReadsTheVolumeTablesAndTheyFollowTheEquations) {
    ASSERT_NO_THROW(StartCommonLibrary());
    EXPECT_EQ(TabulkyULT().size(), 16u);
    const struct {
        const char* drevina;
        int vek;
        double d, h, faktor;  // the table's scale of the equations' volume
    } pripady[] = {
        {"SM ", 90, 30, 25, 1.0},  {"SMP", 90, 36, 29, 1.0},  {"BK ", 100, 28, 26, 1.0}, {"DB ", 120, 40, 27, 1.0},
        {"JD ", 60, 26, 22, 1.04}, {"JD ", 100, 26, 22, 1.0}, {"JD ", 130, 26, 22, 0.97}, {"BO ", 60, 20, 18, 1.03},
        {"BO ", 90, 20, 18, 0.98}, {"MD ", 70, 24, 24, 1.0},  {"BR ", 50, 16, 17, 1.0},  {"OL ", 60, 22, 21, 1.0},
    };
    for (const auto& p : pripady) {
        int stav = -1;
        const double objem = ObjemULT(p.drevina, p.vek, stav, p.d, p.h);
        double v1 = 0, v2 = 0, z = 0, z0 = 0;
        ObjemoveRovnice(p.drevina, v1, v2, p.d, p.h, z, z0);
        EXPECT_EQ(stav, 0) << p.drevina;
        // The cells hold hundredths of m³.
        EXPECT_NEAR(objem, v1 * p.faktor, 0.006) << p.drevina << " " << p.vek;
    }
    // Between grid points the volume lies between its neighbours'.
    int stav = -1;
    const double mezi = ObjemULT("SM ", 90, stav, 31, 25.5);
    EXPECT_GT(mezi, ObjemULT("SM ", 90, stav, 30, 25));
    EXPECT_LT(mezi, ObjemULT("SM ", 90, stav, 32, 26));
    // Species with no equations have no table.
    EXPECT_EQ(ObjemULT("KR ", 50, stav, 20, 10), 0);
    EXPECT_EQ(stav, -1);
}

// The newer taxation data module opens its code tables from the shipped folder.
struct ShippedTablesInTheModule : ::testing::Test {
    ovr98_test::TAdresareOvr98 adr;
    ui::ScriptedServices sluzby;

    void SetUp() override {
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
        ZdrojUzVybran = false;
        testsupport::CopyWithoutLocks(Sestaveni() / "ciselnik", adr.Cis());
        std::ofstream(adr.koren / "prog" / "qdl.ini", std::ios::binary)
            << "[DATABASE]\nDATA=PATH=" << adr.Data().parent_path().string() << "\nMANAGER=NE\n";
    }
    void TearDown() override {
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
    }
};

TEST_F(ShippedTablesInTheModule, StartUpOpensEveryCodeTableWithoutAMessage) {
    TOvr98 modul;
    ASSERT_NO_THROW(modul.FormCreate());
    EXPECT_EQ(sluzby.Texts(), std::vector<std::string>{});
    // Every code table, the whole cadastre group included; the two the module leaves alone apart.
    for (db::TTable* t : modul.VsechnyTabulky())
        if (t->DatabaseName == "DB_CIS98" && t != &modul.Tb_PLT_LT && t != &modul.tb2001ku3q852)
            EXPECT_TRUE(t->Active()) << t->TableName;
    EXPECT_TRUE(modul.TbObce6.Active());
    EXPECT_EQ(modul.Tb_Zvl_Stat.TableName, "ZVL_STBzOchr.DB");
    EXPECT_EQ(TextZCiselniku(&modul.Tb_DrevCis, "CKOD", "BK ", "POPIS_CS", true), "buk lesní");
}

// The older module opens every code table it declares from the same folder: the files both
// generations read hold the columns of both.
TEST(ShippedTablesInTheOlderModule, StartUpOpensEveryCodeTableWithoutAMessage) {
    ovr97_test::TAdresareOvr97 adr;
    ui::ScriptedServices sluzby;
    // The shipped folder in place of the module's own small one; lock files of readers elsewhere
    // are no part of it.
    fs::remove_all(adr.Cis());
    fs::create_directories(adr.Cis());
    testsupport::CopyWithoutLocks(Sestaveni() / "ciselnik", adr.Cis());
    std::unique_ptr<TOvr> modul;
    ASSERT_NO_THROW(modul = adr.Spust());
    EXPECT_EQ(sluzby.Texts(), std::vector<std::string>{});
    int otevrene = 0;
    for (db::TTable* t : modul->VsechnyTabulky())
        if (t->DatabaseName == "DB_CIS") {
            EXPECT_TRUE(t->Active()) << t->TableName;
            ++otevrene;
        }
    EXPECT_EQ(otevrene, 28);
    EXPECT_EQ(TextZCiselniku(&modul->Tb_DrevCis, "CKOD", "BK ", "POPIS_CS", true), "buk lesní");
    EXPECT_GT(modul->Tb_Nal.RecordCount(), 0);
}

}  // namespace
