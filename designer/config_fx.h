#pragma once

// The appearance dialog of a styled control of the designer, and the four
// values it exchanges with the designer's right press: frame the field, show
// its title, the title's alignment (0, 3 or 6) and the text angle. The caller
// fills them before showing the dialog modally; OK writes them, Cancel leaves
// them as they came.

#include <QDialog>

extern int Choix_Cadre;
extern int Choix_Titre;
extern int Choix_Alignement_Titre;
extern int Choix_Angle;

// All four back to 0 (for tests).
void Reinitialiser_Choix_Apparence();

class ConfigFxCtrl : public QDialog {
  public:
    explicit ConfigFxCtrl(QWidget* parent = nullptr);
};
