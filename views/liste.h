#pragma once

// The grid view's list model: its column table (views/colonnes.h) read when
// the grid opens, its widths carried to and from the grid's columns.

#include <QString>
#include <vector>

#include "cards/elements.h"
#include "core/entete_modele.h"
#include "platform/db/value.h"
#include "views/colonnes.h"

class QWidget;

// The grid view's column table, read when the grid opens.
extern std::vector<Element_Modele> Colonnes_Liste;

// Widths of Colonnes_Liste (the pseudo columns aside) to the grid's columns
// of the same captions, and back; taking them back raises a width below 100
// to 100 and stores the screen list model. A caption the grid lacks raises
// error 6014.
void Appliquer_Largeurs(QWidget* grille);
void Relever_Largeurs(QWidget* grille);

// Opens the grid view's data: the set counted, Table_Types and the column
// table. On a failure the error box, the form closed, false.
bool Init_Liste(QWidget* forme);

// Deletes the grid's selected rows, from the last selected to the first,
// each as confirmed in ValidationS (Oui, Non, Tous, Annuler), with their
// files and basket entries; the rest of the catalogue is numbered again.
// Nothing without a selected row.
void Supprimer_Lignes();

// The yes word for a true value, else the no word (Null included).
QString Texte_Logique(const platform::db::Value& valeur);
