/*
 * Drives the dialog that adds or edits one field of the structure held in the session globals. A
 * test sets Champ_Edite to -1 for an addition or to an index of Champs_Structure for an edit, and
 * must do so before building ModifChamp, which fills its boxes from them. It then changes the
 * boxes, calls the handlers directly and looks at Structure_Validee, at the array and at the boxes
 * shown. Messages need an answer scripted before the call that raises them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/langue.h"
#include "core/modifchamp.h"
#include "core/session.h"
#include "core/structure.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace forms = platform::forms;

namespace {

QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// The list box is compared by label, so the expected type codes go through Libelle_Type, in the
// same order.
QStringList Types(const std::vector<int>& types) {
    QStringList textes;
    for (const int type : types) {
        textes << Libelle_Type(type);
    }
    return textes;
}

QStringList Liste(const ModifChamp& f) {
    QStringList textes;
    for (int i = 0; i < f.Liste_Nouveaux_Types->count(); ++i) {
        textes << f.Liste_Nouveaux_Types->itemText(i);
    }
    return textes;
}

void Choisir_Type(ModifChamp& f, int type) {
    const int index = f.Liste_Nouveaux_Types->findText(Libelle_Type(type));
    ASSERT_GE(index, 0) << type;
    f.Liste_Nouveaux_Types->setCurrentIndex(index);
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the click handler
    // that adapts the size box is called by hand.
    f.Liste_Nouveaux_Types_Click();
}

void Taper(QWidget* controle, Qt::Key touche, const QString& texte) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    // sendEvent delivers the key at once and straight to the control, so its effect can be checked
    // on the next line without focus or an event loop.
    QCoreApplication::sendEvent(controle, &appui);
}

// A structure of fields of the table: Titre Text 50, Prix Currency, Notes Memo.
class ModifChampTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        // The values are label, type, size and source. The source is the field's position in the
        // existing table; an added field has -1 there instead.
        Champs_Structure = {{QStringLiteral("Titre"), Type_Texte, 50, 0},
                            {QStringLiteral("Prix"), Type_Monetaire, 8, 1},
                            {QStringLiteral("Notes"), Type_Memo, 0, 2}};
    }
    // The structure lives in globals, so it is reset to keep one test's fields out of the next.
    void TearDown() override { Reinitialiser_Session(); }
};

}  // namespace

TEST_F(ModifChampTest, AddStartsAsTextOfFortyAndAppendsTheCleanedLabel) {
    Champ_Edite = -1;
    ModifChamp f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVANTEL - ") + Texte("MODIFCHA", 14));
    EXPECT_TRUE(f.Ancien_Intitule->isHidden());
    EXPECT_TRUE(f.Label2->isHidden());
    EXPECT_EQ(Liste(f), Types({1, 5, 7, 8, 10, 12}));
    EXPECT_EQ(f.Liste_Nouveaux_Types->currentText(), Libelle_Type(Type_Texte));
    EXPECT_EQ(f.Nouvelle_Taille->text(), QStringLiteral("40"));
    EXPECT_TRUE(f.Nouvelle_Taille->isEnabled());

    Choisir_Type(f, Type_Date);
    // A size makes sense for Text here: choosing Date empties and disables the box, and going back
    // to Text brings the 40 back.
    EXPECT_FALSE(f.Nouvelle_Taille->isEnabled());
    EXPECT_TRUE(f.Nouvelle_Taille->text().isEmpty());
    Choisir_Type(f, Type_Texte);
    EXPECT_EQ(f.Nouvelle_Taille->text(), QStringLiteral("40"));

    // Pasted text escapes the key filter: OK cleans it.
    f.Nouvel_Intitule->setText(QStringLiteral("Année/Lieu: ") + QString(18, QLatin1Char('x')));
    f.Nouvelle_Taille->setText(QStringLiteral("255"));
    f.Bouton_Ok_Click();

    EXPECT_TRUE(Structure_Validee);
    ASSERT_EQ(Nb_Champs_Structure(), 4);
    // After an addition the index no longer says -1 but points at the new field, the fourth, so
    // the caller can find it.
    EXPECT_EQ(Champ_Edite, 3);
    const Definition_Champ& ajoute = Champs_Structure[3];
    // The 30 characters entered lose the slash and the colon and keep the inner space, which
    // leaves 28.
    EXPECT_EQ(ajoute.Intitule, QStringLiteral("AnnéeLieu ") + QString(18, QLatin1Char('x')));
    EXPECT_EQ(ajoute.Type, Type_Texte);
    EXPECT_EQ(ajoute.Taille, 255);
    EXPECT_EQ(ajoute.Source, -1);
}

TEST_F(ModifChampTest, RefusalsLeaveTheDialogOpenAndTheArrayUnchanged) {
    const struct {
        const char* intitule;
        const char* taille;
        QString message;
        const char* raison;
    } cas[] = {
        {"", "40", Texte("CREACATA", 20), "empty label"},
        {"/:?", "40", Texte("CREACATA", 20), "nothing left once cleaned"},
        {"titre", "40", Texte_Langue_Param(QStringLiteral("CREACATA"), 13, QStringLiteral("titre")),
         "another field's label in another case"},
        {"stock$mark", "40",
         Texte_Langue_Param(QStringLiteral("CREACATA"), 13, QStringLiteral("stock$mark")),
         "would be taken for a system field"},
        {"Stock$Extra", "40",
         Texte_Langue_Param(QStringLiteral("CREACATA"), 13, QStringLiteral("Stock$Extra")),
         "the database ignores the letter case"},
        {"Auteur", "", Texte("MODIFCHA", 9), "Text without size"},
        {"Auteur", "0", Texte("MODIFCHA", 8), "size 0"},
        {"Auteur", "256", Texte("MODIFCHA", 8), "size 256"},
        {"Auteur", "99999", Texte("MODIFCHA", 8), "five digits"},
        {"Auteur", "0.5", Texte("MODIFCHA", 8), "rounds to 0"},
        {"Auteur", "abc", Texte("MODIFCHA", 7), "letters"},
    };
    // The size messages differ by cause: 9 for an empty box, 7 for text that is no number, 8 for a
    // number outside 1 to 255. The value is rounded before the range check, so 0.5 counts as 0 and
    // is refused by 8. Labels are cleaned before they are tested, which makes /:? as empty as no
    // label.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.raison);
        // A new script for each case starts the message and beep counts at zero again.
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectMessage(forms::Answer::Ok);
        Champ_Edite = -1;
        ModifChamp f;
        f.Nouvel_Intitule->setText(QString::fromUtf8(c.intitule));
        f.Nouvelle_Taille->setText(QString::fromUtf8(c.taille));
        f.Bouton_Ok_Click();
        EXPECT_FALSE(Structure_Validee);
        EXPECT_EQ(Nb_Champs_Structure(), 3);
        ASSERT_EQ(dialogues.messages().size(), 1u);
        EXPECT_EQ(dialogues.messages()[0].text, c.message);
        EXPECT_EQ(dialogues.messages()[0].icon, forms::Icon::Exclamation);
        EXPECT_EQ(dialogues.beeps(), 1);
    }
    // 1 and 255 are sizes; the field's own label is no duplicate.
    for (const char* taille : {"1", "255"}) {
        // Editing Titre loads its own label into the box. The duplicate check has to skip the
        // edited field, or no field could be saved under its present name.
        Champ_Edite = 0;
        ModifChamp f;
        f.Nouvelle_Taille->setText(QString::fromLatin1(taille));
        f.Bouton_Ok_Click();
        EXPECT_TRUE(Structure_Validee) << taille;
        EXPECT_EQ(Champs_Structure[0].Taille, QString::fromLatin1(taille).toInt());
    }
}

TEST_F(ModifChampTest, SizeBoxCheckedWhenLeft) {
    testsupport::ScriptedDialogs dialogues;
    Champ_Edite = -1;
    ModifChamp f;
    f.Nouvelle_Taille->setText(QStringLiteral("300"));
    dialogues.expectMessage(forms::Answer::Ok, Texte("MODIFCHA", 8));
    // The value 300 brings the range message and 12 brings none, so one scripted answer is enough
    // for both calls.
    f.Nouvelle_Taille_LostFocus();
    f.Nouvelle_Taille->setText(QStringLiteral("12"));
    f.Nouvelle_Taille_LostFocus();
    EXPECT_EQ(dialogues.messages().size(), 1u);
}

TEST_F(ModifChampTest, TypesOfferedByTheFieldsCurrentType) {
    const struct {
        int type;
        std::vector<int> offerts;
    } cas[] = {
        {Type_Texte, {1, 5, 7, 8, 10, 12}},
        {Type_Memo, {1, 5, 7, 8, 10, 12}},
        {Type_Reel, {1, 5, 7, 10, 12}},
        {Type_Monetaire, {5, 7, 10, 12}},
        {Type_Booleen, {1, 7, 10, 12}},
        {Type_Date, {8, 10, 12}},
        {4, {10, 12}},
    };
    // The source of 1 marks a field that already has a column, and this is what narrows the list.
    // Text and Memo may become any of the six types, Date just three, and a type outside the six
    // can go to 10 or 12, the two codes found in every row.
    for (const auto& c : cas) {
        Champs_Structure[1] = {QStringLiteral("Champ"), c.type, 4, 1};
        Champ_Edite = 1;
        ModifChamp f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVANTEL - ") + Texte("MODIFCHA", 1));
        EXPECT_EQ(Liste(f), Types(c.offerts)) << c.type;
        // The old type is selected; a type outside the six selects the first.
        const QString selection = c.type == 4 ? Libelle_Type(Type_Texte) : Libelle_Type(c.type);
        EXPECT_EQ(f.Liste_Nouveaux_Types->currentText(), selection) << c.type;
        EXPECT_EQ(f.Nouvel_Intitule->text(), QStringLiteral("Champ"));
    }
    // A field added in this editing is not in the table yet: every type.
    Champs_Structure[1] = {QStringLiteral("Champ"), Type_Date, 8, -1};
    Champ_Edite = 1;
    ModifChamp f;
    EXPECT_EQ(Liste(f), Types({1, 5, 7, 8, 10, 12}));
    // The field is a Date, yet the selection starts on Text: with no column behind it, it is
    // treated like a new field.
    EXPECT_EQ(f.Liste_Nouveaux_Types->currentText(), Libelle_Type(Type_Texte));
}

TEST_F(ModifChampTest, OldTextFieldShowsItsSizeAndStartsWithForty) {
    Champ_Edite = 0;
    ModifChamp f;
    EXPECT_EQ(f.Ancien_Intitule->text(), QStringLiteral("Titre"));
    EXPECT_EQ(f.Ancien_Type->text(), Libelle_Type(Type_Texte));
    EXPECT_EQ(f.Ancienne_Taille->text(), QStringLiteral("50"));
    // The old size, 50, is displayed beside the new one but not copied into it.
    EXPECT_EQ(f.Nouvelle_Taille->text(), QStringLiteral("40"));
}

TEST_F(ModifChampTest, RiskyConversionsAskFirst) {
    // Auteur is a second Text field. Without it, changing Titre to Memo would meet the refusal to
    // lose the last Text field instead of the behaviour tested here.
    Champs_Structure.push_back({QStringLiteral("Auteur"), Type_Texte, 50, 3});
    Champs_Structure.push_back({QStringLiteral("Vu"), Type_Booleen, 1, 4});
    Champs_Structure.push_back({QStringLiteral("Note"), Type_Reel, 8, 5});
    const QString question = Texte("MODIFCHA", 11) + QLatin1Char('\n') + Texte("MODIFCHA", 12);
    const struct {
        int champ;
        int nouveau;
        std::optional<forms::Answer> reponse;  // none: no question
        bool ecrit;
    } cas[] = {
        {2, Type_Texte, forms::Answer::No, false},    // Memo to Text
        {2, Type_Texte, forms::Answer::Yes, true},    //
        {0, Type_Memo, std::nullopt, true},           // Text to Memo
        {3, Type_Reel, forms::Answer::Yes, true},     // Text to Double
        {4, Type_Reel, std::nullopt, true},           // Boolean to Double
        {5, Type_Booleen, forms::Answer::Yes, true},  // Double to Boolean
        {1, Type_Reel, std::nullopt, true},           // Currency to Double
    };
    // Accepted cases write into the array, so each case starts again from this copy; it also
    // supplies the old type expected after a No.
    const auto origine = Champs_Structure;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ * 100 + c.nouveau);
        Champs_Structure = origine;
        testsupport::ScriptedDialogs dialogues;
        if (c.reponse) {
            dialogues.expectMessage(*c.reponse);
        }
        Champ_Edite = c.champ;
        ModifChamp f;
        Choisir_Type(f, c.nouveau);
        f.Bouton_Ok_Click();
        EXPECT_EQ(Structure_Validee, c.ecrit);
        EXPECT_EQ(Champs_Structure[c.champ].Type, c.ecrit ? c.nouveau : origine[c.champ].Type);
        if (c.reponse) {
            // at() throws when no box was shown, where an index would read past the end.
            EXPECT_EQ(dialogues.messages().at(0).text, question);
            EXPECT_EQ(dialogues.messages().at(0).buttons, forms::Buttons::YesNo);
        }
    }
}

TEST_F(ModifChampTest, TheLastTextFieldKeepsItsType) {
    testsupport::ScriptedDialogs dialogues;
    Champ_Edite = 0;
    {
        dialogues.expectMessage(forms::Answer::Ok, Texte("MODIFCHA", 10));
        ModifChamp f;
        // Titre is the structure's one Text field and Notes, a Memo, does not count as a
        // replacement. Text to Memo loses nothing, so the refusal comes without a question before
        // it.
        Choisir_Type(f, Type_Memo);
        f.Bouton_Ok_Click();
        EXPECT_FALSE(Structure_Validee);
    }
    {
        // Data-loss question first, then the refusal all the same.
        dialogues.expectMessage(forms::Answer::Yes, Texte("MODIFCHA", 11));
        dialogues.expectMessage(forms::Answer::Ok, Texte("MODIFCHA", 10));
        ModifChamp f;
        // Text to Date may lose data, so two answers are queued in the order of the boxes. A Yes
        // to the first does not lift the second rule.
        Choisir_Type(f, Type_Date);
        f.Bouton_Ok_Click();
        EXPECT_FALSE(Structure_Validee);
    }
    EXPECT_EQ(Champs_Structure[0].Type, Type_Texte);
}

TEST_F(ModifChampTest, ChangingOnlyTheLetterCaseIsNoChange) {
    // A Memo field may lose data when its type changes, yet no question is
    // asked: nothing but the spelling changed.
    Champ_Edite = 2;
    ModifChamp f;
    f.Nouvel_Intitule->setText(QStringLiteral("NOTES"));
    f.Bouton_Ok_Click();
    EXPECT_TRUE(Structure_Validee);
    EXPECT_EQ(Champs_Structure[2].Intitule, QStringLiteral("NOTES"));
    EXPECT_EQ(Champs_Structure[2].Type, Type_Memo);
    EXPECT_EQ(Champs_Structure[2].Taille, 0);
}

TEST_F(ModifChampTest, KeysFilteredAndEscapeCancels) {
    testsupport::ScriptedDialogs dialogues;
    Champ_Edite = -1;
    ModifChamp f;
    // The function runs inside showModal() below, once the dialog is visible, and must close it
    // for that call to return.
    dialogues.expectModal([&](QWidget*) {
        Taper(f.Nouvel_Intitule, Qt::Key_A, QStringLiteral("a"));
        Taper(f.Nouvel_Intitule, Qt::Key_Slash, QStringLiteral("/"));
        Taper(f.Nouvel_Intitule, Qt::Key_Eacute, QStringLiteral("é"));
        Taper(f.Nouvel_Intitule, Qt::Key_Eacute, QStringLiteral("É"));
        Taper(f.Nouvel_Intitule, Qt::Key_Space, QStringLiteral(" "));
        // Five keys leave three characters: the slash is dropped, and so is the capital É, while
        // the small é and the space pass.
        EXPECT_EQ(f.Nouvel_Intitule->text(), QStringLiteral("aé "));
        // The box starts with 40, which would otherwise stay in front of the typed digits. The
        // space between 1 and 2 is filtered out.
        f.Nouvelle_Taille->clear();
        Taper(f.Nouvelle_Taille, Qt::Key_1, QStringLiteral("1"));
        Taper(f.Nouvelle_Taille, Qt::Key_Space, QStringLiteral(" "));
        Taper(f.Nouvelle_Taille, Qt::Key_2, QStringLiteral("2"));
        EXPECT_EQ(f.Nouvelle_Taille->text(), QStringLiteral("12"));
        Taper(f.Nouvel_Intitule, Qt::Key_Escape, QString());
        EXPECT_FALSE(f.isVisible());
    });
    forms::showModal(&f);
    EXPECT_FALSE(Structure_Validee);
    EXPECT_EQ(Nb_Champs_Structure(), 3);
}
