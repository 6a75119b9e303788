/*
 * Drives the real image window through the five-document card and compares its widgets with what
 * each document should give. A test sets the globals (Documents_Fiche, Nb_Documents,
 * Document_Courant, the edition flags), opens a Fenetre, which reads them, and moves with Aller,
 * which stores the new index and runs the load slot by hand. The indexes used throughout are 0 for
 * the JPEG, 1 for the TIFF, 2 for the letter, 3 for the excluded program and 4 for the drawing.
 * Globals have to be set before the window is opened or moved, and the fixture puts them back
 * between tests.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "core/langue.h"
#include "imagewindow/tests/fixture.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/vectorview.h"

using namespace imageur_test;

namespace {

// Expected captions come from the language table itself, so the comparisons check which entry a
// widget uses and not its wording. The section is taken as Latin-1, which is enough for the plain
// ASCII keys passed here.
QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// A QMenu is itself visible only while it is popped up, so whether the menu bar offers it has to
// be read from its action. The same goes for Actif.
bool Visible(QMenu* menu) { return menu->menuAction()->isVisible(); }
bool Actif(QMenu* menu) { return menu->menuAction()->isEnabled(); }

// Runs the events until the window's button timer has fired once more (its
// own slot runs before this one); false when it has not fired within a bound
// far beyond its period.
bool Tour_Boutons(Imageur& f) {
    QEventLoop boucle;
    bool tire = false;
    // Qt calls slots in the order they were connected, and the window connected its own while it
    // was built, so the buttons are already updated when this one ends the loop. The loop is the
    // context object, which ties the connection's life to it.
    const auto fin = QObject::connect(f.Timer4, &QTimer::timeout, &boucle, [&] {
        tire = true;
        boucle.quit();
    });
    // The bound is 10,000 ms against a period of 300 ms, about 33 periods. With the loop as
    // context, a shot still pending when the function returns is dropped with it and cannot reach
    // a dead object.
    QTimer::singleShot(10000, &boucle, &QEventLoop::quit);
    boucle.exec();
    // The lambda holds references to tire and boucle, so it is disconnected before those locals go
    // out of scope.
    QObject::disconnect(fin);
    return tire;
}

}  // namespace

using Imageur_Test = Carte_Cinq_Documents;

// The bar has 36 entries, 28 of them buttons and 8 separators. Tooltip numbers skip the separators
// while positions such as boutons[13] count them, so adding a separator shifts the positions but
// not the tooltips.
TEST_F(Imageur_Test, ToolbarHas36ButtonsWithTooltipsCountedOverButtonsOnly) {
    Fenetre w;
    const auto& boutons = w.f.Boutons();
    ASSERT_EQ(boutons.size(), 36);
    int k = 0;
    for (QAction* b : boutons) {
        if (b->isSeparator()) continue;
        EXPECT_EQ(b->toolTip(), Texte("TOOLTIPSIMG", ++k)) << b->objectName().toStdString();
    }
    EXPECT_EQ(k, 28);
    EXPECT_EQ(boutons[13]->objectName(), QStringLiteral("normal"));
    EXPECT_TRUE(boutons[13]->isChecked());
    EXPECT_EQ(boutons[35]->objectName(), QStringLiteral("dernier"));
    EXPECT_EQ(w.f.windowTitle(), QStringLiteral("ORVANTEL - ") + Texte("IMAGEUR", 1));
    EXPECT_EQ(w.f.IMAG_EDITION_EFFACER->text(), Texte("TOOLTIPSIMG", 22));
    EXPECT_EQ(w.f.IMAG_FICHIER_IMPRIMER->text(), Texte("IMPRIMER", 1));
    // The ampersand is Qt's mnemonic mark: the item reads "Vers 16 couleurs" with the second digit
    // as its shortcut, and text() returns the mark as well.
    EXPECT_EQ(w.f.IMAG_COULEURS_AUGMENTER_VERS[0]->text(), QStringLiteral("Vers 1&6 couleurs"));
    EXPECT_EQ(w.f.IMAG_COULEURS_AUGMENTER_VERS[2]->text(), Texte("IMAGEUR", 38));
    EXPECT_EQ(w.f.IMAG_CDPHOTO_CHOIX[5]->text(), Texte("IMAGEUR", 52));
    // The caption of item 2 was compared with this same table entry, so a bare dot on both sides
    // would have passed there.
    EXPECT_NE(Texte("IMAGEUR", 38), QStringLiteral("."));
}

// Document_Courant counts from 0 and the panel from 1, so index 1 among five shows as 2 / 5. The
// blanks around the numbers and the path are part of the expected text.
TEST_F(Imageur_Test, PanelsNameTheDocumentInLowerCaseAndItsNumber) {
    Document_Courant = 1;
    Fenetre w;
    EXPECT_EQ(w.f.Panneau(QStringLiteral("Numero"))->text(), QStringLiteral("  2 /  5 "));
    EXPECT_EQ(w.f.Panneau(QStringLiteral("Document"))->text(),
              QStringLiteral("  ") + tiff.toLower() + QStringLiteral("  "));

    w.Aller(0);  // the file is opened by its path as stored, capitals kept
    EXPECT_EQ(w.f.Panneau(QStringLiteral("Document"))->text(),
              QStringLiteral("  ") + jpeg.toLower() + QStringLiteral("  "));
    // The tag keeps "Port.JPG" as stored while the panel shows it in lower case. On a file system
    // that tells capitals apart, opening the lower-cased path would fail.
    EXPECT_EQ(w.f.Imageaccusoft->tag(), jpeg);
    EXPECT_TRUE(w.f.Imageaccusoft->hasPicture());
    EXPECT_EQ(w.f.Imageaccusoft->errorCount(), 0);

    // The total comes from Nb_Documents and not from the list, which still holds five entries. The
    // second window is opened while the first is still alive.
    Nb_Documents = 1;
    Fenetre seul;
    EXPECT_EQ(seul.f.Panneau(QStringLiteral("Numero"))->text(), QStringLiteral("  1 /  1 "));
}

TEST_F(Imageur_Test, StatesFollowWhatIsShown) {
    // Sources and labels on top of the five documents.
    Documents_Fiche.push_back(
        {jpeg, QStringLiteral("/media/VOL1/port.jpg"), QStringLiteral("VOL1"), QString()});
    // Same target as the entry before but another volume, so a volume kept from the previous
    // document would show up in the menu title.
    Documents_Fiche.push_back(
        {jpeg, QStringLiteral("/media/VOL2/port.jpg"), QStringLiteral("VOL2"), QString()});
    // Here the label has a second part after a semicolon. The panel and the Photo CD menu show
    // only DISC1, and the removable-disk menu stays hidden.
    Documents_Fiche.push_back(
        {jpeg, QStringLiteral("/media/cd/img0001.pcd"), QStringLiteral("DISC1;kodak"), QString()});
    Documents_Fiche.push_back({jpeg, QString(), QStringLiteral("VOL3"), QString()});
    // The count is kept apart from the list and has to follow it by hand: five documents of the
    // card plus the four added.
    Nb_Documents = 9;

    // The order matters: the values index the arrays panneau and tags below. Icone is 2, for
    // example, which gives text 61 and the letter's path.
    enum Genre { Image, Dessin, Icone, Exclu };
    const struct {
        int document;
        Genre genre;
        const char* libelle;   // panel "Label", nullptr: hidden
        const char* amovible;  // the removable-disk menu's volume, nullptr: hidden
        const char* cdphoto;   // the Photo CD menu's disc, nullptr: hidden
    } cas[] = {
        {0, Image, nullptr, nullptr, nullptr},
        {4, Dessin, nullptr, nullptr, nullptr},
        {2, Icone, nullptr, nullptr, nullptr},
        {3, Exclu, nullptr, nullptr, nullptr},
        {5, Image, " VOL1  ", "VOL1", nullptr},
        {6, Image, " VOL2  ", "VOL2", nullptr},  // the caption names VOL2 alone
        {7, Image, " DISC1  ", nullptr, "DISC1"},
        {8, Image, nullptr, nullptr, nullptr},  // a label without source
        {0, Image, nullptr, nullptr, nullptr},
    };
    // One window goes through all the rows, so a state left by the previous document fails the
    // next row. The last row returns to document 0 after the labelled ones, where the panel and
    // both menus must be hidden again.
    Fenetre w;
    Imageur& f = w.f;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.document);
        w.Aller(c.document);
        // A stands for a picture or a drawing being shown, V for a drawing. For the letter both
        // are false: printing and zooming are off, while "zoomseq", which depends on V alone,
        // stays on.
        const bool A = c.genre == Image || c.genre == Dessin;
        const bool V = c.genre == Dessin;
        EXPECT_EQ(f.Image_Affichee, A);
        EXPECT_EQ(f.Document_Vectoriel, V);
        EXPECT_EQ(f.Document_Icone, c.genre == Icone);
        EXPECT_FALSE(f.Image_Modifiee);
        const int panneau[] = {62, 63, 61, 60};
        EXPECT_EQ(f.Panneau(QStringLiteral("Vector"))->text(),
                  Texte("TOOLTIPSIMG", panneau[c.genre]));
        // The picture control also shows the icon of a document and the excluded file, so it gives
        // way only to a drawing.
        EXPECT_EQ(f.Imageaccusoft->isVisible(), !V);
        EXPECT_EQ(f.PictVecteur->isVisible(), V);
        const QString tags[] = {jpeg, QString(), lettre, QString()};
        // The table of tags names the card's own files, so the four entries added above are left
        // out.
        if (c.document <= 4) {
            EXPECT_EQ(f.Imageaccusoft->tag(), tags[c.genre]);
        }
        EXPECT_EQ(f.imageFXVec->tag(), V ? dessin : QString());

        for (const char* cle : {"imprimer", "z+", "z-", "pleinecran"}) {
            EXPECT_EQ(f.Bouton(QString::fromLatin1(cle))->isEnabled(), A) << cle;
        }
        EXPECT_EQ(f.IMAG_FICHIER_IMPRIMER->isEnabled(), A);
        EXPECT_EQ(f.Bouton(QStringLiteral("zoomseq"))->isEnabled(), !V);
        // These work on the pixels of a picture, so a drawing disables them as much as an icon
        // does, although it can be printed and zoomed.
        for (const char* cle :
             {"rotation90", "rotationmoins90", "flipvert", "fliphori", "zoomselect_nr", "loupe",
              "echelle1:1", "ecran", "copyclpselect", "copierref", "copier", "information"}) {
            EXPECT_EQ(f.Bouton(QString::fromLatin1(cle))->isEnabled(), A && !V) << cle;
        }
        EXPECT_EQ(Actif(f.IMAG_FONCTIONS), A && !V);
        EXPECT_EQ(Actif(f.IMAG_EDITION), A && !V);
        EXPECT_EQ(f.IMAG_FICHIER_SAUVER_MODIF->isEnabled(), A && !V);
        EXPECT_EQ(f.IMAG_FICHIER_REENREGISTRER->isEnabled(), A && !V);

        QLabel* libelle = f.Panneau(QStringLiteral("Label"));
        // isHidden tells whether the label itself was hidden, whatever the state of its parents,
        // which isVisible would mix in.
        EXPECT_EQ(!libelle->isHidden(), c.libelle != nullptr);
        if (c.libelle) {
            EXPECT_EQ(libelle->text(), QString::fromLatin1(c.libelle));
        }
        EXPECT_EQ(Visible(f.IMAG_DISQUE_AMOVIBLE), c.amovible != nullptr);
        EXPECT_EQ(f.Origine_Amovible, c.amovible != nullptr);
        if (c.amovible) {
            // The two menu titles are not built alike: for VOL1 a blank stands before the closing
            // bracket, " [VOL1 ]", while the Photo CD title has none, " [DISC1]".
            EXPECT_EQ(f.IMAG_DISQUE_AMOVIBLE->title(), Texte("IMAGEUR", 95) + QStringLiteral(" [") +
                                                           QString::fromLatin1(c.amovible) +
                                                           QStringLiteral(" ]"));
            EXPECT_EQ(f.Bouton(QStringLiteral("cdphoto"))->toolTip(), Texte("TOOLTIPSIMG", 51));
        }
        EXPECT_EQ(Visible(f.IMAG_CDPHOTO), c.cdphoto != nullptr);
        EXPECT_EQ(f.Origine_PhotoCD, c.cdphoto != nullptr);
        if (c.cdphoto) {
            EXPECT_EQ(f.IMAG_CDPHOTO->title(), Texte("IMAGEUR", 46) + QStringLiteral(" [") +
                                                   QString::fromLatin1(c.cdphoto) +
                                                   QStringLiteral("]"));
            EXPECT_EQ(f.Bouton(QStringLiteral("cdphoto"))->toolTip(), Texte("TOOLTIPSIMG", 50));
        }
        // One toolbar button serves both origins. Its tooltip tells which one applies, and it is
        // off when neither does.
        EXPECT_EQ(f.Bouton(QStringLiteral("cdphoto"))->isEnabled(),
                  c.amovible != nullptr || c.cdphoto != nullptr);
        EXPECT_EQ(f.Choix_PhotoCD, 5);
    }
}

// The items are indexed from 0 and captioned from 1, and the first page is the checked one after a
// load.
TEST_F(Imageur_Test, PagesMenuListsThePagesOfAMultiPagePictureOnly) {
    Document_Courant = 1;
    Fenetre w;
    Imageur& f = w.f;
    ASSERT_TRUE(Visible(f.MENU_PAGES));
    EXPECT_EQ(f.Nombre_Pages, 3);
    ASSERT_EQ(f.MENU_PAGES_NUM.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.MENU_PAGES_NUM[i]->text(),
                  Texte("IMAGEUR", 54) + QStringLiteral(" %1").arg(i + 1));
        EXPECT_EQ(f.MENU_PAGES_NUM[i]->isChecked(), i == 0);
    }
    for (int autre : {0, 4, 2}) {
        w.Aller(autre);
        EXPECT_FALSE(Visible(f.MENU_PAGES)) << autre;
    }
    w.Aller(1);  // loaded again, the items of the last time replaced
    // Both the item array and the menu are counted: items of the first load left in either one
    // would make six.
    EXPECT_EQ(f.MENU_PAGES_NUM.count(), 3);
    EXPECT_EQ(f.MENU_PAGES->actions().size(), 3);
}

TEST_F(Imageur_Test, DocumentsMenuOnlyWithSeveralDocumentsInTheFullEdition) {
    Document_Courant = 2;
    {
        // The inner block destroys this window before the globals are changed for the cases below.
        // The third of five documents has neighbours on both sides, and all four navigation
        // buttons are on.
        Fenetre w;
        ASSERT_TRUE(Visible(w.f.MENU_DOCS));
        ASSERT_EQ(w.f.MENU_DOCS_NUM.count(), 5);
        EXPECT_EQ(w.f.MENU_DOCS_NUM[0]->text(), QStringLiteral("1 ") + jpeg.toLower());
        EXPECT_EQ(w.f.MENU_DOCS_NUM[2]->text(), QStringLiteral("3 ") + lettre.toLower());
        for (int i = 0; i < 5; ++i) EXPECT_EQ(w.f.MENU_DOCS_NUM[i]->isChecked(), i == 2);
        for (const char* cle : {"premier", "previous", "suivant", "dernier"}) {
            EXPECT_TRUE(w.f.Bouton(QString::fromLatin1(cle))->isEnabled()) << cle;
        }
    }
    // Each row breaks a single condition and keeps the two others, so every condition is shown to
    // be enough to hide the menu and disable the navigation.
    const struct {
        const char* nom;
        int documents;
        bool pro;
        bool extra;
    } sans[] = {{"one document", 1, true, true},
                {"viewer edition", 5, false, true},
                {"table without stock$Extra", 5, true, false}};
    for (const auto& c : sans) {
        Nb_Documents = c.documents;
        Edition_Pro = c.pro;
        Extra_Present = c.extra;
        // Index 2 from the block above would lie past the end when Nb_Documents is 1.
        Document_Courant = 0;
        Fenetre w;
        EXPECT_FALSE(Visible(w.f.MENU_DOCS)) << c.nom;
        for (const char* cle : {"premier", "previous", "suivant", "dernier"}) {
            EXPECT_FALSE(w.f.Bouton(QString::fromLatin1(cle))->isEnabled()) << c.nom << " " << cle;
        }
    }
}

// The flags are plain variables that signal nothing when they change. The button catches up at the
// next tick of Timer4, so each change is followed by a full turn of that timer before the check.
TEST_F(Imageur_Test, SaveButtonFollowsModificationsWithin300Milliseconds) {
    Fenetre w;
    QAction* sauver = w.f.Bouton(QStringLiteral("sauverenable"));
    EXPECT_TRUE(w.f.Timer4->isActive());
    EXPECT_EQ(w.f.Timer4->interval(), 300);
    ASSERT_TRUE(Tour_Boutons(w.f));
    EXPECT_FALSE(sauver->isEnabled());
    EXPECT_TRUE(w.f.Bouton(QStringLiteral("enregistrer_sous"))->isEnabled());
    w.f.Image_Modifiee = true;
    ASSERT_TRUE(Tour_Boutons(w.f));
    EXPECT_TRUE(sauver->isEnabled());
    // The picture still counts as modified here, so the missing permission alone turns the button
    // off.
    Modification_Autorisee = false;
    ASSERT_TRUE(Tour_Boutons(w.f));
    EXPECT_FALSE(sauver->isEnabled());

    Modification_Autorisee = true;
    w.Aller(4);  // a drawing: nothing to save
    // Set after the move, because a freshly loaded document counts as unmodified. Even with the
    // flag raised, a drawing offers no saving.
    w.f.Image_Modifiee = true;
    ASSERT_TRUE(Tour_Boutons(w.f));
    EXPECT_FALSE(sauver->isEnabled());
    EXPECT_FALSE(w.f.Bouton(QStringLiteral("enregistrer_sous"))->isEnabled());
}

// The timer's slot is called directly, so the button is checked right after each change of the
// clipboard without waiting for a tick.
TEST_F(Imageur_Test, PasteFollowsTheClipboard) {
    Fenetre w;
    QApplication::clipboard()->clear();
    w.f.Timer4_Timer();
    EXPECT_FALSE(w.f.Bouton(QStringLiteral("coller"))->isEnabled());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QApplication::clipboard()->setImage(image);
    w.f.Timer4_Timer();
    EXPECT_TRUE(w.f.Bouton(QStringLiteral("coller"))->isEnabled());
    EXPECT_TRUE(w.f.Bouton(QStringLiteral("effacer"))->isEnabled());
    // The clipboard belongs to the application and outlives the test, so the picture is not left
    // there for the next one.
    QApplication::clipboard()->clear();
}

// What counts is the document at closing against the one at opening, not the moves between: 1, 3,
// 1 reports nothing, while 1 then 4 does.
TEST_F(Imageur_Test, ClosingOnAnotherDocumentTellsTheCaller) {
    {
        Document_Courant = 1;
        Fenetre w;
        w.Aller(3);
        w.Aller(1);
        w.f.close();
        EXPECT_FALSE(Document_Modifie);
    }
    {
        // The first block left Document_Courant at 1, so this window opens on the TIFF and the
        // move to 4 is a real change.
        Fenetre w;
        EXPECT_FALSE(Document_Modifie);
        w.Aller(4);
        w.f.close();
        EXPECT_TRUE(Document_Modifie);
        EXPECT_EQ(Document_Courant, 4);
        EXPECT_FALSE(w.f.Imageaccusoft->hasPicture());
    }
    Fenetre encore;  // a new opening clears it
    EXPECT_FALSE(Document_Modifie);
}

TEST_F(Imageur_Test, DrawingShowsInItsColourAndADamagedOneShowsNothing) {
    Document_Courant = 4;
    Fenetre w;
    Imageur& f = w.f;
    ASSERT_EQ(f.imageFXVec->error(), 0);
    EXPECT_EQ(f.PictVecteur->geometry(),
              QRect(0, f.ToolbarOutils->height(), f.Largeur_Affichage, f.Hauteur_Affichage));
    EXPECT_EQ(f.imageFXVec->geometry(), QRect(0, 0, f.Largeur_Affichage, f.Hauteur_Affichage));
    const QImage vue = f.PictVecteur->grab().toImage();
    // The centre of the view lies inside the triangle. The margin of 8 per channel leaves room for
    // rendering around the file's colour (200, 30, 40).
    const QRgb centre = vue.pixel(vue.width() / 2, vue.height() / 2);
    EXPECT_NEAR(qRed(centre), 200, 8);
    EXPECT_NEAR(qGreen(centre), 30, 8);
    EXPECT_NEAR(qBlue(centre), 40, 8);

    // The file keeps its place and its first 40 bytes, so this tests damaged content and not a
    // missing file. Aller to the same index loads it again.
    Ecrire(dessin, testsupport::wpgTriangle(Qt::red).left(40));
    w.Aller(4);
    EXPECT_NE(f.imageFXVec->error(), 0);
    EXPECT_TRUE(f.Image_Affichee);  // the window shows what the control shows
    EXPECT_TRUE(f.PictVecteur->isVisible());
}

// The test keeps its own model of the zoom, the unrounded size lv by hv, and compares the rounded
// rectangle after each step. With L = 800, the first step gives a width of 640 at x = 80, the
// second 800 at x = 0 and the third 1000 at x = -100.
TEST_F(Imageur_Test, VectorZoomSteps) {
    Document_Courant = 4;
    Fenetre w;
    Imageur& f = w.f;
    const int L = f.Largeur_Affichage;
    const int H = f.Hauteur_Affichage;
    const int tb = f.ToolbarOutils->height();
    ASSERT_GT(L, 100);
    ASSERT_GT(H, 100);
    // nearbyint rounds halves to the even neighbour in the default mode, so 2.5 gives 2 where
    // std::round would give 3. An expected value rounded otherwise could be one pixel off.
    auto r = [](double v) { return static_cast<int>(std::nearbyint(v)); };

    // Each step multiplies the size the last one left.
    double lv = L;
    double hv = H;
    const struct {
        const char* etape;
        double facteur;
        int hauteur_affichage;  // the display area's height for this step
        bool barre_h;
        bool barre_v;
    } cas[] = {
        {"fits, centred", 0.8, H, false, false},
        {"back to the display area", 1.25, H, false, false},
        {"wider only: left moves, top stays", 1.25, 2 * H, true, false},
        {"taller too", 1.25, H, true, true},
        {"back to fitting both ways", 0.8 * 0.8 * 0.8, H, false, false},
    };
    QRect avant = f.PictVecteur->geometry();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.etape);
        // Writing the field changes the display area without resizing the window. With 2 * H in
        // the third row a drawing 1.25 H high still fits, so only the width overflows.
        f.Hauteur_Affichage = c.hauteur_affichage;
        f.Zoom_Vecteur(c.facteur);
        lv *= c.facteur;
        hv *= c.facteur;
        const int x = r((L - lv) / 2);
        const int y = r((c.hauteur_affichage - hv) / 2);
        // An axis is left where it was only when it fits while the other overflows. In the third
        // row x is negative and y is not, so x moves to the centred value and the top keeps the
        // previous one.
        QRect attendu(x < 0 || y >= 0 ? x : avant.x(), y < 0 || x >= 0 ? tb + y : avant.y(), r(lv),
                      r(hv));
        EXPECT_EQ(f.PictVecteur->geometry(), attendu);
        EXPECT_EQ(f.imageFXVec->geometry(), QRect(QPoint(0, 0), attendu.size()));
        EXPECT_EQ(f.HScroll1->isVisible(), c.barre_h);
        EXPECT_EQ(f.VScroll1->isVisible(), c.barre_v);
        if (c.barre_h) {
            // The range is the part that overflows: for L = 800 and a width of 1000 the maximum is
            // 200 and the page step 200 / 8 + 1 = 26.
            EXPECT_EQ(f.HScroll1->maximum(), attendu.width() - L);
            EXPECT_EQ(f.HScroll1->pageStep(), r((attendu.width() - L) / 8.0 + 1));
            EXPECT_EQ(f.HScroll1->y() + f.HScroll1->height(),
                      f.Zone->height() - f.StatusBar->height());
            EXPECT_EQ(f.HScroll1->width(), f.Zone->width() - f.VScroll1->width());
        }
        if (c.barre_v) {
            EXPECT_EQ(f.VScroll1->maximum(), attendu.height() - c.hauteur_affichage);
            EXPECT_EQ(f.VScroll1->value(), 0);
            EXPECT_EQ(f.VScroll1->geometry(),
                      QRect(f.Zone->width() - f.VScroll1->width(), tb, f.VScroll1->width(),
                            f.Zone->height() - f.StatusBar->height() - tb));
        }
        if (!c.barre_h && !c.barre_v) {  // centred in the display area
            // QRectF is used because QRect::center works in whole pixels from an inclusive right
            // edge, which would add up to a pixel of error.
            EXPECT_NEAR(QRectF(f.PictVecteur->geometry()).center().x(), L / 2.0, 1.0);
            EXPECT_NEAR(QRectF(f.PictVecteur->geometry()).center().y(), tb + H / 2.0, 1.0);
        }
        avant = attendu;
    }
    // Scrolling moves the drawing.
    f.Zoom_Vecteur(1.25 * 1.25 * 1.25);
    // The drawing is now 0.8 * 1.953 = 1.5625 times the display area. With both sides over 100, as
    // asserted at the start, the bars reach at least 56, so 40 and 30 are not clipped.
    f.HScroll1->setValue(40);
    EXPECT_EQ(f.PictVecteur->x(), -40);
    f.VScroll1->setValue(30);
    EXPECT_EQ(f.PictVecteur->y(), tb - 30);

    // Reductions stop at the last size of at least 10 pixels, enlargements at
    // the last of at most 20,000.
    for (int i = 0; i < 40; ++i) f.Zoom_Vecteur(0.8);
    const QSize petit = f.PictVecteur->size();
    EXPECT_GE(std::min(petit.width(), petit.height()), 10);
    // One more reduction would go below 10 pixels, which proves that the steps went as far as
    // allowed. The extra half pixel covers the rounding of the size.
    EXPECT_LT(std::min(petit.width(), petit.height()) * 0.8, 10.5);
    f.Zoom_Vecteur(0.8);
    EXPECT_EQ(f.PictVecteur->size(), petit);
    // Reaching 20,000 from 10 pixels takes about 35 steps of 1.25, so 60 run well into the limit.
    for (int i = 0; i < 60; ++i) f.Zoom_Vecteur(1.25);
    const QSize grand = f.PictVecteur->size();
    EXPECT_LE(std::max(grand.width(), grand.height()), 20000);
    EXPECT_GT(std::max(grand.width(), grand.height()) * 1.25, 19999);
    EXPECT_EQ(f.HScroll1->maximum(), grand.width() - L);
    EXPECT_EQ(f.imageFXVec->size(), grand);
    // Drawn through the window at that size.
    const QImage vue = f.grab().toImage();
    // The grab is measured in device pixels, so this equality needs a device pixel ratio of 1.
    EXPECT_EQ(vue.size(), f.size());
}

TEST_F(Imageur_Test, GrabOfTheWindowShowingAPicture) {
    Fenetre w;
    w.f.Form_Resize();
    const QImage vue = w.f.grab().toImage();
    // Saved beside the test program and not in the test's folder, so the picture can be looked at
    // after the run. The next run overwrites it.
    const QString png =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("imageur.png"));
    ASSERT_TRUE(vue.save(png));
    const QImage relue(png);
    ASSERT_FALSE(relue.isNull());
    // The picture at its actual size under the toolbar.
    const QPoint dans = w.f.Imageaccusoft->mapTo(
        &w.f, w.f.Imageaccusoft->pictureRect().center() + w.f.Imageaccusoft->viewport()->pos());
    // pictureRect is relative to the viewport, hence the viewport's position added before mapping
    // to the window. The pixel is read from the reloaded PNG, and the margin of 12 allows for the
    // losses of JPEG.
    const QRgb pixel = relue.pixel(dans);
    EXPECT_NEAR(qRed(pixel), 20, 12);
    EXPECT_NEAR(qGreen(pixel), 180, 12);
    EXPECT_NEAR(qBlue(pixel), 40, 12);
}
