// Tables 5 and 6 through their builders' own walk of compartments built in code: where a storey
// of table 5 goes by category, form and management method, its stocks by species, the totals and
// the 20 rows; the territories of table 6 with their names, kinds of land and order, and the
// totals query over the written table.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "code_tables/code_tables.h"
#include "forest_model/areal_elements.h"
#include "forest_model/attribute_elements.h"
#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/storey_elements.h"
#include "platform/db/query.h"
#include "platform/ui/service/ui_service.h"
#include "report/tables/computation.h"
#include "report/tables/table5_page.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/forest_unit.h"
#include "test_support/memory_tables.h"

using namespace builders_test;

namespace tabulky56_test {

using Strs = std::vector<std::string>;

// Numbers and texts joined as given, numbers in the shortest form ("0.5", "100").
template <class... T>
std::string Text(const T&... casti) {
    // A stream prints six significant digits by default. That keeps a cadastre code such as 600555
    // whole even as a double, and drops the binary noise from sums like 0.12.
    std::ostringstream out;
    (out << ... << casti);
    return out.str();
}

// Records each spreadsheet hook as one text, so a test sees whether it ran and what it was given:
// for table 5 the area in cell (4, 4), beyond the categories and forms 1 to 3 that the walk fills,
// for table 6 the number of territories.
class TVypocXls : public TFVypoc {
public:
    Strs xls;
    void XlsTabulka5(const TTabulka5& t) override { xls.push_back(Text("Tabulka5 ", t.Tvar(4, 4).Por_Plo)); }
    void XlsTabulka6(const TSeznamKatastruTab6& k) override { xls.push_back("Tabulka6 " + std::to_string(k.size())); }
};

// The tests build a small unit in memory with Postav, change single fields of it through Porost,
// Skupina and Etaz, then run the builder v over it and look either at its cells with Bunky or at
// the written file. lhc refers into prostredi and must be declared after it. The builder is held
// by pointer so that a test can start again from zero sums with a new one.
struct Tabulky56 : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    table1_test::TProstredi prostredi;
    testsupport::MemoryDatabase tabulky;
    TLHC& lhc = *prostredi.celek.GetLHC();
    std::unique_ptr<TVypocXls> v = std::make_unique<TVypocXls>();

    void SetUp() override {
        tciselnik& c = *prostredi.celek.GetCiselnik();
        // The species the tests use: spruce with code 1, beech with 50 and rowan with 15. Rowan
        // and beech must both end up among the broadleaves, spruce among the conifers.
        c.NastavTabulku("tb_DrevCis", tabulky.Table("tb_DrevCis", {{"CKOD", db::ftString, 3}, {"NKOD", db::ftString, 5}},
                                                    {{"SM ", "1"}, {"BK ", "50"}, {"JRO", "15"}}));
        Katastry({{"25", "Dolní"}, {"700", "Horní Lhota u Vrchoviny"}, {"600555", "Lhota"}});
        // The list of territories has to exist before SectiTabulku6 fills it. The names it needs
        // are set up one line earlier.
        v->VytvorSeznamKatastru();
        FNastVyp = TNastaveniVypoctu();
    }
    void TearDown() override {
        // The builder goes first, while the unit and the code tables it worked with still exist.
        // The two globals below would otherwise carry over into the next test.
        v.reset();
        Zrusit = false;
        FNastVyp = TNastaveniVypoctu();
    }
    // The territory names the model looks up, in a table of its own each time.
    void Katastry(const std::vector<std::vector<db::Value>>& radky) {
        // Each call makes a table under a new name, tb_KU6a_1, then tb_KU6a_2, and puts it in the
        // place of "tb_KU6a", so a test can change the names between two walks.
        const std::string jmeno = "tb_KU6a_" + std::to_string(++katastru_);
        prostredi.celek.GetCiselnik()->NastavTabulku(
            "tb_KU6a", tabulky.Table(jmeno, {{"Kod", db::ftString, 9}, {"POPIS", db::ftString, 60}}, radky));
    }
    int katastru_ = 0;

