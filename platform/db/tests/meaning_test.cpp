// What statements and writes mean, run on the database: the dialect's "&",
// its missing comments, names that do not exist, and fields added to a table
// that already has rows.
#include <gtest/gtest.h>

#include "dbtest.h"

namespace db = platform::db;
using dbtest::errorOf;

namespace {

class Meaning : public dbtest::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        addCards({{"t", 1}, {"u", 2}});
        base.execute(QStringLiteral("update Cartes set Note = 'n' where Titre = 'u'"));
    }

    // The first value of a one-column query, as text; "<null>" for Null.
    QString value(const QString& sql) {
        auto rs = base.openRecordset(sql, db::RecordsetType::Snapshot);
        if (rs.eof()) return QStringLiteral("<none>");
        const db::Value v = rs.field(0);
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
};

TEST_F(Meaning, TheDialectsExpressionsRunAsTheyRead) {
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        // Null is an empty text in "&"; Null only when every operand is.
        {"select Titre & '-' & Note from Cartes where Titre = 't'", "t-"},
        {"select Note & Note from Cartes where Titre = 't'", "<null>"},
        {"select Titre & '-' & Note from Cartes where Titre = 'u'", "u-n"},
        // "&" binds below "+" and "-", and writes numbers as numbers.
        {"select 'a' & 1 + 2 from Cartes", "a3"},
        {"select 'a' & 2.5 * 3 from Cartes", "a7.5"},
        {"select Titre from Cartes where Titre & 'x' = 'ux'", "u"},
        // "--" is two minus signs: 1--1 is 2.
        {"select Titre from Cartes where Annee = 1--1", "u"},
        {"select Titre from Cartes where Annee = 3-True", "<none>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(value(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
    }
}

TEST_F(Meaning, UnknownNamesAndHiddenStatementsAreRefused) {
    const struct {
        const char* sql;
        int error;
    } cases[] = {
        {"select * from Cartes where [Titel] = 'Titel'", db::kTooFewParameters},
        {"select * from Cartes order by [Titel]", db::kTooFewParameters},
        {"select * from Cartes /* x */", db::kSyntaxError},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { base.openRecordset(QString::fromUtf8(c.sql)); }), c.error) << c.sql;
    }
    // A double-quoted text is a text of the dialect, never a name.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Cartes where \"Titre\" = 'Titre'")),
              QStringLiteral("2"));
    EXPECT_EQ(
        errorOf([&] {
            base.execute(QStringLiteral("update Cartes set Annee = 5 where [Titel] = 'Titel'"));
        }),
        db::kTooFewParameters);
    // Text after a NUL is a second statement, refused like any other.
    QString hidden = QStringLiteral("delete from Cartes where Titre = 'zz'");
    hidden += QChar(0);
    hidden += QStringLiteral("; delete from Cartes");
    EXPECT_NE(errorOf([&] { base.execute(hidden); }), 0);
    EXPECT_EQ(column(QStringLiteral("select Titre from Cartes order by Titre")),
              (QStringList{"t", "u"}));
}

TEST_F(Meaning, FieldsWithAComputedDefaultOrRequiredAreAddedToATableWithRows) {
    db::FieldDef quand = dbtest::field("Quand", db::FieldType::Date);
    quand.defaultValue = QStringLiteral("=Now()");
    db::FieldDef requis = dbtest::field("Requis", db::FieldType::Long);
    requis.required = true;
    EXPECT_EQ(errorOf([&] { base.appendField(QStringLiteral("Cartes"), quand); }), 0);
    EXPECT_EQ(errorOf([&] { base.appendField(QStringLiteral("Cartes"), requis); }), 0);
    // The rows already there read Null; the auto-numbers and values stay.
    auto rs = base.openRecordset(QStringLiteral("select * from Cartes order by Ref"));
    EXPECT_TRUE(rs.field("Quand").isNull());
    EXPECT_TRUE(rs.field("Requis").isNull());
    EXPECT_EQ(rs.field("Ref").toLong(), 1);
    rs.moveNext();
    EXPECT_EQ(rs.field("Note").toString(), QStringLiteral("n"));
    // Later writes follow the rules: a default date, a required value.
    EXPECT_EQ(
        errorOf([&] { base.execute(QStringLiteral("insert into Cartes (Titre) values ('v')")); }),
        db::kFieldRequired);
    base.execute(QStringLiteral("insert into Cartes (Titre, Requis) values ('v', 7)"));
    auto added = base.openRecordset(QStringLiteral("select * from Cartes where Titre = 'v'"));
    EXPECT_FALSE(added.field("Quand").isNull());
    EXPECT_EQ(added.field("Ref").toLong(), 3);
}

TEST_F(Meaning, ALongOrChainBeforeAnAliasIsTranslated) {
    QStringList terms;
    for (int i = 0; i < 70; ++i) terms << QStringLiteral("Annee = %1").arg(i);
    const QString sql =
        QStringLiteral("select (%1) as trouve from Cartes order by Ref").arg(terms.join(" or "));
    auto rs = base.openRecordset(sql, db::RecordsetType::Snapshot);
    EXPECT_TRUE(rs.field("trouve").toBool());
}

// A Text field's size counts characters the same way whether the value comes
// through a field or through a statement: a character outside the basic
// plane (two UTF-16 units) is one character.
TEST_F(Meaning, TextSizesCountCharactersAlikeThroughFieldsAndStatements) {
    const QString pictures30 = QString::fromUtf8("📷").repeated(30);  // Titre is Text 30
    const QString pictures31 = pictures30 + QString::fromUtf8("📷");
    auto rs = base.openRecordset(QStringLiteral("Cartes"), db::RecordsetType::Table);
    rs.addNew();
    EXPECT_EQ(errorOf([&] { rs.setField(QStringLiteral("Titre"), pictures31); }),
              db::kFieldTooSmall);
    rs.setField(QStringLiteral("Titre"), pictures30);
    rs.update();
    const QString insert = QStringLiteral("insert into Cartes (Titre) values (?)");
    EXPECT_EQ(errorOf([&] { base.execute(insert, {db::Value(pictures31)}); }), db::kFieldTooSmall);
    EXPECT_EQ(errorOf([&] { base.execute(insert, {db::Value(pictures30)}); }), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from Cartes where Len(Titre) = 30")),
              QStringLiteral("2"));
}

}  // namespace
