// The scanner layer against SANE's virtual "test" devices (the test main
// points SANE_CONFIG_DIR at a configuration that holds only them).

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSet>
#include <thread>

#include "platform/scanner/scanner.h"

namespace ps = platform::scanner;

// FAIL() returns from the test, so the checks in the handler are reached through a throw from the
// constructor alone. The number must differ from 0 because 0 is Good, and the text must name the
// device that was asked for.
TEST(Scanner, ListsTheTestDevicesAndRefusesAnUnknownOne) {
    const auto liste = ps::devices();
    QStringList noms;
    for (const auto& d : liste) noms << d.name;
    EXPECT_TRUE(noms.contains(QStringLiteral("test:0"))) << noms.join(u',').toStdString();
    EXPECT_TRUE(noms.contains(QStringLiteral("test:1")));

    try {
        ps::Scanner inconnu(QStringLiteral("nothing:here"));
        FAIL() << "an unknown device opened";
    } catch (const platform::Error& e) {
        EXPECT_NE(e.number(), 0);
        EXPECT_TRUE(e.text().contains(QStringLiteral("nothing:here"))) << e.text().toStdString();
    }
}

TEST(Scanner, ModesAndResolutionsOfTheDevice) {
    ps::Scanner s(QStringLiteral("test:0"));
    EXPECT_TRUE(s.modes().contains(QStringLiteral("Gray")));
    EXPECT_TRUE(s.modes().contains(QStringLiteral("Color")));
    s.setMode(QStringLiteral("Color"));
    EXPECT_EQ(s.mode(), QStringLiteral("Color"));
    const auto r = s.resolutions();
    ASSERT_FALSE(r.empty());
    // 1 and 1200 are the two ends of the device's range, and 300 is one of the usual values
    // offered between them.
    EXPECT_EQ(r.front(), 1);
    EXPECT_EQ(r.back(), 1200);
    EXPECT_NE(std::find(r.begin(), r.end(), 300), r.end());
    s.setResolution(100);
    EXPECT_EQ(s.resolution(), 100);
    EXPECT_THROW(s.setMode(QStringLiteral("Infrared")), platform::Error);
    EXPECT_THROW(s.setOption(QStringLiteral("no-such-option"), QStringLiteral("1")),
                 platform::Error);
}

