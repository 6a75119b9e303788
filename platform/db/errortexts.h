#pragma once

#include <QLocale>
#include <QString>

namespace platform::db {

// The engine's text of an error in the user's language. `text` is the
// English text the error carries (errorText); for the numbers a user can
// meet, French and German texts are kept here, with the same name or value
// put in. Any other number or language, or a text that is not the engine's
// own, comes back as it is.
QString translatedErrorText(int number, const QString& text, QLocale::Language language);

}  // namespace platform::db
