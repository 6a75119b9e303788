#pragma once

// The fixed texts of the options dialog (Parametres) in the user's language,
// loading the dialog when it is not loaded. Called by its load and again after
// a change of language.
void Textes_Parametres();
