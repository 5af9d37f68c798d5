// The builder of table 3 on species rows and rotation groups the tests set: the normal area by
// age stage, the rows of TABULKA3.DB and TABDETA3.DB in their order, the quotients and shares,
// the captions in both languages and the spreadsheet hook.
#include <gtest/gtest.h>

#include "platform/ui/service/ui_service.h"
#include "report/tables/computation.h"
#include "report/tables/table3_data.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/table1_fixture.h"

using namespace builders_test;

namespace table3_builder_test {

namespace fs = std::filesystem;

// Counts the calls of the spreadsheet hook that UlozTabulku3 reaches through the virtual method,
// so a test can check the option without a spreadsheet.
class TVypocXls3 : public TFVypoc {
public:
    int xls = 0;
    void XlsTabulka3(const TUdaje&) override { ++xls; }
};

// A test fills species rows through Radek and rotation groups through PridejSkupinuObmyti, then
// calls UlozTabulku3 and reads both tables back with Precti3. The builder object v is kept for the
// whole test, while SetUp replaces the data it works on.
struct Tabulka3Stavitel : ::testing::Test {
    ui::ScriptedServices ui;
    table1_test::TProstredi prostredi;
    std::unique_ptr<TVypocXls3> v = std::make_unique<TVypocXls3>();

