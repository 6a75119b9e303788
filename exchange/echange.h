#pragma once

// The exchanges of catalogues that the Catalogue menu starts: export to a
// volume and to a spreadsheet, import from a volume and from dBASE files,
// the selective update from a dBASE file, and the CD-ROM master.

#include <QString>

#include "exchange/cdrom.h"
#include "exchange/exportation_excel.h"
#include "exchange/import_dbf.h"
#include "exchange/maj_dbf.h"

// The catalogue the export to a volume works on.
extern QString Catalogue_Echange;
// The kind of update: 1 the selective update from a dBASE file.
extern int Type_Mise_A_Jour;

// Each asks for what it needs, works and reports its own failures; the form
// given carries the hourglass meanwhile.
void Exporter_Catalogue(QWidget* forme);
void Importer_Catalogue(QWidget* forme);
