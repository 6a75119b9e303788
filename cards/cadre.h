#pragma once

// The place of a control in twips. The card forms compute in twips and the
// screen rounds to pixels; each control keeps the twips it was given, so that
// a computation reading a place back gets exactly what was set.

#include <QRect>

class QWidget;

// Left, top, width and height in twips: those last given, or the pixel
// geometry converted for a control never placed here.
QRect Cadre(const QWidget* controle);

void Placer(QWidget* controle, int gauche, int haut, int largeur, int hauteur);
void Placer_Gauche(QWidget* controle, int gauche);
void Placer_Haut(QWidget* controle, int haut);
void Placer_Largeur(QWidget* controle, int largeur);
void Placer_Hauteur(QWidget* controle, int hauteur);

// A measure in whole twips, a half going to the even number.
int Arrondi_Pair(double valeur);

// A control's back colour, a colour as the settings store it (red in the low
// byte); the control paints its background.
void Colorer(QWidget* controle, int couleur);
