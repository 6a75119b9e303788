/*
 * Opens a table in stages and then serves values from its current row. Table::open finds the file,
 * checks its header with readHeader, chooses the decoder, opens the memo file if a memo field
 * needs one, and then hands the file to shapelib through the hooks below. It walks the records
 * once to list those not deleted and to check their memos. From there pos moves over that list,
 * and field() reads the raw record again and converts the bytes at the offset the header gave.
 */
#include "platform/dbase/table.h"

#include <fcntl.h>
#include <shapefil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/db/errors.h"
#include "platform/dbase/codepage.h"
#include "platform/dbase/header.h"
#include "platform/dbase/memo.h"

namespace platform::dbase {

namespace db = platform::db;
using db::FieldType;
using db::Value;

namespace {

// shapelib seeks before each record it reads, and a C stream drops its
// buffer and asks the system at every seek; the table is read through a
// window of the file instead, so that rows read in order cost one read a
// window. Read-only.
struct Fenetre {
    int fd = -1;
    qint64 pos = 0;
    qint64 debut = 0;  // of the bytes held
    std::vector<char> octets;
    // How many bytes of octets are valid; the buffer keeps its full size even after a short read.
    size_t tenus = 0;
};

constexpr size_t kFenetre = 256 * 1024;

// shapelib derives the names it opens from the path it is given (".dbf",
// then ".DBF", then the ".cpg"); the hook opens the one file already found
// and checked, whatever its letter case, and nothing else.
thread_local const char* g_fichier = nullptr;

// Refusing a name gives shapelib a null stream, as for a missing file, so its search for a ".cpg"
// finds nothing and the code page stays the one Table::open chose. The object made here is freed
// in closeHook.
SAFile openHook(const char* name, const char* access) {
    const QByteArray asked = QByteArray(name).toLower();
    if (g_fichier == nullptr || !asked.endsWith(".dbf") || std::strchr(access, 'r') == nullptr ||
        std::strchr(access, '+') != nullptr) {
        return nullptr;
    }
    const int fd = ::open(g_fichier, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto* f = new Fenetre;
    f->fd = fd;
    return reinterpret_cast<SAFile>(f);
}

Fenetre& fenetre(SAFile file) { return *reinterpret_cast<Fenetre*>(file); }

// Copies from the window, refilling it when pos falls outside, until the request is met or no more
// bytes come. Like fread it returns whole items: 100 bytes read for items of 32 give 3.
SAOffset readHook(void* p, SAOffset size, SAOffset nmemb, SAFile file) {
    Fenetre& f = fenetre(file);
    if (size == 0 || nmemb == 0) return 0;
    char* out = static_cast<char*>(p);
    const size_t voulus = static_cast<size_t>(size) * static_cast<size_t>(nmemb);
    size_t lus = 0;
    while (lus < voulus) {
        const qint64 dans = f.pos - f.debut;
        if (dans < 0 || dans >= static_cast<qint64>(f.tenus)) {
            if (f.octets.empty()) f.octets.resize(kFenetre);
            const ssize_t n = ::pread(f.fd, f.octets.data(), f.octets.size(), f.pos);
            f.debut = f.pos;
            f.tenus = n > 0 ? static_cast<size_t>(n) : 0;
            // End of file and a read error both land here and show as a short count.
            if (f.tenus == 0) break;
            continue;
        }
        const size_t n = std::min(voulus - lus, f.tenus - static_cast<size_t>(dans));
        std::memcpy(out + lus, f.octets.data() + dans, n);
        lus += n;
        f.pos += static_cast<qint64>(n);
    }
    return static_cast<SAOffset>(lus / static_cast<size_t>(size));
}

SAOffset writeHook(void*, SAOffset, SAOffset, SAFile) { return 0; }

// Moves pos alone and keeps the window, so returning to a nearby record costs no system read. A
// position past the end is accepted; a read there returns 0.
SAOffset seekHook(SAFile file, SAOffset offset, int whence) {
    Fenetre& f = fenetre(file);
    qint64 base = 0;
    if (whence == SEEK_CUR) {
        base = f.pos;
    } else if (whence == SEEK_END) {
        struct stat st {};
        if (::fstat(f.fd, &st) != 0) return static_cast<SAOffset>(-1);
        base = st.st_size;
    }
    f.pos = base + static_cast<qint64>(offset);
    return 0;
}

SAOffset tellHook(SAFile file) { return static_cast<SAOffset>(fenetre(file).pos); }

int flushHook(SAFile) { return 0; }

int closeHook(SAFile file) {
    Fenetre* f = &fenetre(file);
    const int rc = ::close(f->fd);
    delete f;
    return rc;
}

// Messages are dropped; failures are noticed from the return values tested in Table::open and
// Impl::record.
void errorHook(const char*) {}

// The file `name` + ".dbf" of the folder: the name as given, then in any
// letter case; the extension in any letter case.
QString findFile(const QString& folder, const QString& name, const QString& extension) {
    const QDir dir(folder);
    QString other;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        const qsizetype dot = entry.lastIndexOf(QLatin1Char('.'));
        if (dot < 0) continue;
        if (entry.mid(dot + 1).compare(extension, Qt::CaseInsensitive) != 0) continue;
        const QString base = entry.left(dot);
        // An exact match wins at once, even after a looser one was noted; among looser ones the
        // first listed is kept.
        if (base == name) return dir.filePath(entry);
        if (other.isEmpty() && base.compare(name, Qt::CaseInsensitive) == 0) {
            other = dir.filePath(entry);
        }
    }
    return other;
}

int sizeOf(FieldType type) {
    switch (type) {
        case FieldType::Boolean:
            return 1;
        case FieldType::Double:
        case FieldType::Date:
            return 8;
        default:
            return 0;
    }
}

int typeOf(char dbaseType) {
    switch (dbaseType) {
        case 'C':
            return static_cast<int>(FieldType::Text);
        case 'N':
        case 'F':
            return static_cast<int>(FieldType::Double);
        case 'L':
            return static_cast<int>(FieldType::Boolean);
        case 'D':
            return static_cast<int>(FieldType::Date);
        case 'M':
            return static_cast<int>(FieldType::Memo);
        default:
            return 0;
    }
}

QByteArray trimmed(const char* p, int width) {
    int start = 0;
    int end = width;
    while (start < end && (p[start] == ' ' || p[start] == '\0')) ++start;
    while (end > start && (p[end - 1] == ' ' || p[end - 1] == '\0')) --end;
    return QByteArray(p + start, end - start);
}

// "yyyymmdd": eight digits read as they stand, anything else as the calendar
// reads it.
QDate dateOf(const QByteArray& text) {
    if (text.size() != 8) {
        return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
    }
    int n[8];
    for (int i = 0; i < 8; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
        }
        n[i] = text[i] - '0';
    }
    // "20240229" gives 2024, 2 and 29. Digits that name no real day, such as "20230230", make an
    // invalid QDate, which value() turns into Null.
    return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
}

}  // namespace

