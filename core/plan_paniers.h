#pragma once

class QWidget;

// The floating basket window stays above the other windows; a modal dialog
// sends it behind while it is shown and brings it back when it closes.

// True from the start-up on; code that keeps a dialog above the basket window
// sets it false meanwhile.
extern bool Paniers_Premier_Plan_Permis;

// The basket window while it exists (it registers itself), else nullptr.
void Enregistrer_Fenetre_Paniers(QWidget* fenetre);
QWidget* Fenetre_Paniers();

// When the basket window is shown (the Window menu's MF_paniers checked) and
// Paniers_Premier_Plan_Permis is true: leaves, respectively regains, the
// topmost layer without moving or resizing.
void Paniers_Arriere_Plan();
void Paniers_Au_Premier_Plan();
