#pragma once

// The dialog of the Catalogue menu's New command. It creates a catalogue
// with a new structure, defined in the structure editor, or with the
// structure of the open catalogue, then optionally with a copy of all, the
// marked or the searched cards and their files, which may then be deleted
// from the open catalogue (a move). It never opens what it creates.
//
// Shown modally with nothing to set; nothing to read afterwards.

#include <QDialog>
#include <QString>

#include "platform/forms/controlarray.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class NouveauCata : public QDialog {
  public:
    explicit NouveauCata(QWidget* parent = nullptr);
    ~NouveauCata() override;

    // ---- Events ----
    void Form_Load();
    void Form_Unload();
    // False when the key is discarded.
    bool Nom_Catalogue_KeyPress(int touche, const QString& texte);
    bool List1_KeyPress(int touche);
    void Timer1_Timer();
    void boiterepdef_GotFocus();
    void boiterepdef_LostFocus();
    void Putrefdef_Click();
    void Parcourir_Click();
    void Optionstructure_Click(int index);
    void Checkcopier_Click();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLineEdit* Nom_Catalogue = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Description_catalogue = nullptr;
    QLabel* repdef = nullptr;
    QLineEdit* boiterepdef = nullptr;
    QPushButton* Putrefdef = nullptr;
    QPushButton* Parcourir = nullptr;
    QGroupBox* Frame3d1 = nullptr;
    platform::forms::ControlArray<QRadioButton> Optionstructure;
    QCheckBox* Checkcopier = nullptr;
    QComboBox* List1 = nullptr;
    QCheckBox* Checksupprimer = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;
    QTimer* Timer1 = nullptr;

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    // The catalogue name rules on the name box; a refused name empties it.
    bool Verifier_Nom_Catalogue();

    bool decharge_ = false;
};
