#include <gtest/gtest.h>

#include <Magick++.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <functional>
#include <optional>

#include "cards/fiche_courante.h"
#include "core/langue.h"
#include "documents/stockage_images.h"
#include "imagewindow/tests/fixture.h"
#include "platform/db/database.h"
#include "platform/imaging/picturebox.h"
#include "rights/droits_poste.h"
#include "testsupport/scripteddialogs.h"

using namespace imageur_test;
namespace pf = platform::forms;
namespace db = platform::db;

namespace {

// A card table with the fields the save reads and writes, one card on it as
// the current card of the views, and an old thumbnail file.
class Sauvegarde : public Carte_Cinq_Documents {
  protected:
    void SetUp() override {
        Carte_Cinq_Documents::SetUp();
        Droits_Poste = Droits_Par_Defaut();
        Droits_Poste.Modification_Fiches = true;
        Niveau_Fiche_Courante = 0;
        FormatImagette = 1;
        Dossier_Stockage = folders.path(QStringLiteral("stock/"));
        QDir().mkpath(Dossier_Stockage);
        Base_Courante = db::Database::create(folders.path(QStringLiteral("cat.mdb")));
        Base_Ouverte = true;
        db::TableDef table;
        table.name = QStringLiteral("Photos");
        db::FieldDef imagette;
        imagette.name = QStringLiteral("stock$imagette");
        imagette.type = db::FieldType::Text;
        imagette.size = 255;
        imagette.allowZeroLength = true;
        db::FieldDef protection;
        protection.name = QStringLiteral("stock$Protection");
        protection.type = db::FieldType::Long;
        table.fields = {imagette, protection};
        Base_Courante.createTable(table);
        ancienne = Dossier_Stockage + QStringLiteral("IOLD.JPG");
        Ecrire(ancienne, "old");
        Base_Courante.execute(
            QStringLiteral(
                "insert into [Photos] ([stock$imagette], [stock$Protection]) values ('%1', 0)")
                .arg(ancienne));
        Rs_Selection = Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"));
        Rs_Selection.moveFirst();

        modele = folders.path(QStringLiteral("modele.jpg"));
        QFile::copy(jpeg, modele);
        gif = folders.path(QStringLiteral("anim.gif"));
        QFile::copy(jpeg, gif);
        jpeg2 = folders.path(QStringLiteral("second.jpg"));
        QFile::copy(jpeg, jpeg2);
        Documents_Fiche.push_back({gif, QString(), QString(), QString()});
        Documents_Fiche.push_back({jpeg2, QString(), QString(), QString()});
        Nb_Documents = 7;
    }
    void TearDown() override {
        Remplacer_Ecriture_Image(nullptr);
        Rs_Selection.close();
        Base_Courante.close();
        Base_Ouverte = false;
        Droits_Poste = Droits_Poste_Type{};
        Niveau_Fiche_Courante = 0;
        Carte_Cinq_Documents::TearDown();
    }

    static void Tourner(Imageur& f) {
        f.Imageaccusoft->modify([](pi::Picture& p) { p.rotate(90); });
        f.Image_Modifiee = true;
    }
    static QSize Taille_Fichier(const QString& chemin) {
        const pi::Info info = pi::readFileInfo(chemin);
        return {info.width, info.height};
    }
    static void Niveau(int niveau) {
        Rs_Selection.edit();
        Rs_Selection.setField(QStringLiteral("stock$Protection"), niveau);
        Rs_Selection.update();
    }

    QString ancienne, gif, jpeg2, modele;
};

using Answer = pf::Answer;

}  // namespace

