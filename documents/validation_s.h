#pragma once

// The grid's confirmation before a card is deleted: Oui, Tous, Non and
// Annuler, with the box that deletes the card's document files too. The
// caller puts the question into Confirmation_Suppression.Question, shows the
// dialog modally (not while Reponse_Tous is still set from an earlier
// answer) and deletes only when Reponse_Oui is set and Reponse_Annuler is
// not. Closing the dialog by its frame answers Annuler.

#include "documents/validation_suppression.h"

class ValidationS : public ValidationSuppression {
  public:
    explicit ValidationS(QWidget* parent = nullptr);

    // ---- Events ----
    void C_tous_Click();

    // ---- Controls ----
    QPushButton* C_tous = nullptr;
};
