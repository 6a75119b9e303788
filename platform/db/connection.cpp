/*
 * Takes dialect SQL and typed values down to SQLite on one shared connection and brings columns,
 * table definitions and result codes back up as engine values and numbered errors. A dialect text
 * goes through translate() to prepare(), which hands out a cached statement; values are bound to
 * it, step() runs it, and storedCell() with cellValue() turn its columns into values. The
 * statements, translations and table definitions share one lifetime rule: a change of the schema
 * version clears the last two at once, while statements wait until none is in use. Table
 * definitions come from the metadata tables where these describe a column, else from its declared
 * SQL type. Savepoint wraps several such steps so that they take effect together or not at all.
 */
#include "platform/db/connection.h"

#include <strings.h>
#include <cmath>
#include <cstring>

#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"

namespace platform::db {

Connection::~Connection() { close(); }

// May be called again, as the destructor does after an explicit close. No Statement may still be
// alive at this point: its destructor resets the pointer that is finalized here.
void Connection::close() {
    if (!db) return;
    // Statements go before the connection, because sqlite3_close_v2 keeps a connection open behind
    // the scenes while one of its statements is left.
    for (sqlite3_stmt* s : std::as_const(statements)) sqlite3_finalize(s);
    statements.clear();
    sqlite3_close_v2(db);
    db = nullptr;
    tableCache.clear();
    scaledCurrencyFields.clear();
    translations.clear();
    presence.release();
}

// The way to the raw pointer for code about to use SQLite: it throws once closed, and it waits out
// a commit running on another thread.
sqlite3* Connection::handle() const {
    if (!db) throw makeError(kObjectClosed);
    waitAside();
    return db;
}

// The cache key is the exact SQL text, so two calls with the same text get the same sqlite3_stmt.
// A text must therefore not be prepared again while an earlier Statement for it is still being
// stepped: the inner one would reset the outer one's cursor when it goes out of scope.
Statement Connection::prepare(const QString& sql) {
    sqlite3* h = handle();
    // Finalizing waits for a count of zero because a live Statement holds the raw pointer. Until
    // then the stale flag stays set and a later call does the work.
    if (statementsStale && liveStatements == 0) {
        for (sqlite3_stmt* old : std::as_const(statements)) sqlite3_finalize(old);
        statements.clear();
        statementsStale = false;
    }
    if (sqlite3_stmt* s = statements.value(sql)) return Statement(s, &liveStatements);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const char* tail = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for long. The length is
    // passed in bytes, and tail is left at the first byte SQLite did not compile.
    const int rc = sqlite3_prepare_v3(h, utf8.constData(), static_cast<int>(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &s, &tail);
    if (rc != SQLITE_OK) {
        // After a failed prepare s is null, so this does nothing and the error message that
        // raiseSqlite reads is untouched.
        sqlite3_finalize(s);
        raiseSqlite(h, rc);
    }
    // Empty text, or text holding just a comment, compiles without error to no statement.
    if (!s) throw makeError(kSyntaxError, sql);
    // One statement at a time: text after it is refused, never run, even
    // past a NUL where SQLite stopped reading.
    for (const char* end = utf8.constData() + utf8.size(); tail && tail < end; ++tail) {
        // "SELECT 1; " passes, as only a semicolon and spaces are left over. "SELECT 1; SELECT 2"
        // is refused at the second S, and so is a comment after the semicolon.
        if (*tail != ';' && !QChar::isSpace(static_cast<unsigned char>(*tail))) {
            sqlite3_finalize(s);
            throw makeError(kSyntaxError, sql);
        }
    }
    // With 201 statements cached, the next new text empties the cache. The new statement is
    // inserted afterwards and so survives. While any Statement is alive the cache simply grows
    // past the limit.
    if (statements.size() > 200 && liveStatements == 0) {
        for (sqlite3_stmt* old : std::as_const(statements)) sqlite3_finalize(old);
        statements.clear();
    }
    statements.insert(sql, s);
    return Statement(s, &liveStatements);
}

// The schema check comes before the lookup because it may clear the translations; the other way
// round, a text translated for the old columns could be returned.
QString Connection::translate(const QString& dialectSql) {
    if (transactionDepth == 0 || schemaCheckedIn != transactionSerial) {
        checkSchemaVersion();
        // Outside a transaction the mark goes back to 0 and the next call checks again. In
        // transaction 5 the first call stores 5, later calls skip the check, and transaction 6 no
        // longer matches.
        schemaCheckedIn = transactionDepth > 0 ? transactionSerial : 0;
    }
    if (const auto it = translations.constFind(dialectSql); it != translations.constEnd()) {
        return *it;
    }
    // The schema looks tables up through this connection while the translation runs, so it is held
    // in a local that outlives the call taking its address.
    const sql::Schema tables = schema();
    const QString translated = sql::render(sql::translate(sql::tokenize(dialectSql), &tables));
    if (translations.size() > 500) translations.clear();
    translations.insert(dialectSql, translated);
    return translated;
}

// Rows, if any come, are stepped over and dropped. The change counter moves for any statement that
// can write, even if it touched no row, but not for SAVEPOINT or RELEASE, which SQLite counts as
// read-only. A failure throws before the count.
void Connection::run(const QString& sql) {
    Statement s = prepare(sql);
    while (step(s)) {
    }
    if (!sqlite3_stmt_readonly(s)) ++localChanges;
}

// The wait is repeated for every step, since a commit on another thread may have begun after the
// statement was prepared.
bool Connection::step(sqlite3_stmt* s) {
    waitAside();
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(rc);
}

// The message is read from the connection's last error, so this must come before any other SQLite
// call on it.
void Connection::fail(int rc) const { raiseSqlite(db, rc); }

// SQLite changes this number when another connection commits, not for changes made here. Only a
// comparison of two readings from the same connection means anything.
qint64 Connection::dataVersion() {
    Statement s = prepare(QStringLiteral("PRAGMA data_version"));
    return step(s) ? sqlite3_column_int64(s, 0) : 0;
}

// Looks for the fields table alone, which ensureMetadata() creates last: when it is there, the
// tables table was created before it.
bool Connection::hasMetadata() {
    Statement s = prepare(
        QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = '%1'")
            .arg(QLatin1String(kFieldsMeta)));
    return step(s) && sqlite3_column_int(s, 0) > 0;
}

// If the work stops between the two statements, hasMetadata() still answers false and the next
// call completes it, with IF NOT EXISTS passing over the table already made.
void Connection::ensureMetadata() {
    if (hasMetadata()) return;
    // NOCASE on the name columns lets the lookups in table() match whatever the case of ASCII
    // letters, with a plain "=".
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT PRIMARY KEY COLLATE NOCASE, "
                       "attributes INTEGER, created TEXT, updated TEXT)")
            .arg(quoteSqliteIdentifier(QLatin1String(kTablesMeta))));
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (tbl TEXT COLLATE NOCASE, name TEXT COLLATE "
                       "NOCASE, type INTEGER, size INTEGER, allowZeroLength INTEGER, required "
                       "INTEGER, attributes INTEGER, defaultValue TEXT, PRIMARY KEY (tbl, name))")
            .arg(quoteSqliteIdentifier(QLatin1String(kFieldsMeta))));
}

