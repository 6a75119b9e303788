#pragma once

#include <QString>

// Globals set by the start-up of the main window.
extern QString Repertoire_Win;   // the Windows folder with a trailing "/", or ""
extern QString Repertoire_Sys;   // the system folder with a trailing "/", or ""
extern QString Dossier_Echange;  // first folder of the exchange dialogs (Drepertoire)
extern QString Libelle_Oui;      // the words of a true and a false Boolean field
extern QString Libelle_Non;
// True once the shutdown is confirmed (or a second instance refused): a
// further close request then ends the program at once.
extern bool Fermeture_En_Cours;

// Every global above back to its value before the start-up. For tests.
void Reinitialiser_Demarrage();

// The occasional maintenance at start-up draws a number in [0, 1) seeded from
// the clock; tests replace the draw (nullptr restores it).
using Tirage_Aleatoire = double (*)();
void Remplacer_Tirage(Tirage_Aleatoire tirage);
double Tirer();
// True when r times `facteur`, rounded half to even, is 5: one start in
// twenty for 20, one in ten for 10.
bool Tirage_Maintenance(double r, int facteur);
