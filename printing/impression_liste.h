#pragma once

// The list print: one row per card, one column per field ticked in the list
// model, the running number at the left; columns wider than a band go to
// further sheets with the same rows.

// Raised when not one row fits on a page, or the model prints no field.
inline constexpr int Erreur_Rien_Ne_Tient = 32100;

// Prints one copy of Rs_Impression from its first record with the model in
// Entete_Impression and Elements_Impression, and ends the job.
void Imprimer_Liste();
