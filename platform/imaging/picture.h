#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "platform/error.h"

namespace Magick {
class Image;
}

// Pictures through the imaging kit (Magick++). Every failure is thrown as a
// platform::Error whose number is the count of errors the kit reported (1 for
// one failure) and whose text is the kit's message made readable.
//
// Pictures are always decoded from their bytes, never from a path handed to
// the kit: a stored name such as "|cmd" or "msl:x" must not be interpreted.
namespace platform::imaging {

// What can be learnt of a picture file, where possible without decoding its
// pixels.
struct Info {
    QString format;       // the kit's name of the file format: "JPEG", "PNG", "TIFF", "PCD" …
    QString compression;  // "None", "JPEG", "LZW", "RLE", "Zip", "Group4" …
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // 1, 4, 8 or 24 (colour depth as a palette program sees it)
    double xDpi = 0;       // 0 when the file gives no resolution
    double yDpi = 0;
    int pageCount = 1;
    qint64 decodedSize = 0;  // bytes of the picture held in memory as a device-independent bitmap
};

// Information about a picture given by its bytes or its file. Only the
// headers are read; a picture beyond the limits (limits.h) is refused.
Info readInfo(const QByteArray& bytes);
Info readFileInfo(const QString& path);

// The bytes of a file; throws a readable error when it cannot be read or is
// beyond the file size limit (checked before reading).
QByteArray readFileBytes(const QString& path);
// The same read in pieces of a quarter of a megabyte, `beforePiece` called
// before each one (it may wait; it runs on the reading thread).
QByteArray readFileBytes(const QString& path, const std::function<void()>& beforePiece);

// Bytes of a device-independent bitmap of that size and depth (header,
// palette and rows padded to four bytes).
qint64 dibSize(int width, int height, int bitsPerPixel);

// One page of a picture, decoded. A value type: copies are cheap and
// independent.
class Picture {
  public:
    Picture();
    ~Picture();
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;

    // Loading. The format is taken from the content, so files without or
    // with a wrong extension load. page counts from 1; for a Photo CD file it
    // is the kit's resolution page (see photoCdSize). A picture whose header
    // declares more than the limits (limits.h) is refused before any pixel
    // is decoded. Loads may run on several threads at once: each waits for
    // room in the pixel budget rather than failing.
    static Picture fromBytes(const QByteArray& bytes, int page = 1);
    static Picture fromFile(const QString& path, int page = 1);

    // A thumbnail: the picture fitted inside a square of that many pixels
    // keeping its proportions (small pictures are not enlarged). A JPEG is
    // decoded already scaled down, which makes this fast.
    static Picture thumbnail(const QByteArray& bytes, int longSide);
    // The picture fitted inside a box keeping its proportions, for the
    // screen (decoded scaled down when the format allows it). A black and
    // white picture comes out in greys, so that thin lines stay visible.
    static Picture fitted(const QByteArray& bytes, QSize box);

    // A new picture of that size and depth filled with one colour.
    static Picture blank(int width, int height, int bitsPerPixel, QRgb colour);

    bool isNull() const;

    int width() const;
    int height() const;
    QSize size() const { return {width(), height()}; }
    int bitsPerPixel() const;
    double xDpi() const;
    double yDpi() const;
    // The page shown (from 1) and the pages of the file it came from.
    int page() const;
    int pageCount() const;
    // Format and compression of the file it came from (empty when made here).
    QString format() const;
    QString compression() const;
    // What the decoder reported of a damaged file it could still read (a
    // truncated JPEG, grey at its end); empty when the file was sound.
    QString warning() const;
    // Bytes it takes as a device-independent bitmap.
    qint64 decodedSize() const;

    // The colour of one pixel (opaque ARGB).
    QRgb pixel(int x, int y) const;

    // Saving by save-format code (formats.h), at the picture's current depth
    // brought into the format's range. quality applies to JPEG (1 to 100).
    // Formats the kit cannot write are refused with a readable error.
    QByteArray encode(int formatCode, int quality = 75) const;
    // Writes the encoded bytes to the file (replacing it as a whole).
    void save(const QString& path, int formatCode, int quality = 75) const;

    // Transforms, in place.
    void rotate(int degrees);      // 90 (a quarter turn to the right), 180, 270
    void mirrorHorizontal();       // left and right exchanged
    void mirrorVertical();         // top and bottom exchanged
    void invert();                 // colour negative
    void crop(const QRect& rect);  // clipped to the picture; an empty result is an error
    void resize(int width, int height);
    // Reduced to fit the box, its proportions kept, as a fitted load is; a
    // picture that fits already is left as it is.
    void fit(QSize box);
    void promote(int bitsPerPixel);  // to 4, 8 or 24
    void reduceToMono();             // 1 bit, error diffusion
    void reduceTo16Colours();        // 4 bits, error diffusion
    void reduceToGrey();             // 256 grey levels
    void octree(int bitsPerPixel);   // 4 (16 colours) or 8 (256 colours)
    // brightness from -160 to 160 (0 neutral, 160 is +100 %); contrast from
    // -32 to 32 with 1 neutral (32 is about +100 %).
    void adjustBrightness(double brightness);
    void adjustContrast(double contrast);
    void adjustGamma(double gamma);  // 1 neutral; above 1 lightens

    // For the screen, the clipboard and printing.
    QImage toImage() const;
    static Picture fromImage(const QImage& image);

    // The kit's picture itself, for code of this layer.
    const Magick::Image& magick() const;

    // What a picture holds; defined inside the layer.
    struct Impl;

  private:
    std::unique_ptr<Impl> d_;
    Impl& impl();
};

}  // namespace platform::imaging
