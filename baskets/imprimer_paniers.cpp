#include "baskets/imprimer_paniers.h"

#include <QKeyEvent>

#include "baskets/paniers.h"
#include "cards/modele.h"
#include "core/settings.h"
#include "mainwindow/langue.h"
#include "mainwindow/sablier.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "printing/impression_dialogue.h"
#include "printing/moteur_impression.h"

namespace {

template <class T>
T* Controle(QWidget* parent, const char* nom, int gauche, int haut, int largeur, int hauteur) {
    return platform::forms::createPlaced<T>(parent, nom, gauche, haut, largeur, hauteur);
}

QString T(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// Digits and control keys (backspace, Enter for the default button) pass.
bool Touche_Chiffre(int code) { return code < 32 || (code >= '0' && code <= '9'); }

}  // namespace

ImprimerPaniers::ImprimerPaniers(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ImprimerPaniers"));
    setModal(true);
    setWindowTitle(QStringLiteral("ORVANTEL"));
    setFixedSize(platform::forms::twipsToPixels(6444), platform::forms::twipsToPixels(3900));

    FrameMode = Controle<QGroupBox>(this, "FrameMode", 168, 288, 2748, 2868);
    OptionM[0] = Controle<QRadioButton>(FrameMode, "OptionM0", 192, 312, 2355, 315);
    Combo1 = Controle<QComboBox>(FrameMode, "Combo1", 192, 672, 2055, 288);
    OptionM[1] = Controle<QRadioButton>(FrameMode, "OptionM1", 192, 1380, 2355, 315);
    Combo2 = Controle<QComboBox>(FrameMode, "Combo2", 192, 1704, 2055, 288);
    Checkgraphique = Controle<QCheckBox>(FrameMode, "Checkgraphique", 168, 2424, 2388, 276);

    FrameParametres = Controle<QGroupBox>(this, "FrameParametres", 3024, 288, 3300, 2868);
    Label1 = Controle<QLabel>(FrameParametres, "Label1", 120, 456, 2052, 252);
    TCopie = Controle<QLineEdit>(FrameParametres, "TCopie", 2208, 384, 735, 285);
    TCopie->setAlignment(Qt::AlignRight);
    Label2 = Controle<QLabel>(FrameParametres, "Label2", 120, 1080, 2052, 252);
    TFrom = Controle<QLineEdit>(FrameParametres, "TFrom", 2208, 1008, 735, 285);
    TFrom->setAlignment(Qt::AlignRight);
    CheckSep = Controle<QCheckBox>(FrameParametres, "CheckSep", 120, 1776, 2388, 252);

    Bouton_OK = Controle<QPushButton>(this, "Bouton_OK", 1908, 3360, 1344, 375);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    Bouton_Configurer = Controle<QPushButton>(this, "Bouton_Configurer", 3438, 3360, 1344, 375);
    Bouton_Annuler = Controle<QPushButton>(this, "Bouton_Annuler", 4968, 3360, 1344, 375);

    for (int i = 0; i < 2; ++i) {
        connect(OptionM[i], &QRadioButton::toggled, this, [this, i](bool coche) {
            if (coche) OptionM_Click(i);
        });
    }
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    Combo1->installEventFilter(this);
    Combo2->installEventFilter(this);
    TCopie->installEventFilter(this);
    TFrom->installEventFilter(this);
    connect(Checkgraphique, &QCheckBox::clicked, this, [this] { Checkgraphique_Click(); });
    connect(Bouton_Configurer, &QPushButton::clicked, this, [this] { Bouton_Configurer_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    Form_Load();
}

void ImprimerPaniers::Form_Load() {
    FrameMode->setTitle(T("IMPRIMER", 3));
    OptionM[0]->setText(T("IMPRIMER", 6));
    OptionM[1]->setText(T("IMPRIMER", 7));
    FrameParametres->setTitle(T("IMPRIMER", 5));
    Label1->setText(T("IMPRIMER", 10));
    Label2->setText(T("IMPRIMER", 11));
    CheckSep->setText(T("IMPRIMER", 12));
    Checkgraphique->setText(T("IMPRIMER", 13));
    Checkgraphique->setVisible(true);
    Bouton_Configurer->setText(T("IMPRIMER", 9));
    Bouton_Annuler->setText(T("COMMUN", 9));

    TCopie->setText(QString::number(Nombre_Copies));
    TFrom->setText(QStringLiteral("1"));
    CheckSep->setChecked(Separer_Pages != 0);
    Lister_Modeles(1, Combo1);
    Lister_Modeles(0, Combo2);
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    Checkgraphique->setChecked(Impression_Amelioree != 0);
    if (Mode_Impression == 0) {
        OptionM[0]->setChecked(true);
    } else if (Mode_Impression == 1) {
        OptionM[1]->setChecked(true);
    }
}

void ImprimerPaniers::Form_Unload() {
    if (decharge_) return;
    decharge_ = true;
    if (QWidget* principale = platform::forms::mainWindow()) {
        principale->raise();
        principale->activateWindow();
    }
}

void ImprimerPaniers::done(int resultat) {
    Form_Unload();
    QDialog::done(resultat);
}

void ImprimerPaniers::OptionM_Click(int index) {
    if (!OptionM[index]->isChecked()) return;
    const QComboBox* liste = index == 0 ? Combo1 : Combo2;
    const int n = Panier_Courant >= 1 && Panier_Courant <= 3 ? Panier_Courant : 1;
    setWindowTitle(QStringLiteral("ORVANTEL - ") +
                   Texte_Langue_Param(QStringLiteral("PANIERS"), 2, T("PANIERS", 39 + n)) +
                   QStringLiteral("  [") + liste->currentText() + QStringLiteral("]"));
}

void ImprimerPaniers::Combo1_GotFocus() { OptionM[0]->setChecked(true); }

void ImprimerPaniers::Combo1_Click() {
    OptionM[0]->setChecked(true);
    OptionM_Click(0);
}

void ImprimerPaniers::Combo2_GotFocus() { OptionM[1]->setChecked(true); }

void ImprimerPaniers::Combo2_Click() {
    OptionM[1]->setChecked(true);
    OptionM_Click(1);
}

void ImprimerPaniers::Checkgraphique_Click() {
    Impression_Amelioree = Checkgraphique->isChecked() ? -1 : 0;
}

bool ImprimerPaniers::TCopie_KeyPress(int code) { return Touche_Chiffre(code); }

bool ImprimerPaniers::TFrom_KeyPress(int code) { return Touche_Chiffre(code); }

void ImprimerPaniers::Bouton_Configurer_Click() {
    // Without a number in the box the printer dialog starts at one copy.
    const int copies = static_cast<int>(Entier_Saisi(TCopie->text(), 16).value_or(1));
    if (const auto choisies = Configurer_Imprimante(copies)) {
        TCopie->setText(QString::number(*choisies));
    }
}

void ImprimerPaniers::Bouton_OK_Click() {
    const bool liste = OptionM[0]->isChecked();
    const int modele = liste ? Combo1->currentIndex() : Combo2->currentIndex();
    if (const auto copies = Entier_Saisi(TCopie->text(), 16)) {
        Nombre_Copies = static_cast<int>(*copies);
    }
    const int premiere = static_cast<int>(Entier_Saisi(TFrom->text(), 32).value_or(0));
    Separer_Pages = CheckSep->isChecked() ? 1 : 0;
    Impression_Amelioree = Checkgraphique->isChecked() ? 1 : 0;
    Mode_Impression = OptionM[1]->isChecked() ? 1 : 0;
    Sablier_On(this);
    platform::forms::doEvents();
    Lancer_Impression(liste ? -1 : 0, modele, 3 + Panier_Courant, premiere);
    Sablier_Off(this);
    accept();
    platform::forms::doEvents();
}

void ImprimerPaniers::Bouton_Annuler_Click() { reject(); }

bool ImprimerPaniers::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::FocusIn) {
        if (objet == Combo1) Combo1_GotFocus();
        if (objet == Combo2) Combo2_GotFocus();
    } else if (evenement->type() == QEvent::KeyPress && (objet == TCopie || objet == TFrom)) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        const int code = touche->text().isEmpty() ? 0 : touche->text().at(0).unicode();
        if (code != 0) {
            const bool passe = objet == TCopie ? TCopie_KeyPress(code) : TFrom_KeyPress(code);
            if (!passe) return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}
