/*
 * Checks record counting, the test for a field with a value, and text scrambling against a small
 * real database. The constructor gives each test a fresh Admin$ table with five rows, "nom 1" to
 * "nom 5", whose Note is Null, and the expected counts and positions rest on those rows.
 */
#include <gtest/gtest.h>

#include "core/brouiller.h"
#include "core/enregistrements.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;

class EnregistrementsTest : public testsupport::FolderTest {
  protected:
    EnregistrementsTest() {
        base = db::Database::create(folders.path("base.mdb"));
        db::TableDef table;
        table.name = QStringLiteral("Admin$");
        db::FieldDef nom;
        nom.name = QStringLiteral("AdminSys");
        nom.size = 255;
        nom.allowZeroLength = true;
        table.fields.push_back(nom);
        // Copied after nom is complete, so Note has the same size and also accepts empty text.
        db::FieldDef note = nom;
        note.name = QStringLiteral("Note");
        table.fields.push_back(note);
        base.createTable(table);
        for (int i = 1; i <= 5; ++i) {
            base.execute(QStringLiteral("insert into [Admin$] ([AdminSys], [Note]) values (?, ?)"),
                         {QStringLiteral("nom %1").arg(i), db::Value()});
        }
    }
    db::Database base;
};

TEST_F(EnregistrementsTest, CountKeepsThePositionOfTheSet) {
    db::Recordset rs = base.openRecordset(QStringLiteral("select * from [Admin$]"));
    rs.moveNext();
    rs.moveNext();
    // Two moves from the first row reach "nom 3"; counting must return 5 and leave the set there.
    EXPECT_EQ(Nombre_Enregistrements(rs), 5);
    EXPECT_EQ(rs.field(QStringLiteral("AdminSys")).toString(), QStringLiteral("nom 3"));

    db::Recordset vide = base.openRecordset(QStringLiteral("select * from [Admin$] where 1 = 0"));
    EXPECT_EQ(Nombre_Enregistrements(vide), 0);
}

TEST_F(EnregistrementsTest, CountOfAClosedSetShowsTheErrorBoxAndGivesZero) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMessage(platform::forms::Answer::Ok);
    // Never opened, so counting fails: the error is shown in a box and becomes 0 instead of
    // reaching the caller.
    db::Recordset ferme;
    EXPECT_EQ(Nombre_Enregistrements(ferme), 0);
}

TEST_F(EnregistrementsTest, FieldExistsOnlyWithAValue) {
    db::Recordset rs = base.openRecordset(QStringLiteral("select * from [Admin$]"));
    EXPECT_TRUE(Champ_Existe(rs, QStringLiteral("AdminSys")));
    EXPECT_TRUE(Champ_Existe(rs, QStringLiteral("adminsys")));
    EXPECT_FALSE(Champ_Existe(rs, QStringLiteral("Note")));    // Null
    EXPECT_FALSE(Champ_Existe(rs, QStringLiteral("Absent")));  // no such field
    rs.moveLast();
    // One step past the last row leaves no current record, which must give false, not an error.
    rs.moveNext();
    EXPECT_FALSE(Champ_Existe(rs, QStringLiteral("AdminSys")));  // no current record
}

TEST_F(EnregistrementsTest, ScrambledTextReadsBackExactlyFromAField) {
    // Every character of the key scrambles to code 0; the others to codes of
    // every kind, controls included.
    const QString textes[] = {
        Cle_Brouillage_Defaut + Cle_Brouillage_Defaut,
        QStringLiteral("0;Été;à l'Œil — 5 €;") + QChar(0xFF) + QChar(0x81),
        QString(255, QChar(u'v')),
    };
    for (const QString& texte : textes) {
        // Brouiller changes its argument in place, so the original is kept for comparison.
        QString brouille = texte;
        Brouiller(brouille, Cle_Brouillage_Defaut);
        ASSERT_EQ(brouille.size(), texte.size());
        // Without a where clause all five rows get the text, so the first row read will do.
        base.execute(QStringLiteral("update [Admin$] set [AdminSys] = ?"), {brouille});

        db::Recordset rs = base.openRecordset(QStringLiteral("select [AdminSys] from [Admin$]"));
        QString relu = rs.field(QStringLiteral("AdminSys")).toString();
        // Checks storage separately from unscrambling: characters of code 0 must neither cut nor
        // alter the text.
        EXPECT_EQ(relu, brouille);
        // The same call with the same key undoes the scrambling.
        Brouiller(relu, Cle_Brouillage_Defaut);
        EXPECT_EQ(relu, texte);
    }
}
