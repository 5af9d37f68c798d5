// The record reader of the old LHP 160 data and the species numbers of its afforestation.
#include "data_sources/old_lhp160_reader.h"

#include <gtest/gtest.h>

#include "data_sources/old_lhp160_species.h"
#include "data_sources/tests/old_lhp160_fixture.h"
#include "data_sources/tests/scratch_dir.h"
#include "framework/core/properties.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/other_process.h"

using namespace lhp160_test;

namespace {

// Checks a reader of fixed-width records against files that each test writes into its own scratch
// directory. A test lays the files, calls Otevri, which already stands the reader on the first
// record, and then steps with Next until JeKonec. Messages raised on the way collect in the
// scripted services, so a test can demand an exact text or silence. Two groups without the fixture
// follow: the numbers taken from a file name, and the species table read in both directions.
class StaryLHPReader : public ::testing::Test {
protected:
    ScratchDir dir;
    ui::ScriptedServices ui;
    TUnivStareLHP ctecka;

    void Otevri(const std::string& jmeno) {
        ctecka.JmenoSouboru = dir.Path(jmeno);
        ctecka.Otevri();
    }
};

TEST_F(StaryLHPReader, FieldsSitAtTheirPositionsOfTheRecord) {
    ASSERT_EQ(Pozice(65), 160);
    TZaznam z;
    for (int pole = 1; pole <= 65; ++pole) {
        // Each field filled with its own number, cut to its width ("7", "12", "123"...).
        const std::string cislo = std::to_string(pole);
        // Field 7 is three characters wide, so its "7" fits and comes back padded as "7  "; a
        // number longer than its field loses its tail here.
        z[pole] = cislo.substr(0, static_cast<std::size_t>(kSirky[static_cast<std::size_t>(pole - 1)]));
    }
    z[1] = "Žluť";  // code page 1250 on disk, characters counted
    ZapisZaznamy(dir.Root() / "data/1.01V", {z});
    Otevri("data/1.01V");
    for (int pole = 1; pole <= 65; ++pole) {
        // The reader returns a field at full width, so the expected value is padded. Length counts
        // characters: "Žluť" is four of them but more bytes in memory, and padding by bytes would
        // stop too early.
        const int sirka = kSirky[static_cast<std::size_t>(pole - 1)];
        std::string ocekavane = z[pole];
        while (rtl::Length(ocekavane) < sirka) ocekavane += ' ';
        EXPECT_EQ(GetPropertyValueByName(&ctecka, "D" + std::to_string(pole)), ocekavane) << "D" << pole;
    }
    SetPropertyByName(&ctecka, "D7", "999");  // writing changes nothing
    EXPECT_EQ(ctecka.Pole(7), "7  ");
}

TEST_F(StaryLHPReader, AShortLineCutsItsFields) {
    // The 96 filler characters end just before field 39, so that field starts at character 97 and
    // gets "1234". The later fields lie past the end of the line and must read as empty without a
    // message.
    std::string radek(96, 'x');
    radek += "1234";
    ZapisText(dir.Root() / "1.01V", {radek});
    Otevri("1.01V");
    EXPECT_EQ(ctecka.Pole(39), "1234");
    for (int pole = 40; pole <= 65; ++pole) EXPECT_EQ(ctecka.Pole(pole), "") << "D" << pole;
    EXPECT_TRUE(ui.shown.empty());
}

// A line far longer than a record (here 64 MB without a line end) fails naming the file and the
// line, and is not read into memory.
TEST_F(StaryLHPReader, AnOverlongLineFailsInBoundedMemory) {
    ZapisBajty(dir.Root() / "1.01V", Radek({{7, " 12"}}) + "\r\n" + std::string(64 << 20, 'x'));
    // The returned code tells which check failed: 1 for a wrong first record, 3 for an exception
    // with the wrong text or a reader not at its end, 4 for no exception.
    const int code = testsupport::RunBounded(
        [&] {
            Otevri("1.01V");
            if (ctecka.Pole(7) != " 12") return 1;
            try {
                ctecka.Next();
            } catch (const rtl::Exception& e) {
                const bool named = e.Message.find("1.01V") != std::string::npos && e.Message.find("řádek 2") != std::string::npos;
                // After the failure the reader must stand at its end, otherwise a loop waiting for
                // JeKonec would go on over a broken file.
                return named && ctecka.JeKonec() ? 0 : 3;
            }
            return 4;
        },
        32, 60);
    EXPECT_EQ(code, 0);
}

TEST_F(StaryLHPReader, TheLastLineIsReadBeforeTheEnd) {
    ZapisText(dir.Root() / "1.01V", {Radek({{7, " 12"}})});
    Otevri("1.01V");
    // The end is reported one step after the last record, not on it, so a loop testing JeKonec
    // first still handles a file of one line. The fields keep the last record even at the end.
    EXPECT_FALSE(ctecka.JeKonec());
    EXPECT_EQ(ctecka.Pole(7), " 12");
    ctecka.Next();
    EXPECT_TRUE(ctecka.JeKonec());
    EXPECT_EQ(ctecka.Pole(7), " 12");
    ctecka.Prvni();
    EXPECT_FALSE(ctecka.JeKonec());
    EXPECT_EQ(ctecka.Pole(7), " 12");
}

TEST_F(StaryLHPReader, DescriptionsFollowTheChangesOfCompartmentAndSubCompartment) {
    // The keys run 12a, 12a, 12b, 12a. A description is taken at each change of key, not looked up
    // by it, so the fourth record gets the third description although 12a was there before.
    ZapisZaznamy(dir.Root() / "1234.01V", {{{7, " 12"}, {8, "a"}}, {{7, " 12"}, {8, "a"}}, {{7, " 12"}, {8, "b"}},
                                           {{7, " 12"}, {8, "a"}}});
    // Found without regard to case.
    ZapisPopisy(dir.Root() / "123401.TLH", {{"", "první"}, {"", "druhý"}, {"", "třetí"}});
    // The descriptions' name joins the two numbers of the record file: 1234.01V leads to 123401.
    Otevri("1234.01V");
    ASSERT_TRUE(ctecka.PopisOtevren());
    std::vector<std::string> popisy;
    for (; !ctecka.JeKonec(); ctecka.Next()) popisy.push_back(ctecka.RadekPopisu(2));
    EXPECT_EQ(popisy, (std::vector<std::string>{"první", "první", "druhý", "třetí"}));
    // Going back to the first record must rewind the descriptions too, or the two files would run
    // out of step.
    ctecka.Prvni();
    EXPECT_EQ(ctecka.RadekPopisu(2), "první");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(StaryLHPReader, ALineTooShortForTheKeyFailsOnlyWithDescriptions) {
    // Field 7 starts at character 14, so this line holds one character of it and nothing of field
    // 8. Without descriptions no key is needed and the line passes silently.
    ZapisText(dir.Root() / "1234.01V", {"12345678901234"});
    Otevri("1234.01V");
    EXPECT_TRUE(ui.shown.empty());

    ZapisPopisy(dir.Root() / "123401.tlh", {{"x"}});
    Otevri("1234.01V");
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"chyba TUnivStareLHP.Next 10"}));
    EXPECT_EQ(ctecka.Pole(7), "4");  // the line is still read
}

