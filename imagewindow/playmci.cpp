/*
 * Plays one media file in a dialog that opens it while being constructed and centres itself on the
 * screen when shown. The close event, done and the destructor each stop the player, and ferme_
 * lets only the first of them call Paniers_Au_Premier_Plan, the counterpart of the
 * Paniers_Arriere_Plan call made on loading.
 */
#include "imagewindow/playmci.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "core/plan_paniers.h"
#include "platform/forms/twips.h"
#include "platform/media/mediacontrol.h"

namespace pf = platform::forms;

// Form_Load reads this from within the constructor, so it must be set before the window is
// created.
QString Fichier_A_Jouer;

PlayMCI::PlayMCI(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PlayMCI"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    MMControl1 = new platform::media::MediaControl(this);
    MMControl1->setObjectName(QStringLiteral("MMControl1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MMControl1);
    const QSize strip = pf::twipsToPixels(0, 0, 3528, 600).size();
    resize(strip);
    // A video gets a picture area above the buttons; a sound keeps the strip.
    connect(MMControl1, &platform::media::MediaControl::videoShown, this,
            [this, strip](bool video) {
                resize(video ? QSize(std::max(strip.width(), 480), strip.height() + 360) : strip);
            });
    // Comes after the connection above, so that a videoShown sent while the file opens already
    // resizes the window.
    Form_Load();
}

PlayMCI::~PlayMCI() { Form_Unload(); }

void PlayMCI::Form_Load() {
    setWindowTitle(Fichier_A_Jouer);
    MMControl1->open(Fichier_A_Jouer);
    Paniers_Arriere_Plan();
}

void PlayMCI::Form_QueryUnload() {
    MMControl1->close();
    if (!ferme_) {
        ferme_ = true;
        Paniers_Au_Premier_Plan();
    }
}

void PlayMCI::Form_Unload() {
    if (MMControl1 != nullptr) MMControl1->close();
    if (!ferme_) {
        ferme_ = true;
        Paniers_Au_Premier_Plan();
    }
}

void PlayMCI::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    QDialog::closeEvent(event);
}

// QDialog rejects a visible dialog on its close event, which leads here, so one closing can run
// Form_QueryUnload twice.
void PlayMCI::done(int result) {
    Form_QueryUnload();
    QDialog::done(result);
}

void PlayMCI::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->availableGeometry();
        move(zone.center() - rect().center());
    }
}
