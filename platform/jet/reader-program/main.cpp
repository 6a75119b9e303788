// The contained reader of Jet files: copies every user table of the Jet file
// <source> into a new database of our own format <target>. It runs as a
// child process under time and memory limits, so that a damaged file that
// makes the Jet library crash or loop ends this process only.
//
//   orvantel-jet-reader <source> <target>
//
// Exit status 0: <target> is complete. 1: the file was refused; the file
// <target>.error holds the engine's error number on its first line, then its
// text (the Jet library writes notes of its own on the standard outputs).
// 2: wrong arguments. Anything else (a signal, the sanitizer's report) means
// the file could not be read.

#include <QFile>
#include <QString>

#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/jet/older_database.h"
#include "platform/jet/reader.h"

extern "C" {
// A run that dies on a damaged file leaves what it holds.
const char* __asan_default_options() { return "detect_leaks=0"; }
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const QString source = QFile::decodeName(argv[1]);
    const QString target = QFile::decodeName(argv[2]);
    try {
        const platform::jet::JetFile jet = platform::jet::JetFile::open(source);
        platform::db::Database copy = platform::db::Database::create(target);
        platform::jet::copyJetTables(jet, copy);
        copy.close();
        return 0;
    } catch (const platform::Error& e) {
        QFile::remove(target);
        QFile refus(target + QStringLiteral(".error"));
        if (refus.open(QIODevice::WriteOnly)) {
            refus.write(QByteArray::number(e.number()) + '\n' + e.text().toUtf8());
        }
        return 1;
    }
}
