/*
 * Runs SQL on SQLite or PostgreSQL through Qt's SQL classes and hands results back as TableData. A
 * statement is translated with the help of the cached catalog, prepared, then run with named
 * values by Select or Execute. Both bracket the run with calls into the connection, which keep the
 * transaction usable after a failure. Three flags carry that state: inTransaction_ is the
 * transaction as callers see it, engineTransaction_ tells whether the engine has one open, and
 * wrote_ whether it holds something a restart would lose. A statement goes on using its
 * connection, so the connection must outlive it.
 */
#include "platform/db/sql_connection.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "platform/db/errors.h"

namespace fs = std::filesystem;

namespace db {

namespace {

// Qt loads its SQL drivers as plugins, which needs an application object; programs make
// theirs first, tools and tests get this one.
void EnsureQtApplication() {
    if (QCoreApplication::instance()) return;
    // QCoreApplication keeps references to argc and argv for as long as it lives, so they must be
    // static and not locals.
    static int argc = 1;
    static char name[] = "quira";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Joins the engine's message with the driver's, adding the driver's in parentheses only when the
// engine's text does not already contain it. With no engine text the driver's stands alone.
std::string EngineText(const QSqlError& e) {
    std::string t = S(e.databaseText());
    std::string d = S(e.driverText());
    if (t.empty()) return d;
    if (!d.empty() && t.find(d) == std::string::npos) t += " (" + d + ")";
    return t;
}

// Chooses the bound type from the value itself. IsDate matters only for numbers: a date given as
// text falls through and is bound as text.
QVariant ToVariant(const TSqlValue& v) {
    const Value& d = v.Data;
    if (d.IsNull()) return {};
    if (v.IsDate && d.IsNumber()) {
        double t = d.AsDouble();
        int y = 0, m = 0, day = 0;
        DecodeDate(t, y, m, day);
        QDate date(y, m, day);
        // The whole part of the number is the day and the fraction the time of day. No fraction
        // binds a plain date; 0.5 gives 43200000 ms, which is 12:00.
        double frac = t - std::floor(t);
        if (frac == 0) return date;
        int ms = static_cast<int>(std::lround(frac * 86400000.0));
        return QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms));
    }
    if (d.IsBool()) return std::get<bool>(d.v);
    if (d.IsInt()) return static_cast<qlonglong>(std::get<std::int64_t>(d.v));
    if (d.IsFloat()) return std::get<double>(d.v);
    return Q(d.Str());
}

// Inverse of the date branch in ToVariant: 18:00 is 64800000 ms and adds 0.75 to the day number.
TDateTime FromQDateTime(const QDateTime& dt) {
    QDate date = dt.date();
    TDateTime t = EncodeDate(date.year(), date.month(), date.day());
    return t + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// The column's type decides the conversion first; for types without a case of their own the type
// the driver delivered decides. Null stays null whatever the type.
Value ToValue(const QVariant& q, TFieldType type) {
    if (q.isNull() || !q.isValid()) return {};
    switch (type) {
        case ftInteger:
        case ftSmallint: return static_cast<std::int64_t>(q.toLongLong());
        case ftFloat: return q.toDouble();
        case ftDateTime: {
            if (q.metaType().id() == QMetaType::QDate) {
                QDate d = q.toDate();
                return EncodeDate(d.year(), d.month(), d.day());
            }
            if (q.metaType().id() == QMetaType::QDateTime) return FromQDateTime(q.toDateTime());
            // SQLite keeps dates as ISO texts.
            QString s = q.toString().trimmed();
            if (s.isEmpty()) return {};
            QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
            // A text that starts with an ISO date but does not parse as a whole still gives its
            // first ten characters as a date at midnight. If that fails too, the text is returned
            // unchanged, so a date column can yield a string value.
            if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
            if (!dt.isValid()) return Value(S(s));
            return FromQDateTime(dt);
        }
        default: break;
    }
    switch (q.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short: return static_cast<std::int64_t>(q.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float: return q.toDouble();
        case QMetaType::Bool: return q.toBool();
        default: return S(q.toString());
    }
}

// Gives a result column its type when the catalog has none. The integer kinds match those ToValue
// reads as 64-bit integers, so the two lists must change together.
TFieldType TypeOfVariant(const QVariant& q) {
    switch (q.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short: return ftInteger;
        case QMetaType::Double:
        case QMetaType::Float: return ftFloat;
        case QMetaType::Bool: return ftBoolean;
        case QMetaType::QDate:
        case QMetaType::QDateTime: return ftDateTime;
        default: return ftString;
    }
}

// Numbers make the connection names unique. Qt replaces an existing connection when addDatabase is
// given a name already in use, which would cut off another TSqlConnection.
int NextConnectionNumber() {
    static int n = 0;
    return ++n;
}

}  // namespace

extern const char* const kLhpSchemaScript;  // generated from resources/sql/lhp_schema.sql

const std::string& LhpSchemaScript() {
    static const std::string script = kLhpSchemaScript;
    return script;
}

// ---- connection ----

struct TSqlConnection::Impl {
    QString name;
    QSqlDatabase database;
};

struct TSqlStatement::Impl {
    QSqlQuery query;
};

TSqlConnection::TSqlConnection(const TSqlAlias& alias, const std::string& userName, const std::string& password)
    : alias_(alias), impl_(std::make_unique<Impl>()) {
    EnsureQtApplication();
    impl_->name = QString("quira-sql-%1").arg(NextConnectionNumber());
    const bool sqlite = alias.Kind == ServerKind::SQLite;
    impl_->database = QSqlDatabase::addDatabase(sqlite ? "QSQLITE" : "QPSQL", impl_->name);
    QSqlDatabase& d = impl_->database;
    if (!d.isValid()) {
        // The destructor does not run when a constructor throws, so each failure path here takes
        // the connection out of Qt's registry itself.
        QSqlDatabase::removeDatabase(impl_->name);
        DatabaseError(std::string("The Qt SQL driver for ") + (sqlite ? "SQLite" : "PostgreSQL") + " is not installed");
    }
    bool fresh = false;
    if (sqlite) {
        std::error_code ec;
        // Must be asked before open(), because SQLite creates a missing file when it opens it. An
        // error while making the directories is not raised here; open() then fails and reports it.
        fresh = !fs::exists(alias.Database, ec);
        if (fresh) fs::create_directories(fs::path(alias.Database).parent_path(), ec);
        d.setDatabaseName(Q(alias.Database));
        d.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(alias.BusyTimeout));
    } else {
        d.setDatabaseName(Q(alias.Database));
        d.setHostName(Q(alias.Host));
        // Port 0 means none was given and leaves the driver's default in force.
        if (alias.Port > 0) d.setPort(alias.Port);
        d.setUserName(Q(userName));
        d.setPassword(Q(password));
        d.setConnectOptions("connect_timeout=10");
    }
    if (!d.open()) {
        std::string text = EngineText(d.lastError());
        // The last handle has to be dropped before removeDatabase, otherwise Qt warns that the
        // connection is still in use. The error text is taken first because it comes from that
        // handle.
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(impl_->name);
        // The engine's text is shown as it is; a password echoed by a driver never is.
        if (!password.empty())
            for (auto at = text.find(password); at != std::string::npos; at = text.find(password)) text.replace(at, password.size(), "****");
        DatabaseError("Cannot connect to the database '" + alias.Name + "': " + text);
    }
    try {
        if (sqlite) {
            // In WAL mode readers can go on while another connection writes; writers still wait
            // for one another, up to the busy timeout.
            Simple("PRAGMA journal_mode=WAL");
            if (fresh) {
                std::cerr << "Warning: the database file " << alias.Database << " did not exist; it was made from the schema\n";
                RunScript(LhpSchemaScript());
            }
        }
    } catch (...) {
        impl_->database.close();
        impl_->database = QSqlDatabase();
        QSqlDatabase::removeDatabase(impl_->name);
        throw;
    }
}

TSqlConnection::~TSqlConnection() {
    // Work not committed by now is discarded. The query is scoped to this block so that it is gone
    // before the database handle is closed and removed.
    if (engineTransaction_) {
        QSqlQuery q(impl_->database);
        q.exec("ROLLBACK");
    }
    impl_->database.close();
    impl_->database = QSqlDatabase();
    QSqlDatabase::removeDatabase(impl_->name);
}

void TSqlConnection::Fail(const std::string& what, const std::string& engineText) const {
    EngineError(DbErrorCode::General, what + ": " + engineText);
}

// Runs a statement given as finished text, with no translation and no parameters. Callers must not
// build values into it; names need a check such as SavepointName.
void TSqlConnection::Simple(const std::string& statement) {
    QSqlQuery q(impl_->database);
    if (!q.exec(Q(statement))) Fail("Statement failed (" + statement + ")", EngineText(q.lastError()));
}

// Runs the parts of a script in one transaction, so a failing part undoes those before it. Parts
// are cut at each semicolon without looking at quotes or comments, so a script must not have one
// inside a literal, a comment or a trigger body. The text after the last semicolon runs too, and
// blank parts are skipped.
void TSqlConnection::RunScript(const std::string& script) {
    if (inTransaction_) DatabaseError("A script runs in a transaction of its own");
    Simple(alias_.Kind == ServerKind::SQLite ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
        std::size_t start = 0;
        while (start < script.size()) {
            std::size_t end = script.find(';', start);
            std::string part = Trim(script.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (!part.empty()) Simple(part);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        Simple("COMMIT");
    } catch (...) {
        QSqlQuery q(impl_->database);
        q.exec("ROLLBACK");
        throw;
    }
    // The script may have made or changed tables, so the next Catalog call reads them again.
    catalogRead_ = false;
}

// Reads tables and columns once and keeps them until a script has run. Tables changed in another
// way are not noticed.
const TSqlCatalog& TSqlConnection::Catalog() {
    if (catalogRead_) return catalog_;
    QSqlQuery q(impl_->database);
    q.setForwardOnly(true);
    const char* text = alias_.Kind == ServerKind::SQLite
                           ? "SELECT m.name, p.name, p.type, 0 FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                             "WHERE m.type = 'table' ORDER BY m.name, p.cid"
                           : "SELECT table_name, column_name, data_type, coalesce(character_maximum_length, 0) "
                             "FROM information_schema.columns WHERE table_schema = current_schema() "
                             "ORDER BY table_name, ordinal_position";
    if (!q.exec(text)) Fail("Cannot read the tables of the database '" + alias_.Name + "'", EngineText(q.lastError()));
    // Filled on the side and moved in when complete, so a failed query does not leave a
    // half-filled catalog marked as read.
    TSqlCatalog catalog;
    while (q.next()) catalog.Add(S(q.value(0).toString()), TSqlColumn{S(q.value(1).toString()), S(q.value(2).toString()), q.value(3).toInt()});
    catalog_ = std::move(catalog);
    catalogRead_ = true;
    return catalog_;
}

// PostgreSQL gets its BEGIN at once. For SQLite only the flag is set and BeforeWrite opens the
// real transaction at the first write, so a transaction that only reads does not hold the write
// lock.
void TSqlConnection::StartTransaction() {
    if (inTransaction_) DatabaseError("A transaction is already active on the database '" + alias_.Name + "'");
    if (alias_.Kind == ServerKind::PostgreSQL) {
        Simple("BEGIN");
        engineTransaction_ = true;
    }
    inTransaction_ = true;
    wrote_ = false;
}

void TSqlConnection::Commit() {
    if (!inTransaction_) DatabaseError("No transaction is active on the database '" + alias_.Name + "'");
    // Nothing is sent when the engine has no transaction open, as for SQLite before its first
    // write. If COMMIT fails, the exception leaves the flags set and the transaction still counts
    // as active.
    if (engineTransaction_) Simple("COMMIT");
    inTransaction_ = engineTransaction_ = wrote_ = false;
}

void TSqlConnection::Rollback() {
    if (!inTransaction_) DatabaseError("No transaction is active on the database '" + alias_.Name + "'");
    if (engineTransaction_) Simple("ROLLBACK");
    inTransaction_ = engineTransaction_ = wrote_ = false;
}

namespace {
// A savepoint name cannot be bound as a parameter and goes into the statement text, so only
// letters, digits and underscores pass, with no leading digit: "step_1" is accepted, "1step" and
// "a b" raise.
const std::string& SavepointName(const std::string& name) {
    bool ok = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
    for (char c : name) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok) DatabaseError("Not a savepoint name: '" + name + "'");
    return name;
}
}  // namespace

void TSqlConnection::Savepoint(const std::string& name) {
    const std::string& n = SavepointName(name);
    if (alias_.Kind == ServerKind::SQLite) {
        BeforeWrite();  // a savepoint of SQLite's own would open a transaction behind ours
    } else if (!inTransaction_) {
        StartTransaction();
    }
    Simple("SAVEPOINT " + n);
    // From here reads run guarded, and a failed one never restarts the transaction.
    wrote_ = true;
}

// In SQL, rolling back to a savepoint leaves the savepoint itself in place; the release removes
// it, so the name is finished after this call. The outer transaction stays open.
void TSqlConnection::RollbackToSavepoint(const std::string& name) {
    const std::string& n = SavepointName(name);
    if (!inTransaction_) DatabaseError("No transaction is active on the database '" + alias_.Name + "'");
    Simple("ROLLBACK TO SAVEPOINT " + n);
    Simple("RELEASE SAVEPOINT " + n);
}

void TSqlConnection::ReleaseSavepoint(const std::string& name) {
    const std::string& n = SavepointName(name);
    if (!inTransaction_) DatabaseError("No transaction is active on the database '" + alias_.Name + "'");
    Simple("RELEASE SAVEPOINT " + n);
}

// Makes sure a transaction is open before a write, starting one if the caller has not. It stays
// open after the write until Commit or Rollback. On PostgreSQL each write also gets a savepoint,
// which WriteDone must close.
void TSqlConnection::BeforeWrite() {
    if (!inTransaction_) StartTransaction();
    if (alias_.Kind == ServerKind::SQLite) {
        if (engineTransaction_) return;
        QSqlQuery q(impl_->database);
        // IMMEDIATE takes the write lock here, so a conflict with another writer shows before the
        // statement runs and not halfway through the transaction.
        if (!q.exec("BEGIN IMMEDIATE")) {
            std::string text = EngineText(q.lastError());
            if (q.lastError().nativeErrorCode() == "5")  // SQLITE_BUSY
                EngineError(DbErrorCode::TableLocked, "The database '" + alias_.Name +
                                                          "' is being written by another connection; nothing was changed");
            Fail("Cannot start writing to the database '" + alias_.Name + "'", text);
        }
        engineTransaction_ = true;
        return;
    }
    Simple("SAVEPOINT quira_statement");
}

// Closes what BeforeWrite opened. On PostgreSQL a failed statement is rolled back to its
// savepoint, which lifts the aborted state and keeps the earlier writes. SQLite has no savepoint
// to close here.
void TSqlConnection::WriteDone(bool ok) {
    if (ok) wrote_ = true;
    if (alias_.Kind != ServerKind::PostgreSQL) return;
    QSqlQuery q(impl_->database);
    q.exec(ok ? "RELEASE SAVEPOINT quira_statement" : "ROLLBACK TO SAVEPOINT quira_statement");
}

// Tells whether a savepoint was set; the caller must pass that answer to ReadDone, since wrote_
// alone does not say later what was done.
bool TSqlConnection::BeforeRead() {
    // Once a PostgreSQL transaction holds writes, a failed read must not take them with it.
    if (alias_.Kind != ServerKind::PostgreSQL || !engineTransaction_ || !wrote_) return false;
    Simple("SAVEPOINT quira_statement");
    return true;
}

void TSqlConnection::ReadDone(bool guarded, bool ok) {
    if (!guarded) {
        if (!ok) ReadFailed();
        return;
    }
    QSqlQuery q(impl_->database);
    q.exec(ok ? "RELEASE SAVEPOINT quira_statement" : "ROLLBACK TO SAVEPOINT quira_statement");
}

void TSqlConnection::ReadFailed() {
    // PostgreSQL refuses everything after an error until the transaction ends; one that has
    // written nothing loses nothing by starting again.
    if (alias_.Kind != ServerKind::PostgreSQL || !engineTransaction_ || wrote_) return;
    QSqlQuery q(impl_->database);
    if (q.exec("ROLLBACK") && q.exec("BEGIN")) return;
    // The engine could not be given a new transaction, so both flags are cleared and the next
    // write or StartTransaction begins afresh.
    engineTransaction_ = false;
    inTransaction_ = false;
}

std::unique_ptr<TSqlStatement> TSqlConnection::Prepare(const std::string& statement) {
    // The catalog is read before the guard is set, so its own query is not covered by the
    // savepoint.
    TTranslatedSql translated = TranslateSql(alias_.Kind, statement, Catalog());
    // Preparing runs on the server too, and fails there for a missing table or column.
    const bool guarded = BeforeRead();
    try {
        auto st = std::unique_ptr<TSqlStatement>(new TSqlStatement(*this, std::move(translated)));
        ReadDone(guarded, true);
        return st;
    } catch (...) {
        ReadDone(guarded, false);
        throw;
    }
}

// ---- statement ----

TSqlStatement::TSqlStatement(TSqlConnection& connection, TTranslatedSql translated)
    : connection_(connection), translated_(std::move(translated)), impl_(std::make_unique<Impl>()) {
    impl_->query = QSqlQuery(connection.impl_->database);
    impl_->query.setForwardOnly(true);
    // Such a statement is sent as plain text at each Run, so there is nowhere to bind a value.
    if (!translated_.Preparable) {
        if (!translated_.Params.empty()) DatabaseError("A statement of this kind takes no parameters: " + translated_.Text);
        return;
    }
    if (!impl_->query.prepare(Q(translated_.Text)))
        connection.Fail("Cannot prepare the statement '" + translated_.Text + "'", EngineText(impl_->query.lastError()));
}

TSqlStatement::~TSqlStatement() = default;

void TSqlStatement::Run(const std::vector<TSqlValue>& values) {
    QSqlQuery& q = impl_->query;
    // Binding is by position: the i-th marker of the translated text takes the value whose name
    // matches Params[i], ignoring case. A name used twice is bound twice, surplus values are
    // ignored, and of several values with the same name the last one counts.
    for (std::size_t i = 0; i < translated_.Params.size(); ++i) {
        const TSqlValue* found = nullptr;
        for (const auto& v : values)
            if (SameText(v.Name, translated_.Params[i])) found = &v;
        if (!found) DatabaseError("The parameter '" + translated_.Params[i] + "' has no value");
        q.bindValue(static_cast<int>(i), ToVariant(*found));
    }
    if (!(translated_.Preparable ? q.exec() : q.exec(Q(translated_.Text)))) {
        std::string text = EngineText(q.lastError());
        connection_.Fail("The statement failed '" + translated_.Text + "'", text);
    }
}

// Reads the whole result into memory. The read guard stays open until the last row is fetched,
// because an error can still arrive while rows are being read.
std::shared_ptr<TableData> TSqlStatement::Select(const std::vector<TSqlValue>& values) {
    const bool guarded = connection_.BeforeRead();
    try {
        Run(values);
    } catch (...) {
        connection_.ReadDone(guarded, false);
        throw;
    }
    QSqlQuery& q = impl_->query;
    auto data = std::make_shared<TableData>();
    data->ReadOnlyData = true;
    QSqlRecord rec = q.record();
    const TSqlCatalog& catalog = connection_.Catalog();
    std::vector<bool> guessed(static_cast<std::size_t>(rec.count()), false);
    for (int i = 0; i < rec.count(); ++i) {
        TFieldDef def;
        def.Name = S(rec.fieldName(i));
        // Only columns of the statement's table found under their result name get the declared
        // type. Others, such as a computed column with a new name, start as unknown.
        if (const TSqlColumn* c = catalog.Find(translated_.Table, def.Name)) {
            auto t = FieldTypeOfDeclared(c->DeclaredType, c->Length);
            def.DataType = t.Type;
            def.Size = t.Size;
        } else {
            def.DataType = ftUnknown;
        }
        guessed[static_cast<std::size_t>(i)] = def.DataType == ftUnknown;
        data->Fields.push_back(def);
    }
    const int n = rec.count();
    while (q.next()) {
        Row row(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            auto& def = data->Fields[static_cast<std::size_t>(i)];
            // The first value that is not null fixes the type for the rest of the column: a count
            // delivered as a 64-bit integer makes it ftInteger. Nulls before it need no type.
            if (guessed[static_cast<std::size_t>(i)] && def.DataType == ftUnknown && !v.isNull()) def.DataType = TypeOfVariant(v);
            row[static_cast<std::size_t>(i)] = ToValue(v, def.DataType);
        }
        data->Append(std::move(row));
    }
    // next() returns false both at the end and on an error, so only lastError tells them apart.
    // The text is saved before finish() and ReadDone touch the query or the connection.
    bool lost = q.lastError().isValid();
    std::string text = lost ? EngineText(q.lastError()) : std::string();
    q.finish();
    connection_.ReadDone(guarded, !lost);
    if (lost) connection_.Fail("Reading the result failed '" + translated_.Text + "'", text);
    // Columns without a single non-null value, including those of an empty result, still need a
    // definite type and become strings.
    for (std::size_t i = 0; i < guessed.size(); ++i)
        if (guessed[i] && data->Fields[i].DataType == ftUnknown) data->Fields[i].DataType = ftString;
    data->Dirty = false;
    return data;
}

// Runs a writing statement and gives the number of rows changed. It does not commit; the caller
// ends the transaction.
int TSqlStatement::Execute(const std::vector<TSqlValue>& values) {
    connection_.BeforeWrite();
    try {
        Run(values);
    } catch (...) {
        connection_.WriteDone(false);
        throw;
    }
    // Read before finish() gives up the result. Qt reports -1 when the count is not known, which
    // is returned as 0.
    int n = impl_->query.numRowsAffected();
    impl_->query.finish();
    connection_.WriteDone(true);
    return n < 0 ? 0 : n;
}

}  // namespace db
