/*
 * Drives the thumbnail strip of the mixed card form, from its cell geometry to paging, presses and
 * record positions. A test creates cards with Fiches, sets globals such as Fiche_Cible and
 * NombreImagettes, then calls Ouvrir, which reads them. From there the strip, the current card,
 * the page start and the two record sets Rs_Predefinie and Rs_Selection must stay in step, so a
 * move is checked on all of them. Settings have to be in place before the form opens, and a test
 * that opens it several times resets it in between.
 */
#include "cards/bande_imagettes.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include "baskets/glisser.h"
#include "cards/defiler.h"
#include "cards/fiche_predef.h"
#include "cards/modele.h"
#include "cards/tests/fiche_modele_fixture.h"
#include "core/session.h"
#include "mainwindow/orvantel.h"
#include "platform/imaging/picturebox.h"
#include "views/fichemos.h"
#include "views/tests/imagettes_fixture.h"

namespace {

using platform::db::Value;
using testsupport::ScriptedDialogs;

TEST(BandeGeometrie, RowsAndCellsOfTheStrip) {
    // Half the thumbnails, a half to the even number; never no row.
    const std::pair<int, int> lignes[] = {{6, 3}, {5, 2}, {7, 4}, {14, 7}, {1, 1}, {0, 1}, {-4, 1}};
    // With 5 thumbnails the half is 2.5 and goes to 2, with 7 it is 3.5 and goes to 4. One
    // thumbnail gives 0.5, which rounds to 0 and is raised to the minimum of one row, as are zero
    // and negative counts.
    for (const auto& [imagettes, rangs] : lignes) {
        EXPECT_EQ(Lignes_Bande(imagettes), rangs) << imagettes;
    }
    // A strip 3000 x 6000 twips, frames of one pixel, 15 twips a pixel:
    // cells 1410 x 1940, each frame 45 twips inside its cell.
    const auto c = Calculer_Bande(3, 3000, 6000, 1, 15, 15);
    // Two columns by three rows. 180 twips are kept off each dimension first: (3000 - 180) / 2 =
    // 1410 and (6000 - 180) / 3 = 1940. The image then loses one frame pixel, 15 twips, on each
    // side: 1365 - 30 = 1335.
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].cadre, QRect(90, 90, 1365, 1895));
    EXPECT_EQ(c[0].image, QRect(105, 105, 1335, 1865));
    // Row by row: cell 3 is the right one of the second row.
    EXPECT_EQ(c[3].cadre, QRect(1410 + 90, 1940 + 90, 1365, 1895));
    // Index 3 is row 3 / 2 = 1 and column 3 % 2 = 1, so one cell width and one cell height are
    // added to the origin.
    EXPECT_EQ(c[3].image.topLeft(), QPoint(1410 + 105, 1940 + 105));
    // No row asked: one row of two all the same, as tall as the strip allows.
    const auto une = Calculer_Bande(0, 3000, 6000, 1, 15, 15);
    ASSERT_EQ(une.size(), 2u);
    // The single row takes the whole usable height, 5820 twips, less the 45 between cell and
    // frame.
    EXPECT_EQ(une[1].cadre.height(), 6000 - 180 - 45);
}

using BandeTest = FicheModeleTest;

