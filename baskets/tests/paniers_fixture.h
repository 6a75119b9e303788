#pragma once

#include <vector>

#include "baskets/paniers.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "search/tests/cartes_fixture.h"

// The references a basket or archive table holds, in stored order.
inline std::vector<qint64> Contenu_Table_Panier(const QString& table) {
    std::vector<qint64> contenu;
    for (const platform::db::Value& v : Base_Paniers.queryColumn(
             QStringLiteral("select ref from ") + platform::db::quoteIdentifier(table))) {
        contenu.push_back(v.toLong());
    }
    return contenu;
}

// The references of basket n of the current catalogue.
inline std::vector<qint64> Contenu_Panier(int n) {
    return Contenu_Table_Panier(Table_Panier(Catalogue_Courant, n));
}

// An archive table "panier$_" + nom with these rows (owner, card).
inline void Creer_Archive_Essai(const QString& nom,
                                const std::vector<std::pair<QString, qint64>>& lignes) {
    namespace db = platform::db;
    db::TableDef t;
    t.name = QStringLiteral("panier$_") + nom;
    db::FieldDef cata;
    cata.name = QStringLiteral("NomCata");
    cata.type = db::FieldType::Text;
    cata.size = 30;
    db::FieldDef ref;
    ref.name = QStringLiteral("ref");
    ref.type = db::FieldType::Long;
    t.fields = {cata, ref};
    Base_Paniers.createTable(t);
    for (const auto& [c, r] : lignes) {
        Base_Paniers.execute(QStringLiteral("insert into %1 (NomCata, ref) values (?, ?)")
                                 .arg(db::quoteIdentifier(t.name)),
                             {db::Value(c), db::Value(r)});
    }
}

// The catalogue "Voyages" of five cards titled "a" to "e", with its baskets.
class Voyages_Paniers_Test : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Creer_Catalogue(QStringLiteral("Voyages"), {{QStringLiteral("Titre"), 10, 50, -1}});
        for (const char* t : {"a", "b", "c", "d", "e"}) {
            refs.push_back(Ajouter_Fiche({{QStringLiteral("Titre"), t}}));
        }
    }

    static std::vector<qint64> Panier(int n) { return Contenu_Panier(n); }
    // The references of the cards of these indices (0 for "a").
    std::vector<qint64> R(std::initializer_list<int> indices) const {
        std::vector<qint64> r;
        for (int i : indices) r.push_back(refs[static_cast<size_t>(i)]);
        return r;
    }

    std::vector<int> refs;
};
