#pragma once

// The Catalogue menu's New, Modify and Delete commands, and the Edit menu's
// deletion of cards. Each asks what it needs and hands the work to the core.

class Orvantel;

// Shows the new-catalogue dialog.
void MC_NOUVEAU_Click(Orvantel& f);
// Changes the structure of a catalogue chosen in the open-catalogue dialog
// (never the open one) through the structure editor.
void MC_MODIFIER_Click(Orvantel& f);
// Deletes a chosen catalogue after two questions that default to No, then
// its baskets.
void MC_SUPPRIMER_Click(Orvantel& f);
// Deletes, after the confirmation, the current card (0), the marked cards
// (2) or the cards found (3); the menus follow.
void ME_SUPPRIMER_OPTION_Click(Orvantel& f, int index);
