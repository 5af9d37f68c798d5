// The page of table 4 drawn on a recording canvas from a TABULKA4.DB its builder writes, and the
// checks of tables 2 and 4 against the loaded unit.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/graphics.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/table2_page.h"
#include "report/tables/table4_data.h"
#include "report/tables/table4_page.h"
#include "report/tables/tests/page_reader.h"
#include "report/tables/tests/table1_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs once while the program starts, so the GUI application exists before a test makes its
// canvas.
const bool kGuiStranky4 = (gfx::EnsureGuiApplication(), true);

// Each test starts from a table that the real builder wrote out of four entries. Kresli draws it
// with a new page object, and TCteniStranky then finds texts and lines on the recording by column
// and line. A test that needs other data calls Zapis again before Kresli, which replaces the
// table.
struct StrankaTabulky4 : ::testing::Test {
    ui::ScriptedServices ui;
    table1_test::TProstredi prostredi;

    void SetUp() override {
        SpoctenyNazevLHC = "Zkušební celek";
        // A key is the category digit followed by the rotation in three places. The entry "2100"
        // has no stand area, so it gets no row but counts in the total: the areas give 10 + 5 + 0
        // + 2 = 17 and the stocks 1500 + 800 + 50 + 300 = 2650. The last value is left 0 because
        // the builder works out the whole stock itself.
        Zapis({{"1 90", {10, 9, 1000, 500, 0}},
               {"1110", {5, 5, 0, 800, 0}},
               {"2100", {0, 0.5, 40, 10, 0}},
               {"3 80", {2, 2, 300, 0, 0}}});
    }
    void Zapis(const std::vector<std::pair<std::string, TZaznam4>>& seznam) {
        TFVypoc v;
        v.SeznamObmytiKat = std::make_unique<TSeznamObmytiKat>();
        for (const auto& [k, z] : seznam) (*v.SeznamObmytiKat)[k] = z;
        v.UlozTabulku4();
    }
    std::unique_ptr<gfx::TRecordingCanvas> Kresli() {
        auto c = std::make_unique<gfx::TRecordingCanvas>(96, gfx::TRect{0, 0, 816, 1152});
        TStrankaTabulky4 s;
        s.KresliTabulku4(*c);
        return c;
    }
    // Gives "" both for an empty text and for no text at that place, so a missing label can be
    // compared like the others.
    static std::string Text(const page_test::TCteniStranky& p, double s, double r) {
        const auto* op = p.TextOd(s, r);
        return op ? op->text : "";
    }
};

