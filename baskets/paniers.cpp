/*
 * Keeps baskets and archives as tables of card references, and fills them from the current
 * catalogue, another basket or an archive. Bulk additions gather references with Cartes_Catalogue
 * or References and pass them to Ajouter_Manquantes, which drops duplicates and writes the rest.
 * Additions from the catalogue need Base_Courante and Catalogue_Courant as well as an open
 * Base_Paniers. Renommer_Paniers and Supprimer_Paniers can also work without a session, through
 * Base_Paniers_Ouverte.
 */
#include "baskets/paniers.h"

#include <QFileInfo>
#include <QSet>
#include <optional>
#include <vector>

#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/db/db.h"

namespace db = platform::db;

int Panier_Courant = 1;

namespace {

const QString kSuffixe = QStringLiteral("_paniers");
const QString kPrefixeArchive = QStringLiteral("panier$_");
const QString kRef = QStringLiteral("ref");

// The hourglass on the main window for as long as the scope lasts.
class Sablier {
  public:
    Sablier() {
        if (Fenetre_Mere()) Sans_Erreur([] { Sablier_On(Fenetre_Mere()); });
    }
    ~Sablier() {
        // An exception leaving a destructor during unwinding would end the program, so a failure
        // here is swallowed. The destructor also runs when an engine error leaves the scope, which
        // takes the hourglass off in that case too.
        if (Fenetre_Mere()) Sans_Erreur([] { Sablier_Off(Fenetre_Mere()); });
    }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};

std::vector<qint64> Longs(const std::vector<db::Value>& valeurs) {
    std::vector<qint64> refs;
    refs.reserve(valeurs.size());
    for (const db::Value& v : valeurs) {
        // Null references are left out, so the result can be shorter than the column.
        if (!v.isNull()) refs.push_back(v.toLong());
    }
    return refs;
}

// The references of a basket or an archive, in stored order.
std::vector<qint64> References(const QString& table) {
    return Longs(
        Base_Paniers.queryColumn(QStringLiteral("select ref from ") + db::quoteIdentifier(table)));
}

// Adds to a basket, after its rows and in the given order, the references it
// lacks, each once; one statement. The basket's references are read once: a
// lookup per candidate would grow with the square of the basket. The rows go
// to the engine as one list that the statement walks in order, which costs a
// fraction of one statement run per row.
void Ajouter_Manquantes(const QString& table, const std::vector<qint64>& candidates) {
    if (candidates.empty()) return;
    QSet<qint64> presentes;
    const std::vector<qint64> existantes = References(table);
    presentes.reserve(static_cast<qsizetype>(existantes.size() + candidates.size()));
    for (const qint64 r : existantes) presentes.insert(r);
    QString liste;
    for (const qint64 r : candidates) {
        if (presentes.contains(r)) continue;
        // Entered at once, so that a candidate given twice is taken once: with 5 in the basket,
        // candidates 7, 5, 7, 9 give the list [7,9].
        presentes.insert(r);
        liste += liste.isEmpty() ? QLatin1Char('[') : QLatin1Char(',');
        liste += QString::number(r);
    }
    if (liste.isEmpty()) return;
    liste += QLatin1Char(']');
    // json_each numbers the elements of the array from 0 in "key", so ordering by it inserts the
    // rows in the order of the candidates.
    Base_Paniers.execute(QStringLiteral("insert into %1 (ref) select value from json_each(?) "
                                        "order by key")
                             .arg(db::quoteIdentifier(table)),
                         {db::Value(liste)});
}

// The references of the current catalogue's cards, in the catalogue's order,
// that meet a condition ("" for every card).
std::vector<qint64> Cartes_Catalogue(const QString& condition) {
    const QString t = db::quoteIdentifier(Catalogue_Courant);
    // The condition is appended after arg has run, so a percent sign followed by a digit inside it
    // is not taken for a placeholder.
    return Longs(Base_Courante.queryColumn(
        QStringLiteral("select %1.stock$Refunique from %1").arg(t) + condition));
}

// The catalogue an archive belongs to: NomCata of its first row (a Null read
// as ""); nothing for an archive without rows.
std::optional<QString> Proprietaire_Archive(db::Database& base, const QString& archive) {
    db::Recordset rs = base.openRecordset(archive, db::RecordsetType::Table);
    // Nothing rather than "": an archive without rows then equals no catalogue name, not even an
    // empty one.
    if (rs.eof()) return std::nullopt;
    rs.moveFirst();
    return Texte_Non_Nul(rs.field(QStringLiteral("NomCata")));
}

db::FieldDef Champ_Ref() {
    db::FieldDef ref;
    ref.name = kRef;
    ref.type = db::FieldType::Long;
    return ref;
}

}  // namespace

QString Table_Panier(const QString& catalogue, int n) {
    return catalogue + kSuffixe + QString::number(n);
}