// What an open table owns. Table holds it by pointer, so moving a Table leaves the handle and
// files in place and they are closed once.
struct Table::Impl {
    QString path;
    QString codePage;
    Header header;
    std::vector<Field> fields;
    // With record 1 of four deleted this holds 0, 2, 3, so row 1 is record 2.
    std::vector<int> rows;  // record numbers of the rows
    // Decoder has no default constructor, so it starts with this code page until Table::open
    // assigns the table's own.
    Decoder decoder{QStringLiteral("CP1252")};
    MemoFile memos;
    DBFHandle dbf = nullptr;
    int pos = 0;  // -1 BOF, rows.size() EOF

    ~Impl() {
        if (dbf) DBFClose(dbf);
    }

    // Takes a row index, not a record number. The pointer leads into the library's own buffer and
    // holds until another record is read, so values are built from it straight away.
    const char* record(int row) const {
        const char* tuple = DBFReadTuple(dbf, rows[static_cast<size_t>(row)]);
        if (tuple == nullptr) throw db::makeError(db::kDiskError);
        return tuple;
    }

    Value value(int index) const;
};

Value Table::Impl::value(int index) const {
    // fields and header.fields were filled in the same order, so one index serves both.
    const Field& f = fields[static_cast<size_t>(index)];
    const RawField& raw = header.fields[static_cast<size_t>(index)];
    const char* p = record(pos) + raw.offset;
    const FieldType type = static_cast<FieldType>(f.type);
    switch (raw.type) {
        case 'C': {
            // Trailing blanks pad the width; leading ones are the text's own.
            int end = raw.width;
            while (end > 0 && (p[end - 1] == ' ' || p[end - 1] == '\0')) --end;
            if (end == 0) return Value::null(type);
            return Value(decoder.decode(p, end));
        }
        case 'N':
        case 'F': {
            // The number's text carries its own decimal point, so decimals is not applied. Blank
            // or unreadable text, such as a row of asterisks, gives Null.
            const QByteArray text = trimmed(p, raw.width);
            bool ok = false;
            const double number = text.toDouble(&ok);
            return ok ? Value(number) : Value::null(type);
        }
        case 'L':
            switch (p[0]) {
                case 'T':
                case 't':
                case 'Y':
                case 'y':
                    return Value(true);
                case 'F':
                case 'f':
                case 'N':
                case 'n':
                    return Value(false);
                default:
                    return Value::null(type);
            }
        case 'D': {
            const QDate date = dateOf(trimmed(p, raw.width));
            // That day at midnight, whatever the local clock did that night.
            return date.isValid() ? Value(date) : Value::null(type);
        }
        case 'M': {
            const quint64 block = MemoFile::blockNumber(p, raw.width);
            if (block == 0) return Value::null(type);
            // Reading moves the memo file's position, which a const method may not do, though the
            // table's visible state stays the same.
            const QByteArray text = const_cast<MemoFile&>(memos).read(block);
            if (text.isEmpty()) return Value::null(type);
            return Value::memo(decoder.decode(text));
        }
        default:
            return Value::null(FieldType::Text);
    }
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Table::Table() = default;
Table::~Table() = default;
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;

// impl owns whatever has been opened so far, so a throw at a later step releases it and no
// half-open Table gets out.
Table Table::open(const QString& folder, const QString& name) {
    auto impl = std::make_unique<Impl>();
    impl->path = findFile(folder, name, QStringLiteral("dbf"));
    if (impl->path.isEmpty()) {
        throw db::makeError(db::kFileNotFound,
                            QDir(folder).filePath(name + QStringLiteral(".dbf")));
    }
    QFile file(impl->path);
    if (!file.open(QIODevice::ReadOnly)) throw db::makeError(db::kFileNotFound, impl->path);
    impl->header = readHeader(file, file.size());
    const Header& h = impl->header;

    // The code page: a ".cpg" beside the table, else the language driver.
    QByteArray cpg;
    const QString cpgPath =
        findFile(QFileInfo(impl->path).path(), QFileInfo(impl->path).completeBaseName(),
                 QStringLiteral("cpg"));
    if (!cpgPath.isEmpty()) {
        QFile f(cpgPath);
        if (f.open(QIODevice::ReadOnly)) cpg = f.read(64);
        // codePageName takes null as no ".cpg" at all, so a file that is present but gives no
        // bytes must not leave cpg null.
        if (cpg.isNull()) cpg = QByteArray("");
    }
    impl->codePage = codePageName(cpg, h.languageDriver);
    // Needed before the loop below, which decodes the field names.
    impl->decoder = Decoder(impl->codePage);

    for (const RawField& raw : h.fields) {
        Field f;
        f.name = impl->decoder.decode(raw.name);
        f.type = typeOf(raw.type);
        f.dbaseType = raw.type;
        f.width = raw.width;
        f.decimals = raw.decimals;
        f.size = f.type == static_cast<int>(FieldType::Text)
                     ? raw.width
                     : sizeOf(static_cast<FieldType>(f.type));
        impl->fields.push_back(f);
    }

    if (h.hasMemo()) {
        const QString dbt =
            findFile(QFileInfo(impl->path).path(), QFileInfo(impl->path).completeBaseName(),
                     QStringLiteral("dbt"));
        if (dbt.isEmpty()) {
            throw db::makeError(db::kNotInExpectedFormat,
                                QStringLiteral("the memo file of the table is missing"));
        }
        // dBASE III memo files have no block size of their own.
        impl->memos.open(dbt, h.version != 0x83);
    }
    file.close();

    SAHooks hooks;
    // Fills in the hooks that are not replaced below.
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openHook;
    hooks.FRead = readHook;
    hooks.FWrite = writeHook;
    hooks.FSeek = seekHook;
    hooks.FTell = tellHook;
    hooks.FFlush = flushHook;
    hooks.FClose = closeHook;
    hooks.Error = errorHook;
    const QByteArray local = QFile::encodeName(impl->path);
    // openHook reads this while DBFOpenLL runs. It points into local, which must outlive the call,
    // and is cleared right after so later opens are refused.
    g_fichier = local.constData();
    impl->dbf = DBFOpenLL(local.constData(), "rb", &hooks);
    g_fichier = nullptr;
    // The offsets from readHeader are used on records the library returns, so the two must agree
    // on the number of fields and records. On failure ~Impl closes the handle.
    if (impl->dbf == nullptr || DBFGetFieldCount(impl->dbf) != static_cast<int>(h.fields.size()) ||
        DBFGetRecordCount(impl->dbf) != static_cast<int>(h.records)) {
        throw db::makeError(db::kNotInExpectedFormat, QStringLiteral("the table cannot be read"));
    }

    // The rows, and every memo they name checked against the memo file.
    std::vector<int> memoFields;
    for (size_t i = 0; i < h.fields.size(); ++i) {
        if (h.fields[i].type == 'M') memoFields.push_back(static_cast<int>(i));
    }
    impl->rows.reserve(h.records);
    for (int r = 0; r < static_cast<int>(h.records); ++r) {
        const char* tuple = DBFReadTuple(impl->dbf, r);
        if (tuple == nullptr) throw db::makeError(db::kDiskError);
        if (tuple[0] == '*') continue;
        for (const int m : memoFields) {
            const RawField& raw = h.fields[static_cast<size_t>(m)];
            impl->memos.check(MemoFile::blockNumber(tuple + raw.offset, raw.width));
        }
        impl->rows.push_back(r);
    }
    impl->pos = impl->rows.empty() ? 0 : 0;

    Table t;
    t.d = std::move(impl);
    return t;
}

bool Table::isOpen() const { return d != nullptr; }
void Table::close() { d.reset(); }

namespace {
// A template because Table::Impl is private and a free function may not name it; here it is
// deduced. The accessors and moves reach the state through this, so a closed or moved-from table
// throws kObjectClosed.
template <class T>
T& opened(const std::unique_ptr<T>& d) {
    if (!d) throw db::makeError(db::kObjectClosed);
    return *d;
}
}  // namespace

QString Table::path() const { return opened(d).path; }
QString Table::codePage() const { return opened(d).codePage; }
const std::vector<Field>& Table::fields() const { return opened(d).fields; }
int Table::fieldCount() const { return static_cast<int>(opened(d).fields.size()); }

int Table::fieldIndex(const QString& name) const {
    const std::vector<Field>& f = opened(d).fields;
    for (size_t i = 0; i < f.size(); ++i) {
        // With duplicate names the first field wins.
        if (f[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
}

int Table::recordCount() const { return static_cast<int>(opened(d).rows.size()); }

bool Table::bof() const {
    const Impl& i = opened(d);
    // An empty set is at both ends at once, so moveNext and movePrevious refuse to move in it.
    return i.rows.empty() || i.pos < 0;
}

bool Table::eof() const {
    const Impl& i = opened(d);
    return i.rows.empty() || i.pos >= static_cast<int>(i.rows.size());
}

void Table::moveFirst() {
    Impl& i = opened(d);
    if (i.rows.empty()) throw db::makeError(db::kNoCurrentRecord);
    i.pos = 0;
}

void Table::moveLast() {
    Impl& i = opened(d);
    if (i.rows.empty()) throw db::makeError(db::kNoCurrentRecord);
    i.pos = static_cast<int>(i.rows.size()) - 1;
}

void Table::moveNext() {
    Impl& i = opened(d);
    // On the last row this passes and pos becomes rows.size(), which is EOF. From BOF, -1 becomes
    // 0, the first row.
    if (eof()) throw db::makeError(db::kNoCurrentRecord);
    ++i.pos;
}

void Table::movePrevious() {
    Impl& i = opened(d);
    // The mirror of moveNext: the first row goes to -1, and EOF goes back to the last row.
    if (bof()) throw db::makeError(db::kNoCurrentRecord);
    --i.pos;
}

// bof() runs first and throws on a closed table, so d is not null when pos is read.
int Table::absolutePosition() const { return bof() || eof() ? -1 : d->pos; }

Value Table::field(int index) const {
    const Impl& i = opened(d);
    // Tested before the position, so a wrong index is reported as such even with no current row.
    if (index < 0 || index >= static_cast<int>(i.fields.size())) {
        throw db::makeError(db::kItemNotFound);
    }
    if (bof() || eof()) throw db::makeError(db::kNoCurrentRecord);
    return i.value(index);
}

Value Table::field(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0) throw db::makeError(db::kItemNotFound);
    return field(index);
}

}  // namespace platform::dbase
