/*
 * Places controls in twips and remembers the exact values in a property of the control. Placer
 * writes both the property and the pixel geometry; the one-sided setters read the other three
 * values through Cadre and go through Placer, so repeated changes add no rounding drift.
 */
#include "cards/cadre.h"

#include <QVariant>
#include <QWidget>

#include "platform/forms/twips.h"
#include "platform/texteffects/style.h"

#include <cfenv>
#include <cmath>

namespace {
const char* const Propriete = "cadreTwips";
}

QRect Cadre(const QWidget* controle) {
    const QVariant v = controle->property(Propriete);
    // A control moved by other means than Placer still reports its stored twips here.
    return v.isValid() ? v.toRect() : platform::forms::pixelsToTwips(controle->geometry());
}

void Placer(QWidget* controle, int gauche, int haut, int largeur, int hauteur) {
    controle->setProperty(Propriete, QRect(gauche, haut, largeur, hauteur));
    platform::forms::placeInTwips(controle, gauche, haut, largeur, hauteur);
}

void Placer_Gauche(QWidget* controle, int gauche) {
    const QRect c = Cadre(controle);
    Placer(controle, gauche, c.y(), c.width(), c.height());
}

void Placer_Haut(QWidget* controle, int haut) {
    const QRect c = Cadre(controle);
    Placer(controle, c.x(), haut, c.width(), c.height());
}

void Placer_Largeur(QWidget* controle, int largeur) {
    const QRect c = Cadre(controle);
    Placer(controle, c.x(), c.y(), largeur, c.height());
}

void Placer_Hauteur(QWidget* controle, int hauteur) {
    const QRect c = Cadre(controle);
    Placer(controle, c.x(), c.y(), c.width(), hauteur);
}

int Arrondi_Pair(double valeur) {
    // nearbyint follows the thread's rounding mode, so it is set for this call and then restored:
    // 2.5 gives 2, 3.5 gives 4.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(valeur);
    std::fesetround(mode);
    return static_cast<int>(r);
}

void Colorer(QWidget* controle, int couleur) {
    QPalette palette = controle->palette();
    const QColor c = platform::texteffects::toQColor(couleur);
    palette.setColor(QPalette::Window, c);
    palette.setColor(QPalette::Button, c);
    controle->setPalette(palette);
    controle->setAutoFillBackground(true);
}
