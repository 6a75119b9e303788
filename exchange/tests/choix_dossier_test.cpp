/*
 * Tests the copying of one file, the error policy around it, and the dialog that chooses the
 * exchange folder. The copy tests work between two scratch folders and inject errno values into
 * chosen phases of Copier_Fichier, with ScriptedDialogs answering the boxes that follow. The
 * dialog tests replace the list of volumes and talk to ExportImportCatalogue through the globals
 * Dossier_Echange, Choix_Dossier_Ok and Mode_Choix_Dossier, which therefore have to be reset
 * around each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <cerrno>

#include "core/demarrage.h"
#include "core/langue.h"
#include "core/session.h"
#include "exchange/copie_fichier.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/politique_copie.h"
#include "exchange/tests/echange_outils.h"
#include "platform/error.h"
#include "platform/system/volumes.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

namespace {

using echange_test::Lire;
using echange_test::Texte;

void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

class CopieTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        QDir().mkpath(folders.path(QStringLiteral("src")));
        QDir().mkpath(folders.path(QStringLiteral("dst")));
    }
    // The injected function holds references to locals of the test body, so it must be gone before
    // another test copies a file.
    void TearDown() override { Injecter_Panne_Copie({}); }
    QString src(const QString& n) const { return folders.path(QStringLiteral("src/") + n); }
    QString dst(const QString& n) const { return folders.path(QStringLiteral("dst/") + n); }
    // Everything in the target folder, temporary files included.
    QStringList Cibles() const {
        // Hidden files are asked for because temporary copies have names that begin with a dot;
        // sorting by name makes the lists comparable whatever order the file system gives.
        return QDir(folders.path(QStringLiteral("dst")))
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(CopieTest, CopyReplacesTheTargetKeepsPermissionsAndLeavesNothingElse) {
    // With "fin" added the file has 300003 bytes, so a copy that loses or repeats its tail is
    // noticed.
    const QByteArray gros(300000, 'x');
    Ecrire(src(QStringLiteral("a.sh")), gros + "fin");
    // Mode 0754 carries execute bits that a newly created file does not normally get, so finding
    // it on the target shows that it came from the source.
    ASSERT_EQ(::chmod(QFile::encodeName(src(QStringLiteral("a.sh"))).constData(), 0754), 0);
    Ecrire(dst(QStringLiteral("a.sh")), "ancien");
    Copier_Fichier(src(QStringLiteral("a.sh")), dst(QStringLiteral("a.sh")));
    EXPECT_EQ(Lire(dst(QStringLiteral("a.sh"))), gros + "fin");
    EXPECT_EQ(Lire(src(QStringLiteral("a.sh"))), gros + "fin");
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(dst(QStringLiteral("a.sh"))).constData(), &etat), 0);
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    EXPECT_EQ(etat.st_mode & 07777, 0754u);
    // An empty file is a copy too.
    Ecrire(src(QStringLiteral("vide")), "");
    Copier_Fichier(src(QStringLiteral("vide")), dst(QStringLiteral("vide")));
    EXPECT_EQ(Cibles(), (QStringList{QStringLiteral("a.sh"), QStringLiteral("vide")}));

    // What the system refuses, by the policy's numbers; nothing is left.
    const struct {
        QString source, cible;
        int numero;
    } refus[] = {
        {src(QStringLiteral("absent")), dst(QStringLiteral("x")), 53},
        {folders.path(QStringLiteral("src")), dst(QStringLiteral("x")), 75},
        {src(QStringLiteral("vide")), folders.path(QStringLiteral("dst/nul/x")), 53},
        {src(QStringLiteral("vide")), src(QStringLiteral("vide/x")), 76},
        {src(QStringLiteral("vide")), dst(QString(300, QLatin1Char('n'))), 64},
    };
    // These refusals come from the file system itself: a missing source, a folder given as source,
    // a missing target folder, a plain file used as a folder, and a name of 300 characters, above
    // the usual limit of 255. Their numbers are all among those that Reagir skips without a
    // message.
    for (const auto& r : refus) {
        try {
            Copier_Fichier(r.source, r.cible);
            ADD_FAILURE() << r.cible.toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), r.numero) << r.cible.toStdString();
        }
    }
    EXPECT_EQ(Cibles(), (QStringList{QStringLiteral("a.sh"), QStringLiteral("vide")}));
}

// Each row makes one phase fail with one errno and checks the whole chain: the number the errno
// becomes, the box shown, the answer's effect, and the state of the target folder afterwards.
TEST_F(CopieTest, InjectedFailuresThroughThePolicy) {
    Ecrire(src(QStringLiteral("doc")), QByteArray(200000, 'n'));
    const QString cible = dst(QStringLiteral("doc"));
    // Fait is a true result, Saute a false one with the stop flag clear, and Arrete a false one
    // with the flag set.
    enum Fin { Fait, Saute, Arrete };
    const struct {
        Phase_Copie etape;
        int code;
        bool question_disque;
        std::vector<std::pair<Answer, QString>> boites;  // answers, with the text shown
        // 99 is more than a row ever uses up, so there the step fails at each attempt. The EROFS
        // row has 2: two attempts fail, each box is answered OK, and the third attempt copies the
        // file.
        int echecs;                                      // times the step fails before it succeeds
        Fin fin;
    } cas[] = {
        {Phase_Copie::Ouverture_Source, ENOENT, false, {}, 99, Saute},
        {Phase_Copie::Creation_Cible, ENOTDIR, false, {}, 99, Saute},
        {Phase_Copie::Ecriture, EISDIR, false, {}, 99, Saute},
        {Phase_Copie::Remplacement, ENAMETOOLONG, false, {}, 99, Saute},
        {Phase_Copie::Ecriture, ENOSPC, false, {{Answer::Ok, Texte("EXIMCATA", 1)}}, 99, Arrete},
        {Phase_Copie::Ecriture, EDQUOT, false, {{Answer::Ok, Texte("EXIMCATA", 1)}}, 99, Arrete},
        {Phase_Copie::Ecriture, ENOSPC, true, {{Answer::Ok, Texte("EXPDISK", 2)}}, 1, Fait},
        {Phase_Copie::Ecriture, ENOSPC, true, {{Answer::Cancel, Texte("EXPDISK", 2)}}, 99, Arrete},
        {Phase_Copie::Remplacement,
         EROFS,
         false,
         {{Answer::Ok, Texte("SELECTIO", 12)}, {Answer::Ok, Texte("SELECTIO", 12)}},
         2,
         Fait},
        {Phase_Copie::Creation_Cible,
         EACCES,
         false,
         {{Answer::Cancel, Texte("SELECTIO", 12)}},
         99,
         Arrete},
        {Phase_Copie::Ouverture_Source,
         ENOMEDIUM,
         false,
         {{Answer::Cancel, Texte("SELECTIO", 12)}},
         99,
         Arrete},
        {Phase_Copie::Ecriture, EIO, false, {{Answer::Ok, Texte("SELECTIO", 13)}}, 1, Fait},
        {Phase_Copie::Ecriture, EIO, false, {{Answer::Cancel, Texte("SELECTIO", 13)}}, 99, Arrete},
        {Phase_Copie::Ecriture, EINVAL, false, {{Answer::Ok, QStringLiteral("57")}}, 99, Arrete},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.etape) << " errno " << c.code);
        // The target is rewritten for each row, because a row that succeeded has replaced it with
        // the new bytes.
        Ecrire(cible, "ancien");
        int echecs = 0;
        Injecter_Panne_Copie([&](Phase_Copie etape, const QString&, const QString&) {
            // Returning 0 lets the phase go on. Once the row's failures are used up the same phase
            // passes, which lets a retry succeed.
            if (etape != c.etape || echecs >= c.echecs) return 0;
            ++echecs;
            return c.code;
        });
        ScriptedDialogs dialogues;
        for (const auto& [reponse, texte] : c.boites) dialogues.expectMessage(reponse, texte);
        bool abandon = false;
        Politique_Copie politique;
        politique.abandon = &abandon;
        politique.question_disque_plein = c.question_disque;
        const bool fait =
            Etape_Copie(politique, [&] { Copier_Fichier(src(QStringLiteral("doc")), cible); });
        EXPECT_EQ(fait, c.fin == Fait);
        EXPECT_EQ(abandon, c.fin == Arrete);
        // The old target must survive a failure in any of the phases, the final replacement
        // included; a target cut short by a full disk would show here.
        EXPECT_EQ(Lire(cible), c.fin == Fait ? QByteArray(200000, 'n') : QByteArray("ancien"));
        EXPECT_EQ(Cibles(), QStringList{QStringLiteral("doc")});
        // No box may be left over, so a row with two boxes really was retried twice.
        EXPECT_FALSE(dialogues.pending());
    }
}

// Both passes stop after a single attempt and set the flag; they differ only in the message,
// EXIMCATA 1 when 3026 counts as a full disk and the common error box otherwise.
TEST_F(CopieTest, DatabaseDiskFullStopsAsADiskOnlyWhereTheLoopSaysSo) {
    for (const bool comme_disque : {true, false}) {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok,
                                comme_disque ? Texte("EXIMCATA", 1) : QStringLiteral("3026"));
        bool abandon = false;
        Politique_Copie politique;
        politique.abandon = &abandon;
        politique.base_pleine_comme_disque = comme_disque;
        int essais = 0;
        EXPECT_FALSE(Etape_Copie(politique, [&] {
            ++essais;
            throw platform::Error(3026, QStringLiteral("plein"));
        }));
        EXPECT_TRUE(abandon);
        EXPECT_EQ(essais, 1);
    }
}

class ChoixDossierTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        for (const char* d : {"maison/photos", "cle/envoi/2026"}) {
            QDir().mkpath(folders.path(QString::fromLatin1(d)));
        }
        // The folder "absente" is never created, so index 3 stands for a volume that is listed but
        // cannot be read. The tests below rely on this order, with the root at index 1.
        volumes = {folders.path(QStringLiteral("maison")), QStringLiteral("/"),
                   folders.path(QStringLiteral("cle")), folders.path(QStringLiteral("absente"))};
        // The probe captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        platform::system::setVolumesProbe([this] { return volumes; });
        Dossier_Echange.clear();
        Choix_Dossier_Ok = false;
    }
    void TearDown() override {
        platform::system::setVolumesProbe({});
        Dossier_Echange.clear();
        Mode_Choix_Dossier = 0;
    }
    QStringList volumes;
};

TEST_F(ChoixDossierTest, CaptionAndPromptByMode) {
    const struct {
        int mode;
        QString titre, invite;
    } cas[] = {
        {0, Texte("EXIMCATA", 7), Texte("EXPDISK", 5)},
        {1, Texte("EXIMCATA", 44), Texte("EXIMCATA", 9)},
        {2, Texte("EXIMCATA", 50), Texte("EXPDISK", 5)},
        {3, Texte("EXPDISK", 3), Texte("EXPDISK", 5)},
        {4, Texte("RECHIMG", 7), Texte("EXIMCATA", 9)},
    };
    for (const auto& c : cas) {
        Mode_Choix_Dossier = c.mode;
        // The dialog is built after the mode is set, and a new one is built for each mode, since
        // its texts are checked straight after construction.
        ExportImportCatalogue d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ORVANTEL - ") + c.titre) << c.mode;
        EXPECT_EQ(d.Label1->text(), c.invite) << c.mode;
        EXPECT_EQ(d.Label3->text(), Texte("SELECTIO", 3));
        EXPECT_EQ(d.Label4->text(), Texte("SELECTIO", 5));
        EXPECT_EQ(d.Bouton_Annuler->text(), Texte("COMMUN", 9));
        EXPECT_EQ(d.Bouton_OK->text(), QStringLiteral("&OK"));
    }
}

TEST_F(ChoixDossierTest, OkAnnulerCloseBoxAndAVolumeThatCannotBeRead) {
    const QString cle = folders.path(QStringLiteral("cle"));
    const QString envoi = folders.path(QStringLiteral("cle/envoi"));
    // A missing start folder: the lists open where the program works.
    Dossier_Echange = folders.path(QStringLiteral("nulle/part"));
    {
        ExportImportCatalogue d;
        EXPECT_EQ(d.Repertoire->Path(), QDir::currentPath());
        // Cancelling must leave the start folder as it was, even though that folder does not exist
        // and the list shows another one.
        d.Bouton_Annuler->click();
        EXPECT_FALSE(Choix_Dossier_Ok);
        EXPECT_EQ(Dossier_Echange, folders.path(QStringLiteral("nulle/part")));
    }
    // The volume list, home first; the drive of the start folder chosen.
    Dossier_Echange = envoi + QLatin1Char('/');
    {
        ExportImportCatalogue d;
        d.show();
        // The unreadable volume is counted too: it is offered in the list and refused only when
        // chosen.
        ASSERT_EQ(d.Disque->count(), 4);
        EXPECT_EQ(d.Disque->itemText(0), folders.path(QStringLiteral("maison")));
        // Both "/" and this volume contain the start folder; the closer one has to be selected.
        EXPECT_EQ(d.Disque->currentText(), cle);
        EXPECT_EQ(d.Repertoire->Path(), envoi);
        // The folder list: the folders down to the open one, then those in it.
        EXPECT_EQ(d.Repertoire->item(d.Repertoire->count() - 1)->data(Qt::UserRole).toString(),
                  envoi + QStringLiteral("/2026"));
        EXPECT_EQ(d.Repertoire->currentItem()->data(Qt::UserRole).toString(), envoi);
        // A volume that cannot be read: its message, and both lists back.
        {
            ScriptedDialogs dialogues;
            dialogues.expectMessage(Answer::Ok, Texte("SELECTIO", 10));
            d.Disque->setCurrentIndex(3);
            // The handler is called directly because setCurrentIndex does not emit the activated
            // signal of a choice made by the user.
            d.Disque_Change();
        }
        EXPECT_EQ(d.Disque->currentText(), cle);
        EXPECT_EQ(d.Repertoire->Path(), envoi);
        // Another volume, then a folder in it opened by a double click.
        d.Disque->setCurrentIndex(0);
        d.Disque_Change();
        EXPECT_EQ(d.Repertoire->Path(), folders.path(QStringLiteral("maison")));
        d.Repertoire_DblClick(folders.path(QStringLiteral("maison/photos")));
        d.Bouton_OK->click();
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_TRUE(Choix_Dossier_Ok);
    // The folder is handed back with a closing "/", although the list's own path has none.
    EXPECT_EQ(Dossier_Echange, folders.path(QStringLiteral("maison/photos/")));
    // The next use starts there; Annuler and the close box leave it and say no.
    for (const bool annuler : {true, false}) {
        // Set to true first, so that finding false afterwards proves this dialog refused, rather
        // than showing a value left from before.
        Choix_Dossier_Ok = true;
        ExportImportCatalogue d;
        d.show();
        EXPECT_EQ(d.Repertoire->Path(), folders.path(QStringLiteral("maison/photos")));
        // The cast gives both branches the type void, as click returns nothing and close returns a
        // bool.
        annuler ? d.Bouton_Annuler->click() : (void)d.close();
        EXPECT_FALSE(Choix_Dossier_Ok) << annuler;
        EXPECT_EQ(Dossier_Echange, folders.path(QStringLiteral("maison/photos/")));
    }
    // OK on the root keeps its single "/".
    {
        ExportImportCatalogue d;
        // Index 1 is the root, whose path already ends with the separator; adding another would
        // give "//".
        d.Disque->setCurrentIndex(1);
        d.Disque_Change();
        d.Bouton_OK->click();
    }
    EXPECT_TRUE(Choix_Dossier_Ok);
    EXPECT_EQ(Dossier_Echange, QStringLiteral("/"));
}

}  // namespace
