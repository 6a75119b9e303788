#include "views/ensemble.h"

#include "core/fenetre_principale.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/vue.h"
#include "platform/forms/controls.h"

void MA_MODE_Click(int index) {
    if (Mode_Selection == index && index != 1) {
        return;
    }
    Mode_Selection = index;
    Fiche_Cible = -1;
    Maj_Boutons_Mode();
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
