#pragma once

#include <QString>

// The enabled, visible and checked states of the menus and the toolbar,
// derived after every change of state from the database and catalogue
// states, the set, the workstation rights and the edition. Nothing is kept
// between two calls.

// Etat_Base: 2 with the database open, else 0. Etat_Catalogue: 0 without a
// catalogue, 1 with a catalogue without cards, 2 with cards.
void Calculer_Etats();

// Catalogue menu, Edition menu, toolbar, Recherche menu, Option menu.
void Maj_Menus();
void Maj_Menu_Catalogue();
void Maj_Menu_Edition();
void Maj_Boutons_Barre();
void Maj_Menu_Recherche();
void Maj_Menu_Option();

// Start-up: the buttons of the stored view and of all cards pressed.
void Init_Boutons_Mode();
// The view and set buttons pressed after the current view and set.
void Maj_Boutons_Mode();

// Presses the button of that key in its group (views, sets, acquisition
// sources): it hides and its twin shows, the twin of a view or a source with
// the pressed value; the other members show their plain button.
void Enfoncer_Bouton(const QString& cle);

// The current view index 0..5 from Type_Vue and its flags; -1 for none.
int Index_Vue_Courante();
