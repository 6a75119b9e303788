/*
 * Disables the main window while the open-catalogue dialog runs, then opens a session on
 * Catalogue_Choisi only if Choix_Catalogue_Valide came back true.
 */
#include "mainwindow/commandes_ouvrir.h"

#include "catalogues/ouverture_catalogue.h"
#include "core/langue.h"
#include "core/ouvrir_catalogue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

void MC_OUVRIR_Click(Orvantel& f) {
    Titre_Dialogue_Catalogue = Texte_Langue(QStringLiteral("LISTCATA"), 20);
    // Cleared first, so that a choice accepted in an earlier dialog cannot count for this one.
    Choix_Catalogue_Valide = false;
    f.setEnabled(false);
    Sablier_On(&f);
    {
        Ouvrir_catalogue dialogue;
        platform::forms::showModal(&dialogue);
    }
    Sablier_Off(&f);
    f.raise();
    f.activateWindow();
    platform::forms::doEvents();
    if (Choix_Catalogue_Valide) {
        Catalogue_Ouvert = true;
        Etat_Document = 0;
        Ouvrir_Session_Catalogue(Catalogue_Choisi);
    }
    platform::forms::doEvents();
    f.setEnabled(true);
}
