/*
 * Checks that a database keeps its table definitions and enforces them on the data written. The
 * tests change a database through the fixture's base object and then read it back by tableDef,
 * tableDefs or a query, so both the catalogue and the rows are looked at. Failures are compared by
 * error number, with 0 standing for success. Where a rule must outlast the open connection, the
 * test closes the database and opens the same path again before looking. Within a test the steps
 * build on each other, since later expectations count the rows that earlier statements left.
 */
#include <gtest/gtest.h>

#include "dbtest.h"

namespace db = platform::db;
using db::FieldType;
using dbtest::errorOf;
using dbtest::field;

namespace {

// The fixture supplies base, path, addCards and column. The tests start from an empty table Cartes
// whose fields are, in order, Titre, Annee, Note, stock$mark and Ref.
class Schema : public dbtest::DbTest {};

TEST_F(Schema, TableDefsCarryAttributesCountsAndDates) {
    addCards({{"a", 1}, {"b", 2}});
    const auto defs = base.tableDefs();
    bool sawCards = false;
    int systemTables = 0;
    for (const auto& t : defs) {
        if (t.name == QLatin1String("Cartes")) {
            sawCards = true;
            // The attributes are flags, so the system bit is masked out and not compared as a
            // whole.
            EXPECT_EQ(t.attributes & db::kSystemObject, 0);
            EXPECT_EQ(t.recordCount, 2);
            EXPECT_TRUE(t.created.isValid());
            EXPECT_TRUE(t.updated.isValid());
        } else {
            // Only the engine's own tables and our metadata are listed besides.
            EXPECT_NE(t.attributes & db::kSystemObject, 0) << t.name.toStdString();
            ++systemTables;
        }
    }
    EXPECT_TRUE(sawCards);
    // A lower bound, because SQLite may add its own sqlite_sequence to the list once a table has
    // an automatic number.
    EXPECT_GE(systemTables, 2);
}

TEST_F(Schema, FieldDefinitionsSurviveReopening) {
    // A fresh Database object has to read the definitions from the file, so nothing remembered by
    // the first one can make the test pass.
    base.close();
    base = db::Database::open(path);
    // Asked for in small letters on purpose: the lookup ignores case, while the name that comes
    // back is spelled as it was created.
    const auto t = base.tableDef(QStringLiteral("cartes"));
    // An assertion and not an expectation, since the lines below index the fields and would read
    // past the end of a shorter list.
    ASSERT_EQ(t.fields.size(), 5u);
    EXPECT_EQ(t.name, QStringLiteral("Cartes"));
    const db::FieldDef& titre = t.fields[0];
    EXPECT_EQ(titre.name, QStringLiteral("Titre"));
    EXPECT_EQ(titre.type, FieldType::Text);
    EXPECT_EQ(titre.size, 30);
    EXPECT_FALSE(titre.allowZeroLength);
    EXPECT_EQ(t.fields[1].type, FieldType::Long);
    // For a number the size is its width in bytes, not a count of characters as for the text field
    // above.
    EXPECT_EQ(t.fields[1].size, 4);
    EXPECT_TRUE(t.fields[2].allowZeroLength);
    EXPECT_EQ(t.fields[3].type, FieldType::Boolean);
    EXPECT_EQ(t.fields[4].attributes & db::kAutoIncrField, db::kAutoIncrField);
    // Positions count from 0 and have no gaps.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.fields[static_cast<size_t>(i)].ordinalPosition, i);
}

// The rules hold for every writer: record sets and plain SQL alike.
TEST_F(Schema, TheDatabaseEnforcesSizesZeroLengthRequiredAndTypes) {
    db::FieldDef req = field("Auteur", FieldType::Text, 10);
    req.required = true;
    // The table has no rows yet, so a required field without a default can be added with nothing
    // to fill in.
    base.appendField(QStringLiteral("Cartes"), req);
    base.appendField(QStringLiteral("Cartes"), field("Vu", FieldType::Date));
    struct Case {
        const char* sql;
        int error;
    };
    // The order matters: the last case updates the row that the '12' case inserted. The first two
    // texts have 30 and 31 characters, on both sides of Titre's limit. Titre refuses an empty text
    // and Note takes it, as their definitions say. Text that reads as a number or a date is
    // converted on the way in, so '12' fits Annee and 'douze' does not.
    const Case cases[] = {
        {"insert into [Cartes] (Titre, Auteur) values ('123456789012345678901234567890', 'x')", 0},
        {"insert into [Cartes] (Titre, Auteur) values ('1234567890123456789012345678901', 'x')",
         db::kFieldTooSmall},
        {"insert into [Cartes] (Titre, Auteur) values ('', 'x')", db::kZeroLength},
        {"insert into [Cartes] (Note, Auteur) values ('', 'x')", 0},
        {"insert into [Cartes] (Titre) values ('sans auteur')", db::kFieldRequired},
        {"insert into [Cartes] (Annee, Auteur) values ('12', 'x')", 0},
        {"insert into [Cartes] (Annee, Auteur) values ('douze', 'x')", db::kTypeMismatch},
        {"insert into [Cartes] (Vu, Auteur) values (#2/29/2024#, 'x')", 0},
        {"insert into [Cartes] (Vu, Auteur) values ('hier', 'x')", db::kTypeMismatch},
        {"update [Cartes] set Titre = '' where Annee = 12", db::kZeroLength},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { base.execute(QString::fromUtf8(c.sql)); }), c.error) << c.sql;
    }
    // Four of the cases expect 0 and insert one row each; a refused statement must leave no row
    // behind.
    EXPECT_EQ(base.tableDef(QStringLiteral("Cartes")).recordCount, 4);
    // The result is the number of rows changed. Annee = 12 finds its row only if the text '12' was
    // stored as a number.
    EXPECT_EQ(base.execute(QStringLiteral("update [Cartes] set stock$mark = True where Annee = ?"),
                           {db::Value(12)}),
              1);
    // True is stored as -1, so a comparison with the plain number must find the row just marked.
    EXPECT_EQ(dbtest::DbTest::column(QStringLiteral("select * from Cartes where stock$mark = -1"),
                                     "Annee"),
              QStringList{QStringLiteral("12")});
}

