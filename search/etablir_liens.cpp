/*
 * Lets the user choose a filling aid for the fields of the open catalogue, such as a pre-fill
 * text, a value list or a uniqueness check. Form_Load fills the field list and the value lists,
 * then selects the first field. Selecting a field or clicking an option leads to Montrer_Aide,
 * which shows the matching input and changes Table_Aides directly. The pre-fill text is stored
 * when its box loses the focus. OK saves the aids and keeps the dialog open if that fails;
 * cancelling reads them again to undo the changes.
 */
#include "search/etablir_liens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <algorithm>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/regional.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/wrapbuttons.h"
#include "search/listes_valeurs.h"
#include "search/recherche.h"

namespace db = platform::db;
namespace forms = platform::forms;
using forms::createPlaced;

namespace {

constexpr int kTexte = static_cast<int>(db::FieldType::Text);
constexpr int kMemo = static_cast<int>(db::FieldType::Memo);
constexpr int kDate = static_cast<int>(db::FieldType::Date);
constexpr int kBooleen = static_cast<int>(db::FieldType::Boolean);

// The stored text of the aids has no escape: a ";" in a pre-fill text would
// shift every later entry. It is refused, typed or pasted, with a beep.
class Sans_Separateur : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override {
        if (texte.contains(QLatin1Char(';'))) {
            forms::beep();
            return Invalid;
        }
        return Acceptable;
    }
};

// Design places of the options in the frame: top and height of each kind.
struct Place {
    int haut;
    int hauteur;
};
// Indexed by option number, not in screen order: option 6 at 720 comes third from the top, option
// 2 at 1560 sixth.
constexpr Place kPlaces[10] = {{240, 255},  {480, 255}, {1560, 255}, {2568, 255}, {3168, 255},
                               {3768, 255}, {720, 255}, {1080, 255}, {1320, 255}, {1920, 360}};

const char* const kLegendes[10] = {"Aucune",
                                   "Surveillance d'unicité",
                                   "Date-heure automatique",
                                   "Pré-remplissage",
                                   "Lien avec liste",
                                   "Lien exclusif avec liste",
                                   "Pré-remplissage valeur Vrai",
                                   "Date automatique",
                                   "Heure automatique",
                                   "Stocker automatiquement le label du lecteur amovible"};

}  // namespace

EtablirLiens::EtablirLiens(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("EtablirLiens"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(6264), forms::twipsToPixels(5364));
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(7.8);
    police.setBold(true);
    setFont(police);
    // The dialog has already taken the bold font; the controls are given this plain copy below, as
    // they would otherwise inherit the bold.
    police.setBold(false);

    Label1 = createPlaced<QLabel>(this, "Label1", 120, 120, 2175, 255);
    Label1->setText(QStringLiteral("Liste des champs :"));
    LC = createPlaced<QListWidget>(this, "LC", 120, 396, 2412, 4272);
    Frame1 = createPlaced<QGroupBox>(this, "Frame1", 2640, 132, 3525, 4512);
    Frame1->setTitle(QStringLiteral("Type d'aide"));
    for (int k = 0; k < 10; ++k) {
        // The long captions take two lines where their height holds them.
        auto* option = new forms::WrapRadioButton(Frame1);
        option->setObjectName(QStringLiteral("Olien"));
        forms::placeInTwips(option, 120, kPlaces[k].haut, 3300, kPlaces[k].hauteur);
        option->setText(QString::fromUtf8(kLegendes[k]));
        // The index of an option is also the value kept in Type_Aide, so Montrer_Aide can check
        // Olien[genre].
        Olien.add(k, option);
    }
    Text = createPlaced<QLineEdit>(Frame1, "Text", 408, 2844, 2685, 315);
    Text->setValidator(new Sans_Separateur(Text));
    Text->hide();
    Combo = createPlaced<QComboBox>(Frame1, "Combo", 408, 3444, 2685, 288);
    Combo->hide();
    Bouton_OK = createPlaced<QPushButton>(this, "Bouton_OK", 3696, 4824, 1188, 375);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    Bouton_Annuler = createPlaced<QPushButton>(this, "Bouton_Annuler", 4992, 4812, 1188, 375);
    Bouton_Annuler->setText(QStringLiteral("&Annuler"));
    for (QWidget* c : std::initializer_list<QWidget*>{Label1, LC, Frame1, Text, Combo, Bouton_OK,
                                                      Bouton_Annuler}) {
        c->setFont(police);
    }
    for (int k : Olien.indexes()) {
        Olien[k]->setFont(police);
    }

    connect(LC, &QListWidget::currentRowChanged, this, [this] { LC_Click(); });
    // clicked and activated report the user's actions alone, so the setChecked calls and list
    // selections made in code do not come back into these handlers.
    Olien.on(&QRadioButton::clicked, [this](int k, bool) { Olien_Click(k); });
    connect(Combo, &QComboBox::activated, this, [this] { Combo_Click(); });
    Text->installEventFilter(this);
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    // Comes after the connections, because selecting the first field must reach LC_Click.
    Form_Load();
}

