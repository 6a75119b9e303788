/*
 * Converts between twips and pixels and places widgets by twip rectangles.
 */
#include "platform/forms/twips.h"

#include <QWidget>

#include <cfenv>
#include <cmath>

namespace platform::forms {

int twipsToPixels(double twips) {
    // nearbyint rounds in the current mode, which is round-to-nearest-even
    // unless someone changed it; say so explicitly.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double pixels = std::nearbyint(twips / kTwipsPerPixel);
    // The rounding mode is shared by the whole thread, so the caller's is put back.
    std::fesetround(saved);
    return static_cast<int>(pixels);
}

QRect twipsToPixels(double left, double top, double width, double height) {
    // Each value is rounded on its own: left 7 and width 7 both give 0, although the right edge,
    // 14, would round to 1.
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

QRect pixelsToTwips(const QRect& pixels) {
    return QRect(pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()),
                 pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height()));
}

void placeInTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twipsToPixels(left, top, width, height));
}

}  // namespace platform::forms
