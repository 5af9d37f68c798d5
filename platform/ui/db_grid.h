#pragma once
// TDBGrid: a data-aware grid over a data source's dataset. Its columns are the dataset's
// visible fields under their display labels, its rows the dataset's rows in the dataset's
// order, with one empty row below them for appending when the dataset can be changed. A column
// is as wide as its field's display width in characters of the grid's font (a text field
// without one: its size), and at least as wide as its title. A typed cell puts the row into
// edit (or, on the empty row, appends one); leaving the row or closing posts it. A refused post is shown as an error naming the table and the cause, and the grid
// stays on the row with what was typed, so the user can correct it.
#include <QTableWidget>

#include <string>

#include "platform/db/dataset.h"

namespace ui {

class TDBGrid : public QTableWidget {
public:
    explicit TDBGrid(QWidget* parent);
    ~TDBGrid() override;

    void SetDataSource(db::TDataSource* source);
    db::TDataSource* DataSource() const { return link_.Source(); }
    db::TDataSet* DataSet() const { return link_.Source() ? link_.Source()->DataSet() : nullptr; }

    // Rows and columns as shown: the records, and the row being appended while there is one.
    int RowCount() const { return rowCount(); }
    int ColCount() const { return columnCount(); }
    std::string ColumnTitle(int col) const;
    std::string Cell(int col, int row) const;
    // What a user does: types a cell's text (in the row below the last one it appends; so does
    // the down arrow on the last row) and moves to another row. Both post the row left; false
    // when that post was refused.
    bool SetCell(int col, int row, const std::string& text);
    bool SelectRow(int row);
    // Posts a pending edit or insert (the form's close calls it); false when it was refused.
    bool PostPending();
    // Shows the dataset's rows again (the link calls it on every change of the data).
    void Reload();

private:
    class Link : public db::TDataLink {
    public:
        explicit Link(TDBGrid* g) : grid_(g) {}
        void DataEvent(db::TDataEvent event, db::TField* field) override;

    private:
        TDBGrid* grid_;
    };

    void keyPressEvent(QKeyEvent* event) override;
    bool Guard(const std::function<void()>& step);
    void SizeColumns();
    bool MoveTo(int row);
    void ShowRow(int row);
    void OnItemChanged(QTableWidgetItem* item);
    void OnCurrentCellChanged(int row, int col, int previousRow, int previousCol);

    Link link_{this};
    std::vector<db::TField*> columns_;
    int editRow_ = -1;  // the grid row of the dataset's edit or insert buffer
    bool updating_ = false;
};

}  // namespace ui
