#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Handing documents to other programs without ever running a document: the
// desktop's handler only gets files that are not programs, and every program
// starts from an argument vector (the program, then the path as one
// argument), never through a shell.
namespace platform::system {

// Whether a file would run rather than open when handed to the desktop: an
// executable or shared library, a script, a desktop entry, a Windows program,
// batch file or shortcut. Its type is found from its content and its name.
bool runsAsProgram(const QString& path);

// Asks the desktop's handler to open a document. A file that runsAsProgram is
// refused. True when the handler took it.
bool openWithDesktop(const QString& path);

// The full path of a program: an absolute path when it is an executable
// file, else the name looked up on the PATH; "" when none is found.
QString findProgram(const QString& program);

// Starts a program on a file and lets it run on its own; false when the
// program is not found or cannot be started.
bool startProgram(const QString& program, const QString& file);

// Starts a program on a file and waits for it to end, however long it takes.
// While it runs, windows still repaint but take no input. False when the
// program is not found or could not be started.
bool runProgramAndWait(const QString& program, const QString& file);

// What actually launches; tests put a recorder in its place. The program
// given to `start` and `run` has been found already.
struct Launcher {
    std::function<bool(const QString& path)> desktop;
    std::function<bool(const QString& program, const QStringList& arguments)> start;
    std::function<bool(const QString& program, const QStringList& arguments)> run;
};
// Installs a launcher (any empty member keeps the real one); returns the
// previous launcher. An empty Launcher restores the real one.
Launcher setLauncher(Launcher launcher);

}  // namespace platform::system
