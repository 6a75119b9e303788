#pragma once

// Storing pictures and documents in the catalogue's storage folder
// (Dossier_Stockage): names of stored files, whether a source is copied,
// plain and converted copies, thumbnails and the free-space check.

#include <QString>

// True when the file can be opened for reading; false for any failure, an
// empty path or a folder included. Never reports anything.
bool FichierExiste(const QString& chemin);
