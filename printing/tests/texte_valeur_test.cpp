// The texts prints give to values.

#include "core/regional.h"
#include "impression_fixture.h"

namespace {

using namespace impression_test;
namespace db = platform::db;

class TexteValeur : public Base_Impression {
  protected:
    void TearDown() override {
        Remplacer_Locale_Systeme(nullptr);
        Base_Impression::TearDown();
    }
};

// A value prints as the forms show it in the regional formats (a date with
// its four-digit year, a time alone on day zero, days before day zero too;
// numbers with the regional decimal sign), a Boolean as the yes or no word
// (its engine text when raw), a Currency through the number format, every
// text without the blanks around it. The number format writes no digit
// that its pattern does not require: no zero before the decimal sign, nothing
// for a Currency of zero.
TEST_F(TexteValeur, ValuesPrintInTheRegionalFormats) {
    using FT = db::FieldType;
    db::TableDef table;
    table.name = QStringLiteral("Valeurs");
    table.fields = {cards_test::Champ(QStringLiteral("N"), FT::Long),
                    cards_test::Champ(QStringLiteral("Jour"), FT::Date),
                    cards_test::Champ(QStringLiteral("Simple"), FT::Single),
                    cards_test::Champ(QStringLiteral("Double"), FT::Double),
                    cards_test::Champ(QStringLiteral("Prix"), FT::Currency),
                    cards_test::Champ(QStringLiteral("Vu"), FT::Boolean),
                    cards_test::Champ(QStringLiteral("Titre"), FT::Text, 40),
                    cards_test::Champ(QStringLiteral("Compte"), FT::Long)};
    Base_Courante.createTable(table);
    const QDate zero(1899, 12, 30);
    const auto ms = [&zero](QDate jour, QTime heure) {
        return zero.daysTo(jour) * 86400000LL + heure.msecsSinceStartOfDay();
    };
    const Value rangs[][7] = {
        {Value::date(ms(QDate(2024, 2, 29), QTime(0, 0))), Value::single(4.5f), Value(0.1),
         Value::currency(12345678), Value(true), Value(QStringLiteral("  Nord ")), Value(-1234)},
        {Value::date(ms(zero, QTime(13, 5, 9))), Value::single(-0.25f), Value(1234567.125),
         Value::currency(-5000), Value(false), Value(QStringLiteral("Sud")), Value(7)},
        {Value::date(ms(QDate(2001, 7, 4), QTime(8, 30))), Value::null(FT::Single),
         Value::null(FT::Double), Value::null(FT::Currency), Value::null(FT::Boolean),
         Value::null(FT::Text), Value::null(FT::Long)},
        {Value::date(ms(QDate(1850, 3, 1), QTime(0, 0))), Value::single(3.0f), Value(2.5e-7),
         Value::currency(0), Value(true), Value(QStringLiteral("x")), Value(0)},
    };
    for (int n = 0; n < static_cast<int>(std::size(rangs)); ++n) {
        std::vector<Value> v{Value(n)};
        for (const Value& x : rangs[n]) v.push_back(x);
        Base_Courante.execute(
            QStringLiteral("insert into [Valeurs] ([N], [Jour], [Simple], [Double], [Prix], [Vu], "
                           "[Titre], [Compte]) values (?, ?, ?, ?, ?, ?, ?, ?)"),
            v);
    }
    // Per locale and row: date, Single, Double, Currency, Boolean (then raw),
    // Text, Long.
    const struct {
        QLocale locale;
        const char* attendus[4][8];
    } cas[] = {
        {QLocale(QLocale::French, QLocale::France),
         {{"29/02/2024", "4,5", "0,1", "1\u202f234,568", "Oui", "True", "Nord", "-1234"},
          {"13:05:09", "-0,25", "1234567,125", "-,5", "Non", "False", "Sud", "7"},
          {"04/07/2001 8:30:00", "", "", "", "", "", "", ""},
          {"01/03/1850", "3", "2,5e-07", "", "Oui", "True", "x", "0"}}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {{"2/29/2024", "4.5", "0.1", "1,234.568", "Oui", "True", "Nord", "-1234"},
          {"13:05:09", "-0.25", "1234567.125", "-.5", "Non", "False", "Sud", "7"},
          {"7/4/2001 8:30:00", "", "", "", "", "", "", ""},
          {"3/1/1850", "3", "2.5e-07", "", "Oui", "True", "x", "0"}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.locale.name().toStdString());
        Remplacer_Locale_Systeme(&c.locale);
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Valeurs] order by [N]"), db::RecordsetType::Snapshot);
        for (const auto& attendu : c.attendus) {
            ASSERT_FALSE(rs.eof());
            const QString lus[8] = {
                Texte_Valeur_Champ(rs, rs.fieldIndex(QStringLiteral("Jour")), 0),
                Texte_Valeur_Champ(rs, rs.fieldIndex(QStringLiteral("Simple")), 0),
                Texte_Valeur_Champ(rs, rs.fieldIndex(QStringLiteral("Double")), 0),
                Texte_Valeur_Champ(rs, rs.fieldIndex(QStringLiteral("Prix")), 0),
                Texte_Valeur_Champ(rs, rs.fieldIndex(QStringLiteral("Vu")), 0),
                Texte_Valeur_Champ(rs, rs.fieldIndex(QStringLiteral("Vu")), 1),
                Texte_Valeur_Champ(rs, rs.fieldIndex(QStringLiteral("Titre")), 0),
                Texte_Valeur_Champ(rs, rs.fieldIndex(QStringLiteral("Compte")), 0)};
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(lus[i], QString::fromUtf8(attendu[i]))
                    << "row " << attendu[0] << ", column " << i;
            }
            rs.moveNext();
        }
    }
}

}  // namespace
