/*
 * Checks the field-type table and the counts taken from it. The fixture tests create a card table
 * with Catalogue and find Table_Types in the model shape, while the pane test fills the same
 * global by hand in the two-pane shape. Compter_Champs_Type reads whichever shape stands there.
 */
#include "cards/types.h"

#include <gtest/gtest.h>

#include "cards/tests/fixture.h"

namespace {

using namespace cards_test;

class TableTypes : public Base_Catalogue {};

TEST_F(TableTypes, KindsAndOccurrencesThenSystemFieldsThenPseudoColumns) {
    Catalogue(QStringLiteral("livres"),
              {Champ("Titre", FieldType::Text, 50), Champ("Lu", FieldType::Boolean),
               Champ("Auteur", FieldType::Text, 50), Champ("Resume", FieldType::Memo),
               Champ("Editeur", FieldType::Text, 50)});
    ASSERT_EQ(Table_Types.size(), 5u + 12u + 3u);
    const int kinds[] = {10, 1, 10, 12, 10};
    const int occurrences[] = {0, 0, 1, 0, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Table_Types[i][0], kinds[i]) << i;
        EXPECT_EQ(Table_Types[i][1], occurrences[i]) << i;
    }
    // The system fields share kind 0, so their occurrences run from 0 to 11.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Table_Types[5 + i][0], 0) << i;
        EXPECT_EQ(Table_Types[5 + i][1], i) << i;
    }
    EXPECT_EQ(Table_Types[17][0], 99);
    EXPECT_EQ(Table_Types[18][0], 98);
    EXPECT_EQ(Table_Types[19][0], 97);
    for (int i = 17; i < 20; ++i) EXPECT_EQ(Table_Types[i][1], 1);

    struct Cas {
        int kind, n, attendu;
    };
    // Kind 3 with occurrence 0 stops at Resume, having counted Titre and Auteur but not the
    // Boolean Lu: 2.
    for (const Cas& c :
         {Cas{1, 3, 2}, Cas{1, 4, 3}, Cas{3, 0, 2}, Cas{1, 0, 0}, Cas{2, 5, 0}, Cas{7, 3, 0}}) {
        EXPECT_EQ(Compter_Champs_Type(c.kind, c.n, 0), c.attendu) << c.kind << " " << c.n;
    }
}

TEST_F(TableTypes, SystemPrefixIsCaseSensitiveAndCurrencyIsCounted) {
    Catalogue(QStringLiteral("prix"),
              {Champ("STOCK$note", FieldType::Text, 20), Champ("Prix", FieldType::Currency),
               Champ("Remise", FieldType::Currency)});
    // The prefix in capitals does not match, so the column stays a Text field.
    EXPECT_EQ(Table_Types[0][0], 10);
    EXPECT_EQ(Table_Types[1][0], 5);
    EXPECT_EQ(Compter_Champs_Type(2, 3, 0), 2);
    EXPECT_EQ(Compter_Champs_Type(2, 2, 0), 1);
}

TEST(TableTypesPanes, PaneOneReadsTheTypedFormSlots) {
    // Two-pane shape: Text, Memo, Boolean, Memo for both panes.
    Table_Types = {{10, 0, 10, 0}, {12, 0, 12, 0}, {1, 0, 1, 0}, {12, 1, 12, 1}};
    // Text and the first memo are counted before the memo of occurrence 1 ends the loop: 2.
    EXPECT_EQ(Compter_Champs_Type(3, 1, 1), 2);
    EXPECT_EQ(Compter_Champs_Type(1, 4, 1), 3);
    Table_Types[0][2] = 1;  // pane 1 alone sees a Boolean first
    EXPECT_EQ(Compter_Champs_Type(1, 4, 1), 2);
    EXPECT_EQ(Compter_Champs_Type(1, 4, 0), 3);
    // The table is global; emptying it keeps this shape out of later tests.
    Table_Types.clear();
}

TEST_F(TableTypes, MissingCardTableRaises) {
    Catalogue_Courant = QStringLiteral("absent");
    EXPECT_THROW(Creer_Table_Types(), platform::Error);
}

}  // namespace
