#pragma once

#include <QIcon>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace platform::forms {

// Shows a form in an MDI area as a maximised child without a control box: no
// title bar, no close, minimise or restore button (neither on the child nor
// in the main window's menu bar) and no system menu, so the user can neither
// close nor shrink it. Whatever takes it out of the maximised state (tiling,
// cascading) is undone at once. Only the program closes it (close() on the
// returned sub-window, which then deletes itself and the form). The child
// shown becomes the area's active child.
QMdiSubWindow* showMaximisedChild(QMdiArea* area, QWidget* form, const QIcon& icon);

}  // namespace platform::forms
