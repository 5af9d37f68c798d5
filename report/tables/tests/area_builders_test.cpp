// The area tables from compartments built in code, through the builders' own walk: the row
// groups and rows of TABPLOCH.DB with their category columns and compartment totals, the
// summary TABPLOSU.DB, and TABPLOCHA.DB with one category per row.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "code_tables/code_tables.h"
#include "forest_model/areal_elements.h"
#include "forest_model/attribute_elements.h"
#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/db/table.h"
#include "platform/paradox/table.h"
#include "platform/ui/service/ui_service.h"
#include "report/tables/area_category_rows.h"
#include "report/tables/area_table_data.h"
#include "report/tables/computation.h"
#include "report/tables/tests/result_table_reader.h"
#include "report/tables/tests/table1_fixture.h"
#include "test_support/memory_tables.h"
#include "test_support/other_process.h"

using namespace builders_test;

namespace {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

// A form that may cancel after a number of stands of the area walk.
class TVypocPloch : public TFVypoc {
public:
    // Compared with porostu after it has gone up, so it counts from 1; the default of -1 matches
    // no count and the walk runs to its end.
    int ZrusitPo = -1;
    int porostu = 0;

protected:
    // The inherited step runs first, so the stand that triggers the cancel is already summed when
    // Zrusit goes up. With ZrusitPo = 1 the first stand is kept and the next ones are not.
    void SectiPlochyPorostu(TPorost& porost, TPTOddeleni& o, TPTSumar& s) override {
        TFVypoc::SectiPlochyPorostu(porost, o, s);
        if (++porostu == ZrusitPo) Zrusit = true;
    }
};

// The helpers work on a current element: Oddeleni, then Dilec, then Porost, then the items of that
// stand. ZapisPlochyOddeleni writes the compartment that is current at that moment, so a test
// calls it before it starts the next one. ZapisSumarPloch comes last.
struct Plochy : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    table1_test::TProstredi prostredi;
    testsupport::MemoryDatabase tabulky;
    // Bound to an object inside prostredi, so prostredi has to stay declared above it.
    TLHC& lhc = *prostredi.celek.GetLHC();
    std::unique_ptr<TVypocPloch> v = std::make_unique<TVypocPloch>();
    // Null until the first Dilec() and Porost() of a test; the helpers below use both without a
    // check.
    TDilec* dilec = nullptr;
    TPorost* porost = nullptr;

    void SetUp() override {
        tciselnik& c = *prostredi.celek.GetCiselnik();
        // The names the summary shows for the codes: cadastral area 23 reads as "Horní" and 3 as
        // "Dolní", owner 1 as "Obec" and 12 as "Stát".
        c.NastavTabulku("tb_KU6a", tabulky.Table("tb_KU6a", {{"Kod", db::ftString, 9}, {"POPIS", db::ftString, 60}},
                                                 {{"23", "Horní"}, {"3", "Dolní"}, {"600555", "Lhota"}}));
        c.NastavTabulku("tb_Majetky",
                        tabulky.Table("tb_Majetky", {{"MAJ_KOD", db::ftString, 11}, {"MAJ_NAZ", db::ftString, 60}},
                                      {{"1", "Obec"}, {"12", "Stát"}}));
        // Comes after the code tables are set, so each test starts with newly made result tables.
        v->ZalozPlochoveTabulky();
    }
    void TearDown() override {
        v.reset();
        // Zrusit lives outside the form and survives its reset; left at true it would carry a
        // cancel over into the next test.
        Zrusit = false;
    }

