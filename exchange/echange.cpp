#include "exchange/echange.h"

QString Catalogue_Echange;
int Type_Mise_A_Jour = 0;

// The exchanges come with the exchange of catalogues; until then the
// commands that start them change nothing.
void Exporter_Catalogue(QWidget* forme) { Q_UNUSED(forme); }
void Importer_Catalogue(QWidget* forme) { Q_UNUSED(forme); }
void Menu_Importer_DBF(QWidget* forme) { Q_UNUSED(forme); }
void Menu_Mettre_A_Jour_DBF(QWidget* forme) { Q_UNUSED(forme); }

boite_dialogue_exportation_excel::boite_dialogue_exportation_excel(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("boite_dialogue_exportation_excel"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
}

CDROM::CDROM(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CDROM"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
}
