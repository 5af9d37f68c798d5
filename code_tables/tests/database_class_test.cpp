/*
 * Checks TDatabaseClass, which presents the rows of a dataset as elements, over in-memory tables
 * and a text file. The class has one dataset cursor, which its searches and positions move about.
 * An element therefore carries an address, the values of the key fields each closed by a
 * semicolon, and finds its own record again from it when a field is read. The fixture points trida
 * at the three rows of KODY; tests that need another key or source set up their own class through
 * Nastav.
 */
#include "code_tables/database_class.h"

#include <gtest/gtest.h>

#include <fstream>

#include "code_tables/tests/code_table_dir.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/code_page.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"

namespace {

class TableBackedClass : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty index list matters: searches in KODY have to work without an index on KOD.
        testsupport::MakeTable(mem.name, "KODY", {{"KOD", db::ftString, 3}, {"POPIS", db::ftString, 20}}, {},
                          {{"1A", "první"}, {"2B", "druhý"}, {"3C", "třetí"}});
        Nastav(trida, "KODY", "KOD");
        trida.SetName("KODY");
    }
    // Uses one field both as address and as name; a test where the two differ sets NameField again
    // afterwards.
    void Nastav(TDatabaseClass& t, const std::string& tabulka, const std::string& klic) {
        t.DataSourcePath = mem.name;
        t.DataSource = tabulka;
        t.AdressField = klic;
        t.NameField = klic;
    }
    testsupport::MemoryDatabase mem;
    TDatabaseClass trida;
};

TEST_F(TableBackedClass, OneElementServesEveryPositionUntilSomeoneOwnsIt) {
    EXPECT_EQ(trida.GetCount(), 3);
    TElement* prvni = trida.GetElement(0);
    ASSERT_NE(prvni, nullptr);
    EXPECT_EQ(prvni->GetName(), "1A");
    // The same object is refilled at each call, so prvni, fetched as "1A", reads "3C" after the
    // loop. A caller that keeps the pointer without owning the element sees it change.
    for (int i : {1, 2}) EXPECT_EQ(trida.GetElement(i), prvni);
    EXPECT_EQ(prvni->GetName(), "3C");
    trida.GetElement(1);
    EXPECT_EQ(As<TVirtualElement>(prvni)->ElementAdress, "2B;");

    TOwnerEntity mnozina;
    // Once the element has an owner the class may no longer refill it: position 2 comes in a new
    // object, and prvni keeps "2B".
    mnozina.SetNextElement(prvni);
    TElement* dalsi = trida.GetElement(2);
    EXPECT_NE(dalsi, prvni);
    EXPECT_EQ(prvni->GetName(), "2B");
    EXPECT_EQ(As<TVirtualElement>(prvni)->ElementAdress, "2B;");
    EXPECT_EQ(dalsi->GetName(), "3C");
}

TEST_F(TableBackedClass, PositionsStayExactAfterOtherSearchesMoveTheCursor) {
    trida.GetElement(0);
    // Leaves the cursor on the third row. Position 1 must still be "2B", which would fail if
    // GetElement stepped on from the position it last served.
    ASSERT_NE(trida.FindElementByName("3c"), nullptr);
    EXPECT_EQ(trida.GetElement(1)->GetName(), "2B");
    // IndexOf searches as well and so moves the cursor; position 0 has to be found anew.
    trida.IndexOf(trida.GetElement(2));
    EXPECT_EQ(trida.GetElement(0)->GetName(), "1A");
}

TEST_F(TableBackedClass, ElementsReadTheirRecordsFields) {
    TElement* prvek = trida.FindElementByName("2b");
    ASSERT_NE(prvek, nullptr);
    trida.GetElement(0);  // the cursor moves away; the element keeps its record
    // An element made by hand needs only its class and an address to read a record; "3C;" leads to
    // the third row wherever the cursor stands.
    TVirtualElement kopie;
    kopie.SetTrida(&trida);
    kopie.ElementAdress = "3C;";
    EXPECT_EQ(kopie.GetPropertyText("popis"), "třetí");
    EXPECT_EQ(kopie.GetPropertyText("Name"), "TVirtualElement");
    EXPECT_EQ(kopie.GetPropertyText("ElementAdress"), "3C;");
    // No record has this key, so the field reads as empty text and nothing is raised.
    kopie.ElementAdress = "9Z;";
    EXPECT_EQ(kopie.GetPropertyText("POPIS"), "");
    EXPECT_EQ(kopie.GetPropertyCount(), 2);
    EXPECT_EQ(trida.FindElementByName("9z"), nullptr);
}

