/*
 * Tests the command that imports catalogues and value lists from another database file into the
 * open one. A source file is generated or taken from a Jet fixture, the answers to the coming
 * dialogs are queued, and Mu_importer is triggered, which runs the import to its end before it
 * returns. Tables, cards, registry rows and totals are then read back. The answers have to be
 * queued in the order in which the dialogs appear, because the test gets no control in between.
 */
#include <QCryptographicHash>
#include <QDir>

#include "core/textes.h"
#include "exchange/copie_table.h"
#include "exchange/noms_import.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/tests/session_fixture.h"
#include "platform/jet/tests/fixtures.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

// taille is given for Text fields and stays 0 for the other types. Zero-length text is allowed
// explicitly, so that an empty string can be stored as something other than Null.
db::FieldDef champ(const char* nom, db::FieldType type, int taille = 0) {
    db::FieldDef f;
    f.name = QString::fromUtf8(nom);
    f.type = type;
    f.size = taille;
    f.allowZeroLength = type == db::FieldType::Text || type == db::FieldType::Memo;
    return f;
}

// Hash of the whole file, taken before and after an import to show that the source was not written
// to. A file that cannot be opened gives an empty array.
QByteArray empreinte(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class ImporterBaseTest : public SessionTest {
  protected:
    // A database of the older layout: the registry without the columns the
    // upgrade adds, card tables without stock$Label, stock$Musique and
    // stock$Extra, value lists, and its own "Admin$".
    QString creerAncienne() {
        const QString chemin = folders.path(QStringLiteral("ancienne.mdb"));
        db::Database base = db::Database::create(chemin);
        Creer_Table_Registre(base);
        // Makes a card table together with its registry row, because the import needs both: the
        // Jet test shows what happens when the registry is absent.
        const auto fiches = [&](const QString& nom) {
            db::TableDef def;
            def.name = nom;
            def.fields = {champ("Titre", db::FieldType::Text, 40),
                          champ("Prix", db::FieldType::Currency),
                          champ("Cueilli", db::FieldType::Date),
                          champ("Notes", db::FieldType::Memo),
                          champ("Bio", db::FieldType::Boolean),
                          champ("stock$Source", db::FieldType::Text, 255),
                          champ("stock$Cible", db::FieldType::Text, 255),
                          champ("stock$mark", db::FieldType::Boolean),
                          champ("stock$cpt", db::FieldType::Long),
                          champ("stock$imagette", db::FieldType::Text, 255)};
            base.createTable(def);
            // The values are bound in the order of the question marks: name, image folder,
            // description. Jardin gets the description "Le Jardin". The aids, the protection and
            // the administrator are given real values here so that a test can see them left
            // behind.
            base.execute(
                QStringLiteral("insert into [20vetrask] ([NomCatalogue], [CheminStockageImages], "
                               "[ChampsNomsFichier], [Tri], [DefinitionFichePredefinie], "
                               "[AideRemplissage], [Description], [DefinitionListe], "
                               "[Protection], [Administrateur]) "
                               "values (?, ?, 'Titre', '[Titre] asc', 'fiche', 'aide', ?, "
                               "'liste', True, 'chef')"),
                {nom, QStringLiteral("c:\\anciens\\") + nom, QStringLiteral("Le ") + nom});
        };
        fiches(QStringLiteral("Jardin"));
        fiches(QStringLiteral("Vide"));
        const auto carte = [&](const db::Value& titre, qint64 prix, const db::Value& date,
                               const db::Value& notes, bool bio) {
            base.execute(QStringLiteral("insert into [Jardin] ([Titre], [Prix], [Cueilli], "
                                        "[Notes], [Bio], [stock$mark]) values (?, ?, ?, ?, ?, ?)"),
                         {titre, db::Value::currency(prix), date, notes, bio, false});
        };
        // Three cards chosen for what a copy can lose: accents, a line break and a date before 30
        // December 1899, the zero day of Jet dates; then Null fields; then a time of day and a
        // memo of 3000 characters, well over the 255 of a text field. The prices differ, which
        // gives the reading test a fixed order.
        carte(QStringLiteral("Pâquerette"), 12345, QDate(1898, 5, 1),
              db::Value::memo(QStringLiteral("ligne 1\r\nligne « 2 »")), true);
        carte(QStringLiteral("Œillet d'été"), 0, db::Value::null(db::FieldType::Date),
              db::Value::null(db::FieldType::Memo), false);
        carte(db::Value::null(), 99990000, QDateTime(QDate(2001, 12, 31), QTime(23, 59, 58)),
              db::Value::memo(QString(3000, QLatin1Char('x'))), true);

        const auto liste = [&](const QString& table, const QStringList& valeurs) {
            db::TableDef def;
            def.name = table;
            def.fields = {champ("Valeur", db::FieldType::Text, 50)};
            base.createTable(def);
            for (const QString& v : valeurs) {
                // The table name goes through quoteIdentifier because the second list has a
                // closing bracket in its name, which would end a plainly bracketed identifier
                // early.
                base.execute(QStringLiteral("insert into %1 ([Valeur]) values (?)")
                                 .arg(db::quoteIdentifier(table)),
                             {v});
            }
        };
        liste(QStringLiteral("liste$Légumes"), {"poireau", "céleri", "chou"});
        liste(QStringLiteral("liste$x]; drop table [20vetrask]; --"), {"a", "b"});
        db::TableDef admin;
        admin.name = QStringLiteral("Admin$");
        admin.fields = {champ("AdminSys", db::FieldType::Text, 255)};
        base.createTable(admin);
        return chemin;
    }

    // A name dialog: checks the proposed name, then types each name in turn
    // and presses OK (nothing: Annuler); every name but the last is refused
    // with the message given.
    template <class Dialogue>
    void nommer(ScriptedDialogs& dialogues, const QString& propose, const QStringList& noms,
                const QString& refus = {}) {
        // propose and noms are captured by value: the function runs when the dialog opens, and
        // nommer has returned by then.
        dialogues.expectModal([propose, noms](QWidget* w) {
            auto* d = dynamic_cast<Dialogue*>(w);
            ASSERT_NE(d, nullptr);
            auto* boite = d->template findChild<QLineEdit*>();
            ASSERT_NE(boite, nullptr);
            EXPECT_EQ(boite->text(), propose);
            EXPECT_TRUE(Catalogue_Courant.isEmpty());
            if (noms.isEmpty()) {
                d->Bouton_cancel->click();
                return;
            }
            // The dialog stays open after a refused name, so the next one is typed into the same
            // box.
            for (const QString& nom : noms) {
                boite->setText(nom);
                d->Bouton_ok->click();
            }
        });
        // Two names queue one refusal, a single name or an empty list none. The refusals are
        // queued behind the dialog because they appear while it is open.
        for (qsizetype i = 0; i + 1 < noms.size(); ++i) dialogues.expectMessage(Answer::Ok, refus);
    }

    db::Value registre(const QString& catalogue, const char* colonne) {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [20vetrask] where [NomCatalogue] = ?"),
            db::RecordsetType::Snapshot, {catalogue});
        // Without a row the result is a default value, which reads as Null; the Jet test uses this
        // to show that no row was left.
        if (rs.eof()) return {};
        return rs.field(QString::fromLatin1(colonne));
    }

    // Gives the first column of each row, in the order the table returns them: the values of a
    // list, or the catalogue names when the registry is read.
    QStringList valeurs(const QString& table) {
        QStringList liste;
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1").arg(db::quoteIdentifier(table)),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) liste << rs.field(0).toString();
        return liste;
    }
};

