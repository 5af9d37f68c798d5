// Table 3: the check of its record, the row counts, and its four pages drawn on a recording
// canvas from tables the test writes (positions through the page's own metrics), with the
// sheets a printed page breaks into counted through the page's new-sheet seam.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/graphics.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/table3_page.h"
#include "report/tables/tests/table1_fixture.h"
#include "report/tables/tests/table3_fixture.h"

namespace fs = std::filesystem;

namespace table3_page_test {

// The comma expression runs EnsureGuiApplication during static initialisation, before the first
// test creates a canvas. The stored value is true whatever the call does.
const bool kGui = (gfx::EnsureGuiApplication(), true);

using namespace table3_test;
using Kind = gfx::TRecordingCanvas::Kind;

// Each drawing test goes through Kresli, which writes the rows to a table file, counts them, draws
// one page on a recording canvas and then stores the character width and line height. The readers
// X, Y, TextyV, KonciV and Cara turn columns and lines into pixels with these two numbers, so they
// mean nothing before the first Kresli and always follow the last one. TProstredi is a base and
// not a member, so it is set up before the page s and outlives it.
struct Tabulka3 : ::testing::Test, table1_test::TProstredi {
    ui::ScriptedServices ui;
    TStrankaTabulky3 s;
    int listu = 0;

    void SetUp() override {
        // These three globals are what the page header prints; the tests expect the name at column
        // 20.5 and "2021-2030" at column 65.5.
        SpoctenyNazevLHC = "Zkušební celek";
        SpoctenaPlatnostOd = "2021";
        SpoctenaPlatnostDo = "2030";
        // The page calls this when it goes on to a further sheet, so listu is the number of sheets
        // less one: three sheets give 2.
        s.NovyList = [this] { ++listu; };
    }
    fs::path Soubor(const char* jmeno) const { return koren / "Tabulky" / jmeno; }
    // Writes the keys to the section of Dexa.ini that JeSpoctenaTabulka3 compares with the loaded
    // unit. The ini object ends with this method, before a check reads the file.
    void Zaznam(const std::map<std::string, std::string>& klice) {
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        for (const auto& [k, v] : klice) ini.WriteString("Vypoctene LHC", k, v);
    }
    // The page drawn with the rows given, and the metrics it used.
    std::unique_ptr<gfx::TRecordingCanvas> Kresli(const std::vector<TRadek3>& radky, int strana, bool tisk,
                                                  bool podrobne = false) {
        // The same flag chooses the file written here and the variant set on the next line, so the
        // page reads the rows it was just given. The variant has to be set before the rows are
        // counted.
        ZapisTabulku3(Soubor(podrobne ? "TABDETA3.DB" : "TABULKA3.DB"), radky);
        s.NastavVariantu(podrobne);
        // The argument is true for the preview, which counts one row at least, and false for a
        // print, whose count may be 0.
        s.SpoctiRadky(!tisk);
        auto c = std::make_unique<gfx::TRecordingCanvas>(96, gfx::TRect{0, 0, 792, 1200}, tisk);
        // strana runs 0 to 3 for pages 3a, 3b, 3c and 3d. The first pair shares one method and
        // takes the number itself, the second pair shares another whose last argument is true for
        // 3d.
        if (strana < 2)
            s.KresliStranu3ab(*c, strana, tisk);
        else
            s.KresliStranu3cd(*c, tisk, strana == 3);
        // Drawing leaves the canvas with the last font used, so the base font is set again before
        // measuring; a bold or size 8 font left over would shift each expected position.
        c->Font.Name = "Courier New";
        c->Font.SetSize(10);
        c->Font.Style = 0;
        sirka_ = c->TextWidth("0");
        vyska_ = std::abs(c->Font.Height(96)) * (podrobne ? 0.8 : 1.0);
        return c;
    }
    int X(double sloupec) const { return rtl::RoundHalfEvenToInt(sloupec * sirka_ + 96); }
    int Y(double radek) const { return rtl::RoundHalfEvenToInt(radek * vyska_ + 72); }

