/*
 * Builds a CD-ROM master of two catalogues with the main program's code, then checks it from both
 * ends: the shell script that starts the viewer, and the viewer's window opened on the result. The
 * fixture lays the kit in a temporary program folder, and each test first builds its own master
 * there. The viewer test runs the script before opening the window, because the settings folder
 * the script fills is the one the window is then given. The open database, edition, session,
 * environment and working folder are global, so TearDown has to put them back for the next test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QProcess>

#include "catalogues/base.h"
#include "catalogues/ouverture_catalogue.h"
#include "core/demarrage.h"
#include "core/langue.h"
#include "core/ouvrir_catalogue.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "documents/charger_image_fiche.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "exchange/master_cdrom.h"
#include "mainwindow/instance_unique.h"
#include "mainwindow/logo.h"
#include "mainwindow/orvantel.h"
#include "platform/imaging/picturebox.h"
#include "platform/profile/profile.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"
#include "viewer/visionneuse.h"

namespace db = platform::db;
using db::Value;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

namespace {

// A file that cannot be opened gives "<absent>", which shows up in a failed comparison where an
// empty result could pass for an empty file.
QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// A master of two catalogues made by the main program with the delivered kit
// (the viewer program itself stands in as a small script), in "cd/master/".
class MasterVisionneuseTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Reinitialiser_Master();
        // Placer_Dossier_Visionneuse moves the whole process to another working folder, so the
        // current one is kept for TearDown.
        dossier_travail_ = QDir::currentPath();
        const QString programme = folders.programDir() + QLatin1Char('/');
        // QFile::copy does not create folders, so KITCDROM must exist before its files are copied.
        QDir().mkpath(programme + QStringLiteral("KITCDROM"));
        for (const char* f :
             {"KITCDROM/MASTER.LST", "KITCDROM/ORVANTEL40RT.INI", "KITCDROM/orvantel40rt.sh",
              "pasimage", "lostimagette", "verrou", "vemlogo"}) {
            ASSERT_TRUE(
                QFile::copy(testsupport::resourcesDir() + QLatin1Char('/') + QLatin1String(f),
                            programme + QLatin1String(f)))
                << f;
        }
        // What the stand-in of the viewer was started with.
        Ecrire(programme + QStringLiteral("orvantel40rt"),
               "#!/bin/sh\necho \"$0|${ORVANTEL_PROGRAM_DIR:-}|$*\" > \"$SORTIE\"\n");
        ::chmod(QFile::encodeName(programme + QStringLiteral("orvantel40rt")).constData(), 0755);
        Ecrire(folders.windowsDir() + QStringLiteral("/ORVANTEL40.INI"), "[ORVANTEL]\n");
    }
    void TearDown() override {
        Remplacer_Test_Ecriture(nullptr);
        Remplacer_Tirage(nullptr);
        // The process leaves the master's folder here, before the temporary tree holding it is
        // deleted with the fixture.
        QDir::setCurrent(dossier_travail_);
        Fermer_Base();
        Liberer_Instance();
        Decharger_Logo();
        Reinitialiser_Master();
        Reinitialiser_Demarrage();
        // The viewer test points both variables at the master and its settings. They name the
        // fixture's folders again before the base class tears down.
        qputenv("ORVANTEL_PROGRAM_DIR", folders.programDir().toUtf8());
        qputenv("ORVANTEL_WINDOWS_DIR", folders.windowsDir().toUtf8());
        CartesTest::TearDown();
    }

    // Creates the parent folders and replaces any file already there. ASSERT_TRUE returns from
    // this helper alone, so after a failure the caller still runs on.
    static void Ecrire(const QString& chemin, const QByteArray& octets) {
        QDir().mkpath(QFileInfo(chemin).path());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // Returns the absolute path of a new PNG. The width serves as the picture's mark: 64 for
    // Photos, 48 for Archives and 8 for the thumbnail, so a test can tell which file was loaded.
    // EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value.
    QString Image(const char* nom, QColor couleur, int largeur) {
        const QString chemin = folders.path(QString::fromLatin1(nom));
        QDir().mkpath(QFileInfo(chemin).path());
        QImage image(largeur, 20, QImage::Format_RGB32);
        image.fill(couleur);
        EXPECT_TRUE(image.save(chemin, "PNG"));
        return chemin;
    }

    // Makes a catalogue with one text field and a single card titled with the catalogue's name.
    // The row in [20vetrask] carries the storage folder, which the master has to replace with its
    // own.
    void Catalogue(const QString& nom, const QString& stockage, const QString& document,
                   const QString& imagette) {
        Creer_Catalogue(nom, {{QStringLiteral("Titre"), 10, 50, -1}});
        Base_Courante.execute(
            QStringLiteral("insert into [20vetrask] ([NomCatalogue], [CheminStockageImages], "
                           "[Administrateur], [Password]) values (?, ?, 'chef', 'secret')"),
            {nom, stockage});
        Ajouter_Fiche({{QStringLiteral("Titre"), nom},
                       {QStringLiteral("stock$Source"), document},
                       {QStringLiteral("stock$imagette"), imagette}});
    }

    // The master, built as the dialog builds it; its system folder.
    QString Construire_Master() {
        // The two catalogues differ on purpose. Photos has a relative storage folder, a document
        // lying elsewhere under docs/ and a thumbnail. Archives has an absolute storage folder
        // that contains its document, and no thumbnail.
        Catalogue(QStringLiteral("Photos"), QStringLiteral("Photos"),
                  Image("docs/Plage.png", Qt::blue, 64), Image("docs/vignette.png", Qt::red, 8));
        Catalogue(QStringLiteral("Archives"), folders.path(QStringLiteral("stock")),
                  Image("stock/Carte.png", Qt::green, 48), QString());
        QDir().mkpath(folders.path(QStringLiteral("cd/master")));
        // The build takes its catalogues from these globals, and the count must match the list's
        // length.
        Catalogues_Master = {QStringLiteral("Photos"), QStringLiteral("Archives")};
        Nb_Catalogues_Master = 2;
        {
            ScriptedDialogs dialogues;
            dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("CDROM"), 12));
            Creer_Master_CDROM(nullptr, folders.path(QStringLiteral("cd/master/")));
        }
        // The database and its flag are separate globals, so both are changed, leaving nothing
        // open when the viewer starts on the master's own database.
        Base_Courante.close();
        Base_Ouverte = false;
        return folders.path(QStringLiteral("cd/master/system/"));
    }

    // Runs the master's start script with a settings folder of its own; what
    // the viewer was started with.
    QString Lancer_Script(const QString& reglages) {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVANTEL_WINDOWS_DIR"), reglages);
        env.insert(QStringLiteral("SORTIE"), folders.path(QStringLiteral("lance")));
        script.setProcessEnvironment(env);
        // The script is started from outside its own folder, so it must find the system folder by
        // its own path and not by the working folder.
        script.setWorkingDirectory(folders.root());
        script.start(folders.path(QStringLiteral("cd/master/orvantel40rt.sh")),
                     {QStringLiteral("-x")});
        EXPECT_TRUE(script.waitForFinished(20000));
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        return QString::fromUtf8(Lire(folders.path(QStringLiteral("lance")))).trimmed();
    }

    QString dossier_travail_;
};

TEST_F(MasterVisionneuseTest, TheDeliveredKitAndItsStartScript) {
    const QString s = Construire_Master();
    // Names are expected in lower case although the fixture's settings files are in capitals, a
    // difference that counts on a case-sensitive file system.
    for (const char* f :
         {"orvantel40rt", "langue1.lex", "langue2.lex", "pasimage", "lostimagette", "verrou",
          "vemlogo", "orvantel40rt.ini", "orvantel40.ini", "orvantel40rt.mdb"}) {
        EXPECT_TRUE(QFileInfo(s + QLatin1String(f)).isFile()) << f;
    }
    EXPECT_TRUE(QFileInfo(s + QStringLiteral("orvantel40rt")).isExecutable());
    EXPECT_TRUE(
        QFileInfo(folders.path(QStringLiteral("cd/master/orvantel40rt.sh"))).isExecutable());

    // The settings name no database, a missing one, then an existing one.
    const QString reglages = folders.path(QStringLiteral("reglages"));
    // Canonical paths are compared, so that a symbolic link in the temporary folder's path cannot
    // make equal files look different.
    const QString base_master =
        QFileInfo(s + QStringLiteral("orvantel40rt.mdb")).canonicalFilePath();
    const QString autre = folders.path(QStringLiteral("autre.mdb"));
    Ecrire(autre, "x");
    // The master's database is expected unless Server names a file that exists. The second case
    // also varies the form: another section first, the section name in lower case, spaces around
    // the key and quotes around the value.
    const struct {
        const char* nom;
        QByteArray ini;  // empty: no settings file yet
        QString serveur;
    } cas[] = {
        {"no settings", {}, base_master},
        {"a missing database",
         "[Ecran]\nx=1\n[orvantel]\nLanguage=3\n Server = \"/nulle/part.mdb\"\n", base_master},
        {"no Server key", "[ORVANTEL]\nLanguage=3\n", base_master},
        {"an existing database", "[ORVANTEL]\nServer=" + autre.toUtf8() + "\n", autre},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts without the folder, so a file left by the case before cannot satisfy
        // it. With no settings to write, the script has to create the folder itself.
        QDir(reglages).removeRecursively();
        if (!c.ini.isEmpty()) Ecrire(reglages + QStringLiteral("/orvantel40rt.ini"), c.ini);
        const QString lance = Lancer_Script(reglages);
        EXPECT_EQ(lance,
                  QFileInfo(folders.path(QStringLiteral("cd/master/system"))).canonicalFilePath() +
                      QStringLiteral("/orvantel40rt||-x"));
        const QStringList fichiers = QDir(reglages).entryList(QDir::Files);
        // Exactly one file may remain, so a temporary or second settings file fails the case. The
        // test stops here otherwise, since front() needs an entry.
        ASSERT_EQ(fichiers.size(), 1) << fichiers.join(QLatin1Char(' ')).toStdString();
        const QString ini = reglages + QLatin1Char('/') + fichiers.front();
        EXPECT_EQ(platform::profile::readString(ini, QStringLiteral("ORVANTEL"),
                                                QStringLiteral("Server"), {}, 2048),
                  c.serveur);
        // Two of the cases carry a Language key, which must survive the change made to Server.
        if (c.ini.contains("Language")) {
            EXPECT_EQ(platform::profile::readString(ini, QStringLiteral("ORVANTEL"),
                                                    QStringLiteral("Language"), {}, 10),
                      QStringLiteral("3"));
        }
    }
}

TEST_F(MasterVisionneuseTest, TheViewerReadsTheMasterFromAFolderItCannotWrite) {
    const QString s = Construire_Master();
    const QString reglages = folders.path(QStringLiteral("reglages"));
    Lancer_Script(reglages);
    // The snapshot covers the whole disc folder. The script's own output and the settings lie
    // outside it, so they cannot disturb the comparison.
    const QStringList avant = testsupport::treeDigest(folders.path(QStringLiteral("cd")));

    // The viewer as the script starts it: its program folder is the system
    // folder, which it cannot write; a maintenance draw would repair and
    // compact a database it could write.
    qputenv("ORVANTEL_PROGRAM_DIR", s.toUtf8());
    qputenv("ORVANTEL_WINDOWS_DIR", reglages.toUtf8());
    // The globals still hold what the main program left while building the master. They are reset
    // so that the viewer begins as a new process would.
    Choisir_Edition(Edition::Visionneuse);
    Reinitialiser_Parametres();
    Reinitialiser_Session();
    Reinitialiser_Demarrage();
    Valeurs_Edition();
    // A fixed draw makes the run repeatable. The write test is answered by hand while the files
    // themselves stay as they are, so a stray write could still succeed and would show in the
    // final digest.
    Remplacer_Tirage([] { return 0.5; });
    Remplacer_Test_Ecriture([](const QString&) { return false; });
    // Must follow the setting of ORVANTEL_PROGRAM_DIR, as it moves to the program folder in force
    // at the call.
    Placer_Dossier_Visionneuse();
    {
        ScriptedDialogs dialogues;
        Orvantel visionneuse;
        visionneuse.MDIForm_Load();
        // Everything below reads this database, so the test stops if it did not open.
        ASSERT_TRUE(Base_Ouverte);
        EXPECT_TRUE(Base_Courante.readOnly());
        EXPECT_EQ(QFileInfo(Chemin_Base).canonicalFilePath(),
                  QFileInfo(s + QStringLiteral("orvantel40rt.mdb")).canonicalFilePath());

        {
            Ouvrir_catalogue liste;
            QStringList noms;
            for (int i = 0; i < liste.Liste_catalogue->count(); ++i) {
                noms << liste.Liste_catalogue->item(i)->text();
            }
            // The order of the list is not under test, so the names are sorted before comparing.
            noms.sort();
            EXPECT_EQ(noms, (QStringList{QStringLiteral("Archives"), QStringLiteral("Photos")}));
        }

        for (const char* nom : {"Photos", "Archives"}) {
            SCOPED_TRACE(nom);
            Catalogue_Ouvert = true;
            Ouvrir_Session_Catalogue(QString::fromLatin1(nom));
            // Whether the catalogue was stored by a relative name or an absolute path, its folder
            // must now be the one beside the viewer, such as system/Archives/.
            EXPECT_EQ(Dossier_Stockage, s + QLatin1String(nom) + QLatin1Char('/'));
            db::Recordset fiche = Base_Courante.openRecordset(
                QStringLiteral("select * from ") + db::quoteIdentifier(QLatin1String(nom)));
            Liste_Documents liste;
            int n = 0, c = 0;
            Lire_Documents(fiche, liste, n, c);
            const QString chemin = Element_Document(liste, n, 0);
            // An absolute path would still name the original on the machine that made the master,
            // so the card must hold a relative one.
            EXPECT_FALSE(QDir::isAbsolutePath(chemin)) << chemin.toStdString();
            EXPECT_TRUE(FichierExiste(chemin)) << chemin.toStdString();
            // canonicalFilePath() is empty for a missing file, and two missing files would compare
            // equal; the existence check above rules that out.
            EXPECT_EQ(QFileInfo(Chemin_Document(chemin)).canonicalFilePath(),
                      QFileInfo(s + chemin).canonicalFilePath());
            platform::imaging::PictureBox image;
            EXPECT_EQ(Charger_Document(chemin, image), -1);
            EXPECT_EQ(image.errorCount(), 0);
            // The width proves that the document itself was loaded, 64 or 48 pixels, and not the
            // 8-pixel thumbnail.
            EXPECT_EQ(image.picture().width(),
                      QLatin1String(nom) == QLatin1String("Photos") ? 64 : 48);
            // Whatever opens it from the working folder finds it too.
            EXPECT_TRUE(QFileInfo(chemin).isFile());
            fiche.close();
            visionneuse.MC_FERMER_Click();
        }
        // A write, such as a model's save, is refused with a numbered error
        // (the common error box of its caller).
        EXPECT_THROW(Base_Courante.execute(QStringLiteral("update [20vetrask] set [Tri] = 'x'")),
                     platform::Error);
        // Closed inside the block, so that the digest below is taken with the database shut and
        // the window gone.
        Fermer_Base();
    }
    // Nothing was written: no repair, compaction or upgrade, no lock left.
    EXPECT_EQ(testsupport::treeDigest(folders.path(QStringLiteral("cd"))), avant);
}

}  // namespace
