// Work on many rows at once: a column read by one statement, one statement
// run for many sets of values, a temporary table of keys, and indexes.

#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"

namespace platform::db {

// Returns the first column of each row and ignores further columns; a query without rows gives an
// empty vector.
std::vector<Value> Database::queryColumn(const QString& sql, const std::vector<Value>& params) {
    Connection& cn = connection();
    Statement s = cn.prepare(cn.translate(sql));
    bindParameters(s, params);
    // A statement without result columns, such as an UPDATE, is refused here before its first
    // step, so it has changed nothing.
    if (sqlite3_column_count(s) < 1) throw makeError(kInvalidArgument);
    // A column of a table takes its type from its declaration; an expression
    // keeps what SQLite gives.
    const char* declared = sqlite3_column_decltype(s, 0);
    // For an expression such as count(*) SQLite has no declared type; the Text given then is not
    // used, since the switch below decides row by row.
    const FieldType type =
        declared ? typeFromDeclared(QString::fromUtf8(declared)) : FieldType::Text;
    std::vector<Value> values;
    while (cn.step(s)) {
        if (declared) {
            values.push_back(columnValue(s, 0, type));
            continue;
        }
        // The storage class is asked again for each row, because one expression can give an
        // integer on one row and NULL on the next.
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

// Prepares the statement once and runs it for each set of values inside one savepoint, whose
// commit is reached only when all the sets have gone through.
qint64 Database::executeBatch(const QString& sql, const std::vector<std::vector<Value>>& rows) {
    Connection& cn = connection();
    const QString translated = cn.translate(sql);
    qint64 affected = 0;
    Savepoint sp(cn);
    {
        Statement s = cn.prepare(translated);
        for (const std::vector<Value>& row : rows) {
            bindParameters(s, row);
            // Stepped to the end, since one set of values may also return rows; these are dropped.
            while (cn.step(s)) {
            }
            // SQLite gives the count of the last INSERT, UPDATE or DELETE, so the total is meant
            // for such statements: three sets changing 2, 0 and 1 rows return 3.
            affected += sqlite3_changes64(cn.db);
            // SQLite refuses new values on a statement that has been stepped and not reset.
            // Clearing the bindings then makes a parameter left unbound NULL instead of the
            // previous row's value.
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    }
    ++cn.localChanges;
    sp.commit();
    return affected;
}

// Replaces the whole content of a temporary key table: keys 5, 5 and 7 leave the rows 5 and 7, and
// an empty list leaves an empty table.
void Database::fillKeyTable(const QString& name, const std::vector<qint64>& keys) {
    // The required prefix, matched with its case, keeps the DELETE below away from tables of other
    // names.
    if (!name.startsWith(QLatin1String("orv$"))) throw makeError(kInvalidArgument);
    Connection& cn = connection();
    // The temp qualifier makes the DELETE and INSERT reach the temporary table even if the file
    // holds a table of the same name.
    const QString t = QStringLiteral("temp.") + quoteSqliteIdentifier(name);
    // The temporary table lasts as long as the connection, so a later call finds it with its
    // former keys; hence the DELETE that follows.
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

namespace {

// Index names are unique in the file and stay with a renamed table: the
// first of base, base_2, base_3 … that no object of the file has.
QString freeIndexName(Connection& cn, const QString& base) {
    QString name = base;
    // Numbering starts at 2 because the bare base counts as the first: with base and base_2 taken,
    // the third pass returns base_3.
    for (int n = 2;; ++n) {
        Statement s =
            cn.prepare(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = ?"));
        bindValue(s, 1, Value(name));
        if (!cn.step(s) || sqlite3_column_int(s, 0) == 0) return name;
        name = base + QLatin1Char('_') + QString::number(n);
    }
}

}  // namespace

// Creates a plain index only when no index of the table starts with the field; one made for
// sorting or by a constraint counts too.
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
        // Only the leading column counts: an index on (Titre, Annee) serves a search on Titre but
        // not one on Annee alone. A leading expression has a NULL name, which reads as empty and
        // matches no field.
        Statement s =
            cn.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) WHERE seqno = 0"));
        bindValue(s, 1, Value(index));
        if (cn.step(s) && fieldName.compare(QString::fromUtf8(reinterpret_cast<const char*>(
                                                sqlite3_column_text(s, 0))),
                                            Qt::CaseInsensitive) == 0) {
            return;
        }
    }
    // Table Livres and field Titre give orv$index_Livres_Titre. The name may already be held by an
    // index of a table since renamed, so a free one is looked for.
    const QString base = QStringLiteral("orv$index_") + tableName + QLatin1Char('_') + fieldName;
    const QString name = freeIndexName(cn, base);
    cn.run(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
               .arg(quoteSqliteIdentifier(name), quoteSqliteIdentifier(tableName),
                    quoteSqliteIdentifier(fieldName)));
}

namespace {

// This prefix is the only mark of a sort index: if it changed, indexes already in a file would no
// longer be found, replaced or dropped.
constexpr const char* kSortIndexPrefix = "orv$sort_";

// A sort index of a table: its name and its columns in order, each
// followed by " DESC" when the index holds it in descending order.
struct SortIndex {
    QString name;
    // Compared as plain text with the list createSortIndex builds, so both must write a descending
    // column the same way, as in "Annee DESC".
    QStringList columns;
};

std::vector<SortIndex> sortIndexes(Connection& cn, const QString& table) {
    std::vector<SortIndex> found;
    Statement s =
        cn.prepare(QStringLiteral("SELECT l.name, i.name, i.desc FROM pragma_index_list(?1) AS l, "
                                  "pragma_index_xinfo(l.name) AS i WHERE i.key = 1 AND "
                                  "substr(l.name, 1, %1) = '%2' ORDER BY l.name, i.seqno")
                       .arg(qstrlen(kSortIndexPrefix))
                       .arg(QLatin1String(kSortIndexPrefix)));
    bindValue(s, 1, Value(table));
    while (cn.step(s)) {
        const QString name = columnValue(s, 0, FieldType::Text).toString();
        // One row comes per column, sorted by index name, so a change of name opens the next entry
        // and the columns gather in index order.
        if (found.empty() || found.back().name != name) found.push_back({name, {}});
        found.back().columns << columnValue(s, 1, FieldType::Text).toString() +
                                    (sqlite3_column_int(s, 2) ? QStringLiteral(" DESC")
                                                              : QString());
    }
    return found;
}

// Returns the field and puts the table's name, as its definition spells it, in tableName; an
// unknown table or field throws kItemNotFound. The reference belongs to the table's definition and
// must not outlive it.
const FieldDef& knownField(Connection& cn, const QString& table, const QString& field,
                           QString& tableName) {
    const TableDef* def = cn.table(table);
    if (!def) throw makeError(kItemNotFound);
    const FieldDef* f = def->field(field);
    if (!f) throw makeError(kItemNotFound);
    tableName = def->name;
    return *f;
}

}  // namespace

// A name of `following` ending in " DESC" is held in descending order, so
// that an order of several fields in mixed directions is the index's own,
// walked one way or the other.
void Database::createSortIndex(const QString& table, const QString& field,
                               const QStringList& following) {
    Connection& cn = connection();
    QString tableName;
    const FieldDef f = knownField(cn, table, field, tableName);
    // Each column as the index list names it, and as the index is made: a
    // text column in the catalogue's text order.
    QStringList columns{f.name}, names{f.name}, quoted;
    const bool text = f.type == FieldType::Text || f.type == FieldType::Memo;
    quoted << quoteSqliteIdentifier(f.name) +
                  (text ? QStringLiteral(" COLLATE ") + QLatin1String(kCollationName) : QString());
    for (const QString& other : following) {
        const bool descending = other.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive);
        QString ignored;
        // The five characters of " DESC" are cut off before the lookup. An unknown field throws
        // here, before an index has been touched.
        const FieldDef& held =
            knownField(cn, tableName, descending ? other.chopped(5).trimmed() : other, ignored);
        // A field already held adds nothing to the order, so its first place and direction stand.
        if (names.contains(held.name, Qt::CaseInsensitive)) continue;
        names << held.name;
        columns << held.name + (descending ? QStringLiteral(" DESC") : QString());
        quoted << quoteSqliteIdentifier(held.name) +
                      (held.type == FieldType::Text || held.type == FieldType::Memo
                           ? QStringLiteral(" COLLATE ") + QLatin1String(kCollationName)
                           : QString()) +
                      (descending ? QStringLiteral(" DESC") : QString());
    }
    const auto same = [](const QStringList& a, const QStringList& b) {
        if (a.size() != b.size()) return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
        }
        return true;
    };
    std::vector<SortIndex> others;
    for (SortIndex& index : sortIndexes(cn, tableName)) {
        // The leading column never carries " DESC" in the indexes made here, so it can be compared
        // with the bare field name.
        if (index.columns.value(0).compare(f.name, Qt::CaseInsensitive) != 0) continue;
        // The same columns in the same order and directions: the call ends without writing.
        if (same(index.columns, columns)) return;
        others.push_back(std::move(index));
    }
    // The drops and the creation are committed together.
    Savepoint sp(cn);
    // The field's index on other columns (one made before the further fields
    // were held) gives way to the new one, which takes its name.
    for (const SortIndex& index : others) {
        cn.run(QStringLiteral("DROP INDEX %1").arg(quoteSqliteIdentifier(index.name)));
    }
    // The name is chosen after the drops; before them, the old index would still hold the base
    // name and the new one would become base_2.
    const QString base = QLatin1String(kSortIndexPrefix) + tableName + QLatin1Char('_') + f.name;
    cn.run(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
               .arg(quoteSqliteIdentifier(freeIndexName(cn, base)),
                    quoteSqliteIdentifier(tableName), quoted.join(QStringLiteral(", "))));
    sp.commit();
    cn.forgetTables();
}

// Drops the sort indexes that lead with this field; those that hold it only as a following column
// stay. Having none is not an error, but an unknown table or field throws.
void Database::dropSortIndex(const QString& table, const QString& field) {
    Connection& cn = connection();
    QString tableName;
    const FieldDef f = knownField(cn, table, field, tableName);
    bool dropped = false;
    for (const SortIndex& index : sortIndexes(cn, tableName)) {
        if (index.columns.value(0).compare(f.name, Qt::CaseInsensitive) != 0) continue;
        cn.run(QStringLiteral("DROP INDEX %1").arg(quoteSqliteIdentifier(index.name)));
        dropped = true;
    }
    if (dropped) cn.forgetTables();
}

// Lists the leading field of each sort index, in the order of the index names; the following
// columns are not reported.
QStringList Database::sortIndexFields(const QString& table) {
    Connection& cn = connection();
    const TableDef* def = cn.table(table);
    if (!def) throw makeError(kItemNotFound);
    QStringList fields;
    for (const SortIndex& index : sortIndexes(cn, def->name)) {
        // An index whose first column the table's definition does not know is passed over.
        if (const FieldDef* f = def->field(index.columns.value(0))) fields << f->name;
    }
    return fields;
}

}  // namespace platform::db
