#pragma once

// The thumbnail strip of the mixed card: a page of thumbnails of consecutive
// cards of the current set, two a row, one of which is the card shown.
// Rs_Predefinie, a clone of Rs_Selection, stands on the page's first card
// between two operations; thumbnail i shows the card at Premiere_Imagette + i.

#include <QRect>
#include <vector>

// Position from 1 in the set of the card of thumbnail 0.
extern int Premiere_Imagette;
// Rank in the page of the card the next fill makes current; every fill sets
// it back to 0.
extern int Rang_Imagette;

// One cell of the strip, in twips inside the strip: its frame and picture.
struct Cellule_Bande {
    QRect cadre;
    QRect image;
};
// The cells of a strip `largeur` x `hauteur` twips of `lignes` rows of two,
// frames of `bordure` pixels at `twips_x` x `twips_y` twips a pixel, row by
// row. At least one row, whatever `lignes` says.
std::vector<Cellule_Bande> Calculer_Bande(int lignes, int largeur, int hauteur, int bordure,
                                          int twips_x, int twips_y);

// Rows of the strip for a number of thumbnails a page: half of it, a half
// going to the even number, and never fewer than one.
int Lignes_Bande(int imagettes);

// The page that holds the card at Fiche_Cible (below 1 the first card, beyond
// the set its last card): the last page is always full when the set fills
// one. Renews Rs_Predefinie as a
// clone of Rs_Selection on that page's first card; errors are dropped.
void Debut_Page_Imagettes();

// Fills the strip for the page starting at Premiere_Imagette, where
// Rs_Predefinie stands, then makes the card at Rang_Imagette current and
// shows it.
void Remplir_Bande_Imagettes();

// Shows the card of thumbnail `index` without reloading the thumbnails;
// nothing for a position beyond the set.
void Aller_Imagette(int index);
