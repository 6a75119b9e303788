#pragma once

// The list print: one row per card, one column per field ticked in the list
// model, the running number at the left; columns wider than a band go to
// further sheets with the same rows.

#include <vector>

// Raised when not one row fits on a page, or the model prints no field.
inline constexpr int Erreur_Rien_Ne_Tient = 32100;

// Prints one copy of Rs_Impression from its first record with the model in
// Entete_Impression and Elements_Impression, and ends the job.
void Imprimer_Liste();

// The column table of a list print. An entry starts a band (Colonne is
// Debut_Bande, X its left edge: the number column's width) or is a printed
// column (X its right edge, Colonne its field); a column's left edge is the
// X of the entry before it.
inline constexpr int Debut_Bande = -1;
struct Entree_Bande {
    int X = 0;
    int Colonne = Debut_Bande;
};
struct Bande {
    std::vector<Entree_Bande> entrees;  // the start, then its columns
};

// The printed columns of Elements_Impression (visible, order 2 and up, by
// increasing order) laid into bands no wider than Largeur_Cellule, each with
// a number column `largeur_numero` twips wide at its left. A column too wide
// for a band of its own is cut at the band's right edge.
std::vector<Bande> Construire_Bandes(int largeur_numero);
