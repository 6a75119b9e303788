#pragma once

// The CD-ROM master: a folder tree carrying chosen catalogues of the open
// database together with the viewer edition and its files, ready to be
// written to a disc.
//
//   <root>/                  kit files of kind "I" (the start script)
//   <root>/system/           the program INI, the other kit files (the viewer
//                            and what it loads), "orvantel40rt.mdb"
//   <root>/system/<D>/document, audio, imagette
//                            each catalogue's copied files
//
// The kit list "KITCDROM/MASTER.LST" in the program folder names the kit
// files, one a line: a kind letter ("I" or "i": the root, anything else: the
// system folder), one character not read, then the file's path from the
// program folder ("/" or "\" as separators). Copies take the file's own name,
// lower-cased.
//
// The cards of the viewer database point at their copies by paths relative
// to the system folder ("<D>/document/<name>"), which the viewer, running
// from the system folder, takes from its program folder. Cards at protection
// level 3 are left out; cards at level 2 go without documents, thumbnail or
// sound. The catalogues' administrators and passwords are not carried.

#include <QString>
#include <QStringList>

#include "platform/db/database.h"

class Reprise_Copies;

class QWidget;

// Run state of one build, filled by the dialog.
extern QStringList Catalogues_Master;
extern int Nb_Catalogues_Master;
extern bool Option_Audio;
// Set by any step that stops the build.
extern bool Abandon_Master;
// The viewer database while it is built.
extern platform::db::Database Base_Master;
// The current catalogue's subfolder of the system folder, and whether its
// storage folder was a full path (its row then names the subfolder).
extern QString Dossier_Catalogue_Master;
extern bool Chemin_Absolu;

// Back to the state of a program just started. For tests.
void Reinitialiser_Master();

// The kit list in the program folder, whatever the letter case of its folder
// and name; "" when there is none.
QString Chemin_Liste_Master();

// Builds the master into `racine` (an existing folder ending with "/"): the
// system folder, the kit, then the viewer database; ends with CDROM 9 (stopped)
// or CDROM 12. The form bears the hourglass. The root carries a mark while
// the build runs, so that a build that was killed can be told from a master.
void Creer_Master_CDROM(QWidget* forme, const QString& racine);

// Makes the master's root folder `racine` (no trailing "/"); a root that a
// killed build left (it carries the mark) is taken again, its copies reused.
// False when neither can be done (the folder is there, a bad path, the medium).
bool Creer_Racine_Master(const QString& racine);
// The name of the mark of a build under way in the master's root.
QString Marque_Master_Inacheve();

void Creer_Dossier_Systeme(const QString& racine);
void Copier_Kit_Master(const QString& racine);
// Copies a file into a folder (ending with "/") under its lower-cased name;
// any failure stops the build without a message.
void Copier_Fichier_Kit(const QString& source, const QString& dossier);

// The viewer database in the system folder `systeme` (ending with "/").
void Creer_Base_Master(const QString& systeme);
void Copier_Fiches_Master(platform::db::Database& source, const QString& nom,
                          platform::db::Database& cible);
void Copier_Documents_Master(const QString& nom, const QString& systeme);
// Copies one file into <systeme><D>/<genre>/ under a unique plain name; the
// copy's path relative to the system folder, or "" when nothing was copied.
// With `reprise`, a copy already in the folder (left by an interrupted
// build) is taken as it is.
QString Copier_Fichier_Master(const QString& source, const QString& systeme, const QString& genre,
                              Reprise_Copies* reprise = nullptr);
void Chemin_Master_Relatif(platform::db::Database& cible, const QString& nom);

// The viewer database's name in the system folder.
inline constexpr const char* kBaseMaster = "orvantel40rt.mdb";