TEST_F(StaryLHPReader, AMissingFileReportsAndReadsAsAtItsEnd) {
    Otevri("1234.01V");
    // The failed opening gives two messages, the second from the attempt to read the first record.
    // Prvni afterwards adds none, so the count stays at two.
    EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"Nemohu otevřít soubor LHP160 \"" + dir.Path("1234.01V") + "\"",
                                                    "chyba TUnivStareLHP.Next 4"}));
    EXPECT_TRUE(ctecka.JeKonec());
    ctecka.Prvni();
    EXPECT_TRUE(ctecka.JeKonec());
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(StaryLHPReader, ADbaseCopyGivesTheSameFields) {
    const std::vector<TZaznam> zaznamy = {VzorovyZaznam(), Zaznam({{7, "  7"}, {1, "Šárka"}})};
    ZapisDbf(dir.Root() / "lhp/KOPIE.dbf", zaznamy);
    ZapisZaznamy(dir.Root() / "lhp/1.01V", zaznamy);
    // A second reader walks the text file in step with the dBASE one, so each of the 65 fields is
    // compared record by record.
    TUnivStareLHP text;
    text.JmenoSouboru = dir.Path("lhp/1.01V");
    text.Otevri();
    Otevri("lhp/KOPIE.dbf");
    ctecka.Prvni();
    for (std::size_t i = 0; i < zaznamy.size(); ++i) {
        ASSERT_FALSE(ctecka.JeKonec());
        for (int pole = 1; pole <= 65; ++pole) EXPECT_EQ(ctecka.Pole(pole), text.Pole(pole)) << "D" << pole;
        ctecka.Next();
        text.Next();
    }
    EXPECT_TRUE(ctecka.JeKonec());
}

