/*
 * Builds the print dialog, turns its choices into a print run and opens the right dialog for the
 * menu command. The constructor creates the controls and ends with Form_Load, which sets them from
 * the global view and selection state. The model designer gets its orders through globals written
 * just before it is shown, while the chosen card set goes to Imprimer as a number. OK, cancel,
 * Escape and the close box bring the main window forward before the dialog goes.
 */
#include "printing/impression_dialogue.h"

#include <QCloseEvent>
#include <QPrinter>
#include <QScopeGuard>
#include <limits>

#include "baskets/imprimer_paniers.h"
#include "baskets/paniers.h"
#include "cards/droit_modification.h"
#include "cards/modele.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "designer/definition_modele.h"
#include "designer/entree_designer.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "platform/forms/twips.h"
#include "printing/moteur_impression.h"

namespace {

// Mesurer_Page comes first, so the page is measured at each call and a failure refuses the right
// whatever the edition. With `avec_edition`, an edition other than Edition_Pro passes without
// Droit_Modifier_Fiches being asked.
bool Droit_Definir(bool avec_edition) {
    return Mesurer_Page() && ((avec_edition && !Edition_Pro) || Droit_Modifier_Fiches());
}

}  // namespace

// Spaces around the number are dropped; empty text fails the conversion and gives nothing. `bits`
// must lie between 1 and 63 for the shift and the negation to hold.
std::optional<qint64> Entier_Saisi(const QString& texte, int bits) {
    bool ok = false;
    const qint64 v = texte.trimmed().toLongLong(&ok);
    // With 16 bits the limit is 32768: "32767" and "-32768" pass, "32768" does not.
    const qint64 limite = qint64(1) << (bits - 1);
    if (!ok || v < -limite || v >= limite) return std::nullopt;
    return v;
}

std::optional<int> Configurer_Imprimante(int copies) {
    QPrinter& reglages = platform::forms::printer().settings();
    // Set before the dialog opens so that it starts from this count; the value returned below is
    // read back from the same settings.
    if (copies > 0) reglages.setCopyCount(copies);
    reglages.setPrintRange(QPrinter::AllPages);
    if (!platform::forms::showPrinter(reglages, QStringLiteral("ORVANTEL - ") +
                                                    Texte_Langue(QStringLiteral("IMPRIMER"), 18))) {
        return std::nullopt;
    }
    return reglages.copyCount();
}

// The base class receives the heights and tops, in twips, that suit this dialog; only the controls
// special to it are created here.
Impression::Impression(QWidget* parent)
    : Base_Dialogue_Impression(parent, QStringLiteral("Impression"),
                               {.Hauteur = 4332,
                                .Hauteur_Mode = 3300,
                                .Haut_Graphique = 2928,
                                .Haut_Parametres = 1872,
                                .Hauteur_Parametres = 1716,
                                .Haut_Label1 = 336,
                                .Haut_TCopie = 264,
                                .Haut_Label2 = 720,
                                .Haut_TFrom = 672,
                                .Haut_CheckSep = 1296,
                                .Haut_OK = 3828,
                                .Haut_Boutons = 3816}) {
    Bouton_Definir = Controle<QPushButton>(FrameMode, "Bouton_Definir", 156, 2424, 2388, 348);
    FrameEnsemble = Controle<QGroupBox>(this, "FrameEnsemble", 3024, 288, 3300, 1452);
    // The index is the set number given to Imprimer, not the place on screen: 3 stands at the top,
    // then 0, 1 and 2.
    OptionS[3] = Controle<QRadioButton>(FrameEnsemble, "OptionS3", 90, 270, 3015, 285);
    OptionS[0] = Controle<QRadioButton>(FrameEnsemble, "OptionS0", 90, 555, 3015, 285);
    OptionS[1] = Controle<QRadioButton>(FrameEnsemble, "OptionS1", 90, 825, 3015, 285);
    OptionS[2] = Controle<QRadioButton>(FrameEnsemble, "OptionS2", 90, 1110, 3015, 285);
    // The keyboard goes through the form from top to bottom, left column first.
    QWidget* const ordre[] = {OptionM[0],     Combo1,     OptionM[1], Combo2,     Bouton_Definir,
                              Checkgraphique, OptionS[3], OptionS[0], OptionS[1], OptionS[2],
                              TCopie,         TFrom,      CheckSep,   Bouton_OK,  Bouton_Configurer,
                              Bouton_Annuler};
    // Each call links one control to the next, so the 16 entries make 15 links; stopping one short
    // keeps ordre[i + 1] inside the array.
    for (std::size_t i = 0; i + 1 < std::size(ordre); ++i) setTabOrder(ordre[i], ordre[i + 1]);
    connect(Bouton_Definir, &QPushButton::clicked, this, [this] { Bouton_Definir_Click(); });
    // Last, because it writes to the controls created above.
    Form_Load();
}

