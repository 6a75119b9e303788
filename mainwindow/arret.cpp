// Shutdown of the program and the Close and Quit commands of the Catalogue
// menu.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>

#include "catalogues/base.h"
#include "core/demarrage.h"
#include "core/edition.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/instance_unique.h"
#include "mainwindow/logo.h"
#include "mainwindow/orvantel.h"
#include "platform/error.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "views/vue.h"

namespace {

// Copies a file over `cible` through a temporary file beside it, so that a
// failed copy leaves an older `cible` as it was.
void copier_fichier(const QString& source, const QString& cible) {
    // isFile() also refuses a directory, so an unusable source is reported before anything is
    // written.
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        throw platform::Error(53, QStringLiteral("Fichier introuvable : ") + source);
    }
    const QString temporaire = cible + QStringLiteral(".tmp");
    // QFile::copy does not overwrite, so a temporary file left by an interrupted run would make
    // the copy fail.
    QFile::remove(temporaire);
    if (!QFile::copy(source, temporaire)) {
        throw platform::Error(76, QStringLiteral("Chemin d'accès introuvable : ") + cible);
    }
    // QFile::rename refuses an existing target, so the older file has to go first. By now the new
    // content is complete in the temporary file.
    QFile::remove(cible);
    if (!QFile::rename(temporaire, cible)) {
        QFile::remove(temporaire);
        throw platform::Error(75, QStringLiteral("Erreur d'accès au fichier : ") + cible);
    }
}

}  // namespace

// Asks for confirmation, then shuts down in a fixed order: settings, catalogue, recordsets,
// windows, database, file copies, instance. Any answer but Yes sets Cancel and leaves the program
// running; otherwise Cancel is not touched.
void Orvantel::MDIForm_QueryUnload(bool& Cancel) {
    if (Fermeture_En_Cours) {
        return;
    }
    const bool principale = Edition_Courante() == Edition::Principale;
    const bool avec_fiches = Etat_Catalogue == 2;
    // The baskets step back while the question is shown. The same two conditions, computed once,
    // decide whether a refusal brings them forward again.
    if (principale && avec_fiches) {
        Sans_Erreur([] { Paniers_Arriere_Plan(); });
    }
    const auto reponse = platform::forms::messageBox(Texte_Langue(QStringLiteral("VDMDI"), 3),
                                                     platform::forms::Buttons::YesNo,
                                                     platform::forms::Icon::Question, {}, 2);
    if (reponse != platform::forms::Answer::Yes) {
        if (principale && avec_fiches) {
            Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
        }
        Cancel = true;
        return;
    }
    // Set before the first step because the steps below process events: a second close request
    // arriving meanwhile returns at the top without asking again.
    Fermeture_En_Cours = true;
    Sans_Erreur([this] {
        Relever_Placement();
        Sauver_Parametres();
    });
    // Reuses the menu command, so the view and the catalogue state are reset while the database is
    // still open.
    Sans_Erreur([this] { MC_FERMER_Click(); });
    // The shared recordsets are closed before Fermer_Base closes the database.
    Sans_Erreur([] {
        platform::forms::doEvents();
        Rs_Predefinie.close();
        Rs_Selection.close();
        Rs_Mosaique.close();
        platform::forms::doEvents();
    });
    Sans_Erreur([this] {
        Timer1.stop();
        Decharger_Logo();
        // subWindowList() returns a list of its own, so closing a child does not disturb the loop.
        for (QMdiSubWindow* fille : Zone_Mdi->subWindowList()) {
            fille->close();
            platform::forms::doEvents();
            raise();
        }
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            // This window is itself among the top-level widgets and is already closing, so it is
            // skipped, as are hidden windows and menus.
            if (fenetre != this && fenetre->isVisible() && !fenetre->inherits("QMenu")) {
                fenetre->close();
                platform::forms::doEvents();
                raise();
            }
        }
    });
    Sans_Erreur([] { Fermer_Base(); });
    // Comes after Fermer_Base, so the file is copied once the program has closed it. Each shutdown
    // of this edition replaces the previous Orvantel40.old.
    if (principale) {
        Sans_Erreur([] {
            copier_fichier(Chemin_Base, platform::folders::join(platform::folders::programDir(),
                                                                QStringLiteral("Orvantel40.old")));
        });
    }
    Sans_Erreur([this] { Backup_Base(); });
    // Stays last, so the instance is held until the copies and their questions are over.
    Liberer_Instance();
}

// Offers the backup until it succeeds or the user declines. A platform::Error, such as 76 for an
// unreachable destination, is shown and the question comes back, giving time to make the
// destination available. With BackupOK false nothing is asked.
void Orvantel::Backup_Base() {
    while (BackupOK) {
        platform::forms::doEvents();
        const auto reponse = platform::forms::messageBox(
            Texte_Langue_Param(QStringLiteral("VDMDI"), 1, BackupChemin),
            platform::forms::Buttons::YesNo, platform::forms::Icon::Question);
        if (reponse != platform::forms::Answer::Yes) {
            break;
        }
        try {
            Sablier_On(this);
            copier_fichier(Chemin_Base, platform::folders::fromWindowsPath(BackupChemin));
            Sablier_Off(this);
            break;
        } catch (const platform::Error& erreur) {
            Sablier_Off(this);
            Message_Erreur(erreur);
        }
    }
    // Reached on every path, including after a Sablier_Off in the loop or with no Sablier_On at
    // all, so Sablier_Off has to accept unmatched calls.
    Sablier_Off(this);
}

// Serves both the menu and the shutdown. The state variables are reset before the menus and mode
// buttons are refreshed.
void Orvantel::MC_FERMER_Click() {
    Charger_Vue(2);
    Catalogue_Ouvert = false;
    Mode_Selection = 0;
    Maj_Menus();
    Maj_Boutons_Mode();
    Masquer_Barres();
    if (Edition_Courante() == Edition::Principale) {
        Base_Paniers.close();
    }
}

void Orvantel::MC_quitter_Click() {
    // The close can be refused, in which case the window stays open and the command simply ends.
    close();
    platform::forms::doEvents();
}
