#include "platform/imaging/limits.h"

#include <Magick++.h>

#include "platform/imaging/kit.h"

namespace platform::imaging {

namespace {

qint64 inForce(MagickCore::ResourceType type, qint64 ours) {
    const MagickCore::MagickSizeType kit = MagickCore::GetMagickResourceLimit(type);
    return kit < static_cast<MagickCore::MagickSizeType>(ours) ? static_cast<qint64>(kit) : ours;
}

QString megapixels(qint64 pixels) { return QString::number(double(pixels) / 1e6, 'g', 4); }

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
    l.byPolicy = l.width < limits::Width || l.height < limits::Height || l.area < limits::Area;
    return l;
}

namespace kit {

platform::Error tooLarge(qint64 width, qint64 height) {
    const Limits l = limitsInForce();
    const QString sides =
        l.width == l.height ? QStringLiteral("%1 pixels a side").arg(l.width)
                            : QStringLiteral("%1 pixels wide, %2 high").arg(l.width).arg(l.height);
    const QString allowed = QStringLiteral("%1 and %2 megapixels").arg(sides, megapixels(l.area));
    const QString limit =
        l.byPolicy ? QStringLiteral("the system's imaging policy allows at most %1").arg(allowed)
                   : QStringLiteral("at most %1").arg(allowed);
    if (width <= 0 || height <= 0)
        return error(QStringLiteral("The picture is too large: %1.").arg(limit));
    return error(QStringLiteral("The picture is too large: %1 × %2 pixels; %3.")
                     .arg(width)
                     .arg(height)
                     .arg(limit));
}

}  // namespace kit

void checkPictureSize(qint64 width, qint64 height) {
    const Limits l = limitsInForce();
    if (width > l.width || height > l.height || width * height > l.area)
        throw kit::tooLarge(width, height);
}

}  // namespace platform::imaging
