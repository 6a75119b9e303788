#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "core/plan_paniers.h"

#include "baskets/glisser.h"
#include "cards/modele.h"
#include "core/edition.h"
#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/orvantel.h"
#include "platform/profile/profile.h"
#include "views/tests/mosaique_fixture.h"
#include "views/vue.h"

namespace {

using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

template <class Condition>
bool attendre(Condition condition, int ms) {
    QElapsedTimer chrono;
    chrono.start();
    while (!condition() && chrono.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condition();
}

TEST(MosaiqueGeometrie, CellsOfAPageAreaInTwips) {
    // 1,200 x 900 twips, format 2, name boxes 228 high, frames of 1 pixel.
    const auto cellules = Calculer_Mosaique(2, 1200, 900, 228, 1, 15, 15);
    ASSERT_EQ(cellules.size(), 9u);
    EXPECT_EQ(cellules[0].cadre, QRect(8, 231, 384, 142));
    // Cell 4 is the middle one: one cell width and height further.
    EXPECT_EQ(cellules[4].cadre, QRect(408, 379, 384, 142));
    EXPECT_EQ(cellules[8].cadre.topLeft(), QPoint(808, 527));
    // Picture inside the border and 25 twips in, the name box under it.
    EXPECT_EQ(cellules[4].image,
              QRect(408 + 15 + 25, 379 + 15 + 25, 384 - 30 - 50, 142 - 30 - 50 - 228));
    EXPECT_EQ(cellules[4].nom, QRect(cellules[4].image.left(), cellules[4].image.bottom() + 1,
                                     cellules[4].image.width(), 228));
    // Halves go to the even twip: 7,350 / 7 columns = 1,050; 1,050 / 50 = 21.
    const auto grand = Calculer_Mosaique(11, 7350, 7456, 228, 0, 15, 15);
    ASSERT_EQ(grand.size(), 49u);
    EXPECT_EQ(grand[48].cadre, QRect(21 + 6 * 1050, 228 + 20 + 6 * 1000, 1008, 960));
    // Formats outside 0 to 11 are format 2.
    for (int f : {-1, 12, 99}) {
        EXPECT_EQ(Format_Page(f).imagettes, 9) << f;
        EXPECT_EQ(Calculer_Mosaique(f, 1200, 900, 228, 1, 15, 15)[0].cadre,
                  QRect(8, 231, 384, 142));
    }
    EXPECT_EQ(Format_Page(0).imagettes, 4);
    EXPECT_EQ(Format_Page(11).colonnes, 7);
    EXPECT_EQ(Format_Page(8).lignes, 5);
}

TEST_F(MosaiqueTest, PositioningAndPagingByCode) {
    const auto refs = Fiches(100);
    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    ASSERT_EQ(Nb_Selection, 100);
    enum Issue { Page, A, B };
    const struct {
        int cible;  // Fiche_Cible before positioning
        int f;      // page start after positioning
        int code;
        Issue issue;
        int nouvelle;  // page start after the command
    } cas[] = {
        {-1, 1, 0, A, 1},      {1, 1, 1, A, 1},       {1, 1, 2, A, 1},       {100, 92, 3, B, 92},
        {100, 92, 4, B, 92},   {100, 92, 5, B, 92},   {92, 92, 0, Page, 1},  {89, 89, 4, Page, 92},
        {2, 2, 2, Page, 1},    {50, 50, 1, Page, 41}, {5, 5, 1, Page, 1},    {50, 50, 2, Page, 47},
        {50, 50, 3, Page, 53}, {90, 90, 3, Page, 92}, {50, 50, 4, Page, 59}, {83, 83, 4, Page, 92},
        {50, 50, 5, Page, 92}, {50, 50, 7, Page, 50}, {0, 1, 4, Page, 10},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.cible << " code " << c.code);
        Fiche_Cible = c.cible;
        Positionner_Mosaique();
        EXPECT_EQ(Fiche_Courante, c.f);
        EXPECT_EQ(Titre_Courant(), QString::number(c.f));
        {
            ScriptedDialogs dialogues;
            if (c.issue == A) {
                dialogues.expectMessage(Answer::Ok,
                                        QStringLiteral("Début de la sélection (toutes"));
            } else if (c.issue == B) {
                dialogues.expectMessage(Answer::Ok, QStringLiteral("Fin de la sélection (toutes"));
            }
            Defiler_Mosaique(c.code);
        }
        EXPECT_EQ(Fiche_Courante, c.nouvelle);
        EXPECT_EQ(Titre_Courant(), QString::number(c.nouvelle));
        if (c.issue == Page && c.code <= 5) {
            EXPECT_EQ(Fiche_Cible, c.nouvelle);
            for (int i = 0; i < 9; ++i) {
                EXPECT_EQ(Ref_Cellule(vue, i), refs[c.nouvelle - 1 + i]) << i;
            }
        }
    }
}

TEST_F(MosaiqueTest, ASetShorterThanAPageStartsAtItsFirstCardAndOffersAllCards) {
    const auto refs = Fiches(8);
    Base_Courante.execute(
        QStringLiteral("update [Photos] set stock$mark = true where "
                       "[Titre] in ('2','4','6','7','8')"));
    Mode_Selection = 1;
    Nb_Marquees = 5;
    Fiche_Cible = 3;
    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(Nb_Selection, 5);
    EXPECT_EQ(Fiche_Courante, 1);
    EXPECT_EQ(Titre_Courant(), QStringLiteral("2"));
    for (int code : {0, 1, 2}) {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok,
                                QStringLiteral("Début de la sélection (fiches marquées)"));
        Defiler_Mosaique(code);
    }
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::No, QStringLiteral("Voulez-vous afficher toutes"));
        Defiler_Mosaique(5);
        EXPECT_EQ(Mode_Selection, 1);
    }
    {
        // Yes shows every card of the catalogue.
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Yes,
                                QStringLiteral("Fin de la sélection (fiches marquées)"));
        Defiler_Mosaique(4);
    }
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Nb_Selection, 8);
    EXPECT_EQ(Ref_Cellule(vue, 7), refs[7]);
}

}  // namespace

