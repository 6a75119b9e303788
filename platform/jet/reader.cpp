// mdbtools' header pulls GLib in inside its extern "C" block, where GLib's
// C++ parts cannot be: GLib comes first, and both before anything of Qt.
#include <glib.h>
#include <mdbtools.h>

#include "platform/jet/reader.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>

#include "platform/db/errors.h"

namespace platform::jet {

namespace db = platform::db;

// Owns the library's handle and closes it. The pointer stays null when opening fails, hence the
// test before closing.
struct JetHandle {
    MdbHandle* mdb = nullptr;
    ~JetHandle() {
        if (mdb) mdb_close(mdb);
    }
};

namespace {

struct TableFree {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableFree>;

// How a Jet column comes out; Skip for the kinds the engine layer has no type for.
enum class Kind { Skip, Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo };

// tableDef, skippedFields and readRows all decide through this function, so the fields described
// and the values delivered stay in step. A kind added here also needs a case in typeOf and in
// readRows.
Kind kindOf(const MdbColumn* col) {
    switch (col->col_type) {
        case MDB_BOOL:
            return Kind::Boolean;
        case MDB_BYTE:
            return Kind::Byte;
        case MDB_INT:
            return Kind::Integer;
        case MDB_LONGINT:
            return Kind::Long;
        case MDB_MONEY:
            return Kind::Currency;
        case MDB_FLOAT:
            return Kind::Single;
        case MDB_DOUBLE:
            return Kind::Double;
        case MDB_DATETIME:
            return Kind::Date;
        case MDB_TEXT:
            return Kind::Text;
        case MDB_MEMO:
            return Kind::Memo;
        default:
            return Kind::Skip;
    }
}

// Skip shares the Text result only to complete the switch; callers leave skipped columns out
// before asking.
db::FieldType typeOf(Kind k) {
    switch (k) {
        case Kind::Boolean:
            return db::FieldType::Boolean;
        case Kind::Byte:
            return db::FieldType::Byte;
        case Kind::Integer:
            return db::FieldType::Integer;
        case Kind::Long:
            return db::FieldType::Long;
        case Kind::Currency:
            return db::FieldType::Currency;
        case Kind::Single:
            return db::FieldType::Single;
        case Kind::Double:
            return db::FieldType::Double;
        case Kind::Date:
            return db::FieldType::Date;
        case Kind::Memo:
            return db::FieldType::Memo;
        case Kind::Text:
        case Kind::Skip:
            break;
    }
    return db::FieldType::Text;
}

// The column belongs to the table definition and is valid only as long as that is.
MdbColumn* column(MdbTableDef* t, unsigned i) {
    return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
}

QString nameOf(const char* s) { return QString::fromUtf8(s); }

// Compares names exactly, case included, and considers user tables only, so system tables are
// reported as not found. The entry stays owned by the catalogue.
MdbCatalogEntry* findTable(MdbHandle* mdb, const QString& name) {
    if (!mdb->catalog) return nullptr;
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (mdb_is_user_table(e) && nameOf(e->object_name) == name) return e;
    }
    return nullptr;
}

// An unknown name and an unreadable definition give different error numbers. The columns are read
// here as well, so callers can walk them at once.
TablePtr readTable(MdbHandle* mdb, const QString& name) {
    MdbCatalogEntry* entry = findTable(mdb, name);
    if (!entry) throw db::makeError(db::kItemNotFound);
    TablePtr t(mdb_read_table(entry));
    if (!t || !mdb_read_columns(t.get())) throw db::makeError(db::kNotInExpectedFormat, name);
    return t;
}

// The fixed-size value of a column of the row just fetched, read from the
// page the library cracked it on.
template <typename T>
T raw(const MdbHandle* mdb, const MdbColumn* col) {
    const int start = col->cur_value_start;
    // Offsets come from the file, so they are checked before the page is read. An 8-byte value at
    // 4092 of a 4096-byte page would end at 4100 and is refused, as is a value shorter than its
    // type.
    if (start < 0 || col->cur_value_len < static_cast<int>(sizeof(T)) ||
        start + static_cast<qsizetype>(sizeof(T)) > mdb->fmt->pg_size) {
        throw db::makeError(db::kNotInExpectedFormat);
    }
    // Jet stores numbers little-endian and at any offset; this call copes with both unaligned data
    // and the host's byte order.
    return qFromLittleEndian<T>(mdb->pg_buf + start);
}

}  // namespace

bool isJetFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(20);
    // A file that is too short is simply not a Jet file; no error is raised for it.
    if (head.size() < 20 || head.at(0) != 0 || head.at(1) != 1) return false;
    const QByteArray kind = head.mid(4, 16);
    // The explicit length keeps the closing zero byte in the comparison; without it the constant
    // would end at 15 bytes and never match.
    return kind == QByteArray("Standard Jet DB\0", 16) ||
           kind == QByteArray("Standard ACE DB\0", 16);
}