// The connection may be null, as when there is none to ask; the error then rests on rc alone. The
// message must be taken first, since later SQLite calls replace it.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc) {
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // Gives the text behind the prefix, or the whole message when the prefix is absent.
    auto after = [&](const char* prefix) {
        const int at = message.indexOf(QLatin1String(prefix));
        return at < 0 ? message : message.mid(at + static_cast<int>(qstrlen(prefix)));
    };
    // The low byte is the primary code: SQLITE_IOERR_READ is 266, or 0x10A, and its low byte 10 is
    // SQLITE_IOERR. This works whether or not extended codes are switched on.
    switch (rc & 0xFF) {
        case SQLITE_CONSTRAINT: {
            if (extended == SQLITE_CONSTRAINT_CHECK) {
                // Our constraints are named "orv<number>:<field>".
                const QString name = after("constraint failed: ");
                if (name.startsWith(QLatin1String("orv"))) {
                    const int colon = name.indexOf(QLatin1Char(':'));
                    bool ok = false;
                    // For "orv3000:City" the colon is at 7, so four characters from position 3
                    // give 3000, and the rest names the field City. A part that is no number falls
                    // through to the general error below.
                    const int number = name.mid(3, colon - 3).toInt(&ok);
                    if (ok) throw makeError(number, name.mid(colon + 1));
                }
                throw makeError(kInvalidArgument);
            }
            if (extended == SQLITE_CONSTRAINT_NOTNULL) {
                QString field = after("constraint failed: ");
                // "Customers.City" becomes "City"; without a dot lastIndexOf gives -1 and the
                // whole text is kept.
                field = field.mid(field.lastIndexOf(QLatin1Char('.')) + 1);
                throw makeError(kFieldRequired, field);
            }
            // Whatever constraint is left, UNIQUE and PRIMARY KEY among them, is reported as a
            // duplicate.
            throw makeError(kDuplicate);
        }
        case SQLITE_FULL:
            throw makeError(kDiskFull);
        case SQLITE_READONLY:
            throw makeError(kReadOnly);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw makeError(kLocked);
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            throw makeError(kNotADatabase,
                            db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString());
        case SQLITE_IOERR:
            throw makeError(kDiskError);
        case SQLITE_CANTOPEN:
            throw makeError(kInvalidPath, message);
        case SQLITE_MISMATCH:
            throw makeError(kTypeMismatch);
        case SQLITE_TOOBIG:
            throw makeError(kFieldTooSmall);
        default:
            break;
    }
    // Our functions fail with "orv<number>:", as a field refusing the value would.
    if (message.startsWith(QLatin1String("orv")) && message.contains(QLatin1Char(':'))) {
        bool ok = false;
        // Reached by codes the switch does not claim, such as the plain SQLITE_ERROR that a
        // failing SQL function returns. The text behind the colon is not used here.
        const int number = message.mid(3, message.indexOf(QLatin1Char(':')) - 3).toInt(&ok);
        if (ok) throw makeError(number);
    }
    if (message == QLatin1String("integer overflow")) throw makeError(kOverflow);
    if (message.startsWith(QLatin1String("no such table: "))) {
        throw makeError(kInputTableNotFound, after("no such table: "));
    }
    if (message.startsWith(QLatin1String("no such column: "))) {
        // A name that matches no column is taken for a parameter without a value. SQLite stops at
        // the first such name, hence the fixed count of one.
        throw makeError(kTooFewParameters, QStringLiteral("Expected 1."));
    }
    if (message.contains(QLatin1String("already exists"))) {
        // The second word is the name: "table Orders already exists" gives Orders.
        throw makeError(kTableExists, message.section(QLatin1Char(' '), 1, 1));
    }
    throw makeError(kSyntaxError, message);
}