namespace {

TEST_F(MosaiqueTest, FillingShowsThumbnailsPlaceholdersIconsAndTags) {
    const QString bonne = Imagette(QStringLiteral("bonne.jpg"));
    const QString perdue = Imagette(QStringLiteral("perdue.jpg"));
    const auto fiche = [this](const Valeurs& v) { return Ajouter_Fiche(v); };
    const QString I = QStringLiteral("stock$imagette"), S = QStringLiteral("stock$Source"),
                  C = QStringLiteral("stock$Cible"), L = QStringLiteral("stock$Label"),
                  P = QStringLiteral("stock$Protection"), T = QStringLiteral("Titre");
    using V = platform::db::Value;
    const int r1 =
        fiche({{T, "1"}, {I, bonne}, {S, "/photos/Vacances/Plage.JPG"}, {C, "/st/a.jpg"}});
    const int r2 = fiche({{T, "2"}, {I, bonne}, {S, "/photos/x.jpg"}, {P, 3}});
    const int r3 = fiche({{T, "3"}, {I, bonne}, {S, "/photos/x.jpg"}, {P, 2}});
    const int r4 = fiche({{T, "4"}, {I, perdue}, {S, "/photos/y.jpg"}});
    const int r5 = fiche({{T, "5"}, {S, "/photos/z.jpg"}});
    const int r6 = fiche({{T, "6"}});
    const int r7 = fiche({{T, "7"}, {S, "/docs/Lettre.DOC"}, {L, "~1"}});
    const int r8 = fiche({{T, "8"}, {I, bonne}, {S, ""}, {C, "/stock/IMG8.jpg"}});
    const int r9 = fiche({{T, "9"}, {S, "/docs/a.xyz"}, {L, "~99"}, {P, V()}});
    const int r10 = fiche({{T, "10"}, {I, bonne}, {S, "/photos/dix.jpg"}});
    Nb_Fiches = 10;
    Etat_Catalogue = 2;
    QFile::remove(perdue);

    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    const struct {
        int ref;
        const char* nom;
        QString chemin;  // after "|"
        bool image;
    } attendu[] = {
        {r1, "Plage.JPG", QStringLiteral("/photos/Vacances/Plage.JPG"), true},
        {r2, "Document Protégé", {}, true},
        {r3, "Document Protégé", {}, true},
        {r4, "File Open Failed", {}, true},
        {r5, "File Open Failed", {}, true},
        {r6, "Pas de document", {}, true},
        {r7, "Lettre.DOC", {}, true},
        {r8, "IMG8.jpg", QStringLiteral("/stock/IMG8.jpg"), true},
        // A Null level is a protected card.
        {r9, "Document Protégé", {}, true},
    };
    // The names as the files are written.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vue->Imagette_accu[i]->tag(),
                  QString::number(attendu[i].ref) + QLatin1Char('|') + attendu[i].chemin);
        EXPECT_EQ(vue->nomimage[i]->text(), QString::fromUtf8(attendu[i].nom));
        EXPECT_EQ(vue->Imagette_accu[i]->hasPicture(), attendu[i].image);
        EXPECT_FALSE(vue->Imagette_accu[i]->isHidden());
        EXPECT_FALSE(vue->Imagette_cadre[i]->isHidden());
    }
    // The placeholders are the pictures beside the program.
    EXPECT_EQ(vue->Imagette_accu[5]->picture().size(),
              platform::imaging::Picture::fromFile(folders.programDir() + "/pasimage").size());
    EXPECT_EQ(Titre_Courant(), QStringLiteral("1"));

    // The page as the user sees it: the thumbnail in the first cell, its
    // name under it. Kept as a PNG beside the test's files.
    const QImage page = vue->FicheMosaiqueFond->grab().toImage();
    const QRect image = vue->Imagette_accu[0]->geometry();
    const QColor centre = page.pixelColor(image.center());
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
    EXPECT_TRUE(page.save(folders.path(QStringLiteral("mosaique.png"))));

    // A type outside the table leaves the picture empty; the filling goes on.
    Base_Courante.execute(
        QStringLiteral("update [Photos] set stock$Protection = 0 where [Titre] = '9'"));
    Defiler_Mosaique(4);
    ASSERT_EQ(Fiche_Courante, 2);
    EXPECT_FALSE(vue->Imagette_accu[7]->hasPicture());
    EXPECT_EQ(vue->nomimage[7]->text(), QStringLiteral("a.xyz"));
    EXPECT_EQ(Ref_Cellule(vue, 8), r10);
    EXPECT_EQ(vue->nomimage[8]->text(), QStringLiteral("dix.jpg"));
    EXPECT_EQ(Titre_Courant(), QStringLiteral("2"));
}

