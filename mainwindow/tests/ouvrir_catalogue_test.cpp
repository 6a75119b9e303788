/*
 * Exercises the catalogue chooser and what follows from its answer: opening, refreshing and
 * closing a catalogue in the main window. Each test calls demarrer first and creates its
 * catalogues before building the dialog, which reads the database in its constructor. Some tests
 * build the dialog directly; others go through the menu command with a scripted answer. Results
 * pass through globals such as Choix_Catalogue_Valide, Catalogue_Courant, Mode_Selection and
 * Nb_Selection, so the tests set and read these beside the widgets.
 */
#include <QDate>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSet>
#include <algorithm>

#include "core/barres.h"
#include "core/creation_catalogue.h"
#include "core/langue.h"
#include "core/ouvrir_catalogue.h"
#include "core/regional.h"
#include "core/registre.h"
#include "core/session_catalogue.h"
#include "core/textes.h"
#include "core/titre_edition.h"
#include "mainwindow/commandes_ouvrir.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/tests/session_fixture.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "search/aides_remplissage.h"
#include "views/ensemble.h"
#include "views/vue.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

class OuvrirCatalogueTest : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The bars' state, the dialog's title and its answer are globals; a value left by an
        // earlier test would look like a result of this one.
        Reinitialiser_Barres();
        Titre_Dialogue_Catalogue.clear();
        Choix_Catalogue_Valide = false;
        // The program looks for these pictures in its own folder, so they are copied there before
        // a dialog can ask for them.
        for (const char* image : {"verrou", "pasimage", "lostimagette", "vemlogo"}) {
            QFile::copy(
                testsupport::resourcesDir() + QLatin1Char('/') + QLatin1String(image),
                platform::folders::join(platform::folders::programDir(), QLatin1String(image)));
        }
    }

    QString panneau(const char* cle) const { return f.Panneau(QLatin1String(cle))->text(); }

    // Reads the registry afresh from the database instead of trusting the dialog's fields. A
    // missing row gives "<no row>", which keeps it apart from a row whose column is empty.
    static QString registre(const QString& catalogue, const QString& colonne) {
        db::Recordset rs = Ouvrir_Ligne_Registre(catalogue, db::RecordsetType::Snapshot);
        return rs.eof() ? QStringLiteral("<no row>") : Texte_Non_Nul(rs.field(colonne));
    }
};

TEST_F(OuvrirCatalogueTest, ListsOnlyTheCardTablesWithTheirCountsAndTotals) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 3, 0, QStringLiteral("Vacances"));
    creerCatalogue(QStringLiteral("Timbres"), 0);
    // Neither a value list nor the registry or the administrators' table is a
    // catalogue.
    Base_Courante.execute(QStringLiteral("create table [liste$Pays] ([Valeur] text(50))"));
    Titre_Dialogue_Catalogue = QStringLiteral("Choix");

    // The constructor fills the list and the labels, so the title and the tables have to be in
    // place before this line.
    Ouvrir_catalogue d;
    QStringList noms;
    for (int i = 0; i < d.Liste_catalogue->count(); ++i) noms << d.Liste_catalogue->item(i)->text();
    // Sorted here so that the test does not depend on the order of the list.
    noms.sort();
    EXPECT_EQ(noms, QStringList({QStringLiteral("Photos"), QStringLiteral("Timbres")}));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ORVANTEL - Choix"));
    EXPECT_EQ(d.Label6->text(), Texte_Langue_Param(QStringLiteral("LISTCATA"), 6, Chemin_Base));
    // 3 cards in Photos and 0 in Timbres.
    EXPECT_EQ(Total_Fiches, 3);
    EXPECT_EQ(d.Label7->text(), QStringLiteral("3 ") + Texte_Langue(QStringLiteral("LISTCATA"), 8) +
                                    QStringLiteral("       2 ") +
                                    Texte_Langue(QStringLiteral("LISTCATA"), 1));

    // The chosen entry shows its count, dates, description and folder.
    d.Liste_catalogue->setCurrentItem(
        d.Liste_catalogue->findItems(QStringLiteral("Photos"), Qt::MatchExactly).first());
    EXPECT_EQ(d.NbFiches->text(), QStringLiteral("3 "));
    EXPECT_EQ(d.description_catalogue->text(), QStringLiteral("Vacances"));
    EXPECT_TRUE(
        d.Text1->text().contains(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)))
        << d.Text1->text().toStdString();
    // Shown without a final slash, whereas Dossier_Stockage carries one once the catalogue is
    // open.
    EXPECT_EQ(d.RepStock->text(),
              platform::folders::join(platform::folders::programDir(), QStringLiteral("Photos")));
    EXPECT_TRUE(d.bouton_ok->isEnabled());
}

