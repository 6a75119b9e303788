#pragma once

// Whether this workstation may change cards, the right that storing a model
// needs. Until the workstation rights record is read at start-up every right
// is granted, as a newly created rights file grants them all.
bool Droit_Modifier_Fiches();

// Sets the right as the rights record gives it.
void Definir_Droit_Modifier_Fiches(bool accorde);
