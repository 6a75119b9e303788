#include "baskets/paniers.h"

#include <QFileInfo>

#include "core/erreur.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/db/db.h"

namespace db = platform::db;

int Panier_Courant = 1;

bool Panier_Vide(const QString& table) {
    db::Recordset rs = Base_Paniers.openRecordset(table, db::RecordsetType::Table);
    return rs.recordCount() == 0;
}

QString Critere_Panier(const QString& catalogue, int n) {
    const QString champ = db::quoteIdentifier(catalogue) + QStringLiteral(".stock$Refunique");
    db::Recordset rs = Base_Paniers.openRecordset(
        catalogue + QStringLiteral("_paniers") + QString::number(n), db::RecordsetType::Table);
    QString critere;
    for (; !rs.eof(); rs.moveNext()) {
        if (!critere.isEmpty()) {
            critere += QStringLiteral(" or");
        }
        // One arg() call: a "%" in the catalogue name must not take the number.
        critere += QStringLiteral(" (%1 = %2)")
                       .arg(champ, QString::number(rs.field(QStringLiteral("ref")).toLong()));
    }
    return critere;
}

namespace {

const QString kSuffixe = QStringLiteral("_paniers");

// The basket database to work in: the session's, or the file opened here
// (closed by scope); nullptr when there is no basket file at all.
class Base_Paniers_Ouverte {
  public:
    Base_Paniers_Ouverte() {
        if (Base_Paniers.isOpen()) {
            base_ = &Base_Paniers;
            return;
        }
        if (!QFileInfo::exists(Chemin_Paniers())) return;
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
    for (const db::TableDef& t : base->tableDefs()) {
        const int position = t.name.indexOf(kSuffixe);
        if (position < 0) continue;
        if (t.name.size() >= 9 && t.name.mid(t.name.size() - 9, 8) == kSuffixe &&
            t.name.left(position) == ancien) {
            tables.push_back(t.name);
        }
    }
    db::Transaction transaction(*base);
    for (const QString& t : tables) {
        base->renameTable(t, nouveau + kSuffixe + t.right(1));
    }
    transaction.commit();
}

void Supprimer_Paniers(const QString& catalogue) {
    try {
        Base_Paniers_Ouverte base;
        if (!base) return;
        try {
            (void)base->tableDef(catalogue + kSuffixe + QLatin1Char('1'));
        } catch (const std::exception&) {
            return;
        }
        for (int n = 1; n <= 3; ++n) {
            Sans_Erreur([&] { base->deleteTable(catalogue + kSuffixe + QString::number(n)); });
        }
        std::vector<QString> archives;
        Sans_Erreur([&] {
            for (const db::TableDef& t : base->tableDefs()) {
                if (t.name.startsWith(QLatin1String("panier$_"))) archives.push_back(t.name);
            }
        });
        for (const QString& archive : archives) {
            Sans_Erreur([&] {
                bool a_supprimer = false;
                {
                    db::Recordset rs = base->openRecordset(archive, db::RecordsetType::Table);
                    a_supprimer = !rs.eof() &&
                                  Texte_Non_Nul(rs.field(QStringLiteral("NomCata"))) == catalogue;
                }
                if (a_supprimer) base->deleteTable(archive);
            });
        }
    } catch (const std::exception&) {
    }
}
