// A catalogue mastered for the viewer edition, then read by the viewer from
// the master's folder, which it cannot write: its cards, pictures and
// searches work, and nothing of the master changes.

#include <Magick++.h>

#include <QListWidget>
#include <QToolButton>

#include "cards/fichetyp.h"
#include "catalogues/base.h"
#include "documents/charger_image_fiche.h"
#include "documents/stockage_images.h"
#include "exchange/cdrom.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/master_cdrom.h"
#include "journeys/tests/parcours_fixture.h"
#include "platform/imaging/picturebox.h"
#include "search/recherche_multi.h"
#include "viewer/visionneuse.h"
#include "views/vue.h"

namespace parcours {
namespace {

// Runs a whole journey in one process: the main program makes a three-picture catalogue and
// masters it, then the viewer starts on the result, opens it, loads the pictures and searches. The
// steps share one set of scripted dialogs and the program's global state, so each one depends on
// those before it. A digest of the master's tree, taken between the two programs and compared
// after the viewer quits, shows whether the viewer changed it. The fixture puts back the
// process-wide settings the journey alters.
class Visionneuse : public Parcours {
  protected:
    // Runs after a failed ASSERT too, so a journey stopped halfway doesn't leave its write test,
    // working directory or environment variables to the next test in the process.
    void TearDown() override {
        Remplacer_Test_Ecriture(nullptr);
        Reinitialiser_Master();
        QDir::setCurrent(dossier_travail_);
        Parcours::TearDown();
        qputenv("ORVANTEL_PROGRAM_DIR", folders.programDir().toUtf8());
        qputenv("ORVANTEL_WINDOWS_DIR", folders.windowsDir().toUtf8());
    }
    // Initialised when the fixture is built, before the test body runs, so it holds the directory
    // in use before the viewer is started.
    QString dossier_travail_ = QDir::currentPath();
};

TEST_F(Visionneuse, AMasteredCatalogueReadFromAFolderTheViewerCannotWrite) {
    ScriptedDialogs d;
    {
        ETAPE("make a catalogue of three pictures with titles");
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(
            nouveau_catalogue(d, QStringLiteral("Album"), {}, {{"Titre", Type_Texte, "60"}}));
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Album"), true));
        const QString dossier = folders.path(QStringLiteral("album"));
        QDir().mkpath(dossier);
        // The widths differ (120, 130 and 140 by 90), so vue0.png, vue1.png and vue2.png are three
        // distinct pictures.
        for (int i = 0; i < 3; ++i) {
            Magick::Image m(Magick::Geometry(120 + 10 * i, 90), Magick::Color("olive"));
            m.magick("PNG");
            m.write(QStringLiteral("%1/vue%2.png").arg(dossier).arg(i).toStdString());
        }
        ASSERT_NO_FATAL_FAILURE(acquerir_dossier(d, dossier, 3));
        ASSERT_NO_FATAL_FAILURE(bouton("simple"));
        auto* fiche = dynamic_cast<fichetyp*>(Forme_Vue(1));
        ASSERT_NE(fiche, nullptr);
        ASSERT_NO_FATAL_FAILURE(bouton("debut"));
        // Two equal titles and a different one between them: the later search for Mer must find 2
        // cards of 3, which neither a search matching everything nor one stopping at the first hit
        // would give.
        const char* titres[] = {"Mer", "Ville", "Mer"};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                ASSERT_NO_FATAL_FAILURE(bouton("suivante"));
            }
            saisir(fiche->cFieldData[0][0], QString::fromLatin1(titres[i]));
            // Taking the focus off the title field ends its edit as a Tab key would; the last card
            // needs this too, as no "suivante" follows it.
            fiche->zonetampon->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        ASSERT_NO_FATAL_FAILURE(bouton("debut"));
        ASSERT_FALSE(d.pending());
    }
    const QString cd = folders.path(QStringLiteral("cd"));
    {
        ETAPE("master the catalogue for the viewer");
        QDir().mkpath(cd);
        // The dialogs are queued before the menu is triggered, because its modal form is worked
        // from inside trigger(). Clicking Bouton_Changer here opens the folder chooser, which the
        // next expectation answers while this handler is still running.
        d.expectModal([cd](QWidget* w) {
            auto* c = dynamic_cast<CDROM*>(w);
            ASSERT_NE(c, nullptr);
            const auto t = c->List1->findItems(QStringLiteral("Album"), Qt::MatchExactly);
            ASSERT_EQ(t.size(), 1);
            c->List1->setCurrentItem(t.first());
            c->Bouton_Ajouter->click();
            c->Bouton_Changer->click();
            // The name becomes a subfolder of the chosen folder: cd plus "disque" gives cd/disque,
            // where the database is looked for below.
            c->nommaster->setText(QStringLiteral("disque"));
            c->Bouton_OK->click();
        });
        d.expectModal([cd](QWidget* w) {
            auto* e = dynamic_cast<ExportImportCatalogue*>(w);
            ASSERT_NE(e, nullptr);
            e->Repertoire_DblClick(cd);
            e->Bouton_OK->click();
        });
        d.expectMessage(Answer::Ok, T("CDROM", 12));
        ASSERT_TRUE(fenetre->MC_MASTERCDROM->isVisible());
        ASSERT_TRUE(fenetre->MC_MASTERCDROM->isEnabled());
        fenetre->MC_MASTERCDROM->trigger();
        ASSERT_FALSE(d.pending());
        ASSERT_TRUE(QFileInfo(cd + QStringLiteral("/disque/system/orvantel40rt.mdb")).isFile());
        ASSERT_NO_FATAL_FAILURE(quitter(d));
    }
    // The closing slash is needed: the database's file name is appended directly to this string.
    const QString systeme = cd + QStringLiteral("/disque/system/");
    // Taken once the main program has quit and before the viewer starts, so a difference at the
    // end comes from the viewer. It covers all of cd, including files added beside the master.
    const QStringList avant = testsupport::treeDigest(cd);
    {
        ETAPE("start the viewer on the master");
        // As the master's start script starts it: the system folder is its
        // program folder, which it cannot write.
        qputenv("ORVANTEL_PROGRAM_DIR", systeme.toUtf8());
        // Kept outside cd, so settings written here don't count as changes to the master.
        const QString reglages = folders.path(QStringLiteral("reglages"));
        qputenv("ORVANTEL_WINDOWS_DIR", reglages.toUtf8());
        // The start script's part: the settings name the master's database.
        QDir().mkpath(reglages);
        ASSERT_TRUE(platform::profile::write(reglages + QStringLiteral("/ORVANTEL40RT.INI"),
                                             QStringLiteral("ORVANTEL"), QStringLiteral("Server"),
                                             systeme + QStringLiteral("orvantel40rt.mdb")));
        // The write test is replaced before the viewer's folder is placed, so that placing already
        // gets the answer "not writable". The answer is false for every path, with no change to
        // the real permissions.
        ASSERT_NO_FATAL_FAILURE(demarrer(Edition::Visionneuse, [] {
            Remplacer_Test_Ecriture([](const QString&) { return false; });
            Placer_Dossier_Visionneuse();
        }));
        ASSERT_TRUE(Base_Ouverte);
        EXPECT_TRUE(Base_Courante.readOnly());
        // Hidden or disabled is enough: the check fails only if the command is both visible and
        // enabled.
        EXPECT_FALSE(fenetre->MC_NOUVEAU->isVisible() && fenetre->MC_NOUVEAU->isEnabled());
    }
    {
        ETAPE("its cards and pictures");
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, QStringLiteral("Album")));
        EXPECT_EQ(Nb_Fiches, 3);
        ASSERT_NO_FATAL_FAILURE(bouton("simple"));
        ASSERT_NO_FATAL_FAILURE(bouton("fin"));
        EXPECT_EQ(Fiche_Courante, 3);
        db::Recordset rs = Base_Courante.openRecordset(QStringLiteral("select * from [Album]"),
                                                       db::RecordsetType::Snapshot);
        // Reads the records directly, apart from the card view, and tries the first document of
        // each one.
        for (; !rs.eof(); rs.moveNext()) {
            Liste_Documents liste;
            int n = 0, c = 0;
            Lire_Documents(rs, liste, n, c);
            const QString chemin = Element_Document(liste, n, 0);
            // An absolute path would still name a place on the mastering machine; a relative one
            // can follow the master when it is moved.
            EXPECT_FALSE(QDir::isAbsolutePath(chemin)) << chemin.toStdString();
            platform::imaging::PictureBox image;
            // Success is compared with -1, not with a C++ true, which would count as 1.
            EXPECT_EQ(Charger_Document(chemin, image), -1) << chemin.toStdString();
            EXPECT_EQ(image.errorCount(), 0) << chemin.toStdString();
        }
    }
    {
        ETAPE("a search in the viewer");
        ASSERT_NO_FATAL_FAILURE(rechercher(d, QStringLiteral("Titre"), QStringLiteral("Mer")));
        ASSERT_FALSE(d.pending());
        EXPECT_EQ(Nb_Recherchees, 2);
        EXPECT_EQ(Nb_Selection, 2);
    }
    {
        ETAPE("quit the viewer: nothing of the master changed");
        // Quitting comes before the second digest, so anything written while closing is compared
        // as well.
        ASSERT_NO_FATAL_FAILURE(quitter(d));
        EXPECT_EQ(testsupport::treeDigest(cd), avant);
    }
}

}  // namespace
}  // namespace parcours
