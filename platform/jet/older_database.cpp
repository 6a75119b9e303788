#include "platform/jet/older_database.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/errors.h"
#include "platform/jet/reader.h"
#include "platform/system/contained.h"

namespace platform::jet {

namespace db = platform::db;

namespace {

// The reader gets this long, and this much memory, for a file of the older
// version; a sound file of the sizes the older version made takes seconds.
constexpr int kReaderTimeMs = 120000;
constexpr qint64 kReaderMemory = qint64(1) << 30;

QString readerProgram() {
    return system::helperProgram(QStringLiteral("orvantel-jet-reader"), "ORVANTEL_JET_READER",
                                 QStringLiteral(ORVANTEL_JET_READER_BUILT));
}

}  // namespace

OlderDatabase::OlderDatabase(const QString& path) {
    if (!QFileInfo(path).isFile()) throw db::makeError(db::kFileNotFound, path);
    if (!isJetFile(path)) {
        base_ = db::Database::open(path, db::OpenMode::Exclusive, true);
        return;
    }
    temporary_ = std::make_unique<QTemporaryDir>();
    if (!temporary_->isValid()) throw db::makeError(db::kDiskError);
    const QString copy = temporary_->filePath(QStringLiteral("older.mdb"));
    // The Jet library is read in a process of its own: a damaged file that
    // makes it crash, loop or eat memory ends that process, never this one.
    system::ContainedLimits limits;
    limits.timeMs = system::timeLimitMs("ORVANTEL_JET_READER_TIME_MS", kReaderTimeMs);
    limits.memoryBytes = system::readerMemory(kReaderMemory);
    const system::ContainedResult r = system::runContained(readerProgram(), {path, copy}, limits);
    if (r.end == system::ContainedEnd::Failed) {
        // The reader's own refusal: its number, then its text.
        QFile refusal(copy + QStringLiteral(".error"));
        const QByteArray text =
            refusal.open(QIODevice::ReadOnly) ? refusal.read(4096) : QByteArray();
        const qsizetype cut = text.indexOf('\n');
        bool ok = false;
        const int number = text.left(cut).toInt(&ok);
        if (ok && cut > 0 && number > 0) {
            throw platform::Error(number, QString::fromUtf8(text.mid(cut + 1)));
        }
    }
    if (r.end != system::ContainedEnd::Done || !QFileInfo(copy).isFile()) {
        throw db::makeError(db::kNotADatabase, path);
    }
    base_ = db::Database::open(copy, db::OpenMode::Exclusive, true);
}

OlderDatabase::~OlderDatabase() {
    // The temporary copy goes after its database is closed.
    base_.close();
}

}  // namespace platform::jet
