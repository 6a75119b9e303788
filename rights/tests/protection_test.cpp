/*
 * Drives the ProtectionFiche and CodeValid dialogs through their public controls and checks what
 * they leave behind in the card table, the registry row and the global flags. The fixture builds
 * two catalogues with known levels; a test then clicks or types, and reads the outcome back with
 * niveaux() or registre() instead of trusting the dialog. The dialogs work on process-wide state
 * such as Catalogue_Courant, Critere_Recherche, Rs_Selection and Code_Valide, so the fixture or
 * the test sets what a dialog needs before using it.
 */
#include <sqlite3.h>

#include "core/langue.h"
#include "core/registre.h"
#include "core/textes.h"
#include "rights/formes_droits.h"
#include "rights/tests/base_catalogues.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

// The catalogue "Photos" of five cards a to e: levels 0 3 1 2 0, a and c
// marked; "Autre" beside it, whose cards are never touched.
class ProtectionTest : public BaseCataloguesTest {
  protected:
    void SetUp() override {
        BaseCataloguesTest::SetUp();
        for (const char* nom : {"Photos", "Autre"}) {
            creerCatalogue(nom);
            db::Recordset rs = Ouvrir_Table_Fiches(Nom_Structure, db::RecordsetType::Table);
            const int niveaux[] = {0, 3, 1, 2, 0};
            // Card i takes the title 'a' + i, so i = 1 is card b with level 3. The titles sort in
            // the order of insertion, which lets niveaux() compare by position.
            for (int i = 0; i < 5; ++i) {
                rs.addNew();
                rs.setField(QStringLiteral("Titre"), QString(QChar('a' + i)));
                rs.setField(Nom_Champ_Marque, i == 0 || i == 2);
                rs.setField(Nom_Champ_Protection, niveaux[i]);
                rs.update();
            }
        }
        // The loop above ends with "Autre", so the catalogue under test is named explicitly.
        Catalogue_Courant = QStringLiteral("Photos");
        Type_Vue = 0;
    }
    void TearDown() override {
        BaseCataloguesTest::TearDown();
        // Code_Valide is a global that outlives the test, so it is put back to false for the next
        // one.
        Code_Valide = false;
    }
    // Opens a new snapshot on each call, sorted by title, so the vector holds the stored levels of
    // a to e in that order.
    static std::vector<int> niveaux(const QString& catalogue = QStringLiteral("Photos")) {
        std::vector<int> n;
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [%1] order by [Titre]").arg(catalogue),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) n.push_back(rs.field(Nom_Champ_Protection).toInt());
        return n;
    }
    // Gives the column as stored. The restriction and the codes are still scrambled in it, so
    // callers pass the result through Brouille before comparing it with typed text.
    static QString registre(const QString& colonne) {
        db::Recordset rs =
            Ouvrir_Ligne_Registre(QStringLiteral("Photos"), db::RecordsetType::Snapshot);
        return Texte_Non_Nul(rs.field(colonne));
    }
    // Checks the buttons and the two getters together, since -1 has to go with no button checked.
    // Protection is indexed from 1, Niveau from 0, where the index is the level itself.
    static bool options_effacees(const ProtectionFiche& p) {
        for (int i = 1; i <= 3; ++i) {
            if (p.Protection[i]->isChecked()) return false;
        }
        for (int i = 0; i < 4; ++i) {
            if (p.Niveau[i]->isChecked()) return false;
        }
        return p.Ensemble_Choisi() == -1 && p.Niveau_Choisi() == -1;
    }
};

