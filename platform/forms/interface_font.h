#pragma once

#include <QFont>
#include <QString>

// The interface font of the forms. Their layouts are placed in twips for an
// 8-point sans serif of set metrics; drawn in a wider font their texts are cut
// and overlap. The font is loaded from its own files, so that every machine
// draws the forms alike whatever other fonts it has.
namespace platform::forms {

inline constexpr double kInterfacePointSize = 8.0;

// Loads the font's files (Liberation Sans, which has the metrics of Arial),
// makes it the application's default font at 8 points and the font that the
// family names of the designs ("MS Sans Serif", "Arial", "Helvetica", ...)
// resolve to when the machine has no font of that name. Call it once the
// application object exists. False, and the default font left as it was, when
// the files are missing.
bool useInterfaceFont();

// The family loaded by useInterfaceFont (empty before, or when it failed).
QString interfaceFontFamily();

// The interface font at 8 points (the application's font when it was not
// loaded).
QFont interfaceFont();

}  // namespace platform::forms

class QWidget;

namespace platform::forms {

// Gives a tab strip or a grid's column headers the narrow margins beside
// their texts that the forms runtime's controls had, so that a tab or a
// column as wide as the layout made it shows its text whole. The style lives
// with the control.
void useNarrowMargins(QWidget* control);

}  // namespace platform::forms
