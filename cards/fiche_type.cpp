/*
 * Fills the two panes of the typed card form from Rs_Selection, the shared record set. A display
 * first moves the set if pane 1 is wanted, reads the record's protection level and documents into
 * globals, then fills mark, number, fields and picture from the record the set stands on. Pane 1
 * borrows those globals: afterwards the set moves back and they are read again for the current
 * card. The functions that work on the form fetch it through Forme_Fiche_Type and return at once
 * when it is null.
 */
#include "cards/fiche_type.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include "cards/ensemble_fiches.h"
#include "cards/fiche_courante.h"
#include "cards/fichetyp.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/charger_image_fiche.h"
#include "documents/etat_document.h"
#include "documents/liste_documents.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/forms/application.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

const QString Protection = QStringLiteral("stock$Protection");

int Niveau_Enregistrement() { return Rs_Selection.field(Protection).toInt(); }

// The hourglass on the typed card for the time of a display.
class Sablier_Forme {
  public:
    // The guarded pointer turns null if the form is destroyed during the display, and the
    // destructor then leaves it alone.
    explicit Sablier_Forme(QWidget* f) : f_(f) { pf::setBusyPointer(f_, true); }
    ~Sablier_Forme() {
        if (f_) pf::setBusyPointer(f_, false);
    }
    Sablier_Forme(const Sablier_Forme&) = delete;
    Sablier_Forme& operator=(const Sablier_Forme&) = delete;

  private:
    QPointer<QWidget> f_;
};

}  // namespace

void Afficher_Volets_Type() {
    // Pane 0 comes first because it records the current card's target and document state; pane 1
    // then steps forward from that same card and back.
    Afficher_Fiche_Type(0);
    if (Fiche_Double) {
        if (Nb_Selection <= 1) {
            Vider_Volet_Type();
        } else {
            Afficher_Fiche_Type(1);
        }
    }
}

void Afficher_Fiche_Type(int volet) {
    fichetyp* f = Forme_Fiche_Type();
    if (f == nullptr) return;
    Sablier_Forme sablier(f);
    bool sur_suivante = false;
    try {
        if (volet == 1) {
            // The flag is raised only once the move has succeeded, so a failed moveNext is not
            // undone in the handler.
            Rs_Selection.moveNext();
            sur_suivante = true;
        }
        // Must be read before the fields are filled: Remplir_Champs_Type masks them when this
        // level is 3.
        Niveau_Fiche_Courante = Niveau_Enregistrement();
        Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, Document_Courant);
        QCheckBox* marque = f->marque[volet];
        marque->setEnabled(Niveau_Fiche_Courante != 3);
        marque->setChecked(Rs_Selection.field(QStringLiteral("stock$mark")).toBool());
        Titre_Fiche_Type(Fiche_Courante + volet, volet);
        for (int i = 0; i < f->Nb_Champs_Fiche; ++i) {
            if (f->Type_Champ_Volet(i, volet) != 0) Remplir_Champs_Type(i, volet);
        }
        const int r = Charger_Image_Fiche(f, *f->picbuf[volet], *f->picFXVec[volet],
                                          *f->text[volet], Fiche_TypeSimple_Ratio_Image);
        Volet_Actif = volet;
        Maj_Etat_Document(f);
        // Filling the boxes fires textChanged, which raises this flag; clearing it afterwards
        // keeps a display from counting as typing.
        Saisie_Modifiee = false;
        if (volet == 1) {
            // Level and documents were those of the next card, so both are read again once the set
            // is back.
            Rs_Selection.movePrevious();
            sur_suivante = false;
            Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, Document_Courant);
            Niveau_Fiche_Courante = Niveau_Enregistrement();
        } else {
            Fiche_Cible = Fiche_Courante;
            Etat_Document = r;
        }
        Maj_Menus();
        QScrollBar* barre = f->cScrollBar[volet];
        barre->setValue(barre->minimum());
    } catch (const platform::Error& e) {
        // Undoes the move when the failure came after moveNext, so the set does not stay on the
        // card of pane 1.
        if (sur_suivante) Sans_Erreur([] { Rs_Selection.movePrevious(); });
        Volet_Actif = 0;
        // A card deleted by another workstation: the set is read again.
        if (e.number() == platform::db::kRecordDeleted) {
            Rafraichir_Vue();
        } else {
            Message_Erreur(e);
        }
    }
    Volet_Actif = 0;
}

