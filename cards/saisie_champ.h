#pragma once

// What the card forms share when a field is typed into and written: the
// keys, the warnings, the value a box's text gives its field and the write of
// one field of the current card.

#include <QString>
#include <functional>

#include "platform/db/value.h"

class QKeyEvent;

// Keys reach the field boxes only with the right to change cards in an
// edition that allows it.
bool Droit_Saisie();

// Keys that would change a box's text.
bool Touche_De_Saisie(const QKeyEvent* e);
// The keys a text box gets as characters: printable ones, Backspace, Enter
// and Escape.
bool Caractere(const QKeyEvent* e);
bool Entree(const QKeyEvent* e);

// Beeps and shows a warning with an OK button.
void Avertir(const QString& texte);

// What a field of the type receives from a box's text; Null for an empty
// box. Dates and numbers are read as the user writes them under the regional
// settings (a point also accepted in numbers). A text that is no value of the
// type, or a number the type cannot hold, raises 13.
platform::db::Value Valeur_Saisie(const QString& texte, int type);

// Runs between the edit and the update of a field's write, where another
// workstation's change would meet ours; empty in the program, set by tests.
extern std::function<void()> Pendant_Ecriture_Champ;

// One field of the current record of Rs_Selection: Edit, the value, Update.
// On an error the edit is cancelled and the error goes on to the caller.
void Ecrire_Champ(int champ, const platform::db::Value& valeur);

// Holds a flag for the life of the object.
class Drapeau {
  public:
    explicit Drapeau(bool& d) : d_(d), avant_(d) { d_ = true; }
    ~Drapeau() { d_ = avant_; }
    Drapeau(const Drapeau&) = delete;
    Drapeau& operator=(const Drapeau&) = delete;

  private:
    bool& d_;
    bool avant_;
};
