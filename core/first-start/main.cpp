// Run before the main program is started from an installation: gives a new
// installation its empty catalogue database.

#include <QCoreApplication>
#include <QTextStream>

#include "core/edition.h"
#include "core/premier_demarrage.h"
#include "core/settings.h"
#include "platform/forms/dialogs.h"

namespace forms = platform::forms;

namespace {

// No window here: a message goes to the standard error and is answered OK.
class Messages_Console : public forms::DialogProvider {
  public:
    forms::Answer message(const forms::MessageRequest& request) override {
        QTextStream(stderr) << request.text << '\n';
        return forms::Answer::Ok;
    }
    std::optional<QString> input(const forms::InputRequest&) override { return std::nullopt; }
    forms::FileResult openFile(const forms::FileRequest&) override { return {}; }
    forms::FileResult saveFile(const forms::FileRequest&) override { return {}; }
    std::optional<QColor> color(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> font(const QFont&, const QString&) override { return std::nullopt; }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    std::optional<QString> folder(const forms::FolderRequest&) override { return std::nullopt; }
    void showModal(QWidget*) override {}
    void beep() override {}
    void endProgram(int exitCode) override { std::exit(exitCode); }
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    Messages_Console console;
    forms::setProvider(&console);
    Choisir_Edition(Edition::Principale);
    Valeurs_Edition();
    if (Preparer_Premier_Demarrage().isEmpty()) {
        QTextStream(stderr) << "first-start: no catalogue database could be made in "
                            << QCoreApplication::applicationDirPath() << '\n';
    }
    forms::setProvider(nullptr);
    // The program starts all the same and reports the missing database itself.
    return 0;
}
