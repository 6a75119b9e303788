/*
 * Runs the catalogue import against a real export folder and a real database, from the command and
 * its dialogs down to the copied files. The fixture builds export.mdb with its documents beside
 * it, and the tests then start the import with scripted answers or call one step of it directly.
 * Data passes between the steps through globals such as Dossier_Echange, Catalogue_Echange,
 * Nb_Fiches_A_Copier and Total_Fiches, so each test sets the ones it depends on before the call
 * and reads the results from them. The name dialogs and the reduction of a stored path to a bare
 * file name are tested on their own.
 */
#include <gtest/gtest.h>

#include <Magick++.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>

#include "core/demarrage.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "exchange/copie_fichier.h"
#include "exchange/copie_table.h"
#include "exchange/echange.h"
#include "exchange/export_catalogue.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/import_catalogue.h"
#include "exchange/noms_import.h"
#include "exchange/tests/echange_outils.h"
#include "platform/folders/folders.h"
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

// An export folder "lot/export/" written as the export writes it, and the
// catalogue database it is imported into.
class ImportTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Init_Documents();
        dossier = folders.path(QStringLiteral("lot/export/"));
        QDir().mkpath(dossier);
        // The probe captures this fixture, so TearDown has to remove it before the object goes
        // away. It makes the test root the one volume the code sees, whatever the machine has
        // mounted.
        platform::system::setVolumesProbe([this] { return QStringList{folders.root()}; });
    }
    // These globals outlive the test object. Left filled, they would hand the next test a folder
    // and a proposed name it never set.
    void TearDown() override {
        platform::system::setVolumesProbe({});
        Dossier_Echange.clear();
        Catalogue_Echange.clear();
        Description_Catalogue_Echange.clear();
        CartesTest::TearDown();
    }

    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
    // without the file.
    void Fichier(const QString& chemin, const QByteArray& octets) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // Writes a picture that really decodes, because the import is expected to make a new thumbnail
    // from it. The format is set by hand and does not depend on the extension or its case.
    void Jpeg(const QString& chemin) {
        Magick::Image image(Magick::Geometry(80, 60), Magick::Color("blue"));
        image.magick("JPEG");
        image.write(chemin.toStdString());
    }

    struct Carte {
        QString cible;
        QString musique;
    };
    // export.mdb with the registry row "export" and one card a entry.
    void Export(const std::vector<Carte>& cartes) {
        Creer_Catalogue(QStringLiteral("Modele"), {{QStringLiteral("Titre"), 10, 50, -1}});
        int n = 0;
        // Titles are "1", "2", "3" and so on in the order of the entries, which lets a test tell
        // which cards arrived. Each card starts with the same old thumbnail path, so a kept value
        // can be told from a new one.
        for (const Carte& c : cartes) {
            Ajouter_Fiche({{QStringLiteral("Titre"), QString::number(++n)},
                           {QStringLiteral("stock$Cible"), c.cible},
                           {QStringLiteral("stock$Musique"), c.musique},
                           {QStringLiteral("stock$imagette"), QStringLiteral("/vieux/th.jpg")}});
        }
        db::Database e = db::Database::create(dossier + QStringLiteral("export.mdb"));
        Creer_Table_Registre(e);
        e.execute(
            QStringLiteral("insert into [20vetrask] ([NomCatalogue], [CheminStockageImages], "
                           "[Tri], [Description]) values ('export', 'Vacances', 'tri', "
                           "'Les vacances')"));
        // With -1 the copy has no limit: five entries give an export of five cards. A positive
        // value left by an earlier step would cut the export short.
        Nb_Fiches_A_Copier = -1;
        Copier_Structure_Table(Base_Courante, QStringLiteral("Modele"), e,
                               QStringLiteral("export"));
        Base_Paniers.close();
        // The model goes once it has been copied, so that card tables found later in Base_Courante
        // come from the import.
        Base_Courante.deleteTable(QStringLiteral("Modele"));
        Catalogue_Courant.clear();
    }

    // Ends with a slash; the tests append bare file names to it directly.
    QString dossier;
};

