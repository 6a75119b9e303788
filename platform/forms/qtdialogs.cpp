/*
 * Answers the program's requests for messages, input, files, colours, fonts and printer settings
 * with Qt's dialogs, turning a request into Qt's terms and the user's choice back into the
 * program's. A message box takes its buttons and its default from one ordered list. The two file
 * dialogs set their mode first, then share setUp and run, which convert between filter numbers
 * from 1 and Qt's list from 0. The dialogs block the caller until they close, and where the result
 * is an optional, cancelling leaves it empty. A form that is no dialog is made to block by an
 * event loop of its own.
 */
#include "platform/forms/qtdialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdlib>

#include "platform/forms/application.h"

namespace platform::forms {

namespace {

QString titleOr(const QString& title) { return title.isEmpty() ? programTitle() : title; }

// The active window, else the main window once it shows; never the splash,
// which steps aside while a box is up.
QWidget* parentWindow() {
    QWidget* active = QApplication::activeWindow();
    if (active && active != splash()) return active;
    QWidget* main = mainWindow();
    // With no window to belong to, the dialog gets a null parent and stands as a top-level window.
    return main && main->isVisible() ? main : nullptr;
}

// In front with the focus as soon as it shows, whatever the window manager
// (and without one) did with it.
void bringToFront(QWidget* window) {
    // The zero timer fires once events are processed again, which is inside the box's exec and so
    // after it is shown. Passing the window as context drops the call if the window is gone by
    // then.
    QTimer::singleShot(0, window, [window] {
        window->raise();
        window->activateWindow();
    });
}

// The buttons of a box from left to right, as the default-button number counts them.
QList<QMessageBox::StandardButton> buttonOrder(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {QMessageBox::Ok};
        case Buttons::OkCancel:
            return {QMessageBox::Ok, QMessageBox::Cancel};
        case Buttons::AbortRetryIgnore:
            return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        case Buttons::YesNoCancel:
            return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case Buttons::YesNo:
            return {QMessageBox::Yes, QMessageBox::No};
        case Buttons::RetryCancel:
            return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    // Reached only by a value outside the enumeration; the box still needs a button to close it.
    return {QMessageBox::Ok};
}

QMessageBox::StandardButtons standardButtons(Buttons buttons) {
    QMessageBox::StandardButtons all;
    // Built from the ordered list so that the buttons shown and the numbering of the default
    // cannot drift apart.
    for (QMessageBox::StandardButton b : buttonOrder(buttons)) all |= b;
    return all;
}

QMessageBox::Icon messageIcon(Icon icon) {
    switch (icon) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// What closing the box with its window button means: the escape answer.
Answer escapeAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::AbortRetryIgnore:
            return Answer::Abort;
        // Covers the sets that have a Cancel button: OkCancel, YesNoCancel and RetryCancel.
        default:
            return Answer::Cancel;
    }
}

Answer toAnswer(int button, Buttons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Abort:
            return Answer::Abort;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Ignore:
            return Answer::Ignore;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            // Any result that is not one of the buttons above counts as closing the box.
            return escapeAnswer(buttons);
    }
}

void setUp(QFileDialog& dialog, const FileRequest& request) {
    dialog.setWindowTitle(titleOr(request.title));
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // Filter numbers start at 1: a request for 2 selects filters.at(1). Zero, a negative
        // number or one past the end selects the first filter.
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                              ? request.filterIndex - 1
                              : 0;
        dialog.selectNameFilter(filters.at(index));
    }
    if (!request.initialDir.isEmpty()) {
        dialog.setDirectory(request.initialDir);
    }
    // The name is selected after the folder is set, so that a name without a path refers to that
    // folder.
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
}

FileResult run(QFileDialog& dialog, const FileRequest& request) {
    FileResult result;
    // The requested number stands when the dialog is cancelled or its selected filter is not found
    // in the list.
    result.filterIndex = request.filterIndex;
    if (dialog.exec() != QDialog::Accepted) {
        return result;
    }
    result.fileNames = dialog.selectedFiles();
    if (result.fileNames.isEmpty()) {
        return result;
    }
    result.accepted = true;
    result.fileName = result.fileNames.first();
    // The list is rebuilt from the same string setUp used, so the texts compare equal. Two
    // identical filters both report the number of the first.
    const int chosen = qtNameFilters(request.filter).indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) {
        result.filterIndex = chosen + 1;
    }
    return result;
}

// Lets a non-dialog form run modally until it is hidden or destroyed.
class ModalWatcher : public QObject {
  public:
    explicit ModalWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // Closing a window hides it as well, so this one event covers both ways of leaving the
        // form.
        if (event->type() == QEvent::Hide) {
            loop_.quit();
        }
        // False lets the form handle the event itself; the watcher only looks on.
        return false;
    }

  private:
    QEventLoop& loop_;
};

}  // namespace

QStringList qtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
        }
        // A label that already shows patterns ("All files (*.*)") shows the
        // ones that apply, once.
        static const QRegularExpression motifs(QStringLiteral(R"(\s*\([^()]*\*[^()]*\)\s*$)"));
        QString libelle = parts.at(i).trimmed();
        // Only a closing bracket group with a star in it is removed: "Text (*.txt)" becomes
        // "Text", while "Report (old)" stays.
        libelle.remove(motifs);
        result << libelle + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return result;
}

