#include <gtest/gtest.h>

#include "dbtest.h"
#include "platform/db/collation.h"

namespace db = platform::db;
using db::RecordsetType;
using db::Value;
using dbtest::errorOf;

namespace {

class Records : public dbtest::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        addCards({{"Delta", 4}, {"alpha", 1}, {"Charlie", 3}, {"bravo", 2}, {"Echo", 5}});
    }
    const QString sorted = QStringLiteral("select * from [Cartes] order by [Titre]");
};

TEST_F(Records, MovesPositionsAndEnds) {
    auto rs = base.openRecordset(sorted);
    EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("alpha"));
    EXPECT_FALSE(rs.bof());
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(errorOf([&] { rs.field("Titre"); }), db::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), db::kNoCurrentRecord);
    rs.moveNext();
    rs.move(2);
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("Charlie"));
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.moveLast();
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.field("titre").toString(), QStringLiteral("Echo"));
    rs.move(-10);
    EXPECT_TRUE(rs.bof());
    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs.field("Annee").toInt(), 4);
    rs.move(5);
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), db::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.setAbsolutePosition(5); }), db::kInvalidArgument);
    EXPECT_EQ(errorOf([&] { rs.field("Absent"); }), db::kItemNotFound);

    auto none = base.openRecordset(QStringLiteral("select * from Cartes where Annee > 99"));
    EXPECT_TRUE(none.bof());
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.recordCount(), 0);
    none.moveLast();
    EXPECT_EQ(errorOf([&] { none.edit(); }), db::kNoCurrentRecord);
}

TEST_F(Records, BookmarksClonesAndFind) {
    auto rs = base.openRecordset(sorted);
    rs.move(3);
    const QByteArray mark = rs.bookmark();
    auto twin = rs.clone();
    EXPECT_EQ(errorOf([&] { twin.field("Titre"); }), db::kNoCurrentRecord);
    twin.moveFirst();
    rs.moveFirst();
    twin.setBookmark(mark);
    EXPECT_EQ(twin.field("Titre").toString(), QStringLiteral("Delta"));
    EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("alpha"));
    EXPECT_EQ(errorOf([&] { rs.setBookmark(QByteArray("bad")); }), db::kInvalidBookmark);

    EXPECT_TRUE(rs.findFirst(QStringLiteral("Annee > 2")));
    EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("Charlie"));
    EXPECT_TRUE(rs.findNext(QStringLiteral("Annee > 2")));
    EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("Delta"));
    EXPECT_TRUE(rs.findLast(QStringLiteral("[Titre] Like 'B*'")));
    EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("bravo"));
    EXPECT_FALSE(rs.findFirst(QStringLiteral("Titre = 'Zulu'")));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("bravo"));
}

TEST_F(Records, AddEditUpdateDelete) {
    auto rs = base.openRecordset(sorted);
    rs.addNew();
    rs.setField("Titre", Value("Foxtrot"));
    rs.setField("Annee", Value("6"));  // converted as the field's type
    EXPECT_EQ(errorOf([&] { rs.setField("Annee", Value("six")); }), db::kTypeMismatch);
    EXPECT_EQ(errorOf([&] { rs.setField("Ref", Value(99)); }), db::kFieldNotUpdatable);
    EXPECT_EQ(errorOf([&] { rs.setField("Titre", Value(QString(31, 'x'))); }), db::kFieldTooSmall);
    rs.update();
    EXPECT_EQ(rs.recordCount(), 6);
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs.field("Annee").type(), db::FieldType::Long);
    EXPECT_EQ(rs.field("Ref").toInt(), 6);
    EXPECT_FALSE(rs.field("stock$mark").toBool());  // the Boolean default

    rs.moveFirst();
    rs.edit();
    rs.setField("stock$mark", Value(true));
    rs.setField("Note", Value("début"));
    rs.appendChunk("Note", QStringLiteral(" et suite"));
    rs.update();
    EXPECT_EQ(rs.fieldSize("Note"), 14);
    EXPECT_EQ(rs.getChunk("Note", 6, 3), QStringLiteral("et "));
    EXPECT_EQ(column(QStringLiteral("select * from Cartes where stock$mark = True")),
              QStringList{"alpha"});
    EXPECT_EQ(column(QStringLiteral("select * from Cartes where stock$mark = -1")),
              QStringList{"alpha"});

    rs.edit();
    rs.setField("Titre", Value(""));
    EXPECT_EQ(errorOf([&] { rs.update(); }), db::kZeroLength);
    rs.cancelUpdate();
    EXPECT_EQ(errorOf([&] { rs.update(); }), db::kUpdateWithoutEdit);

    rs.remove();
    EXPECT_EQ(errorOf([&] { rs.field("Titre"); }), db::kRecordDeleted);
    rs.moveNext();
    EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("bravo"));
    EXPECT_EQ(rs.recordCount(), 5);
}