// Drives the command through its two dialogs, then checks the globals, the registry row, each
// card, and the files both inside and outside the new storage folder.
TEST_F(ImportTest, ImportThroughTheCommandCopiesIntoItsOwnFolderAndNothingOutside) {
    Jpeg(dossier + QStringLiteral("photo.JPG"));
    Jpeg(dossier + QStringLiteral("y.jpg"));
    Fichier(dossier + QStringLiteral("son.WAV"), "SON");
    Fichier(dossier + QStringLiteral("lettre.DOC"), "LETTRE");
    // Beside the export folder, where hostile names point.
    Fichier(folders.path(QStringLiteral("lot/x.jpg")), "X");
    Fichier(folders.path(QStringLiteral("lot/z.jpg")), "Z");
    // Stored names are reduced to their last part and looked up in the export folder. "/abs/y.jpg"
    // becomes y.jpg, which is there and gets copied; "../x.jpg" and "..\z.jpg" become x.jpg and
    // z.jpg, which exist one level up but not in the folder, so those cards end without a
    // document, as does the one naming absent.jpg.
    Export({{QStringLiteral("photo.JPG"), QStringLiteral("son.WAV")},
            {QStringLiteral("lettre.DOC"), {}},
            {QStringLiteral("../x.jpg"), {}},
            {QStringLiteral("/abs/y.jpg"), {}},
            {QStringLiteral("..\\z.jpg"), QStringLiteral("../../lot/x.jpg")},
            {QStringLiteral("absent.jpg"), {}}});
    const QString stockage_avant = QStringLiteral("/avant/");
    // A recognisable value, to show that the import leaves the current storage folder as it was
    // and gives its own in Stockage_Import.
    Dossier_Stockage = stockage_avant;
    Total_Fiches = 10;
    Dossier_Echange = dossier;
    {
        ScriptedDialogs dialogues;
        // The dialogs are queued in the order the command opens them: the folder choice first,
        // then the name.
        dialogues.expectModal([](QWidget* w) {
            auto* choix = dynamic_cast<ExportImportCatalogue*>(w);
            ASSERT_NE(choix, nullptr);
            EXPECT_EQ(Mode_Choix_Dossier, 1);
            choix->Bouton_OK->click();
        });
        dialogues.expectModal([](QWidget* w) {
            auto* d = dynamic_cast<ImportCatalogue*>(w);
            ASSERT_NE(d, nullptr);
            // The proposed name is the CheminStockageImages value of the exported registry row,
            // not its NomCatalogue, which is 'export'.
            EXPECT_EQ(d->Nom_catalogue->text(), QStringLiteral("Vacances"));
            EXPECT_EQ(d->description_catalogue->text(), QStringLiteral("Les vacances"));
            // Accented letters, spaces and punctuation are dropped from the typed name. "Été"
            // leaves "t", "2026," leaves "2026", "à" leaves nothing and "la mer!" leaves "lamer",
            // hence t2026lamer for the table, the registry row and the folder.
            d->Nom_catalogue->setText(QStringLiteral("Été 2026, à la mer!"));
            d->Bouton_OK->click();
        });
        Importer_Catalogue(nullptr);
    }
    const QString nom = QStringLiteral("t2026lamer");
    EXPECT_FALSE(Abandon_Echange);
    // 10 cards before plus 6 imported. Cards whose document was not found count too.
    EXPECT_EQ(Total_Fiches, 16);
    EXPECT_EQ(Dossier_Stockage, stockage_avant);
    const QString stockage =
        platform::folders::join(platform::folders::programDir(), nom) + QLatin1Char('/');
    EXPECT_EQ(Stockage_Import, stockage);
    {
        db::Recordset r = Base_Courante.openRecordset(
            QStringLiteral("select * from [20vetrask] where [NomCatalogue] = ?"),
            db::RecordsetType::Snapshot, {Value(nom)});
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.field(QStringLiteral("Tri")).toString(), QStringLiteral("tri"));
        EXPECT_EQ(r.field(QStringLiteral("Description")).toString(),
                  QStringLiteral("Les vacances"));
    }
    // The sort on the card number gives back the order of the export, on which the table of
    // expected values below depends.
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select * from [t2026lamer] order by [stock$Refunique]"),
        db::RecordsetType::Snapshot);
    struct Attendu {
        QString cible, label, musique;
        int imagette;  // 0 kept from the export, 1 a new file, 2 empty
    };
    // A picture gets its new path and a new thumbnail. The .DOC gets its path, the label "~1" and
    // an emptied thumbnail. A card whose file was not found loses its target but keeps the old
    // thumbnail text.
    const Attendu attendus[] = {
        {stockage + QStringLiteral("photo.JPG"), {}, stockage + QStringLiteral("son.WAV"), 1},
        {stockage + QStringLiteral("lettre.DOC"), QStringLiteral("~1"), {}, 2},
        {{}, {}, {}, 0},
        {stockage + QStringLiteral("y.jpg"), {}, {}, 1},
        {{}, {}, {}, 0},
        {{}, {}, {}, 0},
    };
    for (const Attendu& a : attendus) {
        ASSERT_FALSE(rs.eof());
        SCOPED_TRACE(rs.field(QStringLiteral("Titre")).toString().toStdString());
        Liste_Documents liste;
        int n = 0, c = 0;
        Lire_Documents(rs, liste, n, c);
        EXPECT_EQ(liste[0].Cible, a.cible);
        EXPECT_EQ(liste[0].Label, a.label);
        EXPECT_TRUE(liste[0].Source.isEmpty());
        EXPECT_EQ(rs.field(QStringLiteral("stock$Musique")).toString(), a.musique);
        const QString imagette = rs.field(QStringLiteral("stock$imagette")).toString();
        if (a.imagette == 0) {
            EXPECT_EQ(imagette, QStringLiteral("/vieux/th.jpg"));
        }
        if (a.imagette == 1) {
            // The new thumbnail must be a real file within the catalogue's own folder, not just a
            // path written in the card.
            EXPECT_TRUE(imagette.startsWith(stockage)) << imagette.toStdString();
            EXPECT_TRUE(QFile::exists(imagette));
        }
        if (a.imagette == 2) {
            EXPECT_TRUE(imagette.isEmpty());
        }
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(Lire(stockage + QStringLiteral("son.WAV")), QByteArray("SON"));
    EXPECT_FALSE(QFile::exists(stockage + QStringLiteral("x.jpg")));
    EXPECT_FALSE(QFile::exists(stockage + QStringLiteral("z.jpg")));
    // The parent folder still holds its two files and no more: nothing was moved out of it or
    // written into it. entryList sorts by name, so the order is fixed.
    EXPECT_EQ(QDir(folders.path(QStringLiteral("lot"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("x.jpg"), QStringLiteral("z.jpg")}));
    // The counter came along: a new card is numbered after the imported ones.
    Base_Courante.execute(QStringLiteral("insert into [t2026lamer] ([Titre]) values ('neuf')"));
    db::Recordset neuf = Base_Courante.openRecordset(
        QStringLiteral("select [stock$Refunique] from [t2026lamer] where [Titre] = 'neuf'"));
    // Six cards came in, so the next number is 7 and not 1.
    EXPECT_EQ(neuf.field(0).toInt(), 7);
}

// An import is the whole catalogue or nothing: a stop half-way (the disk full
// at the second document) leaves no table, no registry row and no folder,
// nor does a killed run once the next import of that name has started; the
// same import then makes the whole catalogue in the folder of its name.
TEST_F(ImportTest, AStoppedOrKilledImportLeavesNothingAndTheSameImportThenSucceeds) {
    Jpeg(dossier + QStringLiteral("a.jpg"));
    Jpeg(dossier + QStringLiteral("b.jpg"));
    Fichier(dossier + QStringLiteral("c.DOC"), "C");
    Export({{QStringLiteral("a.jpg"), {}},
            {QStringLiteral("b.jpg"), {}},
            {QStringLiteral("c.DOC"), {}}});
    const QString nom = QStringLiteral("Vacances");
    const QString stockage = platform::folders::join(platform::folders::programDir(), nom);
    // Taken after the export is built and before the first import, as the baseline for
    // aucune_trace.
    const int tables = static_cast<int>(Base_Courante.tablesFields().size());
    // The table count is compared as well as the name, so a table left under some other name would
    // show too. The folder is checked apart, since the second run needs it to exist beforehand.
    const auto aucune_trace = [&] {
        EXPECT_FALSE(Base_Courante.hasTable(nom));
        EXPECT_TRUE(Base_Courante
                        .queryColumn(QStringLiteral("select [NomCatalogue] from [20vetrask] "
                                                    "where [NomCatalogue] = ?"),
                                     {Value(nom)})
                        .empty());
        EXPECT_EQ(static_cast<int>(Base_Courante.tablesFields().size()), tables);
    };
    // The folder and the proposed name taken as they are.
    const auto choisir = [&](ScriptedDialogs& dialogues) {
        dialogues.expectModal(
            [](QWidget* w) { dynamic_cast<ExportImportCatalogue*>(w)->Bouton_OK->click(); });
        dialogues.expectModal(
            [](QWidget* w) { dynamic_cast<ImportCatalogue*>(w)->Bouton_OK->click(); });
    };
    Dossier_Echange = dossier;
    Total_Fiches = 10;
    {
        int copies = 0;
        // The && stops before the increment in other phases, so copies counts writes alone: the
        // first returns 0 and goes on, the second returns ENOSPC.
        Injecter_Panne_Copie([&](Phase_Copie phase, const QString&, const QString&) {
            return phase == Phase_Copie::Ecriture && ++copies == 2 ? ENOSPC : 0;
        });
        ScriptedDialogs dialogues;
        choisir(dialogues);
        dialogues.expectMessage(Answer::Ok, Texte("EXIMCATA", 1));
        dialogues.expectMessage(Answer::Ok, Texte("EXIMCATA", 3));
        Importer_Catalogue(nullptr);
        // The hook refers to the local copies, so it must be removed before this block ends; it
        // would also fail the later import.
        Injecter_Panne_Copie({});
    }
    EXPECT_TRUE(Abandon_Echange);
    aucune_trace();
    EXPECT_FALSE(QFileInfo::exists(stockage));
    // The first document had already been copied when the stop came, yet none of the three cards
    // is counted.
    EXPECT_EQ(Total_Fiches, 10);

    // What a run killed after its first copies leaves: the folder with its
    // mark and a copy, and nothing in the database.
    ASSERT_TRUE(QDir().mkpath(stockage));
    // The content differs from the real picture, so the comparison further down proves that the
    // leftover was replaced and not taken as already copied.
    Fichier(stockage + QStringLiteral("/a.jpg"), "half a run");
    Fichier(stockage + QStringLiteral("/.import-inacheve"), {});
    {
        ScriptedDialogs dialogues;
        choisir(dialogues);
        Importer_Catalogue(nullptr);
    }
    // The flag raised by the stopped run must not survive into the next one.
    EXPECT_FALSE(Abandon_Echange);
    EXPECT_EQ(Total_Fiches, 13);
    db::Recordset ligne = Base_Courante.openRecordset(
        QStringLiteral("select * from [20vetrask] where [NomCatalogue] = ?"),
        db::RecordsetType::Snapshot, {Value(nom)});
    ASSERT_FALSE(ligne.eof());
    EXPECT_EQ(ligne.field(QStringLiteral("CheminStockageImages")).toString(), stockage);
    EXPECT_EQ(Lire(stockage + QStringLiteral("/a.jpg")), Lire(dossier + QStringLiteral("a.jpg")));
    EXPECT_EQ(Lire(stockage + QStringLiteral("/c.DOC")), QByteArray("C"));
    EXPECT_FALSE(QFileInfo::exists(stockage + QStringLiteral("/.import-inacheve")));
    // The leftover folder is taken over under its own name; "Vacances0" would mean that the import
    // had stepped aside to a numbered folder.
    EXPECT_FALSE(QFileInfo::exists(stockage + QStringLiteral("0")));
    db::Recordset n = Base_Courante.openRecordset(QStringLiteral("select count(*) from [Vacances]"),
                                                  db::RecordsetType::Snapshot);
    EXPECT_EQ(n.field(0).toInt(), 3);
}

TEST_F(ImportTest, FolderChecksAndTheRoomOffer) {
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok, Texte("EXIMCATA", 6));
        // Export has not run yet, so the folder holds no export.mdb and the check refuses it.
        EXPECT_FALSE(Verifier_Base_Export(dossier, 6));
    }
    Export({{}, {}, {}, {}, {}});
    // Five cards against the room left. With 100 free there is no message and the count stays 5;
    // with 3 free, Ok lowers the count to 3 while Cancel refuses and leaves 5; with none free the
    // import is refused outright.
    const struct {
        int total;
        Answer reponse;
        bool resultat;
        qint64 nombre;
    } cas[] = {
        {Limite_Fiches - 100, Answer::Ok, true, 5},
        {Limite_Fiches - 3, Answer::Ok, true, 3},
        {Limite_Fiches - 3, Answer::Cancel, false, 5},
        {Limite_Fiches, Answer::Ok, false, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.total);
        Total_Fiches = c.total;
        ScriptedDialogs dialogues;
        if (c.total == Limite_Fiches) {
            dialogues.expectMessage(c.reponse, Texte("IMPORT", 6).mid(1));
        } else if (c.total == Limite_Fiches - 3) {
            dialogues.expectMessage(c.reponse, QStringLiteral("5"));
        }
        EXPECT_EQ(Verifier_Base_Export(dossier, 6), c.resultat);
        EXPECT_EQ(Nb_Fiches_A_Copier, c.nombre);
        EXPECT_EQ(Catalogue_Echange, QStringLiteral("Vacances"));
    }
    // With room for 3 of 5: the first 3 cards.
    Total_Fiches = Limite_Fiches - 3;
    // Set again by hand, because the last case left 5 here. The copy obeys this count and does not
    // work out the room itself.
    Nb_Fiches_A_Copier = 3;
    Dossier_Impose = false;
    Importer_Depuis_Base(QStringLiteral("Trois"), dossier);
    QStringList titres;
    Base_Courante.readTexts(QStringLiteral("select [Titre] from [Trois]"),
                            [&](const QString& t) { titres << t; });
    EXPECT_EQ(titres, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Limite_Fiches - 3 plus 3 cards lands exactly on the limit, which is allowed.
    EXPECT_EQ(Total_Fiches, Limite_Fiches);
}