qint64 jetDateToMs(double days) {
    // Before 12/30/1899 the whole days count backwards and the fraction still
    // runs forwards: -1.25 is 12/29/1899 6:00.
    const double whole = std::trunc(days);
    // For -1.25 the whole part is -1 and the fraction 0.25, giving -0.75 days: -64,800 seconds
    // from the start of 12/30/1899.
    const double linear = whole + std::fabs(days - whole);
    // Rounded to full seconds, because a time of day held as a fraction of a day is seldom exact.
    return static_cast<qint64>(std::llround(linear * 86400.0)) * 1000;
}

JetFile JetFile::open(const QString& path) {
    if (!QFileInfo(path).isFile()) throw db::makeError(db::kFileNotFound, path);
    if (!isJetFile(path)) throw db::makeError(db::kNotADatabase, path);
    JetFile f;
    // The owner exists before the library opens the file, so a failure on the next lines still
    // closes what was opened.
    f.h_ = std::make_unique<JetHandle>();
    f.h_->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    // The catalogue is loaded once here; tableNames relies on it being present.
    if (!f.h_->mdb || !mdb_read_catalog(f.h_->mdb, MDB_ANY)) {
        throw db::makeError(db::kNotADatabase, path);
    }
    // Booleans then come out as the texts 1 and 0, which readRows tests for.
    mdb_set_boolean_fmt_numbers(f.h_->mdb);
    return f;
}

// Defined here because destroying the handle needs the full JetHandle type. A file that was moved
// from has no handle and may only be assigned to or destroyed.
JetFile::JetFile(JetFile&&) noexcept = default;
JetFile& JetFile::operator=(JetFile&&) noexcept = default;
JetFile::~JetFile() = default;

// Every format other than Jet 3 counts as 4, since the callers only need to know how text sizes
// are counted.
int JetFile::version() const { return h_->mdb->f->jet_version == MDB_VER_JET3 ? 3 : 4; }

QStringList JetFile::tableNames() const {
    QStringList names;
    MdbHandle* mdb = h_->mdb;
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (mdb_is_user_table(e)) names << nameOf(e->object_name);
    }
    return names;
}

db::TableDef JetFile::tableDef(const QString& table) const {
    TablePtr t = readTable(h_->mdb, table);
    db::TableDef def;
    def.name = table;
    def.recordCount = t->num_rows;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        const MdbColumn* col = column(t.get(), i);
        const Kind k = kindOf(col);
        if (k == Kind::Skip) continue;
        db::FieldDef f;
        f.name = nameOf(col->name);
        f.type = typeOf(k);
        if (k == Kind::Text) {
            // Jet 4 counts the bytes of its two-byte characters.
            const int size = version() == 3 ? col->col_size : col->col_size / 2;
            // A Jet 4 column of 100 bytes becomes 50 characters; a size of 0 or 1 byte is raised
            // to 1.
            f.size = std::clamp(size, 1, 255);
        } else {
            f.size = db::defaultFieldSize(f.type);
        }
        f.allowZeroLength = k == Kind::Text || k == Kind::Memo;
        if (k == Kind::Long && col->is_long_auto) f.attributes = db::kAutoIncrField;
        // Positions count the kept fields only: of Long, a skipped kind and Text, the Text gets
        // position 1. readRows orders its values the same way.
        f.ordinalPosition = static_cast<int>(def.fields.size());
        def.fields.push_back(f);
    }
    return def;
}

QStringList JetFile::skippedFields(const QString& table) const {
    TablePtr t = readTable(h_->mdb, table);
    QStringList names;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        const MdbColumn* col = column(t.get(), i);
        if (kindOf(col) == Kind::Skip) names << nameOf(col->name);
    }
    return names;
}

