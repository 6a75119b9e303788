/*
 * Edits one text in a small modal window, passing it through the global Texte_Saisie. The
 * constructor ends with Form_Load, which copies the global into the box, so the caller sets it
 * before constructing. OK writes it back; an event filter on the box routes Enter to that same
 * button.
 */
#include "designer/editer_saisie.h"

#include <QKeyEvent>

#include "core/langue.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"

namespace pf = platform::forms;

QString Texte_Saisie;

namespace {

void Placer(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
    w->setGeometry(pf::twipsToPixels(gauche), pf::twipsToPixels(haut), pf::twipsToPixels(largeur),
                   pf::twipsToPixels(hauteur));
}

}  // namespace

EditerSaisie::EditerSaisie(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EditerSaisie"));
    setWindowTitle(QStringLiteral("Saisie du texte"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Closing only hides the window; its owner decides when it is destroyed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(pf::twipsToPixels(6732), pf::twipsToPixels(1380));

    TextSaisie = new QPlainTextEdit(this);
    TextSaisie->setObjectName(QStringLiteral("TextSaisie"));
    // Tab moves on to the buttons instead of typing a tab character.
    TextSaisie->setTabChangesFocus(true);
    // The text box handles Enter itself, so without the filter the default button would not
    // receive it.
    TextSaisie->installEventFilter(this);
    Placer(TextSaisie, 108, 180, 5172, 936);

    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Placer(Command1, 5436, 180, 1188, 372);
    Command2 = new QPushButton(QStringLiteral("Annuler"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Placer(Command2, 5436, 600, 1188, 372);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Form_Load();
}

void EditerSaisie::Form_Load() {
    setWindowTitle(Texte_Langue(QStringLiteral("EDITERSAI"), 1));
    Command2->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    TextSaisie->setPlainText(Texte_Saisie);
}

// The text is stored before accept(), so it is ready when the modal call returns.
void EditerSaisie::Command1_Click() {
    Texte_Saisie = TextSaisie->toPlainText();
    accept();
    pf::doEvents();
}

void EditerSaisie::Command2_Click() {
    reject();
    pf::doEvents();
}

// In the text box Enter confirms the window as its default button does
// elsewhere; Ctrl+Enter types the line break.
bool EditerSaisie::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == TextSaisie && evenement->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        // Key_Return is the main key, Key_Enter the one on the keypad.
        if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
            if (touche->modifiers() & Qt::ControlModifier) {
                TextSaisie->insertPlainText(QStringLiteral("\n"));
            } else {
                Command1->click();
            }
            // Marks the key as handled; otherwise the text box would process it too.
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}
