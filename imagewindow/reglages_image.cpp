/*
 * Adjusts brightness and contrast with two sliders, whose positions are the only pending values.
 * Moving one updates its per-cent label and the display settings of the preview Gear1, while the
 * image window's own control changes only through the buttons. The slider scales, half a unit of
 * brightness and a tenth of a unit of contrast per step, are shared by loading, preview, Apply and
 * OK, and must stay the same in all of them.
 */
#include "imagewindow/reglages_image.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/textes.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"

namespace pi = platform::imaging;
using platform::forms::placeInTwips;

bool Reglage_Applique = false;

ReglagesImage::ReglagesImage(pi::PictureBox& image, QWidget* parent)
    : QDialog(parent), Imageaccusoft(image) {
    setObjectName(QStringLiteral("ReglagesImage"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Réglages"));
    resize(platform::forms::twipsToPixels(0, 0, 7500, 3300).size());

    Label_Luminosite = new QLabel(QStringLiteral("Luminosité:"), this);
    SliderLumiere = new QSlider(Qt::Horizontal, this);
    Label_VLuminosite = new QLabel(this);
    Label_Contraste = new QLabel(QStringLiteral("Contraste:"), this);
    Slidercontraste = new QSlider(Qt::Horizontal, this);
    Label_VContraste = new QLabel(this);
    for (QSlider* s : {SliderLumiere, Slidercontraste}) {
        // One range serves both scales: it means -160 to 160 for brightness and -32 to 32 for
        // contrast. Pourcentage also counts on 320 as the full value.
        s->setRange(-320, 320);
        s->setSingleStep(1);
        s->setPageStep(5);
    }
    cadre = new QFrame(this);
    cadre->setFrameShape(QFrame::Panel);
    cadre->setFrameShadow(QFrame::Sunken);
    cadre->setLineWidth(2);
    Gear1 = new pi::PictureBox(cadre);
    Bouton_apply = new QPushButton(QStringLiteral("&Appliquer"), this);
    Bouton_OK = new QPushButton(QStringLiteral("&OK"), this);
    Bouton_Annuler = new QPushButton(QStringLiteral("&Annuler"), this);

    placeInTwips(Label_Luminosite, 120, 120, 2000, 255);
    placeInTwips(SliderLumiere, 120, 400, 3300, 400);
    placeInTwips(Label_VLuminosite, 3500, 450, 800, 255);
    placeInTwips(Label_Contraste, 120, 1000, 2000, 255);
    placeInTwips(Slidercontraste, 120, 1280, 3300, 400);
    placeInTwips(Label_VContraste, 3500, 1330, 800, 255);
    placeInTwips(cadre, 4400, 120, 2900, 2400);
    placeInTwips(Bouton_apply, 120, 2700, 1300, 400);
    placeInTwips(Bouton_OK, 4400, 2700, 1300, 400);
    placeInTwips(Bouton_Annuler, 6000, 2700, 1300, 400);

    connect(SliderLumiere, &QSlider::valueChanged, this, [this] { SliderLumiere_Change(); });
    connect(Slidercontraste, &QSlider::valueChanged, this, [this] { SliderContraste_Change(); });
    connect(Bouton_apply, &QPushButton::clicked, this, [this] { Bouton_Apply_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });

    // Must come last: it measures cadre, which has to be placed by then, and relies on the slider
    // connections to pass the starting values to the preview.
    Form_Load();
}

QString ReglagesImage::Pourcentage(int valeur) {
    // Rounding down moves negative values away from zero: 100 gives 31.25 and " 31 %", while -1
    // gives -0.3125 and "-1 %".
    const int n = static_cast<int>(std::floor(valeur * 100.0 / 320.0));
    return (n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n)) +
           QStringLiteral(" %");
}

void ReglagesImage::Form_Load() {
    Reglage_Applique = false;
    Gear1->setFit(pi::PictureBox::Fit::Box);
    Gear1->setKeepProportions(true);
    Gear1->setBackgroundColor(QColor(0xC0, 0xC0, 0xC0));
    const int bord = cadre->frameWidth();
    // Keeps the preview inside the frame's border, so that the sunken edge stays visible around
    // it.
    Gear1->setGeometry(cadre->rect().adjusted(bord, bord, -bord, -bord));
    Gear1->raise();

    const QString tag = Imageaccusoft.tag();
    // The tag is used as the picture's file path; without one the preview stays empty.
    if (!tag.isEmpty()) {
        // A GIF shows as stored: the changes not yet saved are not in the preview.
        if (Partie_Chemin(tag, 3) == QLatin1String("gif")) {
            Gear1->loadFile(tag);
        } else {
            Sans_Erreur([&] { Gear1->setPicture(Imageaccusoft.picture()); });
        }
    }

    setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("REGLIMAG"), 1));
    Label_Luminosite->setText(Texte_Langue(QStringLiteral("REGLIMAG"), 2));
    Label_Contraste->setText(Texte_Langue(QStringLiteral("REGLIMAG"), 3));
    Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    Bouton_apply->setText(Texte_Langue(QStringLiteral("PROTECTFI"), 15));

    luminositeLue_ = Imageaccusoft.displayBrightness();
    contrasteLu_ = Imageaccusoft.displayContrast();
    // Turns the display values into slider steps, the reverse of the change handlers. Contrast 1
    // becomes step 10 and brightness 12.5 becomes step 25; a value between two steps goes to the
    // nearest, and setValue keeps it within the range.
    Slidercontraste->setValue(static_cast<int>(std::nearbyint(contrasteLu_ * 10)));
    SliderLumiere->setValue(static_cast<int>(std::nearbyint(luminositeLue_ * 2)));
    // A slider sends valueChanged only when its value really changes, so a brightness of 0 would
    // leave its label blank without this direct call.
    Afficher_Luminosite();
    Afficher_Contraste();
    platform::forms::doEvents();
}

