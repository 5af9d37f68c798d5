// The pages of table 2 drawn on a recording canvas from a TABULKA2.DB its builder writes: the
// stages' places in the three bands, the clearings, the heads by category and language, a
// category without rows.
#include <gtest/gtest.h>

#include "platform/db/table.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/table2_data.h"
#include "report/tables/table2_page.h"
#include "report/tables/tests/page_reader.h"
#include "report/tables/tests/table1_fixture.h"

namespace {

const bool kGuiStranky2 = (gfx::EnsureGuiApplication(), true);

using Kind = gfx::TRecordingCanvas::Kind;

struct Tabulka2 : ::testing::Test {
    ui::ScriptedServices ui;
    table1_test::TProstredi prostredi;

    // Category 2 with stage 1 stock, stage 13 broadleaf area, stocking in stage 5 and 1.5 ha
    // of clearings.
    void SetUp() override {
        SpoctenyNazevLHC = "Zkušební celek";
        TFVypoc v;
        v.Tabulka2Data = std::make_unique<TTabulka2Data>();
        TTabulka2Data& d = *v.Tabulka2Data;
        d.Hodnota(2, 1, t2Zas) = 123.4;
        d.Hodnota(2, 13, t2List + t2PlochaPor) = 4.5;
        d.Hodnota(2, 5, t2ZakmPP) = 16;
        d.Hodnota(2, 5, t2EtazPP) = 2;
        d.HolinaPP(2) = 1.5;
        v.UlozTabulku2();
    }
    std::unique_ptr<gfx::TRecordingCanvas> Kresli(int kategorie) {
        auto c = std::make_unique<gfx::TRecordingCanvas>(96, gfx::TRect{0, 0, 792, 1152});
        TStrankaTabulky2 s;
        s.KresliTabulku2(*c, kategorie);
        return c;
    }
};

TEST_F(Tabulka2, StagesStandInTheirBandsAndColumns) {
    auto c = Kresli(2);
    const page_test::TCteniStranky p(*c, 1.0, 0.75);
    EXPECT_EQ(p.TextDo(34.5, 6), "      123");    // stage 1, conifer stock
    EXPECT_EQ(p.TextDo(34.5, 64), "     4,50");   // stage 13, broadleaf area
    EXPECT_EQ(p.TextDo(70.5, 24), "     8,00");   // stage 5, stocking
    EXPECT_EQ(p.TextDo(79.5, 68), "     8,00");   // "Cel", stocking
    EXPECT_EQ(p.TextDo(79.5, 50), "      123");   // "Cel", the stage 1 stock in its sum
    EXPECT_EQ(p.TextDo(79.5, 6), "        0");    // stage 6
    EXPECT_EQ(p.TextDo(34.5, 70), "     1,50");   // the clearings
    ASSERT_NE(p.TextOd(73.5, 48), nullptr);
    EXPECT_EQ(p.TextOd(73.5, 48)->text, "Celkem");
    EXPECT_EQ(p.TextDo(80, 2), "Les ochranný");
    EXPECT_EQ(p.TextOd(0.5, 0)->text, "Tabulka: 2");
    EXPECT_EQ(p.TextOd(20.5, 0)->text, "Zkušební celek");
    EXPECT_EQ(c->Texts("V tabulce nejsou zahrnuty údaje výběrného lesa").size(), 0u);
    // Frame and rules in their widths: the frame at a fifth of a column, the value boxes at
    // two fifths, the rest thin.
    ASSERT_EQ(p.Pocet(Kind::Polyline), 1);
    const int petina = p.X(0.2) - p.X(0);
    for (const auto& op : c->ops)
        if (op.kind == Kind::Polyline) EXPECT_EQ(op.pen.Width, petina);
    ASSERT_NE(p.Cara(26, 5.5, 80, 5.5), nullptr);
    EXPECT_EQ(p.Cara(26, 5.5, 80, 5.5)->pen.Width, p.X(0.4) - p.X(0));
    ASSERT_NE(p.Cara(23, 3.5, 23, 71.5), nullptr);
    EXPECT_EQ(p.Cara(23, 3.5, 23, 71.5)->pen.Width, 1);
    EXPECT_NE(p.Cara(35, 69.5, 80, 69.5), nullptr);  // the clearings' box leaves the last rule short
    EXPECT_EQ(p.Cara(26, 69.5, 80, 69.5), nullptr);
}

TEST_F(Tabulka2, HeadsByCategoryAndLanguage) {
    JeVybernyLes = true;
    const struct {
        bool nemecky;
        int kategorie;
        const char* nazev;
        double celkem;  // the column of the sixth heading of band 2
        bool poznamka;
    } pripady[] = {
        {false, 0, "Celkem", 73.5, true},
        {false, 3, "Les zvláštního určení", 73.5, true},
        {true, 2, "Schutzwald", 71, false},
        {true, 0, "gesamt", 71, false},
    };
    for (const auto& pr : pripady) {
        SCOPED_TRACE(pr.nazev);
        Nemecky = pr.nemecky;
        auto c = Kresli(pr.kategorie);
        const page_test::TCteniStranky p(*c, 1.0, 0.75);
        EXPECT_EQ(p.TextDo(80, 2), pr.nazev);
        ASSERT_NE(p.TextOd(pr.celkem, 48), nullptr);
        EXPECT_EQ(p.TextOd(pr.celkem, 48)->text, pr.nemecky ? "gesamt" : "Celkem");
        EXPECT_EQ(p.TextOd(0.5, 0)->text, pr.nemecky ? "Tabelle: 2" : "Tabulka: 2");
        const auto* poznamka = p.TextOd(37, 70);
        EXPECT_EQ(poznamka != nullptr, pr.poznamka);
        if (poznamka) EXPECT_EQ(poznamka->text, "V tabulce nejsou zahrnuty údaje výběrného lesa");
    }
}

TEST_F(Tabulka2, ACategoryWithoutRowsDrawsTheFrameAndLabelsOnly) {
    const auto plna = Kresli(2);
    {
        db::TTable t;
        t.TableName = (prostredi.koren / "Tabulky" / "TABULKA2.DB").string();
        t.Open();
        for (t.First(); !t.Eof();)
            if (t.FieldByName("Kateg").AsString() == "2")
                t.Delete();
            else
                t.Next();
    }
    const auto prazdna = Kresli(2);
    const page_test::TCteniStranky p(*prazdna, 1.0, 0.75);
    EXPECT_EQ(p.Pocet(Kind::Line), page_test::TCteniStranky(*plna, 1.0, 0.75).Pocet(Kind::Line));
    EXPECT_EQ(p.Pocet(Kind::Polyline), 1);
    EXPECT_EQ(prazdna->Texts("Zásoba").size(), 6u);
    EXPECT_EQ(p.TextDo(34.5, 6), "");
    EXPECT_EQ(p.TextDo(34.5, 70), "");
    // 180 values and the clearings fewer.
    EXPECT_EQ(p.Pocet(Kind::Text) + 18 * 10 + 1, page_test::TCteniStranky(*plna, 1.0, 0.75).Pocet(Kind::Text));
}

TEST_F(Tabulka2, TheBatchPrintOfAnUncomputedTableClearsItsFlagAndDrawsNothing) {
    HromadnyTiskOK = true;
    TiskniTabulku2();
    EXPECT_FALSE(HromadnyTiskOK);
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