    // The texts starting at (column, line).
    std::vector<std::string> TextyV(gfx::TRecordingCanvas& c, double sloupec, double radek) const {
        // The texts come in drawing order. Sheets of one print land on the same canvas, so a
        // position used on three sheets gives three texts.
        std::vector<std::string> out;
        for (const auto& op : c.ops)
            if (op.kind == Kind::Text && op.points[0] == gfx::TPoint{X(sloupec), Y(radek)}) out.push_back(op.text);
        return out;
    }
    // The text ending at the column on the line, "" when there is none.
    std::string KonciV(gfx::TRecordingCanvas& c, double sloupec, double radek) const {
        for (const auto& op : c.ops) {
            if (op.kind != Kind::Text) continue;
            // The width depends on the font the text was drawn in, so that font is put on the
            // canvas before measuring. This is why the canvas is not const here, and it is left
            // with a changed font. Leading blanks count in the width and in the text returned, so
            // expected values carry their padding.
            c.Font = op.font;
            if (op.points[0].y == Y(radek) && op.points[0].x + c.TextWidth(op.text) == X(sloupec)) return op.text;
        }
        return "";
    }
    static int Pocet(const gfx::TRecordingCanvas& c, const std::string& text) {
        return static_cast<int>(c.Texts(text).size());
    }
    // The widest line drawn between the points, 0 when none is.
    int Cara(const gfx::TRecordingCanvas& c, double s1, double r1, double s2, double r2) const {
        // The direction matters: a line drawn from b to a is not found, nor is a longer one that
        // merely passes through both points. Polylines are compared segment by segment. The
        // maximum is taken because a thick rule may be drawn over a thin one between the same
        // points.
        const gfx::TPoint a{X(s1), Y(r1)}, b{X(s2), Y(r2)};
        int sirka = 0;
        for (const auto& op : c.ops) {
            if (op.kind == Kind::Line && op.points[0] == a && op.points[1] == b) sirka = std::max(sirka, op.pen.Width);
            if (op.kind == Kind::Polyline)
                for (std::size_t i = 1; i < op.points.size(); ++i)
                    if (op.points[i - 1] == a && op.points[i] == b) sirka = std::max(sirka, op.pen.Width);
        }
        return sirka;
    }
    double sirka_ = 0, vyska_ = 0;
};

// The check needs both files and a matching record. Blanks around the name are ignored, as in the
// loaded " Ukázkový celek ", but letter case is not. Whatever the result, the check also takes the
// rows per sheet, the trimmed name and the selection forest flag from the record.
TEST_F(Tabulka3, TheCheckWantsBothTablesAndTheRecordOfTheLoadedUnit) {
    KodLHC = "512301";
    NazevLHC = " Ukázkový celek ";
    PlatnostOd = "2021";
    PlatnostDo = "2030";
    struct Pripad {
        const char* nazev;
        bool tabulka, detail;
        const char* radku;  // "PocetRadkuNaStranceA3", nullptr: missing
        bool vysledek;
        int radkuNaStrance;
    };
    // The third case follows one that set 3, so its 38 shows that an unreadable number brings the
    // default back and does not keep the earlier value.
    const Pripad pripady[] = {
        {"Ukázkový celek", true, true, nullptr, true, 38},
        {"Ukázkový celek ", true, true, "3", true, 3},
        {"Ukázkový celek", true, false, "abc", false, 38},
        {"Ukázkový celek", false, true, nullptr, false, 38},
        {"ukázkový celek", true, true, nullptr, false, 38},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::string(p.nazev) + (p.tabulka ? " T" : "") + (p.detail ? " D" : ""));
        // All three files go before each case; otherwise a table or the row count "3" of an
        // earlier case would still be found.
        fs::remove(Soubor("TABULKA3.DB"));
        fs::remove(Soubor("TABDETA3.DB"));
        fs::remove(Soubor("Dexa.ini"));
        if (p.tabulka) ZapisTabulku3(Soubor("TABULKA3.DB"), Vzor());
        if (p.detail) ZapisTabulku3(Soubor("TABDETA3.DB"), Vzor());
        Zaznam({{"A3_LHC_KOD", "512301"}, {"A3_LHC_NAZ", p.nazev}, {"A3_LHC_OD", "2021"}, {"A3_LHC_DO", "2030"},
                {"Vyberny_Les", "Ano"}});
        if (p.radku) os::TIniFile(AdresarTabulek + "Dexa.ini").WriteString("Sestavy", "PocetRadkuNaStranceA3", p.radku);
        // Starting from false, the flag can only become true through "Vyberny_Les" in the record,
        // and this is expected in the failing cases too.
        JeVybernyLes = false;
        EXPECT_EQ(JeSpoctenaTabulka3(), p.vysledek);
        EXPECT_EQ(RadkuNaStranceA3, p.radkuNaStrance);
        EXPECT_EQ(SpoctenyNazevLHC, rtl::Trim(p.nazev));
        EXPECT_TRUE(JeVybernyLes);
    }
}

