/*
 * Exercises opening, validation, closing, compaction, repair and first start on real database
 * files in temporary folders. The functions under test pass their state through session globals:
 * Chemin_Base names the file to open, Base_Courante is the database object and Base_Ouverte the
 * flag. A test therefore sets the path, opens, acts, then checks the flag, the rows, the file
 * bytes and the program folder. Message boxes are answered by a ScriptedDialogs object, which must
 * exist and hold its expected answers before the call that shows them.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <csignal>

#include "catalogue_fixture.h"
#include "catalogues/base.h"
#include "core/premier_demarrage.h"
#include "platform/db/errors.h"
#include "platform/profile/profile.h"
#include "testsupport/scripteddialogs.h"

namespace db = platform::db;
using db::FieldType;
using Answer = platform::forms::Answer;

namespace {

class BaseTest : public CatalogueTest {
  protected:
    // An open catalogue database with the card table "Photos" of `n` cards,
    // each with a text of about `taille` characters.
    void Base_Avec_Fiches(int n, int taille) {
        Creer_Base_Catalogue();
        Ouvrir_Base();
        ASSERT_TRUE(Base_Ouverte);
        // The last value, Source, is -1 for a field that was not read from an existing table. This
        // list must be filled before Creer_Table_Fiches, which is given only the table name.
        Champs_Structure = {{QStringLiteral("Titre"), 10, 30, -1},
                            {QStringLiteral("Texte"), 12, 0, -1}};
        Creer_Table_Fiches(QStringLiteral("Photos"));
        // One transaction covers the whole loop, so even 3000 cards need a single commit.
        Base_Courante.begin();
        for (int i = 0; i < n; ++i) {
            // Titles are padded to five digits so that text order equals numeric order: card 200
            // becomes "00200" and a test can delete with a plain >= on the title. The text repeats
            // one letter derived from the number (card 27 gives 27 % 26 = 1, so 'b'), which lets a
            // reader recompute it from the title alone.
            Base_Courante.execute(
                QStringLiteral("insert into [Photos] ([Titre], [Texte]) values (?, ?)"),
                {db::Value(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))),
                 db::Value(QString(taille, QChar(u'a' + i % 26)))});
        }
        Base_Courante.commit();
    }

    static qint64 Nombre_Fiches() {
        return Base_Courante.tableDef(QStringLiteral("Photos")).recordCount;
    }

    // Files of the program folder other than the language files.
    QStringList Fichiers_Programme() const {
        // Hidden files are listed too, so a leftover working file cannot go unnoticed; subfolders
        // are not listed.
        QStringList noms = QDir(folders.programDir()).entryList(QDir::Files | QDir::Hidden);
        noms.removeIf([](const QString& n) { return n.endsWith(QStringLiteral(".lex")); });
        return noms;
    }
};

TEST_F(BaseTest, FailedOpenShowsOneBoxAndKeepsTheFormerDatabase) {
    Creer_Base_Catalogue();
    Ouvrir_Base();
    ASSERT_TRUE(Base_Ouverte);
    const QString bonne = Chemin_Base;

    // A file that exists and has the right extension, but whose content is no database.
    QFile texte(folders.path(QStringLiteral("notes.mdb")));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write(QByteArray(4096, 'x'));
    texte.close();

    for (const QString& chemin :
         {QString(), folders.path(QStringLiteral("absente.mdb")), texte.fileName()}) {
        SCOPED_TRACE(chemin.toStdString());
        // The previous round left the flag false; setting it again makes the check below prove
        // that this failed opening cleared it.
        Base_Ouverte = true;
        Chemin_Base = chemin;
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(Answer::Ok);
        Ouvrir_Base();
        EXPECT_FALSE(Base_Ouverte);
        // After a failure the flag and the object disagree by design of this check: Base_Ouverte
        // is false while Base_Courante still holds the former file.
        EXPECT_TRUE(Base_Courante.isOpen());
        EXPECT_EQ(Base_Courante.path(), bonne);
    }
}

TEST_F(BaseTest, DatabaseWithoutTheRegistryIsOpenedThenRefused) {
    {
        // The registry's name in other letters is not the registry.
        db::Database base = db::Database::create(Chemin_Base);
        db::TableDef t;
        t.name = QStringLiteral("20VETRASK");
        t.fields = {Definition(QStringLiteral("NomCatalogue"), FieldType::Text, 30)};
        base.createTable(t);
    }
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMessage(Answer::No);
    Ouvrir_Base();
    ASSERT_TRUE(Base_Ouverte);
    // The test created only the registry look-alike, so Admin$ was added by the opening, before
    // any validation.
    EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("Admin$")));

    // Base_Valide is not a pure query: when it refuses a database it also closes it and clears the
    // flag.
    EXPECT_FALSE(Base_Valide());
    EXPECT_FALSE(Base_Ouverte);
    EXPECT_FALSE(Base_Courante.isOpen());
    Fermer_Base();  // already closed: nothing happens
    EXPECT_FALSE(Base_Ouverte);
}

TEST_F(BaseTest, ValidDatabaseClosesOnce) {
    Creer_Base_Catalogue();
    Ouvrir_Base();
    EXPECT_TRUE(Base_Valide());
    EXPECT_TRUE(Base_Ouverte);
    Fermer_Base();
    EXPECT_FALSE(Base_Ouverte);
    EXPECT_FALSE(Base_Courante.isOpen());
    Fermer_Base();
    EXPECT_FALSE(Base_Ouverte);
}

TEST_F(BaseTest, CompactionReplacesAStaleCompactFileAndReopens) {
    Base_Avec_Fiches(400, 1000);
    // Removes cards 00200 to 00399, leaving 200. The space they used stays in the file until
    // compaction, hence the size comparison at the end.
    Base_Courante.execute(QStringLiteral("delete from [Photos] where [Titre] >= '00200'"));
    Fermer_Base();
    const qint64 avant = QFileInfo(Chemin_Base).size();
    Ouvrir_Base();
    {
        // The inner scope closes this file, so its content is on disk before the compaction meets
        // it.
        QFile reste(Chemin_Compact());
        ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
        reste.write("left by a crash");
    }

    testsupport::ScriptedDialogs aucune;
    Compacter_Base();

    EXPECT_TRUE(Base_Ouverte);
    EXPECT_EQ(Nombre_Fiches(), 200);
    EXPECT_LT(QFileInfo(Chemin_Base).size(), avant);
    // Neither the stale file nor a new working file may remain in the program folder.
    EXPECT_EQ(Fichiers_Programme(), QStringList());
}

TEST_F(BaseTest, CompactionFailingPartWayLeavesTheOriginalIntactAndOpen) {
    Base_Avec_Fiches(600, 2000);
    Fermer_Base();
    const QByteArray original = Contenu(Chemin_Base);
    // 600 cards of 2000 characters give at least 1,200,000 characters, so the quarter used as a
    // limit below is over 250,000 bytes: enough to start writing, too little to finish.
    ASSERT_GT(original.size(), 1000000);
    Ouvrir_Base();

    // The new file cannot grow past a quarter of the old one: the compaction
    // stops while writing it.
    rlimit ancienne{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error, which is
    // the path under test.
    const auto signal_avant = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, so the process may raise it again afterwards. It applies to
    // the whole process, so it is held just for the compaction and restored before anything else
    // writes a file.
    auto compacter_limite = [&] {
        rlimit limite = ancienne;
        limite.rlim_cur = static_cast<rlim_t>(original.size() / 4);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        Compacter_Base();
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &ancienne), 0);
    };

    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(Answer::Ok);
        compacter_limite();
    }
    EXPECT_TRUE(Base_Ouverte);
    EXPECT_EQ(Nombre_Fiches(), 600);
    EXPECT_EQ(Fichiers_Programme(), QStringList());
    Fermer_Base();
    // The reference bytes were taken after a first opening and closing, so equality shows that
    // reopening, the failed compaction and closing all left the file untouched.
    EXPECT_EQ(Contenu(Chemin_Base), original);

    // The viewer edition tells the failure too, and reopens.
    Choisir_Edition(Edition::Visionneuse);
    Valeurs_Edition();
    Ouvrir_Base();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(Answer::Ok);
        compacter_limite();
    }
    // Restored only now because both limited runs need the signal ignored.
    std::signal(SIGXFSZ, signal_avant);
    EXPECT_TRUE(Base_Ouverte);
    Fermer_Base();
    EXPECT_EQ(Contenu(Chemin_Base), original);
}

TEST_F(BaseTest, CompactionAndRepairRefusedWhileAnotherWorkstationHoldsTheFile) {
    Base_Avec_Fiches(50, 200);
    Base_Courante.execute(QStringLiteral("delete from [Photos] where [Titre] >= '00020'"));
    Catalogue_Courant = QStringLiteral("Photos");
    // This also creates the basket file for the current catalogue, which the two basket cases
    // below need.
    Mettre_A_Jour_Champs_Systeme();
    Fermer_Base();
    Ouvrir_Base();
    ASSERT_TRUE(Base_Ouverte);

    // `paniers` selects the file being held and tells whether the main database is closed during
    // the operation.
    struct Cas {
        const char* nom;
        void (*operation)();
        bool paniers;
    };
    const Cas cas[] = {{"compact", &Compacter_Base, false},
                       {"repair", &Reparer_Base, false},
                       {"compact baskets", &Compacter_Paniers, true},
                       {"repair baskets", &Reparer_Paniers, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = c.paniers ? Chemin_Paniers() : Chemin_Base;
        if (c.paniers) Fermer_Base();
        const QByteArray avant = Contenu(chemin);
        {
            // A second, shared handle plays the other workstation; it is released at the end of
            // the inner scope, before the bytes are compared.
            db::Database autre = db::Database::open(chemin, db::OpenMode::Shared);
            testsupport::ScriptedDialogs dialogs;
            dialogs.expectMessage(Answer::Ok);
            c.operation();
            ASSERT_EQ(dialogs.messages().size(), 1u);
            // The engine's reason and its number, not a bare failure.
            const QString texte = dialogs.messages()[0].text;
            // Either number is accepted, since both mean that someone else has the file.
            EXPECT_TRUE(texte.contains(QString::number(db::kFileInUse)) ||
                        texte.contains(QString::number(db::kExclusivelyOpened)))
                << texte.toStdString();
            // The operations on the main file must reopen it after the refusal; for the baskets it
            // was closed beforehand and must stay closed.
            EXPECT_EQ(Base_Ouverte, !c.paniers);
            EXPECT_EQ(Fichiers_Programme().filter(QStringLiteral("compact")), QStringList());
        }
        EXPECT_EQ(Contenu(chemin), avant);
        if (c.paniers) Ouvrir_Base();
        ASSERT_TRUE(Base_Ouverte);
        // Titles 00020 to 00049 were deleted from the 50 cards, so 20 remain after every refusal.
        EXPECT_EQ(Nombre_Fiches(), 20);
    }
    // Once the other workstation has let go, the same compaction is done.
    const qint64 avant = QFileInfo(Chemin_Base).size();
    testsupport::ScriptedDialogs aucune;
    Compacter_Base();
    EXPECT_TRUE(Base_Ouverte);
    EXPECT_LT(QFileInfo(Chemin_Base).size(), avant);
}

TEST_F(BaseTest, RepairBringsBackTheReadableRows) {
    Base_Avec_Fiches(3000, 300);
    Fermer_Base();

    // Damage one page of cards near the end of the file.
    {
        QFile f(Chemin_Base);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 4096;
        ASSERT_GT(pages, 100);
        // The integer division gives a whole page number, so exactly one page is overwritten: with
        // 500 pages, page 400 at offset 1,638,400.
        ASSERT_TRUE(f.seek((pages * 4 / 5) * 4096));
        f.write(QByteArray(4096, '\x5a'));
    }

    testsupport::ScriptedDialogs aucune;
    Reparer_Base();

    ASSERT_TRUE(Base_Ouverte);
    EXPECT_TRUE(Base_Valide());
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select * from [Photos] order by [Titre]"), db::RecordsetType::Snapshot);
    int lues = 0;
    for (; !rs.eof(); rs.moveNext(), ++lues) {
        // The expected text comes from the row's own title, not its position, because lost cards
        // leave gaps: "01234" gives 1234 % 26 = 12, the letter 'm'.
        const int numero = rs[QStringLiteral("Titre")].toString().toInt();
        ASSERT_EQ(rs[QStringLiteral("Texte")].toString(), QString(300, QChar(u'a' + numero % 26)));
    }
    // Only the cards of the damaged page are lost: those after it are kept too.
    EXPECT_GT(lues, 2900);
    // Fewer than 3000 proves that the damage really hit cards. A page of 4096 bytes holds at most
    // 13 such texts, so the lower bound of 2900 leaves ample margin.
    EXPECT_LT(lues, 3000);
    // The database works again: a card can be added.
    EXPECT_NO_THROW(Base_Courante.execute(
        QStringLiteral("insert into [Photos] ([Titre]) values ('nouvelle')")));
}

TEST_F(BaseTest, BasketFileIsCompactedAndRepairedInPlace) {
    testsupport::ScriptedDialogs aucune;
    // No basket database yet: nothing happens, nothing is made.
    Compacter_Paniers();
    Reparer_Paniers();
    EXPECT_EQ(Fichiers_Programme(), QStringList());

    Base_Avec_Fiches(2, 10);
    Catalogue_Courant = QStringLiteral("Photos");
    Mettre_A_Jour_Champs_Systeme();
    {
        // Exclusive access must end with this scope, or the compaction that follows would find the
        // file in use.
        db::Database paniers = db::Database::open(Chemin_Paniers(), db::OpenMode::Exclusive);
        paniers.execute(QStringLiteral("insert into [Photos_paniers2] ([ref]) values (1)"));
    }
    Compacter_Paniers();
    Reparer_Paniers();
    EXPECT_EQ(Fichiers_Programme(), QStringList({"paniers.mdb"}));
    db::Database paniers = db::Database::open(Chemin_Paniers(), db::OpenMode::Exclusive);
    EXPECT_EQ(paniers.tableDef(QStringLiteral("Photos_paniers2")).recordCount, 1);
    // A table in which the test put no row must survive as well as the filled one.
    EXPECT_TRUE(paniers.hasTable(QStringLiteral("Photos_paniers3")));
}

TEST_F(BaseTest, FirstStartMakesAnEmptyCatalogueDatabaseOnce) {
    const QString ini = folders.windowsDir() + QStringLiteral("/ORVANTEL40.INI");
    const QString attendue = folders.programDir() + QStringLiteral("/Orvantel40.mdb");

    // Two settings that lead to no database: an empty one, and one naming a file that does not
    // exist.
    for (const QString& serveur : {QString(), folders.path(QStringLiteral("partie.mdb"))}) {
        SCOPED_TRACE(serveur.toStdString());
        // Without this the second round would find the database made by the first and prove
        // nothing.
        QFile::remove(attendue);
        ASSERT_TRUE(platform::profile::write(ini, QStringLiteral("ORVANTEL"),
                                             QStringLiteral("Server"), serveur));
        const QString faite = Preparer_Premier_Demarrage();
        ASSERT_TRUE(QFileInfo::exists(attendue));
        // Canonical paths are compared because the same file may be spelled in different ways.
        const QString reelle = QFileInfo(attendue).canonicalFilePath();
        EXPECT_EQ(QFileInfo(faite).canonicalFilePath(), reelle);
        EXPECT_EQ(QFileInfo(Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), {}))
                      .canonicalFilePath(),
                  reelle);

        Chemin_Base = Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), {});
        testsupport::ScriptedDialogs aucune;
        Ouvrir_Base();
        ASSERT_TRUE(Base_Ouverte);
        EXPECT_TRUE(Base_Valide());
        Fermer_Base();
    }

    // A database that is there is kept, and so is the setting naming it.
    Chemin_Base = folders.path(QStringLiteral("catalogue.mdb"));
    Creer_Base_Catalogue();
    ASSERT_TRUE(platform::profile::write(ini, QStringLiteral("ORVANTEL"), QStringLiteral("Server"),
                                         Chemin_Base));
    // Orvantel40.mdb still exists from the loop, so this also shows that a setting naming an
    // existing file wins over the default one.
    EXPECT_EQ(Preparer_Premier_Demarrage(), Chemin_Base);
    EXPECT_EQ(Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), {}), Chemin_Base);
}

TEST_F(BaseTest, FirstStartOfAnInstallationPutsTheDemonstrationCatalogueInItsFolder) {
    const QString programme = folders.programDir();
    QDirIterator it(QStringLiteral(ORVANTEL_DEMO_DIR), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString cible = programme + QStringLiteral("/demo/") +
                              QDir(QStringLiteral(ORVANTEL_DEMO_DIR)).relativeFilePath(source);
        // QFile::copy does not create missing folders, so the subfolder is made first.
        QDir().mkpath(QFileInfo(cible).path());
        ASSERT_TRUE(QFile::copy(source, cible));
    }
    ASSERT_TRUE(
        QFile::link(QStringLiteral(ORVANTEL_REMAPDEMO), programme + QStringLiteral("/Remapdemo")));
    // AddressSanitizer reads this variable when a process starts, so it affects programs launched
    // during the call below, not this test itself.
    qputenv("ASAN_OPTIONS", "detect_leaks=0");

    const QString faite = Preparer_Premier_Demarrage();
    qunsetenv("ASAN_OPTIONS");
    ASSERT_EQ(QFileInfo(faite).canonicalFilePath(),
              QFileInfo(programme + QStringLiteral("/Orvantel40.mdb")).canonicalFilePath());

    db::Database base = db::Database::open(faite);
    db::Recordset fiches = base.openRecordset(QStringLiteral("select * from [evaluation]"));
    int n = 0;
    for (; !fiches.eof(); fiches.moveNext(), ++n) {
        const QString source = fiches.field(QStringLiteral("stock$Source")).toString();
        EXPECT_TRUE(QFileInfo(source).isFile()) << source.toStdString();
        // Each card's source file must lie directly in the folder of the database.
        EXPECT_EQ(QFileInfo(source).absolutePath(), QFileInfo(faite).absolutePath());
        EXPECT_TRUE(QFileInfo(fiches.field(QStringLiteral("stock$imagette")).toString()).isFile());
    }
    // Guards against an empty table, for which the loop above would check nothing.
    EXPECT_GT(n, 0);
    db::Recordset registre = base.openRecordset(QStringLiteral(
        "select CheminStockageImages from [20vetrask] where NomCatalogue = 'evaluation'"));
    ASSERT_FALSE(registre.eof());
    EXPECT_TRUE(QFileInfo(registre.field(0).toString()).isDir())
        << registre.field(0).toString().toStdString();
}

}  // namespace
