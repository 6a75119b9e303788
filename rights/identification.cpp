/*
 * Builds the base dialog that asks for an administrator's name and password, and the Confirmation
 * dialog that has a new password typed again. A derived class supplies Command1_Click and decides
 * there which of the shared answers to use: Confirmer, Nom_Acceptable, Nom_Refuse or
 * Mot_De_Passe_Refuse. The two dialogs talk through globals: Confirmer publishes itself in
 * Formulaire_A_Confirmer, Confirmation reads the password box from there while it is built, and
 * leaves its verdict in Mot_De_Passe_Confirme. Both dialogs end through done, where a flag limits
 * the unload step to one run.
 */
#include "rights/identification.h"

#include <QCloseEvent>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "rights/mot_de_passe.h"

namespace pf = platform::forms;
using pf::createPlaced;
using pf::twipsToPixels;

bool Admin_Poste_Identifie = false;
bool Mot_De_Passe_Confirme = false;
// Non-null only while Confirmer runs; it points to a dialog it does not own.
Dialogue_Identification* Formulaire_A_Confirmer = nullptr;

namespace {

// The password character of the boxes that hide what is typed.
class Style_Diese : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '#';
        return QProxyStyle::styleHint(hint, option, widget, retour);
    }
};

constexpr Qt::WindowFlags kFenetreFixe =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The window's size must be fixed before this call, since half of it is subtracted. A 300 by 200
// window has its rect centre at (149, 99); on an available area centred at (959, 539) it moves to
// (810, 440).
void centrer(QWidget* fenetre) {
    if (QScreen* ecran = fenetre->screen()) {
        fenetre->move(ecran->availableGeometry().center() - fenetre->rect().center());
    }
}

}  // namespace

// QWidget::setStyle does not take ownership, so the style is made a child of the box and dies with
// it. Each box therefore gets its own instance.
void Masquer_Saisie(QLineEdit* boite) {
    auto* style = new Style_Diese;
    style->setParent(boite);
    boite->setStyle(style);
    boite->setEchoMode(QLineEdit::Password);
}

// ---- Dialogue_Identification ----

