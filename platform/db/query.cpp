/*
 * Runs the statement in SQL either on a server connection or on file tables through the SQL engine
 * of this layer; ServerDatabase chooses the way. Opening on files gives a live cursor over the
 * shared table itself or a separate, computed result. A live cursor holds its table until DoClose,
 * while the other uses give it back before they return. Each Acquire is paired with a Release of
 * the same exclusive flag, on the error paths too.
 */
#include "platform/db/query.h"

#include <filesystem>

#include "platform/db/sql_connection.h"

namespace db {

TQuery::TQuery() = default;

TQuery::~TQuery() {
    try {
        Close();
    } catch (...) {
        // A failed write on destruction cannot be reported; the data stay as last saved.
    }
    // Detaches from the database as well, which would otherwise keep a pointer to a destroyed
    // query.
    DropServerStatement();
}

// Null sends the caller to the file tables: no database name, an unknown one, or a database that
// is a directory.
TDatabase* TQuery::ServerDatabase() const {
    if (DatabaseName.empty()) return nullptr;
    TDatabase* d = Session().FindDatabase(DatabaseName);
    return d && !d->IsDirectoryKind() ? d : nullptr;
}

void TQuery::DropServerStatement() {
    prepared_.reset();
    preparedText_.clear();
    // Can be called repeatedly: once serverDb_ is null there is nothing left to detach.
    if (serverDb_) serverDb_->DetachServerUser(this);
    serverDb_ = nullptr;
}

void TQuery::ServerClosing() {
    // The cursor is closed before the statement it came from is dropped.
    Close();
    DropServerStatement();
}

TSqlStatement& TQuery::PrepareOnServer(TDatabase& d) {
    if (!d.Connected()) d.Open();
    std::string text = SQL.Text();
    // A prepared statement is reused only for the same database and exactly the same text, so
    // running it again with other parameter values costs no new Prepare.
    if (prepared_ && serverDb_ == &d && preparedText_ == text) return *prepared_;
    DropServerStatement();
    // If this throws, the old statement is already gone and the members are empty, so no outdated
    // statement can be picked up later.
    prepared_ = d.Server()->Prepare(text);
    preparedText_ = text;
    serverDb_ = &d;
    d.AttachServerUser(this);
    return *prepared_;
}

static std::vector<TSqlValue> ServerValues(const std::vector<TParam>& params) {
    std::vector<TSqlValue> out;
    out.reserve(params.size());
    // The flag marks dates, as the value alone is a number of days and does not show it.
    for (const auto& p : params) out.push_back(TSqlValue{p.Name, p.Value, p.DataType == ftDate || p.DataType == ftDateTime});
    return out;
}

TParam& TQuery::ParamByName(const std::string& name) {
    // ":p" and "p" name the same parameter. An unknown name adds a null parameter instead of
    // failing. The returned reference holds only until Params grows again.
    std::string n = !name.empty() && name[0] == ':' ? name.substr(1) : name;
    for (auto& p : Params)
        if (SameText(p.Name, n)) return p;
    Params.push_back(TParam{n, Value()});
    return Params.back();
}

sql::ParamValues TQuery::ParamList() const {
    sql::ParamValues out;
    for (const auto& p : Params) out.emplace_back(p.Name, p.Value);
    return out;
}

TableLocation TQuery::Locate(const sql::TableRef& ref) const { return Session().Locate(DatabaseName, ref.name); }

void TQuery::DoOpen() {
    if (TDatabase* server = ServerDatabase()) {
        TSqlStatement& st = PrepareOnServer(*server);
        if (st.Translated().Writes)
            EngineError(DbErrorCode::General, (Name.empty() ? std::string() : Name + ": ") + "Open needs a SELECT statement; use ExecSQL");
        data_ = st.Select(ServerValues(Params));
        live_ = false;
        readOnlyDb_ = true;
        BindFields(*data_);
        SetOrder({}, {}, false);
        return;
    }
    auto st = std::make_unique<sql::Statement>(sql::Parse(SQL.Text()));
    if (st->kind != sql::Statement::Select)
        EngineError(DbErrorCode::General, (Name.empty() ? std::string() : Name + ": ") + "Open needs a SELECT statement; use ExecSQL");
    readOnlyDb_ = false;
    if (!DatabaseName.empty())
        if (TDatabase* d = Session().FindDatabase(DatabaseName)) {
            if (!d->Connected()) d->Open();
            readOnlyDb_ = d->ReadOnly || d->DirectoryReadOnly();
        }
    loc_ = Locate(st->table);
    auto base = Session().Acquire(loc_, false);
    // Set directly after Acquire, so that the handler below and DoClose know there is a table to
    // give back.
    acquired_ = true;
    try {
        sql::Resolve(*st, *base);
        boundParams_ = ParamList();
        // Without RequestLive, with a statement that is not live capable, or on read-only data,
        // the result is computed by RunSelect instead.
        live_ = RequestLive && sql::IsLiveCapable(*st) && !base->ReadOnlyData;
        if (live_) {
            // An editable result: a filtered, ordered cursor over the table itself.
            data_ = base;
            fields_.clear();
            ForgetFieldIndex();
            dynamic_.clear();
            if (!declared_.empty()) {
                // Persistent fields bind by name; each must be a column the statement selects.
                BindFields(*base);
                for (auto* f : fields_) {
                    // Fields without a column have nothing to check, and a star selects every
                    // column.
                    if (f->column_ < 0 || st->star) continue;
                    bool selected = false;
                    for (auto& it : st->items)
                        if (it.expr->column == f->column_) selected = true;
                    if (!selected) EngineError(DbErrorCode::FieldNotFound, "Field '" + f->FieldName + "' not found");
                }
            }
            auto addField = [&](int column, const std::string& name) {
                const auto& d = base->Fields[column];
                auto f = std::make_unique<TField>(this, name, d.DataType, d.Size, fkData);
                f->column_ = column;
                fields_.push_back(f.get());
                dynamic_.push_back(std::move(f));
            };
            if (!declared_.empty()) {
            } else if (st->star) {
                for (std::size_t c = 0; c < base->Fields.size(); ++c) addField(static_cast<int>(c), base->Fields[c].Name);
            } else {
                for (auto& it : st->items) addField(it.expr->column, it.alias.empty() ? base->Fields[it.expr->column].Name : it.alias);
            }
            std::vector<int> cols;
            std::vector<bool> desc;
            bool ci = false;
            // Without an ORDER BY the rows follow the primary key, and ignore case if the key
            // does.
            if (!st->orderBy.empty()) {
                for (auto& o : st->orderBy) {
                    cols.push_back(o.expr->column);
                    desc.push_back(o.descending);
                }
            } else if (const TIndexDef* pk = base->PrimaryIndex()) {
                cols = base->IndexColumns(*pk);
                ci = pk->Options & ixCaseInsensitive;
            }
            SetOrder(cols, desc, ci);
        } else {
            data_ = sql::RunSelect(*st, *base, boundParams_);
            // The computed result is held by data_ alone, so the table need not stay acquired
            // while the query is open.
            Session().Release(loc_, false);
            acquired_ = false;
            BindFields(*data_);
            SetOrder({}, {}, false);
        }
    } catch (...) {
        if (acquired_) Session().Release(loc_, false);
        acquired_ = false;
        throw;
    }
    statement_ = std::move(st);
}

void TQuery::DoClose() {
    if (acquired_) {
        // Cleared before the call, so a Release that throws is not repeated by a second close.
        acquired_ = false;
        Session().Release(loc_, false);
    }
    statement_.reset();
    live_ = false;
}

bool TQuery::RowVisible(const Row& row) const {
    if (!live_ || !statement_) return true;
    return sql::Matches(statement_->where.get(), row, boundParams_);
}

void TQuery::OnRowsChanged() {
    // Edits through a live cursor change the shared table, and are written to it straight away.
    if (live_) Session().Flush(loc_);
}

void TQuery::ExecSQL() {
    if (TDatabase* server = ServerDatabase()) {
        // Reset before preparing, so a failed statement or a SELECT leaves 0 and not the count of
        // an earlier run.
        rowsAffected_ = 0;
        TSqlStatement& st = PrepareOnServer(*server);
        if (st.Translated().Writes) rowsAffected_ = st.Execute(ServerValues(Params));
        else st.Select(ServerValues(Params));
        return;
    }
    sql::Statement st = sql::Parse(SQL.Text());
    rowsAffected_ = 0;
    if (st.kind == sql::Statement::Select) {
        // A SELECT run for its effect only checks that it can run.
        Open();
        Close();
        return;
    }
    if (!DatabaseName.empty())
        if (TDatabase* d = Session().FindDatabase(DatabaseName)) {
            if (!d->Connected()) d->Open();
            if (d->ReadOnly || d->DirectoryReadOnly()) EngineError(DbErrorCode::ReadOnly, "The database is read-only: " + d->DatabaseName());
        }
    TableLocation where = Locate(st.table);
    // A change of structure needs the table for itself; an UPDATE shares it.
    bool exclusive = st.kind == sql::Statement::Alter;
    auto data = Session().Acquire(where, exclusive);
    try {
        // Checked inside the try, so that the refusal also gives the table back.
        if (data->ReadOnlyData) EngineError(DbErrorCode::ReadOnly, "The table cannot be changed: " + where.Path);
        sql::Resolve(st, *data);
        if (st.kind == sql::Statement::Update) {
            rowsAffected_ = sql::RunUpdate(st, *data, ParamList());
        } else {
            sql::RunAlterWhole(st, *data);
        }
        // The flush belongs to the statement: if the write is refused, the table is released and
        // the caller gets the error.
        Session().Flush(where);
    } catch (...) {
        Session().Release(where, exclusive);
        throw;
    }
    Session().Release(where, exclusive);
}

}  // namespace db
