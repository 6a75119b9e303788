#pragma once

// The field zones of a card cell: one per user field whose layout item is
// visible, a Boolean as a check box and its name, any other field as a value
// box with its title above it, plain or styled.

// Prints the fields of the current card of Rs_Impression into the cell whose
// origin is (x, y), twips. A failing step shows the error box and the zone
// goes on with its next step.
void Imprimer_Champs_Fiche(int x, int y);

// A 195-twip square at (x, y) drawn with lines 2 pixels wide, crossed when
// `coche`; the line width stays 2.
void Imprimer_Case(int x, int y, bool coche);
