/*
 * Translates between the codes, extensions and indexes used in the program and the values of the
 * imaging kit. The extension lookups go through the kit's own format table, while the Photo CD
 * pages and thumbnail sizes are held here. An input outside a table gives a fixed fallback value.
 */
#include "documents/formats_images.h"

#include <array>

#include "platform/imaging/formats.h"

namespace pi = platform::imaging;

QString Nom_Format(int code) { return pi::formatName(code); }

int Code_Format(const QString& extension) {
    int min = 0;
    int max = 0;
    return Code_Format_Profondeur(extension, min, max);
}

int Code_Format_Profondeur(const QString& extension, int& profondeur_min, int& profondeur_max) {
    const pi::SaveFormat* format = pi::saveFormatByExtension(extension);
    if (format == nullptr) {
        profondeur_min = 1;
        profondeur_max = 24;
        return -2;
    }
    profondeur_min = format->minDepth;
    profondeur_max = format->maxDepth;
    return format->code;
}

int Page_PhotoCD(int index) {
    // Index_PhotoCD holds the same pairs reversed, so both change together: index 0 gives page 3,
    // and page 3 gives 0 again.
    static constexpr std::array<int, 5> pages{3, 2, 1, 4, 5};
    return (index >= 0 && index < 5) ? pages[static_cast<size_t>(index)] : -1;
}

int Index_PhotoCD(int page) {
    switch (page) {
        case 1:
            return 2;
        case 2:
            return 1;
        case 3:
            return 0;
        case 4:
            return 3;
        default:
            return 4;
    }
}

int Taille_Imagette(int index) {
    static constexpr std::array<int, 7> tailles{64, 96, 128, 192, 256, 384, 512};
    return (index >= 0 && index < 7) ? tailles[static_cast<size_t>(index)] : 0;
}
