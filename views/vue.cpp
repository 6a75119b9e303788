/*
 * Takes the form of each view kind through loading, refreshing and unloading inside the main
 * window. What is loaded is recorded twice: the pointers in formes give the live form, and the
 * global Vue_Chargee flags decide whether Charger_Vue loads or unloads. Charger_Vue creates and
 * removes forms, while Rafraichir_Vue feeds the current set to the one in place and removes it
 * only when the set is still empty after the fallback to all cards. A form can outlive its
 * unloading until pending events are handled.
 */
#include "views/vue.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <array>

#include "cards/vues_fiches.h"
#include "core/barres.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/titre_edition.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/mdichild.h"
#include "search/recherche.h"
#include "views/selection.h"
#include "views/vues_ensemble.h"

namespace {

// Indexed by the view kind itself, so slot 0 stays unused. A QPointer turns null when its form is
// destroyed elsewhere, for instance through Abandonner, so no stale address is left.
std::array<QPointer<Forme_Vue_Base>, 5> formes;

bool genre_valide(int genre) { return genre >= 1 && genre <= 4; }

bool chargee(int genre) { return genre_valide(genre) && !formes[genre].isNull(); }

Forme_Vue_Base* creer(int genre) {
    switch (genre) {
        case 1:
            return new fichetyp();
        case 2:
            return new FichePredefinie();
        case 3:
            return new VGrille();
        default:
            return new FicheMosaique();
    }
}

void charger(int genre) {
    Fenetre_Principale* f = Principale();
    Forme_Vue_Base* forme = creer(genre);
    formes[genre] = forme;
    // Kinds 1, 2 and 4 already count as loaded while Form_Load runs; the grid counts only once
    // Form_Load has ended, even by a std::exception.
    if (genre != 3) {
        Vue_Chargee[genre] = true;
    }
    if (f) {
        platform::forms::showMaximisedChild(f->Zone_Enfants(), forme, Icone_Programme());
    }
    try {
        forme->Form_Load();
    } catch (const std::exception&) {
        // A set that cannot be read leaves the view loaded and empty.
    }
    if (genre == 3) {
        Vue_Chargee[genre] = true;
    }
}

void decharger(int genre) {
    Forme_Vue_Base* forme = formes[genre];
    if (!forme) {
        return;
    }
    if (auto* fille = qobject_cast<QMdiSubWindow*>(forme->parentWidget())) {
        fille->close();
    } else {
        delete forme;
    }
    // The slot is emptied at once, although a closed sub-window may hold the form a little longer;
    // from here on Forme_Vue gives nullptr for this kind until the next load.
    formes[genre] = nullptr;
    // The status bar names the document of the card shown: with the card
    // view gone, no card is shown.
    if (genre <= 2) {
        if (Fenetre_Principale* f = Principale()) {
            if (QLabel* fichier = f->Panneau(QStringLiteral("fichier"))) fichier->clear();
        }
    }
}

// The card forms save a field when it loses the focus: taking the focus away
// commits the one being edited before the form goes.
void valider_saisie(QWidget* forme) {
    QWidget* active = QApplication::focusWidget();
    if (!active || !forme->isAncestorOf(active)) {
        return;
    }
    if (qobject_cast<QLineEdit*>(active) || qobject_cast<QComboBox*>(active) ||
        qobject_cast<QTextEdit*>(active) || qobject_cast<QPlainTextEdit*>(active) ||
        qobject_cast<QAbstractSpinBox*>(active)) {
        active->clearFocus();
        platform::forms::doEvents();
    }
}

// An unreadable basket counts as empty, so that the view falls back to all
// cards.
bool ensemble_vide() {
    try {
        return Selection_Vide();
    } catch (const std::exception&) {
        return true;
    }
}

void activer_fenetre(bool actif) {
    if (Fenetre_Principale* f = Principale()) {
        f->Fenetre()->setEnabled(actif);
    }
}

}  // namespace

Forme_Vue_Base::Forme_Vue_Base(int genre, bool efface_drapeau)
    : genre_(genre), efface_drapeau_(efface_drapeau) {}

Forme_Vue_Base::~Forme_Vue_Base() {
    // An unloaded form goes once the event that closed it is over, which can
    // be after the next form of its kind (mixed and model-based cards, single
    // and double typed cards) was loaded: that form's flag stays.
    const bool remplacee =
        genre_valide(genre_) && !formes[genre_].isNull() && formes[genre_] != this;
    // For example, an old kind 2 form destroyed while formes[2] holds its successor leaves
    // Vue_Chargee[2] true; with the slot empty the flag drops. The grid passes false for
    // efface_drapeau, so its flag is lowered by the functions that unload it.
    if (efface_drapeau_ && genre_valide(genre_) && !remplacee) {
        Vue_Chargee[genre_] = false;
    }
}

