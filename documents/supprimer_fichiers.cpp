/*
 * Collects the paths that the cards of the catalogue tables name, and deletes a file only when
 * none of them names it. A caller first builds the set with Lire, then hands it to
 * Supprimer_Fichier for each file. Both the stored names and the file to delete are brought to the
 * same form, resolved folder plus unchanged file name, because the test is a plain string lookup.
 */
#include "documents/supprimer_fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/schema.h"
#include "core/session.h"
#include "documents/liste_documents.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"

namespace db = platform::db;

namespace {

const QString kRefunique = QStringLiteral("stock$Refunique");
const QString kImagette = QStringLiteral("stock$imagette");

// The folder resolved, or the cleaned absolute path when it does not exist.
QString Dossier_Resolu(const QString& dossier) {
    // canonicalFilePath follows links but gives an empty string for a path that does not exist,
    // hence the fallback below.
    const QString canonique = QFileInfo(dossier).canonicalFilePath();
    return canonique.isEmpty() ? QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()) : canonique;
}

// The local form of a stored path, cut into folder and file name.
bool Decouper(const QString& chemin, QString& dossier, QString& nom) {
    const QString t = chemin.trimmed();
    if (t.isEmpty()) return false;
    const QFileInfo info(platform::folders::fromWindowsPath(t));
    dossier = info.absolutePath();
    nom = info.fileName();
    // A path ending in a slash, such as "photos/", has a folder but no file name and is refused
    // here.
    return !nom.isEmpty();
}

// The names of the card tables with the document columns they have.
struct Table_Documents {
    QString nom;
    QStringList colonnes;
    bool refunique = false;
};

std::vector<Table_Documents> Tables_Documents() {
    std::vector<Table_Documents> tables;
    for (const db::TableDef& def : Base_Courante.tablesFields()) {
        if (!Est_Table_Catalogue(def.name, def.attributes)) continue;
        Table_Documents t;
        t.nom = def.name;
        for (const char* nom : {"stock$Source", "stock$Cible", "stock$Label", "stock$Extra",
                                "stock$imagette", "stock$Refunique"}) {
            // Only columns the table really has go into the select, so one without thumbnails can
            // still be read.
            if (const db::FieldDef* f = def.field(QString::fromLatin1(nom))) {
                t.colonnes << db::quoteIdentifier(f->name);
            }
        }
        t.refunique = def.field(kRefunique) != nullptr;
        tables.push_back(t);
    }
    return tables;
}

}  // namespace

QString Chemin_Resolu(const QString& chemin) {
    QString dossier;
    QString nom;
    if (!Decouper(chemin, dossier, nom)) return {};
    return Dossier_Resolu(dossier) + QLatin1Char('/') + nom;
}

QString Fichiers_Nommes::Resoudre(const QString& chemin) {
    QString dossier;
    QString nom;
    if (!Decouper(chemin, dossier, nom)) return {};
    // Cards often share folders, so each folder is resolved on disk once and then taken from the
    // hash.
    auto it = dossiers_.find(dossier);
    if (it == dossiers_.end()) it = dossiers_.insert(dossier, Dossier_Resolu(dossier));
    return *it + QLatin1Char('/') + nom;
}

void Fichiers_Nommes::Ajouter(const QString& chemin) {
    const QString resolu = Resoudre(chemin);
    if (!resolu.isEmpty()) chemins_.insert(resolu);
}

// Being const, this cannot fill the folder cache and resolves the path afresh.
bool Fichiers_Nommes::Contient(const QString& chemin) const {
    const QString resolu = Chemin_Resolu(chemin);
    return !resolu.isEmpty() && chemins_.contains(resolu);
}

Fichiers_Nommes Fichiers_Nommes::Lire(const QString& sauf_table, qint64 sauf_ref) {
    return Lire(sauf_table, sauf_ref, {});
}

Fichiers_Nommes Fichiers_Nommes::Lire_Sans_Imagettes(const QString& table) {
    // A reference of -1 leaves out no card, since the exclusion asks for sauf_ref >= 0.
    return Lire({}, -1, table);
}

Fichiers_Nommes Fichiers_Nommes::Lire(const QString& sauf_table, qint64 sauf_ref,
                                      const QString& sans_imagettes) {
    Fichiers_Nommes nommes;
    for (const Table_Documents& table : Tables_Documents()) {
        // The try is inside the loop, so a table that fails does not stop the reading of the next
        // ones.
        try {
            db::Recordset rs = Base_Courante.openRecordset(
                QStringLiteral("select %1 from %2")
                    .arg(table.colonnes.join(QLatin1Char(',')), db::quoteIdentifier(table.nom)),
                db::RecordsetType::Snapshot);
            const bool exclure = table.refunique && sauf_ref >= 0 &&
                                 table.nom.compare(sauf_table, Qt::CaseInsensitive) == 0;
            // An empty name means that the thumbnails of every table count.
            const bool imagettes = sans_imagettes.isEmpty() ||
                                   table.nom.compare(sans_imagettes, Qt::CaseInsensitive) != 0;
            Liste_Documents liste;
            int nombre = 0;
            int courant = 0;
            for (; !rs.eof(); rs.moveNext()) {
                if (exclure && rs.field(kRefunique).toLong() == sauf_ref) continue;
                try {
                    Lire_Documents(rs, liste, nombre, courant);
                } catch (const platform::Error&) {
                    // A damaged list still protects its main document.
                    liste.assign(1, {});
                    // The list now holds one blank entry, so the loop further down adds nothing
                    // from a half-read list; the two paths come straight from the columns.
                    for (const char* champ : {"stock$Source", "stock$Cible"}) {
                        if (rs.hasField(QString::fromLatin1(champ)))
                            nommes.Ajouter(rs.field(QString::fromLatin1(champ)).toString());
                    }
                }
                // Every entry counts, even past the count: a reader may still
                // find it there.
                for (const Document_Fiche& d : liste) {
                    nommes.Ajouter(d.Source);
                    nommes.Ajouter(d.Cible);
                }
                if (imagettes && rs.hasField(kImagette))
                    nommes.Ajouter(rs.field(kImagette).toString());
            }
        } catch (const platform::Error&) {
            // Names gathered before the failure stay in the set; Complet() tells the caller that
            // others may be lacking.
            nommes.complet_ = false;
        }
    }
    return nommes;
}

bool Supprimer_Fichier(const QString& chemin, Genre_Fichier genre, const QString& dossier_stockage,
                       const Fichiers_Nommes& nommes) {
    const QString resolu = Chemin_Resolu(chemin);
    if (resolu.isEmpty() || nommes.Contient(chemin)) return false;
    if (genre == Genre_Fichier::Stocke) {
        if (dossier_stockage.trimmed().isEmpty()) return false;
        const QString racine =
            QFileInfo(platform::folders::fromWindowsPath(dossier_stockage.trimmed()))
                .canonicalFilePath();
        // The added slash keeps sibling folders out: with the root "/data/photos",
        // "/data/photos2/a.jpg" does not match, while "/data/photos/x/a.jpg" does.
        if (racine.isEmpty() || !resolu.startsWith(racine + QLatin1Char('/'))) return false;
    }
    const QFileInfo info(resolu);
    // The link test comes first because isFile looks at a link's target: a link whose target is
    // gone can still be removed.
    if (!info.isSymLink() && !(info.isFile() && info.exists())) return false;
    return QFile::remove(resolu);
}
