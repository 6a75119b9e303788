#pragma once

// The dialog that names the catalogue a dBASE table becomes and may pick its
// storage folder.
//
// The caller sets Chemin_Choisi to the table's path and shows it modally;
// afterwards Nom_Cata_Import holds the name (empty: cancelled), and
// Dossier_Impose tells whether Dossier_Choisi holds a folder the user chose.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class Importcata : public QDialog {
  public:
    explicit Importcata(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Form_QueryUnload();
    void Bouton_file_Click();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLineEdit* Repstock = nullptr;
    QPushButton* Bouton_file = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* NomFile = nullptr;
    QPushButton* Bouton_Ok = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    void done(int resultat) override;

  private:
    // A name of the wrong form is refused with its message and emptied.
    bool Forme_Nom_Valide();

    QString repertoire_propose_;
    QString nom_propose_;
    bool decharge_ = false;
};
