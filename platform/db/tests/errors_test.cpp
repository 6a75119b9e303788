/*
 * Provokes each failure in turn and compares the number raised with the one expected. The cases
 * share two connections to one file and two open recordsets, and run in table order. Many start
 * from what the one before left behind, such as a pending edit or the current row, so moving or
 * removing a case can break those after it.
 */
#include <gtest/gtest.h>

#include "dbtest.h"

namespace db = platform::db;
using db::Value;
using dbtest::errorOf;

namespace {

class Errors : public dbtest::DbTest {};

// One case per condition the callers test by number.
TEST_F(Errors, AreNumberedAsTheEngineNumbersThem) {
    addCards({{"a", 1}, {"b", 2}});
    // A second connection to the same file, needed to change rows behind the back of rs.
    db::Database other = db::Database::open(path);
    auto rs = base.openRecordset(QStringLiteral("select * from Cartes order by Titre"));
    auto snap = base.openRecordset(QStringLiteral("Cartes"), db::RecordsetType::Snapshot);
    struct Case {
        const char* what;
        int number;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"text into a Long", db::kTypeMismatch,
         [&] {
             rs.edit();
             rs.setField("Annee", Value("beaucoup"));
         }},
        {"no current record", db::kNoCurrentRecord,
         [&] {
             // The refused text left the edit of the first case open; it is dropped before moving.
             rs.cancelUpdate();
             rs.moveLast();
             rs.moveNext();
             rs.field("Titre");
         }},
        {"duplicate key", db::kDuplicate,
         [&] { base.execute(QStringLiteral("insert into Cartes (Ref, Titre) values (1, 'x')")); }},
        {"disk full", db::kDiskFull,
         [&] {
             // A page limit plays the full disk: 100000 characters need more pages than it allows.
             // The limit stays on this connection for the later cases.
             base.execute(QStringLiteral("PRAGMA max_page_count = 8"));
             base.execute(QStringLiteral("insert into Cartes (Note) values (?)"),
                          {Value(QString(100000, 'x'))});
         }},
        {"deleted by another connection", db::kRecordDeleted,
         [&] {
             // rs stands on 'a' while the other connection deletes it, so the reading must notice
             // that the row is gone.
             rs.moveFirst();
             other.execute(QStringLiteral("delete * from Cartes where Titre = 'a'"));
             rs.field("Titre");
         }},
        {"changed by another connection", db::kRecordChanged,
         [&] {
             // Moves on from the deleted row to 'b'. The other connection changes that row between
             // edit() and update(), which must then refuse to overwrite it.
             rs.moveNext();
             rs.edit();
             rs.setField("Annee", Value(7));
             other.execute(QStringLiteral("update Cartes set Annee = 8"));
             rs.update();
         }},
        {"text too long", db::kFieldTooSmall,
         [&] {
             // One character more than the 30 that Titre holds.
             base.execute(QStringLiteral("update Cartes set Titre = ?"), {Value(QString(31, 'x'))});
         }},
        {"empty text", db::kZeroLength,
         [&] { base.execute(QStringLiteral("update Cartes set Titre = ''")); }},
        {"update without edit", db::kUpdateWithoutEdit,
         [&] {
             // Ends the edit left by the refused update above, so that this update() has none to
             // write.
             rs.cancelUpdate();
             rs.update();
         }},
        {"write to a snapshot", db::kReadOnly, [&] { snap.edit(); }},
        {"missing table", db::kInputTableNotFound,
         [&] { base.execute(QStringLiteral("delete * from [Absente]")); }},
        {"missing parameter", db::kTooFewParameters,
         [&] { base.execute(QStringLiteral("delete * from Cartes where Annee = ?")); }},
        {"two statements in one", db::kSyntaxError,
         [&] {
             // The first statement deletes nothing; the check after the loop shows that the second
             // didn't drop the table.
             base.execute(QStringLiteral("delete * from Cartes where 1 = 0; drop table Cartes"));
         }},
        {"bad bookmark", db::kInvalidBookmark, [&] { rs.setBookmark(QByteArray(8, '\xff')); }},
        {"missing item", db::kItemNotFound, [&] { rs.field("Absent"); }},
        {"commit without begin", db::kNoTransaction, [&] { base.commit(); }},
        {"missing file", db::kFileNotFound,
         [&] { db::Database::open(folders.path("absente.mdb")); }},
        {"closed database", db::kObjectClosed,
         [&] {
             // Closes other for good, so cases that use it must stand before this one.
             other.close();
             other.execute(QStringLiteral("delete * from Cartes"));
         }},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.action), c.number) << c.what;
    EXPECT_TRUE(base.hasTable(QStringLiteral("Cartes")));
    // The argument is put into the message at its place, here the field name between the quotes.
    const platform::Error e = db::makeError(db::kZeroLength, QStringLiteral("Titre"));
    EXPECT_EQ(e.text(), QStringLiteral("Field 'Titre' can't be a zero-length string."));
    EXPECT_EQ(db::makeError(4242).number(), 4242);
}

}  // namespace
