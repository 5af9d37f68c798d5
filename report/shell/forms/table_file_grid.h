#pragma once
// A result table's data grid over the whole table file rather than a query: the definition's
// view as persistent fields (the columns outside it are not shown) with the formats of their
// kinds, the table opened when the form is shown, shared or for this grid alone, and closed
// when the form closes. Otherwise the grid base's (table_grid.h).
#include <string>

#include "platform/db/table.h"
#include "report/shell/forms/table_grid.h"

namespace dexa {

class TMrizkaSouboru : public TMrizkaTabulky {
public:
    // Table1 on DexaPracovni, the definition's file; Vyhradne: opened exclusively.
    TMrizkaSouboru(const std::string& Trida, const TDefiniceTabulky& Definice, unsigned Pohled, bool Vyhradne);
    ~TMrizkaSouboru() override;

    db::TTable Table1;

    // Opens Table1 (once) and binds the grid; raises what the engine raises (a table held by
    // another program or form).
    void FormShow() override;
    void FormClose(ui::TCloseAction& action) override;
};

// Opens the grid of that class once (open_once.h) with its table open; when the table cannot be
// opened the engine's message is shown and the new grid closed. The form, or nullptr.
template <class Form>
Form* OtevriMrizkuSouboru(const std::string& Caption);

bool OtevriTabulkuNeboZavri(TMrizkaSouboru& Mrizka);

template <class Form>
Form* OtevriMrizkuSouboru(const std::string& Caption) {
    Form* f = ZalozJednou<Form>();
    if (!OtevriTabulkuNeboZavri(*f)) return nullptr;
    UkazOkno(*f, Caption);
    return f;
}

}  // namespace dexa
