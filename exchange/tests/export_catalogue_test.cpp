/*
 * Exports a small catalogue through Exporter_Catalogue with scripted dialogs, then opens the
 * resulting export.mdb and its folder to compare rows, file names and bytes. The fixture builds
 * the catalogue, its registry row and the document files; Carte adds cards and Exporter runs one
 * export. The long test is a single sequence: each export starts from the folder that the previous
 * one left, so its steps cannot be reordered. The volumes probe, the copy failure hook and the
 * exchange folder are global state, which TearDown resets.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "core/demarrage.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "exchange/copie_fichier.h"
#include "exchange/echange.h"
#include "exchange/export_catalogue.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/tests/echange_outils.h"
#include "platform/system/volumes.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace db = platform::db;
using db::Value;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

namespace {

using echange_test::Lire;
using echange_test::Texte;

// The catalogue "Photos" with cards whose documents lie in "docs/", exported
// to "export/".
class ExportTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1}});
        // These values are looked for again after the export: path and sort order must survive,
        // the description gains a suffix, and 'chef' and 'secret' must come out blank.
        Base_Courante.execute(QStringLiteral(
            "insert into [20vetrask] ([NomCatalogue], [CheminStockageImages], [Tri], "
            "[Description], [Administrateur], [Password]) values ('Photos', 'Photos', 'tri', "
            "'Mes photos', 'chef', 'secret')"));
        Nom_Utilisateur = QStringLiteral("Lou");
        for (const char* d : {"docs/a", "docs/b", "docs/src", "export"}) {
            QDir().mkpath(folders.path(QString::fromLatin1(d)));
        }
        dossier = folders.path(QStringLiteral("export/"));
        // The test folder is presented as the only volume, so the result does not depend on the
        // drives of the machine. The lambda keeps this, so TearDown has to replace it before the
        // fixture dies.
        platform::system::setVolumesProbe([this] { return QStringList{folders.root()}; });
        Catalogue_Echange = QStringLiteral("Photos");
    }
    void TearDown() override {
        Injecter_Panne_Copie({});
        platform::system::setVolumesProbe({});
        Dossier_Echange.clear();
        CartesTest::TearDown();
    }

    // Writes contenu below the test folder and returns the full path, the form in which the cards
    // store documents. The parent folder must already exist, since opening a file does not create
    // it.
    QString Doc(const char* nom, const QByteArray& contenu) {
        const QString chemin = folders.path(QString::fromLatin1(nom));
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(contenu);
        return chemin;
    }

    // The first document goes into the card's own columns and the whole list, first one included,
    // into stock$Extra. For an empty list a blank Document_Fiche takes its place, so front() is
    // not called on an empty list.
    void Carte(const char* titre, const Liste_Documents& docs, int niveau = 0,
               const QString& musique = {}) {
        const int n = static_cast<int>(docs.size());
        const Document_Fiche premier = n > 0 ? docs.front() : Document_Fiche{};
        Ajouter_Fiche({{QStringLiteral("Titre"), QString::fromLatin1(titre)},
                       {QStringLiteral("stock$Cible"), premier.Cible},
                       {QStringLiteral("stock$Source"), premier.Source},
                       {QStringLiteral("stock$Label"), premier.Label},
                       {QStringLiteral("stock$Extra"), Value::memo(Texte_Extra(docs, n))},
                       {QStringLiteral("stock$Musique"), musique},
                       {QStringLiteral("stock$imagette"), QStringLiteral("/imagettes/x.jpg")},
                       {QStringLiteral("stock$Protection"), niveau}});
    }

    // One export through the command, the folder chosen and the first
    // question answered; further boxes as given.
    void Exporter(Answer musique, const std::vector<std::pair<Answer, QString>>& suite = {}) {
        // The dialog starts from this folder, so clicking OK without choosing anything accepts it.
        // Boxes are queued in the order they must appear: folder dialog, sound question, then
        // suite.
        Dossier_Echange = dossier;
        ScriptedDialogs dialogues;
        dialogues.expectModal(
            [](QWidget* w) { static_cast<ExportImportCatalogue*>(w)->Bouton_OK->click(); });
        dialogues.expectMessage(musique, Texte("EXIMCATA", 18));
        for (const auto& [r, t] : suite) dialogues.expectMessage(r, t);
        Exporter_Catalogue(nullptr);
    }

    // Hidden files are listed too, so a leftover temporary copy changes the result. Sorting by
    // name makes the lists of two runs comparable.
    QStringList Fichiers() const {
        return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                       QDir::Name);
    }

    QString dossier;
};

TEST_F(ExportTest, ExportFolderReadBackRowByRowAndFileByFile) {
    const QString a = Doc("docs/a/Photo.jpg", "AAAA");
    const QString b = Doc("docs/b/PHOTO.JPG", "BBBB");
    const QString vue = Doc("docs/src/Vue d'été.png", "VVVV");
    const QString son = Doc("docs/Son.wav", "SSSS");
    const QString secret = Doc("docs/secret.jpg", "XXXX");
    // Cards 1 and 2 have documents whose names differ only by case, and the second document of
    // card 2 has no file at its target, so its source vue must be used. Card 3 (level 2) keeps its
    // row but loses documents, sound and thumbnail; card 4 (level 3) is left out altogether.
    Carte("1",
          {{a, QStringLiteral("/ailleurs/a.jpg"), QStringLiteral("CLE"), QStringLiteral("c1")}}, 0,
          son);
    Carte("2", {{b, {}, {}, {}},
                {folders.path(QStringLiteral("docs/absent.png")), vue, QStringLiteral("~3"),
                 QStringLiteral("c2")}});
    Carte("3", {{secret, {}, {}, {}}}, 2, son);
    Carte("4", {{secret, {}, {}, {}}}, 3);
    Carte("5", {});

    // The extra box must show 2, the number of cards here with a protection level above 0 (3 and
    // 4).
    Exporter(Answer::Yes, {{Answer::Ok, QStringLiteral("2")}});
    EXPECT_FALSE(Abandon_Echange);
    const QStringList fichiers = Fichiers();
    // The five are the database, two photos, the view and one sound. docs/secret.jpg belongs only
    // to cards 3 and 4, so it must not add a sixth.
    ASSERT_EQ(fichiers.size(), 5) << fichiers.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(fichiers.contains(QStringLiteral("export.mdb")));
    EXPECT_TRUE(fichiers.contains(QStringLiteral("photo.JPG")));
    // The exported name has a lower-case stem, an upper-case extension and no spaces, apostrophes
    // or accented letters: "Vue d'été.png" becomes "vuedt.PNG".
    EXPECT_TRUE(fichiers.contains(QStringLiteral("vuedt.PNG")));
    EXPECT_TRUE(fichiers.contains(QStringLiteral("son.WAV")));

    db::Database e = db::Database::open(dossier + QStringLiteral("export.mdb"));
    QStringList tables;
    // System tables are left out by their attribute bit and the names are sorted, so the
    // comparison does not depend on the order of tableDefs.
    for (const auto& t : e.tableDefs()) {
        if ((t.attributes & db::kSystemObject) == 0) tables << t.name;
    }
    tables.sort();
    EXPECT_EQ(tables, (QStringList{QStringLiteral("20vetrask"), QStringLiteral("export")}));
    {
        db::Recordset r = e.openRecordset(QStringLiteral("select * from [20vetrask]"));
        EXPECT_EQ(r.field(QStringLiteral("NomCatalogue")).toString(), QStringLiteral("export"));
        EXPECT_EQ(r.field(QStringLiteral("CheminStockageImages")).toString(),
                  QStringLiteral("Photos"));
        EXPECT_EQ(r.field(QStringLiteral("Tri")).toString(), QStringLiteral("tri"));
        EXPECT_EQ(r.field(QStringLiteral("Description")).toString(),
                  QStringLiteral("Mes photos * ") + Texte("EXIMCATA", 40) + QStringLiteral(" Lou"));
        EXPECT_EQ(r.field(QStringLiteral("Administrateur")).toString(), QString());
        EXPECT_EQ(r.field(QStringLiteral("Password")).toString(), QString());
    }
    db::Recordset r = e.openRecordset(QStringLiteral("select * from [export]"));
    struct Attendu {
        const char* titre;
        QStringList cibles;
        QString musique;
        bool imagette;
    };
    QString deuxieme;  // the second "photo" took a unique name
    // The other JPG has a lower-case stem and startsWith respects case by default, so a capital D
    // picks out the second photo.
    for (const QString& f : fichiers) {
        if (f.startsWith(QLatin1Char('D')) && f.endsWith(QStringLiteral(".JPG"))) deuxieme = f;
    }
    ASSERT_FALSE(deuxieme.isEmpty());
    EXPECT_EQ(Lire(dossier + deuxieme), QByteArray("BBBB"));
    EXPECT_EQ(Lire(dossier + QStringLiteral("photo.JPG")), QByteArray("AAAA"));
    // Title 4 is absent on purpose. Rows are compared in table order, and the eof check after the
    // loop proves that no further row follows.
    const std::vector<Attendu> attendus = {
        {"1", {QStringLiteral("photo.JPG")}, QStringLiteral("son.WAV"), true},
        {"2", {deuxieme, QStringLiteral("vuedt.PNG")}, QString(), true},
        {"3", {}, QString(), false},
        {"5", {}, QString(), true}};
    for (const Attendu& att : attendus) {
        ASSERT_FALSE(r.eof());
        SCOPED_TRACE(att.titre);
        EXPECT_EQ(r.field(QStringLiteral("Titre")).toString(), QString::fromLatin1(att.titre));
        Liste_Documents liste;
        int n = 0, c = 0;
        Lire_Documents(r, liste, n, c);
        QStringList cibles;
        for (int i = 0; i < n; ++i) {
            // Blank entries are not counted, so a card without documents gives an empty list
            // whether Lire_Documents reports none or one blank document.
            if (!liste[i].Cible.isEmpty() || !liste[i].Source.isEmpty()) cibles << liste[i].Cible;
            // Source and label come back blank although card 1 went in with "/ailleurs/a.jpg" and
            // "CLE"; only the copied file's name remains, in Cible.
            EXPECT_TRUE(liste[i].Source.isEmpty());
            EXPECT_TRUE(liste[i].Label.isEmpty());
        }
        EXPECT_EQ(cibles, att.cibles);
        EXPECT_EQ(r.field(QStringLiteral("stock$Musique")).toString(), att.musique);
        EXPECT_EQ(r.field(QStringLiteral("stock$imagette")).toString().isEmpty(), !att.imagette);
        if (att.titre[0] == '2') {
            EXPECT_EQ(liste[1].Commentaire, QStringLiteral("c2"));
        }
        r.moveNext();
    }
    EXPECT_TRUE(r.eof());
    // Both are closed before the next run, which replaces this very file.
    r.close();
    e.close();

    // Again without sounds, as after a run that was killed: the database is
    // replaced and the earlier copies are taken again, no numbered twins;
    // a temporary file that a killed copy left goes, another hidden file stays.
    const auto Ecrire = [](const QString& chemin, const QByteArray& octets) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    };
    Ecrire(dossier + QStringLiteral(".photo.JPG.a1B2c3"), "AA");
    Ecrire(dossier + QStringLiteral(".garder"), "G");
    Exporter(Answer::No, {{Answer::Ok, QStringLiteral("2")}});
    e = db::Database::open(dossier + QStringLiteral("export.mdb"));
    QStringList musiques;
    e.readTexts(QStringLiteral("select [stock$Musique] from [export]"),
                [&](const QString& m) { musiques << m; });
    // One blank for each exported row. son.WAV from the first run stays in the folder all the
    // same, since the listing below must equal fichiers.
    EXPECT_EQ(musiques, (QStringList{QString(), QString(), QString(), QString()}));
    e.close();
    QStringList apres = Fichiers();
    EXPECT_TRUE(apres.removeOne(QStringLiteral(".garder")));
    EXPECT_EQ(apres, fichiers);
    QFile::remove(dossier + QStringLiteral(".garder"));
    {
        db::Database relue = db::Database::open(dossier + QStringLiteral("export.mdb"));
        QStringList cibles;
        // The name of b alone would lead to photo.JPG, which holds the bytes of a, so this checks
        // that card 2 got the right earlier copy back.
        relue.readTexts(QStringLiteral("select [stock$Cible] from [export]"),
                        [&](const QString& c) { cibles << c; });
        EXPECT_TRUE(cibles.join(QLatin1Char(' ')).contains(deuxieme));
    }
    // A document changed since is copied anew beside the earlier copy.
    Ecrire(vue, "WWWW");
    Exporter(Answer::No, {{Answer::Ok, QStringLiteral("2")}});
    // Old and new contents of vue are both four bytes long, so an equal size is not enough for a
    // copy to be reused.
    EXPECT_EQ(Fichiers().size(), fichiers.size() + 1);
    // Kept for the two runs below, which must leave the database untouched.
    const QByteArray avant = Lire(dossier + QStringLiteral("export.mdb"));
    // Changed again so that no earlier copy fits and the export has to write vue, the step at
    // which the failure is injected.
    Ecrire(vue, "ZZZZ");

    // A full disk stops the export: EXIMCATA 1 then 2, and the earlier export
    // stays whole.
    Injecter_Panne_Copie([&](Phase_Copie phase, const QString& source, const QString&) {
        // Returning 0 lets a copy step go on, an errno value makes it fail. The lambda refers to
        // the local vue, so it has to be removed before the test ends.
        return phase == Phase_Copie::Ecriture && source == vue ? ENOSPC : 0;
    });
    // The box with the number of protected cards is not expected, as the export stops before it.
    Exporter(Answer::No, {{Answer::Ok, Texte("EXIMCATA", 1)}, {Answer::Ok, Texte("EXIMCATA", 2)}});
    EXPECT_TRUE(Abandon_Echange);
    EXPECT_EQ(Lire(dossier + QStringLiteral("export.mdb")), avant);
    for (const QString& f : Fichiers()) {
        EXPECT_FALSE(f.contains(QStringLiteral("part"))) << f.toStdString();
    }

    // Cancel at the first question: nothing written.
    Injecter_Panne_Copie({});
    const int nombre = static_cast<int>(Fichiers().size());
    // A cancelled export ends with text 2, the same box that closed the failed one.
    Exporter(Answer::Cancel, {{Answer::Ok, Texte("EXIMCATA", 2)}});
    EXPECT_EQ(Fichiers().size(), nombre);
    EXPECT_EQ(Lire(dossier + QStringLiteral("export.mdb")), avant);
}

// Without cards the export still makes the database and its structure. Exporter is given no
// further boxes, so the count of protected cards must not be shown when it is zero.
TEST_F(ExportTest, AnEmptyCatalogueWithoutProtectedCardsShowsNoMessage) {
    Exporter(Answer::No);
    EXPECT_FALSE(Abandon_Echange);
    EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("export.mdb")});
    db::Database e = db::Database::open(dossier + QStringLiteral("export.mdb"));
    // The column is checked through the table definition, because an empty table has no row to
    // read it from.
    EXPECT_NE(e.tableDef(QStringLiteral("export")).field(QStringLiteral("Titre")), nullptr);
    db::Recordset r = e.openRecordset(QStringLiteral("select count(*) from [export]"));
    EXPECT_EQ(r.field(0).toInt(), 0);
}

}  // namespace
