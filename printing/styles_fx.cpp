/*
 * Carries the appearance of a print item between its stored record and a styled control, in both
 * directions. Two tables pair each stored field with its control property, and both the writing
 * and the reading loops go through them, so a pair added there is served both ways. The font name
 * and size are outside the tables and are copied by hand in Poser_Style_Stocke and Lire_Style_FX,
 * which must stay in step.
 */
#include "printing/styles_fx.h"

#include <type_traits>

#include "cards/styles_impression.h"
#include "platform/error.h"
#include "platform/texteffects/controls.h"

namespace {

using platform::texteffects::TextControl;
using platform::texteffects::TextStyle;

// The runtime's error for a property that a control does not have.
constexpr int kProprieteNonGeree = 438;

// Accepts a const or a plain widget and returns a pointer of the same constness, so a source
// control cannot be changed through it.
template <class Controle>
auto* Controle_FX(Controle* controle) {
    using Cible = std::conditional_t<std::is_const_v<Controle>, const TextControl, TextControl>;
    // The cast looks at the real type of the object; a null widget also gives null here and so
    // raises the same error.
    auto* fx = dynamic_cast<Cible*>(controle);
    if (fx == nullptr) {
        throw platform::Error(kProprieteNonGeree,
                              QStringLiteral("Propriété ou méthode non gérée par cet objet"));
    }
    return fx;
}

// A pair of member pointers of the same type T, so the compiler refuses to link an integer field
// to a boolean property.
template <class T>
struct Correspondance {
    T Style_Controle::*champ;
    T TextStyle::*propriete;
};

// The stored fields and the control properties they carry.
constexpr Correspondance<int> kEntiers[] = {
    {&Style_Controle::BInnerColor1, &TextStyle::innerColor1},
    {&Style_Controle::BInnerColor2, &TextStyle::innerColor2},
    {&Style_Controle::BInnerStyle, &TextStyle::innerStyle},
    {&Style_Controle::BInnerWidth, &TextStyle::innerWidth},
    {&Style_Controle::BOuterColor1, &TextStyle::outerColor1},
    {&Style_Controle::BOuterColor2, &TextStyle::outerColor2},
    {&Style_Controle::BOuterStyle, &TextStyle::outerStyle},
    {&Style_Controle::BOuterWidth, &TextStyle::outerWidth},
    {&Style_Controle::BorderWidth, &TextStyle::borderWidth},
    {&Style_Controle::BorderColor, &TextStyle::borderColor},
    {&Style_Controle::BackStyle, &TextStyle::backStyle},
    {&Style_Controle::Gstyle, &TextStyle::gradientStyle},
    {&Style_Controle::ForeStyle, &TextStyle::foreStyle},
    {&Style_Controle::GColor1, &TextStyle::gradientColor1},
    {&Style_Controle::GColor2, &TextStyle::gradientColor2},
    {&Style_Controle::Font3D, &TextStyle::font3D},
    {&Style_Controle::Font3DColor1, &TextStyle::font3DColor1},
    {&Style_Controle::Font3DColor2, &TextStyle::font3DColor2},
    {&Style_Controle::FontShadowColor, &TextStyle::shadowColor},
    {&Style_Controle::FontOutlineColor, &TextStyle::outlineColor},
    {&Style_Controle::FontDropX, &TextStyle::dropX},
    {&Style_Controle::FontDropY, &TextStyle::dropY},
    {&Style_Controle::FontBlockSize, &TextStyle::blockSize},
    {&Style_Controle::BackColor, &TextStyle::backColor},
    {&Style_Controle::ForeColor, &TextStyle::foreColor},
    {&Style_Controle::Alignment, &TextStyle::alignment},
};
constexpr Correspondance<bool> kBooleens[] = {
    {&Style_Controle::FontBold, &TextStyle::bold},
    {&Style_Controle::FontItalic, &TextStyle::italic},
    {&Style_Controle::FontUnderline, &TextStyle::underline},
    {&Style_Controle::FontStrikethrough, &TextStyle::strikethrough},
};

}  // namespace

void Poser_Style_Stocke(TextStyle& s, const Style_Controle& style) {
    for (const auto& c : kEntiers) {
        s.*c.propriete = style.*c.champ;
    }
    for (const auto& c : kBooleens) {
        s.*c.propriete = style.*c.champ;
    }
    s.fontName = style.FontName;
    s.fontSize = style.FontSize;
}

void Appliquer_Style_FX(QWidget* controle, const Style_Controle& style) {
    TextControl* fx = Controle_FX(controle);
    // Works on a copy of the present style, so that properties with no stored counterpart keep
    // their value, and the control receives the whole result in a single setStyle.
    TextStyle s = fx->style();
    Poser_Style_Stocke(s, style);
    // What the designer shows for a style saved without bevels or size.
    if (s.innerWidth == 0) {
        s.innerWidth = 1;
    }
    if (s.outerWidth == 0) {
        s.outerWidth = 1;
    }
    if (s.fontSize == 0) {
        s.fontSize = 8;
    }
    fx->setStyle(s);
}

void Copier_Style_FX(const QWidget* source, QWidget* destination) {
    // Both controls are checked before the first change, so a wrong destination is refused with
    // nothing half copied.
    const TextControl* de = Controle_FX(source);
    TextControl* vers = Controle_FX(destination);
    vers->setCaption(de->caption());
    vers->setStyle(de->style());
}

// The values are those of the control, not those first stored: a record with BInnerWidth 0 and
// FontSize 0 that went through Appliquer_Style_FX comes back with 1 and 8.
void Lire_Style_FX(const QWidget* controle, Style_Controle& style) {
    const TextControl* fx = Controle_FX(controle);
    const TextStyle& s = fx->style();
    style.Caption = fx->caption();
    for (const auto& c : kEntiers) {
        style.*c.champ = s.*c.propriete;
    }
    for (const auto& c : kBooleens) {
        style.*c.champ = s.*c.propriete;
    }
    style.FontName = s.fontName;
    style.FontSize = s.fontSize;
}
