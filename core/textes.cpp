#include "core/textes.h"

#include <cmath>

#include "platform/error.h"

QString Partie_Chemin(const QString& chemin, int partie) {
    const QString texte = chemin.toLower();
    // Positions from 1, 0 when absent, as the table of cases counts them.
    qsizetype separateur = 0;
    qsizetype point = 0;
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

QString Texte_Non_Nul(const platform::db::Value& valeur) {
    return valeur.isNull() ? QString() : valeur.toString();
}

QString Format_Nombre(const platform::db::Value& valeur, const QLocale& regional) {
    using platform::db::FieldType;
    if (valeur.isNull()) {
        return {};
    }
    double nombre = 0;
    switch (valeur.type()) {
        case FieldType::Text:
        case FieldType::Memo: {
            try {
                nombre = platform::db::Value::convert(valeur, FieldType::Double).toDouble();
            } catch (const platform::Error&) {
                return valeur.toString();
            }
            break;
        }
        case FieldType::Date:
            return valeur.toString();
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
    if (entier > 0) {
        QLocale groupes = regional;
        groupes.setNumberOptions(groupes.numberOptions() & ~QLocale::OmitGroupSeparator);
        texte = groupes.toString(entier, 'f', 0);
    }
    if (fraction > 0) {
        QString decimales = QStringLiteral("%1").arg(fraction, 3, 10, QLatin1Char('0'));
        while (decimales.endsWith(u'0')) {
            decimales.chop(1);
        }
        texte += regional.decimalPoint() + decimales;
    }
    if (nombre < 0) {
        texte.prepend(regional.negativeSign());
    }
    return texte;
}

QString Texte_Imprimable(const QString& texte) {
    QString resultat = texte;
    for (QChar& c : resultat) {
        if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    return resultat;
}
