#pragma once

// Internal to the imaging layer: what the headers of the common formats say,
// read here without the kit, so that a picture can be judged before any of
// its pixels is decoded and pages counted without reading every frame.

#include <QByteArray>
#include <QString>

namespace platform::imaging::header {

// The size of a page as its file declares it; width and height 0 when this
// format's header is not read here (the kit is asked instead).
struct Size {
    qint64 width = 0;
    qint64 height = 0;
    bool known() const { return width > 0 || height > 0; }
};
Size declaredSize(const QByteArray& bytes, const QString& format, int page);

// Pages of a file, counted up to the page limit.
int pageCount(const QByteArray& bytes, const QString& format);

// Bits per pixel of a page of a TIFF file, from its directory; 0 when it has
// no such page.
int tiffDepth(const QByteArray& bytes, int page);

}  // namespace platform::imaging::header
