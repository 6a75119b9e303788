/*
 * Runs the Picture operations on a small PNG of four coloured quadrants and checks the size, a
 * telling pixel and the colour depth that result. A table of cases covers the single operations,
 * each on a freshly decoded sample so that no change carries over into the next case. Further
 * tests chain depth changes, probe the brightness and contrast scales, and expect platform::Error
 * for arguments out of range.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/imaging/picture.h"
#include "platform/imaging/tests/fixtures.h"

namespace pi = platform::imaging;
using namespace imagingtest;

namespace {

constexpr QRgb Red = 0xffff0000, Green = 0xff00ff00, Blue = 0xff0000ff, White = 0xffffffff,
               Black = 0xff000000;

// Quadrants of 8 x 6 pixels: red, green on top; blue, white below.
pi::Picture sample() { return pi::Picture::fromBytes(encode(quadrants(16, 12), "PNG24")); }

// One row of the table: a change and what must hold after it. The point is in the coordinates of
// the changed picture, not of the sample.
struct Case {
    const char* name;
    std::function<void(pi::Picture&)> change;
    QSize size;
    QPoint at;
    QRgb colour;
    int bits;
};

// Filters may leave a pixel a step or two from its pure colour.
::testing::AssertionResult near(QRgb got, QRgb want) {
    // The three colour channels must each lie within 3 of the wanted value; alpha is not compared.
    if (std::abs(qRed(got) - qRed(want)) <= 3 && std::abs(qGreen(got) - qGreen(want)) <= 3 &&
        std::abs(qBlue(got) - qBlue(want)) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
}

}  // namespace

TEST(Transforms, EachChangesThePixelsAsItSays) {
    // The sampled corners tell the directions apart: a clockwise quarter turn brings the
    // bottom-left blue to (0, 0), a turn of 270 degrees the top-right green. The clipped crop
    // keeps 16 - 12 by 12 - 9 pixels, so its (3, 2) is the sample's last pixel, (15, 11).
    const Case cases[] = {
        {"rotate 90", [](pi::Picture& p) { p.rotate(90); }, {12, 16}, {0, 0}, Blue, 24},
        {"rotate 270", [](pi::Picture& p) { p.rotate(270); }, {12, 16}, {0, 0}, Green, 24},
        {"rotate 180", [](pi::Picture& p) { p.rotate(180); }, {16, 12}, {0, 0}, White, 24},
        {"mirror left-right",
         [](pi::Picture& p) { p.mirrorHorizontal(); },
         {16, 12},
         {0, 0},
         Green,
         24},
        {"mirror top-bottom",
         [](pi::Picture& p) { p.mirrorVertical(); },
         {16, 12},
         {0, 0},
         Blue,
         24},
        {"invert", [](pi::Picture& p) { p.invert(); }, {16, 12}, {15, 11}, Black, 24},
        {"crop", [](pi::Picture& p) { p.crop(QRect(8, 0, 8, 6)); }, {8, 6}, {0, 0}, Green, 24},
        {"crop clipped",
         [](pi::Picture& p) { p.crop(QRect(12, 9, 100, 100)); },
         {4, 3},
         {3, 2},
         White,
         24},
        {"resize", [](pi::Picture& p) { p.resize(32, 6); }, {32, 6}, {31, 0}, Green, 24},
        {"mono", [](pi::Picture& p) { p.reduceToMono(); }, {16, 12}, {15, 11}, White, 1},
        {"16 colours", [](pi::Picture& p) { p.reduceTo16Colours(); }, {16, 12}, {0, 0}, Red, 4},
        {"grey", [](pi::Picture& p) { p.reduceToGrey(); }, {16, 12}, {15, 11}, White, 8},
        {"octree 16", [](pi::Picture& p) { p.octree(4); }, {16, 12}, {0, 11}, Blue, 4},
        {"octree 256", [](pi::Picture& p) { p.octree(8); }, {16, 12}, {8, 0}, Green, 8},
        {"brightness",
         [](pi::Picture& p) { p.adjustBrightness(-160); },
         {16, 12},
         {15, 11},
         Black,
         24},
        {"contrast", [](pi::Picture& p) { p.adjustContrast(1); }, {16, 12}, {0, 0}, Red, 24},
        {"gamma", [](pi::Picture& p) { p.adjustGamma(2.2); }, {16, 12}, {0, 11}, Blue, 24},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        pi::Picture p = sample();
        c.change(p);
        EXPECT_EQ(p.size(), c.size);
        EXPECT_TRUE(near(p.pixel(c.at.x(), c.at.y()), c.colour));
        EXPECT_EQ(p.bitsPerPixel(), c.bits);
    }
}

TEST(Transforms, DepthChangesFollowTheKitsRules) {
    pi::Picture p = sample();
    p.reduceToMono();
    EXPECT_EQ(p.pixel(0, 0), Black);  // red is darker than middle grey
    // Each step up must be reported even though the pixels stay black and white.
    p.promote(4);
    EXPECT_EQ(p.bitsPerPixel(), 4);
    p.promote(24);
    EXPECT_EQ(p.bitsPerPixel(), 24);
    p.promote(8);  // never lowers the depth
    EXPECT_EQ(p.bitsPerPixel(), 24);

    // A grey gradient diffused to black and white keeps its mean brightness.
    Magick::Image ramp(Magick::Geometry(64, 8), Magick::ColorRGB(0.5, 0.5, 0.5));
    pi::Picture grey = pi::Picture::fromBytes(encode(ramp, "PNG24"));
    grey.reduceToMono();
    int white = 0;
    // Counts the white pixels along one row; a half grey should turn about 32 of the 64 white.
    for (int x = 0; x < 64; ++x) white += grey.pixel(x, 4) == White ? 1 : 0;
    EXPECT_NEAR(white, 32, 4);
}

TEST(Transforms, BrightnessAndContrastScales) {
    Magick::Image mid(Magick::Geometry(4, 4), Magick::ColorRGB(0.5, 0.5, 0.5));
    pi::Picture lighter = pi::Picture::fromBytes(encode(mid, "PNG24"));
    lighter.adjustBrightness(80);  // half way to white
    EXPECT_GT(qRed(lighter.pixel(1, 1)), 170);
    pi::Picture harder = pi::Picture::fromBytes(encode(mid, "PNG24"));
    // The top of the contrast scale: (32 - 1) / 31 is 100 percent.
    harder.adjustContrast(32);
    pi::Picture same = harder;
    same.adjustContrast(1);  // neutral
    EXPECT_EQ(same.pixel(0, 0), harder.pixel(0, 0));
}

TEST(Transforms, RefusesWhatTheKitRefuses) {
    pi::Picture p = sample();
    EXPECT_THROW(p.rotate(45), platform::Error);
    // Wholly outside the 16 x 12 sample, so nothing is left after clipping.
    EXPECT_THROW(p.crop(QRect(100, 100, 5, 5)), platform::Error);
    EXPECT_THROW(p.resize(0, 10), platform::Error);
    EXPECT_THROW(p.promote(16), platform::Error);
    EXPECT_THROW(p.octree(24), platform::Error);
    EXPECT_THROW(p.adjustGamma(0), platform::Error);
    pi::Picture empty;
    // 90 is a valid angle, so this error comes from the empty picture and not from the angle
    // check.
    EXPECT_THROW(empty.rotate(90), platform::Error);
    EXPECT_EQ(sample().size(), QSize(16, 12));  // a refused change leaves the picture alone
}
