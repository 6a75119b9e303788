/*
 * Changes the set of cards on show and redraws the current view, and offers the full set when
 * navigation reaches the end of a smaller one. The choice is held in Mode_Selection, and a Yes
 * takes the same path as a click on the button.
 */
#include "views/ensemble.h"

#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "views/vue.h"

void MA_MODE_Click(int index) {
    if (Mode_Selection == index && index != 1) {
        return;
    }
    Mode_Selection = index;
    Fiche_Cible = -1;
    Maj_Boutons_Mode();
    // Lets the buttons repaint before the refresh occupies the thread; other pending events run
    // here too.
    platform::forms::doEvents();
    QMainWindow* f = Fenetre_Mere();
    if (f) {
        Sablier_On(f);
    }
    Rafraichir_Vue();
    if (f) {
        Sablier_Off(f);
    }
}

void Proposer_Toutes_Fiches(const QString& mots_ensemble) {
    const QString fin =
        Texte_Langue(QStringLiteral("FICHETYP"), 4) + QLatin1Char(' ') + mots_ensemble;
    if (Mode_Selection == 0) {
        platform::forms::messageBox(fin, platform::forms::Buttons::Ok,
                                    platform::forms::Icon::Information);
        return;
    }
    const auto reponse = platform::forms::messageBox(
        fin + Texte_Langue(QStringLiteral("FICHETYP"), 2), platform::forms::Buttons::YesNo,
        platform::forms::Icon::Question, {}, 2);
    if (reponse == platform::forms::Answer::Yes) {
        MA_MODE_Click(0);
    }
}
