/*
 * Turns numbers into layout text and back without the program's locale coming in. The integer
 * readers go through Nombre_Texte, then leave rounding and the range test to the Arrondi
 * functions.
 */
#include "cards/nombres_texte.h"

#include <QLocale>
#include <cmath>

#include "core/settings.h"

QString Texte_Decimal(double valeur, int chiffres) {
    QString texte = QString::number(valeur, 'g', chiffres);
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return texte;
}

std::optional<double> Nombre_Texte(const QString& texte) {
    QString t = texte.trimmed();
    // One decimal sign at most: "1.234,5" has two and is refused, while "1,234" is read as 1.234.
    if (t.isEmpty() || t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1) {
        return std::nullopt;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valeur = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(valeur)) {
        return std::nullopt;
    }
    return valeur;
}

std::optional<int> Entier16_Texte(const QString& texte) {
    const std::optional<double> valeur = Nombre_Texte(texte);
    return valeur ? Arrondi_Entier16(*valeur) : std::nullopt;
}

std::optional<int> Entier32_Texte(const QString& texte) {
    const std::optional<double> valeur = Nombre_Texte(texte);
    return valeur ? Arrondi_Entier32(*valeur) : std::nullopt;
}
