#pragma once

#include <QString>

#include "core/fenetre_principale.h"

// The enabled, visible and checked states of the menus and the toolbar,
// derived after every change of state from the database and catalogue
// states, the set, the workstation rights and the edition. Nothing is kept
// between two calls.

// Catalogue menu, Edition menu, toolbar, Recherche menu, Option menu: the
// main window's Maj_Menus calls each.
void Maj_Menu_Catalogue();
void Maj_Menu_Edition();
void Maj_Boutons_Barre();
void Maj_Menu_Recherche();
void Maj_Menu_Option();

// Start-up: the buttons of the stored view and of all cards pressed.
void Init_Boutons_Mode();

// Presses the button of that key in its group (views, sets, acquisition
// sources): it hides and its twin shows, the twin of a view or a source with
// the pressed value; the other members show their plain button.
void Enfoncer_Bouton(const QString& cle);
