/*
 * Shows two modal boxes for the scanner: one picks a device from a list, the other sets mode and
 * resolution on an open device. Each constructor fills its controls and preselects the present
 * setting, and Boutons adds the shared OK and cancel buttons. The caller reads Accepte after the
 * box closes; it becomes true only when OK has gone through, so cancel and the close box leave it
 * false.
 */
#include "documents/dialogues_scanner.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/erreur.h"
#include "core/langue.h"
#include "documents/form_acquisition.h"
#include "platform/forms/controls.h"

using platform::forms::createPlaced;

namespace {

constexpr Qt::WindowFlags Cadre_Boite =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Sets the caller's two pointers to buttons owned by the box. Cancel is wired here, but OK is left
// to each box, which has checks to make before it accepts.
void Boutons(QDialog* boite, QPushButton*& ok, QPushButton*& annuler, int haut) {
    ok = createPlaced<QPushButton>(boite, "Bouton_Ok", 1800, haut, 1188, 375);
    ok->setText(QStringLiteral("&OK"));
    ok->setDefault(true);
    annuler = createPlaced<QPushButton>(boite, "Bouton_Annuler", 3120, haut, 1188, 375);
    annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    QObject::connect(annuler, &QPushButton::clicked, boite, &QDialog::reject);
}

}  // namespace

Choix_Scanner::Choix_Scanner(const std::vector<platform::scanner::Device>& devices, QWidget* parent)
    : QDialog(parent, Cadre_Boite), devices_(devices) {
    setObjectName(QStringLiteral("Choix_Scanner"));
    setModal(true);
    setWindowTitle(Texte_Langue(QStringLiteral("ACQUISI"), 44));
    setFixedSize(platform::forms::twipsToPixels(4500), platform::forms::twipsToPixels(2700));
    Liste = createPlaced<QListWidget>(this, "Liste", 120, 120, 4200, 1800);
    for (const auto& d : devices_) {
        // One row is added per device, in order, so row i stands for devices_[i]; sorting the list
        // would break Bouton_Ok_Click.
        Liste->addItem(QStringLiteral("%1 %2 (%3)").arg(d.vendor, d.model, d.name));
        if (d.name == Scanner_Choisi) Liste->setCurrentRow(Liste->count() - 1);
    }
    // No row is current if the remembered scanner is not among the devices; the first is then
    // taken. An empty list stays at -1.
    if (Liste->currentRow() < 0) Liste->setCurrentRow(0);
    Boutons(this, Bouton_Ok, Bouton_Annuler, 2100);
    connect(Bouton_Ok, &QPushButton::clicked, this, [this] { Bouton_Ok_Click(); });
    connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { Bouton_Ok_Click(); });
}

void Choix_Scanner::Bouton_Ok_Click() {
    const int i = Liste->currentRow();
    // With no current row, OK and double-click do nothing and the box stays open.
    if (i < 0 || i >= static_cast<int>(devices_.size())) return;
    Choisi = devices_[static_cast<size_t>(i)].name;
    Accepte = true;
    accept();
}

Options_Scanner::Options_Scanner(platform::scanner::Scanner& scanner, QWidget* parent)
    : QDialog(parent, Cadre_Boite), scanner_(scanner) {
    setObjectName(QStringLiteral("Options_Scanner"));
    setModal(true);
    setWindowTitle(Texte_Langue(QStringLiteral("ACQUISI"), 40));
    setFixedSize(platform::forms::twipsToPixels(4500), platform::forms::twipsToPixels(1800));
    auto* l1 = createPlaced<QLabel>(this, "Label1", 120, 180, 1800, 285);
    l1->setText(Texte_Langue(QStringLiteral("ACQUISI"), 41));
    Mode = createPlaced<QComboBox>(this, "Mode", 2000, 120, 2300, 330);
    Mode->addItems(scanner.modes());
    // A mode that is not in the list changes nothing, so the combo box stays on its first entry.
    Mode->setCurrentText(scanner.mode());
    Mode->setEnabled(Mode->count() > 0);
    auto* l2 = createPlaced<QLabel>(this, "Label2", 120, 660, 1800, 285);
    l2->setText(Texte_Langue(QStringLiteral("ACQUISI"), 42));
    Resolution = createPlaced<QComboBox>(this, "Resolution", 2000, 600, 2300, 330);
    // The number is stored as item data beside its text, so findData and currentData work on
    // integers: 300 is found as 300, not as "300".
    for (int r : scanner.resolutions()) Resolution->addItem(QString::number(r), r);
    const int actuelle = Resolution->findData(scanner.resolution());
    // A present resolution missing from the list gives -1, and the first entry is taken.
    Resolution->setCurrentIndex(actuelle >= 0 ? actuelle : 0);
    Resolution->setEnabled(Resolution->count() > 0);
    Boutons(this, Bouton_Ok, Bouton_Annuler, 1260);
    connect(Bouton_Ok, &QPushButton::clicked, this, [this] { Bouton_Ok_Click(); });
}

void Options_Scanner::Bouton_Ok_Click() {
    try {
        // The mode is sent only if it differs, and before the resolution; if the resolution is
        // then refused, the new mode remains on the device.
        if (Mode->count() > 0 && Mode->currentText() != scanner_.mode())
            scanner_.setMode(Mode->currentText());
        if (Resolution->count() > 0) scanner_.setResolution(Resolution->currentData().toInt());
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        return;
    }
    Accepte = true;
    accept();
}