void Ajouter_Fiche_Panier(qint64 ref, const QString& table) {
    Sablier sablier;
    const QString t = db::quoteIdentifier(table);
    // Looking the reference up first keeps it from entering the basket twice. The value travels as
    // a parameter; a table name cannot, so it is quoted into the text.
    const bool present =
        !Base_Paniers
             .queryColumn(QStringLiteral("select ref from %1 where ref = ?").arg(t),
                          {db::Value(ref)})
             .empty();
    if (!present) {
        Base_Paniers.execute(QStringLiteral("insert into %1 (ref) values (?)").arg(t),
                             {db::Value(ref)});
    }
}

void Ajouter_Recherche_Panier(const QString& table, const QString& condition) {
    Sablier sablier;
    // The condition becomes part of the statement as it stands, so it must be a complete
    // expression. An empty one would give "where ()"; Ajouter_Toutes_Panier serves the case
    // without a condition.
    Ajouter_Manquantes(
        table, Cartes_Catalogue(QStringLiteral(" where (") + condition + QStringLiteral(")")));
}

void Ajouter_Toutes_Panier(const QString& table) {
    Sablier sablier;
    Ajouter_Manquantes(table, Cartes_Catalogue(QString()));
}

void Ajouter_Marquees_Panier(const QString& table) {
    Sablier sablier;
    Ajouter_Manquantes(table, Cartes_Catalogue(QStringLiteral(" where %1.stock$mark = true")
                                                   .arg(db::quoteIdentifier(Catalogue_Courant))));
}

void Fusionner_Paniers(const QString& source, const QString& cible) {
    Sablier sablier;
    Ajouter_Manquantes(cible, References(source));
}

void Fusionner_Archive(const QString& archive, const QString& table, const QString& /*catalogue*/) {
    // Making the table and copying the references are guarded apart, so the copy is still tried
    // when the first step fails.
    Sans_Erreur([&] {
        if (!Base_Paniers.hasTable(table)) {
            db::TableDef t;
            t.name = table;
            t.fields = {Champ_Ref()};
            Base_Paniers.createTable(t);
            // The index only speeds up lookups by ref; the basket can be filled without it.
            Sans_Erreur([&] { Base_Paniers.ensureIndex(table, kRef); });
        }
    });
    Sans_Erreur([&] { Ajouter_Manquantes(table, References(archive)); });
}

void Creer_Archive(const QString& table, const QString& archive, const QString& catalogue) {
    db::TableDef t;
    t.name = archive;
    db::FieldDef nom;
    nom.name = QStringLiteral("NomCata");
    nom.type = db::FieldType::Text;
    nom.size = 30;
    nom.allowZeroLength = true;
    t.fields = {nom, Champ_Ref()};
    Base_Paniers.createTable(t);
    std::vector<std::vector<db::Value>> lignes;
    for (const qint64 r : References(table)) lignes.push_back({db::Value(catalogue), db::Value(r)});
    // An empty basket still leaves its archive table, but with no row to name the catalogue, so
    // Archives_Catalogue does not list it.
    if (lignes.empty()) return;
    Base_Paniers.executeBatch(QStringLiteral("insert into %1 (NomCata, ref) values (?, ?)")
                                  .arg(db::quoteIdentifier(archive)),
                              lignes);
}

QString Critere_Panier(const QString& catalogue, int n) {
    const std::vector<qint64> refs = References(Table_Panier(catalogue, n));
    // The key table is not touched here and keeps what an earlier call put in it.
    if (refs.empty()) return QString();
    // The name carries the basket number but not the catalogue. A later call with the same n
    // refills the same table, and a condition built earlier then selects the new references when
    // it is run again.
    const QString cles = QStringLiteral("orv$panier") + QString::number(n);
    // The references are copied into Base_Courante because the card query runs there, while the
    // basket lies in Base_Paniers. For basket 2 the condition then reads from orv$panier2.
    Base_Courante.fillKeyTable(cles, refs);
    return QStringLiteral(" (%1.stock$Refunique in (select ref from %2))")
        .arg(db::quoteIdentifier(catalogue), db::quoteIdentifier(cles));
}

bool Panier_Vide(const QString& table) {
    // A table set reads only its first key when it opens.
    db::Recordset rs = Base_Paniers.openRecordset(table, db::RecordsetType::Table);
    return rs.eof();
}

std::vector<QString> Archives_Catalogue(const QString& catalogue, bool une_seule) {
    std::vector<QString> noms;
    for (const db::TableDef& t : Base_Paniers.tablesFields()) {
        if (!t.name.startsWith(kPrefixeArchive)) continue;
        bool du_catalogue = false;
        // An archive that cannot be read leaves du_catalogue false, and the scan goes on with the
        // next table.
        Sans_Erreur([&] {
            du_catalogue = Proprietaire_Archive(Base_Paniers, t.name) == std::optional(catalogue);
        });
        if (!du_catalogue) continue;
        noms.push_back(t.name.mid(kPrefixeArchive.size()));
        if (une_seule) break;
    }
    return noms;
}

