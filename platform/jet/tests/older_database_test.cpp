/*
 * Opens files through OlderDatabase and queries them with the engine layer, for the two kinds it
 * accepts: a Jet file and a file in the engine's own format. Both must come out read-only, and the
 * source's digest is taken before opening and again after the OlderDatabase is destroyed, so a
 * write made while closing would show too. The Jet tests depend on the shared files and skip
 * without them; the others make their files in the test's folder.
 */
#include <QCryptographicHash>
#include <QFile>

#include "platform/db/db.h"
#include "platform/db/tests/dbtest.h"
#include "platform/jet/older_database.h"
#include "platform/jet/reader.h"
#include "platform/jet/tests/fixtures.h"
#include "testsupport/testsupport.h"

namespace {

namespace db = platform::db;
using dbtest::errorOf;
namespace jet = platform::jet;

// A file that cannot be opened gives an empty digest, which never equals the 32 bytes of a real
// one, so a source that vanished during the test fails the comparison.
QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class OlderDatabaseTest : public testsupport::FolderTest {};

TEST_F(OlderDatabaseTest, AJetFileReadsThroughTheEngineLayerAndStaysUntouched) {
    JET_FIXTURE_OR_SKIP(path, "nwind-jet3.mdb");
    const QByteArray before = digest(path);
    {
        // The inner block destroys the recordsets and the OlderDatabase before the second digest
        // is taken.
        jet::OlderDatabase older(path);
        EXPECT_TRUE(older.fromJet());
        db::Database& base = older.database();
        EXPECT_TRUE(base.readOnly());
        QStringList names;
        for (const db::TableDef& def : base.tableDefs()) names << def.name;
        for (const char* expected : {"Order Details", "Orders", "Products", "Shippers",
                                     "Categories", "Customers", "Employees", "Suppliers"}) {
            EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << expected;
        }
        EXPECT_TRUE(names.contains(QStringLiteral("Umsätze")));
        EXPECT_FALSE(names.contains(QStringLiteral("MSysObjects")));

        const db::TableDef sales = base.tableDef(QStringLiteral("Umsätze"));
        EXPECT_EQ(sales.recordCount, 830);
        EXPECT_EQ(sales.field(QStringLiteral("ShipName"))->size, 40);
        EXPECT_EQ(sales.field(QStringLiteral("Freight"))->type, db::FieldType::Currency);
        EXPECT_EQ(base.tableDef(QStringLiteral("Order Details")).recordCount, 2155);

        // The dialect runs on the copy: accented texts, dates, Null.
        db::Recordset rs = base.openRecordset(
            QStringLiteral("select * from [Umsätze] where [ShipCity] = 'montréal' and "
                           "[OrderDate] = #11/17/1994# and [ShipRegion] = 'Québec'"),
            db::RecordsetType::Snapshot);
        // The query asks for 'montréal' while the row holds "Montréal": finding it also shows that
        // the comparison ignores case beyond plain ASCII text.
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(QStringLiteral("OrderID")).toInt(), 10332);
        // Currency is an integer count of ten-thousandths: 528400 is 52.84.
        EXPECT_EQ(rs.field(QStringLiteral("Freight")).toCurrency(), 528400);
        db::Recordset nulls = base.openRecordset(
            QStringLiteral("select count(*) as n from [Orders] where [ShipRegion] is null"),
            db::RecordsetType::Snapshot);
        EXPECT_GT(nulls.field(0).toInt(), 0);

        // Nothing can be written through it.
        EXPECT_EQ(errorOf([&] { base.execute(QStringLiteral("delete from [Shippers]")); }),
                  db::kReadOnly);
    }
    EXPECT_EQ(digest(path), before);
}

TEST_F(OlderDatabaseTest, AJet4FileKeepsItsDates) {
    JET_FIXTURE_OR_SKIP(path, "datetest-jet4.mdb");
    jet::OlderDatabase older(path);
    db::Recordset rs = older.database().openRecordset(
        QStringLiteral("select * from [DateTest] where [IDCol] = 3"), db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    // 1/1/1898 lies 728 days before Jet's day zero, 12/30/1899, so it is stored as a negative
    // number; the 1/1/1900 below is day 2. The row thus covers both signs.
    EXPECT_EQ(rs.field(QStringLiteral("DateTimeCol")).toDateTime(),
              QDateTime(QDate(1898, 1, 1), QTime(0, 0)));
    EXPECT_EQ(rs.field(QStringLiteral("TimeCol")).toDateTime(),
              QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
}

TEST_F(OlderDatabaseTest, AFileOfOurOwnFormatOpensAsItIsExclusivelyAndReadOnly) {
    const QString path = folders.path(QStringLiteral("ours.mdb"));
    {
        // The creating connection must be gone before the digest and before the opening below,
        // which takes the file exclusively.
        db::Database base = db::Database::create(path);
        db::TableDef def;
        def.name = QStringLiteral("liste$couleurs");
        db::FieldDef f;
        f.name = QStringLiteral("valeur");
        f.size = 30;
        def.fields.push_back(f);
        base.createTable(def);
        base.execute(QStringLiteral("insert into [liste$couleurs] ([valeur]) values ('rouge')"));
    }
    const QByteArray before = digest(path);
    {
        jet::OlderDatabase older(path);
        EXPECT_FALSE(older.fromJet());
        // The row inserted above is seen, so the file's own tables are being read.
        EXPECT_EQ(older.database().tableDef(QStringLiteral("liste$couleurs")).recordCount, 1);
        EXPECT_EQ(errorOf([&] {
                      older.database().execute(QStringLiteral("delete from [liste$couleurs]"));
                  }),
                  db::kReadOnly);
        // Held against every other user meanwhile.
        EXPECT_EQ(errorOf([&] { db::Database::open(path); }), db::kFileInUse);
    }
    EXPECT_EQ(digest(path), before);
}

TEST_F(OlderDatabaseTest, RefusesWhatIsNeitherKindOfDatabase) {
    const QString text = folders.path(QStringLiteral("texte.mdb"));
    {
        // The block closes the file, so its text is on disk before it is opened as a database.
        QFile out(text);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("pas une base\n");
    }
    EXPECT_EQ(errorOf([&] { jet::OlderDatabase older(text); }), db::kNotADatabase);
    EXPECT_EQ(errorOf([&] { jet::OlderDatabase older(folders.path(QStringLiteral("x.mdb"))); }),
              db::kFileNotFound);
    // An existing folder counts as a missing file, not as a file of the wrong kind.
    EXPECT_EQ(errorOf([&] { jet::OlderDatabase older(folders.root()); }), db::kFileNotFound);
}

}  // namespace
