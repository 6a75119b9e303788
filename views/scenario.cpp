/*
 * Builds the slide-show settings dialog, fills it from the stored settings and writes them back
 * when the user confirms. The constructor creates the controls, puts an event filter on them,
 * connects the signals and then calls Form_Load. Until Sauver_Scenario runs, edits live in the
 * controls and in couleur_, so leaving by Annuler has nothing to undo. Much of the code guards the
 * delay box: keys, focus changes, tab clicks, mnemonics and the final store all lead to
 * Verifier_Temps, and a refusal brings the focus back to the box.
 */
#include "views/scenario.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/regional.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/db.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "platform/texteffects/style.h"
#include "views/plein_ecran.h"

using platform::forms::createPlaced;
using platform::forms::placeInTwips;
using platform::forms::twipsToPixels;

namespace {

const QString SCENARIO = QStringLiteral("SCENARIO");

QString texte(int numero) { return Texte_Langue(SCENARIO, numero); }

// The tab strip's own size, in twips: the dialog is sized around it.
constexpr int kLargeurOnglets = 5520;
// This height includes the row of titles, so each panel gets 3540 - 360 = 3180 twips.
constexpr int kHauteurOnglets = 3540;
constexpr int kHauteurTitresOnglets = 360;
constexpr int kLargeurBouton = 1215;
constexpr int kHauteurBouton = 375;
constexpr int kDelaiMaximal = 300;

// The whole text as a number, in the program's notation or the user's.
std::optional<double> nombre(const QString& texte) {
    // The plain notation is tried first, the regional one only if that fails. "12.5" is read at
    // once, while "12,5" reaches the second attempt and passes where the comma is the decimal
    // sign. Text that neither reading takes whole gives no value.
    const QString t = texte.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok) v = Parametres_Regionaux().toDouble(t, &ok);
    if (!ok) return std::nullopt;
    return v;
}

// Only the value 1 ticks the box; another number from the settings shows it unticked.
void cocher(QCheckBox* boite, int valeur) { boite->setChecked(valeur == 1); }

}  // namespace

QStringList Champs_Utilisateur() {
    QStringList noms;
    for (const platform::db::FieldDef& champ :
         Base_Courante.tableFields(Catalogue_Courant).fields) {
        if (!champ.name.startsWith(QStringLiteral("stock$"))) noms << champ.name;
    }
    return noms;
}

