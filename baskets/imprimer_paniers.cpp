#include "baskets/imprimer_paniers.h"

int Panier_Impression = 1;

ImprimerPaniers::ImprimerPaniers(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImprimerPaniers"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    // The choices of the basket print come with the baskets' printing. Escape or the frame closes
    // it.
}