    // A new current compartment; then sub-compartments and stands in it.
    void Oddeleni(int odd) {
        lhc.GetOddeleniMN()->SetNovyPrvek(std::to_string(odd));
        lhc.GetOddeleni()->SetODD(odd);
    }
    void Dilec(const std::string& dil) {
        lhc.GetOddeleni()->DilecMN()->SetNovyPrvek(dil);
        dilec = lhc.GetOddeleni()->DilecMN()->GetDilec();
        dilec->SetDIL(dil);
    }
    // A stand of the owner with these categories.
    void Porost(const std::string& por, const std::string& maj, const Strs& kategorie) {
        dilec->GetPorostMN()->SetNovyPrvek(por);
        porost = dilec->GetPorostMN()->GetPorost();
        porost->SetPOR(por);
        porost->MAJ_KOD = maj;
        // The categories are added in the order given, and some tests pass them unsorted to show
        // that the tables sort them.
        for (const auto& k : kategorie) {
            auto* prvek = new TKategorie1();
            prvek->KATEGORIE = k;
            porost->GetKategorie1MN()->SetNextElement(prvek);
        }
    }
    // The one helper with separate area and measured area; the other items use one number for
    // both.
    void Skupina(const std::string& psk, int ku, double plocha, double vymera) {
        porost->GetPorostniSkupinaMN()->SetNovyPrvek(psk);
        TPorostniSkupina& s = *porost->GetPorostniSkupinaMN()->GetPorostniSkupina();
        s.SetPSK(psk);
        Plosny(s, ku, plocha, vymera);
    }
    void Bezlesi(int kod, int ku, double plocha, const std::string& vyuz = "") {
        porost->GetBezlesiMN()->SetNovyPrvek(std::to_string(kod));
        // The new element is the last one of its list, hence the index Count - 1.
        TBezlesi& b = *porost->BezlesiIndexem(porost->GetBezlesiMN()->GetCount() - 1);
        b.SetBZL(kod);
        b.BZL_VYUZ = vyuz;
        Plosny(b, ku, plocha, plocha);
    }
    void Jiny(int kod, const std::string& druh, int ku, double plocha) {
        porost->GetJinyPozemekMN()->SetNovyPrvek(std::to_string(kod));
        TJinyPozemek& j = *porost->JinyPozemekIndexem(porost->GetJinyPozemekMN()->GetCount() - 1);
        j.SetJP(kod);
        j.DRUH_POZ = druh;
        Plosny(j, ku, plocha, plocha);
    }
    void Ostatni(int kod, const std::string& druh, int ku, double plocha) {
        porost->GetOstatniMN()->SetNovyPrvek(std::to_string(kod));
        TOstatni& o = *porost->OstatniIndexem(porost->GetOstatniMN()->GetCount() - 1);
        o.SetOST(kod);
        o.DRUH_POZ = druh;
        // The same text for each of these, and it turns up in PozJOP. Jiny sets no such text,
        // which leaves PozJOP empty in its rows.
        o.OP_VYUZ = "cesta";
        Plosny(o, ku, plocha, plocha);
    }
    // The cadastral area is set on each element and not on the stand, so one stand can lie in two
    // areas.
    static void Plosny(TLesniPlosnyPrvek& e, int ku, double plocha, double vymera) {
        e.KU_KOD = ku;
        e.Plocha = plocha;
        e.Vymera = vymera;
    }

    fs::path Soubor(const std::string& jmeno) const { return prostredi.koren / "Tabulky" / jmeno; }
    // Reads the file again on each call, so a test sees the rows written up to that point.
    std::vector<TRadekVysledku> Obsah(const std::string& jmeno) const { return Precti(Soubor(jmeno)).radky; }
};

// A number as the table holds it, "-" for a null.
std::string CisloPole(const TRadekVysledku& r, const std::string& pole) {
    // at() throws for a name that is not among the number fields, so a misspelt field fails the
    // test and does not pass for a null.
    const auto& c = r.cislo.at(pole);
    if (!c) return "-";
    char b[32];
    // %g drops trailing zeros and keeps six significant digits, so a sum such as 2.4 + 1.5 + 0.75
    // compares as "4.65" whatever its last binary digits are.
    std::snprintf(b, sizeof b, "%g", *c);
    return b;
}
// The fields of a row joined by "|".
std::string PoleRadku(const TRadekVysledku& r, const Strs& pole) {
    std::string out;
    for (const auto& p : pole) {
        // Compares addresses and not names, so the separator is left out before the first field
        // alone, even if a name is repeated. An empty text gives nothing between two bars, a null
        // number gives "-".
        if (&p != &pole.front()) out += "|";
        const auto t = r.text.find(p);
        out += t != r.text.end() ? t->second : CisloPole(r, p);
    }
    return out;
}
Strs PoleRadek(const std::vector<TRadekVysledku>& radky, const Strs& pole) {
    Strs out;
    for (const auto& r : radky) out.push_back(PoleRadku(r, pole));
    return out;
}

