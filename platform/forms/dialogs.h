#pragma once

// Every message box, input box and common dialog of the program, the showing
// of its own modal forms and the immediate end of the program go through one
// provider. The default one shows Qt dialogs; tests install a scripted one
// (testsupport::ScriptedDialogs) that answers from a queue, so that no form
// ever calls QMessageBox, QInputDialog or QFileDialog itself.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class QWidget;
class QPrinter;

namespace platform::forms {

enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
// The numbers are the ones the message box has always returned.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Thrown by the scripted provider of the tests where the program would end.
class ProgramEnded : public std::runtime_error {
  public:
    explicit ProgramEnded(int exitCode)
        : std::runtime_error("program ended"), exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }

  private:
    int exitCode_;
};

struct MessageRequest {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title;
    int defaultButton = 1;  // 1, 2 or 3: the button Enter presses, counted from the left
};

struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

// An open or save dialog, set up as the forms set up their file dialogs.
struct FileRequest {
    QString title;
    // "Description|pattern;pattern|Description|pattern…", the patterns with "*" and "?".
    QString filter;
    int filterIndex = 1;  // from 1
    QString initialDir;
    QString fileName;
    bool mustExist = false;        // open: only an existing file is accepted
    bool overwritePrompt = false;  // save: ask before replacing a file
    bool multiSelect = false;      // open: several files
};

struct FileResult {
    bool accepted = false;
    QString fileName;       // the chosen file (the first one with several)
    QStringList fileNames;  // every chosen file
    int filterIndex = 1;    // the filter in force when the user chose
};

// A font with the colour of its text.
struct FontChoice {
    QFont font;
    QColor color;
};

struct FolderRequest {
    QString title;
    QString initialDir;
};

class DialogProvider {
  public:
    virtual ~DialogProvider() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // The text typed, or nothing when the user cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    virtual FileResult openFile(const FileRequest& request) = 0;
    virtual FileResult saveFile(const FileRequest& request) = 0;
    virtual std::optional<QColor> color(const QColor& initial, const QString& title) = 0;
    virtual std::optional<QFont> font(const QFont& initial, const QString& title) = 0;
    // The font dialog with the text colour among its effects. A provider
    // without one offers the font alone and keeps the colour.
    virtual std::optional<FontChoice> fontWithColor(const FontChoice& initial,
                                                    const QString& title) {
        const std::optional<QFont> chosen = font(initial.font, title);
        if (!chosen) return std::nullopt;
        return FontChoice{*chosen, initial.color};
    }
    // Printer set-up on the given printer; false when cancelled.
    virtual bool printerSetup(QPrinter& printer, const QString& title) = 0;
    virtual std::optional<QString> folder(const FolderRequest& request) = 0;
    // Shows one of the program's own forms modally and returns once it is
    // closed (hidden or destroyed).
    virtual void showModal(QWidget* form) = 0;
    virtual void beep() = 0;
    // Must not return.
    virtual void endProgram(int exitCode) = 0;
};

// The provider in force (the Qt one unless another is installed).
DialogProvider& provider();
// Installs a provider (nullptr: the Qt one) and returns the one it replaces.
DialogProvider* setProvider(DialogProvider* provider);

Answer messageBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                  const QString& title = {}, int defaultButton = 1);
std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                const QString& defaultText = {});
FileResult showOpen(const FileRequest& request);
FileResult showSave(const FileRequest& request);
std::optional<QColor> showColor(const QColor& initial, const QString& title = {});
std::optional<QFont> showFont(const QFont& initial, const QString& title = {});
std::optional<FontChoice> showFontColor(const FontChoice& initial, const QString& title = {});
bool showPrinter(QPrinter& printer, const QString& title = {});
std::optional<QString> showFolder(const FolderRequest& request);
void showModal(QWidget* form);
void beep();
// Ends the program at once; nothing is saved.
[[noreturn]] void endProgram(int exitCode);

}  // namespace platform::forms
