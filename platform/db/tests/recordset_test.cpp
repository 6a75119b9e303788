#include <gtest/gtest.h>

#include "dbtest.h"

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

}  // namespace
