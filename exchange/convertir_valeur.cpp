#include "exchange/convertir_valeur.h"

#include <cmath>

#include "core/textes.h"
#include "platform/db/recordset.h"
#include "platform/error.h"

namespace db = platform::db;
using db::FieldType;

namespace {

// The number a text reads as, in the engine's notation or the user's.
std::optional<double> Nombre(const QString& texte) {
    try {
        return db::Value::convert(db::Value(texte), FieldType::Double).toDouble();
    } catch (const platform::Error&) {
    }
    bool ok = false;
    const double valeur = QLocale().toDouble(texte.trimmed(), &ok);
    return ok ? std::optional<double>(valeur) : std::nullopt;
}

}  // namespace

std::optional<db::Value> Valeur_Convertie(const db::Value& source, const db::FieldDef& cible) {
    if (source.isNull()) {
        return db::Value::null(cible.type);
    }
    // A value of the target's own type keeps every digit it has.
    if (source.type() == cible.type && cible.type != FieldType::Text) {
        return source;
    }
    // The engine's own text of the value, whatever the regional settings.
    const QString texte = source.toString();
    switch (cible.type) {
        case FieldType::Date:
            if (const auto ms = db::parseDateMs(texte.trimmed())) {
                return db::Value::date(*ms);
            }
            return db::Value::null(FieldType::Date);
        case FieldType::Text:
            return db::Value(texte.left(cible.size > 0 ? cible.size : 50));
        case FieldType::Memo:
            return db::Value::memo(texte);
        default:
            break;
    }
    // A Boolean's text ("True") stands for its number, as the engine reads it.
    const std::optional<double> nombre =
        source.type() == FieldType::Boolean ? (source.toBool() ? -1.0 : 0.0) : Nombre(texte);
    if (!nombre) {
        return db::Value::convert(db::Value(0), cible.type);
    }
    switch (cible.type) {
        case FieldType::Boolean:
            return db::Value(std::nearbyint(*nombre) != 0);
        case FieldType::Long:
        case FieldType::Currency:
        case FieldType::Double:
            return db::Value::convert(db::Value(*nombre), cible.type);
        default:
            return std::nullopt;
    }
}

void Convertir_Valeur_Champ(const db::Recordset& source, int champ_source, db::Recordset& cible,
                            int champ_cible) {
    const db::FieldDef definition = cible.fieldDefs().at(static_cast<size_t>(champ_cible));
    if (const auto valeur = Valeur_Convertie(source.field(champ_source), definition)) {
        cible.setField(champ_cible, *valeur);
    }
}
