// The newer loader's column look-ups kept per field list, and its text of a column, against the
// dataset's own answers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data_sources/lookup_memo.h"
#include "data_sources/newer_loader.h"
#include "forest_model/forest_classes.h"
#include "forest_model/forest_set.h"
#include "platform/db/table.h"
#include "test_support/memory_tables.h"

namespace {

using db::Value;

// Two keys that fall into one place keep being answered from memory in turn; a third key there
// displaces the one used less recently.
TEST(LookupMemo, KeysOfOnePlaceStayAndTheLeastRecentlyUsedGoes) {
    TPametHledani<int, int, 2> pamet;
    int hledani = 0;
    auto najdi = [&](int klic) { return pamet.Najdi(klic, 7, [&] { ++hledani; return klic * 10; }); };
    for (int kolo = 0; kolo < 5; ++kolo) {
        EXPECT_EQ(najdi(1), 10);
        EXPECT_EQ(najdi(2), 20);
    }
    EXPECT_EQ(hledani, 2);
    najdi(1);
    EXPECT_EQ(najdi(3), 30);
    EXPECT_EQ(najdi(1), 10);
    EXPECT_EQ(hledani, 3);
    EXPECT_EQ(najdi(2), 20);
    EXPECT_EQ(hledani, 4);
}

// Over random opening, closing, declaring and removing fields, switching tables and making
// datasets again in the same place, every look-up answers as FindField does.
TEST(NewerLoaderColumns, KeptLookUpsAnswerAsFindFieldOverRandomChanges) {
    testsupport::MemoryDatabase mem;
    testsupport::MakeTable(mem.name, "ETAZ", {{"ID", db::ftFloat, 0}, {"VAZBA", db::ftFloat, 0}, {"ETAZ", db::ftString, 3}},
                           {}, {{1.0, 5.0, "01"}});
    testsupport::MakeTable(mem.name, "DREVINA", {{"ID", db::ftFloat, 0}, {"DR_ZKR", db::ftString, 3}, {"ZAST", db::ftFloat, 0}},
                           {}, {{2.0, "SM", 7.0}});
    static constexpr const char* kTabulky[] = {"ETAZ", "DREVINA"};
    static constexpr const char* kJmena[] = {"ID", "id", "VAZBA", "ETAZ", "DR_ZKR", "dr_zkr", "ZAST", "ID_CALC", "CHYBI", "ETAZ_br"};
    std::array<std::optional<db::TTable>, 3> tabulky;
    std::mt19937 nahoda(17);
    auto los = [&](int n) { return static_cast<int>(nahoda() % static_cast<unsigned>(n)); };
    // A table whose declared fields it lacks does not open: its fields go, and it stays closed.
    auto otevri = [](db::TTable& t) {
        try {
            t.Open();
        } catch (const std::exception&) {
            t.ClearFields();
        }
    };
    for (int krok = 0; krok < 4000; ++krok) {
        auto& t = tabulky[static_cast<std::size_t>(los(3))];
        if (!t || los(40) == 0) {
            t.emplace();
            t->DatabaseName = mem.name;
            t->TableName = kTabulky[los(2)];
        }
        switch (los(8)) {
            case 0:
                if (t->Active()) t->Close();
                else otevri(*t);
                break;
            case 1:
                if (t->Active()) break;
                if (los(3) == 0) t->AddField("ID_CALC", db::ftString, 0, db::fkCalculated);
                else t->AddField(los(2) ? "ID" : "ETAZ", los(2) ? db::ftFloat : db::ftString, los(2) ? 0 : 3);
                break;
            case 2:
                if (!t->Active()) t->ClearFields();
                break;
            case 3:
                if (!t->Active()) t->TableName = kTabulky[los(2)];
                break;
            default:
                for (const char* jmeno : kJmena) ASSERT_EQ(SloupecTabulky(*t, jmeno), t->FindField(jmeno)) << jmeno << " at " << krok;
        }
    }
}

// One reader over tables of other column orders, elements of other classes and a table opened
// again writes what Napln98 writes; a missing column raises after the columns before it.
TEST(NewerLoaderColumns, AKeptColumnTableFollowsTablesClassesAndReopening) {
    testsupport::MemoryDatabase mem;
    auto a = mem.Table("A", {{"ID", db::ftFloat}, {"VAZBA", db::ftFloat}}, {{1.0, 10.0}});
    auto b = mem.Table("B", {{"X", db::ftString, 2}, {"VAZBA", db::ftFloat}, {"ID", db::ftFloat}}, {{"x", 20.0, 2.0}});
    auto c = mem.Table("C", {{"ID", db::ftFloat}}, {{3.0}});
    static constexpr TSloupec kMapa[] = {{"ID", TCteni::Cele, "RId"}, {"VAZBA", TCteni::Cele, "Vazba"}};
    TCteniSloupcu cteni;
    std::unique_ptr<TOddeleni> oddeleni(NovyPrvekTridy<TOddeleni>());
    std::unique_ptr<TDilec> dilec(NovyPrvekTridy<TDilec>());
    auto over = [&](TObecnyLesniPrvek* prvek, db::TDataSet& t, int id, int vazba) {
        prvek->RId = prvek->Vazba = -1;
        cteni.Napln(prvek, t, kMapa);
        EXPECT_EQ(prvek->RId, id);
        EXPECT_EQ(prvek->Vazba, vazba);
    };
    int idB = 2, vazbaB = 20;
    for (int kolo = 0; kolo < 2; ++kolo) {
        over(oddeleni.get(), *a, 1, 10);
        over(oddeleni.get(), *b, idB, vazbaB);
        over(dilec.get(), *b, idB, vazbaB);
        over(dilec.get(), *a, 1, 10);
        over(oddeleni.get(), *a, 1, 10);
        dilec->RId = dilec->Vazba = -1;
        EXPECT_THROW(cteni.Napln(dilec.get(), *c, kMapa), db::EDBEngineError);
        EXPECT_EQ(dilec->RId, 3);
        EXPECT_EQ(dilec->Vazba, -1);
        // The same table now with the columns of another.
        b->Close();
        b->TableName = "A";
        b->Open();
        idB = 1;
        vazbaB = 10;
    }
}

TEST(NewerLoaderColumns, AMissingColumnRaisesAsFieldByName) {
    testsupport::MemoryDatabase mem;
    auto t = mem.Table("PS", {{"PSK", db::ftString, 2}}, {{"1a"}});
    EXPECT_EQ(&PoleTabulky(*t, "psk"), &t->FieldByName("PSK"));
    EXPECT_THROW(PoleTabulky(*t, "CHYBI"), db::EDBEngineError);
}

// Whole numbers take the short way; everything else is AsString's own text.
TEST(NewerLoaderColumns, TextOfAColumnIsAsStringsText) {
    testsupport::MemoryDatabase mem;
    const double kCisla[] = {0.0, -0.0, 1, -1, 7, 512301, -40000, 1e14, 999999999999999.0, -999999999999999.0, 1e15,
                             -1e15, 1e16, 12345678901234567.0, 0.5, -2.25, 1e-7, 123456.789, 3.0000000000000004,
                             std::numeric_limits<double>::infinity(), std::nan("")};
    std::vector<std::vector<Value>> radky;
    for (double d : kCisla) radky.push_back({d, 45000.0 + static_cast<double>(radky.size()), "text", std::int64_t{42}});
    radky.push_back({Value(), Value(), Value(), Value()});
    radky.push_back({Value(), 45000.0, "", std::int64_t{-3}});
    auto t = mem.Table("CISLA", {{"N", db::ftFloat, 0}, {"DEN", db::ftDate, 0}, {"T", db::ftString, 8}, {"I", db::ftInteger, 0}},
                       radky);
    int radek = 0;
    for (t->First(); !t->Eof(); t->Next(), ++radek)
        for (int f = 0; f < t->FieldCount(); ++f) {
            const db::TField& pole = t->Fields(f);
            EXPECT_EQ(TextPole(pole), pole.AsString()) << pole.FieldName << " row " << radek;
        }
    EXPECT_EQ(radek, static_cast<int>(radky.size()));
}

}  // namespace
