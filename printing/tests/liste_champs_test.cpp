// The checklist dialog as its caller uses it.

#include <gtest/gtest.h>

#include <QCloseEvent>

#include "core/langue.h"
#include "printing/liste_champs.h"
#include "testsupport/testsupport.h"

namespace {

class ListeChampsTest : public testsupport::FolderTest {};

TEST_F(ListeChampsTest, OkKeepsTheTicksAnnulerAndTheCloseBoxAnswerFalse) {
    ListeChamps& d = Forme_ListeChamps();
    EXPECT_EQ(&d, &Forme_ListeChamps());  // stays loaded between uses
    EXPECT_EQ(d.Frame1->title(), Texte_Langue(QStringLiteral("LISTECHAMP"), 1));
    EXPECT_EQ(d.Bouton_Annuler->text(), Texte_Langue(QStringLiteral("COMMUN"), 9));

    d.List1->clear();
    d.Ajouter_Entree(QStringLiteral("\tTitre"), true);
    d.Ajouter_Entree(QStringLiteral("\tAnnee"), false);
    d.show();
    d.Bouton_OK->click();
    EXPECT_TRUE(Resultat_ListeChamps);
    EXPECT_FALSE(d.isVisible());
    // Hidden, not gone: the caller reads the ticks afterwards.
    ASSERT_EQ(d.List1->count(), 2);
    EXPECT_TRUE(d.Entree_Cochee(0));
    EXPECT_FALSE(d.Entree_Cochee(1));

    d.show();
    d.List1->item(1)->setCheckState(Qt::Checked);
    d.Bouton_Annuler->click();
    EXPECT_FALSE(Resultat_ListeChamps);

    Resultat_ListeChamps = true;
    d.show();
    d.close();
    EXPECT_FALSE(Resultat_ListeChamps);
    EXPECT_FALSE(d.isVisible());

    // A second use starts from what the caller adds.
    d.List1->clear();
    d.Ajouter_Entree(QStringLiteral("\tPrix"), false);
    EXPECT_EQ(d.List1->count(), 1);
    EXPECT_FALSE(d.Entree_Cochee(0));
    EXPECT_FALSE(d.Entree_Cochee(5));
}

}  // namespace
