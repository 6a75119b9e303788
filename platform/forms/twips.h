#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Form geometry is kept in twips, as the stored layouts and window placements
// give it; the screen is in pixels at 15 twips a pixel (96 dpi).
namespace platform::forms {

inline constexpr int kTwipsPerPixel = 15;

// Rounded half to even, as the forms runtime rounded.
int twipsToPixels(double twips);
// A pixel count is an exact number of twips.
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

QRect twipsToPixels(double left, double top, double width, double height);
QRect pixelsToTwips(const QRect& pixels);

// Places a control at a rectangle given in twips.
void placeInTwips(QWidget* control, int left, int top, int width, int height);

}  // namespace platform::forms
