#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The messages of the imaging layer that a user can read. Each has a number;
// the program hands the layer their texts in its language (setMessageTexts),
// and until then, or where a text is missing, the layer's own English words
// serve. In a text, each "#" stands for the next argument.
namespace platform::imaging {

enum class Message {
    FileEmpty = 1,
    NotAPicture,
    TooLargePixels,  // width, height, limit
    TooLarge,        // limit
    LimitOurs,       // sides and area
    LimitPolicy,     // sides and area
    SidesEqual,      // pixels
    SidesUnequal,    // width, height
    SidesAndArea,    // sides, megapixels
    TooLargeData,    // megabytes, limit in megabytes
    FileTooLarge,    // path, megabytes, limit in megabytes
    CannotOpen,      // path, reason
    CannotRead,      // path, reason
    CannotWrite,     // path, reason
    NoFileName,
    Unreadable,
    Damaged,
    NoPage,  // page
    EmptyBox,
    UnknownFormat,  // format code
    KitFailed,
    KitError,    // the kit's own words, as a detail
    NotAllowed,  // the kit's own words
    NoMemory,
    CannotShow,
    NothingToTake,
    NothingToCopy,
    CopyOutside,
    ClipboardEmpty,
    KeepOutside,
    NoVectorReader,
    DrawingUnreadable,
    FormatNotSavable,  // format
    NoPicture,
    IconTooLarge,
    NoPhotoCdResolution,  // resolution
    OctreeBits,           // bits
    GammaNotPositive,
    RotateAngle,  // degrees
    ResizeSize,   // width, height
    PromoteBits,  // bits
    PartlyDamaged,
};
inline constexpr int kMessageCount = static_cast<int>(Message::PartlyDamaged);

// Texts by number (the first for message 1); an empty one leaves the
// layer's own. Safe to call while pictures load on other threads.
void setMessageTexts(const std::vector<QString>& texts);

// The message's text with its arguments put in.
QString messageText(Message message, const QStringList& arguments = {});

}  // namespace platform::imaging
