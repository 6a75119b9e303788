#pragma once

// The chooser of the storage folder of a new catalogue: a list of the mounted
// volumes, the folders of the chosen one, and a box holding the folder that
// OK gives back, which the user may also type (it is not checked here).
// Afterwards Dossier_Choisi holds the folder, or "" when the chooser was
// cancelled or closed by its frame (Annuler also clears Dossier_Impose).

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeView;

// The volume holding a folder: the longest of the mount points that begins it
// ("" when none does).
QString Volume_De(const QStringList& volumes, const QString& dossier);

// The controls of the folder choosers, made on a dialog of 7140 x 3648 twips
// with its caption: the frame Frame1 holding the drive list (the mount points
// of the mounted volumes), the folder list over the whole file system and the
// path box; OK (the default button) and Annuler beside the frame.
struct Controles_Choix_Dossier {
    QGroupBox* Frame1 = nullptr;
    QComboBox* Drive = nullptr;
    QTreeView* Parcourir = nullptr;
    QLineEdit* RepertoireImages = nullptr;
    QPushButton* Boutonok = nullptr;
    QPushButton* Boutonannuler = nullptr;
    QFileSystemModel* modele = nullptr;

    // The drive list on the volume of a folder and the folder list on it.
    void Aller_A(const QString& dossier) const;
    // The folder of the folder list's current entry ("" when none).
    QString Chemin_Liste() const;
};
void Creer_Choix_Dossier(QDialog* dialogue, Controles_Choix_Dossier& controles,
                         const QString& titre, const QString& titre_cadre);

class ChoixRepert : public QDialog, public Controles_Choix_Dossier {
  public:
    explicit ChoixRepert(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Timer1_Timer();
    void Parcourir_Change();
    void Drive_Change();
    void Boutonok_Click();
    void Boutonannuler_Click();

    // ---- Controls (besides those of the folder choosers) ----
    QTimer* Timer1 = nullptr;

    void done(int resultat) override;

  private:
    bool repondu_ = false;
    bool ferme_ = false;
};
