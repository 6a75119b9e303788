#pragma once

// The print dialog: a list model or a card model chosen by name, the set of
// cards (the current card, all, the marked ones, the last search), copies,
// the first page number, one job per sheet, improved printing. OK prints
// through Lancer_Impression with the print settings it leaves behind
// (Nombre_Copies, Separer_Pages, Impression_Amelioree, Mode_Impression).
// The caller shows it modally and reads nothing back.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

class Impression : public QDialog {
  public:
    explicit Impression(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Form_QueryUnload();
    void OptionM_Click(int index);
    void Combo1_Click();
    void Combo1_GotFocus();
    void Combo2_Click();
    void Combo2_GotFocus();
    void Checkgraphique_Click();
    // False when the key (its character code) is discarded.
    bool TCopie_KeyPress(int code);
    bool TFrom_KeyPress(int code);
    void Bouton_Definir_Click();
    void Bouton_Configurer_Click();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QGroupBox* FrameMode = nullptr;
    std::array<QRadioButton*, 2> OptionM{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* Bouton_Definir = nullptr;
    QCheckBox* Checkgraphique = nullptr;
    QGroupBox* FrameEnsemble = nullptr;
    std::array<QRadioButton*, 4> OptionS{};
    QGroupBox* FrameParametres = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TCopie = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TFrom = nullptr;
    QCheckBox* CheckSep = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Configurer = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void reject() override;
};

// The Catalogue menu's print command: the print dialog for the shown set,
// shown modally behind the basket window's back.
void MC_IMPRIMER_Click();
