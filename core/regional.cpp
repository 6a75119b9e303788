/*
 * Chooses the regional locale and converts dates and numbers between text and values with it. The
 * locale is the replacement set for tests or else the system's, and a C locale gives way to that
 * of the program language. Lire_Date splits off a time at the end, then tries the rest as digits
 * and after that as a written date. Text that cannot be read gives an empty optional, not an
 * exception.
 */
#include "core/regional.h"

#include <QRegularExpression>
#include <cmath>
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

// Two-digit years: 00 to 29 this century, 30 to 99 the last.
int annee_complete(const QString& chiffres) {
    const int a = chiffres.toInt();
    // The number of digits typed decides, not the value: "29" gives 2029 and "30" gives 1930,
    // while "099" is the year 99.
    if (chiffres.size() > 2) {
        return a;
    }
    return a + (a < 30 ? 2000 : 1900);
}

// The order of day, month and year in the regional short date: "dmy",
// "mdy" or "ymd".
QString ordre_date(const QLocale& regional) {
    const QString format = regional.dateFormat(QLocale::ShortFormat);
    QString ordre;
    // Keeps the first occurrence of each letter: "dd/MM/yyyy" gives "dmy" and "M/d/yy" gives
    // "mdy". A format that lacks one of the three falls back to "dmy".
    for (const QChar c : format) {
        const QChar l = c.toLower();
        if ((l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y')) &&
            !ordre.contains(l)) {
            ordre += l;
        }
    }
    return ordre.size() == 3 ? ordre : QStringLiteral("dmy");
}

std::optional<QDate> date_chiffres(const QString& texte, const QLocale& regional) {
    static const QRegularExpression chiffres(
        QStringLiteral(R"(^(\d{1,4})\s*[/.\-]\s*(\d{1,2})(?:\s*[/.\-]\s*(\d{1,4}))?$)"));
    const QRegularExpressionMatch m = chiffres.match(texte);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
    int jour = 0, mois = 0, annee = QDate::currentDate().year();
    // Three or four digits in front are a year, and the order is then year, month, day whatever
    // the settings: "2024-3-5" is 5 March. Without a day the text is refused.
    if (a.size() > 2) {
        if (c.isEmpty()) {
            return std::nullopt;
        }
        annee = a.toInt();
        mois = b.toInt();
        jour = c.toInt();
    } else {
        const QString ordre = ordre_date(regional);
        if (c.isEmpty()) {
            // No year: day and month in the order the settings give them.
            const bool mois_premier =
                ordre.indexOf(QLatin1Char('m')) < ordre.indexOf(QLatin1Char('d'));
            // "3/4" is 3 April under "dmy", but 4 March under "mdy" and "ymd", where the month
            // comes before the day.
            mois = (mois_premier ? a : b).toInt();
            jour = (mois_premier ? b : a).toInt();
        } else {
            const QString parts[3] = {a, b, c};
            // Each part goes where the order puts it: under "dmy", "5/3/24" gives day 5, month 3
            // and year 2024.
            for (int i = 0; i < 3; ++i) {
                if (ordre[i] == QLatin1Char('d')) jour = parts[i].toInt();
                if (ordre[i] == QLatin1Char('m')) mois = parts[i].toInt();
                if (ordre[i] == QLatin1Char('y')) annee = annee_complete(parts[i]);
            }
        }
    }
    // The pattern checks only the number of digits, so a text such as "31/2" is caught here.
    if (!QDate::isValid(annee, mois, jour)) {
        return std::nullopt;
    }
    return QDate(annee, mois, jour);
}

// Tries the formats in turn and takes the first that gives a valid date. Month and day names are
// those of the regional language, so "5 mars 2024" reads under French settings.
std::optional<QDate> date_ecrite(const QString& texte, const QLocale& regional) {
    const QString formats[] = {regional.dateFormat(QLocale::LongFormat),
                               QStringLiteral("d MMMM yyyy"), QStringLiteral("d MMM yyyy"),
                               QStringLiteral("dddd d MMMM yyyy")};
    for (const QString& format : formats) {
        const QDate d = regional.toDate(texte, format);
        if (d.isValid()) {
            return d;
        }
    }
    return std::nullopt;
}

}  // namespace

