// The built sample unit: it opens through the newer taxation data module with the installation's
// passwords and nothing else, creates no file and asks for nothing, holds the rows its shape
// promises, and is what the generator makes of its shape today.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "code_tables/volume_equations.h"
#include "data_sources/startup.h"
#include "platform/db/table.h"
#include "platform/paradox/dbf.h"
#include "platform/paradox/table.h"
#include "tools/tests/unit_fixture.h"
#include "tools/unit_generator.h"

namespace {

using namespace unit_test;

// Each of the two passwords is tried where it fits and where it does not: the first opens the
// ZDROJ tables, the second the PHS table.
TEST(SampleUnit, TablesAreProtectedWithTheInstallationsPasswords) {
    const auto hesla = TablePasswordsOfInstallation();
    for (const char* t : {"ZDROJ/LHC.DB", "ZDROJ/DREVINA.DB", "ZDROJ/ID.DB"}) {
        SCOPED_TRACE(t);
        // Opening without a password still gives the table's Info, so the protection can be asked
        // about before anything is unlocked.
        EXPECT_TRUE(paradox::Table::Open(kVzorek / t, paradox::OpenMode::ReadOnly).Info().Encrypted);
        // A wrong password shows as Unlocked being false rather than as an exception.
        EXPECT_FALSE(paradox::Table::Open(kVzorek / t, paradox::OpenMode::ReadOnly, {hesla.Second}).Info().Unlocked);
        EXPECT_TRUE(paradox::Table::Open(kVzorek / t, paradox::OpenMode::ReadOnly, {hesla.First}).Info().Unlocked);
    }
    EXPECT_TRUE(paradox::Table::Open(kVzorek / "PHS/MAJETKY.DB", paradox::OpenMode::ReadOnly, {hesla.Second}).Info().Unlocked);
    EXPECT_FALSE(paradox::Table::Open(kVzorek / "PHS/MAJETKY.DB", paradox::OpenMode::ReadOnly, {hesla.First}).Info().Unlocked);
}

TEST_F(OtevrenyCelek, TheSampleOpensCreatingAndAskingNothingAndHoldsItsShape) {
    // Taken before anything is opened and compared after the inner block has ended, so files left
    // behind by closing count as well as those made by opening.
    const auto pred = Soubory(kVzorek);
    {
        auto m = Otevri(kVzorek);
        EXPECT_EQ(m->AdresarZdroje(), (kVzorek / "ZDROJ").string());
        EXPECT_TRUE(m->TB_LHC.Active());
        EXPECT_TRUE(m->Tb_ZvlSt.Active());
        EXPECT_TRUE(m->TB_OrgUr1.Active());
        EXPECT_TRUE(m->TB_OrgUr2.Active());
        EXPECT_TRUE(m->TB_OLH.Active());

        // Some counts exceed those of their parents on purpose: 75 groups share 100 storeys, so
        // some groups have more than one.
        const std::pair<const char*, int> tvar[] = {
            {"ZDROJ/LHC.DB", 1},       {"ZDROJ/ODDELENI.DB", 5},   {"ZDROJ/DILEC.DB", 14},  {"ZDROJ/POROST.DB", 60},
            {"ZDROJ/PS.DB", 75},       {"ZDROJ/ETAZ.DB", 100},     {"ZDROJ/DREVINA.DB", 220}, {"ZDROJ/POSKOZ.DB", 12},
            {"ZDROJ/NAVRH.DB", 45},    {"ZDROJ/BEZLESI.DB", 6},    {"ZDROJ/JINE_POZ.DB", 4}, {"ZDROJ/OST_POZ.DB", 2},
            {"ZDROJ/PREKRYV.DB", 67},  {"ZDROJ/ZvlSt.DB", 3},      {"ZDROJ/POR_POZN.DB", 6}, {"ZDROJ/PS_POZN.DB", 6},
            {"PHS/MAJETKY.DB", 6},     {"PHS/ORGUR1.DB", 2},       {"PHS/ORGUR2.DB", 4},    {"PHS/KATEGPOR.DB", 3},
            {"PHS/KATASTRY.DB", 3},    {"PHS/TAB_HS.DB", 6},       {"PHS/MEL_DREV.DB", 6},  {"PHS/OLH.DB", 2},
        };
        // Counts by file path, not through the module's linked tables, which may show only the
        // rows of the current parent.
        for (const auto& [tabulka, pocet] : tvar) EXPECT_EQ(PocetRadku(kVzorek / tabulka), pocet) << tabulka;
        // The proposals hold all four kinds of work.
        std::set<int> druhy;
        // A table of its own, free of the module's links, so the loop meets the proposals of the
        // whole unit.
        db::TTable navrhy;
        navrhy.TableName = (kVzorek / "ZDROJ/NAVRH.DB").string();
        navrhy.Open();
        for (navrhy.First(); !navrhy.Eof(); navrhy.Next()) {
            const int d = navrhy.FieldByName("N_Druh_vykonu").AsInteger();
            // Codes up to 7 fold into one kind, so 3 becomes 0 while 11 stays 11. An 8 or 9 would
            // stay as it is and fail the comparison below.
            druhy.insert(d <= 7 ? 0 : d);
        }
        EXPECT_EQ(druhy, (std::set<int>{0, 10, 11, 12}));

        // The head, with its Czech letters intact.
        EXPECT_EQ(m->TB_LHC.FieldByName("LHC_KOD").AsInteger(), 512301);
        EXPECT_EQ(m->TB_LHC.FieldByName("LHC_NAZ").AsString(), "Ukázkový lesní celek Ořechová");
        EXPECT_EQ(m->TB_LHC.FieldByName("LHP_OD").AsString(), "2021");
        EXPECT_EQ(m->TB_LHC.FieldByName("LHP_DO").AsString(), "2030");
        std::set<std::string> vlastnici;
        for (m->TB_Majetky.First(); !m->TB_Majetky.Eof(); m->TB_Majetky.Next())
            vlastnici.insert(m->TB_Majetky.FieldByName("MAJ_NAZ").AsString());
        EXPECT_TRUE(vlastnici.count("Římskokatolická farnost Ořechová"));

        // The anchor 12 a 1 through the module's links.
        ASSERT_TRUE(m->JeOddeleniVLHC(" 12 "));
        // The order runs from the top down: each First settles the row whose children the next
        // table shows, so these steps cannot be swapped.
        m->TB_DL.First();
        EXPECT_EQ(m->TB_DL.FieldByName("DIL").AsString(), "a");
        m->TB_Porost.First();
        EXPECT_EQ(m->TB_Porost.FieldByName("POR").AsString(), "1");
        m->TB_SK.First();
        // Group and storey labels are three characters wide with blanks around the number, while
        // the stand's label above has none.
        EXPECT_EQ(m->TB_SK.FieldByName("PSK").AsString(), " 1 ");
        EXPECT_DOUBLE_EQ(m->TB_SK.FieldByName("PSK_P").AsFloat(), 3.25);
        m->TB_ETAZ.First();
        EXPECT_EQ(m->TB_ETAZ.FieldByName("ETAZ").AsString(), " 1 ");
        EXPECT_EQ(m->TB_ETAZ.FieldByName("VEK").AsInteger(), 85);
        EXPECT_EQ(m->TB_ETAZ.FieldByName("HS").AsInteger(), 245);
        EXPECT_EQ(m->TB_ETAZ.FieldByName("ZAKM_ET").AsInteger(), 9);
        std::vector<std::pair<std::string, int>> dreviny;
        for (m->TB_DR.First(); !m->TB_DR.Eof(); m->TB_DR.Next())
            dreviny.push_back({m->TB_DR.FieldByName("DR_ZKR").AsString(), m->TB_DR.FieldByName("ZAST").AsInteger()});
        // Two rows out of the table's 220 show that the links narrow it to this storey. Their
        // order is checked too.
        EXPECT_EQ(dreviny, (std::vector<std::pair<std::string, int>>{{"SM ", 60}, {"BK ", 40}}));
    }
    EXPECT_TRUE(formulare.empty());
    EXPECT_TRUE(sluzby.Texts().empty()) << sluzby.LastText();
    EXPECT_EQ(Soubory(kVzorek), pred);
}

// Three joins of a sub-compartment's first two groups, the last one found only through DILEC.
TEST(SampleUnit, TheMapBlockTableJoinsGroups) {
    const auto t = paradox::DbfTable::Open(kVzorek / "MAPY/DET.BLK/P0110.DBF");
    // A negative index means that the column is absent.
    for (const char* pole : {"ODDELENI", "POROST", "DILEC", "SKUPINA"}) EXPECT_GE(t.FieldIndex(pole), 0) << pole;
    std::vector<std::vector<std::string>> radky;
    for (const auto& r : t.Records()) {
        std::vector<std::string> radek;
        for (const char* pole : {"ODDELENI", "POROST", "DILEC", "SKUPINA"}) {
            const auto& v = r[t.FieldIndex(pole)];
            // Numbers lose their fraction to compare as text, 7.0 becoming "7". A value that is
            // neither number nor text becomes an empty string.
            radek.push_back(std::holds_alternative<double>(v) ? std::to_string(static_cast<int>(std::get<double>(v)))
                            : std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string());
        }
        radky.push_back(radek);
    }
    const std::vector<std::vector<std::string>> ocekavane = {
        {"7", "b", "b", "1/2"}, {"7", "e", "e", "1/2"}, {"31", "", "b", "1/2"}};
    EXPECT_EQ(radky, ocekavane);
}

// Species shares make 100 in every storey, and the stocks are those of the volume equations.
TEST(SampleUnit, SharesMakeAHundredAndStocksFollowTheVolumeEquations) {
    // The password belongs to the session, not to the table, so it must be there before Open and
    // is removed at the end to keep it out of later tests.
    db::Session().AddPassword(TablePasswordsOfInstallation().First);
    db::TTable t;
    t.TableName = (kVzorek / "ZDROJ/DREVINA.DB").string();
    t.Open();
    std::map<double, int> podily;
    int sObjemem = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        const std::string kod = t.FieldByName("DR_ZKR").AsString();
        // VAZBA holds the storey's identity, so the rows of one storey add up under one key: 60
        // and 40 make 100.
        podily[t.FieldByName("VAZBA").AsFloat()] += t.FieldByName("ZAST").AsInteger();
        double v1, v2, z, z0;
        ObjemoveRovnice(kod, v1, v2, t.FieldByName("TLOUSTKA").AsInteger(), t.FieldByName("VYSKA").AsInteger(), z, z0);
        // The stored stock is a whole number, so the computed one is rounded first, halves away
        // from zero: 312.5 gives 313.
        EXPECT_EQ(t.FieldByName("ZAS_TAB_HA").AsInteger(), std::lround(z)) << kod;
        // Rows with no volume would match as zero against zero, so the number of real volumes is
        // checked at the end.
        if (z > 0) ++sObjemem;
    }
    t.Close();
    db::Session().RemoveAllPasswords();
    // The sum check sees only storeys that have species. Comparing with the 100 storeys of the
    // sample catches one without any.
    EXPECT_EQ(podily.size(), 100u);
    for (const auto& [etaz, soucet] : podily) EXPECT_EQ(soucet, 100) << "storey " << etaz;
    EXPECT_GT(sObjemem, 150);
}

