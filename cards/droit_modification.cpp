/*
 * Reads and sets the change right directly in the shared Droits_Poste record.
 */
#include "cards/droit_modification.h"

#include "rights/droits_poste.h"

bool Droit_Modifier_Fiches() { return Droits_Poste.Modification_Fiches; }

void Definir_Droit_Modifier_Fiches(bool accorde) { Droits_Poste.Modification_Fiches = accorde; }
