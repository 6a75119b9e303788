// Currency kept exactly, in ten-thousandths, whichever way it is written and
// however a statement uses it; amounts of earlier versions read right; and
// values written into whole-number and Boolean fields taken alike through
// fields and statements.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <limits>

#include "dbtest.h"

namespace db = platform::db;
using dbtest::errorOf;
using dbtest::field;

namespace {

// Amounts are whole counts of ten-thousandths in a qint64, so these ends stand for
// 922337203685477.5807 and -922337203685477.5808.
constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
constexpr qint64 kSmallest = std::numeric_limits<qint64>::min();
// Odd and above 2^53, so a double cannot hold this count exactly; a path that passed the count
// through floating point would change its last digit.
constexpr qint64 kBig = 9223372036854775;  // 922,337,203,685.4775

// Adds a table Articles with a Currency, a Long and a Boolean field to the fixture's database.
// Tests write through add() or base.execute(), read back through value() or a recordset, and use
// raw() where SQLite must be reached without the layer between.
class Money : public dbtest::DbTest {
  protected:
    void SetUp() override {
        // Has to come first: it creates the database that createTable() below works on.
        DbTest::SetUp();
        db::TableDef t;
        t.name = QStringLiteral("Articles");
        t.fields = {field("Titre", db::FieldType::Text, 30), field("Prix", db::FieldType::Currency),
                    field("N", db::FieldType::Long), field("B", db::FieldType::Boolean)};
        base.createTable(t);
    }

    // Writes one row through a table recordset, the path that uses no SQL text. N and B stay
    // unset, and an error raised for prix goes on to the caller, which the overflow test relies
    // on.
    void add(const char* titre, const db::Value& prix) {
        auto rs = base.openRecordset(QStringLiteral("Articles"), db::RecordsetType::Table);
        rs.addNew();
        rs.setField(QStringLiteral("Titre"), QString::fromUtf8(titre));
        rs.setField(QStringLiteral("Prix"), prix);
        rs.update();
    }

    // The first value of a query as text, "<null>" for Null, "error N".
    QString value(const QString& sql, const std::vector<db::Value>& params = {}) {
        try {
            auto rs = base.openRecordset(sql, db::RecordsetType::Snapshot, params);
            if (rs.eof()) return QStringLiteral("<none>");
            const db::Value v = rs.field(0);
            return v.isNull() ? QStringLiteral("<null>") : v.toString();
        } catch (const platform::Error& e) {
            // The error becomes text so that a refused query can be compared like a result: an
            // overflow reads "error 6".
            return QStringLiteral("error %1").arg(e.number());
        }
    }

