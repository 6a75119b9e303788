/*
 * Checks how a typed search value becomes an SQL condition, and then that the condition finds the
 * right cards. The first tests feed tables of inputs straight to the literal and fragment
 * functions, under two regional settings that must give identical results. The later ones fill a
 * card table and go through a dialog: its fields are listed, a condition is chosen, the value is
 * verified, and the resulting fragment is run as a where clause. The catalogue, the system locale
 * and the search counters are shared state, so each fixture or test sets what it needs before
 * calling the search functions.
 */
#include <algorithm>

#include "core/langue.h"
#include "core/regional.h"
#include "search/recherche.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;

// The regional settings of a French system, and of a system without any
// (C) on which the program runs in French.
std::vector<QLocale> Regionaux() {
    // Both entries must read a comma as the decimal sign and the day before the month. The loops
    // below expect one result per input, whichever entry is in use.
    return {Parametres_Regionaux(QLocale(QLocale::French, QLocale::France)),
            Parametres_Regionaux(QLocale::c())};
}

// Base of the tests here. It opens no catalogue of its own: a test that needs one creates it, as
// FichesTest does in its SetUp.
class CriteresTest : public CartesTest {
  protected:
    void TearDown() override {
        // The replacement locale is global to the program, so it is taken out here, before the
        // base class closes down, or it would carry over into the next test.
        Remplacer_Locale_Systeme(nullptr);
        CartesTest::TearDown();
    }
};

TEST_F(CriteresTest, LiteralsOfBooleansDatesAndTexts) {
    // An empty second column means the text is refused. Input is day first and the literal is
    // month first: "12/3/99" gives #3/12/1999. Two-digit years get a century (99 is 1999, 25 is
    // 2025), while four digits are kept, so 1925 stays 1925. A time alone falls on 12/30/1899, the
    // zero day of this date format. Impossible values such as 31/02 or 25:00 give no literal and
    // are not rolled over to a valid date.
    const struct {
        const char* saisie;
        const char* date;
    } dates[] = {
        {"12/03/1999 14:05:09", "#3/12/1999 2:05:09 PM#"},
        {"12/3/99", "#3/12/1999 12:00:00 AM#"},
        {"1/1/25", "#1/1/2025 12:00:00 AM#"},
        {"01/01/1925", "#1/1/1925 12:00:00 AM#"},
        {"31/12/2035 00:00", "#12/31/2035 12:00:00 AM#"},
        {"12.03.1999 12:30", "#3/12/1999 12:30:00 PM#"},
        {"12-03-1999 2:05 pm", "#3/12/1999 2:05:00 PM#"},
        {"1999-03-12", "#3/12/1999 12:00:00 AM#"},
        {"12 mars 1999", "#3/12/1999 12:00:00 AM#"},
        {" 14:05 ", "#12/30/1899 2:05:00 PM#"},
        {"31/02/1999", ""},
        {"12/03/1999 25:00", ""},
        {"13:00 PM", ""},
        {"demain", ""},
        {"1) or (1=1", ""},
        {"", ""},
    };
    for (const QLocale& regional : Regionaux()) {
        for (const auto& c : dates) {
            EXPECT_EQ(Date_SQL(QString::fromUtf8(c.saisie), regional), QString::fromUtf8(c.date))
                << c.saisie << " " << regional.name().toStdString();
        }
    }

    // Yes is -1 and no is 0, whatever the case. Other text, the empty one included, gives 1, a
    // value that equals neither.
    const struct {
        const char* texte;
        const char* booleen;
    } booleens[] = {{"Oui", "-1"}, {"oUI", "-1"}, {"non", "0"}, {"peut-être", "1"}, {"", "1"}};
    for (const auto& c : booleens) {
        EXPECT_EQ(Booleen_SQL(QString::fromUtf8(c.texte)), QString::fromUtf8(c.booleen)) << c.texte;
    }

    // Each apostrophe is doubled by itself, with no attempt to spot pairs already doubled: two in
    // the input become four.
    const struct {
        const char* texte;
        const char* double_;
    } apostrophes[] = {{"l'eau", "l''eau"}, {"'", "''"}, {"''", "''''"}, {"sans", "sans"}};
    for (const auto& c : apostrophes) {
        EXPECT_EQ(Doubler_Apostrophes(QString::fromUtf8(c.texte)), QString::fromUtf8(c.double_));
    }
}

