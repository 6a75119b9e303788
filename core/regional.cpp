#include "core/regional.h"

#include <optional>

#include "core/settings.h"

QLocale Locale_De_Langue(int langue) {
    switch (langue) {
        case 2:
            return QLocale(QLocale::German, QLocale::Germany);
        case 3:
            return QLocale(QLocale::English, QLocale::UnitedStates);
        default:
            return QLocale(QLocale::French, QLocale::France);
    }
}

QLocale Parametres_Regionaux(const QLocale& systeme) {
    // Qt reports both C and POSIX as the C locale.
    if (systeme.language() == QLocale::C) return Locale_De_Langue(Langue);
    return systeme;
}

namespace {
std::optional<QLocale> locale_remplacee;
}

void Remplacer_Locale_Systeme(const QLocale* locale) {
    locale_remplacee = locale ? std::optional<QLocale>(*locale) : std::nullopt;
}

QLocale Parametres_Regionaux() {
    return Parametres_Regionaux(locale_remplacee.value_or(QLocale::system()));
}

QString Texte_Date(const QDateTime& moment, const QLocale& regional) {
    if (!moment.isValid()) return {};
    const QTime heure = moment.time();
    const QString texte_heure = heure.toString(QStringLiteral("H:mm:ss"));
    if (moment.date() == QDate(1899, 12, 30) && heure != QTime(0, 0)) return texte_heure;
    QString format = regional.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    QString texte = regional.toString(moment.date(), format);
    if (heure != QTime(0, 0)) texte += QLatin1Char(' ') + texte_heure;
    return texte;
}

QString Texte_Date(const QDateTime& moment) { return Texte_Date(moment, Parametres_Regionaux()); }
