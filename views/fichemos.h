#pragma once

// The pages of thumbnails: the page formats, the place of every cell in
// twips, the first card of the page, paging, and filling the cells from
// Rs_Mosaique. Between two operations of the view the current record of
// Rs_Mosaique is the page's first card, at position Fiche_Courante (from 1);
// cell i shows the card at Fiche_Courante + i.

#include <QRect>
#include <vector>

extern int Nb_Imagettes_Page;       // thumbnails of a page (N)
extern int Colonnes_Mosaique;       // columns (K)
extern int Lignes_Mosaique;         // rows
extern int Nb_Imagettes_Affichees;  // cells filled on the page shown

struct Format_Page_Mosaique {
    int imagettes;
    int colonnes;
    int lignes;
};
// The format of a Format_Mosaique value 0 to 11; any other value gives
// format 2 (9 thumbnails, 3 x 3), the default.
Format_Page_Mosaique Format_Page(int format);

// One cell, in twips on the page area.
struct Cellule_Mosaique {
    QRect cadre;  // the frame, whose colour shows the selection
    QRect image;  // the picture
    QRect nom;    // the name box under the picture
};
// The cells of a page area of `largeur` x `hauteur` twips in a format, with
// name boxes `hauteur_nom` high and frames of `bordure` pixels, at
// `twips_x` x `twips_y` twips a pixel. Values are rounded halves to even.
std::vector<Cellule_Mosaique> Calculer_Mosaique(int format, int largeur, int hauteur,
                                                int hauteur_nom, int bordure, int twips_x,
                                                int twips_y);

// Sets the format globals from Format_Mosaique and lays out the cells of the
// loaded thumbnail view on its page area, creating those it lacks.
void Dimensionner_Mosaique();

// The first card of the page from Fiche_Cible (-1 the first card): the page
// starts at the target itself unless that leaves it short at the end of the
// set. Sets Fiche_Courante and Fiche_Cible and moves Rs_Mosaique there.
void Positionner_Mosaique();

// Paging: 0 first page, 1 page back, 2 row back, 3 row on, 4 page on,
// 5 last page; at either end a message, nothing moved. Errors are shown.
void Defiler_Mosaique(int code);

// Fills the cells of the page from Rs_Mosaique at the page's first card,
// which stays current afterwards.
void Remplir_Mosaique();
