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

  protected:
    void changeEvent(QEvent* event) override {
        QMdiSubWindow::changeEvent(event);
        // Put back once the change that un-maximised it is over.
        if (event->type() == QEvent::WindowStateChange && !isMaximized()) {
            QTimer::singleShot(0, this, [this] {
                if (!isMaximized()) showMaximized();
            });
        }
    }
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
    return child;
}

}  // namespace platform::forms
