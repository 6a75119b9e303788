/*
 * Holds a text box to its limit by watching its document: after an insertion, the surplus is
 * deleted from the end of what went in. The limit is a property of the box, read at each change,
 * so a later call only replaces the number.
 */
#include "platform/forms/maxlength.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace platform::forms {

namespace {

const char* const kMaxLengthProperty = "maxLength";
const char* const kWatchedProperty = "orvMaxLengthWatched";

}  // namespace

void setMaxLength(QPlainTextEdit* box, int length) {
    box->setProperty(kMaxLengthProperty, std::max(length, 0));
    if (box->property(kWatchedProperty).toBool()) return;
    box->setProperty(kWatchedProperty, true);
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [box, cutting = false](int position, int, int added) mutable {
                         const int limit = maxLength(box);
                         if (cutting || limit <= 0 || added <= 0) return;
                         QTextDocument* document = box->document();
                         // The document counts its closing paragraph mark.
                         const int length = document->characterCount() - 1;
                         const int excess = length - limit;
                         if (excess <= 0) return;
                         const int end = std::min(position + added, length);
                         QTextCursor cursor(document);
                         // With a limit of 10, pasting 5 characters at 2 into a box of 8 gives
                         // excess 3 and end 7, so 4 to 7 goes. The max keeps the cut out of older
                         // text.
                         cursor.setPosition(std::max(position, end - excess));
                         cursor.setPosition(end, QTextCursor::KeepAnchor);
                         // The removal changes the document too; the flag makes that nested call
                         // return.
                         cutting = true;
                         cursor.removeSelectedText();
                         cutting = false;
                     });
}

int maxLength(const QPlainTextEdit* box) { return box->property(kMaxLengthProperty).toInt(); }

}  // namespace platform::forms
