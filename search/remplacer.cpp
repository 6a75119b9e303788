/*
 * Drives a modeless search-and-replace dialog over one field of the current catalogue. A search
 * builds a query into Rs_Resultats, and later calls of Chercher_Suivant step through that
 * recordset while Remplacer_Courant writes to the card it stands on. Recherche_A_Refaire links the
 * two: true means that the next search must run a new query, false that the recordset stands on a
 * hit. Changing the field or the searched text sets it, and so does running off the last hit.
 * Closing, by the window or by destruction, releases the recordset once.
 */
#include "search/remplacer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/regional.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "designer/controle_courant.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "rights/droits_poste.h"
#include "search/calendrier.h"
#include "search/recherche.h"
#include "search/valeurs_champ.h"
#include "views/liste.h"
#include "views/selection.h"
#include "views/vgrille.h"

namespace db = platform::db;
namespace forms = platform::forms;
using forms::createPlaced;

namespace {

// Only so much of a long Memo is read for its words.
constexpr qsizetype kLongueurMemoLue = 32000;

bool est_type(int type, db::FieldType t) { return type == static_cast<int>(t); }

// A field's value as the dialog compares and replaces it: the text the user
// reads (yes and no words, regional numbers and dates).
QString Texte_Champ(const db::Value& valeur) { return Texte_Non_Nul(valeur); }

// The text as a value of the field's type, for a bound write; a text that
// does not read as that type is a type mismatch (13).
db::Value Valeur_Champ(const QString& texte, db::FieldType type) {
    // The regional settings decide how typed numbers and dates are read, so they must match those
    // used by Valeur_OK and by the search criterion. The errors thrown below end in the catch of
    // Remplacer_Courant, which shows them and stops a replace-all.
    const QLocale regional = Parametres_Regionaux();
    const auto incompatible = [] {
        return platform::Error(13, QStringLiteral("Type incompatible"));
    };
    switch (type) {
        case db::FieldType::Text:
            return texte;
        case db::FieldType::Memo:
            return db::Value::memo(texte);
        case db::FieldType::Boolean:
            // The refusal test comes first because the comparison below would quietly turn an
            // unreadable word into false: only a text that Booleen_SQL maps to "-1" gives true.
            if (Refus_Valeur(static_cast<int>(type), texte, regional) != 0) throw incompatible();
            return Booleen_SQL(texte) == QLatin1String("-1");
        default: {
            const std::optional<db::Value> v = Valeur_Texte(texte, type, regional);
            if (!v) throw incompatible();
            return *v;
        }
    }
}

}  // namespace

