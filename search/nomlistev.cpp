/*
 * Asks for a list name and hands it to the caller through the global Liste_Choisie, with the
 * dialog's result telling whether it was accepted.
 */
#include "search/nomlistev.h"

#include "core/langue.h"
#include "platform/forms/controls.h"
#include "search/listes_valeurs.h"

using platform::forms::createPlaced;

NomListeV::NomListeV(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("NomListeV"));
    setModal(true);
    setFixedSize(platform::forms::twipsToPixels(3744), platform::forms::twipsToPixels(1572));
    // One line above the box, ending where the box begins.
    Label1 = createPlaced<QLabel>(this, "Label1", 300, 312, 2760, 240);
    NomListe = createPlaced<QLineEdit>(this, "NomListe", 300, 552, 3252, 300);
    Bouton_ok = createPlaced<QPushButton>(this, "Bouton_ok", 1104, 1140, 1188, 372);
    Bouton_ok->setText(QStringLiteral("&Ok"));
    // As the default button it also answers Enter typed in NomListe.
    Bouton_ok->setDefault(true);
    Bouton_annuler = createPlaced<QPushButton>(this, "Bouton_annuler", 2400, 1140, 1188, 372);
    connect(Bouton_ok, &QPushButton::clicked, this, [this] { Bouton_ok_Click(); });
    connect(Bouton_annuler, &QPushButton::clicked, this, [this] { Bouton_annuler_Click(); });
    Form_Load();
}

void NomListeV::Form_Load() {
    setWindowTitle(Texte_Langue(QStringLiteral("LISTEVAL"), 1));
    Label1->setText(Texte_Langue(QStringLiteral("LISTEVAL"), 2));
    Bouton_annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
}

void NomListeV::Bouton_ok_Click() {
    // An empty box leaves Liste_Choisie empty, just as Bouton_annuler_Click does; the accepted
    // result is then what tells the two apart.
    Liste_Choisie = NomListe->text();
    accept();
}

// Escape calls reject directly, without this handler, and so leaves Liste_Choisie as it was.
void NomListeV::Bouton_annuler_Click() {
    Liste_Choisie.clear();
    reject();
}
