#pragma once

// The columns of a list model: which fields a list shows or prints, in which
// order and how wide. The model's body holds, after a leading ";", per column
//   NAME ";" order ";" width ";" visible ";"
// NAME being the field's name in capitals, or the key of a pseudo column.

#include <vector>

#include "cards/elements.h"
#include "core/entete_modele.h"

// Rebuilds the column table of a list model from the card table's fields
// (Table_Types), then the picture, the mark box and the card number, taking
// order, width and visibility from the header's body (from nothing with
// `ignorer` not 0); then Calculer_Colonnes. Sets Nb_Elements. A stored value
// that is no number raises the conversion error.
void Lire_Colonnes(const Entete_Modele& entete, std::vector<Element_Modele>& colonnes, int ignorer);

// Completes a column table: the card number first and shown, the mark box and
// the picture hidden, default widths, 100 twips at least; a screen model
// (impression not -1) shows every field in table order; the orders are then
// renumbered 1 to Nb_Elements.
void Calculer_Colonnes(int impression, std::vector<Element_Modele>& colonnes);

// Default width in twips of a column of a field type.
int Largeur_Defaut(int type);

// The body of a column table.
QString Corps_Colonnes(const std::vector<Element_Modele>& colonnes);

// Writes the body into the header and stores the model.
void Sauver_Colonnes(Entete_Modele& entete, const std::vector<Element_Modele>& colonnes);
