// Work on many rows at once: a column read by one statement, one statement
// run for many sets of values, a temporary table of keys, and indexes.

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"

namespace platform::db {

std::vector<Value> Database::queryColumn(const QString& sql, const std::vector<Value>& params) {
    Connection& cn = connection();
    Statement s = cn.prepare(translateSql(sql));
    bindParameters(s, params);
    if (sqlite3_column_count(s) < 1) throw makeError(kInvalidArgument);
    // A column of a table takes its type from its declaration; an expression
    // keeps what SQLite gives.
    const char* declared = sqlite3_column_decltype(s, 0);
    const FieldType type =
        declared ? typeFromDeclared(QString::fromUtf8(declared)) : FieldType::Text;
    std::vector<Value> values;
    while (cn.step(s)) {
        if (declared) {
            values.push_back(columnValue(s, 0, type));
            continue;
        }
        switch (sqlite3_column_type(s, 0)) {
            case SQLITE_INTEGER:
                values.emplace_back(static_cast<qint64>(sqlite3_column_int64(s, 0)));
                break;
            case SQLITE_FLOAT:
                values.emplace_back(sqlite3_column_double(s, 0));
                break;
            case SQLITE_NULL:
                values.push_back(Value());
                break;
            default:
                values.push_back(columnValue(s, 0, FieldType::Text));
                break;
        }
    }
    return values;
}

qint64 Database::executeBatch(const QString& sql, const std::vector<std::vector<Value>>& rows) {
    Connection& cn = connection();
    const QString translated = translateSql(sql);
    qint64 affected = 0;
    Savepoint sp(cn);
    {
        Statement s = cn.prepare(translated);
        for (const std::vector<Value>& row : rows) {
            bindParameters(s, row);
            while (cn.step(s)) {
            }
            affected += sqlite3_changes64(cn.db);
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    }
    ++cn.localChanges;
    sp.commit();
    return affected;
}

void Database::fillKeyTable(const QString& name, const std::vector<qint64>& keys) {
    if (!name.startsWith(QLatin1String("orv$"))) throw makeError(kInvalidArgument);
    Connection& cn = connection();
    const QString t = QStringLiteral("temp.") + quoteSqliteIdentifier(name);
    cn.run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (ref INTEGER PRIMARY KEY)")
               .arg(quoteSqliteIdentifier(name)));
    Savepoint sp(cn);
    cn.run(QStringLiteral("DELETE FROM %1").arg(t));
    {
        Statement s =
            cn.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (ref) VALUES (?)").arg(t));
        for (const qint64 key : keys) {
            sqlite3_bind_int64(s, 1, key);
            cn.step(s);
            sqlite3_reset(s);
        }
    }
    sp.commit();
}

void Database::ensureIndex(const QString& table, const QString& field) {
    Connection& cn = connection();
    const TableDef* def = cn.table(table);
    if (!def) throw makeError(kItemNotFound);
    const FieldDef* f = def->field(field);
    if (!f) throw makeError(kItemNotFound);
    const QString tableName = def->name;
    const QString fieldName = f->name;
    std::vector<QString> indexes;
    {
        Statement s = cn.prepare(QStringLiteral("SELECT name FROM pragma_index_list(?)"));
        bindValue(s, 1, Value(tableName));
        while (cn.step(s)) {
            indexes.push_back(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
        }
    }
    for (const QString& index : indexes) {
        Statement s =
            cn.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) WHERE seqno = 0"));
        bindValue(s, 1, Value(index));
        if (cn.step(s) && fieldName.compare(QString::fromUtf8(reinterpret_cast<const char*>(
                                                sqlite3_column_text(s, 0))),
                                            Qt::CaseInsensitive) == 0) {
            return;
        }
    }
    // Index names are unique in the file and stay with a renamed table, so a
    // free one is looked for.
    const QString base = QStringLiteral("orv$index_") + tableName + QLatin1Char('_') + fieldName;
    QString name = base;
    for (int n = 2;; ++n) {
        Statement s =
            cn.prepare(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = ?"));
        bindValue(s, 1, Value(name));
        if (!cn.step(s) || sqlite3_column_int(s, 0) == 0) break;
        name = base + QLatin1Char('_') + QString::number(n);
    }
    cn.run(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
               .arg(quoteSqliteIdentifier(name), quoteSqliteIdentifier(tableName),
                    quoteSqliteIdentifier(fieldName)));
}

}  // namespace platform::db