// Dates read as the user's regional settings write them; a system without
// any (C) takes the program language's.
TEST_F(OuvrirCatalogueTest, DatesFollowTheRegionalSettings) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 1);
    struct Cas {
        QLocale systeme;
        int langue;
        const char* date;
    };
    // The first two rows have a real regional setting, which decides the form whatever Langue
    // holds. The third has the C locale, so Langue 2 decides and gives dd.MM.yy. Single-digit days
    // and months show the difference: they are padded with a zero in the first and third rows, not
    // in the second.
    const Cas cas[] = {{QLocale(QLocale::French, QLocale::France), 3, "dd/MM/yyyy"},
                       {QLocale(QLocale::English, QLocale::UnitedStates), 1, "M/d/yy"},
                       {QLocale::c(), 2, "dd.MM.yy"}};
    for (const Cas& c : cas) {
        // The address is that of a row in cas, which outlives the loop; the null after the loop
        // ends the replacement before the array goes.
        Remplacer_Locale_Systeme(&c.systeme);
        Langue = c.langue;
        Ouvrir_catalogue d;
        const QString attendu = QDate::currentDate().toString(QString::fromLatin1(c.date));
        // The space on each side pins the whole date, so extra digits before or after it would
        // fail.
        EXPECT_TRUE(d.Text1->text().startsWith(QLatin1Char(' ') + attendu + QLatin1Char(' ')))
            << d.Text1->text().toStdString() << " / " << c.date;
    }
    Remplacer_Locale_Systeme(nullptr);
}

TEST_F(OuvrirCatalogueTest, TheOpenCatalogueIsLeftOutButCounted) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 2);
    creerCatalogue(QStringLiteral("Timbres"), 5);
    Catalogue_Ouvert = true;
    // In capitals while the table is "Photos": leaving out the open catalogue must ignore case.
    Catalogue_Courant = QStringLiteral("PHOTOS");
    {
        Ouvrir_catalogue d;
        ASSERT_EQ(d.Liste_catalogue->count(), 1);
        EXPECT_EQ(d.Liste_catalogue->item(0)->text(), QStringLiteral("Timbres"));
        // 2 + 5: the open catalogue's cards stay in the total, as the catalogue itself does in the
        // count of 2, although only Timbres is listed.
        EXPECT_EQ(Total_Fiches, 7);
        EXPECT_TRUE(d.Label7->text().contains(QStringLiteral("       2 ")));
    }
    // Its only catalogue open: nothing to choose, only Cancel.
    Base_Courante.deleteTable(QStringLiteral("Timbres"));
    // A second dialog is needed, because the first read its list before the table was deleted.
    Ouvrir_catalogue d;
    EXPECT_EQ(d.Liste_catalogue->count(), 0);
    EXPECT_FALSE(d.bouton_ok->isEnabled());
    EXPECT_FALSE(d.Liste_catalogue->isEnabled());
    EXPECT_FALSE(d.description_catalogue->isEnabled());
    EXPECT_TRUE(d.Label1->text().isEmpty());
}

