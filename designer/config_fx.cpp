#include "designer/config_fx.h"

int Choix_Cadre = 0;
int Choix_Titre = 0;
int Choix_Alignement_Titre = 0;
int Choix_Angle = 0;

void Reinitialiser_Choix_Apparence() {
    Choix_Cadre = 0;
    Choix_Titre = 0;
    Choix_Alignement_Titre = 0;
    Choix_Angle = 0;
}

// The controls of the dialog come with its own work; until then it closes
// as Cancel does, leaving the four values as they came.
ConfigFxCtrl::ConfigFxCtrl(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConfigFxCtrl"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    setModal(true);
}