TEST_F(Sauvegarde, QuestionWhenLeavingAModifiedPicture) {
    enum Appel { Sauver, Quitter, Aller, Fermer };
    const struct {
        const char* nom;
        int document;
        std::function<void(Imageur&)> preparer;
        Appel appel;
        std::optional<Answer> reponse;  // nothing: no question
        bool ecrit;
        bool modifiee_apres;  // Image_Modifiee once the call has returned
        bool document_modifie;
        bool reste;  // the window stays on the picture
    } cas[] = {
        {"save, yes", 0, {}, Sauver, Answer::Yes, true, false, true, true},
        {"save, no", 0, {}, Sauver, Answer::No, false, false, false, true},
        {"save, cancel", 0, {}, Sauver, Answer::Cancel, false, false, false, true},
        {"quit, yes", 0, {}, Quitter, Answer::Yes, true, false, true, false},
        {"quit, cancel", 0, {}, Quitter, Answer::Cancel, false, true, false, true},
        {"move, no", 0, {}, Aller, Answer::No, false, false, false, false},
        {"move, cancel", 0, {}, Aller, Answer::Cancel, false, true, false, true},
        {"close box, yes", 6, {}, Fermer, Answer::Yes, true, false, true, false},
        {"close box, cancel", 0, {}, Fermer, Answer::Cancel, false, true, false, true},
        {"a GIF, yes", 5, {}, Aller, Answer::Yes, false, true, false, true},
        // Not asked: the modifications go with the next load.
        {"level 2", 0, [](Imageur&) { Niveau(2); }, Aller, std::nullopt, false, true, false, false},
        {"level Null", 0,
         [](Imageur&) {
             Rs_Selection.edit();
             Rs_Selection.setField(QStringLiteral("stock$Protection"), db::Value());
             Rs_Selection.update();
         },
         Sauver, std::nullopt, false, false, false, true},
        {"a three-page TIFF", 1, {}, Sauver, std::nullopt, false, false, false, true},
        {"a Photo CD resolution shown", 0,
         [](Imageur& f) {
             f.Origine_PhotoCD = true;
             f.Choix_PhotoCD = 2;
         },
         Sauver, std::nullopt, false, false, false, true},
        {"no right to modify cards", 0, [](Imageur&) { Droits_Poste.Modification_Fiches = false; },
         Sauver, std::nullopt, false, false, false, true},
        {"viewer edition", 0, [](Imageur&) { Modification_Autorisee = false; }, Quitter,
         std::nullopt, false, false, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Modification_Autorisee = true;
        Droits_Poste.Modification_Fiches = true;
        Niveau(0);
        Document_Modifie = false;
        const QString chemin = Element_Document(Documents_Fiche, Nb_Documents, c.document);
        if (chemin == jpeg || chemin == jpeg2) {  // as it was before any save
            QFile::remove(chemin);
            ASSERT_TRUE(QFile::copy(modele, chemin));
        }
        const QSize avant = Taille_Fichier(chemin);
        testsupport::ScriptedDialogs boites;
        if (c.reponse) boites.expectMessage(*c.reponse, Texte_Langue(QStringLiteral("DEFMOD"), 3));
        if (c.reponse == Answer::Yes && c.document == 5) {
            boites.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("LIMITES"), 1).left(10));
        }
        Document_Courant = c.document;
        Fenetre w;
        Imageur& f = w.f;
        Tourner(f);
        if (c.preparer) c.preparer(f);
        switch (c.appel) {
            case Sauver:
                f.IMAG_FICHIER_SAUVER_MODIF_Click();
                break;
            case Quitter:
                f.IMAG_FICHIER_QUITTER_Click();
                break;
            case Aller:
                f.MENU_DOCS_NUM_Click(c.document == 0 ? 2 : 0);
                break;
            case Fermer:
                f.close();
                break;
        }
        EXPECT_FALSE(boites.pending());
        EXPECT_EQ(Taille_Fichier(chemin), c.ecrit ? QSize(avant.height(), avant.width()) : avant);
        EXPECT_EQ(f.Image_Modifiee, c.modifiee_apres);
        EXPECT_EQ(Document_Modifie, c.document_modifie);
        if (c.appel == Aller) {
            EXPECT_EQ(Document_Courant == c.document, c.reste);
        } else {
            EXPECT_EQ(f.isVisible(), c.reste);
        }
        if (c.appel == Sauver) {  // shows what the file now holds
            const QSize tournee = avant.transposed();
            EXPECT_EQ(f.Imageaccusoft->picture().size(),
                      c.ecrit ? tournee : (c.reponse ? avant : tournee));
            EXPECT_TRUE(f.Imageaccusoft->isVisible());
        }
    }
}

