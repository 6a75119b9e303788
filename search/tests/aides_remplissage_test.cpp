#include "search/aides_remplissage.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/langue.h"
#include "core/regional.h"
#include "search/doublon.h"
#include "search/etablir_liens.h"
#include "search/listes_valeurs.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

// The catalogue Photos with its registry row and three value lists. Fields:
// 0 Titre (Text 20), 1 Prix (Double), 2 Nombre (Long), 3 Prise (Date),
// 4 Note (Memo), 5 Couleur (Boolean).
class AidesTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Remplacer_Locale_Systeme(&francais_);
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 20, -1},
                                                   {QStringLiteral("Prix"), 7, 8, -1},
                                                   {QStringLiteral("Nombre"), 4, 4, -1},
                                                   {QStringLiteral("Prise"), 8, 8, -1},
                                                   {QStringLiteral("Note"), 12, 0, -1},
                                                   {QStringLiteral("Couleur"), 1, 1, -1}});
        Base_Courante.execute(
            QStringLiteral("insert into [20vetrask] ([NomCatalogue], [AideRemplissage]) "
                           "values ('Photos', ' ')"));
        Aide_Remplissage = QStringLiteral(" ");
        Table_Aides.fill(Aide_Champ{});
    }
    void TearDown() override {
        Table_Aides.fill(Aide_Champ{});
        Aide_Remplissage.clear();
        Remplacer_Locale_Systeme(nullptr);
        CartesTest::TearDown();
    }

    static void Listes() {
        ScriptedDialogs dialogues;
        for (const char* nom : {"Villes", "Couleurs", "pays"}) {
            Creer_Liste(QLatin1String(nom));
        }
    }
    static QString Colonne_Aides() {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [20vetrask] where [NomCatalogue] = 'Photos'"));
        return rs.field(QStringLiteral("AideRemplissage")).toString();
    }

    QLocale francais_{QLocale::French, QLocale::France};
};

TEST_F(AidesTest, TheStoredTextRoundTripsAndDropsMissingLists) {
    Listes();
    ScriptedDialogs dialogues;
    // The example: field 0 linked to Couleurs, field 3 unique.
    Table_Aides[0] = {Aide_Liste, QStringLiteral("Couleurs")};
    Table_Aides[3] = {Aide_Unicite, {}};
    // A pre-fill text is stored trimmed; the last position is stored too.
    Table_Aides[2] = {Aide_Pre_Remplissage, QStringLiteral("  deux mots  ")};
    Table_Aides[68] = {Aide_Pre_Remplissage, QStringLiteral("fin")};
    ASSERT_TRUE(Sauver_Affectation_Listes());
    const QString stocke = QStringLiteral(" 0;4;Couleurs;2;3;deux mots;3;1;;68;3;fin;");
    EXPECT_EQ(Aide_Remplissage, stocke);
    EXPECT_EQ(Colonne_Aides(), stocke);

    Table_Aides.fill(Aide_Champ{});
    Lire_Affectation_Listes();
    EXPECT_EQ(Table_Aides[0].Type_Aide, Aide_Liste);
    EXPECT_EQ(Table_Aides[0].Texte_Aide, QStringLiteral("Couleurs"));
    EXPECT_EQ(Table_Aides[2].Texte_Aide, QStringLiteral("deux mots"));
    EXPECT_EQ(Table_Aides[3].Type_Aide, Aide_Unicite);
    EXPECT_EQ(Table_Aides[68].Type_Aide, Aide_Pre_Remplissage);
    EXPECT_EQ(Texte_Aides(), stocke);

    // No aid: one blank, which reads as no aid anywhere.
    Table_Aides.fill(Aide_Champ{});
    ASSERT_TRUE(Sauver_Affectation_Listes());
    EXPECT_EQ(Colonne_Aides(), QStringLiteral(" "));
    Table_Aides[5] = {Aide_Vrai, {}};
    Lire_Affectation_Listes();
    EXPECT_EQ(Table_Aides[5].Type_Aide, Aide_Aucune);

    // A list that is gone: its aid dropped and the column rewritten at once.
    Aide_Remplissage = QStringLiteral(" 1;3;x;2;4;Pays;");
    Lire_Affectation_Listes();
    EXPECT_EQ(Table_Aides[2].Type_Aide, Aide_Aucune);
    EXPECT_EQ(Table_Aides[1].Texte_Aide, QStringLiteral("x"));
    EXPECT_EQ(Colonne_Aides(), QStringLiteral(" 1;3;x;"));
    EXPECT_EQ(Aide_Remplissage, QStringLiteral(" 1;3;x;"));

    // A text of another shape is an error for the caller.
    Aide_Remplissage = QStringLiteral(" 70;3;x;");
    EXPECT_THROW(Lire_Affectation_Listes(), platform::Error);
}

