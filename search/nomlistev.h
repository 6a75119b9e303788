#pragma once

// The prompt for the name of a new value list. OK leaves the text typed, as
// it stands, in Liste_Choisie; Annuler empties it; the close box leaves it as
// the caller set it.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class NomListeV : public QDialog {
  public:
    explicit NomListeV(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Bouton_ok_Click();
    void Bouton_annuler_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLineEdit* NomListe = nullptr;
    QPushButton* Bouton_ok = nullptr;
    QPushButton* Bouton_annuler = nullptr;
};
