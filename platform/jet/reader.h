#pragma once

// A Jet database (the engine files of the older version, Jet 3 and Jet 4),
// read-only. Tables, fields and rows come out in the shapes of the database
// engine layer: field definitions with its type codes and values that hold
// Null, so that the rest of the program reads an older file like one of its
// own.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/schema.h"
#include "platform/db/value.h"

namespace platform::jet {

// True when the file begins like a Jet (or a later Access engine) database.
bool isJetFile(const QString& path);

struct JetHandle;

class JetFile {
  public:
    // Opens a Jet file for reading: 3024 when it is missing, 3049 when it is
    // no Jet database or its catalogue cannot be read.
    static JetFile open(const QString& path);

    JetFile(JetFile&&) noexcept;
    JetFile& operator=(JetFile&&) noexcept;
    ~JetFile();

    // 3 or 4 (the later Access formats read as 4).
    int version() const;

    // The user tables, in the order of the file's catalogue; the engine's
    // own tables (MSys...) are left out.
    QStringList tableNames() const;

    // A user table's fields in their order (3265 when there is no such user
    // table). Text sizes in characters; auto-numbered Long fields carry the
    // auto-number attribute; Text and Memo fields take the empty text and no
    // field is required, since the file already holds what it holds. Fields of
    // a kind the engine layer has no type for (OLE objects, binary, numeric,
    // replication ids) are left out: see skippedFields().
    db::TableDef tableDef(const QString& table) const;

    // The names of the fields tableDef() leaves out.
    QStringList skippedFields(const QString& table) const;

    // Hands each row of a user table to `row`, in the table's stored order,
    // one value per field of tableDef() in the same order (Null as Null,
    // dates to the second, currency exact, texts whole). 3265 when there is no
    // such table; 3163, after the rows before it, at a text of `textLimit`
    // bytes or more (UTF-8), which the library would cut: read the table again
    // with a larger limit. Each text read costs an allocation of that size.
    void readRows(const QString& table,
                  const std::function<void(const std::vector<db::Value>&)>& row,
                  size_t textLimit = kTextLimit) const;

    // What the older version's memo boxes could hold, with room to spare.
    static constexpr size_t kTextLimit = 64 * 1024;

  private:
    JetFile() = default;
    std::unique_ptr<JetHandle> h_;
};

// A date as Jet stores it (days since 12/30/1899, the fraction the time of
// day, also before that day) in milliseconds since 12/30/1899 0:00, rounded to
// the second.
qint64 jetDateToMs(double days);

}  // namespace platform::jet