TEST_F(OuvrirCatalogueTest, PreviewShowsTheLockTheMissingThumbnailOrNothing) {
    demarrer();
    creerCatalogue(QStringLiteral("Verrouille"), 1, 0, {}, 3, QStringLiteral("/absent/I1.jpg"));
    creerCatalogue(QStringLiteral("Vide"), 0);
    creerCatalogue(QStringLiteral("Sans"), 1);
    Ouvrir_catalogue d;
    auto choisir = [&d](const char* nom) {
        d.Liste_catalogue->setCurrentItem(
            d.Liste_catalogue->findItems(QLatin1String(nom), Qt::MatchExactly).first());
    };
    // Loads the same picture through the same class, which gives a width to compare with instead
    // of a fixed number.
    platform::imaging::PictureBox attendu;
    choisir("Verrouille");
    ASSERT_TRUE(attendu.loadFile(
        platform::folders::join(platform::folders::programDir(), QStringLiteral("verrou"))));
    ASSERT_TRUE(d.Gear1->hasPicture());
    EXPECT_EQ(d.Gear1->picture().width(), attendu.picture().width());
    // Chosen straight after a catalogue with a picture, so the old one must be cleared and not
    // merely left undrawn.
    choisir("Vide");
    EXPECT_FALSE(d.Gear1->hasPicture());
    choisir("Sans");
    ASSERT_TRUE(d.Gear1->hasPicture());
    // Unticking clears it; ticking draws it again.
    d.PreviewCheck->click();
    EXPECT_FALSE(d.Gear1->hasPicture());
    d.PreviewCheck->click();
    EXPECT_TRUE(d.Gear1->hasPicture());
}

// The preview sits in its frame from the start, empty, and no control covers
// another, on an empty database as on one with catalogues; the fixed captions
// fit their controls in every language.
TEST_F(OuvrirCatalogueTest, NoControlCoversAnotherAndTheCaptionsFit) {
    demarrer();
    // The empty database has to come first: the catalogue made in the second pass stays for all
    // three languages.
    for (bool vide : {true, false}) {
        if (!vide) creerCatalogue(QStringLiteral("Photos"), 2);
        for (int langue : {1, 2, 3}) {
            Langue = langue;
            Ouvrir_catalogue d;
            SCOPED_TRACE(testing::Message() << "vide " << vide << ", langue " << langue);
            EXPECT_EQ(d.Gear1->hasPicture(), !vide);
            // The inside of the frame: a frame 2 pixels wide takes 2 from each side, so 4 from the
            // width and 4 from the height.
            const QRect dedans =
                d.cadre->geometry().marginsRemoved(QMargins(1, 1, 1, 1) * d.cadre->frameWidth());
            EXPECT_EQ(d.Gear1->geometry(), dedans);

            QList<QWidget*> controles;
            for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // The dialog is not shown, so isVisible would be false for every control;
                // isVisibleTo tells which would appear with it. The preview is left out because it
                // lies inside the frame on purpose.
                if (w->isVisibleTo(&d) && w != d.Gear1) controles << w;
            }
            // Keeps the loops below from passing merely because few or no controls were found.
            ASSERT_GE(controles.size(), 18);
            for (qsizetype i = 0; i < controles.size(); ++i) {
                const QWidget* a = controles[i];
                EXPECT_TRUE(d.rect().contains(a->geometry())) << a->objectName().toStdString();
                // Starting at i + 1 takes each pair once: 18 controls make 153 pairs. Controls
                // that touch without sharing a pixel do not count as intersecting.
                for (qsizetype j = i + 1; j < controles.size(); ++j) {
                    const QWidget* b = controles[j];
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " / " << b->objectName().toStdString();
                }
            }
            for (const QLabel* l : {d.Label1, d.Label2, d.Label3, d.Label4, d.Label5, d.Label8}) {
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                    << l->text().toStdString();
            }
            // The size hint covers the tick box as well as its caption, which the text width alone
            // would miss.
            EXPECT_LE(d.PreviewCheck->sizeHint().width(), d.PreviewCheck->width());
        }
    }
    // Langue is a global and would carry over into later tests.
    Langue = 1;
}

