/*
 * Checks the rewriting of a catalogue's JPEG files at another quality. RegenJPG takes a rate and a
 * set of cards, asks for confirmation, and rewrites the files that Fichiers_Jpeg_Ensemble finds
 * for that set: 0 for all cards, 1 for the marked ones, 2 for the last search. The pictures are
 * written at 90 at first, so a file still at 90 has not been touched. The tests share the global
 * rate TauxJpeg and the global search text Critere_Recherche.
 */
#include <gtest/gtest.h>

#include <Magick++.h>

#include <QDir>
#include <QFile>
#include <atomic>

#include "core/langue.h"
#include "core/settings.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "search/regenjpg.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

namespace pi = platform::imaging;
using testsupport::ScriptedDialogs;
using Answer = ScriptedDialogs::Answer;

class RegenJpgTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 20, -1}});
        // The rate is a global that the window changes, so each test starts from the same one.
        TauxJpeg = 20;
    }

    // A picture file written at quality 90 in that format.
    QString Image(const char* nom, int format = pi::format::Jpeg) {
        // The format does not come from the name, so a PNG can be written under a .jpg name.
        const QString chemin = folders.path(QLatin1String(nom));
        pi::Picture::blank(64, 48, 24, qRgb(200, 120, 40)).save(chemin, format, 90);
        return chemin;
    }
    int Fiche(const QString& source, const QString& cible, bool marque = false) {
        return Ajouter_Fiche({{QStringLiteral("stock$Source"), source},
                              {QStringLiteral("stock$Cible"), cible},
                              {QStringLiteral("stock$mark"), marque}});
    }
    // The JPEG quality a file was written at; 0 when it is no JPEG.
    static int Qualite(const QString& chemin) {
        const QByteArray octets = Contenu(chemin);
        Magick::Image image;
        // Reading from memory leaves the file's name out, so the content alone decides the format.
        // Magick++ throws on data it cannot read, so this is for whole pictures only.
        image.read(Magick::Blob(octets.constData(), static_cast<size_t>(octets.size())));
        return image.magick() == "JPEG" ? static_cast<int>(image.quality()) : 0;
    }
    // Apply with the slider at `taux` (the test answers the question).
    static void Appliquer(int taux, int ensemble = 0) {
        // A new window each time, so the set goes back to the first option unless another is
        // clicked. The answer to the question must already be queued.
        RegenJPG d;
        d.Slider1->setValue(taux);
        if (ensemble != 0) d.OptionS[ensemble]->click();
        d.Bouton_Apply->click();
    }
};

TEST_F(RegenJpgTest, RateGivesTheQualityAndNoKeepsOnlyTheRate) {
    const QString stocke = Image("stock.jpg");
    Fiche({}, stocke);
    // The quality is 100 less the rate: 0 gives 100, 20 gives 80 and 99 gives 1. The same file is
    // rewritten at each turn.
    for (const auto& [taux, qualite] : {std::pair{0, 100}, {20, 80}, {99, 1}}) {
        SCOPED_TRACE(taux);
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Yes, Texte_Langue(QStringLiteral("REGENJPG"), 9));
        RegenJPG d;
        // The set shown as chosen is the one used.
        EXPECT_TRUE(d.OptionS[0]->isChecked());
        d.Slider1->setValue(taux);
        EXPECT_EQ(d.Label2->text(), QString::number(taux));
        d.Bouton_Apply->click();
        EXPECT_EQ(Qualite(stocke), qualite);
        EXPECT_EQ(TauxJpeg, taux);
    }
    ScriptedDialogs dialogues;
    dialogues.expectMessage(Answer::No);
    const QByteArray avant = Contenu(stocke);
    RegenJPG d;
    // The window opens on the rate last used, here the 99 left by the loop.
    EXPECT_EQ(d.Slider1->value(), 99);
    d.Slider1->setValue(35);
    d.Bouton_Apply->click();
    // Answering No still keeps the new rate, but the file must be the same to the byte.
    EXPECT_EQ(TauxJpeg, 35);
    EXPECT_EQ(Contenu(stocke), avant);
}

