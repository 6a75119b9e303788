/*
 * Starts a program as a child process under kernel limits and a wall-clock timeout, then sorts the
 * way it ended into a ContainedResult. The limits are applied in the child just before it becomes
 * the program, so the calling process keeps its own. The other functions prepare the arguments of
 * such a run: the program's path and time limit, which the environment can replace, and the memory
 * limit, which depends on the build.
 */
#include "platform/system/contained.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform::system {

ContainedResult runContained(const QString& program, const QStringList& args,
                             const ContainedLimits& limits) {
    ContainedResult result;
    QProcess child;
    child.setProgram(program);
    child.setArguments(args);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardInputFile(QProcess::nullDevice());
    const qint64 memory = limits.memoryBytes;
    // Rounded up to whole seconds, at least 1: 1500 ms gives 2499 / 1000 = 2, and the processor
    // limits below become 3 and 4.
    const int seconds = std::max(1, (limits.timeMs + 999) / 1000);
    // Runs in the child between fork and exec: plain system calls only.
    child.setChildProcessModifier([memory, seconds] {
        if (memory > 0) {
            const rlimit m{static_cast<rlim_t>(memory), static_cast<rlim_t>(memory)};
            setrlimit(RLIMIT_AS, &m);
        }
        // Processor time too, in case the wall-clock kill comes late.
        const rlimit c{static_cast<rlim_t>(seconds + 1), static_cast<rlim_t>(seconds + 2)};
        // The soft limit raises SIGXCPU and the hard one SIGKILL, so a child stopped here ends as
        // Crashed, not TimedOut.
        setrlimit(RLIMIT_CPU, &c);
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
    });
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(30000)) return result;
    if (!child.waitForFinished(limits.timeMs)) {
        // waitForFinished() also returns false for a child that has already ended; such a child
        // goes on to the normal sorting.
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(30000);
            result.end = ContainedEnd::TimedOut;
            return result;
        }
    }
    result.output = child.readAllStandardOutput();
    if (child.exitStatus() == QProcess::CrashExit) {
        result.end = ContainedEnd::Crashed;
        return result;
    }
    result.exitCode = child.exitCode();
    result.end = result.exitCode == 0 ? ContainedEnd::Done : ContainedEnd::Failed;
    return result;
}

QString helperProgram(const QString& name, const char* overrideVariable) {
    const QString named = qEnvironmentVariable(overrideVariable);
    if (!named.isEmpty()) return named;
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QString helperProgram(const QString& name, const char* overrideVariable, const QString& built) {
    const QString program = helperProgram(name, overrideVariable);
    if (qEnvironmentVariableIsSet(overrideVariable) || QFileInfo(program).isExecutable()) {
        return program;
    }
    return built;
}

int timeLimitMs(const char* variable, int fallback) {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue(variable, &ok);
    // Text that is no number, zero and negative values all give the fallback.
    return ok && ms > 0 ? ms : fallback;
}

qint64 readerMemory(qint64 wanted) {
#if defined(__SANITIZE_ADDRESS__)
    Q_UNUSED(wanted);
    return 0;
#else
    return wanted;
#endif
}

}  // namespace platform::system
