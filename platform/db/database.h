#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/db/value.h"

struct sqlite3;

namespace platform::db {

enum class OpenMode { Shared, Exclusive };

struct Connection;

// What Database::copyRows is to copy, and how many rows it copied.
struct RowCopy {
    // A where-clause of the dialect on the source table: only the rows that
    // meet it are copied. Empty: every row.
    QString condition;
    // The most rows to copy; 0 or less copies every row.
    qint64 limit = 0;
    // False: a failure leaves the target table as it was. True: the rows
    // copied before the one that failed stay.
    bool keepCopiedOnFailure = false;
    // Set by the copy, also when it fails: the rows now in the target.
    qint64 copied = 0;
};

// One database file, closed by scope. The files are SQLite databases whatever
// their extension; what SQLite does not keep itself (type codes, Text sizes,
// dates of tables) is kept in metadata tables of the same file.
class Database {
  public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Creates a new file (3204 when it exists). The locale is accepted and has
    // no effect: text always compares the same way.
    static Database create(const QString& path, const QString& locale = {});
    // Opens an existing file (3024 when missing, 3049 when not a database).
    // Shared opens wait on other users' locks for a while; an exclusive open
    // keeps the file locked against every other connection while it is open.
    static Database open(const QString& path, OpenMode mode = OpenMode::Shared,
                         bool readOnly = false);

    // How long a shared open waits on another user's lock before failing
    // with 3260 (for every database opened afterwards).
    static void setBusyTimeout(int milliseconds);

    bool isOpen() const;
    void close();
    QString path() const;
    bool readOnly() const;

    std::vector<TableDef> tableDefs() const;
    TableDef tableDef(const QString& name) const;  // 3265 when missing
    // The same without counting the rows (recordCount 0), which reads the
    // whole table: for whoever needs only the names and the fields.
    std::vector<TableDef> tablesFields() const;
    TableDef tableFields(const QString& name) const;
    bool hasTable(const QString& name) const;
    void createTable(const TableDef& def);
    void deleteTable(const QString& name);
    void renameTable(const QString& oldName, const QString& newName);
    void appendField(const QString& table, const FieldDef& field);
    void deleteField(const QString& table, const QString& field);

    // Runs an action statement of the dialect; "?" marks take the values in
    // order. Returns the number of records affected.
    qint64 execute(const QString& sql, const std::vector<Value>& params = {});

    // Runs a query of the dialect and hands the text of each row's first
    // column to `row` (Null as a null QString), one row at a time and keeping
    // none: one pass over a column of many rows, without a record set.
    void readTexts(const QString& sql, const std::function<void(const QString&)>& row);
    // The same for every column of the query, in its order, each row's texts
    // handed together (an empty text is never a null QString).
    void readTextRows(const QString& sql, const std::function<void(std::span<const QString>)>& row);
    // The first column of every row of a query of the dialect, in the
    // query's order, read by one statement (for long lists of keys).
    std::vector<Value> queryColumn(const QString& sql, const std::vector<Value>& params = {});
    // Runs one action statement of the dialect once per set of values,
    // prepared once, all in one transaction: either every run is kept or
    // none. Returns the number of records affected.
    qint64 executeBatch(const QString& sql, const std::vector<std::vector<Value>>& rows);
    // A temporary table of this connection holding the given keys in one
    // column "ref" (each once), emptied and filled at each call; queries of
    // this connection name it like any table. Its name must begin with
    // "orv$" so that it can never hide a user table. Record sets already
    // open keep the rows they hold. Gone when the database closes.
    void fillKeyTable(const QString& name, const std::vector<qint64>& keys);
    // Makes an index on one field of a table unless an index of the table
    // already starts with that field.
    void ensureIndex(const QString& table, const QString& field);
    // Sort indexes: an index on one field that the program keeps so that sets
    // sorted on that field open without sorting the table. They are named by
    // the layer and told apart from any other index; a text field's index
    // holds the catalogue's text order. Compaction and copies keep them.
    // Creating one that exists, or dropping one that does not, does nothing
    // (3265 for an unknown table or field). `following`: fields held after
    // the sorted one, in order, so that sets sorted on the field and filtered
    // on those are read from the index alone; the field's sort index on
    // other fields is replaced.
    void createSortIndex(const QString& table, const QString& field,
                         const QStringList& following = {});
    void dropSortIndex(const QString& table, const QString& field);
    // The fields of a table that have a sort index, as the table names them.
    QStringList sortIndexFields(const QString& table);

