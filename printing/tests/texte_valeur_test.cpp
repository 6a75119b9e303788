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

// A date shows its day, a time alone (on day zero) its time, and both when it
// has both, in the regional formats; days before day zero too.
TEST_F(TexteValeur, DatesShowTheDayTheTimeOrBoth) {
    const QLocale francais(QLocale::French, QLocale::France);
    Remplacer_Locale_Systeme(&francais);
    db::TableDef table;
    table.name = QStringLiteral("Dates");
    table.fields = {cards_test::Champ(QStringLiteral("N"), db::FieldType::Long),
                    cards_test::Champ(QStringLiteral("Jour"), db::FieldType::Date)};
    Base_Courante.createTable(table);
    const QDate zero(1899, 12, 30);
    const QDateTime valeurs[] = {
        QDateTime(QDate(2024, 2, 29), QTime(0, 0)),   QDateTime(zero, QTime(13, 5, 9)),
        QDateTime(QDate(2001, 7, 4), QTime(8, 30)),   QDateTime(QDate(1850, 3, 1), QTime(0, 0)),
        QDateTime(QDate(1899, 12, 29), QTime(18, 0)),
    };
    const QString attendus[] = {
        francais.toString(valeurs[0].date(), QLocale::ShortFormat),
        francais.toString(valeurs[1].time(), QLocale::LongFormat),
        francais.toString(valeurs[2], QLocale::ShortFormat),
        francais.toString(valeurs[3].date(), QLocale::ShortFormat),
        francais.toString(valeurs[4], QLocale::ShortFormat),
    };
    for (int n = 0; n < static_cast<int>(std::size(valeurs)); ++n) {
        const QDateTime& v = valeurs[n];
        const qint64 ms = zero.daysTo(v.date()) * 86400000LL + v.time().msecsSinceStartOfDay();
        Base_Courante.execute(QStringLiteral("insert into [Dates] ([N], [Jour]) values (?, ?)"),
                              {Value(n), Value::date(ms)});
    }
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select * from [Dates] order by [N]"), db::RecordsetType::Snapshot);
    const int jour = rs.fieldIndex(QStringLiteral("Jour"));
    for (const QString& attendu : attendus) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(Texte_Valeur_Champ(rs, jour, 0), attendu.trimmed());
        rs.moveNext();
    }
}

}  // namespace
