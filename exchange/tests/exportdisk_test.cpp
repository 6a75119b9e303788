/*
 * Sends documents of the chosen cards to a folder from the mosaic, card and grid views, and checks
 * sizes, boxes, copied files and the record position. Each view has one function that adds up the
 * bytes and another that asks a question with that total and then copies, so a wrong choice of
 * documents already shows in the question. Cards must exist before a view is opened. The selection
 * and the copy failure hook are global, so they are closed or cleared after each test. The last
 * test covers the names that copies get.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "core/demarrage.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "exchange/copie_fichier.h"
#include "exchange/exportdisk.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/tests/echange_outils.h"
#include "mainwindow/orvantel.h"
#include "platform/system/volumes.h"
#include "views/tests/mosaique_fixture.h"
#include "views/vgrille.h"

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

namespace {

using echange_test::Lire;
using echange_test::Texte;

// Cards whose documents are files of known sizes in "docs/", and the folder
// "envoi/" they are sent to.
class ExportDiskTest : public MosaiqueTest {
  protected:
    void SetUp() override {
        MosaiqueTest::SetUp();
        QDir().mkpath(folders.path(QStringLiteral("docs")));
        QDir().mkpath(folders.path(QStringLiteral("envoi")));
        dossier = folders.path(QStringLiteral("envoi/"));
    }
    // Tests set the selection and view globals directly, so they are put back here. The record set
    // is closed before the base class tears down.
    void TearDown() override {
        Injecter_Panne_Copie({});
        Rs_Selection.close();
        Vue_Chargee = {};
        Fiche_Double = false;
        Document_Courant = 0;
        MosaiqueTest::TearDown();
    }

    // The size decides the fill byte as well as the length: documents of 40 and 60 bytes are
    // filled with 'o' and 'i', so a copy can be traced to its original. Any subfolder in nom must
    // already exist.
    QString Doc(const QString& nom, int taille) {
        const QString chemin = folders.path(QStringLiteral("docs/") + nom);
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(taille, static_cast<char>('a' + taille % 26)));
        return chemin;
    }

    struct Carte {
        // Source comes before target here, the reverse of the list entries that Cartes builds.
        Carte(QString s, QString c, int n = 0, Liste_Documents a = {})
            : source(std::move(s)), cible(std::move(c)), niveau(n), autres(std::move(a)) {}
        QString source, cible;
        int niveau;
        Liste_Documents autres;  // further documents
    };
    // Adds one card per entry, titled "1", "2" and so on, so a title tells the position in the
    // set. The main document is also the first entry of the list in stock$Extra, with any autres
    // after it.
    void Cartes(const std::vector<Carte>& cartes) {
        const QString imagette = Imagette(QStringLiteral("i.jpg"));
        int n = 0;
        for (const Carte& c : cartes) {
            ++n;
            Liste_Documents liste{{c.cible, c.source, {}, {}}};
            liste.insert(liste.end(), c.autres.begin(), c.autres.end());
            Ajouter_Fiche({{QStringLiteral("Titre"), QString::number(n)},
                           {QStringLiteral("stock$imagette"), imagette},
                           {QStringLiteral("stock$Source"), c.source},
                           {QStringLiteral("stock$Cible"), c.cible},
                           {QStringLiteral("stock$Protection"), c.niveau},
                           {QStringLiteral("stock$Extra"),
                            db::Value::memo(Texte_Extra(liste, static_cast<int>(liste.size())))}});
        }
        // The rows are inserted one by one, so the card count and the catalogue state are set by
        // hand.
        Nb_Fiches = n;
        Etat_Catalogue = 2;
    }

    // Hidden files are listed too, so an unfinished copy under a hidden name would be seen.
    QStringList Envoyes() const {
        return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                       QDir::Name);
    }
    // The byte total is part of the text, so expecting this box also checks the computed size.
    static QString Question(qint64 total) {
        return Texte_Langue_Param(QStringLiteral("EXPDISK"), 4, QString::number(total));
    }
    // A frame's colour is its selection state: red is selected, light grey is not.
    static void Choisir(FicheMosaique* vue, int i, bool choisi = true) {
        Fixer_Couleur_Cadre(vue->Imagette_cadre[i],
                            choisi ? FicheMosaique::Rouge : FicheMosaique::Gris_Clair);
    }

    QString dossier;
};

TEST_F(ExportDiskTest, MosaicSendsTheSelectedVisibleFramesAndStaysOnThePage) {
    const QString a = Doc(QStringLiteral("A.JPG"), 100);
    const QString b = Doc(QStringLiteral("B.Tif"), 30);
    const QString stockee = Doc(QStringLiteral("Stockee.PNG"), 7);
    const QString cache = Doc(QStringLiteral("Cache.jpg"), 1000);
    const QString protege = Doc(QStringLiteral("Protege.jpg"), 500);
    Cartes({{a, {}},                                                // 1 sent
            {b, {}},                                                // 2 not selected
            {folders.path(QStringLiteral("docs/absent.jpg")), {}},  // 3 missing: nothing
            {b, stockee},                                           // 4 its stored copy
            {cache, {}},                                            // 5 frame hidden
            {protege, {}, 2},                                       // 6 level 2
            {protege, {}, 3},                                       // 7 level 3
            {{}, {}},                                               // 8 no document
            {QStringLiteral("/docs/.."), {}},                       // 9 no name
            {a, {}}});                                              // 10 on the next page
    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    // Index i is card i + 1. Only index 1 is left out, so each other card of this page that is not
    // sent has a reason of its own.
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8}) Choisir(vue, i);
    vue->Imagette_cadre[4]->setVisible(false);
    // An older file of the same name is replaced.
    {
        QFile f(dossier + QStringLiteral("a.jpg"));
        f.open(QIODevice::WriteOnly);
        f.write("ancien");
    }
    // 100 for A.JPG plus 7 for the stored copy of card 4. The source of card 4, B.Tif, would have
    // made it 130, so the target is preferred to the source.
    EXPECT_EQ(Taille_Documents_Mosaique(), 107);
    // Adding up must not leave the set on another card than the one it started from.
    EXPECT_EQ(Titre_Courant(), QStringLiteral("1"));
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::No, Question(107));
        Envoyer_Mosaique_Volume(dossier);
        ASSERT_EQ(dialogues.messages().size(), 1u);
        EXPECT_EQ(dialogues.messages()[0].buttons, platform::forms::Buttons::YesNo);
        // The second button, No, is the default, so pressing Enter without reading copies nothing.
        EXPECT_EQ(dialogues.messages()[0].defaultButton, 2);
    }
    // After No the older file is still there; the run with Yes below replaces it.
    EXPECT_EQ(Lire(dossier + QStringLiteral("a.jpg")), QByteArray("ancien"));
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Yes, Question(107));
        Envoyer_Mosaique_Volume(dossier);
    }
    EXPECT_EQ(Envoyes(), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("stockee.png")}));
    EXPECT_EQ(Lire(dossier + QStringLiteral("a.jpg")), Lire(a));
    EXPECT_EQ(Titre_Courant(), QStringLiteral("1"));

    // Nothing selected: 0 bytes, nothing copied.
    vue->Deselectionner_Tout();
    EXPECT_EQ(Taille_Documents_Mosaique(), 0);
}

TEST_F(ExportDiskTest, AFullDiskAsksAndCancelLeavesNoPartialFileAndTheSetInPlace) {
    const QString a = Doc(QStringLiteral("Meme.jpg"), 40);
    // Doc does not create folders, so this one is made first. The two files differ only by folder
    // and case, and both are sent as "meme.jpg".
    QDir().mkpath(folders.path(QStringLiteral("docs/autre")));
    const QString b2 = Doc(QStringLiteral("autre/MEME.JPG"), 60);
    const QString c = Doc(QStringLiteral("Trois.jpg"), 5);
    Cartes({{a, {}}, {b2, {}}, {c, {}}});
    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    for (int i : {0, 1, 2}) Choisir(vue, i);
    // Two documents of one name: the second replaces the first.
    {
        ScriptedDialogs dialogues;
        // 40 + 60 + 5: the total counts both documents of the same name, even though only one file
        // of 60 bytes remains.
        dialogues.expectMessage(Answer::Yes, Question(105));
        Envoyer_Mosaique_Volume(dossier);
    }
    EXPECT_EQ(Envoyes(), (QStringList{QStringLiteral("meme.jpg"), QStringLiteral("trois.jpg")}));
    EXPECT_EQ(Lire(dossier + QStringLiteral("meme.jpg")), Lire(b2));
    // Removed so that the first run below starts from an empty folder.
    QFile::remove(dossier + QStringLiteral("meme.jpg"));
    QFile::remove(dossier + QStringLiteral("trois.jpg"));

    // The disk fills on the second file: OK retries it, Cancel ends.
    for (const Answer reponse : {Answer::Ok, Answer::Cancel}) {
        // Starts again at 0 for each answer. The failure strikes only once per run, so the retry
        // after OK succeeds; without this limit the retry would fail again and bring a box that is
        // not queued.
        int pannes = 0;
        Injecter_Panne_Copie([&](Phase_Copie phase, const QString& source, const QString&) {
            if (phase != Phase_Copie::Ecriture || source != b2 || pannes > 0) return 0;
            ++pannes;
            return ENOSPC;
        });
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Yes, Question(105));
        dialogues.expectMessage(reponse, Texte_Langue(QStringLiteral("EXPDISK"), 2));
        Envoyer_Mosaique_Volume(dossier);
        if (reponse == Answer::Ok) {
            EXPECT_EQ(Lire(dossier + QStringLiteral("meme.jpg")), Lire(b2));
            EXPECT_EQ(Envoyes(),
                      (QStringList{QStringLiteral("meme.jpg"), QStringLiteral("trois.jpg")}));
            // Only trois.jpg is removed. meme.jpg keeps the bytes of b2, so finding those of a
            // after the Cancel run proves that the first copy was made and that the failed second
            // one did not replace it.
            QFile::remove(dossier + QStringLiteral("trois.jpg"));
        } else {
            // The first copy stays; the failed one left nothing; the third never ran.
            EXPECT_EQ(Lire(dossier + QStringLiteral("meme.jpg")), Lire(a));
            EXPECT_EQ(Envoyes(), QStringList{QStringLiteral("meme.jpg")});
        }
        // Whether the copy was completed or given up, the set is back on the card it started from.
        EXPECT_EQ(Titre_Courant(), QStringLiteral("1"));
    }
}

TEST_F(ExportDiskTest, CardViewSendsTheShownDocumentAndTheSecondCardsFirst) {
    const QString a = Doc(QStringLiteral("a.jpg"), 11);
    const QString a2 = Doc(QStringLiteral("A2.doc"), 22);
    const QString b = Doc(QStringLiteral("b.jpg"), 33);
    const QString c = Doc(QStringLiteral("c.jpg"), 44);
    // The second document of card 1 has a source but no target, and Document_Courant = 1 makes it
    // the one shown. a.jpg with its 11 bytes must therefore be neither counted nor sent.
    Cartes({{a, {}, 0, {{{}, a2, QStringLiteral("~1"), {}}}}, {b, {}}, {c, {}}});
    // No view is opened in this test; the selection and the view globals are set by hand instead.
    Rs_Selection = Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"),
                                               db::RecordsetType::Dynaset);
    Nb_Selection = 3;
    Document_Courant = 1;
    // type picks entry 1 or 2 of Vue_Chargee, double_ the second pane, and nombre is the number of
    // cards in the selection. The first row meets all conditions and gets 22 + 33 = 55. Each other
    // row drops one of them, so b.jpg is not sent and 22 remains.
    const struct {
        bool type, double_;
        int nombre;
        qint64 total;
        QStringList envoyes;
    } cas[] = {
        {true, true, 3, 55, {QStringLiteral("a2.doc"), QStringLiteral("b.jpg")}},
        {false, true, 3, 22, {QStringLiteral("a2.doc")}},
        {true, false, 3, 22, {QStringLiteral("a2.doc")}},
        {true, true, 1, 22, {QStringLiteral("a2.doc")}},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(testing::Message() << k.type << k.double_ << k.nombre);
        // Files sent by the previous case would otherwise be listed with those of this one.
        for (const QString& f : Envoyes()) QFile::remove(dossier + f);
        Vue_Chargee = {};
        Vue_Chargee[k.type ? 1 : 2] = true;
        Fiche_Double = k.double_;
        Nb_Selection = k.nombre;
        Rs_Selection.moveFirst();
        EXPECT_EQ(Taille_Documents_Fiche(), k.total);
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Yes, Question(k.total));
        Envoyer_Fiche_Volume(dossier);
        EXPECT_EQ(Envoyes(), k.envoyes);
        // The document of the second pane belongs to card 2, so this checks that the set is put
        // back on card 1.
        EXPECT_EQ(Rs_Selection.field(QStringLiteral("Titre")).toString(), QStringLiteral("1"));
    }
    // On the last card the second pane is empty.
    Rs_Selection.moveLast();
    Vue_Chargee[1] = true;
    Fiche_Double = true;
    Nb_Selection = 3;
    Document_Courant = 0;
    // No card follows the last one, so the total is the 44 bytes of c.jpg alone. Document_Courant
    // is 0 because that is the card's only document.
    EXPECT_EQ(Taille_Documents_Fiche(), 44);
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("Titre")).toString(), QStringLiteral("3"));
}

TEST_F(ExportDiskTest, GridSendsTheSelectedRowsInTheSetsOrder) {
    const QString a = Doc(QStringLiteral("a.jpg"), 1);
    const QString b = Doc(QStringLiteral("b.jpg"), 2);
    const QString c = Doc(QStringLiteral("c.jpg"), 4);
    const QString d = Doc(QStringLiteral("d.jpg"), 8);
    // Sizes 1, 2, 4 and 8 make each sum tell which files it holds: 5 can only be a and c. The card
    // of d is selected too but left out by its level 2.
    Cartes({{a, {}}, {b, {}}, {c, {}}, {d, {}, 2}});
    Type_Vue = 3;
    Charger_Vue(1);
    auto* grille = dynamic_cast<VGrille*>(Forme_Vue(3));
    ASSERT_NE(grille, nullptr);
    // Rows are given out of order, so that the order of selection differs from the order of the
    // set.
    grille->Ajouter_Selection({2, 3, 0});
    db::Recordset& rs = grille->Data1->Ensemble();
    // The current row is card 2, which is not selected, so a position that was not restored would
    // show in the title.
    grille->Data1->Aller(1);
    EXPECT_EQ(Taille_Documents_Liste(), 5);
    // The copy of the first file fails on a read-only medium; Cancel ends.
    Injecter_Panne_Copie([&](Phase_Copie phase, const QString& source, const QString&) {
        // Creating the target of c fails. A read-only medium brings another box than a full disk
        // does: SELECTIO 12 and not EXPDISK 2.
        return phase == Phase_Copie::Creation_Cible && source == c ? EROFS : 0;
    });
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Yes, Question(5));
        dialogues.expectMessage(Answer::Cancel, Texte_Langue(QStringLiteral("SELECTIO"), 12));
        Envoyer_Liste_Volume(dossier);
    }
    // a.jpg was sent before the failure at c.jpg, which proves the order of the set. In the order
    // of selection, row 2 before row 0, the folder would be empty.
    EXPECT_EQ(Envoyes(), QStringList{QStringLiteral("a.jpg")});
    EXPECT_EQ(rs.field(QStringLiteral("Titre")).toString(), QStringLiteral("2"));
    Injecter_Panne_Copie({});
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Yes, Question(5));
        Envoyer_Liste_Volume(dossier);
    }
    // With the hook removed the same command goes through, and a.jpg from the first attempt does
    // not get in its way.
    EXPECT_EQ(Envoyes(), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("c.jpg")}));
    EXPECT_EQ(rs.field(QStringLiteral("Titre")).toString(), QStringLiteral("2"));
}

TEST_F(ExportDiskTest, TheMenuCommandAsksTheFolderThenSends) {
    Orvantel principale;
    const QString a = Doc(QStringLiteral("Un.JPG"), 3);
    Cartes({{a, {}}});
    FicheMosaique* vue = Ouvrir_Vue(2);
    ASSERT_NE(vue, nullptr);
    Choisir(vue, 0);
    // The test folder stands as the only volume, and Dossier_Echange gives the dialog the folder
    // that OK accepts.
    platform::system::setVolumesProbe([this] { return QStringList{folders.root()}; });
    Dossier_Echange = dossier;
    // Enabled by the menu rules when a view shows cards.
    principale.MED_DISQUETTE->setEnabled(true);
    {
        ScriptedDialogs dialogues;
        dialogues.expectModal([](QWidget* w) {
            auto* choix = dynamic_cast<ExportImportCatalogue*>(w);
            ASSERT_NE(choix, nullptr);
            // The dialog class is the one the catalogue export uses as well; mode 3 is the one
            // expected when documents are sent.
            EXPECT_EQ(Mode_Choix_Dossier, 3);
            choix->Bouton_Annuler->click();
        });
        // No question is queued, so cancelling the folder choice must end the command before the
        // total is shown.
        principale.MED_DISQUETTE->trigger();
    }
    EXPECT_TRUE(Envoyes().isEmpty());
    {
        ScriptedDialogs dialogues;
        dialogues.expectModal(
            [](QWidget* w) { static_cast<ExportImportCatalogue*>(w)->Bouton_OK->click(); });
        dialogues.expectMessage(Answer::Yes, Question(3));
        principale.MED_DISQUETTE->trigger();
    }
    // The probe refers to this fixture and TearDown in this class does not clear it, so it is
    // removed here.
    platform::system::setVolumesProbe({});
    EXPECT_EQ(Envoyes(), QStringList{QStringLiteral("un.jpg")});
}

// The name is what follows the last slash or backslash, in lower case, so a path with either
// separator gives its file name. A last part of "." or ".." gives an empty name, as does a path
// that ends in a separator. Card 9 of the mosaic test has such a path, "/docs/..", and nothing is
// sent for it.
TEST(NomCopieVolume, LastPartLowerCasedAndNeverOutsideTheFolder) {
    const struct {
        const char* chemin;
        const char* nom;
    } cas[] = {{"/a/B/Photo.JPG", "photo.jpg"},
               {"C:\\Docs\\Lettre.DOC", "lettre.doc"},
               {"Seul.Txt", "seul.txt"},
               {"/a/..", ""},
               {"/a/.", ""},
               {"..\\", ""},
               {"", ""},
               {"/a/b/", ""}};
    for (const auto& c : cas) {
        EXPECT_EQ(Nom_Copie_Volume(QString::fromUtf8(c.chemin)), QString::fromUtf8(c.nom))
            << c.chemin;
    }
}

}  // namespace
