/*
 * Compares a typed code with the one stored for the current card's protection level and leaves the
 * answer in Code_Valide. The constructor builds the controls and then runs Form_Load, which clears
 * that answer. The OK button and the Enter key both lead to Bouton_OK_Click, which finds the level
 * in Rs_Selection and the code through Code_Devalidation. Every close handled here passes through
 * done, which undoes the Paniers_Arriere_Plan call made on loading.
 */
#include "rights/code_valid.h"

#include <QKeyEvent>
#include <QScreen>

#include "core/erreur.h"
#include "core/noms_schema.h"
#include "core/plan_paniers.h"
#include "core/registre.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "rights/admin_catalogue.h"
#include "rights/identification.h"

namespace db = platform::db;
using platform::forms::createPlaced;
using platform::forms::twipsToPixels;

bool Code_Valide = false;

QString Code_Devalidation(int niveau) {
    // Other levels have no code, so they return before the database is touched.
    if (niveau != 2 && niveau != 3) return {};
    db::Recordset ligne = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Snapshot);
    if (ligne.eof()) return {};
    // The same Brouille scrambles the codes when ConfigGene saves them: applied a second time it
    // gives the clear text back.
    return Brouille(Texte_Non_Nul(
        ligne.field(niveau == 2 ? Nom_Colonne_CodeDevalid1 : Nom_Colonne_CodeDevalid2)));
}

// isOpen is tested first, so a closed recordset is never asked for its position.
bool Sur_Une_Fiche() { return Rs_Selection.isOpen() && !Rs_Selection.bof() && !Rs_Selection.eof(); }

CodeValid::CodeValid(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CodeValid"));
    setModal(true);
    setWindowTitle(QStringLiteral("Saisie du code"));
    setFixedSize(twipsToPixels(4200), twipsToPixels(1500));
    Label1 = createPlaced<QLabel>(this, "Label1", 120, 120, 3960, 255);
    Label1->setText(QStringLiteral("Entrez le code de dévalidation:"));
    TCodeDeval = createPlaced<QLineEdit>(this, "TCodeDeval", 120, 450, 2640, 315);
    Masquer_Saisie(TCodeDeval);
    TCodeDeval->installEventFilter(this);
    Bouton_OK = createPlaced<QPushButton>(this, "Bouton_OK", 2880, 420, 1200, 375);
    Bouton_OK->setText(QStringLiteral("&Ok"));
    // Leaves Enter in the field to eventFilter rather than to Qt's default-button handling.
    Bouton_OK->setAutoDefault(false);
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
    Form_Load();
}

void CodeValid::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    Code_Valide = false;
    TCodeDeval->setFocus();
}

void CodeValid::Bouton_OK_Click() {
    // Cleared before the check, so an early return or an error absorbed by Sans_Erreur cannot
    // leave an earlier success standing.
    Code_Valide = false;
    // A card or a row that cannot be read leaves the code refused.
    Sans_Erreur([this] {
        if (!Sur_Une_Fiche()) return;
        const QString code = Code_Devalidation(Rs_Selection.field(Nom_Champ_Protection).toInt());
        // An empty code unlocks nothing, not even an empty entry.
        if (!code.isEmpty()) Code_Valide = code == TCodeDeval->text();
    });
    // Accepted even for a wrong code: the caller has to read Code_Valide, not the dialog's result.
    done(QDialog::Accepted);
}

// Returning true swallows the key, so neither the field nor QDialog handles Escape or Enter a
// second time.
bool CodeValid::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == TCodeDeval && evenement->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evenement)->key()) {
            case Qt::Key_Escape:
                done(QDialog::Rejected);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Bouton_OK_Click();
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void CodeValid::done(int resultat) {
    if (!decharge_) {
        // Set before the call, so a second done does not bring the Paniers_Au_Premier_Plan call
        // again.
        decharge_ = true;
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
    QDialog::done(resultat);
}
