/*
 * Deletes cards from the current catalogue together with their basket entries and files.
 * Supprimer_Fiches turns a mode into a question and a list of references, then hands them to
 * Supprimer_Fiches_References, which other code can also call directly. There the order matters:
 * file names are read while the rows still exist, the rows are deleted in one transaction, and
 * files go only after it is committed. The counts kept in globals (Nb_Fiches, Total_Fiches,
 * Nb_Marquees) are then brought into line, the cards renumbered and the view refreshed.
 */
#include "documents/supprimer_fiches.h"

#include <QSet>
#include <utility>

#include "baskets/paniers.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/registre.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "core/transaction.h"
#include "documents/liste_documents.h"
#include "documents/supprimer_fichiers.h"
#include "documents/validation_suppression.h"
#include "platform/db/db.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "search/recherche.h"
#include "views/vue.h"

namespace db = platform::db;

namespace {

// Given bare to rs.field, but passed through db::quoteIdentifier wherever they enter the text of a
// query.
const QString kRefunique = QStringLiteral("stock$Refunique");
const QString kImagette = QStringLiteral("stock$imagette");
const QString kMarque = QStringLiteral("stock$mark");
const QString kCompteur = QStringLiteral("stock$cpt");

using Fichier = std::pair<QString, Genre_Fichier>;

// A number as the questions show it: a blank in the place of the sign.
QString Nombre_Question(int n) { return QLatin1Char(' ') + QString::number(n); }

// The hourglass on a form, when there is one to show it on.
void Sablier(QWidget* forme, bool actif) {
    if (forme == nullptr) return;
    Sans_Erreur([&] { actif ? Sablier_On(forme) : Sablier_Off(forme); });
}

QWidget* Fenetre_Vue() {
    QWidget* vue = Forme_Vue(Type_Vue);
    return vue != nullptr ? vue : platform::forms::mainWindow();
}

// The files of a card that its deletion takes: every stored copy, each
// document used where it lies when `sources`, and the thumbnail.
void Fichiers_Carte(const db::Recordset& rs, bool sources, std::vector<Fichier>& fichiers) {
    int courant = 0;
    Lire_Documents(rs, Documents_Travail, Nb_Documents_Travail, courant);
    for (int i = 0; i < Nb_Documents_Travail; ++i) {
        const Document_Fiche& d = Documents_Travail[static_cast<size_t>(i)];
        if (d.Cible.isEmpty()) {
            if (sources) fichiers.emplace_back(d.Source, Genre_Fichier::Source);
        } else {
            fichiers.emplace_back(d.Cible, Genre_Fichier::Stocke);
        }
    }
    // The column is tested first, so a table without it adds no thumbnail.
    if (rs.hasField(kImagette)) {
        fichiers.emplace_back(Texte_Non_Nul(rs.field(kImagette)), Genre_Fichier::Stocke);
    }
}

// Cards numbered again 1, 2, 3 … in stored order; the marked ones counted.
void Renumeroter() {
    Transaction transaction(Base_Courante);
    db::Recordset rs = Ouvrir_Table_Fiches(Catalogue_Courant, db::RecordsetType::Table);
    int numero = 0;
    int marquees = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++numero;
        if (rs.field(kMarque).toBool()) ++marquees;
        if (rs.field(kCompteur).isNull() || rs.field(kCompteur).toLong() != numero) {
            rs.edit();
            rs.setField(kCompteur, db::Value(numero));
            rs.update();
        }
    }
    transaction.Valider();
    // Assigned only once the transaction is committed, so an error on the way leaves the old
    // count.
    Nb_Marquees = marquees;
}

}  // namespace

// Mode 0 takes all the cards, 1 the marked ones, 2 those of the search and 3 the current one; any
// other value returns before a question is asked. The references are collected in full before
// anything is deleted.
void Supprimer_Fiches(int mode, bool demander) {
    QString condition;
    QString question;
    int nombre = 0;
    std::vector<qint64> references;
    const QString base = QStringLiteral("BASE");
    switch (mode) {
        case 0:
            nombre = Nb_Fiches;
            question = Texte_Langue(base, 11);
            break;
        case 1:
            nombre = Nb_Marquees;
            condition = QStringLiteral("%1 = true").arg(db::quoteIdentifier(kMarque));
            question = nombre == 1 ? Texte_Langue(base, 7)
                                   : Texte_Langue_Param(base, 8, Nombre_Question(nombre));
            break;
        case 2:
            nombre = Nb_Recherchees;
            condition = Critere_Recherche;
            question = nombre == 1 ? Texte_Langue(base, 9)
                                   : Texte_Langue_Param(base, 10, Nombre_Question(nombre));
            break;
        case 3:
            nombre = 1;
            question = Texte_Langue_Param(base, 6, Nombre_Question(Fiche_Courante));
            break;
        default:
            return;
    }
    // Question and answers pass through the shared Confirmation_Suppression. Without a dialogue
    // both answers are set here, so that those of an earlier deletion are not used again;
    // documents lying outside the storage folder are then kept.
    if (demander) {
        Confirmation_Suppression.Question = question;
        ValidationSuppression dialogue(platform::forms::mainWindow());
        platform::forms::showModal(&dialogue);
    } else {
        Confirmation_Suppression.Reponse_Oui = true;
        Confirmation_Suppression.Supprimer_Documents = false;
    }
    QWidget* principale = platform::forms::mainWindow();
    // Tested after the dialogue, so the question appears even for a count of 0. A Type_Vue outside
    // 1 to 4 also stops here, with nothing deleted.
    if (nombre == 0 || !Confirmation_Suppression.Reponse_Oui || Type_Vue < 1 || Type_Vue > 4) {
        Sablier(principale, false);
        return;
    }
    try {
        if (mode == 3) {
            references.push_back(Rs_Selection.field(kRefunique).toLong());
        } else {
            QString requete =
                QStringLiteral("select %1 from %2")
                    .arg(db::quoteIdentifier(kRefunique), db::quoteIdentifier(Catalogue_Courant));
            // The condition stays empty for mode 0, which reads the whole table. If 5 cards were
            // announced and 7 match by now, only the first 5 references are taken.
            if (!condition.isEmpty()) requete += QStringLiteral(" where (%1)").arg(condition);
            db::Recordset rs = Base_Courante.openRecordset(requete, db::RecordsetType::Snapshot);
            // No more cards than the user was told of.
            for (; !rs.eof() && static_cast<int>(references.size()) < nombre; rs.moveNext()) {
                references.push_back(rs.field(0).toLong());
            }
        }
    } catch (const platform::Error& erreur) {
        // Nothing has been deleted yet at this point. A card already removed means that the view
        // shows an outdated list, hence the refresh.
        if (erreur.number() == db::kRecordDeleted) Sans_Erreur([] { Rafraichir_Vue(); });
        Sablier(principale, false);
        return;
    }
    Supprimer_Fiches_References(references, Confirmation_Suppression.Supprimer_Documents);
}

