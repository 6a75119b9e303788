#pragma once

// The state of the model-based card's palette buttons, and the check of the
// restriction information of a card of protection level 1.

#include <QString>

class QWidget;

struct Etat_Boutons_Palette {
    bool ajouter = false;
    bool remplacer = false;
    bool effacer = false;
    bool zoom = false;        // "zoom+", "zoom-", "informations", "rotation"
    bool navigation = false;  // "premier", "previous", "suivant", "dernier"
    bool mosaimage = false;
    bool copier = false;  // "copier", "copierref"
    bool verrou_visible = false;
    bool operator==(const Etat_Boutons_Palette&) const = default;
};

// The buttons for N documents, the frame's state K (Etat_Document), the
// card's level L, whether the picture control's tag names a document, and
// the flags and the station's right to modify cards.
Etat_Boutons_Palette Boutons_Palette(int n, int k, int l, bool tag, bool extra_present,
                                     bool edition_pro, bool modification, bool droit_modifier,
                                     bool edition_reseau);

// Enables the buttons of a palette (actions or buttons named by their keys)
// from the current card, the frame and the rights.
void Etat_Palette(QWidget* palette, bool tag_image);

// Whether a comment meets restriction information "<mode>;<strings>"
// (already unscrambled): mode 0 every string, any other mode at least one,
// each searched as a case-sensitive part of the comment. Empty information
// is always met.
bool Restriction_Respectee(const QString& information, const QString& commentaire);

// Reads the restriction information of Catalogue_Courant and warns
// (PROTECTFI 40) when the comment does not meet it. Errors go to the caller.
void Verifier_Restriction(const QString& commentaire);
