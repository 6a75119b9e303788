/*
 * Gives controls tags and array indexes through Qt properties, and ties run-time controls to the
 * closing of their form. Marking a control puts a watcher on its form, and the watcher destroys
 * the marked controls after a close succeeds. Two further functions let events run during long
 * work.
 */
#include "platform/forms/controls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include "platform/forms/controlarray.h"

namespace platform::forms {

namespace {

const char* const kTagProperty = "Tag";
const char* const kDynamicProperty = "orvDynamic";
const char* const kWatchedProperty = "orvDynamicWatched";

// Removes a form's run-time controls once a close has gone through (a close
// that the form refuses leaves them).
class CloseWatcher : public QObject {
  public:
    explicit CloseWatcher(QWidget* form) : QObject(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            QPointer<QWidget> form = static_cast<QWidget*>(watched);
            // The filter sees the close before the form can refuse it, so the outcome is read on
            // the next pass of the event loop. The watcher is the form's child, so the pending
            // call is dropped if the form is deleted first.
            QTimer::singleShot(0, this, [form] {
                if (form && !form->isVisible()) {
                    destroyDynamicControls(form);
                }
            });
        }
        return false;
    }
};

}  // namespace

int controlIndex(const QObject* control) {
    const QVariant index = control ? control->property("controlIndex") : QVariant();
    return index.isValid() ? index.toInt() : -1;
}

QString tag(const QObject* control) {
    return control ? control->property(kTagProperty).toString() : QString();
}

void setTag(QObject* control, const QString& text) { control->setProperty(kTagProperty, text); }

void markDynamic(QWidget* control, QWidget* form) {
    setTag(control, kDynamicTag);
    control->setProperty(kDynamicProperty, true);
    // The property keeps it to one watcher per form, however many controls are marked.
    if (form && !form->property(kWatchedProperty).toBool()) {
        form->setProperty(kWatchedProperty, true);
        form->installEventFilter(new CloseWatcher(form));
    }
}

bool isDynamic(const QObject* control) {
    return control && control->property(kDynamicProperty).toBool();
}

int destroyDynamicControls(QWidget* form) {
    if (form == nullptr) {
        return 0;
    }
    int count = 0;
    // Outermost first: deleting a run-time container takes its own children.
    for (;;) {
        QWidget* found = nullptr;
        // The search starts afresh after each deletion, because an earlier list could still point
        // at children deleted with their container. A marked container holding two marked controls
        // therefore counts as 1.
        for (QWidget* child : form->findChildren<QWidget*>()) {
            if (isDynamic(child)) {
                found = child;
                break;
            }
        }
        if (found == nullptr) {
            return count;
        }
        delete found;
        ++count;
    }
}

void doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void waitRepainting(const std::function<bool()>& done) {
    const bool interface = QCoreApplication::instance() != nullptr &&
                           QThread::currentThread() == QCoreApplication::instance()->thread();
    while (!done()) {
        // Events get up to 5 ms a turn; a condition already true at the start returns without
        // running any.
        if (interface) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        QThread::msleep(1);
    }
}

}  // namespace platform::forms
