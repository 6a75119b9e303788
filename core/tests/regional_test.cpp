/*
 * Checks which locale the program formats with and how it writes a date and time. A real system
 * locale wins over the global Langue, which counts only when the system gives the C locale.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/regional.h"
#include "core/settings.h"

namespace {

class RegionalTest : public ::testing::Test {
  protected:
    // Langue is global, so the value saved when the fixture was constructed is put back after each
    // test.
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
    // The C locale stands for a system without regional settings, so language 2, for example, must
    // give German and a decimal comma.
    for (const Cas& c : {Cas{1, QLocale::French, ","}, Cas{2, QLocale::German, ","},
                         Cas{3, QLocale::English, "."}}) {
        Langue = c.langue;
        const QLocale l = Parametres_Regionaux(QLocale::c());
        EXPECT_EQ(l.language(), c.attendue) << c.langue;
        EXPECT_EQ(l.decimalPoint(), c.virgule) << c.langue;
    }
}

TEST_F(RegionalTest, DatesAreWrittenWithFourDigitYearsInTheRegionalOrder) {
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    struct Cas {
        QLocale regional;
        QDateTime moment;
        QString texte;
    };
    // Midnight drops the time, and 30 December 1899, the zero day of OLE dates, drops the date:
    // 9:30 on that day gives "9:30:00". A null moment gives an empty text.
    const Cas cas[] = {
        {fr, QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QStringLiteral("05/03/2026")},
        {us, QDateTime(QDate(1921, 7, 14), QTime(0, 0)), QStringLiteral("7/14/1921")},
        {de, QDateTime(QDate(1921, 7, 14), QTime(0, 0)), QStringLiteral("14.07.1921")},
        {fr, QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9)), QStringLiteral("05/03/2026 14:05:09")},
        {fr, QDateTime(QDate(1899, 12, 30), QTime(9, 30)), QStringLiteral("9:30:00")},
        {fr, QDateTime(), QString()},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Texte_Date(c.moment, c.regional), c.texte) << c.texte.toStdString();
    }
}

}  // namespace