// The keys of a set are its table's row numbers in the set's order, kept as
// the set changes: what a view needs to find a card's row.
TEST_F(Records, KeysFollowTheSetsOrderAndItsChanges) {
    using Keys = std::vector<qint64>;
    auto table = base.openRecordset(QStringLiteral("Cartes"), RecordsetType::Table);
    EXPECT_EQ(table.keys(), (Keys{1, 2, 3, 4, 5}));

    auto rs = base.openRecordset(sorted);
    rs.moveLast();
    rs.setAbsolutePosition(1);
    EXPECT_EQ(rs.keys(), (Keys{2, 4, 3, 1, 5}));
    rs.remove();  // bravo
    rs.moveFirst();
    rs.addNew();
    rs.setField("Titre", Value("Able"));
    rs.update();
    rs.setAbsolutePosition(1);  // Charlie
    rs.edit();
    rs.setField("Titre", Value("aaa"));
    rs.update();
    const Keys changed{2, 3, 1, 5, 6};
    EXPECT_EQ(rs.keys(), changed);
    for (size_t i = 0; i < changed.size(); ++i) {
        EXPECT_EQ(rs.positionOfKey(changed[i]), static_cast<int>(i)) << changed[i];
        rs.setAbsolutePosition(rs.positionOfKey(changed[i]));
        EXPECT_EQ(rs.field("Ref").toLong(), changed[i]);
    }
    EXPECT_EQ(rs.positionOfKey(4), -1);
    EXPECT_EQ(rs.positionOfKey(0), -1);
    rs.requery();
    EXPECT_EQ(rs.keys(), (Keys{3, 6, 2, 1, 5}));
    EXPECT_EQ(rs.positionOfKey(2), 2);

    auto counted = base.openRecordset(QStringLiteral("select count(*) as n from Cartes"),
                                      RecordsetType::Snapshot);
    EXPECT_EQ(errorOf([&] { counted.keys(); }), db::kNotSupported);
    EXPECT_EQ(errorOf([&] { counted.positionOfKey(1); }), db::kNotSupported);
}

TEST_F(Records, OtherUsersChangesShowAsTheEngineNumbersThem) {
    auto rs = base.openRecordset(sorted);
    db::Database other = db::Database::open(path);
    other.execute(QStringLiteral("delete * from Cartes where Titre = 'alpha'"));
    EXPECT_EQ(errorOf([&] { rs.field("Titre"); }), db::kRecordDeleted);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), db::kRecordDeleted);
    rs.moveNext();
    rs.edit();
    rs.setField("Annee", Value(20));
    other.execute(QStringLiteral("update Cartes set Annee = 21 where Titre = 'bravo'"));
    EXPECT_EQ(errorOf([&] { rs.update(); }), db::kRecordChanged);
    rs.cancelUpdate();
    EXPECT_EQ(rs.field("Annee").toInt(), 21);
    rs.edit();
    other.execute(QStringLiteral("delete * from Cartes where Titre = 'bravo'"));
    EXPECT_EQ(errorOf([&] { rs.update(); }), db::kRecordDeleted);
}

TEST_F(Records, SetKinds) {
    auto table = base.openRecordset(QStringLiteral("Cartes"), RecordsetType::Table);
    EXPECT_EQ(table.recordCount(), 5);
    EXPECT_EQ(table.field("Titre").toString(), QStringLiteral("Delta"));
    table.moveLast();
    EXPECT_EQ(table.field("Titre").toString(), QStringLiteral("Echo"));

    auto snap = base.openRecordset(
        QStringLiteral("SELECT stock$mark FROM [Cartes] WHERE [Cartes].stock$mark = true"),
        RecordsetType::Snapshot);
    EXPECT_EQ(snap.recordCount(), 0);
    EXPECT_EQ(snap.fieldCount(), 1);
    EXPECT_EQ(errorOf([&] { snap.addNew(); }), db::kReadOnly);

    auto distinct = base.openRecordset(
        QStringLiteral("select Distinct [Annee] from [Cartes] where Annee < 3 order by Annee"),
        RecordsetType::Snapshot);
    EXPECT_EQ(distinct.recordCount(), 2);
    EXPECT_EQ(distinct.fieldDefs()[0].type, db::FieldType::Long);
    distinct.moveLast();
    EXPECT_EQ(distinct.field(0).toInt(), 2);

    auto counted = base.openRecordset(QStringLiteral("select count(*) as n from Cartes"),
                                      RecordsetType::Snapshot);
    EXPECT_EQ(counted.field("n").toInt(), 5);

    auto bound = base.openRecordset(QStringLiteral("select * from Cartes where Titre = ?"),
                                    RecordsetType::Dynaset, {Value("l'été")});
    EXPECT_TRUE(bound.eof());
    EXPECT_EQ(errorOf([&] {
                  base.openRecordset(QStringLiteral("select * from Cartes where Titre = ?"));
              }),
              db::kTooFewParameters);
    EXPECT_EQ(errorOf([&] { base.openRecordset(QStringLiteral("Absente"), RecordsetType::Table); }),
              db::kInputTableNotFound);
    EXPECT_EQ(errorOf([&] { base.openRecordset(QStringLiteral("select * from [Absente]")); }),
              db::kInputTableNotFound);
}

