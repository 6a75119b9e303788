#pragma once

// The slide-show settings dialog, shown modally from the Affichage menu and
// the toolbar.

#include <QDialog>

class Scenario : public QDialog {
  public:
    explicit Scenario(QWidget* parent = nullptr);
};