    // Stands 1..n of compartment 12 "a", each one group of one storey of spruce: category "10",
    // 2 ha (1.5 actual), 100 m3, in cadastre 600001.
    void Postav(int porostu) {
        // The stand area 2 and the actual area 1.5 differ on purpose: a builder that mixed them up
        // would show in the cell. Stands are numbered from 1 in the unit, but p in the helpers
        // below counts from 0.
        testsupport::TRozmery r = testsupport::JednaSkupina({"SM"});
        r.porostuVDilci = porostu;
        testsupport::PostavJednotku(lhc, r);
        for (int p = 0; p < porostu; ++p) {
            Kategorie(p, {"10"});
            Etaz(p).ETAZ_PP = 2;
            Etaz(p).ETAZ_PS = 1.5;
            Etaz(p).DrevinaIndexem(0)->DR_ZAS_CEL = 100;
        }
    }
    // The path is looked up anew on each call. A reference kept over FreeAll of the compartments
    // would point to a destroyed stand.
    TPorost& Porost(int p) { return *lhc.GetOddeleni()->DilecIndexem(0)->PorostIndexem(p); }
    TPorostniSkupina& Skupina(int p) { return *Porost(p).PorostniSkupinaIndexem(0); }
    TEtaz& Etaz(int p) { return *Skupina(p).EtazIndexem(0); }
    void Kategorie(int p, const Strs& kody) {
        TKategorie1MN* mn = Porost(p).GetKategorie1MN();
        // Emptying first makes the list replace the categories Postav gave, so an empty list
        // leaves the stand with none. The order is kept, which matters because table 5 goes by the
        // first.
        mn->FreeAll();
        for (const auto& k : kody) {
            auto* prvek = new TKategorie1();
            prvek->KATEGORIE = k;
            mn->SetNextElement(prvek);
        }
    }
    void Dreviny(int p, const Strs& zkratky) {
        TDrevinaMN* mn = Etaz(p).GetDrevinaMN();
        mn->FreeAll();
        for (const auto& z : zkratky) {
            mn->SetNovyPrvek(z);
            // The new element is the last one, hence the index GetCount() - 1. Each species gets
            // 100 m3, so two of them give 200.
            TDrevina& d = *Etaz(p).DrevinaIndexem(mn->GetCount() - 1);
            d.SetDR_ZKR(z);
            d.DR_ZAS_CEL = 100;
        }
    }
    template <class T>
    T& Plosny(TLesniMnozina* mn, int kod, int ku, double plocha, double vymera) {
        // Adds one piece of land and fetches it back as the last element of the set. Bezlesi and
        // Jiny share this, since both types have the same three fields: cadastre, Plocha and
        // Vymera.
        mn->SetNovyPrvek(std::to_string(kod));
        T& e = *As<T>(mn->GetElement(mn->GetCount() - 1));
        e.KU_KOD = ku;
        e.Plocha = plocha;
        e.Vymera = vymera;
        return e;
    }
    TBezlesi& Bezlesi(int p, int ku, double plocha, double vymera) {
        return Plosny<TBezlesi>(Porost(p).GetBezlesiMN(), 1, ku, plocha, vymera);
    }
    TJinyPozemek& Jiny(int p, int ku, double plocha, double vymera) {
        return Plosny<TJinyPozemek>(Porost(p).GetJinyPozemekMN(), 1, ku, plocha, vymera);
    }

    // The cells of categories 1..3 holding anything: "<category> <form> <areas> <stocks>".
    Strs Bunky() const {
        // Cells with nothing in them are left out, so a comparison with a single text also proves
        // that no other category, form or selection forest cell got anything. "1 Vys 2/1.5
        // 100+0=100" reads as category 1, high forest, stand and actual area, conifers plus
        // broadleaves and their sum.
        Strs out;
        auto bunka = [&](int k, const char* tvar, const TZaznam5& z) {
            if (z.Por_Plo || z.Skut_Plo || z.Zas_Jehl || z.Zas_List || z.Zas_Cel)
                out.push_back(Text(k, " ", tvar, " ", z.Por_Plo, "/", z.Skut_Plo, " ", z.Zas_Jehl, "+", z.Zas_List, "=",
                                   z.Zas_Cel));
        };
        for (int k = 1; k <= 3; ++k) {
            for (int f = 1; f <= 3; ++f) bunka(k, kTvaryTabulky5[f - 1], v->Tabulka5Data.Tvar(k, f));
            bunka(k, "Vyb", v->Tabulka5Data.Vyb(k));
        }
        return out;
    }
    std::filesystem::path Soubor(const std::string& jmeno) const { return prostredi.koren / "Tabulky" / jmeno; }
};

