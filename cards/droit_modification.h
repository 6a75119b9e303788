#pragma once

// Whether this workstation may change cards, the right that storing a model
// needs: the workstation rights record read at start-up.
bool Droit_Modifier_Fiches();

// Sets that right in the record held in memory (the file is not written).
void Definir_Droit_Modifier_Fiches(bool accorde);