TEST_F(CriteresTest, FragmentsByTypeAndOperator) {
    // These operators are words of the program's language, so they are looked up and not written
    // out. The first passes the user's own wildcards to Like; the other two put an asterisk on
    // both sides of the value.
    const QString comme = Texte_Langue(QStringLiteral("COMMUN"), 27);
    const QString contient = Texte_Langue(QStringLiteral("COMMUN"), 25);
    const QString exclut = Texte_Langue(QStringLiteral("COMMUN"), 26);
    // The column refus is the expected code from Refus_Valeur: 0 accepted, 2 for a date, 3 for a
    // boolean, 4 for a number. A refused number or date has an empty fragment, but a refused
    // boolean still yields "[Vu] = 1", so an existing fragment does not prove the value was
    // accepted. In a field name a closing bracket is doubled, which is why the last row ends in
    // three: two for the name's own and one that closes it.
    const struct {
        const char* champ;
        db::FieldType type;
        QString op;
        const char* valeur;
        int refus;
        const char* fragment;
    } cas[] = {
        {"Vu", db::FieldType::Boolean, "=", "oui", 0, "[Vu] = -1"},
        {"Vu", db::FieldType::Boolean, "<>", "Non", 0, "[Vu] <> 0"},
        {"Vu", db::FieldType::Boolean, "=", "peut-être", 3, "[Vu] = 1"},
        {"Prix", db::FieldType::Currency, ">", "12,5", 0, "[Prix] > (12.5 )"},
        {"Prix", db::FieldType::Double, "<=", "12.5", 0, "[Prix] <= (12.5 )"},
        {"Prix", db::FieldType::Double, "=", " 1e3 ", 0, "[Prix] = (1000 )"},
        {"Prix", db::FieldType::Double, "=", "inf", 4, ""},
        {"Nombre", db::FieldType::Long, ">=", "-3", 0, "[Nombre] >= (-3 )"},
        {"Nombre", db::FieldType::Single, "<>", "0,25", 0, "[Nombre] <> (0.25 )"},
        {"Nombre", db::FieldType::Byte, "<", "7", 0, "[Nombre] < (7 )"},
        {"Nombre", db::FieldType::Long, "=", "1,5,2", 4, ""},
        {"Nombre", db::FieldType::Integer, "=", "1) or (1=1", 4, ""},
        {"Nombre", db::FieldType::Long, "=", "1; drop table", 4, ""},
        {"Nombre", db::FieldType::Long, "=", "", 4, ""},
        {"Prise le", db::FieldType::Date, ">", "12/03/1999", 0,
         "[Prise le] > #3/12/1999 12:00:00 AM#"},
        {"Prise le", db::FieldType::Date, "=", "#1/1/2000# or 1=1", 2, ""},
        {"Titre", db::FieldType::Text, "=", "l'eau", 0, "[Titre] = 'l''eau'"},
        {"Titre", db::FieldType::Text, "<>", "'", 0, "[Titre] <> ''''"},
        {"Titre", db::FieldType::Text, "=", "", 0, "[Titre] = ''"},
        {"Titre", db::FieldType::Text, comme, "pont*", 0, "[Titre] Like 'pont*'"},
        {"Titre", db::FieldType::Text, comme.toUpper(), "x' or 'a'='a", 0,
         "[Titre] Like 'x'' or ''a''=''a'"},
        // An operator the type does not offer makes no fragment.
        {"Titre", db::FieldType::Text, ">", "a", 0, ""},
        {"Nombre", db::FieldType::Long, "= 1 or 1 =", "1", 0, ""},
        {"Notes", db::FieldType::Memo, contient, "eau", 0, "[Notes] Like '*eau*'"},
        {"Notes", db::FieldType::Memo, exclut, "d'eau", 0, "[Notes] Not Like '*d''eau*'"},
        {"Notes", db::FieldType::Memo, contient, "", 0, "[Notes] Like '**'"},
        {"Nom d'été]", db::FieldType::Text, "=", "x", 0, "[Nom d'été]]] = 'x'"},
    };
    for (const QLocale& regional : Regionaux()) {
        for (const auto& c : cas) {
            const int type = static_cast<int>(c.type);
            const QString valeur = QString::fromUtf8(c.valeur);
            EXPECT_EQ(Fragment_SQL(QString::fromUtf8(c.champ), type, c.op, valeur, regional),
                      QString::fromUtf8(c.fragment))
                << c.champ << " " << c.op.toStdString() << " " << c.valeur;
            // Rows whose operator the type does not offer test only the empty fragment; their
            // refus column is not compared. Case is ignored so that the upper-case Like row is
            // still checked.
            if (Operateurs_Type(type).contains(c.op, Qt::CaseInsensitive)) {
                EXPECT_EQ(Refus_Valeur(type, valeur, regional), c.refus) << c.valeur;
            }
        }
    }
}

