/*
 * Loads one sans serif family from disk, makes it the application font and substitutes it for the
 * family names that designs use. The loaded family name is the shared state: while it is empty,
 * interfaceFont falls back on the application's current font. A separate style narrows header and
 * tab spacing for single controls.
 */
#include "platform/forms/interface_font.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QWidget>

namespace platform::forms {

namespace {

QString& loadedFamily() {
    static QString family;
    return family;
}

// The folders of the Debian packages of the font, newest first.
constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/liberation2/",
    "/usr/share/fonts/truetype/liberation/",
};
// The regular face must stay first: its presence decides whether a folder is used, and it supplies
// the family name.
constexpr const char* kFontFiles[] = {
    "LiberationSans-Regular.ttf",
    "LiberationSans-Bold.ttf",
    "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf",
};

// The sans serif families that forms and stored layouts name.
constexpr const char* kDesignFamilies[] = {
    "MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif",
    "Arial",         "Helvetica",    "Helv",
};

class NarrowMargins : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_HeaderMargin:
                return 1;
            case PM_TabBarTabHSpace:
                return 12;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

}  // namespace

void useNarrowMargins(QWidget* control) {
    auto* style = new NarrowMargins;
    // QWidget::setStyle does not take ownership, so the control is made the parent and deletes the
    // style with itself.
    style->setParent(control);
    control->setStyle(style);
}

bool useInterfaceFont() {
    // Once a family is loaded, further calls change nothing.
    if (!loadedFamily().isEmpty()) return true;
    for (const char* folder : kFontFolders) {
        const QString regular = QLatin1String(folder) + QLatin1String(kFontFiles[0]);
        if (!QFile::exists(regular)) continue;
        const int id = QFontDatabase::addApplicationFont(regular);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A file that cannot be loaded gives no families, and the next folder is tried.
        if (families.isEmpty()) continue;
        for (const char* style : kFontFiles) {
            const QString file = QLatin1String(folder) + QLatin1String(style);
            // Skips the regular face, already loaded above; comparing pointers is enough because
            // both come from the same array.
            if (style != kFontFiles[0] && QFile::exists(file)) {
                QFontDatabase::addApplicationFont(file);
            }
        }
        loadedFamily() = families.first();
        for (const char* design : kDesignFamilies) {
            // Inserting appends to an existing list, so older substitutes are cleared to put this
            // family first.
            QFont::removeSubstitutions(QLatin1String(design));
            QFont::insertSubstitution(QLatin1String(design), loadedFamily());
        }
        // Has to follow the assignment of the family, or interfaceFont would just return the font
        // already set.
        QApplication::setFont(interfaceFont());
        return true;
    }
    return false;
}

QString interfaceFontFamily() { return loadedFamily(); }

QFont interfaceFont() {
    if (loadedFamily().isEmpty()) return QApplication::font();
    QFont font(loadedFamily());
    font.setPointSizeF(kInterfacePointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace platform::forms
