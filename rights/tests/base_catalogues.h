#pragma once

#include <QCoreApplication>
#include <QKeyEvent>

#include "catalogues/base.h"
#include "core/creation_catalogue.h"
#include "core/edition.h"
#include "core/noms_schema.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "rights/identification.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

// A key pressed and released on a widget, with the character it types.
inline void touche(QWidget* cible, int cle, const QString& texte = QString()) {
    QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(cible, &appui);
    QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(cible, &relache);
}

// A fresh catalogue database, open, with its registry table and the Admin$
// row as made; nobody identified.
class BaseCataloguesTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Choisir_Edition(Edition::Principale);
        Remplacer_Compteur_Sorties_Son(&une_sortie);
        Reinitialiser_Parametres();
        Valeurs_Edition();
        Reinitialiser_Session();
        Fixer_Noms_Schema(true);
        Admin_Poste_Identifie = false;
        Chemin_Base = folders.path(QStringLiteral("catalogue.mdb"));
        {
            platform::db::Database base = platform::db::Database::create(Chemin_Base);
            Creer_Table_Registre(base);
        }
        testsupport::ScriptedDialogs d;
        Ouvrir_Base();
        ASSERT_TRUE(Base_Ouverte);
    }
    void TearDown() override {
        Rs_Selection.close();
        Fermer_Base();
        Reinitialiser_Session();
        Reinitialiser_Parametres();
        Remplacer_Compteur_Sorties_Son(nullptr);
        Admin_Poste_Identifie = false;
    }
    // A catalogue with one text field "Titre" and no card.
    static void creerCatalogue(const char* nom) {
        Champs_Structure = {{QStringLiteral("Titre"), 10, 50, -1}};
        Nom_Structure = QString::fromLatin1(nom);
        Description_Structure.clear();
        Dossier_Impose = false;
        ASSERT_TRUE(Creer_Catalogue_Structure()) << nom;
    }

  private:
    static int une_sortie() { return 1; }
};
