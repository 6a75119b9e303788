#pragma once

#include <QDialog>

#include "platform/forms/controlarray.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The field dialog: adds an entry to Champs_Structure (Champ_Edite = -1) or
// changes the entry at Champ_Edite: its label, its type and, for Text, its
// size. Structure_Validee tells the caller whether the entry was written.
// Shown modally by the structure editor, one field per showing.
class ModifChamp : public QDialog {
    Q_OBJECT

  public:
    explicit ModifChamp(QWidget* parent = nullptr);

    platform::forms::ControlArray<QLabel> Label1;  // column headers
    QLabel* Label2;                                // row of the old values
    QLabel* Ancien_Intitule;
    QLabel* Ancien_Type;
    QLabel* Ancienne_Taille;
    QLabel* Label3;  // row of the new values
    QLineEdit* Nouvel_Intitule;
    QComboBox* Liste_Nouveaux_Types;
    QLineEdit* Nouvelle_Taille;
    QPushButton* Bouton_Ok;
    QPushButton* Bouton_annuler;

    void Form_Load();
    void Liste_Nouveaux_Types_Click();
    void Nouvelle_Taille_LostFocus();
    void Bouton_Ok_Click();
    void Bouton_annuler_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int resultat) override;

  private:
    bool Valider_Champ();
    bool Champ_Modifie() const;
    bool Intitule_Unique(const QString& intitule) const;
    bool Conversion_Risquee() const;
    // The size check of the size box: false after its message, with the
    // focus back in the box.
    bool Verifier_Taille();
    void Remplir_Types(const std::vector<int>& types);
    int Type_Choisi() const;
    void Refuser(const QString& texte, QWidget* focus);
};