TEST_F(TableBackedClass, IndexOfComparesEveryAddressItem) {
    testsupport::MakeTable(mem.name, "DILCE", {{"ODD", db::ftString, 3}, {"DIL", db::ftString, 3}}, {},
                      {{"1", "A"}, {"1", "B"}, {"2", "a"}});
    TDatabaseClass dilce;
    Nastav(dilce, "DILCE", "ODD;DIL");
    // The address has two fields but the name only one, so a search by name cannot form a full key
    // and raises below.
    dilce.NameField = "DIL";
    EXPECT_EQ(dilce.AdressFieldCount(), 2);
    EXPECT_EQ(As<TVirtualElement>(dilce.GetElement(2))->ElementAdress, "2;a;");
    TVirtualElement prvek;
    // All items must match, without regard to letter case: "2;A;" finds the row stored as 2 and
    // "a". "1;C" agrees in the first item only, so it gives -1, and no nearest row is taken.
    for (auto [adresa, pozice] : std::vector<std::pair<const char*, int>>{{"1;B;", 1}, {"2;A;", 2}, {"3;A;", -1}, {"1;C", -1}}) {
        prvek.ElementAdress = adresa;
        EXPECT_EQ(dilce.IndexOf(&prvek), pozice) << adresa;
    }
    // One name cannot be compared with a key of two fields.
    EXPECT_ANY_THROW(dilce.FindElementByName("A"));
    // An element of another class has no address to compare, which is an error and not a plain -1.
    TOwnerElement cizi;
    EXPECT_THROW(dilce.IndexOf(&cizi), rtl::Exception);
}

TEST(TableBackedClassRegistration, TheClassRegistryKnowsIt) {
    RegisterCodeTableClasses();
    EXPECT_EQ(GetElementClass("TDatabaseClass"), ClassOf<TDatabaseClass>());
}

// Items are counted from 1 and the last semicolon may be left out: item 2 is "B" in "A;B;C;" and
// in "A;B". An empty item, an empty text and a number past the last item all give empty text.
TEST(NtaPolozka, ItemsBetweenSemicolons) {
    struct Pripad {
        const char* text;
        int n;
        const char* polozka;
    };
    for (const auto& p : {Pripad{"A;B;C;", 2, "B"}, Pripad{"A;B", 2, "B"}, Pripad{"A;B;", 3, ""}, Pripad{"KOD", 1, "KOD"},
                          Pripad{"", 1, ""}, Pripad{";B", 1, ""}})
        EXPECT_EQ(NtaPolozka(p.text, p.n), p.polozka) << p.text << " " << p.n;
}

TEST_F(TableBackedClass, ClassesThatCannotOpenActEmpty) {
    ui::ScriptedServices ui;
    TDatabaseClass qbe;
    Nastav(qbe, "KODY", "KOD");
    // KODY does exist, so it is the source type alone that keeps this class from opening; the
    // other class fails on a missing table.
    qbe.DataSourceType = dstQBE;
    TDatabaseClass chybi;
    Nastav(chybi, "NENI", "KOD");
    TVirtualElement prvek;
    prvek.ElementAdress = "1A;";
    for (TDatabaseClass* t : {&qbe, &chybi}) {
        EXPECT_EQ(t->GetCount(), 0);
        EXPECT_TRUE(t->IsEmpty());
        EXPECT_EQ(t->GetElement(0), nullptr);
        EXPECT_EQ(t->FindElementByName("1A"), nullptr);
        // "1A;" is a real address in KODY, yet without an open dataset the answer is -1.
        EXPECT_EQ(t->IndexOf(&prvek), -1);
        EXPECT_EQ(t->GetPropertyCount(), 0);
        EXPECT_EQ(t->GetRecordSize(), 0);
    }
    EXPECT_GE(ui.beeps, 1);
}

