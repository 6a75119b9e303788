/*
 * Converts between paths, database values and the text a user reads or types. Texte_Non_Nul and
 * Format_Nombre write a value with the regional signs, and a null gives an empty text.
 * Valeur_Texte goes the other way and turns typed text into a value of the field's type, with
 * Lire_Booleen, Lire_Nombre and Lire_Date doing the reading. Text that cannot be read gives
 * nullopt, which is distinct from a null value. The words for yes and no come from the globals
 * Libelle_Oui and Libelle_Non.
 */
#include "core/textes.h"

#include <charconv>
#include <cmath>

#include "core/demarrage.h"
#include "platform/error.h"

// The lower-cased result suits comparisons; to open a file where letter case counts, use the exact
// form.
QString Partie_Chemin(const QString& chemin, int partie) {
    return Partie_Chemin_Exacte(chemin, partie).toLower();
}

// Part 1 is the folder, 2 the name without extension, 3 the extension and 4 the full name. For
// "/a/b.c.jpg" the slash is at 3 and the dot at 7, which gives "/a", "b.c", "jpg" and "b.c.jpg".
QString Partie_Chemin_Exacte(const QString& chemin, int partie) {
    const QString& texte = chemin;
    // Positions from 1, 0 when absent, as the table of cases counts them.
    qsizetype separateur = 0;
    qsizetype point = 0;
    // Going backwards, the first dot met is the last one of the name, and stopping at the slash
    // keeps a dot in a folder name from counting.
    for (qsizetype i = texte.size(); i >= 1; --i) {
        const QChar c = texte.at(i - 1);
        if (c == u'/') {
            separateur = i;
            break;
        }
        if (c == u'.' && point == 0) {
            point = i;
        }
    }
    switch (partie) {
        case 1:
            return separateur > 1 ? texte.left(separateur - 1) : QString();
        case 2:
            // A dot in first position starts no extension: ".profile" comes back whole.
            return point > 1 ? texte.mid(separateur, point - separateur - 1)
                             : texte.mid(separateur);
        case 3:
            return point > 1 ? texte.mid(point) : QString();
        case 4:
            return separateur > 1 ? texte.mid(separateur) : texte;
        default:
            return {};
    }
}

namespace {

// The shortest text that reads back as the same number: fixed notation for
// the numbers people write, an exponent for the others.
template <typename Nombre>
QString chiffres(Nombre nombre) {
    const Nombre grandeur = nombre < 0 ? -nombre : nombre;
    // Zero is named apart because it lies below the lower bound and would otherwise be written
    // with an exponent.
    const auto forme = grandeur == 0 || (grandeur >= Nombre(1e-6) && grandeur < Nombre(1e15))
                           ? std::chars_format::fixed
                           : std::chars_format::scientific;
    char tampon[400];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, nombre, forme);
    return fin.ec == std::errc() ? QString::fromLatin1(tampon, fin.ptr - tampon)
                                 : QString::number(static_cast<double>(nombre));
}

// A number written with a point and a minus, in the regional signs.
QString regional_signes(QString texte, const QLocale& regional) {
    texte.replace(QLatin1Char('.'), regional.decimalPoint());
    texte.replace(QLatin1Char('-'), regional.negativeSign());
    return texte;
}

}  // namespace

QString Texte_Non_Nul(const platform::db::Value& valeur) {
    using platform::db::FieldType;
    if (valeur.isNull()) return {};
    // Texts, by far the most met, need no settings.
    if (valeur.type() == FieldType::Text || valeur.type() == FieldType::Memo) {
        return valeur.toString();
    }
    // The regional settings are fetched only here, for the types whose text depends on them.
    return Texte_Non_Nul(valeur, Parametres_Regionaux());
}

QString Texte_Non_Nul(const platform::db::Value& valeur, const QLocale& regional) {
    using platform::db::FieldType;
    if (valeur.isNull()) return {};
    switch (valeur.type()) {
        case FieldType::Boolean: {
            // Before the start-up has read the words, the engine's serve.
            const QString& mot = valeur.toBool() ? Libelle_Oui : Libelle_Non;
            return mot.isEmpty() ? valeur.toString() : mot;
        }
        case FieldType::Date:
            return Texte_Date(valeur.toDateTime(), regional);
        case FieldType::Single:
            // Narrowed to float first, so that the shortest digits are those of a Single: 0.1
            // gives "0.1" and not the long tail it has once widened to a double.
            return regional_signes(chiffres(static_cast<float>(valeur.toDouble())), regional);
        case FieldType::Double:
            return regional_signes(chiffres(valeur.toDouble()), regional);
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Currency:
            // Exact: a Currency keeps its four decimals.
            return regional_signes(valeur.toString(), regional);
        default:
            return valeur.toString();
    }
}

