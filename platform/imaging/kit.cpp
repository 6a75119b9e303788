/*
 * Starts the kit once, turns its failures into errors in the program's own words, and recognises a
 * picture's format from its bytes. Both forms of errorFrom settle resource limits first and hand
 * what remains to readable(), which tries the wording for limits, then the kind of failure, and
 * last quotes the kit. isExhausted examines the same reports but only answers whether memory or
 * cache ran out. sniffFormat stands apart from these and yields format names such as those the
 * header functions compare against.
 */
#include "platform/imaging/kit.h"

#include <QCoreApplication>
#include <mutex>
#include <new>

namespace platform::imaging::kit {

void ensureInitialised() {
    // Threads that arrive together wait for the first one, so none goes on before the limits are
    // set. If the start throws, the flag stays unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
        Magick::InitializeMagick(self.isEmpty() ? nullptr : self.constData());
        setResourceLimits();
    });
}

platform::Error error(Message message, const QStringList& arguments) {
    return platform::Error(1, messageText(message, arguments));
}

namespace {

// The kit's words for a picture beyond its limits, from its own checks and
// from the PNG library's.
bool isBeyondLimits(const QString& what) {
    // Both sentences and bare message tags are listed, since the kit may report either form.
    // "exceeds limit" does not cover "exceeds user limit", because the words must be adjacent.
    for (const char* words : {"exceeds limit", "exceeds user limit", "WidthOrHeightExceedsLimit",
                              "cache resources exhausted", "CacheResourcesExhausted"})
        if (what.contains(QLatin1String(words), Qt::CaseInsensitive)) return true;
    return false;
}

// The kit's message without its source location and the empty file name it
// quotes for pictures read from memory.
QString cleaned(QString what) {
    // The source location runs from " @ " to the end, so "Some failure `' @ error/a.c/Read/12"
    // becomes "Some failure". The longer " in file `'" must go before " `'", or a stray " in file"
    // would be left behind.
    const int at = what.indexOf(QStringLiteral(" @ "));
    if (at >= 0) what.truncate(at);
    what.remove(QStringLiteral(" in file `'"));
    what.remove(QStringLiteral(" `'"));
    what.remove(QStringLiteral(" ()"));
    return what.trimmed();
}

// The kind of failure the kit reports, by its class of error and, where
// the decoders say more than their class, by their words.
enum class Failure { Other, Damaged, NotAPicture, Unreadable };

// The class decides when it is specific; the words are searched only for the other classes, so a
// general error that mentions "CRC error" still counts as damage.
Failure failureOf(MagickCore::ExceptionType severity, const QString& what) {
    switch (severity) {
        case MagickCore::CorruptImageWarning:
        case MagickCore::CorruptImageError:
        case MagickCore::CorruptImageFatalError:
            return Failure::Damaged;
        case MagickCore::MissingDelegateError:
        case MagickCore::MissingDelegateFatalError:
            return Failure::NotAPicture;
        case MagickCore::FileOpenError:
        case MagickCore::FileOpenFatalError:
        case MagickCore::BlobError:
        case MagickCore::BlobFatalError:
            return Failure::Unreadable;
        default:
            break;
    }
    for (const char* words : {"corrupt", "premature end", "unexpected end", "improper image header",
                              "insufficient image data", "truncated", "damaged", "CRC error"}) {
        if (what.contains(QLatin1String(words), Qt::CaseInsensitive)) return Failure::Damaged;
    }
    if (what.contains(QLatin1String("no decode delegate"), Qt::CaseInsensitive))
        return Failure::NotAPicture;
    return Failure::Other;
}

// The program's own words for a failure of the kit; the kit's words follow
// only as a detail, where no text of the program names the failure.
platform::Error readable(MagickCore::ExceptionType severity, const QString& raw) {
    // Comes before the kind of failure, so that a picture refused for its size is not called
    // damaged when the report has a corrupt-image class.
    if (isBeyondLimits(raw)) return tooLarge();
    // Warnings lie between these two values in the kit's enumeration. A damage warning gives
    // PartlyDamaged, an error Damaged.
    const bool warning =
        severity > MagickCore::UndefinedException && severity < MagickCore::ErrorException;
    switch (failureOf(severity, raw)) {
        case Failure::Damaged:
            return error(warning ? Message::PartlyDamaged : Message::Damaged);
        case Failure::NotAPicture:
            return error(Message::NotAPicture);
        case Failure::Unreadable:
            return error(Message::Unreadable);
        case Failure::Other:
            break;
    }
    const QString what = cleaned(raw);
    // Cleaning can leave nothing, and KitError would then quote an empty detail.
    if (what.isEmpty()) return error(Message::KitFailed);
    return error(Message::KitError, {what});
}

// The class of error of a Magick++ exception.
MagickCore::ExceptionType severityOf(const std::exception& e) {
    // The specific classes are tested before their base Magick::Warning, which would otherwise
    // match first. Anything unlisted becomes a general warning or error, and failureOf then goes
    // by its words.
    if (dynamic_cast<const Magick::WarningCorruptImage*>(&e) != nullptr)
        return MagickCore::CorruptImageWarning;
    if (dynamic_cast<const Magick::ErrorCorruptImage*>(&e) != nullptr)
        return MagickCore::CorruptImageError;
    if (dynamic_cast<const Magick::ErrorMissingDelegate*>(&e) != nullptr)
        return MagickCore::MissingDelegateError;
    if (dynamic_cast<const Magick::ErrorFileOpen*>(&e) != nullptr) return MagickCore::FileOpenError;
    if (dynamic_cast<const Magick::ErrorBlob*>(&e) != nullptr) return MagickCore::BlobError;
    if (dynamic_cast<const Magick::Warning*>(&e) != nullptr) return MagickCore::WarningException;
    return MagickCore::ErrorException;
}

}  // namespace

