/*
 * Drives the dialog that edits a catalogue's whole structure: its name, description and ordered
 * list of fields. ModifStructure reads the session globals when built, so tests fill them first;
 * its buttons change Champs_Structure at once, while the name and description go back to the
 * globals on OK, together with the verdicts Ajout_Seul and Champs_Inchanges. Add and Modify open
 * the ModifChamp dialog, which a function queued with expectModal fills and closes. A move takes
 * two steps, with a timer between the choice of the target row and the question.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "core/langue.h"
#include "core/modifchamp.h"
#include "core/modifstructure.h"
#include "core/session.h"
#include "core/structure.h"
#include "platform/db/database.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
namespace forms = platform::forms;

namespace {

QString Texte(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}
QString Texte(const char* section, int numero, const QString& argument) {
    return Texte_Langue_Param(QString::fromLatin1(section), numero, argument);
}

QStringList Intitules() {
    QStringList intitules;
    for (const Definition_Champ& champ : Champs_Structure) {
        intitules << champ.Intitule;
    }
    return intitules;
}

// The field dialog, shown by Add or Modify, given a label (and a type for an
// addition) and closed with OK.
std::function<void(QWidget*)> Remplir_Champ(const QString& intitule, int type = Type_Texte) {
    // The label and type are captured by value, since the function runs later, when the dialog
    // opens, long after this call has returned.
    return [intitule, type](QWidget* forme) {
        // The cast gives null if some other dialog was opened, and the assertion then stops before
        // the pointer is used.
        auto* f = qobject_cast<ModifChamp*>(forme);
        ASSERT_NE(f, nullptr);
        f->Nouvel_Intitule->setText(intitule);
        f->Liste_Nouveaux_Types->setCurrentIndex(
            f->Liste_Nouveaux_Types->findText(Libelle_Type(type)));
        f->Liste_Nouveaux_Types_Click();
        f->Bouton_Ok->click();
    };
}

// The catalogue Oiseaux (Nom, Espece, Vu: fields of its table) in a database
// that also holds the catalogue Papillons.
class ModifStructureTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
        // The tables are here for their names, against which the catalogue name is checked; one
        // column is enough, since the dialog takes its fields from Champs_Structure.
        for (const char* table : {"Oiseaux", "Papillons"}) {
            db::TableDef def;
            def.name = QString::fromUtf8(table);
            db::FieldDef champ;
            champ.name = QStringLiteral("Nom");
            champ.size = 50;
            def.fields.push_back(champ);
            Base_Courante.createTable(def);
        }
        Structure_Initiale();
    }
    // Kept apart from SetUp so that a test with several cases can go back to the same three fields
    // without creating the database again.
    static void Structure_Initiale() {
        Nom_Structure = QStringLiteral("Oiseaux");
        Description_Structure = QStringLiteral("Oiseaux du jardin");
        Champs_Structure = {{QStringLiteral("Nom"), Type_Texte, 50, 0},
                            {QStringLiteral("Espece"), Type_Texte, 40, 1},
                            {QStringLiteral("Vu"), Type_Booleen, 1, 2}};
    }
    void TearDown() override { Reinitialiser_Session(); }

    // Chooses the target row of a pending move and lets the timer run it.
    static void Choisir_Cible(ModifStructure& f, int ligne) {
        f.Selectionner_Ligne(ligne);
        // During a pending move, selecting a row just starts the timer; the question and the move
        // happen in Timer1_Timer. Calling it directly spares the wait, and it must stop the timer
        // or the same move would be run again.
        ASSERT_TRUE(f.Timer1->isActive());
        f.Timer1_Timer();
        EXPECT_FALSE(f.Timer1->isActive());
    }

    // One script serves the whole test, so its messages and beeps add up from step to step. Later
    // checks therefore look at the last message or at the growth in their number.
    testsupport::ScriptedDialogs dialogues;
};

}  // namespace

TEST_F(ModifStructureTest, OpensWithTheStructure) {
    ModifStructure f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVANTEL - ") + Texte("MODCATA", 1));
    EXPECT_EQ(f.Nom_Catalogue->text(), QStringLiteral("Oiseaux"));
    EXPECT_EQ(f.Description_Catalogue->text(), QStringLiteral("Oiseaux du jardin"));
    ASSERT_EQ(f.Grille_Champs->rowCount(), 3);
    EXPECT_EQ(f.Grille_Champs->horizontalHeaderItem(1)->text(), Texte("CREACATA", 3));
    const QStringList rangee2 = {QStringLiteral("2"), QStringLiteral("Espece"),
                                 Libelle_Type(Type_Texte), QStringLiteral("40")};
    const QStringList rangee3 = {QStringLiteral("3"), QStringLiteral("Vu"),
                                 Libelle_Type(Type_Booleen), QString()};
    for (int colonne = 0; colonne < 4; ++colonne) {
        EXPECT_EQ(f.Grille_Champs->item(1, colonne)->text(), rangee2[colonne]);
        EXPECT_EQ(f.Grille_Champs->item(2, colonne)->text(), rangee3[colonne]);
    }
    EXPECT_EQ(f.Ligne_Courante(), 3);

    // An empty structure means a new catalogue: the title changes, one row remains in the grid
    // with no field behind it, and Add is the button left to start with.
    Champs_Structure.clear();
    ModifStructure nouveau;
    EXPECT_EQ(nouveau.windowTitle(), QStringLiteral("ORVANTEL - ") + Texte("CREACATA", 1));
    EXPECT_EQ(nouveau.Grille_Champs->rowCount(), 1);
    EXPECT_EQ(nouveau.Ligne_Courante(), 1);
    EXPECT_FALSE(nouveau.Bouton_Ok->isEnabled());
    EXPECT_FALSE(nouveau.Bouton_Supprimer->isEnabled());
    EXPECT_TRUE(nouveau.Bouton_Ajouter->isEnabled());
}

TEST_F(ModifStructureTest, AddUpToFiftyEightFields) {
    while (Nb_Champs_Structure() < 57) {
        // The current count makes the labels unique, from B3 to B56, and brings the three initial
        // fields to 57, one below the limit.
        Champs_Structure.push_back(
            {QStringLiteral("B%1").arg(Nb_Champs_Structure()), Type_Booleen, 1, -1});
    }
    ModifStructure f;
    EXPECT_TRUE(f.Bouton_Ajouter->isEnabled());
    dialogues.expectModal(Remplir_Champ(QStringLiteral("Dernier")));
    f.Bouton_Ajouter->click();
    EXPECT_EQ(Nb_Champs_Structure(), 58);
    EXPECT_EQ(Champs_Structure.back().Intitule, QStringLiteral("Dernier"));
    EXPECT_EQ(f.Grille_Champs->rowCount(), 58);
    // The 58th field switches Add off in the open dialog, and the second dialog below checks the
    // same limit at opening.
    EXPECT_FALSE(f.Bouton_Ajouter->isEnabled());
    EXPECT_EQ(f.Ligne_Courante(), 58);

    ModifStructure plein;
    EXPECT_FALSE(plein.Bouton_Ajouter->isEnabled());
}

TEST_F(ModifStructureTest, AdditionScrollsTheNewRowIntoView) {
    while (Nb_Champs_Structure() < 18) {
        Champs_Structure.push_back(
            {QStringLiteral("B%1").arg(Nb_Champs_Structure()), Type_Booleen, 1, -1});
    }
    dialogues.expectModal(Remplir_Champ(QStringLiteral("Nouveau")));
    ModifStructure f;
    // Which rows are in view depends on the laid-out size of the grid, so the dialog is shown
    // before the first row is read.
    f.show();
    EXPECT_EQ(f.Premiere_Ligne_Visible(), 1);
    f.Bouton_Ajouter_Click();
    // 19 fields and the title row: 20 rows, the fourth shown first.
    EXPECT_EQ(f.Premiere_Ligne_Visible(), 4);
    EXPECT_EQ(f.Ligne_Courante(), 19);
}

TEST_F(ModifStructureTest, DeleteRefusalsAndConfirmation) {
    ModifStructure f;
    // The only Text field left once Espece is gone.
    f.Selectionner_Ligne(2);
    dialogues.expectMessage(forms::Answer::Yes, Texte("MODCATA", 16, QStringLiteral("Espece")));
    f.Bouton_Supprimer->click();
    EXPECT_EQ(Intitules(), (QStringList{QStringLiteral("Nom"), QStringLiteral("Vu")}));
    const auto& confirmation = dialogues.messages().back();
    // The second button is No, so pressing Enter by reflex keeps the field.
    EXPECT_EQ(confirmation.defaultButton, 2);
    EXPECT_EQ(confirmation.buttons, forms::Buttons::YesNo);
    EXPECT_TRUE(confirmation.text.startsWith(Texte("MODCATA", 14) + QLatin1Char('\n') +
                                             Texte("MODCATA", 15, QStringLiteral("Espece"))));

    f.Selectionner_Ligne(1);
    // Nom is now the last Text field although Vu remains, so it is refused with text 7, without a
    // question.
    dialogues.expectMessage(forms::Answer::Ok, Texte("MODCATA", 7));
    f.Bouton_Supprimer->click();

    f.Selectionner_Ligne(2);
    dialogues.expectMessage(forms::Answer::No);
    f.Bouton_Supprimer->click();
    EXPECT_EQ(Nb_Champs_Structure(), 2);

    dialogues.expectMessage(forms::Answer::Yes);
    f.Bouton_Supprimer->click();
    EXPECT_EQ(Intitules(), QStringList{QStringLiteral("Nom")});
    EXPECT_FALSE(f.Bouton_Deplacer->isEnabled());
    // Nom is at this point both the last field and the last Text field; the message is text 6, so
    // the check on the number of fields comes first.
    dialogues.expectMessage(forms::Answer::Ok, Texte("MODCATA", 6));
    f.Bouton_Supprimer->click();
    // The two refusals beep and the three confirmations do not.
    EXPECT_EQ(dialogues.beeps(), 2);
}

TEST_F(ModifStructureTest, MoveLandsRightAfterTheClickedRow) {
    Champs_Structure.push_back({QStringLiteral("Lieu"), Type_Texte, 40, 3});
    ModifStructure f;
    // Fourth onto the first: 1, 4, 2, 3.
    f.Selectionner_Ligne(4);
    dialogues.expectMessage(forms::Answer::Ok, Texte("MODCATA", 20, QStringLiteral("Lieu")));
    // The first box announces the move and leaves it pending; the second, raised by the timer,
    // names the field and the row it will follow. Nothing changes in the array before that second
    // box is accepted.
    f.Bouton_Deplacer->click();
    EXPECT_TRUE(f.Deplacement_En_Attente());
    dialogues.expectMessage(forms::Answer::Ok, Texte("MODCATA", 21, QStringLiteral("Lieu")) +
                                                   Texte("MODCATA", 22, QStringLiteral("Nom")) +
                                                   Texte("MODCATA", 23));
    Choisir_Cible(f, 1);
    EXPECT_EQ(Intitules(), (QStringList{"Nom", "Lieu", "Espece", "Vu"}));
    EXPECT_FALSE(f.Deplacement_En_Attente());

    // First onto the third: 2, 3, 1, 4.
    f.Selectionner_Ligne(1);
    dialogues.expectMessage(forms::Answer::Ok);
    f.Bouton_Deplacer->click();
    dialogues.expectMessage(forms::Answer::Ok);
    Choisir_Cible(f, 3);
    // From Nom, Lieu, Espece, Vu, taking out row 1 shifts Espece from third to second place, and
    // Nom goes in right after it. The target is thus the clicked field, not its old row number.
    EXPECT_EQ(Intitules(), (QStringList{"Lieu", "Espece", "Nom", "Vu"}));

    // Cancel at the first box: nothing pending, a new selection moves nothing.
    f.Selectionner_Ligne(2);
    dialogues.expectMessage(forms::Answer::Cancel);
    f.Bouton_Deplacer->click();
    EXPECT_FALSE(f.Deplacement_En_Attente());
    f.Selectionner_Ligne(4);
    // With the move cancelled, a selection is an ordinary one again and must not start the timer.
    EXPECT_FALSE(f.Timer1->isActive());

    // Cancel at the question.
    f.Selectionner_Ligne(2);
    dialogues.expectMessage(forms::Answer::Ok);
    f.Bouton_Deplacer->click();
    dialogues.expectMessage(forms::Answer::Cancel);
    Choisir_Cible(f, 4);
    EXPECT_EQ(Intitules(), (QStringList{"Lieu", "Espece", "Nom", "Vu"}));
}

TEST_F(ModifStructureTest, SourceRowAsTargetAsksNothing) {
    ModifStructure f;
    f.Selectionner_Ligne(1);
    dialogues.expectMessage(forms::Answer::Ok);
    f.Bouton_Deplacer->click();
    // Selecting the row that is already current changes nothing in the grid, so the handler is
    // called directly. No second answer is queued, because a field dropped on itself raises no
    // question.
    f.Grille_Champs_SelChange();  // the source's own row clicked again
    ASSERT_TRUE(f.Timer1->isActive());
    f.Timer1_Timer();
    EXPECT_EQ(Intitules(), (QStringList{"Nom", "Espece", "Vu"}));
}

TEST_F(ModifStructureTest, NameBoxRules) {
    ModifStructure f;
    const struct {
        QString tape;
        QString garde;
        QString message;  // "" accepted
        const char* raison;
    } cas[] = {
        {QStringLiteral("Oiseaux: rares?"), QStringLiteral("Oiseaux rares"), {}, "removed"},
        {QStringLiteral("L'été \"chaud\" <2024>"),
         QStringLiteral("L'été chaud 2024"),
         {},
         "milder than the new-catalogue rules"},
        {QStringLiteral("Oiseaux"), QStringLiteral("Oiseaux"), {}, "its own name"},
        {QString(), QString(), {}, "empty for now"},
        {QString(31, QLatin1Char('x')), QString(), Texte("CREACATA", 6), "31 characters"},
        {QStringLiteral("papillons"), QString(), Texte("CREACATA", 9, QStringLiteral("papillons")),
         "another catalogue"},
        {QStringLiteral("OISEAUX"), QString(), Texte("CREACATA", 9, QStringLiteral("OISEAUX")),
         "its own name in another case is another table"},
        {QStringLiteral("liste$Oiseaux"), QString(),
         Texte("CREACATA", 9, QStringLiteral("liste$Oiseaux")), "reserved"},
        {QStringLiteral("20vetrask"), QString(), Texte("CREACATA", 9, QStringLiteral("20vetrask")),
         "reserved"},
    };
    // A refused name is wiped from the box and the function returns false; an accepted one stays
    // in its cleaned form. The limit lies below 31 characters. An empty name passes here and is
    // stopped at OK.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.raison);
        if (!c.message.isEmpty()) {
            dialogues.expectMessage(forms::Answer::Ok);
        }
        const size_t avant = dialogues.messages().size();
        f.Nom_Catalogue->setText(c.tape);
        EXPECT_EQ(f.Nom_Catalogue_LostFocus(), c.message.isEmpty());
        EXPECT_EQ(f.Nom_Catalogue->text(), c.garde);
        if (!c.message.isEmpty()) {
            ASSERT_EQ(dialogues.messages().size(), avant + 1);
            EXPECT_EQ(dialogues.messages().back().text, c.message);
        }
    }
    // The four names refused as taken or reserved beep; the one of 31 characters does not.
    EXPECT_EQ(dialogues.beeps(), 4);  // before CREACATA 9 only
}

TEST_F(ModifStructureTest, OkVerdicts) {
    struct Cas {
        const char* raison;
        std::function<void(ModifStructure&)> edition;
        bool ajout_seul;
        bool inchanges;
    };
    // Ajout_Seul stays true while nothing but additions at the end took place; a move or a new
    // name clears it. Champs_Inchanges survives those two and falls when an existing field is
    // modified or deleted. Both are true when nothing was done.
    const Cas cas[] = {
        {"nothing", [](ModifStructure&) {}, true, true},
        {"added only",
         [&](ModifStructure& f) {
             dialogues.expectModal(Remplir_Champ(QStringLiteral("Lieu")));
             f.Bouton_Ajouter->click();
         },
         true, true},
        {"added and moved",
         [&](ModifStructure& f) {
             dialogues.expectModal(Remplir_Champ(QStringLiteral("Lieu")));
             f.Bouton_Ajouter->click();
             dialogues.expectMessage(forms::Answer::Ok);
             // The added field is already the current row, the fourth, so Move applies to it
             // without a selection first. It lands after Nom, which breaks the order of the
             // existing columns.
             f.Bouton_Deplacer->click();
             dialogues.expectMessage(forms::Answer::Ok);
             Choisir_Cible(f, 1);
         },
         false, true},
        {"renamed",
         [](ModifStructure& f) { f.Nom_Catalogue->setText(QStringLiteral("Oiseaux rares")); },
         false, true},
        {"modified, even to the same",
         [&](ModifStructure& f) {
             f.Selectionner_Ligne(3);
             // Queued before the click, because the click does not return until the field dialog
             // has closed. OK there without any change still counts as a modification.
             dialogues.expectModal(
                 [](QWidget* forme) { qobject_cast<ModifChamp*>(forme)->Bouton_Ok->click(); });
             f.Bouton_Modifier->click();
         },
         false, false},
        {"deleted",
         [&](ModifStructure& f) {
             f.Selectionner_Ligne(3);
             dialogues.expectMessage(forms::Answer::Yes);
             f.Bouton_Supprimer->click();
         },
         false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.raison);
        // The previous case has written its name, description and fields into the globals, so they
        // are put back before the next dialog reads them.
        Structure_Initiale();
        Structure_Validee = false;
        ModifStructure f;
        c.edition(f);
        // The description changes in every case, the first included, which shows that it has no
        // bearing on either verdict.
        f.Description_Catalogue->setText(QStringLiteral("Nouvelle description"));
        f.Bouton_Ok->click();
        EXPECT_TRUE(Structure_Validee);
        EXPECT_EQ(Ajout_Seul, c.ajout_seul);
        EXPECT_EQ(Champs_Inchanges, c.inchanges);
        EXPECT_EQ(Nom_Structure, f.Nom_Catalogue->text());
        EXPECT_EQ(Description_Structure, QStringLiteral("Nouvelle description"));
    }
}

TEST_F(ModifStructureTest, OkDoesNothingWithoutNameOrTextField) {
    ModifStructure f;
    f.Nom_Catalogue->clear();
    // click() does nothing on a disabled button, so the check holds whether OK is greyed out or
    // its handler declines. Either way no message may appear.
    f.Bouton_Ok->click();
    EXPECT_FALSE(Structure_Validee);

    Champs_Structure = {{QStringLiteral("Vu"), Type_Booleen, 1, 0},
                        {QStringLiteral("Le"), Type_Date, 8, 1}};
    ModifStructure sans_texte;
    sans_texte.Bouton_Ok->click();
    EXPECT_FALSE(Structure_Validee);
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST_F(ModifStructureTest, OkChecksANameTypedWithoutLeavingTheBox) {
    ModifStructure f;
    f.Nom_Catalogue->setText(QStringLiteral("Papillons"));
    dialogues.expectMessage(forms::Answer::Ok, Texte("CREACATA", 9, QStringLiteral("Papillons")));
    // setText moves no focus, so the check made on leaving the box has not run. OK has to make it
    // itself, or a name already in use would get through.
    f.Bouton_Ok_Click();
    EXPECT_FALSE(Structure_Validee);
    EXPECT_EQ(Nom_Structure, QStringLiteral("Oiseaux"));
}

TEST_F(ModifStructureTest, CancelAndCloseBoxReportNoValidation) {
    dialogues.expectModal([](QWidget* forme) {
        auto* f = qobject_cast<ModifStructure*>(forme);
        f->Nom_Catalogue->setText(QStringLiteral("Autre"));
        f->Bouton_Annuler->click();
    });
    ModifStructure f;
    forms::showModal(&f);
    EXPECT_FALSE(Structure_Validee);
    EXPECT_EQ(Nom_Structure, QStringLiteral("Oiseaux"));

    // Set to true beforehand, so that finding false afterwards proves the dialog cleared it and
    // not that it was false from the start.
    Structure_Validee = true;
    dialogues.expectModal([](QWidget* forme) { forme->close(); });
    ModifStructure g;
    forms::showModal(&g);
    EXPECT_FALSE(Structure_Validee);
}
