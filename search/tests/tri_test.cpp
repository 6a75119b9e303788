#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QKeyEvent>
#include <array>
#include <functional>

#include "core/langue.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "search/tests/cartes_fixture.h"
#include "search/tri.h"
#include "testsupport/scripteddialogs.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = ScriptedDialogs::Answer;

// A catalogue of six sortable fields A to F, a Memo and its registry row.
class TriTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("A"), 10, 50, -1},
                                                   {QStringLiteral("B"), 4, 4, -1},
                                                   {QStringLiteral("Notes"), 12, 0, -1},
                                                   {QStringLiteral("C"), 8, 8, -1},
                                                   {QStringLiteral("D"), 10, 20, -1},
                                                   {QStringLiteral("E"), 7, 8, -1},
                                                   {QStringLiteral("F"), 1, 1, -1}});
        Base_Courante.execute(
            QStringLiteral("insert into [20vetrask] ([NomCatalogue]) values ('Photos')"));
        Etat_Catalogue = 1;
    }

    static QString Tri_Stocke() {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select [Tri] from [20vetrask] where [NomCatalogue] = 'Photos'"));
        return rs.field(0).isNull() ? QStringLiteral("<null>") : rs.field(0).toString();
    }

    // Chooses a field in a level as the user does (the level-choice rule runs).
    static void Choisir(tri& d, int niveau, const char* nom) {
        d.CritereTri[niveau]->setCurrentIndex(d.Index_Champ_Niveau(QLatin1String(nom), niveau));
        d.CritereTri_Click(niveau);
    }
    static QStringList Champs(const tri& d) {
        QStringList l;
        for (int i = 0; i < tri::kNiveaux; ++i) l << d.Champ_Niveau(i);
        return l;
    }
    static QList<bool> Actifs(const tri& d) {
        QList<bool> l;
        for (int i = 0; i < tri::kNiveaux; ++i) l << d.Niveau_Actif(i);
        return l;
    }
    // Whether any of a level's two direction buttons is enabled.
    static QList<bool> Sens_Actifs(const tri& d) {
        QList<bool> l;
        for (int i = 0; i < tri::kNiveaux; ++i) {
            l << (d.Option_Tri[2 * i]->isEnabled() || d.Option_Tri[2 * i + 1]->isEnabled());
        }
        return l;
    }
};

