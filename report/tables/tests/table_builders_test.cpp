// The closing builders of tables 1, 7 and 2 on accumulators the tests set: the tables' layout,
// rows and totals, the averages and mature areas of the felling indicators, the unit head's
// indicators, and the old files they replace.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/paradox/table.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "report/tables/computation.h"
#include "report/tables/table1_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/other_process.h"

using namespace builders_test;

namespace {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

// A form that records the spreadsheet hooks it is asked for.
class TVypocXls : public TFVypoc {
public:
    Strs xls;
    void XlsTabulka1(const TSeznamKategorii& k) override { xls.push_back("Tabulka1 " + std::to_string(k.size())); }
    void XlsTezebniUkazatele(const TUkazateleTezby&) override { xls.push_back("TezebniUkazatele"); }
    void XlsTabulka2(TTabulka2Data&) override { xls.push_back("Tabulka2"); }
};

struct Stavitel : ::testing::Test {
    ui::ScriptedServices ui;
    table1_test::TProstredi prostredi;
    std::unique_ptr<TVypocXls> v = std::make_unique<TVypocXls>();
    TLHC& lhc = *prostredi.celek.GetLHC();

    void SetUp() override {
        v->SeznamKategorii = VytvorSeznamKategorii();
        v->Tabulka2Data = std::make_unique<TTabulka2Data>();
        SpoctenaPlatnostOd = "2013";
        SpoctenaPlatnostDo = "2022";
    }
    TZaznam& Kat(const std::string& kod) {
        for (auto& [k, z] : *v->SeznamKategorii)
            if (k == kod) return *z;
        throw std::out_of_range(kod);
    }
    fs::path Soubor(const std::string& jmeno) const { return prostredi.koren / "Tabulky" / jmeno; }
    TObsah Tabulka1() const { return Precti(Soubor("TABULKA1.DB")); }
    TObsah TabulkaE() const { return Precti(Soubor("TABULKAE.DB")); }
    TObsah Tabulka2() const { return Precti(Soubor("TABULKA2.DB")); }
    // The worked example: row 0 with 10 ha at stage 5 and 20 ha at stage 9, rotation 100 and
    // regeneration period 20, 4000 m3 at stage 9.
    void Priklad() {
        auto& r = v->UkazateleTezby[0];
        r[uzPlochaVS + 5] = 10;
        r[uzPlochaVS + 9] = 20;
        r[uzSumaObmPP] = 3000;
        r[uzSumaObnDPP] = 600;
        r[uzZasobaVS + 9] = 4000;
    }
};

const Strs kKodyKategorii = {"  ",  "10",  "21a", "21b", "21c", "31a", "31b", "31c", "32a",
                             "32b", "32c", "32d", "32e", "32f", "32g", "32h", "Cel"};
const Strs kRadkyE = {"Hospodarsky", "Zvl_urc.",   "Hosp+ZU",   "Ochranny",   "Zony",    "Ochr+zony",
                      "Celkem",      "OchrBezZon", "ZonyVOchr", "OchrBezNpr", "NprVOchr"};

TEST_F(Stavitel, Table1HasItsFieldsAndRowsAndTheTotalRowTakesEveryCategory) {
    Kat("  ").Plocha = 5;
    Kat("10").Plocha = 10.125;
    Kat("10").Zasoba = 2000;
    Kat("10").Tez_Mytni = 300;
    Kat("10").Tez_Predmyt = 40.5;
    Kat("10").Stat = 10.125;
    Kat("32h").Plocha = 1;
    Kat("32h").Plo_Sku_Pro_40N = 0.75;
    Kat("32h").Plo_Sku_Pror_N = 0.5;
    Kat("32h").Zal_tez = 0.25;
    Kat("Cel").LesniP = 4;  // non-stocked and other land, straight from the walk
    Kat("Cel").Obec = 4;
    Kat("31a").TOzProc = 99;  // not a field of the table: not summed
    v->UlozTabulku1();

    const TObsah t = Tabulka1();
    Strs pole = {"Ktg A1", "Kateg A3"};
    for (const char* p : table1_test::kPole) pole.push_back(std::string(p) + " F");
    EXPECT_EQ(t.pole, pole);
    ASSERT_EQ(t.radky.size(), 17u);
    for (std::size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(t.radky[i].text.at("Kateg"), kKodyKategorii[i]) << i;
        EXPECT_EQ(t.radky[i].text.at("Ktg"), kKodyKategorii[i].substr(0, 1)) << i;
        if (i < 16) {
            EXPECT_EQ(t.radky[i]["LesniP"], 0) << i;
        }
    }
    const TRadekVysledku& r10 = t.radky[1];
    EXPECT_EQ(r10["Plocha"], 10.125);
    EXPECT_EQ(r10["Tez_Celk"], 340.5);
    EXPECT_EQ(r10["Stat"], 10.125);
    for (const char* p : table1_test::kPole) EXPECT_EQ(t.radky[2][p], 0) << "21a " << p;

    const TRadekVysledku& cel = t.radky[16];
    EXPECT_EQ(cel["Plocha"], 16.125);
    EXPECT_EQ(cel["LesniP"], 4 + 16.125);
    EXPECT_EQ(cel["Zasoba"], 2000);
    EXPECT_EQ(cel["Tez_Mytni"], 300);
    EXPECT_EQ(cel["Tez_Celk"], 340.5);
    EXPECT_EQ(cel["Stat"], 10.125);
    EXPECT_EQ(cel["Obec"], 4);
    EXPECT_EQ(cel["Plo_Sku_Pro_40N"], 0.75);
    EXPECT_EQ(cel["Zal_tez"], 0.25);
    EXPECT_EQ(lhc.MVYCH_DO40, 1.25);
    EXPECT_EQ(v->SeznamKategorii, nullptr);
}

TEST_F(Stavitel, Table7HasItsFieldsAndRowsWithTheSumRowsOfTheWorkedExample) {
    Priklad();
    auto& u = v->UkazateleTezby;
    u[0][uzNPasHa] = 2.5;    // the walk's, by the stands' own rotations
    u[0][uzPloSkutMyt] = 9;  // not summed
    u[3][uzPlochaVS + 12] = 4;
    u[3][uzTVUmis] = 100.4;
    u[4][uzTOUmis] = 50.2;
    u[4][uzVybTVyb] = 7.5;
    u[1][uzVybTVyb] = 1;
    u[7][uzPlochaVS + 5] = 70;  // rows 7..10 go into no sum
    u[10][uzTOUmis] = 1000;
    v->UlozTabulku1();

    const TObsah t = TabulkaE();
    ASSERT_EQ(t.pole.size(), 30u);
    EXPECT_EQ(t.pole[0], "Kateg A12");
    EXPECT_EQ(t.pole[1], "PLocha F");
    EXPECT_EQ(t.pole[12], "PLochaSkut F");
    EXPECT_EQ(t.pole[18], "TVzProcVEtVysl F");
    EXPECT_EQ(t.pole[29], "VybTV F");
    ASSERT_EQ(t.radky.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(t.radky[i].text.at("Kateg"), kRadkyE[i]);
        EXPECT_FALSE(t.radky[i].cislo.at("TVzProcVEtVysl").has_value()) << i;
    }
    const TRadekVysledku& hz = t.radky[2];
    EXPECT_EQ(hz["PLocha"], 30);
    EXPECT_EQ(hz["PrumObm"], 100);
    EXPECT_EQ(hz["PrumObnD"], 20);
    EXPECT_EQ(hz["PloMytV"], 20);  // i1 = 9
    EXPECT_EQ(hz["ZasMytV"], 4000);
    EXPECT_EQ(hz["NPasHa"], 2.5);
    EXPECT_DOUBLE_EQ(hz["NPasHaV"], 3.0);
    EXPECT_EQ(hz["NPasHaVSkut"], 0);
    EXPECT_EQ(t.radky[1]["PrumObm"], 0);
    EXPECT_EQ(t.radky[0]["PloMytV"], 20);
    EXPECT_EQ(t.radky[3]["PloMytV"], 4);  // the stages of row 2 apply to every row
    EXPECT_DOUBLE_EQ(t.radky[3]["NPasHaV"], 0.4);
    EXPECT_EQ(t.radky[5]["PLocha"], 4);
    EXPECT_EQ(t.radky[5]["TOUmis"], 50.2);
    EXPECT_EQ(t.radky[6]["PLocha"], 34);
    EXPECT_EQ(t.radky[6]["NPasHa"], 2.5);
    EXPECT_EQ(t.radky[6]["TOUmis"], 50.2);
    EXPECT_EQ(t.radky[6]["VybTVyb"], 8.5);
    EXPECT_EQ(t.radky[7]["PLocha"], 70);
    EXPECT_EQ(u[2][uzPloSkutMyt], 0);
    EXPECT_EQ(u[2][uzPloMytV], 20);  // kept in the rows for the spreadsheet

    EXPECT_EQ(lhc.NOR_PAS, 600);
    EXPECT_EQ(lhc.LHC_IND, 151);  // 150.6
    EXPECT_EQ(lhc.LHC_IND_TV, 100);
    EXPECT_EQ(lhc.LHC_IND_TO, 50);
    EXPECT_EQ(lhc.ETAT_TVYB, 8);  // 1 + 7.5, to even
}

TEST_F(Stavitel, TheFellingPercentageOfTheHeadRoundsHalvesToEven) {
    for (const auto& [tozProc, tezProc] : std::vector<std::pair<double, int>>{{12.5, 12}, {13.5, 14}, {12.51, 13}}) {
        v = std::make_unique<TVypocXls>();
        v->SeznamKategorii = VytvorSeznamKategorii();
        v->UkazateleTezby[1][uzTOzProc] = tozProc;
        v->UlozTabulku1();
        EXPECT_EQ(lhc.TEZ_PROC, tezProc) << tozProc;
    }
}

// The regeneration stages and the period at their limits.
TEST_F(Stavitel, TheIndicatorEdges) {
    struct Pripad {
        const char* nazev;
        std::function<void(TUkazateleTezby&)> nastav;
        std::string od, do_;
        double ploMytV3, nPasHaV3;  // of row 3
        int norPas;
    };
    auto vzorek3 = [](TUkazateleTezby& u) {
        u[3][uzPlochaVS + 0] = 1;
        u[3][uzPlochaVS + 20] = 2;
        u[3][uzZasobaVS + 20] = 500;
    };
    auto obmyti100 = [](TUkazateleTezby& u) {
        u[0][uzPlochaVS + 9] = 30;
        u[0][uzSumaObmPP] = 3000;
        u[3][uzPlochaVS + 12] = 20;
    };
    const std::vector<Pripad> pripady = {
        // No area in row 2: no average rotation, no normal clear-cut area, every stage mature.
        {"row 2 without area", vzorek3, "2013", "2022", 3, 0, 0},
        // A regeneration age of 205 years: no stage is mature.
        {"i1 = 21",
         [&](TUkazateleTezby& u) {
             vzorek3(u);
             u[0][uzPlochaVS + 20] = 10;
             u[0][uzZasobaVS + 20] = 100;
             u[0][uzSumaObmPP] = 2100;
             u[0][uzSumaObnDPP] = 100;
         },
         "2013", "2022", 0, 3.0 / 210 * 10, 0},
        // Rotation 100 in row 2, mature from stage 10 on; the period is what changes.
        {"last year missing", obmyti100, "2013", "", 20, 2.0, 0},
        {"validity reversed", obmyti100, "2022", "2013", 20, 2.0, 0},
        {"one year", obmyti100, "2013", "2013", 20, 0.2, 0},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        v = std::make_unique<TVypocXls>();
        v->SeznamKategorii = VytvorSeznamKategorii();
        p.nastav(v->UkazateleTezby);
        SpoctenaPlatnostOd = p.od;
        SpoctenaPlatnostDo = p.do_;
        lhc.NOR_PAS = 77;
        v->UlozTabulku1();
        const TObsah t = TabulkaE();
        ASSERT_EQ(t.radky.size(), 11u);
        EXPECT_DOUBLE_EQ(t.radky[3]["PloMytV"], p.ploMytV3);
        EXPECT_DOUBLE_EQ(t.radky[3]["NPasHaV"], p.nPasHaV3);
        EXPECT_EQ(t.radky[3]["NPasHaVSkut"], 0);
        EXPECT_EQ(lhc.NOR_PAS, p.norPas);
        if (std::string(p.nazev) == "i1 = 21") {
            for (const auto& r : t.radky) EXPECT_EQ(r["ZasMytV"], 0) << r.text.at("Kateg");
        }
        for (const auto& r : t.radky)
            for (const char* f : {"VybPlocha", "VybZasoba", "VybTVyb", "VybTO", "VybTV"}) EXPECT_EQ(r[f], 0) << f;
        EXPECT_EQ(lhc.ETAT_TVYB, 0);
    }
}

// A cancelled run, or one limited to some compartments, still writes its tables but leaves the
// unit head as it was.
TEST_F(Stavitel, APartialRunLeavesTheUnitHeadUnchanged) {
    for (int pripad = 0; pripad < 2; ++pripad) {
        SCOPED_TRACE(pripad == 0 ? "cancelled" : "filtered");
        v = std::make_unique<TVypocXls>();
        v->SeznamKategorii = VytvorSeznamKategorii();
        Priklad();
        v->UkazateleTezby[0][uzTOzProc] = 20;
        v->UkazateleTezby[3][uzTVUmis] = 30;
        Kat("10").Plo_Sku_Pror_N = 2;
        Zrusit = pripad == 0;
        LadiciSeznamOddeleni = std::make_unique<Strs>(pripad == 1 ? Strs{"5"} : Strs{});
        lhc.MVYCH_DO40 = 1.5;
        lhc.TEZ_PROC = lhc.LHC_IND = lhc.LHC_IND_TV = lhc.LHC_IND_TO = lhc.ETAT_TVYB = lhc.NOR_PAS = 7;
        v->UlozTabulku1();
        EXPECT_EQ(lhc.MVYCH_DO40, 1.5);
        for (int h : {lhc.TEZ_PROC, lhc.LHC_IND, lhc.LHC_IND_TV, lhc.LHC_IND_TO, lhc.ETAT_TVYB, lhc.NOR_PAS})
            EXPECT_EQ(h, 7);
        EXPECT_EQ(Tabulka1().radky.size(), 17u);
        EXPECT_EQ(TabulkaE().radky[2]["ZasMytV"], 4000);
        EXPECT_EQ(v->SeznamKategorii, nullptr);
    }
    Zrusit = false;
    LadiciSeznamOddeleni.reset();
}

TEST_F(Stavitel, TheSpreadsheetSheetsAreAskedForOnlyWithTheOption) {
    FNastVyp.CBDoExceku.Checked = false;
    v->UlozTabulku2();
    v->UlozTabulku1();
    EXPECT_TRUE(v->xls.empty());
    FNastVyp.CBDoExceku.Checked = true;
    v->SeznamKategorii = VytvorSeznamKategorii();
    v->UlozTabulku2();
    v->UlozTabulku1();
    EXPECT_EQ(v->xls, (Strs{"Tabulka2", "Tabulka1 17", "TezebniUkazatele"}));
}

TEST_F(Stavitel, Table2HasItsRowsWithStageAndCategoryTotals) {
    TTabulka2Data& d = *v->Tabulka2Data;
    d.HolinaPP(1) = 1.5;
    d.HolinaPS(1) = 1.25;
    d.HolinaPP(3) = 0.5;
    for (int k = 0; k < 15; ++k) {
        d.Hodnota(1, 1, k) = 1 + k;
        d.Hodnota(1, 17, k) = 0.125 * (k + 1);
        d.Hodnota(3, 4, k) = 10 * (k + 1);
    }
    d.Hodnota(1, 5, 0) = 7;  // stock without area: no stocking mean
    d.Hodnota(3, 1, 11) = 30;
    d.Hodnota(3, 1, 13) = 5;
    v->UlozTabulku2();

    const TObsah t = Tabulka2();
    EXPECT_EQ(t.pole, (Strs{"Kateg A1", "Vek_st A3", "Zas_Jehl F", "TO_Jehl F", "TV_Jehl F", "Plo_Por_Jehl F",
                            "Plo_Skut_Jehl F", "Zas_List F", "TO_List F", "TV_List F", "Plo_Por_List F",
                            "Plo_Skut_List F", "Plo_Tez F", "Zakm F", "ZakmSkut F"}));
    ASSERT_EQ(t.radky.size(), 76u);
    const Strs kat = {"C", "1", "2", "3"};
    const Strs pole = {"Zas_Jehl", "TO_Jehl", "TV_Jehl", "Plo_Por_Jehl", "Plo_Skut_Jehl",
                       "Zas_List", "TO_List", "TV_List", "Plo_Por_List", "Plo_Skut_List",
                       "Plo_Tez",  "Zakm",    "ZakmSkut"};
    auto radek = [&](int c, int s) -> const TRadekVysledku& { return t.radky[19 * c + s]; };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(kat[c]);
        for (int s = 0; s <= 18; ++s) {
            EXPECT_EQ(radek(c, s).text.at("Kateg"), kat[c]);
            EXPECT_EQ(radek(c, s).text.at("Vek_st"), s == 0 ? "Hol" : s == 18 ? "Cel" : std::to_string(s));
        }
        for (const auto& [pole1, hodnota] : radek(c, 0).cislo)
            EXPECT_EQ(hodnota.has_value(), pole1 == "Plo_Por_Jehl" || pole1 == "Plo_Skut_Jehl") << pole1;
        for (const auto& p : pole) {
            double suma = 0;
            for (int s = 1; s <= 17; ++s) suma += radek(c, s)[p];
            // The means are means of the sums, not sums of means.
            if (p == "Zakm" || p == "ZakmSkut") continue;
            EXPECT_DOUBLE_EQ(radek(c, 18)[p], suma) << p;
            if (c != 0) continue;
            for (int s = 0; s <= 18; ++s) {
                if (s == 0 && p != "Plo_Por_Jehl" && p != "Plo_Skut_Jehl") continue;
                EXPECT_DOUBLE_EQ(radek(0, s)[p], radek(1, s)[p] + radek(2, s)[p] + radek(3, s)[p]) << p << " " << s;
            }
        }
    }
    EXPECT_EQ(radek(1, 0)["Plo_Por_Jehl"], 1.5);
    EXPECT_EQ(radek(1, 0)["Plo_Skut_Jehl"], 1.25);
    EXPECT_EQ(radek(0, 0)["Plo_Por_Jehl"], 2.0);
    EXPECT_EQ(radek(1, 18)["Plo_Por_Jehl"], 4 + 0.5);  // the clearings are not in the total
    EXPECT_EQ(radek(1, 1)["Zakm"], 12.0 / 14);
    EXPECT_EQ(radek(1, 1)["ZakmSkut"], 13.0 / 15);
    EXPECT_DOUBLE_EQ(radek(1, 18)["Zakm"], (12 + 1.5) / (14 + 1.75));
    EXPECT_DOUBLE_EQ(radek(0, 1)["Zakm"], 42.0 / 19);  // the mean of the sums, not a sum of means
    EXPECT_EQ(radek(1, 5)["Zas_Jehl"], 7);
    EXPECT_EQ(radek(1, 5)["Zakm"], 0);
    EXPECT_EQ(radek(1, 5)["ZakmSkut"], 0);
    EXPECT_EQ(radek(3, 4)["Plo_Tez"], 110);
    for (const auto& p : pole)
        for (int s = 1; s <= 18; ++s) EXPECT_EQ(radek(2, s)[p], 0) << "2 " << p << " " << s;
    EXPECT_EQ(radek(2, 0)["Plo_Por_Jehl"], 0);
}

