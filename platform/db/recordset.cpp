#include "platform/db/recordset.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"
#include "platform/db/tokenizer.h"

namespace platform::db {

using sql::Token;
using sql::TokenKind;

// The rows of a snapshot as they were read: each row's cells as stored, one
// after another, held in memory up to a budget and the rest in a file of its
// own with no name, gone with the copy, so that a large set takes disk
// rather than memory. Nothing the set's connection does can change them.
class SnapshotCopy {
  public:
    static inline size_t memoryBudget = size_t(64) << 20;

    SnapshotCopy() = default;
    SnapshotCopy(const SnapshotCopy&) = delete;
    SnapshotCopy& operator=(const SnapshotCopy&) = delete;
    ~SnapshotCopy() {
        if (file_) std::fclose(file_);
    }

    // A row is appended cell by cell, then ended.
    void add(const StoredCell& c) {
        const char code = c.storage == SQLITE_INTEGER ? (c.scaledCurrency ? kScaled : kInteger)
                          : c.storage == SQLITE_FLOAT ? kFloat
                          : c.storage == SQLITE_TEXT  ? kText
                          : c.storage == SQLITE_BLOB  ? kBlob
                                                      : kNull;
        row_.push_back(code);
        if (code == kInteger || code == kScaled) put(&c.integer, sizeof c.integer);
        if (code == kFloat) put(&c.real, sizeof c.real);
        if (code == kText || code == kBlob) {
            put(&c.bytes, sizeof c.bytes);
            put(c.text, static_cast<size_t>(c.bytes));
        }
    }
    void endRow() {
        const size_t n = row_.size();
        if (!file_ && memoryUsed_ + n <= memoryBudget) {
            if (blocks_.empty() || blockUsed_ + n > blockSize_) {
                // Blocks double from a small first one, so that a set of a
                // few rows costs little; from kBlock on they are whole huge
                // pages where the system has them: a block costs one page
                // fault rather than hundreds.
                const size_t next =
                    blocks_.empty() ? kFirstBlock : std::min(blockSize_ * 2, kBlock);
                void* block = nullptr;
                if (next < kBlock && n <= next) {
                    blockSize_ = next;
                    block = std::malloc(blockSize_);
                } else {
                    blockSize_ = (std::max(kBlock, n) + kBlock - 1) / kBlock * kBlock;
                    block = std::aligned_alloc(kBlock, blockSize_);
                    if (block) ::madvise(block, blockSize_, MADV_HUGEPAGE);
                }
                if (!block) throw std::bad_alloc();
                blocks_.emplace_back(static_cast<char*>(block));
                blockUsed_ = 0;
            }
            char* at = blocks_.back().get() + blockUsed_;
            std::memcpy(at, row_.data(), n);
            blockUsed_ += n;
            memoryUsed_ += n;
            inMemory_.push_back(at);
        } else {
            if (!file_) {
                file_ = std::tmpfile();
                if (!file_) throw makeError(kDiskFull);
                std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
                inFile_.push_back(0);
            }
            if (std::fwrite(row_.data(), 1, n, file_) != n) throw makeError(kDiskFull);
            inFile_.push_back(inFile_.back() + static_cast<qint64>(n));
        }
        row_.clear();
    }
    void finish() {
        if (file_ && (std::fflush(file_) != 0 || std::ferror(file_))) throw makeError(kDiskFull);
    }