// The committed CSV sources are what the generator makes of the sample's shape.
TEST(SampleUnit, SourcesAreWhatTheGeneratorMakes) {
    const fs::path zdroj = fs::path(QUIRA_SOURCE_DIR) / "samples" / "ukazka";
    std::vector<std::string> tabulky;
    std::ifstream seznam(zdroj / "tables.txt");
    for (std::string r; std::getline(seznam, r);)
        if (!r.empty() && r[0] != '#') tabulky.push_back(r.substr(0, r.find(' ')));
    // Fatal, since a missing or shortened list would let the comparison below pass with little or
    // nothing compared.
    ASSERT_EQ(tabulky.size(), 38u);
    const fs::path cil = testsupport::ScratchDir();
    // Shape and seed are the sample's own, and the output goes to a scratch directory so the
    // committed sources stay untouched.
    unitgen::ZapisCsv(unitgen::VytvorCelek(unitgen::TvarUkazky(), unitgen::kSemenoUkazky), tabulky,
                      {zdroj, fs::path(QUIRA_SOURCE_DIR) / "resources" / "PRAZDDATA"}, cil);
    for (const auto& t : tabulky) {
        // "ZDROJ/LHC.DB" becomes "ZDROJ/LHC.csv", the same relative path on both sides.
        const fs::path csv = fs::path(t).parent_path() / (fs::path(t).stem().string() + ".csv");
        // Compared byte for byte, so a changed encoding or line ending fails as well as a changed
        // value.
        EXPECT_EQ(Bajty(cil / csv), Bajty(zdroj / csv)) << csv;
    }
}

}  // namespace
