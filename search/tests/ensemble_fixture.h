/*
 * Gives the tests built on it a small sorted catalogue, the right to modify cards and a list
 * model, with helpers to open the grid and read a stored field back. SetUp keeps the reference of
 * each card in a member named after it, which Valeur takes to find the card again. State is shared
 * through globals, so TearDown calls Charger_Vue(2) first and then resets the rights, the words
 * and the locale.
 */
#pragma once

#include <QApplication>

#include "cards/modele.h"
#include "core/demarrage.h"
#include "core/langue.h"
#include "core/regional.h"
#include "core/session.h"
#include "core/settings.h"
#include "rights/droits_poste.h"
#include "search/recherche.h"
#include "search/tests/cartes_fixture.h"
#include "views/liste.h"
#include "views/vgrille.h"
#include "views/vue.h"

// Five cards of a catalogue sorted by title: Arbre, L'écluse, Moulin, Pont
// and Secret (protection level 3); Pont alone is marked. Stored in the order
// Pont, Moulin, L'écluse, Secret, Arbre.
class EnsembleTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Remplacer_Locale_Systeme(&francais_);
        Libelle_Oui = Texte_Langue(QStringLiteral("COMMUN"), 15);
        Libelle_Non = Texte_Langue(QStringLiteral("COMMUN"), 16);
        Droits_Poste.Modification_Fiches = true;
        Modification_Autorisee = true;
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 20, -1},
                                                   {QStringLiteral("Lieu"), 10, 12, -1},
                                                   {QStringLiteral("Prix"), 7, 8, -1},
                                                   {QStringLiteral("Annee"), 4, 4, -1},
                                                   {QStringLiteral("Mots"), 12, 0, -1},
                                                   {QStringLiteral("Jour"), 8, 8, -1},
                                                   {QStringLiteral("Ok"), 1, 1, -1}});
        Modele_Liste = Entete_Modele{};
        Modele_Liste.Colonne = Colonne_Liste;
        using V = platform::db::Value;
        // Adds one card and returns its reference. A null mots stores a Null and not an empty
        // memo, so both cases stay distinct.
        const auto fiche = [this](const char* titre, const char* lieu, double prix, int annee,
                                  const char* mots, int niveau, bool marque) {
            return Ajouter_Fiche(
                {{QStringLiteral("Titre"), QString::fromUtf8(titre)},
                 {QStringLiteral("Lieu"), QString::fromUtf8(lieu)},
                 {QStringLiteral("Prix"), prix},
                 {QStringLiteral("Annee"), annee},
                 {QStringLiteral("Mots"), mots ? V::memo(QString::fromUtf8(mots)) : V()},
                 {QStringLiteral("stock$Protection"), niveau},
                 {QStringLiteral("stock$mark"), marque}});
        };
        // The data repeat on purpose-built lines: "chat" twice in one memo, "Paris" and "paris"
        // differing by case, and the prices 12.5 and 2.5 on two cards each.
        Pont = fiche("Pont", "Paris", 12.5, 1990, "chat, chien chat", 0, true);
        Moulin = fiche("Moulin", "paris", 2.5, 1995, "Chat", 0, false);
        Ecluse = fiche("L'écluse", "Rouen", 12.5, 2000, nullptr, 0, false);
        Secret = fiche("Secret", "Paris", 7, 2001, "chat", 3, false);
        Arbre = fiche("Arbre", "Nice", 2.5, 1990, nullptr, 0, false);
        Nb_Fiches = 5;
        Nb_Marquees = 1;
        Etat_Catalogue = 2;
        Mode_Selection = 0;
        // The second key, stock$cpt, settles the order of cards with equal titles.
        Tri_Courant = QStringLiteral("[Titre] ASC ,[stock$cpt] ASC  ");
        Type_Vue = 1;
        Fiche_Double = false;
    }
    void TearDown() override {
        Charger_Vue(2);
        Droits_Poste = Droits_Poste_Type{};
        Libelle_Oui.clear();
        Libelle_Non.clear();
        Remplacer_Locale_Systeme(nullptr);
        CartesTest::TearDown();
    }

    // Returns null when the form of view 3 is not a VGrille, so callers must check it. Type_Vue is
    // set before loading, and the pending events are run so that the new size has taken effect on
    // return.
    VGrille* Ouvrir_Grille() {
        Type_Vue = 3;
        Charger_Vue(1);
        auto* g = dynamic_cast<VGrille*>(Forme_Vue(3));
        if (g) {
            g->resize(900, 500);
            QApplication::processEvents();
        }
        return g;
    }

    // A field of a card, by its stock$Refunique.
    static QString Valeur(int ref, const char* champ) {
        // Reads the table and not the view, so a test sees what was really stored. The reference
        // must be that of an existing card.
        platform::db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Photos] where [stock$Refunique] = ?"),
            platform::db::RecordsetType::Snapshot, {ref});
        return rs.field(QLatin1String(champ)).toString();
    }

    QLocale francais_{QLocale::French, QLocale::France};
    int Pont = 0, Moulin = 0, Ecluse = 0, Secret = 0, Arbre = 0;
};