bool Forme_Vue_Base::Etapes_Chargement(const std::function<void()>& etapes) {
    try {
        etapes();
        return true;
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    } catch (const std::exception& e) {
        Message_Erreur(0, QString::fromUtf8(e.what()));
    }
    return false;
}

void Forme_Vue_Base::Abandonner() {
    if (auto* fille = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The form is a child of the sub-window, so deleting the sub-window takes the form along.
        fille->deleteLater();
    } else {
        deleteLater();
    }
}

QWidget* Forme_Vue(int genre) { return chargee(genre) ? formes[genre].data() : nullptr; }

void Charger_Vue(int mode) {
    activer_fenetre(false);
    try {
        if (mode == 1) {
            if (ensemble_vide()) {
                Recompter_Recherche();
                Mode_Selection = 0;
            }
            // The set is tested a second time because the recount and the return to Mode_Selection
            // 0 may have given it cards; if not, nothing is loaded.
            if (!ensemble_vide() && genre_valide(Type_Vue) && !Vue_Chargee[Type_Vue]) {
                Afficher_Barres();
                charger(Type_Vue);
            }
        } else if (genre_valide(Type_Vue)) {
            const int genre = Type_Vue;
            // With Nb_Fiches at 0 only the grid can be unloaded here; the other kinds keep their
            // form and flag.
            const bool avec_fiches = genre == 3 || Nb_Fiches > 0;
            if (avec_fiches && Vue_Chargee[genre]) {
                if (genre <= 2 && chargee(genre)) {
                    // The commit has to come before decharger, while the form and its field still
                    // exist.
                    valider_saisie(formes[genre]);
                }
                decharger(genre);
                platform::forms::doEvents();
                // Needed for the grid, whose destructor leaves the flag alone.
                Vue_Chargee[genre] = false;
            }
        }
    } catch (const std::exception&) {
        // A view that cannot be read leaves the window usable.
    }
    // Reached after a std::exception too, since it is swallowed above; without this the main
    // window would stay disabled.
    activer_fenetre(true);
}

int Nb_Rafraichissements = 0;

void Rafraichir_Vue() {
    // Counted on entry, so even a refresh that finds no card or no loaded view moves the number.
    ++Nb_Rafraichissements;
    if (ensemble_vide()) {
        Sans_Erreur([] { Recompter_Recherche(); });
        Mode_Selection = 0;
        Sans_Erreur([] { Maj_Boutons_Mode(); });
    }
    if (!ensemble_vide()) {
        switch (Type_Vue) {
            case 1:
                Sans_Erreur([] {
                    Ouvrir_Selection_Type();
                    Positionner_Fiche_Courante();
                    Afficher_Volets_Type();
                });
                break;
            case 2:
                Sans_Erreur([] {
                    Ouvrir_Selection_Predef();
                    if (Fiche_Mixte) {
                        Debut_Page_Imagettes();
                        Remplir_Bande_Imagettes();
                    } else {
                        Positionner_Fiche_Courante();
                        Afficher_Fiche_Predef(Forme_Fiche_Predef());
                    }
                });
                break;
            case 3:
                Sans_Erreur([] {
                    Source_Grille();
                    // Forme_Vue gives nullptr when no grid is loaded and the cast keeps it null,
                    // so the column rules and widths are applied only to a live grid, after its
                    // source was set.
                    if (auto* grille = dynamic_cast<VGrille*>(Forme_Vue(3))) {
                        grille->ReinitGrille();
                        Appliquer_Largeurs(grille->DBGrid1);
                    }
                });
                break;
            case 4:
                Sans_Erreur([] {
                    Ouvrir_Selection();
                    Positionner_Mosaique();
                    Remplir_Mosaique();
                    Titre_Fenetre();
                });
                break;
            default:
                break;
        }
    } else {
        Nb_Selection = 0;
        Sans_Erreur([] { Titre_Fenetre(); });
        activer_fenetre(true);
        if (genre_valide(Type_Vue) && Vue_Chargee[Type_Vue]) {
            decharger(Type_Vue);
            platform::forms::doEvents();
            // Kinds 1 and 2 leave the flag to their destructor.
            if (Type_Vue >= 3) {
                Vue_Chargee[Type_Vue] = false;
            }
        }
        if (QMainWindow* f = Fenetre_Mere()) {
            platform::forms::setBusyPointer(f, false);
        }
    }
    Sans_Erreur([] { Maj_Menus(); });
}

void Masquer_Barres() {
    Fenetre_Principale* f = Principale();
    if (!f) {
        return;
    }
    f->Barre_Outils()->setVisible(false);
    f->Fenetre()->setWindowTitle(QStringLiteral("ORVANTEL"));
    f->Barre_Etat()->setVisible(false);
}