// The dialog on an empty database and on one with a catalogue, grabbed to PNGs
// (in the folder named by ORVANTEL_CAPTURE when set); the second shows the
// first card's picture in the frame.
TEST_F(OuvrirCatalogueTest, GrabsOfTheDialogGoToPngs) {
    demarrer();
    const QString dossier = qEnvironmentVariable("ORVANTEL_CAPTURE", folders.root());
    for (const char* nom : {"ouvrir_catalogue_vide.png", "ouvrir_catalogue.png"}) {
        // The empty case is first in the list, since the catalogue created for the second stays in
        // the database.
        const bool vide = QLatin1String(nom) == QLatin1String("ouvrir_catalogue_vide.png");
        if (!vide) creerCatalogue(QStringLiteral("Photos"), 2);
        Titre_Dialogue_Catalogue = Texte_Langue(QStringLiteral("LISTCATA"), 20);
        Ouvrir_catalogue d;
        d.show();
        QCoreApplication::processEvents();
        const QImage image = d.grab().toImage();
        const QString chemin = dossier + QLatin1Char('/') + QLatin1String(nom);
        ASSERT_TRUE(image.save(chemin));
        // Read back from the disk, so the checks below apply to the file written and not to the
        // image in memory.
        const QImage relue(chemin);
        EXPECT_EQ(relue.size(), d.size());
        const QImage apercu = relue.copy(d.Gear1->geometry());
        // Every fourth pixel each way is enough to tell the cases apart: an empty frame may give
        // at most two colours, a picture must give more.
        QSet<QRgb> couleurs;
        for (int y = 0; y < apercu.height(); y += 4) {
            for (int x = 0; x < apercu.width(); x += 4) couleurs.insert(apercu.pixel(x, y));
        }
        EXPECT_EQ(couleurs.size() > 2, !vide) << nom;
        d.Bouton_annuler->click();
    }
}

TEST_F(OuvrirCatalogueTest, DescriptionIsStoredWhenChangedAndEscapePutsItBack) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 1, 0, QStringLiteral("avant"));
    Ouvrir_catalogue d;
    d.description_catalogue->setText(QStringLiteral("tapé"));
    // The handler answers false for Escape and Return, which it deals with itself, and true for an
    // ordinary key such as A.
    EXPECT_FALSE(d.description_catalogue_KeyPress(Qt::Key_Escape));
    EXPECT_EQ(d.description_catalogue->text(), QStringLiteral("avant"));
    EXPECT_FALSE(d.description_catalogue_KeyPress(Qt::Key_Return));
    EXPECT_TRUE(d.description_catalogue_KeyPress(Qt::Key_A));

    d.description_catalogue->setText(QStringLiteral("  après  "));
    // Called directly because the dialog is not shown and gets no focus events. The text is stored
    // without its outer spaces.
    d.description_catalogue_LostFocus();
    EXPECT_EQ(registre(QStringLiteral("Photos"), QStringLiteral("Description")),
              QStringLiteral("après"));
    // Escape now brings back what was stored last.
    d.description_catalogue->setText(QStringLiteral("encore"));
    d.description_catalogue_KeyPress(Qt::Key_Escape);
    EXPECT_EQ(d.description_catalogue->text(), QStringLiteral("après"));

    // Where data may not change, nothing is written.
    Modification_Autorisee = false;
    // The text differs from the stored one, so an unguarded save on leaving would show up in the
    // registry.
    d.description_catalogue->setText(QStringLiteral("lecture seule"));
    d.Bouton_annuler->click();
    EXPECT_EQ(registre(QStringLiteral("Photos"), QStringLiteral("Description")),
              QStringLiteral("après"));
    EXPECT_FALSE(Choix_Catalogue_Valide);
}