TEST_F(TriTest, NoStoredSortOffersTheFirstLevelAndStoresNothing) {
    ScriptedDialogs dialogues;
    tri d;
    QStringList offerts;
    for (int i = 0; i < d.CritereTri[0]->count(); ++i) offerts << d.CritereTri[0]->itemText(i);
    // Memo and system fields are never offered; the table's order is kept.
    EXPECT_EQ(offerts, (QStringList{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(Champs(d), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(Actifs(d), (QList<bool>{true, false, false, false, false}));
    EXPECT_FALSE(d.CheckFSDP->isChecked());
    EXPECT_EQ(d.text->text(),
              Texte_Langue_Param(QStringLiteral("TRI"), 6, QStringLiteral("Photos")));
    d.Boutton_Ok->click();
    EXPECT_EQ(Tri_Courant, QString());
    EXPECT_EQ(Tri_Stocke(), QStringLiteral("<null>"));
}

TEST_F(TriTest, TextsWrittenAsStoredAndReadBackUnchanged) {
    const struct {
        const char* nom;
        std::function<void(tri&)> choix;
        const char* texte;
    } cas[] = {
        {"the check box alone", [](tri& d) { d.CheckFSDP->setChecked(true); },
         "[stock$Source] ASC ,[stock$Cible] ASC ,[stock$cpt] ASC  "},
        {"two levels",
         [](tri& d) {
             Choisir(d, 0, "A");
             Choisir(d, 1, "B");
             d.Option_Tri[3]->setChecked(true);
         },
         "[A] ASC ,[B] DESC,[stock$cpt] ASC  "},
        {"the option and one level",
         [](tri& d) {
             d.CheckFSDP->setChecked(true);
             Choisir(d, 0, "D");
             d.Option_Tri[1]->setChecked(true);
         },
         "[stock$Source] ASC ,[stock$Cible] ASC ,[D] DESC,[stock$cpt] ASC  "},
        {"five levels",
         [](tri& d) {
             for (int i = 0; i < 5; ++i) Choisir(d, i, std::array{"E", "D", "C", "B", "A"}[i]);
             d.Option_Tri[5]->setChecked(true);
             d.Option_Tri[9]->setChecked(true);
         },
         "[E] ASC ,[D] ASC ,[C] DESC,[B] ASC ,[A] DESC,[stock$cpt] ASC  "},
        // Levels after the first empty one are left out.
        {"a gap",
         [](tri& d) {
             Choisir(d, 0, "A");
             Choisir(d, 2, "B");
         },
         "[A] ASC ,[stock$cpt] ASC  "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ScriptedDialogs dialogues;
        Tri_Courant.clear();
        {
            tri d;
            c.choix(d);
            d.Boutton_Ok->click();
        }
        EXPECT_EQ(Tri_Courant, QLatin1String(c.texte));
        EXPECT_EQ(Tri_Stocke(), QLatin1String(c.texte));
        // The session reads it back unchanged when the catalogue opens.
        EXPECT_EQ(Tri_Verifie(Tri_Courant, Base_Courante.tableDef(Catalogue_Courant)),
                  QLatin1String(c.texte));
        // Read back and built again without a change: the same text, and
        // nothing stored again.
        Base_Courante.execute(QStringLiteral("update [20vetrask] set [Tri] = 'x'"));
        tri d;
        EXPECT_EQ(d.Construire_Tri(), QLatin1String(c.texte));
        d.Boutton_Ok->click();
        EXPECT_EQ(Tri_Stocke(), QStringLiteral("x"));
    }
}

TEST_F(TriTest, ReadingFillsFiveLevelsAndIgnoresWhatFollows) {
    ScriptedDialogs dialogues;
    Tri_Courant = QStringLiteral(
        "[stock$Source] ASC ,[stock$Cible] ASC ,[F] DESC,[A] ASC ,[Gone] ASC ,[B] DESC,"
        "[C] ASC ,[D] ASC ,[E] DESC,[stock$cpt] ASC  ");
    tri d;
    EXPECT_TRUE(d.CheckFSDP->isChecked());
    // A name no longer in the catalogue leaves its level empty; the fifth
    // level read ends the reading.
    EXPECT_EQ(Champs(d), (QStringList{"F", "A", "", "B", "C"}));
    EXPECT_EQ(Actifs(d), (QList<bool>{true, true, true, true, true}));
    EXPECT_TRUE(d.Option_Tri[1]->isChecked());
    EXPECT_TRUE(d.Option_Tri[2]->isChecked());
    EXPECT_TRUE(d.Option_Tri[7]->isChecked());
    // Building stops at the empty level.
    EXPECT_EQ(d.Construire_Tri(),
              QStringLiteral("[stock$Source] ASC ,[stock$Cible] ASC ,[F] DESC,[A] ASC ,"
                             "[stock$cpt] ASC  "));
}

TEST_F(TriTest, RepeatedFieldIsRefusedOnLeavingItsLevel) {
    const struct {
        int niveau;
        const char* champ;
        QStringList apres;
        int focus;
    } cas[] = {
        // The later repetition goes: the level left loses its choice.
        {2, "A", {"A", "B", "D", "E", ""}, 4},
        // The earlier level keeps it: the repeated one further on goes.
        {0, "D", {"D", "B", "C", "E", ""}, 4},
        // The last level: emptied and focused.
        {4, "B", {"A", "B", "C", "D", ""}, 4},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("TRI"), 8));
        tri d;
        d.show();
        for (int i = 0; i < 5; ++i) Choisir(d, i, std::array{"A", "B", "C", "D", "E"}[i]);
        d.Option_Tri[7]->setChecked(true);  // D descending stays with level 3
        Choisir(d, c.niveau, c.champ);
        d.CritereTri_LostFocus(c.niveau);
        EXPECT_EQ(Champs(d), c.apres);
        EXPECT_TRUE(d.Option_Tri[7]->isChecked());
        EXPECT_EQ(d.focusWidget(), d.CritereTri[c.focus]);
    }
    // Not repeated: a gap closes, nothing shown.
    ScriptedDialogs dialogues;
    tri d;
    Choisir(d, 0, "A");
    Choisir(d, 2, "C");
    d.CritereTri_LostFocus(2);
    EXPECT_EQ(Champs(d), (QStringList{"A", "C", "", "", ""}));
}

TEST_F(TriTest, EscapeRemovesALevelAndClearEmptiesAll) {
    ScriptedDialogs dialogues;
    Tri_Courant = QStringLiteral("[A] ASC ,[B] DESC,[C] DESC,[stock$cpt] ASC  ");
    Sauver_Tri(Tri_Courant, Catalogue_Courant);
    tri d;
    d.show();
    ASSERT_EQ(Actifs(d), (QList<bool>{true, true, true, true, false}));
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d.CritereTri[1], &echap);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Champs(d), (QStringList{"A", "C", "", "", ""}));
    EXPECT_TRUE(d.Option_Tri[3]->isChecked());  // C's direction moved up with it
    EXPECT_TRUE(d.Option_Tri[4]->isChecked());
    EXPECT_EQ(Actifs(d), (QList<bool>{true, true, true, false, false}));
    // Escape at the first level with only it filled: it stays enabled.
    d.CritereTri_Escape(0);
    d.CritereTri_Escape(0);
    EXPECT_EQ(Champs(d), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(Actifs(d), (QList<bool>{true, false, false, false, false}));
    // Escape on a direction button closes without a change.
    QApplication::sendEvent(d.Option_Tri[0], &echap);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Tri_Courant, QStringLiteral("[A] ASC ,[B] DESC,[C] DESC,[stock$cpt] ASC  "));

    // Clear, then OK: the empty text is stored. The levels after the first
    // are disabled, lists and directions, and keep their directions.
    tri e;
    e.CheckFSDP->setChecked(true);
    ASSERT_EQ(Actifs(e), (QList<bool>{true, true, true, true, false}));
    e.effacer->click();
    EXPECT_FALSE(e.CheckFSDP->isChecked());
    EXPECT_EQ(Champs(e), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(Actifs(e), (QList<bool>{true, false, false, false, false}));
    EXPECT_EQ(Sens_Actifs(e), (QList<bool>{true, false, false, false, false}));
    EXPECT_TRUE(e.Option_Tri[3]->isChecked());  // B's descending
    e.Boutton_Ok->click();
    EXPECT_EQ(Tri_Courant, QString());
    EXPECT_EQ(Tri_Stocke(), QString());
}

TEST_F(TriTest, AFailedWriteKeepsTheSortAsItWas) {
    ScriptedDialogs dialogues;
    Tri_Courant = QStringLiteral("[A] ASC ,[stock$cpt] ASC  ");
    ASSERT_EQ(sqlite3_exec(Base_Courante.handle(),
                           "create trigger refus before update on \"20vetrask\" "
                           "begin select raise(abort, 'refused'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    dialogues.expectMessage(Answer::Ok);
    tri d;
    Choisir(d, 1, "B");
    d.Boutton_Ok->click();
    EXPECT_EQ(Tri_Courant, QStringLiteral("[A] ASC ,[stock$cpt] ASC  "));
    EXPECT_EQ(Tri_Stocke(), QStringLiteral("<null>"));
}

}  // namespace
