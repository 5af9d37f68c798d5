// libFuzzer target: any statement text is parsed and run against a small table without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/db/errors.h"
#include "platform/db/sql.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Built anew for each input, because an UPDATE or ALTER changes the table.
    db::TableData t;
    t.Fields = {{"ODD", db::ftInteger, 0}, {"DIL", db::ftString, 2}, {"PLO", db::ftFloat, 0}};
    t.Rows.emplace(1, db::Row{db::Value(1), db::Value("A"), db::Value(1.5)});
    // The null DIL and the negative PLO give conditions values that row 1 lacks.
    t.Rows.emplace(2, db::Row{db::Value(2), db::Value(), db::Value(-3.0)});
    try {
        // Input refused with an rtl::Exception is a normal outcome; an exception of another type
        // leaves the function and counts as a finding.
        auto st = db::sql::Parse(text);
        db::sql::Resolve(st, t);
        db::sql::ParamValues params{{"p", db::Value(1)}};
        if (st.kind == db::sql::Statement::Select) db::sql::RunSelect(st, t, params);
        else if (st.kind == db::sql::Statement::Update) db::sql::RunUpdate(st, t, params);
        else db::sql::RunAlter(st, t);
    } catch (const rtl::Exception&) {
    }
    return 0;
}
