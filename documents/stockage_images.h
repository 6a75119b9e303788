#pragma once

// Storing pictures and documents in the catalogue's storage folder
// (Dossier_Stockage): names of stored files, whether a source is copied,
// plain and converted copies, thumbnails and the free-space check. Each
// operation that writes a file answers its full path, or "" when nothing
// could be written: a failure never passes for a stored file.

#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>

namespace platform::imaging {
class Picture;
struct Info;
class PictureBox;
}  // namespace platform::imaging
namespace platform::system {
enum class DriveKind;
}

// The kind of drive of the last source tested by Support_A_Copier: 0 fixed,
// 1 CD-ROM, 2 network, 3 removable. A drive of another kind leaves it as it was.
extern int Type_Support;

// ---- Names ----

// Upper-case hexadecimal code of a date and time (month, day, hour on the
// 12-hour clock, minute, second), at least five digits; only a seed that
// Nom_Unique completes.
QString Code_Horodatage(const QDateTime& moment);
QString Code_Horodatage();
// Tests fix the clock of Code_Horodatage(); nullptr restores the real one.
void Remplacer_Horloge(QDateTime (*horloge)());

// The prefix and the time code, with a counter when a file of the folder
// already has that base name (whatever its extension, in any letter case);
// with a counter the name is cut to keep within 30 characters.
QString Nom_Unique(const QString& dossier, const QString& prefixe);
// While one lives (on the interface thread), the names above are chosen from
// one listing of each folder, made at its first use, and the names given
// since: a command that stores many files lists the folder once, not once a
// file. A file made by another program since is never written over (see
// Ecrire_Imagette). Nested ones share the outer listing.
class Liste_Noms_Commande {
  public:
    Liste_Noms_Commande();
    ~Liste_Noms_Commande();
    Liste_Noms_Commande(const Liste_Noms_Commande&) = delete;
    Liste_Noms_Commande& operator=(const Liste_Noms_Commande&) = delete;

  private:
    bool premiere_ = false;
};
// The name reduced to ASCII letters and digits and cut to 30 characters, or
// a unique "D" name when nothing is left or the name is taken.
QString Nom_Nettoye(const QString& dossier, const QString& nom);
// Base name and extension of a plain copy of a file in that folder: the
// cleaned lower-case name, "." and the extension in upper case.
QString Nom_Fichier_Cible(const QString& dossier, const QString& fichier);

// ---- Copies ----

// Whether a source is to be copied into the storage folder, by the kind of
// its drive and the settings; sets Type_Support.
bool Support_A_Copier(const QString& source);
// The same for a source whose drive is already known.
bool Support_A_Copier(const QString& source, platform::system::DriveKind lecteur);
// Plain copy into the storage folder. On failure the error box and ACQUISI 24.
QString Copier_Image(const QString& source);
// Stores the picture loaded in the control, taken from `source` ("" for the
// clipboard and the scanner): a plain copy of a file on a fixed disk, else a
// converted copy. On failure the error box and ACQUISI 22, or the kit's text.
QString Copier_Convertir_Image(platform::imaging::PictureBox& controle, const QString& source);
// Prepares the control for a converted copy (Photo CD page, reduction, save
// format and JPEG quality) and appends "." and the format's name to the path.
// A Photo CD picture is read again from `source` at the page of the settings.
void Choisir_Format_Copie(platform::imaging::PictureBox& controle, QString& chemin,
                          const QString& source = {});

// A converted copy made ahead of the dialogs: its bytes and save-format code.
struct Copie_Preparee {
    QByteArray Octets;
    int Format = 0;
};
// What a converted copy of a picture from a fixed, removable, CD or network
// disk is (not a Photo CD): the support's reduction, the save format of each
// depth, the JPEG quality. Read from the settings on the interface thread.
struct Regle_Copie {
    int Diviseur = 1;
    int Format24 = 0, Format8 = 0, Format4 = 0, Format1 = 0;
    int Qualite_Jpeg = 75;
    // The rule of the settings in force for a support kind (Type_Support).
    static Regle_Copie Courante(int type_support);
    int Format(int bits_par_pixel) const;
};
// The copy the control path would write, made from the whole picture on any
// thread: reduced, then encoded in the format of its depth.
Copie_Preparee Preparer_Copie(platform::imaging::Picture image, const Regle_Copie& regle);
// Writes a prepared copy of `source` into the storage folder under the name a
// converted copy gets. On failure the error box and ACQUISI 22, and "".
QString Ecrire_Copie(const QString& source, const Copie_Preparee& copie);

