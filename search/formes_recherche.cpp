#include "search/formes_recherche.h"

bool Recherche_Simple = false;

// Until the search forms are laid out, each is an empty box that Escape or
// the frame closes.
RechercheMultiCriteres::RechercheMultiCriteres(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RechercheMultiCriteres"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
}

RechercheCiblesSucessives::RechercheCiblesSucessives(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RechercheCiblesSucessives"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
}