class FichesTest : public CriteresTest {
  protected:
    void SetUp() override {
        CriteresTest::SetUp();
        // The table name holds a blank and an apostrophe on purpose, so queries on it must put it
        // in brackets. The four fields cover the operator sets for text, numbers, dates and memos.
        Creer_Catalogue(QStringLiteral("Fiches d'été"), {{QStringLiteral("Titre"), 10, 50, -1},
                                                         {QStringLiteral("Nombre"), 4, 4, -1},
                                                         {QStringLiteral("Prise le"), 8, 8, -1},
                                                         {QStringLiteral("Notes"), 12, 0, -1}});
        const auto fiche = [this](const char* titre, int nombre, QDate date, const char* notes) {
            Ajouter_Fiche({{QStringLiteral("Titre"), titre},
                           {QStringLiteral("Nombre"), nombre},
                           {QStringLiteral("Prise le"), date},
                           {QStringLiteral("Notes"), db::Value::memo(QString::fromUtf8(notes))}});
        };
        // Some titles and notes look like SQL themselves. A search for such a text must find the
        // card that holds it, which shows that the value was compared as data.
        fiche("x' or 'a'='a", 1, QDate(1999, 3, 12), "1; drop table");
        fiche("pont neuf", 2, QDate(1999, 3, 13), "le pont");
        fiche("l'eau", 3, QDate(2024, 1, 1), "l'eau vive");
        fiche("1; drop table", 4, QDate(1925, 1, 1), "vieux");
        fiche("autre", 5, QDate(2035, 1, 1), "futur");
    }

    // The fragment follows "where" directly, so it must not be empty; refused values are therefore
    // never passed here.
    QStringList Trouvees(const QString& fragment) {
        QStringList titres =
            Colonne(QStringLiteral("select * from [Fiches d'été] where ") + fragment,
                    QStringLiteral("Titre"));
        // Sorting makes the result independent of storage order. The expected lists must be
        // written in the same order, by character code: digits come before letters.
        std::sort(titres.begin(), titres.end());
        return titres;
    }
};

