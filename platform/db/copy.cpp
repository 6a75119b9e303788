// Rows copied from a table of another database: one INSERT … SELECT over the
// other file attached to this connection where both files allow it, row by
// row through a record set otherwise. Either way a value arrives as reading
// it from the source and binding it here gives it. Copies take the tables'
// fields without counting their rows.

#include <QFileInfo>
#include <QScopeGuard>
#include <cmath>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/insert.h"
#include "platform/db/sqltext.h"

namespace platform::db {

namespace {

const QString kSourceSchema = QStringLiteral("orv$copy_source");
const QString kKeyTable = QStringLiteral("orv$copy_keys");
constexpr const char* kCopyFunction = "orv_copy_value";

// orv_copy_value(type, value, scaled): what a record set reads from a field
// of that type, as a statement writes it into a field of the same type (for
// Currency, `scaled` tells whether the source keeps ten-thousandths; the
// target always does). A value that does not fit its type stays as it is
// stored.
void copyValue(sqlite3_context* context, int /*count*/, sqlite3_value** args) {
    const auto type = static_cast<FieldType>(sqlite3_value_int(args[0]));
    sqlite3_value* v = args[1];
    const int storage = sqlite3_value_type(v);
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    if (type == FieldType::Currency && storage != SQLITE_NULL) {
        if (storage == SQLITE_INTEGER && sqlite3_value_int(args[2]) != 0) {
            sqlite3_result_value(context, v);
            return;
        }
        // Whole units, a floating amount, or text the field reads as one.
        try {
            Value amount;
            if (storage == SQLITE_INTEGER) {
                amount = Value(static_cast<qint64>(sqlite3_value_int64(v)));
            } else if (storage == SQLITE_FLOAT) {
                amount = Value(sqlite3_value_double(v));
            } else {
                amount = Value(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
            }
            sqlite3_result_int64(context, Value::convert(amount, FieldType::Currency).toCurrency());
        } catch (const platform::Error& e) {
            const QByteArray message = "orv" + QByteArray::number(e.number()) + ':';
            sqlite3_result_error(context, message.constData(), static_cast<int>(message.size()));
        }
        return;
    }
    switch (type) {
        case FieldType::Boolean:
            if (number) {
                sqlite3_result_int(context, sqlite3_value_double(v) != 0 ? -1 : 0);
                return;
            }
            break;
        case FieldType::Byte:
        case FieldType::Integer:
            if (storage == SQLITE_INTEGER) {
                sqlite3_result_int(context, sqlite3_value_int(v));
                return;
            }
            break;
        case FieldType::Long:
            break;
        case FieldType::Currency:
            break;
        case FieldType::Single:
            if (number) {
                sqlite3_result_double(context, static_cast<float>(sqlite3_value_double(v)));
                return;
            }
            break;
        case FieldType::Double:
            if (number) {
                sqlite3_result_double(context, sqlite3_value_double(v));
                return;
            }
            break;
        case FieldType::Date:
            if (storage == SQLITE_TEXT) {
                const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(v));
                const int length = sqlite3_value_bytes(v);
                // Text in the stored form is written back as it is.
                if (parseStorageDate(chars, length)) break;
                const std::optional<qint64> ms = parseDateMs(QString::fromUtf8(chars, length));
                if (ms) {
                    char out[kDateStorageLength];
                    if (dateStorageChars(*ms, out)) {
                        sqlite3_result_text(context, out, kDateStorageLength, SQLITE_TRANSIENT);
                    } else {
                        const QByteArray t = dateStorageText(*ms).toLatin1();
                        sqlite3_result_text(context, t.constData(), static_cast<int>(t.size()),
                                            SQLITE_TRANSIENT);
                    }
                    return;
                }
            }
            break;
        case FieldType::Text:
        case FieldType::Memo:
            if (storage != SQLITE_NULL) {
                const auto* chars = sqlite3_value_text(v);
                sqlite3_result_text(context, reinterpret_cast<const char*>(chars),
                                    sqlite3_value_bytes(v), SQLITE_TRANSIENT);
                return;
            }
            break;
    }
    sqlite3_result_value(context, v);
}

// The source column as the target receives it. Where both fields have one of
// these types the column goes as it is: the target column's affinity turns it
// into what binding the value read would store (the layer never writes
// blobs), and a value of another kind fails the target's rules, as writing
// it through a statement converts it: the rows then go one by one. The other
// types need the conversion.
QString copiedColumn(const FieldDef& from, const FieldDef& to, const QString& column,
                     bool scaledSource) {
    switch (from.type) {
        case FieldType::Text:
        case FieldType::Memo:
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Double:
            if (from.type == to.type) return column;
            break;
        default:
            break;
    }
    return QStringLiteral("%1(%2, %3, %4)")
        .arg(QLatin1String(kCopyFunction), QString::number(static_cast<int>(from.type)), column,
             QString::number(scaledSource ? 1 : 0));
}

// A statement of SQLite's own, finalized by scope (one-off text that the
// connection's cache would only keep).
class OwnStatement {
  public:
    OwnStatement(sqlite3* h, const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        const int rc =
            sqlite3_prepare_v2(h, utf8.constData(), static_cast<int>(utf8.size()), &s_, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(s_);
            raiseSqlite(h, rc);
        }
    }
    ~OwnStatement() { sqlite3_finalize(s_); }
    OwnStatement(const OwnStatement&) = delete;
    OwnStatement& operator=(const OwnStatement&) = delete;
    operator sqlite3_stmt*() const { return s_; }

