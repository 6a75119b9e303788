// Editing on the model-based card: a field box is checked and written when
// it is left (or before a card move), Boolean boxes, the mark, a value picked
// in a value list and a date picked in the calendar at once, the text under
// the picture as the comment of the shown document. Every write is one Edit,
// one field and one Update of the current record of Rs_Selection.

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "cards/ensemble_fiches.h"
#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "cards/saisie_champ.h"
#include "cards/types.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/regional.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/ecriture_documents.h"
#include "documents/liste_documents.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "rights/droits_poste.h"
#include "search/aides_remplissage.h"
#include "search/calendrier.h"
#include "search/doublon.h"
#include "search/listes_valeurs.h"
#include "search/recherche.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

// Carries what the user types or picks from the controls to the current record. The event filter
// sorts keys and focus changes by control: entering a field box prepares its calendar or value
// list, and leaving it runs Valider_Texte, which checks, reformats and writes through
// Ecrire_Champ. Champ_Courant and Champ_Date remember the box that a list or calendar choice
// belongs to, since the focus has moved by then. Texte_Modifie tells a real edit from a mere
// visit, and Validation_En_Cours keeps focus changes made by a check from starting another one.
bool Erreur_Autre_Poste(const platform::Error& e) {
    return e.number() == db::kRecordDeleted || e.number() == db::kNoCurrentRecord;
}

// The error of a write: the view read again when another station changed the
// card, the common error box otherwise.
void Erreur_Ecriture(const platform::Error& e) {
    if (Erreur_Autre_Poste(e)) {
        Rafraichir_Vue();
    } else {
        Message_Erreur(e);
    }
}

// The help type of a column, 0 when the table has no entry for it. A result of 4 or 5 therefore
// proves that the column is a valid index of Table_Aides, which text1_gotfocus relies on.
int Aide(int champ) {
    return champ >= 0 && champ < static_cast<int>(Table_Aides.size())
               ? Table_Aides[static_cast<size_t>(champ)].Type_Aide
               : 0;
}

// Moves the focus by a simulated Tab or Shift+Tab. sendEvent is synchronous and passes through the
// form's event filter, so the box being left has already been validated when this returns.
void Envoyer_Tab(QWidget* controle, bool arriere = false) {
    QKeyEvent tab(QEvent::KeyPress, arriere ? Qt::Key_Backtab : Qt::Key_Tab,
                  arriere ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(controle, &tab);
}

// Top left of a small button at the right edge of a box, 2 pixels inside.
QPoint Coin_Bouton(const QWidget* boite, const QWidget* bouton) {
    // For a box at (100, 40), 200 wide, and a button 20 wide, the result is (278, 42). Both must
    // have the same parent, as the coordinates are relative to it.
    const QRect r = boite->geometry();
    return {r.x() + r.width() - bouton->width() - 2, r.y() + 2};
}

}  // namespace

// Translates a control's index into a column by walking Table_Types. Kinds 1 and 12 match type and
// occurrence; kind 10 counts the columns that are neither system nor Boolean, memos included. With
// types system, 10, 1, 8, 12, field box 1 skips columns 0 and 2 and gives column 3, and box 2
// gives column 4. When nothing matches the result is 0, the same number as the first column.
int FichePredefinie::Index_Champ_Predef(int genre, int index) const {
    int rang = 0;
    for (size_t c = 0; c < Table_Types.size(); ++c) {
        const int type = Table_Types[c][0];
        const int occurrence = Table_Types[c][1];
        switch (genre) {
            case 1:
            case 12:
                if (type == genre && occurrence == index) return static_cast<int>(c);
                break;
            case 10:
                if (type != Type_Systeme && type != 1) {
                    if (rang == index) return static_cast<int>(c);
                    ++rang;
                }
                break;
            default:
                return 0;
        }
    }
    return 0;
}

int FichePredefinie::Type_Texte(int x) const { return Type_Colonne(Index_Champ_Predef(10, x)); }

// ---- Wiring ----

