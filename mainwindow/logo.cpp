/*
 * Builds, fills and places the start-up splash, of which one shared instance exists at a time. The
 * constructor lays out the child widgets without their texts; Form_Load then fills in the texts
 * and the picture, and Afficher_Logo runs both before the first show. Later calls reuse the loaded
 * window until Decharger_Logo deletes it.
 */
#include "mainwindow/logo.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "core/edition.h"
#include "core/langue.h"
#include "core/settings.h"
#include "core/titre_edition.h"
#include "platform/forms/application.h"
#include "platform/forms/twips.h"

namespace {

// Becomes null by itself when the window is destroyed, so Afficher_Logo can tell that it must
// build a new one.
QPointer<Logo> charge;

QRect place(int gauche, int haut, int largeur, int hauteur) {
    return platform::forms::twipsToPixels(gauche, haut, largeur, hauteur);
}

}  // namespace

Logo::Logo(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Logo"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    // Set before the children are made, because FXImage1 copies the Window colour from this
    // palette for its background.
    setPalette(QPalette(QColor(0xF4, 0xF1, 0xE8)));
    // Positions and sizes are in twips, 1440 to the inch: at 96 dots per inch, 6000 twips are 400
    // pixels.
    setFixedSize(platform::forms::twipsToPixels(6000), platform::forms::twipsToPixels(4236));

    Orvantelversion = new Libelle_Style(this);
    Orvantelversion->setObjectName(QStringLiteral("Orvantelversion"));
    Orvantelversion->setGeometry(place(96, 144, 5796, 768));
    QFont titre(QStringLiteral("Arial"));
    titre.setPixelSize(34);
    titre.setBold(true);
    titre.setItalic(true);
    Orvantelversion->setFont(titre);
    Orvantelversion->setTextColor(QColor(0x8B, 0x10, 0x10));
    // An outline width above 0 makes Libelle_Style draw a block shadow; LittleVersion has no
    // outline and gets a plain drop shadow.
    Orvantelversion->setOutline(QColor(0xF2, 0xD0, 0x70), 1.2);
    Orvantelversion->setShadow(QColor(0, 0, 0, 90), QPoint(3, 3));

    FXImage1 = new platform::imaging::PictureBox(this);
    FXImage1->setObjectName(QStringLiteral("FXImage1"));
    FXImage1->setGeometry(place(2484, 1104, 984, 1236));
    FXImage1->setFrameShape(QFrame::NoFrame);
    FXImage1->setBackgroundColor(palette().color(QPalette::Window));

    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setGeometry(place(48, 2496, 5916, 372));
    Message->setAlignment(Qt::AlignCenter);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(place(96, 3180, 5868, 192));
    Label3->setAlignment(Qt::AlignCenter);
    QFont petite(QStringLiteral("Arial"));
    petite.setPointSizeF(8.4);
    Label3->setFont(petite);

    LittleVersion = new Libelle_Style(this);
    LittleVersion->setObjectName(QStringLiteral("LittleVersion"));
    LittleVersion->setGeometry(place(0, 3444, 5988, 660));
    QFont version(QStringLiteral("Arial"));
    version.setPixelSize(18);
    version.setBold(true);
    LittleVersion->setFont(version);
    LittleVersion->setTextColor(QColor(0x10, 0x2A, 0x7A));
    LittleVersion->setShadow(QColor(0, 0, 0, 60), QPoint(1, 1));

    // Takes no input, yet its texts keep their colours.
    QPalette couleurs = palette();
    // Disabling the window makes its children draw with the Disabled colours, so the Active ones
    // are copied there first; otherwise the texts would turn grey.
    for (const auto role : {QPalette::WindowText, QPalette::Text}) {
        couleurs.setColor(QPalette::Disabled, role, couleurs.color(QPalette::Active, role));
    }
    setPalette(couleurs);
    setEnabled(false);
}

void Logo::Form_Load() {
    if (Edition_Courante() == Edition::Principale) {
        // The viewer edition leaves this to the start-up.
        Message->setText(Texte_Langue(QStringLiteral("APROPOS"), 20));
    }
    Label3->setText(Texte_Langue(QStringLiteral("LOGO"), 1));
    LittleVersion->setText(QStringLiteral("ORVANTEL  ") + Texte_Langue(QStringLiteral("LOGO"), 3) +
                           QLatin1Char(' ') + Version_Texte);
    FXImage1->loadFile(Chemin_Logo());
    Orvantelversion->setText(Titre_Edition(Orvantelversion->text()));
}

void Logo::Form_Activate() { raise(); }

void Logo::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    Form_Activate();
}

Logo& Afficher_Logo() {
    if (!charge) {
        charge = new Logo;
        charge->Form_Load();
        // A box raised during the start-up must not hide behind it.
        platform::forms::setSplash(charge);
        if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
            // Centred in the available area, which leaves out the taskbar. Done only at loading,
            // so a later call keeps the window where it is.
            QRect cadre = charge->frameGeometry();
            cadre.moveCenter(ecran->availableGeometry().center());
            charge->move(cadre.topLeft());
        }
    }
    charge->show();
    return *charge;
}

Logo* Logo_Charge() { return charge.data(); }

// Deleting a null pointer does nothing, so this can be called with no splash loaded or twice in a
// row.
void Decharger_Logo() { delete charge.data(); }
