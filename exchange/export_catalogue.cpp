/*
 * Builds the export of one catalogue as a database plus copied files, in stages that all report a
 * stop through the shared flag Abandon_Echange. Exporter_Catalogue gets the folder from the dialog
 * and hands over to Exporter_Vers_Base, which creates the provisional database, copies the card
 * table, adds the registry row and then walks the exported cards to copy their files. Most steps
 * run inside Etape_Copie, whose policy holds the flag's address, so the flag is tested after each
 * stage. The rename to the final name comes last, after the database is closed.
 */
#include "exchange/export_catalogue.h"

#include <QFile>

#include "core/demarrage.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "exchange/copie_fichier.h"
#include "exchange/copie_table.h"
#include "exchange/echange.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/politique_copie.h"
#include "exchange/reprise_copies.h"
#include "platform/db/db.h"
#include "platform/db/presence.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

#include <cerrno>
#include <cstdio>

namespace db = platform::db;
namespace forms = platform::forms;

bool Abandon_Echange = false;
bool Avec_Musique = false;
int Laisses_Par_Protection = 0;

namespace {

const QString kExport = QStringLiteral("export");
const QString kProtection = QStringLiteral("stock$Protection");
const QString kMusique = QStringLiteral("stock$Musique");
const QString kImagette = QStringLiteral("stock$imagette");

QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// A table without the protection column, or a card with a null in it, counts as level 0, so its
// documents are exported.
int Niveau(const db::Recordset& rs) {
    if (!rs.hasField(kProtection)) return 0;
    const db::Value v = rs.field(kProtection);
    return v.isNull() ? 0 : v.toInt();
}

// The results of the removals are ignored, so absent files do no harm. The journal goes too, as a
// leftover one would lie beside the next database created under the same name.
void Supprimer_Base(const QString& chemin) {
    QFile::remove(chemin);
    QFile::remove(db::PresenceLock::lockPath(chemin));
    QFile::remove(chemin + QStringLiteral("-journal"));
}

// Renames a finished file over its final name, under the policy's numbers.
void Renommer(const QString& de, const QString& vers) {
    // QFile::rename refuses a target that exists, whereas a POSIX rename replaces it in one step,
    // so an earlier export is there until the new one takes its place.
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) != 0) {
        // errno is read at once, before another library call can change it.
        const int code = errno;
        throw platform::Error(Numero_Erreur_Fichier(code), vers);
    }
}

// The registry row "export": the catalogue's row copied column by column,
// renamed, its credentials left empty and its description signed.
void Copier_Fiches_Export(db::Database& source, const QString& catalogue, db::Database& base,
                          const QString& nom_ligne, int numero, const Politique_Copie& politique) {
    db::Recordset origine;
    db::Recordset ligne;
    const bool ouvert = Etape_Copie(politique, [&] {
        origine = source.openRecordset(
            QStringLiteral("select * from [20vetrask] where ([NomCatalogue] = ?)"),
            db::RecordsetType::Snapshot, {catalogue});
        ligne = base.openRecordset(QStringLiteral("20vetrask"), db::RecordsetType::Table);
        ligne.addNew();
    });
    // Without both recordsets there is no row to write. The caller tells a stop from a skipped
    // step by looking at Abandon_Echange.
    if (!ouvert) return;
    QString description;
    Sans_Erreur([&] {
        // Columns are matched by name, and those the export's table lacks are passed over. Each
        // copy has its own guard, so one refused value does not keep the following columns from
        // being copied.
        for (const db::FieldDef& f : origine.fieldDefs()) {
            if (ligne.hasField(f.name)) {
                Sans_Erreur([&] { ligne.setField(f.name, origine.field(f.name)); });
            }
        }
    });
    // This must follow the loop, which has just copied the catalogue's own name into the column.
    Sans_Erreur([&] { ligne.setField(QStringLiteral("NomCatalogue"), nom_ligne); });
    // The column takes the catalogue's original name instead of a folder, so that the name still
    // travels in the row now that NomCatalogue holds nom_ligne.
    Sans_Erreur([&] { ligne.setField(QStringLiteral("CheminStockageImages"), catalogue); });
    // The import never reads them; nobody else is to.
    for (const char* colonne : {"Administrateur", "Password"}) {
        Sans_Erreur([&] { ligne.setField(QString::fromLatin1(colonne), QString()); });
    }
    Sans_Erreur([&] {
        const db::Value d = origine.field(QStringLiteral("Description"));
        description = d.isNull() ? QString() : d.toString();
    });
    Sans_Erreur([&] {
        // The signature is what gets cut when the text is too long: a description of 250
        // characters plus the 3 of " * " leaves only 2 characters for it. A null description gives
        // a text that begins with " * ".
        const QString texte = description + QStringLiteral(" * ") + Texte("EXIMCATA", numero) +
                              QLatin1Char(' ') + Nom_Utilisateur;
        ligne.setField(QStringLiteral("Description"), db::Value::memo(texte.left(255)));
    });
    Sans_Erreur([&] { ligne.update(); });
}

