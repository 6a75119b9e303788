/*
 * Checks what deleting a catalogue or some of its cards removes and what it must leave, on real
 * files and databases. The fixture builds two catalogues that share a stored file, then sets by
 * hand the globals an open catalogue would have. The tests call Supprimer_Catalogue or
 * Supprimer_Fiches and compare the cards, files, counters and basket that remain. Supprimer_Fiches
 * asks through a ValidationSuppression dialogue, so the reply is queued with expectModal before
 * the call. The dialogue hands its result back in the global Confirmation_Suppression.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "catalogues/supprimer_catalogue.h"
#include "core/creation_catalogue.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "core/tests/cartes_fixture.h"
#include "documents/liste_documents.h"
#include "documents/supprimer_fiches.h"
#include "documents/validation_suppression.h"
#include "platform/db/db.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
using cartes_test::Ajouter_Carte;
using cartes_test::Ecrire_Fichier;
using testsupport::ScriptedDialogs;

namespace {

// Catalogue "Photos" with its storage folder and four cards, a catalogue
// "Autre" whose one card names a stored copy of Photos, baskets, and files:
//   1 a.jpg stored, its thumbnail ia.jpg
//   2 b.jpg used where it lies (outside), thumbnail ib.jpg, marked, basket 2
//   3 partage.jpg stored and named by Autre too, lien.jpg a link stored, marked
//   4 dehors.jpg "stored" outside the storage folder
// and notes.txt, a file of the user's own, in the storage folder.
class SupprimerTest : public testsupport::FolderTest {
  protected:
    // The order matters: the resets come first so that they do not undo the values set afterwards,
    // and the registry table is made before the catalogues. The counters come last and must agree
    // with the cards added above them.
    void SetUp() override {
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        Reinitialiser_Documents();
        Type_Vue = 1;
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
        Creer_Table_Registre(Base_Courante);
        dehors = folders.path(QStringLiteral("dehors/"));
        QDir().mkpath(dehors);
        for (const char* nom : {"Photos", "Autre"}) {
            // Creer_Catalogue_Structure takes no argument and works from Champs_Structure and
            // Nom_Structure, so both are set again on each pass.
            Champs_Structure = {{QStringLiteral("Titre"), Type_Texte, 40, -1}};
            Nom_Structure = QString::fromLatin1(nom);
            ASSERT_TRUE(Creer_Catalogue_Structure());
            Base_Courante.appendField(Nom_Structure, Champ_Refunique());
        }
        stock = folders.programDir() + QStringLiteral("/Photos/");
        // The fixture does not make this folder itself; it must already be there after the
        // creation above, since the next lines write files into it.
        ASSERT_TRUE(QDir(stock).exists());
        for (const char* f : {"a.jpg", "ia.jpg", "ib.jpg", "partage.jpg", "notes.txt"})
            ASSERT_TRUE(Ecrire_Fichier(stock + QLatin1String(f)));
        for (const char* f : {"b.jpg", "cible.jpg", "dehors.jpg"})
            ASSERT_TRUE(Ecrire_Fichier(dehors + QLatin1String(f)));
        ASSERT_TRUE(QFile::link(dehors + QStringLiteral("cible.jpg"), stock + "lien.jpg"));

        // The flag after the number is the mark. Each document is a pair of stored copy and
        // source, and an empty first half, as in card 2, means that the source is used where it
        // lies. The last argument is the thumbnail.
        ASSERT_TRUE(Ajouter_Carte(QStringLiteral("Photos"), 1, false,
                                  {{stock + "a.jpg", "/src/a.jpg"}}, stock + "ia.jpg"));
        ASSERT_TRUE(Ajouter_Carte(QStringLiteral("Photos"), 2, true, {{"", dehors + "b.jpg"}},
                                  stock + "ib.jpg"));
        ASSERT_TRUE(Ajouter_Carte(
            QStringLiteral("Photos"), 3, true,
            {{stock + "partage.jpg", "/src/p.jpg"}, {stock + "lien.jpg", "/src/l.jpg"}}, {}));
        ASSERT_TRUE(Ajouter_Carte(QStringLiteral("Photos"), 4, false,
                                  {{dehors + "dehors.jpg", "/src/d.jpg"}}, {}));
        ASSERT_TRUE(Ajouter_Carte(QStringLiteral("Autre"), 1, false,
                                  {{stock + "partage.jpg", "/src/p.jpg"}}, {}));

        {
            // The inner block ends the life of this handle, so that the file is no longer held
            // when it is opened again in exclusive mode.
            db::Database paniers = db::Database::create(Chemin_Paniers());
            Creer_Tables_Paniers(paniers, QStringLiteral("Photos"));
        }
        Base_Paniers = db::Database::open(Chemin_Paniers(), db::OpenMode::Exclusive);
        // Basket 2 holds cards 2 and 1, one marked and one not, so a deletion of the marked cards
        // must take exactly one row.
        Base_Paniers.execute(QStringLiteral("insert into [Photos_paniers2] (ref) values (2)"));
        Base_Paniers.execute(QStringLiteral("insert into [Photos_paniers2] (ref) values (1)"));

        Catalogue_Ouvert = true;
        Catalogue_Courant = QStringLiteral("Photos");
        Dossier_Stockage = stock;
        // Four cards in Photos, of which 2 and 3 are marked; the total of 5 includes the single
        // card of Autre.
        Nb_Fiches = 4;
        Nb_Marquees = 2;
        Total_Fiches = 5;
    }
    void TearDown() override {
        Reinitialiser_Session();
        Reinitialiser_Documents();
        Reinitialiser_Parametres();
    }

    // "title:number" of every card of Photos in stored order.
    static QStringList Cartes() {
        QStringList cartes;
        db::Recordset rs = Ouvrir_Table_Fiches(QStringLiteral("Photos"), db::RecordsetType::Table);
        for (; !rs.eof(); rs.moveNext()) {
            cartes << rs.field(QStringLiteral("Titre")).toString() + QLatin1Char(':') +
                          rs.field(QStringLiteral("stock$cpt")).toString();
        }
        return cartes;
    }

    // Lists bare names, the storage folder first and then the outside one, each sorted by name;
    // expected lists must follow that order. The System filter keeps a link in the list even when
    // its target is gone, so a dangling link cannot pass for a deleted one.
    QStringList Presents() const {
        QStringList presents;
        for (const QString& d : {stock, dehors}) {
            for (const QString& f :
                 QDir(d).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
                presents << f;
        }
        return presents;
    }

    // Answers the confirmation with a button, the box ticked or not.
    static std::function<void(QWidget*)> Repondre(const char* bouton, bool cocher) {
        // The values are captured by copy because the handler runs later, when the dialogue opens,
        // after this function has returned.
        return [=](QWidget* forme) {
            auto* dialogue = dynamic_cast<ValidationSuppression*>(forme);
            ASSERT_NE(dialogue, nullptr);
            dialogue->Check1->setChecked(cocher);
            // The button is looked up by its object name, so the names passed in must match those
            // of the form.
            forme->findChild<QPushButton*>(QString::fromLatin1(bouton))->click();
        };
    }

    QString stock;
    QString dehors;
    ScriptedDialogs dialogues;
};

}  // namespace

TEST_F(SupprimerTest, ConfirmationAnswersByButtonAndBox) {
    struct Cas {
        const char* nom;
        const char* bouton;  // nullptr: closed by its frame
        bool cocher;
        bool oui, annuler, documents;
    };
    // Non with the box ticked still reports documents as true, so a caller must look at
    // Reponse_Oui before Supprimer_Documents. Annuler clears the documents flag even when the box
    // is ticked.
    const std::vector<Cas> cas = {
        {"Oui ticked", "C_oui", true, true, false, true},
        {"Oui", "C_oui", false, true, false, false},
        {"Non ticked", "C_non", true, false, false, true},
        {"Annuler ticked", "C_cancel", true, false, true, false},
        {"Oui, then the close box", nullptr, true, false, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Set before the dialogue is built, because the constructor takes the question text from
        // it. Some flags start as true, so that an answer which fails to rewrite one is noticed.
        Confirmation_Suppression = {QStringLiteral("Q?"), true, true, false, true};
        ValidationSuppression dialogue;
        EXPECT_EQ(dialogue.Label1->text(), QStringLiteral("Q?"));
        EXPECT_FALSE(dialogue.Check1->isChecked());
        dialogue.show();
        dialogue.Check1->setChecked(c.cocher);
        if (c.bouton != nullptr) {
            dialogue.findChild<QPushButton*>(QString::fromLatin1(c.bouton))->click();
        } else {
            // Closing by the frame must count as Annuler, with the ticked box ignored.
            dialogue.close();
        }
        EXPECT_FALSE(dialogue.isVisible());
        EXPECT_EQ(Confirmation_Suppression.Reponse_Oui, c.oui);
        EXPECT_FALSE(Confirmation_Suppression.Reponse_Tous);
        EXPECT_EQ(Confirmation_Suppression.Reponse_Annuler, c.annuler);
        EXPECT_EQ(Confirmation_Suppression.Supprimer_Documents, c.documents);
    }
}

TEST_F(SupprimerTest, DeletedCatalogueTakesOnlyItsOwnFilesInsideItsFolder) {
    // The fixture leaves Photos open; here the deletion runs on a closed catalogue.
    Catalogue_Ouvert = false;
    Supprimer_Catalogue(QStringLiteral("Photos"));
    EXPECT_FALSE(Base_Courante.hasTable(QStringLiteral("Photos")));
    EXPECT_TRUE(Ouvrir_Ligne_Registre(QStringLiteral("Photos"), db::RecordsetType::Snapshot).eof());
    // Kept: the copy Autre names, the user's notes, the link's target, the
    // source used in place and the copy outside the folder.
    EXPECT_EQ(Presents(),
              QStringList({"notes.txt", "partage.jpg", "b.jpg", "cible.jpg", "dehors.jpg"}));
    EXPECT_TRUE(QDir(stock).exists()) << "not empty, so kept";

    // Once nothing else lies there, the folder goes too.
    QFile::remove(stock + QStringLiteral("notes.txt"));
    // Autre names partage.jpg, but the file lies in the folder of Photos. Being named by the
    // deleted catalogue is not enough; the file must also lie in that catalogue's own folder.
    Supprimer_Catalogue(QStringLiteral("Autre"));
    EXPECT_TRUE(QFile::exists(stock + QStringLiteral("partage.jpg")))
        << "Autre's folder is another one";
}

TEST_F(SupprimerTest, FolderLeftEmptyIsRemoved) {
    Catalogue_Ouvert = false;
    // Takes away the two files that would keep the folder alive. What remains in it, a.jpg,
    // ia.jpg, ib.jpg and lien.jpg, belongs to Photos alone and goes with it.
    for (const char* f : {"notes.txt", "partage.jpg"}) QFile::remove(stock + QLatin1String(f));
    Base_Courante.execute(QStringLiteral("delete * from [Autre]"));
    Supprimer_Catalogue(QStringLiteral("Photos"));
    EXPECT_FALSE(QDir(stock).exists());
    EXPECT_TRUE(QFile::exists(dehors + QStringLiteral("cible.jpg")));
}

TEST_F(SupprimerTest, MarkedCardsGoWithTheirFilesButNotWithAnotherCardsFiles) {
    dialogues.expectModal(Repondre("C_oui", true));
    Supprimer_Fiches(1, true);
    EXPECT_TRUE(dialogues.messages().empty());
    // Cards 2 and 3 are gone and the numbers close up, so the fourth card becomes 2. Both card
    // counters fall by two, from 4 to 2 and from 5 to 3.
    EXPECT_EQ(Cartes(), QStringList({"carte 1:1", "carte 4:2"}));
    EXPECT_EQ(Nb_Fiches, 2);
    EXPECT_EQ(Total_Fiches, 3);
    EXPECT_EQ(Nb_Marquees, 0);
    // b.jpg went on request; partage.jpg stays for Autre; the link went, its
    // target stayed.
    EXPECT_EQ(Presents(), QStringList({"a.jpg", "ia.jpg", "notes.txt", "partage.jpg", "cible.jpg",
                                       "dehors.jpg"}));
    db::Recordset panier =
        Base_Paniers.openRecordset(QStringLiteral("select ref from [Photos_paniers2]"));
    ASSERT_FALSE(panier.eof());
    EXPECT_EQ(panier.field(0).toLong(), 1);
    panier.moveNext();
    EXPECT_TRUE(panier.eof());
}

TEST_F(SupprimerTest, SourceUsedInPlaceStaysWithoutTheBoxOrWhenAnotherCardNamesIt) {
    // With the box left unticked, the source b.jpg stays while the thumbnail ib.jpg, kept in the
    // storage folder, goes all the same.
    dialogues.expectModal(Repondre("C_oui", false));
    Supprimer_Fiches(1, true);
    EXPECT_TRUE(QFile::exists(dehors + QStringLiteral("b.jpg")));
    EXPECT_FALSE(QFile::exists(stock + QStringLiteral("ib.jpg")));

    // Card 1 (now alone with card 4) also names b.jpg as a second document.
    ASSERT_TRUE(Ajouter_Carte(QStringLiteral("Photos"), 3, true, {{"", dehors + "b.jpg"}}, {}));
    db::Recordset rs = Ouvrir_Table_Fiches(QStringLiteral("Photos"), db::RecordsetType::Dynaset);
    Liste_Documents liste{{stock + "a.jpg", "/src/a.jpg", {}, {}}, {"", dehors + "b.jpg", {}, {}}};
    ASSERT_TRUE(Ecrire_Documents(rs, liste, 2));
    // The card was added straight to the table, so the counters are brought into line by hand: two
    // cards left plus one, with one marked.
    Nb_Fiches = 3;
    Nb_Marquees = 1;
    // The box is ticked this time, so only the mention in card 1 can keep b.jpg on the disk.
    dialogues.expectModal(Repondre("C_oui", true));
    Supprimer_Fiches(1, true);
    EXPECT_EQ(Cartes(), QStringList({"carte 1:1", "carte 4:2"}));
    EXPECT_TRUE(QFile::exists(dehors + QStringLiteral("b.jpg")));
}

TEST_F(SupprimerTest, RefusedOrEmptyDeletionChangesNothing) {
    // The box is ticked for both refusals, to show that it deletes nothing without Oui.
    for (const char* bouton : {"C_non", "C_cancel"}) {
        dialogues.expectModal(Repondre(bouton, true));
        Supprimer_Fiches(0, true);
    }
    // Cards 2 and 3 keep their mark in the table; only the counter says that nothing is marked,
    // and the deletion must stop there even after Oui.
    Nb_Marquees = 0;
    dialogues.expectModal(Repondre("C_oui", true));
    Supprimer_Fiches(1, true);  // nothing marked
    EXPECT_EQ(Cartes().size(), 4);
    EXPECT_EQ(Nb_Fiches, 4);
    EXPECT_EQ(Total_Fiches, 5);
    // Six entries in the storage folder, the link included, and three outside.
    EXPECT_EQ(Presents().size(), 9);
}

TEST_F(SupprimerTest, CurrentCardIsTheOneOfTheSetAndTheRestIsRenumbered) {
    // The set is moved to its second card and Fiche_Courante is given the same number, because the
    // two have to agree on which card is current.
    Rs_Selection = Ouvrir_Table_Fiches(QStringLiteral("Photos"), db::RecordsetType::Dynaset);
    Rs_Selection.moveFirst();
    Rs_Selection.moveNext();
    Fiche_Courante = 2;
    // Checks that the question names card 2, then passes the form on to the usual reply.
    dialogues.expectModal([&](QWidget* forme) {
        EXPECT_TRUE(dynamic_cast<ValidationSuppression*>(forme)->Label1->text().contains(
            QStringLiteral(" 2")));
        Repondre("C_oui", false)(forme);
    });
    Supprimer_Fiches(3, true);
    Rs_Selection.close();
    // The old cards 3 and 4 move down to 2 and 3. Card 2 was marked, so the count of marked cards
    // drops from 2 to 1.
    EXPECT_EQ(Cartes(), QStringList({"carte 1:1", "carte 3:2", "carte 4:3"}));
    EXPECT_EQ(Nb_Marquees, 1);
    EXPECT_EQ(Nb_Fiches, 3);
}
