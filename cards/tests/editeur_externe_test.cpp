/*
 * Runs Editer_Image_Externe with small shell scripts in the place of a real picture editor. Each
 * test stores a card whose source is a generated JPEG, loads it, points ExterneChemin at a script
 * and looks at what the run left behind: the frame, the thumbnail field and the files on disk.
 * ExterneOK, ExterneChemin and Niveau_Fiche_Courante are shared globals that decide whether the
 * editor is started at all.
 */
#include <QDir>
#include <QFile>
#include <QImage>

#include "cards/tests/fichetyp_fixture.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/editeur_externe.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/scripteddialogs.h"

namespace {

class EditeurExterneTest : public FicheTypTest {
  protected:
    void SetUp() override {
        FicheTypTest::SetUp();
        QDir().mkpath(folders.path("stock"));
        // The trailing slash is part of the value; the new thumbnail's path is later expected to
        // begin with it.
        Dossier_Stockage = folders.path("stock/");
        FormatImagette = 2;
        ExterneOK = true;
    }
    // A picture of one colour.
    QString Image(const QString& chemin, QColor couleur) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(couleur);
        EXPECT_TRUE(image.save(chemin, "JPG"));
        return chemin;
    }
    // An editor that runs `corps` with the picture as $1.
    QString Editeur(const QByteArray& corps) {
        // Every script goes to the same path, so a new one replaces the one before and two editors
        // cannot exist side by side.
        const QString chemin = folders.path("editeur");
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + corps + "\n");
        // Closing writes out the buffered bytes; the script must be complete before it is started.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return chemin;
    }
    QString Imagette() const {
        return Rs_Selection.field(QStringLiteral("stock$imagette")).toString();
    }
};

TEST_F(EditeurExterneTest, AnEditedPictureIsShownAgainWithANewThumbnailAndNothingElseRuns) {
    Catalogue_Six_Champs();
    // The name holds a space, an apostrophe, quotes, a semicolon and a command substitution. It
    // reaches the script unharmed only if the path is passed as one argument and not pasted into a
    // shell line.
    const QString photo = Image(folders.path("vacances d'été; \"$(touch pwned)\".jpg"), Qt::red);
    const QString ancienne = Image(folders.path("stock/Iancienne.jpg"), Qt::red);
    Ajouter_Fiche({{QStringLiteral("A"), "une"},
                   {QStringLiteral("stock$Source"), photo},
                   {QStringLiteral("stock$imagette"), ancienne}});
    Charger(false);
    ASSERT_EQ(forme->picbuf[0]->tag(), photo);
    const QString bleue = Image(folders.path("bleue.jpg"), Qt::blue);
    testsupport::ScriptedDialogs dialogues;

    // An editor that leaves the file alone: the thumbnail stays.
    ExterneChemin = Editeur("exit 0");
    // The script ends without touching the picture, which must leave both the field and the old
    // thumbnail file in place.
    Editer_Image_Externe();
    EXPECT_EQ(Imagette(), ancienne);
    EXPECT_TRUE(QFile::exists(ancienne));

    // One that rewrites it: frame, thumbnail and field renewed, the old
    // thumbnail gone.
    ExterneChemin = Editeur("cp '" + bleue.toUtf8() + "' \"$1\"");
    Editer_Image_Externe();
    const QImage montree = forme->picbuf[0]->picture().toImage();
    ASSERT_FALSE(montree.isNull());
    // JPEG is lossy, so the test asks for a strong blue and not for the exact colour; the red
    // picture shown before has almost none.
    EXPECT_GT(qBlue(montree.pixel(10, 10)), 200);
    const QString nouvelle = Imagette();
    EXPECT_NE(nouvelle, ancienne);
    EXPECT_TRUE(nouvelle.startsWith(folders.path("stock/")));
    EXPECT_TRUE(QFile::exists(nouvelle));
    EXPECT_FALSE(QFile::exists(ancienne));
    EXPECT_FALSE(QFile::exists(folders.path("pwned")));
    EXPECT_TRUE(dialogues.messages().empty());
}

TEST_F(EditeurExterneTest, NoEditorOrAProtectedCardDoNothingButSaySo) {
    Catalogue_Six_Champs();
    const QString photo = Image(folders.path("photo.jpg"), Qt::red);
    Ajouter_Fiche({{QStringLiteral("A"), "une"}, {QStringLiteral("stock$Source"), photo}});
    Charger(false);
    testsupport::ScriptedDialogs dialogues;
    ExterneChemin = folders.path("absent");
    dialogues.expectMessage(platform::forms::Answer::Ok,
                            Texte_Langue_Param(QStringLiteral("IMAGE"), 21, ExterneChemin));
    Editer_Image_Externe();
    // ExterneChemin still names the absent file, yet message 20 is expected and not 21, so the
    // switch counts before the path.
    ExterneOK = false;
    dialogues.expectMessage(platform::forms::Answer::Ok, Texte_Langue(QStringLiteral("IMAGE"), 20));
    Editer_Image_Externe();
    // A card of level 2 is not edited at all.
    ExterneOK = true;
    // The script leaves a file behind when it runs, which turns "was the editor started" into a
    // question about the disk.
    ExterneChemin = Editeur("touch '" + folders.path("lance").toUtf8() + "'");
    Niveau_Fiche_Courante = 2;
    Editer_Image_Externe();
    EXPECT_FALSE(QFile::exists(folders.path("lance")));
    // The same script must run at level 0; without this, a script that could never start would
    // also satisfy the check above.
    Niveau_Fiche_Courante = 0;
    Editer_Image_Externe();
    EXPECT_TRUE(QFile::exists(folders.path("lance")));
}

}  // namespace
