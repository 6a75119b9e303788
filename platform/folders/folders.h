#pragma once

#include <QString>

// Where the program finds its files. Each folder can be moved by an
// environment variable, so that tests, and anyone trying the program, run in
// folders of their own:
//   ORVANTEL_PROGRAM_DIR  the program folder (default: the executable's folder)
//   ORVANTEL_WINDOWS_DIR  per-user settings (default: $XDG_CONFIG_HOME/orvantel)
//   ORVANTEL_SYSTEM_DIR   the system folder (default: <Windows folder>/system)
// Every folder is returned without a trailing "/".
namespace platform::folders {

QString programDir();
QString windowsDir();
QString systemDir();

// A path written for Windows, as stored defaults are ("c:\orvt1.bak"), made a
// path of this machine: backslashes become "/", and a drive-letter path
// becomes the same path under the user's home folder.
QString fromWindowsPath(const QString& path);

// Joins a folder and a name with exactly one "/".
QString join(const QString& folder, const QString& name);

// The real name of a file in a folder whatever its letter case on disk, so
// that "Orvantel40.ini" finds "ORVANTEL40.INI"; the name as given when no
// file of that name exists.
QString findCaseInsensitive(const QString& folder, const QString& name);

}  // namespace platform::folders
