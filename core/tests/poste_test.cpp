#include <gtest/gtest.h>

#include <QDataStream>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSoundEffect>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

#include "core/poste.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/system/diskspace.h"
#include "testsupport/testsupport.h"

TEST(Agrandir_Fenetre, FillsTheWorkingAreaBetweenToolBarAndStatusBar) {
    QMainWindow principale;
    auto* zone = new QMdiArea;
    principale.setCentralWidget(zone);
    principale.addToolBar(QStringLiteral("Toolsbar"))->addAction(QStringLiteral("x"));
    principale.statusBar()->showMessage(QStringLiteral("StatusBarre"));
    principale.resize(800, 600);
    principale.show();
    platform::forms::setMainWindow(&principale);

    auto* vue = new QWidget;
    QMdiSubWindow* sous_fenetre = zone->addSubWindow(vue);
    sous_fenetre->setGeometry(40, 30, 200, 100);
    vue->show();
    Agrandir_Fenetre(vue);
    EXPECT_EQ(sous_fenetre->geometry(), QRect(QPoint(0, 0), zone->viewport()->size()));
    EXPECT_LT(zone->viewport()->height(), 600);
    platform::forms::setMainWindow(nullptr);
}

// A WAV file of `secondes` of silence, 8 kHz mono 16 bits.
QByteArray Silence_Wav(int secondes) {
    const quint32 donnees = 8000u * 2u * static_cast<quint32>(secondes);
    QByteArray wav;
    QDataStream flux(&wav, QIODevice::WriteOnly);
    flux.setByteOrder(QDataStream::LittleEndian);
    flux.writeRawData("RIFF", 4);
    flux << quint32(36 + donnees);
    flux.writeRawData("WAVEfmt ", 8);
    flux << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
         << quint16(16);
    flux.writeRawData("data", 4);
    flux << donnees;
    wav.append(QByteArray(static_cast<qsizetype>(donnees), '\0'));
    return wav;
}

// Runs the events until the player's status leaves `status`; false when it
// has not within a bound far beyond a load's time.
bool Attendre_Statut(QSoundEffect* lecteur, QSoundEffect::Status status) {
    if (lecteur->status() != status) return true;
    QEventLoop boucle;
    QObject::connect(lecteur, &QSoundEffect::statusChanged, &boucle, &QEventLoop::quit);
    QTimer::singleShot(10000, &boucle, &QEventLoop::quit);
    boucle.exec();
    return lecteur->status() != status;
}

TEST(Jouer_Son, ReturnsAtOnceAndIgnoresWhatCannotBePlayed) {
    testsupport::TempFolders folders;
    Jouer_Son(folders.path("absent.wav"));
    ASSERT_NE(Lecteur_Son(), nullptr);
    EXPECT_TRUE(Lecteur_Son()->source().isEmpty());
    EXPECT_FALSE(Lecteur_Son()->isPlaying());
    const auto ecrire = [&](const char* nom, const QByteArray& contenu) {
        QFile f(folders.path(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return QFileInfo(f).absoluteFilePath();
    };
    const QString son = ecrire("son.wav", Silence_Wav(3));
    const QString faux = ecrire("faux.wav", QByteArray("not a sound ").repeated(40));
    // Qt's sound loader keeps objects of its own alive past the end of the
    // program once it has loaded anything, so the loading cases run in a
    // child process that ends without the leak check; it names on its error
    // output each check that failed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QSoundEffect* lecteur = Lecteur_Son();
            const auto faute = [](const char* quoi) { std::fprintf(stderr, "%s\n", quoi); };
            bool juste = true;
            const auto verifier = [&](bool condition, const char* quoi) {
                if (!condition) faute(quoi);
                juste = juste && condition;
            };
            // The call returns while the sound is still being loaded.
            Jouer_Son(son);
            verifier(lecteur->source() == QUrl::fromLocalFile(son), "the sound is not the source");
            verifier(lecteur->status() == QSoundEffect::Loading, "the call waited for the sound");
            verifier(Attendre_Statut(lecteur, QSoundEffect::Loading), "the sound never loaded");
            verifier(lecteur->status() == QSoundEffect::Ready, "a sound file did not load");
            // A later call replaces it; a file that is no sound plays nothing.
            Jouer_Son(faux);
            verifier(lecteur->source() == QUrl::fromLocalFile(faux), "the sound was not replaced");
            verifier(Attendre_Statut(lecteur, QSoundEffect::Loading), "the file never loaded");
            verifier(lecteur->status() == QSoundEffect::Error, "a file that is no sound loaded");
            verifier(!lecteur->isPlaying(), "a file that is no sound plays");
            Jouer_Son(QString());
            verifier(lecteur->source().isEmpty() && !lecteur->isPlaying(), "no file still plays");
            std::_Exit(juste ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    Jouer_Son(QString());
    Sans_Effet();
}

// A disk with more than 4 GiB free is counted whole: cut to 32 bits this one
// would read as 123,456 bytes, too little to store a picture. A folder not
// made yet is measured on its nearest existing parent.
TEST(Espace_Libre, CountsLargeDisksIn64Bits) {
    testsupport::TempFolders folders;
    constexpr qint64 grand = (qint64{1} << 32) + 123456;
    QString mesure;
    platform::system::setSpaceProbe([&](const QString& chemin) {
        mesure = chemin;
        return grand;
    });
    const qint64 libre = Espace_Libre(folders.path("stock/pas encore fait"));
    platform::system::setSpaceProbe({});
    EXPECT_EQ(libre, grand);
    EXPECT_EQ(QFileInfo(mesure), QFileInfo(folders.root()));
}
