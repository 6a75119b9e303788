/*
 * Tests the dialog for brightness and contrast and the dialog for resizing. Most cases build a
 * dialog directly on a picture box and work its sliders or text boxes; others open it as a modal
 * window from the image window, to see the result reach the picture. The outcome is read from the
 * picture box and from the globals Reglage_Applique and Image_Redimensionnee.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <functional>

#include "core/regional.h"
#include "imagewindow/redimensionner_image.h"
#include "imagewindow/reglages_image.h"
#include "imagewindow/tests/fixture.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/scripteddialogs.h"

using namespace imageur_test;

namespace {

// The size boxes recalculate when they lose the focus. Sending the event directly does this
// without a shown window, but the text must be set first.
void Perdre_Focus(QWidget* boite) {
    QFocusEvent evenement(QEvent::FocusOut);
    QApplication::sendEvent(boite, &evenement);
}

// The standard sizes react to the press itself, so no release follows.
void Appuyer(QWidget* option) {
    QMouseEvent evenement(QEvent::MouseButtonPress, QPointF(2, 2),
                          option->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(option, &evenement);
}

}  // namespace

using Reglages = Carte_Cinq_Documents;

TEST_F(Reglages, SlidersShowPerCentAndDriveThePreview) {
    pi::PictureBox image;
    image.setPicture(pi::Picture::blank(40, 30, 24, Vert));
    image.setTag(jpeg);
    ReglagesImage d(image);
    // The sliders do not share a neutral position: 10 stands for a contrast of 1, and 0 for no
    // change in brightness.
    EXPECT_EQ(d.Slidercontraste->value(), 10);
    EXPECT_EQ(d.SliderLumiere->value(), 0);
    EXPECT_TRUE(d.Gear1->hasPicture());

    // Brightness is the slider value halved, 320 giving 160, and contrast is a tenth of it, 3
    // giving 0.3. The label is the share of 320 rounded down: 10 / 320 = 3.1 % shows 3, while -1 /
    // 320 = -0.3 % shows -1. Values that are not negative get a leading space.
    const struct {
        QSlider* curseur;
        int valeur;
        const char* texte;
        double luminosite;  // of the preview
        double contraste;
    } cas[] = {
        {nullptr, 0, nullptr, 0, 1},  // as opened
        {d.SliderLumiere, 320, " 100 %", 160, 1},
        {d.SliderLumiere, -1, "-1 %", -0.5, 1},
        {d.SliderLumiere, 0, " 0 %", 0, 1},
        {d.Slidercontraste, -320, "-100 %", 0, -32},
        {d.Slidercontraste, 10, " 3 %", 0, 1},
        {d.Slidercontraste, 3, " 0 %", 0, 0.3},
    };
    // One dialog serves the whole table, so a slider keeps its value from row to row; brightness
    // returns to 0 before the contrast rows begin.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur);
        // The row without a slider checks both labels before anything has moved.
        if (c.curseur) {
            c.curseur->setValue(c.valeur);
            QLabel* etiquette =
                c.curseur == d.SliderLumiere ? d.Label_VLuminosite : d.Label_VContraste;
            EXPECT_EQ(etiquette->text(), QString::fromLatin1(c.texte));
        } else {
            EXPECT_EQ(d.Label_VContraste->text(), QStringLiteral(" 3 %"));
            EXPECT_EQ(d.Label_VLuminosite->text(), QStringLiteral(" 0 %"));
        }
        EXPECT_DOUBLE_EQ(d.Gear1->displayBrightness(), c.luminosite);
        EXPECT_DOUBLE_EQ(d.Gear1->displayContrast(), c.contraste);
        // The image window's own display is not touched.
        EXPECT_DOUBLE_EQ(image.displayBrightness(), 0);
        EXPECT_DOUBLE_EQ(image.displayContrast(), 1);
    }
}

TEST_F(Reglages, ApplyThenCancelOrTheCloseBox) {
    pi::PictureBox image;
    image.setPicture(pi::Picture::blank(40, 30, 24, Vert));
    {
        ReglagesImage d(image);
        d.SliderLumiere->setValue(60);
        d.Slidercontraste->setValue(20);
        d.Bouton_Apply_Click();
        // 60 / 2 = 30 for the brightness and 20 / 10 = 2 for the contrast.
        EXPECT_DOUBLE_EQ(image.displayBrightness(), 30);
        EXPECT_DOUBLE_EQ(image.displayContrast(), 2);
        // Cancel goes back to the display found on opening, even after Apply has changed it.
        d.Bouton_Annuler_Click();
        EXPECT_DOUBLE_EQ(image.displayBrightness(), 0);
        EXPECT_DOUBLE_EQ(image.displayContrast(), 1);
        EXPECT_FALSE(Reglage_Applique);
    }
    {
        ReglagesImage d(image);
        d.show();
        d.SliderLumiere->setValue(60);
        d.Bouton_Apply_Click();
        d.close();
        // The close box keeps what Apply set, unlike Cancel, but does not count as an OK.
        EXPECT_DOUBLE_EQ(image.displayBrightness(), 30);
        EXPECT_FALSE(Reglage_Applique);
    }
    // Opened again: the sliders start from the display in force.
    ReglagesImage d(image);
    // The conversion runs backwards here: a brightness of 30 puts the slider at 60.
    EXPECT_EQ(d.SliderLumiere->value(), 60);
}

TEST_F(Reglages, OkChangesThePixelsOfEightAndTwentyFourBitPictures) {
    for (int profondeur : {8, 24}) {
        SCOPED_TRACE(profondeur);
        const QString chemin = folders.path(QStringLiteral("gris%1.png").arg(profondeur));
        pi::Picture::blank(40, 30, profondeur, qRgb(100, 100, 100)).save(chemin, pi::format::Png);
        // The file is written and listed before the window is built, so the window opens on it.
        Documents_Fiche[0].Cible = chemin;
        Fenetre w;
        const QRgb avant = w.f.Imageaccusoft->picture().pixel(5, 5);
        testsupport::ScriptedDialogs boites;
        // The modal callback is queued first, since the command below blocks until the dialog has
        // closed.
        boites.expectModal([](QWidget* forme) {
            auto* d = static_cast<ReglagesImage*>(forme);
            d->SliderLumiere->setValue(100);
            d->Bouton_OK_Click();
        });
        w.f.IMAG_REGLAGES_Click();
        EXPECT_TRUE(Reglage_Applique);
        EXPECT_TRUE(w.f.Image_Modifiee);
        const QRgb apres = w.f.Imageaccusoft->picture().pixel(5, 5);
        // Slider 100 is a brightness of 50. The test asks for a rise of more than 20 from grey 100
        // and leaves the exact curve open.
        EXPECT_GT(qGray(apres), qGray(avant) + 20);
        // Once the change is in the pixels, the display returns to neutral; otherwise it would be
        // seen twice.
        EXPECT_DOUBLE_EQ(w.f.Imageaccusoft->displayBrightness(), 0);
        EXPECT_DOUBLE_EQ(w.f.Imageaccusoft->displayContrast(), 1);
    }
}

TEST_F(Reglages, ResizeKeepsTheRatioOrTakesTheStandardSizes) {
    pi::PictureBox image;
    image.setPicture(pi::Picture::blank(640, 480, 24, Vert));
    // The ratio is 640 / 480 = 4 / 3. With it kept, a standard size gives its width and the height
    // follows: 320 x 200 becomes 320 x 240. Without it, both numbers are taken as they are.
    const struct {
        const char* nom;
        bool ratio;
        std::function<void(RedimensionnerImage&)> geste;
        const char* largeur;
        const char* hauteur;
    } cas[] = {
        {"width 800", true,
         [](RedimensionnerImage& d) {
             d.longueur->setText(QStringLiteral("800"));
             Perdre_Focus(d.longueur);
         },
         "800", "600"},
        {"height 600", true,
         [](RedimensionnerImage& d) {
             d.hauteur->setText(QStringLiteral("600"));
             Perdre_Focus(d.hauteur);
         },
         "800", "600"},
        {"1024 X 768", true, [](RedimensionnerImage& d) { Appuyer(d.Standard[4]); }, "1024", "768"},
        {"640 X 350 keeps the picture's ratio", true,
         [](RedimensionnerImage& d) { Appuyer(d.Standard[1]); }, "640", "480"},
        {"640 X 350 without the ratio", false,
         [](RedimensionnerImage& d) { Appuyer(d.Standard[1]); }, "640", "350"},
        {"320 X 200", true, [](RedimensionnerImage& d) { Appuyer(d.Standard[0]); }, "320", "240"},
        {"an empty box is left alone", true,
         [](RedimensionnerImage& d) {
             // An empty box gives no number to calculate from, so the height stays at 480.
             d.longueur->clear();
             Perdre_Focus(d.longueur);
         },
         "", "480"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        RedimensionnerImage d(image);
        // The ratio is shown with 15 significant digits in the regional number format, so the
        // expected text is built with the same settings.
        EXPECT_EQ(d.ratioedit->text(), Parametres_Regionaux().toString(640.0 / 480.0, 'g', 15));
        // The option must be set before the gesture, because the gesture does the calculation.
        d.ratiocheck->setChecked(c.ratio);
        c.geste(d);
        EXPECT_EQ(d.longueur->text(), QString::fromLatin1(c.largeur));
        EXPECT_EQ(d.hauteur->text(), QString::fromLatin1(c.hauteur));
    }

    // Halves to even: a ratio of 0.5 and heights of 667 and 669.
    image.setPicture(pi::Picture::blank(100, 200, 24, Vert));
    RedimensionnerImage d(image);
    // 667 x 0.5 = 333.5 goes up to 334 and 669 x 0.5 = 334.5 goes down to 334; rounding halves up
    // would give 335 for the second. The ratio option is left as it is on opening.
    for (const auto& [hauteur, largeur] : {std::pair{"667", "334"}, std::pair{"669", "334"}}) {
        d.hauteur->setText(QString::fromLatin1(hauteur));
        Perdre_Focus(d.hauteur);
        EXPECT_EQ(d.longueur->text(), QString::fromLatin1(largeur)) << hauteur;
    }
}

TEST_F(Reglages, ResizeFromTheImageWindow) {
    Fenetre w;
    testsupport::ScriptedDialogs boites;
    boites.expectModal([](QWidget* forme) {
        auto* d = static_cast<RedimensionnerImage*>(forme);
        EXPECT_EQ(d->longueur->text(), QStringLiteral("120"));
        EXPECT_EQ(d->hauteur->text(), QStringLiteral("90"));
        // Halving the width of 120 to 60 brings the height from 90 to 45.
        d->longueur->setText(QStringLiteral("60"));
        Perdre_Focus(d->longueur);
        d->Command1_Click();
    });
    w.f.IMAG_RESOLUTION_Click();
    EXPECT_TRUE(Image_Redimensionnee);
    EXPECT_TRUE(w.f.Image_Modifiee);
    EXPECT_EQ(w.f.Imageaccusoft->picture().size(), QSize(60, 45));

    // Cleared by hand, so that the cancelled dialog below can be seen to leave it false.
    w.f.Image_Modifiee = false;
    boites.expectModal(
        [](QWidget* forme) { static_cast<RedimensionnerImage*>(forme)->Command2_Click(); });
    w.f.IMAG_RESOLUTION_Click();
    // The first dialog left this global true, so the cancelled one must have reset it.
    EXPECT_FALSE(Image_Redimensionnee);
    EXPECT_FALSE(w.f.Image_Modifiee);
}

TEST_F(Reglages, PreviewIsTheShownPictureButAGifAsStored) {
    pi::PictureBox image;
    // The picture in memory is 40 x 30 and the tagged file 120 x 90, so the size of the preview
    // tells which of them it came from.
    image.setPicture(pi::Picture::blank(40, 30, 24, Vert));  // changed, not saved
    image.setTag(jpeg);
    EXPECT_EQ(ReglagesImage(image).Gear1->picture().size(), QSize(40, 30));
    const QString gif = folders.path(QStringLiteral("Anim.GIF"));
    // The copy has JPEG content under a GIF name, so it is the ending, here in capitals, that
    // makes the preview read the file.
    QFile::copy(jpeg, gif);
    image.setTag(gif);
    EXPECT_EQ(ReglagesImage(image).Gear1->picture().size(), QSize(120, 90));
}
