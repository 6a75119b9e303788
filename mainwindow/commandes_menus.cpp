// Commands of the Catalogue, Edition, Affichage, Recherche, Option and ?
// menus that open the dialog of another part of the program, and the marking
// and clipboard commands.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <functional>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/ouvrir_catalogue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "designer/definition_modele.h"
#include "documents/acquisition.h"
#include "documents/recherche_images.h"
#include "exchange/echange.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/orvantel.h"
#include "mainwindow/touches_presse_papiers.h"
#include "platform/db/db.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "rights/droits_poste.h"
#include "rights/formes_droits.h"
#include "search/formes_recherche.h"
#include "views/selection.h"
#include "views/vue.h"
#include "views/vues_ensemble.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

// Shows one of the program's dialogs modally.
template <class Forme>
void montrer(QWidget* parent) {
    Forme forme(parent);
    pf::showModal(&forme);
}

// The basket window steps behind a dialog while a catalogue with cards is
// open, and comes back after it.
template <class Action>
void derriere_paniers(bool condition, Action&& action) {
    if (condition) Paniers_Arriere_Plan();
    action();
    if (condition) Paniers_Au_Premier_Plan();
}

VGrille* grille_active(QMdiArea* zone) {
    QMdiSubWindow* active = zone->activeSubWindow();
    return active ? dynamic_cast<VGrille*>(active->widget()) : nullptr;
}

}  // namespace

// ---- Catalogue menu ----

void Orvantel::MC_CONFIMP_Click() {
    derriere_paniers(Etat_Catalogue == 2, [] {
        try {
            pf::showPrinter(
                pf::printer().settings(),
                QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("IMPRIMER"), 19));
        } catch (const std::exception&) {
            // A set-up that fails changes nothing.
        }
    });
}

void Orvantel::MC_EXPORTER_OPTION_Click(int index) {
    if (index == 0 && !Edition_Pro) {
        pf::messageBox(
            Texte_Langue(QStringLiteral("COMMUN"), 30) + Texte_Langue(QStringLiteral("COMMUN"), 32),
            pf::Buttons::Ok, pf::Icon::Information);
    } else if (index == 0) {
        Titre_Dialogue_Catalogue = Texte_Langue(QStringLiteral("EXIMCATA"), 7);
        Choix_Catalogue_Valide = false;
        derriere_paniers(Etat_Catalogue == 2, [this] { montrer<Ouvrir_catalogue>(this); });
        if (Choix_Catalogue_Valide) {
            Catalogue_Echange = Catalogue_Choisi;
            Exporter_Catalogue(this);
            Au_Premier_Plan();
        }
    } else if (index == 1) {
        derriere_paniers(Etat_Catalogue == 2,
                         [this] { montrer<boite_dialogue_exportation_excel>(this); });
        Au_Premier_Plan();
    }
}

void Orvantel::MC_IMPORTER_OPTION_Click(int index) {
    if (index == 0) {
        if (Droits_Poste.Creation_Catalogues) {
            Importer_Catalogue(this);
        } else {
            pf::messageBox(Texte_Langue(QStringLiteral("COMMUN"), 30) +
                               Texte_Langue(QStringLiteral("COMMUN"), 33),
                           pf::Buttons::Ok, pf::Icon::Information);
        }
    } else if (index == 1) {
        Menu_Importer_DBF(this);
    }
}

void Orvantel::MCM_SEL_OPTION_Click() {
    Type_Mise_A_Jour = 1;
    Menu_Mettre_A_Jour_DBF(this);
    Au_Premier_Plan();
}

void Orvantel::MC_MASTERCDROM_Click() { montrer<CDROM>(this); }

// ---- Edition menu ----

void Orvantel::ME_NOUVELF_SANS_Click(int index) {
    Copie_Fiche_Courante = index == 1;
    ME_NOUVELF_OPTION_Click(5);
}

void Orvantel::ME_RECHIMG_Click() {
    derriere_paniers(Etat_Catalogue == 2, [this] { montrer<RechercheImages>(this); });
    Au_Premier_Plan();
}

void Orvantel::ME_REMPLACER_Click() {
    auto* remplacer = new Remplacer(this);
    remplacer->setAttribute(Qt::WA_DeleteOnClose);
    remplacer->show();
    Au_Premier_Plan();
}