Remplacer::Remplacer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Remplacer"));
    setWindowTitle(QStringLiteral("Remplacer"));
    setModal(false);
    setFixedSize(forms::twipsToPixels(6840), forms::twipsToPixels(2790));

    Label1 = createPlaced<QLabel>(this, "Label1", 120, 180, 1300, 255);
    Label1->setText(QStringLiteral("Rechercher:"));
    Cremp = createPlaced<QComboBox>(this, "Cremp", 1440, 120, 3360, 315);
    Label2 = createPlaced<QLabel>(this, "Label2", 120, 600, 1300, 255);
    Label2->setText(QStringLiteral("Remplacer par:"));
    CRem_par = createPlaced<QComboBox>(this, "CRem_par", 1440, 540, 3360, 315);
    for (QComboBox* liste : {Cremp, CRem_par}) {
        liste->setEditable(true);
        liste->setInsertPolicy(QComboBox::NoInsert);
        liste->setMaxVisibleItems(12);
        liste->lineEdit()->installEventFilter(this);
    }
    Cal1 = createPlaced<QPushButton>(this, "Cal1", 4830, 150, 255, 255);
    Cal2 = createPlaced<QPushButton>(this, "Cal2", 4830, 570, 255, 255);
    for (QPushButton* cal : {Cal1, Cal2}) {
        cal->setToolTip(QStringLiteral("Calendrier"));
        cal->setVisible(false);
    }
    Frame1 = createPlaced<QGroupBox>(this, "Frame1", 120, 1020, 4680, 900);
    Frame1->setTitle(QStringLiteral("Dans:"));
    Label3 = createPlaced<QLabel>(Frame1, "Label3", 120, 390, 1100, 255);
    Label3->setText(QStringLiteral("Champs:"));
    Champs = createPlaced<QComboBox>(Frame1, "Champs", 1320, 330, 3240, 315);

    Csuivant = createPlaced<QPushButton>(this, "Csuivant", 5280, 120, 1440, 375);
    Csuivant->setText(QStringLiteral("&Suivant"));
    CRemplacer = createPlaced<QPushButton>(this, "CRemplacer", 5280, 570, 1440, 375);
    CRemplacer->setText(QStringLiteral("&Remplacer"));
    CRempl_tout = createPlaced<QPushButton>(this, "CRempl_tout", 5280, 1020, 1440, 375);
    CRempl_tout->setText(QStringLiteral("Remplacer &tout"));
    CInit = createPlaced<QPushButton>(this, "CInit", 5280, 1470, 1440, 375);
    CInit->setText(QStringLiteral("&Initialiser"));
    CInit->setToolTip(QStringLiteral("Initialiser les listes de choix"));
    CQuit = createPlaced<QPushButton>(this, "CQuit", 5280, 2190, 1440, 375);
    CQuit->setText(QStringLiteral("&Quitter"));
    CQuit->setDefault(true);
    // These two names are the ones the shared Controles_Recherche helper expects of its dialog.
    // They alias existing controls and must be set before Form_Resize hands the work to that
    // helper.
    valeur = Cremp;
    Bouton_OK = Csuivant;

    connect(Champs, &QComboBox::currentIndexChanged, this, [this] { Champs_Click(); });
    connect(Cremp, &QComboBox::editTextChanged, this, [this] { Cremp_Change(); });
    // Qt emits activated even when the user picks the entry already selected, so choosing the same
    // text again also restarts the search. Both signals are silenced while the lists are reloaded
    // by code.
    connect(Cremp, &QComboBox::activated, this, [this] { Cremp_Change(); });
    connect(Csuivant, &QPushButton::clicked, this, [this] { Csuivant_Click(); });
    connect(CRemplacer, &QPushButton::clicked, this, [this] { CRemplacer_Click(); });
    connect(CRempl_tout, &QPushButton::clicked, this, [this] { CRempl_tout_Click(); });
    connect(CInit, &QPushButton::clicked, this, [this] { CInit_Click(); });
    connect(CQuit, &QPushButton::clicked, this, [this] { CQuit_Click(); });
    connect(Cal1, &QPushButton::clicked, this, [this] { Cal_Click(1); });
    connect(Cal2, &QPushButton::clicked, this, [this] { Cal_Click(2); });
    // Runs last, once the controls and connections exist. The fields and values are not loaded
    // here but at the first display.
    Form_Load();
}

// Covers a dialog destroyed without having been closed; after a normal close the call does
// nothing.
Remplacer::~Remplacer() { Form_QueryUnload(); }

Remplacer* Dialogue_Remplacer() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* r = dynamic_cast<Remplacer*>(w);
        // A closed dialog can still be among the top-level widgets until it is destroyed, hence
        // the test of Ouvert as well as of the type.
        if (r != nullptr && r->Ouvert()) return r;
    }
    return nullptr;
}

void Remplacer::Form_Load() {
    Remplacer_Ouvert = true;
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    // Changing a window flag hides a widget that is already visible, so this is done while the
    // constructor runs, before the first show.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The cards of the set shown now; a basket gives its own cards.
    Ordre_Ensemble = Ordre_Tri_Courant();
    // Both strings are taken once and reused by each later search, so changing the sort or the
    // selection mode while the dialog is open does not rewrite them.
    Restriction_Ensemble = Restriction_Mode_Selection();
}

void Remplacer::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    if (premier_affichage_) {
        premier_affichage_ = false;
        Form_Resize();
    }
}

void Remplacer::Form_Resize() {
    // Pending events are handled before the fields and values are read, which lets the window
    // paint first.
    forms::doEvents();
    Garde_Evenement([this] { Remplir_Champs_Recherche(controles_); });
    Recherche_A_Refaire = true;
}

qint64 Remplacer::Reference_Courante() const {
    // The tests run from left to right, so the position is asked only of an open recordset. The 0
    // returned here is what Remplacer_Courant takes as "no hit".
    if (!Rs_Resultats.isOpen() || Rs_Resultats.eof() || Rs_Resultats.bof()) {
        return 0;
    }
    return Rs_Resultats.field(QStringLiteral("stock$Refunique")).toLong();
}

void Remplacer::Message(const QString& texte, bool avertissement) {
    // The dialog stays on top of other windows and could cover the message box, so it leaves that
    // layer for as long as the box is shown.
    Au_Dessus(this, false);
    forms::messageBox(texte, forms::Buttons::Ok,
                      avertissement ? forms::Icon::Exclamation : forms::Icon::None);
    Au_Dessus(this, true);
}