TEST_F(ProtectionTest, ALevelIsWrittenOnlyOnAChosenSetWithAChosenLevel) {
    struct Cas {
        int ensemble;  // 0: none chosen
        int niveau;    // -1: none chosen
        const char* critere;
        std::vector<int> attendu;
    };
    // Set 1 is all cards, 2 the marked ones, 3 those of the search. With set 2 and level 3, the
    // marked a and c go from 0 and 1 to 3, b has 3 already, and d and e keep 2 and 0: {3, 3, 3, 2,
    // 0}.
    const Cas cas[] = {
        {0, 2, "", {0, 3, 1, 2, 0}},
        {1, -1, "", {0, 3, 1, 2, 0}},
        {1, 2, "", {2, 2, 2, 2, 2}},
        // Level 0 over all cards makes every card public, level 3 too.
        {1, 0, "", {0, 0, 0, 0, 0}},
        {2, 3, "", {3, 3, 3, 2, 0}},
        // The search again over the table: the level-3 card b it matches too.
        {3, 1, "[Titre] = 'b' or [Titre] = 'e'", {0, 1, 1, 2, 1}},
        // Without a search, nothing.
        {3, 2, "", {0, 3, 1, 2, 0}},
    };
    for (const Cas& c : cas) {
        // Puts the starting levels back, since the case before may have rewritten them; a and e
        // get 0 through the else branch.
        Base_Courante.execute(QStringLiteral(
            "update [Photos] set [stock$Protection] = case [Titre] when 'b' then 3 when 'c' then "
            "1 when 'd' then 2 else 0 end"));
        Critere_Recherche = QString::fromLatin1(c.critere);
        ProtectionFiche p;
        EXPECT_TRUE(options_effacees(p));
        if (c.ensemble) p.Protection[c.ensemble]->click();
        if (c.niveau >= 0) p.Niveau[c.niveau]->click();
        // With no set chosen, button 1 is looked at instead and must be unchecked; otherwise the
        // clicked button must have stayed checked.
        EXPECT_EQ(p.Protection[c.ensemble ? c.ensemble : 1]->isChecked(), c.ensemble != 0);
        p.OK->click();
        EXPECT_EQ(niveaux(), c.attendu) << c.ensemble << " " << c.niveau << " " << c.critere;
        // The choices are cleared even when nothing was written, as in the first two cases.
        EXPECT_TRUE(options_effacees(p));
        // Both must be chosen again before the next application.
        Base_Courante.execute(QStringLiteral("update [Photos] set [stock$Protection] = 1"));
        // The levels are all 1 now, so a leftover choice of another level would show in the
        // vector.
        p.OK->click();
        EXPECT_EQ(niveaux(), std::vector<int>(5, 1));
        EXPECT_EQ(niveaux(QStringLiteral("Autre")), std::vector<int>({0, 3, 1, 2, 0}));
    }
}

