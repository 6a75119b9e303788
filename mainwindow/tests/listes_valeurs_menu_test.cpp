// The Edition menu's value-list item: offered with the database open, no
// catalogue and the right to change structures; it shows the list manager.

#include "mainwindow/etats_menus.h"
#include "mainwindow/tests/orvantel_fixture.h"
#include "search/listedeslistes.h"

namespace {

class ListesValeursMenuTest : public OrvantelTest {};

TEST_F(ListesValeursMenuTest, TheItemFollowsTheStateAndShowsTheManager) {
    creerBase();
    testsupport::ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();
    ASSERT_TRUE(Base_Ouverte);
    EXPECT_TRUE(f.ME_LVALEURS->isEnabled());
    bool montre = false;
    dialogues.expectModal([&montre](QWidget* w) {
        montre = dynamic_cast<ListeDesListes*>(w) != nullptr;
        if (auto* g = dynamic_cast<ListeDesListes*>(w)) g->Bouton_OK->click();
    });
    f.ME_LVALEURS->trigger();
    EXPECT_TRUE(montre);

    Droits_Poste.Modification_Structure = false;
    Maj_Menus();
    EXPECT_FALSE(f.ME_LVALEURS->isEnabled());
    Droits_Poste.Modification_Structure = true;
    Fermer_Base();
    Maj_Menus();
    EXPECT_FALSE(f.ME_LVALEURS->isEnabled());
}

}  // namespace