// A second run replaces the files of the first, whatever they held; a table another program
// holds ends the builder with the engine's error naming it, and the next run succeeds.
TEST_F(Stavitel, OldTablesAreReplacedAndAHeldTableEndsTheBuilder) {
    {
        paradox::Table::Create(Soubor("TABULKA1.DB"), {{"Klic", 'I', 0}}, 1);
        paradox::Table::Create(Soubor("TABULKA2.DB"), {{"Klic", 'I', 0}}, 1);
        std::ofstream(Soubor("TABULKAE.PX")) << "stale";
    }
    ASSERT_TRUE(fs::exists(Soubor("TABULKA1.PX")));
    v->UlozTabulku2();
    v->UlozTabulku1();
    EXPECT_EQ(Tabulka1().pole.size(), 28u);
    EXPECT_EQ(Tabulka2().radky.size(), 76u);
    EXPECT_EQ(TabulkaE().radky.size(), 11u);
    for (const char* px : {"TABULKA1.PX", "TABULKA2.PX", "TABULKAE.PX"}) EXPECT_FALSE(fs::exists(Soubor(px))) << px;

    const fs::path t1 = Soubor("TABULKA1.DB");
    testsupport::OtherProcess drzitel([&](const std::function<void()>& drzi) {
        auto t = paradox::Table::Open(t1, paradox::OpenMode::Shared);
        drzi();
    });
    ASSERT_TRUE(drzitel.Holding());
    v = std::make_unique<TVypocXls>();
    v->SeznamKategorii = VytvorSeznamKategorii();
    Priklad();
    lhc.NOR_PAS = 7;
    try {
        v->UlozTabulku1();
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("TABULKA1.DB"), std::string::npos) << e.what();
    }
    EXPECT_EQ(lhc.NOR_PAS, 7);
    EXPECT_EQ(Tabulka1().radky.size(), 17u);  // the held table as it was
    EXPECT_EQ(drzitel.Release(), 0);

    v = std::make_unique<TVypocXls>();
    v->SeznamKategorii = VytvorSeznamKategorii();
    Priklad();
    v->UlozTabulku1();
    EXPECT_EQ(lhc.NOR_PAS, 600);
    EXPECT_EQ(Tabulka1().radky.size(), 17u);
}

}  // namespace