// ---- Value lists ----

void Remplacer::Recuperer_valeurs_champs(const QString& champ) {
    Sablier_On(this);
    // Without this, clearing and filling the list would fire Cremp_Change and mark the search as
    // to be redone. The reload after a single replacement would then lose the place among the
    // hits.
    const QSignalBlocker silence(Cremp);
    Cremp->clear();
    CRem_par->clear();
    QStringList entrees;
    try {
        const int type = Type_Champ(champ);
        const bool date = est_type(type, db::FieldType::Date);
        Cal1->setVisible(date);
        Cal2->setVisible(date);
        if (date) {
            Cal1->raise();
            Cal2->raise();
        }
        const QString t = db::quoteIdentifier(Catalogue_Courant);
        // A Memo is read whole and cut into words below, with duplicates dropped in code; the
        // other types leave the duplicates to "select Distinct".
        const bool memo = est_type(type, db::FieldType::Memo);
        const QString sql =
            (memo ? QStringLiteral("select all ") : QStringLiteral("select Distinct ")) +
            db::quoteIdentifier(champ) + QStringLiteral(" from ") + t +
            QStringLiteral("  where (") + t + QStringLiteral(".stock$Protection <> 3)");
        if (memo) {
            // Each comma-separated piece becomes one trimmed entry, kept at its first appearance:
            // "rouge, vert,rouge" gives "rouge" then "vert". The comparison counts letter case, so
            // "Rouge" would be a further entry.
            Base_Courante.readTexts(sql, [&entrees](const QString& texte) {
                for (const QString& morceau :
                     texte.left(kLongueurMemoLue).split(QLatin1Char(','))) {
                    const QString mot = morceau.trimmed();
                    if (!mot.isEmpty() && !entrees.contains(mot)) entrees << mot;
                }
            });
        } else {
            db::Recordset rs = Base_Courante.openRecordset(sql, db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const db::Value v = rs.field(0);
                if (!v.isNull() && !v.toString().trimmed().isEmpty()) entrees << Texte_Champ(v);
            }
        }
    } catch (const platform::Error& e) {
        Au_Dessus(this, false);
        Message_Erreur(e);
        Au_Dessus(this, true);
    }
    // Reached after an error too: the lists then hold whatever was read before it, possibly
    // nothing, and the index -1 leaves no entry selected.
    Cremp->addItems(entrees);
    CRem_par->addItems(entrees);
    Cremp->setCurrentIndex(entrees.isEmpty() ? -1 : 0);
    CRem_par->setCurrentIndex(entrees.isEmpty() ? -1 : 0);
    Sablier_Off(this);
    Cremp->setFocus();
}

void Remplacer::Recharger_Listes() {
    // Both texts are saved first because the reload clears the two boxes and selects their first
    // entries. They are put back with Cremp silenced, so a search in progress goes on from its
    // current hit.
    const QString cherche = Cremp->currentText();
    const QString par = CRem_par->currentText();
    Recuperer_valeurs_champs(Champs->currentText());
    const QSignalBlocker silence(Cremp);
    Cremp->setEditText(cherche);
    CRem_par->setEditText(par);
}

// ---- Searching ----

bool Remplacer::Valeur_OK(const QString& texte, const QString& champ) {
    // Every number type is checked: the value goes into the query only as
    // a number.
    const int refus = Refus_Valeur(Type_Champ(champ), texte, Parametres_Regionaux());
    // The refusal code does double duty: 0 accepts the text, and any other value is the number of
    // the message shown from the "RECHSIMPL" texts.
    if (refus == 0) {
        return true;
    }
    forms::beep();
    Message(Texte_Langue_Param(QStringLiteral("RECHSIMPL"), refus, texte), true);
    return false;
}

