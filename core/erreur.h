#pragma once

#include <QString>
#include <exception>

#include "platform/error.h"

namespace platform::imaging {
class PictureBox;
}

// The common error box: a beep, then an OK box telling the error in the
// user's language (a type mismatch and a conflict with another user have
// texts of their own; any other error shows its text and its number). It
// changes no state; the caller then leaves its procedure, keeping what was
// done.
void Message_Erreur(const platform::Error& erreur);
void Message_Erreur(int numero, const QString& texte);
// The same box with a further paragraph below the error (what to do about it).
void Message_Erreur(const platform::Error& erreur, const QString& suite);

// The text the common error box shows for an error.
QString Texte_Message_Erreur(int numero, const QString& texte);

// The error box of a picture control after a failed load, save or
// conversion: its error text with the information icon, no beep.
void Message_Erreur_Image(const platform::imaging::PictureBox& controle);

// Runs one step of a sequence that goes on when a step fails: the step's
// error is dropped and the caller carries on.
template <typename Etape>
void Sans_Erreur(Etape&& etape) {
    try {
        etape();
    } catch (const std::exception&) {
    }
}