// Copies a file into the folder under its plain name; the name, or "" when
// the copy was skipped.
// A copy that an earlier, interrupted run of the export left in the folder
// is taken as it is.
QString Copier_Dans(const QString& fichier, const QString& dossier,
                    const Politique_Copie& politique, Reprise_Copies& reprise) {
    QString nom;
    // Noter comes after the copy, so a copy that raises is never recorded as done. A file found by
    // Copie_Existante leaves the step early with its existing name.
    const bool fait = Etape_Copie(politique, [&] {
        nom = reprise.Copie_Existante(dossier, fichier);
        if (!nom.isEmpty()) return;
        nom = Nom_Fichier_Cible(dossier, fichier);
        Copier_Fichier(fichier, dossier + nom);
        reprise.Noter(dossier, nom);
    });
    // The name may be set before the copy fails, so only the result of the step tells whether the
    // file is really there.
    return fait ? nom : QString();
}

// The cards' files copied into the folder and the cards of the export
// pointing at the copies by their bare names.
void Copier_Documents_Export(db::Database& base, const QString& table, const QString& dossier) {
    Politique_Copie politique;
    politique.abandon = &Abandon_Echange;
    db::Recordset rs;
    if (!Etape_Copie(politique, [&] {
            rs = base.openRecordset(QStringLiteral("select * from ") + db::quoteIdentifier(table),
                                    db::RecordsetType::Dynaset);
        })) {
        return;
    }
    // This comes before the first lookup of existing copies, so that leftovers of unfinished ones
    // are not in the way.
    Nettoyer_Copies_Interrompues(dossier);
    Reprise_Copies reprise;
    // The loop has no moveNext of its own: Reecrire_Fiche_Echange writes the card back and moves
    // on, so each pass that does not return must reach it.
    while (!rs.eof()) {
        Liste_Documents liste;
        int nombre = 0;
        int courant = 0;
        int niveau = 0;
        Etape_Copie(politique, [&] {
            niveau = Niveau(rs);
            Lire_Documents(rs, liste, nombre, courant);
        });
        if (Abandon_Echange) return;
        // It stays empty unless a sound file was copied or found again, and the card's sound field
        // is then emptied in the export.
        QString musique;
        if (niveau == 2) {
            // Its documents stay behind, and say so.
            bool avait = false;
            for (int i = 0; i < nombre; ++i) {
                if (!Element_Document(liste, nombre, i).isEmpty()) avait = true;
            }
            Sans_Erreur([&] {
                for (const QString& champ : {kMusique, kImagette}) {
                    if (rs.hasField(champ) && !rs.field(champ).toString().isEmpty()) avait = true;
                }
            });
            // A card counts once, however much it loses: three documents, a sound and a thumbnail
            // still add 1.
            if (avait) ++Laisses_Par_Protection;
            // One blank entry with a count of 0 makes the rewrite below store a card without
            // documents.
            liste.assign(1, {});
            nombre = 0;
        } else {
            for (int i = 0; i < nombre; ++i) {
                Document_Fiche& d = liste[static_cast<size_t>(i)];
                QString copie;
                if (!d.Cible.isEmpty() && FichierExiste(d.Cible)) {
                    copie = Copier_Dans(d.Cible, dossier, politique, reprise);
                    if (Abandon_Echange) return;
                }
                // The source is tried only when the target gave no copy, because it was empty,
                // missing on disk or skipped by the policy.
                if (copie.isEmpty() && !d.Source.isEmpty() && FichierExiste(d.Source)) {
                    copie = Copier_Dans(d.Source, dossier, politique, reprise);
                    if (Abandon_Echange) return;
                }
                // Only the bare name of the copy is kept, since the old paths mean nothing on
                // another installation. If neither file could be copied, the document's entry ends
                // up with an empty path.
                d.Cible = copie;
                d.Source.clear();
                d.Label.clear();
            }
            if (Avec_Musique) {
                // A sound that cannot be copied leaves the card without one.
                Sans_Erreur([&] {
                    // Unlike the documents, the sound does not pass through the copy-error policy,
                    // so its failure neither stops the export nor skips the rewrite. `musique` is
                    // set last and therefore never names a copy that failed.
                    const db::Value m = rs.field(kMusique);
                    if (m.isNull() || !FichierExiste(m.toString())) return;
                    QString nom = reprise.Copie_Existante(dossier, m.toString());
                    if (nom.isEmpty()) {
                        nom = Nom_Fichier_Cible(dossier, m.toString());
                        Copier_Fichier(m.toString(), dossier + nom);
                        reprise.Noter(dossier, nom);
                    }
                    musique = nom;
                });
            }
        }
        // The empty thumbnail given below is written only for level 2; other cards keep the one
        // that the table copy brought along.
        const bool imagette = niveau == 2;
        if (!Reecrire_Fiche_Echange(politique, rs, liste, nombre, musique, imagette, QString())) {
            return;
        }
    }
}

}  // namespace

