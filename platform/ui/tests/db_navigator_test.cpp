/*
 * Steps one navigator through moving, editing, deleting and a refused insert on a two-record
 * table, each step relying on the record the one before left current. The scripted services keep
 * the message of the refused post instead of showing a box.
 */
#include "platform/ui/db_navigator.h"

#include <gtest/gtest.h>

#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"

namespace {

TEST(DBNavigator, ButtonsMoveAndEditTheDatasetAndARefusedStepIsShown) {
    ui::EnsureApplication();
    ui::ScriptedServices services;
    testsupport::MemoryDatabase mem;
    testsupport::MakeTable(mem.name, "ORG", {{"KOD", db::ftInteger, 0, true}, {"POPIS", db::ftString, 20, true}}, {},
                           {{db::Value(std::int64_t{1}), db::Value("Sever")},
                            {db::Value(std::int64_t{2}), db::Value("Jih")}});
    db::TTable table;
    table.DatabaseName = mem.name;
    table.TableName = "ORG";
    table.Open();
    db::TDataSource source(&table);
    ui::TDBNavigator nav(nullptr);
    nav.SetDataSource(&source);
    using enum ui::TNavigateBtn;

    // The first move goes through the button itself, the later steps call BtnClick directly.
    nav.Button(nbLast)->click();
    EXPECT_EQ(table.RecNo(), 2);
    nav.BtnClick(nbFirst);
    EXPECT_EQ(table.RecNo(), 1);
    nav.BtnClick(nbEdit);
    table.FieldByName("POPIS").SetAsString("Západ");
    nav.BtnClick(nbCancel);
    // Cancel throws the edit away, so the old text is back.
    EXPECT_EQ(table.FieldByName("POPIS").AsString(), "Sever");
    nav.BtnClick(nbDelete);
    EXPECT_EQ(testsupport::Column(table, "POPIS"), (std::vector<std::string>{"Jih"}));

    // A required field left empty: the post is refused with the data layer's message.
    nav.BtnClick(nbInsert);
    nav.BtnClick(nbPost);
    // One message in all: the delete above asked nothing, and the refused post spoke once.
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_EQ(table.State(), db::dsInsert);
    nav.BtnClick(nbCancel);

    // Hints go to the buttons by position: the tenth lands on nbRefresh.
    nav.SetHints({"Začátek", "Předchozí", "Následující", "Konec", "Vložit řádek", "Zrušit řádek", "Editace", "Uložit",
                  "Zpět", "Obnovit"});
    EXPECT_EQ(nav.Button(nbRefresh)->toolTip().toStdString(), "Obnovit");
    // Pictures, not marks typed in letters.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(nav.Button(static_cast<ui::TNavigateBtn>(i))->icon().isNull()) << i;
        EXPECT_TRUE(nav.Button(static_cast<ui::TNavigateBtn>(i))->text().isEmpty()) << i;
    }
}

}  // namespace
