/*
 * Holds the table of save formats and finds its rows by code or extension, and separately maps any
 * format code to a name and a Photo CD page to a size. The table is built on first use and is
 * const, so the row pointers handed out stay valid while the program runs. Picture::encode takes
 * its depth range and its refusal to save from a row.
 */
#include "platform/imaging/formats.h"

#include <array>
#include <utility>

namespace platform::imaging {

// The two depths are the range encode clamps to: for GIF (4 to 8) a 24-bit picture comes down to 8
// and a 1-bit one goes up to 4.
const std::vector<SaveFormat>& saveFormats() {
    // Brook Trout fax, clipboard, IFF and Imnet have no writer in the kit;
    // EPS writing is forbidden by the kit's system policy.
    static const std::vector<SaveFormat> table = {
        {"RLE", format::Rle, 4, 8, true}, {"BMP", 2, 1, 24, true},  {"BRK", 196611, 1, 1, false},
        {"CAL", 4, 1, 1, true},           {"CLP", 5, 1, 24, false}, {"DCX", 8, 1, 24, true},
        {"EPS", 10, 1, 1, false},         {"GIF", 14, 4, 8, true},  {"ICO", 17, 1, 24, true},
        {"IFF", 18, 24, 24, false},       {"IMT", 20, 1, 1, false}, {"JPG", 21, 24, 24, true},
        {"PCT", 30, 1, 24, true},         {"PCX", 31, 1, 24, true}, {"PNG", 33, 1, 24, true},
        {"PSD", 36, 8, 24, true},         {"RAS", 37, 1, 24, true}, {"SGI", 38, 1, 4, true},
        {"TGA", 39, 8, 24, true},         {"TIF", 40, 1, 24, true}, {"XBM", 43, 1, 1, true},
        {"XPM", 45, 1, 24, true},         {"XWD", 47, 1, 24, true},
    };
    return table;
}

const SaveFormat* saveFormatByCode(int code) {
    for (const SaveFormat& f : saveFormats())
        if (f.code == code) return &f;
    return nullptr;
}

const SaveFormat* saveFormatByExtension(const QString& extension) {
    const QString upper = extension.toUpper();
    // Whole extensions are compared, without a dot: "jpg" finds JPG, "jpeg" finds nothing.
    for (const SaveFormat& f : saveFormats())
        if (f.extension == upper) return &f;
    return nullptr;
}

QString formatName(int code) {
    // The position in the array is the code, so names[21] is JPG; inserting a name in the middle
    // would shift every code after it.
    static const std::array<const char*, 50> names = {
        "",    "ATT", "BMP", "BRK", "CAL", "CLP", "CIF", "CUT", "DCX", "DIB", "EPS", "GP3", "GP4",
        "GEM", "GIF", "GX2", "ICA", "ICO", "IFF", "IGF", "IMT", "JPG", "KFX", "LV",  "MAC", "MSP",
        "MOD", "NCR", "PBM", "PCD", "PCT", "PCX", "PGM", "PNG", "PNM", "PPM", "PSD", "RAS", "SGI",
        "TGA", "TIF", "TXT", "WPG", "XBM", "WMF", "XPM", "XRX", "XWD", "DCM", "AFX"};
    if (code >= 0 && code < static_cast<int>(names.size())) return QString::fromLatin1(names[code]);
    if (code == 196611) return QStringLiteral("BRK");
    if (code == format::Rle) return QStringLiteral("RLE");
    return {};
}

QSize photoCdSize(int page) {
    switch (page) {
        case 3:
            return {192, 128};
        case 2:
            return {384, 256};
        case 1:
            return {768, 512};
        case 4:
            return {1536, 1024};
        case 5:
            return {3072, 2048};
        default:
            // A default QSize is -1 by -1, so the size header::declaredSize makes from it counts
            // as not known.
            return {};
    }
}

}  // namespace platform::imaging