// Vzor has six rows. PocetRadku leaves out the clearings and pine, whose Celk is 0, which makes 4.
// PocetRadkuVyb leaves out only the clearings, which makes 5, and stays 0 while the unit has no
// selection forest.
TEST_F(Tabulka3, RowCountsPassOverTheClearingRow) {
    ZapisTabulku3(Soubor("TABULKA3.DB"), Vzor());
    s.SpoctiRadky(true);
    EXPECT_EQ(s.PocetRadku, 4);
    EXPECT_EQ(s.PocetRadkuVyb, 0);
    JeVybernyLes = true;
    s.SpoctiRadky(true);
    EXPECT_EQ(s.PocetRadkuVyb, 5);
    // None of these rows has an area, so the count is 0 before the preview raises it to 1.
    ZapisTabulku3(Soubor("TABULKA3.DB"), {{0, "", {}}, {27, "Celkem", {}}, {99, "Norm.pl.", {}}});
    s.SpoctiRadky(true);
    EXPECT_EQ(s.PocetRadku, 1);  // the preview draws one row at least
    s.SpoctiRadky(false);
    EXPECT_EQ(s.PocetRadku, 0);
}

TEST_F(Tabulka3, Page3aHeadsTheStagesAndRightAlignsTheAreas) {
    auto c = Kresli(Vzor(), 0, false);
    EXPECT_EQ(TextyV(*c, 0.5, 0), (std::vector<std::string>{"Tabulka: 3a"}));
    EXPECT_EQ(TextyV(*c, 20.5, 0), (std::vector<std::string>{"Zkušební celek"}));
    EXPECT_EQ(TextyV(*c, 65.5, 0), (std::vector<std::string>{"2021-2030"}));
    EXPECT_EQ(TextyV(*c, 7 * 1 + 8.5, 6), (std::vector<std::string>{"   1"}));
    EXPECT_EQ(TextyV(*c, 7 * 9 + 8.5, 6), (std::vector<std::string>{"   9"}));
    EXPECT_EQ(TextyV(*c, 65.5, 2), (std::vector<std::string>{"List 1"}));
    EXPECT_EQ(Pocet(*c, "pasečný les"), 0);
    // Rows: spruce, beech, the total, the normal area; pine (Celk 0) is left out.
    EXPECT_EQ(TextyV(*c, 0.5, 2 * 1 + 9), (std::vector<std::string>{"smrk"}));
    // Beech takes row 2 because a row that is left out leaves no gap.
    EXPECT_EQ(TextyV(*c, 0.5, 2 * 2 + 9), (std::vector<std::string>{"buk"}));
    EXPECT_EQ(Pocet(*c, "borovice"), 0);
    EXPECT_EQ(KonciV(*c, 7 * 1 + 13.5, 11), "    10,50");
    EXPECT_EQ(KonciV(*c, 7 * 2 + 13.5, 11), "");  // a zero stays empty
    EXPECT_EQ(KonciV(*c, 7 * 5 + 13.5, 13), "     6,50");
    EXPECT_EQ(TextyV(*c, 11.5, 2 * 3 + 9), (std::vector<std::string>{"27"}));
    EXPECT_EQ(TextyV(*c, 11.5, 2 * 4 + 9), (std::vector<std::string>{"99"}));
    EXPECT_EQ(KonciV(*c, 7 * 2 + 13.5, 2 * 4 + 9), "    15,00");
    EXPECT_EQ(Cara(*c, 0, 2 * 4 + 10.5, 77, 2 * 4 + 10.5), 2);  // the closing rule
    EXPECT_EQ(Cara(*c, 0, 2 * 1 + 8.5, 77, 2 * 1 + 8.5), 1);
    EXPECT_EQ(Cara(*c, 11, 2 * 1 + 8.5, 11, 2 * 1 + 10.5), 1);
    EXPECT_EQ(Cara(*c, 0, 4.5, 77, 4.5), 2);
    EXPECT_EQ(listu, 0);

    // With selection forest in the unit, the page names the kind of forest at column 60 and shows
    // no sheet number.
    JeVybernyLes = true;
    c = Kresli(Vzor(), 0, false);
    EXPECT_EQ(TextyV(*c, 60, 2), (std::vector<std::string>{"pasečný les"}));
    EXPECT_TRUE(TextyV(*c, 65.5, 2).empty());
}

