#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "platform/db/schema.h"
#include "platform/db/value.h"

namespace platform::db {

enum class RecordsetType { Table = 1, Dynaset = 2, Snapshot = 4 };
enum class EditMode { None = 0, InProgress = 1, Add = 2 };

class Database;
struct RecordsetImpl;

// A set of records with a current position, closed by scope. Table and dynaset
// sets keep the keys of their rows and read a row when it becomes current, so
// they open fast and stay updatable. A dynaset in an order the engine
// walks from either end (by an index or the table itself) reads its count
// and its first keys at its opening and the others in pieces from the end a
// move goes to; so does a dynaset of a whole table in an order that the
// engine sorts, which reads only its count at its opening. Keys read after
// the data changed show it as it then stands, the keys already read keeping
// their places. A snapshot holds its rows: as they stood
// at its opening, copied when its first value is read (a snapshot only
// counted or walked by position copies nothing); if the data changed between
// the two, as they stand at that first read. Other users' later changes and
// deletions do not reach it. Finds in a snapshot test the rows as they are now.
class Recordset {
  public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // The memory the rows of one snapshot take before the rest go to a
    // file (64 MiB).
    static void setSnapshotMemory(qint64 bytes);

    bool isOpen() const;
    void close();
    RecordsetType type() const;
    bool updatable() const;

    // Moves. Moving past either end leaves the set at BOF or EOF; moving again
    // from there throws 3021.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows);
    bool bof() const;
    bool eof() const;

    // Zero-based position of the current record, -1 without one.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    // Table sets: the table's row count. Dynasets and snapshots: the records
    // reached so far (all of them after moveLast).
    int recordCount() const;

    // Sets of one base table: the keys of their rows (the rowids of that
    // table) in the set's order, as the set holds them now (a row deleted
    // through the set is gone, one added is last), and the position of a
    // key, -1 when the set lacks it. 3251 for a set of computed rows. The
    // list stays valid until the set changes or moves.
    const std::vector<qint64>& keys() const;
    int positionOfKey(qint64 key) const;

    QByteArray bookmark() const;
    void setBookmark(const QByteArray& bookmark);
    // The bookmark of the record added or changed last.
    QByteArray lastModified() const;
    // A second set on the same rows with a position of its own (none at first).
    Recordset clone() const;
    // Runs the query again and goes to the first record.
    void requery();

    // Finds from the first (or from the current) record the first that meets a
    // where-clause of the dialect; true when found, which becomes current.
    bool findFirst(const QString& criteria);
    bool findNext(const QString& criteria);
    bool findLast(const QString& criteria);
    bool findPrevious(const QString& criteria);
    bool noMatch() const;

    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void remove();
    EditMode editMode() const;

    int fieldCount() const;
    std::vector<FieldDef> fieldDefs() const;
    // Index of a field (without regard to case), -1 when absent.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const;
    // The value of the current record (or the one being edited). Throws 3265
    // for an unknown name, 3021 without a current record, 3167 when the record
    // was deleted, by this set or by another connection.
    Value field(const QString& name) const;
    Value field(int index) const;
    Value operator[](const QString& name) const { return field(name); }
    void setField(const QString& name, const Value& value);
    void setField(int index, const Value& value);

    // Memo in pieces: the length of the text in characters, and a piece of it.
    qint64 fieldSize(const QString& name) const;
    QString getChunk(const QString& name, qint64 offset, qint64 length) const;
    void appendChunk(const QString& name, const QString& text);

  private:
    friend class Database;
    explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
    std::unique_ptr<RecordsetImpl> d;
};

}  // namespace platform::db