TEST_F(Schema, AutoNumbersAreNeverReused) {
    // These three take the numbers 1 to 3, and the next card must get 4 although no row is left to
    // show it. A counter taken from the highest row present would start again at 1.
    addCards({{"a", 1}, {"b", 2}, {"c", 3}});
    base.execute(QStringLiteral("delete * from [Cartes]"));
    // Compacting writes back to the same path, so the database is closed first and opened again
    // afterwards.
    base.close();
    db::compactDatabase(path, path);
    base = db::Database::open(path);
    addCards({{"d", 4}});
    EXPECT_EQ(column(QStringLiteral("select * from [Cartes]"), "Ref"), QStringList{"4"});
}

TEST_F(Schema, AppendingAnAutoNumberNumbersExistingRows) {
    db::TableDef t;
    t.name = QStringLiteral("Vieille");
    t.fields = {field("Nom", FieldType::Text, 20)};
    base.createTable(t);
    // Both rows exist before the numbered field does, so they can only get their numbers from
    // appendField itself.
    base.execute(QStringLiteral("insert into Vieille (Nom) values ('x')"));
    base.execute(QStringLiteral("insert into Vieille (Nom) values ('y')"));
    base.appendField(QStringLiteral("Vieille"),
                     field("stock$Refunique", FieldType::Long, 0, false, db::kAutoIncrField));
    EXPECT_EQ(column(QStringLiteral("select * from Vieille order by Nom"), "stock$Refunique"),
              (QStringList{"1", "2"}));
    db::FieldDef protection = field("stock$Protection", FieldType::Long);
    protection.defaultValue = QStringLiteral("0");
    // The rows x and y must get the 0 while the field is appended, and z gets it when it is
    // inserted without a value.
    base.appendField(QStringLiteral("Vieille"), protection);
    base.execute(QStringLiteral("insert into Vieille (Nom) values ('z')"));
    // Rows that were there take the default too.
    EXPECT_EQ(column(QStringLiteral("select * from Vieille order by Nom"), "stock$Protection"),
              (QStringList{"0", "0", "0"}));
    const auto def = base.tableDef(QStringLiteral("Vieille"));
    ASSERT_EQ(def.fields.size(), 3u);
    // Appended fields go to the end in the order they were added, and the default is kept as the
    // text it was given.
    EXPECT_EQ(def.fields[1].name, QStringLiteral("stock$Refunique"));
    EXPECT_EQ(def.fields[2].defaultValue, QStringLiteral("0"));
}

