/*
 * Checks renaming the file of the current document, on disk and in the cards of both catalogues
 * that refer to it. A case fills the tables and the folder with cartes, makes a card current with
 * courante, queues the dialog answers, then calls Renommer_Fichier_Courant and reads the results
 * with documents. The order matters, because courante loads the globals Rs_Selection and
 * Documents_Fiche from rows that must already be there. File contents are compared as well, to
 * prove which file ended up under which name.
 */
#include <sqlite3.h>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/langue.h"
#include "core/registre.h"
#include "core/tests/cartes_fixture.h"
#include "documents/liste_documents.h"
#include "mainwindow/nouveau_nom.h"
#include "mainwindow/renommer_fichier.h"
#include "mainwindow/tests/session_fixture.h"
#include "views/vue.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;
using Docs = std::vector<std::pair<QString, QString>>;  // {stored copy, source}

// Catalogues "A" and "B" with no card; the cards of each case are added,
// the first card of "A" is the current one.
class RenommerFichierTest : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        demarrer();
        // Both catalogues start empty, since cartes adds the rows itself with numbers the tests
        // rely on.
        for (const char* nom : {"A", "B"}) creerCatalogue(QString::fromLatin1(nom), 0);
        QDir().mkpath(dossier());
    }
    void TearDown() override {
        // The selection is a global recordset on the test's database, so it is closed before the
        // base class takes the session down.
        Rs_Selection.close();
        Reinitialiser_Documents();
        SessionTest::TearDown();
    }

    QString dossier() const { return folders.path(QStringLiteral("images")); }
    QString chemin(const QString& nom) const { return dossier() + QLatin1Char('/') + nom; }
    QString y() const { return chemin(QStringLiteral("y.jpg")); }

    // Empties the catalogues and the folder, then adds the cards.
    void cartes(const std::vector<std::pair<QString, Docs>>& liste) {
        // The selection may still be open on "A" from an earlier case, so it is closed before the
        // rows under it are deleted.
        Rs_Selection.close();
        for (const char* nom : {"A", "B"})
            Base_Courante.execute(QStringLiteral("delete from [%1]").arg(QLatin1String(nom)));
        QDir(dossier()).removeRecursively();
        QDir().mkpath(dossier());
        // The number runs on across the catalogues: cards added to "A", "B" and "B" get 1, 2 and
        // 3. A number therefore names one card, whichever table holds it.
        int cpt = 0;
        for (const auto& [table, docs] : liste) {
            ASSERT_TRUE(cartes_test::Ajouter_Carte(table, ++cpt, false, docs, {}));
            for (const auto& [cible, source] : docs) {
                // Several cards may name the same path, so a file already there is left alone. An
                // empty path means that the document has no copy or no source.
                for (const QString& f : {cible, source})
                    if (!f.isEmpty() && !QFile::exists(f)) cartes_test::Ecrire_Fichier(f);
            }
        }
    }

    // The first card of "A" made current on document `document`.
    void courante(int document) {
        Catalogue_Courant = QStringLiteral("A");
        Rs_Selection =
            Base_Courante.openRecordset(QStringLiteral("select * from [A] order by [stock$cpt]"));
        Rs_Selection.moveFirst();
        // Lire_Documents also returns a current index, which is dropped here: the case chooses its
        // own document.
        int courant = 0;
        Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, courant);
        Document_Courant = document;
    }

    // The documents of card `cpt`, stored copy and source of each.
    Docs documents(int cpt) {
        // Both tables are searched because the caller knows only the number. As numbers do not
        // repeat across them, at most one row comes back.
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [A] where [stock$cpt] = %1 union all "
                           "select * from [B] where [stock$cpt] = %1")
                .arg(cpt),
            db::RecordsetType::Snapshot);
        Liste_Documents liste;
        int nombre = 0;
        int courant = 0;
        Lire_Documents(rs, liste, nombre, courant);
        Docs d;
        for (int i = 0; i < nombre; ++i) d.push_back({liste[i].Cible, liste[i].Source});
        return d;
    }

    // Queues the answer to the name dialog. The text is the bare name, such as "neuf" for x.jpg;
    // the extension comes from the old file.
    void nom(ScriptedDialogs& dialogues, const QString& texte) {
        dialogues.expectModal([texte](QWidget* w) {
            auto* d = dynamic_cast<NouveauNom*>(w);
            ASSERT_NE(d, nullptr);
            d->TNomFichier->setText(texte);
            d->Bouton_ok->click();
        });
    }
};

