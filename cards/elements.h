#pragma once

#include <QString>
#include <vector>

#include "core/entete_modele.h"

// One item of a card layout: a user field, the picture, the mark box or the
// card number. Positions and sizes in twips, in the layout's own frame.
struct Element_Modele {
    QString Libelle;  // field name, or the pseudo item's language text
    int Gauche = 0;
    int Haut = 0;
    int Largeur = 0;  // 0: not placed yet
    int Hauteur = 0;
    int Visible = 0;        // -1 shown or printed, 0 hidden
    int Index_Champ = 0;    // column in Table_Types
    int Ordre_Colonne = 0;  // list models only; 0 for card items

    bool operator==(const Element_Modele&) const = default;
};

// Items of the layout read last.
extern int Nb_Elements;
// The area in twips the layout being shown, edited or printed may use; the
// caller sets it before items are placed.
extern int Largeur_Zone;
extern int Hauteur_Zone;

// The caption of the item of Table_Types column i: the field name, the
// language text of a pseudo item, "" for a system field.
QString Libelle_Colonne(int i, const QString& nom_champ);

// The column of Table_Types (model shape) and caption of every item a model
// can hold, in table order: the user fields, then the pseudo items.
struct Colonne_Element {
    int Index = 0;
    QString Libelle;
};
std::vector<Colonne_Element> Colonnes_Elements();

// Rebuilds the items from the header's body: one per column of Table_Types
// (model shape) whose caption is not empty, in table order, placed as the body
// says or by default. With `reinitialiser` not 0 the body is ignored. An entry
// whose values are not numbers is laid out by default. Sets Nb_Elements.
void Lire_Elements_Modele(const Entete_Modele& entete, std::vector<Element_Modele>& elements,
                          int reinitialiser);

// The card body of items 0 .. Nb_Elements-1:
//   ";" then per item KEY ";" left ";" top ";" width ";" height ";" visible ";"
QString Corps_Elements(const std::vector<Element_Modele>& elements);

// Puts that body into the header and stores the model (Ecrire_Modele).
void Ecrire_Elements_Modele(Entete_Modele& entete, const std::vector<Element_Modele>& elements);

// Places and sizes every item whose width is 0, in columns from (300, 300)
// down to Hauteur_Zone.
void Placement_Defaut(std::vector<Element_Modele>& elements);

// Default width in twips of a field of that kind code.
int Largeur_Defaut_Champ(int kind);

// The area a screen card layout may use in the main window: kind 0 the card
// with the thumbnail strip (3000 twips narrower), otherwise the plain card.
void Zone_Disponible(int kind, int& largeur, int& hauteur);

// The same from the main window's client size in pixels and the heights in
// twips of its tool bar and status bar.
void Zone_Disponible(int kind, int largeur_client, int hauteur_client, int hauteur_outils,
                     int hauteur_etat, int& largeur, int& hauteur);
