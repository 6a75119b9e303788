#pragma once

// The print dialog of one basket, shown modally.

#include <QDialog>

// In: the basket to print, 1 to 3.
extern int Panier_Impression;

class ImprimerPaniers : public QDialog {
  public:
    explicit ImprimerPaniers(QWidget* parent = nullptr);
};