void FichePredefinie::Connecter_Saisie() {
    for (QWidget* c : {static_cast<QWidget*>(zonetampon), static_cast<QWidget*>(Marque),
                       static_cast<QWidget*>(Textlink), static_cast<QWidget*>(Listelien)}) {
        c->installEventFilter(this);
    }
    // Key and focus events reach the list itself, but mouse presses reach its viewport, so both
    // are watched.
    Listelien->viewport()->installEventFilter(this);
    // The clicked signal, unlike toggled, is not raised by setChecked, so filling the card does
    // not write the mark.
    connect(Marque, &QCheckBox::clicked, this, [this] { marque_MouseUp(); });
    connect(Listelien, &QListWidget::itemClicked, this, [this] { Listelien_Click(); });
    connect(Bouton, &QPushButton::clicked, this, [this] { Bouton_Click(); });
    connect(Cal, &QPushButton::clicked, this, [this] { Cal_Click(); });
    Champ_Logique.on(&QCheckBox::clicked, [this](int o, bool) { Champ_Logique_Click(o); });
    for (const int o : Champ_Logique.indexes()) Champ_Logique[o]->installEventFilter(this);
    // Just the first field box is wired here; another one needs its own Connecter_Texte with its
    // index.
    Connecter_Texte(0, text1[0]);
}

void FichePredefinie::Connecter_Texte(int x, QPlainTextEdit* boite) {
    // Tab would otherwise be inserted as text, and both the Tab key and Envoyer_Tab would fail to
    // leave the box.
    boite->setTabChangesFocus(true);
    boite->installEventFilter(this);
    connect(boite, &QPlainTextEdit::textChanged, this, [this, x] { text1_Change(x); });
}

bool FichePredefinie::eventFilter(QObject* objet, QEvent* evenement) {
    // During unloading no event may start a check or a write any more.
    if (Decharge) return false;
    if (Appui_Souris(objet, evenement)) return true;
    const QEvent::Type type = evenement->type();
    const auto touche = [evenement] { return static_cast<QKeyEvent*>(evenement); };
    // A dialog or a menu over the form neither enters nor leaves a control.
    const auto changement_reel = [evenement] {
        const auto raison = static_cast<QFocusEvent*>(evenement)->reason();
        return raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason;
    };
    // This field takes no text: a key other than Tab or Shift+Tab beeps and is swallowed.
    if (objet == zonetampon) {
        if (type != QEvent::KeyPress) return false;
        if (touche()->key() == Qt::Key_Tab || touche()->key() == Qt::Key_Backtab) return false;
        pf::beep();
        return true;
    }
    if (objet == Marque) {
        if (type == QEvent::KeyPress && Entree(touche())) {
            Envoyer_Tab(Marque);
            return true;
        }
        return false;
    }
    if (objet == Textlink) {
        if (type == QEvent::KeyPress) return Textlink_KeyPress(touche()->key());
        if (type == QEvent::FocusOut && changement_reel()) Textlink_LostFocus();
        return false;
    }
    if (objet == Listelien->viewport()) {
        // A press comes before the itemClicked signal, so clearing the flag here makes a real
        // mouse click count even after a key or the button had set it.
        if (type == QEvent::MouseButtonPress) Ignorer_Clic_Liste = false;
        return false;
    }
    if (objet == Listelien) {
        if (type == QEvent::FocusIn) Ignorer_Clic_Liste = false;
        if (type == QEvent::FocusOut) Ignorer_Clic_Liste = true;
        if (type == QEvent::KeyPress) return Listelien_KeyPress(touche()->key());
        return false;
    }
    const int index = pf::controlIndex(objet);
    if (index < 0) return false;
    // Control arrays number their elements independently, so the same index may exist in several
    // of them; comparing the pointer tells which array the object belongs to.
    if (Champ_Logique[index] == objet) {
        if (type == QEvent::KeyPress) {
            // Swallowing Space keeps the box from toggling on a station without the right to
            // modify cards.
            if (touche()->key() == Qt::Key_Space && !Droits_Poste.Modification_Fiches) return true;
            if (Entree(touche())) {
                Envoyer_Tab(Champ_Logique[index]);
                return true;
            }
        }
        return false;
    }
    if (text1[index] != objet) return false;
    switch (type) {
        case QEvent::FocusIn:
            // The focus pulled back by a validation is no new entry: what was
            // typed is still to be written.
            if (changement_reel() && !Validation_En_Cours) text1_gotfocus(index);
            return false;
        case QEvent::FocusOut:
            if (changement_reel() && !Validation_En_Cours) text1_lostfocus(index);
            return false;
        case QEvent::KeyPress:
            if (Text1_KeyDown(index, touche()->key())) return true;
            return Text1_KeyPress(index, touche());
        default:
            return false;
    }
}