void Orvantel::ME_AIDE_Click() {
    montrer<EtablirLiens>(this);
    if (VGrille* grille = grille_active(Zone_Mdi); grille && Vue_Chargee[3]) {
        Sans_Erreur([grille] {
            Source_Grille();
            grille->ReinitGrille();
        });
    }
    Au_Premier_Plan();
}

namespace {

// The focused control of the active child window when the clipboard commands
// act on it: a line edit, a multi-line field box or a combo box.
QWidget* Controle_Presse_Papiers(const QMdiArea* zone) {
    QMdiSubWindow* fenetre = zone->activeSubWindow();
    QWidget* active = QApplication::focusWidget();
    if (!fenetre || !active || !fenetre->isAncestorOf(active)) return nullptr;
    if (auto* boite = qobject_cast<QLineEdit*>(active)) {
        // The edit part of a combo box stands for the combo box.
        if (auto* liste = qobject_cast<QComboBox*>(boite->parentWidget());
            liste && liste->lineEdit() == boite) {
            return liste;
        }
        return boite;
    }
    if (qobject_cast<QPlainTextEdit*>(active) || qobject_cast<QComboBox*>(active)) return active;
    return nullptr;
}

// The text box is kept from claiming the keys of the Edition menu's items.
class Touches_Presse_Papiers : public QObject {
  public:
    explicit Touches_Presse_Papiers(Orvantel* f) : QObject(f), f_(f) {}

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::ShortcutOverride) return false;
        const QKeySequence touche(static_cast<QKeyEvent*>(evenement)->keyCombination());
        bool du_menu = false;
        for (int i : f_->ME_CCC.indexes()) du_menu = du_menu || f_->ME_CCC[i]->shortcut() == touche;
        if (!du_menu) return false;
        // The override climbs from the box to its window: none may claim it.
        auto* w = qobject_cast<QWidget*>(objet);
        QWidget* focus = QApplication::focusWidget();
        if (w == nullptr || focus == nullptr || !(w == focus || w->isAncestorOf(focus)) ||
            Controle_Presse_Papiers(f_->Zone_Mdi) == nullptr) {
            return false;
        }
        evenement->ignore();
        return true;
    }

  private:
    Orvantel* f_;
};

}  // namespace

void Relier_Touches_Presse_Papiers(Orvantel* f) {
    qApp->installEventFilter(new Touches_Presse_Papiers(f));
}

void Orvantel::ME_CCC_Click(int index) {
    QWidget* active = Controle_Presse_Papiers(Zone_Mdi);
    if (!active) return;
    QClipboard* presse_papiers = QApplication::clipboard();
    const auto coller_permis = [this, presse_papiers] {
        ME_CCC[2]->setEnabled(!presse_papiers->text().isEmpty());
    };
    auto* liste = qobject_cast<QComboBox*>(active);
    if (liste && !liste->isEditable()) {
        // A combo box that cannot be typed into: its whole text.
        if (index == 1) presse_papiers->setText(liste->currentText());
        if (index <= 1) coller_permis();
        return;
    }
    // A field box of the model-based card or a line box: the selection, its
    // cut, and the whole text replaced, each as that kind of box does them.
    QString choisi;
    std::function<void()> couper;
    std::function<void(const QString&)> remplacer;
    if (auto* bloc = qobject_cast<QPlainTextEdit*>(active)) {
        choisi = bloc->textCursor().selection().toPlainText();
        couper = [bloc] {
            QTextCursor curseur = bloc->textCursor();
            curseur.removeSelectedText();
            bloc->setTextCursor(curseur);
        };
        remplacer = [bloc](const QString& texte) { bloc->setPlainText(texte); };
    } else {
        QLineEdit* boite = liste ? liste->lineEdit() : qobject_cast<QLineEdit*>(active);
        choisi = boite->selectedText();
        couper = [boite] {
            const QString texte = boite->text();
            const int debut = boite->selectionStart();
            if (debut >= 0) {
                boite->setText(texte.left(debut) + texte.mid(debut + boite->selectedText().size()));
            }
        };
        remplacer = [boite](const QString& texte) { boite->setText(texte); };
    }
    switch (index) {
        case 0:
            presse_papiers->setText(choisi);
            couper();
            coller_permis();
            break;
        case 1:
            presse_papiers->setText(choisi);
            coller_permis();
            break;
        case 2:
            remplacer(presse_papiers->text());
            break;
        default:
            break;
    }
}

