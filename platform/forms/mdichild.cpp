#include "platform/forms/mdichild.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace platform::forms {

namespace {

class MaximisedChild : public QMdiSubWindow {
  public:
    MaximisedChild() : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::FramelessWindowHint) {}

    // Makes it the area's active child; a disabled child (its window
    // disabled while the program changes its forms) becomes it once enabled.
    void activer() {
        QMdiArea* zone = mdiArea();
        if (!zone) return;
        zone->setActiveSubWindow(this);
        en_attente_ = zone->activeSubWindow() != this;
    }

  protected:
    void changeEvent(QEvent* event) override {
        QMdiSubWindow::changeEvent(event);
        if (event->type() == QEvent::EnabledChange && isEnabled() && en_attente_) {
            en_attente_ = false;
            // Unless a child shown after it came first.
            QMdiArea* zone = mdiArea();
            if (zone && isVisible() &&
                zone->subWindowList(QMdiArea::CreationOrder).last() == this) {
                activer();
            }
        }
        // Put back once the change that un-maximised it is over.
        if (event->type() == QEvent::WindowStateChange && !isMaximized()) {
            QTimer::singleShot(0, this, [this] {
                if (!isMaximized()) showMaximized();
            });
        }
    }

  private:
    bool en_attente_ = false;
};

}  // namespace

QMdiSubWindow* showMaximisedChild(QMdiArea* area, QWidget* form, const QIcon& icon) {
    auto* child = new MaximisedChild;
    child->setWidget(form);
    child->setSystemMenu(nullptr);
    child->setWindowIcon(icon);
    child->setAttribute(Qt::WA_DeleteOnClose);
    area->addSubWindow(child);
    child->showMaximized();
    child->activer();
    return child;
}

}  // namespace platform::forms