// Stage n of this page stands in column n - 9, so stage 12 is column 3 and ends at 7 * 3 + 13.5 =
// 34.5. Column 9 holds the total, ends at 77.5 where a stage would end at 76.5, and moves the
// right border to 78.
TEST_F(Tabulka3, Page3bEndsWithTheTotalColumnOneWider) {
    auto c = Kresli(Vzor(), 1, false);
    EXPECT_EQ(TextyV(*c, 0.5, 0), (std::vector<std::string>{"Tabulka: 3b"}));
    EXPECT_EQ(TextyV(*c, 7 * 1 + 8.5, 6), (std::vector<std::string>{"  10"}));
    EXPECT_EQ(TextyV(*c, 7 * 9 + 7.5, 6), (std::vector<std::string>{"Celkem"}));
    EXPECT_EQ(KonciV(*c, 7 * 3 + 13.5, 11), "     3,00");    // spruce's stage 12
    EXPECT_EQ(KonciV(*c, 7 * 9 + 14.5, 11), "    13,50");    // its total
    EXPECT_EQ(Cara(*c, 78, 4.5, 78, 10.5), 2);
    EXPECT_EQ(Cara(*c, 78, 2 * 1 + 8.5, 78, 2 * 1 + 10.5), 2);

    // The language is a global, so it is set back right after drawing, ahead of the ASSERT below
    // that can leave the test early.
    Nemecky = true;
    c = Kresli(Vzor(), 1, false);
    Nemecky = false;
    EXPECT_EQ(TextyV(*c, 0.5, 0), (std::vector<std::string>{"Tabelle: 3b"}));
    const auto zusammen = c->Texts("Zusammen");
    ASSERT_EQ(zusammen.size(), 1u);
    // The German word is longer than "Celkem", so it starts half a column further left and is set
    // in size 8.
    EXPECT_EQ(zusammen[0]->points[0], (gfx::TPoint{X(7 * 9 + 7), Y(6)}));
    EXPECT_EQ(zusammen[0]->font.Size(), 8);
}