TEST_F(ImporterBaseTest, TakesOverCatalogueAndListsOfAnOlderDatabase) {
    demarrer();
    creerCatalogue(QStringLiteral("Jardin"), 2);
    const QString source = creerAncienne();
    const QByteArray avant = empreinte(source);
    // Known starting values: the total has to grow by the cards copied, and the leftover
    // description must neither change nor end up in the new registry row.
    Total_Fiches = 2;
    Description_Catalogue_Echange = QStringLiteral("reste d'un export");
    // The menu is refreshed first because triggering a disabled QAction does nothing, and the
    // queued dialogs would then not come.
    Maj_Menus();
    ASSERT_TRUE(f.Mu_importer->isEnabled());

    // The dialogs come in the order of the table names, without regard to case: Jardin, the two
    // lists under their "liste$" names, then Vide. creerAncienne makes the tables in another
    // order, with Vide second.
    ScriptedDialogs dialogues;
    dialogues.expectOpen(source);
    // The name of an existing catalogue is refused until a free one is typed.
    nommer<NomCataImport>(
        dialogues, QStringLiteral("Jardin"),
        {QStringLiteral("Jardin"), QStringLiteral("  Vieux jardin ")},
        Texte_Langue_Param(QStringLiteral("CREACATA"), 9, QStringLiteral("Jardin")));
    // Yes adds the fields the older table lacks; the next test answers No and finds stock$Label
    // missing.
    dialogues.expectMessage(Answer::Yes, Texte_Langue_Param(QStringLiteral("BASE"), 22,
                                                            QStringLiteral("Vieux jardin")));
    nommer<NomListValImport>(dialogues, QStringLiteral("Légumes"), {QStringLiteral("Légumes")});
    // A list whose name is made to break a statement: the proposed name is
    // refused for its characters, then taken under another one.
    nommer<NomListValImport>(
        dialogues, QStringLiteral("x]; drop table [20vetrask]; --"),
        {QStringLiteral("x]; drop table [20vetrask]; --"), QStringLiteral("Divers")},
        Texte_Langue(QStringLiteral("CREACATA"), 19));
    nommer<NomCataImport>(dialogues, QStringLiteral("Vide"), {QStringLiteral("Vide")});
    dialogues.expectMessage(Answer::Yes,
                            Texte_Langue_Param(QStringLiteral("BASE"), 22, QStringLiteral("Vide")));
    f.Mu_importer->trigger();
    EXPECT_FALSE(dialogues.pending());

    // The file dialog of the command.
    ASSERT_EQ(dialogues.fileRequests().size(), 1u);
    EXPECT_EQ(dialogues.fileRequests()[0].title, QStringLiteral("ORVANTEL - Recherche de la base"));
    EXPECT_EQ(dialogues.fileRequests()[0].initialDir, platform::folders::programDir());
    EXPECT_TRUE(dialogues.fileRequests()[0].fileName.isEmpty());
    EXPECT_TRUE(dialogues.fileRequests()[0].mustExist);

    // The catalogue: its cards as they were, Null and accents kept, the
    // system fields of today's layout added.
    const QString vieux = QStringLiteral("Vieux jardin");
    // The name was typed with spaces around it and is expected without them.
    ASSERT_TRUE(Base_Courante.hasTable(vieux));
    const db::TableDef def = Base_Courante.tableDef(vieux);
    EXPECT_EQ(def.field(QStringLiteral("Titre"))->size, 40);
    EXPECT_EQ(def.field(QStringLiteral("Prix"))->type, db::FieldType::Currency);
    EXPECT_EQ(def.field(QStringLiteral("Notes"))->type, db::FieldType::Memo);
    // None of the six is among the fields creerAncienne defines, so finding them here shows that
    // the import added them.
    for (const char* systeme : {"stock$Label", "stock$Musique", "stock$Extra", "stock$Refunique",
                                "stock$Protection", "stock$MotdePasse"}) {
        EXPECT_NE(def.field(QString::fromLatin1(systeme)), nullptr) << systeme;
    }
    {
        // Ordered by price the cards come as 0, 12345 and 99990000: the second card of the source,
        // then the first, then the third.
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Vieux jardin] order by [Prix]"),
            db::RecordsetType::Snapshot);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(QStringLiteral("Titre")).toString(), QStringLiteral("Œillet d'été"));
        EXPECT_TRUE(rs.field(QStringLiteral("Cueilli")).isNull());
        EXPECT_TRUE(rs.field(QStringLiteral("Notes")).isNull());
        EXPECT_FALSE(rs.field(QStringLiteral("Bio")).toBool());
        rs.moveNext();
        EXPECT_EQ(rs.field(QStringLiteral("Titre")).toString(), QStringLiteral("Pâquerette"));
        EXPECT_EQ(rs.field(QStringLiteral("Prix")).toCurrency(), 12345);
        EXPECT_EQ(rs.field(QStringLiteral("Cueilli")).toDateTime(),
                  QDateTime(QDate(1898, 5, 1), QTime(0, 0)));
        EXPECT_EQ(rs.field(QStringLiteral("Notes")).toString(),
                  QStringLiteral("ligne 1\r\nligne « 2 »"));
        rs.moveNext();
        EXPECT_TRUE(rs.field(QStringLiteral("Titre")).isNull());
        EXPECT_EQ(rs.field(QStringLiteral("Notes")).toString().size(), 3000);
        EXPECT_EQ(rs.field(QStringLiteral("Cueilli")).toDateTime(),
                  QDateTime(QDate(2001, 12, 31), QTime(23, 59, 58)));
        rs.moveNext();
        EXPECT_TRUE(rs.eof());
    }
    // Its registry row: the layouts carried, the aids, protection and
    // administrator not; its own description; a folder of its own.
    EXPECT_EQ(registre(vieux, "ChampsNomsFichier").toString(), QStringLiteral("Titre"));
    EXPECT_EQ(registre(vieux, "Tri").toString(), QStringLiteral("[Titre] asc"));
    EXPECT_EQ(registre(vieux, "DefinitionFichePredefinie").toString(), QStringLiteral("fiche"));
    EXPECT_EQ(registre(vieux, "DefinitionListe").toString(), QStringLiteral("liste"));
    EXPECT_TRUE(registre(vieux, "AideRemplissage").toString().isEmpty());
    EXPECT_FALSE(registre(vieux, "Protection").toBool());
    EXPECT_TRUE(registre(vieux, "Administrateur").toString().isEmpty());
    EXPECT_EQ(registre(vieux, "Description").toString(), QStringLiteral("Le Jardin"));
    EXPECT_EQ(Description_Catalogue_Echange, QStringLiteral("reste d'un export"));
    // The folder may be stored relative to the program folder or in full, so either form is
    // accepted, as long as it is not the folder of the source.
    const QString dossier = registre(vieux, "CheminStockageImages").toString();
    EXPECT_FALSE(dossier.contains(QStringLiteral("anciens")));
    EXPECT_TRUE(QDir(platform::folders::join(platform::folders::programDir(), dossier)).exists() ||
                QDir(dossier).exists())
        << dossier.toStdString();

    // The empty catalogue came too, and only the cards copied were counted.
    EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("Vide")));
    EXPECT_EQ(registre(QStringLiteral("Vide"), "Description").toString(),
              QStringLiteral("Le Vide"));
    // Three cards from Jardin and none from Vide, on top of the 2 set at the start.
    EXPECT_EQ(Total_Fiches, 2 + 3);

    // The lists, under their accepted names; nothing else of the source.
    EXPECT_EQ(valeurs(QStringLiteral("liste$Légumes")), QStringList({"poireau", "céleri", "chou"}));
    EXPECT_EQ(valeurs(QStringLiteral("liste$Divers")), QStringList({"a", "b"}));
    EXPECT_FALSE(Base_Courante.hasTable(QStringLiteral("liste$x]; drop table [20vetrask]; --")));
    // The registry is still there with its three rows, so the list name holding a drop statement
    // was handled as a name and not run.
    EXPECT_EQ(valeurs(QStringLiteral("20vetrask")),
              QStringList({"Jardin", "Vieux jardin", "Vide"}));
    // The catalogue that already had the name keeps its own row: its sort order is still empty,
    // not the "[Titre] asc" of the source.
    EXPECT_EQ(registre(QStringLiteral("Jardin"), "Tri").toString(), QString());
    EXPECT_TRUE(Catalogue_Courant.isEmpty());
    EXPECT_EQ(empreinte(source), avant);
}

