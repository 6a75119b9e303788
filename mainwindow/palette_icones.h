#pragma once

#include <QColor>

// The size and colours shared by the program's toolbar pictures, so that the
// main toolbar and the image window's look alike.
namespace palette_icones {

inline constexpr int kTaille = 24;
inline const QColor kEncre(0x30, 0x38, 0x48);
inline const QColor kPapier(0xFF, 0xFD, 0xF2);
inline const QColor kBleu(0x2A, 0x6F, 0xC9);
inline const QColor kVert(0x2E, 0x9D, 0x4B);
inline const QColor kRouge(0xC8, 0x3A, 0x32);
inline const QColor kOr(0xE3, 0xA5, 0x21);

}  // namespace palette_icones