void EtablirLiens::Form_Load() {
    Paniers_Arriere_Plan();
    try {
        setWindowTitle(QStringLiteral("ORVANTEL4 - ") +
                       Texte_Langue(QStringLiteral("REMPLIR"), 12));
        Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
        Label1->setText(Texte_Langue(QStringLiteral("REMPLIR"), 13));
        Frame1->setTitle(Texte_Langue(QStringLiteral("REMPLIR"), 14));
        for (int k = 0; k <= 9; ++k) {
            Olien[k]->setText(Texte_Langue(QStringLiteral("REMPLIR"), 15 + k));
        }
        const db::TableDef table = Base_Courante.tableFields(Catalogue_Courant);
        {
            // LC and Infos_Champs must stay in step, entry n of one describing entry n of the
            // other; the selection signal is held back while they grow.
            const QSignalBlocker silence(LC);
            for (size_t p = 0; p < table.fields.size(); ++p) {
                const db::FieldDef& f = table.fields[p];
                // System fields are skipped but still counted by p: with stock$cpt at 0 and Titre
                // at 1, the first entry shows Titre and keeps Position 1.
                if (f.name.left(6) == QLatin1String("stock$")) {
                    continue;
                }
                LC->addItem(f.name);
                Infos_Champs.push_back(
                    Info_Champ{static_cast<int>(f.type), f.size, static_cast<int>(p)});
            }
        }
        // The value lists, sorted.
        Lister_Listes(Combo);
        QStringList listes;
        for (int i = 0; i < Combo->count(); ++i) {
            listes << Combo->itemText(i);
        }
        // Case decides only between names that are otherwise equal, so "Lieux" and "lieux" have a
        // fixed order, the capital first.
        std::sort(listes.begin(), listes.end(), [](const QString& a, const QString& b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        });
        Combo->clear();
        Combo->addItems(listes);
        if (!Listes_Existent()) {
            Olien[4]->setEnabled(false);
            Olien[5]->setEnabled(false);
        }
        if (LC->count() > 0) {
            // Selecting the first field shows its aid.
            LC->setCurrentRow(0);
        } else {
            // Nothing to give an aid to.
            for (int k : Olien.indexes()) {
                Olien[k]->setEnabled(false);
            }
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
}

bool EtablirLiens::Listes_Existent() const { return Combo->count() > 0; }

int EtablirLiens::Entree_Choisie() const { return LC->currentRow(); }

// Returns a pointer into the global Table_Aides, so callers change the aid itself. Null when no
// entry is selected or when the field's table position is kNombreAides or above.
Aide_Champ* EtablirLiens::Aide(int entree) {
    if (entree < 0 || entree >= static_cast<int>(Infos_Champs.size())) {
        return nullptr;
    }
    const int p = Infos_Champs[static_cast<size_t>(entree)].Position;
    return p < kNombreAides ? &Table_Aides[static_cast<size_t>(p)] : nullptr;
}

void EtablirLiens::LC_Click() {
    const int entree = Entree_Choisie();
    if (entree < 0) {
        return;
    }
    const Aide_Champ* aide = Aide(entree);
    if (!aide) {
        // A field beyond the stored positions can have no aid.
        for (int k : Olien.indexes()) {
            Olien[k]->setEnabled(k == Aide_Aucune);
        }
        Text->hide();
        Combo->hide();
        Olien[Aide_Aucune]->setChecked(true);
        return;
    }
    const int type = Infos_Champs[static_cast<size_t>(entree)].Type;
    // Option 9 is set here because the loop below stops at 8; that loop starts at 1, so option 0
    // is left as it is.
    Olien[9]->setEnabled(type == kTexte);
    // The options that suit the type. A Text field gets 1 and 3, plus 4 and 5 when value lists
    // exist; a Date field gets 2, 7 and 8 alone.
    std::vector<int> permis;
    if (type == kDate) {
        permis = {2, 7, 8};
    } else if (type == kBooleen) {
        permis = {6};
    } else if (type == kMemo) {
        permis = {3};
    } else {
        permis = {1, 3};
    }
    if (type != kDate && type != kBooleen && Listes_Existent()) {
        permis.push_back(4);
        permis.push_back(5);
    }
    for (int k = 1; k <= 8; ++k) {
        Olien[k]->setEnabled(std::find(permis.begin(), permis.end(), k) != permis.end());
    }
    Montrer_Aide(aide->Type_Aide);
}

void EtablirLiens::Olien_Click(int genre) { Montrer_Aide(genre); }

// Runs for the stored aid when a field is selected and for a new one when an option is clicked.
// Type_Aide must change after the switch, since the cases look at the former aid to decide whether
// Texte_Aide still has a meaning.
void EtablirLiens::Montrer_Aide(int genre) {
    const int entree = Entree_Choisie();
    Aide_Champ* aide = Aide(entree);
    if (!aide) {
        return;
    }
    switch (genre) {
        case Aide_Pre_Remplissage:
            Combo->hide();
            // Texte_Aide holds a list name under the two list aids and a typed text under the
            // pre-fill; a list name must not turn up as pre-fill text.
            if (aide->Type_Aide == Aide_Liste || aide->Type_Aide == Aide_Liste_Exclusive) {
                aide->Texte_Aide.clear();
            }
            Text->setText(aide->Texte_Aide.trimmed());
            // Remembers which entry the text belongs to: Text_LostFocus stores by this tag, not by
            // the current selection.
            forms::setTag(Text, QString::number(entree));
            Text->show();
            Text->setFocus();
            break;
        case Aide_Liste:
        case Aide_Liste_Exclusive: {
            Text->hide();
            if (aide->Type_Aide == Aide_Pre_Remplissage) {
                aide->Texte_Aide.clear();
            }
            // The two list options share Combo, which goes 300 twips below the top of the chosen
            // one: 3168 + 300 = 3468 for option 4, 3768 + 300 = 4068 for option 5.
            Combo->move(Combo->x(), Olien[genre]->y() + forms::twipsToPixels(300));
            Combo->show();
            int indice = 0;
            Selectionner_Valeur_Liste(Combo, aide->Texte_Aide.trimmed(), indice);
            aide->Texte_Aide = Combo->currentText();
            break;
        }
        default:
            Combo->hide();
            Text->hide();
            aide->Texte_Aide.clear();
    }
    aide->Type_Aide = genre;
    Olien[genre]->setChecked(true);
}

void EtablirLiens::Combo_Click() {
    if (Aide_Champ* aide = Aide(Entree_Choisie())) {
        aide->Texte_Aide = Combo->currentText();
    }
}

bool EtablirLiens::Text_KeyPress(int touche, const QString& texte) {
    if (touche == Qt::Key_Backspace) {
        return false;
    }
    // Return is consumed in this branch; passed on, it would press the default OK button.
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        // Leaving the box stores the text.
        const bool saisie = Text->hasFocus();
        // Losing the focus sends FocusOut, and the event filter then calls Text_LostFocus. If Text
        // did not have the focus, no such event comes and the call is made by hand.
        LC->setFocus();
        if (!saisie) {
            Text_LostFocus();
        }
        return true;
    }
    // Puts back the stored text; the key is consumed so that QDialog does not close on it.
    if (touche == Qt::Key_Escape) {
        if (const Aide_Champ* aide = Aide(Entree_Choisie())) {
            Text->setText(aide->Texte_Aide.trimmed());
        }
        return true;
    }
    if (texte.isEmpty() || !texte.front().isPrint()) {
        return false;
    }
    const int entree = Entree_Choisie();
    if (entree < 0 || entree >= static_cast<int>(Infos_Champs.size())) {
        return false;
    }
    const Info_Champ& champ = Infos_Champs[static_cast<size_t>(entree)];
    // Selected characters are about to be replaced, so they do not count: in a field of 50, a full
    // box with 3 selected counts 47 and takes the key; with none selected it counts 50 and refuses
    // it.
    if (champ.Type == kTexte && Text->text().size() - Text->selectedText().size() >= champ.Taille) {
        forms::beep();
        forms::messageBox(Texte_Langue_Param(QStringLiteral("ACQUISI"), 6,
                                             QLatin1Char(' ') + QString::number(champ.Taille)),
                          forms::Buttons::Ok, forms::Icon::Exclamation);
        setFocus();
        return true;
    }
    return false;
}

void EtablirLiens::Text_LostFocus() {
    try {
        bool ok = false;
        // The tag names the entry for which the text was loaded, which may no longer be the
        // selected one. Without a readable tag nothing is stored.
        const int entree = forms::tag(Text).toInt(&ok);
        if (!ok || entree < 0 || entree >= static_cast<int>(Infos_Champs.size())) {
            return;
        }
        const QString texte = Text->text().trimmed();
        const int type = Infos_Champs[static_cast<size_t>(entree)].Type;
        // 0 means accepted; 7 and 8 are the message numbers for an unreadable date and an
        // unreadable number. An empty text passes whatever the type.
        int refus = 0;
        if (!texte.isEmpty() && type == kDate && !Lire_Date(texte, Parametres_Regionaux())) {
            refus = 7;
        } else if (!texte.isEmpty() &&
                   (type == static_cast<int>(db::FieldType::Double) ||
                    type == static_cast<int>(db::FieldType::Currency)) &&
                   !Lire_Nombre(texte, Parametres_Regionaux())) {
            refus = 8;
        }
        if (refus != 0) {
            forms::beep();
            forms::messageBox(Texte_Langue(QStringLiteral("ACQUISI"), refus), forms::Buttons::Ok,
                              forms::Icon::Exclamation);
            Text->clear();
            Text->setFocus();
            {
                // Goes back to the refused entry without raising LC_Click, which would run
                // Montrer_Aide in the middle of the refusal.
                const QSignalBlocker silence(LC);
                LC->setCurrentRow(entree);
            }
            Olien[Aide_Pre_Remplissage]->setChecked(true);
            return;
        }
        if (Aide_Champ* aide = Aide(entree)) {
            aide->Texte_Aide = texte;
        }
    } catch (const std::exception&) {
    }
}

bool EtablirLiens::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == Text) {
        if (evenement->type() == QEvent::KeyPress) {
            const auto* touche = static_cast<QKeyEvent*>(evenement);
            return Text_KeyPress(touche->key(), touche->text());
        }
        if (evenement->type() == QEvent::FocusOut && Text->isVisible()) {
            Text_LostFocus();
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void EtablirLiens::Bouton_OK_Click() {
    try {
        if (!Sauver_Affectation_Listes()) {
            // The aids stay as they are in the dialog: the user may try again
            // or cancel.
            return;
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        return;
    }
    accept();
    forms::doEvents();
}

void EtablirLiens::Bouton_Annuler_Click() { reject(); }

// Cancel, Escape and the window's close button lead here. The changes were made in Table_Aides
// itself, so reading the saved aids again is what undoes them.
void EtablirLiens::reject() {
    try {
        Lire_Affectation_Listes();
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    QDialog::reject();
    forms::doEvents();
}

// accept and reject both end here, so Paniers_Au_Premier_Plan answers the Paniers_Arriere_Plan of
// Form_Load whichever way the dialog closes.
void EtablirLiens::done(int resultat) {
    QDialog::done(resultat);
    Paniers_Au_Premier_Plan();
}
