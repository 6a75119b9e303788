/*
 * Turns an error thrown by one step of a copy into one of three outcomes: skip the step, run it
 * again, or stop the operation. Etape_Copie runs the step and hands each platform error to Reagir,
 * which chooses by number and asks the user where a retry makes sense.
 */
#include "exchange/politique_copie.h"

#include "core/erreur.h"
#include "core/langue.h"
#include "platform/error.h"
#include "platform/forms/dialogs.h"

namespace forms = platform::forms;

namespace {

enum class Reaction { Sauter, Reessayer, Arreter };

Reaction Demander(const char* section, int numero) {
    const forms::Answer reponse =
        forms::messageBox(Texte_Langue(QString::fromLatin1(section), numero),
                          forms::Buttons::OkCancel, forms::Icon::Information);
    return reponse == forms::Answer::Ok ? Reaction::Reessayer : Reaction::Arreter;
}

Reaction Disque_Plein(const Politique_Copie& politique) {
    if (politique.question_disque_plein) return Demander("EXPDISK", 2);
    forms::messageBox(Texte_Langue(QStringLiteral("EXIMCATA"), 1), forms::Buttons::Ok,
                      forms::Icon::Information);
    return Reaction::Arreter;
}

Reaction Reagir(const Politique_Copie& politique, const platform::Error& erreur) {
    switch (erreur.number()) {
        case 52:
        case 53:
        case 64:
        case 75:
        case 76:
            return Reaction::Sauter;
        case 61:
            return Disque_Plein(politique);
        case 3026:
            // Without the flag, 3026 must leave the switch here for the common error box; falling
            // through would offer the device retry of 68 and 70.
            if (politique.base_pleine_comme_disque) return Disque_Plein(politique);
            break;
        case 68:
        case 70:
            return Demander("SELECTIO", 12);
        case 71:
            return Demander("SELECTIO", 13);
        default:
            break;
    }
    Message_Erreur(erreur);
    return Reaction::Arreter;
}

}  // namespace

bool Etape_Copie(const Politique_Copie& politique, const std::function<void()>& etape) {
    for (;;) {
        try {
            etape();
            return true;
        } catch (const platform::Error& erreur) {
            switch (Reagir(politique, erreur)) {
                case Reaction::Sauter:
                    // The stop flag stays untouched, which is how a caller tells a skipped step
                    // from a stopped operation.
                    return false;
                case Reaction::Reessayer:
                    // This continues the for loop, so the step restarts from its beginning, as
                    // often as the user answers OK.
                    continue;
                case Reaction::Arreter:
                    if (politique.abandon != nullptr) *politique.abandon = true;
                    return false;
            }
        }
    }
}
