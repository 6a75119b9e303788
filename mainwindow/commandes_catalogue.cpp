/*
 * Runs the catalogue commands of the main window: creating, restructuring and deleting a
 * catalogue, and deleting cards. The dialogs hand back their results through shared session
 * variables rather than return values. A flag such as Choix_Catalogue_Valide or Structure_Validee
 * is therefore cleared before its dialog opens and read after it has closed, and Catalogue_Choisi
 * is used once the choice is confirmed.
 */
#include "mainwindow/commandes_catalogue.h"

#include "baskets/paniers.h"
#include "catalogues/appliquer_structure.h"
#include "catalogues/nouveaucata.h"
#include "catalogues/supprimer_catalogue.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/modifstructure.h"
#include "core/ouvrir_catalogue.h"
#include "core/registre.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/structure.h"
#include "core/textes.h"
#include "documents/supprimer_fiches.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/dialogs.h"

namespace forms = platform::forms;

namespace {

// The open-catalogue dialog under a caption; true when it ended with OK.
bool Choisir_Catalogue(const QString& titre) {
    Titre_Dialogue_Catalogue = titre;
    // Cleared first, so that an OK from an earlier use is not taken for this one when the dialog
    // is cancelled.
    Choix_Catalogue_Valide = false;
    {
        // The inner block destroys the dialog before the result is read; the result outlives it in
        // the session variables.
        Ouvrir_catalogue dialogue;
        forms::showModal(&dialogue);
    }
    return Choix_Catalogue_Valide;
}

void Devant(Orvantel& f) {
    f.raise();
    f.activateWindow();
}

}  // namespace

void MC_NOUVEAU_Click(Orvantel& f) {
    {
        NouveauCata dialogue(&f);
        forms::showModal(&dialogue);
    }
    Devant(f);
}

void MC_MODIFIER_Click(Orvantel& f) {
    if (Choisir_Catalogue(Texte_Langue(QStringLiteral("MODCATA"), 1))) {
        // The recordset is local to this lambda, so the registry row is released before the editor
        // opens and before the structure is applied.
        Sans_Erreur([] {
            platform::db::Recordset ligne =
                Ouvrir_Ligne_Registre(Catalogue_Choisi, platform::db::RecordsetType::Snapshot);
            Description_Structure = Texte_Non_Nul(ligne.field(QStringLiteral("Description")));
        });
        Sans_Erreur([] {
            Lire_Structure(Base_Courante, Catalogue_Choisi);
            Nom_Structure = Catalogue_Choisi;
        });
        // The editor reports acceptance through this flag; if it stays false, the catalogue is
        // left as it was.
        Structure_Validee = false;
        Sans_Erreur([&f] {
            ModifStructure editeur(&f);
            forms::showModal(&editeur);
        });
        if (Structure_Validee) {
            Sans_Erreur([&f] { Sablier_On(&f); });
            Sans_Erreur([] { Appliquer_Structure(); });
            Sans_Erreur([&f] { Sablier_Off(&f); });
        }
    }
    // Runs after a cancelled choice too, so the main window comes back to the front either way.
    Devant(f);
}

void MC_SUPPRIMER_Click(Orvantel& f) {
    if (!Choisir_Catalogue(Texte_Langue(QStringLiteral("LISTCATA"), 21))) return;
    // A copy, so both questions and both deletions concern the same catalogue even if the shared
    // variable changes in between.
    const QString nom = Catalogue_Choisi;
    if (forms::messageBox(Texte_Langue_Param(QStringLiteral("LISTCATA"), 9, nom),
                          forms::Buttons::YesNo, forms::Icon::Exclamation, {},
                          2) != forms::Answer::Yes) {
        return;
    }
    // Second confirmation: anything but Yes to either question returns before anything is deleted.
    if (forms::messageBox(Texte_Langue_Param(QStringLiteral("LISTCATA"), 10, nom),
                          forms::Buttons::YesNo, forms::Icon::Question, {},
                          2) != forms::Answer::Yes) {
        return;
    }
    Sans_Erreur([&f] { Sablier_On(&f); });
    Supprimer_Catalogue(nom);
    Sans_Erreur([&nom] { Supprimer_Paniers(nom); });
    Sans_Erreur([&f] { Sablier_Off(&f); });
}

// The menu index is not the code passed on: 0 gives 3, 2 gives 1 and 3 gives 2. Index 1 and other
// values delete nothing, but the menus are still refreshed.
void ME_SUPPRIMER_OPTION_Click(Orvantel& f, int index) {
    Q_UNUSED(f);
    switch (index) {
        case 0:
            Supprimer_Fiches(3, true);
            break;
        case 2:
            Supprimer_Fiches(1, true);
            break;
        case 3:
            Supprimer_Fiches(2, true);
            break;
        default:
            break;
    }
    Maj_Menus();
}