TEST_F(AidesTest, AFailedWriteIsReportedAndKeepsTheStoredText) {
    ScriptedDialogs dialogues;
    Table_Aides[1] = {Aide_Pre_Remplissage, QStringLiteral("12,5")};
    ASSERT_TRUE(Sauver_Affectation_Listes());
    const QString avant = Aide_Remplissage;
    ASSERT_EQ(sqlite3_exec(Base_Courante.handle(),
                           "create trigger refus before update on \"20vetrask\" "
                           "begin select raise(abort, 'refused'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Table_Aides[1].Texte_Aide = QStringLiteral("3");
    dialogues.expectMessage(Answer::Ok);
    EXPECT_FALSE(Sauver_Affectation_Listes());
    EXPECT_EQ(Aide_Remplissage, avant);
    EXPECT_EQ(Colonne_Aides(), avant);
}

// Cards numbered 1 to 3; Titre unique. Card 1 holds "Pont", card 2 "l'été".
class DoublonTest : public AidesTest {
  protected:
    void SetUp() override {
        AidesTest::SetUp();
        Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("Pont")},
                       {QStringLiteral("Prix"), 12.5},
                       {QStringLiteral("Nombre"), 7},
                       {QStringLiteral("Prise"), QDate(1999, 3, 12)},
                       {QStringLiteral("stock$cpt"), 1}});
        Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("l'été")},
                       {QStringLiteral("Prix"), 3.0},
                       {QStringLiteral("Nombre"), 8},
                       {QStringLiteral("stock$cpt"), 2}});
        Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("Moulin")},
                       {QStringLiteral("stock$cpt"), 3}});
        for (int p = 0; p < 4; ++p) {
            Table_Aides[static_cast<size_t>(p)] = {Aide_Unicite, {}};
        }
    }
};

TEST_F(DoublonTest, OnlyAnotherCardWithTheValueAsTypedAsks) {
    struct Cas {
        int champ;
        const char* texte;
        int fiche;
        bool question;  // another card holds it: the user is asked
    };
    const Cas cas[] = {
        {0, "Pont", 1, false},           // the card's own value
        {0, "Pont", 3, true},            // another card's
        {0, "Pont", -1, true},           // a card not stored yet
        {0, "pont", -1, true},           // case ignored, as the engine compares
        {0, " Pont", -1, false},         // looked up with its blanks
        {0, "   ", -1, false},           // blanks alone: no query
        {0, "l'été", 1, true},           // an apostrophe
        {0, "x' or 'a'='a", -1, false},  // a text stays a text
        {1, "12,5", -1, true},           // a number under the regional settings
        {1, "12.5", -1, true},          {2, "7", 2, true},
        {3, "12/03/1999", -1, true},    {4, "Pont", -1, false},  // a field without the aid
    };
    for (const Cas& c : cas) {
        ScriptedDialogs dialogues;
        if (c.question) {
            dialogues.expectMessage(Answer::No, Texte_Langue(QStringLiteral("REMPLIR"), 4));
        }
        EXPECT_EQ(Verifier_Doublon(c.champ, QString::fromUtf8(c.texte), c.fiche), !c.question)
            << c.champ << " " << c.texte;
    }
    {
        // Yes keeps the duplicate; the next check asks again.
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Yes);
        dialogues.expectMessage(Answer::No);
        EXPECT_TRUE(Verifier_Doublon(0, QStringLiteral("Moulin"), 1));
        EXPECT_FALSE(Verifier_Doublon(0, QStringLiteral("Moulin"), 1));
    }
    // A value that is no literal of its number or date field never reaches a
    // query: a type error for the caller.
    for (const auto& [champ, texte] :
         std::vector<std::pair<int, QString>>{{1, QStringLiteral("1) or (1=1")},
                                              {2, QStringLiteral("7; drop table Photos")},
                                              {2, QStringLiteral("douze")},
                                              {3, QStringLiteral("1/1/1 or 1=1")}}) {
        ScriptedDialogs dialogues;
        try {
            Verifier_Doublon(champ, texte, -1);
            ADD_FAILURE() << texte.toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), db::kTypeMismatch) << texte.toStdString();
        }
    }
    EXPECT_EQ(Colonne(QStringLiteral("select * from Photos"), QStringLiteral("Titre")).size(), 3);
}

// ---- The filling-aid dialog ----

