// The felling indicators page drawn on a recording canvas from a TABULKAE.DB the test writes:
// values, limits and averages in their cells, the three variants, the captions of each layout
// and language, and a page too short for its variant.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/graphics.h"
#include "platform/os/ini_file.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/table7_page.h"
#include "report/tables/tests/page_reader.h"
#include "report/tables/tests/table1_fixture.h"
#include "report/tables/tests/table7_fixture.h"

namespace fs = std::filesystem;

namespace {

// Writes small indicator tables, draws the page from them on a recording canvas and looks up the
// drawn texts by column and line. Tabulka must run before Kresli, which reads the file through the
// page and returns a reader over the new canvas. The page also depends on global state: the
// language and layout flags, the record in Dexa.ini and the array UkazateleEtatu, which keeps the
// loaded rows after drawing. The GUI application is ensured here during static initialization,
// before a test body runs.
const bool kGuiUkazatelu = (gfx::EnsureGuiApplication(), true);

using table7_test::TRadek;

// Row r: area r + 0.5, allocated pre-final felling 100 r; the rest 0.
std::vector<TRadek> RadkyUkazatelu(int pocet) {
    // Each row gets its own values, so a printed figure shows which rows went into it: an area of
    // 13,00 can be rows 4 and 8, 4.5 + 8.5.
    std::vector<TRadek> r;
    for (int i = 0; i < pocet; ++i) r.push_back({{"PLocha", i + 0.5}, {"TVUmis", 100.0 * i}});
    return r;
}

struct Ukazatele : ::testing::Test, table1_test::TProstredi {
    ui::ScriptedServices ui;
    std::unique_ptr<gfx::TRecordingCanvas> c;

    void SetUp() override { SpoctenyNazevLHC = "Zkušební celek"; }