// Pages start at 1, 7, 13 and so on, except that the last one is pulled back to stay full. Card 19
// would open a page 19 to 24; with 20 cards the start becomes 20 - 6 + 1 = 15.
TEST_F(BandeTest, PagesHoldTheTargetCardAndTheLastPageIsFull) {
    const auto refs = Fiches(20);
    Ouvrir();
    // The expected page starts below all rest on six thumbnails a page, so the test stops here if
    // that differs.
    ASSERT_EQ(Nb_Imagettes_Page, 6);
    EXPECT_EQ(mixte->AccuImg.count(), 6);
    EXPECT_FALSE(mixte->ImagetteCadre->isHidden());
    const struct {
        int cible, premiere, courante;
    } cas[] = {{-1, 1, 1},
               {6, 1, 6},
               {7, 7, 7},
               {13, 13, 13},
               {19, 15, 19},
               {20, 15, 20},
               // Beyond a set that has shrunk: its last card.
               {25, 15, 20}};
    // The same form serves all the cases: only the target changes before the view is refreshed, so
    // a case also starts from the page the previous one left.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cible);
        Fiche_Cible = c.cible;
        Rafraichir_Vue();
        EXPECT_EQ(Premiere_Imagette, c.premiere);
        EXPECT_EQ(Fiche_Courante, c.courante);
        // A target out of range is written back as the card really shown: -1 becomes 1 and 25
        // becomes 20.
        EXPECT_EQ(Fiche_Cible, c.courante);
        EXPECT_EQ(Rang_Imagette, 0);
        EXPECT_EQ(Titre(), QStringLiteral("c%1").arg(c.courante));
        // Rs_Predefinie on the page's first card, every thumbnail its card's.
        EXPECT_EQ(Rs_Predefinie.field(QStringLiteral("Titre")).toString(),
                  QStringLiteral("c%1").arg(c.premiere));
        // A tag is a space, the card's reference, a bar and the thumbnail path. Thumbnail i
        // belongs to card premiere + i, and refs counts from 0, hence the - 1.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Tag(i), QStringLiteral(" %1|").arg(refs[c.premiere - 1 + i]) +
                                  folders.path(QStringLiteral("imagettes/rouge.jpg")));
        }
    }
}

// A set smaller than a page starts at card 1 whatever the target, and the thumbnails past its end
// are both untagged and hidden.
TEST_F(BandeTest, AShortSetFillsPartOfThePage) {
    const auto refs = Fiches(3);
    Fiche_Cible = 3;
    Ouvrir();
    EXPECT_EQ(Premiere_Imagette, 1);
    EXPECT_EQ(Titre(), QStringLiteral("c3"));
    EXPECT_EQ(Nb_Imagettes_Affichees, 3);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Tag(i).isEmpty(), i >= 3) << i;
        EXPECT_EQ(mixte->AccuImg[i]->isHidden(), i >= 3) << i;
    }
    // A hidden thumbnail past the set: nothing.
    mixte->AccuImg_MouseDown(4, Qt::LeftButton, {});
    // Index 4 would be card 5 of a set of 3; the current card must not move to it.
    EXPECT_EQ(Fiche_Courante, 3);
    mixte->AccuImg_MouseDown(0, Qt::LeftButton, {});
    EXPECT_EQ(Titre(), QStringLiteral("c1"));
}

// The rows are changed before the form opens, because the strip takes its pictures and tags from
// the table at that moment.
TEST_F(BandeTest, ThumbnailsShowTheirFileOrAPlaceholder) {
    const auto refs = Fiches(4);
    const QString bleue = Imagette(QStringLiteral("bleue.jpg"), "blue");
    Base_Courante.execute(QStringLiteral("update Photos set stock$imagette = ? where Titre = 'c2'"),
                          {Value(bleue)});
    Base_Courante.execute(
        QStringLiteral("update Photos set stock$Protection = 2 where Titre = 'c3'"));
    Base_Courante.execute(
        QStringLiteral("update Photos set stock$imagette = '/nulle/part.jpg' where Titre = 'c4'"));
    Ouvrir();
    EXPECT_EQ(Tag(1), QStringLiteral(" %1|").arg(refs[1]) + bleue);
    // The lock and a lost thumbnail: the reference alone.
    EXPECT_EQ(Tag(2), QStringLiteral(" %1|").arg(refs[2]));
    EXPECT_EQ(Tag(3), QStringLiteral(" %1|").arg(refs[3]));
    const auto taille = [this](const char* nom) {
        return platform::imaging::Picture::fromFile(folders.programDir() + QLatin1Char('/') +
                                                    QLatin1String(nom))
            .size();
    };
    // The placeholders are recognised by size only, compared with the picture files of the program
    // folder.
    EXPECT_EQ(mixte->AccuImg[2]->picture().size(), taille("verrou"));
    EXPECT_EQ(mixte->AccuImg[3]->picture().size(), taille("lostimagette"));

    // The strip as the user sees it: red, then blue. Kept as a PNG (in the
    // folder named by ORVANTEL_CAPTURE when set).
    const QImage grab = mixte->grab().toImage();
    const auto centre = [&](int i) {
        return grab.pixelColor(
            mixte->AccuImg[i]->mapTo(mixte.get(), mixte->AccuImg[i]->rect().center()));
    };
    // The files are JPEG and scaled for display, so the colours are compared with wide thresholds
    // rather than exactly.
    EXPECT_GT(centre(0).red(), 200);
    EXPECT_LT(centre(0).blue(), 60);
    EXPECT_GT(centre(1).blue(), 200);
    EXPECT_LT(centre(1).red(), 60);
    const QString dossier = qEnvironmentVariable("ORVANTEL_CAPTURE", folders.root());
    EXPECT_TRUE(grab.save(dossier + QStringLiteral("/fiche_mixte.png")));
}

