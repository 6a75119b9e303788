// How statements are translated when the fields' types are known: values
// written into whole-number, Boolean and Currency fields, and Currency kept
// in ten-thousandths read as the amounts they hold.
#include <gtest/gtest.h>

#include "platform/db/fieldtypes.h"
#include "platform/db/tokenizer.h"

namespace sql = platform::db::sql;
using platform::db::FieldType;

namespace {

// [T]: Prix Currency in ten-thousandths, Ancien Currency in whole units (a
// table of an earlier version), N Long, B Boolean, Titre Text.
sql::Schema schema() {
    sql::Schema s;
    s.columns = [](const QString& table) {
        std::vector<sql::Column> columns;
        if (table.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0) {
            columns = {{QStringLiteral("Prix"), FieldType::Currency, true},
                       {QStringLiteral("Ancien"), FieldType::Currency, false},
                       {QStringLiteral("N"), FieldType::Long, false},
                       {QStringLiteral("B"), FieldType::Boolean, false},
                       {QStringLiteral("Titre"), FieldType::Text, false}};
        }
        return columns;
    };
    return s;
}

QString translated(const char* dialect, std::vector<QString> implicitTables = {}) {
    sql::Schema s = schema();
    s.implicitTables = std::move(implicitTables);
    return sql::render(sql::translate(sql::tokenize(QString::fromUtf8(dialect)), &s));
}

struct Case {
    const char* dialect;
    const char* sqlite;
};

const Case kCases[] = {
    // Compared with numbers, texts and parameters: those are scaled, exactly.
    {"select * from [T] where [Prix] > 10.5", "select * from \"T\" where \"Prix\" > 105000"},
    {"select * from [T] where 10.00005 < [T].[Prix] and [Prix] <> -2",
     "select * from \"T\" where 100000.5 < \"T\".\"Prix\" and \"Prix\" <> -20000"},
    {"select * from T as x where x.Prix between '1.5' and ? or Prix in (1, 2e3) or Prix is null",
     "select * from T as x where x.Prix between 15000 and orv_scaled(?) or Prix in (10000, 2e7) "
     "or Prix is null"},
    {"select * from [T] where [Prix] = [Prix] or ([Prix] > (12.5 ))",
     "select * from \"T\" where \"Prix\" = \"Prix\" or (\"Prix\" > (125000 ))"},
    // Sorted, grouped on and read as a field: as stored.
    {"select [Prix], Titre from [T] order by [Prix] desc, Titre",
     "select \"Prix\", Titre from \"T\" order by \"Prix\" desc, Titre"},
    {"select distinct [Prix] as P from [T] group by [Prix] having sum([Prix]) > 1",
     "select distinct \"Prix\" as P from \"T\" group by \"Prix\" having sum(\"Prix\") > 10000"},
    // Anywhere else: the amount.
    {"select sum([Prix]), [Prix] * 2 from [T] where [Prix] + 1 > 2",
     "select (sum(\"Prix\")/10000.0), (\"Prix\"/10000.0) * 2 from \"T\" where (\"Prix\"/10000.0) "
     "+ 1 > 2"},
    {"select [Titre] & [Prix] from [T] where [Prix] > [Ancien]",
     "select orv_concat(\"Titre\" , (\"Prix\"/10000.0)) from \"T\" where (\"Prix\"/10000.0) > "
     "\"Ancien\""},
    {"select count(*) from [T] where [Prix] in (select [Prix] from [T])",
     "select count(*) from \"T\" where (\"Prix\"/10000.0) in (select (\"Prix\"/10000.0) from "
     "\"T\")"},
    // Whole units of an earlier version are amounts already.
    {"select * from [T] where [Ancien] > 10.5 order by [Ancien] * 2",
     "select * from \"T\" where \"Ancien\" > 10.5 order by \"Ancien\" * 2"},
    // Written: converted as a field converts, numbers written out exactly.
    {"update [T] set [Prix] = [Prix] * 2, [N] = 2.5, [B] = 1, Titre = 'x' where [Prix] in (1, '2')",
     "update \"T\" set \"Prix\" = orv_field((\"Prix\"/10000.0) * 2,5), \"N\" = orv_field(2.5,4), "
     "\"B\" = orv_field(1,1), Titre = 'x' where \"Prix\" in (10000, 20000)"},
    {"update [T] set [N] = 7, [B] = True, [Prix] = Null, [Ancien] = 1.5",
     "update \"T\" set \"N\" = 7, \"B\" = -1, \"Prix\" = orv_field(Null,5), \"Ancien\" = 1.5"},
    {"insert into [T] ([Prix], [N], [Titre]) values (-922337203685477.5808, ?, 'x'), (?, 1, '')",
     "insert into \"T\" (\"Prix\", \"N\", \"Titre\") values (orv_field('-922337203685477.5808',5), "
     "orv_field(?,4), 'x'), (orv_field(?,5), 1, '')"},
    {"insert into [T] values (1, 2, 3, 4, 'x')",
     "insert into \"T\" values (orv_field('1',5), 2, 3, orv_field(4,1), 'x')"},
    {"insert into [T] ([Prix], [N]) select [Ancien], [Prix] as P from [T]",
     "insert into \"T\" (\"Prix\", \"N\") select orv_field(\"Ancien\",5), "
     "orv_field((\"Prix\"/10000.0),4) as P from \"T\""},
    {"insert into [T] ([Prix]) select [Prix] from [T]",
     "insert into \"T\" (\"Prix\") select \"Prix\" from \"T\""},
    {"insert into [T] select * from [T]", "insert into \"T\" select * from \"T\""},
    // Names of no table of the statement, and other databases' tables, stay.
    {"select [Prix] * 2 from [U] where Prix > 1", "select \"Prix\" * 2 from \"U\" where Prix > 1"},
};

TEST(FieldTypes, TranslatesValuesWithTheMeaningOfTheirFields) {
    for (const Case& c : kCases) {
        EXPECT_EQ(translated(c.dialect).toStdString(), c.sqlite) << c.dialect;
    }
    // A find's criteria name the fields of the set's table without a from.
    EXPECT_EQ(translated("[Prix] >= 0.5 and [N] = 2.5", {QStringLiteral("T")}).toStdString(),
              "\"Prix\" >= 5000 and \"N\" = 2.5");
}

TEST(FieldTypes, ScalesNumberLiteralsExactly) {
    const Case cases[] = {{"10.5", "105000"},     {"0.0001", "1"},
                          {".5", "5000"},         {"-3", "-30000"},
                          {"1.00005", "10000.5"}, {"922337203685477.5807", "9223372036854775807"},
                          {"1.5e3", "1.5e7"},     {"0", "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(sql::scaledLiteral(QString::fromUtf8(c.dialect)).toStdString(), c.sqlite);
    }
}

}  // namespace
