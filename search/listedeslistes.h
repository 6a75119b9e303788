#pragma once

// The manager of the value lists of the catalogue database: it lists them,
// creates one under a name asked for in NomListeV, opens one in the entry
// editor NListeValeur and deletes one that no catalogue uses.

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

class ListeDesListes : public QDialog {
  public:
    explicit ListeDesListes(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Bouton_Ajouter_Click();
    void Bouton_Modifier_Click();
    void LL_DblClick();
    void Bouton_Supprimer_Click();
    void Bouton_OK_Click();

    // ---- Controls ----
    QListWidget* LL = nullptr;
    QPushButton* Bouton_Ajouter = nullptr;
    QPushButton* Bouton_Modifier = nullptr;
    QPushButton* Bouton_Supprimer = nullptr;
    QPushButton* Bouton_OK = nullptr;

  private:
    // The selected list's name; "" when none is selected.
    QString Liste_Selectionnee() const;
};
