// Editing on the typed card: field boxes written when they are left, check
// boxes and the mark when clicked, the memo viewer, the arrows between fields
// and the scrolling of the field area. A control of pane 1 acts on the card
// after the current one: the set moves there for the time of the handling.

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <optional>

#include "cards/cadre.h"
#include "cards/ensemble_fiches.h"
#include "cards/fiche_courante.h"
#include "cards/fichetyp.h"
#include "cards/saisie_champ.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/regional.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/liste_documents.h"
#include "documents/ouvrir_document.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "rights/droits_poste.h"
#include "search/aides_remplissage.h"
#include "search/doublon.h"
#include "search/recherche.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

const QString Protection = QStringLiteral("stock$Protection");

// The one database error that most handlers here answer by querying the view again: the record
// under the set was deleted, so the cards shown no longer match the set.
bool Erreur_Autre_Poste(const platform::Error& e) { return e.number() == db::kRecordDeleted; }

// Niveau_Fiche_Courante is a shared value that does not follow the set by itself, so it is read
// again after each move made by Carte_Volet.
void Lire_Niveau() { Niveau_Fiche_Courante = Rs_Selection.field(Protection).toInt(); }

// For pane 1, the set on the card after the current one for the life of the
// object, then back on the current card with its level, unless the view was
// queried again meanwhile.
class Carte_Volet {
  public:
    // The refresh count is noted before the move, so that the destructor can tell whether the set
    // is still where this object put it. For pane 0 nothing moves and the level is left as it was.
    explicit Carte_Volet(int volet) : volet_(volet), requetes_(Nb_Rafraichissements) {
        if (volet_ == 1) {
            Rs_Selection.moveNext();
            Lire_Niveau();
        }
    }
    // After a new query the set has a position of its own, and a step back from there would land
    // on the wrong card. The moves run inside Sans_Erreur because an exception leaving a
    // destructor would end the program.
    ~Carte_Volet() {
        if (volet_ == 1 && requetes_ == Nb_Rafraichissements) {
            Sans_Erreur([] {
                Rs_Selection.movePrevious();
                Lire_Niveau();
            });
        }
    }
    // A copy would step the set back a second time when it is destroyed.
    Carte_Volet(const Carte_Volet&) = delete;
    Carte_Volet& operator=(const Carte_Volet&) = delete;

  private:
    int volet_;
    int requetes_;
};

// Reads the record the set is on now, so for pane 1 a Carte_Volet must be alive around the call.
QString Texte_Stocke(int champ) { return Texte_Non_Nul(Rs_Selection.field(champ)); }

}  // namespace

// ---- Events of the controls ----

bool fichetyp::Reperer(QObject* objet, int& volet, int& index, int& genre) const {
    // The parent gives the pane and the control's own index gives the element. Text boxes and
    // check boxes are numbered separately under the same parent, so the element at that index is
    // compared with the object itself to settle the kind. The three results mean something only
    // when true is returned: volet and index may already be overwritten on false.
    for (int p = 0; p < 2; ++p) {
        if (objet->parent() != cFields[p]) continue;
        index = pf::controlIndex(objet);
        if (index < 0) return false;
        volet = p;
        if (cFieldData[p][index] == objet) {
            genre = 10;
            return true;
        }
        if (Check[p][index] == objet) {
            genre = 1;
            return true;
        }
    }
    return false;
}