TEST_F(ImportTest, NameDialogRules) {
    Creer_Catalogue(QStringLiteral("Jardin"), {{QStringLiteral("Titre"), 10, 50, -1}});
    // The dialog takes its proposal from these globals, so they are filled before it is built. A
    // description of 300 characters is cut to 255.
    Catalogue_Echange = QStringLiteral("Propose");
    Description_Catalogue_Echange = QString(300, QLatin1Char('d'));
    ImportCatalogue d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ORVANTEL - ") + Texte("EXIMCATA", 8));
    EXPECT_EQ(d.description_catalogue->text().size(), 255);
    // The first name has 21 letters and is too long. "JARDIN" clashes with "Jardin" because case
    // is ignored. "é è !" has nothing left once accents, spaces and signs are dropped. Each
    // refusal keeps the dialog open and empties the box, and the last two also beep.
    const struct {
        const char* tape;
        QString message;
        bool bip;
    } refus[] = {
        {"abcdefghijklmnopqrstu", Texte("CREACATA", 6), false},
        {"JARDIN", QStringLiteral("JARDIN"), true},
        {"é è !", Texte("CREACATA", 9).section(QLatin1Char('#'), 0, 0), true},
    };
    for (const auto& r : refus) {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok, r.message);
        d.Nom_catalogue->setText(QString::fromUtf8(r.tape));
        d.Bouton_OK->click();
        EXPECT_TRUE(d.isVisible()) << r.tape;
        EXPECT_TRUE(d.Nom_catalogue->text().isEmpty());
        EXPECT_EQ(dialogues.beeps(), r.bip ? 1 : 0) << r.tape;
    }
    // Inner spaces go as well as outer ones, giving "Monjardin2".
    d.Nom_catalogue->setText(QStringLiteral(" Mon jardin 2 "));
    d.description_catalogue->setText(QStringLiteral("ma description"));
    d.Bouton_OK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Catalogue_Echange, QStringLiteral("Monjardin2"));
    EXPECT_EQ(Description_Catalogue_Echange, QStringLiteral("ma description"));
    // Cancel and closing the window both empty Catalogue_Echange, so a caller can take an empty
    // name as a refusal. The cast to void gives both branches of the conditional the same type.
    for (const bool annuler : {true, false}) {
        Catalogue_Echange = QStringLiteral("Propose");
        ImportCatalogue e;
        e.show();
        annuler ? e.Bouton_Annuler->click() : (void)e.close();
        EXPECT_TRUE(Catalogue_Echange.isEmpty()) << annuler;
    }
}

