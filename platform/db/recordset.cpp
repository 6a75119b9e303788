#include "platform/db/recordset.h"

#include <QHash>
#include <cstring>
#include <unordered_set>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"
#include "platform/db/tokenizer.h"

namespace platform::db {

using sql::Token;
using sql::TokenKind;

struct RecordsetImpl {
    std::shared_ptr<Connection> c;
    RecordsetType type = RecordsetType::Dynaset;
    QString source;
    std::vector<Value> params;

    // Keyed sets hold the keys of their base table's rows; the others hold rows.
    bool keyed = false;
    bool updatable = false;
    QString table;
    QString keySql;
    QString rowSql;
    QString querySql;

    std::vector<FieldDef> fields;
    std::vector<QString> origins;      // base column of each field; empty for expressions
    std::vector<bool> typedByStorage;  // expressions: typed by what SQLite returns
    QHash<QString, int> byName;        // lower-case name to index

    std::vector<qint64> keys;
    bool keysComplete = true;  // a table set reads its keys at its first move
    QHash<qint64, int> keyIndex;
    bool keyIndexValid = false;
    std::vector<std::vector<Value>> rows;

    int pos = 0;  // -1 before the first record, size() after the last
    bool onDeleted = false;

    bool cached = false;
    qint64 cachedKey = 0;
    quint64 cachedLocal = 0;
    qint64 cachedVersion = 0;
    std::vector<Value> row;

    EditMode mode = EditMode::None;
    std::vector<Value> buffer;
    std::vector<char> dirty;
    std::vector<Value> original;
    qint64 editKey = 0;
    QByteArray lastModified;
    bool noMatch = false;
    QHash<QByteArray, QString> insertSql;

    int size() const {
        return keyed ? static_cast<int>(keys.size()) : static_cast<int>(rows.size());
    }
    bool hasCurrent() const { return pos >= 0 && pos < size(); }

    Connection& conn() const {
        if (!c || !c->db) throw makeError(kObjectClosed);
        return *c;
    }

    void bindParams(sqlite3_stmt* s) const { bindParameters(s, params); }

    // Field i of the set from column `column` of a statement.
    Value read(sqlite3_stmt* s, int column, int i) const {
        if (typedByStorage[static_cast<size_t>(i)]) {
            switch (sqlite3_column_type(s, column)) {
                case SQLITE_INTEGER:
                    return Value(sqlite3_column_int64(s, column));
                case SQLITE_FLOAT:
                    return Value(sqlite3_column_double(s, column));
                case SQLITE_NULL:
                    return Value::null(fields[static_cast<size_t>(i)].type);
                default:
                    break;
            }
        }
        return columnValue(s, column, fields[static_cast<size_t>(i)].type);
    }
    Value read(sqlite3_stmt* s, int i) const { return read(s, i, i); }

    // The row statement's columns for the set's fields, by name: SQLite
    // prepares the statement again after a change of the table, and its
    // columns then need not stand where they stood at opening. -1 marks a
    // field that is gone.
    std::vector<QByteArray> mappedNames;
    std::vector<int> columnOf;
    std::vector<char> gone;

    void mapColumns(sqlite3_stmt* s) {
        const int n = sqlite3_column_count(s);
        bool same = static_cast<int>(mappedNames.size()) == n;
        for (int j = 0; same && j < n; ++j) {
            same = mappedNames[static_cast<size_t>(j)] == sqlite3_column_name(s, j);
        }
        if (same) return;
        mappedNames.clear();
        for (int j = 0; j < n; ++j) mappedNames.emplace_back(sqlite3_column_name(s, j));
        columnOf.assign(fields.size(), -1);
        gone.assign(fields.size(), 0);
        for (size_t i = 0; i < fields.size(); ++i) {
            const QString& name = fields[i].name;
            if (static_cast<int>(i) < n && name == QString::fromUtf8(mappedNames[i])) {
                columnOf[i] = static_cast<int>(i);
                continue;
            }
            for (int j = 0; j < n; ++j) {
                if (name.compare(QString::fromUtf8(mappedNames[static_cast<size_t>(j)]),
                                 Qt::CaseInsensitive) == 0) {
                    columnOf[i] = j;
                    break;
                }
            }
            gone[i] = columnOf[i] < 0;
        }
    }