// The trigger refuses card d alone, yet a, b, c and e must keep their levels too. In SQLite
// raise(abort) undoes the current statement but not earlier ones of the same transaction, so
// writing card by card would need a rollback to pass.
TEST_F(ProtectionTest, AFailedWriteLeavesEveryCardAsItWas) {
    ASSERT_EQ(sqlite3_exec(Base_Courante.handle(),
                           "create trigger refus before update on \"Photos\" when new.Titre = 'd' "
                           "begin select raise(abort, 'refused'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ScriptedDialogs d;
    ProtectionFiche p;
    p.Protection[1]->click();
    p.Niveau[2]->click();
    // Scripted before the click, because the message comes up while the click is still being
    // handled.
    d.expectMessage(Answer::Ok);
    p.OK->click();
    EXPECT_EQ(niveaux(), std::vector<int>({0, 3, 1, 2, 0}));
    EXPECT_TRUE(options_effacees(p));
}

// Follows one registry row through successive dialogs, so that each reads at construction what the
// one before wrote. Brouille is its own inverse here: it turns stored text into typed text, and at
// the end typed text into stored.
TEST_F(ProtectionTest, RestrictionAndCodesAreStoredScrambledAndReadBackAsTyped) {
    // Outer blanks, an accent, further semicolons and a line break: trimming, or cutting at any
    // separator but the first, would show.
    const QString chaines = QStringLiteral(" secret ;Défense@x;ligne\nsuite");
    {
        // No restriction stored: no mode, an empty box; no mode chosen gives "1;".
        Ecrire_Registre(QStringLiteral("Photos"), Nom_Colonne_InfoRest, db::Value());
        ProtectionFiche p;
        EXPECT_FALSE(p.Option1[0]->isChecked());
        EXPECT_FALSE(p.Option1[1]->isChecked());
        EXPECT_TRUE(p.InfoRest->toPlainText().isEmpty());
        p.InfoRest->setPlainText(chaines);
        p.Apply_rest->click();
        EXPECT_NE(registre(Nom_Colonne_InfoRest), QStringLiteral("1;") + chaines);
        EXPECT_EQ(Brouille(registre(Nom_Colonne_InfoRest)), QStringLiteral("1;") + chaines);
        // Each button writes its own frame only.
        EXPECT_TRUE(registre(Nom_Colonne_CodeDevalid1).isEmpty());
        p.TCodeDeval[0]->setText(QStringLiteral(" Code 2 "));
        p.TCodeDeval[1]->setText(QStringLiteral("Trois"));
        p.InfoRest->setPlainText(QStringLiteral("pas écrit"));
        p.Apply_code->click();
        EXPECT_EQ(Brouille(registre(Nom_Colonne_InfoRest)), QStringLiteral("1;") + chaines);
    }
    {
        ProtectionFiche p;
        // The digit before the first ";" is the index of the option: "1;" reopens with Option1[1]
        // checked, and the click on Option1[0] below makes it "0;".
        EXPECT_TRUE(p.Option1[1]->isChecked());
        EXPECT_EQ(p.InfoRest->toPlainText(), chaines);
        EXPECT_EQ(p.TCodeDeval[0]->text(), QStringLiteral(" Code 2 "));
        EXPECT_EQ(p.TCodeDeval[1]->text(), QStringLiteral("Trois"));
        EXPECT_NE(registre(Nom_Colonne_CodeDevalid2), QStringLiteral("Trois"));
        p.Option1[0]->click();
        EXPECT_FALSE(p.Option1[1]->isChecked());
        p.Apply_rest->click();
        // An emptied code is stored empty.
        p.TCodeDeval[1]->clear();
        p.Apply_code->click();
        EXPECT_TRUE(registre(Nom_Colonne_CodeDevalid2).isEmpty());
    }
    {
        ProtectionFiche p;
        EXPECT_TRUE(p.Option1[0]->isChecked());
        EXPECT_EQ(p.InfoRest->toPlainText(), chaines);
        // What the scrambled form cannot hold is refused, nothing written.
        ScriptedDialogs d;
        p.InfoRest->setPlainText(QStringLiteral("Łódź"));
        d.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("PROTECTFI"), 35));
        p.Apply_rest->click();
        p.TCodeDeval[0]->setText(QStringLiteral("€uro ok"));
        // Both codes are unacceptable, but one message is scripted for the pair.
        p.TCodeDeval[1]->setText(QStringLiteral("日本"));
        d.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("PROTECTFI"), 35));
        p.Apply_code->click();
        EXPECT_EQ(Brouille(registre(Nom_Colonne_InfoRest)), QStringLiteral("0;") + chaines);
        EXPECT_EQ(Brouille(registre(Nom_Colonne_CodeDevalid1)), QStringLiteral(" Code 2 "));
        // The box keeps to the column.
        p.InfoRest->setPlainText(QString(300, QLatin1Char('x')));
        // Text set by the program is cut as well: 300 characters come out as
        // Longueur_Max_Restriction.
        EXPECT_EQ(p.InfoRest->toPlainText().size(), Longueur_Max_Restriction);
        EXPECT_EQ(p.TCodeDeval[0]->maxLength(), Longueur_Max_Code);
    }
    // Any first character but "0" reads as "at least one".
    Ecrire_Registre(QStringLiteral("Photos"), Nom_Colonne_InfoRest,
                    Brouille(QStringLiteral("x;ab")));
    ProtectionFiche p;
    EXPECT_TRUE(p.Option1[1]->isChecked());
    // The first character and its separator are taken off, so "x;ab" shows as "ab".
    EXPECT_EQ(p.InfoRest->toPlainText(), QStringLiteral("ab"));
}

