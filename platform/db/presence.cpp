#include "platform/db/presence.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace platform::db {

namespace {

int lockRetryingInterrupts(int fd, int operation) {
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// The last closer removes the lock file; whoever locked it meanwhile holds a
// file no longer at the path, and must lock the new one instead.
bool stillAtPath(int fd, const QByteArray& name) {
    struct stat held {};
    struct stat atPath {};
    if (::fstat(fd, &held) != 0 || ::stat(name.constData(), &atPath) != 0) return false;
    return held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino;
}

}  // namespace

QString PresenceLock::lockPath(const QString& databasePath) {
    return databasePath + QStringLiteral("-lock");
}

bool PresenceLock::acquire(const QString& databasePath, Kind kind) {
    release();
    name_ = QFile::encodeName(lockPath(databasePath));
    const int operation = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(name_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) fd = ::open(name_.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return true;
        if (lockRetryingInterrupts(fd, operation) != 0) {
            const int error = errno;
            ::close(fd);
            return error != EWOULDBLOCK;
        }
        if (stillAtPath(fd, name_)) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void PresenceLock::release() {
    if (fd_ < 0) return;
    // Nobody else holds it: leave no lock file behind.
    if (lockRetryingInterrupts(fd_, LOCK_EX | LOCK_NB) == 0) ::unlink(name_.constData());
    ::close(fd_);
    fd_ = -1;
}

}  // namespace platform::db
