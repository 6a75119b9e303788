/*
 * Closes the main window through its confirmation box and checks what each answer leaves behind:
 * the ini file, the state flags, the Orvantel40.old copy and the optional backup. Expected
 * messages are queued on ScriptedDialogs before the call that shows them, so their order here is
 * the order in which the boxes must appear. The last test triggers the menu command that ends the
 * catalogue session instead.
 */
#include <QDir>

#include "core/langue.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/tests/orvantel_fixture.h"

namespace {

using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

class ArretTest : public OrvantelTest {
  protected:
    QString ancienne() const {
        return platform::folders::join(platform::folders::programDir(),
                                       QStringLiteral("Orvantel40.old"));
    }
};

TEST_F(ArretTest, NoKeepsTheProgramRunningAndWritesNothing) {
    creerBase();
    ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();
    f.show();
    // Read after loading and showing the window, so the comparison below covers the refused close
    // alone.
    const QByteArray ini = contenu(Chemin_Fichier_Ini());
    dialogues.expectMessage(Answer::No, Texte_Langue(QStringLiteral("VDMDI"), 3));
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(Fermeture_En_Cours);
    EXPECT_TRUE(Base_Ouverte);
    EXPECT_EQ(contenu(Chemin_Fichier_Ini()), ini);
    EXPECT_FALSE(QFile::exists(ancienne()));
    EXPECT_EQ(dialogues.messages().back().buttons, platform::forms::Buttons::YesNo);
    // The second button, No, is the default, so a bare Enter does not close the program.
    EXPECT_EQ(dialogues.messages().back().defaultButton, 2);
    // Closing for good.
    dialogues.expectMessage(Answer::Yes);
    EXPECT_TRUE(f.close());
}

TEST_F(ArretTest, YesWritesTheSettingsClosesAndCopiesTheDatabase) {
    const QString base = creerBase();
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("WindowState"), QStringLiteral("0"));
    ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();
    f.show();
    // A value to recognise in the settings: it must come back below as "4" under Hdmodele.
    Type_Vue = 4;
    {
        // An older copy with other contents is put in place first, so the equality checked after
        // closing proves that it was replaced and not merely kept.
        QFile vieille(ancienne());
        ASSERT_TRUE(vieille.open(QIODevice::WriteOnly));
        vieille.write("an older copy");
    }
    dialogues.expectMessage(Answer::Yes, Texte_Langue(QStringLiteral("VDMDI"), 3));
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(Fermeture_En_Cours);
    EXPECT_FALSE(Base_Ouverte);
    EXPECT_EQ(Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("Hdmodele"), {}),
              QStringLiteral("4"));
    EXPECT_EQ(Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), {}), base);
    EXPECT_EQ(Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("WindowState"), {}),
              QStringLiteral("0"));
    EXPECT_EQ(contenu(ancienne()), contenu(base));
    EXPECT_TRUE(QFile::exists(
        platform::folders::join(platform::folders::windowsDir(), QStringLiteral("Orvini.ini"))));
    // The program ends without a backup question (BackupOK is off).
    EXPECT_EQ(dialogues.messages().size(), 1u);
}

TEST_F(ArretTest, AFailedBackupIsReportedAndOfferedAgain) {
    const QString base = creerBase();
    ecrireIni(QStringLiteral("PARAMETRES"), QStringLiteral("BackupOK"), QStringLiteral("-1"));
    // The folder "absent" does not exist, so each attempt to write the backup fails until it is
    // created further down.
    ecrireIni(QStringLiteral("PARAMETRES"), QStringLiteral("BackupChemin"),
              folders.path(QStringLiteral("absent/copie.bak")));
    ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();
    dialogues.expectMessage(Answer::Yes, Texte_Langue(QStringLiteral("VDMDI"), 3));
    // Yes leads to a failed copy and its error box, then the same question returns. Two failures
    // match the two beeps expected below, and No ends the round while the close still succeeds.
    dialogues.expectMessage(Answer::Yes, QStringLiteral("absent/copie.bak"));
    dialogues.expectMessage(Answer::Ok);  // the error box
    dialogues.expectMessage(Answer::Yes, QStringLiteral("absent/copie.bak"));
    dialogues.expectMessage(Answer::Ok);
    dialogues.expectMessage(Answer::No, QStringLiteral("absent/copie.bak"));
    EXPECT_TRUE(f.close());
    EXPECT_EQ(dialogues.beeps(), 2);
    EXPECT_EQ(contenu(ancienne()), contenu(base));
    // The wait cursor must be gone after the failures: either no cursor is set on the window or it
    // has another shape.
    EXPECT_FALSE(f.testAttribute(Qt::WA_SetCursor) && f.cursor().shape() == Qt::WaitCursor);

    // A reachable backup path receives the copy.
    QDir().mkpath(folders.path(QStringLiteral("absent")));
    // The close above set this flag; it is reset before Backup_Base is called directly on the same
    // window.
    Fermeture_En_Cours = false;
    dialogues.expectMessage(Answer::Yes, QStringLiteral("absent/copie.bak"));
    f.Backup_Base();
    EXPECT_EQ(contenu(folders.path(QStringLiteral("absent/copie.bak"))), contenu(base));
}

TEST_F(ArretTest, CloseCommandEndsTheCatalogueSession) {
    creerBase();
    ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();
    // The session is imitated by setting the state by hand, with no catalogue really opened.
    // Maj_Menus then has to run, so that the close command is enabled before it is triggered.
    Catalogue_Ouvert = true;
    Nb_Fiches = 3;
    Mode_Selection = 2;
    f.Toolsbar->setVisible(true);
    f.setWindowTitle(QStringLiteral("ORVANTEL [Liste]"));
    Maj_Menus();
    ASSERT_TRUE(f.MC_FERMER->isEnabled());
    f.MC_FERMER->trigger();
    EXPECT_FALSE(Catalogue_Ouvert);
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Etat_Catalogue, 0);
    EXPECT_TRUE(f.MC_OUVRIR->isEnabled());
    // isVisibleTo is asked because the window itself is not shown in this test, where isVisible
    // would be false in any case.
    EXPECT_FALSE(f.Toolsbar->isVisibleTo(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVANTEL"));
}

}  // namespace
