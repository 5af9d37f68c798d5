/*
 * Checks the searches for one code in a table: the name search with its marked answers, its
 * variant that leaves the cursor alone, the membership test and the sequential finder that works
 * through a data source. The tables live in memory and are built anew for each test. The first
 * fixture names its tables but leaves them closed, so the searches do the opening; the second
 * opens its table itself. Several tests go on from the cursor position of the step before, so
 * their steps must keep their order.
 */
#include "code_tables/code_table_lookup.h"

#include <gtest/gtest.h>

#include "code_tables/sequential_find.h"
#include "test_support/memory_tables.h"

namespace {

class CodeLookups : public ::testing::Test {
protected:
    void SetUp() override {
        // Records 1 to 4 in this order; the record numbers checked later depend on it.
        testsupport::MakeTable(mem.name, "KODY", {{"Kod", db::ftString, 5}, {"POPIS", db::ftString, 20}}, {},
                          {{"1", "jedna"}, {"ab", "malá"}, {"77x", "jiná"}, {"", "prázdný"}});
        testsupport::MakeTable(mem.name, "BEZPOPISU", {{"Kod", db::ftString, 5}}, {}, {{"77"}});
        Pripoj(kody, "KODY");
        Pripoj(bezPopisu, "BEZPOPISU");
    }
    void Pripoj(db::TTable& t, const std::string& nazev) {
        t.DatabaseName = mem.name;
        t.TableName = nazev;
    }
    static void PridejKod(db::TTable& t, const std::string& kod, const std::string& popis) {
        // Without an index the record goes to the end, with a primary one to its sorted place.
        t.Append();
        t.FieldByName("Kod").SetAsString(kod);
        t.FieldByName("POPIS").SetAsString(popis);
        t.Post();
    }
    testsupport::MemoryDatabase mem;
    db::TTable kody, bezPopisu;
};

TEST_F(CodeLookups, TextZCiselnikuMarksWhyThereIsNoName) {
    struct Pripad {
        db::TTable* tabulka;
        const char *klic, *kod, *vysledne, *ocekavany;
    };
    // The mark tells the reason: zz1 no table, zz2 no such code or no such key field, zz3 no
    // result field. Code 77 does not match 77x, as values are compared whole.
    const Pripad pripady[] = {
        {&kody, "Kod", "77", "POPIS", "*zz2*77"},
        {nullptr, "Kod", "77", "POPIS", "*zz1*77"},
        {&bezPopisu, "Kod", "77", "POPIS", "i2*zz3*77"},
        {&kody, "KOD", "AB", "POPIS", "malá"},
        {&kody, "Kod", "", "POPIS", "prázdný"},
        {&kody, "CISLO", "1", "POPIS", "*zz2*1"},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(TextZCiselniku(p.tabulka, p.klic, p.kod, p.vysledne), p.ocekavany) << p.klic << " " << p.kod;
    EXPECT_TRUE(kody.Active());
    // With true as the last argument case counts, so AB no longer finds ab.
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "AB", "POPIS", true), "*zz2*AB");
}

