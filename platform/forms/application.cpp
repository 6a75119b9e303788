/*
 * Holds the main window, the splash and the program title in function-local statics, created on
 * first use. The windows are kept as QPointer, so one that has been deleted reads back as null.
 */
#include "platform/forms/application.h"

#include <QApplication>
#include <QPointer>
#include <exception>

namespace platform::forms {

namespace {

QPointer<QWidget>& registered() {
    static QPointer<QWidget> window;
    return window;
}

QString& title() {
    static QString t;
    return t;
}

QPointer<QWidget>& registeredSplash() {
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
    // A child without a cursor of its own reports its parent's, so the attribute is tested too.
    return form->testAttribute(Qt::WA_SetCursor) && form->cursor().shape() == Qt::WaitCursor;
}

void setProgramTitle(const QString& t) { title() = t; }

QString programTitle() { return title().isEmpty() ? QApplication::applicationName() : title(); }

void setSplash(QWidget* s) { registeredSplash() = s; }

QWidget* splash() { return registeredSplash().data(); }

// The count is kept to be compared on destruction: an object made while an exception is already
// unwinding still brings the splash back.
SplashAside::SplashAside() : exceptions_(std::uncaught_exceptions()) {
    if (QWidget* s = splash(); s && s->isVisible()) {
        s->hide();
        hidden_ = true;
    }
}

SplashAside::~SplashAside() {
    // Not when the program is ending (the box ended it).
    if (hidden_ && std::uncaught_exceptions() == exceptions_) {
        if (QWidget* s = splash()) s->show();
    }
}

}  // namespace platform::forms
