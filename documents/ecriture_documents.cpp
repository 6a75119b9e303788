/*
 * Writes a changed document list to the current record and then deals with the files it gained or
 * lost. A command takes a copy from Changement_Courant, edits it, may add files through
 * Retirer_Fichiers_Document, and passes it to Ecrire_Changement_Documents. That function notes the
 * files in the journal, writes the record, and only then updates the shared list and removes
 * retired files. On failure it removes the newly made files instead.
 */
#include "documents/ecriture_documents.h"

#include <QFile>
#include <algorithm>

#include "cards/fiche_courante.h"
#include "core/erreur.h"
#include "core/session.h"
#include "documents/afficher_image_fiche.h"
#include "documents/journal_fichiers.h"
#include "documents/stockage_images.h"
#include "documents/validation_suppression.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "views/vue.h"

namespace db = platform::db;

namespace {

const QString kImagette = QStringLiteral("stock$imagette");

void Relire_Liste(int courant) {
    Sans_Erreur([] {
        int lu = 0;
        Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, lu);
    });
    // Keeps the index within the list just read: 4 with three documents becomes 2, and any index
    // with none becomes 0.
    Document_Courant = std::clamp(courant, 0, std::max(Nb_Documents - 1, 0));
}

// An empty path as Null where the field takes no empty text.
void Placer_Imagette(const QString& chemin) {
    try {
        Rs_Selection.setField(kImagette, db::Value(chemin));
    } catch (const platform::Error&) {
        // Only an empty path is tried again as Null; a failure with a real path goes on to the
        // caller's handler.
        if (!chemin.isEmpty()) throw;
        Rs_Selection.setField(kImagette, db::Value::null(db::FieldType::Text));
    }
}

}  // namespace

// Imagette is left unset, which tells the write to leave the thumbnail field alone unless the
// command fills it.
Changement_Documents Changement_Courant() {
    Changement_Documents c;
    c.Liste = Documents_Fiche;
    c.Nombre = Nb_Documents;
    c.Courant = Document_Courant;
    return c;
}

// Only lists the file; deletion waits until the record is written. The stored copy in Cible comes
// first, and Source is taken only when there is none.
void Retirer_Fichiers_Document(Changement_Documents& changement, const Document_Fiche& ancien) {
    if (!Confirmation_Suppression.Supprimer_Documents) return;
    if (!ancien.Cible.isEmpty()) {
        changement.Fichiers_Retires.emplace_back(ancien.Cible, Genre_Fichier::Stocke);
    } else if (!ancien.Source.isEmpty()) {
        changement.Fichiers_Retires.emplace_back(ancien.Source, Genre_Fichier::Source);
    }
}

bool Ecrire_Changement_Documents(const Changement_Documents& changement) {
    const int courant_avant = Document_Courant;
    // In the journal before the card stops naming them; the files made are
    // there already when the command opened its Fichiers_En_Cours first.
    Fichiers_En_Cours en_cours;
    {
        std::vector<Fichier_En_Suspens> suspens;
        for (const QString& f : changement.Fichiers_Crees) {
            // Created files are named as the card stores them and need Chemin_Document to become
            // paths; retired ones are passed on as they are.
            if (!f.isEmpty())
                suspens.push_back({Chemin_Document(f), Genre_Fichier::Stocke, Dossier_Stockage});
        }
        for (const auto& [chemin, genre] : changement.Fichiers_Retires) {
            suspens.push_back({chemin, genre, Dossier_Stockage});
        }
        Noter_Fichiers(suspens);
    }
    try {
        Rs_Selection.edit();
        Placer_Documents(Rs_Selection, changement.Liste, changement.Nombre);
        if (changement.Imagette) Placer_Imagette(*changement.Imagette);
        Rs_Selection.update();
    } catch (const platform::Error& erreur) {
        Sans_Erreur([] {
            // edit() itself may have failed, in which case there is no pending change to cancel.
            if (Rs_Selection.editMode() != db::EditMode::None) Rs_Selection.cancelUpdate();
        });
        for (const QString& f : changement.Fichiers_Crees) {
            // The record was not written, so no card names these new files; they go before the
            // journal is settled.
            if (!f.isEmpty()) QFile::remove(Chemin_Document(f));
        }
        Solder_Fichiers();
        Saisie_Modifiee = false;
        Message_Erreur(erreur);
        // A deleted record has no list to read again, so the whole view is refreshed; other errors
        // reload the list and redraw the card.
        if (erreur.number() == db::kRecordDeleted) {
            Rafraichir_Vue();
        } else {
            Relire_Liste(courant_avant);
            Sans_Erreur([] { Afficher_Image_Fiche(); });
        }
        return false;
    }
    Saisie_Modifiee = false;
    Documents_Fiche = changement.Liste;
    // Keeps one blank entry in the shared list, even with a count of 0.
    if (Documents_Fiche.empty()) Documents_Fiche.assign(1, {});
    Nb_Documents = changement.Nombre;
    Document_Courant = changement.Courant;
    bool regle = true;
    if (!changement.Fichiers_Retires.empty()) {
        // Becomes true again only if the block below reaches its end, so a failed read of the
        // named files leaves it false.
        regle = false;
        Sans_Erreur([&] {
            // Read after the write: the card's own remaining files count.
            const Fichiers_Nommes nommes = Fichiers_Nommes::Lire();
            for (const auto& [chemin, genre] : changement.Fichiers_Retires) {
                // Each removal is guarded by itself, so one that fails does not stop those after
                // it.
                Sans_Erreur([&] { Supprimer_Fichier(chemin, genre, Dossier_Stockage, nommes); });
            }
            regle = true;
        });
    }
    // Cards that could not be read leave the files to the journal.
    if (regle) Solder_Fichiers();
    return true;
}