// ---- Affichage menu ----

void Orvantel::MA_DEFINIR_Click(int index) {
    Sablier_On(this);
    if (!Vue_En_Changement) {
        Vue_En_Changement = true;
        const bool montre =
            Vue_Chargee[2] && ((index == 0 && Fiche_Mixte) || (index == 1 && !Fiche_Mixte));
        Est_Modele_Liste = false;
        Type_Modele = index;
        Paniers_Arriere_Plan();
        montrer<DefinitionModele>(this);
        Paniers_Au_Premier_Plan();
        Au_Premier_Plan();
        if (Type_Modele != -1 && montre) {
            Charger_Vue(2);
            Charger_Vue(1);
        }
        Vue_En_Changement = false;
    }
    Sablier_Off(this);
}

// ---- Recherche menu ----

void Orvantel::MR_ALLERA_Click() {
    montrer<Aller_a>(this);
    Au_Premier_Plan();
}

void Orvantel::MR_TRIER_Click() {
    montrer<tri>(this);
    Au_Premier_Plan();
}

// Both marking commands change the whole set by one statement: a card at a
// time, each its own commit, took minutes on a large catalogue. A failure
// leaves every card and the count as they were.
void Orvantel::Marquer_Selection() {
    try {
        const QString t = db::quoteIdentifier(Catalogue_Courant);
        const QString ou = QStringLiteral(" where ( %1 ) ").arg(Critere_Recherche);
        // Only the cards not marked yet change, and they are the ones the
        // count gains (a Null mark reads as not marked).
        const qint64 marquees = Base_Courante.execute(
            QStringLiteral("update %1 set [stock$mark] = True%2and ([stock$mark] is null or "
                           "[stock$mark] = False)")
                .arg(t, ou));
        if (marquees == 0 &&
            Base_Courante.queryColumn(QStringLiteral("select count(*) from %1%2").arg(t, ou))
                    .front()
                    .toLong() == 0) {
            return;
        }
        Nb_Marquees += static_cast<int>(marquees);
        Mode_Selection = 1;
        Maj_Boutons_Mode();
        Rafraichir_Vue();
        Maj_Menus();
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
}

void Orvantel::Tout_Demarquer() {
    Sablier_On(this);
    try {
        Base_Courante.execute(QStringLiteral("update %1 set [stock$mark] = False where "
                                             "[stock$mark] = True")
                                  .arg(db::quoteIdentifier(Catalogue_Courant)));
        Nb_Marquees = 0;
    } catch (const std::exception&) {
        // Nothing changes; the count keeps its value and the view is read
        // again below.
    }
    Sablier_Off(this);
    Fiche_Cible = -1;
    if (Mode_Selection == 1) {
        Mode_Selection = 0;
        Maj_Boutons_Mode();
    }
    Rafraichir_Vue();
    Sans_Erreur([] { ::Maj_Menus(); });
}

// ---- Option and ? menus ----

void Orvantel::MO_PARAMETRES_Click() {
    Admin_Poste_Identifie = false;
    montrer<Administrateur>(this);
    if (Admin_Poste_Identifie) {
        // Already loaded when the identification unlocked its rights boxes;
        // unloaded at every close.
        pf::showModal(&Parametres::Forme(this));
        delete Parametres::Chargee();
        pf::doEvents();
        if (Parametres_Modifies && Catalogue_Ouvert) {
            Charger_Vue(2);
            Charger_Vue(1);
            Parametres_Modifies = false;
        }
    }
    Au_Premier_Plan();
}

// Card protection over a set, for the current catalogue's administrator.
void Orvantel::MO_PROTECT_Click() {
    // The command stays enabled with the database closed; the administrator
    // belongs to an open catalogue.
    if (Etat_Catalogue == 0) return;
    Admin_Poste_Identifie = false;
    montrer<AdminPrinc>(this);
    if (Admin_Poste_Identifie) {
        derriere_paniers(true, [this] { montrer<ProtectionFiche>(this); });
    }
    Au_Premier_Plan();
}

// The administration grid of every catalogue, for the system administrator.
void Orvantel::MO_Administrateur_general_Click() {
    Admin_Poste_Identifie = false;
    montrer<AdminSys>(this);
    if (Admin_Poste_Identifie) montrer<ConfigGene>(this);
    Au_Premier_Plan();
}

void Orvantel::MH_INDEX_Click() {}