TEST_F(Schema, DeleteAndRenameFieldsAndTables) {
    addCards({{"a", 1}});
    base.deleteField(QStringLiteral("Cartes"), QStringLiteral("Annee"));
    // Ref holds the automatic number, so this also covers a table that loses its counter field.
    base.deleteField(QStringLiteral("Cartes"), QStringLiteral("Ref"));
    auto def = base.tableDef(QStringLiteral("Cartes"));
    ASSERT_EQ(def.fields.size(), 3u);
    // Note was third and moves up once Annee is gone.
    EXPECT_EQ(def.fields[1].name, QStringLiteral("Note"));
    base.renameTable(QStringLiteral("Cartes"), QStringLiteral("Fiches d'été"));
    EXPECT_FALSE(base.hasTable(QStringLiteral("Cartes")));
    // The size limit has to follow the table to its new name.
    EXPECT_EQ(base.tableDef(QStringLiteral("Fiches d'été")).fields[0].size, 30);
    EXPECT_EQ(column(QStringLiteral("select * from [Fiches d'été]")), QStringList{"a"});
    // The two names differ in case alone, accented letters included, so the table must not be
    // refused as a duplicate of itself.
    base.renameTable(QStringLiteral("Fiches d'été"), QStringLiteral("FICHES D'ÉTÉ"));
    EXPECT_EQ(base.tableDef(QStringLiteral("FICHES D'ÉTÉ")).name, QStringLiteral("FICHES D'ÉTÉ"));
    base.deleteTable(QStringLiteral("FICHES D'ÉTÉ"));
    // SQLite keeps sqlite_sequence once it has made it, even when the numbered table is gone, so
    // its presence is asked for and not assumed.
    EXPECT_EQ(base.tableDefs().size(),
              2u + (base.hasTable(QStringLiteral("sqlite_sequence")) ? 1 : 0));
}

TEST_F(Schema, DefinitionErrors) {
    // Each definition is wrong in one way alone, so the error number tells which check refused it:
    // a name already taken, no fields, or the names x and X, which are equal when case is ignored.
    db::TableDef dup;
    dup.name = QStringLiteral("Cartes");
    dup.fields = {field("x", FieldType::Long)};
    db::TableDef empty;
    empty.name = QStringLiteral("Vide");
    db::TableDef twice;
    twice.name = QStringLiteral("Deux");
    twice.fields = {field("x", FieldType::Long), field("X", FieldType::Text)};
    const QString cartes = QStringLiteral("Cartes");
    EXPECT_EQ(errorOf([&] { base.createTable(dup); }), db::kTableExists);
    EXPECT_EQ(errorOf([&] { base.createTable(empty); }), db::kNoFieldDefined);
    EXPECT_EQ(errorOf([&] { base.createTable(twice); }), db::kFieldDefinedTwice);
    EXPECT_EQ(errorOf([&] { base.appendField(cartes, field("titre", FieldType::Text)); }),
              db::kFieldDefinedTwice);
    EXPECT_EQ(errorOf([&] { base.deleteField(cartes, QStringLiteral("absent")); }),
              db::kItemNotFound);
    EXPECT_EQ(errorOf([&] { base.deleteTable(QStringLiteral("absente")); }), db::kItemNotFound);
    EXPECT_EQ(errorOf([&] { base.tableDef(QStringLiteral("absente")); }), db::kItemNotFound);
    EXPECT_EQ(errorOf([&] { base.renameTable(cartes, QStringLiteral("orv$tables")); }),
              db::kInvalidArgument);
    // A refused definition must not leave a table behind.
    EXPECT_FALSE(base.hasTable(QStringLiteral("Deux")));
}

