// The checks of tables 5 and 6 against the record in Dexa.ini, and the page of table 5 drawn
// from a TABULKA5.DB the builder writes on a recording canvas: where its values, numbers and
// headings stand, what it leaves out, the German headings and the rows edited in the grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "framework/world/messages.h"
#include "platform/db/table.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/table5_page.h"
#include "report/tables/tests/table1_fixture.h"

namespace stranka5_test {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

struct Stranka5 : ::testing::Test, table1_test::TProstredi {
    TWarningCapture varovani;

    void SetUp() override {
        KodLHC = "512301";
        NazevLHC = "Ukázkový lesní celek Ořechová";
        PlatnostOd = "2021";
        PlatnostDo = "2030";
        FNastVyp.CBDoExceku.Checked = false;
    }
    void TearDown() override { FNastVyp = TNastaveniVypoctu(); }

    void Zaznam(const std::string& prefix, const Strs& hodnoty) const {
        os::TIniFile ini(AdresarTabulek + "Dexa.ini");
        const char* const klice[] = {"_LHC_KOD", "_LHC_NAZ", "_LHC_OD", "_LHC_DO"};
        for (std::size_t i = 0; i < hodnoty.size(); ++i) ini.WriteString("Vypoctene LHC", prefix + klice[i], hodnoty[i]);
    }
    fs::path Soubor(const std::string& jmeno) const { return koren / "Tabulky" / jmeno; }

    // TABULKA5.DB with coppice of category 2, a negative area of category 1, selection forest of
    // category 3, and its totals.
    void Tabulka5() {
        TFVypoc v;
        v.Tabulka5Data.Tvar(2, 2) = {12.5, 11, 300, 200, 500};
        v.Tabulka5Data.Tvar(1, 1).Por_Plo = -2;
        v.Tabulka5Data.Vyb(3) = {4.25, 4, 50, 60, 110};
        v.UlozTabulku5();
        SpoctenyNazevLHC = "Ukázkový lesní celek Ořechová";
        SpoctenaPlatnostOd = "2021";
        SpoctenaPlatnostDo = "2030";
    }
    // One field of row n (from 1) of TABULKA5.DB.
    void Uprav(int n, const std::string& pole, const std::string& hodnota) const {
        db::TTable t;
        t.TableName = Soubor("TABULKA5.DB").string();
        t.Open();
        t.SetRecNo(n);
        t.Edit();
        t.FieldByName(pole).SetAsString(hodnota);
        t.Post();
    }
};

std::string Polovina(int n) { return std::to_string(n / 2) + (n % 2 ? ".5" : ""); }

// Where a text stands: its column from its left edge (or its right edge, when it ends there) and
// its line, on the page's metrics.
struct TPolohy {
    const gfx::TRecordingCanvas& c;
    const dexa::TOMira& m;
    gfx::TRecordingCanvas mereni{96};