  private:
    sqlite3_stmt* s_ = nullptr;
};

bool attached(sqlite3* h) {
    OwnStatement s(h, QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name = ?"));
    bindValue(s, 1, Value(kSourceSchema));
    return sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) > 0;
}

void detach(sqlite3* h) {
    if (!attached(h)) return;
    const QByteArray sql =
        (QStringLiteral("DETACH DATABASE ") + quoteSqliteIdentifier(kSourceSchema)).toUtf8();
    sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
}

// The source file, when another connection may read it beside the source's
// own: nothing uncommitted in it, no lock kept for writing, a file of its own.
QString attachableFile(Database& source, Database& target) {
    sqlite3* s = source.handle();
    sqlite3* t = target.handle();
    if (!sqlite3_get_autocommit(s) || !sqlite3_get_autocommit(t)) return {};
    if (source.transactionDepth() > 0 || target.transactionDepth() > 0) return {};
    const char* file = sqlite3_db_filename(s, "main");
    if (!file || !*file || sqlite3_uri_boolean(file, "immutable", 0)) return {};
    {
        OwnStatement mode(s, QStringLiteral("PRAGMA main.locking_mode"));
        if (sqlite3_step(mode) == SQLITE_ROW && !source.readOnly() &&
            qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "exclusive") ==
                0) {
            return {};
        }
    }
    const QString path = QString::fromUtf8(file);
    const char* own = sqlite3_db_filename(t, "main");
    if (own && *own) {
        const QString ownPath = QString::fromUtf8(own);
        if (ownPath == path ||
            QFileInfo(ownPath).canonicalFilePath() == QFileInfo(path).canonicalFilePath()) {
            return {};
        }
    }
    return path;
}

}  // namespace

TableDef Database::tableFields(const QString& name) const {
    const TableDef* def = connection().table(name);
    if (!def) throw makeError(kItemNotFound);
    return *def;
}

