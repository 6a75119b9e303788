/*
 * Checks how Valeur_Convertie fits a value to the type and size of a target field. There are three
 * ways out: a converted value, which may be a typed null, no value at all, or a platform error
 * when the number is too large for the target.
 */
#include <gtest/gtest.h>

#include "exchange/convertir_valeur.h"
#include "platform/error.h"

namespace db = platform::db;
using db::FieldType;
using db::Value;

namespace {

db::FieldDef Champ(FieldType type, int taille = 0) {
    db::FieldDef f;
    f.type = type;
    f.size = taille;
    return f;
}

TEST(ConvertirValeurTest, EachTargetTypeTakesWhatTheTextGives) {
    struct Cas {
        Value source;
        db::FieldDef cible;
        // An empty optional means that no value is given, which is different from a value that is
        // null.
        std::optional<Value> attendu;
    };
    const QString long_texte(300, QLatin1Char('x'));
    // Halves go to the even neighbour, so "2.5" gives 2 and "3.5" gives 4. Currency counts
    // ten-thousandths, so "1.25" is 12500. True becomes -1 as a number, and text is cut to the
    // field's size, so 42 in one character leaves "4".
    const Cas cas[] = {
        {Value::null(FieldType::Text), Champ(FieldType::Long), Value::null(FieldType::Long)},
        {Value::null(FieldType::Long), Champ(FieldType::Text, 10), Value::null(FieldType::Text)},
        {Value("douze"), Champ(FieldType::Double), Value(0.0)},
        {Value("douze"), Champ(FieldType::Boolean), Value(false)},
        {Value("douze"), Champ(FieldType::Integer), Value::integer(0)},
        {Value("7"), Champ(FieldType::Boolean), Value(true)},
        {Value("0"), Champ(FieldType::Boolean), Value(false)},
        {Value("0.4"), Champ(FieldType::Boolean), Value(false)},
        {Value("12"), Champ(FieldType::Long), Value(12)},
        {Value("2.5"), Champ(FieldType::Long), Value(2)},
        {Value("3.5"), Champ(FieldType::Long), Value(4)},
        {Value("1.25"), Champ(FieldType::Currency), Value::currency(12500)},
        {Value(2.5), Champ(FieldType::Double), Value(2.5)},
        {Value("12"), Champ(FieldType::Integer), std::nullopt},
        {Value("12"), Champ(FieldType::Single), std::nullopt},
        {Value("3/14/2021"), Champ(FieldType::Date), Value(QDate(2021, 3, 14))},
        {Value("pas une date"), Champ(FieldType::Date), Value::null(FieldType::Date)},
        {Value(long_texte), Champ(FieldType::Text, 50), Value(long_texte.left(50))},
        {Value(long_texte), Champ(FieldType::Memo), Value::memo(long_texte)},
        {Value(true), Champ(FieldType::Text, 10), Value("True")},
        {Value(true), Champ(FieldType::Long), Value(-1)},
        {Value(0.1 + 0.2), Champ(FieldType::Double), Value(0.1 + 0.2)},
        {Value(42), Champ(FieldType::Text, 1), Value("4")},
    };
    for (const Cas& c : cas) {
        const auto obtenu = Valeur_Convertie(c.source, c.cible);
        // Both sides are known to agree here, so the expected value can be read whenever a result
        // was obtained.
        ASSERT_EQ(obtenu.has_value(), c.attendu.has_value()) << c.source.toString().toStdString();
        if (obtenu) {
            EXPECT_EQ(*obtenu, *c.attendu)
                << c.source.toString().toStdString() << " -> " << static_cast<int>(c.cible.type);
        }
    }
}

TEST(ConvertirValeurTest, AValueTheTargetCannotHoldGoesToTheCaller) {
    try {
        // Unlike "douze", which quietly becomes 0 or False, a readable number beyond the range of
        // a Long raises error 6.
        Valeur_Convertie(Value("99999999999"), Champ(FieldType::Long));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

}  // namespace