// Records the drags started instead of running them.
struct Glissers {
    // The installed function captures this object, so it must stay where it was built for as long
    // as the function is in place. The destructor puts the former starter back, even when an
    // assertion leaves the test early.
    Glissers() {
        ancien = Remplacer_Demarreur_Glisser([this](QWidget* source, const QString& nom, bool) {
            sources.push_back({source, nom});
        });
    }
    ~Glissers() { Remplacer_Demarreur_Glisser(ancien); }
    Demarreur_Glisser ancien;
    std::vector<std::pair<QWidget*, QString>> sources;
};

// A plain press shows the card of the thumbnail, counted from the page start: index 4 on page 1 is
// card 5. The drags are recorded, not run, so the test can tell a drag from a change of card.
TEST_F(BandeTest, PressesOnTheThumbnails) {
    const auto refs = Fiches(8);
    Ouvrir();
    Glissers glissers;
    Appuyer(4, Qt::LeftButton);
    EXPECT_EQ(Fiche_Courante, 5);
    EXPECT_EQ(Fiche_Cible, 5);
    EXPECT_EQ(Titre(), QStringLiteral("c5"));
    Appuyer(1, Qt::MiddleButton);
    EXPECT_EQ(Titre(), QStringLiteral("c2"));
    // Ctrl alone drags the card; with Shift too it shows it.
    Appuyer(3, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(glissers.sources.size(), 1u);
    EXPECT_EQ(glissers.sources[0].first, mixte->AccuImg[3]);
    EXPECT_EQ(glissers.sources[0].second, QStringLiteral("AccuImg"));
    // Starting the drag leaves the counter at zero and the card shown as it was, c2.
    EXPECT_EQ(Compte_Glisser, 0);
    EXPECT_EQ(Titre(), QStringLiteral("c2"));
    Appuyer(3, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Titre(), QStringLiteral("c4"));
    // While the form loads, presses do nothing.
    mixte->En_Chargement = true;
    Appuyer(0, Qt::LeftButton);
    Appuyer(0, Qt::LeftButton, Qt::ControlModifier);
    // Both presses made during loading must have left no trace: neither the card nor the number of
    // recorded drags has changed.
    mixte->En_Chargement = false;
    EXPECT_EQ(Titre(), QStringLiteral("c4"));
    EXPECT_EQ(glissers.sources.size(), 1u);
}

// The menu works through globals that are set only while it is open, so they are read inside the
// watcher and compared again after it has closed.
TEST_F(BandeTest, TheRightButtonOpensTheDocumentsMenuOnAThumbnailFile) {
    Orvantel principale;
    const auto refs = Fiches(3);
    Base_Courante.execute(
        QStringLiteral("update Photos set stock$Protection = 2 where Titre = 'c2'"));
    Ouvrir();
    // Kept to check that the state is put back after the menu, which sets it to 3 for its own
    // time.
    const int genre = Etat_Document;
    int genre_menu = -1;
    int volet_menu = -9;
    int cible_menu = -9;
    Guetteur_Menu guetteur(principale.ME_DOCUMENT, [&] {
        genre_menu = Etat_Document;
        volet_menu = Volet_Actif;
        cible_menu = Index_Image_Cible;
    });
    // The list of a field closes first, whatever the press.
    mixte->Listelien->setVisible(true);
    mixte->Listelien->setEnabled(true);
    Appuyer(2, Qt::RightButton);
    EXPECT_EQ(guetteur.menus, 1);
    EXPECT_EQ(genre_menu, 3);
    EXPECT_EQ(volet_menu, 2);
    EXPECT_EQ(cible_menu, 2);
    EXPECT_EQ(Volet_Actif, -1);
    // The pane and target indexes return to -1, and the right press has not changed the card
    // shown.
    EXPECT_EQ(Index_Image_Cible, -1);
    EXPECT_EQ(Etat_Document, genre);
    EXPECT_TRUE(mixte->Listelien->isHidden());
    EXPECT_FALSE(mixte->Listelien->isEnabled());
    EXPECT_EQ(Titre(), QStringLiteral("c1"));
    // The lock picture names no file: no menu.
    Appuyer(1, Qt::RightButton);
    // Lets queued events run, so that a menu opened late would still be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(guetteur.menus, 1);
}

// Codes 0 and 5 go to the first and last page, 1 and 4 one page back or on, 2 and 3 one card back
// or on; another code, 9 here, does nothing. A page move lands on the first card of its page: 13 +
// 6 = 19 is pulled back to 15. A card move turns the page only when it leaves it: from 13, card 12
// is on page 7. When there is nowhere to go, the position stays and a message is shown, even if
// the current card is not the first or last one.
TEST_F(BandeTest, MovesByPageAndByCard) {
    enum Fin { Rien, Debut, Bout };
    const struct {
        int n, s;  // set size, thumbnails a page
        int f;     // current card before (its page start follows)
        int p;
        int code;
        int f_apres, p_apres;
        Fin message;
    } cas[] = {
        {20, 6, 13, 13, 4, 15, 15, Rien}, {20, 6, 1, 1, 5, 15, 15, Rien},
        {20, 6, 19, 15, 4, 19, 15, Bout}, {20, 6, 20, 15, 5, 20, 15, Bout},
        {20, 6, 13, 13, 2, 12, 7, Rien},  {20, 6, 18, 13, 3, 19, 15, Rien},
        {20, 6, 14, 13, 3, 15, 13, Rien}, {20, 6, 15, 13, 2, 14, 13, Rien},
        {20, 6, 3, 1, 4, 7, 7, Rien},     {20, 6, 10, 7, 1, 1, 1, Rien},
        {20, 6, 19, 15, 1, 9, 9, Rien},   {20, 6, 19, 15, 0, 1, 1, Rien},
        {20, 6, 2, 1, 0, 2, 1, Debut},    {20, 6, 2, 1, 1, 2, 1, Debut},
        {20, 6, 1, 1, 2, 1, 1, Debut},    {20, 6, 20, 15, 3, 20, 15, Bout},
        {20, 6, 8, 7, 9, 8, 7, Rien},     {20, 4, 18, 17, 4, 18, 17, Bout},
        {20, 4, 9, 9, 4, 13, 13, Rien},   {1, 6, 1, 1, 3, 1, 1, Bout},
        {1, 6, 1, 1, 5, 1, 1, Bout},      {1, 6, 1, 1, 2, 1, 1, Debut},
        {4, 6, 2, 1, 4, 2, 1, Bout},      {4, 6, 2, 1, 3, 3, 1, Rien},
    };
    Fiches(20);
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << "n " << c.n << " s " << c.s << " f " << c.f << " code " << c.code);
        // A shorter set: the first n cards marked.
        Base_Courante.execute(QStringLiteral("update Photos set stock$mark = false"));
        for (int i = 1; i <= c.n; ++i) {
            Base_Courante.execute(
                QStringLiteral("update Photos set stock$mark = true where Titre = 'c%1'").arg(i));
        }
        // The whole table is used for 20 cards, the marked cards alone for fewer.
        Mode_Selection = c.n == 20 ? 0 : 1;
        NombreImagettes = c.s;
        Fiche_Cible = c.f;
        Ouvrir();
        // The starting position is checked first, since a wrong start would make the result of the
        // move meaningless.
        ASSERT_EQ(Nb_Selection, c.n);
        ASSERT_EQ(Premiere_Imagette, c.p);
        ASSERT_EQ(Fiche_Courante, c.f);
        {
            // The message is modal, so its answer has to be queued before the move. At the end of
            // a marked set the answer is No, and the position must then stay unchanged.
            ScriptedDialogs dialogues;
            if (c.message == Debut) {
                dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                                        Texte_Langue(QStringLiteral("FICHETYP"), 3));
            } else if (c.message == Bout) {
                dialogues.expectMessage(
                    c.n == 20 ? ScriptedDialogs::Answer::Ok : ScriptedDialogs::Answer::No,
                    Texte_Langue(QStringLiteral("FICHETYP"), 4));
            }
            Defiler_Fiche_Mixte(c.code);
        }
        EXPECT_EQ(Premiere_Imagette, c.p_apres);
        EXPECT_EQ(Fiche_Courante, c.f_apres);
        EXPECT_EQ(Fiche_Cible, c.f_apres);
        EXPECT_EQ(Titre(), QStringLiteral("c%1").arg(c.f_apres));
        // The two record sets rest on different rows: after the move from 18 to 19, Rs_Predefinie
        // is on c15, the page start, and Rs_Selection on c19, the card shown.
        EXPECT_EQ(Rs_Predefinie.field(QStringLiteral("Titre")).toString(),
                  QStringLiteral("c%1").arg(c.p_apres));
        EXPECT_EQ(Rs_Selection.field(QStringLiteral("Titre")).toString(),
                  QStringLiteral("c%1").arg(c.f_apres));
        // Closed before the next case changes the marks and the page size, which are taken into
        // account on opening.
        mixte.reset();
    }
}

