// The search for picture files that no card names, from the Edition menu.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include "core/demarrage.h"
#include "core/langue.h"
#include "core/tests/cartes_fixture.h"
#include "documents/acquisition.h"
#include "documents/form_acquisition.h"
#include "documents/recherche_images.h"
#include "exchange/exportimportcatalogue.h"
#include "mainwindow/tests/acquisition_session.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/system/drives.h"

namespace {

namespace db = platform::db;
namespace pi = platform::imaging;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

// Opens "Photos", which has one card, with an empty "Autres" beside it, so that references from a
// catalogue other than the open one can be tested. Each test builds its own files under racine and
// drives the search dialog through chercher.
class RechercheImagesTest : public AcquisitionSessionTest {
  protected:
    void SetUp() override {
        AcquisitionSessionTest::SetUp();
        demarrer();
        creerCatalogue(QStringLiteral("Photos"), 1);
        creerCatalogue(QStringLiteral("Autres"), 0);
        // The view type and the two card flags are globals, so they are set before the catalogue
        // is opened rather than inherited from an earlier test.
        Type_Vue = 1;
        Fiche_Double = false;
        Fiche_Mixte = false;
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"));
        ASSERT_TRUE(Catalogue_Ouvert);
        // The final slash lets relative names be appended as they are; a test that needs the
        // folder without it uses chopped(1).
        racine = folders.path(QStringLiteral("disque")) + QLatin1Char('/');
    }

    // A picture file (a real JPEG, so that it can be taken into a card).
    QString image(const QString& relatif) {
        const QString c = racine + relatif;
        // The parent folders are made first, so that a name such as "a/premier.jpg" works in an
        // empty root.
        QDir().mkpath(QFileInfo(c).absolutePath());
        pi::Picture::blank(20, 10, 24, qRgb(40, 80, 120)).save(c, pi::format::Jpeg, 90);
        EXPECT_TRUE(QFile::exists(c));
        return c;
    }
    // Writes a file through the fixture helper, without making a picture. That is enough for tests
    // of the listing, which goes by the name: "l'été/y.lv" made this way is listed.
    void fichier(const QString& relatif) {
        QDir().mkpath(QFileInfo(racine + relatif).absolutePath());
        cartes_test::Ecrire_Fichier(racine + relatif);
    }

    // The dialog opened from the menu, searching `dossier`, then driven by
    // `pendant` before OK.
    void chercher(const QString& dossier, const std::function<void(RechercheImages*)>& pendant,
                  ScriptedDialogs& d) {
        // The folder is captured by copy and the rest by reference, which holds because the
        // handler runs inside the trigger() call below, while the arguments are still alive.
        d.expectModal([&, dossier](QWidget* w) {
            auto* r = dynamic_cast<RechercheImages*>(w);
            ASSERT_NE(r, nullptr);
            // The folder chooser opens from within the search dialog, so it needs its own script,
            // ready before the timer slot is called.
            ScriptedDialogs choix;
            choix.expectModal([dossier](QWidget* c) {
                auto* e = dynamic_cast<ExportImportCatalogue*>(c);
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(Mode_Choix_Dossier, 4);
                e->Repertoire->Fixer_Path(dossier);
                e->Bouton_OK->click();
            });
            // Calling the slot runs the choice of folder and the search at once, so the list is
            // filled when `pendant` receives the dialog. The timer must be stopped afterwards, or
            // the search would start again.
            r->Timer1_Timer();
            EXPECT_FALSE(r->Timer1->isActive());
            pendant(r);
            r->Bouton_OK->click();
        });
        ASSERT_TRUE(f.ME_RECHIMG->isEnabled());
        f.ME_RECHIMG->trigger();
    }

    static QStringList liste(RechercheImages* r) {
        QStringList l;
        for (int i = 0; i < r->LI->count(); ++i) l << r->LI->item(i)->text();
        return l;
    }
    static void choisir(RechercheImages* r, const QStringList& chemins) {
        // The old selection is cleared so that exactly the given paths end up chosen. A path
        // missing from the list, or listed twice, fails here rather than later in a less clear
        // way.
        r->LI->clearSelection();
        for (const QString& c : chemins) {
            const auto trouves = r->LI->findItems(c, Qt::MatchExactly);
            ASSERT_EQ(trouves.size(), 1) << c.toStdString();
            trouves.first()->setSelected(true);
        }
    }

