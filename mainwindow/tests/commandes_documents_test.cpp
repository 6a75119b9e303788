/*
 * Checks that the document menu's choose, clear and play commands follow the current card's
 * stock$Musique field. Carte puts a one-card table behind the globals Rs_Selection, Base_Courante
 * and Catalogue_Courant, and Actifs refreshes the menu and compares its three items. The test goes
 * from a table without the field to an empty field, a cancelled choice, a chosen file, its playing
 * and its clearing.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <memory>

#include "documents/liste_documents.h"
#include "imagewindow/playmci.h"
#include "mainwindow/tests/session_fixture.h"
#include "platform/db/db.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;

class CommandesDocumentsMenu : public OrvantelTest {
  protected:
    void SetUp() override {
        OrvantelTest::SetUp();
        f = std::make_unique<Orvantel>();
    }
    void TearDown() override {
        // The window is destroyed while the recordset and database are still open, and the
        // recordset is closed before its database.
        f.reset();
        Rs_Selection.close();
        Base_Courante.close();
        Reinitialiser_Documents();
        OrvantelTest::TearDown();
    }
    // One card in table T, its stock$Musique empty; no such field when asked.
    void Carte(bool avec_champ) {
        Rs_Selection.close();
        Base_Courante.close();
        // The counter gives each call its own file, c1.mdb then c2.mdb, so a second table T never
        // meets the first.
        Base_Courante = db::Database::create(folders.path(QStringLiteral("c%1.mdb").arg(++numero)));
        Base_Courante.execute(avec_champ ? QStringLiteral("create table T ([Titre] text(20), "
                                                          "[stock$Musique] text(255))")
                                         : QStringLiteral("create table T ([Titre] text(20))"));
        Base_Courante.execute(avec_champ ? QStringLiteral("insert into T values ('a', null)")
                                         : QStringLiteral("insert into T values ('a')"));
        Catalogue_Courant = QStringLiteral("T");
        Rs_Selection = Base_Courante.openRecordset(QStringLiteral("select * from T"));
        Rs_Selection.moveFirst();
    }
    bool Actifs(bool choisir, bool effacer, bool jouer) {
        // The click handler sets the enabled states, so it must run before they are read.
        f->ME_DOCUMENT_Click();
        return f->MEDS_CHOISIR->isEnabled() == choisir && f->MEDS_EFFACER->isEnabled() == effacer &&
               f->MEDS_JOUER->isEnabled() == jouer;
    }
    std::unique_ptr<Orvantel> f;
    int numero = 0;
};

TEST_F(CommandesDocumentsMenu, TheCardsSoundIsChosenPlayedAndCleared) {
    Carte(false);
    EXPECT_TRUE(Actifs(false, false, false));
    Carte(true);
    EXPECT_TRUE(Actifs(true, false, false));
    const QString son = folders.path(QStringLiteral("son.wav"));
    ScriptedDialogs dialogues;
    // No file name stands for a cancelled dialog, which must leave the field Null.
    dialogues.expectOpen(std::nullopt);
    f->MEDS_CHOISIR_Click();
    EXPECT_TRUE(Rs_Selection.field(QStringLiteral("stock$Musique")).isNull());
    EXPECT_EQ(dialogues.fileRequests().back().fileName, QString());
    dialogues.expectOpen(son);
    f->MEDS_CHOISIR_Click();
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("stock$Musique")).toString(), son);
    EXPECT_EQ(dialogues.fileRequests().back().filter, QStringLiteral("AUDIO WAV|*.wav"));
    EXPECT_TRUE(Actifs(true, true, true));
    QString joue;
    // The title is copied while the player is open, for comparison after the command returns.
    dialogues.expectModal([&](QWidget* w) { joue = w->windowTitle(); });
    f->MEDS_JOUER_Click();
    EXPECT_EQ(joue, son);
    f->MEDS_EFFACER_Click();
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("stock$Musique")).toString(), QString());
    EXPECT_TRUE(Actifs(true, false, false));
}

}  // namespace