// The index counts from 1, as SQLite's does. The statement must be freshly prepared or reset,
// because SQLite refuses to bind to one in the middle of its rows.
void bindValue(sqlite3_stmt* s, int index, const Value& v) {
    if (v.isNull()) {
        sqlite3_bind_null(s, index);
        return;
    }
    switch (v.type()) {
        case FieldType::Boolean:
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            sqlite3_bind_int64(s, index, v.toLong());
            return;
        case FieldType::Currency: {
            // As an amount: whole units, a floating number when it gives the
            // amount back exactly, else the exact text (which the dialect's
            // conversions read as the amount).
            const qint64 c = v.toCurrency();
            // Stored 120000 is bound as the integer 12 and 125000 as the double 12.5. The 9e14
            // bound keeps d * 10000 under about 9.22e18, the most a 64-bit integer holds, so that
            // llround has a defined result.
            const double d = static_cast<double>(c) / 10000.0;
            if (c % 10000 == 0) {
                sqlite3_bind_int64(s, index, c / 10000);
            } else if (std::fabs(d) < 9e14 && std::llround(d * 10000.0) == c) {
                sqlite3_bind_double(s, index, d);
            } else {
                const QByteArray t = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once; t is gone before the
                // statement is stepped.
                sqlite3_bind_text(s, index, t.constData(), static_cast<int>(t.size()),
                                  SQLITE_TRANSIENT);
            }
            return;
        }
        case FieldType::Single:
        case FieldType::Double:
            sqlite3_bind_double(s, index, v.toDouble());
            return;
        case FieldType::Date: {
            // A date that fits the fixed length is written to the stack without allocating. The
            // length is passed along, so the buffer needs no terminator.
            char chars[kDateStorageLength];
            if (dateStorageChars(v.toDateMs(), chars)) {
                sqlite3_bind_text(s, index, chars, kDateStorageLength, SQLITE_TRANSIENT);
                return;
            }
            const QByteArray t = dateStorageText(v.toDateMs()).toLatin1();
            sqlite3_bind_text(s, index, t.constData(), static_cast<int>(t.size()),
                              SQLITE_TRANSIENT);
            return;
        }
        case FieldType::Text:
        case FieldType::Memo: {
            // A zero-length text is still bound as text, not as NULL, because constData() gives a
            // valid pointer even for an empty array.
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(s, index, t.constData(), static_cast<int>(t.size()),
                              SQLITE_TRANSIENT);
            return;
        }
    }
}

