#pragma once

class QPlainTextEdit;

namespace platform::forms {

// The maximum length of a multi-line text box (0: no limit), which Qt's box
// lacks. Whatever goes in beyond it, typed, pasted or set by the program, is
// cut to fit: the inserted text loses its end, the text around it stays.
// Setting the limit leaves the text the box holds.
void setMaxLength(QPlainTextEdit* box, int length);
int maxLength(const QPlainTextEdit* box);

}  // namespace platform::forms
