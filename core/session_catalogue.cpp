#include "core/session_catalogue.h"

#include <QMainWindow>
#include <QRegularExpression>
#include <QStringList>

#include "baskets/paniers.h"
#include "cards/modele.h"
#include "core/barres.h"
#include "core/edition.h"
#include "core/enregistrements.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/registre.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"
#include "platform/forms/dialogs.h"
#include "search/aides_remplissage.h"
#include "views/vue.h"

namespace db = platform::db;

namespace {

const QString kMarque = QStringLiteral("stock$mark");
const QString kExtra = QStringLiteral("stock$Extra");

// The marked cards of the card table.
int compter_marquees(const QString& table) {
    const QString t = db::quoteIdentifier(table);
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %2.%1 = true").arg(kMarque, t),
        db::RecordsetType::Snapshot);
    return Nombre_Enregistrements(rs);
}

}  // namespace

void Ouvrir_Session_Catalogue(const QString& nom) {
    QMainWindow* f = Fenetre_Mere();
    Sans_Erreur([f] { Sablier_On(f); });
    Catalogue_Courant = nom;
    Sans_Erreur([] { Dossier_Stockage = Chemin_Stockage(); });
    // Decided before the upgrade: a stock$Extra it adds counts from the next
    // opening on.
    Sans_Erreur([] {
        Extra_Present = Base_Courante.tableFields(Catalogue_Courant).field(kExtra) != nullptr;
    });
    // A database read from a disc is taken as it stands.
    if (!Base_Courante.readOnly()) Sans_Erreur([] { Mettre_A_Jour_Champs_Systeme(); });
    if (Edition_Courante() == Edition::Principale) {
        Sans_Erreur(
            [] { Base_Paniers = db::Database::open(Chemin_Paniers(), db::OpenMode::Exclusive); });
        Sans_Erreur([] { Indexer_Paniers(Base_Paniers); });
    }
    Sans_Erreur([] { Initialiser_Selection(); });
    Sans_Erreur([] { Lire_Proprietes_Catalogue(); });
    Sans_Erreur([] { Indexer_Tri(Catalogue_Courant, Tri_Courant); });
    Sans_Erreur([] {
        if (Compter_Fiches(true)) {
            Charger_Vue(1);
        } else {
            Nb_Selection = 0;
            Type_Vue = 3;
            Afficher_Barres();
        }
    });
    Sans_Erreur([] { Maj_Menus(); });
    Sans_Erreur([f] { Sablier_Off(f); });
}

void Initialiser_Selection() {
    Critere_Recherche.clear();
    Fiche_Cible = -1;
    Fiche_Courante = 0;
    Nb_Fiches = 0;
    Nb_Recherchees = 0;
    Nb_Marquees = 0;
    Mode_Selection = 0;
    Sans_Erreur([] { Nb_Marquees = compter_marquees(Catalogue_Courant); });
    Champ_Nom_Courant.clear();
    Tri_Courant.clear();
    Sans_Erreur([] { Lire_Modele(1, 0, 0, Modele_Liste); });
    Sans_Erreur([] { Lire_Modele(0, 0, 0, Modele_Mixte); });
    Sans_Erreur([] { Lire_Modele(0, 1, 0, Modele_Predefini); });
}

void Lire_Proprietes_Catalogue() {
    Aide_Remplissage.clear();
    Sans_Erreur([] {
        db::Recordset rs = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Snapshot);
        if (rs.eof()) {
            return;
        }
        Champ_Nom_Courant = Texte_Non_Nul(rs.field(QStringLiteral("ChampsNomsFichier")));
        if (Champ_Existe(rs, QStringLiteral("Tri"))) {
            const QString tri = rs.field(QStringLiteral("Tri")).toString();
            Tri_Courant = Tri_Verifie(tri, Base_Courante.tableFields(Catalogue_Courant));
        }
        const QString aide = QStringLiteral("AideRemplissage");
        if (Champ_Existe(rs, aide)) {
            Aide_Remplissage =
                rs.fieldSize(aide) > 254 ? rs.getChunk(aide, 0, 32000) : rs.field(aide).toString();
        }
    });
    Aide_Remplissage = Aide_Remplissage.trimmed();
    Sans_Erreur([] { Lire_Affectation_Listes(); });
}

