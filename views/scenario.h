#pragma once

// The slide-show settings dialog, shown modally from the Affichage menu and
// the toolbar while a catalogue is open. It edits the settings of section
// SCENARIO (core/settings.h): OK stores them, Lancer stores them and starts
// the show at once, Annuler and the close box leave them as they were. The
// dialog never writes the INI file itself.
//
// A value of the file that no option can show (a hand-edited file) shows the
// first option, and the setting changes only when the user stores.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>

#include "platform/forms/controlarray.h"

// The user fields of the current card table in table order: every field but
// those whose name begins with "stock$" (compared with its case). Errors of
// the database reach the caller.
QStringList Champs_Utilisateur();

class Scenario : public QDialog {
  public:
    explicit Scenario(QWidget* parent = nullptr);
    ~Scenario() override;

    // ---- Events ----
    void Form_Load();
    void Form_QueryUnload();
    void TabStrip1_Click();
    void enchainement_Click(int index);
    // False when the key is swallowed.
    bool temps_KeyPress(QChar touche);
    void temps_LostFocus();
    void message_GotFocus();
    void Combo1_GotFocus();
    void OptionMessage_Click(int index);
    bool message_KeyPress(QChar touche);
    void Pic_scenario_Click();
    void Bouton_OK_Click();
    void Bouton_Lancer_Click();
    void Bouton_Annuler_Click();

    // ---- Procedures ----
    // Stores the controls into the settings; false, with nothing stored,
    // when timer mode is chosen and the delay is refused.
    bool Sauver_Scenario();
    // The delay box holds a whole number of seconds from 1 to 300 once
    // rounded; otherwise a warning and false.
    bool Verifier_Temps();

    // ---- Controls ----
    QTabBar* TabStrip1 = nullptr;
    platform::forms::ControlArray<QFrame> frametabtrip;
    QGroupBox* Frame1 = nullptr;
    platform::forms::ControlArray<QRadioButton> Ordre;
    QGroupBox* Frame2 = nullptr;
    platform::forms::ControlArray<QRadioButton> enchainement;
    QLineEdit* temps = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* Checkcyclique = nullptr;
    QCheckBox* Checkson = nullptr;
    QCheckBox* CheckNimage = nullptr;
    platform::forms::ControlArray<QRadioButton> Optionmessage;
    QLineEdit* message = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Pic_scenario = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Lancer = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    // The swatch's colour, red in the low byte.
    int Couleur_Pastille() const { return couleur_; }

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Colorer_Pastille(int couleur);
    // The delay box holds the focus and is checked on leaving it.
    bool Dans_Temps() const;
    // The focus back into the delay box, its tab shown.
    void Rendre_Focus_Temps();
    // The index of the checked option of an array, -1 when none is.
    static int Option_Choisie(const platform::forms::ControlArray<QRadioButton>& options);

    int onglet_ = 1;  // the tab shown, from 1
    int couleur_ = 0;
    bool decharge_ = false;
    // The control whose press left the delay box when the delay was refused.
    QPointer<QWidget> refus_;
};