TEST_F(StrankaTabulky4, RowsWithTheirNumbersLabelsRotationsAndValues) {
    JeVybernyLes = true;
    auto c = Kresli();
    const page_test::TCteniStranky p(*c, 0.75, 1.0);
    // Rows 1 " 90", 2 "110", 3 " 80" of category 3, 4 the total, on lines 2i + 12.
    EXPECT_EQ(Text(p, 8, 14), "Les hospodářský");
    // The category's label stands only at its first row; row 2 is still category 1. Category 2 has
    // no row, so row 3 goes straight on with category 3.
    EXPECT_EQ(Text(p, 8, 16), "");
    EXPECT_EQ(Text(p, 8, 18), "Les zvl. určení");
    EXPECT_EQ(Text(p, 8, 20), "  Celkem");
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        // Stops the test when the number is missing, since the next lines use the pointer.
        ASSERT_NE(p.TextOd(5, 2 * i + 12), nullptr);
        EXPECT_EQ(p.TextOd(5, 2 * i + 12)->text, " " + std::to_string(i));
        EXPECT_EQ(p.TextOd(5, 2 * i + 12)->font.Size(), 8);
    }
    EXPECT_EQ(p.TextDo(26, 14), " 90");
    EXPECT_EQ(p.TextDo(26, 16), "110");
    // The total row's rotation field holds "Cel", which the page does not print.
    EXPECT_EQ(p.TextDo(26, 20), "");
    EXPECT_EQ(p.TextDo(38, 14), "     10,00");
    EXPECT_EQ(p.TextDo(51, 14), "      1000");
    EXPECT_EQ(p.TextDo(64, 14), "       500");
    EXPECT_EQ(p.TextDo(77, 14), "      1500");
    EXPECT_EQ(p.TextDo(38, 20), "     17,00");
    EXPECT_EQ(p.TextDo(77, 20), "      2650");
    // The total row set off by a thick rule, the other rows by normal ones.
    const int silna = p.X(0.4) - p.X(0);
    ASSERT_NE(p.Cara(4.5, 19.5, 66.5, 19.5), nullptr);
    EXPECT_EQ(p.Cara(4.5, 19.5, 66.5, 19.5)->pen.Width, silna);
    ASSERT_NE(p.Cara(4.5, 17.5, 66.5, 17.5), nullptr);
    EXPECT_EQ(p.Cara(4.5, 17.5, 66.5, 17.5)->pen.Width, 1);
    // The left border is thick beside the rows of categories and normal beside the total row.
    EXPECT_EQ(p.Cara(4.5, 15.5, 4.5, 17.5)->pen.Width, silna);
    EXPECT_EQ(p.Cara(4.5, 19.5, 4.5, 21.5)->pen.Width, 1);
    EXPECT_EQ(Text(p, 4.5, 22), "V tabulce nejsou zahrnuty údaje výběrného lesa");
    EXPECT_EQ(Text(p, 5, 1), "Tabulka: 4");
    EXPECT_EQ(Text(p, 25, 1), "Zkušební celek");
    // The rotation heading reads upward.
    ASSERT_NE(p.TextOd(24, 10), nullptr);
    EXPECT_EQ(p.TextOd(24, 10)->text, "Obmýtí");
    // The orientation is in tenths of a degree, so 900 is a quarter turn counterclockwise.
    EXPECT_EQ(p.TextOd(24, 10)->font.Orientation, 900);
}

TEST_F(StrankaTabulky4, GermanSplitsTheSpecialPurposeLabelAndDrawsNoNote) {
    JeVybernyLes = true;
    Nemecky = true;
    auto c = Kresli();
    const page_test::TCteniStranky p(*c, 0.75, 1.0);
    EXPECT_EQ(Text(p, 8, 14), "Wirtschaftswald");
    EXPECT_EQ(Text(p, 8, 17.5), "Wald mit der");
    EXPECT_EQ(Text(p, 8, 18.5), "Wohlfahrtswirkungen");
    EXPECT_EQ(p.TextOd(8, 18.5)->font.Size(), 8);
    EXPECT_EQ(Text(p, 8, 20), "  Gesamt");
    EXPECT_EQ(Text(p, 4.5, 22), "");
    EXPECT_EQ(Text(p, 5, 1), "Tabelle: 4");
    EXPECT_EQ(Text(p, 29, 6.5), "Bestandes-");
    EXPECT_EQ(Text(p, 11, 9), "");  // "lesa" has no German
}

TEST_F(StrankaTabulky4, ATableOfTheTotalRowAloneHasNoLabelAndNoRotation) {
    Zapis({});
    auto c = Kresli();
    const page_test::TCteniStranky p(*c, 0.75, 1.0);
    EXPECT_EQ(Text(p, 8, 14), "");
    EXPECT_EQ(p.TextDo(26, 14), "");
    EXPECT_EQ(p.TextDo(38, 14), "      0,00");
    EXPECT_EQ(Text(p, 5, 16), "");
}

// SetUp writes the table but no record of the unit in Dexa.ini, so the check fails. In a batch
// that must neither clear the flag nor show a message.
TEST_F(StrankaTabulky4, TheBatchPrintOfAnUncomputedTableLeavesItsFlag) {
    HromadnyTiskOK = true;
    TiskniTabulku4();
    EXPECT_TRUE(HromadnyTiskOK);
    EXPECT_TRUE(ui.shown.empty());
}