TEST_F(OuvrirCatalogueTest, ACatalogueWithoutRegistryRowIsListedAndNothingIsStoredForIt) {
    demarrer();
    creerCatalogue(QStringLiteral("Orphelin"), 1);
    // Only the registry row goes; the card table stays, and it is the table that puts a catalogue
    // in the list.
    Base_Courante.execute(QStringLiteral("delete from [20vetrask]"));
    Ouvrir_catalogue d;
    ASSERT_EQ(d.Liste_catalogue->count(), 1);
    EXPECT_TRUE(d.description_catalogue->text().isEmpty());
    EXPECT_TRUE(d.RepStock->text().isEmpty());
    d.description_catalogue->setText(QStringLiteral("perdue"));
    d.description_catalogue_LostFocus();
    // Leaving the field must not create the missing row either.
    EXPECT_EQ(registre(QStringLiteral("Orphelin"), QStringLiteral("Description")),
              QStringLiteral("<no row>"));
    // Double-click ends like OK.
    d.Liste_catalogue_DblClick();
    EXPECT_TRUE(Choix_Catalogue_Valide);
    // No entry was selected by the test: the dialog makes one current by itself, and the
    // double-click takes that one.
    EXPECT_EQ(Catalogue_Choisi, QStringLiteral("Orphelin"));
}

TEST_F(OuvrirCatalogueTest, OpenWithCardsLoadsTheViewAndWritesCaptionAndPanels) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 4, 1);
    // Type_Vue decides which view the opening loads: with 1 it is Vue_Chargee[1] and Forme_Vue(1)
    // that must answer below.
    Type_Vue = 1;
    Fiche_Double = true;
    ScriptedDialogs dialogues;
    ouvrir(dialogues, QStringLiteral("Photos"));

    EXPECT_TRUE(Catalogue_Ouvert);
    EXPECT_EQ(Catalogue_Courant, QStringLiteral("Photos"));
    EXPECT_EQ(Nb_Fiches, 4);
    EXPECT_EQ(Nb_Marquees, 1);
    EXPECT_EQ(Nb_Selection, 4);
    EXPECT_EQ(Mode_Selection, 0);
    // The typed card shows the first card and keeps its place.
    EXPECT_EQ(Fiche_Courante, 1);
    EXPECT_EQ(Fiche_Cible, 1);
    EXPECT_TRUE(Base_Paniers.isOpen());
    EXPECT_TRUE(Vue_Chargee[1]);
    ASSERT_NE(Forme_Vue(1), nullptr);
    ASSERT_EQ(f.Zone_Mdi->subWindowList().size(), 1);
    // Shown maximised with no control box, bearing the program's icon.
    const QMdiSubWindow* fille = f.Zone_Mdi->subWindowList().first();
    EXPECT_TRUE(fille->isMaximized());
    EXPECT_TRUE(fille->windowFlags().testFlag(Qt::FramelessWindowHint));
    // A maximised MDI child normally lends its system menu and window buttons to the main menu
    // bar. Neither may appear here, hence this check and the one on the bar's corner.
    EXPECT_EQ(fille->systemMenu(), nullptr);
    EXPECT_EQ(f.menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
    ASSERT_FALSE(Icone_Programme().isNull());
    // QIcon has no equality operator, so both icons are drawn at 16 pixels and their images
    // compared.
    EXPECT_EQ(fille->windowIcon().pixmap(16).toImage(), Icone_Programme().pixmap(16).toImage());
    // 2 stands for a catalogue open with cards; the tests without cards expect 1.
    EXPECT_EQ(Etat_Catalogue, 2);
    EXPECT_FALSE(f.MC_OUVRIR->isEnabled());
    EXPECT_TRUE(f.MC_FERMER->isEnabled());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.Toolsbar->isVisibleTo(&f));
    EXPECT_TRUE(f.StatusBarre->isVisibleTo(&f));
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("ORVANTEL [") + Texte_Langue(QStringLiteral("TOOLBAR"), 3) + "]");
    EXPECT_EQ(panneau("catalogue"), QStringLiteral("  Photos  "));
    EXPECT_EQ(panneau("ensemble"), QStringLiteral("  4 / 4  "));
    EXPECT_EQ(panneau("set"), Texte_Langue(QStringLiteral("MENU_AFFICHAGE"), 14));
    // The final slash is part of the value.
    EXPECT_EQ(Dossier_Stockage,
              platform::folders::join(platform::folders::programDir(), QStringLiteral("Photos/")));
    EXPECT_TRUE(Separateurs_Places());
    const QList<QAction*> actions = f.Toolsbar->actions();
    // A widget in a toolbar is reached through its action, and it is the action's visibility that
    // shows or hides it; so the search is by widget name but the check is made on the action.
    const auto espace = std::find_if(actions.begin(), actions.end(), [this](QAction* a) {
        const QWidget* w = f.Toolsbar->widgetForAction(a);
        return w && w->objectName() == QStringLiteral("EspaceSources");
    });
    ASSERT_NE(espace, actions.end());
    EXPECT_TRUE((*espace)->isVisible());

    // Close, then open another: all cards whatever set was shown.
    Mode_Selection = 1;
    f.MC_FERMER->trigger();
    EXPECT_FALSE(Catalogue_Ouvert);
    EXPECT_FALSE(Vue_Chargee[1]);
    EXPECT_EQ(Forme_Vue(1), nullptr);
    EXPECT_FALSE(Base_Paniers.isOpen());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVANTEL"));
    // The name survives the closing, so Catalogue_Ouvert and not an empty name tells whether a
    // catalogue is open.
    EXPECT_EQ(Catalogue_Courant, QStringLiteral("Photos"));
    creerCatalogue(QStringLiteral("Timbres"), 2);
    Type_Vue = 4;
    ouvrir(dialogues, QStringLiteral("Timbres"));
    // Mode_Selection was set to 1 before the closing, so this 0 comes from the new opening.
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_TRUE(Vue_Chargee[4]);
    EXPECT_EQ(panneau("ensemble"), QStringLiteral("  2 / 2  "));
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("ORVANTEL [") + Texte_Langue(QStringLiteral("TOOLBAR"), 6) + "]");
    f.MC_FERMER->trigger();
}