void FichePredefinie::mousePressEvent(QMouseEvent* event) {
    Form_MouseDown();
    Forme_Vue_Base::mousePressEvent(event);
}

void FichePredefinie::Form_MouseDown() { Fermer_Liste(); }

void FichePredefinie::Fermer_Liste() {
    // Champ_Courant is left alone, so the button can open the list again for the same box.
    Listelien->setEnabled(false);
    Listelien->setVisible(false);
}

// ---- Field boxes ----

void FichePredefinie::text1_Change(int x) {
    Q_UNUSED(x);
    // Text set by the program raises this too; text1_gotfocus clears the flag on entry so that
    // such a fill does not count as typing.
    Texte_Modifie = true;
}

// Prepares the box being entered: type 8 shows the calendar button, help types 4 and 5 load the
// value list but leave it closed until Bouton is clicked. A memo with help type 5 becomes
// read-only and is filled from the list alone.
void FichePredefinie::text1_gotfocus(int x) {
    QPlainTextEdit* boite = text1[x];
    try {
        const int f = Index_Champ_Predef(10, x);
        const int t = Type_Colonne(f);
        const int a = Aide(f);
        if (t == 12) boite->setReadOnly(a == 5);
        if (t == 8) {
            Cal->move(Coin_Bouton(boite, Cal));
            Cal->setVisible(true);
            Cal->raise();
            Champ_Date = x;
        } else {
            Cal->setVisible(false);
            Champ_Date = -1;
        }
        Bouton->setVisible(false);
        if (a == 4 || a == 5) {
            Fermer_Liste();
            Bouton->move(Coin_Bouton(boite, Bouton));
            const QRect r = boite->geometry();
            int haut = r.y() + r.height();
            // The list opens below the box unless it would pass the bottom of the form. With a box
            // at 500, 20 high, a list of 150 and a form of 600, 520 + 150 is too much, so the list
            // goes to 350 and ends at the top of the box.
            if (haut + Listelien->height() > height()) {
                haut = haut - Listelien->height() - r.height();
            }
            Listelien->setGeometry(r.x(), haut, r.width(), Listelien->height());
            const int n = t == 10 ? Rs_Selection.fieldDefs()[static_cast<size_t>(f)].size : 0;
            Charger_Liste(Listelien, Table_Aides[static_cast<size_t>(f)].Texte_Aide, n);
            // A memo gathers several values, so no single row matches its text and the first is
            // selected; another field selects the row of its present value.
            if (t == 12) {
                if (Listelien->count() > 0) Listelien->setCurrentRow(0);
            } else {
                int indice = -1;
                Selectionner_Valeur_Liste(Listelien, boite->toPlainText(), indice);
            }
            Champ_Courant = x;
            Bouton->setVisible(true);
            Bouton->setEnabled(true);
            Listelien->raise();
            Bouton->raise();
        } else {
            Fermer_Liste();
            Champ_Courant = -1;
        }
    } catch (const platform::Error& e) {
        if (Erreur_Autre_Poste(e)) Rafraichir_Vue();
    }
    Texte_Modifie = false;
}

bool FichePredefinie::Text1_KeyDown(int x, int touche) {
    if (touche != Qt::Key_Down && touche != Qt::Key_Up) return false;
    // Down acts as Tab and Up as Shift+Tab.
    Envoyer_Tab(text1[x], touche == Qt::Key_Up);
    return true;
}

bool FichePredefinie::Text1_KeyPress(int x, const QKeyEvent* touche) {
    // Without the right to enter data, Touche_De_Saisie decides which keys are dropped; the rest
    // still reach the box.
    if (!Droit_Saisie()) return Touche_De_Saisie(touche);
    if (!Caractere(touche)) return false;
    QPlainTextEdit* boite = text1[x];
    try {
        const int f = Index_Champ_Predef(10, x);
        const int t = Type_Colonne(f);
        if (touche->key() == Qt::Key_Escape) {
            boite->setPlainText(Texte_Champ_Predef(Rs_Selection.field(f), t));
            return true;
        }
        const int taille = Rs_Selection.fieldDefs()[static_cast<size_t>(f)].size;
        const QTextCursor curseur = boite->textCursor();
        const qsizetype choisi = curseur.selectionEnd() - curseur.selectionStart();
        // Selected characters are not counted because the key replaces them. In a field of size 20
        // holding 20 characters, a key is refused with no selection, but accepted with 3 selected,
        // as 17 is below 20. Backspace and Enter are exempt, so a full box can still be shortened
        // or left.
        if (t == 10 && touche->key() != Qt::Key_Backspace && !Entree(touche) &&
            boite->toPlainText().size() - choisi >= taille) {
            // The key is refused; what was typed before it stays to be written.
            Avertir(Texte_Langue_Param(QStringLiteral("ACQUISI"), 6,
                                       QLatin1Char(' ') + QString::number(taille)));
            return true;
        }
        if (Entree(touche)) {
            Envoyer_Tab(boite);
            return true;
        }
        // With help type 5 the character is dropped, as values come from the list.
        return Aide(f) == 5;
    } catch (const platform::Error& e) {
        if (Erreur_Autre_Poste(e)) Rafraichir_Vue();
        return true;
    }
}