TEST(StaryLHPJmenoSouboru, NumbersComeFromTheName) {
    struct Pripad {
        const char* jmeno;
        bool ok;
        std::int32_t lhc, cislo;
    };
    // Both parts must be numbers and the closing letter may be in either case: "12.10v" gives 12
    // and 10, while "12.xxV" and a name without an extension are refused.
    for (const Pripad& p : {Pripad{"1234.01V", true, 1234, 1}, Pripad{"12.10v", true, 12, 10},
                            Pripad{"abc.01V", false, 0, 0}, Pripad{"12.xxV", false, 0, 0}, Pripad{"1234", false, 0, 0}}) {
        std::int32_t lhc = 0, cislo = 0;
        EXPECT_EQ(CislaZeJmenaSouboru(p.jmeno, lhc, cislo), p.ok) << p.jmeno;
        if (p.ok) EXPECT_EQ(std::make_pair(lhc, cislo), std::make_pair(p.lhc, p.cislo)) << p.jmeno;
    }
}

TEST(StaryLHPDreviny, EveryNumberMapsToItsRowAndBack) {
    // Row, number and abbreviation of the built-in species table, as the old records number them.
    struct Radek {
        int radek, cislo;
        const char* zkratka;
    };
    // The numbers have gaps, so row and number drift apart: 7 and 8 are unused, row 7 carries 9,
    // and row 82 carries 99. Short abbreviations are padded to three characters.
    const Radek tabulka[] = {
        {1, 1, "SM "},   {2, 2, "SMP"},   {3, 3, "SMC"},   {4, 4, "SMS"},   {5, 5, "SMO"},   {6, 6, "SME"},
        {7, 9, "SMX"},   {8, 10, "JD "},  {9, 11, "JDO"},  {10, 12, "JDJ"}, {11, 13, "JDK"}, {12, 14, "JDV"},
        {13, 16, "JDX"}, {14, 18, "DG "}, {15, 20, "BO "}, {16, 21, "BOC"}, {17, 22, "BKS"}, {18, 23, "VJ "},
        {19, 24, "LMB"}, {20, 25, "BOP"}, {21, 27, "BOX"}, {22, 28, "KOS"}, {23, 29, "BL "}, {24, 30, "MD "},
        {25, 31, "MDX"}, {26, 33, "TS "}, {27, 35, "JAL"}, {28, 39, "JX "}, {29, 40, "DB "}, {30, 41, "DBS"},
        {31, 42, "DBZ"}, {32, 43, "DBC"}, {33, 44, "DBP"}, {34, 45, "DBB"}, {35, 47, "DBX"}, {36, 48, "CER"},
        {37, 50, "BK "}, {38, 51, "HB "}, {39, 52, "JV "}, {40, 53, "KL "}, {41, 54, "BB "}, {42, 55, "JVJ"},
        {43, 56, "JVX"}, {44, 57, "JS "}, {45, 58, "JSA"}, {46, 59, "JSU"}, {47, 60, "JL "}, {48, 61, "JLH"},
        {49, 62, "JLV"}, {50, 63, "AK "}, {51, 64, "BR "}, {52, 65, "BRP"}, {53, 66, "JR "}, {54, 67, "BRK"},
        {55, 68, "MK "}, {56, 70, "OR "}, {57, 71, "ORC"}, {58, 72, "PL "}, {59, 74, "TR "}, {60, 75, "STR"},
        {61, 76, "HR "}, {62, 77, "JB "}, {63, 79, "LTX"}, {64, 80, "LP "}, {65, 81, "LPV"}, {66, 82, "LPS"},
        {67, 83, "OL "}, {68, 84, "OLS"}, {69, 85, "OLZ"}, {70, 86, "OS "}, {71, 87, "TP "}, {72, 88, "TPC"},
        {73, 89, "TPX"}, {74, 90, "TPS"}, {75, 91, "JIV"}, {76, 92, "VR "}, {77, 93, "KS "}, {78, 94, "KJ "},
        {79, 95, "PJ "}, {80, 97, "LMX"}, {81, 98, "KR "}, {82, 99, "SOU"},
    };
    ASSERT_EQ(std::size(tabulka), 82u);
    for (const Radek& r : tabulka) {
        EXPECT_EQ(PrevodKodu(r.radek), r.cislo) << r.radek;
        EXPECT_EQ(IndexDrevinyZCisla(r.cislo), r.radek) << r.cislo;
        EXPECT_EQ(ZkratkaDrevinyZCisla(r.cislo), r.zkratka) << r.cislo;
    }
    // No species, numbers in no row and rows outside the table.
    for (const int cislo : {0, 7, 8, 100, -1}) EXPECT_EQ(ZkratkaDrevinyZCisla(cislo), "   ") << cislo;
    EXPECT_EQ(IndexDrevinyZCisla(0), 0);
    // A number within a gap gives 83, one past the last row, while 0 gives 0. Turned back, both
    // rows yield number 0.
    EXPECT_EQ(IndexDrevinyZCisla(7), 83);
    for (const int radek : {0, 83, -1}) EXPECT_EQ(PrevodKodu(radek), 0) << radek;
}

}  // namespace