TEST_F(Sauvegarde, FirstDocumentRewrittenAtQuality80WithANewThumbnail) {
    testsupport::ScriptedDialogs boites;
    boites.expectMessage(Answer::Yes);
    Fenetre w;
    Tourner(w.f);
    w.f.IMAG_FICHIER_SAUVER_MODIF_Click();

    const pi::Picture relue = pi::Picture::fromFile(jpeg);
    EXPECT_EQ(relue.format(), QStringLiteral("JPEG"));
    EXPECT_EQ(relue.size(), QSize(90, 120));
    Magick::Image kit;
    const QByteArray octets = pi::readFileBytes(jpeg);
    kit.read(Magick::Blob(octets.constData(), size_t(octets.size())));
    EXPECT_EQ(kit.quality(), 80u);

    Rs_Selection.requery();
    Rs_Selection.moveFirst();
    const QString nouvelle = Rs_Selection.field(QStringLiteral("stock$imagette")).toString();
    EXPECT_TRUE(nouvelle.startsWith(Dossier_Stockage)) << nouvelle.toStdString();
    EXPECT_TRUE(QFile::exists(nouvelle));
    EXPECT_FALSE(QFile::exists(ancienne));
    EXPECT_EQ(QDir(QFileInfo(jpeg).path()).entryList(QDir::Files), QStringList{"Port.JPG"});
}

TEST_F(Sauvegarde, OtherDocumentRewrittenThumbnailUntouched) {
    testsupport::ScriptedDialogs boites;
    boites.expectMessage(Answer::Yes);
    Document_Courant = 6;
    Fenetre w;
    Tourner(w.f);
    w.f.IMAG_FICHIER_SAUVER_MODIF_Click();
    EXPECT_EQ(Taille_Fichier(jpeg2), QSize(90, 120));
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("stock$imagette")).toString(), ancienne);
    EXPECT_TRUE(QFile::exists(ancienne));
}

TEST_F(Sauvegarde, AFailedWriteLeavesTheDocumentAsItWas) {
    const QByteArray avant = pi::readFileBytes(jpeg);
    Remplacer_Ecriture_Image([](QIODevice& fichier, const QByteArray& octets) {
        fichier.write(octets.left(octets.size() / 2));
        return false;  // the disk filled up half way
    });
    testsupport::ScriptedDialogs boites;
    boites.expectMessage(Answer::Yes);
    boites.expectMessage(Answer::Ok);  // the error box
    Fenetre w;
    Tourner(w.f);
    w.f.IMAG_FICHIER_SAUVER_MODIF_Click();
    EXPECT_EQ(pi::readFileBytes(jpeg), avant);
    EXPECT_EQ(QDir(QFileInfo(jpeg).path()).entryList(QDir::Files), QStringList{"Port.JPG"});
    EXPECT_TRUE(QFile::exists(ancienne));
}

TEST_F(Sauvegarde, AnExtensionThatNamesNoFormatIsNotWritten) {
    const QString jpeg4 = folders.path(QStringLiteral("vue.jpeg"));
    QFile::copy(jpeg, jpeg4);
    Documents_Fiche[0].Cible = jpeg4;
    const QByteArray avant = pi::readFileBytes(jpeg4);
    testsupport::ScriptedDialogs boites;
    boites.expectMessage(Answer::Yes);
    boites.expectMessage(Answer::Ok, QStringLiteral("peg"));  // the imaging error
    Fenetre w;
    Tourner(w.f);
    w.f.IMAG_FICHIER_SAUVER_MODIF_Click();
    EXPECT_EQ(pi::readFileBytes(jpeg4), avant);
    EXPECT_TRUE(Document_Modifie);
}

// ---- Pages, Photo CD, source files, moving ----

TEST_F(Sauvegarde, PagesOfATiff) {
    Document_Courant = 1;
    Fenetre w;
    Imageur& f = w.f;
    f.MENU_PAGES_NUM[2]->trigger();
    EXPECT_EQ(f.Page_Courante, 2);
    EXPECT_FALSE(f.MENU_PAGES_NUM[0]->isChecked());
    EXPECT_TRUE(f.MENU_PAGES_NUM[2]->isChecked());
    EXPECT_EQ(f.Imageaccusoft->fit(), pi::PictureBox::Fit::Box);
    // The third page, in its own colour (red 0.4 of the full scale).
    EXPECT_NEAR(qRed(f.Imageaccusoft->picture().pixel(1, 1)), 102, 3);
    f.Aller_Page(3);  // no such page
    EXPECT_EQ(f.Page_Courante, 2);
}

