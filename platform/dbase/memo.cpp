/*
 * Finds memos by block number in a memo file and returns their bytes undecoded. open() settles the
 * file size and block size that locate() then relies on, so it must succeed before check() or
 * read(). Both of these go through locate(), which validates the block and tells the two memo
 * layouts apart; table.cpp gets its block numbers from blockNumber().
 */
#include "platform/dbase/memo.h"

#include "platform/db/errors.h"

namespace platform::dbase {

namespace db = platform::db;

namespace {

constexpr char kEnd = 0x1A;
constexpr int kMemoHeader = 8;

[[noreturn]] void refuse(const char* why) {
    throw db::makeError(db::kNotInExpectedFormat, QString::fromLatin1(why));
}

quint32 u32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

}  // namespace

void MemoFile::open(const QString& path, bool dbase4) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) refuse("the memo file of the table is missing");
    size_ = file_.size();
    if (size_ < 512) refuse("the memo file is too short");
    blockSize_ = 512;
    if (dbase4) {
        const QByteArray head = file_.read(22);
        if (head.size() != 22) throw db::makeError(db::kDiskError);
        const int size =
            static_cast<unsigned char>(head[20]) | (static_cast<unsigned char>(head[21]) << 8);
        // A zero size keeps the default of 512; otherwise bytes 00 04 (hex) give blocks of 1024.
        if (size != 0) blockSize_ = size;
        if (blockSize_ < kMemoHeader) refuse("the memo file declares too small a block");
    }
}

// Padding may stand on either side of the digits: "   12  " gives 12, while "1 2" is refused. A
// width of 10, the one the header check allows for memo fields, cannot overflow the result.
quint64 MemoFile::blockNumber(const char* field, int width) {
    quint64 block = 0;
    bool digits = false;
    for (int i = 0; i < width; ++i) {
        const char c = field[i];
        if (c == ' ' || c == '\0') {
            if (digits) {
                // Spaces may only pad the number.
                for (int j = i; j < width; ++j) {
                    if (field[j] != ' ' && field[j] != '\0') refuse("a memo field is damaged");
                }
                break;
            }
            continue;
        }
        if (c < '0' || c > '9') refuse("a memo field is damaged");
        digits = true;
        block = block * 10 + static_cast<quint64>(c - '0');
    }
    return block;
}

qint64 MemoFile::locate(quint64 block, qint64& length) {
    // Block 0 is the file's header.
    if (block == 0 || block > quint64(size_ / blockSize_)) {
        refuse("a memo lies beyond the end of the memo file");
    }
    // The division above bounded the block, so this product cannot overflow.
    const qint64 offset = qint64(block) * blockSize_;
    // In a file of 1024 bytes with blocks of 512, block 2 passes the first test but starts right
    // at the end.
    if (offset >= size_) refuse("a memo lies beyond the end of the memo file");
    length = -1;
    if (!file_.seek(offset)) throw db::makeError(db::kDiskError);
    const QByteArray head = file_.read(kMemoHeader);
    // The memo's own first bytes choose the layout, not the version given to open(), so a memo
    // without the mark is read up to its end byte.
    if (head.size() == kMemoHeader && static_cast<unsigned char>(head[0]) == 0xFF &&
        static_cast<unsigned char>(head[1]) == 0xFF && head[2] == 0x08 && head[3] == 0x00) {
        // The stored length includes these 8 bytes: 20 means 12 bytes of text.
        const qint64 total = u32(head.constData() + 4);
        if (total < kMemoHeader || offset + total > size_) {
            refuse("a memo is longer than the memo file");
        }
        length = total - kMemoHeader;
        return offset + kMemoHeader;
    }
    return offset;
}

void MemoFile::check(quint64 block) {
    if (block == 0) return;
    qint64 length = 0;
    locate(block, length);
}

QByteArray MemoFile::read(quint64 block) {
    if (block == 0) return {};
    qint64 length = 0;
    const qint64 start = locate(block, length);
    if (!file_.seek(start)) throw db::makeError(db::kDiskError);
    QByteArray text;
    if (length >= 0) {
        text = file_.read(length);
        if (text.size() != length) throw db::makeError(db::kDiskError);
        while (text.endsWith(kEnd)) text.chop(1);
        return text;
    }
    // A dBASE III memo runs to its end mark, or to the end of the file.
    while (!file_.atEnd()) {
        const QByteArray piece = file_.read(4096);
        if (piece.isEmpty()) break;
        const qsizetype end = piece.indexOf(kEnd);
        if (end >= 0) {
            text += piece.left(end);
            break;
        }
        text += piece;
    }
    return text;
}

}  // namespace platform::dbase