TEST_F(MosaiqueTest, ShortPagesFailingCellsAndSelectionsOverAPageTurn) {
    auto refs = Fiches(5);
    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Ref_Cellule(vue, i), i < 5 ? refs[i] : -1) << i;
        EXPECT_EQ(vue->Imagette_accu[i]->isHidden(), i >= 5) << i;
        EXPECT_EQ(vue->Imagette_cadre[i]->isHidden(), i >= 5) << i;
    }
    EXPECT_EQ(Titre_Courant(), QStringLiteral("1"));
    Charger_Vue(2);

    // A card deleted by another station after the set was read: its cell
    // is left empty, the others are filled and the page stays on its first card.
    Base_Courante.execute(QStringLiteral("delete from [Photos]"));
    refs = Fiches(15);
    vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    Base_Courante.execute(QStringLiteral("delete from [Photos] where [Titre] = '3'"));
    Remplir_Mosaique();
    EXPECT_EQ(Ref_Cellule(vue, 2), refs[2]);  // untouched
    EXPECT_EQ(Ref_Cellule(vue, 3), refs[3]);
    EXPECT_EQ(Ref_Cellule(vue, 8), refs[8]);
    EXPECT_EQ(Titre_Courant(), QStringLiteral("1"));

    // Selections belong to the cells.
    vue->Imagette_accu_MouseDown(0, Qt::LeftButton, Qt::NoModifier);
    vue->Imagette_accu_MouseDown(4, Qt::LeftButton, Qt::NoModifier);
    vue->Imagette_accu_MouseDown(5, Qt::LeftButton, Qt::NoModifier);
    vue->Imagette_accu_MouseDown(5, Qt::LeftButton, Qt::NoModifier);
    Defiler_Mosaique(3);
    ASSERT_EQ(Fiche_Courante, 4);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(vue->Selectionnee(i), i == 0 || i == 4) << i;
    }
    EXPECT_EQ(Ref_Cellule(vue, 0), refs[3]);
}

}  // namespace

