// Start-up of the program: the load of the main window, the splash timer and
// the resize rule.

#include "core/demarrage.h"

#include <QScreen>

#include "catalogues/base.h"
#include "core/edition.h"
#include "core/langue.h"
#include "core/noms_schema.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/types_documents.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/instance_unique.h"
#include "mainwindow/logo.h"
#include "mainwindow/orvantel.h"
#include "mainwindow/textes_menus.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "rights/droits_poste.h"
#include "views/vue.h"

namespace {

// Smallest window MDIform_Resize accepts. At 96 dpi a pixel is 15 twips, which makes about 327
// pixels high by 467 wide.
constexpr int kHauteurMinimale = 4900;  // twips
constexpr int kLargeurMinimale = 7000;

void message_logo(int numero) {
    // Without a loaded splash window the message is simply dropped, so callers need not check for
    // it.
    if (Logo* logo = Logo_Charge()) {
        logo->Message->setText(Texte_Langue(QStringLiteral("APROPOS"), numero));
    }
}

void message_logo(const QString& texte) {
    if (Logo* logo = Logo_Charge()) {
        logo->Message->setText(texte);
    }
}

}  // namespace

// Prepares settings, rights and texts, then opens the database and sometimes maintains it,
// reporting progress on the splash window. The single-instance test must stay ahead of
// Ouvrir_Base, so that a second copy ends without opening the database.
void Orvantel::MDIForm_Load() {
    const bool principale = Edition_Courante() == Edition::Principale;

    Repertoire_Win = Repertoire_Windows();
    Repertoire_Sys = Repertoire_Systeme();
    if (principale) {
        Paniers_Premier_Plan_Permis = true;
    }
    Lire_Parametres();
    Appliquer_Langue();
    Appliquer_Placement();
    MED_SON->menuAction()->setEnabled(Carte_Son);

    Afficher_Logo();
    // Lets the splash window paint before the long steps below keep the event loop waiting.
    platform::forms::doEvents();
    message_logo(20);

    if (principale) {
        Modification_Autorisee = true;
        Charger_Droits_Poste();
    } else {
        // Editions other than the main one never load the workstation's rights: they take the
        // defaults and forbid changes.
        Modification_Autorisee = false;
        Droits_Poste = Droits_Par_Defaut();
    }

    Infobulles_Barre();
    message_logo(22);
    Init_Documents();
    Chemin_Base_Sauve = Chemin_Base;
    Dossier_Echange = Drepertoire;
    Textes_Menus();
    ME_LVALEURS->setVisible(Edition_Pro);
    Fixer_Noms_Schema(principale);

    if (Instance_Precedente()) {
        platform::forms::messageBox(Texte_Langue(QStringLiteral("ORVANTEL"), 4),
                                    platform::forms::Buttons::Ok, platform::forms::Icon::Critical);
        // Raised before the program ends, so that code run during the closing can already see it.
        Fermeture_En_Cours = true;
        platform::forms::endProgram(0);
    }

    Mode_Selection = 0;
    Ouvrir_Base();
    // A database that opens but fails the check is closed again, and the start-up goes on without
    // it.
    if (Base_Ouverte && !Base_Valide()) {
        platform::forms::beep();
        platform::forms::messageBox(Texte_Langue(QStringLiteral("VDMDI"), 2),
                                    platform::forms::Buttons::Ok, platform::forms::Icon::Critical);
        Fermer_Base();
    }
    message_logo(23);
    Etat_Base = 0;
    Etat_Catalogue = 0;
    Maj_Menus();
    Libelle_Oui = Texte_Langue(QStringLiteral("COMMUN"), 15);
    Libelle_Non = Texte_Langue(QStringLiteral("COMMUN"), 16);
    Init_Boutons_Mode();

    if (principale) {
        // Maintenance runs only on some starts, as drawn. The database and the baskets each have
        // their own draw, so one can be repaired without the other, and repair comes before
        // compaction.
        if (Tirage_Maintenance(Tirer(), 20)) {
            message_logo(30);
            Reparer_Base();
            message_logo(31);
            Compacter_Base();
        }
        if (Tirage_Maintenance(Tirer(), 10)) {
            message_logo(32);
            Reparer_Paniers();
            message_logo(33);
            Compacter_Paniers();
        }
    } else if (Tirage_Maintenance(Tirer(), 10) && !Edition_Reseau && !Base_Courante.readOnly()) {
        message_logo(QStringLiteral("Réparation de la base"));
        Reparer_Base();
        message_logo(QStringLiteral("Compactage de la base"));
        Compacter_Base();
    }

    message_logo(24);
    // The splash window stays about three seconds more once loading is done.
    Timer1.setInterval(3000);
    Timer1.start();
}