    Strs Kde(const std::string& text, bool vpravo = false) {
        Strs out;
        for (const auto* op : c.Texts(text)) {
            mereni.Font = op->font;
            const int x = op->points[0].x + (vpravo ? mereni.TextWidth(text) : 0);
            std::string kde = "?";
            for (int s2 = 0; s2 <= 200; ++s2)
                for (int r2 = 0; r2 <= 130; ++r2)
                    if (m.XZnak(s2 / 2.0) == x && m.YRadek(r2 / 2.0) == op->points[0].y)
                        kde = Polovina(s2) + "," + Polovina(r2);
            out.push_back(kde + (op->font.Orientation ? " up" : "") + " " + std::to_string(op->font.Size()));
        }
        return out;
    }
};

TEST_F(Stranka5, TheChecksHoldOnlyForTheLoadedUnitsRecordAndFile) {
    const Strs presny = {"512301", "Ukázkový lesní celek Ořechová", "2021", "2030"};
    const struct {
        const char* pripad;
        Strs zaznam;
        bool soubor;
        bool vysledek;
    } pripady[] = {
        {"the loaded unit", presny, true, true},
        {"blanks around the recorded values", {" 512301", "Ukázkový lesní celek Ořechová ", "2021 ", " 2030"}, true, true},
        {"no validity to", {"512301", "Ukázkový lesní celek Ořechová", "2021"}, true, false},
        {"no record", {}, true, false},
        {"no table", presny, false, false},
        {"another unit", {"512302", "Ukázkový lesní celek Ořechová", "2021", "2030"}, true, false},
        {"the name in other case", {"512301", "UKÁZKOVÝ LESNÍ CELEK OŘECHOVÁ", "2021", "2030"}, true, false},
    };
    for (const auto& [prefix, soubor, kontrola] :
         {std::tuple{"A5", "TABULKA5.DB", &JeSpoctenaTabulka5}, std::tuple{"A6", "TABULKA6.DB", &JeSpoctenaTabulka6}}) {
        for (const auto& p : pripady) {
            SCOPED_TRACE(std::string(prefix) + ": " + p.pripad);
            fs::remove(Soubor("Dexa.ini"));
            fs::remove(Soubor(soubor));
            Zaznam(prefix, p.zaznam);
            if (p.soubor) std::ofstream(Soubor(soubor)) << "x";
            EXPECT_EQ(kontrola(), p.vysledek);
            EXPECT_EQ(rtl::Trim(SpoctenyNazevLHC), rtl::Trim(p.zaznam.size() > 1 ? p.zaznam[1] : ""));
        }
    }
}

TEST_F(Stranka5, ThePageDrawsTheValuesAboveZeroAtTheirRowsAndColumns) {
    Tabulka5();
    TStrankaTabulky5 s;
    gfx::TRecordingCanvas c(96, {0, 0, 1133, 801});
    s.KresliTabulku5(c);
    TPolohy p{c, s.Mira};
    const auto f2 = [](double v) { return rtl::Format("%10.2f", {v}); };
    const auto f0 = [](double v) { return rtl::Format("%10.0f", {v}); };

    EXPECT_EQ(p.Kde("Tabulka: 5"), Strs{"5,1 12"});
    EXPECT_EQ(p.Kde("Ukázkový lesní celek Ořechová"), Strs{"25,1 12"});
    EXPECT_EQ(p.Kde("2021-2030"), Strs{"70,1 10"});
    // Coppice of category 2 and the total row "C", each form on its line; the "Cel" rows never.
    EXPECT_EQ(p.Kde(f2(12.5), true), (Strs{"40,25 10", "40,37 10"}));
    EXPECT_EQ(p.Kde(f0(300), true), (Strs{"52,25 10", "52,37 10"}));
    EXPECT_EQ(p.Kde(f0(200), true), (Strs{"64,25 10", "64,37 10"}));
    EXPECT_EQ(p.Kde(f0(500), true), (Strs{"76,25 10", "76,37 10"}));
    EXPECT_EQ(p.Kde(f2(4.25), true), (Strs{"40,57 10", "40,59 10"}));
    EXPECT_EQ(p.Kde(f0(110), true), (Strs{"76,57 10", "76,59 10"}));
    EXPECT_TRUE(c.Texts(f2(-2)).empty());
    EXPECT_TRUE(c.Texts(f2(0)).empty());
    EXPECT_TRUE(c.Texts(f0(0)).empty());
    EXPECT_TRUE(c.Texts(f2(11)).empty());  // the actual area is not on the page

    // Numbers of the columns and rows in 8 points.
    EXPECT_EQ(p.Kde("1"), (Strs{"36,15 8", "29,17 8"}));
    EXPECT_EQ(p.Kde("9"), Strs{"29,33 8"});
    EXPECT_EQ(p.Kde("6"), (Strs{"29,27 8", "60,51 8"}));
    EXPECT_EQ(p.Kde("12"), Strs{"28,57 8"});
    EXPECT_EQ(p.Kde("Hospodářský způsob holosečný, násečný a podrostní"), Strs{"32,6 10"});
    EXPECT_EQ(p.Kde("lesy zvlášt-"), Strs{"9,34 up 10"});
    EXPECT_EQ(p.Kde("střední"), (Strs{"18,21 10", "18,27 10", "18,33 10", "18,39 10"}));

    // Thin rules of one pixel, the two frames four tenths of a column wide.
    int tenkych = 0;
    std::vector<int> ramy;
    for (const auto& op : c.ops) {
        if (op.kind == gfx::TRecordingCanvas::Kind::Line) tenkych += op.pen.Width == 1;
        if (op.kind == gfx::TRecordingCanvas::Kind::Polyline) ramy.push_back(op.pen.Width);
    }
    EXPECT_EQ(tenkych, 18 + 10 + 19);
    EXPECT_EQ(ramy, (std::vector<int>(2, s.Mira.XZnak(0.4) - s.Mira.XZnak(0))));
    EXPECT_TRUE(varovani.Texts().empty());
}

TEST_F(Stranka5, TheGermanPageHasNoMethodHeadingAndTurnsTheThirdCategoryInThreeSmallLines) {
    Tabulka5();
    Nemecky = true;
    TStrankaTabulky5 s;
    gfx::TRecordingCanvas c(96, {0, 0, 1133, 801});
    s.KresliTabulku5(c);
    TPolohy p{c, s.Mira};
    EXPECT_EQ(p.Kde("Tabelle: 5"), Strs{"5,1 12"});
    EXPECT_EQ(p.Kde("Wälder mit der"), Strs{"8,34 up 8"});
    EXPECT_EQ(p.Kde("Wohlfahrts-"), Strs{"10,34 up 8"});
    EXPECT_EQ(p.Kde("wirkungen"), Strs{"12,34 up 8"});
    EXPECT_EQ(p.Kde("Wälder mit der "), Strs{"8,56.5 8"});
    EXPECT_EQ(p.Kde("Plenterbetriebsform"), Strs{"40,43 10"});
    EXPECT_EQ(p.Kde("Mittelwald"), (Strs{"17,21 10", "17,27 10", "17,33 10", "17,39 10"}));
    for (const auto& op : c.ops) {
        EXPECT_EQ(op.text.find("způsob"), std::string::npos);
        EXPECT_NE(op.text, "Tvar");
    }
}

TEST_F(Stranka5, RowsEditedInTheGridAreDrawnByTheirCategoryOrLeftOutWithOneWarning) {
    Tabulka5();
    TStrankaTabulky5 s;
    {
        gfx::TRecordingCanvas c(96, {0, 0, 1133, 801});
        s.KresliTabulku5(c);
    }
    Uprav(6, "Kategorie", "x");    // "2 Niz": read as category 1
    Uprav(4, "Por_Plo", "999");    // "1 Cel": not on the page
    Uprav(19, "Kategorie", "7");   // "3 Vyb": no place in the block
    gfx::TRecordingCanvas c(96, {0, 0, 1133, 801});
    s.KresliTabulku5(c);
    TPolohy p{c, s.Mira};
    EXPECT_EQ(p.Kde(rtl::Format("%10.2f", {12.5}), true), (Strs{"40,19 10", "40,37 10"}));
    EXPECT_TRUE(c.Texts(rtl::Format("%10.2f", {999.0})).empty());
    // The selection forest of category 3 drawn before is gone, its total row stays.
    EXPECT_EQ(p.Kde(rtl::Format("%10.2f", {4.25}), true), Strs{"40,59 10"});
    ASSERT_EQ(varovani.Texts().size(), 1u);
    EXPECT_NE(varovani.Texts()[0].find("\"7\""), std::string::npos) << varovani.Texts()[0];
}

}  // namespace stranka5_test