// One page of 80 x 100 mm at 50 dpi in every mode and depth, in one frame and
// in three.
TEST(Scanner, ScansEveryKindOfPage) {
    struct Cas {
        const char* mode;
        const char* depth;
        bool trois_passes;
        QImage::Format format;
    };
    // The order of the rows matters: the one-frame 8-bit Color row fills une_passe, which the
    // three-pass row further down is compared with.
    const Cas cas[] = {
        {"Gray", "1", false, QImage::Format_Mono},
        {"Gray", "8", false, QImage::Format_Grayscale8},
        {"Gray", "16", false, QImage::Format_Grayscale16},
        {"Color", "8", false, QImage::Format_RGB888},
        {"Color", "16", false, QImage::Format_RGBX64},
        {"Color", "8", true, QImage::Format_RGB888},
        {"Color", "16", true, QImage::Format_RGBX64},
    };
    QImage une_passe;
    for (const Cas& c : cas) {
        // Names the row in a failure message, for example "Color 8 3-pass".
        SCOPED_TRACE(std::string(c.mode) + " " + c.depth + (c.trois_passes ? " 3-pass" : ""));
        ps::Scanner s(QStringLiteral("test:0"));
        s.setMode(QString::fromLatin1(c.mode));
        s.setResolution(50);
        if (QLatin1String(c.mode) == QLatin1String("Color"))
            s.setOption(QStringLiteral("three-pass"), QStringLiteral("no"));
        s.setOption(QStringLiteral("depth"), QString::fromLatin1(c.depth));
        s.setOption(QStringLiteral("test-picture"), QStringLiteral("Color pattern"));
        // The one-frame value was set first in Color, so the outcome of a row does not hang on the
        // value the device opens with.
        if (c.trois_passes) s.setOption(QStringLiteral("three-pass"), QStringLiteral("yes"));
        const QImage page = s.scan();
        EXPECT_EQ(page.format(), c.format);
        // 80 mm at 50 dpi is 80 / 25.4 * 50 = 157.48 and 100 mm is 196.85; both are cut down to
        // whole pixels, giving 157 by 196.
        EXPECT_EQ(page.width(), 157);
        EXPECT_EQ(page.height(), 196);
        // The pattern comes through: several tones, and colours in colour.
        QSet<QRgb> teintes;
        bool colore = false;
        // Every third pixel both ways is enough: 53 columns by 66 rows, 3498 samples. pixel()
        // gives 8 bits a channel, so 16-bit pages are counted in reduced tones.
        for (int y = 0; y < page.height(); y += 3) {
            for (int x = 0; x < page.width(); x += 3) {
                const QRgb p = page.pixel(x, y);
                teintes.insert(p);
                colore = colore || qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
            }
        }
        EXPECT_GE(teintes.size(), 2);
        // A 1-bit page cannot hold more than two tones, so the stricter bound is kept for the
        // deeper ones.
        if (QLatin1String(c.depth) != QLatin1String("1")) {
            EXPECT_GE(teintes.size(), 4);
        }
        // Checks both directions: a Color page needs at least one sample with unequal channels, a
        // Gray page must have none.
        EXPECT_EQ(colore, QLatin1String(c.mode) == QLatin1String("Color"));
        if (QString::fromLatin1(c.mode) == QLatin1String("Color") &&
            QString::fromLatin1(c.depth) == QLatin1String("8")) {
            // The three frames make the same picture as the one frame.
            if (!c.trois_passes) {
                une_passe = page;
            } else {
                EXPECT_EQ(page, une_passe);
            }
        }
    }
}

TEST(Scanner, ACancelFromAnotherThreadStopsTheScan) {
    ps::Scanner s(QStringLiteral("test:0"));
    s.setResolution(300);
    // Small, delayed reads keep the page going long enough for the cancel to arrive while scan()
    // is still working.
    s.setOption(QStringLiteral("read-limit"), QStringLiteral("yes"));
    s.setOption(QStringLiteral("read-limit-size"), QStringLiteral("1024"));
    s.setOption(QStringLiteral("read-delay"), QStringLiteral("yes"));
    s.setOption(QStringLiteral("read-delay-duration"), QStringLiteral("100000"));
    // Started before scan(), which blocks this thread. It holds s by reference, so it must be
    // joined before s is destroyed.
    std::thread arret([&s] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        s.cancel();
    });
    QElapsedTimer montre;
    montre.start();
    try {
        s.scan();
        // Not FAIL(): that would return past the join below, and destroying a joinable std::thread
        // ends the whole process.
        ADD_FAILURE() << "the scan was not cancelled";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), ps::Cancelled) << e.text().toStdString();
    }
    // Joined before the options are touched again, since cancel() is the one call allowed from a
    // second thread.
    arret.join();
    EXPECT_LT(montre.elapsed(), 5000);
    // Puts the quick settings back before the device closes, so that a value it might keep cannot
    // slow a later scan.
    s.setOption(QStringLiteral("read-delay"), QStringLiteral("no"));
    s.setOption(QStringLiteral("read-limit"), QStringLiteral("no"));
    s.setResolution(50);
}

TEST(Scanner, TheDeviceScansAgainAfterACancel) {
    {
        ps::Scanner s(QStringLiteral("test:0"));
        s.setResolution(50);
        // The request must not be remembered either: the scan that follows has to return its page
        // instead of throwing Cancelled.
        s.cancel();  // nothing under way: nothing to stop
        EXPECT_EQ(s.scan().width(), 157);
    }
    // The inner scope has closed the first Scanner by now, so this opens the same device afresh.
    ps::Scanner s(QStringLiteral("test:0"));
    s.setResolution(50);
    EXPECT_EQ(s.scan().width(), 157);
}