    void raw(const char* sql) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with the failure recorded.
        ASSERT_EQ(sqlite3_exec(base.handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
};

TEST_F(Money, LimitsRoundTripExactlyThroughFieldsAndStatements) {
    // The last two are the smallest step, 0.0001, and a negative amount, -1.5.
    for (const qint64 amount : {kBig, kLargest, kSmallest, qint64{1}, qint64{-15000}}) {
        const db::Value v = db::Value::currency(amount);
        add("field", v);
        // The amount stands in the statement as decimal text. For kSmallest the digits without
        // their sign are one step past kLargest, so a minus applied after reading the number would
        // overflow.
        base.execute(QStringLiteral("insert into Articles (Titre, Prix) values ('literal', %1)")
                         .arg(v.toString()));
        base.execute(QStringLiteral("insert into Articles (Titre, Prix) values ('bound', ?)"), {v});
        // Starts at 0 so that the row can match only if the update below really carries the amount
        // over.
        base.execute(QStringLiteral("insert into Articles (Titre, Prix) values ('copy', 0)"));
        // Here the amount goes from column to column inside SQLite. It must arrive at the same
        // scale: scaled a second time, 0.0001 would become 1.
        base.execute(
            QStringLiteral("update Articles set Prix = (select Prix from Articles where "
                           "Titre = 'field') where Titre = 'copy'"));
        auto rs = base.openRecordset(QStringLiteral("select Titre, Prix from Articles"));
        int rows = 0;
        for (; !rs.eof(); rs.moveNext(), ++rows) {
            EXPECT_EQ(rs.field(QStringLiteral("Prix")).toCurrency(), amount)
                << rs.field(0).toString().toStdString() << " " << v.toString().toStdString();
        }
        // Without this count the loop above would also pass on an empty set.
        EXPECT_EQ(rows, 4);
        const QString count = QStringLiteral("select count(*) from Articles where Prix = ");
        // A count of 4 means that the rows of all four write paths equal the literal; the next
        // line asks the same of a bound parameter.
        EXPECT_EQ(value(count + v.toString()), QStringLiteral("4")) << amount;
        EXPECT_EQ(value(count + QStringLiteral("?"), {v}), QStringLiteral("4")) << amount;
        // The next amount needs an empty table, both for its count of 4 and for the subselect,
        // which must find a single 'field' row.
        base.execute(QStringLiteral("delete from Articles"));
    }
}

TEST_F(Money, OverflowIsError6) {
    using db::FieldType;
    // The first text is 0.4192 past the upper end and the second one step below the lower end. 1
    // << 60 fits a qint64 as it stands, but not once multiplied by 10000.
    for (const db::Value& v :
         {db::Value("922337203685477.9999"), db::Value("-922337203685477.5809"),
          db::Value("99999999999999999999"), db::Value("1e19"), db::Value(1e300),
          db::Value(qint64{1} << 60)}) {
        // The same value is refused by the bare conversion, by a field and by a bound parameter,
        // with one number for all three.
        EXPECT_EQ(errorOf([&] { db::Value::convert(v, FieldType::Currency); }), db::kOverflow)
            << v.toString().toStdString();
        EXPECT_EQ(errorOf([&] { add("x", v); }), db::kOverflow) << v.toString().toStdString();
        EXPECT_EQ(errorOf([&] {
                      base.execute(
                          QStringLiteral("insert into Articles (Titre, Prix) values ('x', ?)"),
                          {v});
                  }),
                  db::kOverflow)
            << v.toString().toStdString();
    }
    EXPECT_EQ(errorOf([&] {
                  base.execute(QStringLiteral(
                      "insert into Articles (Titre, Prix) values ('x', 922337203685477.9999)"));
              }),
              db::kOverflow);
    // Two rows at the upper end: doubling either one overflows, and so does their sum.
    add("a", db::Value::currency(kLargest));
    add("b", db::Value::currency(kLargest));
    EXPECT_EQ(errorOf([&] { base.execute(QStringLiteral("update Articles set Prix = Prix * 2")); }),
              db::kOverflow);
    EXPECT_EQ(value(QStringLiteral("select sum(Prix) from Articles")), QStringLiteral("error 6"));
    // Both rows still hold the largest amount, so the refused update changed neither.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Articles where Prix = ?"),
                    {db::Value::currency(kLargest)}),
              QStringLiteral("2"));
}

TEST_F(Money, StatementsUseAmountsAsTheMoneyTheyAre) {
    // The amounts come in as text and as an integer, and one row holds Null, which the comparisons
    // and sums below must leave out.
    add("a", db::Value("10.5"));
    add("b", db::Value("2.25"));
    add("c", db::Value(100));
    add("d", db::Value());
    // Expected values are worked from the amounts 10.5, 2.25 and 100: the sum is 112.75, and 100 -
    // 2.25 is 97.75. A stored count showing through would be noticed at once, as 2.25 + 0.75 would
    // become 22500 + 0.75. Quoted numbers such as '7' and '10.5' must compare as numbers, and the
    // strict > 10.5 leaves out the row that equals it.
    const struct {
        const char* sql;
        const char* first;
    } cases[] = {
        {"select count(*) from Articles where Prix > 10.5", "1"},
        {"select count(*) from Articles where [Articles].[Prix] >= 10.5", "2"},
        {"select count(*) from Articles where 2.25 = Prix or Prix in (100, '7')", "2"},
        {"select Titre from Articles order by Prix desc", "c"},
        {"select Titre from Articles where Prix is not null order by Prix", "b"},
        {"select Titre from Articles where Prix between 2 and '10.5' order by Prix desc", "a"},
        {"select sum(Prix) from Articles", "112.75"},
        {"select max(Prix) - min(Prix) from Articles", "97.75"},
        {"select Prix * 2 from Articles where Titre = 'a'", "21"},
        {"select count(*) from Articles where Prix + 0.75 = 3", "1"},
        {"select Titre & ':' & Prix from Articles where Titre = 'b'", "b:2.25"},
        {"select Prix from Articles where Titre = 'b'", "2.25"},
        {"select Titre from Articles group by Titre having sum(Prix) > 50", "c"},
    };
    for (const auto& c : cases) {
        // value() reads one row, so the cases with "order by" check which row comes first, not the
        // whole order.
        EXPECT_EQ(value(QString::fromUtf8(c.sql)).toStdString(), c.first) << c.sql;
    }
    // Just 2.25 is below the bound 10.5; the equal amount and the Null row don't count.
    EXPECT_EQ(
        value(QStringLiteral("select count(*) from Articles where Prix < ?"), {db::Value(10.5)}),
        QStringLiteral("1"));
    QStringList texts;
    // Numeric order puts 2.25 first; sorted as text, "10.5" would precede it.
    base.readTexts(QStringLiteral("select Prix from Articles where Prix < 50 order by Prix"),
                   [&](const QString& t) { texts << t; });
    EXPECT_EQ(texts, QStringList({"2.25", "10.5"}));
    auto rs = base.openRecordset(QStringLiteral("Articles"));
    // A search condition is given apart from a full statement, and its Prix must be compared as
    // money there too.
    ASSERT_TRUE(rs.findFirst(QStringLiteral("Prix > 50")));
    EXPECT_EQ(rs.field(QStringLiteral("Titre")).toString(), QStringLiteral("c"));
    // 2.25 * 2 + 0.0001 is 4.5001, so one smallest step has to survive the arithmetic.
    base.execute(QStringLiteral("update Articles set Prix = Prix * 2 + 0.0001 where Titre = 'b'"));
    EXPECT_EQ(value(QStringLiteral("select Prix from Articles where Titre = 'b'")),
              QStringLiteral("4.5001"));
}

// One text of SQLite's own over a database, as text ("" for none).
std::string rawText(db::Database& base, const char* sql) {
    sqlite3_stmt* s = nullptr;
    // After a failed prepare SQLite leaves the statement null, so there is nothing to finalize on
    // this way out.
    if (sqlite3_prepare_v2(base.handle(), sql, -1, &s, nullptr) != SQLITE_OK) return "error";
    std::string out;
    // sqlite3_column_text gives a null pointer for NULL, which a std::string must not be assigned
    // from; out then stays empty.
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)) {
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    return out;
}