    // Calls f(row) with the start of each row of [from, to), in order.
    template <class F>
    void rows(int from, int to, F f) const {
        const int held = static_cast<int>(inMemory_.size());
        for (int r = from; r < std::min(to, held); ++r) f(inMemory_[static_cast<size_t>(r)]);
        if (to <= held) return;
        const int first = std::max(from, held) - held, last = to - held;
        const qint64 start = inFile_[static_cast<size_t>(first)];
        QByteArray bytes(inFile_[static_cast<size_t>(last)] - start, Qt::Uninitialized);
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fileno(file_), bytes.data() + done,
                                      static_cast<size_t>(bytes.size() - done), start + done);
            if (n <= 0) throw makeError(kDiskFull);
            done += n;
        }
        for (int r = first; r < last; ++r) {
            f(bytes.constData() + (inFile_[static_cast<size_t>(r)] - start));
        }
    }

    // The cell at `at`, `at` moved past it; its text points into the row.
    static StoredCell cell(const char*& at) {
        StoredCell c;
        const char code = *at++;
        auto take = [&at](void* to, size_t n) {
            std::memcpy(to, at, n);
            at += n;
        };
        switch (code) {
            case kScaled:
                c.scaledCurrency = true;
                [[fallthrough]];
            case kInteger:
                c.storage = SQLITE_INTEGER;
                take(&c.integer, sizeof c.integer);
                break;
            case kFloat:
                c.storage = SQLITE_FLOAT;
                take(&c.real, sizeof c.real);
                break;
            case kText:
            case kBlob:
                c.storage = code == kText ? SQLITE_TEXT : SQLITE_BLOB;
                take(&c.bytes, sizeof c.bytes);
                c.text = at;
                at += c.bytes;
                break;
            default:
                break;
        }
        return c;
    }

  private:
    enum : char { kNull, kInteger, kScaled, kFloat, kText, kBlob };
    static constexpr size_t kBlock = size_t(2) << 20;
    static constexpr size_t kFirstBlock = size_t(16) << 10;
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };

    void put(const void* data, size_t n) {
        const auto* p = static_cast<const char*>(data);
        row_.insert(row_.end(), p, p + n);
    }

    std::vector<char> row_;  // the row being added
    std::vector<std::unique_ptr<char, Free>> blocks_;
    size_t blockSize_ = 0, blockUsed_ = 0, memoryUsed_ = 0;
    std::vector<const char*> inMemory_;  // the first rows
    std::FILE* file_ = nullptr;
    std::vector<qint64> inFile_;  // where each later row starts in the file, and the end
};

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
    QString rowSql;     // one row by key, as the set's fields are described
    QString rowSource;  // the select list and its table, for pages of rows
    QString copySql;    // the key and the fields of every row, in the set's order
    QString querySql;

    std::vector<FieldDef> fields;
    std::vector<QString> origins;      // base column of each field; empty for expressions
    std::vector<bool> typedByStorage;  // expressions: typed by what SQLite returns
    std::vector<char> scaledCurrency;  // Currency fields kept in ten-thousandths
    QHash<QString, int> byName;        // lower-case name to index
    QHash<QString, int> byExactName;   // the same by the names as given, read without lowering

    std::vector<qint64> keys;
    bool keysComplete = true;  // a table set reads its keys at its first move
    // A dynaset whose order the engine reads from either end (an index or
    // the table walked, the same way both ends) reads its keys in pieces: at
    // its opening the count and the first keys, then more from whichever end
    // a move goes to, each piece twice the last. Only the keys before
    // headEnd and from tailStart on are read. Once the data changed, the
    // keys still missing are read as the data stands then, those read
    // keeping their places.
    QString reverseKeySql;  // keySql in the reverse order; empty when none
    QString countSql;
    // A whole table in an order the engine sorts (no index gives it) is
    // read in pieces too, each piece a sort that keeps only the rows it
    // returns: its keys in its order with the key as the last term, so that
    // ties come out the same in every piece and from either end. Its rows
    // reach the sort in the table's order, which is how the sort orders
    // ties anyway: the set's order stays what it was.
    QString sortedKeySql, sortedReverseKeySql;  // empty when the set is filtered or unsorted
    bool sorts = false;                         // pieces read through a sort
    bool partial = false;
    int headEnd = 0, tailStart = 0;
    qint64 keysVersion = 0;
    quint64 keysLocal = 0;
    QHash<qint64, int> keyIndex;
    bool keyIndexValid = false;
    std::vector<std::vector<Value>> rows;

    int pos = 0;  // -1 before the first record, size() after the last
    bool onDeleted = false;

    // Keyed sets read their rows a page at a time, by the keys around the
    // current record, with one prepared statement: a page grows while the
    // set is walked in one direction and starts again at one row after a
    // jump or a change, so that a walk costs a statement every few hundred
    // rows and a jump only the row it needs. A dynaset's page holds while
    // the data stays the same: other users' changes are looked for once a
    // move (one check of the file's data version), this connection's own at
    // every read. A snapshot copies its rows at its first read and reads its
    // pages from the copy.
    std::shared_ptr<SnapshotCopy> copy;
    // Shared with the set's clones, so that whichever is read first makes
    // the one copy they all hold; a clone only counted copies nothing.
    struct SnapshotShare {
        std::shared_ptr<SnapshotCopy> copy;
        std::vector<qint64> keys;  // the rows the copy holds, in order
    };
    std::shared_ptr<SnapshotShare> share;
    std::vector<Value> cells;      // the rows read, one field after another
    std::vector<qint64> cellKeys;  // the key of each row read
    std::vector<int> rowAt;        // row of each position of the page, -1 when gone
    int pageFrom = 0, pageTo = 0;  // the positions the page was read for
    int pageSize = 1;              // of the next page read in the same direction
    bool pageValid = false;
    quint64 pageLocal = 0;
    qint64 pageVersion = 0;
    bool versionChecked = false;  // since the last move

    EditMode mode = EditMode::None;
    std::vector<Value> buffer;
    std::vector<char> dirty;
    std::vector<Value> original;
    qint64 editKey = 0;
    QByteArray lastModified;
    bool noMatch = false;
    QString findCriteria;
    std::unordered_set<qint64> findMatches;
    bool findValid = false;
    qint64 findVersion = 0;
    quint64 findLocal = 0;
    QHash<QByteArray, QString> insertSql;  // by the fields given a value
    QHash<QByteArray, QString> updateSql;  // by the fields changed

    int size() const {
        return keyed ? static_cast<int>(keys.size()) : static_cast<int>(rows.size());
    }
    bool hasCurrent() const { return pos >= 0 && pos < size(); }

    Connection& conn() const {
        if (!c || !c->db) throw makeError(kObjectClosed);
        c->waitAside();
        return *c;
    }

    void bindParams(sqlite3_stmt* s) const { bindParameters(s, params); }

    // Field i of the set as column `column` of a statement stores it: a
    // computed column keeps its storage class, by which it is typed.
    StoredCell stored(sqlite3_stmt* s, int column, size_t i) const {
        return storedCell(s, column, typedByStorage[i] ? FieldType::Double : fields[i].type);
    }
    // The value of field i from its stored cell, read live or from a copy.
    Value fieldValue(const StoredCell& c, size_t i) const {
        if (typedByStorage[i] && c.storage == SQLITE_INTEGER) return Value(c.integer);
        if (typedByStorage[i] && c.storage == SQLITE_FLOAT) return Value(c.real);
        return cellValue(c, fields[i].type);
    }
    // Field i of the set from column `column` of a statement.
    Value read(sqlite3_stmt* s, int column, int i) const {
        const auto field = static_cast<size_t>(i);
        return fieldValue(stored(s, column, field), field);
    }
    Value read(sqlite3_stmt* s, int i) const { return read(s, i, i); }

    // The row statement's columns for the set's fields, by name: SQLite
    // prepares the statement again after a change of the table, and its
    // columns then need not stand where they stood at opening. -1 marks a
    // field that is gone.
    std::vector<QByteArray> mappedNames;
    std::vector<int> columnOf;
    std::vector<char> gone;

    // Column 0 of a page statement is the key; the fields follow.
    void mapColumns(sqlite3_stmt* s) {
        const int n = sqlite3_column_count(s) - 1;
        bool same = static_cast<int>(mappedNames.size()) == n;
        for (int j = 0; same && j < n; ++j) {
            same = mappedNames[static_cast<size_t>(j)] == sqlite3_column_name(s, j + 1);
        }
        if (same) return;
        mappedNames.clear();
        for (int j = 0; j < n; ++j) mappedNames.emplace_back(sqlite3_column_name(s, j + 1));
        columnOf.assign(fields.size(), -1);
        gone.assign(fields.size(), 0);
        for (size_t i = 0; i < fields.size(); ++i) {
            const QString& name = fields[i].name;
            if (static_cast<int>(i) < n && name == QString::fromUtf8(mappedNames[i])) {
                columnOf[i] = static_cast<int>(i) + 1;
                continue;
            }
            for (int j = 0; j < n; ++j) {
                if (name.compare(QString::fromUtf8(mappedNames[static_cast<size_t>(j)]),
                                 Qt::CaseInsensitive) == 0) {
                    columnOf[i] = j + 1;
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
        scaledCurrency.clear();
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
            scaledCurrency.push_back(f.type == FieldType::Currency &&
                                     isScaledCurrencyType(sqlite3_column_decltype(s, i)));
            byName.insert(name.toLower(), i);
        }
        byExactName.clear();
        for (const FieldDef& f : fields) byExactName.insert(f.name, byName.value(f.name.toLower()));
        // Mapped by the first page read.
        mappedNames.clear();
        columnOf.assign(fields.size(), -1);
        gone.assign(fields.size(), 0);
    }

    void loadKeys() {
        Connection& cn = conn();
        keys.clear();
        Statement s = cn.prepare(keySql);
        bindParams(s);
        while (cn.step(s)) keys.push_back(sqlite3_column_int64(s, 0));
        keysComplete = true;
        keyIndexValid = false;
        dropPage();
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
        partial = false;
        sorts = false;
        if (keyed && keysComplete) {
            if (!loadEnds()) loadKeys();
        } else if (!keyed) {
            loadRows();
        }
        pos = 0;
        onDeleted = false;
        dropPage();
        versionChecked = false;
        mode = EditMode::None;
    }

    static constexpr int kFirstKeys = 64;

    // The keys of `sql` from `offset` on, at most `limit`.
    std::vector<qint64> readKeys(const QString& sql, int limit, int offset) {
        Connection& cn = conn();
        Statement s = cn.prepare(sql + QStringLiteral(" LIMIT ? OFFSET ?"));
        // The query's own parameters come first.
        const int n = sqlite3_bind_parameter_count(s) - 2;
        if (n > static_cast<int>(params.size())) bindParams(s);  // reports the fault
        for (int i = 0; i < n; ++i) bindValue(s, i + 1, params[static_cast<size_t>(i)]);
        sqlite3_bind_int(s, n + 1, limit);
        sqlite3_bind_int(s, n + 2, offset);
        std::vector<qint64> read;
        read.reserve(static_cast<size_t>(std::max(limit, 0)));
        while (cn.step(s)) read.push_back(sqlite3_column_int64(s, 0));
        return read;
    }

    // The engine's plan for a statement, one line a step.
    QStringList planOf(const QString& sql) {
        Connection& cn = conn();
        Statement s = cn.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        bindParams(s);
        QStringList lines;
        while (cn.step(s)) {
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        }
        return lines;
    }

    enum class Ends { None, Walked, Sorted };

    // How the set is read from either end. Walked: both orders walked by the
    // same steps, with no sort of their own, the reverse order then being the
    // set's order backwards, ties included. Sorted: a whole table scanned in
    // its own order into a sort.
    Ends readFromEitherEnd() {
        if (type != RecordsetType::Dynaset || reverseKeySql.isEmpty()) return Ends::None;
        try {
            const QStringList forwards = planOf(keySql);
            if (forwards.isEmpty()) return Ends::None;
            if (!forwards.join(QLatin1Char('\n')).contains(QLatin1String("TEMP B-TREE"))) {
                return planOf(reverseKeySql) == forwards ? Ends::Walked : Ends::None;
            }
            if (sortedKeySql.isEmpty()) return Ends::None;
            // The plan names the table as the query writes it.
            auto scansIntoASort = [this](const QStringList& plan) {
                return plan.size() == 2 &&
                       plan[0].compare(QStringLiteral("SCAN ") + table, Qt::CaseInsensitive) == 0 &&
                       plan[1] == QLatin1String("USE TEMP B-TREE FOR ORDER BY");
            };
            return scansIntoASort(forwards) && scansIntoASort(planOf(sortedReverseKeySql))
                       ? Ends::Sorted
                       : Ends::None;
        } catch (const std::exception&) {
            return Ends::None;  // the key query's own reading reports its fault
        }
    }

    // The keys of the set in its order and in the reverse order, as pieces
    // are read.
    const QString& forwardSql() const { return sorts ? sortedKeySql : keySql; }
    const QString& backwardSql() const { return sorts ? sortedReverseKeySql : reverseKeySql; }

    int countKeys() {
        Connection& cn = conn();
        Statement s = cn.prepare(countSql);
        bindParams(s);
        return cn.step(s) ? sqlite3_column_int(s, 0) : 0;
    }

    // The opening of a set read from either end: the count, and the first
    // keys read with it; false when the set is read whole. A sort costs a
    // pass over the whole table whatever it keeps, so a sorted set reads its
    // first keys only once they are wanted (the last may be wanted first),
    // unless the count says they are all.
    bool loadEnds() {
        const Ends ends = readFromEitherEnd();
        if (ends == Ends::None) return false;
        sorts = ends == Ends::Sorted;
        Connection& cn = conn();
        Savepoint together(cn);
        const qint64 version = cn.dataVersion();
        std::vector<qint64> head;
        int total = 0;
        if (sorts) {
            total = countKeys();
            if (total <= kFirstKeys) {
                head = readKeys(forwardSql(), kFirstKeys, 0);
                total = static_cast<int>(head.size());
            }
        } else {
            head = readKeys(keySql, kFirstKeys, 0);
            total = static_cast<int>(head.size());
            if (total == kFirstKeys) total = countKeys();
        }
        together.commit();
        keysVersion = version;
        keysLocal = cn.localChanges;
        keysComplete = true;
        keyIndexValid = false;
        headEnd = static_cast<int>(head.size());
        if (total < headEnd) total = headEnd;
        keys = std::move(head);
        keys.resize(static_cast<size_t>(total), 0);
        tailStart = total;
        partial = headEnd < tailStart;
        return true;
    }

    bool keysChanged() {
        Connection& cn = conn();
        return cn.localChanges != keysLocal || cn.dataVersion() != keysVersion;
    }

    // Makes the key at position i read: a piece from the nearer end, twice
    // the last piece read there, or the whole gap when the piece would take
    // half of it. A piece through a sort passes over the whole table however
    // small it is, and costs more than one sort of every key once it keeps
    // more than an eighth of them: such pieces grow eightfold, and past that
    // every key is read.
    void needKey(int i) {
        if (!partial || i < headEnd || i >= tailStart || i < 0 || i >= size()) return;
        if (keysChanged()) {
            mergeKeys();
            return;
        }
        const int gap = tailStart - headEnd;
        const int fromHead = i - headEnd + 1, fromTail = tailStart - i;
        const bool front = fromHead <= fromTail;
        const int read = front ? headEnd : size() - tailStart;
        const int n = std::max({front ? fromHead : fromTail, sorts ? 7 * read : read, kFirstKeys});
        if (2 * n >= gap || (sorts && read + n > size() / 8)) {
            fillGap();
            return;
        }
        const std::vector<qint64> piece =
            front ? readKeys(forwardSql(), n, headEnd) : readKeys(backwardSql(), n, read);
        if (static_cast<int>(piece.size()) != n || keysChanged()) {
            mergeKeys();
            return;
        }
        if (front) {
            std::copy(piece.begin(), piece.end(), keys.begin() + headEnd);
            headEnd += n;
        } else {
            for (int j = 0; j < n; ++j)
                keys[static_cast<size_t>(tailStart - 1 - j)] = piece[static_cast<size_t>(j)];
            tailStart -= n;
        }
    }

    // Every key read: the gap in one piece while the data is the same.
    void allKeys() {
        ensureKeys();
        if (!partial) return;
        if (keysChanged()) {
            mergeKeys();
        } else {
            fillGap();
        }
    }

    void fillGap() {
        // A sort keeping most keys from an offset costs more than sorting
        // them all; reading them all gives the same keys while the data is
        // the same.
        if (sorts) {
            mergeKeys();
            return;
        }
        const int gap = tailStart - headEnd;
        const std::vector<qint64> piece = readKeys(keySql, gap, headEnd);
        if (static_cast<int>(piece.size()) != gap || keysChanged()) {
            mergeKeys();
            return;
        }
        std::copy(piece.begin(), piece.end(), keys.begin() + headEnd);
        partial = false;
        keyIndexValid = false;
    }

    // The data changed since the keys were read in part: the keys read keep
    // their places (a row since deleted reads as deleted), and those of the
    // set as it is now that were not read fill the gap in the set's order.
    void mergeKeys() {
        Connection& cn = conn();
        std::vector<qint64> now;
        {
            Statement s = cn.prepare(forwardSql());
            bindParams(s);
            while (cn.step(s)) now.push_back(sqlite3_column_int64(s, 0));
        }
        std::unordered_set<qint64> held(keys.begin(), keys.begin() + headEnd);
        held.insert(keys.begin() + tailStart, keys.end());
        std::vector<qint64> merged(keys.begin(), keys.begin() + headEnd);
        for (const qint64 k : now) {
            if (!held.count(k)) merged.push_back(k);
        }
        merged.insert(merged.end(), keys.begin() + tailStart, keys.end());
        const int oldSize = size();
        keys = std::move(merged);
        if (pos >= tailStart) pos += size() - oldSize;
        pos = std::min(pos, size());
        partial = false;
        keyIndexValid = false;
        dropPage();
    }

    // The position of a key, looked for among the keys read before all are.
    int findKey(qint64 key) {
        if (partial) {
            for (int i = headEnd > 0 ? 0 : tailStart; i < size();
                 i = (i + 1 == headEnd ? tailStart : i + 1)) {
                if (keys[static_cast<size_t>(i)] == key) return i;
            }
        }
        allKeys();
        return indexOfKey(key);
    }

    void dropPage() {
        pageValid = false;
        pageSize = 1;
    }

    // The fields of the current record.
    const Value* current() {
        if (!hasCurrent()) throw makeError(kNoCurrentRecord);
        if (onDeleted) throw makeError(kRecordDeleted);
        if (!keyed) return rows[static_cast<size_t>(pos)].data();
        if (type == RecordsetType::Snapshot) {
            if (!copy) {
                copyRows();
                if (!hasCurrent()) throw makeError(kNoCurrentRecord);
            }
        } else {
            needKey(pos);  // a sorted set reads its first keys when first wanted
            if (!hasCurrent()) throw makeError(kNoCurrentRecord);
            if (pageValid) {
                Connection& cn = conn();
                if (!versionChecked) {
                    versionChecked = true;
                    if (cn.dataVersion() != pageVersion) dropPage();
                }
                if (cn.localChanges != pageLocal) dropPage();
            }
        }
        if (!pageValid || pos < pageFrom || pos >= pageTo) readPage();
        const int row = rowAt[static_cast<size_t>(pos - pageFrom)];
        if (row < 0) throw makeError(kRecordDeleted);
        return &cells[static_cast<size_t>(row) * fields.size()];
    }

    // The statement reading the rows of n keys; its column 0 is the key.
    QString pageSql(int n) const {
        QString marks = QStringLiteral("?");
        for (int i = 1; i < n; ++i) marks += QStringLiteral(",?");
        return QStringLiteral("SELECT %1.rowid, %2 WHERE %1.rowid IN (%3)")
            .arg(quoteSqliteIdentifier(table), rowSource, marks);
    }

    // Reads the page holding the current record: onwards from it when the
    // set is walked forwards, back from it when walked backwards.
    void readPage() {
        constexpr int kLargestPage = 512;
        const bool forwards = pageValid && pos == pageTo;
        const bool backwards = pageValid && pos == pageFrom - 1;
        if (!forwards && !backwards) pageSize = 1;
        const int n = pageSize;
        if (forwards || backwards) pageSize = std::min(pageSize * 2, kLargestPage);
        int from = std::max(backwards ? pos - n + 1 : pos, 0);
        int to = std::min(from + n, size());
        if (partial) {  // only keys read
            if (pos < headEnd) {
                to = std::min(to, headEnd);
            } else {
                from = std::max(from, tailStart);
            }
        }
        pageValid = false;
        cells.clear();
        cellKeys.clear();
        if (copy) {
            readCopied(from, to);
            return;
        }
        Connection& cn = conn();
        pageVersion = cn.dataVersion();
        versionChecked = true;
        pageLocal = cn.localChanges;
        qint64 low = keys[static_cast<size_t>(from)], high = low;
        for (int i = from + 1; i < to; ++i) {
            low = std::min(low, keys[static_cast<size_t>(i)]);
            high = std::max(high, keys[static_cast<size_t>(i)]);
        }
        if (to - from > 1 && high - low < 2 * static_cast<qint64>(to - from)) {
            // Keys close together (a table in its own order): one range of
            // the table is read, past the few rows outside the set.
            Statement s = cn.prepare(QStringLiteral("SELECT %1.rowid, %2 WHERE %1.rowid BETWEEN "
                                                    "? AND ?")
                                         .arg(quoteSqliteIdentifier(table), rowSource));
            sqlite3_bind_int64(s, 1, low);
            sqlite3_bind_int64(s, 2, high);
            readRows(s);
        } else {
            Statement s = cn.prepare(pageSql(n));
            for (int i = from; i < to; ++i) {
                sqlite3_bind_int64(s, i - from + 1, keys[static_cast<size_t>(i)]);
            }
            readRows(s);
        }
        // Each position to its row; a key without one was deleted.
        std::vector<int> order(cellKeys.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        if (!std::is_sorted(cellKeys.begin(), cellKeys.end())) {
            std::sort(order.begin(), order.end(), [&](int a, int b) {
                return cellKeys[static_cast<size_t>(a)] < cellKeys[static_cast<size_t>(b)];
            });
        }
        rowAt.assign(static_cast<size_t>(to - from), -1);
        for (int i = from; i < to; ++i) {
            const qint64 key = keys[static_cast<size_t>(i)];
            const auto at = std::lower_bound(order.begin(), order.end(), key, [&](int a, qint64 k) {
                return cellKeys[static_cast<size_t>(a)] < k;
            });
            if (at != order.end() && cellKeys[static_cast<size_t>(*at)] == key) {
                rowAt[static_cast<size_t>(i - from)] = *at;
            }
        }
        pageFrom = from;
        pageTo = to;
        pageValid = true;
    }

    // A snapshot's copy: one statement reads the key and the fields of every
    // row of the set, in its order, and the cells are kept as stored. When
    // the data changed between the opening and this first read, the set holds
    // its rows as they are now, the current record staying current.
    void copyRows() {
        if (!share) share = std::make_shared<SnapshotShare>();
        if (!share->copy) {
            auto [made, copied] = readCopy();
            share->keys = std::move(copied);
            share->copy = std::move(made);
        }
        if (share->keys != keys) {
            const bool had = hasCurrent();
            const qint64 current = had ? keys[static_cast<size_t>(pos)] : 0;
            keys = share->keys;
            keyIndexValid = false;
            if (had) {
                const int at = indexOfKey(current);
                pos = at >= 0 ? at : std::min(pos, size());
            }
        }
        copy = share->copy;
        dropPage();
    }

    std::pair<std::shared_ptr<SnapshotCopy>, std::vector<qint64>> readCopy() {
        Connection& cn = conn();
        auto made = std::make_shared<SnapshotCopy>();
        std::vector<qint64> copied;
        {
            Statement source = cn.prepare(copySql);
            bindParams(source);
            for (bool first = true; cn.step(source); first = false) {
                if (first) mapColumns(source);
                for (size_t i = 0; i < fields.size(); ++i) {
                    const int column = columnOf[i];
                    made->add(column < 0 ? StoredCell() : stored(source, column, i));
                }
                made->endRow();
                copied.push_back(sqlite3_column_int64(source, 0));
            }
        }
        made->finish();
        return {std::move(made), std::move(copied)};
    }

    // The rows of positions [from, to) from the snapshot's copy.
    void readCopied(int from, int to) {
        const size_t n = fields.size();
        cells.reserve(static_cast<size_t>(to - from) * n);
        copy->rows(from, to, [&](const char* at) {
            for (size_t i = 0; i < n; ++i) cells.push_back(fieldValue(SnapshotCopy::cell(at), i));
        });
        rowAt.resize(static_cast<size_t>(to - from));
        for (int i = 0; i < to - from; ++i) rowAt[static_cast<size_t>(i)] = i;
        pageFrom = from;
        pageTo = to;
        pageValid = true;
    }

    void readRows(sqlite3_stmt* s) {
        Connection& cn = conn();
        for (bool first = true; cn.step(s); first = false) {
            if (first) mapColumns(s);
            cellKeys.push_back(sqlite3_column_int64(s, 0));
            appendRow(s, cells);
        }
    }

    // Appends the fields of the row a page statement stands on (its columns
    // mapped).
    void appendRow(sqlite3_stmt* s, std::vector<Value>& to) const {
        const size_t n = fields.size();
        for (size_t i = 0; i < n; ++i) {
            const int column = columnOf[i];
            to.push_back(column < 0 ? Value::null(fields[i].type)
                                    : read(s, column, static_cast<int>(i)));
        }
    }

    // The row of a key as it is now, read past the page.
    std::vector<Value> fetch(qint64 key) {
        Connection& cn = conn();
        Statement s = cn.prepare(pageSql(1));
        sqlite3_bind_int64(s, 1, key);
        if (!cn.step(s)) throw makeError(kRecordDeleted);
        mapColumns(s);
        std::vector<Value> row;
        row.reserve(fields.size());
        appendRow(s, row);
        return row;
    }

    void leaveRecord() {
        mode = EditMode::None;
        onDeleted = false;
        versionChecked = false;
    }

    int indexOf(const QString& name) const {
        const auto exact = byExactName.constFind(name);
        return exact != byExactName.cend() ? *exact : byName.value(name.toLower(), -1);
    }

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
            if (dirty[i]) bindStored(s, ++n, buffer[i], scaledCurrency[i]);
        }
        return n;
    }

    bool find(const QString& criteria, int start, int step) {
        if (!keyed) throw makeError(kNotSupported);
        allKeys();
        Connection& cn = conn();
        // The keys meeting the criteria are kept for the next find of the
        // same criteria while the data stays the same.
        const qint64 version = cn.dataVersion();
        if (!findValid || criteria != findCriteria || version != findVersion ||
            cn.localChanges != findLocal) {
            findValid = false;
            findMatches.clear();
            const sql::Schema schema = cn.schema({table});
            const QString where = sql::render(sql::translate(sql::tokenize(criteria), &schema));
            Statement s = cn.prepare(QStringLiteral("SELECT %1.rowid FROM %1 WHERE (%2)")
                                         .arg(quoteSqliteIdentifier(table), where));
            while (cn.step(s)) findMatches.insert(sqlite3_column_int64(s, 0));
            findCriteria = criteria;
            findVersion = version;
            findLocal = cn.localChanges;
            findValid = true;
        }
        for (int i = start; i >= 0 && i < size(); i += step) {
            if (findMatches.count(keys[static_cast<size_t>(i)])) {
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

// Characters as the database counts them: a pair of surrogates is one.
qsizetype characterCount(const QString& text) {
    qsizetype n = text.size();
    for (const QChar c : text) n -= c.isLowSurrogate();
    return n;
}

bool isQuery(const std::vector<Token>& tokens) {
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Space) continue;
        return t.isWord("select") || t.isSymbol("(");
    }
    return false;
}

// A filtered set in the order of an index the engine would walk whole,
// looking up each row for the condition, is read faster by sorting the rows
// found: even when every row matches, the walk costs several times the sort.
// The sort terms then become "+term", which keeps their collation and
// direction but no longer names the index. `rest` is the query from its FROM.
void sortFoundRows(Connection& cn, const QString& keyHead, std::vector<Token>& rest) {
    size_t where = rest.size(), order = rest.size();
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i].depth != 0) continue;
        if (rest[i].isWord("where") && where == rest.size()) where = i;
        if (rest[i].isWord("order")) order = i;
    }
    if (where == rest.size() || order == rest.size() || order < where) return;
    bool walk = false;
    try {
        Statement s =
            cn.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + keyHead + sql::render(rest));
        while (cn.step(s)) {
            const QString detail =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
            if (detail.startsWith(QLatin1String("SCAN ")) &&
                detail.contains(QLatin1String(" USING INDEX "))) {
                walk = true;
            }
        }
    } catch (const std::exception&) {
        return;  // the query's own preparation reports its fault
    }
    if (!walk) return;
    std::vector<Token> sorted(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(order));
    bool termStart = false;
    for (size_t i = order; i < rest.size(); ++i) {
        const Token& t = rest[i];
        if (termStart && t.kind != TokenKind::Space) {
            if (t.kind == TokenKind::Number) return;  // a column's position
            sorted.push_back(Token{TokenKind::Symbol, QStringLiteral("+"), 0});
            termStart = false;
        }
        sorted.push_back(t);
        if (t.depth == 0 && (t.isWord("by") || t.isSymbol(","))) termStart = true;
    }
    rest = std::move(sorted);
}

