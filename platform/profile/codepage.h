#pragma once

#include <QByteArray>
#include <QString>

namespace platform::codepage {

// The 8-bit Windows Western code page (1252), decoded and encoded with a fixed
// table so that the result never depends on the locale of the machine.
QString fromWindows1252(const QByteArray& bytes);

// Characters outside the code page become '?'.
QByteArray toWindows1252(const QString& text);

// The single-byte code of a character in that code page, or -1 when it has none.
int windows1252Code(QChar c);

// The character of a single-byte code 0 to 255.
QChar windows1252Char(unsigned char code);

}  // namespace platform::codepage
