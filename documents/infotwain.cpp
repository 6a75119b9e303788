/*
 * Builds a small modal dialog of fixed size with a wrapped text, a tick box and a default OK
 * button, its texts taken from the language table. The choice is stored only when OK is clicked,
 * in the global InfoTwain, which is not read here.
 */
#include "documents/infotwain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/langue.h"
#include "core/settings.h"
#include "platform/forms/controls.h"

using platform::forms::createPlaced;

infotwain::infotwain(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("infotwain"));
    setModal(true);
    setFixedSize(platform::forms::twipsToPixels(5340), platform::forms::twipsToPixels(2508));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    Label1 = createPlaced<QLabel>(this, "Label1", 120, 120, 5100, 1320);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setText(Texte_Langue(QStringLiteral("INFOTWAIN"), 1));
    Check1 = createPlaced<QCheckBox>(this, "Check1", 240, 1560, 3480, 285);
    Check1->setText(Texte_Langue(QStringLiteral("INFOTWAIN"), 2));
    Bouton_OK = createPlaced<QPushButton>(this, "Bouton_OK", 3960, 1500, 1215, 405);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    // Centred on the area left free by taskbars; without a screen the window system places the
    // dialog.
    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
}

void infotwain::Bouton_OK_Click() {
    // The setting is the reverse of the box: ticked stores false, unticked stores true.
    InfoTwain = !Check1->isChecked();
    accept();
}
