#pragma once

// The two free text zones and the date zone of a print card model, drawn
// with their stored appearance into a box of the page (twips of the
// printable area), rotated when their angle is not 0.
void Imprimer_Zone_Texte1(int gauche, int haut, int largeur, int hauteur);
void Imprimer_Zone_Texte2(int gauche, int haut, int largeur, int hauteur);
// The date of the day, in the short date form, centred both ways.
void Imprimer_Zone_Texte3(int gauche, int haut, int largeur, int hauteur);

struct Style_Controle;
class QString;

// Draws the hidden styled label as it stands into the box, or, for an
// angle other than 0, its rotated twin carrying the label's look, centred.
void Imprimer_Libelle_FX(int angle, int gauche, int haut, int largeur, int hauteur);