TEST_F(ImporterBaseTest, CancelEndsOrSkipsAndAFileThatIsNoDatabaseIsTold) {
    demarrer();
    const QString source = creerAncienne();
    {
        ScriptedDialogs dialogues;
        dialogues.expectOpen(std::nullopt);
        f.Mu_importer->trigger();
    }
    {
        // Annuler skips that table only; the import goes on.
        ScriptedDialogs dialogues;
        dialogues.expectOpen(source);
        // Three of the four tables are cancelled and the last is accepted, which shows that a
        // cancel does not carry over to the tables after it.
        nommer<NomCataImport>(dialogues, QStringLiteral("Jardin"), {});
        nommer<NomListValImport>(dialogues, QStringLiteral("Légumes"), {});
        nommer<NomListValImport>(dialogues, QStringLiteral("x]; drop table [20vetrask]; --"), {});
        nommer<NomCataImport>(dialogues, QStringLiteral("Vide"), {QStringLiteral("Vide")});
        dialogues.expectMessage(Answer::No);
        f.Mu_importer->trigger();
    }
    EXPECT_FALSE(Base_Courante.hasTable(QStringLiteral("Jardin")));
    EXPECT_FALSE(Base_Courante.hasTable(QStringLiteral("liste$Légumes")));
    EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("Vide")));
    // Without the older fields, as the user answered.
    EXPECT_EQ(Base_Courante.tableDef(QStringLiteral("Vide")).field(QStringLiteral("stock$Label")),
              nullptr);

    // The extension fits but the content does not, so the failure comes from reading the file and
    // not from choosing it.
    const QString texte = folders.path(QStringLiteral("notes.mdb"));
    {
        QFile fichier(texte);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("pas une base");
    }
    const QByteArray avant = empreinte(texte);
    ScriptedDialogs dialogues;
    dialogues.expectOpen(texte);
    dialogues.expectMessage(Answer::Ok, texte);  // the file named, with the reason
    f.Mu_importer->trigger();
    EXPECT_EQ(empreinte(texte), avant);
    EXPECT_TRUE(Base_Ouverte);
}