    void describe(sqlite3_stmt* s) {
        Connection& cn = conn();
        const TableDef* base = keyed ? cn.table(table) : nullptr;
        const TableDef baseDef = base ? *base : TableDef();
        const int n = sqlite3_column_count(s);
        fields.clear();
        origins.clear();
        typedByStorage.clear();
        byName.clear();
        for (int i = 0; i < n; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(s, i));
            const char* originTable = sqlite3_column_table_name(s, i);
            const char* originColumn = sqlite3_column_origin_name(s, i);
            FieldDef f;
            QString origin;
            bool byStorage = false;
            const TableDef* owner = nullptr;
            TableDef other;
            if (originTable && originColumn) {
                const QString t = QString::fromUtf8(originTable);
                if (base && t.compare(baseDef.name, Qt::CaseInsensitive) == 0) {
                    owner = &baseDef;
                } else if (const TableDef* o = cn.table(t)) {
                    other = *o;
                    owner = &other;
                }
            }
            if (owner) {
                if (const FieldDef* def = owner->field(QString::fromUtf8(originColumn))) f = *def;
                if (owner == &baseDef) origin = f.name;
            } else {
                const char* declared = sqlite3_column_decltype(s, i);
                if (declared) {
                    f.type = typeFromDeclared(QString::fromUtf8(declared));
                } else {
                    f.type = FieldType::Text;
                    byStorage = true;
                }
                f.size = defaultFieldSize(f.type);
            }
            f.name = name;
            f.ordinalPosition = i;
            fields.push_back(f);
            origins.push_back(origin);
            typedByStorage.push_back(byStorage);
            byName.insert(name.toLower(), i);
        }
    }

    void loadKeys() {
        Connection& cn = conn();
        keys.clear();
        Statement s = cn.prepare(keySql);
        bindParams(s);
        while (cn.step(s)) keys.push_back(sqlite3_column_int64(s, 0));
        keysComplete = true;
        keyIndexValid = false;
    }

    void ensureKeys() {
        if (keysComplete) return;
        const bool had = hasCurrent();
        const qint64 current = had ? keys[static_cast<size_t>(pos)] : 0;
        loadKeys();
        if (had) pos = indexOfKey(current);
    }

    int indexOfKey(qint64 key) {
        if (!keyIndexValid) {
            keyIndex.clear();
            keyIndex.reserve(static_cast<qsizetype>(keys.size()));
            for (size_t i = 0; i < keys.size(); ++i) keyIndex.insert(keys[i], static_cast<int>(i));
            keyIndexValid = true;
        }
        return keyIndex.value(key, -1);
    }