TEST_F(ProtectionTest, QuitterEndsTheIdentification) {
    // Set by hand, so that the false value below can only come from leaving the dialog.
    Admin_Poste_Identifie = true;
    ProtectionFiche p;
    EXPECT_TRUE(p.Annuler->isDefault());
    p.Annuler->click();
    EXPECT_FALSE(Admin_Poste_Identifie);
    EXPECT_EQ(p.result(), QDialog::Rejected);
}

// ---- Deactivation codes ----

TEST_F(ProtectionTest, ACodeUnlocksOnlyItsOwnLevelExactly) {
    // CodeDevalid1 holds the code of level 2 and CodeDevalid2 that of level 3.
    Ecrire_Registre(QStringLiteral("Photos"), Nom_Colonne_CodeDevalid1,
                    Brouille(QStringLiteral("Deux")));
    Ecrire_Registre(QStringLiteral("Photos"), Nom_Colonne_CodeDevalid2,
                    Brouille(QStringLiteral("Trois")));
    // The card to unlock is the current row of this global recordset, so aller() has to move it
    // before a code is tried.
    Rs_Selection = Base_Courante.openRecordset(
        QStringLiteral("select * from [Photos] order by [Titre]"), db::RecordsetType::Dynaset);
    // The title must exist in the catalogue, since the loop stops only on a match.
    const auto aller = [](const char* titre) {
        Rs_Selection.moveFirst();
        while (Rs_Selection.field(QStringLiteral("Titre")).toString() != QLatin1String(titre)) {
            Rs_Selection.moveNext();
        }
    };
    struct Cas {
        const char* fiche;  // d level 2, b level 3, c level 1
        const char* tape;
        bool accepte;
    };
    // "deux" and "Deux " are refused for d, so case and trailing blanks count. Card c, of level 1,
    // accepts neither the code of level 2 nor an empty entry.
    const Cas cas[] = {
        {"d", "Deux", true},  {"d", "Trois", false}, {"b", "Trois", true}, {"b", "Deux", false},
        {"d", "deux", false}, {"d", "Deux ", false}, {"c", "Deux", false}, {"c", "", false},
    };
    for (const Cas& c : cas) {
        aller(c.fiche);
        CodeValid v;
        // Building the dialog must reset the flag: after the accepted first case it is still true
        // from the turn before.
        EXPECT_FALSE(Code_Valide);
        v.TCodeDeval->setText(QString::fromLatin1(c.tape));
        touche(v.TCodeDeval, Qt::Key_Return);
        EXPECT_EQ(Code_Valide, c.accepte) << c.fiche << " " << c.tape;
    }
    // An empty stored code refuses everything, the empty entry too.
    Ecrire_Registre(QStringLiteral("Photos"), Nom_Colonne_CodeDevalid1, QString());
    aller("d");
    for (const char* tape : {"", "Deux"}) {
        CodeValid v;
        v.TCodeDeval->setText(QString::fromLatin1(tape));
        v.Bouton_OK->click();
        EXPECT_FALSE(Code_Valide);
    }
    // Escape refuses, whatever is typed.
    aller("b");
    CodeValid v;
    v.show();
    // "Trois" is the right code for b, so the refusal can only come from Escape.
    v.TCodeDeval->setText(QStringLiteral("Trois"));
    touche(v.TCodeDeval, Qt::Key_Escape);
    EXPECT_FALSE(Code_Valide);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.TCodeDeval->echoMode(), QLineEdit::Password);
}

}  // namespace