// Returning true swallows the event; false lets the control handle it as usual, even after
// something was done here.
bool fichetyp::eventFilter(QObject* objet, QEvent* evenement) {
    // Controls still lose the focus while the form goes down; without this test such a loss would
    // be taken for the end of an edit and written.
    if (Decharge) return false;
    const QEvent::Type type = evenement->type();
    if (objet == zonetampon) {
        if (type == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evenement);
            // This box keeps no typed text: Tab and Backtab pass and every other key press is
            // swallowed.
            return k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
        }
        return false;
    }
    for (int p = 0; p < 2; ++p) {
        if (objet == Affichage_Memo[p]) {
            if (type == QEvent::FocusIn) {
                Affichage_Memo[p]->raise();
                Saisie_Modifiee = false;
            } else if (type == QEvent::FocusOut) {
                // The viewer lives only as long as it has the focus, so leaving it is what closes
                // it.
                Affichage_Memo[p]->setVisible(false);
                Saisie_Modifiee = false;
            } else if (type == QEvent::KeyPress) {
                const auto* k = static_cast<QKeyEvent*>(evenement);
                if (k->key() == Qt::Key_Escape) Saisie_Modifiee = false;
                if (k->key() == Qt::Key_Escape || Entree(k)) {
                    // Closing goes through the focus: a Tab is sent instead of hiding the viewer
                    // directly. That Tab comes back through this filter, where it is neither
                    // Escape nor Enter and so passes to the control.
                    Envoyer_Tab(Affichage_Memo[p]);
                    return true;
                }
            }
            return false;
        }
        if (objet == marque[p] && type == QEvent::KeyPress &&
            Entree(static_cast<QKeyEvent*>(evenement))) {
            Envoyer_Tab(marque[p]);
            return true;
        }
    }
    int volet = 0;
    int index = 0;
    int genre = 0;
    if (!Reperer(objet, volet, index, genre)) {
        return false;
    }
    if (genre == 1) {
        QCheckBox* c = Check[volet][index];
        if (type == QEvent::FocusIn) {
            Montrer_Champ_Volet(volet, Cadre(c).y());
        } else if (type == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evenement);
            // Space would toggle the box on screen, while Check_Click returns without writing when
            // the right is missing; the box would then show a value the record does not have.
            if (k->key() == Qt::Key_Space && !Droits_Poste.Modification_Fiches) return true;
            if (Entree(k)) {
                Envoyer_Tab(c);
                return true;
            }
        }
        return false;
    }
    QLineEdit* boite = cFieldData[volet][index];
    switch (type) {
        case QEvent::FocusIn:
            Entree_Champ_Fiche(index, boite, volet);
            return false;
        case QEvent::FocusOut: {
            // A dialog or a menu over the form does not leave the field.
            const auto raison = static_cast<QFocusEvent*>(evenement)->reason();
            // A validation can itself shift the focus, by its message or by putting the cursor
            // back. Treating that as a leave would start a second check of the same box inside the
            // first.
            if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason &&
                !Validation_En_Cours) {
                Quitter_Champ(index, boite, volet);
            }
            return false;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evenement);
            // Arrows come before the test of the rights, so a user who may not edit can still walk
            // through the fields.
            if (Fleche_Champ_Fiche(index, k->key(), volet)) return true;
            if (!Droit_Saisie()) return Touche_De_Saisie(k);
            // Keys that are no characters are left to the box and need no move of the set.
            if (!Caractere(k)) return false;
            bool avale = false;
            try {
                // Touche_Champ_Fiche reads the stored text and the field size from the set, which
                // must therefore stand on this pane's card.
                Carte_Volet carte(volet);
                avale = Touche_Champ_Fiche(index, boite, k, volet);
            } catch (const platform::Error& e) {
                if (Erreur_Autre_Poste(e)) Rafraichir_Vue();
                avale = true;
            }
            return avale;
        }
        default:
            return false;
    }
}

