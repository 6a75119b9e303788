#include "search/valeurs_champ.h"

// The value lists come with the search dialogs; until then the value box
// offers nothing and the user types the value.
void Remplir_Valeurs(int type, Dialogue_Recherche& dialogue, int mode, const QString& portee) {
    Q_UNUSED(type);
    Q_UNUSED(dialogue);
    Q_UNUSED(mode);
    Q_UNUSED(portee);
}