// The first digit of the first category chooses the category: "10" gives 1, "21a" gives 2, "5"
// falls to 3 and no category to 1. The letter of HOSP_TV chooses the form, whatever its case and
// with blanks before it ignored, and an unknown one means high forest. Selection forest comes
// before the form.
TEST_F(Tabulky56, EachStoreyGoesToTheCellOfItsCategoryFormAndMethod) {
    const struct {
        const char* pripad;
        std::function<void(Tabulky56&)> uprav;
        const char* bunka;
    } pripady[] = {
        {"spruce in commercial high forest", [](Tabulky56&) {}, "1 Vys 2/1.5 100+0=100"},
        {"coppice in lower case", [](Tabulky56& t) { t.Etaz(0).HOSP_TV = "n"; }, "1 Niz 2/1.5 100+0=100"},
        {"middle forest after a blank", [](Tabulky56& t) { t.Etaz(0).HOSP_TV = " s"; }, "1 Str 2/1.5 100+0=100"},
        {"another letter", [](Tabulky56& t) { t.Etaz(0).HOSP_TV = "X"; }, "1 Vys 2/1.5 100+0=100"},
        {"protection forest", [](Tabulky56& t) { t.Kategorie(0, {"21a"}); }, "2 Vys 2/1.5 100+0=100"},
        {"a digit above 3", [](Tabulky56& t) { t.Kategorie(0, {"5"}); }, "3 Vys 2/1.5 100+0=100"},
        {"no category", [](Tabulky56& t) { t.Kategorie(0, {}); }, "1 Vys 2/1.5 100+0=100"},
        // The first category decides here, not the walk's main one (table 4 takes "21a").
        {"first category only", [](Tabulky56& t) { t.Kategorie(0, {"10", "21a"}); }, "1 Vys 2/1.5 100+0=100"},
        {"selection forest by the stand",
         [](Tabulky56& t) {
             // The stand's mark is enough, even though the group's method is an ordinary one.
             t.Porost(0).Vyb_Les = "Ano";
             t.Skupina(0).HOSP_ZP = 1;
         },
         "1 Vyb 2/1.5 100+0=100"},
        {"lower-case mark", [](Tabulky56& t) { t.Porost(0).Vyb_Les = "ano"; }, "1 Vys 2/1.5 100+0=100"},
        {"selection method of the group",
         [](Tabulky56& t) {
             // The other way in: the group's method 4 makes it selection forest without a mark on
             // the stand.
             t.Skupina(0).HOSP_ZP = 4;
             t.Kategorie(0, {"32a"});
         },
         "3 Vyb 2/1.5 100+0=100"},
        {"rowan counts as broadleaf", [](Tabulky56& t) { t.Dreviny(0, {"JRO", "BK"}); }, "1 Vys 2/1.5 0+200=200"},
        {"an unknown species counts as conifer", [](Tabulky56& t) { t.Dreviny(0, {"XY"}); }, "1 Vys 2/1.5 100+0=100"},
        {"a storey without species", [](Tabulky56& t) { t.Dreviny(0, {}); }, "1 Vys 2/1.5 0+0=0"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.pripad);
        // The old compartment and the old sums both go before each case, so a cell holds the one
        // storey built for it.
        lhc.GetOddeleniMN()->FreeAll();
        v = std::make_unique<TVypocXls>();
        Postav(1);
        p.uprav(*this);
        v->SectiTabulku5();
        EXPECT_EQ(Bunky(), Strs{p.bunka});
    }
}

// Only the second stand counts, since the group of the first is "Neu". The cancelled run leaves
// the sums as they were: it neither adds to them nor clears them.
TEST_F(Tabulky56, NeuGroupsAndACancelledRunAddNothingToTable5) {
    Postav(2);
    Skupina(0).SetPSK("Neu");
    v->SectiTabulku5();
    EXPECT_EQ(Bunky(), Strs{"1 Vys 2/1.5 100+0=100"});
    Zrusit = true;
    v->SectiTabulku5();
    EXPECT_EQ(Bunky(), Strs{"1 Vys 2/1.5 100+0=100"});
}

