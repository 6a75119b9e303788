#pragma once

// The CD-ROM master dialog: the catalogues to carry (List1 the others, List2
// the chosen ones in their order), the parent folder and the master's name,
// the audio option. OK makes the master's root folder and builds the master
// (see master_cdrom.h), then closes whatever the outcome.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

class CDROM : public QDialog {
  public:
    explicit CDROM(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Bouton_Ajouter_Click();
    void Bouton_Enlever_Click();
    void Bouton_Changer_Click();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();
    void Form_Unload();

    // ---- Controls ----
    QGroupBox* Frame3d1 = nullptr;
    QListWidget* List1 = nullptr;
    QToolButton* Bouton_Ajouter = nullptr;
    QToolButton* Bouton_Enlever = nullptr;
    QListWidget* List2 = nullptr;
    QGroupBox* Frame3d2 = nullptr;
    QLabel* chemin = nullptr;
    QPushButton* Bouton_Changer = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* nommaster = nullptr;
    QGroupBox* Frame3D3 = nullptr;
    QCheckBox* Checkaudio = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    void done(int resultat) override;

  private:
    bool ferme_ = false;
};