bool Reecrire_Fiche_Echange(const Politique_Copie& politique, db::Recordset& rs,
                            const Liste_Documents& liste, int nombre, const QString& musique,
                            bool avec_imagette, const QString& imagette) {
    Etape_Copie(politique, [&] {
        try {
            rs.edit();
            Placer_Documents(rs, liste, nombre);
            if (rs.hasField(kMusique)) rs.setField(kMusique, musique);
            if (avec_imagette && rs.hasField(kImagette)) rs.setField(kImagette, imagette);
            rs.update();
        } catch (...) {
            // The pending edit is dropped before the error reaches the policy, so the recordset is
            // not left in edit mode. The cancel has its own guard so that the first error is the
            // one rethrown.
            Sans_Erreur([&] { rs.cancelUpdate(); });
            throw;
        }
    });
    // A write that was skipped still goes on to the next card; only a stop ends the walk. The
    // policy's `abandon` must therefore point to a flag.
    if (*politique.abandon) return false;
    Etape_Copie(politique, [&] { rs.moveNext(); });
    return !*politique.abandon;
}

void Exporter_Vers_Base(const QString& nom, const QString& dossier) {
    Laisses_Par_Protection = 0;
    Politique_Copie politique;
    politique.abandon = &Abandon_Echange;
    politique.base_pleine_comme_disque = true;

    const forms::Answer reponse = forms::messageBox(
        Texte("EXIMCATA", 18), forms::Buttons::YesNoCancel, forms::Icon::Question, {}, 2);
    // Both flags are set from the answer, so a stop left from an earlier run is cleared here. No
    // continues without the sounds.
    Abandon_Echange = reponse == forms::Answer::Cancel;
    Avec_Musique = reponse == forms::Answer::Yes;
    if (Abandon_Echange) return;

    const QString final = dossier + QStringLiteral("export.mdb");
    const QString provisoire = dossier + QStringLiteral("export.mdb.part");
    // A provisional database left by an interrupted run is removed before a new one is created
    // under that name.
    Supprimer_Base(provisoire);
    db::Database base;
    // Sets the flag itself, because a step that was merely skipped may also end here. The database
    // is closed before its files are deleted.
    auto abandonner = [&] {
        Abandon_Echange = true;
        Sans_Erreur([&] { base.close(); });
        Supprimer_Base(provisoire);
    };
    if (!Etape_Copie(politique, [&] {
            base = db::Database::create(provisoire,
                                        QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
        })) {
        abandonner();
        return;
    }
    // The registry table must exist before Copier_Fiches_Export opens it to add the row.
    Creer_Table_Registre(base);

    // Level-3 cards never reach the file; they are counted for the message.
    QString condition;
    Sans_Erreur([&] {
        if (Base_Courante.tableFields(nom).field(kProtection) == nullptr) return;
        // The null test is needed because in SQL a null compared with 3 is not true, so cards
        // without a level would be left out. The condition is set before the count, so a count
        // that fails does not lift the filter. A table without the column returns above and is
        // copied unfiltered.
        condition = QStringLiteral("([stock$Protection] is null or [stock$Protection] <> 3)");
        db::Recordset n = Base_Courante.openRecordset(
            QStringLiteral("select count(*) from ") + db::quoteIdentifier(nom) +
                QStringLiteral(" where [stock$Protection] = 3"),
            db::RecordsetType::Snapshot);
        Laisses_Par_Protection += n.field(0).toInt();
    });
    // Set anew for this copy, because after an earlier one the variable holds the number of rows
    // copied, which would act as a limit here.
    Nb_Fiches_A_Copier = -1;
    Etape_Copie(politique,
                [&] { Copier_Structure_Table(Base_Courante, nom, base, kExport, condition); });
    if (Abandon_Echange) return abandonner();
    Copier_Fiches_Export(Base_Courante, nom, base, kExport, 40, politique);
    if (Abandon_Echange) return abandonner();
    // Comes after the table copy because it edits the exported cards, never those of the open
    // catalogue.
    Copier_Documents_Export(base, kExport, dossier);
    if (Abandon_Echange) return abandonner();

    Sans_Erreur([&] { base.close(); });
    if (!Etape_Copie(politique, [&] { Renommer(provisoire, final); })) return abandonner();
    Sans_Erreur([&] { QFile::remove(db::PresenceLock::lockPath(provisoire)); });
    // Removes a lock file that users of an earlier export.mdb may have left beside it.
    Sans_Erreur([&] { QFile::remove(dossier + QStringLiteral("export.ldb")); });
}

void Exporter_Catalogue(QWidget* forme) {
    Mode_Choix_Dossier = 0;
    {
        ExportImportCatalogue choix(forme);
        forms::showModal(&choix);
    }
    if (!Choix_Dossier_Ok) return;
    Abandon_Echange = false;
    {
        // The scope ends the hourglass before a message is shown.
        Sablier_Portee sablier(forme);
        forms::doEvents();
        Exporter_Vers_Base(Catalogue_Echange, Dossier_Echange);
    }
    if (Abandon_Echange) {
        // A stop takes precedence: the count of protected cards is told only for an export that
        // ran to its end.
        forms::messageBox(Texte("EXIMCATA", 2), forms::Buttons::Ok, forms::Icon::Exclamation);
    } else if (Laisses_Par_Protection > 0) {
        forms::messageBox(Texte_Langue_Param(QStringLiteral("EXIMCATA"), 60,
                                             QString::number(Laisses_Par_Protection)),
                          forms::Buttons::Ok, forms::Icon::Information);
    }
}