// A Jet file of the older engine goes through the same flow. This one has
// no registry table: the first catalogue is read with its cards, then the
// registry copy fails and the import ends there without a message, leaving
// nothing of that catalogue.
TEST_F(ImporterBaseTest, AJetDatabaseIsReadThroughTheSameFlow) {
    JET_FIXTURE_OR_SKIP(jet, "nwind-jet3.mdb");
    demarrer();
    const QByteArray avant = empreinte(jet);
    Total_Fiches = 0;
    // Counted before the import, so that a half-made table under any name would show afterwards.
    const int tables = static_cast<int>(Base_Courante.tablesFields().size());
    ScriptedDialogs dialogues;
    dialogues.expectOpen(jet);
    // A single name dialog is queued, since the import ends at the first catalogue and does not
    // reach the other tables of the file.
    nommer<NomCataImport>(dialogues, QStringLiteral("Categories"), {QStringLiteral("Catégories")});
    f.Mu_importer->trigger();
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_FALSE(Base_Courante.hasTable(QStringLiteral("Catégories")));
    EXPECT_TRUE(registre(QStringLiteral("Catégories"), "NomCatalogue").isNull());
    EXPECT_EQ(static_cast<int>(Base_Courante.tablesFields().size()), tables);
    EXPECT_FALSE(QFileInfo::exists(folders.programDir() + QStringLiteral("/Catégories")));
    // Cards read before the failure must not stay in the total.
    EXPECT_EQ(Total_Fiches, 0);
    EXPECT_EQ(empreinte(jet), avant);
}

