#pragma once

// Deleting the files of documents and thumbnails when cards, documents or
// catalogues go. One routine decides for every caller, so that no deletion
// takes a file another card still shows:
// - only a regular file is removed; a symbolic link is removed itself, never
//   its target; a folder never;
// - a file that a card of any catalogue still names (a document's source or
//   stored copy, a thumbnail) is kept;
// - a file the program made (a stored copy, a thumbnail) is removed only when
//   it lies inside the catalogue's storage folder, links of its folders
//   resolved; a source, the user's own file, only when the user asked for it,
//   wherever it lies.

#include <QHash>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include "documents/liste_documents.h"

// The paths of every file named by the cards of the catalogues of
// Base_Courante, resolved as Chemin_Resolu does.
class Fichiers_Nommes {
  public:
    // Reads every card table. The card of table `sauf_table` whose
    // stock$Refunique is `sauf_ref` is left out, so that its own files can be
    // judged; a table that cannot be read is passed over.
    static Fichiers_Nommes Lire(const QString& sauf_table = {}, qint64 sauf_ref = -1);
    // Every file named, but the thumbnails of the cards of table `table`,
    // for a caller that follows those itself.
    static Fichiers_Nommes Lire_Sans_Imagettes(const QString& table);

    void Ajouter(const QString& chemin);
    bool Contient(const QString& chemin) const;
    // False when a card table could not be read and was passed over.
    bool Complet() const { return complet_; }

  private:
    static Fichiers_Nommes Lire(const QString& sauf_table, qint64 sauf_ref,
                                const QString& sans_imagettes);
    QString Resoudre(const QString& chemin);

    QSet<QString> chemins_;
    QHash<QString, QString> dossiers_;  // folder as written -> resolved
    bool complet_ = true;
};

// A stored path made a path of this machine, its folder resolved (links
// followed) and its file name kept as it is; "" for an empty path.
QString Chemin_Resolu(const QString& chemin);

// A file the program made in the storage folder, or the user's own file.
enum class Genre_Fichier { Stocke, Source };

// Deletes one file by the rules above; `dossier_stockage` is the storage
// folder of the catalogue the card belongs to. True only when the file was
// removed: a kept, missing or refused file gives false.
bool Supprimer_Fichier(const QString& chemin, Genre_Fichier genre, const QString& dossier_stockage,
                       const Fichiers_Nommes& nommes);
