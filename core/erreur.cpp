/*
 * Turns errors into message boxes in the user's language. The Message_Erreur overloads all build
 * their text with Texte_Message_Erreur and show it through boite_erreur, while picture control
 * errors bypass both and show the control's own text.
 */
#include "core/erreur.h"

#include "core/langue.h"
#include "core/regional.h"
#include "core/settings.h"
#include "platform/db/errors.h"
#include "platform/db/errortexts.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"

namespace forms = platform::forms;

// Only the number selects the wording; `texte` counts in the default case alone.
QString Texte_Message_Erreur(int numero, const QString& texte) {
    switch (numero) {
        case platform::db::kTypeMismatch:
            return Texte_Langue(QStringLiteral("ORVANTEL"), 1);
        case platform::db::kRecordChanged:
            return Texte_Langue(QStringLiteral("ORVANTEL"), 11);
        default:
            // Two language texts are joined: text 2 takes the error's translated description as
            // its parameter, text 3 its number.
            return Texte_Langue_Param(QStringLiteral("ORVANTEL"), 2,
                                      platform::db::translatedErrorText(
                                          numero, texte, Locale_De_Langue(Langue).language())) +
                   Texte_Langue_Param(QStringLiteral("ORVANTEL"), 3, QString::number(numero));
    }
}

namespace {

void boite_erreur(const QString& message) {
    forms::beep();
    forms::messageBox(message, forms::Buttons::Ok, forms::Icon::None);
}

}  // namespace

void Message_Erreur(int numero, const QString& texte) {
    boite_erreur(Texte_Message_Erreur(numero, texte));
}

void Message_Erreur(const platform::Error& erreur) {
    Message_Erreur(erreur.number(), erreur.text());
}

// The blank line keeps the advice in `suite` apart from the error itself.
void Message_Erreur(const platform::Error& erreur, const QString& suite) {
    boite_erreur(Texte_Message_Erreur(erreur.number(), erreur.text()) + QStringLiteral("\n\n") +
                 suite);
}

void Message_Erreur_Image(const platform::imaging::PictureBox& controle) {
    forms::messageBox(controle.errorText(), forms::Buttons::Ok, forms::Icon::Information);
}
