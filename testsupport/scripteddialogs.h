#pragma once

#include <QPrinter>
#include <deque>
#include <functional>
#include <vector>

#include "platform/forms/dialogs.h"

namespace testsupport {

// Answers the program's dialogs from a queue for as long as it lives (it
// installs itself as the dialog provider and puts the previous one back).
// Each dialog takes the next queued answer; a dialog of another kind than the
// one queued, or one with nothing queued, fails the test with its text and is
// answered Cancel. Answers still queued at the end fail the test too.
class ScriptedDialogs : public platform::forms::DialogProvider {
  public:
    using Answer = platform::forms::Answer;

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // A message box, answered `answer`; when `textPart` is given the box's
    // text must contain it.
    void expectMessage(Answer answer, const QString& textPart = {});
    // An input box, answered with `text` (nothing: Cancel).
    void expectInput(std::optional<QString> text);
    // Open and save dialogs answered with `fileName` (nothing: Cancel).
    void expectOpen(std::optional<QString> fileName, int filterIndex = 1);
    void expectOpenMany(QStringList fileNames);
    void expectSave(std::optional<QString> fileName, int filterIndex = 1);
    void expectColor(std::optional<QColor> color);
    // A font dialog; the one with the text colour answers `color` too (the
    // starting colour when none is given).
    void expectFont(std::optional<QFont> font, std::optional<QColor> color = std::nullopt);
    // Printer set-up: `drive` may change the printer; false answers Cancel.
    void expectPrinter(bool accept, std::function<void(QPrinter&)> drive = {});
    void expectFolder(std::optional<QString> folder);
    // One of the program's modal forms: `drive` works the shown form and
    // closes it (a form still visible afterwards is closed here).
    void expectModal(std::function<void(QWidget*)> drive);

    // Everything the program showed, in order.
    const std::vector<platform::forms::MessageRequest>& messages() const { return messages_; }
    const std::vector<platform::forms::FileRequest>& fileRequests() const { return files_; }
    std::vector<QString> titles() const { return titles_; }
    int beeps() const { return beeps_; }
    // The exit code of the last end of the program (-1: none).
    int endedWith() const { return endedWith_; }
    bool pending() const { return !queue_.empty(); }

    Answer message(const platform::forms::MessageRequest& request) override;
    std::optional<QString> input(const platform::forms::InputRequest& request) override;
    platform::forms::FileResult openFile(const platform::forms::FileRequest& request) override;
    platform::forms::FileResult saveFile(const platform::forms::FileRequest& request) override;
    std::optional<QColor> color(const QColor& initial, const QString& title) override;
    std::optional<QFont> font(const QFont& initial, const QString& title) override;
    std::optional<platform::forms::FontChoice> fontWithColor(
        const platform::forms::FontChoice& initial, const QString& title) override;
    // The starting values of the last font dialog.
    const platform::forms::FontChoice& lastFontStart() const { return lastFontStart_; }
    bool printerSetup(QPrinter& printer, const QString& title) override;
    std::optional<QString> folder(const platform::forms::FolderRequest& request) override;
    void showModal(QWidget* form) override;
    void beep() override;
    // Records the code and throws platform::forms::ProgramEnded.
    void endProgram(int exitCode) override;

  private:
    enum class Kind { Message, Input, Open, Save, Color, Font, Printer, Folder, Modal };
    struct Step {
        explicit Step(Kind k) : kind(k) {}
        Kind kind;
        Answer answer = Answer::Cancel;
        QString textPart;
        std::optional<QString> text;
        QStringList files;
        int filterIndex = 1;
        std::optional<QColor> color;
        std::optional<QFont> font;
        bool accept = false;
        std::function<void(QPrinter&)> printer;
        std::function<void(QWidget*)> modal;
    };

    // The next step if it is of `kind`; otherwise fails the test.
    std::optional<Step> take(Kind kind, const QString& what);
    platform::forms::FileResult file(Kind kind, const platform::forms::FileRequest& request);

    platform::forms::DialogProvider* previous_;
    std::deque<Step> queue_;
    std::vector<platform::forms::MessageRequest> messages_;
    std::vector<platform::forms::FileRequest> files_;
    std::vector<QString> titles_;
    platform::forms::FontChoice lastFontStart_;
    int beeps_ = 0;
    int endedWith_ = -1;
};

}  // namespace testsupport
