#pragma once

class QWidget;
struct Style_Controle;

namespace platform::texteffects {
struct TextStyle;
}

// The appearance of a print card model's items on the styled controls (a
// styled label or a rotated text). Each raises the runtime's error 438 when
// a control is of another kind, having changed nothing.

// Puts a stored appearance onto a control, as the designer shows it: a bevel
// width of 0 becomes 1 and a font size of exactly 0 becomes 8. The caption,
// the angle, the geometry and the visibility stay as they were.
void Appliquer_Style_FX(QWidget* controle, const Style_Controle& style);

// Copies the appearance with the caption, unchanged, from one styled control
// to another; never the angle, the geometry, the tag or the visibility.
void Copier_Style_FX(const QWidget* source, QWidget* destination);

// Reads the same set back into a record, the caption into its caption; the
// frame and title flags, the angle and the title alignment keep their values.
void Lire_Style_FX(const QWidget* controle, Style_Controle& style);

// The stored appearance put into a style set as it is stored: a bevel width
// or a font size of 0 stays 0, as the printer receives it.
void Poser_Style_Stocke(platform::texteffects::TextStyle& s, const Style_Controle& style);