// Tries the program's own words, then fixed words in three languages, then a number, where 0 is
// false and anything else true, so "2" reads as true.
std::optional<bool> Lire_Booleen(const QString& texte, const QLocale& regional) {
    const QString t = texte.trimmed();
    const auto mot = [&t](const QString& m) {
        // Without the emptiness test, a blank text would match a Libelle_Oui that has not been
        // filled yet and read as true.
        return !m.isEmpty() && t.compare(m, Qt::CaseInsensitive) == 0;
    };
    if (mot(Libelle_Oui)) return true;
    if (mot(Libelle_Non)) return false;
    for (const char* vrai : {"true", "vrai", "wahr", "yes", "oui", "ja", "on"})
        if (mot(QLatin1String(vrai))) return true;
    for (const char* faux : {"false", "faux", "falsch", "no", "non", "nein", "off"})
        if (mot(QLatin1String(faux))) return false;
    if (const auto n = Lire_Nombre(t, regional)) return *n != 0;
    return std::nullopt;
}

std::optional<platform::db::Value> Valeur_Texte(const QString& texte, platform::db::FieldType type,
                                                const QLocale& regional) {
    namespace db = platform::db;
    // An emptied field is a valid entry and becomes a null of the right type. Spaces alone are not
    // empty and go on to the reading below.
    if (texte.isEmpty()) return db::Value::null(type);
    try {
        switch (type) {
            case db::FieldType::Text:
                return db::Value(texte);
            case db::FieldType::Memo:
                return db::Value::memo(texte);
            case db::FieldType::Date: {
                const auto d = Lire_Date(texte, regional);
                if (!d) return std::nullopt;
                return db::Value(*d);
            }
            case db::FieldType::Boolean: {
                const auto b = Lire_Booleen(texte, regional);
                if (!b) return std::nullopt;
                return db::Value(*b);
            }
            default: {
                const auto n = Lire_Nombre(texte, regional);
                if (!n) return std::nullopt;
                // Every numeric type is read as a double first; the conversion then rejects what
                // does not fit, such as 300 for a Byte.
                return db::Value::convert(db::Value(*n), type);
            }
        }
    } catch (const platform::Error&) {
        // A number the type cannot hold.
        return std::nullopt;
    }
}

// Writes at most three decimals, without trailing zeros, and nothing at all for zero. With a comma
// for groups and a point for decimals, 1234.5 becomes 1234500 thousandths, then 1234 and 500, and
// reads "1,234.5".
QString Format_Nombre(const platform::db::Value& valeur, const QLocale& regional) {
    using platform::db::FieldType;
    if (valeur.isNull()) {
        return {};
    }
    double nombre = 0;
    switch (valeur.type()) {
        case FieldType::Text:
        case FieldType::Memo: {
            const std::optional<double> lu = Lire_Nombre(valeur.toString(), regional);
            if (!lu) return valeur.toString();
            nombre = *lu;
            break;
        }
        case FieldType::Date:
            return Texte_Non_Nul(valeur, regional);
        default:
            nombre = valeur.toDouble();
    }
    // Thousandths, rounded half away from zero as the number format did.
    const double milliemes = std::round(std::fabs(nombre) * 1000.0);
    const double entier = std::floor(milliemes / 1000.0);
    const int fraction = static_cast<int>(milliemes - entier * 1000.0);
    if (entier == 0 && fraction == 0) {
        return {};
    }
    QString texte;
    // A whole part of zero is left out, so 0.5 is written as the decimal sign followed by 5.
    if (entier > 0) {
        QLocale groupes = regional;
        // Clears the option that drops separators, so thousands are grouped whatever the settings
        // passed in say.
        groupes.setNumberOptions(groupes.numberOptions() & ~QLocale::OmitGroupSeparator);
        texte = groupes.toString(entier, 'f', 0);
    }
    if (fraction > 0) {
        // Padding to three digits keeps the place value: a fraction of 50 becomes "050", then
        // "05". The loop stops before the text is empty because the fraction is above zero.
        QString decimales = QStringLiteral("%1").arg(fraction, 3, 10, QLatin1Char('0'));
        while (decimales.endsWith(u'0')) {
            decimales.chop(1);
        }
        texte += regional.decimalPoint() + decimales;
    }
    // The digits were built from the absolute value, so the sign is taken from the number itself.
    if (nombre < 0) {
        texte.prepend(regional.negativeSign());
    }
    return texte;
}

// Each control character, such as a tab or a line break, becomes one space, so the length and the
// positions in the text stay the same.
QString Texte_Imprimable(const QString& texte) {
    QString resultat = texte;
    for (QChar& c : resultat) {
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    return resultat;
}