TEST_F(Sauvegarde, SourceOnARemovableMedium) {
    const QString source = folders.path(QStringLiteral("media/ORIG.PNG"));
    QDir().mkpath(folders.path(QStringLiteral("media")));
    pi::Picture::blank(30, 30, 24, qRgb(250, 250, 0)).save(source, pi::format::Png);
    Documents_Fiche[0] = {jpeg, source, QStringLiteral("VOL1"), QString()};
    Fenetre w;
    Imageur& f = w.f;
    f.Bouton(QStringLiteral("cdphoto"))->trigger();
    EXPECT_EQ(f.Imageaccusoft->tag(), source);
    EXPECT_EQ(f.Imageaccusoft->picture().size(), QSize(30, 30));

    QFile::remove(source);
    testsupport::ScriptedDialogs boites;
    boites.expectMessage(Answer::Ok,
                         Texte_Langue_Param(QStringLiteral("IMAGEUR"), 10, QStringLiteral("VOL1")));
    f.IMAG_ORIGI_DISK_AMO->trigger();
    EXPECT_EQ(f.Imageaccusoft->tag(), jpeg);
    EXPECT_EQ(f.Imageaccusoft->picture().size(), QSize(120, 90));
}

TEST_F(Sauvegarde, PhotoCdResolutionsAndBack) {
    const QString pcd = folders.path(QStringLiteral("img0001.pcd"));
    Magick::Image image(Magick::Geometry(768, 512), Magick::ColorRGB(0.1, 0.3, 0.9));
    image.magick("PCD");
    Magick::Blob blob;
    try {
        image.write(&blob);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "the kit writes no Photo CD here: " << e.what();
    }
    Ecrire(pcd, QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length())));
    Documents_Fiche[0] = {jpeg, pcd, QStringLiteral("DISC1;kodak"), QString()};
    Fenetre w;
    Imageur& f = w.f;
    ASSERT_TRUE(f.Origine_PhotoCD);
    EXPECT_FALSE(f.MENU_PAGES->menuAction()->isVisible());
    f.IMAG_CDPHOTO_CHOIX[2]->trigger();
    EXPECT_EQ(f.Choix_PhotoCD, 2);
    EXPECT_EQ(f.Imageaccusoft->tag(), pcd);
    EXPECT_EQ(f.Imageaccusoft->picture().size(), QSize(768, 512));
    f.IMAG_CDPHOTO_Click();
    EXPECT_TRUE(f.IMAG_CDPHOTO_CHOIX[2]->isChecked());
    EXPECT_FALSE(f.IMAG_CDPHOTO_CHOIX[5]->isChecked());
    f.IMAG_CDPHOTO_CHOIX[5]->trigger();
    EXPECT_EQ(f.Choix_PhotoCD, 5);
    EXPECT_EQ(f.Imageaccusoft->tag(), jpeg);

    Ecrire(pcd, "not a photo cd");
    testsupport::ScriptedDialogs boites;
    boites.expectMessage(Answer::Ok, Texte_Langue_Param(QStringLiteral("IMAGEUR"), 9,
                                                        QStringLiteral("DISC1;kodak")));
    f.IMAG_CDPHOTO_CHOIX[1]->trigger();
    EXPECT_EQ(f.Choix_PhotoCD, 5);
    EXPECT_EQ(f.Imageaccusoft->tag(), jpeg);
    EXPECT_EQ(f.Imageaccusoft->picture().size(), QSize(120, 90));
}

TEST_F(Sauvegarde, MovingBetweenDocuments) {
    Fenetre w;
    Imageur& f = w.f;
    testsupport::ScriptedDialogs boites;  // nothing is asked: nothing was changed
    f.Bouton(QStringLiteral("previous"))->trigger();
    EXPECT_EQ(Document_Courant, 0);
    f.MENU_DOCS_NUM_Click(0);
    f.Bouton(QStringLiteral("dernier"))->trigger();
    EXPECT_EQ(Document_Courant, 6);
    EXPECT_TRUE(f.MENU_DOCS_NUM[6]->isChecked());
    EXPECT_FALSE(f.MENU_DOCS_NUM[0]->isChecked());
    f.Timer1_Timer();
    f.Bouton(QStringLiteral("suivant"))->trigger();
    EXPECT_EQ(Document_Courant, 6);
    f.Bouton(QStringLiteral("premier"))->trigger();
    f.Timer1_Timer();
    f.Bouton(QStringLiteral("suivant"))->trigger();
    EXPECT_EQ(Document_Courant, 1);
    f.Timer1_Timer();
    EXPECT_EQ(f.Chemin_Affiche, tiff);
    f.close();
    EXPECT_TRUE(Document_Modifie);

    Document_Courant = 0;
    Fenetre retour;
    retour.f.MENU_DOCS_NUM_Click(1);
    retour.f.Timer1_Timer();
    retour.f.MENU_DOCS_NUM_Click(0);
    retour.f.Timer1_Timer();
    retour.f.close();
    EXPECT_FALSE(Document_Modifie);
}
