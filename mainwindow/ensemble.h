#pragma once

// The choice of the set of cards shown: 0 all cards, 1 marked, 2 last search,
// 3 to 5 baskets 1 to 3. The same set again does nothing, except the marked
// set, which is read again.
void MA_MODE_Click(int index);

// Switches the view kind by the index of the view menu: 0 mixed card,
// 1 single card, 2 double card, 3 predefined card, 4 list, 5 thumbnails.
// Nothing when that kind is the one shown or a switch is under way.
// The view opens at Fiche_Cible.
void Nouveau_modele(int index);
