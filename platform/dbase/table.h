#pragma once

// dBASE III and IV tables (".dbf", with their memos in a ".dbt" beside them),
// read-only, in the shape the engine's "dBASE IV;" source gave them to the
// catalogue code: a folder and a table name give a table whose fields carry
// the engine's type codes and whose rows are read like a snapshot.
//
// Everything the file declares is checked when it is opened, before any size
// it gives is trusted: a damaged or hostile file fails there with a clear
// error and never later.

#include <QString>
#include <memory>
#include <vector>

#include "platform/db/value.h"

namespace platform::dbase {

struct Field {
    QString name;
    // The engine's type code (platform::db::FieldType): C Text, N and F
    // Double, L Boolean, D Date, M Memo; 0 for any other dBASE type, whose
    // values read as Null.
    int type = 0;
    // Text: the dBASE width; others: the byte size the engine gives the type.
    int size = 0;
    char dbaseType = 0;  // the letter of the file
    int width = 0;       // as declared
    int decimals = 0;
};

class Table {
  public:
    Table();
    ~Table();
    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Opens the table `name` of `folder`: the file `name` + ".dbf", the
    // extension in any letter case, the name as given first and then in any
    // letter case. Throws platform::Error 3024 when there is no such file,
    // 3274 (not in the expected format, with the reason) when the file or its
    // memo file fails a check or its code page is unknown, 3043 when it
    // cannot be read. The set starts on its first row.
    static Table open(const QString& folder, const QString& name);

    bool isOpen() const;
    void close();
    QString path() const;      // of the ".dbf" read
    QString codePage() const;  // iconv's name of the code page read

    const std::vector<Field>& fields() const;
    int fieldCount() const;
    // The index of the field of that name without regard to case, -1 when none.
    int fieldIndex(const QString& name) const;

    // The rows: the records not marked deleted, in file order.
    int recordCount() const;
    bool bof() const;
    bool eof() const;
    // Moving past either end leaves the set at BOF or EOF; moving from there,
    // or any move in an empty set, throws 3021.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int absolutePosition() const;  // from 0, -1 without a current row

    // The value of the current row. Blank fields read as Null. Throws 3021
    // without a current row, 3265 for an unknown name or index, 3043 when
    // the file cannot be read.
    platform::db::Value field(int index) const;
    platform::db::Value field(const QString& name) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform::dbase