TEST(RenommerFichier, PathsStepsAndKinds) {
    // The folder and the extension are kept as written, including accents and letter case. A dot
    // in a folder name does not start an extension, so "/d.x/sans" becomes "/d.x/b", and an empty
    // name gives an empty path.
    EXPECT_EQ(Chemin_Renomme(QStringLiteral("/Photos/Été/IMG.Jpeg"), QStringLiteral("plage")),
              QStringLiteral("/Photos/Été/plage.Jpeg"));
    EXPECT_EQ(Chemin_Renomme(QStringLiteral("img.jpg"), QStringLiteral("b")),
              QStringLiteral("b.jpg"));
    EXPECT_EQ(Chemin_Renomme(QStringLiteral("/img.jpg"), QStringLiteral("b")),
              QStringLiteral("/b.jpg"));
    EXPECT_EQ(Chemin_Renomme(QStringLiteral("/d.x/sans"), QStringLiteral("b")),
              QStringLiteral("/d.x/b"));
    EXPECT_EQ(Chemin_Renomme(QStringLiteral("/d/a.jpg"), QString()), QString());
    // The step is 100 divided by the number of tables, rounded to the nearest: 6 gives 16.67, so
    // 17. The halves here go to the even number, 12.5 to 12 and 2.5 to 2, and 0 tables give 0
    // rather than a division by zero.
    const std::pair<int, int> pas[] = {{1, 100}, {3, 33}, {6, 17}, {8, 12}, {40, 2}, {0, 0}};
    for (const auto& [tables, attendu] : pas) EXPECT_EQ(Pas_Progression(tables), attendu) << tables;
}

