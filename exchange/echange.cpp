#include "exchange/echange.h"

QString Catalogue_Echange;
int Type_Mise_A_Jour = 0;

// The exchanges come with the exchange of catalogues; until then the
// commands that start them change nothing.
void Exporter_Catalogue(QWidget* forme) { Q_UNUSED(forme); }
void Importer_Catalogue(QWidget* forme) { Q_UNUSED(forme); }

CDROM::CDROM(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDROM"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
}
