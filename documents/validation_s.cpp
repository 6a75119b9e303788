/*
 * Adds a fourth button, Tous, to the base confirmation dialog and shifts the others to make room.
 * The base constructor has already created and labelled its controls, so this one only labels its
 * own button.
 */
#include "documents/validation_s.h"

#include <QPushButton>

#include "core/langue.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"

ValidationS::ValidationS(QWidget* parent) : ValidationSuppression(parent) {
    setObjectName(QStringLiteral("ValidationS"));
    C_tous = platform::forms::createPlaced<QPushButton>(this, "C_tous", 1620, 1320, 1275, 375);
    C_tous->setText(Texte_Langue(QStringLiteral("COMMUN"), 43));
    // Four buttons in a row: Oui, Tous, Non, Annuler.
    platform::forms::placeInTwips(C_oui, 240, 1320, 1275, 375);
    platform::forms::placeInTwips(C_non, 3000, 1320, 1275, 375);
    platform::forms::placeInTwips(C_cancel, 4380, 1320, 1275, 375);
    // Tous was created last; without these calls it would also come last in keyboard order.
    setTabOrder(C_oui, C_tous);
    setTabOrder(C_tous, C_non);
    connect(C_tous, &QPushButton::clicked, this, [this] { C_tous_Click(); });
}

void ValidationS::C_tous_Click() {
    Repondre(true, true, false);
    done(Accepted);
    platform::forms::doEvents();
}