void JetFile::readRows(const QString& table,
                       const std::function<void(const std::vector<db::Value>&)>& row,
                       size_t textLimit) const {
    MdbHandle* mdb = h_->mdb;
    // The library makes a buffer of this size for every text it converts.
    mdb_set_bind_size(mdb, textLimit);
    TablePtr t = readTable(mdb, table);
    // A kept column with the buffer the library fills on each fetch; the buffer stays empty for
    // kinds read from the page by raw.
    struct Bound {
        MdbColumn* col;
        Kind kind;
        std::vector<char> text;  // Text, Memo and Boolean come out as text
        int length = 0;
    };
    std::vector<Bound> bound;
    for (unsigned i = 0; i < t->num_cols; ++i) {
        MdbColumn* col = column(t.get(), i);
        const Kind k = kindOf(col);
        if (k != Kind::Skip) bound.push_back({col, k, {}});
    }
    // Binding waits for a second pass because the library keeps the addresses of the buffer and
    // the length, and a growing vector would move them. The index b counts kept columns, i all
    // columns.
    for (unsigned i = 0, b = 0; i < t->num_cols; ++i) {
        if (kindOf(column(t.get(), i)) == Kind::Skip) continue;
        Bound& x = bound[b++];
        if (x.kind == Kind::Text || x.kind == Kind::Memo || x.kind == Kind::Boolean) {
            x.text.assign(textLimit + 16, '\0');
            // The library numbers columns from 1.
            mdb_bind_column(t.get(), static_cast<int>(i) + 1, x.text.data(), &x.length);
        }
    }
    mdb_rewind_table(t.get());
    // One vector serves all rows and is overwritten by the next fetch, so a callback that keeps
    // values has to copy them.
    std::vector<db::Value> values(bound.size());
    while (mdb_fetch_row(t.get())) {
        for (size_t j = 0; j < bound.size(); ++j) {
            Bound& x = bound[j];
            const MdbColumn* col = x.col;
            db::Value& v = values[j];
            switch (x.kind) {
                case Kind::Boolean:
                    // Jet keeps a Boolean in the row's null mask and not among its data. It is
                    // therefore taken from the bound text, and the null test below is passed over.
                    v = db::Value(x.length > 0 && x.text[0] == '1');
                    continue;
                case Kind::Text:
                case Kind::Memo: {
                    // The library cuts what does not fit, a character short
                    // of the end at worst.
                    if (static_cast<size_t>(x.length) + 4 >= textLimit) {
                        // With a limit of 1000, a length of 995 passes and 996 is refused, even if
                        // the text just fitted. copyJetTables catches this number and copies the
                        // table again with a larger limit.
                        throw db::makeError(db::kFieldTooSmall);
                    }
                    // The library hands a zero-length text out as nothing at all.
                    const QString s = QString::fromUtf8(x.text.data(), x.length);
                    // Empty and missing texts cannot be told apart here, so both become null.
                    if (x.length == 0) {
                        v = db::Value::null(typeOf(x.kind));
                    } else {
                        v = x.kind == Kind::Memo ? db::Value::memo(s) : db::Value(s);
                    }
                    continue;
                }
                default:
                    break;
            }
            // For the fixed-size kinds no bytes means null; raw would refuse such a value as
            // damaged.
            if (col->cur_value_len == 0) {
                v = db::Value::null(typeOf(x.kind));
                continue;
            }
            switch (x.kind) {
                case Kind::Byte:
                    v = db::Value::byte(raw<quint8>(mdb, col));
                    break;
                case Kind::Integer:
                    v = db::Value::integer(raw<qint16>(mdb, col));
                    break;
                case Kind::Long:
                    v = db::Value(static_cast<qint64>(raw<qint32>(mdb, col)));
                    break;
                case Kind::Currency:
                    // Passed on as the stored 64-bit integer, without going through a
                    // floating-point number that could lose digits.
                    v = db::Value::currency(raw<qint64>(mdb, col));
                    break;
                case Kind::Single:
                    v = db::Value::single(raw<float>(mdb, col));
                    break;
                case Kind::Double:
                    v = db::Value(raw<double>(mdb, col));
                    break;
                case Kind::Date:
                    v = db::Value::date(jetDateToMs(raw<double>(mdb, col)));
                    break;
                default:
                    break;
            }
        }
        // Rows go out as they are read, so an error in a later row comes after earlier ones were
        // delivered; copyTable holds them in a transaction for that case.
        row(values);
    }
}

}  // namespace platform::jet
