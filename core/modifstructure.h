#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

// The structure editor: lists the user fields of a catalogue
// (Champs_Structure) with its name and description (Nom_Structure,
// Description_Structure), and adds, modifies, moves and deletes fields. It
// touches no database: on OK it leaves the edited array, the two texts and its
// verdicts Ajout_Seul and Champs_Inchanges with Structure_Validee true; on
// Cancel Structure_Validee is false.
class ModifStructure : public QDialog {
    Q_OBJECT

  public:
    explicit ModifStructure(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Nom_Catalogue;
    QLabel* Label2;
    QLineEdit* Description_Catalogue;
    QTableWidget* Grille_Champs;
    QPushButton* Bouton_Ajouter;
    QPushButton* Bouton_Modifier;
    QPushButton* Bouton_Deplacer;
    QPushButton* Bouton_Supprimer;
    QPushButton* Bouton_Ok;
    QPushButton* Bouton_Annuler;
    QTimer* Timer1;  // runs a confirmed move once the target row is chosen

    void Form_Load();
    void Grille_Champs_SelChange();
    void Bouton_Ajouter_Click();
    void Bouton_Modifier_Click();
    void Bouton_Deplacer_Click();
    void Bouton_Supprimer_Click();
    void Timer1_Timer();
    // False when the name was refused (the box is then empty).
    bool Nom_Catalogue_LostFocus();
    void Bouton_Ok_Click();
    void Bouton_Annuler_Click();

    // The grid's current row, from 1 (the title row is 0), and the row shown
    // first below the titles.
    int Ligne_Courante() const;
    void Selectionner_Ligne(int ligne);
    int Premiere_Ligne_Visible() const;
    bool Deplacement_En_Attente() const { return Deplacement_Attente_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int resultat) override;

  private:
    // Champ_Edite from the current row; false when the row shows no field.
    bool Prendre_Champ_Courant();
    void Remplir_Grille(bool defiler);
    void Deplacer_Champ();

    bool Champ_Modifie_ = false;
    bool Champ_Supprime_ = false;
    bool Champ_Deplace_ = false;
    bool Deplacement_Attente_ = false;
};