void Orvantel::Timer1_Timer() {
    // Stopped at the first tick, since the timer would otherwise fire again every three seconds.
    Timer1.stop();
    Decharger_Logo();
}

void Orvantel::Appliquer_Placement() {
    if (Placement_Orvantel.Etat == 2) {
        // Where no window manager maximises it, the window keeps its normal
        // placement: one fitted to the screen rather than the small design one.
        if (const QScreen* ecran = screen()) {
            const QRect libre = ecran->availableGeometry();
            // Nine tenths of the free area, centred: 1000 by 800 pixels free gives a window of 900
            // by 720.
            QRect place(QPoint(), libre.size() * 9 / 10);
            place.moveCenter(libre.center());
            setGeometry(place);
        }
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // A window recorded as minimised (state 1) also comes here, and so reopens at its normal size.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    setGeometry(platform::forms::twipsToPixels(Placement_Orvantel.Gauche, Placement_Orvantel.Haut,
                                               Placement_Orvantel.Largeur,
                                               Placement_Orvantel.Hauteur));
}

void Orvantel::Relever_Placement() {
    if (isMinimized()) {
        Placement_Orvantel.Etat = 1;
    } else if (isMaximized()) {
        Placement_Orvantel.Etat = 2;
        // Leaves the recorded position and size alone: they keep describing the last normal
        // window, not the full screen.
        return;
    } else {
        Placement_Orvantel.Etat = 0;
    }
    // A minimised window has no useful geometry of its own, so its normal one is taken. Twips are
    // stored because Appliquer_Placement converts them back to pixels.
    const QRect place =
        platform::forms::pixelsToTwips(isMinimized() ? normalGeometry() : geometry());
    Placement_Orvantel.Gauche = place.x();
    Placement_Orvantel.Haut = place.y();
    Placement_Orvantel.Largeur = place.width();
    Placement_Orvantel.Hauteur = place.height();
}

void Orvantel::MDIform_Resize() {
    const bool principale = Edition_Courante() == Edition::Principale;
    if (isMinimized() || (principale && isMaximized())) {
        Fenetre_Non_Normale = true;
        return;
    }
    // The first resize after leaving that state only clears the flag, so coming back to normal
    // does not rebuild the views.
    if (Fenetre_Non_Normale) {
        Fenetre_Non_Normale = false;
        return;
    }
    if (height() < platform::forms::twipsToPixels(kHauteurMinimale)) {
        resize(width(), platform::forms::twipsToPixels(kHauteurMinimale));
        // Only one dimension is corrected per call; the resize just made brings another event that
        // deals with the width. A window too small both ways therefore gets its height first, then
        // its width.
        return;
    }
    if (width() < platform::forms::twipsToPixels(kLargeurMinimale)) {
        resize(platform::forms::twipsToPixels(kLargeurMinimale), height());
        return;
    }
    // Reached only with an acceptable size, so the views are not rebuilt for a size about to be
    // corrected.
    if (Vue_Chargee[1] || Vue_Chargee[2] || Vue_Chargee[3] || Vue_Chargee[4]) {
        Charger_Vue(2);
        Charger_Vue(1);
    }
}
