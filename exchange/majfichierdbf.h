#pragma once

// The dialog of the selective update: it shows the catalogue and the table
// chosen, and asks for the key field and whether to mark the cards the table
// does not name.
//
// The caller sets Catalogue_Choisi and Fichier_DBF and shows it modally;
// afterwards Maj_DBF_Ok tells whether it ended with OK, and then
// Champ_Cle_DBF and Option_Marquage_DBF hold the choices.

#include <QDialog>

#include "platform/forms/controlarray.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class MajFichierDBF : public QDialog {
  public:
    explicit MajFichierDBF(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Combo1 = nullptr;
    platform::forms::ControlArray<QRadioButton> Option1;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;
};