// Turns the single answer into the set form: the sources of all the cards given, or of none.
int Supprimer_Fiches_References(const std::vector<qint64>& references, bool sources) {
    return Supprimer_Fiches_References(
        references, sources ? QSet<qint64>(references.begin(), references.end()) : QSet<qint64>());
}

int Supprimer_Fiches_References(const std::vector<qint64>& references,
                                const QSet<qint64>& avec_sources) {
    QWidget* principale = platform::forms::mainWindow();
    QWidget* vue = Fenetre_Vue();
    Sablier(vue, true);
    int supprimees = 0;
    try {
        // As a set, a reference given twice is deleted and counted once. A reference found only in
        // `avec_sources` has no effect, since it only decides what is listed for cards being
        // deleted.
        const QSet<qint64> a_supprimer(references.begin(), references.end());
        std::vector<Fichier> fichiers;
        {
            // The inner block ends the snapshot before the deleting transaction begins.
            db::Recordset rs = Ouvrir_Table_Fiches(Catalogue_Courant, db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const qint64 ref = rs.field(kRefunique).toLong();
                if (!a_supprimer.contains(ref)) continue;
                Sans_Erreur([&] { Fichiers_Carte(rs, avec_sources.contains(ref), fichiers); });
            }
        }
        {
            Transaction transaction(Base_Courante);
            const QString suppression =
                QStringLiteral("delete * from %1 where %2 = ?")
                    .arg(db::quoteIdentifier(Catalogue_Courant), db::quoteIdentifier(kRefunique));
            int lignes = 0;
            // The rows really deleted are counted, not the references: with 3 references of which
            // one is already gone, the count is 2. It reaches `supprimees` only after the commit,
            // so a failure inside the transaction returns 0 and leaves the totals unchanged.
            for (const qint64 ref : a_supprimer) {
                lignes += static_cast<int>(Base_Courante.execute(suppression, {db::Value(ref)}));
            }
            transaction.Valider();
            supprimees = lignes;
        }
        Nb_Fiches -= supprimees;
        Total_Fiches -= supprimees;
        // For a catalogue "Photos" the names go from "Photos_paniers1" to "Photos_paniers3". Each
        // removal has its own Sans_Erreur, so that a basket that fails does not hold back the
        // others.
        for (const qint64 ref : a_supprimer) {
            for (int n = 1; n <= 3; ++n) {
                Sans_Erreur([&] {
                    Enlever_Fiche_Panier(
                        Catalogue_Courant + QStringLiteral("_paniers") + QString::number(n), ref);
                });
            }
        }
        // The rows are gone: a file still named by any card is kept.
        const Fichiers_Nommes nommes = Fichiers_Nommes::Lire();
        // Files come after the commit because they cannot be rolled back: if the rows could not be
        // deleted, no file is touched.
        for (const auto& [chemin, genre] : fichiers) {
            Supprimer_Fichier(chemin, genre, Dossier_Stockage, nommes);
        }
        // The view comes last, so that it is refreshed from the renumbered cards and the new
        // search count.
        Renumeroter();
        Recompter_Recherche();
        Rafraichir_Vue();
    } catch (const platform::Error& erreur) {
        // An error after the commit comes here too; the rows stay deleted and the count returned
        // still tells how many.
        if (erreur.number() == db::kRecordDeleted) Sans_Erreur([] { Rafraichir_Vue(); });
    }
    // The view's form is looked up again, since the refresh has run meanwhile. With no card left
    // only the main window's hourglass is turned off.
    if (Nb_Fiches > 0) Sablier(Forme_Vue(Type_Vue), false);
    Sablier(principale, false);
    return supprimees;
}
