/*
 * Asks for confirmation and leaves the answers in the global Confirmation_Suppression, which the
 * caller reads once the dialog has ended. Each button first records its answers through Repondre
 * and then calls done; the order matters, because done records Annuler when no answer exists yet.
 * The baskets are sent to the background while the dialog is up and brought back when it ends. The
 * flags repondu_ and ferme_ are never reset, so each confirmation needs a new dialog object.
 */
#include "documents/validation_suppression.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"

using platform::forms::createPlaced;
using platform::forms::twipsToPixels;

Confirmation_Suppression_Type Confirmation_Suppression;

ValidationSuppression::ValidationSuppression(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ValidationSuppression"));
    setModal(true);
    setFixedSize(twipsToPixels(6276), twipsToPixels(1932));

    Image1 = createPlaced<QLabel>(this, "Image1", 240, 240, 384, 384);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    Label1 = createPlaced<QLabel>(this, "Label1", 840, 120, 5000, 720);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Check1 = createPlaced<QCheckBox>(this, "Check1", 840, 900, 5000, 255);
    C_oui = createPlaced<QPushButton>(this, "C_oui", 1560, 1320, 1275, 375);
    C_oui->setDefault(true);
    C_non = createPlaced<QPushButton>(this, "C_non", 2940, 1320, 1275, 375);
    C_cancel = createPlaced<QPushButton>(this, "C_cancel", 4320, 1320, 1275, 375);

    connect(C_oui, &QPushButton::clicked, this, [this] { C_oui_Click(); });
    connect(C_non, &QPushButton::clicked, this, [this] { C_non_Click(); });
    connect(C_cancel, &QPushButton::clicked, this, [this] { C_cancel_Click(); });

    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
    // The question is copied into the label during construction, so the caller must set
    // Confirmation_Suppression.Question before creating the dialog.
    Form_Load();
}

void ValidationSuppression::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    setWindowTitle(Texte_Langue(QStringLiteral("BOITE_SUP"), 1));
    Label1->setText(Confirmation_Suppression.Question);
    Check1->setText(Texte_Langue(QStringLiteral("MENU_RECHERCHE"), 2));
    Check1->setChecked(false);
    C_oui->setText(Texte_Langue(QStringLiteral("COMMUN"), 41));
    C_non->setText(Texte_Langue(QStringLiteral("COMMUN"), 42));
    C_cancel->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
}

void ValidationSuppression::Repondre(bool oui, bool tous, bool annuler) {
    Confirmation_Suppression.Reponse_Oui = oui;
    Confirmation_Suppression.Reponse_Tous = tous;
    Confirmation_Suppression.Reponse_Annuler = annuler;
    // Non keeps a ticked box: the result is then Reponse_Oui false with Supprimer_Documents true,
    // so a caller must test Reponse_Oui first.
    Confirmation_Suppression.Supprimer_Documents = !annuler && Check1->isChecked();
    repondu_ = true;
}

void ValidationSuppression::C_oui_Click() {
    Repondre(true, false, false);
    done(Accepted);
    platform::forms::doEvents();
}

void ValidationSuppression::C_non_Click() {
    Repondre(false, false, false);
    done(Rejected);
    platform::forms::doEvents();
}

void ValidationSuppression::C_cancel_Click() {
    Repondre(false, false, true);
    done(Rejected);
    platform::forms::doEvents();
}

void ValidationSuppression::closeEvent(QCloseEvent* evenement) {
    // Closed by its frame (or Escape): the answers of Annuler.
    if (!repondu_) Repondre(false, false, true);
    // The base handler rejects a visible dialog, which leads to done; repondu_ is already set by
    // then, so the answers are not written twice.
    QDialog::closeEvent(evenement);
}

void ValidationSuppression::done(int resultat) {
    // Escape reaches this point through reject without passing a button. Writing Annuler here
    // keeps the caller from reading the answers of an earlier dialog.
    if (!repondu_) Repondre(false, false, true);
    // done can be entered more than once for one dialog; the flag brings the baskets forward a
    // single time.
    if (!ferme_) {
        ferme_ = true;
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
    QDialog::done(resultat);
}
