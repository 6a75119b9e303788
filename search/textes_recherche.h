#pragma once

class RechercheMultiCriteres;
class RechercheCiblesSucessives;
class tri;

// The fixed texts of the two search dialogs in the user's language; their
// window captions depend on the mode and are set by the dialogs. Called by
// each dialog's load.
void Textes_RechercheMulti(RechercheMultiCriteres& f);
void Textes_RechercheCibles(RechercheCiblesSucessives& f);

// The texts of the sort dialog, its caption and the line naming the open
// catalogue among them.
void Textes_Tri(tri& f);
