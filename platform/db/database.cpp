/*
 * Opens, creates and closes SQLite files, changes their tables and fields, runs statements and
 * nests transactions over one shared Connection. Most methods reach SQLite through connection(),
 * which throws once the database is closed and first waits for a commit running on another thread.
 * The structure methods check their arguments, then change the table and its metadata rows
 * together inside a Savepoint, and call forgetTables() last so that definitions are read afresh.
 * Field rules are written into the table as named CHECK constraints, and changes SQLite cannot
 * make in place go through a rebuilt copy of the table. begin(), commit() and rollback() share the
 * connection's transactionDepth, which Transaction uses to undo by scope what was not committed.
 */
#include "platform/db/database.h"

#include <sys/statvfs.h>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <chrono>
#include <exception>
#include <future>
#include <set>
#include <thread>

#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"
#include "platform/db/value.h"

namespace platform::db {

namespace {

// Milliseconds SQLite waits for a lock. It is read when a handle is opened, so a new value reaches
// the handles opened after it and leaves those already open as they are.
int gBusyTimeoutMs = 3000;

QString q(const QString& name) { return quoteSqliteIdentifier(name); }

QString nowText() { return dateStorageText(QDateTime::currentDateTime()); }

// Compared without case, as SQLite compares table names. The last prefix covers both the copy made
// by rebuildTable and the passing name orv$rebuild_name used by renameTable, so that no table of
// the program's can take either.
bool isSystemName(const QString& name) {
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
           name.compare(QLatin1String(kTablesMeta), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String(kFieldsMeta), Qt::CaseInsensitive) == 0 ||
           name.startsWith(QLatin1String("orv$rebuild"), Qt::CaseInsensitive);
}

// A table the program made (not one of the engine's or ours), or kItemNotFound.
const TableDef& userTable(Connection& cn, const QString& name) {
    // The definition returned belongs to the connection. Callers copy it, or the name in it,
    // before they change the structure and call forgetTables().
    const TableDef* def = cn.table(name);
    if (!def || isSystemName(def->name)) throw makeError(kItemNotFound);
    return *def;
}

// The attribute counts on a Long alone; normalized() clears it from other types. Such a field
// becomes the table's rowid, which is why a table can have one at most.
bool isAutoNumber(const FieldDef& f) {
    return f.type == FieldType::Long && (f.attributes & kAutoIncrField);
}

// The definition as the engine keeps it: sizes filled in, checked.
FieldDef normalized(FieldDef f) {
    // Works on its own copy, so the caller's definition stays as given. A Text field of size 0
    // gets 50, one of 255 passes and one of 256 is refused; for the other types the size given is
    // replaced by the type's own.
    if (f.name.trimmed().isEmpty()) throw makeError(kInvalidArgument);
    if (f.type == FieldType::Text) {
        if (f.size <= 0) f.size = 50;
        if (f.size > 255) throw makeError(kInvalidArgument);
    } else {
        f.size = defaultFieldSize(f.type);
    }
    // The empty-text option has a meaning for Text and Memo alone, so elsewhere it is put to one
    // fixed value before the metadata is written.
    if (f.type != FieldType::Text && f.type != FieldType::Memo) f.allowZeroLength = false;
    if (f.type != FieldType::Long) f.attributes &= ~kAutoIncrField;
    return f;
}

// The declared name decides the column's affinity in SQLite, hence what a bound value is stored as
// before the rules of columnSql() test it. DATETIME gives numeric affinity, which leaves a date
// text as text because it does not look like a number. The name for Currency also marks the column
// as holding ten-thousandths: readTextRows() tells amounts by the declared type.
QString declaredType(const FieldDef& f) {
    switch (f.type) {
        case FieldType::Boolean:
            return QStringLiteral("BOOLEAN");
        case FieldType::Byte:
            return QStringLiteral("TINYINT");
        case FieldType::Integer:
            return QStringLiteral("SMALLINT");
        case FieldType::Long:
            return QStringLiteral("INTEGER");
        case FieldType::Currency:
            return QLatin1String(kScaledCurrencyType);
        case FieldType::Single:
            return QStringLiteral("FLOAT");
        case FieldType::Double:
            return QStringLiteral("DOUBLE");
        case FieldType::Date:
            return QStringLiteral("DATETIME");
        case FieldType::Text:
            return QStringLiteral("VARCHAR(%1)").arg(f.size);
        case FieldType::Memo:
            return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

// The SQL default of a field from its default value as written, when it is a
// constant the database can apply itself.
std::optional<QString> defaultSql(const FieldDef& f) {
    // A leading equals sign is dropped, so "=5" and "5" on a Long both give 5. Nothing is returned
    // when there is no default or when the text does not convert to the field's type; the column
    // then gets no DEFAULT clause, while the default as written still goes into the metadata.
    QString t = f.defaultValue.trimmed();
    if (t.startsWith(QLatin1Char('='))) t = t.mid(1).trimmed();
    if (t.isEmpty()) {
        // A Boolean without a default starts as false rather than Null.
        if (f.type == FieldType::Boolean) return QStringLiteral("0");
        return std::nullopt;
    }
    if (t.size() >= 2 && (t.front() == QLatin1Char('"') || t.front() == QLatin1Char('\'')) &&
        t.back() == t.front()) {
        return quoteText(t.mid(1, t.size() - 2));
    }
    // SQLite takes an expression as a default only in parentheses. appendField() also relies on
    // them: a default that starts with a parenthesis is a computed one, and no other branch here
    // returns text that starts so.
    if (t.compare(QLatin1String("now()"), Qt::CaseInsensitive) == 0) return "(orv_now())";
    if (t.compare(QLatin1String("date()"), Qt::CaseInsensitive) == 0) return "(orv_date())";
    Value converted;
    try {
        // A date may stand between # signs, which are taken off before the conversion. The length
        // test keeps "#" and "##" from being read as an empty date.
        const Value source =
            (t.size() > 2 && t.front() == QLatin1Char('#') && t.back() == t.front())
                ? Value(t.mid(1, t.size() - 2))
                : Value(t);
        converted = Value::convert(source, f.type);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
    switch (f.type) {
        case FieldType::Date:
            return quoteText(dateStorageText(converted.toDateTime()));
        case FieldType::Text:
        case FieldType::Memo:
            return quoteText(converted.toString());
        case FieldType::Single:
        case FieldType::Double:
            // Seventeen significant digits are enough for a double to come back exactly as it was.
            return QString::number(converted.toDouble(), 'g', 17);
        case FieldType::Currency:
            // The number is in ten-thousandths, as the column keeps it: a default of 1.5 is
            // written as 15000.
            return QString::number(converted.toCurrency());
        default:
            return QString::number(converted.toLong());
    }
}

// Named constraints carry the engine's error number and the field's name, so
// that a refused write reports as the engine would, whoever wrote.
QString constraint(int number, const FieldDef& f, const QString& condition) {
    // The name is "orv", the number, a colon and the field's name. copyValue() raises its errors
    // with the same prefix, so its form cannot be changed in one place alone.
    return QStringLiteral(" CONSTRAINT %1 CHECK (%2)")
        .arg(q(QStringLiteral("orv%1:").arg(number) + f.name), condition);
}

// A CHECK refuses a row only when its condition is false; a Null result lets it pass. So the
// range, length and empty-text rules let Null through by themselves, and Null is refused by the
// rule for required fields alone.
QString columnSql(const FieldDef& f) {
    const QString c = q(f.name);
    // INTEGER PRIMARY KEY makes the column another name for the rowid, and AUTOINCREMENT keeps
    // numbers of deleted rows from being given out again. Default and rules are left out, since
    // SQLite itself fills in the number and accepts nothing but integers there.
    if (isAutoNumber(f)) return c + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString sql = c + QLatin1Char(' ') + declaredType(f);
    if (f.type == FieldType::Text || f.type == FieldType::Memo) {
        sql += QStringLiteral(" COLLATE ") + QLatin1String(kCollationName);
    }
    if (const auto d = defaultSql(f)) sql += QStringLiteral(" DEFAULT ") + *d;
    switch (f.type) {
        case FieldType::Boolean:
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long: {
            // The type rules need their IS NULL part: typeof() of Null is 'null', so without it
            // the comparison would be false and every Null would be refused.
            sql += constraint(
                kTypeMismatch, f,
                c + QStringLiteral(" IS NULL OR typeof(") + c + QStringLiteral(") = 'integer'"));
            // True is stored as -1 and false as 0, so a 1 in a Boolean column is refused. SQLite's
            // integers have 64 bits whatever the declared type, which leaves this range as the one
            // thing that holds a Long to 32 bits.
            const char* range = f.type == FieldType::Byte      ? "0 AND 255"
                                : f.type == FieldType::Integer ? "-32768 AND 32767"
                                : f.type == FieldType::Long    ? "-2147483648 AND 2147483647"
                                                               : "-1 AND 0";
            sql += constraint(kOverflow, f, c + QStringLiteral(" BETWEEN ") + QLatin1String(range));
            break;
        }
        case FieldType::Currency:
            sql += constraint(
                kTypeMismatch, f,
                c + QStringLiteral(" IS NULL OR typeof(") + c + QStringLiteral(") = 'integer'"));
            break;
        case FieldType::Single:
        case FieldType::Double:
            sql += constraint(kTypeMismatch, f,
                              c + QStringLiteral(" IS NULL OR typeof(") + c +
                                  QStringLiteral(") IN ('integer', 'real')"));
            break;
        case FieldType::Date:
            // julianday() gives Null for text it cannot read as a date, so the second test refuses
            // such text. Numbers are refused by the first test, though julianday() itself would
            // accept them.
            sql += constraint(kTypeMismatch, f,
                              c + QStringLiteral(" IS NULL OR (typeof(") + c +
                                  QStringLiteral(") = 'text' AND julianday(") + c +
                                  QStringLiteral(") IS NOT NULL)"));
            break;
        case FieldType::Text:
            // length() counts characters, not bytes, so accented letters do not use up more of the
            // field's size. The case then falls through because Text follows the same empty-text
            // rule as Memo.
            sql += constraint(kFieldTooSmall, f,
                              QStringLiteral("length(%1) <= %2").arg(c, QString::number(f.size)));
            [[fallthrough]];
        case FieldType::Memo:
            if (!f.allowZeroLength) {
                sql += constraint(kZeroLength, f, c + QStringLiteral(" <> ''"));
            }
            break;
    }
    if (f.required) sql += constraint(kFieldRequired, f, c + QStringLiteral(" IS NOT NULL"));
    return sql;
}

// Expects a normalized definition or one read from the connection. appendField() writes fields
// again that may already be recorded, hence OR REPLACE.
void writeFieldMeta(Connection& c, const QString& table, const FieldDef& f) {
    Statement s = c.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (tbl, name, type, size, "
                                           "allowZeroLength, required, attributes, defaultValue) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(q(QLatin1String(kFieldsMeta))));
    bindValue(s, 1, Value(table));
    bindValue(s, 2, Value(f.name));
    sqlite3_bind_int(s, 3, static_cast<int>(f.type));
    sqlite3_bind_int(s, 4, f.size);
    sqlite3_bind_int(s, 5, f.allowZeroLength ? 1 : 0);
    sqlite3_bind_int(s, 6, f.required ? 1 : 0);
    sqlite3_bind_int64(s, 7, f.attributes);
    bindValue(s, 8, Value(f.defaultValue));
    c.step(s);
}

// Changes nothing when the table has no metadata row, so appendField() makes sure of the row first
// and renameTable() calls this after the row has taken the new name.
void touchTable(Connection& c, const QString& table) {
    Statement s =
        c.prepare(QStringLiteral("UPDATE %1 SET updated = ? WHERE name = ?").arg(q(kTablesMeta)));
    bindValue(s, 1, Value(nowText()));
    bindValue(s, 2, Value(table));
    c.step(s);
}

// Makes the table alone, without metadata, so that rebuildTable() can use it for a copy under a
// passing name.
void createTableSql(Connection& c, const QString& name, const std::vector<FieldDef>& fields) {
    QStringList columns;
    for (const FieldDef& f : fields) columns << columnSql(f);
    c.run(QStringLiteral("CREATE TABLE %1 (%2)").arg(q(name), columns.join(QStringLiteral(", "))));
}

qint64 sequenceOf(Connection& c, const QString& table) {
    // SQLite makes sqlite_sequence with the first AUTOINCREMENT table, and a SELECT that names a
    // missing table cannot even be prepared. The result is -1 when the table or its row is absent,
    // which is below any real counter, so rebuildTable() can compare two results directly.
    Statement has = c.prepare(QStringLiteral(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'sqlite_sequence'"));
    if (!c.step(has) || sqlite3_column_int(has, 0) == 0) return -1;
    Statement s = c.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    bindValue(s, 1, Value(table));
    return c.step(s) ? sqlite3_column_int64(s, 0) : -1;
}

// Builds the table again with new fields, for the changes SQLite cannot make
// in place. Rows keep their keys, auto-numbers their values and counter.
void rebuildTable(Connection& c, const TableDef& old, const std::vector<FieldDef>& fields,
                  bool newFieldsNull = false) {
    // Callers hold a Savepoint around this: the old table is dropped before the copy takes its
    // name, and a failure in between must undo both. Metadata is the caller's business, as is
    // forgetTables(). A copy left under the passing name is dropped first, or CREATE TABLE would
    // fail.
    const QString temp = QStringLiteral("orv$rebuild");
    c.run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(q(temp)));
    createTableSql(c, temp, fields);
    // Two lists in step: copied names the columns written, read holds the expression that fills
    // the one at the same place. They differ where a Currency column still in whole units goes
    // through orv_field().
    QStringList copied, read;
    bool oldAuto = false, newAuto = false;
    for (const FieldDef& f : old.fields) oldAuto = oldAuto || isAutoNumber(f);
    for (const FieldDef& f : fields) {
        newAuto = newAuto || isAutoNumber(f);
        // A field the old table lacks is left out here and takes its default, or its number if it
        // is an auto-number, unless newFieldsNull adds it below. A field missing from the new list
        // is dropped simply because the loop never comes to it.
        if (!old.field(f.name)) continue;
        copied << q(f.name);
        // The new table keeps Currency in ten-thousandths; a table of an
        // earlier version kept whole units.
        read << (f.type == FieldType::Currency && !c.scaledCurrency(old.name, f.name)
                     ? QStringLiteral("orv_field(%1, %2)")
                           .arg(q(f.name), QString::number(static_cast<int>(FieldType::Currency)))
                     : q(f.name));
    }
    // With an auto-number on either side the rowid is not copied by itself. If both tables have
    // the field, it is the rowid and goes over under its own name. If it is just being added, the
    // rows are numbered in their old order: rowids 3, 7 and 9 become 1, 2 and 3. If it is being
    // removed, new rowids are given out in the same way.
    const QString keep = (!oldAuto && !newAuto) ? QStringLiteral("rowid") : QString();
    QStringList targets = copied;
    QStringList sources = read;
    if (!keep.isEmpty()) {
        targets.prepend(keep);
        sources.prepend(keep);
    }
    if (newFieldsNull) {
        // Rows that were there before a field read Null in it; its default
        // and its rules are for the rows written from now on.
        for (const FieldDef& f : fields) {
            if (old.field(f.name) || isAutoNumber(f)) continue;
            targets << q(f.name);
            sources << QStringLiteral("NULL");
        }
    }
    if (!targets.isEmpty()) {
        // A required field's rule would refuse the Nulls written into rows that were there before.
        // The switch holds for the whole connection, so it is turned back on the failing path too,
        // or later writes would go unchecked. It is not touched without newFieldsNull, because
        // convertWholeUnitAmounts() has it on around its own calls.
        if (newFieldsNull) c.run(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        try {
            c.run(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                      .arg(q(temp), targets.join(QStringLiteral(", ")),
                           sources.join(QStringLiteral(", ")), q(old.name)));
        } catch (...) {
            if (newFieldsNull) c.run(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
            throw;
        }
        if (newFieldsNull) c.run(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    } else {
        c.run(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(q(temp)));
        c.run(QStringLiteral("DELETE FROM %1").arg(q(temp)));
    }
    // Read before the old table goes: DROP TABLE removes its row from sqlite_sequence as well.
    const qint64 oldSeq = sequenceOf(c, old.name);
    // The table's indexes go with it; they are made again on the new one
    // (but for one on a field that is gone).
    QStringList indexes;
    {
        // Automatic indexes, which come from the table's own constraints, have no SQL text and are
        // skipped. The texts are gathered and the statement ended by the block before the DROP,
        // which SQLite refuses while a read is still running.
        Statement s =
            c.prepare(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND "
                                     "tbl_name = ? AND sql IS NOT NULL"));
        bindValue(s, 1, Value(old.name));
        while (c.step(s)) indexes << columnValue(s, 0, FieldType::Memo).toString();
    }
    c.run(QStringLiteral("DROP TABLE %1").arg(q(old.name)));
    // The rename comes before the indexes are made again, because their SQL names the table by its
    // old name.
    c.run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(temp), q(old.name)));
    for (const QString& index : std::as_const(indexes)) {
        try {
            c.run(index);
        } catch (const platform::Error&) {
            // Its field was taken out of the table.
        }
    }
    // Copying sets the counter to the highest number still present. If rows 1 to 5 were written
    // and 4 and 5 deleted, the copy stands at 3 and would give 4 again; putting 5 back makes the
    // next number 6.
    if (newAuto && oldSeq > sequenceOf(c, old.name)) {
        Statement s =
            c.prepare(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"));
        sqlite3_bind_int64(s, 1, oldSeq);
        bindValue(s, 2, Value(old.name));
        c.step(s);
    }
}

}  // namespace

// Rebuilds each table that has a Currency column in whole units, so that its amounts become
// ten-thousandths. Tables already converted are passed over, so a second run does not scale an
// amount twice.
void convertWholeUnitAmounts(const QString& path) {
    // A file of our own that nobody else has heard of yet: no presence lock.
    Connection c;
    c.path = path;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &c.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) raiseSqlite(c.db, rc);
    // This connection is not opened by connect(), so it registers the functions itself. The
    // rebuild calls orv_field() to read the old amounts, and the new columns' defaults may name
    // other functions of the layer.
    registerTextFunctions(c.db);
    registerValueFunctions(c.db);
    if (!c.hasMetadata()) return;
    std::vector<QString> tables;
    {
        // Names are collected and the statement ended before the first rebuild, which drops and
        // renames tables.
        Statement s = c.prepare(
            QStringLiteral("SELECT DISTINCT tbl FROM %1 WHERE type = %2")
                .arg(q(kFieldsMeta), QString::number(static_cast<int>(FieldType::Currency))));
        while (c.step(s)) tables.push_back(columnValue(s, 0, FieldType::Text).toString());
    }
    // The rows were written under the fields' rules, but for rows that were
    // there before a Required field came: they stay as they are.
    c.run(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    for (const QString& name : tables) {
        const TableDef* found = c.table(name);
        if (!found || isSystemName(found->name)) continue;
        // A copy, since the definition found belongs to the connection and forgetTables() runs at
        // the end of each turn.
        const TableDef def = *found;
        bool wholeUnits = false;
        for (const FieldDef& f : def.fields) {
            wholeUnits = wholeUnits ||
                         (f.type == FieldType::Currency && !c.scaledCurrency(def.name, f.name));
        }
        // One column in whole units is enough for the table to be rebuilt; rebuildTable() then
        // decides column by column, and amounts already in ten-thousandths are copied as they are.
        if (!wholeUnits) continue;
        Savepoint sp(c);
        rebuildTable(c, def, def.fields);
        sp.commit();
        c.forgetTables();
    }
    c.run(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
}

namespace {

// True when the file lies on a file system mounted read-only.
bool onReadOnlyMedium(const QString& path) {
    // A failing statvfs() counts as not read-only, so connect() does not fall back to reading the
    // file as unchanging on a mere guess.
    struct statvfs info {};
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    return ::statvfs(name.constData(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

// Opens the file read-write just long enough for SQLite to play back a hot
// journal. Returns SQLITE_OK when it was played back, SQLITE_READONLY_ROLLBACK
// when the file cannot be written here.
int rollBackHotJournal(const QString& path) {
    // Opening alone does not touch the file; it is the first read that makes SQLite look for a
    // journal and play it back. Reading the schema is enough for that.
    sqlite3* h = nullptr;
    int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(h, gBusyTimeoutMs);
        rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    // Closed on every path: SQLite can hand out a handle even when opening fails, and closing a
    // null one does nothing.
    sqlite3_close_v2(h);
    if (rc == SQLITE_OK) return SQLITE_OK;
    // The low byte is the primary result code. Busy and locked are returned as they are, so that
    // connect() reports a file in use instead of one it cannot read.
    const int base = rc & 0xFF;
    if (base == SQLITE_BUSY || base == SQLITE_LOCKED) return rc;
    return SQLITE_READONLY_ROLLBACK;
}

// Takes the presence lock, opens a handle, then proves by a real read that the file can be used,
// with one fallback for a left-over journal and one for read-only media. What still fails is
// turned into one of the layer's errors after the connection is closed.
std::shared_ptr<Connection> connect(const QString& path, int flags, OpenMode mode) {
    auto c = std::make_shared<Connection>();
    c->path = path;
    c->readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    // Taken before SQLite opens anything, so a file held by another user in a way that excludes
    // this mode is refused without being touched.
    if (!c->presence.acquire(path, mode == OpenMode::Exclusive ? PresenceLock::Kind::Exclusive
                                                               : PresenceLock::Kind::Shared)) {
        throw makeError(kFileInUse, path);
    }
    removeLeftovers(path);
    // Opens a handle and prepares it. c->db is set on success alone, and the settings are made
    // here rather than once below because each fallback opens a new handle that needs them again.
    auto attempt = [&](const QByteArray& name, int extra) {
        sqlite3* h = nullptr;
        // Each connection serves one thread at a time: SQLite need not lock its own calls.
        const int rc =
            sqlite3_open_v2(name.constData(), &h, flags | extra | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(h);
            return rc;
        }
        c->db = h;
        // The test for SQLITE_READONLY_ROLLBACK below needs extended codes: that code is 776, and
        // without them SQLite would return its low byte, 8, which is plain SQLITE_READONLY.
        sqlite3_extended_result_codes(h, 1);
        // A double-quoted word is a name, never a text: a misspelt field
        // must fail, not compare as its own name.
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite3_busy_timeout(h, gBusyTimeoutMs);
        registerTextFunctions(h);
        registerValueFunctions(h);
        return SQLITE_OK;
    };
    // Closes SQLite's handle only: the presence lock stays for the next attempt.
    auto closeHandle = [&] {
        sqlite3_close_v2(c->db);
        c->db = nullptr;
    };
    int rc = attempt(QFile::encodeName(path), 0);
    if (rc != SQLITE_OK) throw makeError(kInvalidPath, path);
    // SQLite opens lazily, so a file that is no database, is locked or has a journal to play back
    // shows itself only at this first read. In exclusive mode the locks taken by BEGIN EXCLUSIVE
    // are kept after COMMIT because of the locking mode set just before. A read-only connection
    // cannot take the write lock and just reads.
    auto probe = [&]() -> int {
        if (mode == OpenMode::Exclusive) {
            sqlite3_exec(c->db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        }
        const char* sql = (mode == OpenMode::Exclusive && !c->readOnly)
                              ? "BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_schema; COMMIT"
                              : "SELECT count(*) FROM sqlite_schema";
        const int r = sqlite3_exec(c->db, sql, nullptr, nullptr, nullptr);
        if (r != SQLITE_OK) sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return r;
    };
    rc = probe();
    if (rc == SQLITE_READONLY_ROLLBACK) {
        // A writer died inside a transaction: its journal must be played back
        // before the file can be read, which takes a read-write connection.
        closeHandle();
        rc = rollBackHotJournal(path);
        if (rc == SQLITE_OK && attempt(QFile::encodeName(path), 0) == SQLITE_OK) rc = probe();
        if (rc == SQLITE_READONLY_ROLLBACK) {
            c->close();
            throw makeError(kNotADatabase, path);
        }
    }
    if (rc != SQLITE_OK && c->readOnly && (rc & 0xFF) != SQLITE_NOTADB &&
        (rc & 0xFF) != SQLITE_BUSY && onReadOnlyMedium(path)) {
        // Read-only media refuse even the locks, and there the file cannot
        // change: it is read as it stands. Anywhere else that would ignore
        // what a crashed writer left half done.
        closeHandle();
        // The path is encoded as a URL because a ? or # in a file name would otherwise end it
        // early. With immutable=1 SQLite takes no locks and looks for no journal. If this attempt
        // fails to open, rc keeps the earlier error, which is then the one reported.
        const QByteArray uri =
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
        if (attempt(uri, SQLITE_OPEN_URI) == SQLITE_OK) rc = probe();
    }
    if (rc != SQLITE_OK) {
        // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
        // and 517 & 0xFF is 5, SQLITE_BUSY.
        const int base = rc & 0xFF;
        c->close();
        if (base == SQLITE_BUSY || base == SQLITE_LOCKED) throw makeError(kFileInUse, path);
        if (base == SQLITE_NOTADB || base == SQLITE_CORRUPT) throw makeError(kNotADatabase, path);
        throw makeError(kDiskError);
    }
    // Left out for a read-only connection, as changing the journal mode may write to the file.
    if (!c->readOnly) {
        // A rollback journal works on network shares, where a write-ahead log does not.
        sqlite3_exec(c->db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    return c;
}

}  // namespace

Database::Database() = default;
Database::~Database() { close(); }
Database::Database(Database&&) noexcept = default;
// Closes its own connection explicitly instead of just dropping the pointer, since the pointer is
// shared and another holder could keep the connection open. The test for self-assignment keeps an
// object from closing what it is about to take.
Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        c = std::move(other.c);
    }
    return *this;
}

void Database::setBusyTimeout(int milliseconds) { gBusyTimeoutMs = milliseconds; }

Database Database::create(const QString& path, const QString& /*locale*/) {
    if (path.trimmed().isEmpty()) throw makeError(kInvalidPath, path);
    // Creating never opens or replaces a file that is already there. The folder must exist too; it
    // is not made here.
    if (QFileInfo::exists(path)) throw makeError(kDatabaseExists);
    if (!QFileInfo(path).absoluteDir().exists()) throw makeError(kInvalidPath, path);
    Database db;
    db.c = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, OpenMode::Shared);
    db.c->ensureMetadata();
    return db;
}

// Existence is tested beforehand to tell a missing file from a bad path: SQLite's own failure to
// open would come out of connect() as kInvalidPath in both cases. No SQLITE_OPEN_CREATE is passed,
// so a file that vanishes in between is not made anew.
Database Database::open(const QString& path, OpenMode mode, bool readOnly) {
    if (path.trimmed().isEmpty()) throw makeError(kInvalidPath, path);
    const QFileInfo info(path);
    if (!info.exists()) throw makeError(kFileNotFound, path);
    if (info.isDir()) throw makeError(kInvalidPath, path);
    Database db;
    db.c = connect(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, mode);
    return db;
}

bool Database::isOpen() const { return c && c->db; }

// May be called again on a closed database. The connection is closed itself, not merely released,
// so others who share it find it closed as well.
void Database::close() {
    if (c) c->close();
    c.reset();
}

QString Database::path() const { return c ? c->path : QString(); }
bool Database::readOnly() const { return c && c->readOnly; }

sqlite3* Database::handle() const {
    if (!c) throw makeError(kObjectClosed);
    return c->handle();
}

// The way in for the other methods. The wait comes before the connection is handed out, because
// commit(waiting) may still be stepping its COMMIT on another thread, and the handle is opened
// without SQLite's own locking.
Connection& Database::connection() const {
    if (!c || !c->db) throw makeError(kObjectClosed);
    c->waitAside();
    return *c;
}

std::vector<TableDef> Database::tableDefs() const { return tables(true); }

std::vector<TableDef> Database::tablesFields() const { return tables(false); }

std::vector<TableDef> Database::tables(bool countRows) const {
    Connection& cn = connection();
    // The names are read to the end first, so that the listing is finished before each table is
    // looked up with statements of its own. A copy under the rebuild prefix is not listed.
    std::vector<QString> names;
    {
        Statement s = cn.prepare(QStringLiteral(
            "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name COLLATE NOCASE"));
        while (cn.step(s)) {
            names.push_back(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
        }
    }
    std::vector<TableDef> defs;
    for (const QString& name : names) {
        if (name.startsWith(QLatin1String("orv$rebuild"))) continue;
        defs.push_back(countRows ? tableDef(name) : tableFields(name));
    }
    return defs;
}

// Counting reads through the whole table, so its cost grows with the rows; tableFields() gives the
// same definition without the count.
TableDef Database::tableDef(const QString& name) const {
    Connection& cn = connection();
    TableDef result = tableFields(name);
    Statement s = cn.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(q(result.name)));
    result.recordCount = cn.step(s) ? sqlite3_column_int64(s, 0) : 0;
    return result;
}

bool Database::hasTable(const QString& name) const { return connection().table(name) != nullptr; }

void Database::createTable(const TableDef& def) {
    Connection& cn = connection();
    if (def.name.trimmed().isEmpty() || isSystemName(def.name)) throw makeError(kInvalidArgument);
    if (cn.table(def.name)) throw makeError(kTableExists, def.name);
    if (def.fields.empty()) throw makeError(kNoFieldDefined, def.name);
    std::vector<FieldDef> fields;
    std::set<QString> seen;
    int autoNumbers = 0;
    // Each field is normalized before the auto-numbers are counted, so the attribute on a type
    // that cannot carry it does not count. Names are compared in lower case: "Id" and "ID" are the
    // same field twice. All this happens before the savepoint, so refused arguments leave the file
    // untouched.
    for (const FieldDef& f : def.fields) {
        fields.push_back(normalized(f));
        if (!seen.insert(f.name.toLower()).second) throw makeError(kFieldDefinedTwice);
        if (isAutoNumber(fields.back()) && ++autoNumbers > 1) throw makeError(kInvalidArgument);
    }
    Savepoint sp(cn);
    cn.ensureMetadata();
    createTableSql(cn, def.name, fields);
    {
        Statement s = cn.prepare(
            QStringLiteral("INSERT OR REPLACE INTO %1 (name, attributes, created, updated) "
                           "VALUES (?, ?, ?, ?)")
                .arg(q(kTablesMeta)));
        bindValue(s, 1, Value(def.name));
        // The system flag is masked out, so a table made here is not recorded as a system object
        // even if the caller's definition says so.
        sqlite3_bind_int64(s, 2, def.attributes & ~kSystemObject);
        bindValue(s, 3, Value(nowText()));
        bindValue(s, 4, Value(nowText()));
        cn.step(s);
    }
    // Field rows left under this name, say by a table dropped with plain SQL, would otherwise
    // describe fields the new table does not have.
    cn.run(
        QStringLiteral("DELETE FROM %1 WHERE tbl = %2").arg(q(kFieldsMeta), quoteText(def.name)));
    for (const FieldDef& f : fields) writeFieldMeta(cn, def.name, f);
    sp.commit();
    cn.forgetTables();
}

void Database::deleteTable(const QString& name) {
    Connection& cn = connection();
    // The name as stored, not as the caller spelt it: the metadata rows are found by exact
    // comparison.
    const QString actual = userTable(cn, name).name;
    Savepoint sp(cn);
    cn.run(QStringLiteral("DROP TABLE %1").arg(q(actual)));
    // A file whose tables were made by plain SQL may have no metadata tables, and a DELETE on them
    // would fail.
    if (cn.hasMetadata()) {
        cn.run(QStringLiteral("DELETE FROM %1 WHERE name = %2")
                   .arg(q(kTablesMeta), quoteText(actual)));
        cn.run(
            QStringLiteral("DELETE FROM %1 WHERE tbl = %2").arg(q(kFieldsMeta), quoteText(actual)));
    }
    sp.commit();
    cn.forgetTables();
}

void Database::renameTable(const QString& oldName, const QString& newName) {
    Connection& cn = connection();
    const QString actual = userTable(cn, oldName).name;
    if (newName.trimmed().isEmpty() || isSystemName(newName)) throw makeError(kInvalidArgument);
    // For a change of case alone the name is already taken by the table itself, so the test for an
    // existing table is skipped. SQLite would refuse the direct rename for the same reason, hence
    // the two steps: "orders" to orv$rebuild_name, then to "Orders".
    const bool caseOnly = actual.compare(newName, Qt::CaseInsensitive) == 0;
    if (!caseOnly && cn.table(newName)) throw makeError(kTableExists, newName);
    Savepoint sp(cn);
    cn.ensureMetadata();
    if (caseOnly) {
        cn.run(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                   .arg(q(actual), q(QStringLiteral("orv$rebuild_name"))));
        cn.run(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                   .arg(q(QStringLiteral("orv$rebuild_name")), q(newName)));
    } else {
        cn.run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(actual), q(newName)));
    }
    cn.run(QStringLiteral("UPDATE %1 SET name = %2 WHERE name = %3")
               .arg(q(kTablesMeta), quoteText(newName), quoteText(actual)));
    cn.run(QStringLiteral("UPDATE %1 SET tbl = %2 WHERE tbl = %3")
               .arg(q(kFieldsMeta), quoteText(newName), quoteText(actual)));
    touchTable(cn, newName);
    sp.commit();
    cn.forgetTables();
}

// Adds the column in place where SQLite can and through rebuildTable() otherwise, then records it.
// The definition is copied because it is still needed after the table has changed.
void Database::appendField(const QString& table, const FieldDef& field) {
    Connection& cn = connection();
    const TableDef def = userTable(cn, table);
    if (def.field(field.name)) throw makeError(kFieldDefinedTwice);
    const FieldDef f = normalized(field);
    bool hasAuto = false;
    for (const FieldDef& e : def.fields) hasAuto = hasAuto || isAutoNumber(e);
    if (isAutoNumber(f) && hasAuto) throw makeError(kInvalidArgument);
    Savepoint sp(cn);
    cn.ensureMetadata();
    // Existing fields may lack metadata (tables made by plain SQL): record them as read.
    for (const FieldDef& e : def.fields) writeFieldMeta(cn, def.name, e);
    // SQLite adds a column in place only with a constant default and rules
    // that the rows already there meet; otherwise the table is built again.
    const QString defaultText = defaultSql(f).value_or(QString());
    // Relies on defaultSql() putting computed defaults, and no others, in parentheses.
    const bool computedDefault = defaultText.startsWith(QLatin1Char('('));
    bool hasRows = false;
    {
        // EXISTS stops at the first row, so this stays quick on a large table.
        Statement s =
            cn.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(q(def.name)));
        hasRows = cn.step(s) && sqlite3_column_int(s, 0) != 0;
    }
    // SQLite cannot add a primary key column at all, so an auto-number means a rebuild even for an
    // empty table. A computed default or a required field is a problem only when there are rows:
    // those rows would need a value for the default, and their Null would break the rule.
    if (isAutoNumber(f) || (hasRows && (computedDefault || f.required))) {
        std::vector<FieldDef> fields = def.fields;
        fields.push_back(f);
        // The last argument gives Null in the new field to the rows already there, except for an
        // auto-number, where the rows must get their numbers.
        rebuildTable(cn, def, fields, !isAutoNumber(f));
    } else {
        cn.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(def.name), columnSql(f)));
    }
    writeFieldMeta(cn, def.name, f);
    // A table made by plain SQL has no row of its own yet. An existing row is left alone, which
    // keeps its creation time, and touchTable() then sets the time of change.
    cn.run(QStringLiteral("INSERT OR IGNORE INTO %1 (name, attributes, created, updated) "
                          "VALUES (%2, 0, %3, %3)")
               .arg(q(kTablesMeta), quoteText(def.name), quoteText(nowText())));
    touchTable(cn, def.name);
    sp.commit();
    cn.forgetTables();
}

void Database::deleteField(const QString& table, const QString& field) {
    Connection& cn = connection();
    const TableDef def = userTable(cn, table);
    const FieldDef* f = def.field(field);
    if (!f) throw makeError(kItemNotFound);
    // A table must keep at least one column, so its last field cannot be taken out.
    if (def.fields.size() == 1) throw makeError(kInvalidArgument);
    const FieldDef removed = *f;
    Savepoint sp(cn);
    cn.ensureMetadata();
    // SQLite cannot drop a primary key column, which an auto-number is, so the table is built
    // again from the remaining fields. The rows then get new rowids in their old order.
    if (isAutoNumber(removed)) {
        std::vector<FieldDef> fields;
        for (const FieldDef& e : def.fields) {
            if (e.name.compare(removed.name, Qt::CaseInsensitive) != 0) fields.push_back(e);
        }
        rebuildTable(cn, def, fields);
    } else {
        cn.run(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(q(def.name), q(removed.name)));
    }
    cn.run(QStringLiteral("DELETE FROM %1 WHERE tbl = %2 AND name = %3")
               .arg(q(kFieldsMeta), quoteText(def.name), quoteText(removed.name)));
    touchTable(cn, def.name);
    sp.commit();
    cn.forgetTables();
}

// Runs one statement to its end; rows it returns are passed over. The result is SQLite's count for
// the latest INSERT, UPDATE or DELETE on this connection.
qint64 Database::execute(const QString& sql, const std::vector<Value>& params) {
    Connection& cn = connection();
    const QString translated = cn.translate(sql);
    {
        Statement s = cn.prepare(translated);
        bindParameters(s, params);
        while (cn.step(s)) {
        }
        // Counted once the statement has run through; one that throws does not get here.
        ++cn.localChanges;
    }
    const QStringView text = QStringView(translated).trimmed();
    // A statement that changes the structure makes the known definitions stale. The translated
    // text is tested, without regard to case or surrounding blanks.
    for (const char* verb : {"create ", "alter ", "drop "}) {
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive)) cn.forgetTables();
    }
    return sqlite3_changes64(cn.db);
}

// Hands over the first column of each row; further columns are read but not passed on.
void Database::readTexts(const QString& sql, const std::function<void(const QString&)>& row) {
    readTextRows(sql, [&row](std::span<const QString> textes) { row(textes[0]); });
}

// The texts passed to the callback are reused for the next row, so the span holds only during the
// call and a callback that keeps values must copy them. Null arrives as a null QString, an empty
// text as an empty one that is not null.
void Database::readTextRows(const QString& sql,
                            const std::function<void(std::span<const QString>)>& row) {
    Connection& cn = connection();
    Statement s = cn.prepare(cn.translate(sql));
    const int colonnes = sqlite3_column_count(s);
    // Found once per statement from the declared types. Such a column holds an integer in
    // ten-thousandths, so its text must come from the converted value: 15000 is to be read as 1.5.
    std::vector<bool> amounts(static_cast<size_t>(colonnes));
    for (int k = 0; k < colonnes; ++k)
        amounts[static_cast<size_t>(k)] = isScaledCurrencyType(sqlite3_column_decltype(s, k));
    std::vector<QString> textes(static_cast<size_t>(colonnes));
    while (cn.step(s)) {
        for (int k = 0; k < colonnes; ++k) {
            QString& texte = textes[static_cast<size_t>(k)];
            if (amounts[static_cast<size_t>(k)]) {
                texte = sqlite3_column_type(s, k) == SQLITE_NULL
                            ? QString()
                            : columnValue(s, k, FieldType::Currency).toString();
                continue;
            }
            // No text is Null, or an empty blob, which is not Null.
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, k))) {
                // The length is asked for after the text, because sqlite3_column_text() may
                // convert the value and the length must be that of the converted form.
                texte = QString::fromUtf8(text, sqlite3_column_bytes(s, k));
            } else {
                texte = sqlite3_column_type(s, k) == SQLITE_NULL ? QString()
                                                                 : QString(QLatin1StringView(""));
            }
        }
        row(textes);
    }
}

// The outermost level is a real transaction and the levels inside are savepoints named after the
// depth they start from: BEGIN, then orv_tx1, then orv_tx2. The depth goes up after the statement
// has succeeded, so a refused BEGIN leaves it as it was.
void Database::begin() {
    Connection& cn = connection();
    if (cn.transactionDepth == 0) ++cn.transactionSerial;
    cn.run(cn.transactionDepth == 0
               ? QStringLiteral("BEGIN")
               : QStringLiteral("SAVEPOINT orv_tx%1").arg(cn.transactionDepth));
    ++cn.transactionDepth;
}

void Database::commit() {
    Connection& cn = connection();
    if (cn.transactionDepth == 0) throw makeError(kNoTransaction);
    // The depth after this commit, which is also the number in the savepoint's name: at depth 2 it
    // is 1, and orv_tx1 is released. Releasing merges the changes into the level outside; only the
    // COMMIT at depth 1 makes them lasting.
    const int inner = cn.transactionDepth - 1;
    // The depth drops only once SQLite has let the transaction go: a refused
    // COMMIT (another user reading) leaves it open, to be retried or undone.
    try {
        cn.run(inner == 0 ? QStringLiteral("COMMIT")
                          : QStringLiteral("RELEASE orv_tx%1").arg(inner));
    } catch (...) {
        cn.syncTransactionDepth();
        throw;
    }
    cn.transactionDepth = inner;
}

void Database::commit(const Waiting& waiting) {
    Connection& cn = connection();
    // Only the outermost COMMIT waits for the disk. An inner level is just a RELEASE, and depth 0
    // gets its kNoTransaction from the plain commit().
    if (cn.transactionDepth != 1) {
        commit();
        return;
    }
    // The engine's writes and its waits for the disk on a thread of their
    // own; this one does nothing with the connection until they end.
    Statement s = cn.prepare(QStringLiteral("COMMIT"));
    // The thread gets the bare pointer; the Statement stays here and outlives the thread, which is
    // joined before this method ends.
    sqlite3_stmt* instruction = s;
    std::packaged_task<int()> travail([instruction] { return sqlite3_step(instruction); });
    const std::shared_future<int> fin = travail.get_future().share();
    std::thread fil(std::move(travail));
    // Published so that connection() can make other calls wait while the COMMIT runs.
    cn.aside = fin;
    // A waiting that throws still leaves the state as the commit ended.
    std::exception_ptr interrompue;
    // The callback is given a function that tells, without blocking, whether the COMMIT has ended.
    // It may return before that; the join below waits for the rest.
    try {
        waiting(
            [&fin] { return fin.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    } catch (...) {
        // Kept for later because the thread must be joined first: destroying a thread that is
        // still joinable ends the program.
        interrompue = std::current_exception();
    }
    fil.join();
    cn.aside = {};
    const int rc = fin.get();
    if (rc == SQLITE_DONE) {
        cn.transactionDepth = 0;
    } else {
        // Refused (another user reading): still open, as commit() leaves it.
        cn.syncTransactionDepth();
    }
    // What the callback threw goes before a failure of the COMMIT. So an exception from here does
    // not mean the transaction is still open; transactionDepth tells, and it has been set by now.
    if (interrompue) std::rethrow_exception(interrompue);
    if (rc != SQLITE_DONE) cn.fail(rc);
}

void Database::rollback() {
    Connection& cn = connection();
    if (cn.transactionDepth == 0) throw makeError(kNoTransaction);
    const int inner = cn.transactionDepth - 1;
    // Both are done before the rollback runs and so hold even if it fails: rows and table
    // definitions read inside the transaction may no longer be true.
    ++cn.localChanges;
    cn.forgetTables();
    try {
        if (inner == 0) {
            cn.run(QStringLiteral("ROLLBACK"));
        } else {
            // ROLLBACK TO undoes the changes but leaves the savepoint itself in place, so it must
            // be released as well. Otherwise the next begin() at this depth would add a second one
            // of the same name.
            cn.run(QStringLiteral("ROLLBACK TO orv_tx%1").arg(inner));
            cn.run(QStringLiteral("RELEASE orv_tx%1").arg(inner));
        }
    } catch (...) {
        cn.syncTransactionDepth();
        throw;
    }
    cn.transactionDepth = inner;
}

int Database::transactionDepth() const { return connection().transactionDepth; }

// The depth is noted after begin(), so it is this transaction's own level: 1 for an outermost one,
// 2 for one directly inside it.
Transaction::Transaction(Database& base) : base_(base) {
    base_.begin();
    depth_ = base_.transactionDepth();
}

// Does nothing after a commit() or rollback() of its own, or once the database is closed.
// Otherwise it undoes from the innermost level outwards: with its own level 1 and another left
// open at 2, it rolls back twice. Each successful turn lowers the depth by one, and a failure ends
// the loop, since a destructor must not throw.
Transaction::~Transaction() {
    if (!active_ || !base_.isOpen()) return;
    try {
        // This transaction's level and any left open inside it; nothing when
        // someone undid it already.
        while (base_.transactionDepth() >= depth_) base_.rollback();
    } catch (const platform::Error&) {
        // Leaving by scope or by an exception: there is no one to tell.
    }
}

void Transaction::commit() {
    if (!active_) throw makeError(kNoTransaction);
    base_.commit();
    // Cleared only after the commit has succeeded. If it is refused, the caller may try again, and
    // otherwise the destructor undoes the changes.
    active_ = false;
}

void Transaction::commit(const Database::Waiting& waiting) {
    if (!active_) throw makeError(kNoTransaction);
    // If this throws though the COMMIT went through, active_ stays set, but the destructor finds
    // the depth at 0, below its own level, and undoes nothing.
    base_.commit(waiting);
    active_ = false;
}

void Transaction::rollback() {
    if (!active_) throw makeError(kNoTransaction);
    // Cleared before the rollback, the other way round from commit(): if the rollback fails, the
    // destructor does not try it again.
    active_ = false;
    base_.rollback();
}

}  // namespace platform::db
