/*
 * Drives the utility commands of a started main window: compacting and repairing, choosing another
 * catalogue database, and remaking or deleting thumbnails. The thumbnail tests create a catalogue,
 * write document paths straight into its table, open it with the Open command and then trigger the
 * menu action. Results are read back from the database, the settings file, the disk and globals
 * such as Chemin_Base and Dossier_Stockage. ScriptedDialogs holds the answers to the dialogs, so
 * it has to exist and be filled before the action is triggered.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProgressBar>
#include <QSet>
#include <map>
#include <vector>

#include "catalogues/base.h"
#include "core/enregistrements.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/formats_images.h"
#include "documents/stockage_images.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/progress.h"
#include "mainwindow/tests/session_fixture.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/profile/profile.h"
#include "testsupport/drawings.h"
#include "views/vue.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

class UtilitairesTest : public SessionTest {
  protected:
    // Reads the path from the settings file on each call rather than from Chemin_Base, so a test
    // can tell what was really written there.
    QString server() {
        return platform::profile::readString(Chemin_Fichier_Ini(), QStringLiteral("ORVANTEL"),
                                             QStringLiteral("Server"), {}, 2048);
    }
};

TEST_F(UtilitairesTest, CompactAndRepairFromTheMenuKeepTheCatalogues) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 3);
    Maj_Menus();
    for (QAction* commande : {f.MOU_COMPACTER, f.MOU_REPARER}) {
        ScriptedDialogs dialogues;
        ASSERT_TRUE(commande->isEnabled());
        commande->trigger();
        EXPECT_TRUE(Base_Ouverte);
        EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("Photos")));
        // Nothing may remain at this path once a command is over, so the second command starts
        // from the same state as the first.
        EXPECT_FALSE(QFile::exists(Chemin_Compact()));
        db::Recordset rs = Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"),
                                                       db::RecordsetType::Snapshot);
        EXPECT_EQ(Nombre_Enregistrements(rs), 3);
    }
}

TEST_F(UtilitairesTest, LocateTakesACatalogueDatabaseAndRefusesAnyOtherFile) {
    demarrer();
    const QString ancienne = Chemin_Base;
    // Another catalogue database, a database without the registry, and a
    // file that is no database at all.
    const QString autre = folders.path(QStringLiteral("Autre.mdb"));
    {
        // The braces end the life of base before the menu command is given the file. The registry
        // table is what sets this database apart from Vide.mdb, which has a table but no registry.
        auto base = db::Database::create(autre);
        Creer_Table_Registre(base);
        base.execute(QStringLiteral("create table [Timbres] ([Titre] text(20))"));
    }
    const QString vide = folders.path(QStringLiteral("Vide.mdb"));
    {
        auto base = db::Database::create(vide);
        base.execute(QStringLiteral("create table [T] ([A] text(5))"));
    }
    const QString texte = folders.path(QStringLiteral("notes.mdb"));
    {
        QFile fichier(texte);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("not a database");
    }
    for (const QString& refuse : {vide, texte}) {
        // The bytes are kept to compare after the command: a refused file must not be altered by
        // the attempt to use it.
        const QByteArray avant = contenu(refuse);
        ScriptedDialogs dialogues;
        dialogues.expectOpen(refuse);
        dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("VDMDI"), 2));
        f.MU_Rechercher->trigger();
        // A refusal leaves the path in memory and the one in the settings file on the former
        // database, which is open afterwards.
        EXPECT_EQ(Chemin_Base, ancienne);
        EXPECT_EQ(server(), ancienne);
        EXPECT_TRUE(Base_Ouverte);
        EXPECT_EQ(contenu(refuse), avant) << refuse.toStdString();
    }
    {
        // Cancel changes nothing.
        ScriptedDialogs dialogues;
        dialogues.expectOpen(std::nullopt);
        f.MU_Rechercher->trigger();
        EXPECT_EQ(Chemin_Base, ancienne);
    }
    ScriptedDialogs dialogues;
    dialogues.expectOpen(autre);
    f.MU_Rechercher->trigger();
    // The dialog opened where the setting pointed, on its file.
    ASSERT_FALSE(dialogues.fileRequests().empty());
    EXPECT_EQ(dialogues.fileRequests().back().fileName, QFileInfo(ancienne).fileName());
    EXPECT_EQ(dialogues.fileRequests().back().initialDir, QFileInfo(ancienne).absolutePath());
    EXPECT_EQ(Chemin_Base, autre);
    // Both path variables and the setting have to move together to the new file.
    EXPECT_EQ(Chemin_Base_Sauve, autre);
    EXPECT_EQ(server(), autre);
    EXPECT_TRUE(Base_Ouverte);
    // Timbres was created only in Autre.mdb, so finding it proves that Base_Courante is the new
    // database and not the former one opened again.
    EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("Timbres")));
    EXPECT_TRUE(f.MC_OUVRIR->isEnabled());
}

// Without a setting, the per-user copy tells where to look.
TEST_F(UtilitairesTest, LocateStartsFromThePerUserCopyWithoutSetting) {
    demarrer();
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), QString());
    // This path is expected back in two halves: /Bases/Cat.MDB gives the folder /Bases and the
    // file name Cat.MDB.
    platform::profile::write(
        platform::folders::join(platform::folders::windowsDir(), QStringLiteral("Orvini.ini")),
        QStringLiteral("ORVANTEL"), QStringLiteral("Server"), QStringLiteral("/Bases/Cat.MDB"));
    ScriptedDialogs dialogues;
    dialogues.expectOpen(std::nullopt);
    f.MU_Rechercher->trigger();
    ASSERT_EQ(dialogues.fileRequests().size(), 1u);
    // Where the setting points, letters as written: "/bases" is another folder.
    EXPECT_EQ(dialogues.fileRequests()[0].initialDir, QStringLiteral("/Bases"));
    EXPECT_EQ(dialogues.fileRequests()[0].fileName, QStringLiteral("Cat.MDB"));
    EXPECT_TRUE(dialogues.fileRequests()[0].mustExist);
}

// Thumbnails made again from each card's first document, then deleted with
// their paths.
TEST_F(UtilitairesTest, ThumbnailsAreMadeAgainAndDeleted) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 5);
    QDir().mkpath(folders.path(QStringLiteral("docs")));
    // Writes a picture of one colour into docs and returns its path, so that it can be called
    // inside the initialisers of cartes. The test on the extension is case-sensitive: C.GIF takes
    // the branch of the imaging kit, the other names go through Qt.
    const auto image = [this](const char* nom, QColor couleur) {
        QImage i(64, 48, QImage::Format_RGB32);
        i.fill(couleur);
        const QString chemin = folders.path(QStringLiteral("docs/") + QLatin1String(nom));
        if (QString::fromLatin1(nom).endsWith(QLatin1String(".GIF"))) {
            // Qt writes no GIF: the imaging kit does.
            platform::imaging::Picture::fromImage(i).save(chemin, platform::imaging::format::Gif);
        } else {
            EXPECT_TRUE(i.save(chemin));
        }
        EXPECT_TRUE(QFile::exists(chemin)) << nom;
        return chemin;
    };
    const QString ancienne = folders.path(QStringLiteral("docs/ancienne.jpg"));
    // One row for each card, in title order. The first three have one usable document, either as
    // source or as stored copy. The fourth names a source that does not exist beside a stored copy
    // that does, and the fifth names a file that is no picture.
    const struct {
        QString source, cible;
    } cartes[] = {
        {image("a.jpg", Qt::red), {}},
        {{}, image("b.png", Qt::green)},
        {image("C.GIF", Qt::blue), {}},
        {folders.path(QStringLiteral("docs/absent.jpg")), image("d.jpg", Qt::white)},
        {folders.path(QStringLiteral("docs/lettre.doc")), {}},
    };
    {
        // Ordering by title pairs the rows with cartes by position. This holds for carte 1 to
        // carte 5; as text, carte 10 would sort before carte 2.
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Photos] order by [Titre]"), db::RecordsetType::Dynaset);
        for (const auto& c : cartes) {
            // All five cards name the same former thumbnail. The first pass creates it, and later
            // passes leave it as it is because QFile::copy does not overwrite an existing file.
            QFile::copy(image("x.jpg", Qt::black), ancienne);
            rs.edit();
            rs.setField(QStringLiteral("stock$Source"), c.source);
            rs.setField(QStringLiteral("stock$Cible"), c.cible);
            rs.setField(QStringLiteral("stock$imagette"), ancienne);
            rs.update();
            rs.moveNext();
        }
    }
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. The fifth card's source thus exists but holds no picture.
    QFile(folders.path(QStringLiteral("docs/lettre.doc"))).open(QIODevice::WriteOnly);
    {
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"));
    }
    // Runs the query again on each call, so it shows the table as it stands after the latest
    // command. Index i is the card titled i + 1.
    const auto imagettes = [] {
        QStringList liste;
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select [stock$imagette] from [Photos] order by [Titre]"),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) liste << rs.field(0).toString();
        return liste;
    };
    ASSERT_TRUE(f.MU_REGIMAG->isEnabled());
    f.MU_REGIMAG->trigger();
    const QStringList nouvelles = imagettes();
    ASSERT_EQ(nouvelles.size(), 5);
    // Index 1 has no source, only a stored copy, and still gets a new thumbnail. Index 3 differs
    // in that its source is named but gone.
    for (int i : {0, 1, 2}) {
        EXPECT_NE(nouvelles[i], ancienne) << i;
        EXPECT_TRUE(nouvelles[i].startsWith(Dossier_Stockage)) << nouvelles[i].toStdString();
        EXPECT_FALSE(QImage(nouvelles[i]).isNull()) << nouvelles[i].toStdString();
    }
    // A source that is gone is not replaced by the stored copy; a document
    // that is no picture keeps its thumbnail.
    EXPECT_EQ(nouvelles[3], ancienne);
    EXPECT_EQ(nouvelles[4], ancienne);

    f.MU_SUP_IMAG->trigger();
    // This list was read before the deletion and holds ancienne twice, for the two cards that kept
    // it. The files are checked here, the emptied fields in the next loop.
    for (const QString& chemin : nouvelles) {
        EXPECT_FALSE(QFile::exists(chemin)) << chemin.toStdString();
    }
    for (const QString& chemin : imagettes()) {
        EXPECT_TRUE(chemin.isEmpty()) << chemin.toStdString();
    }
    // Nothing left: a second run changes nothing.
    f.MU_SUP_IMAG->trigger();
    EXPECT_EQ(imagettes(), QStringList(5, QString()));
    Charger_Vue(2);
}

// A drawing among pictures is rendered on its own between batches of
// pictures: every picture's card, before and after it, gets its own new
// thumbnail.
TEST_F(UtilitairesTest, RegenerationGoesOnPastADrawing) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 5);
    QDir().mkpath(folders.path(QStringLiteral("docs")));
    const auto fichier = [this](const QString& nom) {
        return folders.path(QStringLiteral("docs/") + nom);
    };
    QStringList sources;
    for (int i = 0; i < 5; ++i) {
        // The drawing takes index 2, so there are two pictures on either side of it and the run
        // has to resume after it.
        if (i == 2) {
            QFile dessin(fichier(QStringLiteral("plan.wpg")));
            EXPECT_TRUE(dessin.open(QIODevice::WriteOnly));
            dessin.write(testsupport::wpgTriangle(QColor(0, 0, 255)));
            sources << dessin.fileName();
            // Leaving the iteration destroys dessin, which flushes and closes the file before the
            // command reads it.
            continue;
        }
        QImage image(64, 48, QImage::Format_RGB32);
        // The pictures get hues 30, 90, 210 and 270. They lie at least 60 apart, far more than the
        // tolerance of 8 allowed below, so a thumbnail given to the wrong card is noticed.
        image.fill(QColor::fromHsv(i * 60 + 30, 255, 255));
        sources << fichier(QStringLiteral("p%1.jpg").arg(i));
        EXPECT_TRUE(image.save(sources.last()));
    }
    {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Photos] order by [Titre]"), db::RecordsetType::Dynaset);
        for (const QString& source : sources) {
            rs.edit();
            rs.setField(QStringLiteral("stock$Source"), source);
            rs.update();
            rs.moveNext();
        }
    }
    {
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"));
    }
    f.MU_REGIMAG->trigger();
    QStringList imagettes;
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select [stock$imagette] from [Photos] order by [Titre]"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) imagettes << rs.field(0).toString();
    ASSERT_EQ(imagettes.size(), 5);
    // Four separate paths are required: if two cards shared one file, the set would hold fewer
    // than four entries.
    QSet<QString> differentes;
    // Index 2 is left out, as the checks on storage folder and colour are meant for the pictures
    // alone.
    for (int i : {0, 1, 3, 4}) {
        SCOPED_TRACE(i);
        differentes.insert(imagettes[i]);
        EXPECT_TRUE(imagettes[i].startsWith(Dossier_Stockage)) << imagettes[i].toStdString();
        const QImage imagette(imagettes[i]);
        ASSERT_FALSE(imagette.isNull());
        // Each picture's own colour.
        const QColor milieu = imagette.pixelColor(imagette.width() / 2, imagette.height() / 2);
        EXPECT_NEAR(milieu.hsvHue(), i * 60 + 30, 8);
    }
    EXPECT_EQ(differentes.size(), 4);
    Charger_Vue(2);
}

// The regeneration through the menu on enough cards for the pictures to be
// decoded ahead on several threads and the cards written in batches: every
// card gets its own picture's thumbnail at the size and in the format it
// always had, the bar moves card by card in order, a picture that cannot be
// decoded leaves its card and its former thumbnail as they were, and with
// thumbnails off nothing changes.
TEST_F(UtilitairesTest, RegenerationGivesEachCardItsOwnThumbnailInOrder) {
    demarrer();
    constexpr int kCartes = 40;
    creerCatalogue(QStringLiteral("Photos"), kCartes);
    const QString docs = folders.path(QStringLiteral("docs/"));
    QDir().mkpath(docs);
    struct Carte {
        QString source, ancienne;
        QSize taille;  // of the picture
        bool lisible = true;
    };
    // The recordsets on this table are opened without an order here, so a row is matched by its
    // title and not by its position.
    std::map<QString, Carte> cartes;  // by title
    for (int i = 0; i < kCartes; ++i) {
        Carte c;
        // Sizes large enough for a scaled decode, each of its own shape;
        // every fifth one upright.
        c.taille = QSize(1100 + 10 * i, 700 + 20 * i);
        if (i % 5 == 0) c.taille.transpose();
        QImage image(c.taille, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 200, 200));
        c.source = docs + QStringLiteral("p%1").arg(i);
        // This picks indices 3, 10, 17, 24, 31 and 38. Neither 11 nor 26 is among them, so the two
        // unreadable files below both bear a .jpg name.
        if (i % 7 == 3) {
            // A palette picture: its thumbnail is a PNG.
            c.source += QStringLiteral(".png");
            ASSERT_TRUE(image.convertToFormat(QImage::Format_Indexed8).save(c.source));
        } else {
            c.source += QStringLiteral(".jpg");
            ASSERT_TRUE(image.save(c.source, "JPEG"));
        }
        if (i == 11 || i == 26) {
            // Not a picture at all, whatever its name says.
            QFile f(c.source);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("no picture here");
            c.lisible = false;
        }
        // Each card has a former thumbnail of its own, so that its deletion or survival can be
        // judged card by card.
        c.ancienne = docs + QStringLiteral("vieille%1.jpg").arg(i);
        ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(c.ancienne));
        // creerCatalogue numbers its titles from 1, so the unreadable indices 11 and 26 are the
        // cards titled carte 12 and carte 27.
        cartes[QStringLiteral("carte %1").arg(i + 1)] = c;
    }
    {
        db::Recordset rs = Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"),
                                                       db::RecordsetType::Dynaset);
        for (; !rs.eof(); rs.moveNext()) {
            const Carte& c = cartes.at(rs.field(QStringLiteral("Titre")).toString());
            rs.edit();
            rs.setField(QStringLiteral("stock$Source"), c.source);
            rs.setField(QStringLiteral("stock$imagette"), c.ancienne);
            rs.update();
        }
    }
    {
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"));
    }
    struct Lu {
        QString source, cible, imagette;
    };
    // Returns copies of the fields, so the state after the first run can still be compared with
    // the state after the run with thumbnails off.
    const auto lire = [] {
        std::map<QString, Lu> lues;
        db::Recordset rs = Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"),
                                                       db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            lues[rs.field(QStringLiteral("Titre")).toString()] = {
                Texte_Non_Nul(rs.field(QStringLiteral("stock$Source"))),
                Texte_Non_Nul(rs.field(QStringLiteral("stock$Cible"))),
                Texte_Non_Nul(rs.field(QStringLiteral("stock$imagette")))};
        }
        return lues;
    };
    // The bar's values as the command sets them.
    std::vector<int> barre;
    // The test has no pointer to the progress window, so this filter watches the whole application
    // and connects to the bar when a Progress is shown. It returns false to let every event go on
    // to its target. A window shown twice would be connected twice and its values recorded twice.
    class Guet : public QObject {
      public:
        explicit Guet(std::vector<int>& valeurs) : valeurs_(valeurs) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (auto* p = dynamic_cast<Progress*>(o); p && e->type() == QEvent::Show) {
                // No context object is given, so the connection lasts as long as the bar. The
                // lambda uses this and, through it, barre; both must still exist whenever the bar
                // changes value.
                QObject::connect(p->ProgressBar1, &QProgressBar::valueChanged,
                                 [this](int v) { valeurs_.push_back(v); });
            }
            return false;
        }

      private:
        std::vector<int>& valeurs_;
    } guet(barre);
    // The filter is in place for this one command only, so the later run with thumbnails off adds
    // nothing to barre.
    qApp->installEventFilter(&guet);
    {
        ScriptedDialogs dialogues;  // no message of its own
        f.MU_REGIMAG->trigger();
    }
    qApp->removeEventFilter(&guet);

    // 100 / 40 rounds to 2: one step a card, then the end.
    std::vector<int> attendu;
    // The expected values are 2, 4 and so on up to 80, followed by a single jump to 100. The two
    // cards with unreadable pictures count as steps like the others.
    for (int i = 1; i <= kCartes; ++i) attendu.push_back(2 * i);
    attendu.push_back(100);
    EXPECT_EQ(barre, attendu);

    // A length above zero is needed for the size check below. FormatImagette must therefore still
    // name a thumbnail format here; it is set to -1 only for the last run.
    const int longueur = Taille_Imagette(FormatImagette);
    ASSERT_GT(longueur, 0);
    const std::map<QString, Lu> apres = lire();
    ASSERT_EQ(apres.size(), cartes.size());
    QSet<QString> nouvelles;
    for (const auto& [titre, c] : cartes) {
        SCOPED_TRACE(titre.toStdString());
        const Lu& lu = apres.at(titre);
        // The command may change the thumbnail path but not the document paths, for readable and
        // unreadable cards alike.
        EXPECT_EQ(lu.source, c.source);
        EXPECT_TRUE(lu.cible.isEmpty());
        if (!c.lisible) {
            EXPECT_EQ(lu.imagette, c.ancienne);
            EXPECT_TRUE(QFileInfo::exists(c.ancienne));
            continue;
        }
        EXPECT_TRUE(lu.imagette.startsWith(Dossier_Stockage)) << lu.imagette.toStdString();
        // The depth of the source file decides the expected format: 24 bits a pixel means .JPG,
        // while the palette pictures, saved from Indexed8, have fewer and mean .PNG.
        const bool jpeg = platform::imaging::readFileInfo(c.source).bitsPerPixel == 24;
        EXPECT_TRUE(lu.imagette.endsWith(jpeg ? QStringLiteral(".JPG") : QStringLiteral(".PNG")))
            << lu.imagette.toStdString();
        EXPECT_EQ(QImage(lu.imagette).size(),
                  Taille_Ajustee(c.taille.width(), c.taille.height(), longueur));
        // No card names the former thumbnail any more: gone.
        EXPECT_FALSE(QFileInfo::exists(c.ancienne));
        nouvelles.insert(lu.imagette);
    }
    // Of the 40 cards, 38 could be decoded, and each must have a file that no other card names.
    EXPECT_EQ(nouvelles.size(), kCartes - 2);

    // Thumbnails off: no card changes, no file is made or deleted.
    const QStringList stockees = QDir(Dossier_Stockage).entryList(QDir::Files);
    FormatImagette = -1;
    {
        ScriptedDialogs dialogues;
        f.MU_REGIMAG->trigger();
    }
    const std::map<QString, Lu> sans = lire();
    // at() throws if a title is absent, so a card lost in the second run would fail the test too.
    for (const auto& [titre, lu] : apres) EXPECT_EQ(sans.at(titre).imagette, lu.imagette);
    // This compares file names only: it shows that none was added or removed, not that the
    // contents are unchanged.
    EXPECT_EQ(QDir(Dossier_Stockage).entryList(QDir::Files), stockees);
    Charger_Vue(2);
}

}  // namespace
