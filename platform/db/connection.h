#pragma once

#include <sqlite3.h>

#include <QHash>
#include <QSet>
#include <QString>
#include <future>
#include <map>
#include <optional>
#include <vector>

#include "platform/db/presence.h"
#include "platform/db/schema.h"
#include "platform/db/tokenizer.h"
#include "platform/db/value.h"

// What a database and its record sets share: the SQLite connection, its
// prepared statements and the table definitions read from the file.
namespace platform::db {

inline constexpr const char* kTablesMeta = "orv$tables";
inline constexpr const char* kFieldsMeta = "orv$fields";

// Resets a cached statement when it goes out of scope, so that no statement
// holds a lock between two calls.
class Statement {
  public:
    Statement(sqlite3_stmt* s, int* live) : s_(s), live_(live) { ++*live_; }
    ~Statement() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
        --*live_;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return s_; }
    operator sqlite3_stmt*() const { return s_; }

  private:
    sqlite3_stmt* s_;
    int* live_;
};

struct Connection {
    sqlite3* db = nullptr;
    QString path;
    bool readOnly = false;
    int transactionDepth = 0;
    // Bumped by every change made through this connection, so that record
    // sets know when a row they hold may be stale.
    quint64 localChanges = 0;
    QHash<QString, sqlite3_stmt*> statements;
    PresenceLock presence;  // tells other openers this one holds the file
    // Table definitions by lower-case name, read on demand.
    std::map<QString, TableDef> tableCache;
    qint64 cachedSchemaVersion = -1;

    ~Connection();
    void close();
    sqlite3* handle() const;  // throws 3420 once closed

    // A commit under way on another thread (Database::commit with a
    // waiting): whoever uses the connection meanwhile waits for it first.
    std::shared_future<int> aside;
    void waitAside() const {
        if (aside.valid()) aside.wait();
    }

    // A cached prepared statement for SQLite text.
    Statement prepare(const QString& sql);
    // Runs SQLite text that returns no rows.
    void run(const QString& sql);
    // SQLite text of a statement of the dialect, kept for the next time the
    // same text comes (a statement run once a row is translated once) while
    // the tables stay as they are.
    QString translate(const QString& dialectSql);
    QHash<QString, QString> translations;
    // Inside a transaction of ours nobody else can change the tables once
    // they were looked at: the check is made once a transaction.
    quint64 transactionSerial = 0;  // counts the outermost transactions begun
    quint64 schemaCheckedIn = 0;
    // What the translation knows of this database's tables.
    sql::Schema schema(std::vector<QString> implicitTables = {});
    // Steps a statement; throws the mapped error on failure. True for a row.
    bool step(sqlite3_stmt* s);
    [[noreturn]] void fail(int rc) const;

    // Counter of changes by other connections.
    qint64 dataVersion();

    const TableDef* table(const QString& name);
    // Forgets the tables when another connection changed them.
    void checkSchemaVersion();
    // True for a Currency field kept in ten-thousandths; false for one kept
    // in whole units (tables of earlier versions) and any other field.
    bool scaledCurrency(const QString& table, const QString& field);
    // "table\nfield" in lower case, for the tables in the cache.
    QSet<QString> scaledCurrencyFields;
    // After a schema change: statements prepared before it would still
    // describe the old columns, so they are dropped once none is in use.
    void forgetTables() {
        tableCache.clear();
        scaledCurrencyFields.clear();
        translations.clear();
        statementsStale = true;
    }
    int liveStatements = 0;
    bool statementsStale = false;
    // After a failed statement: SQLite may have undone the whole transaction
    // itself (a full disk, an I/O error); the depth then follows it.
    void syncTransactionDepth() {
        if (db && transactionDepth > 0 && sqlite3_get_autocommit(db)) transactionDepth = 0;
    }
    bool hasMetadata();
    void ensureMetadata();
};

// Maps a SQLite result code and message to the engine's numbered error.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc);

// The declared type of a Currency field kept in ten-thousandths; a Currency
// field declared otherwise (DECIMAL, MONEY) keeps whole units, with decimals
// as floating numbers, as files of earlier versions do.
inline constexpr const char* kScaledCurrencyType = "CURRENCY";
bool isScaledCurrencyType(const char* declared);

void bindValue(sqlite3_stmt* s, int index, const Value& v);
// A value for a field: a Currency field kept in ten-thousandths takes them
// as an integer; anything else is bound by bindValue.
void bindStored(sqlite3_stmt* s, int index, const Value& v, bool scaledCurrency);
// Binds the values for the statement's "?" marks; 3061 when too few are given.
void bindParameters(sqlite3_stmt* s, const std::vector<Value>& params);
// A column as a field of that type reads it. A Currency column declared
// CURRENCY holds ten-thousandths; any other Currency column, or a floating
// number met in one, holds whole units (rounded to ten-thousandths).
Value columnValue(sqlite3_stmt* s, int column, FieldType type);

// A column's value as stored, taken as a field of `type` will read it: its
// storage class and content (a number bound for a Text or Memo field already
// made text, as SQLite writes it), the text pointing into the statement or a
// copy of it.
struct StoredCell {
    int storage = SQLITE_NULL;
    bool scaledCurrency = false;  // an integer of a Currency column in ten-thousandths
    qint64 integer = 0;
    double real = 0;
    const char* text = nullptr;  // TEXT and BLOB
    int bytes = 0;
};
StoredCell storedCell(sqlite3_stmt* s, int column, FieldType type);
// The value a stored cell gives a field of `type` (what columnValue gives).
Value cellValue(const StoredCell& cell, FieldType type);
// The type of a column that carries no type code of ours, from its declared type.
FieldType typeFromDeclared(const QString& declared);

// Builds again, in ten-thousandths, the tables of a closed file that keep
// Currency in whole units (files of earlier versions). Compaction calls it on
// the copy it makes.
void convertWholeUnitAmounts(const QString& path);

// A savepoint released on commit() and rolled back if the scope is left by an exception.
class Savepoint {
  public:
    explicit Savepoint(Connection& c);
    ~Savepoint();
    void commit();

  private:
    Connection& c_;
    bool done_ = false;
};

}  // namespace platform::db
