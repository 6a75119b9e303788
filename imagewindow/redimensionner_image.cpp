/*
 * Lets the user choose a new pixel size for the picture and resizes it on OK. The two boxes hold
 * the pending size: Form_Load fills them from the picture, and the event filter turns a lost focus
 * or a press on a standard size into a call of Appliquer_Ratio, which rewrites both. Nothing
 * touches the picture until Command1_Click reads the boxes back.
 */
#include "imagewindow/redimensionner_image.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/regional.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"

namespace pi = platform::imaging;
using platform::forms::placeInTwips;

// Form_Load clears it for each new dialog and only a resize without error sets it, so it stays
// false after a cancel.
bool Image_Redimensionnee = false;

namespace {

struct Taille_Standard {
    int largeur;
    int hauteur;
};
// Same order as the button captions in the constructor: the button's index picks the size here.
constexpr Taille_Standard Tailles_Standard[] = {
    {320, 200}, {640, 350}, {640, 480}, {800, 600}, {1024, 768}};

// Sizes are whole numbers of pixels that the boxes can hold.
constexpr int Taille_Maximale = 32767;

// Rounds, then clamps before the cast, so the int can hold the result and no side drops below one
// pixel: 0.3 gives "1", 479.6 gives "480" and 40000 gives "32767".
QString Entier(double v) {
    const double arrondi = std::nearbyint(v);
    return QString::number(static_cast<int>(std::clamp(arrondi, 1.0, double(Taille_Maximale))));
}

}  // namespace

RedimensionnerImage::RedimensionnerImage(pi::PictureBox& image, QWidget* parent)
    : QDialog(parent), Imageaccusoft(image) {
    setObjectName(QStringLiteral("RedimensionnerImage"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Redimensionner l'image"));
    resize(platform::forms::twipsToPixels(0, 0, 6600, 3200).size());

    Frame1 = new QGroupBox(QStringLiteral("Sélectionner une nouvelle taille"), this);
    auto* standards = new QGroupBox(Frame1);
    const char* const libelles[] = {"320 X 200", "640 X 350", "640 X 480", "800 X 600",
                                    "1024 X 768"};
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(libelles[i]), standards);
        placeInTwips(option, 120, 200 + i * 300, 1600, 280);
        // The press itself applies the size, through eventFilter; no clicked signal is connected.
        option->installEventFilter(this);
        Standard.add(i, option);
    }
    auto* saisie = new QGroupBox(Frame1);
    longueur = new QLineEdit(saisie);
    Label1 = new QLabel(QStringLiteral("X"), saisie);
    hauteur = new QLineEdit(saisie);
    ratiocheck = new QCheckBox(QStringLiteral("Maintenir le ratio"), saisie);
    ratiocheck->setChecked(true);
    Label2 = new QLabel(QStringLiteral("de"), saisie);
    ratioedit = new QLineEdit(saisie);
    ratioedit->setReadOnly(true);
    Label3 = new QLabel(QStringLiteral("pour 1"), saisie);
    for (QLineEdit* boite : {longueur, hauteur}) {
        // The validator limits typing only. It still lets a box be left empty, which is why the
        // focus handlers and Command1_Click test for that.
        boite->setValidator(new QIntValidator(1, Taille_Maximale, boite));
        boite->installEventFilter(this);
    }
    Command1 = new QPushButton(QStringLiteral("&Ok"), this);
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Annuler"), this);

    placeInTwips(Frame1, 120, 60, 6300, 2400);
    placeInTwips(standards, 120, 300, 1900, 1950);
    placeInTwips(saisie, 2150, 300, 4000, 1950);
    placeInTwips(longueur, 150, 250, 1400, 300);
    placeInTwips(Label1, 1650, 280, 300, 255);
    placeInTwips(hauteur, 2000, 250, 1400, 300);
    placeInTwips(ratiocheck, 150, 800, 3000, 300);
    placeInTwips(Label2, 150, 1300, 400, 255);
    placeInTwips(ratioedit, 600, 1270, 1800, 300);
    placeInTwips(Label3, 2500, 1300, 1000, 255);
    placeInTwips(Command1, 3600, 2620, 1300, 400);
    placeInTwips(Command2, 5100, 2620, 1300, 400);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Form_Load();
}