const Strs kPolePorostu = {"Vlastnik", "Katastr", "Dil", "Por", "PorPlo", "PorVymera", "CelPlo"};
const Strs kPolePolozek = {"KodBe", "PloBe", "PozBe", "KodJOP", "KodOP", "PloJOP", "KultJOP", "PozJOP"};

// A stand takes as many rows as its longer item list. Stand 1 has three unstocked areas against
// one other item, stand 2 has one against three, so 3 + 3 rows and the total row make 7.
TEST_F(Plochy, AStandsItemsLieRowByRowBesideItsFigures) {
    Oddeleni(7);
    Dilec("a");
    Porost("1", "12", {"10"});
    Skupina("1", 23, 2.5, 2.4);
    // A text longer than its field is cut to it.
    for (int b = 1; b <= 3; ++b) Bezlesi(b, 23, 0.25 * b, b < 3 ? "holina" : std::string(35, 'h'));
    Ostatni(9, "x", 23, 0.5);
    // An owner code that is not a number comes out as owner 0, and a land kind "x" likewise as 0.
    Porost("2", "x", {"10"});
    Bezlesi(4, 3, 0.75);
    Jiny(5, "x", 3, 0.2);
    Jiny(6, "14", 3, 0.05);
    Ostatni(8, "3", 3, 1);
    v->ZapisPlochyOddeleni();
    const auto r = Obsah("TABPLOCH.DB");
    ASSERT_EQ(r.size(), 7u);
    // The figures stand in the first row of a stand and are null in its further rows. CelPlo is
    // stand groups plus unstocked land: 2.5 + 0.25 + 0.5 + 0.75 = 4 for stand 1, and 4 + 0.75 =
    // 4.75 in the total. The other land is not in it.
    EXPECT_EQ(PoleRadek(r, kPolePorostu),
              (Strs{"12|23|a|1|2.5|2.4|4", "12|23|a|1|-|-|-", "12|23|a|1|-|-|-", "0|3|a|2|0|0|0.75", "0|3|a|2|-|-|-",
                    "0|3|a|2|-|-|-", "oddělení|Součet|||-|-|4.75"}));
    // In stand 2 the element with code 8 was added last but comes ahead of 5 and 6: the "Ost"
    // items precede the others. The total row sums both sides, 1.5 + 0.75 = 2.25 and 0.5 + 1 + 0.2
    // + 0.05 = 1.75.
    EXPECT_EQ(
        PoleRadek(r, kPolePolozek),
        (Strs{"1|0.25|holina|9|Ost|0.5|0|cesta", "2|0.5|holina|-||-|-|", "3|0.75|" + std::string(30, 'h') + "|-||-|-|",
              "4|0.75||8|Ost|1|3|cesta", "-|-||5||0.2|0|", "-|-||6||0.05|14|", "-|2.25||-||1.75|-|"}));
    // The stand without a stand group has no category; the other one its own.
    EXPECT_EQ(PoleRadku(r[0], {"Kat1", "Plo1", "Vymera1", "Kat2"}), "10|2.5|2.4|");
    EXPECT_EQ(PoleRadku(r[3], {"Kat1", "Plo1", "Vymera1"}), "|-|-");
    // CelVymera takes the measured 2.4 in place of 2.5: 2.4 + 2.25 = 4.65.
    EXPECT_EQ(PoleRadku(r[6], {"Kat1", "Plo1", "Vymera1", "CelVymera", "VymeraBe", "VymeraJOP"}),
              "10|2.5|2.4|4.65|2.25|1.75");
    for (const auto& radek : r) EXPECT_EQ(PoleRadku(radek, {"Podtrz", "TOdd", "Odd"}), "0|7|7");
}

