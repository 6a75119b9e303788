/*
 * Copies rows between two database files with copyRows and checks that its two routes, one INSERT
 * over the attached source or one INSERT a row, leave the same data. The fixture opens a source
 * and a target and traces the statements the target runs; the tests tell the routes apart by
 * counting ATTACH and INSERT texts in that list. The list grows through a whole test, so counts
 * are taken as differences or for a table name used once. The tests cover stored values, then
 * conditions, limits and numbering, then a copy refused half-way.
 */
#include <sqlite3.h>

#include <QDir>
#include <QRegularExpression>

#include "platform/db/tests/dbtest.h"

namespace {

namespace db = platform::db;
using dbtest::errorOf;
using dbtest::field;

// Keeps the text of every statement a connection starts to run.
int keepStatement(unsigned, void* texts, void*, void* sql) {
    // SQLite hands over the statement's text as the last argument for this event; it is copied
    // here, as the pointer need not outlive the call.
    static_cast<QStringList*>(texts)->append(QString::fromUtf8(static_cast<const char*>(sql)));
    return 0;
}

class CopyRows : public testsupport::FolderTest {
  protected:
    // The source lies in a folder whose name holds a space and an apostrophe.
    QString sourcePath = folders.path(QStringLiteral("l'autre dossier/source [1].mdb"));
    db::Database source, target;
    QStringList statements;

    void SetUp() override {
        // SQLite does not create missing folders, so this one has to exist before the source is
        // created in it.
        QDir().mkpath(folders.path(QStringLiteral("l'autre dossier")));
        source = db::Database::create(sourcePath);
        target = db::Database::create(folders.path(QStringLiteral("cible.mdb")));
        // The trace belongs to this one connection: a test that closed and reopened the target
        // would have to set it again, or its counts would stay still. It keeps the address of the
        // list, which therefore has to live as long as the connection runs statements.
        sqlite3_trace_v2(target.handle(), SQLITE_TRACE_STMT, keepStatement, &statements);
    }