// ---- Thumbnails ----

// Writes the thumbnail of the loaded picture (which it shrinks in place) into
// the storage folder; "" when thumbnails are off or it could not be written.
QString Creer_Imagette(platform::imaging::PictureBox& controle);
// The thumbnail of the document `chemin` loaded in the control: a picture's
// own, or a drawing's rendered from the file; "" when none could be made.
QString Imagette_Document(platform::imaging::PictureBox& controle, const QString& chemin);
// A thumbnail made ahead of its card: the encoded file and its extension
// (".JPG" or ".PNG"); empty bytes when it could not be made.
struct Imagette_Preparee {
    QByteArray Octets;
    QString Extension;
};
// The thumbnail file of a picture already brought to its size, in the format
// Extension_Imagette gives a picture of that depth (that of the whole
// picture, before it was reduced).
Imagette_Preparee Encoder_Imagette(const platform::imaging::Picture& reduite, int profondeur);
// The thumbnail of a picture file's bytes at the size of the setting (its
// longer side `longueur`), decoded scaled down; any thread. Throws the kit's
// error.
Imagette_Preparee Preparer_Imagette(const QByteArray& octets, int longueur);
// The same from a picture already decoded scaled down (at least twice the
// thumbnail's length), `info` being the whole picture's.
Imagette_Preparee Preparer_Imagette(platform::imaging::Picture reduite,
                                    const platform::imaging::Info& info, int longueur);
// Writes a prepared thumbnail into the storage folder under a new name (a
// file of that name made meanwhile is left alone and another name taken) and
// returns its path; throws when it cannot be written.
QString Ecrire_Imagette(const Imagette_Preparee& imagette);
// The same reported as Creer_Imagette reports: a storage folder that cannot
// be made gives the error box and ACQUISI 22; a failed write only "".
QString Stocker_Imagette(const Imagette_Preparee& imagette);
// Its check of the storage folder alone, on the interface thread: false once
// the error box and ACQUISI 22 are shown. For a command that then writes its
// thumbnails elsewhere with Ecrire_Imagette.
bool Verifier_Stockage_Imagette();
// The size a picture of that size gets with its longer side `longueur`.
QSize Taille_Ajustee(int largeur, int hauteur, int longueur);
// JPEG at quality 95 for a 24-bit picture, else PNG; appends the extension.
void Extension_Imagette(platform::imaging::PictureBox& controle, QString& chemin);
// Resizes the loaded picture so that its longer side has that length
// (smaller pictures are enlarged); a refused resize leaves it as it was.
void Ajuster_Taille_Image(platform::imaging::PictureBox& controle, int longueur);

// ---- Checks ----

// True when more than 999999 bytes are free on the drive of the storage
// folder; otherwise ACQUISI 23 and false.
bool Verifier_Espace_Disque();
bool Espace_Suffisant(qint64 octets_libres);

// True when the file can be opened for reading; false for any failure, an
// empty path or a folder included. Never reports anything. A relative path
// is taken as Chemin_Document takes it.
bool FichierExiste(const QString& chemin);

// The file a stored path names: a path that is not absolute lies below the
// program folder (the cards of a CD-ROM master name their copies relative to
// the viewer's folder); any other, and "", as it is.
QString Chemin_Document(const QString& chemin);

// ---- Save settings of a picture control ----

// The save format code and JPEG quality the control's picture is saved with
// (0 and 75 until set).
int Format_Sauvegarde(const platform::imaging::PictureBox& controle);
void Definir_Format_Sauvegarde(platform::imaging::PictureBox& controle, int code);
int Qualite_Sauvegarde(const platform::imaging::PictureBox& controle);
void Definir_Qualite_Sauvegarde(platform::imaging::PictureBox& controle, int qualite);
