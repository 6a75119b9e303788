/*
 * Copies a regular file in a fixed sequence: open the source, create the temporary file, write,
 * set the mode, sync, close, rename. Failures of these steps, except a refused mode, end in Echec,
 * which turns the errno value into a platform::Error; once the temporary file exists, it is
 * removed first. A single process-wide hook can inject a failure at four of the steps.
 */
#include "exchange/copie_fichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/error.h"

namespace {

// A function-local static, built on first use and shared by every copy in the process.
Panne_Copie& Panne() {
    static Panne_Copie panne;
    return panne;
}

int Panne_Injectee(Phase_Copie etape, const QString& source, const QString& cible) {
    return Panne() ? Panne()(etape, source, cible) : 0;
}

[[noreturn]] void Echec(int code, const QString& chemin) {
    throw platform::Error(Numero_Erreur_Fichier(code), QString::fromLocal8Bit(std::strerror(code)) +
                                                           QStringLiteral(" (") + chemin +
                                                           QLatin1Char(')'));
}

// A descriptor closed by scope.
struct Descripteur {
    // -1 means nothing to close; code that closes by hand puts it back so the destructor does not
    // close the number again.
    int fd = -1;
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
};

// write may accept less than asked: if 40000 of 65536 bytes go through, the loop resumes with the
// remaining 25536. On false, errno still holds the cause.
bool Ecrire_Tout(int fd, const char* octets, ssize_t n) {
    while (n > 0) {
        const ssize_t ecrits = ::write(fd, octets, static_cast<size_t>(n));
        if (ecrits < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        octets += ecrits;
        n -= ecrits;
    }
    return true;
}

}  // namespace

int Numero_Erreur_Fichier(int code) {
    switch (code) {
        case ENOENT:
            return 53;
        case ENOTDIR:
            return 76;
        case ENAMETOOLONG:
            return 64;
        case EISDIR:
            return 75;
        case ENOSPC:
        case EDQUOT:
            return 61;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return 68;
        case EACCES:
        case EPERM:
        case EROFS:
            return 70;
        case EIO:
            return 71;
        default:
            return 57;
    }
}

void Injecter_Panne_Copie(Panne_Copie panne) { Panne() = std::move(panne); }

void Copier_Fichier(const QString& source, const QString& cible) {
    if (int code = Panne_Injectee(Phase_Copie::Ouverture_Source, source, cible)) {
        Echec(code, source);
    }
    const QByteArray chemin_source = QFile::encodeName(source);
    Descripteur entree;
    entree.fd = ::open(chemin_source.constData(), O_RDONLY | O_CLOEXEC);
    if (entree.fd < 0) Echec(errno, source);
    struct stat etat {};
    if (::fstat(entree.fd, &etat) != 0) Echec(errno, source);
    // Opening a directory for reading succeeds on Linux, so the type is checked here; anything but
    // a regular file gives error 75.
    if (!S_ISREG(etat.st_mode)) Echec(EISDIR, source);

    if (int code = Panne_Injectee(Phase_Copie::Creation_Cible, source, cible)) Echec(code, cible);
    const QFileInfo info(cible);
    // For "/d/a.txt" the pattern is "/d/.a.txt.XXXXXX". Sharing the target's folder keeps the
    // final rename within one file system.
    QByteArray modele =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    Descripteur sortie;
    sortie.fd = ::mkostemp(modele.data(), O_CLOEXEC);
    if (sortie.fd < 0) Echec(errno, cible);
    // Taken after mkostemp, which replaces the X's in place with the real name.
    const QByteArray temporaire = modele;

    // Whatever fails from here removes the temporary file.
    auto abandonner = [&](int code) {
        ::close(sortie.fd);
        sortie.fd = -1;
        ::unlink(temporaire.constData());
        Echec(code, cible);
    };

    char tampon[1 << 16];
    bool premiere = true;
    for (;;) {
        const ssize_t lus = ::read(entree.fd, tampon, sizeof tampon);
        if (lus < 0) {
            if (errno == EINTR) continue;
            // Never returns, since Echec throws; errno is read as the argument, before close and
            // unlink can change it.
            abandonner(errno);
        }
        if (lus == 0) break;
        if (!Ecrire_Tout(sortie.fd, tampon, lus)) abandonner(errno);
        if (premiere) {
            premiere = false;
            if (int code = Panne_Injectee(Phase_Copie::Ecriture, source, cible)) abandonner(code);
        }
    }
    // An empty source never enters the write step, so the hook is asked here instead.
    if (premiere) {
        if (int code = Panne_Injectee(Phase_Copie::Ecriture, source, cible)) abandonner(code);
    }
    // A volume without permission bits refuses this; the copy still stands.
    (void)::fchmod(sortie.fd, etat.st_mode & 07777);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file. EINVAL and EROFS mean that the file cannot be synced.
    if (::fsync(sortie.fd) != 0 && errno != EINVAL && errno != EROFS) abandonner(errno);
    // close can report a late write error, so its result counts; the descriptor is given up either
    // way.
    const int fin = ::close(sortie.fd);
    sortie.fd = -1;
    if (fin != 0 && errno != EINTR) {
        const int code = errno;
        ::unlink(temporaire.constData());
        Echec(code, cible);
    }
    if (int code = Panne_Injectee(Phase_Copie::Remplacement, source, cible)) {
        ::unlink(temporaire.constData());
        Echec(code, cible);
    }
    if (::rename(temporaire.constData(), QFile::encodeName(cible).constData()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int code = errno;
        ::unlink(temporaire.constData());
        Echec(code, cible);
    }
}
