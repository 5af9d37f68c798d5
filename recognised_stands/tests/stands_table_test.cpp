// The recognised stands table: the text rules of its columns, and builds from small units in the
// newer taxation tables read back from the written file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "data_sources/startup.h"
#include "forest_model/run_state.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"
#include "recognised_stands/read_data.h"
#include "test_support/laid_out_unit.h"
#include "test_support/table_rows.h"

namespace {

namespace fs = std::filesystem;
using laid_out_unit::TCelek;
using laid_out_unit::TProgram;
using testsupport::CtiTabulku;
using testsupport::TZaznam;

// A stored number's text in the user's form ("0,69") as a number.
double Cislo(std::string text) {
    // The stored text has a decimal comma, while std::stod in the default C locale stops at it and
    // would read "0,69" as 0.
    for (char& c : text)
        if (c == ',') c = '.';
    return std::stod(text);
}

TEST(TextyUznanych, OfficeRegionGroupZoneAndModel) {
    struct Pripad {
        std::string vstup, okres, oblast;
    };
    for (const Pripad& p : std::vector<Pripad>{{"Lesní úřad - Lhotice", "Lhotice", " Lhotice"},
                                               {"A - B - C", "B - C", " B - C"},
                                               {"30 - X", "X", " X"},
                                               {"Bez pomlčky", "Bez pomlčky", "Bez pomlčky"},
                                               {"", "", ""}}) {
        // The same input goes through both functions: the office name is trimmed, the region keeps
        // the blank after the dash. "A - B - C" is cut at its first dash only, and a text without
        // a dash comes back whole.
        EXPECT_EQ(pelgon::NazevOkresu(p.vstup), p.okres) << p.vstup;
        EXPECT_EQ(pelgon::ZaPrvniPomlckou(p.vstup), p.oblast) << p.vstup;
    }
    EXPECT_EQ(pelgon::BezMezer(" 1 2 "), "12");
    // Only the first character counts: "5K" gives 5, while "K5" gives 0 because it starts with a
    // letter. A zone of 0 can therefore mean an empty type, a letter or a real "0".
    for (const auto& [lt, lvs] : std::vector<std::pair<std::string, int>>{{"5K", 5}, {"", 0}, {"K5", 0}, {"0S", 0}})
        EXPECT_EQ(pelgon::LvsZTypu(lt), lvs) << lt;
    // The limit is 850 x 15 / 100 = 127.5, so 120 keeps to the model, 200 does not, and 127.5
    // itself still does.
    EXPECT_TRUE(pelgon::PodleModelu(120, 850, 15));
    EXPECT_FALSE(pelgon::PodleModelu(200, 850, 15));
    EXPECT_TRUE(pelgon::PodleModelu(127.5, 850, 15)) << "equal is within the model";
}

struct Uznane : ::testing::Test {
    ui::ScriptedServices ui;
    std::unique_ptr<TProgram> program;
    std::unique_ptr<pelgon::TRData> data;

