/*
 * Runs the image window's commands through its menu actions and toolbar buttons, then checks the
 * picture, the zoom, the menu states and the clipboard. The fixture replaces the first document's
 * file with a small four-colour picture before a window opens, so a turn or a mirror shows in one
 * corner pixel. Most tests walk a table of cases: the picture commands get a new window per case,
 * while the zoom and colour cases share one. The clipboard belongs to the whole application, so
 * tests clear it where an old content could pass for a result.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <functional>

#include "core/langue.h"
#include "imagewindow/tests/fixture.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/scripteddialogs.h"

using namespace imageur_test;
namespace pf = platform::forms;

namespace {

const QRgb Rouge = qRgb(255, 0, 0);
const QRgb Vert_Pur = qRgb(0, 255, 0);
const QRgb Bleu = qRgb(0, 0, 255);
const QRgb Blanc = qRgb(255, 255, 255);

// 20 x 10 in four quarters: red, green on top; blue, white below.
pi::Picture Quartiers() {
    // With a different colour in each quarter, the top-left pixel and the size together identify
    // the movement: a left turn and a horizontal mirror both bring green there, but only the turn
    // gives 10 x 20.
    QImage image(20, 10, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 10, 5, QColor(Rouge));
    p.fillRect(10, 0, 10, 5, QColor(Vert_Pur));
    p.fillRect(0, 5, 10, 5, QColor(Bleu));
    p.fillRect(10, 5, 10, 5, QColor(Blanc));
    // Painting must end before the image is handed on.
    p.end();
    return pi::Picture::fromImage(image);
}

class Operations : public Carte_Cinq_Documents {
  protected:
    void SetUp() override {
        Carte_Cinq_Documents::SetUp();
        quartiers = folders.path(QStringLiteral("quartiers.png"));
        // PNG is lossless, so the colours read back can be compared exactly.
        Quartiers().save(quartiers, pi::format::Png);
        // The base SetUp has filled the list by now; windows opened later load this file as the
        // first document.
        Documents_Fiche[0].Cible = quartiers;
    }
    QString quartiers;
};

}  // namespace

TEST_F(Operations, CommandsChangeThePictureAndMarkItModified) {
    // The expected corner comes from the quarter that moves there: a right turn lifts the lower
    // left, blue, to the top. Inversion takes 255 minus each channel, so red 255, 0, 0 becomes 0,
    // 255, 255.
    const struct {
        const char* nom;
        std::function<void(Imageur&)> commande;
        QSize taille;
        // Zero can stand for "not checked" because qRgb sets the alpha to 255, so even black is
        // not zero.
        QRgb haut_gauche;  // 0: not checked
        int profondeur;    // 0: not checked
    } cas[] = {
        {"90 right", [](Imageur& f) { f.IMAG_ROTATION_COEF[0]->trigger(); }, {10, 20}, Bleu, 0},
        {"90 left", [](Imageur& f) { f.IMAG_ROTATION_COEF[1]->trigger(); }, {10, 20}, Vert_Pur, 0},
        {"180", [](Imageur& f) { f.IMAG_ROTATION_COEF[2]->trigger(); }, {20, 10}, Blanc, 0},
        {"toolbar 90",
         [](Imageur& f) { f.Bouton(QStringLiteral("rotation90"))->trigger(); },
         {10, 20},
         Bleu,
         0},
        {"horizontal mirror",
         [](Imageur& f) { f.IMAG_MIRROIR_HORIZONTAL->trigger(); },
         {20, 10},
         Vert_Pur,
         0},
        {"vertical mirror",
         [](Imageur& f) { f.IMAG_MIRROIR_VERTICAL->trigger(); },
         {20, 10},
         Bleu,
         0},
        {"inversion",
         [](Imageur& f) { f.IMAG_COULEURS_INVERSION->trigger(); },
         {20, 10},
         qRgb(0, 255, 255),
         0},
        {"black and white",
         [](Imageur& f) { f.IMAG_COULEURS_DIMINUER_VERS[0]->trigger(); },
         {20, 10},
         0,
         1},
        {"grey", [](Imageur& f) { f.IMAG_COULEURS_DIMINUER_VERS[1]->trigger(); }, {20, 10}, 0, 8},
        {"16 colours by octree",
         [](Imageur& f) { f.IMAG_COULEURS_DIMINUER_VERS[2]->trigger(); },
         {20, 10},
         0,
         4},
        {"256 colours",
         [](Imageur& f) { f.IMAG_COULEURS_DIMINUER_VERS[3]->trigger(); },
         {20, 10},
         0,
         8},
        {"grey then 16 colours by diffusion",
         [](Imageur& f) {
             // The first command leaves 8 bits per pixel, so the second starts from a grey picture
             // and not from 24-bit colour.
             f.IMAG_COULEURS_DIMINUER_VERS[1]->trigger();
             f.IMAG_COULEURS_DIMINUER_VERS[2]->trigger();
         },
         {20, 10},
         0,
         4},
        {"256 colours then 16 million",
         [](Imageur& f) {
             // The depth goes down to 8 bits and back up to 24, which shows the promotion working
             // on a reduced picture.
             f.IMAG_COULEURS_DIMINUER_VERS[3]->trigger();
             f.IMAG_COULEURS_AUGMENTER_VERS[2]->trigger();
         },
         {20, 10},
         0,
         24},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new window reloads the file, so one case's changes do not reach the next and the
        // modified flag starts false.
        Fenetre w;
        ASSERT_FALSE(w.f.Image_Modifiee);
        c.commande(w.f);
        const pi::Picture& p = w.f.Imageaccusoft->picture();
        EXPECT_EQ(p.size(), c.taille);
        if (c.haut_gauche) {
            // Pixel 1, 1 lies inside the corner quarter whether that is 10 x 5 or, after a turn, 5
            // x 10.
            EXPECT_EQ(p.pixel(1, 1), c.haut_gauche);
        }
        if (c.profondeur) {
            EXPECT_EQ(p.bitsPerPixel(), c.profondeur);
        }
        EXPECT_TRUE(w.f.Image_Modifiee);
        EXPECT_TRUE(w.f.Bouton(QStringLiteral("normal"))->isChecked());
    }

    // Set before the window is built, which opens on the current document.
    Document_Courant = 4;  // a drawing does not turn
    Fenetre dessin;
    dessin.f.IMAG_ROTATION_COEF[0]->trigger();
    EXPECT_FALSE(dessin.f.Image_Modifiee);
    EXPECT_TRUE(dessin.f.PictVecteur->isVisible());
}

TEST_F(Operations, ZoomValues) {
    Fenetre w;
    Imageur& f = w.f;
    // A step down stops at 1: 5 - 10 would be -5. Reductions drop the fraction: 100 / 6 = 16.67
    // gives 16 and 100 / 7 = 14.29 gives 14. In both zoom menus the factor is the index plus two,
    // so index 4 is 6:1 or 1:6.
    const struct {
        const char* nom;
        double depart;
        std::function<void()> commande;
        double zoom;
    } cas[] = {
        {"+10 points", 100, [&] { f.plus25->trigger(); }, 110},
        {"-10 points from 5", 5, [&] { f.moins25->trigger(); }, 1},
        {"-10 points from 1", 1, [&] { f.moins25->trigger(); }, 1},
        {"6:1", 100, [&] { f.IMAG_ZOOM_AVANT_COEF[4]->trigger(); }, 600},
        {"10:1", 100, [&] { f.IMAG_ZOOM_AVANT_COEF[8]->trigger(); }, 1000},
        {"1:6", 100, [&] { f.IMAG_ZOOM_ARRIERE_COEF[4]->trigger(); }, 16},
        {"1:7", 100, [&] { f.IMAG_ZOOM_ARRIERE_COEF[5]->trigger(); }, 14},
        {"a rotation keeps the zoom", 250, [&] { f.IMAG_ROTATION_COEF[0]->trigger(); }, 250},
        {"z+ on a picture", 100, [&] { f.Bouton(QStringLiteral("z+"))->trigger(); }, 110},
        {"actual size", 300, [&] { f.IMAG_ZOOM_REEL->trigger(); }, 100},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one window, so the starting zoom is set again before each command.
        f.Appliquer_Zoom(c.depart);
        c.commande();
        EXPECT_DOUBLE_EQ(f.Imageaccusoft->zoomPercent(), c.zoom);
    }
    // At 100,000 % the window still draws.
    f.Appliquer_Zoom(100000);
    // Grabbing makes the window paint itself, so the drawing code really runs at this zoom.
    EXPECT_EQ(f.grab().size(), f.size());
}

TEST_F(Operations, ColoursSubMenuFollowsTheFormatAndTheDepth) {
    const struct {
        const char* nom;
        int profondeur;
        // The GIF at 8 bits may still go to grey or 16 colours, but not to 256, which it already
        // has.
        bool actifs[7];  // reductions to 1, grey, 16, 256; promotions to 16, 256, 16 million
    } cas[] = {
        {"photo.jpg", 24, {false, true, false, false, false, false, false}},
        {"anim.gif", 8, {false, true, true, false, false, false, false}},
        {"image.bmp", 24, {true, true, true, true, false, false, false}},
        {"image.jpeg", 24, {false, false, false, false, false, false, false}},
    };
    Fenetre w;
    Imageur& f = w.f;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The name and the picture are set separately: the menu reads the ending from the path,
        // while the pixels come from memory and not from that file.
        f.Chemin_Affiche = folders.path(QString::fromLatin1(c.nom));
        pi::Picture p = Quartiers();
        if (c.profondeur == 8) p.octree(8);
        f.Imageaccusoft->setPicture(p);
        // The handler that prepares the submenu is called directly, since the enabled states are
        // worked out there.
        f.IMAG_COULEURS_Click();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(f.IMAG_COULEURS_DIMINUER_VERS[i]->isEnabled(), c.actifs[i]) << i;
        }
        for (int i = 0; i < 3; ++i) {
            // The promotions follow the four reductions in the expected array, hence the offset of
            // 4.
            EXPECT_EQ(f.IMAG_COULEURS_AUGMENTER_VERS[i]->isEnabled(), c.actifs[4 + i]) << i;
        }
    }
}

TEST_F(Operations, ClipboardCopyPasteAndClear) {
    Fenetre w;
    Imageur& f = w.f;
    // Text or an image left by another test would enable the paste.
    QApplication::clipboard()->clear();
    f.IMAG_EDITION_Click();
    EXPECT_FALSE(f.IMAG_EDITION_COLLER->isEnabled());
    EXPECT_FALSE(f.IMAG_EDITION_EFFACER->isEnabled());

    f.IMAG_EDITION_COPIER->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(20, 10));
    // The states are refreshed when the Edit menu opens, so the handler runs again after the copy.
    f.IMAG_EDITION_Click();
    EXPECT_TRUE(f.IMAG_EDITION_COLLER->isEnabled());

    // At 7 x 3 this image differs from the 20 x 10 picture, so the size alone tells whether the
    // paste happened.
    QImage autre(7, 3, QImage::Format_RGB32);
    autre.fill(Qt::yellow);
    QApplication::clipboard()->setImage(autre);
    {
        testsupport::ScriptedDialogs boites;
        // The answer is queued before the command, because the question is put while trigger is
        // still running. No must leave both the picture and the flag alone.
        boites.expectMessage(pf::Answer::No, Texte_Langue(QStringLiteral("IMAGEUR"), 2));
        f.IMAG_EDITION_COLLER->trigger();
        EXPECT_EQ(f.Imageaccusoft->picture().size(), QSize(20, 10));
        EXPECT_FALSE(f.Image_Modifiee);
        boites.expectMessage(pf::Answer::Yes);
        f.IMAG_EDITION_COLLER->trigger();
        EXPECT_EQ(f.Imageaccusoft->picture().size(), QSize(7, 3));
        EXPECT_TRUE(f.Image_Modifiee);
    }
    f.IMAG_EDITION_EFFACER->trigger();
    testsupport::ScriptedDialogs boites;
    // With the picture cleared, pasting the image still on the clipboard gives a message with a
    // plain Ok and no longer a Yes or No question.
    boites.expectMessage(pf::Answer::Ok, Texte_Langue(QStringLiteral("IMAGE"), 19));
    f.IMAG_EDITION_COLLER->trigger();
}

TEST_F(Operations, DrawnRectangles) {
    const QString grande = folders.path(QStringLiteral("grande.png"));
    // The picture is far larger than the display, so its edges do not limit the rectangles drawn
    // below.
    pi::Picture::blank(2000, 1600, 24, Vert).save(grande, pi::format::Png);
    Documents_Fiche[0].Cible = grande;
    Fenetre w;
    Imageur& f = w.f;
    // A fixed 800 x 600 display makes the expected proportions 4 to 3 whatever the screen of the
    // test machine.
    f.Largeur_Affichage = 800;
    f.Hauteur_Affichage = 600;
    const QSize ecran = f.Imageaccusoft->viewport()->size();
    // The enlarged rectangle below is 150 high, so the viewport has to be taller than that.
    ASSERT_GT(ecran.height(), 150);
    // The smaller of the two ratios lets the whole rectangle fit. A 400 x 300 viewport showing 200
    // x 150 would give 200 %.
    auto zoom_pour = [&](QSize montre) {
        return 100.0 * std::min(double(ecran.width()) / montre.width(),
                                double(ecran.height()) / montre.height());
    };

    // Emitting the selection signal by hand takes the place of a mouse drag after the tool is
    // chosen.
    f.Bouton(QStringLiteral("zoomselect_nr"))->trigger();
    EXPECT_EQ(f.Outil_Courant, 3);
    // 200 x 50 in an 800 x 600 display: 200 x 150 from the same corner.
    emit f.Imageaccusoft->rectangleSelected(QRect(10, 20, 200, 50));
    // The height follows from the width: 200 x 600 / 800 = 150.
    EXPECT_NEAR(f.Imageaccusoft->zoomPercent(), zoom_pour({200, 150}), 0.01);
    EXPECT_EQ(f.Imageaccusoft->selection(), pi::PictureBox::Selection::Report);  // the tool lasts
    // Past the display's bottom: the display's own rectangle.
    emit f.Imageaccusoft->rectangleSelected(QRect(0, 0, 1600, 10));
    // A width of 1600 would need a height of 1200. With the viewport's own size both ratios are 1,
    // so the expected zoom is 100 %.
    EXPECT_NEAR(f.Imageaccusoft->zoomPercent(), zoom_pour(ecran), 0.01);

    // The copy of a part is one-shot; the copy command takes the same part again.
    f.Bouton(QStringLiteral("copyclpselect"))->trigger();
    emit f.Imageaccusoft->rectangleSelected(QRect(3, 4, 50, 30));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(50, 30));
    EXPECT_EQ(f.Imageaccusoft->selection(), pi::PictureBox::Selection::None);
    // Emptied first, so the next 50 x 30 image must come from the copy command and not from the
    // drag.
    QApplication::clipboard()->clear();
    f.Bouton(QStringLiteral("copier"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(50, 30));
    QApplication::clipboard()->clear();
}