bool Archive_Existe(const QString& catalogue) {
    // Asking for a single name ends the scan at the first match, so the archives after it are not
    // opened.
    return !Archives_Catalogue(catalogue, true).empty();
}

void Vider_Panier(const QString& table) {
    Sablier sablier;
    // Only the rows go; the table stays, ready for the next additions.
    Base_Paniers.execute(QStringLiteral("delete * from ") + db::quoteIdentifier(table));
}

void Indexer_Paniers(db::Database& base) {
    std::vector<QString> tables;
    Sans_Erreur([&] {
        for (const db::TableDef& t : base.tablesFields()) {
            // The suffix has 8 characters and the basket number 1, hence 9. "Vins_paniers2" has 13
            // characters, and the 8 from position 4 are "_paniers".
            if (t.name.size() >= 9 && t.name.mid(t.name.size() - 9, 8) == kSuffixe &&
                t.field(kRef) != nullptr) {
                tables.push_back(t.name);
            }
        }
    });
    // Each table is guarded by itself, so one that refuses the index does not keep the others from
    // getting theirs.
    for (const QString& t : tables) Sans_Erreur([&] { base.ensureIndex(t, kRef); });
}

namespace {

// The basket database to work in: the session's, or the file opened here
// (closed by scope); nullptr when there is no basket file at all.
class Base_Paniers_Ouverte {
  public:
    Base_Paniers_Ouverte() {
        // The session's database is only borrowed and stays open afterwards; propre_ is used when
        // no session holds one.
        if (Base_Paniers.isOpen()) {
            base_ = &Base_Paniers;
            return;
        }
        if (!QFileInfo::exists(Chemin_Paniers())) return;
        // A failed opening throws out of the constructor: Renommer_Paniers lets the error through,
        // while Supprimer_Paniers ends quietly.
        propre_ = db::Database::open(Chemin_Paniers(), db::OpenMode::Exclusive);
        base_ = &propre_;
    }
    db::Database* operator->() { return base_; }
    db::Database& operator*() { return *base_; }
    explicit operator bool() const { return base_ != nullptr; }

  private:
    db::Database propre_;
    db::Database* base_ = nullptr;
};

}  // namespace

void Enlever_Fiche_Panier(const QString& table, qint64 ref) {
    const QString t = db::quoteIdentifier(table);
    Base_Paniers.execute(QStringLiteral("delete * from %1 where (%1.ref = ?)").arg(t),
                         {db::Value(ref)});
}

void Renommer_Paniers(const QString& nouveau, const QString& ancien) {
    Base_Paniers_Ouverte base;
    if (!base) return;
    std::vector<QString> tables;
    for (const db::TableDef& t : base->tablesFields()) {
        const int position = t.name.indexOf(kSuffixe);
        if (position < 0) continue;
        // The whole name before the suffix is compared, so renaming "Vins" takes "Vins_paniers2"
        // and leaves "Vins2_paniers1" alone.
        if (t.name.size() >= 9 && t.name.mid(t.name.size() - 9, 8) == kSuffixe &&
            t.name.left(position) == ancien) {
            tables.push_back(t.name);
        }
    }
    // The names were gathered beforehand, so no table is renamed while the list is being walked.
    // Leaving the scope before commit undoes the renames already made.
    db::Transaction transaction(*base);
    for (const QString& t : tables) {
        // The last character carries the basket number over: "Vins_paniers2" renamed to "Crus"
        // becomes "Crus_paniers2".
        base->renameTable(t, nouveau + kSuffixe + t.right(1));
    }
    transaction.commit();
}

void Supprimer_Paniers(const QString& catalogue) {
    try {
        Base_Paniers_Ouverte base;
        if (!base) return;
        // The first basket table is the sign that the catalogue has baskets. If it cannot be read,
        // the function stops before touching the archives.
        try {
            (void)base->tableFields(catalogue + kSuffixe + QLatin1Char('1'));
        } catch (const std::exception&) {
            return;
        }
        for (int n = 1; n <= 3; ++n) {
            // Guarded one by one, so a missing second table does not keep the third from being
            // deleted.
            Sans_Erreur([&] { base->deleteTable(catalogue + kSuffixe + QString::number(n)); });
        }
        std::vector<QString> archives;
        Sans_Erreur([&] {
            for (const db::TableDef& t : base->tablesFields()) {
                if (t.name.startsWith(QLatin1String("panier$_"))) archives.push_back(t.name);
            }
        });
        for (const QString& archive : archives) {
            Sans_Erreur([&] {
                // The owner is read from the archive's first row, and the recordset is gone when
                // Proprietaire_Archive returns, before the table is deleted. An archive without
                // rows matches no catalogue and stays.
                if (Proprietaire_Archive(*base, archive) == std::optional(catalogue)) {
                    base->deleteTable(archive);
                }
            });
        }
    } catch (const std::exception&) {
    }
}
