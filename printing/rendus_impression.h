#pragma once

#include "platform/texteffects/controls.h"

// The hidden text-effect controls through which every styled print draws:
// made at their first use, they live as long as the program and keep
// whatever was last set on them, so each print sets all it relies on. One of
// them is drawn onto the page by its printInto call with the printer's
// painter and the rectangle in twips of the printable area.

// The styled label of text zones, field values, titles and picture frames.
platform::texteffects::StyledLabel& FXLabel_print();
// Its rotated twin, for what is printed at an angle.
platform::texteffects::RotatedText& FXRtext_print();
// The page frame of improved card prints; its back colour is also the colour
// of printed field titles. It is opaque white with a thin black border.
platform::texteffects::RotatedText& FXRtext_cadre();

// The three as the program starts them (for tests).
void Reinitialiser_Rendus_Impression();
