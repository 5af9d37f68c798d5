/*
 * Checks a grid bound to a table through a data source, over a one-record table in memory. Cell
 * edits made through the grid change the dataset's state, and they reach the table when the row is
 * left or PostPending is called. The tests read the result back from the table itself, and a
 * scripted set of services catches the message a refused post shows.
 */
#include "platform/ui/db_grid.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QKeyEvent>

#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"

namespace {

struct DBGrid : ::testing::Test {
    void SetUp() override {
        // Qt needs its application object before the first widget is made.
        ui::EnsureApplication();
        testsupport::MakeTable(mem.name, "ORG", {{"KOD", db::ftInteger, 0, true}, {"POPIS", db::ftString, 20, true}}, {},
                          {{db::Value(std::int64_t{1}), db::Value("Sever")}});
        table.DatabaseName = mem.name;
        table.TableName = "ORG";
        table.Open();
        source.SetDataSet(&table);
        grid_ = std::make_unique<ui::TDBGrid>(nullptr);
        grid_->SetDataSource(&source);
    }
    testsupport::MemoryDatabase mem;
    db::TTable table;
    db::TDataSource source;
    // Declared after the table and the source, so it is destroyed before both.
    std::unique_ptr<ui::TDBGrid> grid_;
    ui::TDBGrid& grid() { return *grid_; }
    ui::ScriptedServices services;
};

TEST_F(DBGrid, ShowsFieldsAsColumnsAndAppendsTypedRowsOnLeavingThem) {
    ASSERT_EQ(grid().ColCount(), 2);
    EXPECT_EQ(grid().ColumnTitle(1), "POPIS");
    ASSERT_EQ(grid().RowCount(), 1);  // the records only, no empty row below them
    EXPECT_EQ(grid().Cell(1, 0), "Sever");

    // Row 1 is one past the single record: typing there starts an insert, which the state below
    // shows.
    EXPECT_TRUE(grid().SetCell(0, 1, "2"));
    EXPECT_TRUE(grid().SetCell(1, 1, "Jih"));
    EXPECT_EQ(table.State(), db::dsInsert);
    EXPECT_TRUE(grid().SelectRow(0));  // leaving the row posts it
    EXPECT_EQ(testsupport::Column(table, "POPIS"), (std::vector<std::string>{"Sever", "Jih"}));
    EXPECT_EQ(grid().RowCount(), 2);

    EXPECT_TRUE(grid().SetCell(1, 0, "Východ"));
    EXPECT_TRUE(grid().PostPending());  // as on closing
    EXPECT_EQ(testsupport::Column(table, "POPIS"), (std::vector<std::string>{"Východ", "Jih"}));
    EXPECT_TRUE(services.shown.empty());
}

// The down arrow on the last record opens the row to append, as in the grid of old.
TEST_F(DBGrid, TheDownArrowOnTheLastRowAppends) {
    auto dolu = [&] {
        QKeyEvent stisk(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // sendEvent delivers at once, so the state can be read right after the call.
        QApplication::sendEvent(grid_.get(), &stisk);
    };
    grid().SelectRow(0);
    dolu();
    EXPECT_EQ(table.State(), db::dsInsert);
    ASSERT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_TRUE(grid().SetCell(0, 1, "2"));
    EXPECT_TRUE(grid().SetCell(1, 1, "Jih"));
    EXPECT_TRUE(grid().PostPending());
    EXPECT_EQ(testsupport::Column(table, "POPIS"), (std::vector<std::string>{"Sever", "Jih"}));
    EXPECT_EQ(grid().RowCount(), 2);

    table.ReadOnly = true;  // nothing to append to
    table.Close();
    table.Open();
    // Row 1 is now the last record, where the arrow would append if it could.
    grid().SelectRow(1);
    dolu();
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(grid().RowCount(), 2);
}

TEST_F(DBGrid, RefusedPostIsShownAndTheRowKeptForCorrection) {
    // KOD alone is filled, so the required POPIS makes the post fail and SelectRow returns false.
    EXPECT_TRUE(grid().SetCell(0, 1, "3"));
    EXPECT_FALSE(grid().SelectRow(0));
    ASSERT_EQ(services.shown.size(), 1u);
    EXPECT_NE(services.LastText().find("ORG"), std::string::npos) << services.LastText();
    EXPECT_NE(services.LastText().find("POPIS"), std::string::npos) << services.LastText();
    EXPECT_EQ(table.State(), db::dsInsert);
    EXPECT_EQ(grid().Cell(0, 1), "3");

    EXPECT_TRUE(grid().SetCell(1, 1, "Západ"));
    // The same pending row posts once its missing field is there.
    EXPECT_TRUE(grid().PostPending());
    EXPECT_EQ(testsupport::Column(table, "KOD"), (std::vector<std::string>{"1", "3"}));
}

}  // namespace

namespace {

// A text column is as wide as its size in characters, at least its title; a refresh of the data
// keeps a width the user dragged.
TEST_F(DBGrid, ColumnsAreAsWideAsTheirFieldsAndARefreshKeepsADraggedWidth) {
    const int popis = grid().columnWidth(1);
    // The field holds 20 characters, so the width must lie between 20 and 24 zeros in the grid's
    // font.
    EXPECT_GT(popis, grid().fontMetrics().horizontalAdvance(QString(20, '0')));
    EXPECT_LT(popis, grid().fontMetrics().horizontalAdvance(QString(24, '0')));
    grid().setColumnWidth(1, 300);
    table.Refresh();
    grid().Reload();
    EXPECT_EQ(grid().columnWidth(1), 300);
}

}  // namespace
