/*
 * Drives two name dialogs through one base class that holds the layout, the buttons and the
 * exchange through Catalogue_Courant. Each derived constructor hands over its texts and its
 * checking function, adjusts the OK button and then calls Form_Load, which the base constructor
 * leaves to it. The ways out lead through done, which brings back what Form_Load sent to the
 * background.
 */
#include "exchange/noms_import.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/noms.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "platform/forms/controls.h"

namespace forms = platform::forms;

namespace {

// Wrappers that give both checks the signature the base class stores; the catalogue check has no
// use for the box.
bool Verifier_Catalogue(QString& nom, QLineEdit*) { return NomCataOk(nom); }
bool Verifier_Liste(QString& nom, QLineEdit* boite) { return NomListeValOk(nom, boite); }

}  // namespace

Nom_Import::Nom_Import(QWidget* parent, const char* nom_forme, const char* section,
                       const char* nom_boite, bool (*verifier)(QString&, QLineEdit*))
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      section_(QString::fromLatin1(section)),
      verifier_(verifier) {
    setObjectName(QString::fromLatin1(nom_forme));
    setModal(true);
    setFixedSize(forms::twipsToPixels(4800), forms::twipsToPixels(1800));
    Label1 = forms::createPlaced<QLabel>(this, "Label1", 120, 120, 4560, 255);
    boite_ = forms::createPlaced<QLineEdit>(this, nom_boite, 120, 420, 4560, 315);
    Bouton_ok = forms::createPlaced<QPushButton>(this, "Bouton_ok", 1980, 960, 1275, 405);
    Bouton_ok->setText(QStringLiteral("&Ok"));
    Bouton_cancel = forms::createPlaced<QPushButton>(this, "Bouton_cancel", 3405, 960, 1275, 405);
    // Keeps Enter from pressing Annuler.
    Bouton_cancel->setAutoDefault(false);
    if (QScreen* ecran = screen()) move(ecran->availableGeometry().center() - rect().center());
    connect(Bouton_ok, &QPushButton::clicked, this, [this] { Bouton_ok_Click(); });
    connect(Bouton_cancel, &QPushButton::clicked, this, [this] { Bouton_cancel_Click(); });
}

void Nom_Import::Form_Load() {
    setWindowTitle(Texte_Langue(section_, 1));
    Label1->setText(Texte_Langue(section_, 2));
    Bouton_cancel->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    boite_->setText(Catalogue_Courant);
    boite_->setCursorPosition(static_cast<int>(boite_->text().size()));
    // Emptied once the box has taken the proposal, so only an accepted OK leaves a name behind.
    Catalogue_Courant.clear();
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
}

void Nom_Import::Bouton_ok_Click() {
    // A copy, because the check takes it by reference and may alter it; what is stored is the name
    // after the check.
    QString nom = boite_->text();
    if (verifier_(nom, boite_)) {
        Catalogue_Courant = nom;
        done(Accepted);
        forms::doEvents();
        return;
    }
    // Refused: the dialog stays open with the cursor at the end, set again since the check may
    // have cut the text.
    boite_->setCursorPosition(static_cast<int>(boite_->text().size()));
    boite_->setFocus();
}

void Nom_Import::Bouton_cancel_Click() {
    Catalogue_Courant.clear();
    done(Rejected);
    forms::doEvents();
}

// QDialog would close on Esc, so the key is swallowed here.
void Nom_Import::keyPressEvent(QKeyEvent* evenement) {
    // No cancel key.
    if (evenement->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(evenement);
}

// The close box arrives here too, through QDialog's reject. The flag makes Paniers_Au_Premier_Plan
// run once even if done is called again.
void Nom_Import::done(int resultat) {
    if (!ferme_) {
        ferme_ = true;
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
    QDialog::done(resultat);
}

NomCataImport::NomCataImport(QWidget* parent)
    : Nom_Import(parent, "NomCataImport", "CATAIMP", "NomCataImport", Verifier_Catalogue) {
    Boite_NomCataImport = boite_;
    // With neither button a default, Enter presses nothing here; in NomListValImport it presses
    // OK.
    Bouton_ok->setAutoDefault(false);
    Form_Load();
}

NomListValImport::NomListValImport(QWidget* parent)
    : Nom_Import(parent, "NomListValImport", "LISTEIMP", "NomListeValImport", Verifier_Liste) {
    NomListeValImport = boite_;
    Bouton_ok->setDefault(true);
    Form_Load();
}