Dialogue_Identification::Dialogue_Identification(QWidget* parent, const char* nom)
    : QDialog(parent, kFenetreFixe) {
    setObjectName(QString::fromLatin1(nom));
    setModal(true);
    setFixedSize(twipsToPixels(4320), twipsToPixels(2160));

    Image1 = createPlaced<QLabel>(this, "Image1", 120, 240, 960, 960);
    const QPixmap verrou(
        platform::folders::join(platform::folders::programDir(), QStringLiteral("verrou")));
    // A missing or unreadable picture gives a null pixmap; the label then stays empty and the
    // dialog works as usual.
    if (!verrou.isNull()) {
        Image1->setPixmap(
            verrou.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    Label1 = createPlaced<QLabel>(this, "Label1", 1320, 120, 2760, 255);
    admin.add(0, createPlaced<QLineEdit>(this, "admin", 1320, 390, 2760, 315));
    Label2 = createPlaced<QLabel>(this, "Label2", 1320, 780, 2760, 255);
    admin.add(1, createPlaced<QLineEdit>(this, "admin", 1320, 1050, 2760, 315));
    Masquer_Saisie(admin[1]);
    Command1 = createPlaced<QPushButton>(this, "Command1", 1320, 1560, 1290, 405);
    Command1->setText(QStringLiteral("&OK"));
    Command2 = createPlaced<QPushButton>(this, "Command2", 2790, 1560, 1290, 405);
    // Enter in a box is OK, handled by the box itself.
    Command1->setAutoDefault(false);
    // Buttons in a QDialog are auto-default unless told otherwise: Enter would then also press one
    // of them, and Command1_Click could run twice for one key.
    Command2->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    admin.on(&QLineEdit::returnPressed, [this](int) { Command1_Click(); });
    centrer(this);
}

// close() leads through QDialog's close event and reject() to done(), so Form_Unload runs here as
// well.
void Dialogue_Identification::Command2_Click() { close(); }

void Dialogue_Identification::done(int resultat) {
    if (!decharge_) {
        // Set before Form_Unload, so an end reached again from inside it does not unload a second
        // time.
        decharge_ = true;
        Form_Unload();
    }
    QDialog::done(resultat);
}

void Dialogue_Identification::Textes_Communs() {
    Label1->setText(Texte_Langue(QStringLiteral("ADMIN"), 1));
    Label2->setText(Texte_Langue(QStringLiteral("ADMIN"), 2));
    Command2->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
}

bool Dialogue_Identification::Confirmer() {
    // The pointer must be set before Confirmation is built, because its constructor runs
    // Form_Load, which copies the password at once. The inner block destroys Confirmation before
    // the pointer is cleared.
    Formulaire_A_Confirmer = this;
    {
        Confirmation confirmation(this);
        pf::showModal(&confirmation);
    }
    Formulaire_A_Confirmer = nullptr;
    return Mot_De_Passe_Confirme;
}

void Dialogue_Identification::Nom_Refuse() {
    pf::messageBox(Texte_Langue(QStringLiteral("ADMIN"), 7), pf::Buttons::Ok, pf::Icon::None);
    admin[0]->clear();
    admin[1]->clear();
    admin[0]->setFocus();
    Admin_Poste_Identifie = false;
}

// Unlike Nom_Refuse, this keeps the name typed, so only the password has to be entered again.
void Dialogue_Identification::Mot_De_Passe_Refuse() {
    pf::messageBox(Texte_Langue(QStringLiteral("ADMIN"), 6), pf::Buttons::Ok, pf::Icon::None);
    admin[1]->clear();
    Admin_Poste_Identifie = false;
    admin[1]->setFocus();
}

bool Dialogue_Identification::Nom_Acceptable(const QString& nom) {
    // An empty name passes, as it holds no character without a code. On refusal the text is left
    // in place to be corrected, and the caller must stop there.
    if (Texte_Representable(nom)) return true;
    pf::messageBox(Texte_Langue(QStringLiteral("ADMIN"), 22), pf::Buttons::Ok,
                   pf::Icon::Exclamation);
    admin[0]->setFocus();
    return false;
}

// ---- Confirmation ----

Confirmation::Confirmation(QWidget* parent) : QDialog(parent, kFenetreFixe) {
    setObjectName(QStringLiteral("Confirmation"));
    setModal(true);
    setFixedSize(twipsToPixels(5160), twipsToPixels(2400));

    Label1 = createPlaced<QLabel>(this, "Label1", 120, 120, 4920, 495);
    Label1->setWordWrap(true);
    Label2 = createPlaced<QLabel>(this, "Label2", 120, 780, 2520, 255);
    password.add(0, createPlaced<QLineEdit>(this, "password", 2760, 750, 2280, 315));
    Label3 = createPlaced<QLabel>(this, "Label3", 120, 1260, 2520, 255);
    password.add(1, createPlaced<QLineEdit>(this, "password", 2760, 1230, 2280, 315));
    password[0]->setReadOnly(true);
    Masquer_Saisie(password[0]);
    Masquer_Saisie(password[1]);
    Command1 = createPlaced<QPushButton>(this, "Command1", 2280, 1800, 1290, 405);
    Command1->setText(QStringLiteral("&OK"));
    // No box here handles Enter itself, so the default button does it.
    Command1->setDefault(true);
    Command2 = createPlaced<QPushButton>(this, "Command2", 3750, 1800, 1290, 405);
    Command2->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    centrer(this);
    // Must come last: it fills the controls created above.
    Form_Load();
}

void Confirmation::Form_Load() {
    setWindowTitle(Texte_Langue(QStringLiteral("CONFIRM"), 4));
    Label1->setText(Texte_Langue(QStringLiteral("CONFIRM"), 1));
    Label2->setText(Texte_Langue(QStringLiteral("CONFIRM"), 2));
    Label3->setText(Texte_Langue(QStringLiteral("CONFIRM"), 3));
    Command2->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    if (Formulaire_A_Confirmer) {
        password[0]->setText(Formulaire_A_Confirmer->admin[1]->text());
    }
    // The first box is read-only and already filled, so typing starts in the second.
    password[1]->setFocus();
    // Paired with the call in done, which runs once however the dialog ends.
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
}

void Confirmation::done(int resultat) {
    if (!decharge_) {
        decharge_ = true;
        Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    }
    QDialog::done(resultat);
}

void Confirmation::Command1_Click() {
    // The comparison is exact, capitals included, and two empty boxes count as equal. After a
    // mismatch the dialog stays open with only the second box cleared.
    if (password[0]->text() == password[1]->text()) {
        Mot_De_Passe_Confirme = true;
        done(QDialog::Accepted);
        return;
    }
    pf::beep();
    Mot_De_Passe_Confirme = false;
    password[1]->clear();
    password[1]->setFocus();
}

void Confirmation::Command2_Click() {
    Mot_De_Passe_Confirme = false;
    done(QDialog::Rejected);
}

// Escape and the close box end it as Annuler does.
void Confirmation::reject() { Command2_Click(); }

void Confirmation::closeEvent(QCloseEvent* evenement) {
    // A dialog already hidden has given its verdict; without this test a later close event could
    // turn a confirmed password back into a refusal.
    if (isVisible()) Command2_Click();
    evenement->accept();
}