TEST_F(FichesTest, HostileValuesFindExactlyTheMatchingCardsOrAreRefused) {
    const QString comme = Texte_Langue(QStringLiteral("COMMUN"), 27);
    const QString contient = Texte_Langue(QStringLiteral("COMMUN"), 25);
    // When refuse is true, titres is not looked at. Otherwise it names every card that must be
    // found: "2,5" on Nombre becomes 2.5 and so finds cards 1 and 2.
    const struct {
        const char* champ;
        QString op;
        const char* valeur;
        bool refuse;
        QStringList titres;
    } cas[] = {
        {"Titre", "=", "x' or 'a'='a", false, {"x' or 'a'='a"}},
        {"Titre", comme, "*' or '1'='1", false, {}},
        {"Titre", "=", "1; drop table", false, {"1; drop table"}},
        {"Titre", comme, "*pont*", false, {"pont neuf"}},
        {"Titre", "<>", "l'eau", false, {"1; drop table", "autre", "pont neuf", "x' or 'a'='a"}},
        {"Notes", contient, "; drop", false, {"x' or 'a'='a"}},
        {"Notes", contient, "l'eau", false, {"l'eau"}},
        {"Nombre", "=", "1) or (1=1", true, {}},
        {"Nombre", ">", "1; drop table", true, {}},
        {"Nombre", ">=", "4", false, {"1; drop table", "autre"}},
        {"Nombre", "<", "2,5", false, {"pont neuf", "x' or 'a'='a"}},
        // Four-digit years: 1925 and 2035 stay in their century.
        {"Prise le", "=", "01/01/1925", false, {"1; drop table"}},
        {"Prise le", ">", "31/12/2030", false, {"autre"}},
        {"Prise le", "=", "12/03/1999 0:00", false, {"x' or 'a'='a"}},
        {"Prise le", "=", "1/1/1925') or ('1'='1", true, {}},
    };
    Dialogue_Essai dialogue;
    Remplir_Champs_Recherche(dialogue);
    for (const QLocale& systeme : {QLocale(QLocale::French, QLocale::France), QLocale::c()}) {
        // Verifier_Valeur and Critere_SQL take no locale argument, so the regional settings can
        // only be varied through the system locale.
        Remplacer_Locale_Systeme(&systeme);
        for (const auto& c : cas) {
            const QString valeur = QString::fromUtf8(c.valeur);
            dialogue.Condition(QString::fromUtf8(c.champ), c.op, valeur);
            // A new script for each row starts the beep count at zero and keeps an expected
            // message from serving a later row.
            ScriptedDialogs dialogues;
            if (c.refuse) {
                dialogues.expectMessage(ScriptedDialogs::Answer::Ok, valeur);
            }
            EXPECT_EQ(Verifier_Valeur(dialogue), !c.refuse) << c.valeur;
            EXPECT_EQ(dialogues.beeps(), c.refuse ? 1 : 0);
            QString sql;
            // The returned line is the readable form and keeps the value as typed, even when it is
            // refused; only sql stays empty then. OK remains enabled because it depends on there
            // being a value, not on the value being valid.
            const QString ligne = Critere_SQL(dialogue, sql);
            EXPECT_EQ(ligne, QString::fromUtf8(c.champ) + ' ' + c.op + ' ' + valeur);
            EXPECT_TRUE(dialogue.Bouton_OK()->isEnabled());
            if (c.refuse) {
                EXPECT_TRUE(sql.isEmpty()) << sql.toStdString();
            } else {
                EXPECT_EQ(Trouvees(sql), c.titres) << sql.toStdString();
            }
        }
    }
    // All five cards must still be there after every value has been through a query or been
    // refused.
    EXPECT_EQ(
        Colonne(QStringLiteral("select * from [Fiches d'été]"), QStringLiteral("Titre")).size(), 5);
}

