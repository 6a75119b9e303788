#pragma once

// The chooser of the files to acquire: a folder of a mounted volume, its
// files matching a pattern (without regard to case, hidden files left out),
// and the list of the files picked, in order. Folders keep their letter case.
//
// In: Selection_Multiple (the "same card" box hidden), Drepertoire (the
// folder shown first). Out, on OK: Fichiers_Selection, Nb_Fichiers_Selection,
// Fichiers_Acquis, Acquisition_Auto, Meme_Fiche; Nb_Fichiers_Selection is -1
// when the chooser was cancelled or closed. Drepertoire follows every folder
// shown.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Selection_Fichiers : public QDialog {
  public:
    explicit Selection_Fichiers(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    // The captions of the dialog in the program's language.
    void Textes_Selection_Fichiers();
    void Filtre_Click();
    void NomDeFichier_Entree();
    void Repertoire_Change();
    void Repertoire_Ouvrir();
    void Disque_Change();
    void Bouton_Ajouter_Click();
    void Bouton_AjouterTout_Click();
    void Bouton_Supprimer_Click();
    void Bouton_Ok_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QGroupBox* cadre = nullptr;
    QLineEdit* NomDeFichier = nullptr;
    QListWidget* Fichiers = nullptr;
    QListWidget* Repertoire = nullptr;  // ".." then the sub-folders
    QComboBox* Disque = nullptr;        // mount points
    QComboBox* Filtre = nullptr;
    QListWidget* Fichiers_Selectionnes = nullptr;
    QLabel* Nb_Fichiers = nullptr;
    QLabel* Repert = nullptr;
    QPushButton* Bouton_AjouterTout = nullptr;
    QPushButton* Bouton_Ajouter = nullptr;
    QPushButton* Bouton_Supprimer = nullptr;
    QCheckBox* CMemeDoc = nullptr;
    QCheckBox* CheckAuto = nullptr;
    QPushButton* Bouton_Ok = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    // The folder the lists show, and the pattern of the file list
    // ("*.jpg;*.tif").
    QString Dossier() const { return dossier_; }
    QString Motif() const { return motif_; }
    // Shows a folder; error 76 when it cannot be read.
    void Aller_Dossier(const QString& dossier);

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Ajouter_Fichiers(bool tous);
    static bool Fichier_Deja_Liste(const QString& chemin, const QListWidget* liste);
    void Positionner_Repertoire();
    void Lister_Fichiers();
    void Compter();
    void Fermer();

    QString dossier_;
    QString motif_;
    bool ferme_ = false;
};