// The whole declaration must match, in any letter case: "currency" does, "CURRENCY(19,4)" does
// not. Null, which SQLite gives for an expression, counts as no match.
bool isScaledCurrencyType(const char* declared) {
    return declared && strcasecmp(declared, kScaledCurrencyType) == 0;
}

// An amount of 12.5 goes in as the integer 125000 for a scaled field and as the number 12.5 for
// any other. The flag must agree with the column's declaration, because storedCell() decides by
// that when reading back.
void bindStored(sqlite3_stmt* s, int index, const Value& v, bool scaledCurrency) {
    if (scaledCurrency && !v.isNull()) {
        sqlite3_bind_int64(s, index, v.toCurrency());
        return;
    }
    bindValue(s, index, v);
}

void bindParameters(sqlite3_stmt* s, const std::vector<Value>& params) {
    const int expected = sqlite3_bind_parameter_count(s);
    // Checked before anything is bound: three marks and one value give "Expected 2." Values beyond
    // the last mark are ignored.
    if (expected > static_cast<int>(params.size())) {
        throw makeError(
            kTooFewParameters,
            QStringLiteral("Expected %1.").arg(expected - static_cast<int>(params.size())));
    }
    for (int i = 0; i < expected; ++i) bindValue(s, i + 1, params[static_cast<size_t>(i)]);
}

// The text pointer belongs to the statement and is good until its next step or reset, or a
// conversion of the same column.
StoredCell storedCell(sqlite3_stmt* s, int column, FieldType type) {
    StoredCell c;
    // The storage class is asked for first, since SQLite leaves it undefined once a column has
    // been converted to text.
    c.storage = sqlite3_column_type(s, column);
    const bool asText = type == FieldType::Text || type == FieldType::Memo;
    switch (c.storage) {
        case SQLITE_NULL:
            return c;
        case SQLITE_INTEGER:
            if (!asText) {
                c.integer = sqlite3_column_int64(s, column);
                // The declaration is known just for a direct column. An integer computed by a
                // query has none and counts as whole units.
                c.scaledCurrency = type == FieldType::Currency &&
                                   isScaledCurrencyType(sqlite3_column_decltype(s, column));
                return c;
            }
            break;
        case SQLITE_FLOAT:
            if (!asText) {
                c.real = sqlite3_column_double(s, column);
                return c;
            }
            break;
        default:
            break;
    }
    // A number wanted as text is text from here on, so cellValue() decodes it like any other; a
    // BLOB keeps its class.
    if (c.storage != SQLITE_BLOB) c.storage = SQLITE_TEXT;
    c.text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // Asked after the text, so that the length is that of the UTF-8 form just made.
    c.bytes = sqlite3_column_bytes(s, column);
    return c;
}

