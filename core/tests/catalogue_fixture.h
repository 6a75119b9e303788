#pragma once

#include <QFile>
#include <QString>

#include "core/edition.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "testsupport/testsupport.h"

// Fresh folders, settings and session for each test, with a catalogue
// database path in the temporary folder (made by the test).
class CatalogueTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Choisir_Edition(Edition::Principale);
        Reinitialiser_Parametres();
        Valeurs_Edition();
        Reinitialiser_Session();
        Chemin_Base = folders.path(QStringLiteral("catalogue.mdb"));
    }
    void TearDown() override {
        Reinitialiser_Session();
        Choisir_Edition(Edition::Principale);
        Reinitialiser_Parametres();
    }

    // A new catalogue database holding the registry table of a new one.
    void Creer_Base_Catalogue() {
        platform::db::Database base = platform::db::Database::create(Chemin_Base);
        Creer_Table_Registre(base);
    }

    static platform::db::FieldDef Definition(const QString& nom, platform::db::FieldType type,
                                             int taille = 0) {
        platform::db::FieldDef f;
        f.name = nom;
        f.type = type;
        f.size = taille;
        f.allowZeroLength = true;
        return f;
    }

    static QByteArray Contenu(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QStringList Noms_Champs(const platform::db::TableDef& table) {
        QStringList noms;
        for (const auto& f : table.fields) noms << f.name;
        return noms;
    }
};