TEST_F(RenommerFichierTest, TheCasesOfARename) {
    const QString x = chemin(QStringLiteral("x.jpg"));
    const QString n = chemin(QStringLiteral("neuf.jpg"));
    const QString s = chemin(QStringLiteral("source.jpg"));
    const QString y = chemin(QStringLiteral("y.jpg"));
    const QString q = chemin(QStringLiteral("l'été.jpg"));
    const QString qn = chemin(QStringLiteral("l'automne.jpg"));
    // One row of the table below. The cards are numbered from 1 in the order given, and
    // attendus[i] belongs to card i + 1. An empty `ancien` means that no file should disappear,
    // with `nouveau` then naming the file that must still be there unchanged.
    struct Cas {
        const char* nom;
        std::vector<std::pair<QString, Docs>> cartes;
        int document;
        std::function<void(ScriptedDialogs&)> dialogues;
        QString ancien, nouveau;     // the file expected gone and the one expected there
        std::vector<Docs> attendus;  // every card's documents afterwards
    };
    // The cases also fix which file is meant: document 0 renames its stored copy and leaves its
    // source, while document 1 renames its source and leaves its copy. When the path appears only
    // further down another card's list, no question is asked, yet both its copy and its source
    // entries are updated.
    const std::vector<Cas> cas = {
        {"named by the current card only",
         {{"A", {{x, {}}}}, {"B", {{y, {}}}}},
         0,
         [&](ScriptedDialogs& d) { nom(d, QStringLiteral("neuf")); },
         x,
         n,
         {{{n, {}}}, {{y, {}}}}},
        {"another catalogue's card, Yes",
         {{"A", {{x, {}}}}, {"B", {{{}, x}}}},
         0,
         [&](ScriptedDialogs& d) {
             // The question about other cards comes before the new name is asked. Only its text up
             // to the first # is compared.
             d.expectMessage(Answer::Yes,
                             Texte_Langue(QStringLiteral("NEWNAME"), 5).section(u'#', 0, 0));
             nom(d, QStringLiteral("neuf"));
         },
         x,
         n,
         {{{n, {}}}, {{{}, n}}}},
        {"another catalogue's card, No",
         {{"A", {{x, {}}}}, {"B", {{{}, x}}}},
         0,
         [&](ScriptedDialogs& d) {
             // No still renames the file, but the other card keeps the old path, which no longer
             // exists on disk.
             d.expectMessage(Answer::No);
             nom(d, QStringLiteral("neuf"));
         },
         x,
         n,
         {{{n, {}}}, {{{}, x}}}},
        {"another catalogue's card, Cancel",
         {{"A", {{x, {}}}}, {"B", {{{}, x}}}},
         0,
         [&](ScriptedDialogs& d) { d.expectMessage(Answer::Cancel); },
         {},
         x,
         {{{x, {}}}, {{{}, x}}}},
        {"only inside another card's list",
         {{"A", {{x, {}}}}, {"B", {{y, {}}, {{}, x}, {x, {}}}}},
         0,
         [&](ScriptedDialogs& d) { nom(d, QStringLiteral("neuf")); },
         x,
         n,
         {{{n, {}}}, {{y, {}}, {{}, n}, {n, {}}}}},
        {"the same name in other letters",
         {{"A", {{x, {}}}}},
         0,
         [&](ScriptedDialogs& d) { nom(d, QStringLiteral("X")); },
         {},
         x,
         {{{x, {}}}}},
        {"an existing name, No",
         {{"A", {{x, {}}}}, {"B", {{n, {}}}}},
         0,
         [&](ScriptedDialogs& d) {
             // The existing file is noticed after the name has been typed, so the message follows
             // the dialog here. No leaves both files and both cards as they were.
             nom(d, QStringLiteral("neuf"));
             d.expectMessage(Answer::No,
                             Texte_Langue(QStringLiteral("NEWNAME"), 6).section(u'#', 0, 0));
         },
         {},
         x,
         {{{x, {}}}, {{n, {}}}}},
        {"an existing name, Yes",
         {{"A", {{x, {}}}}, {"B", {{n, {}}}}},
         0,
         [&](ScriptedDialogs& d) {
             nom(d, QStringLiteral("neuf"));
             // Yes lets x.jpg take the place of neuf.jpg. The card of "B" that already named
             // neuf.jpg keeps its path and now finds the contents of x.jpg there.
             d.expectMessage(Answer::Yes);
         },
         x,
         n,
         {{{n, {}}}, {{n, {}}}}},
        {"an apostrophe",
         {{"A", {{q, {}}}}, {"B", {{{}, q}}}},
         0,
         [&](ScriptedDialogs& d) {
             // An apostrophe would end a quoted SQL text early, so this case has one in both the
             // old and the new name.
             d.expectMessage(Answer::Yes);
             nom(d, QStringLiteral("l'automne"));
         },
         q,
         qn,
         {{{qn, {}}}, {{{}, qn}}}},
        {"document 0 with a copy and a source",
         {{"A", {{x, s}, {{}, y}}}},
         0,
         [&](ScriptedDialogs& d) { nom(d, QStringLiteral("neuf")); },
         x,
         n,
         {{{n, s}, {{}, y}}}},
        {"document 1 renames its source",
         {{"A", {{x, s}, {n, y}}}},
         1,
         [&](ScriptedDialogs& d) { nom(d, QStringLiteral("autre")); },
         y,
         chemin(QStringLiteral("autre.jpg")),
         {{{x, s}, {n, chemin(QStringLiteral("autre.jpg"))}}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        cartes(c.cartes);
        courante(c.document);
        // The contents are read before the rename, from the file that is about to move or, when
        // none should, from the one that must stay.
        const QByteArray contenu = cartes_test::Contenu(c.ancien.isEmpty() ? c.nouveau : c.ancien);
        {
            ScriptedDialogs dialogues;
            c.dialogues(dialogues);
            Renommer_Fichier_Courant(&f);
            // Nothing left pending means that each queued dialog and message really came up.
            EXPECT_FALSE(dialogues.pending());
        }
        Rs_Selection.close();
        if (!c.ancien.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.ancien));
        }
        EXPECT_EQ(cartes_test::Contenu(c.nouveau), contenu);
        for (size_t i = 0; i < c.attendus.size(); ++i)
            EXPECT_EQ(documents(static_cast<int>(i) + 1), c.attendus[i]) << "card " << i + 1;
    }
}