// The sorted categories of the whole compartment are 10, 21b, 32a and z1 to z9, but a row has
// seven category columns. They go to 10, 21b, 32a and z1 to z4, and a stand leaves the columns of
// categories it lacks empty.
TEST_F(Plochy, TheCompartmentsCategoriesFixTheColumnsAndTheTotalRowSumsThem) {
    Oddeleni(3);
    Dilec("a");
    Porost("1", "1", {"32a", "10"});
    Skupina("1", 23, 1, 0.9);
    Porost("2", "1", {"21b"});
    Skupina("1", 23, 2, 1.8);
    // Groups marked "Neu" count in no figure: stand 2 stays at 2, not 52.
    Skupina("Neu", 23, 50, 50);
    Porost("3", "1", {"10"});
    Skupina("Neu", 23, 70, 70);
    Dilec("b");
    Porost("1", "1", {"z1", "z2", "z3", "z4", "z5", "z6", "z7", "z8", "z9"});
    Skupina("1", 23, 4, 4);
    v->ZapisPlochyOddeleni();
    const auto r = Obsah("TABPLOCH.DB");
    ASSERT_EQ(r.size(), 4u);  // the stand of "Neu" groups only has no entry
    const Strs k = {"Dil", "Por", "Kat1", "Plo1", "Kat2", "Plo2", "Kat3", "Plo3", "Kat4", "Kat7", "Plo7"};
    // Stand 1 belongs to two categories and its area 1 stands whole under both, so the category
    // columns of a row do not add up to the stand's area.
    EXPECT_EQ(PoleRadek(r, k), (Strs{"a|1|10|1||-|32a|1|||-", "a|2||-|21b|2||-|||-", "b|1||-||-||-|z1|z4|4",
                                     "||10|1|21b|2|32a|1|z1|z4|4"}));
    EXPECT_EQ(PoleRadku(r[1], {"PorPlo", "CelPlo"}), "2|2");
    // CelPlo counts each stand once, 1 + 2 + 4 = 7. Vymera1 and Vymera3 are both the 0.9 of stand
    // 1.
    EXPECT_EQ(PoleRadku(r[3], {"PorPlo", "CelPlo", "Vymera1", "Vymera2", "Vymera3", "Vymera7"}), "-|7|0.9|1.8|0.9|4");
}

TEST_F(Plochy, AStandOverTwoCadastralAreasGivesARowGroupForEach) {
    Oddeleni(1);
    Dilec("a");
    Porost("1", "1", {"10"});
    Skupina("1", 23, 1.5, 1.5);
    Skupina("2", 3, 0.5, 0.5);
    Skupina("3", 23, 0.25, 0.25);
    Bezlesi(1, 3, 0.25);
    v->ZapisPlochyOddeleni();
    const auto r = Obsah("TABPLOCH.DB");
    EXPECT_EQ(PoleRadek(r, kPolePorostu),
              (Strs{"1|3|a|1|0.5|0.5|0.75", "1|23|a|1|1.75|1.75|1.75", "oddělení|Součet|||-|-|2.5"}));
    EXPECT_EQ(PoleRadku(r[0], {"Kat1", "Plo1", "KodBe"}), "10|0.5|1");
}

// Podtrz flips once per written compartment, giving 0, 1, 0, and all rows of a compartment share
// it. The empty compartment 2 uses up its turn too, and its total is null rather than 0.
TEST_F(Plochy, CompartmentsAlternateTheMarkAndAnEmptyOneStillHasItsTotalRow) {
    for (int odd : {1, 2, 3}) {
        Oddeleni(odd);
        if (odd != 2) {
            Dilec("a");
            Porost("1", "1", {"10"});
            // The area equals the compartment number, which tells the rows of 1 and 3 apart.
            Skupina("1", 23, odd, odd);
        }
        v->ZapisPlochyOddeleni();
    }
    EXPECT_EQ(PoleRadek(Obsah("TABPLOCH.DB"), {"Podtrz", "TOdd", "Vlastnik", "Katastr", "Kat1", "CelPlo"}),
              (Strs{"0|1|1|23|10|1", "0|1|oddělení|Součet|10|1", "1|2|oddělení|Součet||-", "0|3|1|23|10|3",
                    "0|3|oddělení|Součet|10|3"}));
}

TEST_F(Plochy, ATableMadeAnewIsWrittenThroughItsOwnFields) {
    Oddeleni(1);
    Dilec("a");
    Porost("1", "1", {"10"});
    Skupina("1", 23, 1, 1);
    v->ZapisPlochyOddeleni();
    // The next run makes the table again: the fields found for the first one are gone.
    v->ZalozPlochoveTabulky();
    Oddeleni(2);
    Dilec("b");
    Porost("2", "12", {"21b"});
    Skupina("1", 3, 2, 2);
    v->ZapisPlochyOddeleni();
    // Compartment 1 is still in the model but has no rows here: the table was emptied, and the
    // second write covers the current compartment alone.
    EXPECT_EQ(PoleRadek(Obsah("TABPLOCH.DB"), {"TOdd", "Vlastnik", "Dil", "Por", "Kat1", "Plo1"}),
              (Strs{"2|12|b|2|21b|2", "2|oddělení|||21b|2"}));
}

