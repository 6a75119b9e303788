#pragma once

// dBASE tables for the tests, written with shapelib; memos go into a dBASE IV
// (or III) ".dbt" written here. Test files that must be damaged are patched
// byte by byte afterwards (patchDbf).

#include <shapefil.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <vector>

namespace testsupport {

struct DbfField {
    const char* name;
    char type;  // C N F L D M, or any other letter
    int width;
    int decimals = 0;
};

// A value as the file holds it (bytes of its code page); nothing: the
// field's empty value as shapelib writes it. Memo fields take the memo's text.
using DbfRow = std::vector<std::optional<QByteArray>>;

struct DbfOptions {
    // "LDID/n" for a language-driver byte, a code page name for a ".cpg"
    // file, nothing for neither.
    const char* codePage = nullptr;
    std::vector<int> deleted;  // record numbers marked deleted
    bool dbase3Memos = false;  // memos ended by 0x1A in blocks of 512

    static DbfOptions page(const char* codePage) {
        DbfOptions o;
        o.codePage = codePage;
        return o;
    }
};

inline void writeLittle(QByteArray& b, int at, quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Writes `path` (ending in ".dbf"), and its ".dbt" beside it when a field is
// a memo. Returns false when shapelib refused.
inline bool writeDbf(const QString& path, const std::vector<DbfField>& fields,
                     const std::vector<DbfRow>& rows, const DbfOptions& options = {}) {
    const QByteArray local = QFile::encodeName(path);
    DBFHandle h = options.codePage ? DBFCreateEx(local.constData(), options.codePage)
                                   : DBFCreate(local.constData());
    if (!h) return false;
    bool memos = false;
    for (const DbfField& f : fields) {
        if (DBFAddNativeFieldType(h, f.name, f.type, f.width, f.decimals) < 0) {
            DBFClose(h);
            return false;
        }
        memos = memos || f.type == 'M';
    }
    QByteArray dbt(512, '\0');
    int nextBlock = 1;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int record = static_cast<int>(r);
        for (size_t i = 0; i < fields.size(); ++i) {
            const int field = static_cast<int>(i);
            const std::optional<QByteArray>& v = i < rows[r].size() ? rows[r][i] : std::nullopt;
            if (!v) {
                DBFWriteNULLAttribute(h, record, field);
                continue;
            }
            QByteArray raw = *v;
            if (fields[i].type == 'M') {
                QByteArray memo;
                if (options.dbase3Memos) {
                    memo = raw + "\x1A\x1A";
                } else {
                    memo = QByteArray("\xFF\xFF\x08\x00", 4) + QByteArray(4, '\0') + raw;
                    writeLittle(memo, 4, static_cast<quint32>(raw.size() + 8), 4);
                }
                const int blocks = static_cast<int>((memo.size() + 511) / 512);
                memo.append(QByteArray(blocks * 512 - memo.size(), '\0'));
                raw = QByteArray::number(nextBlock).rightJustified(10, ' ');
                dbt += memo;
                nextBlock += blocks;
            }
            raw.append('\0');
            DBFWriteAttributeDirectly(h, record, field, raw.data());
        }
    }
    for (const int d : options.deleted) DBFMarkRecordDeleted(h, d, 1);
    DBFClose(h);

    if (memos) {
        writeLittle(dbt, 0, static_cast<quint32>(nextBlock), 4);
        if (!options.dbase3Memos) writeLittle(dbt, 20, 512, 2);
        QFile f(path.left(path.size() - 3) + (path.endsWith(QLatin1String("DBF")) ? "DBT" : "dbt"));
        if (!f.open(QIODevice::WriteOnly) || f.write(dbt) != dbt.size()) return false;
        QFile table(path);
        if (!table.open(QIODevice::ReadWrite) || !table.seek(0)) return false;
        table.putChar(options.dbase3Memos ? '\x83' : '\x8B');
    }
    return true;
}

// Overwrites bytes of a file at an offset; the file may grow.
inline bool patchFile(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size();
}

// Cuts a file to `size` bytes.
inline bool truncateFile(const QString& path, qint64 size) { return QFile::resize(path, size); }

}  // namespace testsupport
