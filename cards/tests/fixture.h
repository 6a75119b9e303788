/*
 * Gives tests a small but real catalogue database in a test folder. SetUp resets the global
 * session, settings and styles and creates the registry table without rows; Catalogue then adds a
 * card table and its registry row and makes that catalogue current. Ecrire_Colonne and Colonne
 * work on the current catalogue's row, so Catalogue has to run before them. TearDown puts the
 * shared globals back.
 */
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "cards/droit_modification.h"
#include "cards/elements.h"
#include "cards/modele.h"
#include "cards/styles_impression.h"
#include "cards/types.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error.h"
#include "testsupport/testsupport.h"

namespace cards_test {

using platform::db::FieldDef;
using platform::db::FieldType;

inline FieldDef Champ(const QString& nom, FieldType type, int taille = 0) {
    FieldDef f;
    f.name = nom;
    f.type = type;
    f.size = taille;
    return f;
}

// The twelve system fields that follow a catalogue's own fields.
inline std::vector<FieldDef> Champs_Systeme() {
    std::vector<FieldDef> champs;
    for (const char* nom :
         {"stock$Source", "stock$Cible", "stock$mark", "stock$cpt", "stock$imagette", "stock$Label",
          "stock$Musique", "stock$Extra", "stock$Protection", "stock$MotdePasse",
          "stock$MotdePasse1", "stock$Refunique"}) {
        champs.push_back(Champ(QLatin1String(nom), FieldType::Text, 255));
    }
    // Three of the names are retyped by position: 2 is stock$mark, 3 is stock$cpt and 7 is
    // stock$Extra. Reordering the list above means changing these indices.
    champs[2].type = FieldType::Boolean;
    champs[3].type = FieldType::Long;
    champs[7].type = FieldType::Memo;
    return champs;
}

// A catalogue database with the registry's layout columns, one registry row
// for the catalogue and its card table; the catalogue is the current one.
class Base_Catalogue : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Reinitialiser_Session();
        Reinitialiser_Parametres();
        Reinitialiser_Styles_Modele();
        Definir_Droit_Modifier_Fiches(true);
        Base_Courante = platform::db::Database::create(folders.path(QStringLiteral("cat.mdb")));
        Base_Ouverte = true;
        platform::db::TableDef registre;
        registre.name = Table_Registre;
        registre.fields.push_back(Champ(QStringLiteral("NomCatalogue"), FieldType::Text, 30));
        for (const QString& c : {Colonne_Fiche_Mixte, Colonne_Fiche_Predefinie, Colonne_Liste,
                                 Colonne_Impression_Fiche, Colonne_Impression_Liste}) {
            registre.fields.push_back(Champ(c, FieldType::Memo));
        }
        for (int n = 0; n < 10; ++n) {
            registre.fields.push_back(Champ(Colonne_Styles(n), FieldType::Memo));
        }
        Base_Courante.createTable(registre);
    }

    // Tests change these globals, for example by taking away the right to change cards, and what
    // they leave would carry over to the next test in the process.
    void TearDown() override {
        Reinitialiser_Styles_Modele();
        Table_Types.clear();
        Nb_Elements = 0;
        Hauteur_Zone = 0;
        Largeur_Zone = 0;
        Definir_Droit_Modifier_Fiches(true);
        Reinitialiser_Session();
    }

    // Makes the catalogue, its registry row and its card table (user fields,
    // then the system fields), makes it current and builds Table_Types.
    void Catalogue(const QString& nom, const std::vector<FieldDef>& champs) {
        platform::db::TableDef table;
        table.name = nom;
        table.fields = champs;
        for (const FieldDef& f : Champs_Systeme()) table.fields.push_back(f);
        Base_Courante.createTable(table);
        // The table name is written out here while SetUp creates the table from Table_Registre, so
        // the two must agree. The catalogue name is passed as a parameter, which lets it contain
        // an apostrophe. The layout columns get no value and start out empty.
        Base_Courante.execute(QStringLiteral("insert into [20vetrask] ([NomCatalogue]) values (?)"),
                              {platform::db::Value(nom)});
        Catalogue_Courant = nom;
        // Takes no argument, so the card table and the current catalogue must be in place first.
        Creer_Table_Types();
    }

    // Stores the text as given, without the model writer, so a test can plant old or malformed
    // layouts.
    void Ecrire_Colonne(const QString& colonne, const QString& texte) {
        Ecrire_Texte_Registre(colonne, texte);
    }

    QString Colonne(const QString& colonne) { return Lire_Texte_Registre(colonne); }
};

}  // namespace cards_test
