/*
 * Replaces the English wording of an error by a French or German one, starting from the finished
 * text and not from its parts. The name or value is recovered by comparing the text with the
 * English pattern that errorText gives for the same number, then put into the translated pattern.
 * Whenever a step finds nothing, the incoming text goes back unchanged.
 */
#include "platform/db/errortexts.h"

#include <optional>

#include "platform/db/errors.h"

namespace platform::db {

namespace {

// Both texts must hold "|" when the English one does, or the recovered name or value is lost in
// translation.
struct Translation {
    int number;
    const char* french;
    const char* german;
};

// "|" stands for the name or value, as in the English texts.
constexpr Translation kTranslations[] = {
    {kOverflow, "Dépassement de capacité.", "Überlauf."},
    {kTableExists, "La table '|' existe déjà.", "Die Tabelle '|' ist bereits vorhanden."},
    {kObjectNotFound, "L'objet '|' est introuvable.", "Das Objekt '|' wurde nicht gefunden."},
    {kNoCurrentRecord, "Aucun enregistrement en cours.", "Kein aktueller Datensatz."},
    {kDuplicate,
     "Les modifications demandées n'ont pas été faites : elles créeraient des doublons dans "
     "l'index, la clé primaire ou la relation.",
     "Die gewünschten Änderungen wurden nicht ausgeführt: sie würden doppelte Werte im Index, "
     "im Primärschlüssel oder in der Beziehung erzeugen."},
    {kFileNotFound, "Le fichier '|' est introuvable.", "Die Datei '|' wurde nicht gefunden."},
    {kDiskFull, "Enregistrement impossible : le disque est plein.",
     "Speichern nicht möglich: der Datenträger ist voll."},
    {kReadOnly, "Mise à jour impossible : la base de données est en lecture seule.",
     "Aktualisierung nicht möglich: die Datenbank ist schreibgeschützt."},
    {kDiskError, "Erreur de disque ou de réseau.", "Datenträger- oder Netzwerkfehler."},
    {kInvalidPath, "'|' n'est pas un chemin valide.", "'|' ist kein gültiger Pfad."},
    {kFileInUse, "Impossible d'utiliser '|' : le fichier est déjà utilisé.",
     "'|' kann nicht verwendet werden: die Datei wird bereits verwendet."},
    {kNotADatabase,
     "Impossible d'ouvrir la base de données '|'. Ce n'est peut-être pas une base de données, "
     "ou le fichier est endommagé.",
     "Die Datenbank '|' kann nicht geöffnet werden. Sie ist vielleicht keine Datenbank, oder "
     "die Datei ist beschädigt."},
    {kTooFewParameters, "Paramètres insuffisants. |", "Zu wenige Parameter. |"},
    {kSyntaxError, "Erreur de syntaxe dans l'expression '|'.", "Syntaxfehler im Ausdruck '|'."},
    {kInputTableNotFound, "La table ou la requête '|' est introuvable.",
     "Die Tabelle oder Abfrage '|' wurde nicht gefunden."},
    {kFieldTooSmall,
     "Le champ est trop petit pour la quantité de données ajoutée. Essayez d'insérer ou de "
     "coller moins de données.",
     "Das Feld ist für die eingegebene Datenmenge zu klein. Fügen Sie weniger Daten ein."},
    {kRecordDeleted, "L'enregistrement est supprimé.", "Der Datensatz ist gelöscht."},
    {kDatabaseExists, "La base de données existe déjà.", "Die Datenbank ist bereits vorhanden."},
    {kLocked, "Mise à jour impossible : les données sont verrouillées par un autre utilisateur.",
     "Aktualisierung nicht möglich: die Daten sind von einem anderen Benutzer gesperrt."},
    {kFieldRequired,
     "Le champ '|' ne peut pas être vide : il est obligatoire. Entrez une valeur dans ce champ.",
     "Das Feld '|' darf nicht leer sein: es ist ein Pflichtfeld. Geben Sie einen Wert ein."},
    {kZeroLength, "Le champ '|' ne peut pas contenir une chaîne vide.",
     "Das Feld '|' darf keine leere Zeichenfolge enthalten."},
    {kExclusivelyOpened,
     "La base de données est déjà ouverte en mode exclusif par un autre utilisateur, ou le "
     "fichier est verrouillé : '|'.",
     "Die Datenbank ist bereits von einem anderen Benutzer exklusiv geöffnet, oder die Datei "
     "ist gesperrt: '|'."},
};

// Null means the number has no translation; otherwise the pointer goes into the constant table and
// stays valid.
const Translation* find(int number) {
    for (const Translation& t : kTranslations) {
        if (t.number == number) return &t;
    }
    return nullptr;
}

// The name or value that the English text of the number holds, when `text`
// is that text; nothing otherwise (a text of SQLite's, or another layer's).
std::optional<QString> argumentOf(int number, const QString& text) {
    // A control character takes the argument's place, as it occurs in none of the English texts
    // and so shows where the variable part begins.
    const QString marker = QStringLiteral("\x01");
    const QString pattern = errorText(number, marker);
    const qsizetype at = pattern.indexOf(marker);
    if (at < 0) {
        // A fixed text must match exactly; the empty string returned then means "matched, no
        // argument", which the caller tells apart from nullopt.
        return text == pattern ? std::optional<QString>(QString()) : std::nullopt;
    }
    const QString before = pattern.left(at);
    const QString after = pattern.mid(at + marker.size());
    // The length test keeps the two fixed parts from overlapping. "Table ' already exists." has 23
    // characters and passes both the start and the end test for 3010, whose parts take 7 and 17;
    // the length computed below would be -1, which mid() reads as "to the end".
    if (text.size() < before.size() + after.size() || !text.startsWith(before) ||
        !text.endsWith(after)) {
        return std::nullopt;
    }
    // "Table 'Clients' already exists." has 31 characters, so 31 - 7 - 17 leaves the 7 of
    // "Clients".
    return text.mid(before.size(), text.size() - before.size() - after.size());
}

}  // namespace

QString translatedErrorText(int number, const QString& text, QLocale::Language language) {
    if (language != QLocale::French && language != QLocale::German) return text;
    const Translation* t = find(number);
    if (!t) return text;
    const std::optional<QString> argument = argumentOf(number, text);
    if (!argument) return text;
    QString translated = QString::fromUtf8(language == QLocale::French ? t->french : t->german);
    // A "|" within the argument is not replaced again, since the replacement runs once over the
    // pattern.
    return translated.replace(QLatin1Char('|'), *argument);
}

}  // namespace platform::db