TEST_F(FichesTest, DialogListsUserFieldsOperatorsAndApplyToChoices) {
    Dialogue_Essai dialogue;
    Remplir_Champs_Recherche(dialogue);
    EXPECT_EQ(dialogue.Entrees(dialogue.Champs()),
              QStringList({"Titre", "Nombre", "Prise le", "Notes"}));
    EXPECT_EQ(Indice_Liste(dialogue.Champs()), 0);
    // Filling the list selects its first field, and that must raise a single change signal, not
    // one per entry added.
    EXPECT_EQ(dialogue.Clics_Champs, 1);

    const QStringList six = {"=", "<>", ">", ">=", "<", "<="};
    // One set per field, in the order of the list: text, number, date, memo. Numbers and dates
    // share the six comparisons.
    const QStringList operateurs[] = {
        {"=", "<>", Texte_Langue(QStringLiteral("COMMUN"), 27)},
        six,
        six,
        {Texte_Langue(QStringLiteral("COMMUN"), 25), Texte_Langue(QStringLiteral("COMMUN"), 26)},
    };
    for (int i = 0; i < 4; ++i) {
        Choisir_Liste(dialogue.Champs(), i);
        // Leftover text shows that changing the field empties the value, so a value typed for one
        // type is not applied to another.
        dialogue.valeur()->setEditText(QStringLiteral("reste"));
        Remplir_Operateurs(dialogue, 2);
        EXPECT_EQ(Champ_Recherche_Courant, i);
        EXPECT_EQ(dialogue.Entrees(dialogue.Operateurs()), operateurs[i]) << i;
        EXPECT_EQ(Indice_Liste(dialogue.Operateurs()), 0);
        EXPECT_TRUE(dialogue.valeur()->currentText().isEmpty());
    }

    // OK waits for a value.
    Choisir_Liste(dialogue.Champs(), 0);
    Remplir_Operateurs(dialogue, 2);
    QString sql;
    // An empty value still gives a line and a valid fragment; the disabled button is what holds
    // the search back.
    EXPECT_EQ(Critere_SQL(dialogue, sql), QStringLiteral("Titre = "));
    EXPECT_FALSE(dialogue.Bouton_OK()->isEnabled());
    EXPECT_EQ(sql, QStringLiteral("[Titre] = ''"));

    // Apply-to entries: the marked cards and the last search only when there are some.
    Nb_Marquees = 0;
    // With no marked card and three found, the list has two entries: all cards, then the last
    // search.
    Nb_Recherchees = 3;
    Critere_Recherche = QStringLiteral("([Nombre] = (2 ))");
    Remplir_Application(dialogue);
    const QString tout = Texte_Langue(QStringLiteral("RECHCIBL"), 13);
    const QString trouvees = Texte_Langue(QStringLiteral("RECHCIBL"), 15);
    ASSERT_EQ(dialogue.optionrech()->count(), 2);
    EXPECT_EQ(dialogue.optionrech()->itemText(0), tout);
    EXPECT_EQ(dialogue.optionrech()->itemText(1), trouvees);
    EXPECT_EQ(dialogue.optionrech()->currentIndex(), 0);
    // Entries are matched without regard to case, and the marked cards can be chosen although they
    // were not listed above. Each clause starts with " and " so that it can follow another
    // condition. The entry for all cards comes last to show that it clears the clause left by the
    // row before.
    const struct {
        QString entree;
        QString clause;
    } choix[] = {
        {trouvees.toUpper(), " and (([Nombre] = (2 )))"},
        {Texte_Langue(QStringLiteral("RECHCIBL"), 14), " and (stock$mark= -1 )"},
        {tout, ""},
    };
    for (const auto& c : choix) {
        Choisir_Application(c.entree);
        EXPECT_EQ(Clause_Application, c.clause) << c.entree.toStdString();
    }
}

TEST_F(CriteresTest, ACatalogueOfSystemFieldsOnlyOffersNoField) {
    Creer_Catalogue(QStringLiteral("Vide"), {});
    Dialogue_Essai dialogue;
    Remplir_Champs_Recherche(dialogue);
    EXPECT_EQ(Nombre_Liste(dialogue.Champs()), 0);
    // With no user field nothing can be selected: the index is -1 and no change signal is raised.
    EXPECT_EQ(Indice_Liste(dialogue.Champs()), -1);
    EXPECT_EQ(dialogue.Clics_Champs, 0);
}

}  // namespace