// The look-up from a kept map answers as the search does, stays where the cursor was, and
// follows every change of the table, made through it or through another table on the same data.
TEST_F(CodeLookups, TheKeptMapAnswersAsTheSearchAndFollowsTheTable) {
    const std::tuple<db::TTable*, const char*, const char*, const char*, bool> pripady[] = {
        {&kody, "Kod", "77", "POPIS", false},   {nullptr, "Kod", "77", "POPIS", false},
        {&bezPopisu, "Kod", "77", "POPIS", false}, {&kody, "KOD", "AB", "POPIS", false},
        {&kody, "Kod", "AB", "POPIS", true},    {&kody, "Kod", "", "POPIS", false},
        {&kody, "CISLO", "1", "POPIS", false},  {&kody, "Kod", "77X", "POPIS", false},
    };
    // The plain search supplies the expected value, so marked answers must agree too.
    for (const auto& [tabulka, klic, kod, vysledne, velikost] : pripady)
        EXPECT_EQ(TextZCiselnikuBezPohybu(tabulka, klic, kod, vysledne, velikost),
                  TextZCiselniku(tabulka, klic, kod, vysledne, velikost))
            << klic << " " << kod;

    // The cursor is put on record 2 and a code from record 1 is asked for; staying on 2 shows that
    // the look-up did not move it.
    kody.First();
    kody.Next();
    EXPECT_EQ(TextZCiselnikuBezPohybu(&kody, "Kod", "1", "POPIS"), "jedna");
    EXPECT_EQ(kody.RecNo(), 2);

    kody.Edit();
    kody.FieldByName("POPIS").SetAsString("áčko");
    kody.Post();
    EXPECT_EQ(TextZCiselnikuBezPohybu(&kody, "Kod", "AB", "POPIS"), "áčko");

    db::TTable druha;
    Pripoj(druha, "KODY");
    druha.Open();
    PridejKod(druha, "9", "devět");
    // A second record of a code: the first one answers.
    PridejKod(druha, "1", "druhá jedna");
    EXPECT_EQ(TextZCiselnikuBezPohybu(&kody, "Kod", "9", "POPIS"), "devět");
    EXPECT_EQ(TextZCiselnikuBezPohybu(&kody, "Kod", "1", "POPIS"), "jedna");

    // The table is replaced while closed. The new one has only code 1, so a name for 9 could come
    // only from the old map.
    kody.Close();
    druha.Close();
    testsupport::MakeTable(mem.name, "KODY", {{"Kod", db::ftString, 5}, {"POPIS", db::ftString, 20}}, {},
                           {{"1", "nová"}});
    EXPECT_EQ(TextZCiselnikuBezPohybu(&kody, "Kod", "1", "POPIS"), "nová");
    EXPECT_EQ(TextZCiselnikuBezPohybu(&kody, "Kod", "9", "POPIS"), "*zz2*9");
}

// The search that remembers where each code stands leaves the cursor where the walk does and
// answers each change of the table, made through it or through another table on the same data.
TEST_F(CodeLookups, TheSearchFollowsTheTableAndLeavesTheCursorOnTheRecordFound) {
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "77X", "POPIS"), "jiná");
    EXPECT_EQ(kody.RecNo(), 3);
    // A miss ends on record 1, a hit on its own record.
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "9", "POPIS"), "*zz2*9");
    EXPECT_EQ(kody.RecNo(), 1);
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "AB", "POPIS"), "malá");
    EXPECT_EQ(kody.RecNo(), 2);

    // Record 2 is current from the hit on AB. Its code changes, so the place remembered for ab
    // must be dropped and ac must be found there.
    kody.Edit();
    kody.FieldByName("Kod").SetAsString("AC");
    kody.Post();
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "ab", "POPIS"), "*zz2*ab");
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "ac", "POPIS"), "malá");
    EXPECT_FALSE(KodJeVCiselniku(&kody, "Kod", "ab", false, false));

    db::TTable druha;
    Pripoj(druha, "KODY");
    druha.Open();
    // Code 9 was searched above and missed; a remembered miss must not hide the new record.
    PridejKod(druha, "9", "devět");
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "9", "POPIS"), "devět");
    EXPECT_EQ(kody.FieldByName("Kod").AsString(), "9");
    EXPECT_TRUE(KodJeVCiselniku(&kody, "Kod", "9", true, false));
}

