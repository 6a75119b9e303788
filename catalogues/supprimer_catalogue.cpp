/*
 * Deletes the database side of a catalogue first, then its files. The file names are gathered from
 * the cards before the table is dropped, as nothing lists them afterwards. Files are touched only
 * after the transaction is validated, so a database error leaves them all on disk.
 */
#include "catalogues/supprimer_catalogue.h"

#include <QDir>
#include <vector>

#include "core/erreur.h"
#include "core/registre.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/textes.h"
#include "core/transaction.h"
#include "documents/liste_documents.h"
#include "documents/supprimer_fichiers.h"
#include "platform/db/db.h"

namespace db = platform::db;

namespace {
const QString kImagette = QStringLiteral("stock$imagette");
}

void Supprimer_Catalogue(const QString& nom) {
    QString stocke;
    std::vector<QString> fichiers;
    try {
        {
            // The enclosing block ends the recordset's life before deleteTable needs the table.
            db::Recordset rs = Ouvrir_Table_Fiches(nom, db::RecordsetType::Snapshot);
            Liste_Documents liste;
            int nombre = 0;
            int courant = 0;
            for (; !rs.eof(); rs.moveNext()) {
                // Guarded card by card: one whose documents cannot be read still gets its
                // thumbnail listed below, and the loop goes on.
                Sans_Erreur([&] {
                    Lire_Documents(rs, liste, nombre, courant);
                    for (const Document_Fiche& d : liste) fichiers.push_back(d.Cible);
                });
                if (rs.hasField(kImagette)) fichiers.push_back(Texte_Non_Nul(rs.field(kImagette)));
            }
        }
        Transaction transaction(Base_Courante);
        Base_Courante.deleteTable(nom);
        {
            db::Recordset ligne = Ouvrir_Ligne_Registre(nom, db::RecordsetType::Dynaset);
            if (!ligne.eof()) {
                stocke = Texte_Non_Nul(ligne.field(QStringLiteral("CheminStockageImages")));
                ligne.remove();
            }
        }
        transaction.Valider();
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        return;
    }
    // With no registry row or a blank path there is no folder to work in, so no file is deleted.
    if (stocke.trimmed().isEmpty()) return;
    bool impose = false;
    const QString dossier = Dossier_Enregistre(stocke.trimmed(), impose);
    // Read after the deletion, so the names held by the removed cards no longer keep their files.
    const Fichiers_Nommes nommes = Fichiers_Nommes::Lire();
    for (const QString& f : fichiers) Supprimer_Fichier(f, Genre_Fichier::Stocke, dossier, nommes);
    // Only an empty folder goes: the user's other files stay where they are.
    QDir().rmdir(dossier);
}
