#pragma once

// The options dialog: on five tabs the settings kept in the program INI file
// (they change only with OK and reach the file at the program's exit) and the
// seven rights of this workstation (written to its record by OK, once the
// workstation administrator has unlocked them). A language button takes
// effect at once.
//
// There is one dialog at a time: Parametres::Forme() loads it when it is not
// loaded (the workstation administrator's dialog does so to unlock the
// rights before it is shown). The caller shows it modally, then unloads it
// (deletes it) and reads Parametres_Modifies.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <array>

#include "platform/forms/controlarray.h"

// Out: the dialog was closed with OK (false at its load and after Annuler).
extern bool Parametres_Modifies;

class Parametres : public QDialog {
  public:
    // The loaded dialog; loaded now (with that parent) when it is not.
    static Parametres& Forme(QWidget* parent = nullptr);
    // The loaded dialog, or nullptr.
    static Parametres* Chargee();

    explicit Parametres(QWidget* parent = nullptr);
    ~Parametres() override;

    // Enables or disables the seven rights boxes.
    void Activer_Droits(bool actif);

    // ---- Events ----
    void Form_Load();
    void Form_QueryUnload();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click(int index);
    void TabStrip1_Click();
    void Modifconf_Click();
    void Repert_Copie_Click();
    void Repert_Externe_Click();
    void Slider1_Change();
    void Choisir_Couleur(QLabel* echantillon);

    // ---- Controls ----
    QTabBar* TabStrip1 = nullptr;
    platform::forms::ControlArray<QWidget> Page;  // page i belongs to tab i + 1
    QPushButton* Command1 = nullptr;              // OK
    QPushButton* Command2 = nullptr;              // Annuler

    // General
    QLabel* Label2 = nullptr;
    QLineEdit* username = nullptr;
    QCheckBox* CheckRestitution = nullptr;
    QCheckBox* CheckExterne = nullptr;
    QLabel* Repert_Externe = nullptr;
    QCheckBox* CheckCopie = nullptr;
    QLabel* Repert_Copie = nullptr;
    QGroupBox* Frame5 = nullptr;  // languages
    platform::forms::ControlArray<QPushButton> Command3;

    // Scanned-picture formats
    QLabel* Label10 = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QGroupBox* Frame3D14 = nullptr;  // save formats
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label3 = nullptr;
    platform::forms::ControlArray<QComboBox> ComboDouble;
    QCheckBox* Check_TWAIN_mp = nullptr;
    QCheckBox* Check_Acqu_Imagettes = nullptr;

    // Pictures and documents
    QCheckBox* Checkdep = nullptr;
    QGroupBox* Frame3D10 = nullptr;  // copies
    QLabel* Label9 = nullptr;
    QCheckBox* Check_Doubles_Amovibles = nullptr;
    QCheckBox* Check_doubles_reseau = nullptr;
    QLabel* Labelcd = nullptr;
    QComboBox* combocd = nullptr;
    QLabel* Labelnet = nullptr;
    QComboBox* Combonet = nullptr;
    QGroupBox* Frame4 = nullptr;  // Photo CD
    QLabel* Label4 = nullptr;
    QComboBox* Combo2 = nullptr;

    // Display
    QGroupBox* Frame1 = nullptr;  // documents
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame3D3 = nullptr;  // card colours
    QLabel* Check_ratio_fmixte = nullptr;
    QLabel* Check_ratio_fsimple = nullptr;
    QLabel* Check_ratio_fdouble = nullptr;
    QLabel* Check_ratio_fpred = nullptr;
    QLabel* Check_ratio_liste = nullptr;
    QLabel* Check_ratio_imagette = nullptr;
    QLabel* Pic_fmixte = nullptr;
    QLabel* Pic_fsimple = nullptr;
    QLabel* Pic_fdouble = nullptr;
    QLabel* Pic_fpred = nullptr;
    QLabel* Pic_liste = nullptr;
    QLabel* Pic_imagette = nullptr;
    QGroupBox* Frame3D8 = nullptr;  // thumbnail count
    QLabel* Label18 = nullptr;
    QComboBox* ComboNbImagettes = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* Format_Mosaique = nullptr;
    QGroupBox* Frame2 = nullptr;  // thumbnail creation
    QLabel* Label16 = nullptr;
    QComboBox* Format_Imagette = nullptr;
    QCheckBox* Checkratio = nullptr;

    // Station configuration
    QGroupBox* framecata = nullptr;
    platform::forms::ControlArray<QCheckBox> Checkcata;
    QGroupBox* framefiche = nullptr;
    platform::forms::ControlArray<QCheckBox> Checkfiche;
    QGroupBox* Frame3 = nullptr;  // display
    QPushButton* Modifconf = nullptr;

    // ---- Form state ----
    // The save-format codes offered for each depth (24, 8, 4 and 1 bits).
    std::array<std::array<int, 7>, 4> Formats_Double{};
    int Onglet_Courant = 0;

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Remplir_Format(int liste, int nombre, int code);
    void Remplir_Listes();
    void Choisir_Entrees();
    QLabel* Echantillon(QWidget* cadre, const char* nom, int haut);
    bool decharge_ = false;
    bool droits_debloques_ = false;
};