// A remembered place counts its steps from the first record: a record put before it moves it.
TEST_F(CodeLookups, TheRememberedPlaceFollowsARecordPutBeforeIt) {
    // The primary index on Kod sorts the records, so code 1 added later comes first.
    testsupport::MakeTable(mem.name, "SERAZENE", {{"Kod", db::ftString, 5}, {"POPIS", db::ftString, 20}},
                           {{"", "Kod", db::ixPrimary}}, {{"2", "dva"}, {"5", "pět"}});
    db::TTable serazene, druha;
    Pripoj(serazene, "SERAZENE");
    EXPECT_EQ(TextZCiselniku(&serazene, "Kod", "5", "POPIS"), "pět");
    EXPECT_EQ(TextZCiselniku(&serazene, "Kod", "2", "POPIS"), "dva");
    EXPECT_EQ(serazene.RecNo(), 1);
    // A plain First would set Bof; after a hit on record 1 it is false.
    EXPECT_FALSE(serazene.Bof());
    EXPECT_EQ(TextZCiselniku(&serazene, "Kod", "5", "POPIS"), "pět");
    EXPECT_EQ(serazene.RecNo(), 2);

    Pripoj(druha, "SERAZENE");
    druha.Open();
    PridejKod(druha, "1", "jedna");
    // Code 5 has moved from place 2 to 3; the old count of steps would land on code 2.
    EXPECT_EQ(TextZCiselniku(&serazene, "Kod", "5", "POPIS"), "pět");
    EXPECT_EQ(serazene.RecNo(), 3);
    EXPECT_EQ(serazene.FieldByName("Kod").AsString(), "5");
}

// The text read at a remembered place is kept with it while the table's content stays.
TEST_F(CodeLookups, TheKeptTextFollowsAChangeOfItsRecord) {
    // Each question is asked twice, so the second answer can come from the kept text. Changing the
    // result field for the same code must not bring back the text of the other field.
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "AB", "Kod"), "ab");
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "AB", "Kod"), "ab");
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "AB", "POPIS"), "malá");
    EXPECT_EQ(TextZCiselniku(&kody, "Kod", "AB", "POPIS"), "malá");
    db::TTable druha;
    Pripoj(druha, "KODY");
    druha.Open();
    druha.Next();
    druha.Edit();
    druha.FieldByName("POPIS").SetAsString("jiná malá");
    druha.Post();
    // The first round must read the changed text, the second may use what was kept from it; both
    // leave the cursor on ab.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(TextZCiselniku(&kody, "Kod", "AB", "POPIS"), "jiná malá") << i;
        EXPECT_EQ(kody.RecNo(), 2);
    }
}

TEST_F(CodeLookups, AnOpenFailureReachesTheCaller) {
    db::TTable chybi;
    Pripoj(chybi, "NENI");
    std::string vysledek;
    EXPECT_ANY_THROW(TextZCiselniku(&chybi, "Kod", "1", "POPIS", false, vysledek));
    // The out argument holds a mark from before the failed opening.
    EXPECT_EQ(vysledek, "**1");
    EXPECT_ANY_THROW(KodJeVCiselniku(&chybi, "Kod", "1", false, false));
}

TEST_F(CodeLookups, KodJeVCiselniku) {
    db::TTable chybi;
    // NENI does not exist, so an attempt to open it would raise.
    Pripoj(chybi, "NENI");
    // An empty code answers its argument without opening anything.
    EXPECT_TRUE(KodJeVCiselniku(&chybi, "Kod", "", true, true));
    EXPECT_FALSE(KodJeVCiselniku(&chybi, "Kod", "", true, false));
    EXPECT_FALSE(chybi.Active());
    // The last argument answers only for an empty code; without a table the result is false even
    // when it is true.
    EXPECT_FALSE(KodJeVCiselniku(nullptr, "Kod", "1", true, true));
    EXPECT_FALSE(KodJeVCiselniku(&kody, "Kod", "AB", true, false));
    EXPECT_TRUE(KodJeVCiselniku(&kody, "Kod", "ab", true, false));
    EXPECT_TRUE(KodJeVCiselniku(&kody, "Kod", "AB", false, false));
}