    void loadRows() {
        Connection& cn = conn();
        rows.clear();
        Statement s = cn.prepare(querySql);
        bindParams(s);
        const int n = static_cast<int>(fields.size());
        while (cn.step(s)) {
            std::vector<Value> r;
            r.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) r.push_back(read(s, i));
            rows.push_back(std::move(r));
        }
    }

    void load() {
        if (keyed && keysComplete) {
            loadKeys();
        } else if (!keyed) {
            loadRows();
        }
        pos = 0;
        onDeleted = false;
        cached = false;
        mode = EditMode::None;
    }

    const std::vector<Value>& current() {
        if (!hasCurrent()) throw makeError(kNoCurrentRecord);
        if (onDeleted) throw makeError(kRecordDeleted);
        if (!keyed) return rows[static_cast<size_t>(pos)];
        Connection& cn = conn();
        const qint64 key = keys[static_cast<size_t>(pos)];
        const qint64 version = cn.dataVersion();
        if (cached && cachedKey == key && cachedLocal == cn.localChanges &&
            cachedVersion == version) {
            return row;
        }
        cached = false;
        row = fetch(key);
        cached = true;
        cachedKey = key;
        cachedLocal = cn.localChanges;
        cachedVersion = version;
        return row;
    }

    std::vector<Value> fetch(qint64 key) {
        Connection& cn = conn();
        Statement s = cn.prepare(rowSql);
        sqlite3_bind_int64(s, 1, key);
        if (!cn.step(s)) throw makeError(kRecordDeleted);
        mapColumns(s);
        std::vector<Value> r;
        const int n = static_cast<int>(fields.size());
        r.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int column = columnOf[static_cast<size_t>(i)];
            r.push_back(column < 0 ? Value::null(fields[static_cast<size_t>(i)].type)
                                   : read(s, column, i));
        }
        return r;
    }

    void leaveRecord() {
        mode = EditMode::None;
        onDeleted = false;
        cached = false;
    }

    int indexOf(const QString& name) const { return byName.value(name.toLower(), -1); }

    int checkedIndex(const QString& name) const {
        const int i = indexOf(name);
        if (i < 0) throw makeError(kItemNotFound);
        return i;
    }

    void checkIndex(int i) const {
        if (i < 0 || i >= static_cast<int>(fields.size())) throw makeError(kItemNotFound);
    }

    void checkUpdatable() const {
        conn();
        if (!updatable) throw makeError(kReadOnly);
    }

    static QByteArray keyBookmark(qint64 key) {
        return QByteArray(reinterpret_cast<const char*>(&key), sizeof key);
    }

    QByteArray bookmarkOf(int index) const {
        if (keyed) return keyBookmark(keys[static_cast<size_t>(index)]);
        const qint32 i = index;
        return QByteArray(reinterpret_cast<const char*>(&i), sizeof i);
    }

    // Binds the changed fields from parameter 1 on; returns how many.
    int bindChanged(sqlite3_stmt* s) const {
        int n = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (dirty[i]) bindValue(s, ++n, buffer[i]);
        }
        return n;
    }

    bool find(const QString& criteria, int start, int step) {
        if (!keyed) throw makeError(kNotSupported);
        ensureKeys();
        Connection& cn = conn();
        const QString where = sql::render(sql::translate(sql::tokenize(criteria)));
        std::unordered_set<qint64> matching;
        {
            Statement s = cn.prepare(QStringLiteral("SELECT %1.rowid FROM %1 WHERE (%2)")
                                         .arg(quoteSqliteIdentifier(table), where));
            while (cn.step(s)) matching.insert(sqlite3_column_int64(s, 0));
        }
        for (int i = start; i >= 0 && i < size(); i += step) {
            if (matching.count(keys[static_cast<size_t>(i)])) {
                pos = i;
                leaveRecord();
                noMatch = false;
                return true;
            }
        }
        noMatch = true;
        return false;
    }
};

namespace {

bool isQuery(const std::vector<Token>& tokens) {
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Space) continue;
        return t.isWord("select") || t.isSymbol("(");
    }
    return false;
}