void FichePredefinie::text1_lostfocus(int x) { Valider_Texte(x); }

void FichePredefinie::SauveText1(int x) {
    // A field with a value list is saved like the others: what was typed into
    // it is not lost with the move.
    if (text1[x] != nullptr) Valider_Texte(x);
}

void FichePredefinie::Valider_Texte(int x) {
    QPlainTextEdit* boite = text1[x];
    // The warnings and the setFocus below change the focus themselves. While this flag is held the
    // event filter ignores those changes; otherwise the same box would be validated again or
    // treated as newly entered.
    Drapeau validation(Validation_En_Cours);
    // Puts the focus back into the box after a refused value.
    const auto rappeler = [boite] { boite->setFocus(Qt::OtherFocusReason); };
    try {
        const int f = Index_Champ_Predef(10, x);
        const int t = Type_Colonne(f);
        const QString s = boite->toPlainText();
        const QLocale regional = Parametres_Regionaux();
        QString refus;
        // An empty text skips both checks, so a date or number field can be cleared.
        if (t == 8 && !s.isEmpty() && !Lire_Date(s, regional)) {
            refus = Texte_Langue(QStringLiteral("ACQUISI"), 7);
        } else if ((t == 7 || t == 5) && !s.isEmpty() && !Lire_Nombre(s, regional)) {
            refus = Texte_Langue(QStringLiteral("ACQUISI"), 8);
        }
        if (!refus.isEmpty()) {
            Avertir(refus);
            // The refused text is replaced by the stored value, and the flag is cleared at the
            // end, so nothing of it remains to be written.
            boite->setPlainText(Texte_Champ_Predef(Rs_Selection.field(f), t));
            rappeler();
        } else {
            if (t == 5 && !s.isEmpty()) {
                // Only a text that reads otherwise counts as a change: a mere
                // visit rewrites nothing.
                const QString forme = Format_Nombre(db::Value(*Lire_Nombre(s, regional)));
                if (forme != s) boite->setPlainText(forme);
            }
            // The card's own number goes along with the value, to tell the duplicate check which
            // card is being edited.
            const int fiche = Rs_Selection.field(QStringLiteral("stock$cpt")).toInt();
            if (!Verifier_Doublon(f, boite->toPlainText(), fiche)) {
                // Kept in the box, still to be written once the user keeps it.
                rappeler();
                return;
            }
            // The box is read again at this point because a number may have been reformatted
            // above.
            if (Texte_Modifie && Droits_Poste.Modification_Fiches) {
                Ecrire_Champ(f, Valeur_Saisie(boite->toPlainText(), t));
            }
        }
    } catch (const platform::Error& e) {
        Erreur_Ecriture(e);
    }
    Texte_Modifie = false;
}

// ---- Boolean boxes and the mark ----

void FichePredefinie::Champ_Logique_Click(int o) {
    // While the program fills the card, a change of the box is not an edit.
    if (Remplissage_En_Cours || !Droits_Poste.Modification_Fiches) return;
    try {
        Ecrire_Champ(Index_Champ_Predef(1, o), db::Value(Champ_Logique[o]->isChecked()));
    } catch (const platform::Error& e) {
        Erreur_Ecriture(e);
    }
}

void FichePredefinie::marque_MouseUp() {
    try {
        const bool coche = Marque->isChecked();
        Ecrire_Champ(Rs_Selection.fieldIndex(QStringLiteral("stock$mark")), db::Value(coche));
        // The count moves after the write, so a failed write leaves it as it was.
        Nb_Marquees += coche ? 1 : -1;
        Maj_Menus();
    } catch (const platform::Error& e) {
        Erreur_Ecriture(e);
    }
}

// ---- The comment under the picture ----

