#pragma once

#include <memory>

#include "platform/forms/dialogs.h"

class QMessageBox;

namespace platform::forms {

// The real dialogs, shown with Qt.
class QtDialogProvider : public DialogProvider {
  public:
    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    FileResult openFile(const FileRequest& request) override;
    FileResult saveFile(const FileRequest& request) override;
    std::optional<QColor> color(const QColor& initial, const QString& title) override;
    std::optional<QFont> font(const QFont& initial, const QString& title) override;
    std::optional<FontChoice> fontWithColor(const FontChoice& initial,
                                            const QString& title) override;
    bool printerSetup(QPrinter& printer, const QString& title) override;
    std::optional<QString> folder(const FolderRequest& request) override;
    void showModal(QWidget* form) override;
    void beep() override;
    [[noreturn]] void endProgram(int exitCode) override;
};

// The box the Qt provider shows for a request, not yet shown.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest& request);

// "Images|*.jpg;*.bmp|All|*.*" as Qt name filters: "Images (*.jpg *.bmp)", "All (*.*)".
QStringList qtNameFilters(const QString& filter);

}  // namespace platform::forms
