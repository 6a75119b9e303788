/*
 * Builds a search in successive steps, each narrowing the cards the earlier ones left, and shows
 * the count reached after each. Champs_Click loads the operators and values of a field,
 * Ajouter_Cible makes the condition a step and takes its field off the list, and
 * Bouton_Retour_Click undoes the last step. Cibles, Nb_Cibles, the lines of resultat and
 * Critere_En_Cours describe the same steps and have to change together. Champ_Recherche_Courant
 * holds the row whose operators are loaded, and -1 forces a reload. Bouton_OK_Click passes the
 * finished criterion to Lancer_Recherche.
 */
#include "search/recherche_cibles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "core/enregistrements.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "search/recherche.h"
#include "search/textes_recherche.h"

namespace db = platform::db;
namespace forms = platform::forms;
using forms::createPlaced;

namespace {

// Names that differ only in case are ordered by exact comparison, so the order has no ties between
// different names. Sorting and Inserer_Champ share it, which brings a returned field back to its
// old place.
bool avant(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

RechercheCiblesSucessives::RechercheCiblesSucessives(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("RechercheCiblesSucessives"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(10836), forms::twipsToPixels(4260));

    Label3 = createPlaced<QLabel>(this, "Label3", 120, 160, 1800, 255);
    optionrech = createPlaced<QComboBox>(this, "optionrech", 1980, 120, 3000, 315);
    ExpressionBox = createPlaced<QFrame>(this, "ExpressionBox", 120, 540, 5100, 3060);
    ExpressionBox->setFrameShape(QFrame::StyledPanel);
    FieldNameLabel = createPlaced<QLabel>(ExpressionBox, "FieldNameLabel", 120, 120, 2400, 255);
    Champs = createPlaced<QListWidget>(ExpressionBox, "Champs", 120, 380, 2400, 1900);
    labeloperator = createPlaced<QLabel>(ExpressionBox, "labeloperator", 2640, 120, 900, 255);
    Operateurs = createPlaced<QListWidget>(ExpressionBox, "Operateurs", 2640, 380, 900, 1900);
    ValueLabel = createPlaced<QLabel>(ExpressionBox, "ValueLabel", 120, 2380, 900, 255);
    valeur = createPlaced<QComboBox>(ExpressionBox, "valeur", 1020, 2340, 2520, 315);
    valeur->setEditable(true);
    // Keeps Enter from adding the typed text to the list of existing values.
    valeur->setInsertPolicy(QComboBox::NoInsert);
    valeur->setMaxVisibleItems(12);
    Bouton_Valider =
        createPlaced<QPushButton>(ExpressionBox, "Bouton_Valider", 3660, 2310, 1300, 375);

    resultat = createPlaced<QTableWidget>(this, "resultat", 5340, 120, 5340, 2700);
    resultat->setColumnCount(2);
    resultat->verticalHeader()->hide();
    resultat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultat->setSelectionMode(QAbstractItemView::NoSelection);
    resultat->horizontalHeader()->setFixedHeight(forms::twipsToPixels(500));
    resultat->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Bouton_Retour = createPlaced<QPushButton>(this, "Bouton_Retour", 5340, 2940, 1300, 375);
    Bouton_Effacer = createPlaced<QPushButton>(this, "Bouton_Effacer", 6760, 2940, 1300, 375);
    Bouton_Retour->setEnabled(false);
    Bouton_Effacer->setEnabled(false);
    Bouton_OK = createPlaced<QPushButton>(this, "Bouton_OK", 7980, 3720, 1300, 375);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    Bouton_OK->setEnabled(false);
    Bouton_Annuler = createPlaced<QPushButton>(this, "Bouton_Annuler", 9380, 3720, 1300, 375);

    // activated fires for the user's choice alone, not when code sets the index. currentRowChanged
    // on the next line fires for both, which is why code that changes Champs blocks its signals.
    connect(optionrech, &QComboBox::activated, this, [this] { optionrech_Click(); });
    connect(Champs, &QListWidget::currentRowChanged, this, [this] { Champs_Click(); });
    new Evenements_Valeur(
        valeur, [this](int touche, const QString& texte) { return valeur_KeyPress(touche, texte); },
        [this] { valeur_DblClick(); });
    connect(Bouton_Valider, &QPushButton::clicked, this, [this] { Bouton_Valider_Click(); });
    connect(Bouton_Retour, &QPushButton::clicked, this, [this] { Bouton_Retour_Click(); });
    connect(Bouton_Effacer, &QPushButton::clicked, this, [this] { Bouton_Effacer_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    Form_Load();
}

void RechercheCiblesSucessives::Form_Load() {
    // Has its counterpart in done(), which brings the baskets back.
    Paniers_Arriere_Plan();
    // While this is true optionrech_Click and Champs_Click return at once, so half-filled lists
    // load nothing. The catch resets it too; otherwise the dialog would go on ignoring the user's
    // choices.
    Chargement = true;
    try {
        Sablier_On(this);
        Textes_RechercheCibles(*this);
        Nb_Cibles = 0;
        Cibles.clear();
        setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("RECHCIBL"), 9));
        // These globals outlive the dialog, so what an earlier search left in them is cleared
        // before the lists are filled.
        Champ_Recherche_Courant = -1;
        Critere_En_Cours.clear();
        Remplir_Application(controles_);
        Remplir_Champs();
        Init_Grille_Resultats();
        resultat->setHorizontalHeaderLabels({Texte_Langue(QStringLiteral("RECHCIBL"), 5),
                                             Texte_Langue(QStringLiteral("RECHCIBL"), 11)});
        Chargement = false;
        forms::doEvents();
        // Called by hand once Chargement is false: it sets Clause_Application for the entry
        // selected by default and loads the operators and values of the first field.
        optionrech_Click();
        Sablier_Off(this);
    } catch (const platform::Error& e) {
        Chargement = false;
        Message_Erreur(e);
        Sablier_Off(this);
    }
}

void RechercheCiblesSucessives::Init_Grille_Resultats() {
    // The grid keeps one blank line when there is no step. The contents go first, or that line
    // would still show the first step.
    resultat->clearContents();
    resultat->setRowCount(1);
    const int compte = forms::twipsToPixels(900);
    resultat->setColumnWidth(1, compte);
    // The condition column takes what the count column leaves, less a margin of 30 twips.
    resultat->setColumnWidth(0, resultat->width() - compte - forms::twipsToPixels(30));
    resultat->setCurrentCell(0, 0);
    Nb_Cibles = 0;
}

void RechercheCiblesSucessives::Remplir_Champs() {
    // With the signals blocked no field is loaded here; callers do that themselves afterwards.
    const QSignalBlocker silence(Champs);
    Remplir_Champs_Recherche(controles_);
    QStringList noms;
    for (int i = 0; i < Champs->count(); ++i) {
        noms << Champs->item(i)->text();
    }
    std::sort(noms.begin(), noms.end(), avant);
    Champs->clear();
    Champs->addItems(noms);
    if (Champs->count() > 0) {
        Champs->setCurrentRow(0);
    }
}

void RechercheCiblesSucessives::Inserer_Champ(const QString& champ) {
    int i = 0;
    while (i < Champs->count() && avant(Champs->item(i)->text(), champ)) {
        ++i;
    }
    // An insertion above the current row shifts it, which would otherwise set off Champs_Click.
    const QSignalBlocker silence(Champs);
    Champs->insertItem(i, champ);
}

void RechercheCiblesSucessives::Charger_Champ() {
    const QSignalBlocker operateurs(Operateurs);
    const QSignalBlocker valeurs(valeur);
    Remplir_Operateurs(controles_, 1);
}

void RechercheCiblesSucessives::Selectionner_Premier_Champ() {
    // Row 0 may already be the current one, in which case no signal would come, and Champs_Click
    // would skip a row it believes loaded. Hence the reset, the silent selection and one direct
    // call.
    Champ_Recherche_Courant = -1;
    {
        const QSignalBlocker silence(Champs);
        Champs->setCurrentRow(0);
    }
    Champs_Click();
}

void RechercheCiblesSucessives::Reconstruire_Critere() {
    QStringList fragments;
    // The newest step comes first: steps a, b and c give "c and b and a". Each fragment is a
    // single comparison, so joining them needs no parentheses.
    for (auto c = Cibles.rbegin(); c != Cibles.rend(); ++c) {
        fragments << c->Fragment;
    }
    Critere_En_Cours = fragments.join(QStringLiteral(" and "));
}

void RechercheCiblesSucessives::optionrech_Click() {
    if (Chargement) {
        return;
    }
    Garde_Evenement([this] {
        Choisir_Application(optionrech->currentText());
        if (!Cibles.empty()) {
            // Steps counted in another set no longer hold: they all go.
            Bouton_Effacer_Click();
        } else if (Champs->currentRow() >= 0) {
            // The values offered depend on the set chosen, so the current field is loaded again.
            Charger_Champ();
        }
    });
}

void RechercheCiblesSucessives::Champs_Click() {
    // A row that is already loaded is left alone, which keeps the value being typed.
    if (Chargement || Champs->currentRow() < 0 || Champs->currentRow() == Champ_Recherche_Courant) {
        return;
    }
    Garde_Evenement([this] { Charger_Champ(); });
}

void RechercheCiblesSucessives::Bouton_Valider_Click() {
    // The value check looks up the type of the selected field and would throw without one.
    if (Champs->currentRow() < 0) {
        return;
    }
    Garde_Evenement([this] {
        if (Verifier_Valeur(controles_)) {
            Ajouter_Cible();
        }
    });
}

void RechercheCiblesSucessives::valeur_DblClick() { Bouton_Valider_Click(); }

bool RechercheCiblesSucessives::valeur_KeyPress(int touche, const QString& texte) {
    Choisir_Operateur_Motif(Operateurs, texte);
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        // The step only: the search itself waits for OK.
        Garde_Evenement([this] { Ajouter_Cible(); });
        return true;
    }
    return false;
}

void RechercheCiblesSucessives::Ajouter_Cible() {
    // Enter reaches this method without Bouton_Valider, so disabling that button is not enough to
    // hold the limit.
    if (Nb_Cibles >= kMaxCibles) {
        return;
    }
    if (Champs->currentRow() < 0 || Operateurs->currentRow() < 0 ||
        valeur->currentText().isEmpty()) {
        return;
    }
    Bouton_Retour->setEnabled(true);
    Bouton_Effacer->setEnabled(true);
    QString fragment;
    const QString ligne = Critere_SQL(controles_, fragment);
    if (fragment.isEmpty()) {
        // Enter skips the value check: a value that is no literal of its
        // field is told here and makes no step.
        Verifier_Valeur(controles_);
        return;
    }
    const QString champ = Champs->currentItem()->text();
    // Added before the count because Reconstruire_Critere reads Cibles. Nb_Cibles grows only once
    // the count has succeeded, and until then the difference between the two tells the catch that
    // a step must be undone.
    Cibles.push_back(Cible_Recherche{champ, ligne, fragment});
    Reconstruire_Critere();
    db::Recordset compte;
    try {
        // The steps are counted together within the chosen set: two steps on the marked cards give
        // where (b and a) and (stock$mark= -1 ).
        compte = Base_Courante.openRecordset(QStringLiteral("select * from ") +
                                                 db::quoteIdentifier(Catalogue_Courant) +
                                                 QStringLiteral(" where (") + Critere_En_Cours +
                                                 QLatin1Char(')') + Clause_Application,
                                             db::RecordsetType::Snapshot);
        const int nombre = Nombre_Enregistrements(compte);
        ++Nb_Cibles;
        if (Nb_Cibles >= kMaxCibles) {
            Bouton_Valider->setEnabled(false);
        }
        // The first step takes over the blank line left by Init_Grille_Resultats.
        resultat->setRowCount(Nb_Cibles);
        resultat->setItem(Nb_Cibles - 1, 0, new QTableWidgetItem(ligne));
        auto* nombre_cartes = new QTableWidgetItem(QString::number(nombre));
        nombre_cartes->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        resultat->setItem(Nb_Cibles - 1, 1, nombre_cartes);
        {
            const QSignalBlocker silence(Champs);
            // takeItem hands the item over to the caller, so it is deleted here. The field cannot
            // be used in a second step until Bouton_Retour_Click or Bouton_Effacer_Click puts it
            // back.
            delete Champs->takeItem(Champs->currentRow());
        }
        Champ_Recherche_Courant = -1;
        if (Champs->count() > 0) {
            Selectionner_Premier_Champ();
        } else {
            {
                // The last field has been used: the inputs are emptied and disabled, and going
                // back or clearing enables them again.
                const QSignalBlocker valeurs(valeur);
                valeur->clear();
                valeur->clearEditText();
            }
            Operateurs->clear();
            valeur->setEnabled(false);
            Operateurs->setEnabled(false);
            Champs->setEnabled(false);
        }
    } catch (const platform::Error& e) {
        // A step whose count fails is no step: its condition goes again.
        if (Cibles.size() > static_cast<size_t>(Nb_Cibles)) {
            Cibles.pop_back();
            Reconstruire_Critere();
        }
        Message_Erreur(e);
    }
    Sans_Erreur([&compte] { compte.close(); });
}

void RechercheCiblesSucessives::Bouton_Retour_Click() {
    // Enabled first, since the step being undone may have reached the limit or used the last
    // field.
    valeur->setEnabled(true);
    Operateurs->setEnabled(true);
    Champs->setEnabled(true);
    Bouton_Valider->setEnabled(true);
    if (Nb_Cibles > 0 && !Cibles.empty()) {
        --Nb_Cibles;
        if (Nb_Cibles > 0) {
            resultat->setRowCount(Nb_Cibles);
        } else {
            Init_Grille_Resultats();
        }
        // The field name is read from the last step, so this comes before pop_back; the criterion
        // is rebuilt after it, from the steps that remain.
        Inserer_Champ(Cibles.back().Champ);
        Cibles.pop_back();
        Reconstruire_Critere();
        Garde_Evenement([this] { Selectionner_Premier_Champ(); });
    }
    if (Nb_Cibles == 0) {
        Bouton_Retour->setEnabled(false);
        Bouton_Effacer->setEnabled(false);
    }
}

void RechercheCiblesSucessives::Bouton_Effacer_Click() {
    valeur->setEnabled(true);
    Operateurs->setEnabled(true);
    Champs->setEnabled(true);
    Bouton_Valider->setEnabled(true);
    Bouton_Effacer->setEnabled(false);
    Bouton_Retour->setEnabled(false);
    // Also sets Nb_Cibles to 0, in step with the clearing of Cibles just below.
    Init_Grille_Resultats();
    Cibles.clear();
    Critere_En_Cours.clear();
    Garde_Evenement([this] {
        Remplir_Champs();
        // Row 0 is selected again and may be the row last loaded; without the reset Champs_Click
        // would take it as loaded and return.
        Champ_Recherche_Courant = -1;
        if (Champs->currentRow() >= 0) {
            Champs_Click();
        }
    });
}

void RechercheCiblesSucessives::Bouton_OK_Click() {
    // Without a step, OK simply closes the dialog, and a condition typed but not validated is not
    // searched. Otherwise Lancer_Recherche closes it when cards are found, and leaves it open with
    // its steps when there are none.
    if (Critere_En_Cours.isEmpty()) {
        accept();
        return;
    }
    Garde_Evenement([this] { Lancer_Recherche(controles_); });
}

void RechercheCiblesSucessives::Bouton_Annuler_Click() { reject(); }

void RechercheCiblesSucessives::done(int resultat_dialogue) {
    QDialog::done(resultat_dialogue);
    // Done here and not in the button handlers, so that Escape and the close box, which also end
    // in done(), restore the baskets too.
    Paniers_Au_Premier_Plan();
}
