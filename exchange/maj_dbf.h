#pragma once

// The selective update of a catalogue from a dBASE table carrying the same
// user fields: a key field pairs each row with a card, which the row
// overwrites; a row that names no card becomes a new card. On request all
// marks are cleared first and the cards the table does not name are marked.

#include <QString>

class QWidget;

namespace platform::db {
class Recordset;
}
namespace platform::dbase {
class Table;
}

extern QString Fichier_DBF;      // the .dbf path, shown by MajFichierDBF
extern bool Maj_DBF_Ok;          // MajFichierDBF ended with OK
extern QString Champ_Cle_DBF;    // the key field chosen there
extern int Option_Marquage_DBF;  // 1 mark the cards the table does not name, 2 leave the marks

// Asks for the catalogue, the table, the key field and the marking, then
// updates; the form given carries the hourglass meanwhile.
void Menu_Mettre_A_Jour_DBF(QWidget* forme);

// True when every user field of the catalogue's set has a field of the same
// name, letter case ignored, in the table.
bool Verifier_Structure_DBF(const platform::db::Recordset& catalogue,
                            const platform::dbase::Table& dbf);

// Clears the mark of every card of the catalogue; reports nothing.
void Effacer_Marques(const QString& catalogue);

// Updates `catalogue` from the table `table` of folder `dossier` (ending with
// "/") by Champ_Cle_DBF and Option_Marquage_DBF, then shows a summary. A
// table that lacks a field of the catalogue changes nothing, marks included.
// Keys compare as the database compares them (text without regard to case,
// numbers and dates by value); a key whose type does not suit the other
// side's stops the run with the error box, the cards written so far kept.
void Mettre_A_Jour_Depuis_DBF(const QString& dossier, const QString& table,
                              const QString& catalogue);