// A basket's condition has one term per card, joined by "or".
TEST_F(Records, LongOrChainsOfBasketsOpen) {
    QStringList terms;
    for (int ref = 1; ref <= 5000; ++ref) terms << QStringLiteral(" ([Cartes].Ref = %1)").arg(ref);
    const QString basket = terms.join(QStringLiteral(" or"));
    auto rs = base.openRecordset(QStringLiteral("select * from [Cartes] where") + basket);
    EXPECT_EQ(rs.recordCount(), 5);
    auto filtered =
        base.openRecordset(QStringLiteral("select * from [Cartes] where (") + basket +
                           QStringLiteral(") and ([Cartes].Annee <> 3) order by Titre"));
    EXPECT_EQ(filtered.recordCount(), 4);
    EXPECT_EQ(base.execute(QStringLiteral("delete * from [Cartes] where") + basket), 5);
}

TEST_F(Records, ClosingTheDatabaseInvalidatesItsSets) {
    auto rs = base.openRecordset(sorted);
    base.close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), db::kObjectClosed);
}

}  // namespace

namespace {

// Catalogue names are table names: an apostrophe or a bracket in one must
// neither break a query nor stop the table from opening by its bare name.
TEST_F(Records, TablesNamedWithApostrophesAndBrackets) {
    for (const QString& name : {QStringLiteral("l'été"), QStringLiteral("a]b")}) {
        SCOPED_TRACE(name.toStdString());
        db::TableDef t;
        t.name = name;
        t.fields = {dbtest::field("Titre", db::FieldType::Text, 30),
                    dbtest::field("stock$mark", db::FieldType::Boolean)};
        base.createTable(t);
        {
            auto rs = base.openRecordset(name, db::RecordsetType::Table);
            rs.addNew();
            rs.setField(QStringLiteral("Titre"), QStringLiteral("x"));
            rs.setField(QStringLiteral("stock$mark"), true);
            rs.update();
        }
        const QString q = db::quoteIdentifier(name);
        auto marked = base.openRecordset(
            QStringLiteral("select * from %1 where %1.stock$mark = True").arg(q));
        EXPECT_EQ(marked.recordCount(), 1);
        EXPECT_EQ(base.openRecordset(name, db::RecordsetType::Dynaset).recordCount(), 1);
        base.deleteTable(name);
        EXPECT_FALSE(base.hasTable(name));
    }
}

TEST_F(Records, TextsOfAColumnAreReadInOnePass) {
    base.execute(QStringLiteral("insert into [Cartes] ([Annee]) values (6)"));
    QStringList textes;
    int nuls = 0;
    base.readTexts(QStringLiteral("select all [Titre] from [Cartes] where [Annee] >= 3 "
                                  "order by [Annee] desc"),
                   [&](const QString& t) {
                       if (t.isNull()) {
                           ++nuls;
                       } else {
                           textes << t;
                       }
                   });
    EXPECT_EQ(nuls, 1);
    EXPECT_EQ(textes, (QStringList{"Echo", "Delta", "Charlie"}));
    // A query the engine refuses raises its numbered error.
    EXPECT_NE(errorOf([&] {
                  base.readTexts(QStringLiteral("select [Nope] from [Cartes]"),
                                 [](const QString&) {});
              }),
              0);
}

TEST_F(Records, TextsOfEveryColumnAreReadRowByRow) {
    base.execute(QStringLiteral("update [Cartes] set [Note] = [Titre] where [Annee] < 6"));
    base.execute(QStringLiteral("insert into [Cartes] ([Note], [Annee]) values ('', 6)"));
    base.execute(QStringLiteral("insert into [Cartes] ([Annee]) values (7)"));
    std::vector<QStringList> lignes;
    QList<bool> nuls;
    base.readTextRows(QStringLiteral("select [Note], [Annee] from [Cartes] where [Annee] >= 4 "
                                     "order by [Annee]"),
                      [&](std::span<const QString> t) {
                          ASSERT_EQ(t.size(), 2u);
                          lignes.push_back({t[0], t[1]});
                          nuls << t[0].isNull();
                      });
    EXPECT_EQ(lignes,
              (std::vector<QStringList>{{"Delta", "4"}, {"Echo", "5"}, {"", "6"}, {"", "7"}}));
    // An empty text is told from Null.
    EXPECT_EQ(nuls, (QList<bool>{false, false, false, true}));
}

}  // namespace

