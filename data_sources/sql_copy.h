#pragma once
// The row-copy engine of the SQL forest database: the rows a source query selects from one
// table are inserted again under another unit key (LHC_KOD, LHC_KOD_ID) and, when asked, another
// compartment identifier ODD_ID. Every other value is copied as read; no key is generated.
//
// The INSERT names no columns ("INSERT into <table> VALUES (...)"): the source selects every
// column of the table, in table order, and each of its fields is one bound parameter. Field names
// are compared without case (PostgreSQL reports them in lower case). For the log and messages the
// row is also rendered as a statement text with the values written in; that text is never run.
//
// Mode 1 copies parts of a unit, mode 2 a whole unit; neither commits. The engine starts a
// transaction on the target database when none is active and leaves it open, so the caller
// decides what becomes final. A refused row is logged ("Nelze provést '<text>'"), beeped and
// skipped; the server takes back only that statement (each write runs under a savepoint), so the
// transaction stays usable. Errors in opening or reading the source reach the caller.
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "shared_routines/shared_utils.h"

using TLogKopirovani = std::vector<std::string>;

// The key the rows get: decimal texts; an empty (or blank) ODD_ID keeps each row's own.
struct TNovyKlic {
    std::string LHC_KOD;
    std::string LHC_KOD_ID;
    std::string ODD_ID;
};

// The statement text of the source's current row as the log shows it. A field of a type the
// engine does not copy is left out and named in `nepodporovane` ("Bacha,Bacha fieldName ...").
std::string TextVlozeniRadku(const db::TDataSet& zdroj, const std::string& tabulka, const TNovyKlic& klic,
                             std::string* nepodporovane = nullptr);

// Inserts the source's current row through `cil`, prepared once per table (the statement text
// stays the same from row to row). False when the row was refused.
bool VlozRadekDoTabulky(int rezim, TLogKopirovani* log, db::TQuery& cil, const db::TDataSet& zdroj, const TNovyKlic& klic,
                        const std::string& tabulka);

// Opens `zdroj` (its statement prepared by the caller), copies every row and closes it again;
// the number of rows the target refused. Mode 2 logs its start and end lines.
int KopirujTabulku(const std::string& tabulka, int rezim, TLogKopirovani* log, db::TDatabase& databaze, TPrubehEdit* prubeh,
                   db::TQuery& cil, db::TQuery& zdroj, const TNovyKlic& klic);