QString Chemin_Stockage() {
    try {
        db::Recordset rs = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Snapshot);
        const db::Value stocke = rs.field(QStringLiteral("CheminStockageImages"));
        if (stocke.isNull()) {
            throw platform::Error(94, QStringLiteral("Utilisation incorrecte de Null"));
        }
        QString chemin = Dossier_Enregistre(stocke.toString(), Dossier_Impose);
        if (!chemin.endsWith(QLatin1Char('/'))) {
            chemin += QLatin1Char('/');
        }
        Dossier_Choisi = chemin;
        return chemin;
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        return {};
    }
}

QString Dossier_Enregistre(const QString& stocke, bool& impose) {
    impose = stocke.contains(QLatin1Char('/')) || stocke.contains(QLatin1Char('\\'));
    if (impose) {
        return platform::folders::fromWindowsPath(stocke);
    }
    return platform::folders::join(platform::folders::programDir(), stocke);
}

bool Compter_Fiches(bool message) {
    db::Recordset rs = Ouvrir_Table_Fiches(Catalogue_Courant, db::RecordsetType::Table);
    const int n = rs.recordCount();
    if (n == 0 && message) {
        platform::forms::messageBox(Texte_Langue(QStringLiteral("BASE"), 4),
                                    platform::forms::Buttons::Ok,
                                    platform::forms::Icon::Information);
    }
    Nb_Fiches = n;
    return n > 0;
}

void Sauver_Tri(const QString& tri, const QString& catalogue) {
    Ecrire_Registre(catalogue, QStringLiteral("Tri"), tri);
    Sans_Erreur(
        [&] { Indexer_Tri(catalogue, Tri_Verifie(tri, Base_Courante.tableFields(catalogue))); });
}

void Indexer_Tri(const QString& catalogue, const QString& tri) {
    static const QRegularExpression niveau(
        QStringLiteral("^\\s*\\[([^\\[\\]]+)\\]\\s*(ASC|DESC)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // The fields of the levels, each with its direction.
    QStringList champs;
    std::vector<bool> descendants;
    for (const QString& morceau : tri.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = niveau.match(morceau);
        if (!m.hasMatch()) break;
        champs << m.captured(1);
        descendants.push_back(m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) ==
                              0);
    }
    if (champs.isEmpty()) return;
    const QString champ = champs[0];
    // The index of a field sorted on before stays: going back to that sort
    // then costs no rebuild of an index over the whole table.
    Sans_Erreur([&] {
        // The sets of the views filter on the protection level (the grid
        // leaves out level 3) and on the mark: the index holds both, so
        // that those sets are read from it alone.
        // The further levels come first, each in its direction against the
        // first one's, so that the whole order is the index's, walked one
        // way or the other (the card counter the sort dialog ends with).
        const db::TableDef table = Base_Courante.tableFields(catalogue);
        QStringList tenus;
        for (size_t i = 1; i < descendants.size(); ++i) {
            const QString& nom = champs[static_cast<qsizetype>(i)];
            if (!table.field(nom)) break;
            tenus << nom + (descendants[i] != descendants[0] ? QStringLiteral(" DESC") : QString());
        }
        for (const char* nom : {"stock$Protection", "stock$mark"}) {
            if (table.field(QLatin1String(nom))) tenus << QLatin1String(nom);
        }
        Base_Courante.createSortIndex(catalogue, champ, tenus);
    });
}

QString Tri_Verifie(const QString& tri, const db::TableDef& table) {
    static const QRegularExpression niveau(
        QStringLiteral("^\\s*\\[([^\\[\\]]+)\\]\\s*(ASC|DESC)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList niveaux;
    for (const QString& morceau : tri.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = niveau.match(morceau);
        if (!m.hasMatch()) {
            continue;
        }
        const db::FieldDef* champ = table.field(m.captured(1));
        if (!champ) {
            continue;
        }
        const bool descendant =
            m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        niveaux << QLatin1Char('[') + champ->name + QLatin1Char(']') +
                       (descendant ? QStringLiteral(" DESC") : QStringLiteral(" ASC "));
    }
    if (niveaux.isEmpty()) {
        return {};
    }
    // The sort dialog ends its text with one more blank.
    return niveaux.join(QLatin1Char(',')) + QLatin1Char(' ');
}
