#pragma once

// The workstation administrator's identification and the options dialog,
// shown modally from the Option menu.

#include <QDialog>

// Out of Administrateur: the user identified as the workstation
// administrator (or defined one).
extern bool Admin_Poste_Identifie;
// Out of Parametres: closed with OK.
extern bool Parametres_Valides;

class Administrateur : public QDialog {
  public:
    explicit Administrateur(QWidget* parent = nullptr);
};

class Parametres : public QDialog {
  public:
    explicit Parametres(QWidget* parent = nullptr);
};