void Database::copyRows(Database& source, const QString& sourceTable, const QString& table,
                        RowCopy& copy) {
    copy.copied = 0;
    Connection& cn = connection();
    const TableDef from = source.tableFields(sourceTable);
    const TableDef to = tableFields(table);
    if (from.fields.size() != to.fields.size()) throw makeError(kInvalidArgument);
    const QString condition = copy.condition.trimmed();

    QString file = attachableFile(source, *this);
    for (const FieldDef& f : to.fields) {
        // Whole units are written as statements bind amounts: row by row.
        if (f.type == FieldType::Currency && !cn.scaledCurrency(to.name, f.name)) file.clear();
    }
    if (!file.isEmpty()) {
        try {
            QString where;
            if (!condition.isEmpty()) {
                // The condition is the source's to read, as its record sets read it.
                std::vector<qint64> keys;
                for (const Value& k : source.queryColumn(
                         QStringLiteral("select rowid from ") + quoteIdentifier(from.name) +
                         QStringLiteral(" where (") + condition + QLatin1Char(')'))) {
                    keys.push_back(k.toLong());
                }
                fillKeyTable(kKeyTable, keys);
                where = QStringLiteral(" WHERE rowid IN (SELECT ref FROM temp.%1)")
                            .arg(quoteSqliteIdentifier(kKeyTable));
            }
            sqlite3* h = cn.handle();
            const int functionRc = sqlite3_create_function_v2(
                h, kCopyFunction, 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                nullptr, copyValue, nullptr, nullptr, nullptr);
            if (functionRc != SQLITE_OK) raiseSqlite(h, functionRc);
            detach(h);
            {
                OwnStatement attach(h, QStringLiteral("ATTACH DATABASE ? AS ") +
                                           quoteSqliteIdentifier(kSourceSchema));
                bindValue(attach, 1, Value(file));
                cn.step(attach);
            }
            const auto detachAtEnd = qScopeGuard([&] {
                detach(h);
                if (condition.isEmpty()) return;
                try {
                    fillKeyTable(kKeyTable, {});
                } catch (const platform::Error&) {
                    // Only memory: the table goes with the connection.
                }
            });

            const QString origin = quoteSqliteIdentifier(kSourceSchema) + QLatin1Char('.') +
                                   quoteSqliteIdentifier(from.name);
            QStringList names, columns;
            for (size_t j = 0; j < to.fields.size(); ++j) {
                const FieldDef& f = from.fields[j];
                names << quoteSqliteIdentifier(to.fields[j].name);
                columns << copiedColumn(f, to.fields[j], quoteSqliteIdentifier(f.name),
                                        source.connection().scaledCurrency(from.name, f.name));
            }
            QString sql = QStringLiteral(
                              "INSERT INTO main.%1 (%2) SELECT %3 FROM %4%5 "
                              "ORDER BY %4.rowid")
                              .arg(quoteSqliteIdentifier(to.name), names.join(QLatin1String(", ")),
                                   columns.join(QLatin1String(", ")), origin, where);
            if (copy.limit > 0) sql += QStringLiteral(" LIMIT %1").arg(copy.limit);
            Transaction transaction(*this);
            qint64 copied = 0;
            {
                OwnStatement insert(h, sql);
                ++cn.localChanges;
                cn.step(insert);
                copied = sqlite3_changes64(h);
            }
            transaction.commit();
            copy.copied = copied;
            return;
        } catch (const platform::Error&) {
            // Undone whole: the rows again one by one, which stop where
            // writing them fails and raise what that gives.
        }
    }

    const QString query = condition.isEmpty()
                              ? from.name
                              : QStringLiteral("select * from %1 where (%2) order by rowid")
                                    .arg(quoteIdentifier(from.name), condition);
    Recordset rows = source.openRecordset(query, RecordsetType::Snapshot);
    const QString insert = insertStatement(to);
    std::vector<Value> values(to.fields.size());
    Transaction transaction(*this);
    qint64 copied = 0;
    try {
        while (!rows.eof() && (copy.limit <= 0 || copied < copy.limit)) {
            for (size_t j = 0; j < values.size(); ++j) values[j] = rows.field(static_cast<int>(j));
            execute(insert, values);
            ++copied;
            rows.moveNext();
        }
    } catch (...) {
        if (copy.keepCopiedOnFailure) {
            try {
                transaction.commit();
                copy.copied = copied;
            } catch (const platform::Error&) {
                // Nothing kept: the failure stands as it is.
            }
        }
        throw;
    }
    transaction.commit();
    copy.copied = copied;
}

}  // namespace platform::db
