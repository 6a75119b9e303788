#pragma once

#include <QString>

// The choice of the set of cards shown: 0 all cards, 1 marked, 2 last search,
// 3 to 5 baskets 1 to 3. The same set again does nothing, except the marked
// set, which is read again.
void MA_MODE_Click(int index);

// At the end of the set during card navigation: in the set of all cards an
// information box; in another set a question whether to show all cards,
// which Yes does. `mots_ensemble` is the caller's wording of the set.
void Proposer_Toutes_Fiches(const QString& mots_ensemble);