namespace {

// Records the drags started instead of running them.
struct Glissers {
    Glissers() {
        ancien = Remplacer_Demarreur_Glisser([this](QWidget*, const QString& nom, bool plusieurs) {
            sources << nom;
            multiples.push_back(plusieurs);
        });
    }
    ~Glissers() { Remplacer_Demarreur_Glisser(ancien); }
    Demarreur_Glisser ancien;
    QStringList sources;
    std::vector<bool> multiples;
};

TEST_F(MosaiqueTest, SelectingDraggingAndOpeningACard) {
    const auto refs = Fiches(40);
    Mode_Selection = 3;  // a basket: the view opens on every card
    Remplir_Panier(1, {refs[0]});
    Fiche_Cible = 19;
    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Nb_Selection, 40);
    ASSERT_EQ(Fiche_Courante, 19);

    Glissers glissers;
    // Nothing selected: the clicked cell's card alone, with the plain cursor.
    vue->Imagette_accu_MouseDown(2, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Refs_Glisser, std::vector<int>{refs[20]});
    EXPECT_EQ(Compte_Glisser, 1);
    EXPECT_EQ(Titre_Courant(), QStringLiteral("19"));
    // Two selected: those two, not the clicked one, with the cursor of several.
    vue->Imagette_accu_MouseDown(6, Qt::LeftButton, Qt::NoModifier);
    vue->Imagette_accu_MouseDown(1, Qt::LeftButton, Qt::NoModifier);
    vue->nomimage_MouseDown(4, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Refs_Glisser, (std::vector<int>{refs[19], refs[24]}));
    EXPECT_EQ(Compte_Glisser, 2);
    // From the page area: the whole set.
    vue->FicheMosaiqueFond_MouseDown(Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Compte_Glisser, 0);
    EXPECT_EQ(glissers.sources,
              (QStringList{"Imagette_accu", "Imagette_accu", "FicheMosaiqueFond"}));
    EXPECT_EQ(glissers.multiples, (std::vector<bool>{false, true, false}));
    // Other buttons drag nothing.
    vue->Imagette_accu_MouseDown(3, Qt::LeftButton, Qt::ShiftModifier);
    vue->Imagette_accu_MouseDown(3, Qt::MiddleButton, Qt::NoModifier);
    EXPECT_EQ(glissers.sources.size(), 3);
    EXPECT_TRUE(vue->Selectionnee(1));