TEST_F(BandeTest, AMoveReadsTheLevelOfTheCardItLandsOn) {
    Fiches(20);
    Base_Courante.execute(
        QStringLiteral("update Photos set stock$Protection = 3 where Titre = 'c15'"));
    Fiche_Cible = 15;
    Ouvrir();
    ASSERT_EQ(Premiere_Imagette, 13);
    EXPECT_EQ(Niveau_Fiche_Courante, 3);
    // Unlocked for the card shown; the page move to 15 lands on it again
    // and reads its stored level.
    Niveau_Fiche_Courante = 0;
    Defiler_Fiche_Mixte(4);
    ASSERT_EQ(Fiche_Courante, 15);
    EXPECT_EQ(Niveau_Fiche_Courante, 3);
    EXPECT_FALSE(mixte->text1[0]->isEnabled());
    // The page now starts at 15, so index 1 is card 16, which has no protection: the level falls
    // to 0 and the text box can be edited again.
    mixte->AccuImg_MouseDown(1, Qt::LeftButton, {});
    EXPECT_EQ(Niveau_Fiche_Courante, 0);
    EXPECT_TRUE(mixte->text1[0]->isEnabled());
}

TEST_F(BandeTest, ACardDeletedElsewhereQueriesTheSetAgain) {
    Fiches(8);
    Ouvrir();
    // The deletion goes through a second connection, so the open form learns of it only when it
    // next moves.
    platform::db::Database autre = platform::db::Database::open(Chemin_Base);
    autre.execute(QStringLiteral("delete * from Photos where Titre = 'c8'"));
    ScriptedDialogs dialogues;
    Defiler_Fiche_Mixte(4);
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_EQ(Nb_Selection, 7);
    // With 7 cards left a page of 6 can still be full, so an empty tag would mean that the deleted
    // card kept a place.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Tag(i).isEmpty()) << i;
    EXPECT_EQ(Fiche_Courante, Premiere_Imagette + 0);
}

// Both counts are raised to one row of two, so the pages are 1-2, 3-4 and so on, and card 4 is
// found on the page that starts at 3.
TEST_F(BandeTest, NoThumbnailCountStillGivesARowOfTwo) {
    Fiches(5);
    for (int nombre : {0, 1}) {
        NombreImagettes = nombre;
        Fiche_Cible = 4;
        Ouvrir();
        EXPECT_EQ(mixte->Nb_Lignes, 1);
        EXPECT_EQ(Nb_Imagettes_Page, 2);
        EXPECT_EQ(Premiere_Imagette, 3);
        EXPECT_EQ(Titre(), QStringLiteral("c4"));
        EXPECT_GT(mixte->AccuImg[1]->height(), 0);
        mixte.reset();
    }
}

}  // namespace
