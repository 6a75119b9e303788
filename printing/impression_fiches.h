#pragma once

// The card print: a grid of card cells per page, laid out by a print card
// model. `fiche_seule`: the set is the current card.
void Imprimer_Fiches(bool fiche_seule);