TEST(NomFichierExport, OnlyTheBareName) {
    // Both kinds of slash and the drive colon end a prefix. What remains is empty when it is "."
    // or "..", as in "a/..", or when the name ends with a slash.
    const struct {
        const char* nom;
        const char* nu;
    } cas[] = {{"photo.JPG", "photo.JPG"},
               {"../x.jpg", "x.jpg"},
               {"/abs/y", "y"},
               {"..\\z", "z"},
               {"C:photo", "photo"},
               {"a/..", ""},
               {"..", ""},
               {".", ""},
               {"", ""},
               {"dir/", ""}};
    for (const auto& c : cas) {
        EXPECT_EQ(Nom_Fichier_Export(QString::fromUtf8(c.nom)), QString::fromUtf8(c.nu)) << c.nom;
    }
}

}  // namespace

namespace {

TEST_F(ImportTest, OlderDatabaseNameDialogs) {
    Creer_Catalogue(QStringLiteral("Jardin"), {{QStringLiteral("Titre"), 10, 50, -1}});
    {
        // NomCataImport reads its proposal from Catalogue_Courant and empties it at once; the
        // global is filled again when a name is accepted.
        Catalogue_Courant = QStringLiteral("jardin");
        NomCataImport d;
        d.show();
        EXPECT_EQ(d.windowTitle(), Texte("CATAIMP", 1));
        EXPECT_EQ(d.Boite_NomCataImport->text(), QStringLiteral("jardin"));
        // The cursor stands after the 6 letters of "jardin", ready for typing on.
        EXPECT_EQ(d.Boite_NomCataImport->cursorPosition(), 6);
        EXPECT_TRUE(Catalogue_Courant.isEmpty());
        {
            ScriptedDialogs dialogues;
            dialogues.expectMessage(Answer::Ok, QStringLiteral("jardin"));
            d.Bouton_ok->click();
        }
        EXPECT_TRUE(d.isVisible());
        // Escape, which closes a plain QDialog, must leave this one open.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &esc);
        EXPECT_TRUE(d.isVisible());
        d.Boite_NomCataImport->setText(QStringLiteral("  Verger  "));
        d.Bouton_ok->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(Catalogue_Courant, QStringLiteral("Verger"));
    }
    for (const bool annuler : {true, false}) {
        Catalogue_Courant = QStringLiteral("Verger");
        NomCataImport d;
        d.show();
        annuler ? d.Bouton_cancel->click() : (void)d.close();
        EXPECT_TRUE(Catalogue_Courant.isEmpty()) << annuler;
    }
    {
        // The name of a list is held to 44 characters. The first OK on 50 letters shows the
        // message and cuts the box to 44, and the second accepts what is left.
        Catalogue_Courant = QString(50, QLatin1Char('l'));
        NomListValImport d;
        d.show();
        EXPECT_EQ(d.windowTitle(), Texte("LISTEIMP", 1));
        {
            ScriptedDialogs dialogues;
            dialogues.expectMessage(Answer::Ok, Texte("CREACATA", 11));
            d.Bouton_ok->click();
        }
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.NomListeValImport->text(), QString(44, QLatin1Char('l')));
        d.Bouton_ok->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(Catalogue_Courant, QString(44, QLatin1Char('l')));
    }
}

}  // namespace
