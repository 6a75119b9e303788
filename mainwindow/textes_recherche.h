#pragma once

class RechercheMultiCriteres;
class RechercheCiblesSucessives;

// The fixed texts of the two search dialogs in the user's language; their
// window captions depend on the mode and are set by the dialogs. Called by
// each dialog's load.
void Textes_RechercheMulti(RechercheMultiCriteres& f);
void Textes_RechercheCibles(RechercheCiblesSucessives& f);