// The pointer must not be null, but its reason and description may be. They are joined as "reason
// (description)", so words found in either one can decide the kind of failure.
platform::Error errorFrom(const MagickCore::ExceptionInfo* ex) {
    if (ex->severity == MagickCore::ResourceLimitError ||
        ex->severity == MagickCore::ResourceLimitFatalError)
        return tooLarge();
    QString what = QString::fromLocal8Bit(ex->reason != nullptr ? ex->reason : "");
    if (ex->description != nullptr && *ex->description != '\0')
        what += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(ex->description));
    return readable(ex->severity, what);
}

bool isExhausted(const MagickCore::ExceptionInfo* ex) {
    if (ex->severity == MagickCore::ResourceLimitError ||
        ex->severity == MagickCore::ResourceLimitFatalError)
        return true;
    // Narrower than isBeyondLimits: a reason that only says "exceeds limit" is about the picture's
    // dimensions and does not count as running out.
    const QString reason = QString::fromLocal8Bit(ex->reason != nullptr ? ex->reason : "");
    return reason.contains(QLatin1String("cache resources exhausted"), Qt::CaseInsensitive) ||
           reason.contains(QLatin1String("CacheResourcesExhausted")) ||
           reason.contains(QLatin1String("MemoryAllocationFailed")) ||
           reason.contains(QLatin1String("memory allocation failed"), Qt::CaseInsensitive);
}

bool isExhausted(const std::exception& e) {
    if (dynamic_cast<const Exhausted*>(&e) != nullptr ||
        dynamic_cast<const std::bad_alloc*>(&e) != nullptr ||
        dynamic_cast<const Magick::ErrorResourceLimit*>(&e) != nullptr)
        return true;
    // A cache error can have other causes, so it counts only when its text says something was
    // exhausted.
    return dynamic_cast<const Magick::ErrorCache*>(&e) != nullptr &&
           QString::fromLocal8Bit(e.what()).contains(QLatin1String("exhausted"),
                                                     Qt::CaseInsensitive);
}

platform::Error errorFrom(const std::exception& e) {
    // Already readable: never wrapped twice.
    if (const auto* own = dynamic_cast<const platform::Error*>(&e)) return *own;
    // Tested apart from the resource limits: a failed allocation is reported as NoMemory, a limit
    // of the kit as too large.
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return error(Message::NoMemory);
    if (dynamic_cast<const Magick::ErrorResourceLimit*>(&e) != nullptr ||
        dynamic_cast<const Magick::WarningResourceLimit*>(&e) != nullptr)
        return tooLarge();
    QString what = QString::fromLocal8Bit(e.what());
    // Magick++ prefixes its messages with the program's name.
    const int colon = what.indexOf(QStringLiteral(": "));
    // Only a first part without spaces is taken for the program's name: "viewer: cannot read"
    // becomes "cannot read", while "cannot open file: x" stays whole.
    if (colon > 0 && !what.left(colon).contains(' ')) what = what.mid(colon + 2);
    // A refusal by the kit's policy is caught here, because readable() has no case for it and
    // would report it by its class or as a plain kit error.
    if (what.contains(QStringLiteral("not authorized"), Qt::CaseInsensitive))
        return error(Message::NotAllowed, {what});
    return readable(severityOf(e), what);
}