TEST_F(RegenJpgTest, FilesTakenOncePerSetAndOriginalsLeft) {
    const QString majuscules = Image("A.JPG");
    const QString jpeg = Image("b.jpeg");
    const QString original = Image("original.jpg");
    const QString copie = Image("copie.jpg");
    const QString partage = Image("partage.jpg");
    // The folder has to exist, or the path "sous/../partage.jpg" used below would lead nowhere.
    QDir().mkpath(folders.path(QStringLiteral("sous")));
    Fiche(majuscules, {});
    Fiche(jpeg, {});
    // A source with a stored copy: only the copy.
    Fiche(original, copie, true);
    // One file for two cards, written two ways.
    Fiche({}, partage);
    Fiche({}, folders.path(QStringLiteral("sous/../partage.jpg")), true);
    // The .jpg ending is taken in any case, so A.JPG is in and b.jpeg is out. The shared file
    // comes once.
    EXPECT_EQ(Fichiers_Jpeg_Ensemble(0), (QStringList{majuscules, copie, partage}));
    // The marked card wrote its path through "sous/..", yet the result holds the plain path.
    EXPECT_EQ(Fichiers_Jpeg_Ensemble(1), (QStringList{copie, partage}));
    // The last search with no search run: nothing.
    Critere_Recherche.clear();
    EXPECT_EQ(Fichiers_Jpeg_Ensemble(2), QStringList());
    Critere_Recherche = QStringLiteral("[stock$Source] like '*A.JPG'");
    EXPECT_EQ(Fichiers_Jpeg_Ensemble(2), (QStringList{majuscules}));

    ScriptedDialogs dialogues;
    const QByteArray avant = Contenu(original);
    dialogues.expectMessage(Answer::Yes);
    Appliquer(50);
    EXPECT_EQ(Contenu(original), avant);
    EXPECT_EQ(Qualite(copie), 50);
    EXPECT_EQ(Qualite(jpeg), 90);
    EXPECT_EQ(Qualite(majuscules), 50);
    // The marked cards only; the last search without a search changes nothing.
    dialogues.expectMessage(Answer::Yes);
    // A rate of 60 gives 40 for the marked card's copy, while A.JPG belongs to an unmarked card
    // and stays at 50.
    Appliquer(60, 1);
    EXPECT_EQ(Qualite(copie), 40);
    EXPECT_EQ(Qualite(majuscules), 50);
    Critere_Recherche.clear();
    dialogues.expectMessage(Answer::Yes);
    // The question is asked even though the set is empty, and the rate of 10 is kept.
    Appliquer(10, 2);
    EXPECT_EQ(Qualite(copie), 40);
    EXPECT_EQ(TauxJpeg, 10);
}

TEST_F(RegenJpgTest, FailuresAreCountedAndOtherFilesGoOn) {
    const QString bon = Image("bon.jpg");
    const QString png = Image("image.jpg", pi::format::Png);
    const QString abime = folders.path(QStringLiteral("abime.jpg"));
    {
        QFile f(abime);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Starts like a JPEG but holds no picture, so it is tried and fails while being read.
        f.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(300, 'x'));
    }
    Fiche({}, folders.path(QStringLiteral("absent.jpg")));
    Fiche({}, abime);
    Fiche({}, png);
    // The good file is on the last card, after the ones that fail, to show that the work goes on
    // past them.
    Fiche({}, bon);
    const QByteArray png_avant = Contenu(png);
    const QByteArray abime_avant = Contenu(abime);
    ScriptedDialogs dialogues;
    dialogues.expectMessage(Answer::Yes);
    // One box for both failures; the PNG named .jpg is left without a word.
    dialogues.expectMessage(
        Answer::Ok, Texte_Langue_Param(QStringLiteral("REGENJPG"), 10, QStringLiteral("2")));
    Appliquer(30);
    EXPECT_EQ(Qualite(bon), 70);
    EXPECT_EQ(Contenu(png), png_avant);
    // A failed file must keep its old content and not be left empty or half written.
    EXPECT_EQ(Contenu(abime), abime_avant);
    const QString boite = dialogues.messages().back().text;
    EXPECT_TRUE(boite.contains(QStringLiteral("absent.jpg")));
    EXPECT_TRUE(boite.contains(QStringLiteral("abime.jpg")));
}

TEST_F(RegenJpgTest, StoppedPartWayEveryFileIsWhole) {
    QDir().mkpath(folders.path(QStringLiteral("lot")));
    QStringList fichiers;
    for (int i = 0; i < 24; ++i) {
        // The temporary name lives until the end of the whole expression, so the pointer is still
        // valid inside Image.
        fichiers << Image(QStringLiteral("lot/f%1.jpg").arg(i).toLatin1().constData());
    }
    // An atomic counter, so the callback may be called from several threads at once.
    std::atomic<int> pris{0};
    // The 40 is a quality here and not a rate, as the check below shows. The callback says whether
    // to go on: it answers yes six times, for 0 to 5, and no from then on.
    const auto echecs = Reenregistrer_Jpeg(fichiers, 40, [&pris] { return pris++ < 6; });
    // Being stopped is not a failure, so the files left undone are not reported.
    EXPECT_TRUE(echecs.empty());
    int refaits = 0;
    for (const QString& f : fichiers) {
        const int q = Qualite(f);
        // A file is either untouched at 90 or finished at 40; a half-written one would show
        // another value or fail to read.
        EXPECT_TRUE(q == 90 || q == 40) << f.toStdString();
        refaits += q == 40;
    }
    EXPECT_GT(refaits, 0);
    EXPECT_LE(refaits, 6);
    // Nothing left behind beside them.
    EXPECT_EQ(QDir(folders.path(QStringLiteral("lot"))).entryList(QDir::Files).size(), 24);
}

}  // namespace
