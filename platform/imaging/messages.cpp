/*
 * Turns a message number and its arguments into the text a user reads. The program's own texts,
 * set through setMessageTexts, are looked up first under a lock, and the built-in English table
 * fills any gap. Arguments then replace the "#" marks from left to right.
 */
#include "platform/imaging/messages.h"

#include <mutex>

namespace platform::imaging {

namespace {

// Entry n - 1 belongs to message n, so the order must follow the Message enum exactly. Too many
// entries fail to compile, but a missing one leaves a null pointer at the end and shifts the texts
// after the gap.
constexpr const char* kOwnTexts[kMessageCount] = {
    "The file is empty.",
    "The file holds no picture in a format the program reads.",
    "The picture is too large: # × # pixels; #.",
    "The picture is too large: #.",
    "at most #",
    "the system's imaging policy allows at most #",
    "# pixels a side",
    "# pixels wide, # high",
    "# and # megapixels",
    "The picture is too large: # MB of data; at most # MB.",
    "The file # is too large: # MB; at most # MB.",
    "Cannot open the file #: #",
    "Cannot read the file #: #",
    "Cannot write the file #: #",
    "No file name given.",
    "The picture could not be read.",
    "The picture is empty or damaged.",
    "The picture has no page #.",
    "The box to fit the picture in is empty.",
    "The save format # is unknown.",
    "The imaging kit failed.",
    "The imaging kit failed (detail: #).",
    "The imaging kit is not allowed to handle this format (#).",
    "Not enough memory for this picture.",
    "The picture could not be shown.",
    "There is no picture to take.",
    "There is no picture to copy.",
    "The part to copy lies outside the picture.",
    "The clipboard holds no picture.",
    "The part to keep lies outside the picture.",
    "No reader of vector drawings is available.",
    "The drawing cannot be read.",
    "Pictures cannot be saved in the # format on this system.",
    "No picture is loaded.",
    "An icon is at most 256 × 256 pixels.",
    "No Photo CD resolution #.",
    "Octree reduction is to 4 or 8 bits, not #.",
    "A gamma must be above 0.",
    "A picture turns by 90, 180 or 270 degrees, not #.",
    "A picture cannot be resized to # x # pixels.",
    "A picture is promoted to 4, 8 or 24 bits, not #.",
    "Part of the picture is damaged or missing.",
};

std::mutex textsLock;
// The reference leads to the shared list itself, so textsLock must be held for as long as a caller
// uses it.
std::vector<QString>& givenTexts() {
    static std::vector<QString> texts;
    return texts;
}

}  // namespace

void setMessageTexts(const std::vector<QString>& texts) {
    const std::lock_guard lock(textsLock);
    // Replaces the whole list: numbers beyond the end of a shorter one fall back to the English
    // words.
    givenTexts() = texts;
}

QString messageText(Message message, const QStringList& arguments) {
    const int index = static_cast<int>(message) - 1;
    QString text;
    {
        // Held just for the lookup; text is then a QString of its own, so a new list can be set
        // while the arguments go in.
        const std::lock_guard lock(textsLock);
        if (index >= 0 && index < static_cast<int>(givenTexts().size()))
            text = givenTexts()[static_cast<size_t>(index)];
    }
    // A number outside the enum finds no text in the table either and gives an empty string.
    if (text.isEmpty() && index >= 0 && index < kMessageCount)
        text = QString::fromUtf8(kOwnTexts[index]);
    // Arguments go in from the left; the text put in is not searched again.
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        const qsizetype at = text.indexOf(QLatin1Char('#'), from);
        // Surplus arguments are dropped; with too few, the remaining "#" marks stay in the text.
        if (at < 0) break;
        text.replace(at, 1, argument);
        // For "Cannot open the file #: #" with the path "a#1.png", the search resumes after "png",
        // so the reason lands on the second mark and not inside the path.
        from = at + argument.size();
    }
    return text;
}

}  // namespace platform::imaging
