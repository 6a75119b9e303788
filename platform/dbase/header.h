#pragma once

// The header of a ".dbf" file, read and checked before anything it declares
// is trusted.

#include <QByteArray>
#include <QtGlobal>
#include <vector>

class QIODevice;

namespace platform::dbase {

struct RawField {
    QByteArray name;  // as written, up to its first NUL
    char type = 0;
    int width = 0;
    int decimals = 0;
    int offset = 0;  // in the record, after the deletion mark
};

struct Header {
    unsigned char version = 0;
    quint32 records = 0;
    int headerLength = 0;
    int recordLength = 0;
    unsigned char languageDriver = 0;
    std::vector<RawField> fields;

    bool hasMemo() const;
};

// The most fields a dBASE IV table has.
inline constexpr int kMaxFields = 255;

// Reads the header of a ".dbf" of `fileSize` bytes from the start of `file`
// and checks it: a dBASE III or IV version byte; field descriptors of 32
// bytes ended by 0x0D within the declared header length; from 1 to 255
// fields with names of 1 to 10 characters and widths their types allow; a
// record length of one plus the widths; and as many records as declared held
// by the file. Throws platform::Error 3274 naming what is wrong, 3043 when
// the file cannot be read.
Header readHeader(QIODevice& file, qint64 fileSize);

}  // namespace platform::dbase
