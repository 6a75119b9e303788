/*
 * Puts values unlike the start-up ones into the session's globals, resets the session, then checks
 * that each has its start-up value again.
 */
#include <gtest/gtest.h>

#include "core/session.h"

TEST(Session, ResetGivesTheStartUpValues) {
    Catalogue_Ouvert = true;
    Catalogue_Courant = QStringLiteral("Vacances");
    Mode_Selection = 4;
    Nb_Panier[3] = 7;
    Fiche_Cible = -1;
    Vue_Chargee[2] = true;
    Modele_Liste.Nom = QStringLiteral("Standard");
    Champs_Structure.push_back({QStringLiteral("Titre"), 10, 50, -1});
    Champ_Edite = -1;
    Dossier_Choisi = QStringLiteral("/photos/");

    Reinitialiser_Session();

    EXPECT_FALSE(Catalogue_Ouvert);
    EXPECT_TRUE(Catalogue_Courant.isEmpty());
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Nb_Panier[3], 0);
    EXPECT_EQ(Fiche_Cible, 0);
    EXPECT_FALSE(Vue_Chargee[2]);
    EXPECT_TRUE(Modele_Liste.Nom.isEmpty());
    EXPECT_EQ(Nb_Champs_Structure(), 0);
    EXPECT_EQ(Champ_Edite, 0);
    EXPECT_TRUE(Dossier_Choisi.isEmpty());
    // The test opened neither the database nor the selection recordset; both must simply read as
    // closed after the reset.
    EXPECT_FALSE(Base_Courante.isOpen());
    EXPECT_FALSE(Rs_Selection.isOpen());
}