void Remplacer_Locale_Systeme(const QLocale* locale) {
    // The locale is copied, so the caller's object may go away after the call.
    locale_remplacee = locale ? std::optional<QLocale>(*locale) : std::nullopt;
}

QLocale Parametres_Regionaux() {
    return Parametres_Regionaux(locale_remplacee.value_or(QLocale::system()));
}

QString Texte_Date(const QDateTime& moment, const QLocale& regional) {
    if (!moment.isValid()) return {};
    const QTime heure = moment.time();
    const QString texte_heure = heure.toString(QStringLiteral("H:mm:ss"));
    // Midnight on that day is written as a date, so a valid moment does not end up as an empty
    // text.
    if (moment.date() == QDate(1899, 12, 30) && heure != QTime(0, 0)) return texte_heure;
    QString format = regional.dateFormat(QLocale::ShortFormat);
    // The test is needed because replacing "yy" inside "yyyy" would double it to eight letters.
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    QString texte = regional.toString(moment.date(), format);
    if (heure != QTime(0, 0)) texte += QLatin1Char(' ') + texte_heure;
    return texte;
}

QString Texte_Date(const QDateTime& moment) { return Texte_Date(moment, Parametres_Regionaux()); }

std::optional<QDateTime> Lire_Date(const QString& texte, const QLocale& regional) {
    // The time must end the text and follow a blank or stand alone; seconds and the AM/PM mark are
    // optional.
    static const QRegularExpression horaire(QStringLiteral(
        R"((?:^|\s+)(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?:\s*([AaPp])\.?[Mm]\.?)?$)"));
    QString date = texte.trimmed();
    QTime heure(0, 0);
    const QRegularExpressionMatch m = horaire.match(date);
    if (m.hasMatch()) {
        int h = m.captured(1).toInt();
        const QString demi = m.captured(4).toUpper();
        if (!demi.isEmpty()) {
            if (h < 1 || h > 12) {
                return std::nullopt;
            }
            // The remainder turns 12 into 0 before the half-day is added: 12 AM is 0, 12 PM is 12
            // and 3 PM is 15.
            h = h % 12 + (demi == QLatin1String("P") ? 12 : 0);
        }
        // Seconds left out are captured as empty text, which toInt reads as 0. An impossible time
        // such as 24:00 refuses the whole text, date included.
        if (!QTime::isValid(h, m.captured(2).toInt(), m.captured(3).toInt())) {
            return std::nullopt;
        }
        heure = QTime(h, m.captured(2).toInt(), m.captured(3).toInt());
        date = date.left(m.capturedStart()).trimmed();
        if (date.isEmpty()) {
            return QDateTime(QDate(1899, 12, 30), heure);
        }
    }
    if (date.isEmpty()) {
        return std::nullopt;
    }
    std::optional<QDate> jour = date_chiffres(date, regional);
    if (!jour) {
        jour = date_ecrite(date, regional);
    }
    if (!jour) {
        return std::nullopt;
    }
    return QDateTime(*jour, heure);
}

std::optional<double> Lire_Nombre(const QString& texte, const QLocale& regional) {
    QString t = texte.trimmed();
    // Where the settings group digits with a blank (a narrow or no-break one
    // in most), whatever blank the user types stands for it.
    const QString groupe = regional.groupSeparator();
    if (groupe.size() == 1 && groupe.at(0).isSpace()) {
        for (QChar& c : t) {
            if (c.isSpace()) c = groupe.at(0);
        }
    }
    bool ok = false;
    double n = regional.toDouble(t, &ok);
    // The regional reading goes first, so "1.234" is 1234 under German settings. Only when it
    // fails is the point tried as decimal sign, without digit groups: "1234.5" under French
    // settings gives 1234.5.
    if (!ok) {
        QLocale point = QLocale::c();
        point.setNumberOptions(QLocale::RejectGroupSeparator);
        n = point.toDouble(t, &ok);
    }
    if (!ok || !std::isfinite(n)) {
        return std::nullopt;
    }
    return n;
}