void ReglagesImage::Afficher_Luminosite() {
    Label_VLuminosite->setText(Pourcentage(SliderLumiere->value()));
}

void ReglagesImage::Afficher_Contraste() {
    Label_VContraste->setText(Pourcentage(Slidercontraste->value()));
}

void ReglagesImage::SliderLumiere_Change() {
    Afficher_Luminosite();
    // Only the preview's display setting changes here; the picture's pixels are left alone, so
    // moving the slider back loses nothing.
    Gear1->setDisplayBrightness(SliderLumiere->value() / 2.0);
}

void ReglagesImage::SliderContraste_Change() {
    Afficher_Contraste();
    Gear1->setDisplayContrast(Slidercontraste->value() / 10.0);
}

// Tries the values on the image window while the dialog stays open. These are display settings, so
// OK and Cancel can both take them back.
void ReglagesImage::Bouton_Apply_Click() {
    Imageaccusoft.setDisplayContrast(Slidercontraste->value() / 10.0);
    Imageaccusoft.setDisplayBrightness(SliderLumiere->value() / 2.0);
}

void ReglagesImage::Bouton_OK_Click() {
    const double luminosite = SliderLumiere->value() / 2.0;
    const double contraste = Slidercontraste->value() / 10.0;
    // The adjustment itself tells a 24-bit picture from a palette one.
    Sans_Erreur([&] {
        // Works on the window's picture itself, with the same scales as the preview: steps 12 and
        // 40 mean contrast 1.2 and brightness 20.
        Imageaccusoft.modify([&](pi::Picture& p) {
            p.adjustContrast(contraste);
            p.adjustBrightness(luminosite);
        });
    });
    // The adjustment is meant to be in the pixels now; display values left by Apply would add it a
    // second time on screen.
    Imageaccusoft.setDisplayBrightness(0);
    Imageaccusoft.setDisplayContrast(1);
    Reglage_Applique = true;
    accept();
    platform::forms::doEvents();
}

void ReglagesImage::Bouton_Annuler_Click() {
    // Brightness 0 and contrast 1 are the neutral display, which removes what Apply may have set.
    // The pixels need no undoing, since only OK changes them.
    Imageaccusoft.setDisplayBrightness(0);
    Imageaccusoft.setDisplayContrast(1);
    Reglage_Applique = false;
    reject();
    platform::forms::doEvents();
}