TEST_F(Tabulky56, Table5HasItsTwentyRowsInOrderWithTheTotals) {
    // All groups "Neu": every row is there, with zeros rather than empty fields.
    Postav(1);
    // With its only group left out, the walk finds nothing, yet the builder must still write each
    // row.
    Skupina(0).SetPSK("Neu");
    v->SectiTabulku5();
    v->UlozTabulku5();
    // Three blocks of three forms and their sum, the same block over all categories, then the four
    // rows of selection forest.
    const Strs poradi = {"1 Vys", "1 Niz", "1 Str", "1 Cel", "2 Vys", "2 Niz", "2 Str", "2 Cel", "3 Vys", "3 Niz",
                         "3 Str", "3 Cel", "C Vys", "C Niz", "C Str", "C Cel", "1 Vyb", "2 Vyb", "3 Vyb", "C Vyb"};
    const Strs pole = {"Por_Plo", "Skut_Plo", "Zas_Jehl", "Zas_List", "Zas_Cel"};
    TObsah t = Precti(Soubor("TABULKA5.DB"));
    EXPECT_EQ(t.pole, (Strs{"Kategorie A1", "Tvar_Zp A3", "Por_Plo F", "Skut_Plo F", "Zas_Jehl F", "Zas_List F",
                            "Zas_Cel F"}));
    ASSERT_EQ(t.radky.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(t.radky[i].text.at("Kategorie") + " " + t.radky[i].text.at("Tvar_Zp"), poradi[i]);
        for (const auto& p : pole) EXPECT_EQ(t.radky[i][p], 0) << poradi[i] << " " << p;
    }
    // The hook ran because the default settings have the spreadsheet option on; the second half
    // switches it off and expects no call.
    EXPECT_EQ(v->xls, Strs{"Tabulka5 0"});

    // Nine cells of forms and three of selection forest, each of its own size.
    v = std::make_unique<TVypocXls>();
    FNastVyp.CBDoExceku.Checked = false;
    for (int k = 1; k <= 3; ++k) {
        for (int f = 1; f <= 3; ++f) {
            // Each cell gets its own area, so a value in the wrong row breaks a sum: category 2,
            // form 3 has area 23, actual area 22.5 and stocks 300 + 2000 = 2300.
            TZaznam5& z = v->Tabulka5Data.Tvar(k, f);
            z.Por_Plo = k * 10 + f;
            z.Skut_Plo = k * 10 + f - 0.5;
            z.Zas_Jehl = 100 * f;
            z.Zas_List = 1000 * k;
            z.Zas_Cel = 100 * f + 1000 * k;
        }
        // The order is stand area, actual area, conifers, broadleaves and whole stock.
        v->Tabulka5Data.Vyb(k) = {0.25 * k, 0.125 * k, 7.0 * k, 1.0, 7.0 * k + 1};
    }
    v->UlozTabulku5();
    EXPECT_TRUE(v->xls.empty());
    t = Precti(Soubor("TABULKA5.DB"));
    ASSERT_EQ(t.radky.size(), 20u);
    auto radek = [&](int i) -> const TRadekVysledku& { return t.radky[static_cast<std::size_t>(i)]; };
    // The row index follows the order above: 4k + f is a form of category k counted from 0, 4k + 3
    // its sum, 12 + f the form over all categories, 15 the sum of all nine cells, 16 + k selection
    // forest and 19 its sum.
    for (const auto& p : pole) {
        double devet = 0, tri = 0;
        for (int k = 0; k < 3; ++k) {
            double forem = 0;
            for (int f = 0; f < 3; ++f) forem += radek(4 * k + f)[p];
            EXPECT_DOUBLE_EQ(radek(4 * k + 3)[p], forem) << k << " Cel " << p;
            devet += forem;
            tri += radek(16 + k)[p];
        }
        for (int f = 0; f < 3; ++f)
            EXPECT_DOUBLE_EQ(radek(12 + f)[p], radek(f)[p] + radek(4 + f)[p] + radek(8 + f)[p]) << "C " << f << " " << p;
        EXPECT_DOUBLE_EQ(radek(15)[p], devet) << "C Cel " << p;
        EXPECT_DOUBLE_EQ(radek(19)[p], tri) << "C Vyb " << p;
    }
    // The loop compares the table's rows with one another; these two lines tie them to the values
    // put in. The areas make 180 + 18 = 198, without the 1.5 of selection forest, and its actual
    // areas make 0.125 * (1 + 2 + 3) = 0.75.
    EXPECT_DOUBLE_EQ(radek(15)["Por_Plo"], 3 * (10 + 20 + 30) + 3 * 6);
    EXPECT_DOUBLE_EQ(radek(19)["Skut_Plo"], 0.75);
}