    void SetUp() override {
        v->Udaje = std::make_unique<TUdaje>();
        v->SkupinyObmyti = std::make_unique<TSkupinyObmyti>();
        auto& nazvy = v->Dreviny.NazvyDrevin;
        // One test calls SetUp again for each case, so the list is emptied first; otherwise the
        // names would pile up behind the old ones.
        nazvy.clear();
        for (int i = 1; i <= 24; ++i) nazvy.push_back("skupina " + std::to_string(i));
        // This entry has index 24 and supplies the caption of the total row in TABULKA3.DB. The
        // normal-area row does not use the entry after it: its caption is expected as "Norm.pl.".
        nazvy.push_back("Celkem");
        nazvy.push_back("Normální pl.");
        FNastVyp.CBDoExceku.Checked = false;
    }
    // The row is made on first use and returned again later, so fields can be set over several
    // calls. Indexes from 1 are species groups; a detailed species stands at 27 plus its code.
    TDrevinaTab& Radek(int i) {
        auto& r = v->Udaje->Drevina(i);
        if (!r) r = std::make_unique<TDrevinaTab>();
        return *r;
    }
    TObsah Precti3(const char* soubor) const { return Precti(prostredi.koren / "Tabulky" / soubor); }
};

// Averages and shares that must be null, not 0, in the total row of a unit without species, where
// there is nothing to divide by.
const std::vector<std::string> kNulovane = {"Bonita", "Bonitr", "BonitaSkut", "BonitrSkut", "PloProc", "PloSkutProc",
                                            "ZasProc", "Bonita_vyb", "PloProc_vyb", "ZasProc_vyb"};

// Each group's area is divided by the weights of its stages. For rotation 100 and period 99 the
// weights 10 down to 1 add up to 55, so 55 gives 10, 9, ... 1. For rotation 200 stage 17 has its
// own 20 plus 15 + 10 + 5 from the stages beyond it, which makes 50.
TEST_F(Tabulka3Stavitel, TheNormalAreaSpreadsEachRotationGroupOverItsAgeStages) {
    struct Skupina {
        int obmyti, obnDoba;
        double plocha, skut;
    };
    struct Pripad {
        const char* nazev;
        std::vector<Skupina> skupiny;
        std::vector<double> stupne;  // stages 1..17 of NormPlocha; NormPlochaSkut is twice it
    };
    const Pripad pripady[] = {
        {"period 99: linear to stage 10", {{100, 99, 55, 110}}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"period 0: even over 11 stages", {{100, 0, 11, 22}}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        // weights 100, 95, ... 5 (sum 1050); stages 18..20 (15, 10, 5) land in stage 17
        {"rotation 200: past stage 17 into 17",
         {{200, 99, 1050, 2100}},
         {100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 50}},
        {"two groups add up",
         {{100, 99, 55, 110}, {100, 0, 11, 22}},
         {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // Fresh data for each case: areas summed in the previous one would otherwise be added to
        // this one.
        SetUp();
        for (const Skupina& s : p.skupiny) v->PridejSkupinuObmyti(s.obmyti, s.obnDoba, s.plocha, s.skut);
        v->UlozTabulku3();
        // The builder uses up the groups, so a later computation does not count them twice.
        EXPECT_TRUE(v->SkupinyObmyti->empty());
        double suma = 0;
        for (int i = 1; i <= 17; ++i) {
            EXPECT_NEAR(v->Udaje->NormPlocha[i], p.stupne[i - 1], 1e-9) << "stage " << i;
            EXPECT_NEAR(v->Udaje->NormPlochaSkut[i], 2 * p.stupne[i - 1], 1e-9) << "stage " << i;
            suma += p.stupne[i - 1];
        }
        // Index 18 holds the sum over the 17 stages.
        EXPECT_NEAR(v->Udaje->NormPlocha[18], suma, 1e-9);
        for (const char* soubor : {"TABULKA3.DB", "TABDETA3.DB"}) {
            // The row is copied, because the table returned by Precti3 is a temporary that ends
            // with this statement.
            const TRadekVysledku norm = Precti3(soubor).radky.back();
            EXPECT_EQ(norm["CDr"], 99) << soubor;
            EXPECT_NEAR(norm["VS01"], p.stupne[0], 1e-9) << soubor;
            EXPECT_NEAR(norm["VS17"], p.stupne[16], 1e-9) << soubor;
            EXPECT_NEAR(norm["Celk"], suma, 1e-9) << soubor;
            EXPECT_NEAR(norm["CelkSkut"], 2 * suma, 1e-9) << soubor;
        }
    }
}

// Even without species each table has the clearings row, the total and the normal-area row, in
// that order.
TEST_F(Tabulka3Stavitel, AUnitWithoutSpeciesGivesThreeRowsInEachTable) {
    v->Udaje->Holina = 1.5;
    v->Udaje->HolinaSkut = 1.25;
    v->Udaje->Holina_vyb = 0.5;
    v->Udaje->HolinaSkut_vyb = 0.25;
    v->UlozTabulku3();
    for (const char* soubor : {"TABULKA3.DB", "TABDETA3.DB"}) {
        SCOPED_TRACE(soubor);
        const TObsah t = Precti3(soubor);
        ASSERT_EQ(t.pole.size(), 59u);
        EXPECT_EQ(t.pole[0], "CDr S");
        EXPECT_EQ(t.pole[1], "Drevina A30");
        EXPECT_EQ(t.pole[58], "ZasProc_vyb F");
        ASSERT_EQ(t.radky.size(), 3u);
        const TRadekVysledku& holina = t.radky[0];
        EXPECT_EQ(holina["CDr"], 0);
        EXPECT_EQ(holina["Holina"], 1.5);
        EXPECT_EQ(holina["HolinaSkut"], 1.25);
        EXPECT_EQ(holina["Holina_vyb"], 0.5);
        EXPECT_EQ(holina["HolinaSkut_vyb"], 0.25);
        // Counting the fields that have a value proves the rest of the clearings row is null,
        // which a comparison with 0 could not tell.
        int nastavenych = 0;
        for (const auto& [pole, c] : holina.cislo) nastavenych += c.has_value();
        EXPECT_EQ(nastavenych, 5);  // CDr and the four clearing fields
        const TRadekVysledku& celkem = t.radky[1];
        EXPECT_EQ(celkem["Celk"], 0);
        EXPECT_EQ(celkem["Zasoba"], 0);
        for (const std::string& pole : kNulovane) EXPECT_FALSE(celkem.cislo.at(pole).has_value()) << pole;
        EXPECT_FALSE(celkem.cislo.at("Holina").has_value());
        EXPECT_EQ(t.radky[2]["CDr"], 99);
        EXPECT_EQ(t.radky[2].text.at("Drevina"), "Norm.pl.");
    }
    EXPECT_EQ(Precti3("TABULKA3.DB").radky[1]["CDr"], 27);
    EXPECT_EQ(Precti3("TABULKA3.DB").radky[1].text.at("Drevina"), "Celkem");
    // The detailed total is coded 100, since 99 can be a detailed species as well as the
    // normal-area row.
    EXPECT_EQ(Precti3("TABDETA3.DB").radky[1]["CDr"], 100);
}

// The numbers give round shares: areas 40 and 60 of 100, stocks 300 and 900 of 1200. The selection
// forest is kept apart, so group 3 has no share of the ordinary area but all of its own.
TEST_F(Tabulka3Stavitel, RowsCarryTheirAveragesAndSharesOfTheTotal) {
    TDrevinaTab& smrk = Radek(1);
    smrk.VS[3] = 30;
    smrk.VS[12] = 10;
    smrk.VSSkut[3] = 20;
    smrk.BonitaSuma = 50;
    smrk.BonitaVaha = 2;
    smrk.Zasoba = 300;
    TDrevinaTab& buk = Radek(12);
    buk.VS[5] = 60;
    buk.VSSkut[5] = 60;
    buk.Zasoba = 900;
    buk.BonitrSuma = 7;  // no weight: no average
    TDrevinaTab& vyber = Radek(3);  // only in the selection forest
    vyber.Plocha_vyb = 4;
    vyber.Zasoba_vyb = 80;
    vyber.Bonita_vybSuma = 12;
    vyber.Bonita_vybVaha = 4;
    // Detailed species made out of order, 99 among them.
    Radek(27 + 99).Nazev = "druh 99";
    Radek(27 + 99).VS[1] = 1;
    Radek(27 + 5).Nazev = "druh 5";
    Radek(27 + 5).VS[2] = 3;
    v->PridejSkupinuObmyti(100, 99, 55, 55);
    v->UlozTabulku3();

    const TObsah t = Precti3("TABULKA3.DB");
    ASSERT_EQ(t.radky.size(), 6u);
    std::vector<double> kody;
    for (const auto& r : t.radky) kody.push_back(r["CDr"]);
    // Only groups that were made get a row, between the clearings row 0 and the total 27.
    EXPECT_EQ(kody, (std::vector<double>{0, 1, 3, 12, 27, 99}));
    const TRadekVysledku &s = t.radky[1], &vy = t.radky[2], &b = t.radky[3], &c = t.radky[4], &n = t.radky[5];
    EXPECT_EQ(s.text.at("Drevina"), "skupina 1");
    EXPECT_EQ(s["Celk"], 40);
    EXPECT_EQ(s["CelkSkut"], 20);
    // The average is the sum over its weight, 50 / 2 = 25.
    EXPECT_EQ(s["Bonita"], 25);
    EXPECT_EQ(s["ZasProc"], 25);
    EXPECT_EQ(s["PloProc"], 40);
    EXPECT_FALSE(b.cislo.at("Bonitr").has_value());
    EXPECT_EQ(b["ZasProc"], 75);
    EXPECT_EQ(vy["Celk"], 0);
    // The divisor is the total area of 100, so a group without ordinary area has a share of 0 and
    // not null.
    EXPECT_EQ(vy["PloProc"], 0);
    EXPECT_EQ(vy["Plocha_vyb"], 4);
    EXPECT_EQ(vy["Bonita_vyb"], 3);
    EXPECT_EQ(vy["PloProc_vyb"], 100);
    EXPECT_EQ(vy["ZasProc_vyb"], 100);
    EXPECT_EQ(c.text.at("Drevina"), "Celkem");
    EXPECT_EQ(c["Celk"], 100);
    EXPECT_EQ(c["VS03"], 30);
    EXPECT_EQ(c["Zasoba"], 1200);
    EXPECT_EQ(c["PloProc"], 100);
    EXPECT_EQ(c["PloSkutProc"], 100);
    EXPECT_EQ(c["Plocha_vyb"], 4);
    EXPECT_FALSE(c.cislo.at("Bonita").has_value());
    // The normal-area row repeats the selection-forest area of the total, but has no stock.
    EXPECT_EQ(n["Plocha_vyb"], 4);
    EXPECT_EQ(n["Celk"], 55);
    EXPECT_FALSE(n.cislo.at("Zasoba").has_value());

    const TObsah d = Precti3("TABDETA3.DB");
    ASSERT_EQ(d.radky.size(), 5u);
    kody.clear();
    for (const auto& r : d.radky) kody.push_back(r["CDr"]);
    // Species come out sorted by code although 99 was made before 5. Code 99 occurs twice, first
    // as the species and last as the normal area, so these rows are told apart by position.
    EXPECT_EQ(kody, (std::vector<double>{0, 5, 99, 100, 99}));
    EXPECT_EQ(d.radky[1].text.at("Drevina"), "druh 5");
    EXPECT_EQ(d.radky[3]["Celk"], 4);
    // Species 99 has 1 of the detailed total 3 + 1 = 4, so its share is 25.
    EXPECT_EQ(d.radky[2]["PloProc"], 25);
    // The normal-area row as in the species groups' table, its selection forest theirs.
    for (const char* pole : {"VS01", "VS10", "Celk", "CelkSkut", "Plocha_vyb"})
        EXPECT_EQ(d.radky[4][pole], n[pole]) << pole;
}

// Three sources of captions meet here: the group total comes from the name list, the normal-area
// caption follows Nemecky, and the detailed total stays "Celkem" in both languages.
TEST_F(Tabulka3Stavitel, GermanCaptionsKeepTheDetailedTotalCzech) {
    Nemecky = true;
    v->Dreviny.NazvyDrevin[24] = "Gesamt";
    Radek(1).VS[1] = 1;
    // Index 28 is the detailed species with code 1, so both tables have four rows with the total
    // at index 2.
    Radek(28).VS[1] = 1;
    v->UlozTabulku3();
    // The language can be switched back before reading, since the captions are already stored in
    // the tables.
    Nemecky = false;
    const TObsah t = Precti3("TABULKA3.DB"), d = Precti3("TABDETA3.DB");
    EXPECT_EQ(t.radky[2].text.at("Drevina"), "Gesamt");
    EXPECT_EQ(t.radky[3].text.at("Drevina"), "Norm.Fläche");
    EXPECT_EQ(d.radky[2].text.at("Drevina"), "Celkem");
    EXPECT_EQ(d.radky[3].text.at("Drevina"), "Norm.Fläche");
}

TEST_F(Tabulka3Stavitel, TheSpreadsheetHookOnlyWithTheOption) {
    v->UlozTabulku3();
    EXPECT_EQ(v->xls, 0);
    FNastVyp.CBDoExceku.Checked = true;
    // The same Udaje serves a second computation, so Uvolni is called before it. The counter is
    // not reset: 1 at the end means the first run added nothing.
    v->Udaje->Uvolni();
    v->UlozTabulku3();
    EXPECT_EQ(v->xls, 1);
}

}  // namespace table3_builder_test