class EtablirLiensTest : public AidesTest {
  protected:
    std::unique_ptr<EtablirLiens> ouvrir() {
        auto d = std::make_unique<EtablirLiens>();
        d->show();
        return d;
    }
    static void choisir(EtablirLiens& d, int entree, int genre) {
        d.LC->setCurrentRow(entree);
        d.Olien[genre]->click();
    }
    static QString aide(int p) { return Table_Aides[static_cast<size_t>(p)].Texte_Aide; }
    static int genre(int p) { return Table_Aides[static_cast<size_t>(p)].Type_Aide; }
    static void taper(QLineEdit* boite, int touche, const QString& texte) {
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(boite, &appui);
    }
};

TEST_F(EtablirLiensTest, KindsAndTheirTextsFollowTheOptions) {
    Listes();
    ScriptedDialogs dialogues;
    Table_Aides[0] = {Aide_Liste, QStringLiteral("pays")};
    Table_Aides[2] = {Aide_Pre_Remplissage, QStringLiteral("abc")};
    Sauver_Affectation_Listes();
    auto d = ouvrir();
    EXPECT_EQ(d->windowTitle(),
              QStringLiteral("ORVANTEL4 - ") + Texte_Langue(QStringLiteral("REMPLIR"), 12));
    ASSERT_EQ(d->LC->count(), 6);
    EXPECT_EQ(d->Infos_Champs[3].Type, 8);
    EXPECT_EQ(d->Infos_Champs[0].Taille, 20);
    // The lists sorted whatever their case.
    EXPECT_EQ(d->Combo->itemText(0), QStringLiteral("Couleurs"));
    EXPECT_EQ(d->Combo->itemText(1), QStringLiteral("pays"));
    // The first field shows its list.
    EXPECT_TRUE(d->Olien[Aide_Liste]->isChecked());
    EXPECT_TRUE(d->Combo->isVisible());
    EXPECT_EQ(d->Combo->currentText(), QStringLiteral("pays"));

    // The options by field type.
    const struct {
        int entree;
        std::vector<int> permis;
    } types[] = {{0, {0, 1, 3, 4, 5, 9}},
                 {1, {0, 1, 3, 4, 5}},
                 {3, {0, 2, 7, 8}},
                 {4, {0, 3, 4, 5}},
                 {5, {0, 6}}};
    for (const auto& t : types) {
        d->LC->setCurrentRow(t.entree);
        for (int k = 0; k < 10; ++k) {
            const bool attendu = std::find(t.permis.begin(), t.permis.end(), k) != t.permis.end();
            EXPECT_EQ(d->Olien[k]->isEnabled(), attendu) << t.entree << " " << k;
        }
    }

    // Kind 4 to 5 keeps the list; 4 to 3 opens an empty text; 3 to 4 drops the
    // text and takes the first list.
    choisir(*d, 0, Aide_Liste_Exclusive);
    EXPECT_EQ(aide(0), QStringLiteral("pays"));
    choisir(*d, 0, Aide_Pre_Remplissage);
    EXPECT_TRUE(d->Text->isVisible());
    EXPECT_FALSE(d->Combo->isVisible());
    EXPECT_EQ(d->Text->text(), QString());
    EXPECT_EQ(aide(0), QString());
    choisir(*d, 2, Aide_Liste);
    EXPECT_EQ(aide(2), QStringLiteral("Couleurs"));
    EXPECT_EQ(d->Combo->currentText(), QStringLiteral("Couleurs"));
    d->Combo->setCurrentIndex(2);
    d->Combo_Click();
    EXPECT_EQ(aide(2), QStringLiteral("Villes"));
    // Kind 0 clears the text.
    choisir(*d, 2, Aide_Aucune);
    EXPECT_EQ(genre(2), Aide_Aucune);
    EXPECT_EQ(aide(2), QString());
    // Kind 4 for a field that had none stores the first list untouched.
    choisir(*d, 1, Aide_Liste);

    d->Bouton_OK->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Colonne_Aides(), QStringLiteral(" 0;3;;1;4;Couleurs;"));
}

// Every option, the removable drive's label the last, is said in the
// program's language.
TEST_F(EtablirLiensTest, EveryOptionSpeaksTheProgramLanguage) {
    Listes();
    ScriptedDialogs dialogues;
    const struct {
        int langue;
        const char* premiere;
        const char* derniere;
    } cas[] = {{1, "Aucune", "Stocker automatiquement le label du lecteur amovible"},
               {3, "None", "Store the removable drive's label automatically"}};
    for (const auto& c : cas) {
        Langue = c.langue;
        auto d = ouvrir();
        EXPECT_EQ(d->Olien[0]->text(), QString::fromUtf8(c.premiere));
        EXPECT_EQ(d->Olien[9]->text(), QString::fromUtf8(c.derniere));
    }
    Langue = 1;
}

