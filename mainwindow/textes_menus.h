#pragma once

// The caption procedures: each puts the fixed texts of one form in the user's
// language. Captions that depend on a form's data are set by the form itself.

// The menus of the main window. Called once at start-up and again after a
// change of language.
void Textes_Menus();