    void SetUp() override {
        ObnovStavModelu();
        pelgon::ObnovStav();
    }
    // Releases in the reverse of the order in which Priprav made them, the data before the program
    // it was opened on, and clears both shared states last.
    void TearDown() override {
        data.reset();
        program.reset();
        pelgon::ObnovStav();
        ObnovStavModelu();
    }
    // Follows the steps of a real start: lay out the unit, start the common library, choose the
    // data, set the paths. The answer to the folder question is queued before VyberDataUznane
    // runs. A failed ASSERT ends this helper early with the last message as its text.
    void Priprav(const std::string& nazev, const TCelek& celek) {
        program = std::make_unique<TProgram>(nazev, &celek);
        StartCommonLibrary();
        data = std::make_unique<pelgon::TRData>();
        ui.ReplyPath(program->ukazka.data.string());
        ASSERT_TRUE(data->VyberDataUznane()) << ui.LastText();
        ASSERT_TRUE(StavModelu().ObjemyBezKury);
        ASSERT_TRUE(data->NastavCestyUznane()) << ui.LastText();
    }
    // Dereferences what was found, so it may be called only once a build has written the table.
    fs::path Soubor() const { return *os::FindExisting(pelgon::Stav().Cesty.AdresarTabulek + "TGENKL.DB"); }
};

// Compartments 3, 7 and 12: classes A, B, C, D and none; a storey of two "A" species.
TCelek CelekTrid() {
    TCelek c;
    // The group and the old designation carry blanks so that the build has to remove them: " 1 2 "
    // becomes "12" and "1 a 2" becomes "1a2".
    const double s1 = c.Skupina(c.Porost(c.Dilec(c.Oddeleni(3), "a"), "1"), " 1 2 ", 0.69, 1, {},
                                {{"LT", std::string("5K")}, {"StareOzn", std::string("1 a 2")}});
    // The storey's area 0.62 differs from the group's 0.69, so a mix-up of the two would show in
    // the areas.
    const double e1 = c.Etaz(s1, 95, 9, {{"ETAZ_PP", 0.62}});
    c.Drevina(e1, "SM", 60, 100, {{"GEN_KLAS", std::string("A")}});
    c.Drevina(e1, "BK", 30, 40, {{"GEN_KLAS", std::string("A")}});
    c.Drevina(e1, "JD", 10, 10, {{"GEN_KLAS", std::string("C")}});
    const double s7 = c.Skupina(c.Porost(c.Dilec(c.Oddeleni(7), "b"), "2"), " 3 ", 2.0, 1, {}, {{"LT", std::string("")}});
    const double e7 = c.Etaz(s7, 110, 9, {{"ETAZ_PP", 2.0}});
    c.Drevina(e7, "DB", 50, 200, {{"GEN_KLAS", std::string("B")}});
    c.Drevina(e7, "LP", 30, 50, {{"GEN_KLAS", std::string("D")}});
    c.Drevina(e7, "HB", 20, 20);
    const double s12 = c.Skupina(c.Porost(c.Dilec(c.Oddeleni(12), "c"), "1"), " 1 ", 1.0);
    // This compartment has no species of class A or B: it gives no row but must still be counted
    // as handed over.
    c.Drevina(c.Etaz(s12, 40, 7, {{"ETAZ_PP", 1.0}}), "BO", 100, 80, {{"GEN_KLAS", std::string("C")}});
    return c;
}

TEST_F(Uznane, OnlyClassesAAndBGiveRowsEachCompartmentOnce) {
    Priprav("pelgon_classes", CelekTrid());
    ASSERT_TRUE(data->ZpracujUznane());
    // Counts compartments, not rows: 3, 7 and 12, the last of which adds nothing to the table. The
    // three rows come from SM and BK in compartment 3 and DB in compartment 7.
    EXPECT_EQ(data->Zpracovano, 3);
    EXPECT_TRUE(ui.Texts().empty()) << ui.LastText();
    const auto vse = CtiTabulku(Soubor());
    ASSERT_EQ(vse.size(), 3u);
    EXPECT_EQ(vse[0].at("DR_ZKR"), "SM");
    EXPECT_EQ(vse[1].at("DR_ZKR"), "BK");
    EXPECT_EQ(vse[2].at("DR_ZKR"), "DB");
    // The two species of one storey share the stand's, group's and storey's data.
    for (const char* pole : {"ODD", "DIL", "POR", "PSK", "ETAZ", "VEK", "PSK_P", "ETAZ_PP", "LVS", "LT", "Stary_Kod",
                             "LHC_KOD", "LHC_NAZEV", "Okres", "Okr_Nazev", "MAJ_NAZ", "LES_OBL", "L_OBL_Naz"})
        EXPECT_EQ(vse[0].at(pole), vse[1].at(pole)) << pole;
    EXPECT_EQ(vse[0].at("ODD"), "3");
    EXPECT_EQ(vse[0].at("PSK"), "12");
    EXPECT_EQ(vse[0].at("Stary_Kod"), "1a2");
    EXPECT_EQ(vse[0].at("Fenotyp"), "A");
    EXPECT_EQ(vse[2].at("Fenotyp"), "B");
    EXPECT_EQ(vse[0].at("LVS"), "5");
    EXPECT_EQ(vse[2].at("LVS"), "0");
    EXPECT_EQ(vse[0].at("LHC_KOD"), "512399");
    EXPECT_EQ(vse[0].at("NAJEMCE"), "");
    EXPECT_DOUBLE_EQ(Cislo(vse[0].at("PSK_P")), 0.69);
    EXPECT_DOUBLE_EQ(Cislo(vse[0].at("ETAZ_PP")), 0.62);
    // A species' area is its share of the storey's area: 60 % of 0.62 is 0.372, and for DB below
    // 50 % of 2.0 is 1.0.
    EXPECT_NEAR(Cislo(vse[0].at("Plocha")), 60 * 0.62 / 100, 1e-9);
    EXPECT_NEAR(Cislo(vse[2].at("Plocha")), 1.0, 1e-9);
}

TEST_F(Uznane, TheTableHasItsThirtyOneFieldsAndARebuildStartsAfresh) {
    Priprav("pelgon_layout", CelekTrid());
    EXPECT_FALSE(data->JeTabulka());
    ASSERT_TRUE(data->ZpracujUznane());
    // The second build must replace the first; if it appended, there would be six rows instead of
    // three.
    ASSERT_TRUE(data->ZpracujUznane());
    EXPECT_TRUE(data->JeTabulka());
    EXPECT_EQ(CtiTabulku(Soubor()).size(), 3u);
    db::TTable t;
    t.TableName = Soubor().string();
    t.Open();
    ASSERT_EQ(t.FieldCount(), 31);
    const auto& pole = pelgon::PoleUznanych();
    for (int i = 0; i < 31; ++i) {
        // Name and type are compared by position, so a field moved in the written table fails here
        // too.
        EXPECT_EQ(t.Fields(i).FieldName, pole[i].Name) << i;
        EXPECT_EQ(t.Fields(i).DataType, pole[i].DataType) << pole[i].Name;
    }
    EXPECT_EQ(t.FieldByName("Okr_Nazev").Size, 80);
    EXPECT_EQ(t.FieldByName("LES_OBL").Size, 4);
    EXPECT_EQ(t.FieldByName("MODEL").DataType, db::ftBoolean);
    t.Close();
}

}  // namespace