Scenario::Scenario(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Scenario"));
    setModal(true);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QString());
    TabStrip1->addTab(QString());
    TabStrip1->setExpanding(false);

    // The panels are numbered 0 and 1, like the tabs of the strip, whereas onglet_ counts from 1.
    for (int i = 0; i < 2; ++i) {
        auto* panneau = new QFrame(this);
        panneau->setObjectName(QStringLiteral("frametabtrip"));
        panneau->setFrameShape(QFrame::NoFrame);
        frametabtrip.add(i, panneau);
    }
    QFrame* p0 = frametabtrip[0];
    QFrame* p1 = frametabtrip[1];

    Frame1 = createPlaced<QGroupBox>(p0, "Frame1", 120, 60, 5160, 900);
    Ordre.add(0, createPlaced<QRadioButton>(Frame1, "Ordre", 240, 360, 2280, 285));
    Ordre.add(1, createPlaced<QRadioButton>(Frame1, "Ordre", 2640, 360, 2280, 285));
    Frame2 = createPlaced<QGroupBox>(p0, "Frame2", 120, 1080, 5160, 1560);
    enchainement.add(0, createPlaced<QRadioButton>(Frame2, "enchainement", 240, 360, 1800, 285));
    enchainement.add(1, createPlaced<QRadioButton>(Frame2, "enchainement", 240, 720, 1800, 285));
    enchainement.add(2, createPlaced<QRadioButton>(Frame2, "enchainement", 240, 1080, 1800, 285));
    temps = createPlaced<QLineEdit>(Frame2, "temps", 2160, 345, 600, 315);
    temps->setAlignment(Qt::AlignRight);
    Label1 = createPlaced<QLabel>(Frame2, "Label1", 2880, 375, 1800, 255);

    Checkcyclique = createPlaced<QCheckBox>(p1, "Checkcyclique", 120, 120, 2400, 285);
    Checkson = createPlaced<QCheckBox>(p1, "Checkson", 120, 480, 2400, 285);
    CheckNimage = createPlaced<QCheckBox>(p1, "CheckNimage", 120, 840, 2400, 285);
    Pic_scenario = createPlaced<QLabel>(p1, "Pic_scenario", 3000, 120, 615, 615);
    Pic_scenario->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Pic_scenario->setAutoFillBackground(true);
    Pic_scenario->setCursor(Qt::PointingHandCursor);
    Label2 = createPlaced<QLabel>(p1, "Label2", 3735, 300, 1500, 255);
    Optionmessage.add(0, createPlaced<QRadioButton>(p1, "Optionmessage", 120, 1320, 2400, 285));
    Optionmessage.add(1, createPlaced<QRadioButton>(p1, "Optionmessage", 120, 1740, 1560, 285));
    message = createPlaced<QLineEdit>(p1, "message", 1740, 1725, 3480, 315);
    Optionmessage.add(2, createPlaced<QRadioButton>(p1, "Optionmessage", 120, 2160, 1560, 285));
    Combo1 = createPlaced<QComboBox>(p1, "Combo1", 1740, 2145, 3480, 315);
    Combo1->setEditable(true);
    // Typed text is not added to the list, yet it remains the current text, which is what
    // Sauver_Scenario stores.
    Combo1->setInsertPolicy(QComboBox::NoInsert);

    // The buttons are laid out from the right edge, 120 twips apart: droite is 50 + 5520 = 5570,
    // so Annuler starts at 4355, Lancer at 3020 and OK at 1685.
    const int haut_boutons = 50 + kHauteurOnglets + 240;
    const int droite = 50 + kLargeurOnglets;
    Bouton_Annuler = createPlaced<QPushButton>(this, "Bouton_Annuler", droite - kLargeurBouton,
                                               haut_boutons, kLargeurBouton, kHauteurBouton);
    Bouton_Lancer =
        createPlaced<QPushButton>(this, "Bouton_Lancer", droite - 2 * kLargeurBouton - 120,
                                  haut_boutons, kLargeurBouton, kHauteurBouton);
    Bouton_OK = createPlaced<QPushButton>(this, "Bouton_OK", droite - 3 * kLargeurBouton - 240,
                                          haut_boutons, kLargeurBouton, kHauteurBouton);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);

    // Every control: a press or a mnemonic that leaves the delay box is seen
    // before it acts.
    for (QWidget* controle : findChildren<QWidget*>()) controle->installEventFilter(this);

    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // The signal is clicked, which setChecked does not emit. Code that checks an option must
    // therefore call the handler itself, as Form_Load does.
    enchainement.on(&QRadioButton::clicked, [this](int i, bool) { enchainement_Click(i); });
    Optionmessage.on(&QRadioButton::clicked, [this](int i, bool) { OptionMessage_Click(i); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Lancer, &QPushButton::clicked, this, [this] { Bouton_Lancer_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });

    // This must follow the creation of the controls, since it fills them all and uses Combo1 and
    // the two panels.
    Form_Load();
    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
}

Scenario::~Scenario() = default;

