#pragma once

// The print dialog of one basket, basket Panier_Courant of the current
// catalogue: a list model or a card model chosen by name, copies, the first
// page number, one job per sheet and improved printing. OK stores these in
// the print settings (Nombre_Copies, Separer_Pages, Impression_Amelioree,
// Mode_Impression) and prints the basket through Lancer_Impression. The
// caller shows it modally, between Paniers_Arriere_Plan and
// Paniers_Au_Premier_Plan, and reads nothing back.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

class ImprimerPaniers : public QDialog {
  public:
    explicit ImprimerPaniers(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Form_Unload();
    void OptionM_Click(int index);
    void Combo1_Click();
    void Combo1_GotFocus();
    void Combo2_Click();
    void Combo2_GotFocus();
    void Checkgraphique_Click();
    // False when the key (its character code) is discarded: only digits and
    // control keys reach the box.
    bool TCopie_KeyPress(int code);
    bool TFrom_KeyPress(int code);
    void Bouton_Configurer_Click();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QGroupBox* FrameMode = nullptr;
    std::array<QRadioButton*, 2> OptionM{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QCheckBox* Checkgraphique = nullptr;
    QGroupBox* FrameParametres = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TCopie = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TFrom = nullptr;
    QCheckBox* CheckSep = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Configurer = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    bool decharge_ = false;
};