TEST_F(Money, AmountsOfEarlierVersionsReadRightUntilRewritten) {
    // An earlier version kept whole units, decimals as floating numbers.
    raw("CREATE TABLE \"Ancien\" (\"Titre\" VARCHAR(30), \"Prix\" DECIMAL)");
    // The table is made by raw SQL and not by createTable(), so its field descriptions are entered
    // by hand.
    raw("INSERT INTO \"orv$fields\" VALUES ('Ancien', 'Titre', 10, 30, 0, 0, 0, ''), "
        "('Ancien', 'Prix', 5, 8, 0, 0, 0, '')");
    // A DECIMAL column has numeric affinity: 12 is stored as an integer, 10.12346 and 0.1 as
    // reals, and NULL stays null.
    raw("INSERT INTO \"Ancien\" VALUES ('a', 12), ('b', 10.12346), ('c', 0.1), ('d', NULL)");
    raw("CREATE INDEX \"Ancien_Prix\" ON \"Ancien\" (\"Prix\")");
    // Lists the storage class of each Prix in row order. It shows which form the values are kept
    // in, which reading them through the layer would hide.
    const char* types =
        "SELECT group_concat(t) FROM (SELECT typeof(\"Prix\") AS t FROM \"Ancien\" ORDER BY rowid)";
    const char* index =
        "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'Ancien'";
    const QString all = QStringLiteral("select * from Ancien order by Titre");
    const QString over10 = QStringLiteral("select count(*) from Ancien where Prix > 10");
    // 12 must read as twelve units and not as 12 ten-thousandths, 0.0012. The fifth decimal of
    // 10.12346 is rounded off to give 10.1235.
    EXPECT_EQ(column(all, "Prix"), QStringList({"12", "10.1235", "0.1", ""}));
    EXPECT_EQ(value(over10), QStringLiteral("2"));
    {
        auto rs = base.openRecordset(QStringLiteral("Ancien"));
        rs.findFirst(QStringLiteral("Titre = 'c'"));
        rs.edit();
        // 25 ten-thousandths, which read back as 0.0025.
        rs.setField(QStringLiteral("Prix"), db::Value::currency(25));
        rs.update();
    }
    const QStringList written = {"12", "10.1235", "0.0025", ""};
    EXPECT_EQ(column(all, "Prix"), written);
    // The rewritten row is still a real: one write keeps the form of its table. Stored as the
    // integer 25, it would look just like 25 whole units in the old form.
    EXPECT_EQ(rawText(base, types), "integer,real,real,null");

    // Written anew: by a compaction, or when the table is rebuilt (here for a
    // required field added to a table with rows). The index stays.
    base.close();
    // Compacting into a second file leaves the one at path in its old form, which the second pass
    // needs.
    const QString compacted = folders.path("compacte.mdb");
    db::compactDatabase(path, compacted);
    // The first pass opens the compacted copy; the second opens the original and has appendField()
    // rebuild the table.
    for (const bool compaction : {true, false}) {
        base = db::Database::open(compaction ? compacted : path);
        if (!compaction) {
            EXPECT_EQ(rawText(base, types), "integer,real,real,null");
            db::FieldDef required = field("Code", db::FieldType::Text, 10);
            required.required = true;
            base.appendField(QStringLiteral("Ancien"), required);
        }
        EXPECT_EQ(column(all, "Prix"), written) << compaction;
        EXPECT_EQ(value(over10), QStringLiteral("2")) << compaction;
        // All amounts are now whole counts: 12 is kept as 120000 and 0.0025 as 25. Since the types
        // no longer tell old from new by row, the whole table has to change form together.
        EXPECT_EQ(rawText(base, types), "integer,integer,integer,null") << compaction;
        EXPECT_EQ(rawText(base, index), "Ancien_Prix") << compaction;
        base.close();
    }
}

