/*
 * Builds complete CD-ROM masters in a temporary folder and compares the folder tree, the copied
 * files and the reduced database with what the source should give. Deux_Catalogues prepares the
 * source, the CDROM dialog takes the chosen catalogues, folder and name, and its OK button checks
 * them and starts the build, which reports through message boxes and the global Abandon_Master.
 * The kit list says which program files go along and where. Copy failures and the list of volumes
 * are simulated through global hooks, which TearDown removes. The boxes a build will show must be
 * queued before OK is clicked.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <cerrno>

#include "core/demarrage.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "exchange/cdrom.h"
#include "exchange/copie_fichier.h"
#include "exchange/exportimportcatalogue.h"
#include "exchange/master_cdrom.h"
#include "exchange/tests/echange_outils.h"
#include "platform/system/volumes.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace db = platform::db;
using db::Value;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;
using Icon = platform::forms::Icon;

namespace {

using echange_test::Lire;
using echange_test::Texte;

// Two catalogues of a database, their files under "docs/", a kit of a few
// small files in the program folder and the program INI in the Windows
// folder; masters are made in "out/".
class MasterTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Reinitialiser_Master();
        for (const char* d : {"docs/a", "docs/b", "out", "stock/arch"}) {
            QDir().mkpath(folders.path(QString::fromLatin1(d)));
        }
        Fichier("windows/ORVANTEL40.INI", "[ORVANTEL]\nServer=x\n");
        Fichier("program/kit/Lancer.SH", "#!/bin/sh\n");
        ::chmod(QFile::encodeName(folders.path(QStringLiteral("program/kit/Lancer.SH"))), 0755);
        Fichier("program/kit/LisezMoi.txt", "lisez");
        Fichier("program/Visio", "programme");
        Fichier("program/kit/ORVANTEL40RT.INI", "[ORVANTEL]\n");
        Kit("I\\kit\\Lancer.SH\r\n"
            "i kit/LisezMoi.txt\n"
            "S Visio\n"
            "x kit/ORVANTEL40RT.INI\n"
            "  langue1.lex\n");
        // The test's own folder is presented as the one volume, so the result does not depend on
        // the drives of the machine.
        platform::system::setVolumesProbe([this] { return QStringList{folders.root()}; });
    }
    // The volume probe captures this fixture, and an injected copy failure may do so too. Both are
    // global and must be removed before the fixture is destroyed, or the next test would call into
    // a dead object.
    void TearDown() override {
        Injecter_Panne_Copie({});
        platform::system::setVolumesProbe({});
        Dossier_Echange.clear();
        Reinitialiser_Master();
        CartesTest::TearDown();
    }

    // Creates the missing parent folders and replaces a file that is already there. The full path
    // is returned so that it can be stored in a card.
    QString Fichier(const char* nom, const QByteArray& contenu) {
        const QString chemin = folders.path(QString::fromLatin1(nom));
        QDir().mkpath(QFileInfo(chemin).path());
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(contenu);
        return chemin;
    }
    void Kit(const QByteArray& lignes) { Fichier("program/KitCdRom/Master.lst", lignes); }

    // All fields get a value that is not blank, so the test can see which ones the master keeps
    // and which it clears.
    void Registre(const QString& nom, const QString& stockage) {
        Base_Courante.execute(
            QStringLiteral("insert into [20vetrask] ([NomCatalogue], [CheminStockageImages], "
                           "[Tri], [AideRemplissage], [Protection], [Administrateur], [Password]) "
                           "values (?, ?, 'tri', 'aide', True, 'chef', 'secret')"),
            {nom, stockage});
    }

    // The first document goes into fields of its own and the whole list is handed to Texte_Extra.
    // An empty list gets a default Document_Fiche, since front() on an empty list is undefined.
    void Carte(const char* titre, const Liste_Documents& docs, int niveau, const Value& imagette,
               const Value& musique) {
        const int n = static_cast<int>(docs.size());
        const Document_Fiche premier = n > 0 ? docs.front() : Document_Fiche{};
        Ajouter_Fiche({{QStringLiteral("Titre"), QString::fromLatin1(titre)},
                       {QStringLiteral("stock$Cible"), premier.Cible},
                       {QStringLiteral("stock$Source"), premier.Source},
                       {QStringLiteral("stock$Label"), premier.Label},
                       {QStringLiteral("stock$Extra"), Value::memo(Texte_Extra(docs, n))},
                       {QStringLiteral("stock$Musique"), musique},
                       {QStringLiteral("stock$imagette"), imagette},
                       {QStringLiteral("stock$Protection"), niveau}});
    }

    // "Photos" stores below the program folder, "Archives" in a full path.
    void Deux_Catalogues() {
        const std::vector<Definition_Champ> champs = {{QStringLiteral("Titre"), 10, 50, -1}};
        Creer_Catalogue(QStringLiteral("Archives"), champs);
        Registre(QStringLiteral("Archives"), folders.path(QStringLiteral("stock/arch")));
        // The target file exists and the source file does not, so the copy in the master can come
        // from the target alone.
        const QString vieux = Fichier("stock/arch/Vieux.PNG", "VIEUX");
        Carte("v",
              {{vieux, folders.path(QStringLiteral("docs/perdu.png")), QStringLiteral("~2"), {}}},
              0, Value(), Value());

        // Carte names no table, so cards go to the catalogue created last. The cards of "Archives"
        // must therefore all be added before this call.
        Creer_Catalogue(QStringLiteral("Photos"), champs);
        Registre(QStringLiteral("Photos"), QStringLiteral("Photos"));
        // These two names differ in case alone. Both become photo.JPG in the master, where the
        // stem is lower-cased and the extension put in capitals, so the second needs another name.
        a = Fichier("docs/a/Photo.jpg", "AAAA");
        b = Fichier("docs/b/PHOTO.JPG", "BBBB");
        son = Fichier("docs/Son.wav", "SSSS");
        vignette = Fichier("docs/a/vignette.jpg", "IIII");
        // The first document has a target that does not exist and falls back on its source. Of the
        // two labels the master keeps "~3" and blanks "DISQUE".
        Carte("1",
              {{folders.path(QStringLiteral("stock/absent.jpg")), a, QStringLiteral("DISQUE"),
                QStringLiteral("c1")},
               {{}, b, QStringLiteral("~3"), QStringLiteral("c2")}},
              0, vignette, son);
        // The cards differ in protection: at level 2 the card reaches the master without its
        // files, at level 3 it is left out altogether.
        Carte("2", {{a, {}, {}, {}}}, 2, vignette, son);
        Carte("3", {{a, {}, {}, {}}}, 3, vignette, son);
        // Neither file exists, so the card arrives with empty paths and the build goes on.
        Carte("4", {{{}, folders.path(QStringLiteral("docs/manque.jpg")), {}, {}}}, 0, Value(),
              folders.path(QStringLiteral("docs/manque.wav")));
    }

    // Shows the dialog, works it with `travail` and lets it close.
    void Dialogue(const std::function<void(CDROM&)>& travail) {
        // A new dialog for each call, destroyed on return, so the lists start again from the
        // catalogues of the database.
        CDROM d;
        travail(d);
    }
    // Clicking the button moves the item from List1 to List2, so a catalogue can be chosen once
    // per dialog. A failed ASSERT leaves just this helper, not the test that called it.
    static void Choisir(CDROM& d, const QString& nom) {
        const auto trouves = d.List1->findItems(nom, Qt::MatchExactly);
        ASSERT_EQ(trouves.size(), 1) << nom.toStdString();
        d.List1->setCurrentItem(trouves.front());
        d.Bouton_Ajouter->click();
    }
    static QStringList Elements(const QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    }
    // Every file and folder below a folder, relative to it, sorted.
    static QStringList Arbre(const QString& dossier) {
        // Hidden entries are included, so a leftover mark or temporary file shows up in a
        // comparison. The sort is case-sensitive: "system/Photos" comes before
        // "system/langue1.lex".
        QStringList t;
        QDirIterator it(dossier, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) t << QDir(dossier).relativeFilePath(it.next());
        t.sort();
        return t;
    }

    QString a, b, son, vignette;
};

TEST_F(MasterTest, TwoCataloguesFromASmallKit) {
    Deux_Catalogues();
    Base_Courante.appendField(QStringLiteral("20vetrask"),
                              Definition(QStringLiteral("Restriction"), db::FieldType::Text, 20));
    // The bytes of the database file before the build, compared again at the end.
    const QByteArray source_avant = Lire(Chemin_Base);
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok, Texte("CDROM", 12));
        Dialogue([&](CDROM& d) {
            EXPECT_EQ(Elements(d.List1),
                      (QStringList{QStringLiteral("Archives"), QStringLiteral("Photos")}));
            EXPECT_EQ(d.chemin->text(), folders.programDir() + QLatin1Char('/'));
            EXPECT_EQ(d.nommaster->text(), QStringLiteral("master1"));
            // Chosen against the alphabetical order of the list, so the rows of the master's
            // registry show whether the order of choice was followed.
            Choisir(d, QStringLiteral("Photos"));
            Choisir(d, QStringLiteral("Archives"));
            d.chemin->setText(folders.path(QStringLiteral("out/")));
            d.Checkaudio->setChecked(true);
            d.Bouton_OK->click();
            EXPECT_FALSE(d.isVisible());
        });
        ASSERT_EQ(dialogues.messages().size(), 1u);
        EXPECT_EQ(dialogues.messages()[0].icon, Icon::Information);
    }
    EXPECT_FALSE(Abandon_Master);
    const QString racine = folders.path(QStringLiteral("out/master1/"));
    const QString s = racine + QStringLiteral("system/");
    QStringList arbre = Arbre(racine);
    // The test does not fix the name of the second photo. It takes the known photo.JPG out of the
    // list, and what is left below the document folder is the other one. The prefix
    // "system/Photos/document/" is 23 characters long, hence mid(23). Should several files be
    // left, the last is taken and the others make the comparison below fail.
    arbre.removeAll(QStringLiteral("system/Photos/document/photo.JPG"));
    QString deuxieme;  // the second "photo.jpg" took a name of its own
    for (const QString& f : arbre) {
        if (f.startsWith(QStringLiteral("system/Photos/document/"))) deuxieme = f.mid(23);
    }
    ASSERT_FALSE(deuxieme.isEmpty());
    arbre.removeAll(QStringLiteral("system/Photos/document/") + deuxieme);
    // The audio, document and imagette folders are made for each catalogue even when nothing goes
    // into them, as with audio and imagette in "Archives".
    EXPECT_EQ(arbre, (QStringList{
                         QStringLiteral("lancer.sh"),
                         QStringLiteral("lisezmoi.txt"),
                         QStringLiteral("system"),
                         QStringLiteral("system/Archives"),
                         QStringLiteral("system/Archives/audio"),
                         QStringLiteral("system/Archives/document"),
                         QStringLiteral("system/Archives/document/vieux.PNG"),
                         QStringLiteral("system/Archives/imagette"),
                         QStringLiteral("system/Photos"),
                         QStringLiteral("system/Photos/audio"),
                         QStringLiteral("system/Photos/audio/son.WAV"),
                         QStringLiteral("system/Photos/document"),
                         QStringLiteral("system/Photos/imagette"),
                         QStringLiteral("system/Photos/imagette/vignette.JPG"),
                         QStringLiteral("system/langue1.lex"),
                         QStringLiteral("system/orvantel40.ini"),
                         QStringLiteral("system/orvantel40rt.ini"),
                         QStringLiteral("system/orvantel40rt.mdb"),
                         QStringLiteral("system/visio"),
                     }));
    // The document met first gets the plain name; the content tells the two apart.
    EXPECT_EQ(Lire(s + QStringLiteral("Photos/document/photo.JPG")), QByteArray("AAAA"));
    EXPECT_EQ(Lire(s + QStringLiteral("Photos/document/") + deuxieme), QByteArray("BBBB"));
    EXPECT_EQ(Lire(s + QStringLiteral("orvantel40.ini")), QByteArray("[ORVANTEL]\nServer=x\n"));
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(racine + QStringLiteral("lancer.sh")).constData(), &etat),
              0);
    // The execute permission of the kit file has to survive the copy. The mask drops the file type
    // bits that st_mode also holds.
    EXPECT_EQ(etat.st_mode & 0777, 0755u);

    // The source is only read.
    Base_Courante.close();
    EXPECT_EQ(Lire(Chemin_Base), source_avant);
    EXPECT_EQ(Lire(a), QByteArray("AAAA"));

    db::Database m = db::Database::open(s + QStringLiteral("orvantel40rt.mdb"));
    QStringList tables;
    // The database also lists its system tables, which are filtered out by attribute.
    for (const auto& t : m.tableDefs()) {
        if ((t.attributes & db::kSystemObject) == 0) tables << t.name;
    }
    tables.sort();
    EXPECT_EQ(tables, (QStringList{QStringLiteral("20vetrask"), QStringLiteral("Archives"),
                                   QStringLiteral("Photos")}));
    EXPECT_EQ(m.tableDef(QStringLiteral("20vetrask")).fields.size(), 15u);
    {
        db::Recordset r = m.openRecordset(QStringLiteral("select * from [20vetrask]"));
        // In the order chosen.
        for (const char* nom : {"Photos", "Archives"}) {
            ASSERT_FALSE(r.eof());
            SCOPED_TRACE(nom);
            EXPECT_EQ(r.field(QStringLiteral("NomCatalogue")).toString(), QString::fromLatin1(nom));
            // The storage path becomes the catalogue's name, relative to the system folder, even
            // for "Archives", which had a full path in the source.
            EXPECT_EQ(r.field(QStringLiteral("CheminStockageImages")).toString(),
                      QString::fromLatin1(nom));
            EXPECT_EQ(r.field(QStringLiteral("Tri")).toString(), QStringLiteral("tri"));
            // Help text, protection, administrator and password are blanked in the master; the
            // sort setting above is kept.
            EXPECT_EQ(r.field(QStringLiteral("AideRemplissage")).toString(), QString());
            EXPECT_FALSE(r.field(QStringLiteral("Protection")).toBool());
            EXPECT_EQ(r.field(QStringLiteral("Administrateur")).toString(), QString());
            EXPECT_EQ(r.field(QStringLiteral("Password")).toString(), QString());
            r.moveNext();
        }
        EXPECT_TRUE(r.eof());
    }
    // One expected card of the master. Sources and labels run in parallel, one entry per document.
    struct Attendu {
        const char* titre;
        QStringList sources;
        QStringList labels;
        QString imagette, musique;
    };
    // There is no entry for card "3", which is not copied. Card "2" is there with its title but
    // without documents, thumbnail or sound.
    const std::vector<Attendu> photos = {
        {"1",
         {QStringLiteral("Photos/document/photo.JPG"),
          QStringLiteral("Photos/document/") + deuxieme},
         {QString(), QStringLiteral("~3")},
         QStringLiteral("Photos/imagette/vignette.JPG"),
         QStringLiteral("Photos/audio/son.WAV")},
        {"2", {}, {}, QString(), QString()},
        {"4", {}, {}, QString(), QString()},
    };
    const std::vector<Attendu> archives = {
        {"v", {QStringLiteral("Archives/document/vieux.PNG")}, {QStringLiteral("~2")}, {}, {}}};
    for (const auto& [table, attendus] : {std::pair{QStringLiteral("Photos"), photos},
                                          std::pair{QStringLiteral("Archives"), archives}}) {
        db::Recordset r =
            m.openRecordset(QStringLiteral("select * from ") + db::quoteIdentifier(table));
        for (const Attendu& att : attendus) {
            ASSERT_FALSE(r.eof());
            SCOPED_TRACE(att.titre);
            EXPECT_EQ(r.field(QStringLiteral("Titre")).toString(), QString::fromLatin1(att.titre));
            Liste_Documents liste;
            int n = 0, c = 0;
            // The number of documents comes back in n, which bounds the loop below. An expected
            // list that is empty therefore requires n to be 0.
            Lire_Documents(r, liste, n, c);
            QStringList sources, labels;
            for (int i = 0; i < n; ++i) {
                sources << liste[i].Source;
                labels << liste[i].Label;
                // In the master a document is reached through its source path alone, relative to
                // the system folder.
                EXPECT_TRUE(liste[i].Cible.isEmpty());
            }
            EXPECT_EQ(sources, att.sources);
            EXPECT_EQ(labels, att.labels);
            EXPECT_EQ(r.field(QStringLiteral("stock$imagette")).toString(), att.imagette);
            EXPECT_EQ(r.field(QStringLiteral("stock$Musique")).toString(), att.musique);
            // Card "1" is the one card with two documents; reading liste[1] on the others would go
            // past their documents.
            if (att.titre[0] == '1') {
                EXPECT_EQ(liste[1].Commentaire, QStringLiteral("c2"));
            }
            r.moveNext();
        }
        EXPECT_TRUE(r.eof());
    }
}

TEST_F(MasterTest, OkButtonChecksAndTheRootFolder) {
    Deux_Catalogues();
    // Each case spoils one input and names the message expected for it. Text 13 serves both for a
    // name that contains a separator and for a parent folder that is missing.
    const struct {
        const char* nom;
        bool catalogue;
        QString chemin, nom_master;
        int texte;
    } cas[] = {
        {"no catalogue", false, folders.path(QStringLiteral("out/")), QStringLiteral("m"), 7},
        {"no folder", true, QString(), QStringLiteral("m"), 8},
        {"no name", true, folders.path(QStringLiteral("out/")), QString(), 15},
        {"a name with a separator", true, folders.path(QStringLiteral("out/")),
         QStringLiteral("a/b"), 13},
        {"a parent that is missing", true, folders.path(QStringLiteral("nul/")),
         QStringLiteral("m"), 13},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok, Texte("CDROM", c.texte));
        Dialogue([&](CDROM& d) {
            // Shown so that the check after the click means something: a dialog that accepted its
            // input would have closed.
            d.show();
            if (c.catalogue) Choisir(d, QStringLiteral("Photos"));
            d.chemin->setText(c.chemin);
            d.nommaster->setText(c.nom_master);
            d.Bouton_OK->click();
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(dialogues.messages().at(0).icon, Icon::Exclamation);
        // The inputs are checked before any folder is created, so a refusal leaves "out" empty.
        EXPECT_EQ(Arbre(folders.path(QStringLiteral("out"))), QStringList());
    }

    // Only the typed name is lower-cased; the same master again stops at once.
    QDir().mkpath(folders.path(QStringLiteral("out/Mes Disques")));
    // The master named `nom` built, then the same master again, which stops
    // at once.
    const auto Deux_Fois = [&](const QString& nom) {
        // Text 12 ends a build that worked. Text 13 refuses the second round because the folder of
        // the first is there and carries no mark of an unfinished build.
        for (int fois = 0; fois < 2; ++fois) {
            ScriptedDialogs dialogues;
            dialogues.expectMessage(Answer::Ok, Texte("CDROM", fois == 0 ? 12 : 13));
            Dialogue([&](CDROM& d) {
                Choisir(d, QStringLiteral("Photos"));
                d.chemin->setText(folders.path(QStringLiteral("out/Mes Disques/")));
                d.nommaster->setText(nom);
                d.Bouton_OK->click();
            });
        }
    };
    // "DisQue" becomes the folder "disque", while "Mes Disques" above it keeps its capitals.
    Deux_Fois(QStringLiteral("DisQue"));
    EXPECT_TRUE(
        QFileInfo(folders.path(QStringLiteral("out/Mes Disques/disque/system/orvantel40rt.mdb")))
            .isFile());
    // Without the audio option there is no audio folder and no sound.
    EXPECT_FALSE(QFileInfo::exists(
        folders.path(QStringLiteral("out/Mes Disques/disque/system/Photos/audio"))));
    db::Database m = db::Database::open(
        folders.path(QStringLiteral("out/Mes Disques/disque/system/orvantel40rt.mdb")));
    QStringList musiques;
    m.readTexts(QStringLiteral("select [stock$Musique] from [Photos]"),
                [&](const QString& t) { musiques << t; });
    // Three values for the cards "1", "2" and "4". Card "1" had a sound in the source, so its
    // empty value shows that the option was respected.
    EXPECT_EQ(musiques, (QStringList{QString(), QString(), QString()}));
    m.close();

    // The root of a build that was killed carries the mark: the same master
    // is built again into it, taking the copies there (no numbered twin) and
    // removing a killed copy's temporary file; then the mark is gone and the
    // same master again stops at once.
    const QString racine = folders.path(QStringLiteral("out/Mes Disques/coupe/"));
    const QString documents = racine + QStringLiteral("system/Photos/document/");
    QDir().mkpath(documents);
    Fichier("out/Mes Disques/coupe/.master-inacheve", {});
    // Has the same content as the source photo, as if the killed build had finished this copy. The
    // next file stands for a copy that was cut off halfway.
    Fichier("out/Mes Disques/coupe/system/Photos/document/photo.JPG", "AAAA");
    Fichier("out/Mes Disques/coupe/system/Photos/document/.photo.JPG.x1Y2z3", "BB");
    Deux_Fois(QStringLiteral("coupe"));
    EXPECT_FALSE(QFileInfo::exists(racine + Marque_Master_Inacheve()));
    // The name of the temporary file begins with a dot, so it would not be listed without the
    // Hidden filter.
    QStringList copies = QDir(documents).entryList(QDir::Files | QDir::Hidden);
    // Two files are photo.JPG and its differently named twin. Had the build not taken over the
    // copy already there, the same photo would exist twice and the count would be 3.
    ASSERT_EQ(copies.size(), 2) << copies.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(copies.removeOne(QStringLiteral("photo.JPG")));
    EXPECT_EQ(Lire(documents + copies.front()), QByteArray("BBBB"));
}

TEST_F(MasterTest, ListsMoveItemsInOrderAndCancellingTheChooserKeepsTheFolder) {
    Deux_Catalogues();
    Dialogue([&](CDROM& d) {
        d.Bouton_Ajouter->click();  // nothing selected: nothing moves
        EXPECT_EQ(d.List2->count(), 0);
        Choisir(d, QStringLiteral("Photos"));
        // A double click selects the item, then acts.
        d.List1->setCurrentItem(d.List1->item(0));
        emit d.List1->itemDoubleClicked(d.List1->item(0));
        EXPECT_EQ(Elements(d.List2),
                  (QStringList{QStringLiteral("Photos"), QStringLiteral("Archives")}));
        // Row 0 is "Photos". Removing it puts it back into the first list, and "Archives" remains
        // chosen.
        d.List2->setCurrentRow(0);
        d.Bouton_Enlever->click();
        EXPECT_EQ(Elements(d.List1), QStringList{QStringLiteral("Photos")});
        EXPECT_EQ(Elements(d.List2), QStringList{QStringLiteral("Archives")});

        const QString avant = d.chemin->text();
        {
            ScriptedDialogs dialogues;
            // Queued before the click, because the click opens the chooser and the handler has to
            // close it. The mode is checked inside the handler, while the chooser is open.
            dialogues.expectModal([](QWidget* w) {
                EXPECT_EQ(Mode_Choix_Dossier, 2);
                static_cast<ExportImportCatalogue*>(w)->Bouton_Annuler->click();
            });
            d.Bouton_Changer->click();
        }
        EXPECT_EQ(d.chemin->text(), avant);
        {
            ScriptedDialogs dialogues;
            dialogues.expectModal([&](QWidget* w) {
                auto* choix = static_cast<ExportImportCatalogue*>(w);
                // The path is set without a final slash and the field then shows one, so the
                // dialog adds it.
                choix->Repertoire->Fixer_Path(folders.path(QStringLiteral("out")));
                choix->Bouton_OK->click();
            });
            d.Bouton_Changer->click();
        }
        EXPECT_EQ(d.chemin->text(), folders.path(QStringLiteral("out/")));
    });
}

TEST_F(MasterTest, KitFailuresStopTheBuild) {
    Deux_Catalogues();
    // The remains show the order of the build. The system folder comes first, then the list is
    // opened, then the program INI is copied, then the lines are worked one by one. Without a list
    // there is not even the INI; with a bad third line nothing after the second is copied. Files
    // already copied stay where they are.
    const struct {
        const char* nom;
        QByteArray kit;  // empty: no kit list at all
        QStringList racine;
    } cas[] = {
        {"a short line",
         "I kit/LisezMoi.txt\nS\nS Visio\n",
         {QStringLiteral("lisezmoi.txt"), QStringLiteral("system"),
          QStringLiteral("system/orvantel40.ini")}},
        {"a blank line",
         "\nS Visio\n",
         {QStringLiteral("system"), QStringLiteral("system/orvantel40.ini")}},
        {"a missing file",
         "S Visio\nS kit/absent\nS langue1.lex\n",
         {QStringLiteral("system"), QStringLiteral("system/orvantel40.ini"),
          QStringLiteral("system/visio")}},
        {"no list", {}, {QStringLiteral("system")}},
    };
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Removes the list left by SetUp or the previous case, so that the last case really has
        // none.
        QDir(folders.path(QStringLiteral("program/KitCdRom"))).removeRecursively();
        if (!c.kit.isEmpty()) Kit(c.kit);
        ScriptedDialogs dialogues;
        // Two boxes follow each other: 11 for the failure of the kit, then 9, which also closes
        // the build stopped by a full disk below.
        dialogues.expectMessage(Answer::Ok, Texte("CDROM", 11));
        dialogues.expectMessage(Answer::Ok, Texte("CDROM", 9));
        // A name of its own for each case, m1 to m4, since a stopped build leaves its folder
        // behind.
        const QString nom = QStringLiteral("m") + QString::number(++n);
        Dialogue([&](CDROM& d) {
            Choisir(d, QStringLiteral("Photos"));
            d.chemin->setText(folders.path(QStringLiteral("out/")));
            d.nommaster->setText(nom);
            d.Bouton_OK->click();
        });
        EXPECT_TRUE(Abandon_Master);
        // Hidden files would be listed too, so a build that stops in an orderly way leaves no mark
        // of an unfinished master.
        EXPECT_EQ(Arbre(folders.path(QStringLiteral("out/")) + nom), c.racine);
    }
    // The program INI missing stops it the same way.
    Kit("S Visio\n");
    QFile::remove(folders.path(QStringLiteral("windows/ORVANTEL40.INI")));
    ScriptedDialogs dialogues;
    dialogues.expectMessage(Answer::Ok, Texte("CDROM", 11));
    dialogues.expectMessage(Answer::Ok, Texte("CDROM", 9));
    QDir().mkpath(folders.path(QStringLiteral("out/sansini")));
    // Called directly, without the dialog, on a root folder made by the test. The list is in order
    // here, so the missing INI alone stops the build.
    Creer_Master_CDROM(nullptr, folders.path(QStringLiteral("out/sansini/")));
    EXPECT_EQ(Arbre(folders.path(QStringLiteral("out/sansini"))),
              QStringList{QStringLiteral("system")});
}

TEST_F(MasterTest, AFullDiskStopsAfterTheCurrentCard) {
    Deux_Catalogues();
    // The hook is asked at the phases of a copy and returns the error to simulate, or 0 to let it
    // go on. Just the writing of the second photo fails, so the first one is already in the master
    // by then.
    Injecter_Panne_Copie([&](Phase_Copie phase, const QString& source, const QString&) {
        return phase == Phase_Copie::Ecriture && source == b ? ENOSPC : 0;
    });
    ScriptedDialogs dialogues;
    dialogues.expectMessage(Answer::Ok, Texte("EXIMCATA", 1));
    dialogues.expectMessage(Answer::Ok, Texte("CDROM", 9));
    Dialogue([&](CDROM& d) {
        Choisir(d, QStringLiteral("Photos"));
        Choisir(d, QStringLiteral("Archives"));
        d.chemin->setText(folders.path(QStringLiteral("out/")));
        // With sound wanted, an empty audio folder at the end shows that the sound was not copied
        // after the failure.
        d.Checkaudio->setChecked(true);
        d.Bouton_OK->click();
    });
    EXPECT_TRUE(Abandon_Master);
    const QString s = folders.path(QStringLiteral("out/master1/system/"));
    // The card at hand is written back without any path of the source; no
    // later file and no later catalogue was started.
    db::Database m = db::Database::open(s + QStringLiteral("orvantel40rt.mdb"));
    db::Recordset r = m.openRecordset(QStringLiteral("select * from [Photos]"));
    Liste_Documents liste;
    int n = 0, c = 0;
    Lire_Documents(r, liste, n, c);
    // Both documents are still listed. The one that failed keeps its place with an empty source.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(liste[0].Source, QStringLiteral("Photos/document/photo.JPG"));
    EXPECT_EQ(liste[1].Source, QString());
    // Thumbnail and sound come after the documents, so they were not tried. Their fields are
    // blanked, because otherwise they would still hold the paths of the source.
    EXPECT_EQ(r.field(QStringLiteral("stock$imagette")).toString(), QString());
    EXPECT_EQ(r.field(QStringLiteral("stock$Musique")).toString(), QString());
    EXPECT_FALSE(m.hasTable(QStringLiteral("Archives")));
    // The three folders are made before the first card is worked, and the half-written second
    // photo is not left behind.
    EXPECT_EQ(Arbre(s + QStringLiteral("Photos")),
              (QStringList{QStringLiteral("audio"), QStringLiteral("document"),
                           QStringLiteral("document/photo.JPG"), QStringLiteral("imagette")}));
}

}  // namespace