// The first stand is summed before the cancel takes effect, the other two are skipped, and the
// total row covers what was collected. The summary can still be written afterwards.
TEST_F(Plochy, ACancelKeepsTheStandsCollectedAndTheTotalRow) {
    v->ZrusitPo = 1;
    Oddeleni(5);
    Dilec("a");
    for (const char* por : {"1", "2", "3"}) {
        Porost(por, "1", {"10"});
        Skupina("1", 23, 1, 1);
    }
    v->ZapisPlochyOddeleni();
    EXPECT_EQ(PoleRadek(Obsah("TABPLOCH.DB"), {"Por", "CelPlo"}), (Strs{"1|1", "|1"}));
    v->ZapisSumarPloch();
    EXPECT_EQ(PoleRadek(Obsah("TABPLOSU.DB"), {"Kateg", "PorPlo"}), (Strs{"10|1"}));
}

// ---- the summary --------------------------------------------------------------------------------

const Strs kPoleSumare = {"Katastr", "Vlastnik", "Kateg",  "PorPlo",        "Bezlesi",
                          "Jine",    "Ostatni",  "Celkem", "Katastr_jmeno", "Vlastnik_jmeno"};

struct TPrvekSumare {
    int katastr, vlastnik;
    Strs kategorie;
    // The areas are used as measured areas as well; unstocked land is 0 where a case does not need
    // it.
    double plocha, bezlesi;
};
struct TPripadSumare {
    const char* nazev;
    std::vector<TPrvekSumare> prvky;
    Strs radky;
};