    // Appends the rows of `sourceTable` in `source` to `table` of this
    // database in the source table's order, fields matched by position (both
    // tables have as many; 3001 otherwise). Each value arrives as reading it
    // from the source and writing it here would give it; auto-numbers take
    // the copied values and go on after the highest. Done by one statement
    // over the source file attached to this connection for the time of the
    // copy, or row by row where that cannot be (a transaction open on either
    // database, a source opened exclusively for writing or on read-only
    // media, both on one file) and after a failure of that statement, so
    // that a failure is the one writing the rows gives. Raises what writing
    // the rows raises.
    void copyRows(Database& source, const QString& sourceTable, const QString& table,
                  RowCopy& copy);

    // Opens a table by name or a query of the dialect. A query with one base
    // table is updatable as a dynaset; RecordsetType::Table takes a table name.
    Recordset openRecordset(const QString& sqlOrTable, RecordsetType type = RecordsetType::Dynaset,
                            const std::vector<Value>& params = {});

    // Transactions, which may nest. A commit that fails (3260 while another
    // user reads) leaves the transaction open: it can be committed again or
    // rolled back. Writers of several statements use Transaction below.
    void begin();
    void commit();
    // How a caller waits for a commit made on another thread: it returns
    // once `ended()` is true, running what it must meanwhile (the window's
    // events, say). Calls on this database made meanwhile wait for the
    // commit; it never needs them.
    using Waiting = std::function<void(const std::function<bool()>& ended)>;
    // The same commit, the outermost one made on another thread while
    // `waiting` runs on this one (a level inside is released as commit()
    // does), with the same errors and the same state after them.
    void commit(const Waiting& waiting);
    void rollback();
    int transactionDepth() const;

    // The SQLite connection, for measuring against the engine itself.
    sqlite3* handle() const;

  private:
    Connection& connection() const;
    std::vector<TableDef> tables(bool countRows) const;
    std::shared_ptr<Connection> c;
};

// A transaction that lasts as long as its scope: begun when made, committed
// only by commit(), rolled back when the scope is left any other way (an
// exception, an early return).
class Transaction {
  public:
    explicit Transaction(Database& base);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws what Database::commit() throws; the transaction then stays open
    // and is rolled back at the end of the scope unless commit() succeeds.
    void commit();
    void commit(const Database::Waiting& waiting);
    void rollback();

  private:
    Database& base_;
    int depth_ = 0;
    bool active_ = true;
};

// Compacts a closed database into dst: written to a temporary file beside dst,
// then renamed over it, so an earlier file of that name never blocks it and a
// failure leaves dst as it was. Auto-numbers go on where they were. Both files
// are locked against other openers meanwhile (3045).
void compactDatabase(const QString& src, const QString& dst);

// Checks a closed database; when the check fails, the rows that can still be
// read are recovered into a new file that replaces it. Returns true when the
// file was sound.
bool repairDatabase(const QString& path);

// Copies a database to dst, replacing dst (3045 while someone holds dst
// open). The source is read under its read lock, so a copy never holds
// another user's uncommitted work (3260 when that user keeps the lock).
void copyDatabase(const QString& src, const QString& dst);

// Removes what a killed compaction, copy or repair left beside the database
// (its temporary file and that file's journal). Called by those operations and
// by every open, once the file's presence lock is held.
void removeLeftovers(const QString& databasePath);

}  // namespace platform::db
