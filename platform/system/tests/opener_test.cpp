/*
 * Checks which files count as programs, how a program is found, and that a path reaches it as one
 * argument. The first two tests install a Recorder, so openings and starts are noted rather than
 * carried out. The last one installs none: it really runs a script and waits for it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "platform/system/opener.h"
#include "testsupport/testsupport.h"

namespace ps = platform::system;

namespace {

// A failed open marks the test as failed but leaves only this helper, so the caller goes on
// without the file.
void write(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// Borrows the bytes of a real executable; empty when it cannot be read, which the caller must
// check before relying on them.
QByteArray elf() {
    QFile f(QStringLiteral("/bin/true"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Installs its launcher when made and puts the previous one back when destroyed. The functions
// hold this, so the object must stay where it was made. The empty last member leaves the real
// waiting run in place.
struct Recorder {
    QStringList desktop;
    QList<QStringList> started;
    ps::Launcher previous;
    Recorder() {
        previous = ps::setLauncher({[this](const QString& p) {
                                        desktop << p;
                                        return true;
                                    },
                                    [this](const QString& program, const QStringList& args) {
                                        // The program comes first, so starting p on f is kept as
                                        // the list p, f.
                                        started << (QStringList{program} + args);
                                        return true;
                                    },
                                    {}});
    }
    ~Recorder() { ps::setLauncher(previous); }
};

}  // namespace

TEST(Opener, ProgramsAreKnownByContentAndNameAndNeverReachTheDesktop) {
    testsupport::TempFolders folders;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folders.path("photo.png")));
    struct Case {
        const char* name;
        QByteArray content;
        bool program;
    } cases[] = {
        {"rapport.doc", elf(), true},  // an executable whatever its name
        {"notes.txt", "#!/bin/sh\ntouch pwned\n", true},
        {"lettre.doc", "[Desktop Entry]\nType=Application\nExec=touch pwned\n", true},
        {"raccourci.desktop", "[Desktop Entry]\nType=Link\n", true},
        {"setup.exe", "MZ\x90\x00\x03\x00\x00\x00", true},
        {"lance.bat", "echo off\r\n", true},
        {"lisez-moi.txt", "Just some words.\n", false},
        {"tableau.csv", "a;b\n1;2\n", false},
    };
    // Without this check, an unreadable executable would leave rapport.doc empty and blame the
    // detection for it.
    ASSERT_FALSE(cases[0].content.isEmpty());
    Recorder recorder;
    for (const Case& c : cases) {
        const QString path = folders.path(c.name);
        write(path, c.content);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ps::runsAsProgram(path), c.program);
        // The recorder accepts whatever it is given, so false here can only come from
        // openWithDesktop itself.
        EXPECT_EQ(ps::openWithDesktop(path), !c.program);
    }
    EXPECT_FALSE(ps::runsAsProgram(folders.path("photo.png")));
    // Only lisez-moi.txt and tableau.csv get through; photo.png is classified but never opened.
    EXPECT_EQ(recorder.desktop.size(), 2);
    EXPECT_FALSE(QFile::exists(folders.path("pwned")));
}

TEST(Opener, ProgramsAreFoundByPathOrOnThePathAndGetTheFileAsOneArgument) {
    testsupport::TempFolders folders;
    const QString script = folders.path("viewer");
    write(script, "#!/bin/sh\nexit 0\n", true);
    write(folders.path("plain"), "#!/bin/sh\n", false);
    EXPECT_EQ(ps::findProgram(script), script);
    // Spaces around the program's path are dropped before the lookup.
    EXPECT_EQ(ps::findProgram(QStringLiteral(" ") + script + QStringLiteral(" ")), script);
    EXPECT_EQ(ps::findProgram(folders.path("plain")), "");  // not executable
    EXPECT_EQ(ps::findProgram(folders.path("missing")), "");
    EXPECT_EQ(ps::findProgram(QStringLiteral("winword.exe")), "");
    EXPECT_FALSE(ps::findProgram(QStringLiteral("sh")).isEmpty());
    EXPECT_EQ(ps::findProgram(QString()), "");

    Recorder recorder;
    const QString odd = folders.path("a b \"c\"; $(touch pwned).txt");
    EXPECT_TRUE(ps::startProgram(script, odd));
    EXPECT_FALSE(ps::startProgram(QStringLiteral("winword.exe"), odd));
    // One entry, as the program that was not found must not reach the launcher. Asserted, since
    // the next line reads element 0.
    ASSERT_EQ(recorder.started.size(), 1);
    EXPECT_EQ(recorder.started[0], (QStringList{script, odd}));
}

TEST(Opener, WaitingForAProgramReturnsWhenItEndsWithTheFileUntouchedByAShell) {
    testsupport::TempFolders folders;
    const QString script = folders.path("editor");
    // Writes its first argument, as it got it, into a file beside it.
    write(script,
          QStringLiteral("#!/bin/sh\nsleep 0.2\nprintf '%s' \"$1\" > '%1'\n")
              .arg(folders.path("got"))
              .toUtf8(),
          true);
    const QString odd = folders.path("x; $(touch pwned) 'q'.jpg");
    // The script sleeps 0.2 s before it writes, so the file read just below is there only if the
    // call waited for the end.
    EXPECT_TRUE(ps::runProgramAndWait(script, odd));
    QFile got(folders.path("got"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    // Spaces, quotes and the $( ) must come back unchanged; a shell reading the path would have
    // split or expanded them.
    EXPECT_EQ(QString::fromUtf8(got.readAll()), odd);
    EXPECT_FALSE(QFile::exists(folders.path("pwned")));
    EXPECT_FALSE(ps::runProgramAndWait(folders.path("none"), odd));
}