    // The old file is removed first so that one test can write several tables of different length
    // or columns.
    void Tabulka(const std::vector<TRadek>& radky, bool sVybernymLesem = true) {
        fs::remove(koren / "Tabulky" / "TABULKAE.DB");
        table7_test::ZapisTabulkuE(koren / "Tabulky" / "TABULKAE.DB", radky, sVybernymLesem);
    }
    // The canvas is a member because tests query it after this returns. Each call replaces it, so
    // whatever is needed from an earlier page must be read before the next call.
    page_test::TCteniStranky Kresli(bool rezervace = false, bool npr = false) {
        c = std::make_unique<gfx::TRecordingCanvas>(96, gfx::TRect{0, 0, 1152, 816});
        TStrankaUkazatelu s;
        s.KresliTezebniUkazatele(*c, rezervace, npr);
        return page_test::TCteniStranky(*c, OkrajLevy, OkrajHorni);
    }
};

TEST_F(Ukazatele, TheSuffixNamesTheSubcategoriesComputedInductively) {
    struct Pripad {
        const char *e, *g, *pripona;
    };
    // The value must match exactly: "Induktivni" with a capital gives no suffix. When both
    // subcategories qualify they share one suffix, 32e first.
    for (const Pripad& p : {Pripad{"induktivni", "induktivni", ", subkateg. 32e, 32g"},
                            Pripad{"deduktivni", "induktivni", ", subkateg. 32g"},
                            Pripad{"induktivni", "", ", subkateg. 32e"}, Pripad{"", "Induktivni", ""}}) {
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        ini.WriteString("Vypoctene LHC", "Etat_32e", p.e);
        ini.WriteString("Vypoctene LHC", "Etat_32g", p.g);
        EXPECT_EQ(PriponaSubkategorii(), p.pripona) << p.e << " " << p.g;
    }
    // The last case left an empty Etat_32e and the capitalised Etat_32g in Dexa.ini, so this first
    // page must show the captions without a suffix.
    Tabulka(RadkyUkazatelu(11));
    const auto s = Kresli();
    // TextOd gives a null pointer where it finds no text, so the test stops here instead of
    // dereferencing it.
    ASSERT_NE(s.TextOd(0, 13), nullptr);
    EXPECT_EQ(s.TextOd(0, 13)->text, " mimo §8 odst.12");
    os::TIniFile(AdresarTabulek + "Dexa.ini").WriteString("Vypoctene LHC", "Etat_32e", "induktivni");
    const auto t = Kresli();
    EXPECT_EQ(t.TextOd(0, 13)->text, " mimo §8 odst.12, subkateg. 32e");
    EXPECT_EQ(t.TextOd(0, 15)->text, " mimo §8 odst.12, subkateg. 32e");
    EXPECT_EQ(t.TextOd(0, 29)->text, " NP a CHKO (§8 odst.12), subkateg. 32e");
}

TEST_F(Ukazatele, ValuesLimitsAndAveragesStandInTheirCellsZerosIncluded) {
    std::vector<TRadek> radky(11);
    radky[2] = {{"PloMytV", 20}, {"ZasMytV", 4000}, {"NPasHaV", 3.0}, {"TVUmis", 1000}, {"TOzProc", 500},
                {"PrumObm", 100}, {"PrumObnD", 12.5}, {"TVzProcVEt", 800}};
    // TOzProc and PloMytV are set although the page must not show them for this row; the blank
    // cells checked below therefore come from the layout and not from missing values.
    radky[3] = {{"PLocha", 7.25}, {"TOUmis", 30}, {"TOzProc", 40}, {"PloMytV", 5}};
    radky[6] = {{"TVUmis", 1234.5}};
    Tabulka(radky);
    const auto s = Kresli();
    // Row 2 on line 16 and its limits on lines 18 and 20.
    EXPECT_EQ(s.TextDo(82, 16), "      600");  // NPasHaV x Z, Z = 4000 / 20
    // The margins differ by column: 600 gives 480 and 720, 20 percent each way, while 500 in
    // column 69 gives 450 and 550, 10 percent each way. In column 39 the lower limit stays at the
    // value itself, 1000, and only the upper one rises to 1200.
    EXPECT_EQ(s.TextDo(82, 18), "      480");
    EXPECT_EQ(s.TextDo(82, 20), "      720");
    EXPECT_EQ(s.TextDo(39, 16), "     1000");
    EXPECT_EQ(s.TextDo(39, 18), "     1000");
    EXPECT_EQ(s.TextDo(39, 20), "     1200");
    EXPECT_EQ(s.TextDo(49, 20), "      960");
    EXPECT_EQ(s.TextDo(69, 18), "      450");
    EXPECT_EQ(s.TextDo(69, 20), "      550");
    EXPECT_EQ(s.TextDo(92, 16), "    20,00");
    EXPECT_EQ(s.TextDo(102, 16), "     4000");
    EXPECT_EQ(s.TextDo(29, 18), "");  // area, final felling and mature stands have no limits
    EXPECT_EQ(s.TextDo(92, 20), "");
    // Zeros are drawn.
    EXPECT_EQ(s.TextDo(29, 12), "     0,00");
    EXPECT_EQ(s.TextDo(82, 12), "        0");
    // The protective forest's rows end after column 4.
    EXPECT_EQ(s.TextDo(29, 26), "     7,25");
    EXPECT_EQ(s.TextDo(59, 26), "       30");
    EXPECT_EQ(s.TextDo(69, 26), "");
    EXPECT_EQ(s.TextDo(92, 26), "");
    EXPECT_EQ(s.TextDo(59, 30), "        0");
    // The averages of row 2.
    EXPECT_EQ(s.TextDo(83, 32), "   100,00");
    EXPECT_EQ(s.TextDo(83, 33), "    12,50");
    EXPECT_EQ(s.TextDo(83, 35), "      200");
    EXPECT_EQ(s.TextDo(83, 36), "     3,00");
    EXPECT_EQ(c->Texts("Tabulka: 7").size(), 1u);
    EXPECT_EQ(c->Texts("Údaje potřebné pro stanovení etátu celkové těžby").size(), 1u);
    EXPECT_EQ(c->Texts("Zkušební celek").size(), 1u);
    EXPECT_EQ(c->Texts("Průměrná zásoba mýtních porostů").size(), 1u);
    EXPECT_TRUE(c->Texts("Výběrný les").empty());
    // The loaded row stays in the global array with its fraction, which the whole-number cells of
    // the page would not reveal.
    EXPECT_EQ(UkazateleEtatu[6].TVUmis, 1234.5);
}

TEST_F(Ukazatele, MatureStockComesFromRow2ElseRow6) {
    struct Pripad {
        double ploMyt2, ploMyt6;
        const char* Z;
    };
    // Row 2 gives 4000 / 20 = 200. With no mature area there, row 6 gives 3000 / 10 = 300, and
    // with none in either the result is 0 rather than a division by zero.
    for (const Pripad& p : {Pripad{20, 10, "      200"}, Pripad{0, 10, "      300"}, Pripad{0, 0, "        0"}}) {
        std::vector<TRadek> radky(7);
        // NPasHaV is 1 so that the product in column 82 equals Z and both cells can be compared
        // with one expected text.
        radky[2] = {{"PloMytV", p.ploMyt2}, {"ZasMytV", 4000}, {"NPasHaV", 1}};
        radky[6] = {{"PloMytV", p.ploMyt6}, {"ZasMytV", 3000}};
        Tabulka(radky);
        const auto s = Kresli();
        EXPECT_EQ(s.TextDo(83, 35), p.Z) << p.ploMyt2 << " " << p.ploMyt6;
        EXPECT_EQ(s.TextDo(82, 16), p.Z);
    }
}

TEST_F(Ukazatele, TheVariantsTakeTheirProtectiveForestRows) {
    Tabulka(RadkyUkazatelu(11));
    struct Pripad {
        bool rezervace, npr;
        const char *ochranny, *zony, *podradek;
    };
    // The plain variant prints rows 3 and 4 as they are. The reserve variant prints row 7 and the
    // sum of rows 4 and 8, 4.5 + 8.5 = 13; the NPR variant prints row 9 and the sum of rows 4 and
    // 10, 4.5 + 10.5 = 15.
    for (const Pripad& p : {Pripad{false, false, "     3,50", "     4,50", nullptr},
                            Pripad{true, false, "     7,50", "    13,00", " mimo §8 odst.12"},
                            Pripad{false, true, "     9,50", "    15,00", " mimo NPR"}}) {
        SCOPED_TRACE(p.ochranny);
        const auto s = Kresli(p.rezervace, p.npr);
        EXPECT_EQ(s.TextDo(29, 26), p.ochranny);
        EXPECT_EQ(s.TextDo(29, 28), p.zony);
        EXPECT_EQ(s.TextDo(29, 30), "     5,50");  // "Ochr+zony" in every variant
        if (p.podradek) {
            ASSERT_NE(s.TextOd(0, 27), nullptr);
            EXPECT_EQ(s.TextOd(0, 27)->text, p.podradek);
        } else {
            EXPECT_EQ(s.TextOd(0, 27), nullptr);
        }
    }
    // Columns 2 to 4 are summed as well: 400 + 1000 without the reserves.
    EXPECT_EQ(Kresli(false, true).TextDo(39, 28), "     1400");
}

TEST_F(Ukazatele, ATableTooShortForItsVariantDrawsNothing) {
    // Rows 0 to 8 are enough for the reserve variant, which ends at row 8, but lack row 9 of the
    // NPR variant.
    Tabulka(RadkyUkazatelu(9));
    Kresli(false, true);
    EXPECT_TRUE(c->ops.empty());
    Kresli(true, false);
    EXPECT_FALSE(c->ops.empty());
    // Rows 0 to 6 still serve the plain variant, while the reserve variant misses row 7.
    Tabulka(RadkyUkazatelu(7));
    Kresli(true, false);
    EXPECT_TRUE(c->ops.empty());
    Kresli();
    EXPECT_FALSE(c->ops.empty());
    EXPECT_TRUE(ui.shown.empty());
}

// A row the table lacks reads 0, not what an earlier page held.
TEST_F(Ukazatele, RowsOfAnEarlierPageDoNotStay) {
    Tabulka(RadkyUkazatelu(11));
    Kresli(false, true);
    Tabulka(RadkyUkazatelu(10));
    const auto s = Kresli(false, true);
    // Had the 10.5 of the first page survived in row 10, this cell would read 15,00.
    EXPECT_EQ(s.TextDo(29, 28), "     4,50");  // row 4 with an empty row 10
    EXPECT_EQ(UkazateleEtatu[10].PLocha, 0);
}

TEST_F(Ukazatele, TheDeductiveAndInductiveLayoutHasNoVariantLine) {
    OdvozTezbyZHS = true;
    Tabulka(RadkyUkazatelu(11));
    const auto s = Kresli(true, false);
    EXPECT_EQ(s.TextOd(0, 10)->text, "Deduktivní etát");
    EXPECT_EQ(s.TextOd(0, 24)->text, "Induktivní etát");
    EXPECT_EQ(s.TextOd(2, 14)->text, "Les ochranný");
    EXPECT_EQ(s.TextOd(2, 29)->text, "   a hospodářský");
    EXPECT_EQ(s.TextOd(2, 26)->text, "Les Ochranný");
    EXPECT_EQ(s.TextOd(0, 27), nullptr);
    EXPECT_EQ(s.TextOd(0, 12), nullptr);
}

TEST_F(Ukazatele, GermanHeadsKeepTheCzechSelectionForestBlock) {
    Nemecky = true;
    JeVybernyLes = true;
    std::vector<TRadek> radky = RadkyUkazatelu(11);
    radky[6] = {{"VybPlocha", 12.5}, {"VybZasoba", 3400}, {"VybTVyb", 120}};
    Tabulka(radky);
    const auto s = Kresli();
    EXPECT_EQ(c->Texts("Tabelle: 7").size(), 1u);
    EXPECT_TRUE(c->Texts("Tabulka: 7").empty());
    EXPECT_EQ(s.TextOd(0, 12)->text, "Wirtschaftswald");
    EXPECT_EQ(s.TextOd(0, 13)->text, " ausser §8 abs.12");
    EXPECT_EQ(s.TextOd(0, 40)->text, "Výběrný les");
    EXPECT_EQ(s.TextDo(56, 38), "Těžba umístěná");
    EXPECT_EQ(s.TextDo(29, 40), "    12,50");
    EXPECT_EQ(s.TextDo(39, 40), "     3400");
    EXPECT_EQ(s.TextDo(49, 40), "      120");
    // A table of an older run without the selection-forest columns.
    Tabulka(RadkyUkazatelu(11), false);
    const auto t = Kresli();
    EXPECT_EQ(t.TextDo(29, 40), "     0,00");
    EXPECT_EQ(t.TextDo(49, 40), "        0");
}

TEST_F(Ukazatele, ThePrintOfAnUncomputedTableClearsItsFlagOnly) {
    // The flag is preset to true so that the false below can only come from the call; the missing
    // table is reported through it and not by a message.
    HromadnyTiskOK = true;
    TiskniTezebniUkazatele(false, false);
    EXPECT_FALSE(HromadnyTiskOK);
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
