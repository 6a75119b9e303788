#pragma once

// The ".dbt" file of a table's memos: dBASE III blocks of 512 bytes whose
// text ends at 0x1A, and dBASE IV blocks of the size its header gives, each
// memo opening with a mark and its length.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform::dbase {

class MemoFile {
  public:
    MemoFile() = default;
    // Throws platform::Error 3274 when the file is missing or its header is
    // damaged, 3043 when it cannot be read.
    void open(const QString& path, bool dbase4);
    bool isOpen() const { return file_.isOpen(); }
    void close() { file_.close(); }

    // The block number a memo field holds: 0 for a blank field (no memo).
    // Throws 3274 when the field holds anything but a number.
    static quint64 blockNumber(const char* field, int width);

    // Checks that memo `block` lies within the file, with all its length.
    // Throws 3274 naming what is wrong.
    void check(quint64 block);
    // The bytes of memo `block` (0 gives none), after check().
    QByteArray read(quint64 block);

  private:
    // Offset of the block and, for a dBASE IV memo, the length of its text
    // (-1 for a text ended by 0x1A).
    qint64 locate(quint64 block, qint64& length);

    QFile file_;
    qint64 size_ = 0;
    qint64 blockSize_ = 512;
};

}  // namespace platform::dbase