void Impression::Form_Load() {
    Bouton_Definir->setText(T("IMPRIMER", 8));
    FrameEnsemble->setTitle(T("IMPRIMER", 4));
    OptionS[3]->setText(T("RECHCIBL", 12));
    OptionS[0]->setText(T("RECHCIBL", 13));
    OptionS[1]->setText(T("RECHCIBL", 14));
    OptionS[2]->setText(T("RECHCIBL", 15));

    OptionS[1]->setEnabled(Nb_Marquees > 0);
    OptionS[2]->setEnabled(Nb_Recherchees > 0);
    // A Mode_Selection outside 0 to 3 falls back to button 0, which keeps the index inside the
    // array.
    OptionS[Mode_Selection >= 0 && Mode_Selection <= 3 ? Mode_Selection : 0]->setChecked(true);
    if (Type_Vue == 1 || Type_Vue == 2) {
        OptionS[3]->setEnabled(true);
        // The radio buttons share one group box, so checking 3 unchecks the button 0 set just
        // above.
        if (Mode_Selection == 0) OptionS[3]->setChecked(true);
    } else {
        OptionS[3]->setEnabled(false);
    }
    Bouton_Definir->setEnabled(Droit_Definir(true));
    Charger_Commun();
}

void Impression::Form_QueryUnload() {
    if (QWidget* principale = platform::forms::mainWindow()) {
        principale->raise();
        principale->activateWindow();
    }
}

QString Impression::Titre() const { return T("IMPRIMER", 1); }

// Passes the model to the designer through Est_Modele_Liste, Type_Modele, Numero_Modele and
// Impression_Amelioree, so all four must be set before it is shown. A list model always switches
// improved printing off; a card model takes it from the check box.
void Impression::Bouton_Definir_Click() {
    if (!Mesurer_Page()) return;
    const bool liste = OptionM[0]->isChecked();
    if (liste) {
        Impression_Amelioree = 0;
        Est_Modele_Liste = -1;
        Type_Modele = 1;
        Numero_Modele = Combo1->currentIndex();
    } else {
        Est_Modele_Liste = 0;
        Type_Modele = 2;
        Numero_Modele = Combo2->currentIndex();
        Impression_Amelioree = Checkgraphique->isChecked() ? -1 : 0;
    }
    {
        // Over a list model the basket window may not come back to the front.
        if (liste) Paniers_Premier_Plan_Permis = false;
        // Declared before the designer, so the designer is destroyed first and the permission
        // comes back even when an exception leaves the block.
        const auto permis = qScopeGuard([liste] {
            if (liste) Paniers_Premier_Plan_Permis = true;
        });
        DefinitionModele designer(this);
        platform::forms::showModal(&designer);
    }
    // Type_Modele was 1 or 2 before the designer ran, so -1 was set meanwhile; the combo boxes
    // then stay as they are.
    if (Type_Modele == -1) return;
    // The model's name may have changed.
    if (Est_Modele_Liste != 0) {
        Lister_Modeles(1, Combo1);
    } else {
        Lister_Modeles(0, Combo2);
    }
}

void Impression::Bouton_Configurer_Click() {
    // The printer set-up can change the page, so it is measured again; this time only
    // Droit_Modifier_Fiches decides, whatever the edition. A cancelled set-up leaves the button
    // alone.
    if (Configurer(0)) Bouton_Definir->setEnabled(Droit_Definir(false));
}

void Impression::Bouton_OK_Click() {
    // Set 3 stands when none of the buttons 0 to 2 is checked, so button 3 itself is not tested.
    int ensemble = 3;
    for (int i = 0; i < 3; ++i) {
        if (OptionS[i]->isChecked()) ensemble = i;
    }
    // Runs while the dialog is still on screen; it is hidden only once Imprimer returns.
    Imprimer(ensemble);
    Form_QueryUnload();
    hide();
    done(QDialog::Accepted);
    platform::forms::doEvents();
}

void Impression::Bouton_Annuler_Click() {
    Form_QueryUnload();
    hide();
    done(QDialog::Rejected);
    platform::forms::doEvents();
}

// QDialog's handler calls reject() on a visible dialog, so closing the window also goes through
// Bouton_Annuler_Click.
void Impression::closeEvent(QCloseEvent* evenement) {
    Form_QueryUnload();
    QDialog::closeEvent(evenement);
}

// Escape arrives here. Bouton_Annuler_Click ends with done(), not reject(), so the two do not call
// each other for ever.
void Impression::reject() { Bouton_Annuler_Click(); }

void MC_IMPRIMER_Click() {
    Paniers_Arriere_Plan();
    if (Mode_Selection >= 3 && Mode_Selection <= 5) {
        // Selections 3, 4 and 5 become baskets 1, 2 and 3; the dialog is created after this so
        // that it finds Panier_Courant set.
        Panier_Courant = Mode_Selection - 2;
        ImprimerPaniers dialogue(platform::forms::mainWindow());
        platform::forms::showModal(&dialogue);
    } else {
        Impression dialogue(platform::forms::mainWindow());
        platform::forms::showModal(&dialogue);
    }
    Paniers_Au_Premier_Plan();
    if (QWidget* principale = platform::forms::mainWindow()) principale->raise();
}