TEST_F(EtablirLiensTest, ThePreFillTextIsCheckedForItsField) {
    ScriptedDialogs dialogues;
    auto d = ouvrir();
    // No list in the database: never a list option.
    for (int entree = 0; entree < d->LC->count(); ++entree) {
        d->LC->setCurrentRow(entree);
        EXPECT_FALSE(d->Olien[Aide_Liste]->isEnabled());
        EXPECT_FALSE(d->Olien[Aide_Liste_Exclusive]->isEnabled());
    }

    // A Text field of 20: a 21st character refused, a selection replaced.
    choisir(*d, 0, Aide_Pre_Remplissage);
    d->Text->setText(QStringLiteral("abcdefghijklmnopqrst"));
    d->Text->setCursorPosition(20);
    dialogues.expectMessage(
        Answer::Ok, Texte_Langue_Param(QStringLiteral("ACQUISI"), 6, QStringLiteral(" 20")));
    taper(d->Text, Qt::Key_U, QStringLiteral("u"));
    EXPECT_EQ(d->Text->text().size(), 20);
    d->Text->setSelection(0, 5);
    taper(d->Text, Qt::Key_Z, QStringLiteral("z"));
    EXPECT_EQ(d->Text->text(), QStringLiteral("zfghijklmnopqrst"));
    // ";" has no place in the stored text: refused, typed or pasted.
    const int bips = dialogues.beeps();
    taper(d->Text, Qt::Key_Semicolon, QStringLiteral(";"));
    d->Text->insert(QStringLiteral("a;b"));
    EXPECT_EQ(d->Text->text(), QStringLiteral("zfghijklmnopqrst"));
    EXPECT_GE(dialogues.beeps(), bips + 2);
    // Typed, then another field chosen: the text goes to the field it was
    // typed for.
    d->Text_LostFocus();
    d->LC->setCurrentRow(2);
    EXPECT_EQ(aide(0), QStringLiteral("zfghijklmnopqrst"));

    // Letters refused for a Double, accepted for a Long.
    choisir(*d, 1, Aide_Pre_Remplissage);
    d->Text->setText(QStringLiteral("douze"));
    dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("ACQUISI"), 8));
    d->Text_LostFocus();
    EXPECT_EQ(d->Text->text(), QString());
    EXPECT_EQ(aide(1), QString());
    EXPECT_TRUE(d->Olien[Aide_Pre_Remplissage]->isChecked());
    d->Text->setText(QStringLiteral(" 12,5 "));
    d->Text_LostFocus();
    EXPECT_EQ(aide(1), QStringLiteral("12,5"));
    choisir(*d, 2, Aide_Pre_Remplissage);
    d->Text->setText(QStringLiteral("douze"));
    d->Text_LostFocus();
    EXPECT_EQ(aide(2), QStringLiteral("douze"));
    // Escape gives back the text last kept.
    d->Text->setText(QStringLiteral("autre"));
    taper(d->Text, Qt::Key_Escape, {});
    EXPECT_EQ(d->Text->text(), QStringLiteral("douze"));
    EXPECT_TRUE(d->isVisible());
}

TEST_F(EtablirLiensTest, CancelAndTheCloseBoxRestoreTheStoredAids) {
    Listes();
    ScriptedDialogs dialogues;
    Table_Aides[1] = {Aide_Liste, QStringLiteral("Villes")};
    Sauver_Affectation_Listes();
    const QString stocke = Aide_Remplissage;
    for (const bool croix : {false, true}) {
        auto d = ouvrir();
        choisir(*d, 1, Aide_Unicite);
        choisir(*d, 0, Aide_Pre_Remplissage);
        d->Text->setText(QStringLiteral("x"));
        d->Text_LostFocus();
        if (croix) {
            d->close();
        } else {
            d->Bouton_Annuler->click();
        }
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(genre(1), Aide_Liste) << croix;
        EXPECT_EQ(aide(1), QStringLiteral("Villes")) << croix;
        EXPECT_EQ(genre(0), Aide_Aucune) << croix;
        EXPECT_EQ(Colonne_Aides(), stocke);
    }
}

TEST_F(EtablirLiensTest, ACatalogueWithoutUserFieldsOffersNothing) {
    ScriptedDialogs dialogues;
    Creer_Catalogue(QStringLiteral("Vide"), {});
    auto d = ouvrir();
    EXPECT_EQ(d->LC->count(), 0);
    for (int k = 0; k < 10; ++k) {
        EXPECT_FALSE(d->Olien[k]->isEnabled()) << k;
    }
}

}  // namespace