TEST_F(Money, WholeNumbersAndBooleansTakeValuesAlikeThroughFieldsAndStatements) {
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 7.5 gives 8. 3e9 is past the
    // 32-bit range of a Long. For a Boolean 0.5 is True because it isn't zero; rounding it to a
    // whole number first would give 0 and False.
    const struct {
        const char* name;
        db::Value in;
        const char* stored;  // or "error N"
    } cases[] = {
        {"N", db::Value(2.5), "2"},
        {"N", db::Value(3.5), "4"},
        {"N", db::Value(-2.5), "-2"},
        {"N", db::Value("7.5"), "8"},
        {"N", db::Value(3e9), "error 6"},
        {"N", db::Value("sept"), "error 13"},
        {"B", db::Value(1), "True"},
        {"B", db::Value(0), "False"},
        {"B", db::Value(0.5), "True"},
        {"B", db::Value("oui"), "True"},
        {"B", db::Value("peut-être"), "error 13"},
    };
    // Empties the table, runs one way of writing and reads the field from the single row left. An
    // error in the writing comes back as text, so refusals compare like stored values.
    auto stored = [&](const char* name, const std::function<void()>& write) {
        try {
            base.execute(QStringLiteral("delete from Articles"));
            write();
            auto rs = base.openRecordset(QStringLiteral("Articles"));
            return rs.field(QString::fromUtf8(name)).toString();
        } catch (const platform::Error& e) {
            return QStringLiteral("error %1").arg(e.number());
        }
    };
    for (const auto& c : cases) {
        const QString f = QString::fromUtf8(c.name);
        // Text needs its quotes to be a literal in a statement; numbers are written as they are.
        const QString literal =
            c.in.type() == db::FieldType::Text ? db::quoteText(c.in.toString()) : c.in.toString();
        const QString throughField = stored(c.name, [&] {
            auto rs = base.openRecordset(QStringLiteral("Articles"));
            rs.addNew();
            rs.setField(f, c.in);
            rs.update();
        });
        const QString throughInsert = stored(c.name, [&] {
            base.execute(QStringLiteral("insert into Articles (%1) values (%2)").arg(f, literal));
        });
        const QString throughBound = stored(c.name, [&] {
            base.execute(QStringLiteral("insert into Articles (%1) values (?)").arg(f), {c.in});
        });
        const QString throughUpdate = stored(c.name, [&] {
            // An update needs a row to work on, so one is inserted with the field under test left
            // unset.
            base.execute(QStringLiteral("insert into Articles (Titre) values ('x')"));
            base.execute(QStringLiteral("update Articles set %1 = %2").arg(f, literal));
        });
        const std::string where = std::string(c.name) + " = " + literal.toStdString();
        EXPECT_EQ(throughField.toStdString(), c.stored) << where;
        EXPECT_EQ(throughInsert.toStdString(), c.stored) << where;
        EXPECT_EQ(throughBound.toStdString(), c.stored) << where;
        EXPECT_EQ(throughUpdate.toStdString(), c.stored) << where;
    }
}

}  // namespace