void RedimensionnerImage::Form_Load() {
    setWindowTitle(Texte_Langue(QStringLiteral("DIM"), 1));
    Frame1->setTitle(Texte_Langue(QStringLiteral("DIM"), 2));
    ratiocheck->setText(Texte_Langue(QStringLiteral("DIM"), 3));
    Command2->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    Label2->setText(Texte_Langue(QStringLiteral("DIM"), 4));
    Label3->setText(Texte_Langue(QStringLiteral("DIM"), 5));
    Image_Redimensionnee = false;
    const QSize taille = Imageaccusoft.hasPicture() ? Imageaccusoft.picture().size() : QSize();
    longueur->setText(QString::number(taille.width()));
    hauteur->setText(QString::number(taille.height()));
    // The cast avoids an integer division: 800 x 600 gives 1.33333333333333, not 1. A picture
    // without height gives 0.
    const double ratio = taille.height() > 0 ? double(taille.width()) / taille.height() : 0;
    // Written with the regional settings because Appliquer_Ratio reads it back with the same ones;
    // the two must change together.
    ratioedit->setText(Parametres_Regionaux().toString(ratio, 'g', 15));
}

void RedimensionnerImage::Appliquer_Ratio(double w, double h, bool largeur_donnee) {
    if (ratiocheck->isChecked()) {
        const double r = Parametres_Regionaux().toDouble(ratioedit->text());
        if (largeur_donnee) {
            // A zero ratio cannot be divided by, so the height then stays as given. With a ratio
            // of 4/3, a width of 640 gives a height of 480.
            if (r != 0) h = w / r;
        } else {
            // With the same ratio of 4/3, a height of 300 gives a width of 400.
            w = r * h;
        }
    }
    longueur->setText(Entier(w));
    hauteur->setText(Entier(h));
}

void RedimensionnerImage::longueur_LostFocus() {
    if (longueur->text().isEmpty()) return;
    Appliquer_Ratio(longueur->text().toDouble(), hauteur->text().toDouble(), true);
}

void RedimensionnerImage::hauteur_LostFocus() {
    if (hauteur->text().isEmpty()) return;
    Appliquer_Ratio(longueur->text().toDouble(), hauteur->text().toDouble(), false);
}

void RedimensionnerImage::Standard_MouseDown(int index) {
    if (index < 0 || index > 4) return;
    // The width decides, so with the ratio ticked the height of the standard size is only a
    // starting value: 640 X 350 on a 4/3 picture becomes 640 x 480. Unticked, it stays 640 x 350.
    Appliquer_Ratio(Tailles_Standard[index].largeur, Tailles_Standard[index].hauteur, true);
}

void RedimensionnerImage::Command1_Click() {
    if (!longueur->text().isEmpty() && !hauteur->text().isEmpty()) {
        const int w = longueur->text().toInt();
        const int h = hauteur->text().toInt();
        try {
            Imageaccusoft.modify([&](pi::Picture& p) { p.resize(w, h); });
            // Clears an earlier error, so that the test below speaks of this resize alone.
            Imageaccusoft.setError(0, QString());
        } catch (const platform::Error& e) {
            Imageaccusoft.setError(e.number(), e.text());
        } catch (const std::exception& e) {
            // Both kinds of failure are stored on the control, where Message_Erreur_Image finds
            // them; one that is not a platform::Error gets the number 1.
            Imageaccusoft.setError(1, QString::fromLocal8Bit(e.what()));
        }
        if (Imageaccusoft.errorCount() != 0) {
            Message_Erreur_Image(Imageaccusoft);
        } else {
            Image_Redimensionnee = true;
        }
    }
    // The dialog is accepted even after an error or with an empty box, so the caller must go by
    // Image_Redimensionnee and not by the dialog's result.
    accept();
}

void RedimensionnerImage::Command2_Click() { reject(); }

bool RedimensionnerImage::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::FocusOut) {
        if (objet == longueur) longueur_LostFocus();
        if (objet == hauteur) hauteur_LostFocus();
    }
    if (evenement->type() == QEvent::MouseButtonPress) {
        const int index = platform::forms::controlIndex(objet);
        // The size boxes are watched by this filter too, so the object must really be the standard
        // button of that index.
        if (index >= 0 && Standard[index] == objet) Standard_MouseDown(index);
    }
    return QDialog::eventFilter(objet, evenement);
}