class SequentialFind : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::MakeTable(mem.name, "T", {{"K", db::ftString, 5}}, {}, {{"A"}, {"B"}, {"A"}, {"č"}});
        t.DatabaseName = mem.name;
        t.TableName = "T";
        t.Open();
        zdroj.SetDataSet(&t);
        hledac.DataSource = &zdroj;
        // The column is K: field names match without regard to case.
        hledac.DataField = "k";
    }
    testsupport::MemoryDatabase mem;
    db::TTable t;
    db::TDataSource zdroj;
    TKSekvenFind hledac;
};

TEST_F(SequentialFind, FromNextExaminesTheFirstRecordOfAFreshTableThenStartsBehindAHit) {
    hledac.FindStyle = TFindStyle::FromNext;
    ASSERT_TRUE(hledac.Find("A", true));
    EXPECT_EQ(t.RecNo(), 1);
    // Behind the hit on record 1 the search begins at 2, passes B and stops at 3; the next one
    // begins at 4.
    ASSERT_TRUE(hledac.Find("A", true));
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_FALSE(hledac.Find("A", true));
    EXPECT_EQ(t.RecNo(), 4);  // where that search started
}

TEST_F(SequentialFind, WhereAFailedSearchLeavesTheCursor) {
    t.SetRecNo(2);
    EXPECT_FALSE(hledac.Find("X", false));
    EXPECT_EQ(t.RecNo(), 2);
    // A failed search leaves the cursor where it began: on 2 above, on 1 when it begins at the
    // top.
    hledac.FindStyle = TFindStyle::FromTop;
    EXPECT_FALSE(hledac.Find("X", false));
    EXPECT_EQ(t.RecNo(), 1);
    // Czech letters are upper-cased too.
    EXPECT_TRUE(hledac.Find("Č", false));
    EXPECT_EQ(t.RecNo(), 4);
}

TEST_F(SequentialFind, ToBackReturnsAfterAHit) {
    hledac.FindStyle = TFindStyle::FromTop;
    hledac.ToBack = true;
    t.SetRecNo(2);
    EXPECT_TRUE(hledac.Find("č", true));
    EXPECT_EQ(t.RecNo(), 2);
}

TEST_F(SequentialFind, CountKeepsTheCursor) {
    t.SetRecNo(2);
    EXPECT_EQ(hledac.Count("A"), 2);
    EXPECT_EQ(hledac.Count("a"), 0);
    EXPECT_EQ(t.RecNo(), 2);
}

TEST_F(SequentialFind, WithoutAFieldNothingMoves) {
    t.SetRecNo(3);
    // FromTop would go to record 1, so staying on 3 shows that the field is checked before any
    // move.
    hledac.FindStyle = TFindStyle::FromTop;
    hledac.DataField = "NENI";
    EXPECT_FALSE(hledac.Find("A", true));
    EXPECT_EQ(hledac.Count("A"), 0);
    hledac.DataField.clear();
    EXPECT_FALSE(hledac.Find("A", true));
    EXPECT_EQ(t.RecNo(), 3);
}

TEST_F(SequentialFind, ControlsComeBackWhenTheDatasetRaises) {
    // The way to č in record 4 passes record 3, where the handler raises with controls disabled.
    // They must come back on, or bound controls would stay frozen.
    t.AfterScroll = [](db::TDataSet& ds) {
        if (ds.RecNo() == 3) throw std::runtime_error("scroll");
    };
    EXPECT_THROW(hledac.Find("č", true), std::runtime_error);
    EXPECT_FALSE(t.ControlsDisabled());
    t.AfterScroll = nullptr;
    // This handler raises on any scroll, so Count fails during its walk too.
    EXPECT_THROW(
        {
            t.AfterScroll = [](db::TDataSet&) { throw std::runtime_error("scroll"); };
            hledac.Count("A");
        },
        std::runtime_error);
    EXPECT_FALSE(t.ControlsDisabled());
}

}  // namespace