    // Delete unselects all and leaves the record where it was.
    vue->Form_KeyUp(Qt::Key_Delete);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(vue->Selectionnee(i)) << i;
    EXPECT_EQ(Titre_Courant(), QStringLiteral("19"));
    // A plain click on a name box or the page area unselects too.
    vue->Imagette_accu_MouseDown(0, Qt::LeftButton, Qt::NoModifier);
    vue->nomimage_MouseDown(3, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(vue->Selectionnee(0));

    // A double click on cell 4 of the page at card 19 opens card 23 in the
    // predefined card view.
    vue->Imagette_accu_DblClick(4);
    EXPECT_EQ(Fiche_Cible, 23);
    EXPECT_EQ(Type_Vue, 2);
    EXPECT_FALSE(Fiche_Mixte);
    EXPECT_EQ(Forme_Mosaique(), nullptr);
    EXPECT_NE(Forme_Vue(2), nullptr);
}

TEST_F(MosaiqueTest, RightClickOpensTheDocumentsMenuOnThatThumbnail) {
    Orvantel principale;
    Fiches(7);
    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    EXPECT_TRUE(principale.MF_fenetre->menuAction()->isVisible());
    ASSERT_EQ(Fiche_Courante, 1);

    int etat = -1, indice = -1;
    QString titre;
    bool ouvert = false;
    // The menu refresh lets events run before the menu opens: the check
    // waits until the menu is up.
    QTimer attente;
    QObject::connect(&attente, &QTimer::timeout, [&] {
        if (!principale.ME_DOCUMENT->isVisible()) return;
        attente.stop();
        ouvert = true;
        etat = Etat_Document;
        indice = Index_Image_Cible;
        titre = Titre_Courant();
        principale.ME_DOCUMENT->close();
    });
    attente.start(10);
    vue->Imagette_accu_MouseDown(5, Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(etat, 3);
    EXPECT_EQ(indice, 5);
    EXPECT_EQ(titre, QStringLiteral("6"));
    EXPECT_EQ(Etat_Document, 0);
    EXPECT_EQ(Index_Image_Cible, 0);
    EXPECT_EQ(Titre_Courant(), QStringLiteral("1"));

    // An empty cell: no menu (none is closed, so one would hang the test).
    ASSERT_TRUE(vue->Imagette_accu[8]->tag().isEmpty());
    vue->Imagette_accu_MouseDown(8, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(Etat_Document, 0);
}

TEST_F(MosaiqueTest, ClosingWritesWhetherTheBasketWindowWasShown) {
    Orvantel principale;
    QWidget paniers;
    Enregistrer_Fenetre_Paniers(&paniers);
    Fiches(3);
    const auto ini = [] {
        return Lire_Ini(QStringLiteral("PANIERS"), QStringLiteral("PaniersVisibles"),
                        QStringLiteral("?"));
    };
    ASSERT_NE(Ouvrir_Vue(2), nullptr);
    EXPECT_FALSE(principale.MF_paniers->isChecked());
    principale.MF_paniers->setChecked(true);
    paniers.show();
    paniers.move(30, 40);
    Charger_Vue(2);
    EXPECT_EQ(ini(), QStringLiteral("1"));
    EXPECT_FALSE(principale.MF_paniers->isChecked());
    EXPECT_FALSE(principale.MF_fenetre->menuAction()->isVisible());
    EXPECT_FALSE(paniers.isVisible());
    EXPECT_EQ(Leftpaniers, 450);

    // The next view shows the basket window once its timer has run.
    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    EXPECT_TRUE(principale.MF_paniers->isChecked());
    EXPECT_TRUE(vue->Timer1.isActive());
    EXPECT_TRUE(attendre([&] { return paniers.isVisible(); }, 2000));
    principale.MF_paniers->setChecked(false);
    Charger_Vue(2);
    EXPECT_EQ(ini(), QStringLiteral("0"));
    Enregistrer_Fenetre_Paniers(nullptr);
}

}  // namespace

namespace {

// The Window menu comes with the grid and the thumbnail view, in both
// editions, and goes with them.
TEST_F(MosaiqueTest, TheWindowMenuIsShownWhileAGridOrThumbnailViewIsLoaded) {
    Orvantel principale;
    Fiches(3);
    Modele_Liste = Entete_Modele{};
    Modele_Liste.Colonne = Colonne_Liste;
    for (const Edition edition : {Edition::Principale, Edition::Visionneuse}) {
        Choisir_Edition(edition);
        for (const int vue : {3, 4}) {
            SCOPED_TRACE(testing::Message()
                         << "edition " << static_cast<int>(edition) << ", view " << vue);
            Type_Vue = vue;
            Charger_Vue(1);
            ASSERT_NE(Forme_Vue(vue), nullptr);
            EXPECT_TRUE(principale.MF_fenetre->menuAction()->isVisible());
            Charger_Vue(2);
            EXPECT_FALSE(principale.MF_fenetre->menuAction()->isVisible());
        }
    }
}

}  // namespace
