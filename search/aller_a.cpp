/*
 * Runs the go-to dialog, from the choice of a field and a value to moving the view onto the first
 * matching card. The constructor creates the controls, connects them and calls Form_Load, which
 * fixes the restriction and order of the current set and fills the field list. Choosing a field
 * fills and sorts the value box; OK checks the value and has Aller_A_Fiche search the set, set
 * Fiche_Cible and move the view. Form_Load and done() belong together: the first calls
 * Paniers_Arriere_Plan, the second its counterpart, once.
 */
#include "search/aller_a.h"

#include <QSignalBlocker>
#include <algorithm>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/regional.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/collation.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "search/recherche.h"
#include "search/valeurs_champ.h"
#include "views/selection.h"
#include "views/vgrille.h"
#include "views/vue.h"

namespace db = platform::db;
namespace forms = platform::forms;
using forms::createPlaced;

Aller_a::Aller_a(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Aller_a"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(6000), forms::twipsToPixels(3900));
    Label2 = createPlaced<QLabel>(this, "Label2", 120, 120, 5760, 285);
    Label1 = createPlaced<QLabel>(this, "Label1", 120, 480, 2700, 255);
    Champs = createPlaced<QListWidget>(this, "Champs", 120, 760, 2700, 2400);
    Label3 = createPlaced<QLabel>(this, "Label3", 3000, 480, 2880, 255);
    valeur = createPlaced<QComboBox>(this, "valeur", 3000, 760, 2880, 315);
    valeur->setEditable(true);
    // Without this, Enter in an editable combo box would add the typed text to the list.
    valeur->setInsertPolicy(QComboBox::NoInsert);
    valeur->setMaxVisibleItems(12);
    Bouton_OK = createPlaced<QPushButton>(this, "Bouton_OK", 3000, 2790, 1300, 375);
    Bouton_OK->setText(QStringLiteral("&Ok"));
    Bouton_OK->setDefault(true);
    Bouton_Annuler = createPlaced<QPushButton>(this, "Bouton_Annuler", 4580, 2790, 1300, 375);

    connect(Champs, &QListWidget::currentRowChanged, this, [this] { Champs_Click(); });
    new Evenements_Valeur(
        valeur, [this](int touche, const QString&) { return valeur_KeyPress(touche); }, [] {});
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    // Comes last, as it writes to the controls created above.
    Form_Load();
}

void Aller_a::Form_Load() {
    Paniers_Arriere_Plan();
    // The set and its order as they are now.
    Ordre_Ensemble = Ordre_Tri_Courant();
    Restriction_Ensemble = Restriction_Mode_Selection();
    setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("ALLER_A"), 2));
    Label2->setText(Texte_Langue_Param(QStringLiteral("ALLER_A"), 1, Catalogue_Courant));
    Label1->setText(Texte_Langue(QStringLiteral("RECHCIBL"), 2));
    Label3->setText(Texte_Langue(QStringLiteral("RECHCIBL"), 4));
    Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    Champ_Recherche_Courant = -1;
    Garde_Evenement([this] { Remplir_Champs_Recherche(controles_); });
}

// Also runs when the list has no current row, which gives -1. The index is recorded only after the
// values have been filled and sorted, so if that raises, the field does not count as current and
// can be chosen again.
void Aller_a::Champs_Click() {
    const int indice = Champs->currentRow();
    if (indice < 0 || indice == Champ_Recherche_Courant) {
        return;
    }
    Garde_Evenement([this, indice] {
        const int type = Type_Champ(Champs->currentItem()->text());
        Remplir_Valeurs(type, controles_, 3, Restriction_Ensemble);
        Trier_Valeurs();
        Champ_Recherche_Courant = indice;
    });
}

void Aller_a::Trier_Valeurs() {
    QStringList entrees;
    entrees.reserve(valeur->count());
    for (int i = 0; i < valeur->count(); ++i) entrees << valeur->itemText(i);
    // Entries that compareText holds equal keep the order in which they were filled in.
    std::stable_sort(entrees.begin(), entrees.end(),
                     [](const QString& a, const QString& b) { return db::compareText(a, b) < 0; });
    const QSignalBlocker silence(valeur);
    valeur->clear();
    valeur->addItems(entrees);
    // Adding to an empty combo box selects its first entry. Without this reset, OK could search
    // for a value nobody chose.
    valeur->setCurrentIndex(-1);
}

// True means the key was dealt with. Enter on an empty box counts as dealt with too, but starts no
// search.
bool Aller_a::valeur_KeyPress(int touche) {
    if (touche != Qt::Key_Return && touche != Qt::Key_Enter) {
        return false;
    }
    if (!valeur->currentText().isEmpty()) {
        Bouton_OK_Click();
    }
    return true;
}