namespace {

// A set of some thousands of rows, read a page at a time.
class LongSets : public dbtest::DbTest {
  protected:
    static constexpr int kRows = 3000;
    void SetUp() override {
        DbTest::SetUp();
        fill();
    }
    // Titles run against the table's order, so that a sorted set reads its
    // rows by scattered keys.
    void fill() {
        std::vector<std::vector<Value>> rows;
        for (int n = 1; n <= kRows; ++n) {
            rows.push_back(
                {Value(QStringLiteral("T%1").arg(kRows - n, 5, 10, QLatin1Char('0'))), Value(n)});
        }
        base.executeBatch(QStringLiteral("insert into [Cartes] ([Titre], [Annee]) values (?, ?)"),
                          rows);
    }
    // The Annee of every row of a set, walked with moveNext or movePrevious.
    static std::vector<int> walk(db::Recordset& rs, bool forwards) {
        std::vector<int> seen;
        if (forwards) {
            rs.moveFirst();
        } else {
            rs.moveLast();
        }
        while (!(forwards ? rs.eof() : rs.bof())) {
            seen.push_back(rs.field("Annee").toInt());
            if (forwards) {
                rs.moveNext();
            } else {
                rs.movePrevious();
            }
        }
        return seen;
    }
};

TEST_F(LongSets, WalksJumpsAndBookmarksReadTheRightRows) {
    struct Case {
        const char* sql;
        std::function<int(int)> annee;  // Annee at position i
        int count;
    };
    const Case cases[] = {
        {"select * from [Cartes]", [](int i) { return i + 1; }, kRows},
        {"select * from [Cartes] order by [Titre]", [](int i) { return kRows - i; }, kRows},
        // Every third row: pages read by a range pass over rows outside the set.
        {"select [Annee], [Titre] from [Cartes] where [Annee] mod 3 = 0",
         [](int i) { return 3 * (i + 1); }, kRows / 3},
        {"select * from [Cartes] where [Annee] > 2500 order by [Titre] desc",
         [](int i) { return 2501 + i; }, kRows - 2500},
    };
    struct Kind {
        RecordsetType type;
        qint64 memory;  // of a snapshot, before the rest of its rows go to a file
        const char* name;
    };
    const Kind kinds[] = {{RecordsetType::Dynaset, 0, ""},
                          {RecordsetType::Snapshot, qint64(64) << 20, " snapshot"},
                          {RecordsetType::Snapshot, 5000, " snapshot mostly in a file"}};
    for (const Case& c : cases) {
        for (const Kind& kind : kinds) {
            const auto type = kind.type;
            SCOPED_TRACE(std::string(c.sql) + kind.name);
            db::Recordset::setSnapshotMemory(kind.memory);
            auto rs = base.openRecordset(QString::fromUtf8(c.sql), type);
            rs.moveFirst();
            rs.field("Annee");  // the copy is made
            std::vector<int> expected;
            for (int i = 0; i < c.count; ++i) expected.push_back(c.annee(i));
            EXPECT_EQ(walk(rs, true), expected);
            std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(walk(rs, false), expected);
            // Jumps in both directions and back by bookmark.
            for (const int at : {c.count - 1, 0, c.count / 2, c.count / 2 - 1, 7, c.count - 8}) {
                rs.setAbsolutePosition(at);
                EXPECT_EQ(rs.field("Annee").toInt(), c.annee(at)) << at;
            }
            rs.setAbsolutePosition(c.count / 3);
            const QByteArray mark = rs.bookmark();
            rs.move(c.count / 2);
            EXPECT_EQ(rs.field("Annee").toInt(), c.annee(c.count / 3 + c.count / 2));
            rs.setBookmark(mark);
            EXPECT_EQ(rs.field("Annee").toInt(), c.annee(c.count / 3));
        }
    }
    db::Recordset::setSnapshotMemory(qint64(64) << 20);
}

// A dynaset sees other users' changes at its next move, this connection's at
// once; a snapshot keeps the row it has read.
TEST_F(LongSets, ChangesSeenByDynasetsAndNotBySnapshots) {
    auto dynaset = base.openRecordset(QStringLiteral("select * from [Cartes]"));
    auto snapshot =
        base.openRecordset(QStringLiteral("select * from [Cartes]"), RecordsetType::Snapshot);
    for (int i = 0; i < 40; ++i) {  // a few pages in
        dynaset.moveNext();
        snapshot.moveNext();
    }
    EXPECT_EQ(dynaset.field("Annee").toInt(), 41);
    EXPECT_EQ(snapshot.field("Annee").toInt(), 41);

    db::Database other = db::Database::open(path);
    other.execute(
        QStringLiteral("update [Cartes] set [Titre] = 'autre' where [Annee] in (41, 42)"));
    other.execute(QStringLiteral("delete * from [Cartes] where [Annee] = 43"));
    // No move yet: the dynaset's record is the one it read.
    EXPECT_EQ(dynaset.field("Titre").toString(), QStringLiteral("T02959"));
    dynaset.move(0);
    EXPECT_EQ(dynaset.field("Titre").toString(), QStringLiteral("autre"));
    dynaset.moveNext();
    EXPECT_EQ(dynaset.field("Titre").toString(), QStringLiteral("autre"));
    dynaset.moveNext();
    EXPECT_EQ(errorOf([&] { dynaset.field("Titre"); }), db::kRecordDeleted);
    // The snapshot holds every row as it was read, those past its page too.
    snapshot.move(0);
    EXPECT_EQ(snapshot.field("Titre").toString(), QStringLiteral("T02959"));
    snapshot.moveNext();
    EXPECT_EQ(snapshot.field("Titre").toString(), QStringLiteral("T02958"));
    snapshot.moveNext();
    EXPECT_EQ(snapshot.field("Annee").toInt(), 43);
    snapshot.moveLast();
    EXPECT_EQ(snapshot.recordCount(), kRows);
    EXPECT_EQ(snapshot.field("Annee").toInt(), kRows);

    // This connection's own change shows at the next read, move or not.
    dynaset.moveNext();
    EXPECT_EQ(dynaset.field("Annee").toInt(), 44);
    base.execute(QStringLiteral("update [Cartes] set [Annee] = 4400 where [Annee] = 44"));
    EXPECT_EQ(dynaset.field("Annee").toInt(), 4400);
    dynaset.edit();
    dynaset.setField("Annee", Value(440));
    dynaset.update();
    EXPECT_EQ(dynaset.field("Annee").toInt(), 440);
    dynaset.moveNext();
    EXPECT_EQ(dynaset.field("Annee").toInt(), 45);
}

// A snapshot's rows are copied at its first read: later changes by anyone
// do not reach it, not even this connection's undone transaction, and a
// clone holds the same rows. Changes made between the opening and the first
// read are in it, without a record that reads as deleted.
TEST_F(LongSets, SnapshotsHoldTheRowsOfTheirFirstRead) {
    const QString sorted = QStringLiteral("select [Annee], [Titre] from [Cartes] order by [Titre]");
    base.begin();
    auto snapshot = base.openRecordset(sorted, RecordsetType::Snapshot);
    EXPECT_EQ(snapshot.field("Annee").toInt(), kRows);
    base.execute(QStringLiteral("update [Cartes] set [Titre] = 'zz' where [Annee] > 2000"));
    base.rollback();
    db::Database other = db::Database::open(path);
    other.execute(QStringLiteral("delete * from [Cartes] where [Annee] <= 10"));
    other.execute(QStringLiteral("update [Cartes] set [Annee] = -[Annee] where [Annee] > 2990"));
    auto clone = snapshot.clone();
    std::vector<int> expected;
    for (int i = kRows; i >= 1; --i) expected.push_back(i);
    EXPECT_EQ(walk(snapshot, true), expected);
    EXPECT_EQ(walk(clone, false), std::vector<int>(expected.rbegin(), expected.rend()));
    snapshot.setAbsolutePosition(kRows - 3);
    EXPECT_EQ(snapshot.field("Titre").toString(), QStringLiteral("T02997"));

    auto later = base.openRecordset(sorted, RecordsetType::Snapshot);
    later.moveLast();
    EXPECT_EQ(later.recordCount(), kRows - 10);
    later.move(-4);
    const QByteArray mark = later.bookmark();
    other.execute(QStringLiteral("delete * from [Cartes] where [Annee] in (20, 21, 22)"));
    // The first read: the deleted rows are gone, the current record stays current.
    EXPECT_EQ(later.field("Annee").toInt(), 15);
    EXPECT_EQ(later.recordCount(), kRows - 13);
    EXPECT_EQ(later.absolutePosition(), kRows - 18);
    later.moveNext();
    EXPECT_EQ(later.field("Annee").toInt(), 14);
    later.setBookmark(mark);
    EXPECT_EQ(later.field("Annee").toInt(), 15);
    later.requery();
    EXPECT_EQ(later.field("Annee").toInt(), -3000);
}

// Counting a snapshot through a clone copies nothing: the copy is made at
// the first read of either, and both then hold it.
TEST_F(LongSets, ASnapshotCountedThroughACloneIsCopiedAtTheFirstRead) {
    auto snapshot =
        base.openRecordset(QStringLiteral("select [Annee], [Titre] from [Cartes] order by [Annee]"),
                           RecordsetType::Snapshot);
    auto counter = snapshot.clone();
    counter.moveLast();
    EXPECT_EQ(counter.recordCount(), kRows);

    db::Database other = db::Database::open(path);
    other.execute(QStringLiteral("update [Cartes] set [Titre] = 'après' where [Annee] = 1"));
    other.execute(QStringLiteral("delete * from [Cartes] where [Annee] = 2"));
    EXPECT_EQ(snapshot.field("Titre").toString(), QStringLiteral("après"));
    EXPECT_EQ(snapshot.recordCount(), kRows - 1);
    other.execute(QStringLiteral("update [Cartes] set [Titre] = 'plus tard' where [Annee] = 3"));
    EXPECT_EQ(counter.field("Annee").toInt(), kRows);
    counter.moveFirst();
    counter.moveNext();
    EXPECT_EQ(counter.field("Annee").toInt(), 3);
    EXPECT_EQ(counter.field("Titre").toString(), QStringLiteral("T02997"));
    EXPECT_EQ(counter.recordCount(), kRows - 1);
}

// A sorted set is read from whichever end a move goes to, through its index
// or, without one, through sorts that keep only the piece they read: walks
// from both ends, jumps into the middle, bookmarks, finds and counts give
// the rows in the order one reading of the whole set gives, and NULLs, ties
// and texts equal but for case in the same order from either end.
TEST_F(LongSets, SortedSetsReadFromEitherEnd) {
    // Twice the rows, so that a set read through sorts reads more than one
    // piece from an end.
    const int total = 2 * kRows;
    std::vector<std::vector<Value>> rows;
    for (int n = kRows + 1; n <= total; ++n)
        rows.push_back({Value(QStringLiteral("U%1").arg(n)), Value(n)});
    base.executeBatch(QStringLiteral("insert into [Cartes] ([Titre], [Annee]) values (?, ?)"),
                      rows);
    // First in the order: NULLs, texts with accents and case that the order
    // holds equal or puts side by side, and a hundred rows of one title.
    // Last: more of those, across the first piece read from that end.
    rows.clear();
    const char* ete[] = {"ete", "Été", "été", "ETE", "Ete", "etè"};
    const char* zebre[] = {"zèbre", "Zebre", "ZÈBRE", "zébré", "zebre"};
    for (int n = 1; n <= 160; ++n) {
        rows.push_back({n <= 30   ? Value::null(db::FieldType::Text)
                        : n <= 60 ? Value(QString::fromUtf8(ete[n % 6]))
                                  : Value(QString::fromUtf8(zebre[n % 5])),
                        Value(n)});
    }
    base.executeBatch(QStringLiteral("update [Cartes] set [Titre] = ? where [Annee] = ?"), rows);
    base.execute(QStringLiteral(
        "update [Cartes] set [Titre] = 'T' where [Annee] > 2900 and [Annee] <= 3000"));

    // Without an index, ties come in the table's order, whichever the direction.
    std::vector<std::pair<QString, int>> byTitle;
    for (auto rs = base.openRecordset(QStringLiteral("Cartes"), RecordsetType::Table); !rs.eof();
         rs.moveNext()) {
        const Value t = rs.field("Titre");
        byTitle.emplace_back(t.isNull() ? QString() : t.toString(), rs.field("Annee").toInt());
    }
    auto sortedBy = [&](bool descending) {
        std::vector<std::pair<QString, int>> sorted = byTitle;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
            const int c = a.first.isNull() || b.first.isNull()
                              ? int(b.first.isNull()) - int(a.first.isNull())
                              : db::compareText(a.first, b.first);
            return descending ? c > 0 : c < 0;
        });
        std::vector<int> annees;
        for (const auto& row : sorted) annees.push_back(row.second);
        return annees;
    };

    const QString ascending = QStringLiteral("select * from [Cartes] order by [Titre]");
    const QString descending = QStringLiteral("select * from [Cartes] order by [Titre] desc");
    for (const bool indexed : {false, true}) {
        if (indexed) {
            base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"),
                                 {QStringLiteral("Annee")});
        }
        // The set without an order is read in the table's order when no
        // index covers its key query.
        for (const QString& sql :
             {ascending, descending,
              QStringLiteral(
                  "select [Annee], [Titre] from [Cartes] order by [Titre], [Annee] desc"),
              indexed ? QString() : QStringLiteral("select * from [Cartes]")}) {
            if (sql.isEmpty()) continue;
            SCOPED_TRACE(sql.toStdString() + (indexed ? " with an index" : " without an index"));
            // The set read whole in one pass.
            auto snapshot = base.openRecordset(sql, RecordsetType::Snapshot);
            const std::vector<int> forwards = walk(snapshot, true);
            ASSERT_EQ(static_cast<int>(forwards.size()), total);
            if (!indexed && (sql == ascending || sql == descending)) {
                EXPECT_EQ(forwards, sortedBy(sql == descending));
            }
            const std::vector<qint64> keys = snapshot.keys();
            {
                auto rs = base.openRecordset(sql);
                EXPECT_EQ(walk(rs, true), forwards);
            }
            {
                auto rs = base.openRecordset(sql);
                std::vector<int> backwards = walk(rs, false);
                std::reverse(backwards.begin(), backwards.end());
                EXPECT_EQ(backwards, forwards);
                EXPECT_EQ(rs.recordCount(), total);
                EXPECT_EQ(rs.keys(), keys);
            }
            // Opened at its last row: back across the pieces read from that
            // end, then the first rows, forwards across theirs, and jumps.
            auto rs = base.openRecordset(sql);
            rs.moveLast();
            EXPECT_EQ(rs.recordCount(), total);
            EXPECT_EQ(rs.absolutePosition(), total - 1);
            EXPECT_EQ(rs.field("Annee").toInt(), forwards.back());
            const QByteArray last = rs.bookmark();
            for (int at = total - 2; at >= total - 700; --at) {
                rs.movePrevious();
                ASSERT_EQ(rs.field("Annee").toInt(), forwards[static_cast<size_t>(at)]) << at;
            }
            rs.moveFirst();
            EXPECT_EQ(rs.field("Annee").toInt(), forwards[0]);
            for (int at = 1; at < 700; ++at) {
                rs.moveNext();
                ASSERT_EQ(rs.field("Annee").toInt(), forwards[static_cast<size_t>(at)]) << at;
            }
            for (const int at : {total / 2, total / 2 - 1, 100, total - 70, 64, 63}) {
                rs.setAbsolutePosition(at);
                EXPECT_EQ(rs.field("Annee").toInt(), forwards[static_cast<size_t>(at)]) << at;
                EXPECT_EQ(rs.absolutePosition(), at);
            }
            rs.move(5);
            EXPECT_EQ(rs.field("Annee").toInt(), forwards[68]);
            const QByteArray middle = rs.bookmark();
            // Bookmarks between sets still reading their keys.
            auto other = base.openRecordset(sql);
            other.setBookmark(last);
            EXPECT_EQ(other.absolutePosition(), total - 1);
            other.setBookmark(middle);
            EXPECT_EQ(other.absolutePosition(), 68);
            EXPECT_EQ(other.field("Annee").toInt(), forwards[68]);
            auto fresh = base.openRecordset(sql);
            fresh.moveLast();
            EXPECT_EQ(fresh.positionOfKey(keys[1500]), 1500);
            EXPECT_EQ(fresh.positionOfKey(-5), -1);
            auto finder = base.openRecordset(sql);
            finder.moveLast();
            ASSERT_TRUE(finder.findPrevious(QStringLiteral("[Annee] = %1").arg(forwards[10])));
            EXPECT_EQ(finder.absolutePosition(), 10);
            // A record added after a move to the end goes last; removed, it
            // leaves the set as it was.
            auto added = base.openRecordset(sql);
            added.moveLast();
            added.addNew();
            added.setField("Annee", Value(9000));
            added.update();
            EXPECT_EQ(added.recordCount(), total + 1);
            EXPECT_EQ(added.absolutePosition(), total - 1);
            added.moveLast();
            EXPECT_EQ(added.field("Annee").toInt(), 9000);
            added.remove();
            EXPECT_EQ(added.recordCount(), total);
            added.movePrevious();
            EXPECT_EQ(added.field("Annee").toInt(), forwards.back());
            EXPECT_EQ(added.keys(), keys);
        }
    }
}