// A "Celkem" row over the categories needs more than one category, a cadastral area's subtotal
// more than one owner, and the grand total more than one cadastral area. In the first case that
// row shows 3 and not 3 + 2 = 5, since the stand in both 10 and 32a counts once.
TEST_F(Plochy, TheSummaryWritesTheSubtotalsThatAreNeeded) {
    const TPripadSumare pripady[] = {
        {"one cadastral area, one owner",
         {{23, 1, {"10", "32a"}, 2, 0}, {23, 1, {"10"}, 1, 0.5}},
         {"23|1|10|3|0.5|-|-|3.5|Horní|Obec", "23|1|32a|2|-|-|-|2|Horní|Obec", "23|1|Celkem|3|0.5|-|-|3.5|Horní|Obec"}},
        {"two owners: the cadastral area's subtotal",
         {{23, 1, {"10"}, 2, 0}, {23, 12, {"10"}, 1, 0}},
         {"23|1|10|2|-|-|-|2|Horní|Obec", "23|12|10|1|-|-|-|1|Horní|Stát", "23|Celkem|10|3|-|-|-|3|Horní|"}},
        {"two cadastral areas with one owner each: the grand total",
         {{23, 1, {"10"}, 2, 0}, {3, 1, {"10"}, 1, 0}},
         {"3|1|10|1|-|-|-|1|Dolní|Obec", "23|1|10|2|-|-|-|2|Horní|Obec", "Celkem|Celkem|10|3|-|-|-|3||"}},
        {"no categories: no rows", {{23, 1, {}, 2, 0}}, {}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        v->ZalozPlochoveTabulky();
        // Taken anew for each case, because ZapisSumarPloch drops the records and leaves SumarLHC
        // null; the reference must not be used after that call.
        TPTSumar& s = *v->PlochovaData->SumarLHC;
        for (const auto& e : p.prvky) {
            const int i = s.PridejSoucty(
                {e.vlastnik, e.vlastnik == 1 ? "Obec" : "Stát", e.katastr, e.katastr == 23 ? "Horní" : "Dolní"});
            for (const auto& k : e.kategorie) {
                // AddKateg returns the existing row for a known category, so asking twice in one
                // pass adds no second row.
                s.SumPlocha(i, s.AddKateg(i, k), e.plocha, e.plocha);
                s.SumBezl(i, s.AddKateg(i, k), e.bezlesi, e.bezlesi);
            }
            // Row 0 holds the totals and gets each element once, however many categories it has.
            // In the last case it is the only row filled, and no row is written.
            s.SumPlocha(i, 0, e.plocha, e.plocha);
            s.SumBezl(i, 0, e.bezlesi, e.bezlesi);
        }
        v->ZapisSumarPloch();
        EXPECT_EQ(PoleRadek(Obsah("TABPLOSU.DB"), kPoleSumare), p.radky);
        EXPECT_EQ(v->PlochovaData->SumarLHC, nullptr);
    }
}

TEST_F(Plochy, TheSummaryFromTheWalkKeepsOwnersApartAcrossCadastralAreas) {
    Oddeleni(1);
    Dilec("a");
    Porost("1", "1", {"10"});
    Skupina("1", 23, 2, 2);
    Jiny(1, "1", 23, 0.5);
    Ostatni(2, "1", 23, 0.25);
    Porost("2", "1", {"10"});
    Skupina("1", 3, 1, 1);
    v->ZapisPlochyOddeleni();
    Oddeleni(2);
    Dilec("a");
    Porost("1", "12", {"10"});
    Skupina("1", 3, 4, 4);
    v->ZapisPlochyOddeleni();
    // No other program gets the area table while the run fills it; every one of the three is
    // free afterwards.
    auto otevre = [](const fs::path& t, paradox::OpenMode jak) {
        // drzi() is reached once the open has gone through, so Holding() tells whether the other
        // process got the table.
        testsupport::OtherProcess jiny([&](const std::function<void()>& drzi) {
            auto otevrena = paradox::Table::Open(t, jak);
            drzi();
        });
        return jiny.Holding();
    };
    // Even a shared open is refused while the run is on. Afterwards an exclusive one succeeds,
    // which a handle left open by the run would prevent.
    EXPECT_FALSE(otevre(Soubor("TABPLOCH.DB"), paradox::OpenMode::Shared));
    v->ZapisSumarPloch();
    for (const char* t : {"TABPLOCH.DB", "TABPLOSU.DB", "TABPLOCHA.DB"})
        EXPECT_TRUE(otevre(Soubor(t), paradox::OpenMode::Exclusive)) << t;
    // Owner 1 lies in both cadastral areas and gets no row of its own; 3 has two owners.
    EXPECT_EQ(PoleRadek(Obsah("TABPLOSU.DB"), kPoleSumare),
              (Strs{"3|1|10|1|-|-|-|1|Dolní|Obec", "3|12|10|4|-|-|-|4|Dolní|Stát", "3|Celkem|10|5|-|-|-|5|Dolní|",
                    "23|1|10|2|-|0.5|0.25|2|Horní|Obec", "Celkem|Celkem|10|7|-|0.5|0.25|7||"}));
    // The field counts and the type with its width pin the layout of the files, which the value
    // checks alone would not notice.
    const TObsah t = Precti(Soubor("TABPLOSU.DB"));
    EXPECT_EQ(t.pole.size(), 15u);
    EXPECT_EQ(t.pole[2], "Kateg A6");
    EXPECT_EQ(Precti(Soubor("TABPLOCH.DB")).pole.size(), 72u);
}

// ---- one category per row -----------------------------------------------------------------------

const Strs kPoleTrojice = {"Vlastnik", "Katastr", "Dil", "Por", "Kat", "Plo", "Vymera", "KodBe"};

// A group takes as many rows as the larger of its category and item counts: 3, 3, 2 and 1 here.
// The total row spreads over the four categories of the compartment with its label on the first
// row only, which makes 13 rows.
TEST_F(Plochy, TheCategoriesOfARowGroupSpreadOverItsRows) {
    Oddeleni(4);
    Dilec("a");
    Porost("1", "1", {"10", "21b", "32a"});
    Skupina("1", 23, 3, 3);
    Porost("2", "1", {"10", "21b"});
    Skupina("1", 23, 2, 2);
    for (int b = 1; b <= 3; ++b) Bezlesi(b, 23, 0.5);
    Porost("3", "1", {});
    Bezlesi(4, 23, 1);
    Bezlesi(5, 23, 1);
    Porost("4", "1", {"32b"});
    Skupina("1", 23, 1, 1);
    v->ZapisPlochyOddeleni();
    v->ZapisSumarPloch();
    const TObsah t = Precti(Soubor("TABPLOCHA.DB"));
    EXPECT_EQ(t.pole.size(), 54u);
    EXPECT_EQ(t.pole[2], "Vlastnik A11");
    // The total of 10 is 3 + 2 = 5, from stands 1 and 2. The third row of stand 2 has an item but
    // no category left, so its category and areas are empty.
    EXPECT_EQ(PoleRadek(t.radky, kPoleTrojice),
              (Strs{"1|23|a|1|10|3|3|-", "1|23|a|1|21b|3|3|-", "1|23|a|1|32a|3|3|-", "1|23|a|2|10|2|2|1",
                    "1|23|a|2|21b|2|2|2", "1|23|a|2||-|-|3", "1|23|a|3||-|-|4", "1|23|a|3||-|-|5", "1|23|a|4|32b|1|1|-",
                    "oddělení|Součet|||10|5|5|-", "||||21b|5|5|-", "||||32a|3|3|-", "||||32b|1|1|-"}));
    for (const auto& r : t.radky) EXPECT_EQ(PoleRadku(r, {"Podtrz", "TOdd", "Odd"}), "0|4|4");
}

// Rows of TABPLOCH.DB written by hand: owner 1 in cadastral area 23 and owner 12 in 3 run
// together as the same text, and a nine-digit owner code.
TEST_F(Plochy, RowGroupsGoByEachFieldAndLongOwnerCodesStayWhole) {
    const fs::path zdroj = Soubor("ZDROJ.DB");
    std::vector<db::TFieldDef> pole = {{"Podtrz", db::ftInteger},      {"TOdd", db::ftInteger},
                                       {"Vlastnik", db::ftString, 11}, {"Katastr", db::ftString, 9},
                                       {"Odd", db::ftInteger},         {"Dil", db::ftString, 1},
                                       {"Por", db::ftString, 1}};
    // Seven columns of each kind follow the seven fixed fields: Kat from index 7, Plo from 14,
    // Vymera from 21. The categories are texts of width 3, the rest floats.
    for (const char* p : {"Kat", "Plo", "Vymera"})
        for (int i = 1; i <= 7; ++i)
            pole.push_back({p + std::to_string(i), *p == 'K' ? db::ftString : db::ftFloat, *p == 'K' ? 3 : 0});
    // n is copied here, so this has to come after the loop that completes the field list.
    auto radek = [n = pole.size()](const char* vl, const char* ku, const char* por,
                                   std::vector<std::pair<const char*, double>> kat) {
        std::vector<db::Value> r = {db::Value(0), db::Value(9),   db::Value(vl), db::Value(ku),
                                    db::Value(9), db::Value("a"), db::Value(por)};
        // Fills the row up to the field count with nulls; at most seven categories fit, as an
        // eighth would land in the first Plo column.
        r.resize(n, db::Value());
        for (std::size_t i = 0; i < kat.size(); ++i) {
            r[7 + i] = kat[i].first;
            r[14 + i] = kat[i].second;
            r[21 + i] = kat[i].second;
        }
        return r;
    };
    // Joined, "1" with "23" and "12" with "3" both read "123", with the same sub-compartment and
    // stand after them. Groups compared by joined text would merge these two rows.
    testsupport::MakeTable("", zdroj.string(), pole, {},
                           {radek("1", "23", "1", {{"10", 1}}), radek("12", "3", "1", {{"10", 2}, {"21b", 2}}),
                            radek("123456789", "3", "2", {{"10", 3}, {"32a", 3}})});
    FPloRep2().ZalozTabulku(Soubor("TABPLOCHA.DB").string());
    db::TTable z, c;
    z.TableName = zdroj.string();
    c.TableName = Soubor("TABPLOCHA.DB").string();
    FPloRep2().RozepisKategorie(z, c);
    // Both tables are handed over with just a name. The source comes back closed and the target
    // open, so the caller closes the target before the file is read.
    EXPECT_FALSE(z.Active());
    EXPECT_TRUE(c.Active());
    c.Close();
    EXPECT_EQ(PoleRadek(Obsah("TABPLOCHA.DB"), {"Vlastnik", "Katastr", "Dil", "Por", "Kat", "Plo"}),
              (Strs{"1|23|a|1|10|1", "12|3|a|1|10|2", "12|3|a|1|21b|2", "123456789|3|a|2|10|3", "||a|2|32a|3"}));
}

}  // namespace
