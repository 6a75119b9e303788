/*
 * Opens a catalogue's registry row or card table in Base_Courante and writes single columns of
 * that row. Base_Courante must be open before these calls.
 */
#include "core/registre.h"

#include "core/session.h"
#include "platform/db/db.h"

namespace db = platform::db;

db::Recordset Ouvrir_Ligne_Registre(const QString& catalogue, db::RecordsetType type) {
    return Base_Courante.openRecordset(
        QStringLiteral("select * from [20vetrask] where ([NomCatalogue] = ?)"), type, {catalogue});
}

bool Ecrire_Registre(const QString& catalogue, const QString& colonne, const db::Value& valeur) {
    db::Recordset rs = Ouvrir_Ligne_Registre(catalogue, db::RecordsetType::Dynaset);
    if (rs.eof()) {
        return false;
    }
    // Changes only the row the recordset opens on.
    rs.edit();
    rs.setField(colonne, valeur);
    rs.update();
    return true;
}

db::Recordset Ouvrir_Table_Fiches(const QString& catalogue, db::RecordsetType type) {
    // A table name cannot be a bound value, so it is quoted instead.
    return Base_Courante.openRecordset(db::quoteIdentifier(catalogue), type);
}
