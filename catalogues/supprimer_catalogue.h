#pragma once

// Removing a whole catalogue for good, with its document and thumbnail files.
// A file goes only when no remaining card of any catalogue still names it
// (documents/supprimer_fichiers.h tells which files may go).

#include <QString>

// Deletes a catalogue that is not the open one: its card table and registry
// row (together or not at all), then the stored copies and thumbnails its
// cards named inside its storage folder, then the folder when it is left
// empty. Other files of the folder stay. A failure shows the error box. The
// caller then deletes the catalogue's baskets.
void Supprimer_Catalogue(const QString& nom);
