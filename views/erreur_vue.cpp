/*
 * Passes a caught exception to the common error box, under number 0 unless it is a
 * platform::Error.
 */
#include "views/erreur_vue.h"

#include "core/erreur.h"

void Signaler_Erreur(const std::exception& erreur) {
    if (const auto* e = dynamic_cast<const platform::Error*>(&erreur)) {
        Message_Erreur(*e);
    } else {
        Message_Erreur(0, QString::fromUtf8(erreur.what()));
    }
}
