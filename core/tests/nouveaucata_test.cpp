/*
 * Checks that a catalogue can be copied or moved into a new one, first by calling
 * Creer_Catalogue_Copie directly and then through the NouveauCata dialog that drives it. A real
 * database and real files are built in temporary folders, the session globals are set as if that
 * catalogue were open, and the results are read back from the tables, the registry row and the
 * disk. The code under test takes much of its input from those globals, so they are reset before
 * and after each test. Dialog handlers are called by hand, and an expected message or window is
 * announced before the click that opens it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "catalogues/copie_catalogue.h"
#include "catalogues/nouveaucata.h"
#include "core/creation_catalogue.h"
#include "core/langue.h"
#include "core/modifstructure.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "core/tests/cartes_fixture.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "platform/db/db.h"
#include "rights/droits_poste.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
using cartes_test::Ajouter_Carte;
using cartes_test::Contenu;
using cartes_test::Ecrire_Fichier;
using testsupport::ScriptedDialogs;

namespace {

// A fixed moment in place of the real clock, so that anything derived from the time comes out the
// same on each run.
QDateTime Quinze_Juin() { return QDateTime(QDate(2026, 6, 15), QTime(15, 4, 5)); }

// The open catalogue "Photos" with layout texts, a sort and a password in its
// registry row, and three cards whose stored copies and thumbnails lie in its
// storage folder: card 1 (marked) Été.jpg and thumbnail t1.jpg; card 2 a
// document used where it lies; card 3 (marked) two stored copies.
class NouveauCataTest : public testsupport::FolderTest {
  protected:
    // The resets come first because the lines after them fill the same globals.
    // Creer_Catalogue_Structure takes no argument: Champs_Structure and Nom_Structure must be set,
    // and the registry table must exist, before it is called.
    void SetUp() override {
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        Reinitialiser_Documents();
        Remplacer_Horloge(&Quinze_Juin);
        Type_Vue = 1;
        Droits_Poste.Suppression_Fiches = true;
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
        Creer_Table_Registre(Base_Courante);
        Champs_Structure = {{QStringLiteral("Titre"), Type_Texte, 40, -1},
                            {QStringLiteral("Annee"), 4, 0, -1}};
        Nom_Structure = QStringLiteral("Photos");
        ASSERT_TRUE(Creer_Catalogue_Structure());
        // Fiches reads stock$Refunique from each card, so the numbering field is added before the
        // first card goes in.
        Base_Courante.appendField(Nom_Structure, Champ_Refunique());
        // Each registry column receives its own name plus "!", for example "Tri!" in Tri, so a
        // text that lands in the wrong column of a copy shows up at once.
        for (const char* c : {"DefinitionFichePredefinie", "DefinitionListe", "Tri", "Password"}) {
            Ecrire_Registre(Nom_Structure, QString::fromLatin1(c), QString::fromLatin1(c) + "!");
        }
        stock = folders.programDir() + QStringLiteral("/Photos/");
        for (const char* f : {"Été.jpg", "t1.jpg", "c1.JPG", "c2.PNG"})
            ASSERT_TRUE(Ecrire_Fichier(stock + QString::fromUtf8(f)));
        ASSERT_TRUE(Ecrire_Fichier(folders.path(QStringLiteral("ailleurs.doc"))));
        ASSERT_TRUE(Ajouter_Carte(QStringLiteral("Photos"), 1, true,
                                  {{stock + QString::fromUtf8("Été.jpg"), "/src/e.jpg"}},
                                  stock + "t1.jpg"));
        ASSERT_TRUE(Ajouter_Carte(QStringLiteral("Photos"), 2, false,
                                  {{"", folders.path(QStringLiteral("ailleurs.doc"))}}, {}));
        ASSERT_TRUE(Ajouter_Carte(
            QStringLiteral("Photos"), 3, true,
            {{stock + "c1.JPG", "/src/1.jpg"}, {stock + "c2.PNG", "/src/2.png"}}, {}));
        // The counters must agree with the cards just added: three in all, two of them marked.
        // Total_Fiches equals Nb_Fiches here because Photos is the only catalogue in the database.
        Catalogue_Ouvert = true;
        Catalogue_Courant = QStringLiteral("Photos");
        Dossier_Stockage = stock;
        Etat_Catalogue = 2;
        Nb_Fiches = 3;
        Nb_Marquees = 2;
        Total_Fiches = 3;
    }
    // The replaced clock, the rights and the session are globals that outlive the fixture, so they
    // are put back for the tests that follow.
    void TearDown() override {
        Remplacer_Horloge(nullptr);
        Droits_Poste = {};
        Reinitialiser_Session();
        Reinitialiser_Documents();
        Reinitialiser_Parametres();
    }

    // A plain copy of one card's values, which stays usable after the recordset it came from is
    // gone.
    struct Fiche {
        QString titre;
        int cpt;
        qint64 ref;
        QString imagette;
        Liste_Documents documents;
    };
    // Reads a whole card table in the order the recordset gives it. The tests rely on that order
    // when they index the result, as in fiches[1] for the second card copied.
    static std::vector<Fiche> Fiches(const QString& table) {
        std::vector<Fiche> fiches;
        db::Recordset rs = Ouvrir_Table_Fiches(table, db::RecordsetType::Table);
        for (; !rs.eof(); rs.moveNext()) {
            Fiche f;
            f.titre = rs.field(QStringLiteral("Titre")).toString();
            f.cpt = static_cast<int>(rs.field(QStringLiteral("stock$cpt")).toLong());
            f.ref = rs.field(QStringLiteral("stock$Refunique")).toLong();
            f.imagette = rs.field(QStringLiteral("stock$imagette")).toString();
            int n = 0, c = 0;
            Lire_Documents(rs, f.documents, n, c);
            // Cuts the list to the number of documents reported in n, so that a test can compare
            // size() with the real count.
            f.documents.resize(static_cast<size_t>(n));
            fiches.push_back(f);
        }
        return fiches;
    }

    // Ends with a slash, so file names are appended to it directly.
    QString stock;
    // Answers the message boxes and modal windows announced by a test; one that was not announced
    // fails it.
    ScriptedDialogs dialogues;
};

}  // namespace

// Cards 1 and 3 are marked and card 2 is skipped, so the copies are numbered 1 and 2 in stock$cpt
// rather than keeping a gap.
TEST_F(NouveauCataTest, CopyOfTheMarkedCardsTakesTheirFilesAndNewNumbers) {
    const Resultat_Copie r =
        Creer_Catalogue_Copie(QStringLiteral("Photos"), QStringLiteral("Copie"),
                              Ensemble_Copie::Marquees, true, QStringLiteral("la copie"));
    ASSERT_TRUE(r.Fait);
    EXPECT_EQ(r.Fichiers_Manques, 0);
    // Both source cards may be deleted afterwards, since no file of theirs was missed.
    EXPECT_EQ(r.Deplacables, (std::vector<qint64>{1, 3}));
    // The total covers all catalogues: 3 cards before plus 2 copies.
    EXPECT_EQ(Total_Fiches, 5);
    const QString neuf = folders.programDir() + QStringLiteral("/Copie/");
    const std::vector<Fiche> fiches = Fiches(QStringLiteral("Copie"));
    ASSERT_EQ(fiches.size(), 2u);
    EXPECT_EQ(fiches[0].titre, QStringLiteral("carte 1"));
    EXPECT_EQ(fiches[0].cpt, 1);
    EXPECT_EQ(fiches[1].cpt, 2);
    // Only the step between the two references is checked, not the value the numbering starts
    // from.
    EXPECT_EQ(fiches[1].ref, fiches[0].ref + 1);
    // The stored name is rebuilt: "Été.jpg" loses its two accented letters and gets an upper-case
    // extension, which leaves "t.JPG". The source path on the next line is carried over unchanged.
    EXPECT_EQ(fiches[0].documents[0].Cible, neuf + QStringLiteral("t.JPG"));
    EXPECT_EQ(fiches[0].documents[0].Source, QStringLiteral("/src/e.jpg"));
    EXPECT_EQ(fiches[0].imagette, neuf + QStringLiteral("im84A9E5.jpg"));
    // Comparing contents proves that the right file was copied, which the name alone would not.
    EXPECT_EQ(Contenu(fiches[0].imagette), Contenu(stock + QStringLiteral("t1.jpg")));
    ASSERT_EQ(fiches[1].documents.size(), 2u);
    EXPECT_EQ(fiches[1].documents[0].Cible, neuf + QStringLiteral("c1.JPG"));
    EXPECT_EQ(fiches[1].documents[1].Cible, neuf + QStringLiteral("c2.PNG"));
    EXPECT_EQ(Contenu(fiches[1].documents[1].Cible), Contenu(stock + QStringLiteral("c2.PNG")));

    // The new table numbers a new card after the copied ones by itself.
    Base_Courante.execute(QStringLiteral("insert into [Copie] ([Titre]) values ('neuve')"));
    EXPECT_EQ(Fiches(QStringLiteral("Copie")).back().ref, fiches[1].ref + 1);

    // The layout texts follow the structure into the new registry row, and the description comes
    // from the call. The sort and the password stay behind, although the fixture filled both in
    // the source row.
    db::Recordset ligne =
        Ouvrir_Ligne_Registre(QStringLiteral("Copie"), db::RecordsetType::Snapshot);
    ASSERT_FALSE(ligne.eof());
    EXPECT_EQ(ligne.field(QStringLiteral("DefinitionFichePredefinie")).toString(),
              QStringLiteral("DefinitionFichePredefinie!"));
    EXPECT_EQ(ligne.field(QStringLiteral("DefinitionListe")).toString(),
              QStringLiteral("DefinitionListe!"));
    EXPECT_EQ(ligne.field(QStringLiteral("Description")).toString(), QStringLiteral("la copie"));
    EXPECT_EQ(ligne.field(QStringLiteral("ChampsNomsFichier")).toString(), QStringLiteral("Titre"));
    EXPECT_TRUE(ligne.field(QStringLiteral("Tri")).toString().isEmpty());
    EXPECT_TRUE(ligne.field(QStringLiteral("Password")).toString().isEmpty());
}

TEST_F(NouveauCataTest, CopyWithoutCardsTakesTheStructureOnlyAndNoLimitCheck) {
    // With the total already at the limit, one more card would be too many. The call passes false
    // for the cards, so the set Toutes brings none in and the copy goes through.
    Total_Fiches = Limite_Fiches;
    const Resultat_Copie r = Creer_Catalogue_Copie(QStringLiteral("Photos"), QStringLiteral("Vide"),
                                                   Ensemble_Copie::Toutes, false, {});
    EXPECT_TRUE(r.Fait);
    EXPECT_TRUE(Fiches(QStringLiteral("Vide")).empty());
    // The names are compared in order, system fields included, so a field that is lost, added or
    // moved makes the lists differ.
    QStringList champs;
    for (const auto& f : Base_Courante.tableDef(QStringLiteral("Vide")).fields) champs << f.name;
    QStringList attendus;
    for (const auto& f : Base_Courante.tableDef(QStringLiteral("Photos")).fields)
        attendus << f.name;
    EXPECT_EQ(champs, attendus);
    EXPECT_EQ(Total_Fiches, Limite_Fiches);
}

TEST_F(NouveauCataTest, CopyBeyondTheLimitCreatesNothing) {
    // Leaves room for two cards while the copy asks for three: Limite_Fiches - 2 + 3 is one above
    // the limit.
    Total_Fiches = Limite_Fiches - 2;
    dialogues.expectMessage(
        ScriptedDialogs::Answer::Ok,
        Texte_Langue_Param(QStringLiteral("IMPORT"), 3, QStringLiteral("200000")));
    const Resultat_Copie r = Creer_Catalogue_Copie(QStringLiteral("Photos"), QStringLiteral("Trop"),
                                                   Ensemble_Copie::Toutes, true, {});
    EXPECT_FALSE(r.Fait);
    EXPECT_EQ(dialogues.messages().back().icon, platform::forms::Icon::Critical);
    // The refusal has to come before anything is made, so the table, the registry row and the
    // storage folder are each looked for.
    EXPECT_FALSE(Base_Courante.hasTable(QStringLiteral("Trop")));
    EXPECT_TRUE(Ouvrir_Ligne_Registre(QStringLiteral("Trop"), db::RecordsetType::Snapshot).eof());
    EXPECT_FALSE(QDir(folders.programDir() + QStringLiteral("/Trop")).exists());
    EXPECT_EQ(Total_Fiches, Limite_Fiches - 2);
}

TEST_F(NouveauCataTest, MoveKeepsTheCardWhoseFileCouldNotBeCopied) {
    QFile::remove(stock + QStringLiteral("c2.PNG"));  // card 3 loses a stored copy
    NouveauCata dialogue;
    dialogue.Nom_Catalogue->setText(QStringLiteral("Deplaces"));
    // Stands for a tick of the dialog's timer, which carries the typed name over to the folder
    // box. It has to run after the name is set and before OK.
    dialogue.Timer1_Timer();
    dialogue.Optionstructure[1]->click();
    EXPECT_TRUE(dialogue.Checkcopier->isChecked());
    dialogue.List1->setCurrentIndex(1);  // the marked cards
    dialogue.Checksupprimer->setChecked(true);
    dialogue.show();
    // The count in the message is 1, for the single file of card 3 that is missing. The dialog
    // still closes after this warning, because the copy itself was made.
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                            Texte_Langue_Param(QStringLiteral("NOUVEAU"), 10, QStringLiteral("1")));
    dialogue.Bouton_OK_Click();
    EXPECT_FALSE(dialogue.isVisible());

    // Card 1 moved with its files; card 3 copied but kept, its files too.
    const std::vector<Fiche> restent = Fiches(QStringLiteral("Photos"));
    ASSERT_EQ(restent.size(), 2u);
    EXPECT_EQ(restent[0].titre, QStringLiteral("carte 2"));
    EXPECT_EQ(restent[1].titre, QStringLiteral("carte 3"));
    // Removing card 1 closes the gap in stock$cpt: the card that was third is now number 2.
    EXPECT_EQ(restent[1].cpt, 2);
    EXPECT_FALSE(QFile::exists(stock + QString::fromUtf8("Été.jpg")));
    EXPECT_FALSE(QFile::exists(stock + QStringLiteral("t1.jpg")));
    EXPECT_TRUE(QFile::exists(stock + QStringLiteral("c1.JPG")));
    EXPECT_EQ(Nb_Fiches, 2);
    // 3 cards, plus 2 copied, less the 1 removed from Photos.
    EXPECT_EQ(Total_Fiches, 4);

    const std::vector<Fiche> copiees = Fiches(QStringLiteral("Deplaces"));
    ASSERT_EQ(copiees.size(), 2u);
    EXPECT_TRUE(QFile::exists(copiees[0].documents[0].Cible));
    // The failed copy names its own path in the new folder, where the file
    // is missing: nothing done in the copy reaches the open catalogue's file.
    const QString neuf = folders.programDir() + QStringLiteral("/Deplaces/");
    EXPECT_EQ(copiees[1].documents[1].Cible, neuf + QStringLiteral("c2.PNG"));
    EXPECT_FALSE(QFile::exists(copiees[1].documents[1].Cible));
    EXPECT_EQ(copiees[1].documents[0].Cible, neuf + QStringLiteral("c1.JPG"));
    EXPECT_TRUE(QFile::exists(copiees[1].documents[0].Cible));
}

// A copy that failed keeps the name it was given: a later card's file of the
// same name gets another one, not the missing file's path.
TEST_F(NouveauCataTest, AFailedCopysNameIsNotGivenToAnotherFile) {
    QFile::remove(stock + QStringLiteral("c2.PNG"));
    // A subfolder lets a second file have the same name as the one just removed. The two differ
    // only in the case of the extension, a difference that the copy's upper-casing wipes out.
    QDir().mkpath(stock + QStringLiteral("sous"));
    ASSERT_TRUE(Ecrire_Fichier(stock + QStringLiteral("sous/c2.png")));
    ASSERT_TRUE(Ajouter_Carte(QStringLiteral("Photos"), 4, true,
                              {{stock + QStringLiteral("sous/c2.png"), "/src/4.png"}}, {}));
    const Resultat_Copie r = Creer_Catalogue_Copie(
        QStringLiteral("Photos"), QStringLiteral("Copie"), Ensemble_Copie::Marquees, true, {});
    ASSERT_TRUE(r.Fait);
    EXPECT_EQ(r.Fichiers_Manques, 1);
    const QString neuf = folders.programDir() + QStringLiteral("/Copie/");
    const std::vector<Fiche> fiches = Fiches(QStringLiteral("Copie"));
    // Cards 1, 3 and 4 are marked, so fiches[1] is card 3 with the failed copy and fiches[2] is
    // card 4.
    ASSERT_EQ(fiches.size(), 3u);
    EXPECT_EQ(fiches[1].documents[1].Cible, neuf + QStringLiteral("c2.PNG"));
    EXPECT_FALSE(QFile::exists(fiches[1].documents[1].Cible));
    // "c2.png" would become "c2.PNG", a name already given to the failed copy, so a 0 is put
    // before the dot. Looking only at the disk would not reveal the clash, as no such file is
    // there.
    EXPECT_EQ(fiches[2].documents[0].Cible, neuf + QStringLiteral("c20.PNG"));
    EXPECT_TRUE(QFile::exists(fiches[2].documents[0].Cible));
}

TEST_F(NouveauCataTest, OptionsFolderBoxAndSetsOffered) {
    // Both values are set before the dialog is built, and the list of sets is checked straight
    // after construction.
    Nb_Recherchees = 0;
    Droits_Poste.Suppression_Fiches = false;
    NouveauCata dialogue;
    EXPECT_EQ(dialogue.List1->count(), 2);  // all and marked; no search
    EXPECT_FALSE(dialogue.Checkcopier->isEnabled());
    dialogue.Optionstructure[1]->click();
    EXPECT_TRUE(dialogue.Checkcopier->isChecked());
    EXPECT_TRUE(dialogue.List1->isEnabled());
    EXPECT_FALSE(dialogue.Checksupprimer->isEnabled()) << "no right to delete cards";
    // Going back to the first option undoes what the second one did: the box is unticked and the
    // list of sets is disabled again.
    dialogue.Optionstructure[0]->click();
    EXPECT_FALSE(dialogue.Checkcopier->isChecked());
    EXPECT_FALSE(dialogue.List1->isEnabled());

    // The folder follows the name until the user takes the box.
    dialogue.Nom_Catalogue->setText(QStringLiteral("Ab"));
    dialogue.Timer1_Timer();
    EXPECT_EQ(dialogue.boiterepdef->text(), folders.programDir() + QStringLiteral("/Ab"));
    // Entering the box stops the folder from following the name, and leaving it drops the final
    // slash. The later tick with "Abc" therefore keeps "/tmp/ailleurs". Putrefdef_Click starts the
    // following again, and the next tick gives the folder for "Abc".
    dialogue.boiterepdef_GotFocus();
    dialogue.boiterepdef->setText(QStringLiteral("/tmp/ailleurs/"));
    dialogue.boiterepdef_LostFocus();
    dialogue.Nom_Catalogue->setText(QStringLiteral("Abc"));
    dialogue.Timer1_Timer();
    EXPECT_EQ(dialogue.boiterepdef->text(), QStringLiteral("/tmp/ailleurs"));
    dialogue.Putrefdef_Click();
    dialogue.Timer1_Timer();
    EXPECT_EQ(dialogue.boiterepdef->text(), folders.programDir() + QStringLiteral("/Abc"));

    // Without an open catalogue there is nothing to copy from, so the second option is disabled in
    // a dialog built now.
    Catalogue_Ouvert = false;
    NouveauCata sans_catalogue;
    EXPECT_FALSE(sans_catalogue.Optionstructure[1]->isEnabled());
}

TEST_F(NouveauCataTest, NewStructureRefusedNameAndCancelledEditorKeepTheDialogOpen) {
    NouveauCata dialogue;
    dialogue.show();
    // A name with a semicolon is refused: the message appears, the name box is emptied and the
    // dialog stays open for another try.
    dialogue.Nom_Catalogue->setText(QStringLiteral("a;b"));
    dialogue.Timer1_Timer();
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                            Texte_Langue(QStringLiteral("CREACATA"), 18));
    dialogue.Bouton_OK_Click();
    EXPECT_TRUE(dialogue.Nom_Catalogue->text().isEmpty());
    EXPECT_TRUE(dialogue.isVisible());

    dialogue.Nom_Catalogue->setText(QStringLiteral("Neuf"));
    dialogue.Description_catalogue->setText(QStringLiteral("desc"));
    dialogue.Timer1_Timer();
    // The callback is registered before the click because the click does not return until the
    // editor closes. Inside it, the globals show that the name and description reached the
    // structure editor, which is then cancelled.
    dialogues.expectModal([](QWidget* editeur) {
        ASSERT_NE(dynamic_cast<ModifStructure*>(editeur), nullptr);
        EXPECT_EQ(Nom_Structure, QStringLiteral("Neuf"));
        EXPECT_EQ(Description_Structure, QStringLiteral("desc"));
        dynamic_cast<ModifStructure*>(editeur)->Bouton_Annuler_Click();
    });
    dialogue.Bouton_OK_Click();
    // Cancelling the editor returns to the dialog with the typed name still there, and no table
    // has been made.
    EXPECT_TRUE(dialogue.isVisible());
    EXPECT_EQ(dialogue.Nom_Catalogue->text(), QStringLiteral("Neuf"));
    EXPECT_FALSE(Base_Courante.hasTable(QStringLiteral("Neuf")));
}
