/*
 * Sends each dialog, beep and program end to the provider in force. The functions that show
 * something first hide the splash with a local SplashAside, whose destructor brings it back only
 * after the provider has answered. The provider is looked up at each call, so a replacement
 * applies from the next one.
 */
#include "platform/forms/dialogs.h"

#include <cstdlib>

#include "platform/forms/application.h"
#include "platform/forms/qtdialogs.h"

namespace platform::forms {

namespace {

// Returns a reference so that setProvider can assign through it; null stands for the Qt provider.
DialogProvider*& installed() {
    static DialogProvider* current = nullptr;
    return current;
}

}  // namespace

DialogProvider& provider() {
    if (DialogProvider* p = installed()) {
        return *p;
    }
    // Built on the first call that finds nothing installed, then kept until the program exits.
    static QtDialogProvider qt;
    return qt;
}

// The pointer is not owned, so the provider must outlive its installation. The result is null when
// the Qt one was in force, and passing that null back restores it.
DialogProvider* setProvider(DialogProvider* p) {
    DialogProvider* previous = installed();
    installed() = p;
    return previous;
}

Answer messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                  int defaultButton) {
    SplashAside aside;
    return provider().message({text, buttons, icon, title, defaultButton});
}

std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                const QString& defaultText) {
    SplashAside aside;
    return provider().input({prompt, title, defaultText});
}

FileResult showOpen(const FileRequest& request) {
    SplashAside aside;
    return provider().openFile(request);
}

FileResult showSave(const FileRequest& request) {
    SplashAside aside;
    return provider().saveFile(request);
}

std::optional<QColor> showColor(const QColor& initial, const QString& title) {
    SplashAside aside;
    return provider().color(initial, title);
}

std::optional<QFont> showFont(const QFont& initial, const QString& title) {
    SplashAside aside;
    return provider().font(initial, title);
}

std::optional<FontChoice> showFontColor(const FontChoice& initial, const QString& title) {
    SplashAside aside;
    return provider().fontWithColor(initial, title);
}

bool showPrinter(QPrinter& printer, const QString& title) {
    SplashAside aside;
    return provider().printerSetup(printer, title);
}

std::optional<QString> showFolder(const FolderRequest& request) {
    SplashAside aside;
    return provider().folder(request);
}

void showModal(QWidget* form) {
    SplashAside aside;
    provider().showModal(form);
}

void beep() { provider().beep(); }

void endProgram(int exitCode) {
    // A provider may also leave by throwing, in which case the exit below is not reached and the
    // exception travels on to the caller.
    provider().endProgram(exitCode);
    // A provider that returned anyway: end here.
    std::exit(exitCode);
}

}  // namespace platform::forms