// Both checks read their own record and share the rules.
TEST_F(StrankaTabulky4, TheChecksOfTablesTwoAndFour) {
    // The blanks around the name belong to the case: the records hold it without them or with
    // others, and must still match.
    KodLHC = "512301";
    NazevLHC = " Ukázkový celek ";
    PlatnostOd = "2021";
    PlatnostDo = "2030";
    // Each row pairs the prefix of the record's keys with the file and the check that use it, so
    // both checks go through the same cases.
    const struct {
        const char* predpona;
        const char* soubor;
        bool (*kontrola)();
    } tabulky[] = {{"A2", "TABULKA2.DB", JeSpoctenaTabulka2}, {"A4", "TABULKA4.DB", JeSpoctenaTabulka4}};
    // The flag is expected apart from the result: only the exact "Ano" sets it, "ano" does not,
    // and the last case sets it although the check fails.
    const struct {
        const char* nazev;
        std::string zaznamNazvu;  // "-": no keys of the prefix
        bool tabulka;
        const char* vyberny;
        bool vysledek;
        bool vybernyLes;
    } pripady[] = {
        {"exact", "Ukázkový celek", true, "Ano", true, true},
        {"trailing blanks in the record", "Ukázkový celek   ", true, "ano", true, false},
        {"no keys of the table", "-", true, "Ne", false, false},
        {"no table", "Ukázkový celek", false, "", false, false},
        {"letter case differs", "Ukázkový Celek", true, "Ano", false, true},
    };
    for (const auto& t : tabulky) {
        for (const auto& p : pripady) {
            SCOPED_TRACE(std::string(t.predpona) + ": " + p.nazev);
            const fs::path slozka(AdresarTabulek);
            fs::remove(slozka / "Dexa.ini");
            fs::remove(slozka / t.soubor);
            if (p.tabulka) {
                Zapis({});
                // The check of table 2 only needs a file of that name, so a copy of table 4 will
                // do. In the case without a table, TABULKA4.DB is still in the folder from SetUp,
                // so the check of table 2 must look for its own file.
                if (std::string(t.soubor) != "TABULKA4.DB") fs::copy_file(slozka / "TABULKA4.DB", slozka / t.soubor);
            }
            {
                // The block ends the ini object before the check opens the same file.
                os::TIniFile ini(AdresarTabulek + "Dexa.ini");
                const std::string pr = t.predpona;
                if (p.zaznamNazvu != "-") {
                    ini.WriteString("Vypoctene LHC", pr + "_LHC_KOD", "512301");
                    ini.WriteString("Vypoctene LHC", pr + "_LHC_NAZ", p.zaznamNazvu);
                    ini.WriteString("Vypoctene LHC", pr + "_LHC_OD", "2021");
                    ini.WriteString("Vypoctene LHC", pr + "_LHC_DO", "2030");
                }
                // The other table's record never counts.
                ini.WriteString("Vypoctene LHC", (pr == "A2" ? "A4" : "A2") + std::string("_LHC_NAZ"), "Jiný");
                ini.WriteString("Vypoctene LHC", "Vyberny_Les", p.vyberny);
            }
            // A value no record holds, so the comparison below fails if the check leaves the name
            // untouched. Without keys the name must become "", not "Jiný" from the other table's
            // record.
            SpoctenyNazevLHC = "před kontrolou";
            EXPECT_EQ(t.kontrola(), p.vysledek);
            EXPECT_EQ(JeVybernyLes, p.vybernyLes);
            // A failed check still takes the record.
            EXPECT_EQ(SpoctenyNazevLHC, p.zaznamNazvu == "-" ? "" : rtl::Trim(p.zaznamNazvu));
        }
    }
}

}  // namespace