bool FichePredefinie::Textlink_KeyPress(int touche) {
    if (touche != Qt::Key_Escape) return false;
    // An index outside the list restores nothing, yet Escape is still consumed.
    if (Document_Courant >= 0 && Document_Courant < static_cast<int>(Documents_Fiche.size())) {
        Textlink->setPlainText(Documents_Fiche[static_cast<size_t>(Document_Courant)].Commentaire);
    }
    return true;
}

void FichePredefinie::Textlink_LostFocus() {
    if (!Droits_Poste.Modification_Fiches || Nb_Documents == 0) return;
    if (Document_Courant < 0 || Document_Courant >= static_cast<int>(Documents_Fiche.size())) {
        return;
    }
    // The change starts from the present state of the documents and replaces one comment in it, so
    // the other entries are written back as they were.
    Changement_Documents changement = Changement_Courant();
    changement.Liste[static_cast<size_t>(Document_Courant)].Commentaire = Textlink->toPlainText();
    Ecrire_Changement_Documents(changement);
}

// ---- The value list and the calendar ----

void FichePredefinie::Bouton_Click() {
    // The flag covers clicks caused by opening or closing. On opening, the focus entering the list
    // clears it again, so the first real choice counts.
    Ignorer_Clic_Liste = true;
    const bool ouvrir = !Listelien->isVisible();
    // Enabling and showing come first, because a disabled or hidden widget cannot take the focus.
    Listelien->setEnabled(ouvrir);
    Listelien->setVisible(ouvrir);
    if (ouvrir) {
        Listelien->setFocus(Qt::OtherFocusReason);
        Listelien->raise();
    }
}

void FichePredefinie::Listelien_Click() {
    // The flag swallows a single click and is then cleared.
    if (Ignorer_Clic_Liste) {
        Ignorer_Clic_Liste = false;
        return;
    }
    if (Listelien->isVisible() && Champ_Courant != -1) Choisir_Valeur_Liste();
}

bool FichePredefinie::Listelien_KeyPress(int touche) {
    // Moving through the list by keyboard must not pick a value; Enter makes the choice directly,
    // without going through Listelien_Click.
    Ignorer_Clic_Liste = true;
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        if (Champ_Courant != -1) Choisir_Valeur_Liste();
        Ignorer_Clic_Liste = false;
        return true;
    }
    if (touche == Qt::Key_Escape) {
        Fermer_Liste();
        return true;
    }
    return false;
}

void FichePredefinie::Choisir_Valeur_Liste() {
    QPlainTextEdit* boite = text1[Champ_Courant];
    const QListWidgetItem* entree = Listelien->currentItem();
    if (boite == nullptr || entree == nullptr) return;
    try {
        const int f = Index_Champ_Predef(10, Champ_Courant);
        const int t = Type_Colonne(f);
        const QString valeur = entree->text();
        // A memo keeps its text and the list stays open: "rouge" followed by a pick of "bleu"
        // gives "rouge, bleu". In another field the pick replaces the text and closes the list.
        if (t == 12) {
            // Several values in a row, joined by a comma.
            const QString s = boite->toPlainText();
            boite->setPlainText(s.isEmpty() ? valeur : s + QStringLiteral(", ") + valeur);
        } else {
            boite->setPlainText(valeur);
            Fermer_Liste();
        }
        if (Droits_Poste.Modification_Fiches) {
            Ecrire_Champ(f, Valeur_Saisie(boite->toPlainText(), t));
        }
    } catch (const platform::Error& e) {
        Erreur_Ecriture(e);
    }
}

void FichePredefinie::Cal_Click() {
    // Cleared first, so that an empty string after the dialog means that no date was chosen and an
    // earlier choice is not written again.
    Date_Choisie.clear();
    {
        Calendrier calendrier(this);
        pf::showModal(&calendrier);
    }
    if (Date_Choisie.isEmpty() || Champ_Date == -1 || text1[Champ_Date] == nullptr) return;
    try {
        const int f = Index_Champ_Predef(10, Champ_Date);
        // The write comes before the display: if it fails, the box keeps its former text.
        if (Droits_Poste.Modification_Fiches) {
            Ecrire_Champ(f, Valeur_Saisie(Date_Choisie, Type_Colonne(f)));
        }
        text1[Champ_Date]->setPlainText(Date_Choisie);
    } catch (const platform::Error& e) {
        Erreur_Ecriture(e);
    }
}