// The count of a keyed query's rows and its keys in the reverse order,
// from the query from its FROM; the reverse order stays empty where it
// cannot be written.
void endsOf(RecordsetImpl& r, const QString& keyHead, const std::vector<Token>& rest) {
    size_t order = rest.size();
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i].depth == 0 && rest[i].isWord("order")) order = i;
    }
    const std::vector<Token> source(rest.begin(),
                                    rest.begin() + static_cast<std::ptrdiff_t>(order));
    r.countSql = QStringLiteral("SELECT count(*) ") + sql::render(source);
    r.reverseKeySql.clear();
    r.sortedKeySql.clear();
    r.sortedReverseKeySql.clear();
    if (order == rest.size()) {
        r.reverseKeySql =
            keyHead + sql::render(source) +
            QStringLiteral(" ORDER BY %1.rowid DESC").arg(quoteSqliteIdentifier(r.table));
        return;
    }
    // Each term turned the other way.
    size_t i = order + 1;
    while (i < rest.size() && !(rest[i].depth == 0 && rest[i].isWord("by"))) ++i;
    QStringList terms, forwardTerms;
    std::vector<Token> term;
    auto turn = [&]() -> bool {
        size_t last = term.size();
        while (last > 0 && term[last - 1].kind == TokenKind::Space) --last;
        if (last == 0) return false;
        const Token& end = term[last - 1];
        if (end.isWord("first") || end.isWord("last")) return false;   // NULLS FIRST/LAST
        if (end.kind == TokenKind::Number && last == 1) return false;  // a column's position
        std::vector<Token> head(term.begin(), term.begin() + static_cast<std::ptrdiff_t>(last));
        forwardTerms << sql::render(head);
        QString text;
        if (end.isWord("asc") || end.isWord("desc")) {
            head.pop_back();
            text = sql::render(head) +
                   (end.isWord("asc") ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        } else {
            text = sql::render(head) + QStringLiteral(" DESC");
        }
        terms << text;
        term.clear();
        return true;
    };
    for (++i; i < rest.size(); ++i) {
        if (rest[i].depth == 0 && rest[i].isSymbol(",")) {
            if (!turn()) return;
        } else if (!(term.empty() && rest[i].kind == TokenKind::Space)) {
            term.push_back(rest[i]);
        }
    }
    if (!turn()) return;
    r.reverseKeySql = keyHead + sql::render(source) + QStringLiteral(" ORDER BY ") +
                      terms.join(QStringLiteral(", "));
    // A whole table in a sorted order: the key breaks ties, the same way in
    // both orders.
    for (const Token& t : source) {
        if (t.depth == 0 && t.isWord("where")) return;
    }
    const QString key = QStringLiteral("%1.rowid").arg(quoteSqliteIdentifier(r.table));
    r.sortedKeySql = keyHead + sql::render(source) + QStringLiteral(" ORDER BY ") +
                     forwardTerms.join(QStringLiteral(", ")) + QStringLiteral(", ") + key;
    r.sortedReverseKeySql = r.reverseKeySql + QStringLiteral(", ") + key + QStringLiteral(" DESC");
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
    std::vector<Token> rest(tokens.begin() + static_cast<std::ptrdiff_t>(solid[from]),
                            tokens.end());
    const QString keyHead = QStringLiteral("SELECT %1.rowid ").arg(t);
    sortFoundRows(r.conn(), keyHead, rest);
    r.keySql = keyHead + sql::render(rest);
    endsOf(r, keyHead, rest);
    r.copySql =
        QStringLiteral("SELECT %1.rowid, %2 ").arg(t, sql::render(list)) + sql::render(rest);
    r.rowSource = QStringLiteral("%1 FROM %2").arg(sql::render(list), t);
    r.rowSql = QStringLiteral("SELECT %1 WHERE %2.rowid = ?").arg(r.rowSource, t);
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
        r->reverseKeySql = QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid DESC").arg(t);
        r->countSql = QStringLiteral("SELECT count(*) FROM %1").arg(t);
        r->copySql = QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(t);
        r->rowSource = QStringLiteral("* FROM %1").arg(t);
        r->rowSql = QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(t);
    } else {
        if (type == RecordsetType::Table) throw makeError(kInvalidArgument);
        const sql::Schema schema = r->conn().schema();
        plan(*r, sql::translate(raw, &schema));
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

void Recordset::setSnapshotMemory(qint64 bytes) {
    SnapshotCopy::memoryBudget = static_cast<size_t>(std::max<qint64>(bytes, 0));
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
    r.needKey(r.pos);
}

void Recordset::moveNext() { move(1); }
void Recordset::movePrevious() { move(-1); }

void Recordset::move(int rows) {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    if (rows == 0) {
        if (!r.hasCurrent()) throw makeError(kNoCurrentRecord);
        r.versionChecked = false;
        return;
    }
    if ((rows > 0 && eof()) || (rows < 0 && bof())) throw makeError(kNoCurrentRecord);
    // After a deletion the next record already stands at the deleted one's place.
    const int base = (r.onDeleted && rows > 0) ? r.pos - 1 : r.pos;
    const qint64 target = static_cast<qint64>(base) + rows;
    r.leaveRecord();
    r.pos = target < 0 ? -1 : target >= r.size() ? r.size() : static_cast<int>(target);
    r.needKey(r.pos);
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
    r.needKey(r.pos);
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

const std::vector<qint64>& Recordset::keys() const {
    RecordsetImpl& r = open(d);
    if (!r.keyed) throw makeError(kNotSupported);
    r.allKeys();
    return r.keys;
}

int Recordset::positionOfKey(qint64 key) const {
    RecordsetImpl& r = open(d);
    if (!r.keyed) throw makeError(kNotSupported);
    r.ensureKeys();
    return r.findKey(key);
}

QByteArray Recordset::bookmark() const {
    RecordsetImpl& r = open(d);
    if (!r.hasCurrent()) throw makeError(kNoCurrentRecord);
    if (r.onDeleted) throw makeError(kRecordDeleted);
    r.needKey(r.pos);
    if (!r.hasCurrent()) throw makeError(kNoCurrentRecord);
    return r.bookmarkOf(r.pos);
}

void Recordset::setBookmark(const QByteArray& bookmark) {
    RecordsetImpl& r = open(d);
    r.ensureKeys();
    int index = -1;
    if (r.keyed && bookmark.size() == sizeof(qint64)) {
        qint64 key;
        std::memcpy(&key, bookmark.constData(), sizeof key);
        index = r.findKey(key);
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
    // A snapshot's clone shares its copy, made at the first read of either,
    // so that both hold the same rows.
    if (r.keyed && r.type == RecordsetType::Snapshot && !r.share) {
        r.share = std::make_shared<RecordsetImpl::SnapshotShare>();
    }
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
    r.copy.reset();
    r.share.reset();
    r.keysComplete = true;
    r.load();
}

bool Recordset::findFirst(const QString& criteria) { return open(d).find(criteria, 0, 1); }

bool Recordset::findLast(const QString& criteria) {
    RecordsetImpl& r = open(d);
    r.allKeys();
    return r.find(criteria, r.size() - 1, -1);
}

bool Recordset::findNext(const QString& criteria) {
    RecordsetImpl& r = open(d);
    r.allKeys();
    if (!r.hasCurrent() && !bof()) throw makeError(kNoCurrentRecord);
    return r.find(criteria, r.onDeleted ? r.pos : r.pos + 1, 1);
}

bool Recordset::findPrevious(const QString& criteria) {
    RecordsetImpl& r = open(d);
    r.allKeys();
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
    r.versionChecked = false;
    const Value* row = r.current();
    r.buffer.assign(row, row + r.fields.size());
    r.original = r.buffer;
    r.dirty.assign(r.fields.size(), 0);
    r.editKey = r.keys[static_cast<size_t>(r.pos)];
    r.mode = EditMode::InProgress;
}

void Recordset::update() {
    RecordsetImpl& r = open(d);
    if (r.mode == EditMode::None) throw makeError(kUpdateWithoutEdit);
    Connection& cn = r.conn();
    if (r.mode == EditMode::Add) {
        r.allKeys();
        const QByteArray mask(r.dirty.data(), static_cast<qsizetype>(r.dirty.size()));
        QString& sql = r.insertSql[mask];
        if (sql.isEmpty()) {
            QStringList columns, marks;
            for (size_t i = 0; i < r.fields.size(); ++i) {
                if (!r.dirty[i]) continue;
                columns << quoteSqliteIdentifier(r.origins[i]);
                marks << QStringLiteral("?");
            }
            const QString t = quoteSqliteIdentifier(r.table);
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
    const QByteArray mask(r.dirty.data(), static_cast<qsizetype>(r.dirty.size()));
    QString& sql = r.updateSql[mask];
    if (sql.isEmpty()) {
        QStringList sets;
        for (size_t i = 0; i < r.fields.size(); ++i) {
            if (r.dirty[i]) sets << quoteSqliteIdentifier(r.origins[i]) + QStringLiteral(" = ?");
        }
        if (!sets.isEmpty()) {
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                      .arg(quoteSqliteIdentifier(r.table), sets.join(QStringLiteral(", ")));
        }
    }
    if (!sql.isEmpty()) {
        Statement s = cn.prepare(sql);
        sqlite3_bind_int64(s, r.bindChanged(s) + 1, r.editKey);
        cn.step(s);
        ++cn.localChanges;
    }
    sp.commit();
    r.lastModified = RecordsetImpl::keyBookmark(r.editKey);
    r.mode = EditMode::None;
    r.versionChecked = false;
}

void Recordset::cancelUpdate() {
    RecordsetImpl& r = open(d);
    if (r.mode == EditMode::None) throw makeError(kUpdateWithoutEdit);
    r.mode = EditMode::None;
    r.versionChecked = false;
}

void Recordset::remove() {
    RecordsetImpl& r = open(d);
    r.checkUpdatable();
    r.allKeys();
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
    const Value* row = r.current();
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
    if (f.type == FieldType::Text && characterCount(v.toString()) > f.size) {
        throw makeError(kFieldTooSmall);
    }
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