TEST_F(OuvrirCatalogueTest, OpenWithoutCardsShowsTheMessageAndOnlyTheBars) {
    demarrer();
    creerCatalogue(QStringLiteral("Vide"), 0);
    Type_Vue = 1;
    ScriptedDialogs dialogues;
    ouvrir(dialogues, QStringLiteral("Vide"), true);
    // The opening itself moves Type_Vue from 1 to 3 when there are no cards, yet loads no view of
    // that type.
    EXPECT_EQ(Type_Vue, 3);
    EXPECT_EQ(Nb_Selection, 0);
    EXPECT_FALSE(Vue_Chargee[3]);
    EXPECT_TRUE(f.Zone_Mdi->subWindowList().isEmpty());
    EXPECT_EQ(Etat_Catalogue, 1);
    EXPECT_TRUE(f.Toolsbar->isVisibleTo(&f));
    EXPECT_EQ(panneau("ensemble"), QStringLiteral("  0 / 0  "));
    // The caption follows the new Type_Vue. In the cases tested the text number is the type plus
    // 2: type 1 reads text 3, type 3 text 5 and type 4 text 6.
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("ORVANTEL [") + Texte_Langue(QStringLiteral("TOOLBAR"), 5) + "]");
    f.MC_FERMER->trigger();
}

TEST_F(OuvrirCatalogueTest, CancelChangesNothing) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 1);
    ScriptedDialogs dialogues;
    // No name means that the dialog is cancelled.
    ouvrir(dialogues, std::nullopt);
    EXPECT_FALSE(Catalogue_Ouvert);
    EXPECT_TRUE(Catalogue_Courant.isEmpty());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(f.MC_OUVRIR->isEnabled());
    EXPECT_FALSE(f.Toolsbar->isVisibleTo(&f));
}

