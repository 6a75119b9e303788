#include "printing/impression_dialogue.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPrinter>
#include <limits>

#include "baskets/imprimer_paniers.h"
#include "baskets/paniers.h"
#include "baskets/plan_paniers.h"
#include "cards/droit_modification.h"
#include "cards/modele.h"
#include "core/session.h"
#include "core/settings.h"
#include "designer/definition_modele.h"
#include "designer/entree_designer.h"
#include "mainwindow/langue.h"
#include "mainwindow/sablier.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "platform/forms/twips.h"
#include "printing/moteur_impression.h"

namespace {

template <class T>
T* Controle(QWidget* parent, const char* nom, int gauche, int haut, int largeur, int hauteur) {
    return platform::forms::createPlaced<T>(parent, nom, gauche, haut, largeur, hauteur);
}

QString T(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// Enter is dropped, digits pass, any other character too; control keys pass.
bool Touche_Chiffre(int code) {
    if (code == 13) return false;
    if (code >= '0' && code <= '9') return true;
    return code < 32;
}

bool Droit_Definir(bool avec_edition) {
    return Mesurer_Page() && ((avec_edition && !Edition_Pro) || Droit_Modifier_Fiches());
}

}  // namespace

std::optional<qint64> Entier_Saisi(const QString& texte, int bits) {
    bool ok = false;
    const qint64 v = texte.trimmed().toLongLong(&ok);
    const qint64 limite = qint64(1) << (bits - 1);
    if (!ok || v < -limite || v >= limite) return std::nullopt;
    return v;
}

std::optional<int> Configurer_Imprimante(int copies) {
    QPrinter& reglages = platform::forms::printer().settings();
    if (copies > 0) reglages.setCopyCount(copies);
    reglages.setPrintRange(QPrinter::AllPages);
    if (!platform::forms::showPrinter(reglages,
                                      QStringLiteral("ORVANTEL - ") + T("IMPRIMER", 18))) {
        return std::nullopt;
    }
    return reglages.copyCount();
}

Impression::Impression(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Impression"));
    setModal(true);
    setWindowTitle(QStringLiteral("ORVANTEL"));
    setFixedSize(platform::forms::twipsToPixels(6444), platform::forms::twipsToPixels(4332));

    FrameMode = Controle<QGroupBox>(this, "FrameMode", 168, 288, 2748, 3300);
    OptionM[0] = Controle<QRadioButton>(FrameMode, "OptionM0", 192, 312, 2355, 315);
    Combo1 = Controle<QComboBox>(FrameMode, "Combo1", 192, 672, 2055, 288);
    OptionM[1] = Controle<QRadioButton>(FrameMode, "OptionM1", 192, 1380, 2355, 315);
    Combo2 = Controle<QComboBox>(FrameMode, "Combo2", 192, 1704, 2055, 288);
    Bouton_Definir = Controle<QPushButton>(FrameMode, "Bouton_Definir", 156, 2424, 2388, 348);
    Checkgraphique = Controle<QCheckBox>(FrameMode, "Checkgraphique", 168, 2928, 2388, 276);

    FrameEnsemble = Controle<QGroupBox>(this, "FrameEnsemble", 3024, 288, 3300, 1452);
    OptionS[3] = Controle<QRadioButton>(FrameEnsemble, "OptionS3", 90, 270, 3015, 285);
    OptionS[0] = Controle<QRadioButton>(FrameEnsemble, "OptionS0", 90, 555, 3015, 285);
    OptionS[1] = Controle<QRadioButton>(FrameEnsemble, "OptionS1", 90, 825, 3015, 285);
    OptionS[2] = Controle<QRadioButton>(FrameEnsemble, "OptionS2", 90, 1110, 3015, 285);

    FrameParametres = Controle<QGroupBox>(this, "FrameParametres", 3024, 1872, 3300, 1716);
    Label1 = Controle<QLabel>(FrameParametres, "Label1", 120, 336, 2052, 252);
    TCopie = Controle<QLineEdit>(FrameParametres, "TCopie", 2208, 264, 735, 285);
    TCopie->setAlignment(Qt::AlignRight);
    Label2 = Controle<QLabel>(FrameParametres, "Label2", 120, 720, 2052, 252);
    TFrom = Controle<QLineEdit>(FrameParametres, "TFrom", 2208, 672, 735, 285);
    TFrom->setAlignment(Qt::AlignRight);
    CheckSep = Controle<QCheckBox>(FrameParametres, "CheckSep", 120, 1296, 2388, 252);

    Bouton_OK = Controle<QPushButton>(this, "Bouton_OK", 1908, 3828, 1344, 375);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    Bouton_Configurer = Controle<QPushButton>(this, "Bouton_Configurer", 3438, 3816, 1344, 375);
    Bouton_Annuler = Controle<QPushButton>(this, "Bouton_Annuler", 4968, 3816, 1344, 375);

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
    connect(Bouton_Definir, &QPushButton::clicked, this, [this] { Bouton_Definir_Click(); });
    connect(Bouton_Configurer, &QPushButton::clicked, this, [this] { Bouton_Configurer_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    Form_Load();
}

void Impression::Form_Load() {
    FrameMode->setTitle(T("IMPRIMER", 3));
    OptionM[0]->setText(T("IMPRIMER", 6));
    OptionM[1]->setText(T("IMPRIMER", 7));
    Bouton_Definir->setText(T("IMPRIMER", 8));
    Checkgraphique->setText(T("IMPRIMER", 13));
    FrameEnsemble->setTitle(T("IMPRIMER", 4));
    OptionS[3]->setText(T("RECHCIBL", 12));
    OptionS[0]->setText(T("RECHCIBL", 13));
    OptionS[1]->setText(T("RECHCIBL", 14));
    OptionS[2]->setText(T("RECHCIBL", 15));
    FrameParametres->setTitle(T("IMPRIMER", 5));
    Label1->setText(T("IMPRIMER", 10));
    Label2->setText(T("IMPRIMER", 11));
    CheckSep->setText(T("IMPRIMER", 12));
    Bouton_Configurer->setText(T("IMPRIMER", 9));
    Bouton_Annuler->setText(T("COMMUN", 9));

    OptionS[1]->setEnabled(Nb_Marquees > 0);
    OptionS[2]->setEnabled(Nb_Recherchees > 0);
    OptionS[Mode_Selection >= 0 && Mode_Selection <= 3 ? Mode_Selection : 0]->setChecked(true);
    if (Type_Vue == 1 || Type_Vue == 2) {
        OptionS[3]->setEnabled(true);
        if (Mode_Selection == 0) OptionS[3]->setChecked(true);
    } else {
        OptionS[3]->setEnabled(false);
    }

    TCopie->setText(QString::number(Nombre_Copies));
    TFrom->setText(QStringLiteral("1"));
    CheckSep->setChecked(Separer_Pages != 0);
    Checkgraphique->setChecked(Impression_Amelioree != 0);
    Bouton_Definir->setEnabled(Droit_Definir(true));

    Lister_Modeles(1, Combo1);
    Lister_Modeles(0, Combo2);
    if (Mode_Impression == 0) {
        OptionM[0]->setChecked(true);
    } else if (Mode_Impression == 1) {
        OptionM[1]->setChecked(true);
    }
}

void Impression::Form_QueryUnload() {
    if (QWidget* principale = platform::forms::mainWindow()) {
        principale->raise();
        principale->activateWindow();
    }
}

void Impression::OptionM_Click(int index) {
    if (!OptionM[index]->isChecked()) return;
    const QComboBox* liste = index == 0 ? Combo1 : Combo2;
    setWindowTitle(QStringLiteral("ORVANTEL - ") + T("IMPRIMER", 1) + QStringLiteral("  [") +
                   liste->currentText() + QStringLiteral("]"));
}

void Impression::Combo1_GotFocus() { OptionM[0]->setChecked(true); }

void Impression::Combo1_Click() {
    OptionM[0]->setChecked(true);
    OptionM_Click(0);
}

void Impression::Combo2_GotFocus() { OptionM[1]->setChecked(true); }

void Impression::Combo2_Click() {
    OptionM[1]->setChecked(true);
    OptionM_Click(1);
}

void Impression::Checkgraphique_Click() {
    Impression_Amelioree = Checkgraphique->isChecked() ? -1 : 0;
}

bool Impression::TCopie_KeyPress(int code) { return Touche_Chiffre(code); }

bool Impression::TFrom_KeyPress(int code) { return Touche_Chiffre(code); }

void Impression::Bouton_Definir_Click() {
    if (!Mesurer_Page()) return;
    if (OptionM[0]->isChecked()) {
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
        DefinitionModele designer(this);
        platform::forms::showModal(&designer);
    }
    if (Type_Modele == -1) return;
    // The model's name may have changed.
    if (Est_Modele_Liste != 0) {
        Lister_Modeles(1, Combo1);
    } else {
        Lister_Modeles(0, Combo2);
    }
}

void Impression::Bouton_Configurer_Click() {
    const auto copies =
        Configurer_Imprimante(static_cast<int>(Entier_Saisi(TCopie->text(), 16).value_or(0)));
    if (!copies) return;
    TCopie->setText(QString::number(*copies));
    Bouton_Definir->setEnabled(Droit_Definir(false));
}

void Impression::Bouton_OK_Click() {
    const int modele = OptionM[0]->isChecked() ? Combo1->currentIndex() : Combo2->currentIndex();
    int ensemble = 3;
    for (int i = 0; i < 3; ++i) {
        if (OptionS[i]->isChecked()) ensemble = i;
    }
    if (const auto copies = Entier_Saisi(TCopie->text(), 16))
        Nombre_Copies = static_cast<int>(*copies);
    const int premiere = static_cast<int>(Entier_Saisi(TFrom->text(), 32).value_or(0));
    Separer_Pages = CheckSep->isChecked() ? 1 : 0;
    Impression_Amelioree = Checkgraphique->isChecked() ? 1 : 0;
    Mode_Impression = OptionM[1]->isChecked() ? 1 : 0;
    Sablier_On(this);
    platform::forms::doEvents();
    Lancer_Impression(OptionM[0]->isChecked() ? -1 : 0, modele, ensemble, premiere);
    Sablier_Off(this);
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

bool Impression::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::FocusIn) {
        if (objet == Combo1) Combo1_GotFocus();
        if (objet == Combo2) Combo2_GotFocus();
    } else if (evenement->type() == QEvent::KeyPress && (objet == TCopie || objet == TFrom)) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        int code = touche->text().isEmpty() ? 0 : touche->text().at(0).unicode();
        if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) code = 13;
        if (code != 0) {
            const bool passe = objet == TCopie ? TCopie_KeyPress(code) : TFrom_KeyPress(code);
            if (!passe) return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void Impression::closeEvent(QCloseEvent* evenement) {
    Form_QueryUnload();
    QDialog::closeEvent(evenement);
}

void Impression::reject() { Bouton_Annuler_Click(); }

void MC_IMPRIMER_Click() {
    Paniers_Arriere_Plan();
    if (Mode_Selection >= 3 && Mode_Selection <= 5) {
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
