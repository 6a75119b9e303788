/*
 * Hands the picture limits to Magick++, reads back what it holds, and checks picture sizes against
 * the result. limitsInForce first makes sure the kit is set up, then takes the lower of each
 * constant and the kit's figure. Both the size check and the "too large" wording go through it, so
 * a refusal names limits obtained the same way as those that caused it.
 */
#include "platform/imaging/limits.h"

#include <Magick++.h>

#include <QLocale>

#include "platform/imaging/kit.h"

namespace platform::imaging {

namespace {

// Compared unsigned, since a very large kit value cast to qint64 first could turn negative and win
// as the lower. A kit width of 8000 against our 16000 gives 8000.
qint64 inForce(MagickCore::ResourceType type, qint64 ours) {
    const MagickCore::MagickSizeType kit = MagickCore::GetMagickResourceLimit(type);
    return kit < static_cast<MagickCore::MagickSizeType>(ours) ? static_cast<qint64>(kit) : ours;
}

QString megapixels(qint64 pixels) { return QLocale().toString(double(pixels) / 1e6, 'g', 4); }

}  // namespace

namespace kit {

void setResourceLimits() {
    using namespace MagickCore;
    // The kit keeps the lower of these and its policy's.
    SetMagickResourceLimit(WidthResource, limits::Width);
    SetMagickResourceLimit(HeightResource, limits::Height);
    SetMagickResourceLimit(AreaResource, limits::Area);
    SetMagickResourceLimit(MemoryResource, limits::Memory);
    SetMagickResourceLimit(MapResource, limits::Map);
    SetMagickResourceLimit(DiskResource, limits::Disk);
    SetMagickResourceLimit(ListLengthResource, limits::Pages);
}

}  // namespace kit

Limits limitsInForce() {
    kit::ensureInitialised();
    using namespace MagickCore;
    Limits l;
    l.width = inForce(WidthResource, limits::Width);
    l.height = inForce(HeightResource, limits::Height);
    l.area = inForce(AreaResource, limits::Area);
    l.memory = inForce(MemoryResource, limits::Memory);
    l.map = inForce(MapResource, limits::Map);
    l.disk = inForce(DiskResource, limits::Disk);
    l.pages = inForce(ListLengthResource, limits::Pages);
    l.fileSize = limits::FileSize;
    // Only the three figures that judge a picture's size count here; a lower memory, map or disk
    // limit leaves the flag false.
    l.byPolicy = l.width < limits::Width || l.height < limits::Height || l.area < limits::Area;
    return l;
}

namespace kit {

// Built from the inside out: sides, then sides with area, then whose limit it is. If either
// dimension is 0 or below, the message gives the limit alone.
platform::Error tooLarge(qint64 width, qint64 height) {
    const Limits l = limitsInForce();
    const QString sides = l.width == l.height
                              ? messageText(Message::SidesEqual, {QString::number(l.width)})
                              : messageText(Message::SidesUnequal,
                                            {QString::number(l.width), QString::number(l.height)});
    const QString allowed = messageText(Message::SidesAndArea, {sides, megapixels(l.area)});
    const QString limit =
        messageText(l.byPolicy ? Message::LimitPolicy : Message::LimitOurs, {allowed});
    if (width <= 0 || height <= 0) return error(Message::TooLarge, {limit});
    return error(Message::TooLargePixels, {QString::number(width), QString::number(height), limit});
}

}  // namespace kit

void checkPictureSize(qint64 width, qint64 height) {
    const Limits l = limitsInForce();
    // The sides alone are not enough: 16000 by 16000 passes them but makes 256 million pixels,
    // twice limits::Area. A size exactly at a limit passes.
    if (width > l.width || height > l.height || width * height > l.area)
        throw kit::tooLarge(width, height);
}

}  // namespace platform::imaging