// Names that a query text would take for its own syntax still open, count
// and close.
TEST_F(OuvrirCatalogueTest, NamesWithApostropheOrBracketWorkEndToEnd) {
    demarrer();
    // In a query an apostrophe ends a quoted text and a closing bracket ends a bracketed name, so
    // each name breaks one kind of unescaped use: as a value or as a table name.
    for (const QString& nom : {QStringLiteral("l'été"), QStringLiteral("a]b")}) {
        SCOPED_TRACE(nom.toStdString());
        creerCatalogue(nom, 3, 2, QStringLiteral("d'") + nom);
        Type_Vue = 3;
        ScriptedDialogs dialogues;
        // Scripted by hand because the dialog's fields have to be read and changed before OK. The
        // lambda holds nom by reference, which is sound as it runs inside MC_OUVRIR_Click, within
        // the same pass of the loop.
        dialogues.expectModal([&nom](QWidget* w) {
            auto* d = dynamic_cast<Ouvrir_catalogue*>(w);
            const auto trouves = d->Liste_catalogue->findItems(nom, Qt::MatchExactly);
            ASSERT_EQ(trouves.size(), 1);
            d->Liste_catalogue->setCurrentItem(trouves.first());
            EXPECT_EQ(d->NbFiches->text(), QStringLiteral("3 "));
            EXPECT_EQ(d->description_catalogue->text(), QStringLiteral("d'") + nom);
            // Followed by OK with no call to the lost-focus handler: accepting the dialog has to
            // store the description too.
            d->description_catalogue->setText(QStringLiteral("nouvelle"));
            d->bouton_ok->click();
        });
        MC_OUVRIR_Click(f);
        EXPECT_EQ(registre(nom, QStringLiteral("Description")), QStringLiteral("nouvelle"));
        EXPECT_EQ(Catalogue_Courant, nom);
        EXPECT_EQ(Nb_Fiches, 3);
        EXPECT_EQ(Nb_Marquees, 2);
        EXPECT_TRUE(Vue_Chargee[3]);
        EXPECT_EQ(panneau("catalogue"), QStringLiteral("  ") + nom + QStringLiteral("  "));
        EXPECT_FALSE(Dossier_Stockage.isEmpty());
        // Stored as given, two final spaces included.
        Sauver_Tri(QStringLiteral("[Titre] DESC,[stock$cpt] ASC  "), nom);
        EXPECT_EQ(registre(nom, QStringLiteral("Tri")),
                  QStringLiteral("[Titre] DESC,[stock$cpt] ASC  "));
        f.MC_FERMER->trigger();
        EXPECT_FALSE(Catalogue_Ouvert);
        EXPECT_FALSE(Vue_Chargee[3]);
    }
}

TEST_F(OuvrirCatalogueTest, TheStoredSortKeepsOnlyFieldsOfTheCardTable) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 2);
    // Written before the opening, which is when the sort is read and filtered. "[Absent] ASC "
    // goes with its comma, and the other two terms keep their order, directions and final spaces.
    Sauver_Tri(QStringLiteral("[Titre] DESC,[Absent] ASC ,[stock$cpt] ASC  "),
               QStringLiteral("Photos"));
    ScriptedDialogs dialogues;
    ouvrir(dialogues, QStringLiteral("Photos"));
    EXPECT_EQ(Tri_Courant, QStringLiteral("[Titre] DESC,[stock$cpt] ASC  "));
    f.MC_FERMER->trigger();
}

