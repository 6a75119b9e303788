/*
 * Checks the ModiRef window, which replaces the beginning of the file paths stored in the cards of
 * a catalogue. Each test sets the paths of a card, runs the window with an old and a new
 * beginning, and reads the columns back from the database. The change covers the source, the
 * stored file, the thumbnail and the further documents packed into stock$Extra. It reaches every
 * card or, when one path cannot be written, none. The boxes a change may raise must be queued in
 * ScriptedDialogs before it is applied.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/langue.h"
#include "documents/choix_rep.h"
#include "documents/liste_documents.h"
#include "search/modiref.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = ScriptedDialogs::Answer;

class ModiRefTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 20, -1}});
        // The number returned for a card is its stock$Refunique, by which Chemins and Lu find it
        // again.
        Une = Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("une")}});
        // Protected and unmarked: changed all the same.
        Autre = Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("autre")},
                               {QStringLiteral("stock$Protection"), 3},
                               {QStringLiteral("stock$Source"), QStringLiteral("/data/x.jpg")}});
    }

    // Writes all four columns each time, so a path that is not passed becomes empty and nothing is
    // left over from an earlier case.
    void Chemins(int ref, const QString& source, const QString& cible, const QString& imagette = {},
                 const QString& extra = {}) {
        Base_Courante.execute(QStringLiteral("update [Photos] set [stock$Source] = ?, "
                                             "[stock$Cible] = ?, [stock$imagette] = ?, "
                                             "[stock$Extra] = ? where [stock$Refunique] = ?"),
                              {source, cible, imagette, db::Value::memo(extra), ref});
    }
    // Opens a new snapshot at each call, so it gives what the database holds after a change and
    // not a row read earlier. The card must exist.
    static QString Lu(int ref, const char* champ) {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Photos] where [stock$Refunique] = ?"),
            db::RecordsetType::Snapshot, {ref});
        return rs.field(QLatin1String(champ)).toString();
    }
    // Drives a new window without showing it: the old beginning, the new one, then the button. Any
    // box is answered from the queue of the caller's ScriptedDialogs.
    static void Appliquer(const QString& ancien, const QString& nouveau) {
        ModiRef d;
        d.RefInit->setText(ancien);
        d.NewRef->setText(nouveau);
        d.Bouton_Apply->click();
    }
    int Une = 0, Autre = 0;
};

// The new text is treated like the old one and loses its last separator: "/data/photos" with
// "/data/photos/" replaced by "/srv/p/" gives "/srv/p". The comparison follows the kind of path:
// "C:\PHOTOS" matches "c:\photos", while "/data/Photos" does not match "/data/photos".
TEST_F(ModiRefTest, BeginningsReplacedAtFolderBoundaries) {
    const struct {
        const char* ancien;
        const char* nouveau;
        const char* source;
        const char* cible;
        const char* source_apres;
        const char* cible_apres;
    } cas[] = {
        // The separator dropped from the old text stays in the remainder,
        // whose case is kept; a Windows path compares in any case.
        {"C:\\PHOTOS\\", "D:\\IMAGES", "c:\\photos\\mer\\a.jpg", "C:\\Photos\\b.jpg",
         "D:\\IMAGES\\mer\\a.jpg", "D:\\IMAGES\\b.jpg"},
        // Only at a folder boundary.
        {"C:\\PHOTO", "D:\\X", "C:\\PHOTOS\\a.jpg", "c:\\photo\\a.jpg", "C:\\PHOTOS\\a.jpg",
         "D:\\X\\a.jpg"},
        // The root takes every absolute path, not a relative one.
        {"/", "/mnt/disque", "/data/a.jpg", "rel/a.jpg", "/mnt/disque/data/a.jpg", "rel/a.jpg"},
        // A path equal to the old text.
        {"/data/photos/", "/srv/p/", "/data/photos", "/data/photos2/a.jpg", "/srv/p",
         "/data/photos2/a.jpg"},
        // One column matching; POSIX paths compare with their case.
        {"/data/Photos", "/srv", "/data/photos/a.jpg", "/data/Photos/a.jpg", "/data/photos/a.jpg",
         "/srv/a.jpg"},
        // An empty box changes nothing.
        {"", "/srv", "/data/a.jpg", "", "/data/a.jpg", ""},
        {"/data", "", "/data/a.jpg", "", "/data/a.jpg", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ancien);
        // No box is queued for any case, so neither a change nor an empty text may raise one.
        ScriptedDialogs dialogues;
        // Only this card is reset for each case. The other one keeps what earlier cases did to it,
        // and the check after the loop relies on that: just the case of the root "/" matches its
        // "/data/x.jpg".
        Chemins(Une, QString::fromUtf8(c.source), QString::fromUtf8(c.cible));
        Appliquer(QString::fromUtf8(c.ancien), QString::fromUtf8(c.nouveau));
        EXPECT_EQ(Lu(Une, "stock$Source"), QString::fromUtf8(c.source_apres));
        EXPECT_EQ(Lu(Une, "stock$Cible"), QString::fromUtf8(c.cible_apres));
    }
    // The protected, unmarked card followed the root change.
    EXPECT_EQ(Lu(Autre, "stock$Source"), QStringLiteral("/mnt/disque/data/x.jpg"));
}

TEST_F(ModiRefTest, OtherDocumentsAndTheThumbnailFollow) {
    ScriptedDialogs dialogues;
    // The first entry is left empty and is not compared afterwards. The other two each hold one
    // path under /data, once as Source and once as Cible; "/autre/b.jpg" must stay, and so must
    // the label and the comment.
    Liste_Documents liste{
        {},
        {.Cible = "/autre/b.jpg", .Source = "/data/b.jpg", .Label = {}, .Commentaire = "note"},
        {.Cible = "/data/c.wav", .Source = {}, .Label = "~2", .Commentaire = {}}};
    Chemins(Une, QStringLiteral("/data/a.jpg"), {}, QStringLiteral("/data/imagettes/a.jpg"),
            Texte_Extra(liste, 3));
    Appliquer(QStringLiteral("/data"), QStringLiteral("/srv"));
    EXPECT_EQ(Lu(Une, "stock$imagette"), QStringLiteral("/srv/imagettes/a.jpg"));
    Liste_Documents lue;
    int nombre = 0;
    // The text is unpacked again by the program's own reader, so the test does not depend on how
    // the documents are packed.
    Analyser_Extra(Lu(Une, "stock$Extra"), lue, nombre);
    // Stops the test here if the count is wrong, before the entries are looked at by index.
    ASSERT_EQ(nombre, 3);
    EXPECT_EQ(
        lue[1],
        (Document_Fiche{
            .Cible = "/autre/b.jpg", .Source = "/srv/b.jpg", .Label = {}, .Commentaire = "note"}));
    EXPECT_EQ(lue[2], (Document_Fiche{
                          .Cible = "/srv/c.wav", .Source = {}, .Label = "~2", .Commentaire = {}}));
}

TEST_F(ModiRefTest, AllOrNothing) {
    Chemins(Une, QStringLiteral("/data/a.jpg"), QStringLiteral("/data/b.jpg"));
    {
        SCOPED_TRACE("a path too long for its column");
        ScriptedDialogs dialogues;
        // The 3 counts paths and not cards: the source and stored file of the first card, and the
        // source of the second.
        dialogues.expectMessage(
            Answer::Ok, Texte_Langue_Param(QStringLiteral("MODIREF"), 1, QStringLiteral("3")));
        // The new beginning is 251 characters long, so "/data/a.jpg" would become a path of 257.
        Appliquer(QStringLiteral("/data"), QStringLiteral("/") + QString(250, QLatin1Char('x')));
        EXPECT_EQ(Lu(Une, "stock$Source"), QStringLiteral("/data/a.jpg"));
        EXPECT_EQ(Lu(Autre, "stock$Source"), QStringLiteral("/data/x.jpg"));
    }
    {
        SCOPED_TRACE("a write refused part-way");
        // The trigger lets the first card through and refuses the write to the second. In SQLite,
        // raise(abort) undoes only the statement that failed, so a change already made by an
        // earlier statement goes away only if the whole transaction is rolled back.
        ASSERT_EQ(sqlite3_exec(Base_Courante.handle(),
                               "create trigger refus before update of \"stock$Source\" on "
                               "\"Photos\" when new.\"Titre\" = 'autre' "
                               "begin select raise(abort, 'refused'); end",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok);
        Appliquer(QStringLiteral("/data"), QStringLiteral("/srv"));
        // The first card was not refused itself, yet it must have its old paths again.
        EXPECT_EQ(Lu(Une, "stock$Source"), QStringLiteral("/data/a.jpg"));
        EXPECT_EQ(Lu(Une, "stock$Cible"), QStringLiteral("/data/b.jpg"));
    }
}

TEST_F(ModiRefTest, FolderButtonsFillTheirBoxOrEmptyIt) {
    ScriptedDialogs dialogues;
    ModiRef d;
    d.RefInit->setText(QStringLiteral("/avant"));
    // Cancelling the folder window does not keep the text that was there: "/avant" is emptied.
    dialogues.expectModal([](QWidget* w) { static_cast<ChoixRep*>(w)->Boutonannuler->click(); });
    d.Bouton_file[0]->click();
    EXPECT_EQ(d.RefInit->text(), QString());
    dialogues.expectModal([](QWidget* w) {
        auto* choix = static_cast<ChoixRep*>(w);
        choix->RepertoireImages->setText(QStringLiteral("/mnt/photos"));
        choix->Boutonok->click();
    });
    // Button 0 belongs to the old beginning and button 1 to the new one.
    d.Bouton_file[1]->click();
    EXPECT_EQ(d.NewRef->text(), QStringLiteral("/mnt/photos"));
}

}  // namespace
