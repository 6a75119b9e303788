#pragma once

// The chooser of the storage folder of a new catalogue: a list of the mounted
// volumes, the folders of the chosen one, and a box holding the folder that
// OK gives back, which the user may also type (it is not checked here).
// Afterwards Dossier_Choisi holds the folder, or "" when the chooser was
// cancelled or closed by its frame (Annuler also clears Dossier_Impose).

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;

class ChoixRepert : public QDialog {
  public:
    explicit ChoixRepert(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Timer1_Timer();
    void Parcourir_Change();
    void Drive_Change();
    void Boutonok_Click();
    void Boutonannuler_Click();

    // ---- Controls ----
    QGroupBox* Frame1 = nullptr;
    QComboBox* Drive = nullptr;  // mount points of the mounted volumes
    QTreeView* Parcourir = nullptr;
    QLineEdit* RepertoireImages = nullptr;
    QPushButton* Boutonok = nullptr;
    QPushButton* Boutonannuler = nullptr;
    QTimer* Timer1 = nullptr;

    // The folder the folder list shows as current.
    QString Chemin_Liste() const;
    void Aller_A(const QString& dossier);

    void done(int resultat) override;

  private:
    QFileSystemModel* modele_ = nullptr;
    bool repondu_ = false;
    bool ferme_ = false;
};
