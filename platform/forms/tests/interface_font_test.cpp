#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "platform/forms/interface_font.h"

namespace forms = platform::forms;

// The test main loads the font as the programs do.
TEST(InterfaceFont, IsTheApplicationsFontAtEightPoints) {
    ASSERT_TRUE(forms::useInterfaceFont()) << "the font package of scripts/setup is missing";
    ASSERT_FALSE(forms::interfaceFontFamily().isEmpty());
    const QFontInfo info(QApplication::font());
    EXPECT_EQ(info.family(), forms::interfaceFontFamily());
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), forms::kInterfacePointSize);
    EXPECT_EQ(QFontInfo(forms::interfaceFont()).family(), forms::interfaceFontFamily());
}

// Forms and stored layouts name the families of their designs; each is drawn
// in the interface font unless the machine has a font of that very name.
TEST(InterfaceFont, DesignFamiliesResolveToIt) {
    ASSERT_TRUE(forms::useInterfaceFont());
    const QStringList installed = QFontDatabase::families();
    for (const char* design : {"MS Sans Serif", "Arial", "Helvetica", "MS Shell Dlg"}) {
        const QString family = QLatin1String(design);
        if (installed.contains(family, Qt::CaseInsensitive)) continue;
        EXPECT_EQ(QFontInfo(QFont(family, 8)).family(), forms::interfaceFontFamily()) << design;
    }
}

// The layouts were placed for these advances (in thousandths of the em), the
// ones of the designs' sans serif; a wider or narrower font cuts or spreads
// their texts.
TEST(InterfaceFont, HasTheAdvancesTheLayoutsWerePlacedFor) {
    ASSERT_TRUE(forms::useInterfaceFont());
    QFont font = forms::interfaceFont();
    font.setPixelSize(1000);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    const QFontMetricsF metrics(font);
    const struct {
        const char* text;
        double advance;
    } cases[] = {{"a", 556}, {"M", 833}, {"i", 222}, {" ", 278},          {"W", 944},
                 {"0", 556}, {"é", 556}, {"r", 333}, {"Répertoire", 4668}};
    for (const auto& c : cases) {
        EXPECT_NEAR(metrics.horizontalAdvance(QString::fromUtf8(c.text)), c.advance, 2.0) << c.text;
    }
}
