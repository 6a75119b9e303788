#include "core/registre.h"

#include "core/session.h"
#include "platform/db/db.h"

namespace db = platform::db;

db::Recordset Ouvrir_Ligne_Registre(const QString& catalogue, db::RecordsetType type) {
    return Base_Courante.openRecordset(
        QStringLiteral("select * from [20vetrask] where ([NomCatalogue] = ?)"), type, {catalogue});
}

db::Recordset Ouvrir_Table_Fiches(const QString& catalogue, db::RecordsetType type) {
    return Base_Courante.openRecordset(db::quoteIdentifier(catalogue), type);
}