void Remplacer::Chercher_Suivant(const QString& texte, const QString& champ) {
    // The text is checked on each call, even when only stepping to the next hit. Nothing moves and
    // no flag changes when it is refused.
    if (champ.isEmpty() || !Valeur_OK(texte, champ)) {
        return;
    }
    Sablier_Portee sablier(this);
    // While the flag is false the recordset stands on a hit already shown, so one step forward
    // gives the next one. Past the end the flag goes back to true, so the following call runs the
    // query again from the first hit; this is also what ends the loop of CRempl_tout_Click.
    if (!Recherche_A_Refaire) {
        Rs_Resultats.moveNext();
        if (Rs_Resultats.eof()) {
            Recherche_A_Refaire = true;
            Rs_Resultats.close();
            Message(QStringLiteral("Fin de la recherche"), false);
            return;
        }
    } else {
        const int type = Type_Champ(champ);
        const bool date = est_type(type, db::FieldType::Date);
        Cal1->setVisible(date);
        Cal2->setVisible(date);
        // Equal for a Text field (in any case), contained for a Memo.
        const QString egal = est_type(type, db::FieldType::Memo) ? Operateurs_Type(type).value(0)
                                                                 : QStringLiteral("=");
        // Valeur_OK has already accepted the text for this field's type, which the criterion built
        // here relies on.
        const QString critere = Fragment_SQL(champ, type, egal, texte, Parametres_Regionaux());
        const QString t = db::quoteIdentifier(Catalogue_Courant);
        QString requete = QStringLiteral("select * from ") + t + QStringLiteral(" where (") +
                          critere + QLatin1Char(')');
        // Each condition sits in its own parentheses, so an OR inside the criterion or the
        // restriction cannot bypass the protection test that follows. The order string is appended
        // as it stands and must be empty or a complete clause.
        if (!Restriction_Ensemble.isEmpty()) {
            requete += QStringLiteral(" AND (") + Restriction_Ensemble + QLatin1Char(')');
        }
        requete += QStringLiteral(" AND (") + t + QStringLiteral(".stock$Protection <> 3)") +
                   Ordre_Ensemble;
        Rs_Resultats.close();
        try {
            Rs_Resultats = Base_Courante.openRecordset(requete, db::RecordsetType::Snapshot);
        } catch (const platform::Error&) {
            // A query the engine refuses finds nothing.
            Rs_Resultats.close();
        }
        // A refused query and an empty result end the same way, with the flag still true, so the
        // next call tries a new search.
        if (!Rs_Resultats.isOpen() || Rs_Resultats.eof()) {
            Rs_Resultats.close();
            forms::beep();
            Message(Texte_Langue(QStringLiteral("RECHERCH"), 1), true);
            return;
        }
        // Set only once a hit exists; Replace and Replace all do nothing until then.
        Recherche_A_Refaire = false;
    }
    Montrer_Resultat();
}

void Remplacer::Montrer_Resultat() {
    const qint64 reference = Reference_Courante();
    const bool grille = Type_Vue == 3;
    db::Recordset ensemble =
        Base_Courante.openRecordset(Requete_Ensemble(grille), db::RecordsetType::Dynaset);
    // Fiche_Cible counts from 1 while absolutePosition counts from 0: a hit in the first place
    // gives 0 + 1 = 1. A hit absent from the view's set falls back to the record count, and
    // moveLast is skipped when the set is empty.
    if (ensemble.findFirst(
            QStringLiteral("%1.stock$Refunique = %2")
                .arg(db::quoteIdentifier(Catalogue_Courant), QString::number(reference)))) {
        Fiche_Cible = ensemble.absolutePosition() + 1;
    } else {
        if (!ensemble.eof() || !ensemble.bof()) ensemble.moveLast();
        Fiche_Cible = ensemble.recordCount();
    }
    ensemble.close();
    auto* vue = grille ? dynamic_cast<VGrille*>(Forme_Vue(3)) : nullptr;
    // Outside the grid view the work ends with Fiche_Cible; the rest only moves the grid's cell.
    if (vue == nullptr) {
        return;
    }
    const int ligne = vue->Data1->Ligne_Reference(reference);
    // Column 0 is kept when the grid has no column of the field's name. A negative row, meaning
    // that the card is not in the grid, leaves the current cell where it is.
    int colonne = 0;
    for (int c = 0; c < vue->Data1->columnCount(); ++c) {
        if (vue->Data1->Nom_Colonne(c).compare(Champs->currentText(), Qt::CaseInsensitive) == 0) {
            colonne = c;
        }
    }
    if (ligne >= 0) {
        vue->Fixer_Cellule(ligne, colonne);
    }
    vue->DBGrid1->setFocus();
}

// ---- Replacing ----

