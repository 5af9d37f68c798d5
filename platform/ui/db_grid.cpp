/*
 * Shows a dataset as a table and turns cell edits and row changes into dataset steps. Reload reads
 * the records into the cells; typing goes through OnItemChanged and SetCell to MoveTo, which opens
 * the record, and leaving the row goes through SelectRow to PostPending. editRow_ is the row whose
 * record is open, or -1. updating_ marks changes the grid makes itself, so that the cell signals
 * and the dataset's events they cause do not start the same work again.
 */
#include "platform/ui/db_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/service/ui_service.h"

namespace ui {

TDBGrid::TDBGrid(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->setDefaultSectionSize(20);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) { OnItemChanged(it); });
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int previousRow, int previousCol) { OnCurrentCellChanged(row, col, previousRow, previousCol); });
}

TDBGrid::~TDBGrid() { link_.SetDataSource(nullptr); }

void TDBGrid::SetDataSource(db::TDataSource* source) {
    link_.SetDataSource(source);
    Reload();
}

std::string TDBGrid::ColumnTitle(int col) const {
    const QTableWidgetItem* it = horizontalHeaderItem(col);
    return it ? S(it->text()) : std::string();
}

std::string TDBGrid::Cell(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? S(it->text()) : std::string();
}

// Runs one step on the dataset; a failure is shown with the table it concerns.
bool TDBGrid::Guard(const std::function<void()>& step) {
    // Callers learn of a failure from the result alone: EAbort gives false with no message, any
    // other rtl::Exception gives false after the error is shown. Other exception types pass
    // through.
    try {
        step();
        return true;
    } catch (const db::EAbort&) {
        return false;
    } catch (const rtl::Exception& e) {
        std::string table;
        if (db::TDataSet* ds = DataSet()) {
            table = ds->Name;
            if (auto* t = dynamic_cast<db::TTable*>(ds); t && table.empty()) table = t->TableName;
        }
        ShowError(table.empty() ? e.Message : "Tabulka " + table + ": " + e.Message);
        return false;
    }
}

void TDBGrid::Reload() {
    updating_ = true;
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) {
        columns_.clear();
        setColumnCount(0);
        setRowCount(0);
        editRow_ = -1;
        updating_ = false;
        return;
    }
    std::vector<db::TField*> shown;
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i).Visible) shown.push_back(&ds->Fields(i));
    // Field pointers are compared in order, so a field hidden, shown or moved counts as a new set
    // and the widths are worked out again.
    const bool newColumns = shown != columns_;
    columns_ = std::move(shown);
    setColumnCount(static_cast<int>(columns_.size()));
    QStringList titles;
    for (auto* f : columns_) titles << Q(f->GetDisplayLabel());
    setHorizontalHeaderLabels(titles);
    // Widths only for a new set of columns, so that a refresh keeps what the user dragged.
    if (newColumns) SizeColumns();
    if (ds->State() == db::dsBrowse) {
        std::vector<std::vector<std::string>> rows;
        // Reading the rows moves the dataset's own cursor, so its place is kept in a bookmark, and
        // controls are disabled so that attached ones don't follow the walk. The bookmark is
        // checked before use, as its record may be gone.
        db::TBookmark here = ds->GetBookmark();
        ds->DisableControls();
        try {
            for (ds->First(); !ds->Eof(); ds->Next()) {
                std::vector<std::string> cells;
                for (auto* f : columns_) cells.push_back(f->DisplayText());
                rows.push_back(std::move(cells));
            }
            if (here && ds->BookmarkValid(here)) ds->GotoBookmark(here);
        } catch (...) {
            ds->EnableControls();
            updating_ = false;
            throw;
        }
        ds->EnableControls();
        const int n = static_cast<int>(rows.size());
        setRowCount(n);
        for (int r = 0; r < rowCount(); ++r)
            for (int c = 0; c < columnCount(); ++c)
                setItem(r, c, new QTableWidgetItem(r < n ? Q(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) : QString()));
        editRow_ = -1;
        // RecNo counts from 1 and grid rows from 0: record 3 is row 2. An empty dataset gets no
        // current cell from here.
        if (n > 0 && ds->RecNo() > 0) setCurrentCell(ds->RecNo() - 1, std::max(0, currentColumn()));
    } else if (ds->State() == db::dsEdit || ds->State() == db::dsInsert) {
        // An insert is shown below the existing records: with RecordCount 5 it takes row 5, the
        // sixth. A row already set by MoveTo is kept.
        if (editRow_ < 0) editRow_ = ds->State() == db::dsInsert ? ds->RecordCount() : ds->RecNo() - 1;
        if (editRow_ >= rowCount()) setRowCount(editRow_ + 1);
        ShowRow(editRow_);
    }
    updating_ = false;
}

void TDBGrid::SizeColumns() {
    const QFontMetrics metrics(font());
    const QFontMetrics titleMetrics(horizontalHeader()->font());
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
        const db::TField& f = *columns_[static_cast<std::size_t>(c)];
        // With no display width, a text field of size 30 and a digit 7 pixels wide give 30 * 7 + 8
        // = 218 pixels, or the title's width plus 12 if that is more. A field with neither measure
        // keeps the width its column has.
        int chars = f.DisplayWidth;
        if (chars <= 0 && f.DataType == db::ftString) chars = f.Size;
        if (chars <= 0) continue;
        const int title = titleMetrics.horizontalAdvance(Q(f.GetDisplayLabel())) + 12;
        setColumnWidth(c, std::max(chars * metrics.horizontalAdvance(QLatin1Char('0')) + 8, title));
    }
}

