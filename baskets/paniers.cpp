#include "baskets/paniers.h"

#include "core/session.h"
#include "platform/db/db.h"

namespace db = platform::db;

int Panier_Courant = 1;

bool Panier_Vide(const QString& table) {
    db::Recordset rs = Base_Paniers.openRecordset(table, db::RecordsetType::Table);
    return rs.recordCount() == 0;
}

QString Critere_Panier(const QString& catalogue, int n) {
    const QString champ = db::quoteIdentifier(catalogue) + QStringLiteral(".stock$Refunique");
    db::Recordset rs = Base_Paniers.openRecordset(
        catalogue + QStringLiteral("_paniers") + QString::number(n), db::RecordsetType::Table);
    QString critere;
    for (; !rs.eof(); rs.moveNext()) {
        if (!critere.isEmpty()) {
            critere += QStringLiteral(" or");
        }
        // One arg() call: a "%" in the catalogue name must not take the number.
        critere += QStringLiteral(" (%1 = %2)")
                       .arg(champ, QString::number(rs.field(QStringLiteral("ref")).toLong()));
    }
    return critere;
}