// Two walks fill one list. Cadastre 700 gets 2.5 from the first and 1 from the second, 3.5 in all,
// and 0.25 of unstocked land from a stand whose own group is left out. The areas come twice, first
// the sums of Plocha, then those of Vymera.
TEST_F(Tabulky56, Table6ListsTheTerritoriesInCodeOrderWithTheirLand) {
    Postav(3);
    Skupina(0).KU_KOD = 700;
    Skupina(0).Plocha = 2.5;
    Skupina(0).Vymera = 2.625;
    Bezlesi(0, 25, 0.5, 0.55);
    Skupina(1).KU_KOD = 600555;
    Skupina(1).Plocha = 1.0;
    Skupina(1).Vymera = 1.125;
    // A "Neu" group: left out, its unstocked land counted.
    Skupina(2).SetPSK("Neu");
    // The group's cadastre is 25, so were it counted, the stocked area of "Dolní" would not be 0
    // below.
    Skupina(2).KU_KOD = 25;
    Bezlesi(2, 700, 0.25, 0.3);
    Jiny(2, 25, 0.75, 0.8);
    v->SectiTabulku6();

    // The next compartment finds other names for the same codes: the first met stays.
    Katastry({{"25", "Jiné"}, {"700", "Jiné"}, {"600555", "Jiné"}, {"42", "Jen jiné pozemky"}});
    lhc.GetOddeleniMN()->FreeAll();
    Postav(1);
    Skupina(0).KU_KOD = 700;
    Skupina(0).Plocha = 1;
    Skupina(0).Vymera = 1;
    Jiny(0, 42, 0.12, 0.25);
    v->SectiTabulku6();
    v->UlozTabulku6();
    // Writing the table releases the list, so the hook must have seen its four territories before
    // that.
    EXPECT_EQ(v->SeznamKatastru, nullptr);
    EXPECT_EQ(v->xls, Strs{"Tabulka6 4"});

    const TObsah t = Precti(Soubor("TABULKA6.DB"));
    EXPECT_EQ(t.pole, (Strs{"Nazev A20", "Kod I", "Porostni F", "Bezlesi F", "Jine_poz F", "Porostni_v F", "Bezlesi_v F",
                            "Jine_poz_v F"}));
    Strs radky;
    for (const auto& r : t.radky)
        radky.push_back(Text(r.text.at("Nazev"), "|", r["Kod"], "|", r["Porostni"], " ", r["Bezlesi"], " ", r["Jine_poz"],
                             "|", r["Porostni_v"], " ", r["Bezlesi_v"], " ", r["Jine_poz_v"]));
    // The order is by number: as texts, 600555 would come before 700. The long name is cut to the
    // 20 characters of its field.
    EXPECT_EQ(radky, (Strs{"Dolní|25|0 0.5 0.75|0 0.55 0.8",
                           "Jen jiné pozemky|42|0 0 0.12|0 0 0.25",
                           "Horní Lhota u Vrchov|700|3.5 0.25 0|3.625 0.3 0",
                           "Lhota|600555|1 0 0|1.125 0 0"}));

    // The totals query: each sum under its column's name, found whatever the case.
    db::TQuery q;
    PripravQcelkem(q);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    const struct {
        const char* pole;
        double suma;
    } soucty[] = {{"PORostni", 4.5},   {"bezlesi", 0.75},   {"jine_poz", 0.87},
                  {"porostni_V", 4.75}, {"bezlesi_v", 0.85}, {"JINE_POZ_V", 1.05}};
    // The sums are of binary fractions such as 0.12 and 0.55, so they are compared with a
    // tolerance. For example 0.75 + 0.12 gives 0.87.
    for (const auto& s : soucty) EXPECT_NEAR(q.FieldByName(s.pole).AsFloat(), s.suma, 1e-9) << s.pole;
}

// A sum over no rows still gives one record in SQL, with nulls and not zeros, so whoever prints
// the totals has to expect a null in each of the six fields.
TEST_F(Tabulky56, AUnitWithoutStandsGivesAnEmptyTable6WhoseTotalsAreNull) {
    v->SectiTabulku6();
    v->UlozTabulku6();
    EXPECT_TRUE(Precti(Soubor("TABULKA6.DB")).radky.empty());
    db::TQuery q;
    PripravQcelkem(q);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    ASSERT_EQ(q.FieldCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(q.Fields(i).IsNull()) << q.Fields(i).FieldName;
}

}  // namespace tabulky56_test