// A damaged Jet file ends in the error box naming it, whatever the damage
// does to the reader, and the program and its database go on.
TEST_F(ImporterBaseTest, ADamagedJetFileEndsInTheErrorBoxNamingIt) {
    JET_FIXTURE_OR_SKIP(jet, "nwind-jet3.mdb");
    demarrer();
    QByteArray octets;
    {
        QFile source(jet);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        // Jet 3 pages are 2048 bytes, so this keeps three whole pages, 6144 bytes: the file still
        // starts like a database, but the pages after them are gone.
        octets = source.read(2048 * 3);  // the header and the first pages only
    }
    const QString abimee = folders.path(QStringLiteral("abîmée.mdb"));
    {
        QFile sortie(abimee);
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
        sortie.write(octets);
    }
    const int tables = static_cast<int>(Base_Courante.tablesFields().size());
    ScriptedDialogs dialogues;
    dialogues.expectOpen(abimee);
    dialogues.expectMessage(Answer::Ok, abimee);
    f.Mu_importer->trigger();
    EXPECT_TRUE(Base_Ouverte);
    EXPECT_EQ(static_cast<int>(Base_Courante.tablesFields().size()), tables);
}

// The names typed in the name dialogs of the import may hold percent signs,
// as the name rules allow: the catalogue and the value list are made under
// the names exactly as typed.
TEST_F(ImporterBaseTest, NamesHoldingPercentSignsAreTakenAsTyped) {
    demarrer();
    const QString source = creerAncienne();
    ScriptedDialogs dialogues;
    dialogues.expectOpen(source);
    // QString::arg replaces %1 and %2, so a name that is put into a text and then goes through
    // another arg call would be altered. The names typed here would show that.
    nommer<NomCataImport>(dialogues, QStringLiteral("Jardin"), {QStringLiteral("Jardin%1 %2")});
    dialogues.expectMessage(
        Answer::Yes, Texte_Langue_Param(QStringLiteral("BASE"), 22, QStringLiteral("Jardin%1 %2")));
    nommer<NomListValImport>(dialogues, QStringLiteral("Légumes"), {QStringLiteral("%2 à 50%")});
    nommer<NomListValImport>(dialogues, QStringLiteral("x]; drop table [20vetrask]; --"), {});
    nommer<NomCataImport>(dialogues, QStringLiteral("Vide"), {});
    f.Mu_importer->trigger();
    EXPECT_FALSE(dialogues.pending());
    // The one message is the question about the older fields; a second would mean that a name was
    // refused.
    EXPECT_EQ(dialogues.messages().size(), 1u);
    ASSERT_TRUE(Base_Courante.hasTable(QStringLiteral("Jardin%1 %2")));
    EXPECT_EQ(registre(QStringLiteral("Jardin%1 %2"), "Description").toString(),
              QStringLiteral("Le Jardin"));
    EXPECT_EQ(
        Base_Courante.tableDef(QStringLiteral("Jardin%1 %2")).field(QStringLiteral("Titre"))->size,
        40);
    // The "liste$" prefix is joined to the name unchanged, and the rows are found in that same
    // table.
    EXPECT_EQ(valeurs(QStringLiteral("liste$%2 à 50%")),
              QStringList({"poireau", "céleri", "chou"}));
}

}  // namespace
