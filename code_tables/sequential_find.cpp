/*
 * Scans a dataset record by record, with its controls disabled by a TTichyDataset guard and the
 * cursor put back through bookmarks. Which record Find returns to depends on whether its bookmark
 * is taken before or after the starting move.
 */
#include "code_tables/sequential_find.h"

#include "platform/db/dataset.h"
#include "platform/rtl/strings.h"

TTichyDataset::TTichyDataset(db::TDataSet& ds) : ds_(ds) { ds_.DisableControls(); }
TTichyDataset::~TTichyDataset() { ds_.EnableControls(); }

namespace {

void ZpetNaZnacku(db::TDataSet& ds, db::TBookmark znacka) {
    if (ds.BookmarkValid(znacka)) ds.GotoBookmark(znacka);
}

}  // namespace

bool TKSekvenFind::Find(const std::string& value, bool caseSensitive) {
    db::TDataSet* ds = DataSource ? DataSource->DataSet() : nullptr;
    if (!ds || DataField.empty()) return false;
    db::TField* pole = ds->FindField(DataField);
    if (!pole) return false;
    // With ToBack the mark must precede the move below, or the search would return to its start
    // position instead of the caller's record.
    db::TBookmark znacka = ToBack ? ds->GetBookmark() : 0;
    switch (FindStyle) {
        case TFindStyle::FromTop: ds->First(); break;
        case TFindStyle::FromNext:
            if (!ds->Bof()) ds->Next();
            break;
        case TFindStyle::FromCurrent: break;
    }
    const std::string hledany = caseSensitive ? value : rtl::AnsiUpperCase(value);
    TTichyDataset ticho(*ds);
    // Taken after the move: a failed FromNext search begun on record 4 ends on record 5.
    if (!ToBack) znacka = ds->GetBookmark();
    for (; !ds->Eof(); ds->Next()) {
        const std::string text = caseSensitive ? pole->AsString() : rtl::AnsiUpperCase(pole->AsString());
        if (text != hledany) continue;
        // Standing on a hit is no longer the beginning, so that FromNext goes on behind it.
        ZpetNaZnacku(*ds, ToBack ? znacka : ds->GetBookmark());
        return true;
    }
    ZpetNaZnacku(*ds, znacka);
    return false;
}

int TKSekvenFind::Count(const std::string& value) {
    db::TDataSet* ds = DataSource ? DataSource->DataSet() : nullptr;
    if (!ds || DataField.empty()) return 0;
    db::TField* pole = ds->FindField(DataField);
    if (!pole) return 0;
    const db::TBookmark znacka = ds->GetBookmark();
    int pocet = 0;
    {
        // The block ends this guard's hold before the cursor goes back to its bookmark.
        TTichyDataset ticho(*ds);
        for (ds->First(); !ds->Eof(); ds->Next())
            if (pole->AsString() == value) ++pocet;
    }
    ZpetNaZnacku(*ds, znacka);
    return pocet;
}