// Keys not yet read when the data changes are read as the data stands then;
// those read keep their places, a row deleted since reading as deleted, a
// row changed since showing its change.
TEST_F(LongSets, KeysReadAfterAChangeShowTheDataAsItIsThen) {
    const QString sorted = QStringLiteral("select * from cartes order by [Titre]");
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "with an index" : "without an index");
        if (indexed) {
            base.execute(QStringLiteral("delete * from [Cartes]"));
            fill();
            base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"));
        }
        auto rs = base.openRecordset(sorted);  // Annee kRows, kRows - 1, ... 1
        rs.moveLast();
        EXPECT_EQ(rs.field("Annee").toInt(), 1);
        rs.move(-3);
        EXPECT_EQ(rs.field("Annee").toInt(), 4);

        db::Database other = db::Database::open(path);
        other.execute(QStringLiteral("delete * from [Cartes] where [Annee] in (2, 1500, 1501)"));
        other.execute(
            QStringLiteral("insert into [Cartes] ([Titre], [Annee]) values ('T01000x', 9999)"));
        // One row read, one not: each now first in the order.
        other.execute(
            QStringLiteral("update [Cartes] set [Titre] = 'A' where [Annee] in (3, 1000)"));
        rs.moveNext();
        EXPECT_EQ(rs.field("Annee").toInt(), 3);
        EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("A"));
        rs.moveNext();
        EXPECT_EQ(errorOf([&] { rs.field("Annee"); }), db::kRecordDeleted);
        // The middle read now: two rows fewer, one more.
        rs.setAbsolutePosition(kRows / 2);
        EXPECT_EQ(rs.recordCount(), kRows - 1);
        rs.moveLast();
        EXPECT_EQ(rs.absolutePosition(), kRows - 2);
        EXPECT_EQ(rs.field("Annee").toInt(), 1);
        std::vector<int> seen;
        int deleted = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (errorOf([&] { seen.push_back(rs.field("Annee").toInt()); }) == db::kRecordDeleted) {
                ++deleted;
            }
        }
        EXPECT_EQ(deleted, 1);  // Annee 2, read before it was deleted
        ASSERT_EQ(static_cast<int>(seen.size()), kRows - 2);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 9999), 1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1500), 0);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1000), 1);
        EXPECT_LT(std::find(seen.begin(), seen.end(), 1000) - seen.begin(), kRows - 1000);
        EXPECT_EQ(seen[kRows - 4], 3);

        // This connection's own change, as well.
        auto mine = base.openRecordset(sorted);
        mine.moveLast();
        base.execute(QStringLiteral("delete * from [Cartes] where [Annee] = 1001"));
        mine.moveFirst();
        mine.setAbsolutePosition(kRows / 2);
        EXPECT_EQ(mine.recordCount(), kRows - 3);
        EXPECT_NE(mine.field("Annee").toInt(), 1001);
    }
}

