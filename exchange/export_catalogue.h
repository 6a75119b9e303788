#pragma once

// The export of a catalogue to a folder: "export.mdb" holding the card table
// "export" and the registry row "export", and beside it a copy of every
// document file of the cards (and, on request, of their sound files) under
// plain names, which the import reads back on any installation.
//
// The database is written under a temporary name and takes the name
// "export.mdb" only once it is whole: a stop leaves an earlier export as it
// was. Cards at protection level 3 are not exported; cards at level 2 go
// without their documents, sound and thumbnail.

#include <QString>

#include "documents/liste_documents.h"

class QWidget;
struct Politique_Copie;

namespace platform::db {
class Recordset;
}

// Set by Cancel of the first question and by every stop of the copy-error
// policy during an export or an import.
extern bool Abandon_Echange;
// The cards' sound files go too.
extern bool Avec_Musique;
// Cards and documents that the last export left out for their protection.
extern int Laisses_Par_Protection;

// The command: asks for the folder, exports Catalogue_Echange into it and
// tells a stop (EXIMCATA 2) or what protection left out.
void Exporter_Catalogue(QWidget* forme);

// Writes the export folder `dossier` (ending with "/") of catalogue `nom`.
void Exporter_Vers_Base(const QString& nom, const QString& dossier);

// Writes back the card at which `rs` stands (documents, sound, and with
// `avec_imagette` the thumbnail) and moves to the next one, each a step of
// the copy-error policy; false once the exchange stopped.
bool Reecrire_Fiche_Echange(const Politique_Copie& politique, platform::db::Recordset& rs,
                            const Liste_Documents& liste, int nombre, const QString& musique,
                            bool avec_imagette, const QString& imagette);
