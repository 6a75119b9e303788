/*
 * Runs the full-screen slide show by hand and checks which picture is up after each step. The
 * fixture makes cards with small picture files in a temporary catalogue, puts the show's settings,
 * which are globals, back to known values, and starts the show without waiting for its timers. A
 * test creates its cards and changes settings first, then calls Lancer, then alternates inputs
 * (Touche, Clic, Secondes or Avancer) with Montre, which gives the name of the picture shown or ""
 * after the end. The last test needs no show: it checks the computation of the picture's frame
 * alone.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <deque>
#include <memory>

#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/liste_documents.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/vectorview.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/drawings.h"
#include "testsupport/scripteddialogs.h"
#include "views/plein_ecran.h"
#include "views/vues_ensemble.h"

namespace {

namespace pi = platform::imaging;
using testsupport::ScriptedDialogs;

// A slide show on the catalogue "Photos" (one user field, "Titre"), whose
// pictures are small files made in the test's folder. The show is driven by
// hand: its start timer, its seconds timer and the user's inputs are called
// or sent by the test.
class PleinEcranTest : public CartesTest {
  protected:
    // The settings outlive a test, so they are all given a value here: cards in sequence, keyboard
    // stepping, one pass, no sound and no captions. Message is not among them; a test that sets
    // MessageAff to 1 must fill or clear it itself.
    void SetUp() override {
        CartesTest::SetUp();
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1}});
        QDir().mkpath(folders.path(QStringLiteral("images")));
        Mode_Plein_Ecran = QStringLiteral("SCENARIO");
        Mode_Selection = 0;
        Ordre = 1;
        Enchainement = 1;
        Timer = 1;
        Cyclique = 0;
        Son = 0;
        Nimage = 0;
        MessageAff = 0;
        Nchamp = QStringLiteral("Titre");
        // Red is in the low byte: 0x00FFFF is red 255, green 255, blue 0, the yellow that the
        // caption test expects as QColor(255, 255, 0).
        Couleur = 0x00FFFF;
        sons.clear();
        // The recorder captures the fixture, so TearDown must remove it before the fixture goes
        // away.
        Remplacer_Lecteur_Son([this](const QString& s) { sons << s; });
    }
    // The show goes first, while the hooks it may call and the catalogue its recordset reads are
    // still there. The two hooks are then put back to none, since they would otherwise carry over
    // into the next test.
    void TearDown() override {
        ecran.reset();
        Remplacer_Lecteur_Son(nullptr);
        Remplacer_Tirage_Scenario(nullptr);
        Mode_Plein_Ecran.clear();
        CartesTest::TearDown();
    }

    // A PNG picture file of that size.
    QString Image(const QString& nom, int l = 40, int h = 30) {
        const QString chemin = folders.path(QStringLiteral("images/") + nom);
        pi::Picture::blank(l, h, 24, qRgb(200, 40, 40)).save(chemin, pi::format::Png);
        return chemin;
    }

    // A card with these documents (paths of pictures, or entries as given).
    int Fiche(const QString& titre, const Liste_Documents& documents, int protection = 0,
              const QString& musique = {}) {
        // The first document is written twice: in the card's own fields and, with the rest of the
        // list, in stock$Extra. With an empty list, none of these fields is set.
        Valeurs v{{QStringLiteral("stock$Protection"), protection}};
        // A null title leaves the field out, so that it stays Null in the card; an empty but
        // non-null string would be stored. The caption test needs the Null.
        if (!titre.isNull()) v.push_back({QStringLiteral("Titre"), titre});
        if (!documents.empty()) {
            v.push_back({QStringLiteral("stock$Cible"), documents[0].Cible});
            v.push_back({QStringLiteral("stock$Source"), documents[0].Source});
            v.push_back({QStringLiteral("stock$Label"), documents[0].Label});
            v.push_back({QStringLiteral("stock$Extra"),
                         Texte_Extra(documents, static_cast<int>(documents.size()))});
        }
        if (!musique.isEmpty()) v.push_back({QStringLiteral("stock$Musique"), musique});
        return Ajouter_Fiche(v);
    }
    static Document_Fiche Doc(const QString& chemin, const QString& label = {}) {
        return {chemin, QString(), label, QString()};
    }

    // The show started as its start timer starts it.
    PleinEcran* Lancer() {
        // A second call builds the new show before the assignment destroys the previous one. The
        // fixture keeps ownership: the pointer returned is good until the next Lancer or TearDown.
        ecran = std::make_unique<PleinEcran>();
        // Called directly, so the first picture is already up on return and no event loop has to
        // run.
        ecran->Timer1_Timer();
        return ecran.get();
    }
    // The name of the file shown, "" once the show has ended.
    QString Montre() const {
        // The end of the show is tested first because Chemin_Image keeps the last path afterwards.
        // Tests that want the last picture of an ended show read Chemin_Image themselves.
        if (!ecran || ecran->Termine()) return {};
        // A picture counts as shown only if the show is also waiting for the next step and the
        // picture box is visible in it. A failure here is reported in the calling test without
        // stopping it.
        EXPECT_TRUE(ecran->En_Attente());
        EXPECT_TRUE(ecran->AccuSoft1->isVisibleTo(ecran.get()));
        // The name comes without folder or extension and in lower case: images/DOSSIER/PHOTO1.PNG
        // gives "photo1".
        return Partie_Chemin(ecran->Chemin_Image, 2);
    }
    void Touche(int cle, const QString& car = {}) {
        // sendEvent delivers at once and does not take the event over, so it can live on the
        // stack, and the step it causes is finished when Touche returns.
        QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, car);
        QCoreApplication::sendEvent(ecran.get(), &appui);
    }
    void Clic(Qt::MouseButton bouton, QWidget* cible = nullptr) {
        // Only the release is sent, with no press before it: the show steps on the release. A
        // child widget can be given as the target, to check that a click over the picture or a
        // caption counts too.
        QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), bouton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cible ? cible : ecran.get(), &relache);
    }
    void Secondes(int n) {
        // One call of the timer's handler stands for one second, so no real time is spent.
        for (int i = 0; i < n; ++i) ecran->Minuteur_Timer();
    }
    // One step forward in each stepping mode.
    void Avancer() {
        // Follows the mode in force at the time of the call. In timer mode it lets the whole
        // display time of one picture pass, which is Timer ticks.
        switch (Enchainement) {
            case 0:
                Secondes(Timer);
                break;
            case 1:
                Touche(Qt::Key_Space, QStringLiteral(" "));
                break;
            default:
                Clic(Qt::LeftButton);
        }
    }

    // Replaced by each Lancer and null until the first one.
    std::unique_ptr<PleinEcran> ecran;
    // The sound paths asked for, in order, repeats included.
    QStringList sons;
};

TEST_F(PleinEcranTest, AnEmptySetEndsTheShowAtOnceEvenCyclic) {
    Fiche(QStringLiteral("Un"), {Doc(Image(QStringLiteral("un.png")))});
    Mode_Selection = 1;  // the marked cards: none
    // The cyclic case matters most: a show that began a new pass whenever one ended would go round
    // an empty set for ever.
    for (int cyclique : {0, 1}) {
        Cyclique = cyclique;
        ScriptedDialogs aucun;
        PleinEcran* f = Lancer();
        EXPECT_TRUE(f->Termine()) << cyclique;
        EXPECT_EQ(f->Nb_Fiches_Scenario, 0);
        EXPECT_FALSE(f->Minuteur->isActive());
        EXPECT_FALSE(f->Rs_Scenario.isOpen());
    }
}

// With Timer at 3, the first two ticks leave the picture and the third changes it. After the third
// picture that same tick ends the show, since Cyclique is 0, and both the timer and the recordset
// must be released.
TEST_F(PleinEcranTest, ThreePicturesOfOneCardEachStayTheirSecondsInTimerMode) {
    Fiche(QStringLiteral("Un"),
          {Doc(Image(QStringLiteral("a1.png"))), Doc(Image(QStringLiteral("a2.png"))),
           Doc(Image(QStringLiteral("a3.png")))});
    Enchainement = 0;
    Timer = 3;
    PleinEcran* f = Lancer();
    for (const char* nom : {"a1", "a2", "a3"}) {
        EXPECT_EQ(Montre(), QLatin1String(nom));
        EXPECT_TRUE(f->Minuteur->isActive());
        Secondes(2);
        EXPECT_EQ(Montre(), QLatin1String(nom));  // two seconds are not enough
        Secondes(1);
    }
    EXPECT_TRUE(f->Termine());
    EXPECT_FALSE(f->Minuteur->isActive());
    EXPECT_FALSE(f->Rs_Scenario.isOpen());
}

TEST_F(PleinEcranTest, AShortenedSecondRunsTheShowToItsEndOnItsOwn) {
    Fiche(QStringLiteral("Un"),
          {Doc(Image(QStringLiteral("a1.png"))), Doc(Image(QStringLiteral("a2.png")))});
    Enchainement = 0;
    Timer = 2;
    ecran = std::make_unique<PleinEcran>();
    // The real timers run here, only faster: two pictures of two ticks at 5 ms are over in a
    // fraction of a second. The 10 second limit keeps a show that does not end from hanging the
    // test.
    ecran->Minuteur->setInterval(5);
    ecran->Timer1->setInterval(1);
    QElapsedTimer chrono;
    chrono.start();
    while (!ecran->Termine() && chrono.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_TRUE(ecran->Termine());
    EXPECT_EQ(Partie_Chemin(ecran->Chemin_Image, 2), QStringLiteral("a2"));
}

// Tab steps back and the other keys tried here step forward. The direction decides where a card is
// entered: at its first picture going forward, at its last going back. One step past the last
// picture of B ends the show.
TEST_F(PleinEcranTest, SequentialKeyboardGoesBackAndEntersACardAtItsLastPicture) {
    Fiche(QStringLiteral("A"),
          {Doc(Image(QStringLiteral("a1.png"))), Doc(Image(QStringLiteral("a2.png")))});
    Fiche(QStringLiteral("B"),
          {Doc(Image(QStringLiteral("b1.png"))), Doc(Image(QStringLiteral("b2.png")))});
    Lancer();
    EXPECT_EQ(Montre(), "a1");
    Touche(Qt::Key_Tab);  // back on the first picture: the same again
    EXPECT_EQ(Montre(), "a1");
    Touche(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(Montre(), "a2");
    Touche(Qt::Key_Return);
    EXPECT_EQ(Montre(), "b1");
    Touche(Qt::Key_Tab);  // back into A: its last picture
    EXPECT_EQ(Montre(), "a2");
    Touche(Qt::Key_Tab);
    EXPECT_EQ(Montre(), "a1");
    Touche(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(Montre(), "a2");
    Touche(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(Montre(), "b1");  // forward into B: its first picture
    Touche(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(Montre(), "b2");
    Touche(Qt::Key_1, QStringLiteral("1"));
    EXPECT_TRUE(ecran->Termine());
}

TEST_F(PleinEcranTest, RandomOrderReplaysItsHistoryAndDrawsANewOrderEachPass) {
    for (const char* n : {"c1", "c2", "c3"}) {
        Fiche(QString::fromLatin1(n), {Doc(Image(QString::fromLatin1(n) + ".png"))});
    }
    // A draw t between 0 and 1 picks card int(t x 3) + 1: 0.9 gives 2.7, so card 3; 0.1 gives 0.3,
    // so card 1; 0.5 gives 1.5, so card 2. A card already seen in the pass costs another draw.
    Ordre = 0;
    Cyclique = 1;
    // Draws: 3, 3 again (already shown), 1, 2; then the second pass 2, 1, 3.
    auto tirages = std::make_shared<std::deque<double>>(
        std::deque<double>{0.9, 0.95, 0.1, 0.5, 0.5, 0.0, 0.7});
    // The hook stays in place until TearDown, after the test's local variables are gone. The queue
    // is therefore shared with the lambda and not captured by reference.
    Remplacer_Tirage_Scenario([tirages] {
        if (tirages->empty()) {
            ADD_FAILURE() << "one draw too many";
            return 0.0;
        }
        const double t = tirages->front();
        tirages->pop_front();
        return t;
    });
    Lancer();
    EXPECT_EQ(Montre(), "c3");
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Montre(), "c1");
    Touche(Qt::Key_Tab);
    EXPECT_EQ(Montre(), "c3");
    Touche(Qt::Key_Tab);  // the first of the history: shown again
    EXPECT_EQ(Montre(), "c3");
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Montre(), "c1");  // replayed, not drawn
    // Three of the seven draws are used: 0.9, the rejected 0.95 and 0.1. Going back and forward
    // again took none.
    EXPECT_EQ(tirages->size(), 4u);
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Montre(), "c2");
    // Counts the distinct cards of the pass; the replayed ones are not counted again.
    EXPECT_EQ(ecran->Nb_Visitees, 3);
    // The pass is over: a new one draws a new order.
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Montre(), "c2");
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Montre(), "c1");
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Montre(), "c3");
    // The second pass took exactly three draws, so its history started empty: with the first pass
    // still remembered, its cards would have been rejected.
    EXPECT_TRUE(tirages->empty());
    Touche(Qt::Key_Escape);
    EXPECT_TRUE(ecran->Termine());
}

TEST_F(PleinEcranTest, RandomOrderReachesEveryCardOfALargeSet) {
    // Cards without documents still have to be drawn and passed over. Wherever "seule" falls in
    // the order, it is the one picture shown, and the next key runs through the remaining cards to
    // the end.
    for (int i = 0; i < 100; ++i) Fiche(QString::number(i), {});
    Fiche(QStringLiteral("seule"), {Doc(Image(QStringLiteral("seule.png")))});
    Ordre = 0;
    Lancer();
    EXPECT_EQ(Montre(), "seule");
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(ecran->Termine());
    // The cards with nothing to show are counted as well: 100 + 1.
    EXPECT_EQ(ecran->Nb_Visitees, 101);
}

TEST_F(PleinEcranTest, EntriesThatCannotBeShownArePassedWithoutAWaitInEveryMode) {
    const QString lettre = folders.path(QStringLiteral("images/lettre.doc"));
    // Opening for writing creates the file, and the temporary closes it at once. The entry is thus
    // passed over for its kind, not because the file is missing.
    QFile(lettre).open(QIODevice::WriteOnly);
    Fiche(QStringLiteral("A"), {Doc(lettre, QStringLiteral("~2")),
                                Doc(folders.path(QStringLiteral("images/absente.png"))),
                                Doc(Image(QStringLiteral("a.png")))});
    // Levels 2 and 3 keep a card out of the show, while level 1, on card D, lets it through.
    Fiche(QStringLiteral("B"), {Doc(Image(QStringLiteral("b.png")))}, 2);
    Fiche(QStringLiteral("C"), {Doc(Image(QStringLiteral("c.png")))}, 3);
    Fiche(QStringLiteral("D"), {Doc(Image(QStringLiteral("d.png")))}, 1);
    Fiche(QStringLiteral("E"), {});
    const QString faux = folders.path(QStringLiteral("images/faux.wpg"));
    {
        // The inner block closes the file, so its text is on disk before the show tries to read it
        // as a drawing.
        QFile f(faux);
        f.open(QIODevice::WriteOnly);
        f.write("pas un dessin");
    }
    Fiche(QStringLiteral("F"), {Doc(faux)});
    // A single step must lead from "a" to "d" over B and C, and the next one to the end over E and
    // F. If a passed entry used up a step or a display time, Montre would be wrong here.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Enchainement = mode;
        Lancer();
        EXPECT_EQ(Montre(), "a");
        Avancer();
        EXPECT_EQ(Montre(), "d");
        Avancer();
        EXPECT_TRUE(ecran->Termine());
    }
}

TEST_F(PleinEcranTest, InputsOutsideTheirModeDoNothing) {
    Fiche(QStringLiteral("A"),
          {Doc(Image(QStringLiteral("a.png"))), Doc(Image(QStringLiteral("b.png")))});
    // Traced for mode 2: the left click goes to "b", the key does nothing, the right click goes
    // back to "a" and Tab does nothing. In mode 1 the key goes to "b", both clicks do nothing and
    // Tab goes back. In mode 0 the picture stays. Escape ends the show in all three.
    const struct {
        int mode;
        bool touche, clic;  // whether a key, a click moves on
    } cas[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mode);
        Enchainement = c.mode;
        Timer = 5;
        Lancer();
        EXPECT_EQ(Montre(), "a");
        // Sent to the picture's viewport, and further down to the caption box, because these cover
        // the show and receive the user's clicks in its place.
        Clic(Qt::LeftButton, ecran->AccuSoft1->viewport());
        EXPECT_EQ(Montre(), c.clic ? "b" : "a");
        Touche(Qt::Key_Z, QStringLiteral("z"));
        EXPECT_EQ(Montre(), c.clic || c.touche ? "b" : "a");
        Clic(Qt::RightButton, ecran->Picturenimage);
        EXPECT_EQ(Montre(), c.touche ? "b" : "a");
        Touche(Qt::Key_Tab);
        EXPECT_EQ(Montre(), "a");
        Touche(Qt::Key_Escape);
        EXPECT_TRUE(ecran->Termine());
    }
}

TEST_F(PleinEcranTest, EscapeWhileAPictureLoadsStillShowsItThenEnds) {
    Fiche(QStringLiteral("Un"),
          {Doc(Image(QStringLiteral("a1.png"))), Doc(Image(QStringLiteral("a2.png"))),
           Doc(Image(QStringLiteral("a3.png")))});
    Enchainement = 2;
    // With a cyclic show and a third picture still to come, only the Escape can end it.
    Cyclique = 1;
    MessageAff = 1;
    Message = QStringLiteral("Fin");
    Nimage = 1;
    Lancer();
    EXPECT_EQ(Montre(), "a1");
    // The Escape is handled while the next picture loads.
    QCoreApplication::postEvent(ecran.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // The click is delivered at once and starts the loading of a2; the queued Escape is handled
    // when the show lets events run during that loading. The picture and its caption must still be
    // completed before the end.
    Clic(Qt::LeftButton);
    EXPECT_TRUE(ecran->Termine());
    EXPECT_EQ(Partie_Chemin(ecran->Chemin_Image, 2), QStringLiteral("a2"));
    EXPECT_EQ(ecran->Nom_Image, QStringLiteral("a2.png"));
    EXPECT_EQ(ecran->Picturenimage->text(), QStringLiteral("a2.png"));
    EXPECT_FALSE(ecran->Rs_Scenario.isOpen());
}

TEST_F(PleinEcranTest, CaptionsFollowTheirModeAndTheCardsField) {
    QDir().mkpath(folders.path(QStringLiteral("images/DOSSIER")));
    const QString grand = folders.path(QStringLiteral("images/DOSSIER/PHOTO1.PNG"));
    pi::Picture::blank(40, 30, 24, qRgb(0, 0, 200)).save(grand, pi::format::Png);
    Fiche(QStringLiteral("Premier"), {Doc(grand)});
    Fiche(QString(), {Doc(Image(QStringLiteral("b.png")))});  // Titre Null
    // 2 takes the caption from the card's field Nchamp, 1 takes the fixed text in Message.
    MessageAff = 2;
    Nimage = 1;
    Lancer();
    EXPECT_EQ(Montre(), "photo1");
    EXPECT_TRUE(ecran->PictureMessage->isVisibleTo(ecran.get()));
    EXPECT_EQ(ecran->PictureMessage->text(), QStringLiteral("Premier"));
    EXPECT_EQ(ecran->PictureMessage->y(), 0);
    EXPECT_EQ(ecran->PictureMessage->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(ecran->Picturenimage->text(), QStringLiteral("PHOTO1.PNG"));
    // QRect::bottom() is the last row inside the box, hence the + 1: the file name touches the
    // lower edge of the show, as the message touches the upper one.
    EXPECT_EQ(ecran->Picturenimage->geometry().bottom() + 1, ecran->height());
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Montre(), "b");
    EXPECT_FALSE(ecran->PictureMessage->isVisibleTo(ecran.get()));  // a Null field
    EXPECT_EQ(ecran->Picturenimage->text(), QStringLiteral("b.png"));
    Touche(Qt::Key_Escape);

    // The fixed message, empty: no top box.
    MessageAff = 1;
    Message.clear();
    Nimage = 0;
    Lancer();
    EXPECT_EQ(Montre(), "photo1");
    EXPECT_FALSE(ecran->PictureMessage->isVisibleTo(ecran.get()));
    EXPECT_FALSE(ecran->Picturenimage->isVisibleTo(ecran.get()));
}

// A field name that does not match exactly is replaced by the catalogue's user field, in the
// global itself. With no user field to fall back on, the captions are switched off through
// MessageAff.
TEST_F(PleinEcranTest, TheCaptionFieldIsCorrectedWhenTheShowStarts) {
    Fiche(QStringLiteral("Un"), {Doc(Image(QStringLiteral("a.png")))});
    Nchamp = QStringLiteral("titre");  // compared with its case
    MessageAff = 2;
    Lancer();
    EXPECT_EQ(Nchamp, QStringLiteral("Titre"));
    EXPECT_EQ(ecran->PictureMessage->text(), QStringLiteral("Un"));
    Touche(Qt::Key_Escape);

    // A catalogue without user fields: no caption, and the show runs.
    Creer_Catalogue(QStringLiteral("Nus"), {});
    Ajouter_Fiche({{QStringLiteral("stock$Cible"), Image(QStringLiteral("nu.png"))}});
    Lancer();
    EXPECT_EQ(MessageAff, 0);
    EXPECT_EQ(Montre(), "nu");
}

// The sound belongs to the card but is started for each picture: A has two, so its path is
// recorded twice. B has no sound and adds nothing.
TEST_F(PleinEcranTest, EachPictureShownPlaysItsCardsSound) {
    Fiche(QStringLiteral("A"),
          {Doc(Image(QStringLiteral("a1.png"))), Doc(Image(QStringLiteral("a2.png")))}, 0,
          QStringLiteral("/sons/a.wav"));
    Fiche(QStringLiteral("B"), {Doc(Image(QStringLiteral("b.png")))});
    Son = 1;
    Lancer();
    Touche(Qt::Key_Space, QStringLiteral(" "));
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(sons, (QStringList{QStringLiteral("/sons/a.wav"), QStringLiteral("/sons/a.wav")}));
    Touche(Qt::Key_Escape);
    Son = 0;
    sons.clear();
    Lancer();
    EXPECT_TRUE(sons.isEmpty());
}

TEST_F(PleinEcranTest, ADrawingIsShownAsABitmapOverTwoThirdsOfTheScreen) {
    const QString dessin = folders.path(QStringLiteral("images/triangle.wpg"));
    {
        QFile f(dessin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testsupport::wpgTriangle(QColor(200, 30, 40)));
    }
    Fiche(QStringLiteral("D"), {Doc(dessin)});
    Lancer();
    EXPECT_EQ(Montre(), "triangle");
    // The drawing is turned into a bitmap of fixed size in the ordinary picture box, and the
    // vector control stays hidden.
    EXPECT_EQ(ecran->AccuSoft1->screenImage().size(), QSize(5000, 5000));
    EXPECT_FALSE(ecran->FXVec1->isVisibleTo(ecran.get()));
    const QSize ecran_px = ecran->screen()->geometry().size();
    // The size depends on the screen of the machine running the test. One pixel is allowed because
    // two thirds of it is rarely a whole number.
    EXPECT_NEAR(ecran->AccuSoft1->width(), ecran_px.width() * 2 / 3.0, 1);
    EXPECT_NEAR(ecran->AccuSoft1->height(), ecran_px.height() * 2 / 3.0, 1);
}

TEST_F(PleinEcranTest, EpsAndDxfDrawingsAreShownAndDamagedOnesPassed) {
    // A sound drawing is rendered at 5000 x 5000 pixels, which a busy machine
    // may take long over: the reader is given all the time it needs, and the
    // damaged PostScript fails at once (the time limit has tests of its own).
    qputenv("ORVANTEL_DRAWING_READER_TIME_MS", "120000");
    // The destructor removes the variable even when an ASSERT leaves the test early, so later
    // tests keep the normal time limit.
    struct Remise {
        ~Remise() { qunsetenv("ORVANTEL_DRAWING_READER_TIME_MS"); }
    } remise;
    QStringList attendus;
    for (const auto& d : testsupport::readerDrawings()) {
        const QString e = QLatin1String(d.extension);
        const QByteArray abime =
            e == QLatin1String("eps")
                ? QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nundefinedname\n")
                : d.damaged;
        // The damaged drawing comes before the sound one of the same type, so a cross can be
        // reached only by passing over its damaged neighbour. The extension is part of the name
        // because Montre drops the real one: "croix-eps" stays distinct from the other types.
        for (const auto& [nom, octets] : {std::pair{QStringLiteral("abime-") + e, abime},
                                          std::pair{QStringLiteral("croix-") + e, d.cross}}) {
            const QString chemin = folders.path(QStringLiteral("images/%1.%2").arg(nom, e));
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(octets);
            Fiche(nom, {Doc(chemin)});
        }
        attendus << QStringLiteral("croix-") + e;
    }
    Lancer();
    for (const QString& attendu : attendus) {
        SCOPED_TRACE(attendu.toStdString());
        EXPECT_EQ(Montre(), attendu);
        const QImage image = ecran->AccuSoft1->screenImage();
        EXPECT_EQ(image.size(), QSize(5000, 5000));
        EXPECT_TRUE(testsupport::crossShown(image, image.rect()));
        Avancer();
    }
    EXPECT_TRUE(ecran->Termine());
}

// The show has its own recordset and goes through other cards and document lists. The globals of
// the card and thumbnail views are given recognisable values first and must come out unchanged.
TEST_F(PleinEcranTest, TheCurrentCardAndTheViewsAreLeftAsTheyWere) {
    Fiche(QStringLiteral("A"), {Doc(Image(QStringLiteral("a.png")))});
    Fiche(QStringLiteral("B"),
          {Doc(Image(QStringLiteral("b.png"))), Doc(Image(QStringLiteral("b2.png")))});
    Documents_Fiche = {Doc(QStringLiteral("/courant.png"))};
    Nb_Documents = 1;
    Document_Courant = 0;
    Fiche_Courante = 2;
    Nb_Selection = 2;
    Mode_Selection = 0;
    Requete_Selection = QStringLiteral("select * from [Photos]");
    Rs_Mosaique = Base_Courante.openRecordset(Requete_Selection);
    // Leaves the views' recordset on card B, which is checked again at the end: the show starts at
    // A and must not move it.
    Rs_Mosaique.moveLast();
    Lancer();
    Touche(Qt::Key_Space, QStringLiteral(" "));
    Touche(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Montre(), "b2");
    Touche(Qt::Key_Escape);
    EXPECT_TRUE(ecran->Termine());
    EXPECT_EQ(Documents_Fiche, (Liste_Documents{Doc(QStringLiteral("/courant.png"))}));
    EXPECT_EQ(Nb_Documents, 1);
    EXPECT_EQ(Fiche_Courante, 2);
    EXPECT_EQ(Nb_Selection, 2);
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Requete_Selection, QStringLiteral("select * from [Photos]"));
    EXPECT_EQ(Rs_Mosaique.field(QStringLiteral("Titre")).toString(), QStringLiteral("B"));
    Rs_Mosaique.close();
}

TEST_F(PleinEcranTest, ABadSetQueryEndsTheShowWithTheErrorBox) {
    Fiche(QStringLiteral("A"), {Doc(Image(QStringLiteral("a.png")))});
    Mode_Selection = 2;
    // An expression that stops after "and", on a field the catalogue lacks, makes opening the set
    // fail. One message is expected, then the show ends with nothing displayed.
    Critere_Recherche = QStringLiteral("[Absent] = 1 and");
    ScriptedDialogs dialogues;
    dialogues.expectMessage(platform::forms::Answer::Ok);
    Lancer();
    EXPECT_TRUE(ecran->Termine());
}

TEST(PleinEcranCadre, PicturesAreReducedToTheScreenAndOnlyTheSinglePictureGrows) {
    const QSize ecran(1024, 768);
    // The scale is the smaller of 1024 / width and 708 / height, capped at 1 unless the picture
    // may grow, and the result is centred. For 640 x 480 allowed to grow, 1.475 wins over 1.6: 944
    // x 708 at (1024 - 944) / 2 = 40 and (768 - 708) / 2 = 30. Not allowed to grow, it keeps its
    // size at 192, 144. Drawings skip this rule.
    const struct {
        QSize image;
        bool agrandir, vectoriel;
        QRectF attendu;
    } cas[] = {
        // rx = 1.6, ry = 708 / 480 = 1.475: as it is in the show.
        {{640, 480}, false, false, {192, 144, 640, 480}},
        {{640, 480}, true, false, {40, 30, 944, 708}},
        // rx = 0.512, ry = 0.708: reduced to the screen's width.
        {{2000, 1000}, false, false, {0, 128, 1024, 512}},
        {{2000, 1000}, true, false, {0, 128, 1024, 512}},
        // Only the height limits: 708 of 1416.
        {{500, 1416}, false, false, {387, 30, 250, 708}},
        // A drawing takes two thirds of the screen whatever its size.
        {{5000, 5000}, false, true, {1024 / 6.0, 128, 1024 * 2 / 3.0, 512}},
        {{10, 10}, true, true, {1024 / 6.0, 128, 1024 * 2 / 3.0, 512}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.image.width() << "x" << c.image.height() << " "
                                        << c.agrandir << c.vectoriel);
        const QRectF r = Cadre_Image_Ecran(c.image, ecran, ecran, 15, 15, c.agrandir, c.vectoriel);
        // The frame is in fractions of a pixel, such as 1024 / 6 for a drawing, so it is compared
        // with a tolerance.
        EXPECT_NEAR(r.x(), c.attendu.x(), 1e-6);
        EXPECT_NEAR(r.y(), c.attendu.y(), 1e-6);
        EXPECT_NEAR(r.width(), c.attendu.width(), 1e-6);
        EXPECT_NEAR(r.height(), c.attendu.height(), 1e-6);
    }
}

}  // namespace
