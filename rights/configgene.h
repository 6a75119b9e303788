#pragma once

// The system administration grid: for every catalogue of the database at
// once, its administrator's name, a new password for that administrator and
// the two deactivation codes, in a grid with one column per catalogue and an
// edit box laid over the cell being edited. Nothing reaches the database
// before OK, which writes every column in one transaction. Shown modally by
// the system-administration command once AdminSys has identified the system
// administrator.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <map>

class ConfigGene : public QDialog {
  public:
    explicit ConfigGene(QWidget* parent = nullptr);

    // Fills the grid from the database (dropping every change not saved).
    void Remplir_Grille();
    // Writes every catalogue column back; false after a refusal or an error
    // (reported), the database then unchanged.
    bool Enregistrer_Grille();
    // Lays the edit box over the current cell, started by a key code: above
    // 32 (or below 0) with that character, from 0 to 32 with the cell's text.
    void Editer_Cellule(int touche);
    // A key going down in the edit box; true when it was handled here.
    bool Touche_Edition(int touche);
    // Column widths to their texts, the window to the grid.
    void Ajuster();

    // ---- Events ----
    void Form_Load();
    void Bouton_ok_Click();
    void Bouton_Annuler_Click();
    void Bouton_def_Click();
    void Bouton_refresh_Click();
    void BAdminSys_Click();

    // ---- Controls ----
    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* TextEdit = nullptr;
    QPushButton* Bouton_ok = nullptr;
    QPushButton* Bouton_Annuler = nullptr;
    QPushButton* Bouton_def = nullptr;
    QPushButton* Bouton_refresh = nullptr;
    QPushButton* BAdminSys = nullptr;

    // The new passwords typed in row 2, by column; never shown in a cell.
    const std::map<int, QString>& Mots_De_Passe() const { return mots_de_passe_; }

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    // Puts the text of a visible edit box into its cell (row 2: the
    // column's new password) and hides the box.
    void Valider_Edition();
    void Fixer_Cellule(int ligne, int colonne, const QString& texte);

    std::map<int, QString> mots_de_passe_;
    int ligne_editee_ = -1;
    int colonne_editee_ = -1;
    bool decharge_ = false;
};
