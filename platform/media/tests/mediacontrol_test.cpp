/*
 * Drives the control with a real player: one test loads a generated tone and closes it, the other
 * gives it a missing file and then an empty path. Loading finishes asynchronously, so the tests
 * run the event loop until the player reports a result before they check what depends on it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaPlayer>
#include <QToolButton>

#include "platform/media/mediacontrol.h"
#include "testsupport/testsupport.h"

using platform::media::MediaControl;

namespace {

// Half a second of a 440 Hz tone, 8 kHz mono 16 bits.
void writeWav(const QString& path) {
    const int rate = 8000, samples = rate / 2;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    // 4000 samples of 2 bytes make 8000 data bytes, so the RIFF size below is 8036: the 44-byte
    // header and the data, less the first 8 bytes.
    const quint32 data = samples * 2;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + data);
    out.writeRawData("WAVEfmt ", 8);
    // QDataStream writes as many bytes as the type has, so each header field needs its exact
    // width.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << data;
    for (int i = 0; i < samples; ++i) {
        out << qint16(8000.0 * std::sin(2 * M_PI * 440.0 * i / rate));
    }
}

template <class F>
bool waitFor(F&& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met just at the time limit still counts.
    return done();
}

}  // namespace

TEST(MediaControl, OpensASoundAndReleasesItWhenClosed) {
    testsupport::TempFolders folders;
    const QString wav = folders.path("son.wav");
    writeWav(wav);
    MediaControl control;
    control.open(wav);
    EXPECT_EQ(control.fileName(), wav);
    // Failure ends the wait too, rather than using up the ten seconds.
    ASSERT_TRUE(waitFor([&] {
        return control.player()->mediaStatus() == QMediaPlayer::LoadedMedia || control.failed();
    }));
    EXPECT_FALSE(control.failed());
    EXPECT_NEAR(static_cast<double>(control.duration()), 500.0, 50.0);
    EXPECT_TRUE(control.findChild<QToolButton*>(QStringLiteral("play"))->isEnabled());
    control.close();
    EXPECT_EQ(control.fileName(), "");
    EXPECT_FALSE(control.isPlaying());
    EXPECT_TRUE(control.player()->source().isEmpty());
    EXPECT_FALSE(control.findChild<QToolButton*>(QStringLiteral("play"))->isEnabled());
}

TEST(MediaControl, AMissingOrEmptyFileLeavesAControlThatDoesNothing) {
    testsupport::TempFolders folders;
    MediaControl control;
    control.open(folders.path("absent.wav"));
    ASSERT_TRUE(waitFor([&] { return control.failed(); }));
    control.play();
    EXPECT_FALSE(control.isPlaying());
    EXPECT_FALSE(control.findChild<QToolButton*>(QStringLiteral("play"))->isEnabled());
    control.open(QString());
    control.play();
    EXPECT_FALSE(control.isPlaying());
    control.close();
}
