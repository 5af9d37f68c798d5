// The number of a dataset's field list: new with every change of the list, never seen again.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/db/table.h"
#include "test_support/memory_tables.h"

using namespace db;

TEST(DatasetFieldsGeneration, ChangesWithTheFieldListOnlyAndNeverRepeats) {
    testsupport::MemoryDatabase mem;
    testsupport::MakeTable(mem.name, "KODY", {{"KOD", ftInteger, 0}, {"POPIS", ftString, 8}}, {{"", "KOD", ixPrimary}},
                           {{1, "jedna"}, {2, "dva"}});
    std::set<std::uint64_t> videne;
    std::optional<TTable> t;
    auto nove = [&](const char* krok) {
        SCOPED_TRACE(krok);
        EXPECT_TRUE(videne.insert(t->FieldsGeneration()).second);
    };
    for (int kolo = 0; kolo < 2; ++kolo) {
        // The second round makes the dataset again where the first one lay.
        t.emplace();
        t->DatabaseName = mem.name;
        t->TableName = "KODY";
        nove("made");
        t->AddField("KOD", ftInteger);
        nove("field declared");
        t->Open();
        nove("opened");
        // Moving, editing and posting leave the fields as they are.
        const std::uint64_t otevrena = t->FieldsGeneration();
        t->Next();
        t->Edit();
        t->FieldByName("KOD").SetAsInteger(3);
        t->Post();
        t->Append();
        t->FieldByName("KOD").SetAsInteger(10 + kolo);
        t->Post();
        t->First();
        EXPECT_EQ(t->FieldsGeneration(), otevrena);
        t->Close();
        nove("closed");
        t->ClearFields();
        nove("fields removed");
        t->Open();  // every column now
        nove("opened with every column");
        EXPECT_NE(t->FindField("POPIS"), nullptr);
        t->Close();
        nove("closed again");
    }
}
