#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

// The appearance shared by the styled label and the rotated text: one set of
// properties with the value lists that stored layouts use. The look of each
// value is this layer's own:
//
// - bevels: a band of the given width along the four sides; raised is light
//   (colour 1) at the top and left and dark (colour 2) at the bottom and
//   right, inset the other way round. The outer bevel is outermost, then the
//   border, then the inner bevel; the back fills what is inside them.
// - back: transparent, opaque (back colour), translucent (back colour at half
//   strength), gradient (gradient colour 1 to 2 in the gradient direction),
//   translucent gradient, tiled (squares of 8 pixels alternating the back
//   colour and gradient colour 1; the set carries no picture).
// - gradient directions (colour 1 where it starts, colour 2 where it ends):
//   0 left to right, 1 right to left, 2 top to bottom, 3 bottom to top,
//   4 top-left to bottom-right, 5 bottom-right to top-left, 6 top-right to
//   bottom-left, 7 bottom-left to top-right, 8 from both sides to the middle
//   column, 9 from the middle column to both sides, 10 from top and bottom to
//   the middle row, 11 from the middle row to top and bottom, 12 from the
//   centre outwards, 13 from the corners inwards, 14 to 17 outwards from the
//   top-left, top-right, bottom-left and bottom-right corner, 18 a sweep
//   round the centre counter-clockwise from three o'clock, 19 the same sweep
//   clockwise.
// - text fill: solid (text colour), translucent (text colour at half
//   strength), gradient (across the text, as the back's direction), transparent
//   (the letters are cut out of the back and outlined in the outline colour),
//   tiled (squares of 4 pixels alternating the text colour and gradient colour
//   2).
// - 3D text: raised light and heavy (colour 1 one or two pixels up-left, colour
//   2 down-right), inset light and heavy (the same, swapped), drop shadow (the
//   shadow colour at the drop offsets), block shadow (the shadow colour
//   extruded over the block size, towards the drop offsets' directions, down
//   and right when both are 0), outline block (a block shadow with the letters
//   outlined in the outline colour).
//
// Every value draws something: widths below 0 draw as 0, list values past
// their list as the nearest end, a block size below 1 as 1, a font size of 0
// or less as 8 points. A font that is not installed is drawn with fontconfig's
// substitute; its name is kept as given.
namespace platform::texteffects {

// A colour as stored layouts hold it: red in the low byte, then green and
// blue; with the top bit set, the low byte names a system colour.
using Colour = std::int32_t;

inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kBlack = 0;
// System colours: the face of buttons, and the text of windows.
inline constexpr Colour kButtonFace = static_cast<Colour>(0x8000000F);
inline constexpr Colour kWindowText = static_cast<Colour>(0x80000008);

QColor toQColor(Colour colour);
// An RGB colour in the stored form (alpha ignored).
Colour fromQColor(const QColor& colour);

enum BevelStyle : int { kBevelNone = 0, kBevelInset = 1, kBevelRaised = 2 };
enum BackStyle : int {
    kBackTransparent = 0,
    kBackOpaque = 1,
    kBackTranslucent = 2,
    kBackGradient = 3,
    kBackTranslucentGradient = 4,
    kBackTiled = 5,
};
enum ForeStyle : int {
    kForeSolid = 0,
    kForeTranslucent = 1,
    kForeGradient = 2,
    kForeTransparent = 3,
    kForeTiled = 4,
};
enum Font3D : int {
    k3DNone = 0,
    k3DRaisedLight = 1,
    k3DRaisedHeavy = 2,
    k3DInsetLight = 3,
    k3DInsetHeavy = 4,
    k3DDropShadow = 5,
    k3DBlockShadow = 6,
    k3DOutlineBlock = 7,
};
inline constexpr int kLastGradient = 19;

// Label alignment: left 0 to 2, right 3 to 5, centre 6 to 8, each at the
// top, the middle and the bottom. Rotated text: 0 left, 1 right, 2 centre
// along its line; a label value (3 to 8) given to a rotated text draws with
// its horizontal part.
enum Alignment : int {
    kLeftTop = 0,
    kLeftMiddle = 1,
    kLeftBottom = 2,
    kRightTop = 3,
    kRightMiddle = 4,
    kRightBottom = 5,
    kCentreTop = 6,
    kCentreMiddle = 7,
    kCentreBottom = 8,
};
enum RotatedAlignment : int { kAlongLeft = 0, kAlongRight = 1, kAlongCentre = 2 };

// Widths, offsets and block size are in screen pixels of 15 twips, and so
// scale with the device they are drawn on.
struct TextStyle {
    Colour innerColor1 = kWhite;
    Colour innerColor2 = 0x808080;
    int innerStyle = kBevelNone;
    int innerWidth = 1;
    Colour outerColor1 = kWhite;
    Colour outerColor2 = 0x808080;
    int outerStyle = kBevelNone;
    int outerWidth = 1;
    int borderWidth = 0;
    Colour borderColor = kBlack;
    int backStyle = kBackOpaque;
    int gradientStyle = 0;
    int foreStyle = kForeSolid;
    Colour gradientColor1 = kWhite;
    Colour gradientColor2 = kBlack;
    int font3D = k3DNone;
    Colour font3DColor1 = kWhite;
    Colour font3DColor2 = 0x808080;
    Colour shadowColor = 0x808080;
    Colour outlineColor = kBlack;
    int dropX = 2;
    int dropY = 2;
    int blockSize = 2;
    Colour backColor = kButtonFace;
    Colour foreColor = kWindowText;
    QString fontName = QStringLiteral("MS Sans Serif");
    double fontSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int alignment = kLeftTop;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace platform::texteffects
