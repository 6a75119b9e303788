#pragma once

// A new catalogue made from a dBASE IV table: the command of the Catalogue
// menu's Import item, the name filter and the import itself.

#include <QString>

class QWidget;

// The .dbf path chosen, handed to the import dialog Importcata.
extern QString Chemin_Choisi;
// The name of the catalogue to create; empty when the dialog was cancelled.
extern QString Nom_Cata_Import;

// A .dbf file chosen in the open dialog: its path, its folder (ending with
// "/") and its table name, the file name up to its last full stop. All empty
// when the dialog was cancelled.
struct Table_Choisie {
    QString Chemin;
    QString Dossier;
    QString Table;
};
// The open dialog of the dBASE commands, titled "ORVANTEL - " + `titre`.
Table_Choisie Choisir_Table_DBF(const QString& titre);

// Asks for the table and the catalogue's name and folder, then imports; the
// form given carries the hourglass meanwhile. Reports its own failures.
void Menu_Importer_DBF(QWidget* forme);

// The name without the characters a catalogue name may not hold (the name
// rules' refused characters), in order.
QString Filtrer_Nom_Import(const QString& nom);

// The type of the catalogue field made from a dBASE field of type `type`:
// whole and single numbers become Double, long binary Memo, the rest stays.
int Type_Import(int type);

// Creates catalogue `catalogue` from the table `table` of folder `dossier`
// (ending with "/"): its card table of the table's first 58 fields (the
// picture field "ORVANTEL" excepted) and the system fields, its registry row
// and folder (Dossier_Impose, Dossier_Choisi), then one card a row, numbered
// from 1, within the limit of cards of all catalogues. Nothing is created
// when the table cannot be read, has no Text field or has a field the
// catalogue cannot take; a failure while the rows are copied keeps the rows
// before it. Shows its own messages.
void Importer_Table_DBF(const QString& dossier, const QString& table, const QString& catalogue);

// The cards of every catalogue of the database, counted.
int Compter_Toutes_Fiches();
