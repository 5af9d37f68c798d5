// The builder of table 4 on rotation lists the tests set: the rows with a stand area in key
// order, the total over every entry, the rotation as the key gives it, the spreadsheet hook.
#include <gtest/gtest.h>

#include "report/tables/computation.h"
#include "report/tables/table4_data.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/table1_fixture.h"

namespace {

using builders_test::TObsah;
using Strs = std::vector<std::string>;

// A form that records the spreadsheet hook with the total stock it was given.
class TVypocXls4 : public TFVypoc {
public:
    std::vector<double> xls;
    void XlsTabulka4(const TSeznamObmytiKat& s) override {
        for (const auto& [klic, z] : s) xls.push_back(z.Zas_Cel);
    }
};

struct Tabulka4 : ::testing::Test {
    table1_test::TProstredi prostredi;
    TVypocXls4 v;

    void SetUp() override { v.SeznamObmytiKat = std::make_unique<TSeznamObmytiKat>(); }
    void Pridej(const std::string& klic, double por, double skut, double jehl, double list) {
        (*v.SeznamObmytiKat)[klic] = {por, skut, jehl, list, 0};
    }
    TObsah Zapis() {
        v.UlozTabulku4();
        return builders_test::Precti(prostredi.koren / "Tabulky" / "TABULKA4.DB");
    }
};

// Kategorie, Obmyti, then the five values.
using TRadek4 = std::tuple<std::string, std::string, double, double, double, double, double>;

std::vector<TRadek4> Radky(const TObsah& t) {
    std::vector<TRadek4> out;
    for (const auto& r : t.radky)
        out.emplace_back(r.text.at("Kategorie"), r.text.at("Obmyti"), r["Por_Plo"], r["Skut_Plo"], r["Zas_Jehl"],
                         r["Zas_List"], r["Zas_Cel"]);
    return out;
}

TEST_F(Tabulka4, RowsWithAStandAreaInKeyOrderThenTheTotalOfEveryEntry) {
    Pridej("3 80", 2, 2, 300, 0);
    Pridej("2100", 0, 0.5, 40, 10);  // no stand area: no row, but in the total
    Pridej("1110", 5, 5, 0, 800);
    Pridej("1 90", 10, 9, 1000, 500);
    const TObsah t = Zapis();
    EXPECT_EQ(t.pole, (Strs{"Kategorie A1", "Obmyti A3", "Por_Plo F", "Skut_Plo F", "Zas_Jehl F", "Zas_List F",
                            "Zas_Cel F"}));
    EXPECT_EQ(Radky(t), (std::vector<TRadek4>{{"1", " 90", 10, 9, 1000, 500, 1500},
                                              {"1", "110", 5, 5, 0, 800, 800},
                                              {"3", " 80", 2, 2, 300, 0, 300},
                                              {"", "Cel", 17, 16.5, 1340, 1310, 2650}}));
    EXPECT_TRUE(v.SeznamObmytiKat->empty());
}

TEST_F(Tabulka4, EdgeLists) {
    const struct {
        const char* nazev;
        std::vector<std::pair<std::string, TZaznam4>> seznam;
        std::vector<TRadek4> radky;
    } pripady[] = {
        {"empty", {}, {{"", "Cel", 0, 0, 0, 0, 0}}},
        {"rotation of four digits", {{"11000", {1, 1, 5, 5, 0}}}, {{"1", "100", 1, 1, 5, 5, 10}, {"", "Cel", 1, 1, 5, 5, 10}}},
        {"negative area", {{"2 70", {-1, 1, 5, 0, 0}}}, {{"", "Cel", -1, 1, 5, 0, 5}}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        v.SeznamObmytiKat->clear();
        for (const auto& [k, z] : p.seznam) (*v.SeznamObmytiKat)[k] = z;
        EXPECT_EQ(Radky(Zapis()), p.radky);
    }
}

TEST_F(Tabulka4, TheSpreadsheetHookRunsOnlyWithTheOptionAndSeesTheCompletedStock) {
    for (bool volba : {false, true}) {
        Pridej("1 90", 10, 9, 1000, 500);
        FNastVyp.CBDoExceku.Checked = volba;
        v.xls.clear();
        Zapis();
        EXPECT_EQ(v.xls, volba ? std::vector<double>{1500} : std::vector<double>{}) << volba;
    }
    FNastVyp = TNastaveniVypoctu();
}

}  // namespace
