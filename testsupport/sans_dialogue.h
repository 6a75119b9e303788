#pragma once

// For the benchmarks that drive forms: every dialog answered at once, as OK
// would answer it, and every chooser cancelled. A modal form is shown and
// driven by `modal` when one is set, and left at once otherwise.

#include <QWidget>
#include <cstdlib>
#include <functional>

#include "platform/forms/dialogs.h"

namespace testsupport {

class Sans_Dialogue : public platform::forms::DialogProvider {
  public:
    platform::forms::Answer message(const platform::forms::MessageRequest&) override {
        return platform::forms::Answer::Ok;
    }
    std::optional<QString> input(const platform::forms::InputRequest&) override {
        return std::nullopt;
    }
    platform::forms::FileResult openFile(const platform::forms::FileRequest&) override {
        return {};
    }
    platform::forms::FileResult saveFile(const platform::forms::FileRequest&) override {
        return {};
    }
    std::optional<QColor> color(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> font(const QFont&, const QString&) override { return std::nullopt; }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    std::optional<QString> folder(const platform::forms::FolderRequest&) override {
        return std::nullopt;
    }
    void showModal(QWidget* forme) override {
        if (!modal || forme == nullptr) return;
        forme->show();
        modal(forme);
    }
    std::function<void(QWidget*)> modal;
    void beep() override {}
    void endProgram(int code) override { std::exit(code); }
};

}  // namespace testsupport
