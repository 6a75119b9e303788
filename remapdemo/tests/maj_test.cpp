/*
 * Tests the relocation at three levels: the extraction of file names, the rewriting of a small
 * database, and the built program run on a copy of the demonstration catalogue. The RemapdemoBase
 * tests write their cards with Creer, call CorrigeBaseDemo, then reopen the database with Lire to
 * compare what was really stored. The last test checks that the rewritten paths lead to existing
 * files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "remapdemo/maj.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;

namespace {

TEST(RemapdemoNom, TheNameIsWhatFollowsTheLastSeparatorOfEitherSystem) {
    struct Cas {
        QString chemin, nom;
    };
    // The cases cover both kinds of slash, a drive letter with no slash, mixed separators where
    // the last one wins, a bare name, a path ending in its separator (empty name) and an empty
    // path.
    for (const Cas& c : {Cas{"C:\\ORVANTEL\\demo01.jpg", "demo01.jpg"},
                         Cas{"/opt/orvantel/Evaluati/DEMO01.JPG", "DEMO01.JPG"},
                         Cas{"d:photo.jpg", "photo.jpg"}, Cas{"a/b\\c:d.png", "d.png"},
                         Cas{"seul.bmp", "seul.bmp"}, Cas{"C:\\ORVANTEL\\", ""}, Cas{"", ""}}) {
        EXPECT_EQ(Maj::GetFileName(c.chemin), c.nom) << c.chemin.toStdString();
    }
}

// A card table with the two relocated fields and the two that must be kept.
class RemapdemoBase : public testsupport::FolderTest {
  protected:
    // In source and imagette, nullopt stands for a Null column, which is distinct from an empty
    // text. The defaults of cible and extra are the values the relocation must leave untouched.
    struct Fiche {
        std::optional<QString> source, imagette;
        QString cible = QStringLiteral("C:\\STOCK\\copie.jpg");
        QString extra = QStringLiteral("0;0;0;4;vue1");
    };

    // The final slash is needed because CorrigeBaseDemo adds no separator; the accent and the
    // space put such folder names to the test as well.
    QString dossier() const { return folders.path(QStringLiteral("Été 98")) + '/'; }

    void Creer(const std::vector<Fiche>& fiches) {
        QDir().mkpath(dossier());
        db::Database base = db::Database::create(dossier() + QStringLiteral("Orvantel40.mdb"));
        db::TableDef table;
        table.name = QStringLiteral("evaluation");
        for (const char* nom : {"Titre", "stock$Source", "stock$Cible", "stock$imagette"}) {
            db::FieldDef f;
            // The source column is created as stock$Source while CorrigeBaseDemo asks for
            // stock$source, so these tests count on field names being matched without regard to
            // case.
            f.name = QString::fromLatin1(nom);
            f.size = 255;
            // Lets the empty paths of some cards be stored as empty texts, apart from Null.
            f.allowZeroLength = true;
            table.fields.push_back(f);
        }
        db::FieldDef extra;
        extra.name = QStringLiteral("stock$Extra");
        extra.type = db::FieldType::Memo;
        extra.allowZeroLength = true;
        table.fields.push_back(extra);
        base.createTable(table);
        db::Recordset rs =
            base.openRecordset(QStringLiteral("evaluation"), db::RecordsetType::Table);
        int n = 0;
        for (const Fiche& f : fiches) {
            rs.addNew();
            // The titles number the cards from 1 so that Lire can sort them back into the order
            // given. Up to nine cards, sorting them as text or as numbers gives the same order.
            rs.setField(QStringLiteral("Titre"), QString::number(++n));
            rs.setField(QStringLiteral("stock$Source"),
                        f.source ? db::Value(*f.source) : db::Value());
            rs.setField(QStringLiteral("stock$imagette"),
                        f.imagette ? db::Value(*f.imagette) : db::Value());
            rs.setField(QStringLiteral("stock$Cible"), f.cible);
            rs.setField(QStringLiteral("stock$Extra"), f.extra);
            rs.update();
        }
    }

    std::vector<Fiche> Lire() const {
        db::Database base = db::Database::open(dossier() + QStringLiteral("Orvantel40.mdb"));
        db::Recordset rs =
            base.openRecordset(QStringLiteral("select * from [evaluation] order by [Titre]"));
        std::vector<Fiche> fiches;
        for (; !rs.eof(); rs.moveNext()) {
            Fiche f;
            // Keeps Null apart from an empty text, which a plain toString would not show.
            auto texte = [&](const char* champ) -> std::optional<QString> {
                const db::Value v = rs.field(QString::fromLatin1(champ));
                return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
            };
            f.source = texte("stock$Source");
            f.imagette = texte("stock$imagette");
            f.cible = rs.field(QStringLiteral("stock$Cible")).toString();
            f.extra = rs.field(QStringLiteral("stock$Extra")).toString();
            fiches.push_back(f);
        }
        return fiches;
    }
};

TEST_F(RemapdemoBase, PathsMoveIntoTheFolderAndNothingElseChanges) {
    // In order: a full card, a card with an empty thumbnail, one with a Null source, one with an
    // empty source and a Null thumbnail, and one whose old paths use forward slashes.
    Creer({{QStringLiteral("C:\\ORVANTEL\\demo01.jpg"),
            QStringLiteral("C:\\ORVANTEL\\Evaluati\\DEMO01.JPG")},
           {QStringLiteral("d:port.png"), QStringLiteral("")},
           {std::nullopt, QStringLiteral("C:\\ORVANTEL\\Evaluati\\X.JPG")},
           {QStringLiteral(""), std::nullopt},
           {QStringLiteral("/ancien/dossier/phare.tif"),
            QStringLiteral("/ancien/Evaluati/PHARE.JPG")}});

    // Twice: the second run finds the paths already in place.
    for (int passe = 0; passe < 2; ++passe) {
        // A second pass gives the same result because the bare name of a relocated path is the
        // name it had before.
        ASSERT_TRUE(Maj::CorrigeBaseDemo(dossier(), QStringLiteral("Orvantel40.mdb"),
                                         QStringLiteral("evaluation")));
        const auto fiches = Lire();
        // An ASSERT, since the lines below index the cards.
        ASSERT_EQ(fiches.size(), 5u);
        EXPECT_EQ(fiches[0].source, dossier() + "demo01.jpg");
        EXPECT_EQ(fiches[0].imagette, dossier() + "Evaluati/DEMO01.JPG");
        EXPECT_EQ(fiches[1].source, dossier() + "port.png");
        // This also proves that the column did not become Null: an empty optional never equals a
        // QString, whereas a null QString equals an empty one.
        EXPECT_EQ(fiches[1].imagette, QString());
        // A card without a document path is left alone; the cards after it
        // are relocated all the same.
        EXPECT_EQ(fiches[2].source, std::nullopt);
        EXPECT_EQ(fiches[2].imagette, QStringLiteral("C:\\ORVANTEL\\Evaluati\\X.JPG"));
        // An empty source is not Null, so the card is relocated and gets the folder with no name
        // after it.
        EXPECT_EQ(fiches[3].source, dossier());
        EXPECT_EQ(fiches[3].imagette, std::nullopt);
        EXPECT_EQ(fiches[4].source, dossier() + "phare.tif");
        EXPECT_EQ(fiches[4].imagette, dossier() + "Evaluati/PHARE.JPG");
        for (const Fiche& f : fiches) {
            EXPECT_EQ(f.cible, QStringLiteral("C:\\STOCK\\copie.jpg"));
            EXPECT_EQ(f.extra, QStringLiteral("0;0;0;4;vue1"));
        }
    }
}

TEST_F(RemapdemoBase, AFolderWithoutItsSeparatorOrAMissingTableChangesNothing) {
    const QString avant = QStringLiteral("C:\\ORVANTEL\\demo01.jpg");
    Creer({{avant, std::nullopt}});
    QString sans = dossier();
    sans.chop(1);
    // Without the slash, the folder and the file name run together as "Été 98Orvantel40.mdb", a
    // file that does not exist.
    EXPECT_FALSE(
        Maj::CorrigeBaseDemo(sans, QStringLiteral("Orvantel40.mdb"), QStringLiteral("evaluation")));
    // The quotes become part of the path, so it no longer leads to the database.
    EXPECT_FALSE(Maj::CorrigeBaseDemo('"' + dossier() + '"', QStringLiteral("Orvantel40.mdb"),
                                      QStringLiteral("evaluation")));
    // Here the database opens but the query on the absent table fails, before any card is reached.
    EXPECT_FALSE(Maj::CorrigeBaseDemo(dossier(), QStringLiteral("Orvantel40.mdb"),
                                      QStringLiteral("absente")));
    EXPECT_EQ(Lire()[0].source, avant);
}

TEST_F(RemapdemoBase, AnEmptyTableIsDone) {
    Creer({});
    // The loop is never entered, and finding nothing to relocate counts as success.
    EXPECT_TRUE(Maj::CorrigeBaseDemo(dossier(), QStringLiteral("Orvantel40.mdb"),
                                     QStringLiteral("evaluation")));
}

// The program itself, on a copy of the demonstration catalogue the build made,
// moved to a folder of its own.
TEST(RemapdemoProgramme, EveryDocumentAndThumbnailOfTheDemoResolvesInItsNewFolder) {
    testsupport::TempFolders folders;
    const QString dossier = folders.path(QStringLiteral("Mes photos/Démo")) + '/';
    QDirIterator it(QStringLiteral(ORVANTEL_DEMO_DIR), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The relative path keeps the subfolders, so the thumbnails are still under Evaluati/ in
        // the copy.
        const QString cible =
            dossier + QDir(QStringLiteral(ORVANTEL_DEMO_DIR)).relativeFilePath(source);
        // QFile::copy does not create missing folders.
        QDir().mkpath(QFileInfo(cible).path());
        ASSERT_TRUE(QFile::copy(source, cible)) << cible.toStdString();
    }

    QProcess outil;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program show its window on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Leaks reported by AddressSanitizer at exit would otherwise change the exit code tested
    // below.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    outil.setProcessEnvironment(env);
    // The folder contains a space but travels as a single argument.
    outil.start(QStringLiteral(ORVANTEL_REMAPDEMO), {dossier});
    ASSERT_TRUE(outil.waitForFinished(60000));
    // The exit code says only that the program ended normally, because Timer1_Timer drops the
    // result of the relocation; the proof is in the rows read below.
    EXPECT_EQ(outil.exitCode(), 0);

    db::Database base = db::Database::open(dossier + QStringLiteral("Orvantel40.mdb"));
    db::Recordset rs = base.openRecordset(QStringLiteral("select * from [evaluation]"));
    int cartes = 0;
    for (; !rs.eof(); rs.moveNext(), ++cartes) {
        const QString source = rs.field(QStringLiteral("stock$Source")).toString();
        const QString imagette = rs.field(QStringLiteral("stock$imagette")).toString();
        EXPECT_TRUE(source.startsWith(dossier)) << source.toStdString();
        EXPECT_TRUE(QFileInfo(source).isFile()) << source.toStdString();
        EXPECT_TRUE(imagette.startsWith(dossier + "Evaluati/")) << imagette.toStdString();
        EXPECT_TRUE(QFileInfo(imagette).isFile()) << imagette.toStdString();
    }
    // Keeps the loop from passing on an empty or shortened table, where it would have checked
    // little or nothing.
    EXPECT_GE(cartes, 24);
}

}  // namespace
