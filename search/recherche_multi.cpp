/*
 * Builds a search criterion as an ordered list of pieces (conditions, parentheses, joining words)
 * and keeps its SQL text and its readable line in step. Changes in the field, operator or value
 * boxes reach Maj_Critere_Courant, which rewrites or adds the trailing condition; the buttons push
 * or remove pieces. Construire_Requete then derives Critere_En_Cours, the readable line and the
 * button states from Elements_Requete, so it must run after a change to that list. OK tries the
 * criterion on the database before Lancer_Recherche runs it. Chargement silences the box handlers
 * while Form_Load fills the lists.
 */
#include "search/recherche_multi.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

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

// Must be set before the dialog is constructed: the constructor runs Form_Load, which chooses
// title and layout from it. A double click in the value box reads it again later.
bool Recherche_Simple = false;

namespace {

// The values are those stored in Element_Requete::Genre, an int, so the numbers here and the
// legend beside that field have to change together.
enum Genre { Condition = 0, Ouvrante = 1, Fermante = 2, Et = 3, Ou = 4 };

bool est_jonction(int genre) { return genre == Et || genre == Ou; }

}  // namespace

// Creates the controls and connects them before Form_Load fills them, so filling a list can
// already fire handlers; that is why Form_Load raises Chargement first. Positions and sizes passed
// to createPlaced are relative to the parent given, so the buttons of Panel3D1 move and hide with
// it.
RechercheMultiCriteres::RechercheMultiCriteres(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("RechercheMultiCriteres"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(7992), forms::twipsToPixels(4800));

    ExpressionBox = createPlaced<QGroupBox>(this, "ExpressionBox", 120, 60, 7740, 3060);
    Label1 = createPlaced<QLabel>(ExpressionBox, "Label1", 240, 330, 1800, 255);
    optionrech = createPlaced<QComboBox>(ExpressionBox, "optionrech", 2100, 290, 3000, 315);
    FieldNameLabel = createPlaced<QLabel>(ExpressionBox, "FieldNameLabel", 240, 720, 2640, 255);
    Champs = createPlaced<QListWidget>(ExpressionBox, "Champs", 240, 980, 2640, 1440);
    OperatorLabel = createPlaced<QLabel>(ExpressionBox, "OperatorLabel", 3000, 720, 1500, 255);
    Operateurs = createPlaced<QListWidget>(ExpressionBox, "Operateurs", 3000, 980, 1500, 1440);
    ValueLabel = createPlaced<QLabel>(ExpressionBox, "ValueLabel", 4620, 720, 2940, 255);
    valeur = createPlaced<QComboBox>(ExpressionBox, "valeur", 4620, 980, 2940, 315);
    valeur->setEditable(true);
    // Typed values stay in the edit line only; without this, Enter would add them to the drop-down
    // list.
    valeur->setInsertPolicy(QComboBox::NoInsert);
    valeur->setMaxVisibleItems(12);

    Panel3D1 = createPlaced<QFrame>(ExpressionBox, "Panel3D1", 240, 2460, 7320, 516);
    Panel3D1->setFrameShape(QFrame::StyledPanel);
    Bouton_PARO = createPlaced<QPushButton>(Panel3D1, "Bouton_PARO", 70, 70, 700, 375);
    Bouton_PARF = createPlaced<QPushButton>(Panel3D1, "Bouton_PARF", 830, 70, 700, 375);
    Bouton_ET = createPlaced<QPushButton>(Panel3D1, "Bouton_ET", 1710, 70, 1100, 375);
    Bouton_OU = createPlaced<QPushButton>(Panel3D1, "Bouton_OU", 2870, 70, 1100, 375);
    Bouton_Corriger = createPlaced<QPushButton>(Panel3D1, "Bouton_Corriger", 4560, 70, 1300, 375);
    Bouton_Effacer = createPlaced<QPushButton>(Panel3D1, "Bouton_Effacer", 5930, 70, 1300, 375);
    Bouton_PARO->setText(QStringLiteral("("));
    Bouton_PARF->setText(QStringLiteral(")"));
    Bouton_Corriger->setEnabled(false);
    Bouton_Effacer->setEnabled(false);

    CriteriaLabel = createPlaced<QLabel>(this, "CriteriaLabel", 120, 3200, 7740, 255);
    Requete = createPlaced<QLabel>(this, "Requete", 120, 3460, 7740, 852);
    Requete->setFrameShape(QFrame::Box);
    // A label paints its palette's Window colour only when this is on; the white set below would
    // otherwise not show.
    Requete->setAutoFillBackground(true);
    QPalette blanc = Requete->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    Requete->setPalette(blanc);
    Requete->setWordWrap(true);
    Requete->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Bouton_OK = createPlaced<QPushButton>(this, "Bouton_OK", 4980, 4380, 1300, 375);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    Bouton_OK->setEnabled(false);
    Bouton_Annuler = createPlaced<QPushButton>(this, "Bouton_Annuler", 6480, 4380, 1300, 375);

    // The combo's activated signal comes from a user's choice only, whereas currentRowChanged and
    // editTextChanged also fire when code changes the control. Those handlers therefore depend on
    // Chargement or on signal blockers to stay quiet during filling.
    connect(optionrech, &QComboBox::activated, this, [this] { optionrech_Click(); });
    connect(Champs, &QListWidget::currentRowChanged, this, [this] { Champs_Click(); });
    connect(Operateurs, &QListWidget::currentRowChanged, this, [this] { Operateurs_Click(); });
    connect(valeur, &QComboBox::editTextChanged, this, [this] { valeur_Change(); });
    // Picking an item may fire both this signal and editTextChanged. The second pass does no harm,
    // since it rewrites the same trailing condition instead of adding one.
    connect(valeur, &QComboBox::activated, this, [this] { valeur_Click(); });
    new Evenements_Valeur(
        valeur, [this](int touche, const QString& texte) { return valeur_KeyPress(touche, texte); },
        [this] { valeur_DblClick(); });
    connect(Bouton_ET, &QPushButton::clicked, this, [this] { Bouton_ET_Click(); });
    connect(Bouton_OU, &QPushButton::clicked, this, [this] { Bouton_OU_Click(); });
    connect(Bouton_PARO, &QPushButton::clicked, this, [this] { Bouton_PARO_Click(); });
    connect(Bouton_PARF, &QPushButton::clicked, this, [this] { Bouton_PARF_Click(); });
    connect(Bouton_Corriger, &QPushButton::clicked, this, [this] { Bouton_Corriger_Click(); });
    connect(Bouton_Effacer, &QPushButton::clicked, this, [this] { Bouton_Effacer_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    Form_Load();
}

// Fills the dialog in a fixed order: texts and layout, then the lists, then an empty query, and
// last the first field's operators and values. An error at any of these steps is shown, and the
// flag and the hourglass are reset in the handler too, so the window stays usable.
void RechercheMultiCriteres::Form_Load() {
    Paniers_Arriere_Plan();
    Chargement = true;
    try {
        Textes_RechercheMulti(*this);
        Sablier_On(this);
        ExpressionBox->setTitle(Texte_Langue(QStringLiteral("RECHSIMPL"), 6));
        if (!Recherche_Simple) {
            setWindowTitle(QStringLiteral("ORVANTEL - ") +
                           Texte_Langue(QStringLiteral("RECHMULT"), 1));
        } else {
            setWindowTitle(QStringLiteral("ORVANTEL - ") +
                           Texte_Langue(QStringLiteral("RECHSIMPL"), 1));
            // One condition: the joining buttons go, and the window closes up.
            const int p = Panel3D1->height();
            // The moves are relative to the constructor's layout, so this branch suits one run per
            // window. In twips, the query line goes from 3460 up to 2944 and, at 360 high, ends at
            // 3304; OK goes from 4380 up by 516 + 500 to 3364, which leaves 60 between them.
            const int cinq_cents = forms::twipsToPixels(500);
            Panel3D1->hide();
            ExpressionBox->resize(ExpressionBox->width(), ExpressionBox->height() - p);
            CriteriaLabel->move(CriteriaLabel->x(), CriteriaLabel->y() - p);
            Requete->move(Requete->x(), Requete->y() - p);
            Requete->resize(Requete->width(), forms::twipsToPixels(360));
            Requete->setAlignment(Qt::AlignCenter);
            Bouton_OK->move(Bouton_OK->x(), Bouton_OK->y() - p - cinq_cents);
            Bouton_Annuler->move(Bouton_Annuler->x(), Bouton_OK->y());
            setFixedSize(width(), height() - p - cinq_cents);
        }
        Remplir_Application(controles_);
        // Reset before the fields are filled, so no row of a former opening counts as the current
        // one in Champs_Click.
        Champ_Recherche_Courant = -1;
        Remplir_Champs_Recherche(controles_);
        Elements_Requete.clear();
        Parentheses_Ouvertes = 0;
        // With no elements this clears Critere_En_Cours, which is shared outside the dialog, and
        // disables OK, Corriger and Effacer.
        Construire_Requete();
        Chargement = false;
        forms::doEvents();
        // Called by hand because filling the combo does not raise activated. It has to come after
        // Chargement is lowered, or it would return at once and the selected field would have no
        // operators or condition.
        optionrech_Click();
        Sablier_Off(this);
    } catch (const platform::Error& e) {
        Chargement = false;
        Message_Erreur(e);
        Sablier_Off(this);
    }
}

bool RechercheMultiCriteres::Champ_Choisi() const { return Champs->currentRow() >= 0; }

// Both boxes are blocked while they are refilled; otherwise each intermediate selection or text
// would rewrite the trailing condition from a half-filled dialog. The blockers end with this
// method, so callers run Maj_Critere_Courant themselves afterwards.
void RechercheMultiCriteres::Charger_Champ() {
    const QSignalBlocker operateurs(Operateurs);
    const QSignalBlocker valeurs(valeur);
    Remplir_Operateurs(controles_, 2);
}

// The new scope is recorded even when no field is selected; only the reload of the boxes and the
// condition need a field.
void RechercheMultiCriteres::optionrech_Click() {
    if (Chargement) {
        return;
    }
    Garde_Evenement([this] {
        Choisir_Application(optionrech->currentText());
        if (Champ_Choisi()) {
            Charger_Champ();
            Maj_Critere_Courant();
        }
    });
}

// A row already recorded in Champ_Recherche_Courant is skipped, so selecting it again does not
// reload the operator and value boxes.
void RechercheMultiCriteres::Champs_Click() {
    if (Chargement || !Champ_Choisi() || Champs->currentRow() == Champ_Recherche_Courant) {
        return;
    }
    Garde_Evenement([this] {
        Charger_Champ();
        Maj_Critere_Courant();
    });
}

void RechercheMultiCriteres::Operateurs_Click() {
    if (!Chargement) {
        Garde_Evenement([this] { Maj_Critere_Courant(); });
    }
}

void RechercheMultiCriteres::valeur_Change() {
    if (!Chargement) {
        Garde_Evenement([this] { Maj_Critere_Courant(); });
    }
}

void RechercheMultiCriteres::valeur_Click() { valeur_Change(); }

// In the simple search a double click picks the value and runs the search at once; with several
// criteria it does nothing, as the query may still be growing.
void RechercheMultiCriteres::valeur_DblClick() {
    if (Recherche_Simple) {
        Bouton_OK_Click();
    }
}

// Every key is first offered to Choisir_Operateur_Motif with its text, before Enter is looked at.
// Enter brings the condition up to date and then acts as OK; returning true marks the key as
// taken, so it is not handled a second time by the dialog's default button.
bool RechercheMultiCriteres::valeur_KeyPress(int touche, const QString& texte) {
    Choisir_Operateur_Motif(Operateurs, texte);
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        if (!valeur->currentText().isEmpty()) {
            Garde_Evenement([this] { Maj_Critere_Courant(); });
        }
        // Then as the default button: the search is tested and run.
        if (Bouton_OK->isEnabled()) {
            Bouton_OK_Click();
        }
        return true;
    }
    return false;
}

// Edits replace the last element while it is a condition and add one otherwise. From [condition,
// AND], the first change gives [condition, AND, condition], and later keystrokes rewrite that
// third element. Earlier conditions are thus out of reach of the boxes until Corriger removes what
// follows them.
void RechercheMultiCriteres::Maj_Critere_Courant() {
    if (!Champ_Choisi()) {
        return;
    }
    // A blank value skips the check and still makes a condition. A filled value that fails it
    // leaves the elements as they were, so the query shown is the last one accepted.
    if (!valeur->currentText().trimmed().isEmpty() && !Verifier_Valeur(controles_)) {
        return;
    }
    QString fragment;
    const QString libelle = Critere_SQL(controles_, fragment);
    // The fragment always gets its own parentheses, so an AND or OR inside it cannot bind with the
    // joining words around it.
    const QString texte_sql = QLatin1Char('(') + fragment + QLatin1Char(')');
    if (!Elements_Requete.empty() && Elements_Requete.back().Genre == Condition) {
        Elements_Requete.back().Libelle = libelle;
        Elements_Requete.back().Texte_SQL = texte_sql;
    } else {
        Empiler_Element(Condition, libelle, texte_sql);
    }
    Construire_Requete();
}

void RechercheMultiCriteres::Empiler_Element(int genre, const QString& libelle,
                                             const QString& texte_sql) {
    Elements_Requete.push_back(Element_Requete{genre, libelle, texte_sql});
}

// Rebuilds everything from the elements rather than patching the text, which is what lets Corriger
// simply drop the last one. The SQL pieces are concatenated as they are; spaces around AND and OR
// come from the pieces themselves.
void RechercheMultiCriteres::Construire_Requete() {
    Critere_En_Cours.clear();
    QString lisible;
    const auto n = Elements_Requete.size();
    for (size_t i = 0; i < n; ++i) {
        const Element_Requete& e = Elements_Requete[i];
        Critere_En_Cours += e.Texte_SQL;
        // Only the readable line needs this: a condition is wrapped when a joining word touches
        // it. Conditions A and B joined read "(A) and (B)", while A alone between typed
        // parentheses reads "(A)", not "((A))". The tests on i keep both neighbours within the
        // list.
        const bool entoure =
            e.Genre == Condition && ((i + 1 < n && est_jonction(Elements_Requete[i + 1].Genre)) ||
                                     (i > 0 && est_jonction(Elements_Requete[i - 1].Genre)));
        lisible += entoure ? QLatin1Char('(') + e.Libelle + QLatin1Char(')') : e.Libelle;
    }
    Requete->setText(lisible);
    const bool elements = n > 0;
    Bouton_OK->setEnabled(elements);
    Bouton_Corriger->setEnabled(elements);
    Bouton_Effacer->setEnabled(elements);
}

// A joining word is accepted only after a condition or a closing parenthesis, so two in a row or
// one at the start just beep. The SQL word is fixed, while the readable one comes from the
// language texts.
void RechercheMultiCriteres::Bouton_ET_Click() {
    if (Elements_Requete.empty() ||
        (Elements_Requete.back().Genre != Condition && Elements_Requete.back().Genre != Fermante)) {
        forms::beep();
        return;
    }
    Empiler_Element(
        Et, QLatin1Char(' ') + Texte_Langue(QStringLiteral("RECHMULT"), 8) + QLatin1Char(' '),
        QStringLiteral(" AND "));
    Construire_Requete();
    // The value box emptied: the next condition starts after the word.
    valeur->setCurrentIndex(-1);
    valeur->setEditText(QString());
}

void RechercheMultiCriteres::Bouton_OU_Click() {
    if (Elements_Requete.empty() ||
        (Elements_Requete.back().Genre != Condition && Elements_Requete.back().Genre != Fermante)) {
        forms::beep();
        return;
    }
    Empiler_Element(
        Ou, QLatin1Char(' ') + Texte_Langue(QStringLiteral("RECHMULT"), 7) + QLatin1Char(' '),
        QStringLiteral(" OR "));
    Construire_Requete();
    valeur->setCurrentIndex(-1);
    valeur->setEditText(QString());
}

// An opening parenthesis may start the query or follow another one or a joining word; after a
// condition or ")" it is refused.
void RechercheMultiCriteres::Bouton_PARO_Click() {
    if (!Elements_Requete.empty() && Elements_Requete.back().Genre != Ouvrante &&
        !est_jonction(Elements_Requete.back().Genre)) {
        forms::beep();
        return;
    }
    Empiler_Element(Ouvrante, QStringLiteral("("), QStringLiteral("("));
    Construire_Requete();
    ++Parentheses_Ouvertes;
}

// Needs an open parenthesis to match and a condition or ")" just before it, so "()" and "(A AND )"
// cannot be entered.
void RechercheMultiCriteres::Bouton_PARF_Click() {
    if (Parentheses_Ouvertes <= 0 || Elements_Requete.empty() ||
        (Elements_Requete.back().Genre != Condition && Elements_Requete.back().Genre != Fermante)) {
        forms::beep();
        return;
    }
    Empiler_Element(Fermante, QStringLiteral(")"), QStringLiteral(")"));
    Construire_Requete();
    --Parentheses_Ouvertes;
}

void RechercheMultiCriteres::Bouton_Corriger_Click() {
    if (Elements_Requete.empty()) {
        forms::beep();
        return;
    }
    // The count is put back before the element goes: removing "(" closes one level, removing ")"
    // reopens one. For "((A)" the count is 1; taking off the ")" makes it 2, as both openings are
    // then unmatched.
    if (Elements_Requete.back().Genre == Ouvrante) {
        Parentheses_Ouvertes = std::max(0, Parentheses_Ouvertes - 1);
    } else if (Elements_Requete.back().Genre == Fermante) {
        ++Parentheses_Ouvertes;
    }
    if (Elements_Requete.size() == 1) {
        Bouton_Effacer_Click();
        return;
    }
    Elements_Requete.pop_back();
    Construire_Requete();
}

void RechercheMultiCriteres::Bouton_Effacer_Click() {
    Elements_Requete.clear();
    Parentheses_Ouvertes = 0;
    Construire_Requete();
}

// Opens the criterion as a real query on the current catalogue and judges it by whether that
// throws; the cards themselves are not read. The outer parentheses keep the criterion one whole
// after "where".
bool RechercheMultiCriteres::Tester_Requete() {
    bool accepte = true;
    db::Recordset essai;
    try {
        essai = Base_Courante.openRecordset(
            QStringLiteral("select * from ") + db::quoteIdentifier(Catalogue_Courant) +
                QStringLiteral(" where (") + Critere_En_Cours + QLatin1Char(')'),
            db::RecordsetType::Snapshot);
    } catch (const platform::Error&) {
        accepte = false;
        forms::beep();
        forms::messageBox(Texte_Langue(QStringLiteral("RECHMULT"), 9), forms::Buttons::Ok,
                          forms::Icon::Exclamation);
    }
    if (Parentheses_Ouvertes > 0) {
        forms::messageBox(Texte_Langue(QStringLiteral("RECHMULT"), 10), forms::Buttons::Ok,
                          forms::Icon::Information);
    }
    // Closing runs even when the opening failed, so an error from it is swallowed and cannot
    // change the answer.
    Sans_Erreur([&essai] { essai.close(); });
    return accepte;
}

void RechercheMultiCriteres::Bouton_OK_Click() {
    Garde_Evenement([this] {
        if (Tester_Requete()) {
            Lancer_Recherche(controles_);
        } else {
            unsetCursor();
        }
    });
}

void RechercheMultiCriteres::Bouton_Annuler_Click() { reject(); }

// The base class closes the dialog first, so the basket window is raised once this one is out of
// the way.
void RechercheMultiCriteres::done(int resultat) {
    QDialog::done(resultat);
    Paniers_Au_Premier_Plan();
}