TEST_F(RenommerFichierTest, NothingToRenameAsksNothing) {
    const QString x = chemin(QStringLiteral("x.jpg"));
    // The card has a source and an empty stored copy, which the update below turns into Null.
    cartes({{"A", {{{}, x}}}});
    // A source with a stored copy that is Null: document 0 has nothing.
    Base_Courante.execute(QStringLiteral("update [A] set [stock$Cible] = null"));
    courante(0);
    ScriptedDialogs dialogues;
    Renommer_Fichier_Courant(&f);
    // No answer is queued, and the rename must return without having shown a message.
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_TRUE(QFile::exists(x));
    // Nor does a click while the model-based card is not the active view.
    Base_Courante.execute(QStringLiteral("update [A] set [stock$Cible] = ''"));
    // The card is read again so that Documents_Fiche holds the empty stored copy instead of the
    // Null loaded before.
    courante(0);
    QLabel* panneau = f.Panneau(QStringLiteral("fichier"));
    // The panel shows the file name as if the card were in view, so the click has a name to act on
    // and must still do nothing.
    panneau->setText(QStringLiteral("x.jpg"));
    f.StatusBarre_PanelClick(panneau);
    EXPECT_TRUE(QFile::exists(x));
}

// One card that cannot be written leaves the file and every reference as
// they were; a file named in other letters is another file.
TEST_F(RenommerFichierTest, AFailedRewriteUndoesTheRenameAndCaseIsKeptApart) {
    // The two names differ only in case, so the test needs a file system that keeps them as
    // separate files.
    const QString grand = chemin(QStringLiteral("A.jpg"));
    const QString petit = chemin(QStringLiteral("a.jpg"));
    cartes({{"A", {{grand, {}}}}, {"B", {{petit, {}}}}, {"B", {{y(), {}}, {grand, {}}}}});
    // The trigger refuses updates to card 3 alone, the one that names A.jpg second in its list.
    // Card 1 names the file too and can be written, so the failure leaves a rewrite that could be
    // half done.
    ASSERT_EQ(sqlite3_exec(Base_Courante.handle(),
                           "create trigger refus before update on \"B\" when old.[stock$cpt] = 3 "
                           "begin select raise(abort, 'verrou'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    courante(0);
    {
        ScriptedDialogs dialogues;
        nom(dialogues, QStringLiteral("neuf"));
        // After the name, a single message tells of the failure.
        dialogues.expectMessage(Answer::Ok);
        Renommer_Fichier_Courant(&f);
        EXPECT_FALSE(dialogues.pending());
    }
    Rs_Selection.close();
    EXPECT_TRUE(QFile::exists(grand));
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("neuf.jpg"))));
    // Card 1 could be written, so finding its old path again shows that the references are changed
    // all together or not at all.
    EXPECT_EQ(documents(1), (Docs{{grand, {}}}));
    EXPECT_EQ(documents(3), (Docs{{y(), {}}, {grand, {}}}));

    // Without the trigger the same rename goes through, which shows that the refused write was
    // what stopped it.
    ASSERT_EQ(sqlite3_exec(Base_Courante.handle(), "drop trigger refus", nullptr, nullptr, nullptr),
              SQLITE_OK);
    courante(0);
    {
        ScriptedDialogs dialogues;
        nom(dialogues, QStringLiteral("neuf"));
        Renommer_Fichier_Courant(&f);
        EXPECT_FALSE(dialogues.pending());
    }
    Rs_Selection.close();
    const QString neuf = chemin(QStringLiteral("neuf.jpg"));
    EXPECT_EQ(documents(1), (Docs{{neuf, {}}}));
    // Card 2 names a.jpg and keeps it, although a comparison that ignored case would have taken it
    // for A.jpg.
    EXPECT_EQ(documents(2), (Docs{{petit, {}}}));
    EXPECT_EQ(documents(3), (Docs{{y(), {}}, {neuf, {}}}));
    EXPECT_TRUE(QFile::exists(petit));
    // The helper writes a file's own path as its contents, so neuf.jpg must hold the path of
    // A.jpg, the file that was moved.
    EXPECT_EQ(cartes_test::Contenu(neuf), grand.toUtf8());
}

}  // namespace
