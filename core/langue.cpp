#include "core/langue.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <mutex>
#include <optional>

#include "core/regional.h"
#include "core/settings.h"
#include "platform/folders/folders.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/translations.h"
#include "platform/imaging/messages.h"
#include "platform/profile/profile.h"

namespace {

QString Chemin_Langue(const QString& fichier) {
    return platform::folders::findCaseInsensitive(platform::folders::programDir(), fichier);
}

// Nothing was read: without "langue1.lex" the program cannot speak to the user
// at all, so it stops; any other missing text shows as ".".
void Verifier_Fichier_Langue() {
    const QString langue1 = QStringLiteral("langue1.lex");
    if (QFile::exists(Chemin_Langue(langue1))) return;
    platform::forms::messageBox(QStringLiteral("Fichier Absent !"), platform::forms::Buttons::Ok,
                                platform::forms::Icon::Critical, langue1);
    platform::forms::endProgram(1);
}

// Every form asks for dozens of texts: each one found is kept with the bytes
// of the file it came from, so that it is looked up only once while the file
// stays as it was. The file is still read at every call, so a file changed or
// replaced under a running program is seen at once.
struct Textes_Fichier {
    QByteArray octets;
    QHash<QString, QString> valeurs;  // "section\nnumber" -> the whole line's value
};

QString Valeur_Langue(const QString& chemin, const QString& section, int numero) {
    static std::mutex verrou;
    static QHash<QString, Textes_Fichier> fichiers;
    QByteArray octets;
    {
        QFile f(chemin);
        if (f.open(QIODevice::ReadOnly)) octets = f.readAll();
    }
    const QString cle = section + QLatin1Char('\n') + QString::number(numero);
    {
        std::lock_guard<std::mutex> garde(verrou);
        Textes_Fichier& lu = fichiers[chemin];
        if (lu.octets != octets) {
            lu.octets = octets;
            lu.valeurs.clear();
        }
        const auto trouve = lu.valeurs.constFind(cle);
        if (trouve != lu.valeurs.constEnd()) return *trouve;
    }
    // The reader's buffer holds 1024 characters with its terminator.
    const QString valeur =
        platform::profile::readString(chemin, section, QString::number(numero), QString(), 1024,
                                      platform::profile::Encoding::Windows1252);
    std::lock_guard<std::mutex> garde(verrou);
    Textes_Fichier& lu = fichiers[chemin];
    if (lu.octets == octets) lu.valeurs.insert(cle, valeur);
    return valeur;
}

}  // namespace

QString Fichier_Langue(const QString& section) {
    // By character code, not by locale: accented letters and "_" sort after "I".
    const ushort premier = section.isEmpty() ? 0 : section.front().toUpper().unicode();
    return premier < 'I' ? QStringLiteral("langue1.lex") : QStringLiteral("langue2.lex");
}

namespace {

// The text in the program's language; nothing when the files have none.
std::optional<QString> Texte_Trouve(const QString& section, int numero) {
    const QString valeur = Valeur_Langue(Chemin_Langue(Fichier_Langue(section)), section, numero);
    if (valeur.isEmpty()) return std::nullopt;
    const QStringList pieces = valeur.split(QLatin1Char('\\'));
    // Past the last language the last piece serves; below 1, the first.
    const qsizetype rang = std::clamp<qsizetype>(Langue, 1, pieces.size());
    QString texte = pieces[rang - 1];
    texte.replace(QLatin1Char('@'), QLatin1Char('\n'));
    return texte;
}

}  // namespace

QString Texte_Langue(const QString& section, int numero) {
    const std::optional<QString> texte = Texte_Trouve(section, numero);
    if (!texte) {
        Verifier_Fichier_Langue();
        return QStringLiteral(".");
    }
    return *texte;
}

QString Texte_Langue_Param(const QString& section, int numero, const QString& argument) {
    QString texte = Texte_Langue(section, numero);
    const qsizetype diese = texte.indexOf(QLatin1Char('#'));
    if (diese >= 0) texte.replace(diese, 1, argument);
    return texte;
}

void Appliquer_Langue() {
    platform::forms::useQtTranslations(Locale_De_Langue(Langue));
    // What Qt's own controls and dialogs show (spin boxes, file dates).
    QLocale::setDefault(Parametres_Regionaux());
    // The imaging layer's messages, numbered as its messages are; where a
    // text is missing the layer keeps its own.
    std::vector<QString> imagerie;
    for (int n = 1; n <= platform::imaging::kMessageCount; ++n) {
        imagerie.push_back(Texte_Trouve(QStringLiteral("IMAGERIE"), n).value_or(QString()));
    }
    platform::imaging::setMessageTexts(imagerie);
}