    QString racine;
};

TEST(RechercheImagesNoms, PicturesByTheirLastThreeLetters) {
    // The last three letters count, dot or not: "jpg" and "x.tiff" (by "iff") are pictures,
    // "x.jpeg" (by "peg") is not. For the two-letter kind the dot is one of the three, so "x.lv"
    // matches while "xlv" and "lv" do not.
    const std::pair<const char*, bool> cas[] = {
        {"a.jpg", true}, {"A.JPG", true},      {"x.tiff", true}, {"x.jpeg", false}, {"x.lv", true},
        {"x.LV", true},  {"x.tif", true},      {"x.png", false}, {"lv", false},     {"xlv", false},
        {"b.wpg", true}, {"notes.txt", false}, {"jpg", true}};
    for (const auto& [nom, image] : cas)
        EXPECT_EQ(RechercheImages::Est_Image(QString::fromLatin1(nom)), image) << nom;
}

// Referenced through any entry of a list, a thumbnail, or in other letters:
// not listed; a folder with an apostrophe searched like any other; hidden
// entries and links to folders left out, a link cycle ending the walk.
TEST_F(RechercheImagesTest, OnlyFilesNoCardNamesAreListed) {
    const QString premier = image(QStringLiteral("a/premier.jpg"));
    const QString second = image(QStringLiteral("a/second.jpg"));
    const QString vignette = image(QStringLiteral("a/vignette.jpg"));
    // A card of "Autres" names this file as "A/photo.jpg", with other letter case in both the
    // folder and the name, and that still counts as a reference.
    image(QStringLiteral("a/Photo.JPG"));
    const QString libre = image(QStringLiteral("a/libre.jpg"));
    const QString tiff = racine + QStringLiteral("l'été/x.tiff");
    fichier(QStringLiteral("l'été/x.tiff"));
    fichier(QStringLiteral("l'été/x.jpeg"));
    fichier(QStringLiteral("l'été/y.lv"));
    fichier(QStringLiteral(".cache/cache.jpg"));
    fichier(QStringLiteral("a/.cachee.jpg"));
    // The first link leads from "a" back to the root, a cycle if followed. The second would list
    // the files of "l'été" again under "lien".
    ASSERT_TRUE(QFile::link(racine, racine + QStringLiteral("a/boucle")));
    ASSERT_TRUE(QFile::link(racine + QStringLiteral("l'été"), racine + QStringLiteral("lien")));
    // Each pair is a stored copy and a source. The first entry names a file that was not created,
    // so "premier" as a source and "second" as a stored copy are found only by reading the whole
    // list.
    ASSERT_TRUE(cartes_test::Ajouter_Carte(
        QStringLiteral("Photos"), 1, false,
        {{{}, racine + QStringLiteral("ailleurs.jpg")}, {{}, premier}, {second, {}}}, {}));
    ASSERT_TRUE(cartes_test::Ajouter_Carte(QStringLiteral("Autres"), 1, false,
                                           {{racine + QStringLiteral("A/photo.jpg"), {}}},
                                           vignette));
    ScriptedDialogs d;
    chercher(
        racine.chopped(1),
        [&](RechercheImages* r) {
            // Of the files made above, "x.jpeg" is missing here because of its ending, not because
            // a card names it.
            EXPECT_EQ(liste(r), (QStringList{libre, tiff, racine + QStringLiteral("l'été/y.lv")}))
                << liste(r).join(QLatin1Char('\n')).toStdString();
        },
        d);
    // The folder was given without its final slash and is remembered with one.
    EXPECT_EQ(Dossier_Echange, racine);
}

// Incorporer: three chosen, the second cancelled and No to going on: the
// first leaves the list as a new card, the other two stay chosen.
TEST_F(RechercheImagesTest, IncorporerTakesChosenFilesIntoCards) {
    // The rights are granted before the dialog opens, and the test then requires Bouton_Incorporer
    // to be enabled.
    Droits_Poste.Modification_Fiches = true;
    Modification_Autorisee = true;
    QStringList fichiers;
    for (int i = 1; i <= 3; ++i) fichiers << image(QStringLiteral("p%1.jpg").arg(i));
    ScriptedDialogs d;
    chercher(
        racine,
        [&](RechercheImages* r) {
            ASSERT_TRUE(r->Bouton_Incorporer->isEnabled());
            ASSERT_EQ(liste(r), fichiers);
            // Nothing chosen.
            r->LI->clearSelection();
            {
                // With no selection the button must answer with a message alone, without opening
                // the acquisition dialog.
                ScriptedDialogs vide;
                vide.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("SELECTIO"), 8));
                r->Bouton_Incorporer->click();
            }
            choisir(r, fichiers);
            {
                ScriptedDialogs acquisition;
                // The first acquisition is accepted and the second cancelled, then No answers the
                // question about going on. Nothing is queued for the third file, since the run
                // stops before it.
                Dialogue(acquisition, true);
                Dialogue(acquisition, false);
                acquisition.expectMessage(Answer::No);
                r->Bouton_Incorporer->click();
                EXPECT_FALSE(acquisition.pending());
            }
            // Taking p1 away leaves p2 and p3 at rows 0 and 1, both still selected.
            EXPECT_EQ(liste(r), fichiers.mid(1));
            EXPECT_TRUE(r->LI->item(0)->isSelected() && r->LI->item(1)->isSelected());
        },
        d);
    // Only cards with a source are read, as the comparison also drops Null values. Exactly one row
    // must remain, so the cancelled file left no card behind.
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select * from [Photos] where [stock$Source] <> ''"),
        db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("stock$Source")).toString(), fichiers[0]);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