TEST_F(Tabulka3, Page3cShowsSiteClassStockAndAreaAndTheClearingsLast) {
    auto c = Kresli(Vzor(), 2, false);
    EXPECT_EQ(TextyV(*c, 0.5, 0), (std::vector<std::string>{"Tabulka: 3c"}));
    EXPECT_EQ(KonciV(*c, 21.5, 11), " 28,40");
    EXPECT_EQ(KonciV(*c, 33.5, 11), "      1500");
    EXPECT_EQ(KonciV(*c, 42.5, 11), "  60,00");
    EXPECT_EQ(KonciV(*c, 53.5, 11), "     13,50");
    EXPECT_EQ(KonciV(*c, 62.5, 11), "  67,50");
    EXPECT_EQ(KonciV(*c, 42.5, 13), "   0,00");  // beech's null stock share
    EXPECT_EQ(Pocet(*c, "borovice"), 0);
    // The total: no site class; the normal area: only the clearings.
    EXPECT_EQ(TextyV(*c, 0.5, 15), (std::vector<std::string>{"Celkem"}));
    EXPECT_EQ(KonciV(*c, 21.5, 15), "");
    EXPECT_EQ(KonciV(*c, 53.5, 15), "     20,00");
    EXPECT_EQ(TextyV(*c, 0.5, 17), (std::vector<std::string>{"Holina[ha]"}));
    // The 2.50 comes from field Holina of the row with code 0, which gets no line of its own.
    EXPECT_EQ(TextyV(*c, 20.5, 17), (std::vector<std::string>{"     2,50"}));
    EXPECT_EQ(KonciV(*c, 53.5, 17), "");
    // The clearings' line has no divider at column 24, while the total above it has one.
    EXPECT_EQ(Cara(*c, 24, 17 - 0.5, 24, 17 + 1.5), 0);
    EXPECT_EQ(Cara(*c, 24, 15 - 0.5, 24, 15 + 1.5), 1);
    // A medium rule is 0.4 of a character wide: with 8 pixels a character, X(0.4) - X(0) is 99 -
    // 96 = 3. The two rules together must give twice that.
    EXPECT_EQ(Cara(*c, 36, 6.5, 36, 10.5) + Cara(*c, 14, 4.5, 36, 4.5), 2 * (X(0.4) - X(0)));
    EXPECT_EQ(Cara(*c, 14, 18.5, 36, 18.5), X(0.4) - X(0));  // closing, medium
    EXPECT_EQ(Cara(*c, 0, 18.5, 64, 18.5), 2);
    // All rows fit on one sheet, so 3c shows no number, unlike 3a with its "List 1".
    EXPECT_TRUE(TextyV(*c, 65.5, 2).empty());

    Nemecky = true;
    c = Kresli(Vzor(), 2, false);
    Nemecky = false;
    EXPECT_EQ(TextyV(*c, 0.5, 17), (std::vector<std::string>{"Blösse[ha]"}));
    EXPECT_EQ(TextyV(*c, 24.5, 7), (std::vector<std::string>{"m3 rindenlos"}));
}

TEST_F(Tabulka3, Page3dShowsEveryRowWithItsSelectionForestValues) {
    JeVybernyLes = true;
    auto c = Kresli(Vzor(), 3, false);
    EXPECT_EQ(TextyV(*c, 0.5, 0), (std::vector<std::string>{"Tabulka: 3d"}));
    EXPECT_EQ(TextyV(*c, 60, 2), (std::vector<std::string>{"výběrný les"}));
    EXPECT_EQ(TextyV(*c, 0.5, 13), (std::vector<std::string>{"borovice"}));
    EXPECT_EQ(KonciV(*c, 21.5, 13), " 22,00");
    EXPECT_EQ(KonciV(*c, 53.5, 13), "      4,00");
    EXPECT_EQ(KonciV(*c, 53.5, 11), "      0,00");  // spruce has no selection forest
    EXPECT_EQ(TextyV(*c, 0.5, 19), (std::vector<std::string>{"Holina[ha]"}));
    EXPECT_EQ(TextyV(*c, 20.5, 19), (std::vector<std::string>{"     0,75"}));
}

