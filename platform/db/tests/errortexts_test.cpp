#include <gtest/gtest.h>

#include "platform/db/errors.h"
#include "platform/db/errortexts.h"

namespace db = platform::db;

namespace {

TEST(ErrorTexts, AreTranslatedWithTheirArgumentWhereTheLanguageHasThem) {
    struct Case {
        int number;
        const char* argument;
        QLocale::Language language;
        const char* expected;  // nullptr: the English text as it stands
    };
    const Case cases[] = {
        {db::kInvalidPath, "", QLocale::French, "'' n'est pas un chemin valide."},
        {db::kInvalidPath, "x:/a", QLocale::German, "'x:/a' ist kein gültiger Pfad."},
        {db::kInvalidPath, "x:/a", QLocale::English, nullptr},
        {db::kFileNotFound, "/b/c.mdb", QLocale::French, "Le fichier '/b/c.mdb' est introuvable."},
        // An argument holding the text around it is kept whole.
        {db::kZeroLength, "' can't be '", QLocale::French,
         "Le champ '' can't be '' ne peut pas contenir une chaîne vide."},
        {db::kNoCurrentRecord, "", QLocale::German, "Kein aktueller Datensatz."},
        // Errors a user does not meet keep the engine's English text.
        {db::kUpdateWithoutEdit, "", QLocale::French, nullptr},
        {db::kObjectClosed, "", QLocale::German, nullptr},
        {db::kInvalidPath, "", QLocale::Italian, nullptr},
    };
    for (const Case& c : cases) {
        const QString english = db::errorText(c.number, QString::fromUtf8(c.argument));
        SCOPED_TRACE(english.toStdString());
        const QString expected = c.expected ? QString::fromUtf8(c.expected) : english;
        EXPECT_EQ(db::translatedErrorText(c.number, english, c.language), expected);
    }
}

TEST(ErrorTexts, ATextThatIsNotTheEnginesOwnStaysAsItIs) {
    // SQLite's own words under a known number, and another number's text.
    for (const auto& [number, text] :
         {std::pair{int(db::kNotADatabase), QStringLiteral("file is not a database")},
          std::pair{int(db::kInvalidPath), db::errorText(db::kFileNotFound, QStringLiteral("a"))},
          std::pair{int(db::kNoCurrentRecord), QStringLiteral("No current record. (row 4)")}}) {
        EXPECT_EQ(db::translatedErrorText(number, text, QLocale::French), text);
    }
}

}  // namespace