// Fills in how a query is read: by keys of its one base table when it has
// one (so its rows stay updatable), else as rows.
void plan(RecordsetImpl& r, const std::vector<Token>& tokens) {
    std::vector<size_t> solid;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::Space && tokens[i].depth == 0) solid.push_back(i);
    }
    r.querySql = sql::render(tokens);
    r.keyed = false;
    if (solid.empty() || !tokens[solid[0]].isWord("select")) return;
    size_t k = 1;
    if (k < solid.size() && tokens[solid[k]].isWord("all")) ++k;
    if (k < solid.size() &&
        (tokens[solid[k]].isWord("distinct") || tokens[solid[k]].isWord("top"))) {
        return;
    }
    const size_t listStart = k < solid.size() ? solid[k] : tokens.size();
    size_t from = k;
    while (from < solid.size() && !tokens[solid[from]].isWord("from")) ++from;
    if (from + 1 >= solid.size()) return;
    const Token& tableToken = tokens[solid[from + 1]];
    if (tableToken.kind != TokenKind::Name && tableToken.kind != TokenKind::Word) return;
    if (from + 2 < solid.size()) {
        const Token& next = tokens[solid[from + 2]];
        if (!next.isWord("where") && !next.isWord("order")) return;
    }
    for (size_t j = from + 2; j < solid.size(); ++j) {
        const Token& t = tokens[solid[j]];
        for (const char* w : {"group", "having", "union", "limit", "join", "intersect", "except"}) {
            if (t.isWord(w)) return;
        }
    }
    std::vector<Token> list(tokens.begin() + static_cast<std::ptrdiff_t>(listStart),
                            tokens.begin() + static_cast<std::ptrdiff_t>(solid[from]));
    for (size_t j = 0; j < list.size(); ++j) {
        const Token& t = list[j];
        if (t.kind == TokenKind::Param) return;
        // An aggregate makes one row of many: it is read as rows.
        if (t.kind == TokenKind::Word && j + 1 < list.size() && list[j + 1].isSymbol("(")) {
            for (const char* f : {"count", "sum", "avg", "min", "max", "total", "group_concat"}) {
                if (t.isWord(f)) return;
            }
        }
    }
    const TableDef* def = r.conn().table(tableToken.text);
    if (!def) throw makeError(kInputTableNotFound, tableToken.text);
    r.keyed = true;
    r.table = def->name;
    const QString t = quoteSqliteIdentifier(r.table);
    const std::vector<Token> rest(tokens.begin() + static_cast<std::ptrdiff_t>(solid[from]),
                                  tokens.end());
    r.keySql = QStringLiteral("SELECT %1.rowid ").arg(t) + sql::render(rest);
    r.rowSql = QStringLiteral("SELECT %1 FROM %2 WHERE %2.rowid = ?").arg(sql::render(list), t);
}

}  // namespace