    // Runs SQL directly on the connection, past the layer, so that a table can hold values the
    // layer itself would not write. A failed ASSERT leaves this helper but not the test that
    // called it.
    void exec(db::Database& base, const char* sql) {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(base.handle(), sql, nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
    }

    // Every stored value of a table of the target, as SQLite holds it.
    QStringList stored(const QString& table) {
        const db::TableDef def = target.tableDef(table);
        QStringList columns;
        for (const db::FieldDef& f : def.fields) {
            // The type is kept beside the value, so that an integer 3 and a real 3.0 read as
            // different. quote turns a null into the text NULL; without it one null would make the
            // whole joined row null.
            columns << QStringLiteral("typeof(%1) || ':' || quote(%1)")
                           .arg(db::quoteSqliteIdentifier(f.name));
        }
        QStringList rows;
        sqlite3_stmt* s = nullptr;
        // Rows come in rowid order, so that two copies of one table can be compared line by line.
        const QByteArray sql =
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                .arg(columns.join(QLatin1String(" || ' | ' || ")), db::quoteSqliteIdentifier(table))
                .toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(target.handle(), sql.constData(), -1, &s, nullptr), SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW) {
            rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        sqlite3_finalize(s);
        return rows;
    }

    // Tells whether the target still has a database attached besides its own. The query starts
    // with SELECT, so running it does not disturb the counts of attaches and inserts.
    bool sourceAttached() {
        int n = 0;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(target.handle(),
                           "SELECT count(*) FROM pragma_database_list WHERE name NOT IN "
                           "('main', 'temp')",
                           -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return n != 0;
    }

    // The runs of statements that attach a file, and of those that insert
    // into a table (one for the whole copy, or one a row).
    int attaches() const {
        // The anchor keeps DETACH statements out of the count.
        return static_cast<int>(
            statements.filter(QRegularExpression(QStringLiteral("^ATTACH "))).size());
    }
    int inserts(const QString& table) const {
        // The quoted form is searched for, so that "Copie 1" is not also found in statements on
        // "Copie 10".
        const QString named = db::quoteSqliteIdentifier(table);
        int n = 0;
        for (const QString& s : statements) {
            if (s.startsWith(QLatin1String("INSERT INTO"), Qt::CaseInsensitive) &&
                s.contains(named))
                ++n;
        }
        return n;
    }

    // Creates an empty table in the target with the fields of the source's table, under a new
    // name. No row is copied yet; that is left to copyRows.
    void copyInto(const QString& table, const QString& from = QStringLiteral("Brut")) {
        db::TableDef def = source.tableDef(from);
        def.name = table;
        target.createTable(def);
    }
};

// Values stored in every form SQLite lets a table without the layer's rules
// hold: the whole-statement copy stores what the row-by-row copy stores.
TEST_F(CopyRows, ValuesArriveAsReadingAndWritingThemGives) {
    exec(source,
         "CREATE TABLE Brut (B BOOLEAN, Y TINYINT, I SMALLINT, L INTEGER, C DECIMAL, S FLOAT, "
         "D DOUBLE, T DATETIME, X VARCHAR(20), M TEXT, K CURRENCY)");
    exec(source,
         "INSERT INTO Brut VALUES "
         "(1, 200, -5, 7, 1.23456, 0.1, 3, '2020-01-02', 42, 'memo', 12345), "
         "(0.5, 0, 32767, 2147483647, 2.00001, 7, 2.5, '2020-01-02 03:04:05', 'texte', '', 2.5), "
         "(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
         "(0, 255, -32768, -2147483648, -2.5, -3.25, 1e300, '1/2/2021', '', 'é', -7), "
         "(-1, 1, 0, 0, 922337203685, 1e10, -0.5, '9999-12-31 23:59:59', 'l''été', NULL, 0)");
    // Gives the second row a memo of 70000 letters, read back at the end of the test; the
    // precision in the format is the number of times the letter is repeated.
    exec(source, "UPDATE Brut SET M = printf('%.*c', 70000, 'm') WHERE rowid = 2");

    // Inside a transaction nothing can be attached, and a source opened
    // exclusively for writing keeps its file locked: those go row by row.
    const struct {
        const char* table;
        bool inTransaction, exclusiveSource;
        int attaches, inserts;
    } ways[] = {{"Rapide", false, false, 1, 1},
                {"Lente", true, false, 0, 5},
                {"Exclusive", false, true, 0, 5}};
    for (const auto& way : ways) {
        const QString name = QString::fromLatin1(way.table);
        // The source stays exclusive from here on, so this way has to be the last of the list.
        if (way.exclusiveSource) {
            source.close();
            source = db::Database::open(sourcePath, db::OpenMode::Exclusive);
        }
        copyInto(name);
        const int before = attaches();
        db::RowCopy copy;
        {
            // Without a transaction asked for, this one is committed at once, so that copyRows
            // finds none open and can attach. Otherwise it stays open around the copy and is
            // committed after it.
            db::Transaction transaction(target);
            if (!way.inTransaction) transaction.commit();
            target.copyRows(source, QStringLiteral("Brut"), name, copy);
            if (way.inTransaction) transaction.commit();
        }
        EXPECT_EQ(copy.copied, 5) << way.table;
        EXPECT_EQ(attaches() - before, way.attaches) << way.table;
        EXPECT_EQ(inserts(name), way.inserts) << way.table;
        EXPECT_FALSE(sourceAttached());
    }
    // The row-by-row copy is the reference; the other two must match it in type and value.
    const QStringList expected = stored(QStringLiteral("Lente"));
    EXPECT_EQ(stored(QStringLiteral("Rapide")), expected);
    EXPECT_EQ(stored(QStringLiteral("Exclusive")), expected);

    // What reading and writing back does to these values.
    const struct {
        // Amounts are stored times 10000 and rounded: 1.23456 gives 12345.6, hence 12346, and
        // 2.00001 gives 20000. An integer in C counts as whole units, whereas the integer 12345 in
        // K is already in ten-thousandths and stays. Any true value becomes -1, even 0.5, and
        // '1/2/2021' is read month first.
        int row;
        const char* column;
        const char* value;
    } cases[] = {
        {1, "B", "integer:-1"},
        {2, "B", "integer:-1"},
        // Whole units read as amounts, kept in ten-thousandths.
        {1, "C", "integer:12346"},
        {2, "C", "integer:20000"},
        {4, "C", "integer:-25000"},
        {5, "C", "integer:9223372036850000"},
        {1, "K", "integer:12345"},
        {2, "K", "integer:25000"},
        {1, "S", "real:1.00000001490116119384e-01"},
        {1, "D", "real:3.0"},
        {1, "T", "text:'2020-01-02 00:00:00'"},
        {4, "T", "text:'2021-01-02 00:00:00'"},
        {1, "X", "text:'42'"},
        {3, "M", "null:NULL"},
    };
    for (const auto& c : cases) {
        sqlite3_stmt* s = nullptr;
        const QByteArray sql =
            QStringLiteral("SELECT typeof(%1) || ':' || quote(%1) FROM Rapide WHERE rowid = %2")
                .arg(QString::fromLatin1(c.column))
                .arg(c.row)
                .toUtf8();
        ASSERT_EQ(sqlite3_prepare_v2(target.handle(), sql.constData(), -1, &s, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        // The text belongs to the statement, so it is compared before the statement is finalized.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), c.value)
            << c.row << c.column;
        sqlite3_finalize(s);
    }
    db::Recordset memo = target.openRecordset(QStringLiteral("select [M] from [Rapide]"));
    memo.moveNext();
    EXPECT_EQ(memo.field(0).toString(), QString(70000, QLatin1Char('m')));
}

TEST_F(CopyRows, ConditionLimitOrderAndAutoNumbers) {
    db::TableDef t;
    t.name = QStringLiteral("Cartes");
    t.fields = {field("Titre", db::FieldType::Text, 20, true), field("Annee", db::FieldType::Long),
                field("Ref", db::FieldType::Long, 0, false, db::kAutoIncrField)};
    source.createTable(t);
    // Card i gets the title Ti and the year 1990 + 3i, so T4 is of 2002 and T8 of 2014. Its Ref is
    // i as well, which lets one list of titles check the numbers too.
    for (int i = 1; i <= 8; ++i) {
        source.execute(QStringLiteral("insert into [Cartes] ([Titre], [Annee]) values (?, ?)"),
                       {db::Value(QStringLiteral("T%1").arg(i)), db::Value(1990 + i * 3)});
    }
    // Gaps in the numbering, and a row that goes last after them.
    source.execute(QStringLiteral("delete from [Cartes] where [Ref] in (2, 5)"));
    // A limit of 0 or -1 means no limit. A positive one counts the rows that meet the condition:
    // from 2002 on there are T4, T6, T7 and T8, and a limit of 2 keeps T4 and T6.
    const struct {
        const char* condition;
        qint64 limit;
        const char* titles;
    } cases[] = {
        {"", 0, "T1 T3 T4 T6 T7 T8"},    {"", 4, "T1 T3 T4 T6"},
        {"", -1, "T1 T3 T4 T6 T7 T8"},   {"[Annee] >= 2002 or [Titre] = 'T1'", 0, "T1 T4 T6 T7 T8"},
        {"[Annee] >= 2002", 2, "T4 T6"}, {"[Titre] like 'x*'", 0, ""},
    };
    int k = 0;
    for (const auto& c : cases) {
        // Each case runs by both routes: outside a transaction as one statement, inside one row by
        // row.
        for (const bool inTransaction : {false, true}) {
            const QString name = QStringLiteral("Copie %1").arg(++k);
            copyInto(name, QStringLiteral("Cartes"));
            db::RowCopy copy;
            copy.condition = QString::fromUtf8(c.condition);
            copy.limit = c.limit;
            const int before = attaches();
            if (inTransaction) {
                db::Transaction transaction(target);
                target.copyRows(source, QStringLiteral("Cartes"), name, copy);
                transaction.commit();
            } else {
                target.copyRows(source, QStringLiteral("Cartes"), name, copy);
            }
            EXPECT_EQ(attaches() - before, inTransaction ? 0 : 1);
            const QStringList expected =
                QString::fromLatin1(c.titles).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QStringList titles, refs;
            db::Recordset rs =
                target.openRecordset(QStringLiteral("select * from ") + db::quoteIdentifier(name));
            for (; !rs.eof(); rs.moveNext()) {
                titles << rs.field(0).toString();
                // The T put before the number makes it comparable with the expected titles.
                refs << QStringLiteral("T") + rs.field(2).toString();
            }
            const QString what = QStringLiteral("%1 / %2 / %3")
                                     .arg(QString::fromUtf8(c.condition))
                                     .arg(c.limit)
                                     .arg(inTransaction);
            EXPECT_EQ(titles, expected) << what.toStdString();
            // The numbers are the source's; a new card comes after the highest.
            EXPECT_EQ(refs, expected) << what.toStdString();
            EXPECT_EQ(copy.copied, expected.size()) << what.toStdString();
            // When nothing matches, the single statement still runs once, while the row-by-row
            // route inserts nothing.
            EXPECT_EQ(inserts(name), inTransaction ? expected.size() : 1) << what.toStdString();
            target.execute(QStringLiteral("insert into ") + db::quoteIdentifier(name) +
                           QStringLiteral(" ([Titre]) values ('nouveau')"));
            const std::vector<db::Value> added = target.queryColumn(
                QStringLiteral("select [Ref] from ") + db::quoteIdentifier(name) +
                QStringLiteral(" where [Titre] = 'nouveau'"));
            ASSERT_EQ(added.size(), 1u);
            // The highest number copied is read from the last title: T8 gives 8, so the new card
            // gets 9, and with the limit of 4 the last is T6 and the new one gets 7. An empty copy
            // starts at 1.
            EXPECT_EQ(added[0].toLong(),
                      expected.isEmpty() ? 1 : expected.last().mid(1).toLong() + 1)
                << what.toStdString();
        }
    }
    EXPECT_FALSE(sourceAttached());
}

// A row the target refuses half-way: the copy either leaves the target as it
// was or keeps the rows before that one, and the source is detached.
TEST_F(CopyRows, AFailureLeavesTheTargetAsAskedAndDetaches) {
    db::TableDef t;
    t.name = QStringLiteral("Cartes");
    t.fields = {field("Titre", db::FieldType::Text, 20, true),
                field("Ref", db::FieldType::Long, 0, false, db::kAutoIncrField)};
    source.createTable(t);
    for (int i = 1; i <= 6; ++i) {
        source.execute(QStringLiteral("insert into [Cartes] ([Titre]) values (?)"),
                       {db::Value(QStringLiteral("T%1").arg(i))});
    }
    for (const bool keep : {false, true}) {
        const QString name = keep ? QStringLiteral("Garde") : QStringLiteral("Rien");
        copyInto(name, QStringLiteral("Cartes"));
        // This row uses up number 1 and is deleted before the copy: the table is then empty, but
        // its numbering has already moved on.
        target.execute(QStringLiteral("insert into ") + db::quoteIdentifier(name) +
                       QStringLiteral(" ([Titre], [Ref]) values ('avant', 1)"));
        // ABORT undoes just the statement that met the refused row. The single INSERT therefore
        // loses all its rows, whereas row by row the three before T4 stay in until the copy itself
        // undoes them.
        const QByteArray trigger = QStringLiteral(
                                       "CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN "
                                       "NEW.Titre = 'T4' BEGIN SELECT RAISE(ABORT, "
                                       "'refused'); END")
                                       .arg(db::quoteSqliteIdentifier(name + QStringLiteral("_t")),
                                            db::quoteSqliteIdentifier(name))
                                       .toUtf8();
        exec(target, trigger.constData());
        target.execute(QStringLiteral("delete from ") + db::quoteIdentifier(name));

        db::RowCopy copy;
        copy.keepCopiedOnFailure = keep;
        const int before = attaches();
        // The row 'avant' was inserted into this same table, so the count has to start from here.
        const int insertsBefore = inserts(name);
        EXPECT_NE(errorOf([&] { target.copyRows(source, QStringLiteral("Cartes"), name, copy); }),
                  0);
        // Both settings begin with the attached route and fall back to single rows after its
        // failure; keepCopiedOnFailure decides just what remains afterwards. The five inserts are
        // the whole statement, then T1, T2, T3 and the refused T4.
        EXPECT_EQ(attaches() - before, 1);
        // The whole statement, then the rows one by one up to the one refused.
        EXPECT_EQ(inserts(name) - insertsBefore, 5);
        EXPECT_FALSE(sourceAttached());
        // A transaction left open here would keep the next copy from attaching.
        EXPECT_EQ(target.transactionDepth(), 0);
        // The count is of rows that remain in the target, so it is 0 once the copy is undone.
        EXPECT_EQ(copy.copied, keep ? 3 : 0);
        QStringList titles;
        target.readTexts(QStringLiteral("select [Titre] from ") + db::quoteIdentifier(name),
                         [&](const QString& v) { titles << v; });
        EXPECT_EQ(titles, keep ? QStringList({"T1", "T2", "T3"}) : QStringList()) << keep;
        // Numbering goes on from what the table kept (2 after the row that
        // was there before), never from the copy undone.
        target.execute(QStringLiteral("insert into ") + db::quoteIdentifier(name) +
                       QStringLiteral(" ([Titre]) values ('nouveau')"));
        const std::vector<db::Value> added =
            target.queryColumn(QStringLiteral("select [Ref] from ") + db::quoteIdentifier(name) +
                               QStringLiteral(" where [Titre] = 'nouveau'"));
        ASSERT_EQ(added.size(), 1u);
        // With T1 to T3 kept the next number is 4: the refused T4 has not used it up.
        EXPECT_EQ(added[0].toLong(), keep ? 4 : 2);
    }
    // The next copy attaches again and goes through.
    copyInto(QStringLiteral("Ensuite"), QStringLiteral("Cartes"));
    db::RowCopy copy;
    target.copyRows(source, QStringLiteral("Cartes"), QStringLiteral("Ensuite"), copy);
    EXPECT_EQ(copy.copied, 6);
    EXPECT_FALSE(sourceAttached());
    // A table with another number of fields is refused before any row.
    db::TableDef other = t;
    other.name = QStringLiteral("Autre");
    // Dropping Ref leaves one field against the source's two.
    other.fields.pop_back();
    target.createTable(other);
    EXPECT_EQ(errorOf([&] {
                  target.copyRows(source, QStringLiteral("Cartes"), QStringLiteral("Autre"), copy);
              }),
              db::kInvalidArgument);
}

}  // namespace