// Moves the focus as if the user had pressed Tab, or Shift+Tab when arriere is true, so the form's
// tab order decides the target. sendEvent delivers before it returns and does not take ownership,
// which is why the event can live on the stack.
void fichetyp::Envoyer_Tab(QWidget* controle, bool arriere) {
    QKeyEvent tab(QEvent::KeyPress, arriere ? Qt::Key_Backtab : Qt::Key_Tab,
                  arriere ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(controle, &tab);
}

void fichetyp::Entree_Champ_Fiche(int index, QLineEdit* controle, int volet) {
    Q_UNUSED(index);
    Montrer_Champ_Volet(volet, Cadre(controle).y());
    // Opens the way for cFieldData_LostFocus, which does nothing for a pane whose boxes have not
    // had the focus since the load.
    Volet_Saisi[static_cast<size_t>(volet)] = true;
}

// Down and Up act as Tab and Shift+Tab between the first and last rows. On the last row Down gives
// false, as Up does on the first, and the key goes on to the box.
bool fichetyp::Fleche_Champ_Fiche(int index, int touche, int volet) {
    if (touche == Qt::Key_Down && Avant_Dernier_Champ(volet, index, 10)) {
        Envoyer_Tab(cFieldData[volet][index]);
        return true;
    }
    if (touche == Qt::Key_Up && Apres_Premier_Champ(volet, index, 10)) {
        Envoyer_Tab(cFieldData[volet][index], true);
        return true;
    }
    return false;
}

// Returns true when the key must not reach the box. The caller has already put the set on the card
// of the pane.
bool fichetyp::Touche_Champ_Fiche(int index, QLineEdit* controle, QKeyEvent* touche, int volet) {
    const int f = Index_Champ_Fiche(volet, 10, index);
    if (touche->key() == Qt::Key_Escape) {
        controle->setText(Texte_Stocke(f));
        return true;
    }
    const int taille = Rs_Selection.fieldDefs()[static_cast<size_t>(f)].size;
    // Selected characters are not counted, as the typed one replaces them. With a size of 50, a
    // full box with 3 characters selected counts 47 and accepts the key; with no selection it
    // counts 50 and refuses. Backspace and Enter add nothing and are exempt.
    if (Type_Champ_Volet(f, volet) == 10 && touche->key() != Qt::Key_Backspace && !Entree(touche) &&
        controle->text().size() - controle->selectedText().size() >= taille) {
        // The key is refused; what was typed before it stays to be written.
        Avertir(Texte_Langue_Param(QStringLiteral("ACQUISI"), 6,
                                   QLatin1Char(' ') + QString::number(taille)));
        return true;
    }
    if (Entree(touche)) {
        Envoyer_Tab(controle);
        return true;
    }
    // Fields whose help type is 5 take no typed characters. The table can be shorter than the
    // field list, hence the bound test before the access.
    return f < static_cast<int>(Table_Aides.size()) &&
           Table_Aides[static_cast<size_t>(f)].Type_Aide == 5;
}

// cFieldData_LostFocus deals with its own database errors, so the handler here mainly serves the
// move to the second card.
void fichetyp::Quitter_Champ(int index, QLineEdit* controle, int volet) {
    try {
        Carte_Volet carte(volet);
        cFieldData_LostFocus(index, controle, volet);
    } catch (const platform::Error& e) {
        if (Erreur_Autre_Poste(e)) Rafraichir_Vue();
    }
}

void fichetyp::Valider_Champ_Actif() {
    int volet = 0;
    int index = 0;
    int genre = 0;
    // The focus may be in any window of the program; Reperer turns down controls whose parent is
    // not one of this form's field areas. Check boxes are left out because they are written as
    // soon as they are clicked.
    QWidget* active = QApplication::focusWidget();
    if (active != nullptr && Reperer(active, volet, index, genre) && genre == 10) {
        Quitter_Champ(index, cFieldData[volet][index], volet);
    }
}

// Checks the text against the field's type, then for duplicates, and writes it only if it was
// edited. A refused value leads back to the box instead of to the record.
void fichetyp::cFieldData_LostFocus(int index, QLineEdit* controle, int volet) {
    if (!Volet_Saisi[static_cast<size_t>(volet)]) return;
    Drapeau validation(Validation_En_Cours);
    // Puts the focus back into the box after a refused value.
    const auto rappeler = [controle] { controle->setFocus(Qt::OtherFocusReason); };
    try {
        const int f = Index_Champ_Fiche(volet, 10, index);
        const int t = Type_Champ_Volet(f, volet);
        const QString texte = controle->text();
        bool refuse = false;
        // An empty text passes the checks of date and number alike, so a field can be emptied
        // whatever its type.
        if (t == 8 && !texte.isEmpty() && !Lire_Date(texte, Parametres_Regionaux())) {
            Avertir(Texte_Langue(QStringLiteral("ACQUISI"), 7));
            refuse = true;
        } else if ((t == 7 || t == 5) && !texte.isEmpty() &&
                   !Lire_Nombre(texte, Parametres_Regionaux())) {
            Avertir(Texte_Langue(QStringLiteral("ACQUISI"), 8));
            refuse = true;
        }
        if (refuse) {
            // The stored text comes back in place of the refused one, and the edit flag is cleared
            // at the end, so nothing is written for this attempt.
            controle->setText(Texte_Stocke(f));
            rappeler();
        } else {
            if (t == 5 && !texte.isEmpty()) {
                // The box is reformatted first because the duplicate check and the write below
                // both take their text from it.
                controle->setText(
                    Format_Nombre(db::Value(*Lire_Nombre(texte, Parametres_Regionaux()))));
            }
            const int fiche = Rs_Selection.field(QStringLiteral("stock$cpt")).toInt();
            if (!Verifier_Doublon(f, controle->text(), fiche)) {
                // The text stays in the box, still to be written once kept.
                rappeler();
                return;
            }
            // Walking through a box without changing it leaves the record alone. Valeur_Saisie is
            // given the type so that the text becomes a value fit for the field.
            if (Saisie_Modifiee && Droits_Poste.Modification_Fiches) {
                Ecrire_Champ(f, Valeur_Saisie(controle->text(), t));
            }
        }
    } catch (const platform::Error& e) {
        // With the record deleted, or no record under the set, the card on screen is stale; a new
        // query replaces it. Other errors are shown.
        if (e.number() == db::kRecordDeleted || e.number() == db::kNoCurrentRecord) {
            Rafraichir_Vue();
        } else {
            Message_Erreur(e);
        }
    }
    // Reached after a write, a refused value and a handled error alike; the duplicate case returns
    // earlier and keeps the flag.
    Saisie_Modifiee = false;
}

void fichetyp::Check_Click(int index, int volet) {
    // Filling the card also sets the boxes, and those changes must not be written back as if the
    // user had made them.
    if (Remplissage_En_Cours || !Droits_Poste.Modification_Fiches) return;
    // With one card or none in the selection there is no card after the current one for the set to
    // move to.
    if (volet == 1 && Nb_Selection <= 1) return;
    try {
        Carte_Volet carte(volet);
        const int f = Index_Champ_Fiche(volet, 1, index);
        Ecrire_Champ(f, db::Value(Check[volet][index]->isChecked()));
    } catch (const platform::Error& e) {
        if (Erreur_Autre_Poste(e)) Rafraichir_Vue();
    }
}

void fichetyp::marque_Click(int volet) {
    try {
        Carte_Volet carte(volet);
        const bool coche = marque[volet]->isChecked();
        Rs_Selection.edit();
        try {
            Rs_Selection.setField(QStringLiteral("stock$mark"), db::Value(coche));
            Rs_Selection.update();
        } catch (const platform::Error&) {
            // A failed update would leave the record in editing. The edit is dropped first, then
            // the error goes on to the outer handler.
            Sans_Erreur([] { Rs_Selection.cancelUpdate(); });
            throw;
        }
        // Counted only once the update has succeeded, so a failed write leaves the total alone.
        // Each click counts one up or down according to the new state of the box.
        Nb_Marquees += coche ? 1 : -1;
        Maj_Menus();
    } catch (const platform::Error& e) {
        if (Erreur_Autre_Poste(e)) {
            Rafraichir_Vue();
        } else {
            Message_Erreur(e);
        }
    }
}

// Shows the full text of a memo field in the pane's viewer, placed against the button that was
// clicked. The text is read while carte still holds the set on the pane's card.
void fichetyp::Ouvrir_Memo(int index, QPushButton* bouton, int volet) {
    try {
        Carte_Volet carte(volet);
        Memo_Ouvert = index;
        Saisie_Modifiee = false;
        const int f = Index_Champ_Fiche(volet, 12, index);
        QPlainTextEdit* vue = Affichage_Memo[volet];
        const QRect b = Cadre(bouton);
        const QRect champs = Cadre(cFields[volet]);
        const int hauteur = 1800;
        const int largeur = champs.width() * 3 / 4;
        // The button's position is relative to the field area, which itself moves when scrolled,
        // so the two tops are added.
        int haut = champs.y() + b.y();
        if (haut + hauteur > Cadre(statbox3[volet]).y()) {
            // A viewer that would reach below statbox3's top opens upwards, its bottom 300 twips
            // under the button's top. With the button at 3000 and statbox3 at 4500, 3000 + 1800 is
            // too low, so the top becomes 1500 and the bottom 3300.
            haut = haut - hauteur + 300;
        }
        // The right edges of viewer and button are aligned; the viewer extends to the left over
        // three quarters of the field area's width.
        Placer(vue, b.x() + b.width() - largeur, haut, largeur, hauteur);
        vue->setPlainText(Texte_Stocke(f));
        vue->setVisible(true);
        vue->raise();
        vue->setFocus(Qt::OtherFocusReason);
    } catch (const platform::Error& e) {
        if (Erreur_Autre_Poste(e)) {
            Rafraichir_Vue();
        } else {
            Message_Erreur(e);
        }
    }
}

// ---- Scrolling and arrows ----

void fichetyp::cScrollBar_Change(int volet) {
    const QScrollBar* barre = cScrollBar[volet];
    // The bar's minimum is also the resting top of the field area. With a minimum of 300, value
    // 300 gives top 300 and value 900 gives top -300: the area rises as the value grows.
    Placer_Haut(cFields[volet], 2 * barre->minimum() - barre->value());
}

// Scrolls by single steps until the row at haut, measured inside the field area, lies in the
// visible window. The area's top is read again in each round because changing the bar moves it.
void fichetyp::Montrer_Champ_Volet(int volet, int haut) {
    QScrollBar* barre = cScrollBar[volet];
    const auto haut_champs = [this, volet] { return Cadre(cFields[volet]).y(); };
    // The window runs from the minimum to the minimum plus Hauteur_Visible. With 300, 1500 and a
    // step of 300, a row at 1500 in an unscrolled area lies at 1800, just outside; one step brings
    // it to 1500. The test on the maximum ends the loop when the bar can go no further.
    while (haut_champs() + haut >= barre->minimum() + Hauteur_Visible &&
           barre->value() < barre->maximum()) {
        barre->setValue(barre->value() + barre->singleStep());
    }
    while (haut + haut_champs() < barre->minimum() && barre->value() > barre->minimum()) {
        barre->setValue(barre->value() - barre->singleStep());
    }
}

int fichetyp::Dernier_Champ_Volet(int volet) const {
    Q_UNUSED(volet);
    // Type 0 marks system fields, which have no row. Both panes show the same user fields, so the
    // types of pane 0 serve for either; -1 means there is no user field.
    for (int i = Nb_Champs_Fiche - 1; i >= 0; --i) {
        if (Type_Champ_Volet(i, 0) != 0) return i;
    }
    return -1;
}

int fichetyp::Premier_Champ_Volet(int volet) const {
    Q_UNUSED(volet);
    for (int i = 0; i < Nb_Champs_Fiche; ++i) {
        if (Type_Champ_Volet(i, 0) != 0) return i;
    }
    return -1;
}

namespace {

// The control of a field in a pane: its check box or its text box.
template <class Forme>
QWidget* Controle_Champ(const Forme& f, int champ, int volet) {
    // Slot 2 * volet + 1 is the occurrence number, slot 1 for pane 0 and 3 for pane 1. For the
    // user fields text, Boolean, text, Boolean, the last is check box 1 and the third is text box
    // 1.
    if (f.Type_Champ_Volet(champ, volet) == 1) {
        return f
            .Check[volet][f.Types[static_cast<size_t>(champ)][static_cast<size_t>(2 * volet + 1)]];
    }
    return f.cFieldData[volet][f.Index_Texte(champ, volet)];
}

}  // namespace

bool fichetyp::Avant_Dernier_Champ(int volet, int index, int genre) const {
    const int dernier = Dernier_Champ_Volet(volet);
    if (dernier < 0) return false;
    const QWidget* c =
        genre == 1 ? static_cast<QWidget*>(Check[volet][index]) : cFieldData[volet][index];
    const QWidget* d = Controle_Champ(*this, dernier, volet);
    // Rows are compared by their position on screen because indexes of check boxes and text boxes
    // belong to separate series. The last row itself gives false.
    return c != nullptr && d != nullptr && Cadre(c).y() < Cadre(d).y();
}

bool fichetyp::Apres_Premier_Champ(int volet, int index, int genre) const {
    const int premier = Premier_Champ_Volet(volet);
    if (premier < 0) return false;
    const QWidget* c =
        genre == 1 ? static_cast<QWidget*>(Check[volet][index]) : cFieldData[volet][index];
    // The first user field is necessarily the first of its kind, so it is element 0 of whichever
    // array holds it.
    const QWidget* d = Type_Champ_Volet(premier, volet) == 1
                           ? static_cast<QWidget*>(Check[volet][0])
                           : cFieldData[volet][0];
    return c != nullptr && d != nullptr && Cadre(c).y() > Cadre(d).y();
}

// ---- The picture ----

namespace {

// The current card's documents again after a pane-1 handling, with the
// document it showed.
void Relire_Documents_Courants(int document) {
    // The set must be back on the current card here, so callers let their Carte_Volet go first.
    int courant = 0;
    Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, courant);
    Document_Courant = document;
}

}  // namespace

