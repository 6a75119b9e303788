#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/forms/twips.h"

// What the forms runtime gave every control and Qt does not: a free text tag,
// controls created at run time that go with their form, and letting pending
// events run in the middle of a long handler.
namespace platform::forms {

// The tag text of a control ("" when none).
QString tag(const QObject* control);
void setTag(QObject* control, const QString& text);

// The tag of the controls a form creates at run time.
inline const QString kDynamicTag = QStringLiteral("dynam");

// Tags a control made on a form at run time, so that it is destroyed when the
// form closes (and with the form in any case).
void markDynamic(QWidget* control, QWidget* form);

// Creates a control of type T on a form (or on a container of the form) at
// run time, tagged "dynam".
template <class T, class... Args>
T* createDynamic(QWidget* form, QWidget* parent, Args&&... args) {
    T* control = new T(std::forward<Args>(args)..., parent);
    markDynamic(control, form);
    return control;
}
template <class T, class... Args>
T* createDynamic(QWidget* form, Args&&... args) {
    return createDynamic<T>(form, form, std::forward<Args>(args)...);
}

// A control of a form made with its design name and placed in twips.
template <class T>
T* createPlaced(QWidget* parent, const char* name, int left, int top, int width, int height) {
    T* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    placeInTwips(control, left, top, width, height);
    return control;
}

bool isDynamic(const QObject* control);
// Destroys at once the run-time controls of a form; returns how many.
int destroyDynamicControls(QWidget* form);

// Lets the events waiting in the queue run once, then returns.
void doEvents();
// Waits until `done()`, the window repainting meanwhile: on the interface
// thread its events run, the user's input aside (it waits until after, so
// that nothing the user asks for starts in the middle); elsewhere it only
// waits.
void waitRepainting(const std::function<bool()>& done);

}  // namespace platform::forms