void Scenario::Form_Load() {
    onglet_ = 1;
    // Form_QueryUnload makes the opposite call when the dialog closes; keep the two paired.
    Sans_Erreur([] { Paniers_Arriere_Plan(); });

    setWindowTitle(QStringLiteral("ORVANTEL - ") + texte(1));
    TabStrip1->setTabText(0, texte(42));
    TabStrip1->setTabText(1, texte(43));
    Frame1->setTitle(texte(40));
    Ordre[0]->setText(texte(3));
    Ordre[1]->setText(texte(4));
    Frame2->setTitle(texte(41));
    // The three labels are consecutive texts, 6 to 8 here and 26 to 28 for the message options
    // below.
    for (int i = 0; i < 3; ++i) enchainement[i]->setText(texte(6 + i));
    Label1->setText(texte(31));
    Checkcyclique->setText(texte(9));
    Checkson->setText(texte(22));
    CheckNimage->setText(texte(23));
    for (int i = 0; i < 3; ++i) Optionmessage[i]->setText(texte(26 + i));
    Label2->setText(texte(33));
    Bouton_Lancer->setText(texte(24));
    Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));

    temps->setMaxLength(3);
    message->setMaxLength(255);

    // A number no option stands for shows the first option.
    auto option = [](int valeur, int nombre) {
        return valeur >= 0 && valeur < nombre ? valeur : 0;
    };
    // Inside the class, Ordre is the array of buttons and hides the setting of the same name, so
    // the setting needs the leading "::".
    Ordre[option(::Ordre, 2)]->setChecked(true);
    const int mode = option(Enchainement, 3);
    enchainement[mode]->setChecked(true);
    // Enables the delay box in mode 0 and disables it in the others, because setChecked alone runs
    // no handler.
    enchainement_Click(mode);
    // A delay of zero or less is shown as an empty box.
    temps->setText(Timer > 0 ? QString::number(Timer) : QString());

    cocher(Checkcyclique, Cyclique);
    cocher(Checkson, Son);
    cocher(CheckNimage, Nimage);
    Fenetre_Principale* principale = Principale();
    // Without the main window or its sound menu entry, or with that entry disabled, the box is
    // greyed. Its tick is kept, and Sauver_Scenario stores it even then.
    Checkson->setEnabled(principale && principale->Menu(Menu_Principal::MED_SON) &&
                         principale->Menu(Menu_Principal::MED_SON)->menuAction()->isEnabled());

    message->setText(Message);
    Colorer_Pastille(Couleur);
    const int affichage = option(MessageAff, 3);
    Optionmessage[affichage]->setChecked(true);
    OptionMessage_Click(affichage);

    Combo1->clear();
    // A database error is reported here and the dialog still opens, with no fields in the list.
    try {
        Combo1->addItems(Champs_Utilisateur());
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    // The stored field must match with its case. If it is not found, the first field is shown, or
    // nothing when the list is empty; Nchamp itself is untouched until a store with the third
    // option.
    const int trouve = Combo1->findText(Nchamp, Qt::MatchExactly | Qt::MatchCaseSensitive);
    Combo1->setCurrentIndex(trouve >= 0 ? trouve : (Combo1->count() > 0 ? 0 : -1));

    setFixedSize(twipsToPixels(kLargeurOnglets + 200),
                 twipsToPixels(kHauteurOnglets + kHauteurBouton + 800));
    placeInTwips(TabStrip1, 50, 50, kLargeurOnglets, kHauteurTitresOnglets);
    for (int i = 0; i < 2; ++i) {
        placeInTwips(frametabtrip[i], 50, 50 + kHauteurTitresOnglets, kLargeurOnglets,
                     kHauteurOnglets - kHauteurTitresOnglets);
        frametabtrip[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    }
    {
        // The panels are shown and hidden by hand just below, so the strip's signal is held back.
        const QSignalBlocker bloque(TabStrip1);
        TabStrip1->setCurrentIndex(0);
    }
    frametabtrip[1]->hide();
    frametabtrip[0]->show();
    frametabtrip[0]->raise();
}

void Scenario::Form_QueryUnload() {
    // The flag makes the closing work run once. It is set first because Dans_Temps and the focus
    // check in eventFilter also read it: a focus change during closing then raises no delay
    // warning.
    if (decharge_) return;
    decharge_ = true;
    Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

// accept, reject and the close box all end here, which makes it the one place for the closing
// work.
void Scenario::done(int resultat) {
    Form_QueryUnload();
    QDialog::done(resultat);
}

void Scenario::TabStrip1_Click() {
    const int choisi = TabStrip1->currentIndex() + 1;
    // Nothing to do when the strip reports the tab already shown. When the delay is refused below,
    // the strip has already moved but the panels have not, and Rendre_Focus_Temps moves the strip
    // back.
    if (choisi == onglet_) return;
    // Leaving the first tab leaves the delay box.
    if (Dans_Temps() && !Verifier_Temps()) {
        Rendre_Focus_Temps();
        return;
    }
    for (int i : frametabtrip.indexes()) frametabtrip[i]->hide();
    frametabtrip[choisi - 1]->show();
    onglet_ = choisi;
}

void Scenario::enchainement_Click(int index) {
    // Only option 0 uses the delay. Disabling the box also switches off its checks, which all ask
    // whether it is enabled.
    temps->setEnabled(index == 0);
    if (temps->isEnabled()) temps->setFocus();
}

// Lets through digits and control codes below 32, such as Backspace. Enter checks the delay at
// once, and Escape puts the stored one back; both are swallowed, so neither reaches the dialog's
// default button or closes it. Pasted text is not filtered by character here, so Verifier_Temps
// must still cope with anything.
bool Scenario::temps_KeyPress(QChar touche) {
    const ushort code = touche.unicode();
    if (code == 13) {
        Verifier_Temps();
        return false;
    }
    if (code == 27) {
        temps->setText(Timer > 0 ? QString::number(Timer) : QString());
        return false;
    }
    return code < 32 || (code >= '0' && code <= '9');
}

void Scenario::temps_LostFocus() {
    if (!Verifier_Temps()) Rendre_Focus_Temps();
}

bool Scenario::Dans_Temps() const {
    // This is the dialog's own focusWidget, which still names the box while another window is
    // active.
    return !decharge_ && temps->isEnabled() && focusWidget() == temps;
}

void Scenario::Rendre_Focus_Temps() {
    {
        // Without the blocker, moving the strip would call TabStrip1_Click again in the middle of
        // a refusal. The panel is brought back before the focus because a hidden box cannot take
        // it.
        const QSignalBlocker bloque(TabStrip1);
        TabStrip1->setCurrentIndex(0);
    }
    if (onglet_ != 1) {
        frametabtrip[1]->hide();
        frametabtrip[0]->show();
        onglet_ = 1;
    }
    temps->setFocus();
}

bool Scenario::Verifier_Temps() {
    const std::optional<double> v = nombre(temps->text());
    // The value is rounded before the range test, so "300" passes while "0" and "301" bring up the
    // warning. Text that is no number, or that the rounding gives no result for, is refused too.
    const std::optional<int> secondes = v ? Arrondi_Entier16(*v) : std::nullopt;
    if (secondes && *secondes >= 1 && *secondes <= kDelaiMaximal) return true;
    platform::forms::messageBox(texte(32), platform::forms::Buttons::Ok,
                                platform::forms::Icon::Exclamation);
    return false;
}

// Entering the box selects its option. This cannot loop with OptionMessage_Click, which moves the
// focus the other way, because setChecked emits no clicked signal.
void Scenario::message_GotFocus() { Optionmessage[1]->setChecked(true); }

void Scenario::Combo1_GotFocus() { Optionmessage[2]->setChecked(true); }

void Scenario::OptionMessage_Click(int index) {
    if (index == 1) message->setFocus();
}

// Enter is swallowed so that it does not press OK, and Escape restores the stored message instead
// of closing the dialog.
bool Scenario::message_KeyPress(QChar touche) {
    if (touche.unicode() == 13) return false;
    if (touche.unicode() == 27) {
        message->setText(Message);
        return false;
    }
    return true;
}

void Scenario::Pic_scenario_Click() {
    const std::optional<QColor> choisie = platform::forms::showColor(
        platform::texteffects::toQColor(couleur_), QStringLiteral("ORVANTEL"));
    // Without a choice the swatch keeps its colour. A new one goes only into couleur_ until the
    // settings are stored.
    if (choisie) Colorer_Pastille(platform::texteffects::fromQColor(*choisie));
}

bool Scenario::Sauver_Scenario() {
    // The check comes before the first assignment, so a refusal leaves every setting as it was. In
    // the other two modes the box is disabled and its content is not checked.
    if (temps->isEnabled() && !Verifier_Temps()) {
        Rendre_Focus_Temps();
        return false;
    }
    // With no option checked, Option_Choisie gives -1, which is stored as 0.
    Sans_Erreur([this] { ::Ordre = std::max(Option_Choisie(Ordre), 0); });
    Sans_Erreur([this] { Enchainement = std::max(Option_Choisie(enchainement), 0); });
    // The delay is stored in every mode; where the rounding gives nothing it becomes 0, which
    // Form_Load shows as an empty box.
    Sans_Erreur([this] { Timer = Arrondi_Entier16(Valeur_Numerique(temps->text())).value_or(0); });
    Cyclique = Checkcyclique->isChecked() ? 1 : 0;
    Son = Checkson->isChecked() ? 1 : 0;
    Nimage = CheckNimage->isChecked() ? 1 : 0;
    Couleur = couleur_;
    // Only the chosen option's own text is stored: Message and Nchamp keep their former values
    // when another option is checked.
    if (Optionmessage[0]->isChecked()) {
        MessageAff = 0;
    } else if (Optionmessage[1]->isChecked()) {
        MessageAff = 1;
        Message = message->text().trimmed();
    } else {
        MessageAff = 2;
        // The list is editable, so this may be a typed name that matches no field.
        Nchamp = Combo1->currentText();
    }
    return true;
}

void Scenario::Bouton_OK_Click() {
    // After a refusal the dialog stays open, with the focus in the delay box.
    if (!Sauver_Scenario()) return;
    accept();
    platform::forms::doEvents();
}

void Scenario::Bouton_Lancer_Click() {
    if (!Sauver_Scenario()) return;
    accept();
    // The mode is set before the window is built, as the full-screen window expects. The inner
    // block destroys that window before the main one is raised.
    Mode_Plein_Ecran = QStringLiteral("SCENARIO");
    {
        PleinEcran ecran;
        platform::forms::showModal(&ecran);
    }
    if (QWidget* principale = platform::forms::mainWindow()) {
        principale->raise();
        principale->activateWindow();
    }
}

void Scenario::Bouton_Annuler_Click() {
    reject();
    platform::forms::doEvents();
}

void Scenario::Colorer_Pastille(int couleur) {
    // couleur_ and the swatch change together here, so what is stored is what is shown. The label
    // paints this colour because its background is filled automatically.
    couleur_ = couleur;
    QPalette p = Pic_scenario->palette();
    p.setColor(QPalette::Window, platform::texteffects::toQColor(couleur));
    Pic_scenario->setPalette(p);
}

int Scenario::Option_Choisie(const platform::forms::ControlArray<QRadioButton>& options) {
    for (int i : options.indexes()) {
        if (options[i]->isChecked()) return i;
    }
    return -1;
}

bool Scenario::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type genre = evenement->type();
    if (genre == QEvent::KeyPress && (objet == temps || objet == message)) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        QChar c;
        // Both Enter keys become 13 and Escape 27, the codes the key handlers test; for other keys
        // the first character of the text is used.
        if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
            c = QChar(13);
        } else if (touche->key() == Qt::Key_Escape) {
            c = QChar(27);
        } else if (!touche->text().isEmpty()) {
            c = touche->text().at(0);
        } else {
            return false;  // arrows, Delete: no character
        }
        const bool passe = objet == temps ? temps_KeyPress(c) : message_KeyPress(c);
        // The senses are opposite: the handlers return true to let a key through, the filter
        // returns true to stop it.
        return !passe;
    }
    if (genre == QEvent::FocusIn) {
        if (objet == message) message_GotFocus();
        // In an editable list the inner line edit may be what receives the focus, so both objects
        // are tested.
        if (objet == Combo1 || (Combo1->lineEdit() && objet == Combo1->lineEdit())) {
            Combo1_GotFocus();
        }
    }
    if (genre == QEvent::FocusOut && objet == temps && !decharge_ && temps->isEnabled()) {
        // Any move to another control of the dialog checks the delay; not
        // another window coming up (the warning itself).
        const auto raison = static_cast<QFocusEvent*>(evenement)->reason();
        if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason) {
            // The new focus holder is read before the check, since the warning and the return to
            // the box both change it.
            QWidget* suivant = QApplication::focusWidget();
            temps_LostFocus();
            // The press that moved the focus does nothing once the focus is
            // back in the box: no option chosen, no button pressed.
            refus_ = (raison == Qt::MouseFocusReason && focusWidget() == temps) ? suivant : nullptr;
        }
    }
    // Qt moves the focus before it delivers the press, so the refusal is already known here. The
    // press is dropped if it lands on the remembered control or one of its children, and refus_ is
    // cleared so that the next press works.
    if ((genre == QEvent::MouseButtonPress || genre == QEvent::MouseButtonDblClick) && refus_) {
        auto* cible = qobject_cast<QWidget*>(objet);
        if (cible && (cible == refus_ || refus_->isAncestorOf(cible))) {
            refus_ = nullptr;
            return true;
        }
    }
    // A mnemonic acts at once: the box is checked before, and a refused
    // delay keeps the focus and the mnemonic does nothing.
    if (genre == QEvent::Shortcut && objet != temps && Dans_Temps() && !Verifier_Temps()) {
        Rendre_Focus_Temps();
        return true;
    }
    // A label has no clicked signal, so the release of the button opens the colour choice.
    if (genre == QEvent::MouseButtonRelease && objet == Pic_scenario) {
        Pic_scenario_Click();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}