// Two rows now carry the code 99: the renamed beech and the normal area, which stays last. The
// first must be drawn as an ordinary species with its values, the second as the clearings' line,
// so the code alone cannot decide.
TEST_F(Tabulka3, TheDetailedListIsDenserWithoutGroupNumbersAndDrawsASpecies99) {
    std::vector<TRadek3> radky = Vzor();
    radky[1].cdr = 5;
    radky[3].cdr = 99;  // a detailed species with the normal area's code
    radky[3].drevina = "druh 99";
    radky[4].cdr = 100;
    auto c = Kresli(radky, 2, false, true);
    EXPECT_EQ(Pocet(*c, " 5"), 0);
    EXPECT_EQ(Pocet(*c, "99"), 0);
    EXPECT_EQ(TextyV(*c, 0.5, 13), (std::vector<std::string>{"druh 99"}));
    EXPECT_EQ(c->Texts("druh 99")[0]->font.Style, 0u);
    EXPECT_EQ(KonciV(*c, 21.5, 13), " 30,00");
    EXPECT_EQ(KonciV(*c, 53.5, 13), "      6,50");
    EXPECT_EQ(Pocet(*c, "Holina[ha]"), 1);
    EXPECT_EQ(TextyV(*c, 0.5, 17), (std::vector<std::string>{"Holina[ha]"}));
    EXPECT_EQ(Cara(*c, 11, 2 * 1 + 8.5, 11, 2 * 1 + 10.5), 0);
}

// Seven rows count here, five groups, the total and the normal area, so three to a sheet give 3 +
// 3 + 1 and two calls for a new sheet. With selection forest, 3a shows no sheet numbers at all and
// 3c leaves out only the first.
TEST_F(Tabulka3, PrintedPagesBreakIntoSheetsWithTheirHeaders) {
    std::vector<TRadek3> radky = {{0, "", {{"Holina", 1}}}};
    for (int i = 1; i <= 5; ++i) radky.push_back({i, "skupina " + std::to_string(i), {{"VS01", 1.0 * i}, {"Celk", 1.0 * i}}});
    radky.push_back({27, "Celkem", {{"VS01", 15}, {"Celk", 15}}});
    radky.push_back({99, "Norm.pl.", {{"VS01", 15}, {"Celk", 15}}});
    RadkuNaStranceA3 = 3;
    struct Pripad {
        int strana;
        bool vyber;
        std::vector<std::string> listy;  // the sheet numbers in their order
    };
    const Pripad pripady[] = {
        {0, false, {"List 1", "List 2", "List 3"}},
        {0, true, {}},
        {2, false, {"List 1", "List 2", "List 3"}},
        {2, true, {"List 2", "List 3"}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::to_string(p.strana) + (p.vyber ? " with selection forest" : ""));
        JeVybernyLes = p.vyber;
        listu = 0;
        auto c = Kresli(radky, p.strana, true);
        EXPECT_EQ(listu, 2);
        EXPECT_EQ(Pocet(*c, p.strana == 0 ? "Tabulka: 3a" : "Tabulka: 3c"), 3);
        std::vector<std::string> listy;
        for (const auto& op : c->ops)
            if (op.kind == Kind::Text && op.text.starts_with("List ")) listy.push_back(op.text);
        EXPECT_EQ(listy, p.listy);
        // Each sheet's rows from the top again: 3 + 3 + 1.
        EXPECT_EQ(TextyV(*c, 0.5, 2 * 1 + 9).size(), 3u);
        EXPECT_EQ(TextyV(*c, 0.5, 2 * 3 + 9).size(), 2u);
        EXPECT_EQ(TextyV(*c, 0.5, 2 * 4 + 9).size(), 0u);
    }
    // A sheet that holds all rows shows no number on 3c; the preview never breaks.
    RadkuNaStranceA3 = 38;
    JeVybernyLes = false;
    auto c = Kresli(radky, 2, true);
    EXPECT_TRUE(TextyV(*c, 65.5, 2).empty());
    // The limit is 3 again, yet the preview draws all seven rows under one header without asking
    // for a sheet.
    RadkuNaStranceA3 = 3;
    listu = 0;
    c = Kresli(radky, 0, false);
    EXPECT_EQ(Pocet(*c, "Tabulka: 3a"), 1);
    EXPECT_EQ(listu, 0);
}

}  // namespace table3_page_test