// Each case returns when the storage class suits the type and otherwise breaks to the fallback at
// the end. The Value returned may then have another type than the one asked for.
Value cellValue(const StoredCell& c, FieldType type) {
    const int storage = c.storage;
    if (storage == SQLITE_NULL) return Value::null(type);
    auto text = [&] { return QString::fromUtf8(c.text, c.bytes); };
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    const double real = storage == SQLITE_INTEGER ? static_cast<double>(c.integer) : c.real;
    switch (type) {
        case FieldType::Boolean:
            if (number) return Value(real != 0);
            break;
        case FieldType::Byte:
            if (storage == SQLITE_INTEGER) return Value::byte(static_cast<int>(c.integer));
            break;
        case FieldType::Integer:
            if (storage == SQLITE_INTEGER) return Value::integer(static_cast<int>(c.integer));
            break;
        case FieldType::Long:
            if (storage == SQLITE_INTEGER) return Value(c.integer);
            break;
        case FieldType::Currency:
            if (storage == SQLITE_INTEGER) {
                // A scaled 125000 is already the amount 12.5; an unscaled 12 means twelve units
                // and has to be converted to 120000 ten-thousandths.
                if (c.scaledCurrency) return Value::currency(c.integer);
                return Value::convert(Value(c.integer), FieldType::Currency);
            }
            // Floating numbers count as whole units even in a scaled column.
            if (storage == SQLITE_FLOAT) return Value::convert(Value(c.real), FieldType::Currency);
            break;
        case FieldType::Single:
            if (number) return Value::single(static_cast<float>(real));
            break;
        case FieldType::Double:
            if (number) return Value(real);
            break;
        case FieldType::Date:
            if (storage == SQLITE_TEXT) {
                // The storage format is tried on the raw bytes first, which saves building a
                // QString; other spellings go to the general parser. If both refuse, the text
                // itself is returned.
                if (const auto d = parseStorageDate(c.text, c.bytes)) return Value::date(*d);
                if (const auto d = parseDateMs(text())) return Value::date(*d);
            }
            break;
        case FieldType::Text:
            return Value(text());
        case FieldType::Memo:
            return Value::memo(text());
    }
    // A value that does not fit its column (written by other means): as it is stored.
    if (storage == SQLITE_INTEGER) return Value(c.integer);
    if (storage == SQLITE_FLOAT) return Value(c.real);
    return Value(text());
}

Value columnValue(sqlite3_stmt* s, int column, FieldType type) {
    return cellValue(storedCell(s, column, type), type);
}

// The tests look for parts of the declaration, so their order decides: TINYINT and SMALLINT both
// contain INT and must come before it. BIGINT and INTEGER reach the INT test and become Long.
FieldType typeFromDeclared(const QString& declared) {
    const QString d = declared.toUpper();
    if (d.contains(QLatin1String("BOOL")) || d.contains(QLatin1String("BIT"))) {
        return FieldType::Boolean;
    }
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME"))) {
        return FieldType::Date;
    }
    if (d.contains(QLatin1String("TINYINT"))) return FieldType::Byte;
    if (d.contains(QLatin1String("SMALLINT"))) return FieldType::Integer;
    if (d.contains(QLatin1String("INT"))) return FieldType::Long;
    if (d.contains(QLatin1String("DECIMAL")) || d.contains(QLatin1String("MONEY")) ||
        d.contains(QLatin1String("CURRENCY"))) {
        return FieldType::Currency;
    }
    // "FLOAT" alone is Single, while a declaration that also says DOUBLE goes on to the next test
    // and becomes Double.
    if (d.contains(QLatin1String("FLOAT")) && !d.contains(QLatin1String("DOUBLE"))) {
        return FieldType::Single;
    }
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("DOUB")) ||
        d.contains(QLatin1String("NUMERIC"))) {
        return FieldType::Double;
    }
    if (d.contains(QLatin1String("CHAR"))) return FieldType::Text;
    // TEXT, BLOB and an empty declaration end here.
    return FieldType::Memo;
}