TEST_F(OuvrirCatalogueTest, RefreshFallsBackToAllCardsAndUnloadsTheViewWithoutCards) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 2, 1);
    Type_Vue = 4;
    ScriptedDialogs dialogues;
    ouvrir(dialogues, QStringLiteral("Photos"));
    Mode_Selection = 1;
    // Changing Mode_Selection does nothing by itself; Rafraichir_Vue applies it and recounts. One
    // of the two cards is marked, so the selection is 1.
    Rafraichir_Vue();
    EXPECT_EQ(Mode_Selection, 1);
    EXPECT_EQ(Nb_Selection, 1);
    EXPECT_EQ(panneau("set"), Texte_Langue(QStringLiteral("MENU_AFFICHAGE"), 15));

    // The last marked card unmarked: back to all cards without a message.
    Base_Courante.execute(QStringLiteral("update [Photos] set [stock$mark] = false"));
    // The query went round the program, so its count of marked cards has to be brought into line
    // by hand before the refresh.
    Nb_Marquees = 0;
    Rafraichir_Vue();
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Nb_Selection, 2);
    EXPECT_TRUE(f.Bouton(QStringLiteral("touteson"))->isVisible());

    // An empty basket counts as empty too.
    Mode_Selection = 3;
    // No card was put in a basket, so this set is empty although the catalogue has two cards.
    Rafraichir_Vue();
    EXPECT_EQ(Mode_Selection, 0);

    // The last card deleted: the view goes, the counts are 0.
    Base_Courante.execute(QStringLiteral("delete from [Photos]"));
    // Set by hand again after a direct query. With no card left there is no wider set to fall back
    // to, so the view is unloaded while the catalogue stays open.
    Nb_Fiches = 0;
    Rafraichir_Vue();
    EXPECT_EQ(Nb_Selection, 0);
    EXPECT_FALSE(Vue_Chargee[4]);
    EXPECT_TRUE(f.Zone_Mdi->subWindowList().isEmpty());
    EXPECT_EQ(panneau("ensemble"), QStringLiteral("  0 / 0  "));
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(Etat_Catalogue, 1);
    f.MC_FERMER->trigger();
}

TEST_F(OuvrirCatalogueTest, EndOfTheSetOffersAllCardsOutsideTheSetOfAllCards) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 3, 1);
    Type_Vue = 4;
    ScriptedDialogs dialogues;
    ouvrir(dialogues, QStringLiteral("Photos"));
    const QString fin = Texte_Langue(QStringLiteral("FICHETYP"), 4) + QLatin1Char(' ');

    // Announced before the call, since the message is modal and is answered while the call runs.
    // With all cards already shown there is nothing more to offer, hence the single OK button.
    dialogues.expectMessage(Answer::Ok, fin + QStringLiteral("toutes"));
    Proposer_Toutes_Fiches(QStringLiteral("toutes"));
    EXPECT_EQ(dialogues.messages().back().buttons, platform::forms::Buttons::Ok);

    Mode_Selection = 1;
    Rafraichir_Vue();
    const QString question =
        fin + QStringLiteral("marquées") + Texte_Langue(QStringLiteral("FICHETYP"), 2);
    // No must leave the set as it is; the same question answered with Yes then goes from the 1
    // marked card to all 3.
    dialogues.expectMessage(Answer::No, question);
    Proposer_Toutes_Fiches(QStringLiteral("marquées"));
    EXPECT_EQ(dialogues.messages().back().buttons, platform::forms::Buttons::YesNo);
    EXPECT_EQ(Mode_Selection, 1);
    dialogues.expectMessage(Answer::Yes, question);
    Proposer_Toutes_Fiches(QStringLiteral("marquées"));
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Nb_Selection, 3);
    f.MC_FERMER->trigger();
}

TEST_F(OuvrirCatalogueTest, SeparatorsAreAddedOnceAndNeverWithoutEditing) {
    demarrer();
    f.resize(1200, 600);
    f.show();
    creerCatalogue(QStringLiteral("Vide"), 0);
    ScriptedDialogs dialogues;
    ouvrir(dialogues, QStringLiteral("Vide"), true);
    // Taken after the first opening, when the separators are already in, so the second opening
    // must leave exactly this number.
    const auto apres_un = f.Toolsbar->actions().size();
    f.MC_FERMER->trigger();
    ouvrir(dialogues, QStringLiteral("Vide"), true);
    EXPECT_EQ(f.Toolsbar->actions().size(), apres_un);
    f.MC_FERMER->trigger();

    // Forgets the separators placed by the openings above; otherwise the last check could not tell
    // an old placement from a new one.
    Reinitialiser_Barres();
    Modification_Autorisee = false;
    Afficher_Barres();
    EXPECT_FALSE(Separateurs_Places());
}

}  // namespace