void fichetyp::Image_DblClick(int volet, bool vecteur) {
    // Kept because reading the second card's documents replaces the shared list and its position.
    const int document = Document_Courant;
    Volet_Actif = volet;
    try {
        {
            // The inner block ends the life of carte before the current card's documents are read
            // again below.
            Carte_Volet carte(volet);
            if (volet == 1) {
                Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, Document_Courant);
            }
            // Carte_Volet reads the level for pane 1 only; this call makes it right for pane 0
            // too.
            Lire_Niveau();
            // A protected card's picture is the lock: nothing to open.
            if (vecteur || (Niveau_Fiche_Courante != 2 && Niveau_Fiche_Courante != 3)) {
                Ouvrir_Document(vecteur ? picFXVec[volet]->tag() : picbuf[volet]->tag());
            }
        }
        if (volet == 1) Relire_Documents_Courants(document);
    } catch (const platform::Error& e) {
        if (Erreur_Autre_Poste(e)) Rafraichir_Vue();
    }
    Volet_Actif = 0;
}

void fichetyp::picbuf_MouseDown(int volet) {
    Fenetre_Principale* principale = Principale();
    const int document = Document_Courant;
    try {
        {
            // Optional so that the object exists for pane 1 only, yet lasts until the end of the
            // block rather than of the if.
            std::optional<Carte_Volet> carte;
            if (volet == 1) {
                Etat_Document = text[1]->property("Tag").toString().toInt();
                carte.emplace(1);
                // The menu's commands act on the second card's own documents.
                Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, Document_Courant);
            }
            // The target pane is set before Maj_Menus and stays set while the menu is open, for
            // the commands chosen from it.
            Volet_Actif = volet;
            Index_Image_Cible = volet;
            Maj_Menus();
            if (principale != nullptr && principale->Menu(Menu_Principal::ME_DOCUMENT) != nullptr) {
                // exec returns only when the menu is closed, so a chosen command can run with the
                // set still on the pane's card. If it queries the view again, Carte_Volet does not
                // step back.
                principale->Menu(Menu_Principal::ME_DOCUMENT)->exec(QCursor::pos());
            }
            if (volet == 1) {
                Etat_Document = text[0]->property("Tag").toString().toInt();
            }
        }
        Volet_Actif = 0;
        Index_Image_Cible = 0;
        if (volet == 1) Relire_Documents_Courants(document);
        // The menus were set up for the clicked pane and are brought back to the current card.
        Maj_Menus();
    } catch (const platform::Error& e) {
        // The shared values are reset here as well, since the error may have skipped the lines
        // above.
        Volet_Actif = 0;
        Index_Image_Cible = 0;
        if (volet == 1) Sans_Erreur([document] { Relire_Documents_Courants(document); });
        if (Erreur_Autre_Poste(e)) Rafraichir_Vue();
    }
}