bool Remplacer::Remplacer_Courant() {
    const qint64 reference = Reference_Courante();
    // True means "carry on", not "written": with no hit, no right to modify or no occurrence, the
    // card is left alone and the callers still go to the next one. False is kept for an error
    // already shown.
    if (reference == 0 || !Modification_Autorisee || !Droits_Poste.Modification_Fiches) {
        return true;
    }
    const QString champ = Champs->currentText();
    const QString cherche = Cremp->currentText();
    try {
        // The card found itself, whatever row the grid has current.
        db::Recordset fiche = Base_Courante.openRecordset(
            QStringLiteral("select * from %1 where %1.stock$Refunique = ?")
                .arg(db::quoteIdentifier(Catalogue_Courant)),
            db::RecordsetType::Dynaset, {db::Value(reference)});
        if (fiche.eof()) {
            return true;
        }
        const db::Value actuelle = fiche.field(champ);
        const QString texte = Texte_Champ(actuelle);
        // The search finds a Text field in any case, but the replacement counts case, so searching
        // "Paris" can stop on "PARIS" and leave it unchanged.
        const qsizetype position = texte.indexOf(cherche, 0, Qt::CaseSensitive);
        if (cherche.isEmpty() || position < 0) {
            return true;
        }
        // Only the first occurrence changes. In "Paris, paris", replacing "paris" by "Lyon" finds
        // position 7, keeps the 7 characters before it and what follows position 12, and gives
        // "Paris, Lyon".
        const QString nouveau =
            texte.left(position) + CRem_par->currentText() + texte.mid(position + cherche.size());
        const db::FieldType type = actuelle.type();
        fiche.edit();
        // The new text is converted back to the type of the value just read, so a result that no
        // longer reads as a number or date raises error 13 instead of being written.
        fiche.setField(champ, Valeur_Champ(nouveau, type));
        fiche.update();
        fiche.close();
        if (auto* vue = dynamic_cast<VGrille*>(Forme_Vue(3))) {
            // An existing grid is reread so that it shows the new value before the search moves
            // on.
            vue->Data1->Relire();
        }
        return true;
    } catch (const platform::Error& e) {
        Au_Dessus(this, false);
        Message_Erreur(e);
        Au_Dessus(this, true);
        return false;
    }
}

void Remplacer::Csuivant_Click() {
    Garde_Evenement([this] { Chercher_Suivant(Cremp->currentText(), Champs->currentText()); });
}

void Remplacer::CRemplacer_Click() {
    // The order matters: the current card is written, then the search advances, then the lists are
    // reloaded to take in the new value. An error in the write keeps the search on the same hit,
    // but the lists are still reloaded.
    if (!Recherche_A_Refaire && Remplacer_Courant()) {
        Csuivant_Click();
    }
    Recharger_Listes();
}

void Remplacer::CRempl_tout_Click() {
    if (Recherche_A_Refaire) {
        return;
    }
    // Each pass writes the current hit and then advances. With three hits, the third advance runs
    // past the end, sets the flag and closes the recordset, which stops the loop. An error leaves
    // at once, after the earlier cards have been written one by one.
    while (Rs_Resultats.isOpen() && !Recherche_A_Refaire) {
        if (!Remplacer_Courant()) {
            return;
        }
        Csuivant_Click();
    }
}

// ---- Other controls ----

void Remplacer::Champs_Click() {
    Recherche_A_Refaire = true;
    // Emptying the combo box also signals a change, with index -1; there is then no field whose
    // values could be loaded.
    if (Champs->currentIndex() >= 0) {
        Recuperer_valeurs_champs(Champs->currentText());
    }
}

void Remplacer::Cremp_Change() { Recherche_A_Refaire = true; }

void Remplacer::CInit_Click() { Recharger_Listes(); }

void Remplacer::CQuit_Click() {
    Rs_Resultats.close();
    close();
}

void Remplacer::Cal_Click(int index) {
    // The old date is cleared and the target box named before the calendar opens, since these
    // shared variables tell it where the date belongs: 1 for the searched text, otherwise the
    // replacement. The calendar deletes itself when closed.
    Date_Choisie.clear();
    Controle_Courant = index == 1 ? Cremp : CRem_par;
    auto* calendrier = new Calendrier(this);
    calendrier->setAttribute(Qt::WA_DeleteOnClose);
    calendrier->show();
}

bool Remplacer::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape &&
        (objet == Cremp->lineEdit() || objet == CRem_par->lineEdit())) {
        close();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void Remplacer::closeEvent(QCloseEvent* evenement) {
    Form_QueryUnload();
    QDialog::closeEvent(evenement);
}

void Remplacer::Form_QueryUnload() {
    // Both closeEvent and the destructor come here, and the flag lets only the first do the work.
    // Paniers_Au_Premier_Plan thus runs once against the single Paniers_Arriere_Plan of Form_Load.
    if (ferme_) {
        return;
    }
    ferme_ = true;
    Remplacer_Ouvert = false;
    Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    Rs_Resultats.close();
}
