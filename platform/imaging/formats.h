#pragma once

#include <QSize>
#include <QString>
#include <vector>

// The save formats of the imaging kit, known by their numeric codes (the
// values stored in the settings), and the Photo CD resolutions.
namespace platform::imaging {

// Codes of the save formats used by name in the program.
namespace format {
constexpr int Bmp = 2;
constexpr int Dcx = 8;
constexpr int Gif = 14;
constexpr int Ico = 17;
constexpr int Jpeg = 21;
constexpr int Pcd = 29;
constexpr int Pcx = 31;
constexpr int Png = 33;
constexpr int Psd = 36;
constexpr int Ras = 37;
constexpr int Tiff = 40;
constexpr int Rle = 458754;
}  // namespace format

// One row of the table of formats a picture can be saved in.
struct SaveFormat {
    QString extension;  // upper case, three letters
    int code;
    int minDepth;  // bits per pixel the format can hold
    int maxDepth;
    bool writable;  // false: the kit here cannot write it, saving is refused
};

// The saveable formats, in the order of the table.
const std::vector<SaveFormat>& saveFormats();

// The row of a code or of an extension (any case); nullptr when unknown.
const SaveFormat* saveFormatByCode(int code);
const SaveFormat* saveFormatByExtension(const QString& extension);

// The three-letter name of any format code the kit knows, empty for an
// unknown code and for 0.
QString formatName(int code);

// Photo CD: the kit selects a resolution by page number (1 to 5).
// Page 3 is 192x128, 2 is 384x256, 1 is 768x512, 4 is 1536x1024 and 5 is
// 3072x2048; any other page gives an empty size.
QSize photoCdSize(int page);
// Number of resolutions (pages) a Photo CD file offers.
constexpr int PhotoCdPages = 5;

}  // namespace platform::imaging
