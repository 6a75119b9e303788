/*
 * Reads the shared Jet 3 and Jet 4 files through JetFile and compares catalogue, field definitions
 * and row values with known contents, then tries the text limit and files or table names that must
 * be refused. Row values are checked by position: index n of a row is field n of tableDef(), with
 * skipped fields not counted. Most value checks collect a table with rows() and pick a record by
 * its first field with rowWith(). The date conversion is tested on plain numbers and needs no
 * file.
 */
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/tests/dbtest.h"
#include "platform/jet/reader.h"
#include "platform/jet/tests/fixtures.h"
#include "testsupport/testsupport.h"

namespace {

namespace db = platform::db;
using dbtest::errorOf;
namespace jet = platform::jet;
using jet::JetFile;

// Every row of a table, as the reader hands them out.
std::vector<std::vector<db::Value>> rows(const JetFile& f, const QString& table) {
    std::vector<std::vector<db::Value>> all;
    // The row is lent to the callback by reference; push_back copies it, so the collected rows
    // outlive the reading.
    f.readRows(table, [&](const std::vector<db::Value>& r) { all.push_back(r); });
    return all;
}

// Returns the first match, or nullptr when there is none. The pointer leads into `all`, so the
// caller's vector must stay alive and unchanged while it is used.
const std::vector<db::Value>* rowWith(const std::vector<std::vector<db::Value>>& all,
                                      const db::Value& first) {
    for (const auto& r : all) {
        if (r.at(0) == first) return &r;
    }
    return nullptr;
}

// Midnight of the day: the comparisons cover the time as well, so a stray hour in a value read
// fails them.
QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

TEST(JetReader, Jet3TablesInCatalogueOrderWithTheirFieldTypes) {
    JET_FIXTURE_OR_SKIP(path, "nwind-jet3.mdb");
    const JetFile f = JetFile::open(path);
    EXPECT_EQ(f.version(), 3);
    // The lists are compared in order, so a sorted result would fail: "Order Details" comes before
    // "Categories".
    EXPECT_EQ(f.tableNames(),
              QStringList({"Order Details", "Orders", "Products", "Shippers", "Categories",
                           "Customers", "Employees", "Suppliers", QStringLiteral("Umsätze")}));

    const db::TableDef products = f.tableDef(QStringLiteral("Products"));
    EXPECT_EQ(products.recordCount, 77);
    struct Expected {
        const char* name;
        db::FieldType type;
        int size;
        long attributes;
    };
    // In the order of the table's fields. The size is in bytes for numbers (Long 4, Currency 8)
    // and in characters for Text. Three fields are Long but just ProductID counts by itself, so
    // the attribute cannot be derived from the type.
    const Expected expected[] = {
        {"ProductID", db::FieldType::Long, 4, db::kAutoIncrField},
        {"ProductName", db::FieldType::Text, 40, 0},
        {"SupplierID", db::FieldType::Long, 4, 0},
        {"CategoryID", db::FieldType::Long, 4, 0},
        {"QuantityPerUnit", db::FieldType::Text, 20, 0},
        {"UnitPrice", db::FieldType::Currency, 8, 0},
        {"UnitsInStock", db::FieldType::Integer, 2, 0},
        {"UnitsOnOrder", db::FieldType::Integer, 2, 0},
        {"ReorderLevel", db::FieldType::Integer, 2, 0},
        {"Discontinued", db::FieldType::Boolean, 1, 0},
    };
    // Must stop the test on a mismatch, since the loop indexes products.fields by the expected
    // count.
    ASSERT_EQ(products.fields.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const db::FieldDef& field = products.fields[i];
        EXPECT_EQ(field.name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(field.type, expected[i].type);
        EXPECT_EQ(field.size, expected[i].size);
        EXPECT_EQ(field.attributes, expected[i].attributes);
        EXPECT_FALSE(field.required);
        // Memo fields would allow the empty text too, but Products has none, so Text alone decides
        // here.
        EXPECT_EQ(field.allowZeroLength, field.type == db::FieldType::Text);
    }
    const db::TableDef details = f.tableDef(QStringLiteral("Order Details"));
    EXPECT_EQ(details.field(QStringLiteral("Discount"))->type, db::FieldType::Single);
    EXPECT_EQ(f.tableDef(QStringLiteral("Suppliers")).field(QStringLiteral("HomePage"))->type,
              db::FieldType::Memo);
    EXPECT_EQ(f.tableDef(QStringLiteral("Orders")).field(QStringLiteral("OrderDate"))->type,
              db::FieldType::Date);

    // OLE pictures have no type of ours: left out, and said so.
    const db::TableDef categories = f.tableDef(QStringLiteral("Categories"));
    EXPECT_EQ(categories.fields.size(), 3u);
    // field() answers an unknown name with nullptr, so a left-out field looks the same as one that
    // never existed; skippedFields() tells them apart.
    EXPECT_EQ(categories.field(QStringLiteral("Picture")), nullptr);
    EXPECT_EQ(f.skippedFields(QStringLiteral("Categories")), QStringList{"Picture"});
    EXPECT_TRUE(f.skippedFields(QStringLiteral("Orders")).isEmpty());
}

TEST(JetReader, Jet3ValuesWithNullsAccentsCurrencyAndMemos) {
    JET_FIXTURE_OR_SKIP(path, "nwind-jet3.mdb");
    const JetFile f = JetFile::open(path);

    // A table named with a non-ASCII letter reads like any other.
    const auto sales = rows(f, QStringLiteral("Umsätze"));
    EXPECT_EQ(sales.size(), 830u);
    const auto* order = rowWith(sales, db::Value(10332));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->at(1).toString(), QStringLiteral("MEREP"));
    EXPECT_EQ(order->at(3).toDateTime(), at(1994, 11, 17));
    EXPECT_EQ(order->at(7).type(), db::FieldType::Currency);
    // Ten-thousandths again: 52.84 is held as 528400, with no floating-point rounding.
    EXPECT_EQ(order->at(7).toCurrency(), 528400);
    EXPECT_EQ(order->at(8).toString(), QStringLiteral("Mère Paillarde"));
    EXPECT_EQ(order->at(10).toString(), QStringLiteral("Montréal"));
    EXPECT_EQ(order->at(11).toString(), QStringLiteral("Québec"));
    const auto* bonApp = rowWith(sales, db::Value(10331));
    ASSERT_NE(bonApp, nullptr);
    EXPECT_EQ(bonApp->at(8).toString(), QStringLiteral("Bon app'"));
    // Field 11 is the one that holds "Québec" in order 10332; here it must be Null, not an empty
    // text.
    EXPECT_TRUE(bonApp->at(11).isNull());

    const auto products = rows(f, QStringLiteral("Products"));
    ASSERT_EQ(products.size(), 77u);
    // Totals over the whole table notice a misread value in rows that are not checked one by one.
    int discontinued = 0;
    qint64 inStock = 0;
    for (const auto& r : products) {
        // Positions 9 and 6 are Discontinued and UnitsInStock in the field list of the test above.
        discontinued += r.at(9).toBool() ? 1 : 0;
        inStock += r.at(6).toInt();
    }
    EXPECT_EQ(discontinued, 8);
    EXPECT_EQ(inStock, 3119);
    const auto* gumbo = rowWith(products, db::Value(5));
    ASSERT_NE(gumbo, nullptr);
    EXPECT_TRUE(gumbo->at(9).toBool());
    EXPECT_EQ(gumbo->at(5).toCurrency(), 213500);
    EXPECT_EQ(rowWith(products, db::Value(71))->at(1).toString(), QStringLiteral("Fløtemysost"));

    const auto details = rows(f, QStringLiteral("Order Details"));
    EXPECT_EQ(details.size(), 2155u);
    EXPECT_EQ(details.front().at(4).type(), db::FieldType::Single);
    bool fifteen = false;
    // A Single cannot hold 0.15 exactly: widened to double it is about 0.150000006, so a plain ==
    // would fail, while the difference of some 6e-9 is well inside the tolerance.
    for (const auto& r : details) fifteen = fifteen || qAbs(r.at(4).toDouble() - 0.15) < 1e-6;
    EXPECT_TRUE(fifteen);

    // Memos come whole, line breaks and quotes kept; a Long may be Null.
    const auto employees = rows(f, QStringLiteral("Employees"));
    const auto* davolio = rowWith(employees, db::Value(1));
    ASSERT_NE(davolio, nullptr);
    EXPECT_EQ(davolio->at(5).toDateTime(), at(1948, 12, 8));
    EXPECT_EQ(davolio->at(7).toString(), QStringLiteral("507 - 20th Ave. E.\r\nApt. 2A"));
    // Comparing the end of the memo shows that it was not cut; its beginning would match even in a
    // shortened text.
    EXPECT_TRUE(davolio->at(14).toString().endsWith(
        QStringLiteral("\"The Art of the Cold Call.\"  Nancy is a member of Toastmasters "
                       "International.")));
    EXPECT_TRUE(rowWith(employees, db::Value(2))->at(15).isNull());
}

TEST(JetReader, Jet4DatesOutsideTheUsualYearsAndLineBreaks) {
    JET_FIXTURE_OR_SKIP(path, "datetest-jet4.mdb");
    const JetFile f = JetFile::open(path);
    EXPECT_EQ(f.version(), 4);
    ASSERT_EQ(f.tableNames(), QStringList{"DateTest"});
    const db::TableDef def = f.tableDef(QStringLiteral("DateTest"));
    ASSERT_EQ(def.fields.size(), 6u);
    EXPECT_EQ(def.fields[4].type, db::FieldType::Memo);
    // Jet 4 stores two bytes a character: the size is still in characters.
    EXPECT_EQ(def.fields[5].type, db::FieldType::Text);
    // Stored as two bytes a character, 255 characters take 510 bytes; a size passed on in bytes
    // would show as 510.
    EXPECT_EQ(def.fields[5].size, 255);

    const auto all = rows(f, QStringLiteral("DateTest"));
    ASSERT_EQ(all.size(), 6u);
    struct Case {
        int id;
        QDateTime dateTime, date, time;
    };
    // Row 3 straddles day zero (12/30/1899), with two dates before it and one after; row 4 goes
    // back to the years 632 to 634 and row 2 up to 9999. Rows 5 and 6 serve the text checks below.
    const Case cases[] = {
        {1, at(2021, 12, 2), at(2021, 12, 2), at(2021, 12, 2)},
        {2, at(9999, 1, 1), at(9999, 1, 1), at(9999, 1, 1)},
        {3, at(1898, 1, 1), at(1899, 1, 1), at(1900, 1, 1)},
        {4, at(632, 1, 1), at(633, 1, 1), at(634, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* r = rowWith(all, db::Value(c.id));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->at(1).toDateTime(), c.dateTime);
        EXPECT_EQ(r->at(2).toDateTime(), c.date);
        EXPECT_EQ(r->at(3).toDateTime(), c.time);
    }
    // Row 6 holds a real line break, row 5 the four characters \r\n spelled out; neither may be
    // turned into the other.
    EXPECT_EQ(rowWith(all, db::Value(6))->at(4).toString(), QStringLiteral("New line\r\nin field"));
    EXPECT_EQ(rowWith(all, db::Value(5))->at(5).toString(),
              QStringLiteral("Escaped new line \\r\\n in field"));
}

TEST(JetReader, DatesBeforeDayZeroCountTheTimeForwards) {
    // 64 bits are needed: 2958465 days are about 2.6e14 milliseconds.
    const qint64 day = 86400000;
    struct Case {
        double days;
        qint64 ms;
    };
    // The whole part picks the day and the fraction is added to it, also below zero. -1.25 is day
    // -1 plus six hours: -86400000 + 21600000 = -64800000. Multiplying straight through would give
    // -108000000, which is 12/28/1899 18:00. In 36526.999999999 the missing 1e-9 day is under 0.1
    // ms, so rounding to the second reaches the next midnight.
    const Case cases[] = {
        {0.0, 0},
        {1.5, day + day / 2},
        {-1.0, -day},
        {-1.25, -day + day / 4},          // 12/29/1899 6:00
        {-2.75, -2 * day + 3 * day / 4},  // 12/28/1899 18:00
        {36526.999999999, 36527 * day},   // a hair before midnight is midnight
        {2958465.0, 2958465 * day},       // 12/31/9999
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(jet::jetDateToMs(c.days), c.ms);
    }
}

TEST(JetReader, TextsTooLongForTheLimitAreRefusedNotCut) {
    JET_FIXTURE_OR_SKIP(path, "nwind-jet3.mdb");
    const JetFile f = JetFile::open(path);
    // Rows before the long text are handed out before the error comes, so the count may be above
    // zero; a caller has to discard them or start again with a larger limit.
    int seen = 0;
    EXPECT_EQ(errorOf([&] {
                  f.readRows(
                      QStringLiteral("Employees"), [&](const std::vector<db::Value>&) { ++seen; },
                      200);
              }),
              db::kFieldTooSmall);
    EXPECT_LT(seen, 9);
}

TEST(JetReader, RefusesWhatIsNoJetFileAndUnknownTables) {
    testsupport::TempFolders folders;
    const QString text = folders.path(QStringLiteral("notes.mdb"));
    {
        QFile out(text);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The words "Standard Jet DB" also stand in a real Jet header, but here they open the
        // file, and the words alone must not be enough.
        out.write("Standard Jet DB, or so it says\n");
    }
    const QString sqlite = folders.path(QStringLiteral("ours.mdb"));
    // Closed at once, so that a refusal below comes from the file's format and not from its being
    // in use.
    db::Database::create(sqlite).close();
    const QString empty = folders.path(QStringLiteral("empty.mdb"));
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement, leaving zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);

    EXPECT_FALSE(jet::isJetFile(text));
    EXPECT_FALSE(jet::isJetFile(sqlite));
    EXPECT_EQ(errorOf([&] { JetFile::open(text); }), db::kNotADatabase);
    EXPECT_EQ(errorOf([&] { JetFile::open(sqlite); }), db::kNotADatabase);
    EXPECT_EQ(errorOf([&] { JetFile::open(empty); }), db::kNotADatabase);
    EXPECT_EQ(errorOf([&] { JetFile::open(folders.path(QStringLiteral("none.mdb"))); }),
              db::kFileNotFound);
    EXPECT_EQ(errorOf([&] { JetFile::open(folders.root()); }), db::kFileNotFound);

    // Placed after the checks that need no shared file, because the macro leaves the test when the
    // file is absent.
    JET_FIXTURE_OR_SKIP(path, "nwind-jet3.mdb");
    EXPECT_TRUE(jet::isJetFile(path));
    const JetFile f = JetFile::open(path);
    // A name must match a user table as a whole: one with SQL after "Orders" is looked up as it
    // stands, "MSysObjects" is one of the engine's own tables, "orders " with its blank is not
    // taken for "Orders", and the empty name finds nothing.
    for (const char* name : {"Orders]; drop table [Orders]; --", "MSysObjects", "orders ", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorOf([&] { f.tableDef(QString::fromUtf8(name)); }), db::kItemNotFound);
        // readRows() must refuse the name by itself, since a caller need not have asked for
        // tableDef() first.
        EXPECT_EQ(errorOf([&] { f.readRows(QString::fromUtf8(name), [](const auto&) {}); }),
                  db::kItemNotFound);
    }
}

}  // namespace
