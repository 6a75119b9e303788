#include "platform/forms/application.h"

#include <QPointer>

namespace platform::forms {

namespace {

QPointer<QWidget>& registered() {
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void setMainWindow(QWidget* window) { registered() = window; }

QWidget* mainWindow() { return registered().data(); }

void setBusyPointer(QWidget* form, bool busy) {
    if (busy) {
        form->setCursor(Qt::WaitCursor);
    } else {
        form->unsetCursor();
    }
}

bool hasBusyPointer(const QWidget* form) {
    return form->testAttribute(Qt::WA_SetCursor) && form->cursor().shape() == Qt::WaitCursor;
}

}  // namespace platform::forms
