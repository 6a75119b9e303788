/*
 * Replaces the application's Qt translator with the one for a locale, holding it in a function
 * static because installing a translator does not transfer its ownership.
 */
#include "platform/forms/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace platform::forms {

bool useQtTranslations(const QLocale& locale) {
    static std::unique_ptr<QTranslator> installed;
    // The earlier translator goes before the load, so a failed load leaves none installed.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->isEmpty()) {
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace platform::forms
