#pragma once

#include <QString>
#include <optional>

// Reader and writer of files in the Windows INI layout (the program's settings
// and the language files): "[section]" lines open sections, "key=value" lines
// follow. Section and key names match without regard to letter case, blanks
// around a value are dropped and a value enclosed in quotes loses them.
namespace platform::profile {

enum class Encoding {
    Utf8,         // our own settings files
    Windows1252,  // the language files, 8-bit text
};

// The value of a key, or nullopt when the file, the section or the key is
// missing. An empty value is an empty string, not nullopt.
std::optional<QString> read(const QString& file, const QString& section, const QString& key,
                            Encoding encoding = Encoding::Utf8);

// The profile-string reader as its callers know it: the value cut to
// bufferSize - 1 characters, or the default (cut alike) when the key is
// missing. A key present with an empty value gives an empty string.
QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize, Encoding encoding = Encoding::Utf8);

// Writes one key, keeping the rest of the file as it was. An existing key of
// any letter case is replaced; a missing section is appended at the end of the
// file, a missing key at the end of its section; a missing file is created.
// Returns false when the file cannot be written.
bool write(const QString& file, const QString& section, const QString& key, const QString& value,
           Encoding encoding = Encoding::Utf8);

// Deletes one key; true when the file is as asked afterwards.
bool remove(const QString& file, const QString& section, const QString& key,
            Encoding encoding = Encoding::Utf8);

}  // namespace platform::profile