// Closes the dialog only when a card was found. No chosen field, a value that Verifier_Valeur
// refuses, no match or a caught error leaves it open for another try.
void Aller_a::Bouton_OK_Click() {
    bool trouvee = false;
    try {
        if (Champs->currentRow() < 0 || !Verifier_Valeur(controles_)) {
            return;
        }
        Sablier_Portee sablier(this);
        const QString champ = Champs->currentItem()->text();
        trouvee = Aller_A_Fiche(champ, Type_Champ(champ), valeur->currentText());
        if (!trouvee) {
            forms::beep();
            forms::messageBox(Texte_Langue(QStringLiteral("RECHERCH"), 1), forms::Buttons::Ok,
                              forms::Icon::Exclamation);
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    if (trouvee) {
        accept();
    }
}

// Builds a condition for the field, opens the set with the restriction and order fixed at loading,
// and turns the first match into a position. Without a match it returns before Fiche_Cible or the
// view is touched; a value that yields no condition raises error 13.
bool Aller_a::Aller_A_Fiche(const QString& champ, int type, const QString& texte) {
    // The comparison takes the value only as a literal of the field's type;
    // a Memo matches when it contains the value, as a search does.
    const QString egal = type == static_cast<int>(db::FieldType::Memo)
                             ? Operateurs_Type(type).value(0)
                             : QStringLiteral("=");
    const QString comparaison = Fragment_SQL(champ, type, egal, texte, Parametres_Regionaux());
    if (comparaison.isEmpty()) {
        throw platform::Error(13, QStringLiteral("Type incompatible"));
    }
    // The set the view shows, in its order: the match and its position are
    // taken there, so the position names the card found.
    const bool grille = Type_Vue == 3;
    QString requete = QStringLiteral("select * from ") + db::quoteIdentifier(Catalogue_Courant);
    QStringList conditions;
    // The brackets keep a restriction containing "or" as one condition when the grid adds its own:
    // where (restriction) and (protection <> 3).
    if (!Restriction_Ensemble.isEmpty()) {
        conditions << QLatin1Char('(') + Restriction_Ensemble + QLatin1Char(')');
    }
    if (grille) {
        conditions << QStringLiteral("(%1.stock$Protection <> 3)")
                          .arg(db::quoteIdentifier(Catalogue_Courant));
    }
    if (!conditions.isEmpty()) {
        requete += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    }
    db::Recordset ensemble =
        Base_Courante.openRecordset(requete + Ordre_Ensemble, db::RecordsetType::Dynaset);
    if (!ensemble.findFirst(comparaison)) {
        return false;
    }
    // absolutePosition counts from 0 and Fiche_Cible from 1, so the third row gives 2 + 1 = 3.
    const int position = ensemble.absolutePosition() + 1;
    // Read before moveLast below, which leaves the card found.
    const qint64 reference = ensemble.field(QStringLiteral("stock$Refunique")).toLong();
    ensemble.moveLast();
    const int nombre = ensemble.recordCount();
    ensemble.close();

    Fiche_Cible = position;
    // With 7 cards shown in pairs, a match on the 7th sets Fiche_Cible to 6, so the pair is 6 and
    // 7. A single card stays at 1.
    if (Type_Vue == 1 && Fiche_Double && position == nombre && position > 1) {
        // The last card shows as the second of the last pair.
        Fiche_Cible = position - 1;
    }
    // Null when the view is no VGrille, and then the general refresh below is used.
    auto* vue_grille = grille ? dynamic_cast<VGrille*>(Forme_Vue(3)) : nullptr;
    if (vue_grille != nullptr) {
        // The row is looked up by the card's reference; only a negative answer falls back on the
        // position, counted from 0. A negative current column becomes column 0.
        const int ligne = vue_grille->Data1->Ligne_Reference(reference);
        vue_grille->Fixer_Cellule(ligne >= 0 ? ligne : position - 1,
                                  std::max(0, vue_grille->Colonne_Courante()));
    } else {
        Rafraichir_Vue();
    }
    return true;
}

void Aller_a::Bouton_Annuler_Click() { reject(); }

// accept(), reject() and the close button of a QDialog all end up here, so this is the one place
// for the work of closing. ferme_ keeps it from being done twice if done() is called again.
void Aller_a::done(int resultat) {
    QDialog::done(resultat);
    if (!ferme_) {
        ferme_ = true;
        Paniers_Au_Premier_Plan();
    }
}
