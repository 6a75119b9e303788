#include "cards/droit_modification.h"

namespace {
bool Droit_Accorde = true;
}

bool Droit_Modifier_Fiches() { return Droit_Accorde; }

void Definir_Droit_Modifier_Fiches(bool accorde) { Droit_Accorde = accorde; }