TEST_F(TableBackedClass, TheKeyFieldsFindTheRecordWhateverIndexTheTableHas) {
    // ID is the last field of the primary index, so a search by ID alone cannot use that index and
    // has to find the record another way.
    testsupport::MakeTable(mem.name, "KATEGPOR",
                      {{"ODD", db::ftString, 3}, {"DIL", db::ftString, 2}, {"POR", db::ftString, 2}, {"ID", db::ftInteger, 0},
                       {"Kategorie", db::ftString, 3}},
                      {{"", "ODD;DIL;POR;ID", db::ixPrimary}}, {{"1", "A", "1", 7, "21B"}, {"2", "", "", 3, "32A"}});
    TDatabaseClass porKtg;
    Nastav(porKtg, "KATEGPOR", "ID");
    ASSERT_NE(porKtg.FindElementByName("3"), nullptr);
    TElement* druhy = porKtg.GetElement(1);
    // Moves the cursor to the row with ID 7; druhy still reads "32A", because it looks up its own
    // address, ID 3.
    porKtg.DataSet()->First();
    EXPECT_EQ(druhy->GetPropertyText("Kategorie"), "32A");  // index order: ODD 1 first
    EXPECT_EQ(porKtg.FindElementByName("7")->GetPropertyText("Kategorie"), "21B");

    // A key that leads the table's index is searched on it.
    testsupport::MakeTable(mem.name, "TAB_HS", {{"CISLO_HS", db::ftInteger, 0}, {"NAZEV_HS", db::ftString, 20}},
                      {{"", "CISLO_HS", db::ixPrimary}}, {{245, "kyselá"}, {255, "živná"}});
    TDatabaseClass hs;
    Nastav(hs, "TAB_HS", "CISLO_HS");
    TVirtualElement sestava;
    sestava.SetTrida(&hs);
    sestava.ElementAdress = "255;";
    EXPECT_EQ(sestava.GetPropertyText("NAZEV_HS"), "živná");
    // "x" is no integer and so cannot match CISLO_HS; the result is empty text, as for a key that
    // is not there.
    sestava.ElementAdress = "x;";
    EXPECT_EQ(sestava.GetPropertyText("NAZEV_HS"), "");

    // Without an address field the name field is the key.
    testsupport::MakeTable(mem.name, "DREVINY", {{"CKOD", db::ftString, 3}, {"POPIS_CS", db::ftString, 20}}, {},
                      {{"SM", "smrk"}, {"BK", "buk"}});
    TDatabaseClass dreviny;
    // The empty address field makes CKOD, set next, serve for both the name and the address, so
    // buk finds its row after First has moved to "SM".
    Nastav(dreviny, "DREVINY", "");
    dreviny.NameField = "CKOD";
    TElement* buk = dreviny.FindElementByName("bk");
    ASSERT_NE(buk, nullptr);
    dreviny.DataSet()->First();
    EXPECT_EQ(buk->GetPropertyText("POPIS_CS"), "buk");
}

TEST_F(TableBackedClass, ComposedSpeciesAndSiteTypes) {
    std::vector<db::TFieldDef> pole{{"Cislo_HS", db::ftInteger, 0}};
    for (int i = 1; i <= 10; ++i) pole.push_back({"Mel_DR" + std::to_string(i), db::ftString, 3});
    pole.push_back({"LT", db::ftString, 20});
    std::vector<db::Value> radek{245, "BK", "JD"};
    // The fifth field holds a blank and the rest are empty. Both kinds must be skipped, so that
    // the joined text is "BK&JD" with no stray "&".
    for (int i = 3; i <= 10; ++i) radek.emplace_back(i == 5 ? " " : "");
    // The double blank and the closing comma must not produce empty items: three codes come out,
    // as "1B&3C&5D".
    radek.emplace_back("1B 3C  5D,");
    testsupport::MakeTable(mem.name, "MEL_DREV", pole, {}, {radek});
    TDatabaseMel_DrevClass mel;
    Nastav(mel, "MEL_DREV", "Cislo_HS");
    EXPECT_EQ(mel.GetDR_ZKR(), "BK&JD");
    EXPECT_EQ(mel.GetLT_SLT(), "1B&3C&5D");
    EXPECT_EQ(mel.GetPathValue("LT_SLT"), "1B&3C&5D");
}

TEST(TextBackedClass, ReadsACommaSeparatedFileReadOnly) {
    code_tables_test::TSlozkaProgramu programy;
    const std::string soubor = programy.Cesta("druhy.csv");
    // The stream is a temporary, so the file is complete and closed at the end of this statement,
    // before the class reads it. Binary mode keeps the line ends and the code page 1250 bytes
    // exactly as given.
    std::ofstream(soubor, std::ios::binary)
        << rtl::EncodeText(rtl::kCodePage1250, "KOD,POPIS\r\n1,\"les, zvláštní\"\r\n2,hospodářský\r\n");
    TDatabaseClass text;
    text.DataSourceType = dstText;
    text.DataSource = soubor;
    text.AdressField = "KOD";
    text.NameField = "KOD";
    EXPECT_EQ(text.GetCount(), 2);
    // The comma inside the quotes belongs to the value and does not start a third field.
    EXPECT_EQ(text.FindElementByName("1")->GetPropertyText("POPIS"), "les, zvláštní");
    EXPECT_EQ(text.GetElement(1)->GetPropertyText("POPIS"), "hospodářský");
    EXPECT_FALSE(text.DataSet()->CanModify());

    // Set up only now, so that the count covers just the missing file: one failed GetCount, one
    // beep.
    ui::ScriptedServices ui;
    TDatabaseClass chybi;
    chybi.DataSourceType = dstText;
    chybi.DataSource = programy.Cesta("neni.csv");
    EXPECT_EQ(chybi.GetCount(), 0);
    EXPECT_EQ(ui.beeps, 1);
}

}  // namespace
