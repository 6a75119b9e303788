/*
 * Turns the start of a table file into a Header, or throws. The first 32 bytes are read and
 * judged, then the rest of the declared header is read in one block and walked descriptor by
 * descriptor. The checks build on one another: the file size guards the first read, the header
 * length guards the second, and the closing sums depend on widths that have already passed. The
 * field offsets worked out last are what table.cpp adds to a raw record, so they must stay within
 * the record length.
 */
#include "platform/dbase/header.h"

#include <QIODevice>
#include <QString>

#include "platform/db/errors.h"

namespace platform::dbase {

namespace db = platform::db;

namespace {

constexpr int kFileHeader = 32;
constexpr int kDescriptor = 32;
constexpr char kTerminator = 0x0D;
// Room some writers leave after the descriptors (a back link of 263 bytes).
constexpr int kMaxPadding = 263;

[[noreturn]] void refuse(const char* why) {
    throw db::makeError(db::kNotInExpectedFormat, QString::fromLatin1(why));
}

// Built from unsigned bytes, lowest first, so neither the machine's byte order nor a signed char
// alters it: bytes 10 27 00 00 (hex) give 10000.
quint32 u32(const QByteArray& b, int at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

int u16(const QByteArray& b, int at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return int(p[0]) | (int(p[1]) << 8);
}

bool knownVersion(unsigned char v) {
    // dBASE III and IV, without and with memo, and dBASE IV's SQL tables.
    for (const unsigned char known : {0x03, 0x83, 0x8B, 0x8E, 0x43, 0x63, 0xCB}) {
        if (v == known) return true;
    }
    return false;
}

// The widths each type may have.
bool widthAllowed(char type, int width) {
    if (width < 1) return false;
    switch (type) {
        case 'L':
            return width == 1;
        case 'D':
            return width == 8;
        case 'M':
            return width == 10;
        case 'N':
        case 'F':
            return width <= 32;
        default:
            // Other letters, known or not, pass with up to 255 here; table.cpp reads the unknown
            // ones as Null.
            return width <= 255;
    }
}

QByteArray readExactly(QIODevice& file, qint64 offset, int length) {
    if (!file.seek(offset)) throw db::makeError(db::kDiskError);
    QByteArray b = file.read(length);
    // The callers have already compared the range with the file size, so a short read counts as a
    // disk error, not a bad format.
    if (b.size() != length) throw db::makeError(db::kDiskError);
    return b;
}

}  // namespace

bool Header::hasMemo() const {
    for (const RawField& f : fields) {
        if (f.type == 'M') return true;
    }
    return false;
}

Header readHeader(QIODevice& file, qint64 fileSize) {
    if (fileSize < kFileHeader + 1) refuse("the file is too short for a table");
    const QByteArray top = readExactly(file, 0, kFileHeader);
    Header h;
    h.version = static_cast<unsigned char>(top[0]);
    if (!knownVersion(h.version)) refuse("the file is not a dBASE III or IV table");
    h.records = u32(top, 4);
    h.headerLength = u16(top, 8);
    h.recordLength = u16(top, 10);
    h.languageDriver = static_cast<unsigned char>(top[29]);
    if (h.headerLength < kFileHeader + kDescriptor + 1) {
        refuse("the header is too short to hold a field");
    }
    if (h.headerLength > fileSize) refuse("the header is longer than the file");

    const QByteArray descriptors = readExactly(file, kFileHeader, h.headerLength - kFileHeader);
    int at = 0;
    // The end mark is looked for at descriptor starts, so a 0x0D inside a descriptor does not end
    // the list.
    while (at < descriptors.size() && descriptors[at] != kTerminator) {
        if (at + kDescriptor > descriptors.size()) {
            refuse("the header length does not match its field descriptors");
        }
        if (static_cast<int>(h.fields.size()) == kMaxFields)
            refuse("the table has too many fields");
        RawField f;
        const QByteArray raw = descriptors.mid(at, 11);
        const qsizetype end = raw.indexOf('\0');
        f.name = end < 0 ? raw : raw.left(end);
        if (f.name.isEmpty()) refuse("a field has no name");
        // Without a NUL the name keeps 11 bytes and fails here.
        if (f.name.size() > 10) refuse("a field name is longer than 10 characters");
        f.type = descriptors[at + 11];
        f.width = static_cast<unsigned char>(descriptors[at + 16]);
        f.decimals = static_cast<unsigned char>(descriptors[at + 17]);
        if (!widthAllowed(f.type, f.width)) refuse("a field has a width its type does not allow");
        h.fields.push_back(f);
        at += kDescriptor;
    }
    if (at >= descriptors.size()) refuse("the field descriptors are not ended within the header");
    if (h.fields.empty()) refuse("the table has no field");
    if (descriptors.size() - (at + 1) > kMaxPadding) {
        refuse("the header length does not match its field descriptors");
    }

    // Byte 0 is the deletion mark. Widths 10 and 8 give offsets 1 and 11, and a record length of
    // 19.
    int offset = 1;
    for (RawField& f : h.fields) {
        f.offset = offset;
        offset += f.width;
    }
    if (offset != h.recordLength) {
        refuse("the record length is not the sum of the field widths");
    }
    // Widened before multiplying, as the record count times the record length can exceed 32 bits.
    // Extra bytes after the last record are accepted.
    const qint64 declared = qint64(h.headerLength) + qint64(h.records) * h.recordLength;
    if (declared > fileSize) refuse("the file holds fewer records than it declares");
    return h;
}

}  // namespace platform::dbase
