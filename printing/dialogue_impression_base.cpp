/*
 * Keeps a print form in step with the global print settings: Charger_Commun copies them into the
 * controls, and Imprimer reads the controls back before starting the job. The constructor creates
 * and connects the controls but leaves most texts and the model lists to Charger_Commun. Each list
 * belongs to one radio button; focusing the list or choosing in it checks that button, and the
 * window title follows. List focus and number-box keys arrive through eventFilter.
 */
#include "printing/dialogue_impression_base.h"

#include <QKeyEvent>

#include "cards/modele.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/settings.h"
#include "platform/forms/application.h"
#include "platform/forms/twips.h"
#include "printing/impression_dialogue.h"
#include "printing/moteur_impression.h"

QString Base_Dialogue_Impression::T(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

Base_Dialogue_Impression::Base_Dialogue_Impression(QWidget* parent, const QString& nom,
                                                   const Disposition& d)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(nom);
    setModal(true);
    setWindowTitle(QStringLiteral("ORVANTEL"));
    setFixedSize(platform::forms::twipsToPixels(6444), platform::forms::twipsToPixels(d.Hauteur));

    FrameMode = Controle<QGroupBox>(this, "FrameMode", 168, 288, 2748, d.Hauteur_Mode);
    OptionM[0] = Controle<QRadioButton>(FrameMode, "OptionM0", 192, 312, 2355, 315);
    Combo1 = Controle<QComboBox>(FrameMode, "Combo1", 192, 672, 2055, 288);
    OptionM[1] = Controle<QRadioButton>(FrameMode, "OptionM1", 192, 1380, 2355, 315);
    Combo2 = Controle<QComboBox>(FrameMode, "Combo2", 192, 1704, 2055, 288);
    Checkgraphique =
        Controle<QCheckBox>(FrameMode, "Checkgraphique", 168, d.Haut_Graphique, 2388, 276);

    FrameParametres = Controle<QGroupBox>(this, "FrameParametres", 3024, d.Haut_Parametres, 3300,
                                          d.Hauteur_Parametres);
    Label1 = Controle<QLabel>(FrameParametres, "Label1", 120, d.Haut_Label1, 2052, 252);
    TCopie = Controle<QLineEdit>(FrameParametres, "TCopie", 2208, d.Haut_TCopie, 735, 285);
    TCopie->setAlignment(Qt::AlignRight);
    Label2 = Controle<QLabel>(FrameParametres, "Label2", 120, d.Haut_Label2, 2052, 252);
    TFrom = Controle<QLineEdit>(FrameParametres, "TFrom", 2208, d.Haut_TFrom, 735, 285);
    TFrom->setAlignment(Qt::AlignRight);
    CheckSep = Controle<QCheckBox>(FrameParametres, "CheckSep", 120, d.Haut_CheckSep, 2388, 252);

    Bouton_OK = Controle<QPushButton>(this, "Bouton_OK", 1908, d.Haut_OK, 1344, 375);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    Bouton_Configurer =
        Controle<QPushButton>(this, "Bouton_Configurer", 3438, d.Haut_Boutons, 1344, 375);
    Bouton_Annuler = Controle<QPushButton>(this, "Bouton_Annuler", 4968, d.Haut_Boutons, 1344, 375);

    for (int i = 0; i < 2; ++i) {
        // Switching buttons toggles both, one off and one on; only the one turned on updates the
        // title.
        connect(OptionM[i], &QRadioButton::toggled, this, [this, i](bool coche) {
            if (coche) OptionM_Click(i);
        });
    }
    // The activated signal comes from a user's choice, not from code, so filling the lists does
    // not change the selected mode.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    Combo1->installEventFilter(this);
    Combo2->installEventFilter(this);
    TCopie->installEventFilter(this);
    TFrom->installEventFilter(this);
    // The clicked signal is not sent by setChecked, so loading the box in Charger_Commun does not
    // write the setting back.
    connect(Checkgraphique, &QCheckBox::clicked, this, [this] { Checkgraphique_Click(); });
    connect(Bouton_Configurer, &QPushButton::clicked, this, [this] { Bouton_Configurer_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
}

void Base_Dialogue_Impression::Charger_Commun() {
    FrameMode->setTitle(T("IMPRIMER", 3));
    OptionM[0]->setText(T("IMPRIMER", 6));
    OptionM[1]->setText(T("IMPRIMER", 7));
    Checkgraphique->setText(T("IMPRIMER", 13));
    FrameParametres->setTitle(T("IMPRIMER", 5));
    Label1->setText(T("IMPRIMER", 10));
    Label2->setText(T("IMPRIMER", 11));
    CheckSep->setText(T("IMPRIMER", 12));
    Bouton_Configurer->setText(T("IMPRIMER", 9));
    Bouton_Annuler->setText(T("COMMUN", 9));

    TCopie->setText(QString::number(Nombre_Copies));
    TFrom->setText(QStringLiteral("1"));
    CheckSep->setChecked(Separer_Pages != 0);
    Checkgraphique->setChecked(Impression_Amelioree != 0);
    // The lists come before the radio buttons because checking a button runs OptionM_Click, which
    // puts the list's current text in the title.
    Lister_Modeles(1, Combo1);
    Lister_Modeles(0, Combo2);
    // A value other than 0 or 1 checks neither button here.
    if (Mode_Impression == 0) {
        OptionM[0]->setChecked(true);
    } else if (Mode_Impression == 1) {
        OptionM[1]->setChecked(true);
    }
}

void Base_Dialogue_Impression::OptionM_Click(int index) {
    // Keeps the title on the active mode when this is called for a button that is not checked.
    if (!OptionM[index]->isChecked()) return;
    const QComboBox* liste = index == 0 ? Combo1 : Combo2;
    // If Titre() gives Print and the model is Simple, the title ends with Print, two spaces and
    // [Simple].
    setWindowTitle(QStringLiteral("ORVANTEL - ") + Titre() + QStringLiteral("  [") +
                   liste->currentText() + QStringLiteral("]"));
}

// Focus alone is enough: tabbing into the list changes what OK will print.
void Base_Dialogue_Impression::Combo1_GotFocus() { OptionM[0]->setChecked(true); }

void Base_Dialogue_Impression::Combo1_Click() {
    OptionM[0]->setChecked(true);
    // Needed when the button was already checked: setChecked then sends no signal, and the title
    // would keep the previous model's name.
    OptionM_Click(0);
}

void Base_Dialogue_Impression::Combo2_GotFocus() { OptionM[1]->setChecked(true); }

void Base_Dialogue_Impression::Combo2_Click() {
    OptionM[1]->setChecked(true);
    // Called directly for the same reason as in Combo1_Click.
    OptionM_Click(1);
}

void Base_Dialogue_Impression::Checkgraphique_Click() {
    // Stored at the click, without waiting for OK. The -1 here and the 1 in Imprimer both count as
    // on, since Charger_Commun compares with 0.
    Impression_Amelioree = Checkgraphique->isChecked() ? -1 : 0;
}

bool Base_Dialogue_Impression::TCopie_KeyPress(int code) { return Touche_Chiffre(code); }

bool Base_Dialogue_Impression::TFrom_KeyPress(int code) { return Touche_Chiffre(code); }

// Digits and control keys pass; Enter as the dialog has it.
bool Base_Dialogue_Impression::Touche_Chiffre(int code) const {
    if (code == 13) return Entree_Admise();
    // Backspace (8) passes as a control code and 5 (53) as a digit; a minus sign (45) or a point
    // (46) is refused.
    return code < 32 || (code >= '0' && code <= '9');
}

bool Base_Dialogue_Impression::Configurer(int defaut) {
    const int copies = static_cast<int>(Entier_Saisi(TCopie->text(), 16).value_or(defaut));
    const auto choisies = Configurer_Imprimante(copies);
    // On cancel the copies box keeps its text.
    if (!choisies) return false;
    TCopie->setText(QString::number(*choisies));
    return true;
}

void Base_Dialogue_Impression::Imprimer(int ensemble) {
    const bool liste = OptionM[0]->isChecked();
    // The model is passed as its position in the list, so the order of the list matters; the index
    // is -1 when nothing is selected.
    const int modele = liste ? Combo1->currentIndex() : Combo2->currentIndex();
    // Text that is not a number leaves Nombre_Copies as it was, whereas an unreadable first page
    // becomes 0.
    if (const auto copies = Entier_Saisi(TCopie->text(), 16)) {
        Nombre_Copies = static_cast<int>(*copies);
    }
    const int premiere = static_cast<int>(Entier_Saisi(TFrom->text(), 32).value_or(0));
    // These settings must be stored before Lancer_Impression, whose arguments carry only the mode,
    // the model, the set and the first page.
    Separer_Pages = CheckSep->isChecked() ? 1 : 0;
    Impression_Amelioree = Checkgraphique->isChecked() ? 1 : 0;
    Mode_Impression = OptionM[1]->isChecked() ? 1 : 0;
    Sablier_On(this);
    // Lets pending repaints happen before the job occupies the thread.
    platform::forms::doEvents();
    Lancer_Impression(liste ? -1 : 0, modele, ensemble, premiere);
    Sablier_Off(this);
}

bool Base_Dialogue_Impression::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::FocusIn) {
        if (objet == Combo1) Combo1_GotFocus();
        if (objet == Combo2) Combo2_GotFocus();
    } else if (evenement->type() == QEvent::KeyPress && (objet == TCopie || objet == TFrom)) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        // Keys that produce no text, such as the arrows, give 0 and skip the digit check.
        int code = touche->text().isEmpty() ? 0 : touche->text().at(0).unicode();
        // Gives the main and keypad Enter keys the same code, the one Touche_Chiffre tests.
        if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) code = 13;
        if (code != 0) {
            const bool passe = objet == TCopie ? TCopie_KeyPress(code) : TFrom_KeyPress(code);
            // Returning true swallows the key, so the box never receives it.
            if (!passe) return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}
