#pragma once

// The main window's caption, status-bar panels and bars while a catalogue is
// open.

// Panels "catalogue" (the name), "ensemble" (cards shown / cards of the
// catalogue) and "set" (the set's name; not in the viewer edition, which has
// no baskets), then the caption "ORVANTEL [view]".
void Titre_Fenetre();

// The toolbar and the status bar shown, with the caption and panels. Once a
// run, where editing is allowed, a stretch pushes the acquisition buttons to
// the right end of the toolbar.
void Afficher_Barres();

// Whether the acquisition buttons have been pushed right in this run; for tests.
bool Separateurs_Places();
void Reinitialiser_Barres();