Recordset Database::openRecordset(const QString& sqlOrTable, RecordsetType type,
                                  const std::vector<Value>& params) {
    auto r = std::make_unique<RecordsetImpl>();
    r->c = c;
    r->conn();
    r->type = type;
    r->source = sqlOrTable;
    r->params = params;
    // A bare table name may hold what query text cannot ("l'été").
    const TableDef* bare = r->conn().table(sqlOrTable.trimmed());
    const std::vector<Token> raw = bare ? std::vector<Token>{} : sql::tokenize(sqlOrTable);
    if (bare || !isQuery(raw)) {
        QString name = sqlOrTable.trimmed();
        if (raw.size() == 1 && raw[0].kind == TokenKind::Name) name = raw[0].text;
        const TableDef* def = bare ? bare : r->conn().table(name);
        if (!def) throw makeError(kInputTableNotFound, name);
        r->keyed = true;
        r->table = def->name;
        const QString t = quoteSqliteIdentifier(r->table);
        r->keySql = QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(t);
        r->rowSql = QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(t);
    } else {
        if (type == RecordsetType::Table) throw makeError(kInvalidArgument);
        plan(*r, sql::translate(raw));
    }
    Connection& cn = r->conn();
    {
        Statement s = cn.prepare(r->keyed ? r->rowSql : r->querySql);
        r->describe(s);
    }
    r->updatable = r->keyed && type != RecordsetType::Snapshot && !cn.readOnly;
    if (type == RecordsetType::Table) {
        // Only the first key now: counting and opening stay as fast as the table.
        Statement s = cn.prepare(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1")
                                     .arg(quoteSqliteIdentifier(r->table)));
        if (cn.step(s)) {
            r->keys.push_back(sqlite3_column_int64(s, 0));
            r->keysComplete = false;
        }
        r->pos = 0;
    } else {
        r->load();
    }
    return Recordset(std::move(r));
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : d(std::move(impl)) {}

namespace {
RecordsetImpl& open(const std::unique_ptr<RecordsetImpl>& d) {
    if (!d) throw makeError(kObjectClosed);
    d->conn();
    return *d;
}
}  // namespace

bool Recordset::isOpen() const { return d && d->c && d->c->db; }
void Recordset::close() { d.reset(); }
RecordsetType Recordset::type() const { return open(d).type; }
bool Recordset::updatable() const { return open(d).updatable; }

void Recordset::moveFirst() {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    r.leaveRecord();
    r.pos = 0;
}

void Recordset::moveLast() {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    r.leaveRecord();
    r.pos = r.size() > 0 ? r.size() - 1 : 0;
}

void Recordset::moveNext() { move(1); }
void Recordset::movePrevious() { move(-1); }

void Recordset::move(int rows) {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    if (rows == 0) {
        if (!r.hasCurrent()) throw makeError(kNoCurrentRecord);
        r.cached = false;
        return;
    }
    if ((rows > 0 && eof()) || (rows < 0 && bof())) throw makeError(kNoCurrentRecord);
    // After a deletion the next record already stands at the deleted one's place.
    const int base = (r.onDeleted && rows > 0) ? r.pos - 1 : r.pos;
    const qint64 target = static_cast<qint64>(base) + rows;
    r.leaveRecord();
    r.pos = target < 0 ? -1 : target >= r.size() ? r.size() : static_cast<int>(target);
}

bool Recordset::bof() const {
    const RecordsetImpl& r = open(d);
    return r.size() == 0 || r.pos < 0;
}

bool Recordset::eof() const {
    const RecordsetImpl& r = open(d);
    return r.size() == 0 || r.pos >= r.size();
}

int Recordset::absolutePosition() const {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    return r.hasCurrent() && !r.onDeleted ? r.pos : -1;
}

void Recordset::setAbsolutePosition(int position) {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    if (position < 0 || position >= r.size()) throw makeError(kInvalidArgument);
    r.leaveRecord();
    r.pos = position;
}

int Recordset::recordCount() const {
    RecordsetImpl& r = open(d);
    if (r.type == RecordsetType::Table) {
        Connection& cn = r.conn();
        Statement s = cn.prepare(
            QStringLiteral("SELECT count(*) FROM %1").arg(quoteSqliteIdentifier(r.table)));
        return cn.step(s) ? sqlite3_column_int(s, 0) : 0;
    }
    return r.size();
}

QByteArray Recordset::bookmark() const {
    RecordsetImpl& r = open(d);
    if (!r.hasCurrent()) throw makeError(kNoCurrentRecord);
    if (r.onDeleted) throw makeError(kRecordDeleted);
    return r.bookmarkOf(r.pos);
}

void Recordset::setBookmark(const QByteArray& bookmark) {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    int index = -1;
    if (r.keyed && bookmark.size() == sizeof(qint64)) {
        qint64 key;
        std::memcpy(&key, bookmark.constData(), sizeof key);
        index = r.indexOfKey(key);
    } else if (!r.keyed && bookmark.size() == sizeof(qint32)) {
        qint32 i;
        std::memcpy(&i, bookmark.constData(), sizeof i);
        index = i < r.size() ? i : -1;
    }
    if (index < 0) throw makeError(kInvalidBookmark);
    r.leaveRecord();
    r.pos = index;
}

QByteArray Recordset::lastModified() const {
    const RecordsetImpl& r = open(d);
    if (r.lastModified.isEmpty()) throw makeError(kNoCurrentRecord);
    return r.lastModified;
}

Recordset Recordset::clone() const {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    auto copy = std::make_unique<RecordsetImpl>(r);
    copy->leaveRecord();
    copy->pos = -1;
    copy->buffer.clear();
    copy->original.clear();
    copy->lastModified.clear();
    return Recordset(std::move(copy));
}

void Recordset::requery() {
    RecordsetImpl& r = open(d);
    r.keysComplete = true;
    r.load();
}

bool Recordset::findFirst(const QString& criteria) { return open(d).find(criteria, 0, 1); }

bool Recordset::findLast(const QString& criteria) {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    return r.find(criteria, r.size() - 1, -1);
}

bool Recordset::findNext(const QString& criteria) {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    if (!r.hasCurrent() && !bof()) throw makeError(kNoCurrentRecord);
    return r.find(criteria, r.onDeleted ? r.pos : r.pos + 1, 1);
}

bool Recordset::findPrevious(const QString& criteria) {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    if (!r.hasCurrent() && !eof()) throw makeError(kNoCurrentRecord);
    return r.find(criteria, r.pos - 1, -1);
}

bool Recordset::noMatch() const { return open(d).noMatch; }

void Recordset::addNew() {
    RecordsetImpl& r = open(d);
    r.checkUpdatable();
    r.buffer.clear();
    for (const FieldDef& f : r.fields) r.buffer.push_back(Value::null(f.type));
    r.dirty.assign(r.fields.size(), 0);
    r.mode = EditMode::Add;
}

void Recordset::edit() {
    RecordsetImpl& r = open(d);
    r.checkUpdatable();
    r.mode = EditMode::None;
    r.cached = false;
    const std::vector<Value>& row = r.current();
    r.buffer = row;
    r.original = row;
    r.dirty.assign(r.fields.size(), 0);
    r.editKey = r.keys[static_cast<size_t>(r.pos)];
    r.mode = EditMode::InProgress;
}

void Recordset::update() {
    RecordsetImpl& r = open(d);
    if (r.mode == EditMode::None) throw makeError(kUpdateWithoutEdit);
    Connection& cn = r.conn();
    const QString t = quoteSqliteIdentifier(r.table);
    if (r.mode == EditMode::Add) {
        r.ensureKeys();
        const QByteArray mask(r.dirty.data(), static_cast<qsizetype>(r.dirty.size()));
        QString& sql = r.insertSql[mask];
        if (sql.isEmpty()) {
            QStringList columns, marks;
            for (size_t i = 0; i < r.fields.size(); ++i) {
                if (!r.dirty[i]) continue;
                columns << quoteSqliteIdentifier(r.origins[i]);
                marks << QStringLiteral("?");
            }
            sql = columns.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(t, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        {
            Statement s = cn.prepare(sql);
            r.bindChanged(s);
            cn.step(s);
        }
        ++cn.localChanges;
        const qint64 key = sqlite3_last_insert_rowid(cn.db);
        r.keys.push_back(key);
        if (r.keyIndexValid) r.keyIndex.insert(key, static_cast<int>(r.keys.size()) - 1);
        // The new record goes to the end of the set; the position stays.
        if (r.pos >= static_cast<int>(r.keys.size()) - 1 && !r.onDeleted) {
            r.pos = static_cast<int>(r.keys.size());
        }
        r.lastModified = RecordsetImpl::keyBookmark(key);
        r.mode = EditMode::None;
        return;
    }
    Savepoint sp(cn);
    // Another user's change since edit() wins over ours: the update is refused.
    const std::vector<Value> now = r.fetch(r.editKey);
    for (size_t i = 0; i < r.fields.size(); ++i) {
        if (!r.origins[i].isEmpty() && !r.gone[i] && !(now[i] == r.original[i])) {
            throw makeError(kRecordChanged);
        }
    }
    QStringList sets;
    for (size_t i = 0; i < r.fields.size(); ++i) {
        if (r.dirty[i]) sets << quoteSqliteIdentifier(r.origins[i]) + QStringLiteral(" = ?");
    }
    if (!sets.isEmpty()) {
        Statement s = cn.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                     .arg(t, sets.join(QStringLiteral(", "))));
        sqlite3_bind_int64(s, r.bindChanged(s) + 1, r.editKey);
        cn.step(s);
        ++cn.localChanges;
    }
    sp.commit();
    r.lastModified = RecordsetImpl::keyBookmark(r.editKey);
    r.mode = EditMode::None;
    r.cached = false;
}

void Recordset::cancelUpdate() {
    RecordsetImpl& r = open(d);
    if (r.mode == EditMode::None) throw makeError(kUpdateWithoutEdit);
    r.mode = EditMode::None;
}

void Recordset::remove() {
    RecordsetImpl& r = open(d);
    r.checkUpdatable();
    r.ensureKeys();
    if (!r.hasCurrent()) throw makeError(kNoCurrentRecord);
    if (r.onDeleted) throw makeError(kRecordDeleted);
    Connection& cn = r.conn();
    const qint64 key = r.keys[static_cast<size_t>(r.pos)];
    {
        Statement s = cn.prepare(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteSqliteIdentifier(r.table)));
        sqlite3_bind_int64(s, 1, key);
        cn.step(s);
    }
    ++cn.localChanges;
    if (sqlite3_changes(cn.db) == 0) throw makeError(kRecordDeleted);
    r.keys.erase(r.keys.begin() + r.pos);
    r.keyIndexValid = false;
    r.mode = EditMode::None;
    r.cached = false;
    r.onDeleted = true;
}

EditMode Recordset::editMode() const { return open(d).mode; }

int Recordset::fieldCount() const { return static_cast<int>(open(d).fields.size()); }
std::vector<FieldDef> Recordset::fieldDefs() const { return open(d).fields; }
int Recordset::fieldIndex(const QString& name) const { return open(d).indexOf(name); }
bool Recordset::hasField(const QString& name) const { return fieldIndex(name) >= 0; }

Value Recordset::field(const QString& name) const { return field(open(d).checkedIndex(name)); }

Value Recordset::field(int index) const {
    RecordsetImpl& r = open(d);
    r.checkIndex(index);
    if (r.mode != EditMode::None) return r.buffer[static_cast<size_t>(index)];
    const std::vector<Value>& row = r.current();
    // The field was deleted from the table since the set was opened.
    if (r.keyed && r.gone[static_cast<size_t>(index)]) throw makeError(kObjectClosed);
    return row[static_cast<size_t>(index)];
}

void Recordset::setField(const QString& name, const Value& value) {
    setField(open(d).checkedIndex(name), value);
}

void Recordset::setField(int index, const Value& value) {
    RecordsetImpl& r = open(d);
    r.checkIndex(index);
    if (r.mode == EditMode::None) throw makeError(kUpdateWithoutEdit);
    const FieldDef& f = r.fields[static_cast<size_t>(index)];
    if (r.origins[static_cast<size_t>(index)].isEmpty() || (f.attributes & kAutoIncrField)) {
        throw makeError(kFieldNotUpdatable, f.name);
    }
    Value v = Value::convert(value, f.type);
    if (f.type == FieldType::Text && v.toString().size() > f.size) throw makeError(kFieldTooSmall);
    r.buffer[static_cast<size_t>(index)] = std::move(v);
    r.dirty[static_cast<size_t>(index)] = 1;
}

qint64 Recordset::fieldSize(const QString& name) const { return field(name).toString().size(); }

QString Recordset::getChunk(const QString& name, qint64 offset, qint64 length) const {
    if (offset < 0 || length < 0) throw makeError(kInvalidArgument);
    return field(name).toString().mid(offset, length);
}

void Recordset::appendChunk(const QString& name, const QString& text) {
    RecordsetImpl& r = open(d);
    const int i = r.checkedIndex(name);
    if (r.mode == EditMode::None) throw makeError(kUpdateWithoutEdit);
    setField(i, Value::memo(r.buffer[static_cast<size_t>(i)].toString() + text));
}

}  // namespace platform::db