void Remplir_Champs_Type(int champ, int volet) {
    fichetyp* f = Forme_Fiche_Type();
    if (f == nullptr) return;
    Remplissage_Fiche remplissage;
    const int type = f->Type_Champ_Volet(champ, volet);
    const bool masque = Niveau_Fiche_Courante == 3;
    // Columns 1 and 3 of Types hold the occurrence number for panes 0 and 1. It indexes check
    // boxes and memo buttons, while text boxes are found through Index_Texte.
    const int o = f->Types[static_cast<size_t>(champ)][static_cast<size_t>(2 * volet + 1)];
    const db::Value valeur = Rs_Selection.field(champ);
    if (type == 1) {
        QCheckBox* c = f->Check[volet][o];
        c->setChecked(!masque && valeur.toBool());
        c->setEnabled(!masque);
        return;
    }
    QLineEdit* boite = f->cFieldData[volet][f->Index_Texte(champ, volet)];
    boite->setText(QString());
    boite->setEnabled(!masque);
    if (type == 12) f->Memo_Suite[volet][o]->setEnabled(!masque);
    // A memo is shown whole, so that saving the box never cuts it.
    const QString s = type == 5 ? Format_Nombre(valeur) : Texte_Non_Nul(valeur);
    if (masque) {
        // One sign more than the length: "abc" gives "####" and an empty value still shows "#".
        boite->setText(QString(s.size() + 1, QLatin1Char('#')));
    } else if (type == 10 || type == 12) {
        boite->setText(Texte_Imprimable(s));
    } else {
        boite->setText(s);
    }
    // setText leaves the cursor at the end; position 0 brings the start of a long text into view.
    boite->setCursorPosition(0);
}

void Titre_Fiche_Type(int numero, int volet) {
    fichetyp* f = Forme_Fiche_Type();
    if (f == nullptr) return;
    QLabel* n = f->Num_Fiche[volet];
    n->setText(Texte_Langue_Param(QStringLiteral("FICHEPRE"), 1, QString::number(numero)));
    n->adjustSize();
}

void Vider_Volet_Type() {
    fichetyp* f = Forme_Fiche_Type();
    if (f == nullptr) return;
    try {
        f->picbuf[1]->setVisible(false);
        f->picbuf[1]->setTag(QString());
        f->text[1]->setProperty("Tag", QString());
        f->cScrollBar[1]->setVisible(false);
        f->marque[1]->setChecked(false);
        f->marque[1]->setEnabled(false);
        f->Nom[1]->setVisible(false);
        for (int i = 0; i < f->Nb_Champs_Fiche; ++i) {
            if (f->Type_Champ_Volet(i, 1) != 0) Vider_Champ_Type(i);
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    pf::setBusyPointer(f, false);
}

void Vider_Champ_Type(int champ) {
    fichetyp* f = Forme_Fiche_Type();
    if (f == nullptr) return;
    const int type = f->Type_Champ_Volet(champ, 1);
    // This function serves pane 1 alone, so the occurrence comes straight from column 3, which is
    // 2 * 1 + 1.
    const int o = f->Types[static_cast<size_t>(champ)][3];
    if (type == 1) {
        f->Check[1][o]->setChecked(false);
        f->Check[1][o]->setEnabled(false);
        return;
    }
    QLineEdit* boite = f->cFieldData[1][f->Index_Texte(champ, 1)];
    boite->setText(QString());
    boite->setEnabled(false);
    if (type == 12) f->Memo_Suite[1][o]->setEnabled(false);
}