std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& request) {
    auto box = std::make_unique<QMessageBox>(messageIcon(request.icon), titleOr(request.title),
                                             request.text, standardButtons(request.buttons),
                                             parentWindow());
    const QList<QMessageBox::StandardButton> order = buttonOrder(request.buttons);
    // The default button counts from 1: with YesNo, 2 makes No the default. A number outside the
    // set leaves the choice to Qt.
    const int index = request.defaultButton - 1;
    if (index >= 0 && index < order.size()) box->setDefaultButton(order.at(index));
    return box;
}

Answer QtDialogProvider::message(const MessageRequest& request) {
    const std::unique_ptr<QMessageBox> box = makeMessageBox(request);
    // Has to be queued before exec, which does not return until the box is answered.
    bringToFront(box.get());
    return toAnswer(box->exec(), request.buttons);
}

std::optional<QString> QtDialogProvider::input(const InputRequest& request) {
    bool ok = false;
    QString text = QInputDialog::getText(parentWindow(), titleOr(request.title), request.prompt,
                                         QLineEdit::Normal, request.defaultText, &ok);
    // The flag, not the text, tells a cancel: an empty text confirmed with OK is returned as an
    // empty string.
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

FileResult QtDialogProvider::openFile(const FileRequest& request) {
    QFileDialog dialog(parentWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Multiple selection is tested first and accepts existing files only, whatever mustExist says.
    // Without either, a name that does not exist yet can be entered.
    dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles
                       : request.mustExist ? QFileDialog::ExistingFile
                                           : QFileDialog::AnyFile);
    setUp(dialog, request);
    return run(dialog, request);
}

FileResult QtDialogProvider::saveFile(const FileRequest& request) {
    QFileDialog dialog(parentWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's option is the negative of the request's, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    setUp(dialog, request);
    return run(dialog, request);
}

std::optional<QColor> QtDialogProvider::color(const QColor& initial, const QString& title) {
    const QColor chosen = QColorDialog::getColor(initial, parentWindow(), titleOr(title));
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return chosen;
}

std::optional<QFont> QtDialogProvider::font(const QFont& initial, const QString& title) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parentWindow(), titleOr(title));
    if (!ok) {
        return std::nullopt;
    }
    return chosen;
}

// The font dialog of the kit with a colour button under it: the button shows
// the colour and opens the colour dialog.
std::optional<FontChoice> QtDialogProvider::fontWithColor(const FontChoice& initial,
                                                          const QString& title) {
    QDialog dialog(parentWindow());
    dialog.setWindowTitle(titleOr(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* fonts = new QFontDialog(initial.font, &dialog);
    // A QFontDialog is a window by default; as a plain widget it sits inside this dialog's layout.
    // Its own buttons are turned off so that the OK and Cancel below decide for font and colour
    // together.
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOption(QFontDialog::NoButtons);
    layout->addWidget(fonts);
    QColor color = initial.color;
    auto* colorButton = new QPushButton(QFontDialog::tr("Color"), &dialog);
    const auto paint = [&] {
        colorButton->setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
    };
    paint();
    // The handler refers to locals of this function, which works because exec below returns before
    // they go out of scope. Cancelling the colour dialog keeps the previous colour.
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = QColorDialog::getColor(color, &dialog, titleOr(title));
        if (chosen.isValid()) {
            color = chosen;
            paint();
        }
    });
    layout->addWidget(colorButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The font is read here, while the dialog that owns the font widget still exists.
    return FontChoice{fonts->currentFont(), color};
}

bool QtDialogProvider::printerSetup(QPrinter& printer, const QString& title) {
    // The dialog works on the caller's printer object, so the accepted settings are found there
    // and only the outcome is returned.
    QPrintDialog dialog(&printer, parentWindow());
    dialog.setWindowTitle(titleOr(title));
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtDialogProvider::folder(const FolderRequest& request) {
    const QString chosen = QFileDialog::getExistingDirectory(parentWindow(), titleOr(request.title),
                                                             request.initialDir);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

void QtDialogProvider::showModal(QWidget* form) {
    if (form == nullptr) {
        return;
    }
    // A QDialog brings its own modal loop; the rest of the method builds the same for other
    // widgets.
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        dialog->exec();
        return;
    }
    // The form may be deleted while the loop runs; the guard then turns null and the clean-up
    // below is skipped.
    QPointer<QWidget> guard(form);
    QEventLoop loop;
    ModalWatcher watcher(loop);
    // A second way out of the loop, for a form that is destroyed.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->installEventFilter(&watcher);
    // Qt applies a window's modality when it is shown, so it has to be set before show.
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        // The form outlives this call and may be shown again later without blocking the other
        // windows.
        guard->setWindowModality(Qt::NonModal);
    }
}

void QtDialogProvider::beep() { QApplication::beep(); }

// std::exit runs the destructors of static objects but does not unwind the stack: local objects of
// the callers are not destroyed.
void QtDialogProvider::endProgram(int exitCode) { std::exit(exitCode); }

}  // namespace platform::forms
