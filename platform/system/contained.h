#pragma once

// A reader of files we do not trust (older databases, drawings) run as a
// child process of its own, under a time limit and a memory limit: whatever
// the file does to the reader (a crash, an endless loop, memory without end),
// the program that asked goes on and learns how the reader ended. The reader
// hands its result back in a file whose path the caller gives it.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform::system {

struct ContainedLimits {
    int timeMs = 120000;  // wall-clock time; the child is killed past it
    // Address space of the child; 0 leaves it unlimited (a sanitizer build
    // of one of our own readers reserves far more than it uses).
    qint64 memoryBytes = qint64(2) << 30;
};

enum class ContainedEnd {
    Done,       // exit status 0
    Failed,     // another exit status: the reader refused the file
    Crashed,    // ended by a signal (its memory limit ends it this way too)
    TimedOut,   // killed past the time limit
    NotStarted  // the program could not be run
};

struct ContainedResult {
    ContainedEnd end = ContainedEnd::NotStarted;
    int exitCode = -1;
    QByteArray output;  // what it wrote on its standard output
};

// Runs `program` with `args` (an argument vector: nothing goes through a
// shell) and waits for its end, at most `limits.timeMs`.
ContainedResult runContained(const QString& program, const QStringList& args,
                             const ContainedLimits& limits = {});

// A helper program installed beside the running program; the environment
// variable `overrideVariable` names another one (tests, a moved install).
QString helperProgram(const QString& name, const char* overrideVariable);
// The same, or `built` (the build tree's copy, for tests and tools) when the
// variable is unset and no helper is installed beside the program.
QString helperProgram(const QString& name, const char* overrideVariable, const QString& built);

// A time limit in milliseconds taken from the environment variable (tests
// shorten it), else `fallback`.
int timeLimitMs(const char* variable, int fallback);

// The memory limit for one of our own readers: `wanted`, or none in a
// sanitizer build, whose shadow memory reserves terabytes of address space up
// front.
qint64 readerMemory(qint64 wanted);

}  // namespace platform::system