namespace {

// The length is passed in because some signatures contain zero bytes, where a C string would end.
// Bytes too short for the signature at that offset simply do not match.
bool startsWith(const QByteArray& b, const char* magic, int length, int offset = 0) {
    return b.size() >= offset + length && std::equal(magic, magic + length, b.constData() + offset);
}

}  // namespace

// The order matters: the first match wins, so distinctive signatures come first and the loosest
// test, Targa, last. Empty input matches nothing.
QString sniffFormat(const QByteArray& b) {
    // Reads 0 past the end, so tests that accept zeros also check the size.
    const auto u = [&](int i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0; };
    if (startsWith(b, "\xFF\xD8\xFF", 3)) return QStringLiteral("JPEG");
    if (startsWith(b, "\x89PNG\r\n\x1A\n", 8)) return QStringLiteral("PNG");
    if (startsWith(b, "GIF87a", 6) || startsWith(b, "GIF89a", 6)) return QStringLiteral("GIF");
    // Two letters are weak evidence, so the file must also exceed 26 bytes; declaredSize reads a
    // bitmap's height from bytes up to 25.
    if (startsWith(b, "BM", 2) && b.size() > 26) return QStringLiteral("BMP");
    if (startsWith(b, "II*\0", 4) || startsWith(b, "MM\0*", 4)) return QStringLiteral("TIFF");
    if (startsWith(b, "\xB1\x68\xDE\x3A", 4)) return QStringLiteral("DCX");
    // PCX has a single signature byte, so the version, the encoding and a size beyond the 128-byte
    // header are checked too.
    if (u(0) == 0x0A && u(1) <= 5 && u(2) <= 1 && b.size() > 128) return QStringLiteral("PCX");
    if (startsWith(b, "PCD_IPI", 7, 2048)) return QStringLiteral("PCD");
    if (startsWith(b, "8BPS", 4)) return QStringLiteral("PSD");
    if (startsWith(b, "\x59\xA6\x6A\x95", 4)) return QStringLiteral("SUN");
    if (startsWith(b, "\x01\xDA", 2)) return QStringLiteral("SGI");
    if (startsWith(b, "\0\0\1\0", 4)) return QStringLiteral("ICO");
    if (startsWith(b, "\xD7\xCD\xC6\x9A", 4)) return QStringLiteral("WMF");
    if (u(0) == 'P' && u(1) >= '1' && u(1) <= '6' && (u(2) == '\n' || u(2) == ' ' || u(2) == '\r'))
        return QStringLiteral("PNM");
    // The text formats are searched for only in the first 512 bytes, which keeps the cost the same
    // for large files.
    const QByteArray head = b.left(512);
    if (head.contains("/* XPM */")) return QStringLiteral("XPM");
    if (head.startsWith("#define") && head.contains("_width")) return QStringLiteral("XBM");
    if (head.startsWith("srcdocid:") || head.startsWith("rorient:") || head.contains("rtype: 1"))
        return QStringLiteral("CALS");
    // X window dump: header size, then file version 7, both big-endian.
    if (b.size() > 100 && u(4) == 0 && u(5) == 0 && u(6) == 0 && u(7) == 7 && u(0) == 0 &&
        u(1) == 0)
        return QStringLiteral("XWD");
    // PICT: 512 bytes of application header, then size, frame and version op.
    if (b.size() > 528 && ((u(522) == 0x11 && u(523) == 0x01) ||
                           (u(522) == 0x00 && u(523) == 0x11 && u(524) == 0x02)))
        return QStringLiteral("PICT");
    // Targa has no signature: an uncompressed or RLE colour-mapped, true-colour
    // or grey picture type with a sensible pixel depth.
    const int tgaType = u(2);
    const int tgaDepth = u(16);
    // The run-length types are the plain ones plus 8, so 2 becomes 10. An icon also has 0 and 1 in
    // bytes 1 and 2, and could pass here if ICO were not tested earlier.
    if (b.size() > 18 && u(1) <= 1 &&
        (tgaType == 1 || tgaType == 2 || tgaType == 3 || tgaType == 9 || tgaType == 10 ||
         tgaType == 11) &&
        (tgaDepth == 8 || tgaDepth == 15 || tgaDepth == 16 || tgaDepth == 24 || tgaDepth == 32))
        return QStringLiteral("TGA");
    // An empty name means that no test recognised the bytes.
    return {};
}

}  // namespace platform::imaging::kit
