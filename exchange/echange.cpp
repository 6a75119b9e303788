#include "exchange/echange.h"

QString Catalogue_Echange;
int Type_Mise_A_Jour = 0;

// The import of an export folder comes later; until then its command
// changes nothing.
void Importer_Catalogue(QWidget* forme) { Q_UNUSED(forme); }

CDROM::CDROM(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDROM"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
}
