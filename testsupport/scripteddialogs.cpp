/*
 * Plays the user for tests that open dialogs. The expect methods append a Step to one queue; the
 * overrides that the program calls record what was shown, then go through take(), which checks the
 * kind at the front of the queue and removes the step. Steps must therefore be queued before the
 * code that opens the dialogs runs, and in the order the dialogs appear. Failures are reported
 * without stopping the test, so each override still returns an answer, a cancelling one when no
 * step matched.
 */
#include "testsupport/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

namespace testsupport {

namespace forms = platform::forms;

namespace {

// Indexed by the numeric value of Kind, so the names must stay in the order of that enum:
// Kind::Open is 2 and gives "open dialog". A new kind needs its name at the same position, or the
// lookup reads the wrong entry or past the end.
const char* kindName(int kind) {
    static const char* const names[] = {"message box",    "input box",     "open dialog",
                                        "save dialog",    "colour dialog", "font dialog",
                                        "printer set-up", "folder dialog", "modal form"};
    return names[kind];
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() : previous_(forms::setProvider(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    // The previous provider goes back first, so this object no longer answers dialogs while its
    // leftover steps are reported.
    forms::setProvider(previous_);
    for (const Step& step : queue_) {
        ADD_FAILURE() << "expected " << kindName(static_cast<int>(step.kind)) << " was never shown";
    }
}

void ScriptedDialogs::expectMessage(Answer answer, const QString& textPart) {
    Step step{Kind::Message};
    step.answer = answer;
    step.textPart = textPart;
    queue_.push_back(std::move(step));
}

void ScriptedDialogs::expectInput(std::optional<QString> text) {
    Step step{Kind::Input};
    step.text = std::move(text);
    queue_.push_back(std::move(step));
}

// Without a file name the step's list stays empty, which file() takes as Cancel; `filterIndex`
// then has no effect.
void ScriptedDialogs::expectOpen(std::optional<QString> fileName, int filterIndex) {
    Step step{Kind::Open};
    if (fileName) {
        step.files << *fileName;
    }
    step.filterIndex = filterIndex;
    queue_.push_back(std::move(step));
}

// An empty list is answered as Cancel. The filter index keeps the Step default of 1, whatever the
// request had.
void ScriptedDialogs::expectOpenMany(QStringList fileNames) {
    Step step{Kind::Open};
    step.files = std::move(fileNames);
    queue_.push_back(std::move(step));
}

void ScriptedDialogs::expectSave(std::optional<QString> fileName, int filterIndex) {
    Step step{Kind::Save};
    if (fileName) {
        step.files << *fileName;
    }
    step.filterIndex = filterIndex;
    queue_.push_back(std::move(step));
}

void ScriptedDialogs::expectColor(std::optional<QColor> color) {
    Step step{Kind::Color};
    step.color = std::move(color);
    queue_.push_back(std::move(step));
}

// One kind serves both font() and fontWithColor(); font() ignores `color`.
void ScriptedDialogs::expectFont(std::optional<QFont> font, std::optional<QColor> color) {
    Step step{Kind::Font};
    step.font = std::move(font);
    step.color = std::move(color);
    queue_.push_back(std::move(step));
}

void ScriptedDialogs::expectPrinter(bool accept, std::function<void(QPrinter&)> drive) {
    Step step{Kind::Printer};
    step.accept = accept;
    step.printer = std::move(drive);
    queue_.push_back(std::move(step));
}

void ScriptedDialogs::expectFolder(std::optional<QString> folder) {
    Step step{Kind::Folder};
    step.text = std::move(folder);
    queue_.push_back(std::move(step));
}

void ScriptedDialogs::expectModal(std::function<void(QWidget*)> drive) {
    Step step{Kind::Modal};
    step.modal = std::move(drive);
    queue_.push_back(std::move(step));
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::take(Kind kind, const QString& what) {
    if (queue_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(static_cast<int>(kind)) << ": "
                      << what.toStdString();
        return std::nullopt;
    }
    // A step of another kind stays at the front. With an input box queued, an unexpected message
    // box fails the test, and the input box that follows still gets its answer; if none follows,
    // the destructor reports the step as well.
    if (queue_.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << kindName(static_cast<int>(kind))
                      << " (expected: " << kindName(static_cast<int>(queue_.front().kind))
                      << "): " << what.toStdString();
        return std::nullopt;
    }
    // Moved out before the pop, which destroys the queued element.
    Step step = std::move(queue_.front());
    queue_.pop_front();
    return step;
}

forms::Answer ScriptedDialogs::message(const forms::MessageRequest& request) {
    // Recorded before the queue is consulted, so messages() and titles() include unexpected boxes
    // too.
    messages_.push_back(request);
    titles_.push_back(request.title);
    const auto step = take(Kind::Message, request.title + QStringLiteral(": ") + request.text);
    if (!step) {
        return Answer::Cancel;
    }
    if (!step->textPart.isEmpty()) {
        EXPECT_TRUE(request.text.contains(step->textPart))
            << "message box \"" << request.text.toStdString() << "\" lacks \""
            << step->textPart.toStdString() << '"';
    }
    return step->answer;
}

std::optional<QString> ScriptedDialogs::input(const forms::InputRequest& request) {
    titles_.push_back(request.title);
    const auto step = take(Kind::Input, request.title + QStringLiteral(": ") + request.prompt);
    return step ? step->text : std::nullopt;
}

// A cancelled result keeps the request's filter index; an accepted one takes the step's. With a
// request at 3, expectOpen("a.txt", 2) gives 2, and expectOpen(std::nullopt, 2) gives 3.
forms::FileResult ScriptedDialogs::file(Kind kind, const forms::FileRequest& request) {
    files_.push_back(request);
    titles_.push_back(request.title);
    forms::FileResult result;
    result.filterIndex = request.filterIndex;
    const auto step = take(kind, request.title);
    if (!step || step->files.isEmpty()) {
        return result;
    }
    result.accepted = true;
    result.fileNames = step->files;
    result.fileName = step->files.first();
    result.filterIndex = step->filterIndex;
    return result;
}

forms::FileResult ScriptedDialogs::openFile(const forms::FileRequest& request) {
    return file(Kind::Open, request);
}

forms::FileResult ScriptedDialogs::saveFile(const forms::FileRequest& request) {
    return file(Kind::Save, request);
}

std::optional<QColor> ScriptedDialogs::color(const QColor&, const QString& title) {
    titles_.push_back(title);
    const auto step = take(Kind::Color, title);
    return step ? step->color : std::nullopt;
}

std::optional<QFont> ScriptedDialogs::font(const QFont&, const QString& title) {
    titles_.push_back(title);
    const auto step = take(Kind::Font, title);
    return step ? step->font : std::nullopt;
}

std::optional<platform::forms::FontChoice> ScriptedDialogs::fontWithColor(
    const platform::forms::FontChoice& initial, const QString& title) {
    titles_.push_back(title);
    // Kept before the step is taken, so the starting values can be read even after a cancelled
    // dialog.
    lastFontStart_ = initial;
    const auto step = take(Kind::Font, title);
    if (!step || !step->font) return std::nullopt;
    return platform::forms::FontChoice{*step->font, step->color.value_or(initial.color)};
}

bool ScriptedDialogs::printerSetup(QPrinter& printer, const QString& title) {
    titles_.push_back(title);
    const auto step = take(Kind::Printer, title);
    if (!step) {
        return false;
    }
    // Runs whatever the answer, so changes made to the printer remain even when `accept` is false.
    if (step->printer) {
        step->printer(printer);
    }
    return step->accept;
}

std::optional<QString> ScriptedDialogs::folder(const forms::FolderRequest& request) {
    titles_.push_back(request.title);
    const auto step = take(Kind::Folder, request.title);
    return step ? step->text : std::nullopt;
}

void ScriptedDialogs::showModal(QWidget* form) {
    const QString name = form ? form->objectName() + QStringLiteral(" ") + form->windowTitle()
                              : QStringLiteral("(none)");
    titles_.push_back(form ? form->windowTitle() : QString());
    // Taken before the null check, so a null form still uses up its step.
    const auto step = take(Kind::Modal, name);
    if (form == nullptr) {
        return;
    }
    // The drive function may delete the form; the guard then turns null and the closing below is
    // skipped.
    QPointer<QWidget> guard(form);
    // Shown (offscreen) so that the form gets its show and activate events as
    // it would in a real modal loop.
    form->show();
    if (step && step->modal) {
        step->modal(form);
    }
    // Also closes a form that had no matching step, so the call returns instead of leaving it on
    // screen.
    if (guard && guard->isVisible()) {
        guard->close();
    }
}

void ScriptedDialogs::beep() { ++beeps_; }

void ScriptedDialogs::endProgram(int exitCode) {
    // Stored before the throw, so endedWith() has the code once the test catches the exception.
    // The throw keeps control from returning to the caller.
    endedWith_ = exitCode;
    throw forms::ProgramEnded(exitCode);
}

}  // namespace testsupport
