#include <gtest/gtest.h>

#include "baskets/paniers.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;

namespace {

class PaniersTest : public testsupport::FolderTest {
  protected:
    void TearDown() override { Base_Paniers.close(); }
};

TEST_F(PaniersTest, BasketConditionNamesEachCardOfTheBasket) {
    Base_Paniers = db::Database::create(folders.path("paniers.mdb"));
    // A "%" followed by a digit in the name must reach the condition as it is.
    const QString catalogue = QStringLiteral("Taux %2 l'été");
    db::TableDef t;
    t.name = catalogue + QStringLiteral("_paniers1");
    db::FieldDef ref;
    ref.name = QStringLiteral("ref");
    ref.type = db::FieldType::Long;
    t.fields = {ref};
    Base_Paniers.createTable(t);
    {
        auto rs = Base_Paniers.openRecordset(t.name, db::RecordsetType::Table);
        for (int n : {7, 12}) {
            rs.addNew();
            rs.setField(QStringLiteral("ref"), n);
            rs.update();
        }
    }
    const QString champ = db::quoteIdentifier(catalogue) + QStringLiteral(".stock$Refunique");
    EXPECT_EQ(Critere_Panier(catalogue, 1), QStringLiteral(" (%1 = 7) or (%1 = 12)").arg(champ));
    EXPECT_FALSE(Panier_Vide(catalogue + QStringLiteral("_paniers1")));
}

}  // namespace
