/*
 * Turns a viewer control's tag into an open document. Ouvrir_Document decodes the tag into a path
 * and a type, and these pick the branch: type -1 goes to the image window, a sound or video to the
 * internal player, the rest to Lancer_Visionneuse, whose result chooses the message shown. The
 * player gets its file through the global Fichier_A_Jouer, set before PlayMCI is built. The modal
 * windows are destroyed before the main window is raised again.
 */
#include "documents/ouvrir_document.h"

#include <optional>

#include "core/langue.h"
#include "core/sablier.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/stockage_images.h"
#include "documents/types_documents.h"
#include "imagewindow/imageur.h"
#include "imagewindow/playmci.h"
#include "platform/folders/folders.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/profile/profile.h"
#include "platform/system/opener.h"
#include "rights/droits_poste.h"
#include "views/vue.h"

namespace pf = platform::forms;
namespace ps = platform::system;

namespace {

void Premier_Plan_Principal() {
    if (QWidget* f = pf::mainWindow()) {
        f->raise();
        f->activateWindow();
    }
}

}  // namespace

QString Programme_Extension(const QString& extension) {
    if (extension.isEmpty()) return {};
    const QString win = platform::folders::findCaseInsensitive(platform::folders::windowsDir(),
                                                               QStringLiteral("WIN.INI"));
    QString valeur = platform::profile::readString(win, QStringLiteral("Extensions"), extension,
                                                   QString(), 2048);
    // With "C:\VIEW\SHOW.EXE ^.cgm" only "C:\VIEW\SHOW.EXE" is kept: what follows the blank is
    // dropped, since the caller passes the document's path itself.
    const qsizetype blanc = valeur.indexOf(QLatin1Char(' '));
    if (blanc >= 0) valeur.truncate(blanc);
    return valeur.trimmed();
}

bool Joue_En_Interne(const QString& chemin) {
    const QString extension = Partie_Chemin(chemin, 3);
    return Restitution_Interne &&
           (extension == QLatin1String("avi") || extension == QLatin1String("wav"));
}

Lancement Lancer_Visionneuse(const QString& chemin, int type) {
    QString programme = Programme_Extension(Partie_Chemin(chemin, 3));
    bool bureau_sans_programme = false;
    if (programme.isEmpty()) {
        // A file that would run goes to no desktop handler: only a viewer
        // program of its type may open it, as a document.
        if (!ps::runsAsProgram(chemin)) {
            if (ps::openWithDesktop(chemin)) return Lancement::Ouvert;
            bureau_sans_programme = true;
        }
        // Entry 0 is never looked up, and the upper bound guards the table access: with 5 entries,
        // types 1 to 4 give a program, while -1, 0 and 5 leave the name empty.
        if (type >= 1 && type < static_cast<int>(Types_Documents.size())) {
            programme = Types_Documents[static_cast<size_t>(type)].Programme;
        }
    }
    // Once a program is named its result is final: a registered program that does not start is not
    // followed by a try of the desktop or of the type's program.
    if (!programme.isEmpty()) {
        if (ps::startProgram(programme, chemin)) return Lancement::Ouvert;
        return Lancement::Echec;
    }
    return bureau_sans_programme ? Lancement::Aucun_Programme : Lancement::Echec;
}

bool Executer_Attendre(const QString& programme, const QString& fichier) {
    return ps::runProgramAndWait(programme, fichier);
}

void Ouvrir_Document(const QString& tag) {
    if (!Droits_Poste.Modification_Fiches) return;
    QString chemin;
    int type = -1;
    Decoder_Tag_Document(tag, chemin, type);
    if (chemin.isEmpty()) return;
    if (type == -1) {
        {
            // The block ends the window first and the hourglass after it, so both are gone when
            // the main window is raised and the view is read again.
            Sablier_Portee sablier(pf::mainWindow());
            pf::doEvents();
            Imageur fenetre;
            pf::showModal(&fenetre);
        }
        Premier_Plan_Principal();
        if (Document_Modifie) Rafraichir_Vue();
        return;
    }
    // Held in an optional so that each path can end the hourglass early, before a message box or
    // the player waits for the user.
    std::optional<Sablier_Portee> sablier(std::in_place, pf::mainWindow());
    if (!FichierExiste(chemin)) {
        sablier.reset();
        pf::messageBox(Texte_Langue_Param(QStringLiteral("DOCUMENT"), 6, chemin), pf::Buttons::Ok,
                       pf::Icon::Information);
        return;
    }
    if (Joue_En_Interne(chemin)) {
        sablier.reset();
        pf::doEvents();
        Fichier_A_Jouer = chemin;
        {
            PlayMCI lecteur;
            pf::showModal(&lecteur);
        }
        Premier_Plan_Principal();
        return;
    }
    // An excluded document (a program, a library) is never opened.
    const Lancement lancement = type == 0 ? Lancement::Echec : Lancer_Visionneuse(chemin, type);
    sablier.reset();
    if (lancement == Lancement::Ouvert) return;
    pf::messageBox(
        Texte_Langue(QStringLiteral("DOCUMENT"), lancement == Lancement::Aucun_Programme ? 4 : 5),
        pf::Buttons::Ok, pf::Icon::Exclamation);
}
