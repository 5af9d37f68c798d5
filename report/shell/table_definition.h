#pragma once
// A result table as data: its file and its columns in their order, each with its type, size and
// kind. The kind chooses how a value is printed on a page and shown in a grid, so that a table's
// builder, page and grid read one list. The columns of a view (a grid's SELECT, a page's value
// columns) are those whose Pohledy carry the view's bit, in the table's order.
//
// Each table has one constant definition in the header beside its builder
// (report/tables/tableN_data.h); the golden list of report/tables/tests holds them all.
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/table_data.h"

namespace dexa {

enum class TDruhSloupce {
    Text,    // codes and names: no number format
    Plocha,  // areas in ha: "%9.2f", "0.00"
    Objem,   // volumes in m3: "%9.0f", "0."
    Podil,   // shares, stocking, percentages: "%9.2f", "0.00"
};

struct TSloupecTabulky {
    const char* Jmeno;
    db::TFieldType Typ;
    int Velikost;  // characters of a text, 0 otherwise
    TDruhSloupce Druh;
    unsigned Pohledy = 0;  // the views of the table that show the column (bits the table defines)
};

struct TDefiniceTabulky {
    const char* Soubor;  // "TABULKA1.DB", in the working folder
    std::vector<TSloupecTabulky> Sloupce;

    // The fields for creating the table.
    std::vector<db::TFieldDef> Pole() const;
    // The column of that name (exact spelling); nullptr when the table has none.
    const TSloupecTabulky* Sloupec(const std::string& jmeno) const;
    // The columns of a view in the table's order.
    std::vector<const TSloupecTabulky*> Pohled(unsigned pohled) const;
    // Their names joined by ", " for a SELECT list.
    std::string SeznamPoli(unsigned pohled) const;
};

// The print format of a value of that kind ("%9.2f"); "%s" for text.
const char* FormatTisku(TDruhSloupce druh);
// The same with the width given ("%10.2f"); "%s" for text.
std::string FormatTisku(TDruhSloupce druh, int sirka);
// The grid display format ("0.00", "0."); empty for text.
const char* FormatMrizky(TDruhSloupce druh);
// Sets the display format of every field of the data set that the definition names, by its
// kind (fields it does not name stay as they are); the data set must be open.
void NastavFormaty(db::TDataSet& data, const TDefiniceTabulky& definice);

}  // namespace dexa