// The name can be the same at every level, because SQLite applies it to the innermost savepoint.
// Nested objects must therefore end in reverse order, as scopes do. Outside a transaction,
// SAVEPOINT opens one and the matching RELEASE commits it.
Savepoint::Savepoint(Connection& c) : c_(c) { c_.run(QStringLiteral("SAVEPOINT orv_op")); }

Savepoint::~Savepoint() {
    if (done_ || !c_.db) return;
    // Leaving by an exception: undo what the operation did.
    sqlite3_exec(c_.db, "ROLLBACK TO orv_op; RELEASE orv_op", nullptr, nullptr, nullptr);
    // Definitions read inside the savepoint may describe tables that the rollback has just undone.
    c_.forgetTables();
}

// The flag is set after the release, so if that throws, the destructor still rolls back.
void Savepoint::commit() {
    c_.run(QStringLiteral("RELEASE orv_op"));
    done_ = true;
}

}  // namespace platform::db

namespace platform::db {

// The number also moves for schema changes made by this connection, not just for those of others.
void Connection::checkSchemaVersion() {
    // Another connection may have changed the schema.
    Statement v = prepare(QStringLiteral("PRAGMA schema_version"));
    const qint64 version = step(v) ? sqlite3_column_int64(v, 0) : 0;
    if (version != cachedSchemaVersion) {
        // A negative version means nothing was read yet, so the first reading is merely recorded.
        // The Statement above is still alive here, which is why the cached statements are only
        // marked stale and are finalized by a later prepare().
        if (cachedSchemaVersion >= 0) forgetTables();
        cachedSchemaVersion = version;
    }
}

bool Connection::scaledCurrency(const QString& tableName, const QString& field) {
    // Loading the table comes first, as that is what fills the set. The key uses the name as the
    // file spells it, joined to the field by a line break that keeps the two parts apart.
    const TableDef* def = table(tableName);
    return def &&
           scaledCurrencyFields.contains(def->name.toLower() + QLatin1Char('\n') + field.toLower());
}

sql::Schema Connection::schema(std::vector<QString> implicitTables) {
    sql::Schema s;
    // Columns are looked up when the translation asks, through the captured pointer, so the schema
    // must not outlive the connection. An unknown table gives an empty list.
    s.columns = [this](const QString& name) {
        std::vector<sql::Column> columns;
        if (const TableDef* def = table(name)) {
            for (const FieldDef& f : def->fields) {
                columns.push_back(
                    {f.name, f.type,
                     scaledCurrencyFields.contains(def->name.toLower() + QLatin1Char('\n') +
                                                   f.name.toLower())});
            }
        }
        return columns;
    };
    s.implicitTables = std::move(implicitTables);
    return s;
}

// Returns null for a name that is no table, a view included. The pointer stays good while other
// tables are added, as std::map does not move its entries, but not past forgetTables() or close();
// any later call that checks the schema may cause the former.
const TableDef* Connection::table(const QString& name) {
    checkSchemaVersion();
    const QString key = name.toLower();
    if (auto it = tableCache.find(key); it != tableCache.end()) return &it->second;

    TableDef def;
    QString createSql;
    {
        Statement s =
            prepare(QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND "
                                   "name = ? COLLATE NOCASE"));
        bindValue(s, 1, Value(name));
        // A miss is not cached, so a table created later under this name is found.
        if (!step(s)) return nullptr;
        def.name = columnValue(s, 0, FieldType::Text).toString();
        createSql = columnValue(s, 1, FieldType::Text).toString();
    }
    const bool meta = hasMetadata();
    const bool system = def.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
                        def.name.compare(QLatin1String(kTablesMeta), Qt::CaseInsensitive) == 0 ||
                        def.name.compare(QLatin1String(kFieldsMeta), Qt::CaseInsensitive) == 0;
    if (system) def.attributes = kSystemObject;
    if (meta) {
        Statement s =
            prepare(QStringLiteral("SELECT attributes, created, updated FROM %1 WHERE name = ?")
                        .arg(quoteSqliteIdentifier(QLatin1String(kTablesMeta))));
        bindValue(s, 1, Value(def.name));
        if (step(s)) {
            // The fixed attribute of a system table wins over what the metadata says.
            if (!system) def.attributes = static_cast<long>(sqlite3_column_int64(s, 0));
            def.created = columnValue(s, 1, FieldType::Date).toDateTime();
            def.updated = columnValue(s, 2, FieldType::Date).toDateTime();
        }
    }
    struct Column {
        QString name, declared;
        bool notNull, pk;
    };
    std::vector<Column> columns;
    {
        Statement s =
            prepare(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"));
        bindValue(s, 1, Value(def.name));
        // The columns are collected in full first, so this statement is finished and reset before
        // the loop below queries the metadata for each of them.
        while (step(s)) {
            columns.push_back({columnValue(s, 0, FieldType::Text).toString(),
                               columnValue(s, 1, FieldType::Text).toString(),
                               sqlite3_column_int(s, 2) != 0, sqlite3_column_int(s, 3) != 0});
        }
    }
    int position = 0;
    for (const Column& col : columns) {
        FieldDef f;
        f.name = col.name;
        f.ordinalPosition = position++;
        bool found = false;
        if (meta) {
            // The text is the same for every column, so each pass reuses the cached statement,
            // which the end of this block has reset.
            Statement s =
                prepare(QStringLiteral("SELECT type, size, allowZeroLength, required, attributes, "
                                       "defaultValue FROM %1 WHERE tbl = ? AND name = ?")
                            .arg(quoteSqliteIdentifier(QLatin1String(kFieldsMeta))));
            bindValue(s, 1, Value(def.name));
            bindValue(s, 2, Value(col.name));
            if (step(s)) {
                found = true;
                f.type = static_cast<FieldType>(sqlite3_column_int(s, 0));
                f.size = sqlite3_column_int(s, 1);
                f.allowZeroLength = sqlite3_column_int(s, 2) != 0;
                f.required = sqlite3_column_int(s, 3) != 0;
                f.attributes = static_cast<long>(sqlite3_column_int64(s, 4));
                f.defaultValue = columnValue(s, 5, FieldType::Text).toString();
            }
        }
        if (!found) {
            // A column made by other means: described from its declaration.
            f.type = typeFromDeclared(col.declared);
            f.size = defaultFieldSize(f.type);
            if (f.type == FieldType::Text) {
                const int open = col.declared.indexOf(QLatin1Char('('));
                // "VARCHAR(50)" gives 50. No bracket, a word such as "max", or a number above 255
                // gives 255.
                const int size =
                    open < 0 ? 0
                             : col.declared.mid(open + 1).section(QLatin1Char(')'), 0, 0).toInt();
                f.size = size > 0 && size <= 255 ? size : 255;
            }
            f.allowZeroLength = f.type == FieldType::Text || f.type == FieldType::Memo;
            f.required = col.notNull;
            // Searching the whole CREATE text is enough, because SQLite accepts AUTOINCREMENT only
            // on a single INTEGER PRIMARY KEY column.
            if (col.pk && f.type == FieldType::Long &&
                createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) {
                f.attributes = kAutoIncrField;
            }
        }
        // The declaration decides how amounts are stored, even when the type came from the
        // metadata: a Currency field declared DECIMAL is left out and keeps whole units.
        if (f.type == FieldType::Currency &&
            isScaledCurrencyType(col.declared.trimmed().toUtf8().constData())) {
            scaledCurrencyFields.insert(def.name.toLower() + QLatin1Char('\n') + f.name.toLower());
        }
        def.fields.push_back(f);
    }
    // The definition enters the cache only once complete, so a query that throws on the way leaves
    // no half-read table there.
    return &tableCache.emplace(key, std::move(def)).first->second;
}

}  // namespace platform::db
