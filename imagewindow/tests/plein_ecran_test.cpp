/*
 * Opens the full-screen window from the image window and checks what it shows for a changed
 * picture, for a drawing and for neither. The window is modal: a test first queues its checks and
 * a closing input, then triggers the command, and the queued code runs while the window is up.
 * When the command returns, the test looks at the state left in the image window and in the shared
 * globals.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

#include "core/plan_paniers.h"
#include "imagewindow/tests/fixture.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/vectorview.h"
#include "testsupport/scripteddialogs.h"
#include "views/plein_ecran.h"

using namespace imageur_test;

namespace {

// 20 x 10: red on the left half, blue on the right.
pi::Picture Deux_Moities() {
    // The halves differ from left to right, so a quarter turn makes them differ from top to
    // bottom.
    QImage image(20, 10, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 10, 10, Qt::red);
    p.fillRect(10, 0, 10, 10, Qt::blue);
    p.end();
    return pi::Picture::fromImage(image);
}

class PleinEcranImageur : public Carte_Paniers_Permis {
  protected:
    void SetUp() override {
        Carte_Paniers_Permis::SetUp();
        moities = folders.path(QStringLiteral("moities.png"));
        Deux_Moities().save(moities, pi::format::Png);
        // The path goes into the list before a test opens its window, which then loads this
        // picture.
        Documents_Fiche[0].Cible = moities;
    }
    QString moities;
};

// The full-screen window as it is shown: checks run while it is up, then
// the given input closes it.
void Plein_Ecran(testsupport::ScriptedDialogs& dialogues, std::function<void(PleinEcran&)> pendant,
                 std::function<void(PleinEcran&)> fermer) {
    // Both functions are captured by value: this lambda runs after Plein_Ecran has returned and
    // its parameters are gone.
    dialogues.expectModal([pendant, fermer](QWidget* w) {
        auto* e = dynamic_cast<PleinEcran*>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Mode_Plein_Ecran, QStringLiteral("PLEIN_ECRAN"));
        // The permission is off while the window is up; the picture test expects it back on once
        // the command returns.
        EXPECT_FALSE(Paniers_Premier_Plan_Permis);
        EXPECT_FALSE(e->Mode_Scenario);
        pendant(*e);
        // Checked just before and just after the input, so the closing is due to that input and
        // not to the checks.
        EXPECT_FALSE(e->Termine());
        fermer(*e);
        EXPECT_TRUE(e->Termine());
    });
}

}  // namespace

TEST_F(PleinEcranImageur, TheSinglePictureShowsAnUnsavedRotationAndClosesOnAnyInput) {
    Fenetre fenetre;
    Imageur& f = fenetre.f;
    f.IMAG_ROTATION_COEF[0]->trigger();  // a quarter turn, not saved
    ASSERT_TRUE(f.Image_Modifiee);
    // A display setting, not a pixel change; the full-screen view must take it over.
    f.Imageaccusoft->setDisplayBrightness(40);
    const std::vector<std::pair<const char*, std::function<void(PleinEcran&)>>> entrees = {
        {"key",
         [](PleinEcran& e) {
             QKeyEvent appui(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             QCoreApplication::sendEvent(&e, &appui);
         }},
        {"Escape",
         [](PleinEcran& e) {
             QKeyEvent appui(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&e, &appui);
         }},
        {"click",
         [](PleinEcran& e) {
             // A release alone is enough to close, here with the right button. It goes to the
             // viewport, which receives the mouse for a picture box.
             QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3),
                                 Qt::RightButton, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(e.AccuSoft1->viewport(), &relache);
         }},
    };
    for (const auto& [nom, entree] : entrees) {
        SCOPED_TRACE(nom);
        testsupport::ScriptedDialogs dialogues;
        Plein_Ecran(
            dialogues,
            [](PleinEcran& e) {
                const QImage& vue = e.AccuSoft1->screenImage();
                // The image keeps its 10 x 20 pixels; the enlargement checked below is that of the
                // control. The size is asserted before pixels are read.
                ASSERT_EQ(vue.size(), QSize(10, 20));  // turned
                // Turned to the right: the red half is now on top.
                EXPECT_EQ(QColor(vue.pixel(5, 2)), QColor(Qt::red));
                EXPECT_EQ(QColor(vue.pixel(5, 17)), QColor(Qt::blue));
                EXPECT_EQ(e.AccuSoft1->displayBrightness(), 40);
                EXPECT_TRUE(e.AccuSoft1->isVisibleTo(&e));
                EXPECT_FALSE(e.FXVec1->isVisibleTo(&e));
                // Enlarged to the screen, keeping its proportions.
                EXPECT_GT(e.AccuSoft1->height(), 20);
                // The turned picture is twice as high as wide. One pixel of rounding in the width
                // counts double here, hence the tolerance of 2.
                EXPECT_NEAR(e.AccuSoft1->width() * 2.0, e.AccuSoft1->height(), 2);
            },
            entree);
        // The call returns once the window has closed, so the next line sees the state after it.
        f.ToolbarOutils_ButtonClick(f.Bouton(QStringLiteral("pleinecran")));
        EXPECT_TRUE(Paniers_Premier_Plan_Permis);
    }
    // The image window keeps its picture and its change.
    EXPECT_TRUE(f.Image_Modifiee);
    // Still turned: showing the picture full screen did not reload it from its file.
    EXPECT_EQ(f.Imageaccusoft->screenImage().size(), QSize(10, 20));
}

TEST_F(PleinEcranImageur, ADrawingFillsTheWindowAndNothingShowsAnEmptyScreen) {
    Fenetre fenetre;
    Imageur& f = fenetre.f;
    fenetre.Aller(4);  // the drawing
    ASSERT_TRUE(f.Document_Vectoriel);
    testsupport::ScriptedDialogs dialogues;
    Plein_Ecran(
        dialogues,
        [](PleinEcran& e) {
            EXPECT_TRUE(e.FXVec1->isVisibleTo(&e));
            EXPECT_FALSE(e.AccuSoft1->isVisibleTo(&e));
            EXPECT_TRUE(e.FXVec1->hasDrawing());
            // The drawing's control takes the whole window, where the picture's control kept the
            // proportions of its image.
            EXPECT_EQ(e.FXVec1->geometry(), e.rect());
        },
        [](PleinEcran& e) {
            QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(e.FXVec1, &relache);
        });
    f.IMAG_PLEIN_ECRAN->trigger();

    // Neither a picture nor a drawing: the grey window until a key.
    f.Imageaccusoft->setTag(QString());
    // With both tags empty the command finds no document to show, although the controls themselves
    // are not cleared.
    f.imageFXVec->setTag(QString());
    Plein_Ecran(
        dialogues,
        [](PleinEcran& e) {
            EXPECT_FALSE(e.FXVec1->isVisibleTo(&e));
            EXPECT_FALSE(e.AccuSoft1->isVisibleTo(&e));
        },
        [](PleinEcran& e) {
            // Qt normally uses Tab to move the focus, so this key shows that even such a key
            // closes the window.
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(&e, &appui);
        });
    f.IMAG_PLEIN_ECRAN->trigger();
}