// Finds keep the keys that meet their criteria, and find again once another
// user or this connection changed the data.
TEST_F(LongSets, FindsSeeChangesToTheData) {
    auto rs = base.openRecordset(QStringLiteral("select * from [Cartes]"));
    const QString thousands = QStringLiteral("[Annee] mod 1000 = 0");
    ASSERT_TRUE(rs.findFirst(thousands));
    EXPECT_EQ(rs.field("Annee").toInt(), 1000);
    ASSERT_TRUE(rs.findNext(thousands));
    EXPECT_EQ(rs.field("Annee").toInt(), 2000);
    db::Database other = db::Database::open(path);
    other.execute(QStringLiteral("update [Cartes] set [Annee] = 5000 where [Annee] = 2500"));
    ASSERT_TRUE(rs.findNext(thousands));
    EXPECT_EQ(rs.field("Annee").toInt(), 5000);
    base.execute(QStringLiteral("update [Cartes] set [Annee] = 6000 where [Annee] = 2600"));
    ASSERT_TRUE(rs.findNext(thousands));
    EXPECT_EQ(rs.field("Annee").toInt(), 6000);
    ASSERT_TRUE(rs.findNext(thousands));
    EXPECT_EQ(rs.field("Annee").toInt(), 3000);
    EXPECT_FALSE(rs.findNext(thousands));
    ASSERT_TRUE(rs.findPrevious(QStringLiteral("[Annee] = 5000")));
    EXPECT_EQ(rs.absolutePosition(), 2499);
}

}  // namespace
