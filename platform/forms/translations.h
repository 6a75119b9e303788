#pragma once

#include <QLocale>

namespace platform::forms {

// Qt's own texts (standard buttons, Qt's dialogs) in the language of the
// locale, from the translations installed with Qt; any earlier choice is
// replaced. False when Qt has no translation for that language (English
// needs none).
bool useQtTranslations(const QLocale& locale);

}  // namespace platform::forms