TEST_F(Schema, TransactionsNestAndRollBack) {
    base.begin();
    addCards({{"a", 1}});
    // The inner rollback undoes b alone, and the outer commit then keeps a. After that no
    // transaction is open, so one more commit is an error.
    base.begin();
    addCards({{"b", 2}});
    base.rollback();
    base.commit();
    EXPECT_EQ(column(QStringLiteral("select * from Cartes")), QStringList{"a"});
    EXPECT_EQ(errorOf([&] { base.commit(); }), db::kNoTransaction);
}

}  // namespace

// Names are names, whatever they hold: a "%", a "%1" or "%2" (which text
// substitution would take for a place to fill), quotes and brackets. Each is
// a table and a field name, keeps its size rule, survives a rename and the
// rebuild that deleting a field makes, and names the field in a refusal.
TEST_F(Schema, NamesHoldingPercentSignsQuotesAndBracketsWorkEverywhere) {
    const char* const names[] = {"Prix%1", "TVA%2", "%2%1", "100%", "l'été", "a]b", "[c", "%1]'"};
    for (const char* n : names) {
        // Adds the name in use to any failure message, since all the names run through the same
        // lines.
        SCOPED_TRACE(n);
        const QString name = QString::fromUtf8(n);
        // The prefix keeps the table's name apart from the field's, so a mix-up of the two would
        // show.
        const QString table = QStringLiteral("T") + name;
        db::TableDef t;
        t.name = table;
        db::FieldDef text = field(n, FieldType::Text, 5);
        text.required = true;
        db::FieldDef amount = field("Montant", FieldType::Currency);
        t.fields = {text, amount, field("Autre", FieldType::Text, 10, true)};
        ASSERT_EQ(errorOf([&] { base.createTable(t); }), 0);
        // Joined with + because QString::arg would fill in the "%1" that some of the names hold.
        const QString into = QStringLiteral("insert into ") + db::quoteIdentifier(table) +
                             QStringLiteral(" (") + db::quoteIdentifier(name) +
                             QStringLiteral(", Montant) values (?, 2.5)");
        EXPECT_EQ(errorOf([&] { base.execute(into, {db::Value("12345")}); }), 0);
        try {
            base.execute(into, {db::Value("123456")});
            // Reached only when nothing was thrown. Without it, a statement wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "a sixth character was taken";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), db::kFieldTooSmall);
        }
        try {
            // Leaves out the required field, so the refusal must come from it and its text must
            // hold the name unchanged.
            base.execute(QStringLiteral("insert into ") + db::quoteIdentifier(table) +
                         QStringLiteral(" (Autre) values ('x')"));
            ADD_FAILURE() << "the required field was left Null";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), db::kFieldRequired);
            EXPECT_TRUE(e.text().contains(name)) << e.text().toStdString();
        }
        // Deleting a field rebuilds the table under the same rules.
        base.deleteField(table, QStringLiteral("Autre"));
        const QString renamed = name + QStringLiteral("%2 bis");
        // Comes after the rebuild, so the checks below see a definition that went through both.
        base.renameTable(table, renamed);
        const db::TableDef def = base.tableDef(renamed);
        ASSERT_EQ(def.fields.size(), 2u);
        EXPECT_EQ(def.fields[0].name, name);
        EXPECT_EQ(def.fields[0].size, 5);
        // Only the first insert was accepted.
        EXPECT_EQ(def.recordCount, 1);
        EXPECT_EQ(column(QStringLiteral("select * from ") + db::quoteIdentifier(renamed), n),
                  QStringList{"12345"});
        // Read as values and not as text, to see that 2.5 came through the rebuild as a number.
        const std::vector<db::Value> amounts =
            base.queryColumn(QStringLiteral("select Montant from ") + db::quoteIdentifier(renamed));
        ASSERT_EQ(amounts.size(), 1u);
        EXPECT_EQ(amounts[0].toDouble(), 2.5);
        // The size rule must still be in force on the rebuilt and renamed table, not just be
        // listed in its definition.
        EXPECT_EQ(errorOf([&] {
                      base.execute(QStringLiteral("update ") + db::quoteIdentifier(renamed) +
                                   QStringLiteral(" set ") + db::quoteIdentifier(name) +
                                   QStringLiteral(" = '123456'"));
                  }),
                  db::kFieldTooSmall);
    }
}
