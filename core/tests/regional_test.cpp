#include <gtest/gtest.h>

#include <QDate>

#include "core/regional.h"
#include "core/settings.h"

namespace {

class RegionalTest : public ::testing::Test {
  protected:
    void TearDown() override { Langue = langueAvant; }
    int langueAvant = Langue;
};

TEST_F(RegionalTest, ASystemLocaleIsKeptWhateverTheProgramLanguage) {
    Langue = 3;
    const QLocale fr(QLocale::French, QLocale::France);
    EXPECT_EQ(Parametres_Regionaux(fr), fr);
    EXPECT_EQ(Parametres_Regionaux(fr).toString(QDate(2026, 12, 17), QLocale::ShortFormat),
              QStringLiteral("17/12/2026"));
    EXPECT_EQ(Parametres_Regionaux(fr).decimalPoint(), QStringLiteral(","));
}

TEST_F(RegionalTest, WithoutASystemLocaleTheProgramLanguageDecides) {
    struct Cas {
        int langue;
        QLocale::Language attendue;
        QString virgule;
    };
    for (const Cas& c : {Cas{1, QLocale::French, ","}, Cas{2, QLocale::German, ","},
                         Cas{3, QLocale::English, "."}}) {
        Langue = c.langue;
        const QLocale l = Parametres_Regionaux(QLocale::c());
        EXPECT_EQ(l.language(), c.attendue) << c.langue;
        EXPECT_EQ(l.decimalPoint(), c.virgule) << c.langue;
    }
}

}  // namespace
