#pragma once

#include <QString>
#include <vector>

#include "cards/fiche_courante.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "testsupport/testsupport.h"

namespace documents_test {

using platform::db::FieldDef;
using platform::db::FieldType;

inline FieldDef Texte(const QString& nom, int taille) {
    FieldDef f;
    f.name = nom;
    f.type = FieldType::Text;
    f.size = taille;
    f.allowZeroLength = true;
    return f;
}

// A card database in the test's folder with one card table, and the document
// tables filled; settings, session and document lists reset.
class Base_Documents : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        Reinitialiser_Documents();
        Reinitialiser_Fiche_Courante();
        Init_Documents();
        Base_Courante = platform::db::Database::create(folders.path(QStringLiteral("cat.mdb")));
        Base_Ouverte = true;
    }
    void TearDown() override {
        Reinitialiser_Session();
        Reinitialiser_Documents();
        Reinitialiser_Fiche_Courante();
        Reinitialiser_Parametres();
    }

    // A card table "Photos" with a title and the system fields (an older
    // table without stock$Extra when asked), one card in it, the set on it.
    platform::db::Recordset Table_Avec_Une_Fiche(bool avec_extra = true) {
        if (avec_extra) {
            Champs_Structure = {{QStringLiteral("Titre"), 10, 50, 0}};
            Creer_Table_Fiches(QStringLiteral("Photos"));
        } else {
            platform::db::TableDef table;
            table.name = QStringLiteral("Photos");
            table.fields = {Texte(QStringLiteral("Titre"), 50),
                            Texte(QStringLiteral("stock$Source"), 255),
                            Texte(QStringLiteral("stock$Cible"), 255),
                            Texte(QStringLiteral("stock$Label"), 20)};
            Base_Courante.createTable(table);
        }
        Base_Courante.execute(QStringLiteral("insert into [Photos] ([Titre]) values ('carte')"));
        platform::db::Recordset rs =
            Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"));
        rs.moveFirst();
        return rs;
    }

    static Document_Fiche Doc(const char* cible, const char* source, const char* label,
                              const char* commentaire) {
        return {QString::fromUtf8(cible), QString::fromUtf8(source), QString::fromUtf8(label),
                QString::fromUtf8(commentaire)};
    }
};

}  // namespace documents_test