// The cells of one grid row from the dataset's current record or edit buffer.
void TDBGrid::ShowRow(int row) {
    // Reload calls this with updating_ already set, so the old value is put back instead of false;
    // otherwise the rest of Reload would run unprotected.
    bool was = updating_;
    updating_ = true;
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
        QTableWidgetItem* it = item(row, c);
        if (!it) setItem(row, c, it = new QTableWidgetItem());
        it->setText(Q(columns_[static_cast<std::size_t>(c)]->DisplayText()));
    }
    updating_ = was;
}

// Puts the dataset on a grid row for editing: an existing row into edit, the last into insert.
bool TDBGrid::MoveTo(int row) {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return false;
    // Further cells of the open row go into the same edit buffer, with no post between them.
    if (editRow_ == row) return true;
    // Only one record can be open, so the earlier row is posted first; if that is refused, the
    // move is too.
    if (editRow_ >= 0 && !PostPending()) return false;
    updating_ = true;
    bool ok = Guard([&] {
        // With 5 records, row 4 edits record 5, while row 5 appends.
        if (row < ds->RecordCount()) {
            ds->SetRecNo(row + 1);
            ds->Edit();
        } else {
            ds->Append();
        }
    });
    if (ok) {
        editRow_ = row;
        if (editRow_ >= rowCount()) setRowCount(editRow_ + 1);
    }
    updating_ = false;
    // The events of the failed step were ignored under updating_, so the grid is read again to
    // match the dataset.
    if (!ok) Reload();
    return ok;
}

bool TDBGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || col >= static_cast<int>(columns_.size()) || row < 0) return false;
    if (!MoveTo(row)) return false;
    db::TField* f = columns_[static_cast<std::size_t>(col)];
    updating_ = true;
    bool ok = Guard([&] { f->SetAsString(text); });
    updating_ = false;
    // Redrawn after success and failure alike: the cell shows the field's display text, which may
    // differ from what was typed.
    ShowRow(editRow_);
    return ok;
}

bool TDBGrid::PostPending() {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || (ds->State() != db::dsEdit && ds->State() != db::dsInsert)) {
        editRow_ = -1;
        return true;
    }
    updating_ = true;
    bool ok = Guard([&] { ds->Post(); });
    updating_ = false;
    // When the dataset is still in edit or insert, editRow_ stays, so the row remains open for
    // correction.
    if (ok || ds->State() == db::dsBrowse) {
        // Stored, or the write was refused and the dataset shows the file again.
        editRow_ = -1;
        Reload();
    } else {
        ShowRow(editRow_);
    }
    return ok;
}

bool TDBGrid::SelectRow(int row) {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return false;
    // After a refused post the selection goes back to the open row, under updating_ so that this
    // move does not call SelectRow again.
    if (editRow_ >= 0 && row != editRow_ && !PostPending()) {
        updating_ = true;
        setCurrentCell(editRow_, std::max(0, currentColumn()));
        updating_ = false;
        return false;
    }
    // A row past the last record moves nothing and still gives true; a record is appended there
    // only once a cell is typed. The open row itself also ends here, as its dataset is not in
    // browse.
    if (row >= 0 && row < ds->RecordCount() && ds->State() == db::dsBrowse) {
        updating_ = true;
        bool ok = Guard([&] { ds->SetRecNo(row + 1); });
        setCurrentCell(row, std::max(0, currentColumn()));
        updating_ = false;
        return ok;
    }
    return true;
}

// The down arrow on the last record opens a new row below it, as typing there would.
void TDBGrid::keyPressEvent(QKeyEvent* event) {
    db::TDataSet* ds = DataSet();
    const int row = currentRow();
    // With a row already open the key takes the usual path, where the change of row posts it.
    if (event->key() == Qt::Key_Down && ds && ds->Active() && ds->CanModify() && editRow_ < 0 && row >= 0 &&
        row == rowCount() - 1) {
        if (MoveTo(row + 1)) {
            ShowRow(editRow_);
            updating_ = true;
            setCurrentCell(editRow_, std::max(0, currentColumn()));
            updating_ = false;
        }
        // The key is used up even when the append was refused.
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TDBGrid::OnItemChanged(QTableWidgetItem* it) {
    if (updating_ || !it) return;
    SetCell(it->column(), it->row(), S(it->text()));
}

void TDBGrid::OnCurrentCellChanged(int row, int, int previousRow, int) {
    // A move between columns of one row must not post it.
    if (updating_ || row == previousRow || row < 0) return;
    SelectRow(row);
}

void TDBGrid::Link::DataEvent(db::TDataEvent event, db::TField*) {
    // Steps the grid starts redraw what they need themselves; a Reload in the middle of one would
    // run before editRow_ is settled.
    if (grid_->updating_) return;
    if (event != db::deDataSetScroll) {
        grid_->Reload();
        return;
    }
    // A move of the cursor only moves the current row: whoever moves it may be walking the rows.
    db::TDataSet* ds = grid_->DataSet();
    if (!ds || ds->RecNo() <= 0) return;
    grid_->updating_ = true;
    grid_->setCurrentCell(ds->RecNo() - 1, std::max(0, grid_->currentColumn()));
    grid_->updating_ = false;
}

}  // namespace ui