// Supprimer: Yes then Cancel deletes the first only; a listed link goes,
// never its target; a file that cannot be deleted keeps its entry.
TEST_F(RechercheImagesTest, SupprimerDeletesTheListedEntriesAnswered) {
    const QString a = image(QStringLiteral("d/a.jpg"));
    const QString b = image(QStringLiteral("d/b.jpg"));
    // The target lies outside the searched folder "d", so the list shows the link and not the file
    // it leads to.
    const QString cible = image(QStringLiteral("cible/t.jpg"));
    const QString lien = racine + QStringLiteral("d/c.jpg");
    ASSERT_TRUE(QFile::link(cible, lien));
    const QString bloque = image(QStringLiteral("ro/z.jpg"));
    ScriptedDialogs d;
    chercher(
        racine + QStringLiteral("d"),
        [&](RechercheImages* r) {
            ASSERT_EQ(liste(r), (QStringList{a, b, lien}));
            {
                ScriptedDialogs q;
                choisir(r, {a, b});
                q.expectMessage(Answer::Yes, a);
                // Cancel keeps b, the file it was asked about, and its entry in the list.
                q.expectMessage(Answer::Cancel, b);
                r->Bouton_Supprimer->click();
                EXPECT_EQ(q.messages().front().defaultButton, 2);
            }
            EXPECT_FALSE(QFile::exists(a));
            EXPECT_TRUE(QFile::exists(b));
            EXPECT_EQ(liste(r), (QStringList{b, lien}));
            {
                ScriptedDialogs q;
                choisir(r, {lien});
                q.expectMessage(Answer::Yes);
                r->Bouton_Supprimer->click();
            }
            // isSymLink looks at the link itself. QFile::exists follows it, and would also return
            // false for a link left behind with its target gone.
            EXPECT_FALSE(QFileInfo(lien).isSymLink());
            EXPECT_TRUE(QFile::exists(cible));
            EXPECT_EQ(liste(r), (QStringList{b}));
            {
                ScriptedDialogs q;
                r->LI->clearSelection();
                q.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("SELECTIO"), 8));
                r->Bouton_Supprimer->click();
            }
        },
        d);
    // An entry that cannot be deleted (it became a folder meanwhile) stays.
    ScriptedDialogs e;
    chercher(
        racine + QStringLiteral("ro"),
        [&](RechercheImages* r) {
            ASSERT_EQ(liste(r), (QStringList{bloque}));
            // The swap is made after the list was filled, so the entry is out of date. The
            // subfolder keeps the new folder from being empty, so removing it as an empty folder
            // would fail too.
            ASSERT_TRUE(QFile::remove(bloque));
            ASSERT_TRUE(QDir().mkpath(bloque + QStringLiteral("/dedans")));
            choisir(r, {bloque});
            ScriptedDialogs q;
            q.expectMessage(Answer::Yes);
            r->Bouton_Supprimer->click();
            EXPECT_EQ(liste(r), (QStringList{bloque}));
        },
        e);
    EXPECT_TRUE(QFileInfo(bloque).isDir());
}

}  // namespace
