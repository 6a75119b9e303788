#pragma once

// The demonstration catalogue that an installation starts with: table
// "evaluation" of "Orvantel40.mdb", whose cards use their pictures where they
// lie, in the installation folder, with their thumbnails in its sub-folder
// "Evaluati". The paths are written as an installation on drive C would have
// them; the relocation tool rewrites them to the folder really used.

#include <QString>

inline constexpr const char* Nom_Catalogue_Demo = "evaluation";
inline constexpr const char* Dossier_Imagettes_Demo = "Evaluati";

// Makes the demonstration database, its pictures and their thumbnails in
// `dossier` (created when missing). Returns "" when done, otherwise what went
// wrong.
QString Creer_Catalogue_Demo(const QString& dossier);

// After a first start has copied the demonstration files into `dossier` and
// relocated their paths: the catalogue's storage folder becomes the
// thumbnails' sub-folder there. Returns "" when done, otherwise the error.
QString Installer_Stockage_Demo(const QString& base, const QString& dossier);
