#pragma once

// The documents of a card: the in-memory list and its storage in the card's
// system fields. Entry 0 (the card's main document) keeps its paths and label
// in stock$Source, stock$Cible and stock$Label; stock$Extra holds the whole
// list as items "<length>;<text>", four per entry (source, stored copy,
// label, comment), entry 0 written as three empty items and its comment.
// Every reader and writer of a card's documents goes through this format.

#include <QString>
#include <functional>
#include <vector>

namespace platform::db {
class Recordset;
}  // namespace platform::db

struct Document_Fiche {
    QString Cible;        // stored copy in the storage folder; "" when used where it lies
    QString Source;       // where the document was taken from
    QString Label;        // volume label, "?", "<label>;kodak", "~N" for a type N, or ""
    QString Commentaire;  // typed by the user
    bool operator==(const Document_Fiche&) const = default;
};

// A list always holds at least entry 0, which may carry a comment when the
// count is 0. Entries at and beyond the count are ignored by every reader.
using Liste_Documents = std::vector<Document_Fiche>;

// The current card's list and the document the card forms and the image
// window show.
extern Liste_Documents Documents_Fiche;
extern int Nb_Documents;
extern int Document_Courant;
// The list of the row at hand of an operation walking over other rows.
extern Liste_Documents Documents_Travail;
extern int Nb_Documents_Travail;

// Both lists back to one empty entry and a count of 0. For tests.
void Reinitialiser_Documents();

// True when the set's rows have a field stock$Extra.
bool Champ_Extra_Present(const platform::db::Recordset& champs);

// Reads the document list of the current row: count and current index from 0.
// The whole stock$Extra is read, whatever its length. A length of an item that
// is not a number throws platform::Error 13 to the caller.
void Lire_Documents(const platform::db::Recordset& champs, Liste_Documents& liste, int& nombre,
                    int& courant);
// The paths of the list Lire_Documents reads from the texts of a row's
// stock$Source, stock$Cible and stock$Extra (a null QString for Null or for a
// field the row lacks), without making the list: the source and the stored
// copy of each entry below the count, the empty ones left out, to `chemin`
// one at a time (a view valid for the call only). For a reader of many rows
// that takes their fields' texts in one pass. A stock$Extra that
// Lire_Documents cannot read throws the same error, possibly after some paths
// were given.
void Chemins_Documents(const QString& source, const QString& cible, const QString& extra,
                       const std::function<void(QStringView)>& chemin);

// Writes the list into the current row of an updatable card set. A row deleted
// meanwhile by another station refreshes the view; any other failure (a path
// too long for its field, a locked row) abandons the write. No message either
// way; false when nothing was written. Saisie_Modifiee is cleared in every case.
bool Ecrire_Documents(platform::db::Recordset& rs, const Liste_Documents& liste, int nombre);
// The list's fields set on the row being edited, for a writer that edits,
// updates and meets the failures itself.
void Placer_Documents(platform::db::Recordset& rs, const Liste_Documents& liste, int nombre);

// The stored text of stock$Extra for a list, and the list read back from such
// a text (entry 0 without its paths, which live in their own fields).
QString Texte_Extra(const Liste_Documents& liste, int nombre);
void Analyser_Extra(const QString& texte, Liste_Documents& liste, int& nombre);

// The path of entry `index`: its stored copy when that is not empty, else its
// source, trimmed; "" for an index not below the count.
QString Element_Document(const Liste_Documents& liste, int nombre, int index);
