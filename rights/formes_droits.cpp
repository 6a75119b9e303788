#include "rights/formes_droits.h"

bool Admin_Poste_Identifie = false;
bool Parametres_Valides = false;

// Until the rights dialogs are laid out, each is an empty box that Escape or
// the frame closes: no one is identified and nothing is changed.
Administrateur::Administrateur(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Administrateur"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
}

Parametres::Parametres(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Parametres"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    Parametres_Valides = false;
}
