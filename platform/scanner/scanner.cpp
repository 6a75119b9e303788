/*
 * Drives scanners through the SANE library and returns pages as QImage. The library is started on
 * first use, a device is opened by name, its settings are read and written as numbered options,
 * and a scan collects one or more frames of raw bytes that are then turned into a picture.
 * Failures to list, open, set or scan become exceptions with readable text, while asking for a
 * mode or resolution the device lacks gives an empty or zero result. A scan blocks its caller;
 * cancel() shares two flags with it to stop it.
 */
#include "platform/scanner/scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <QMutex>
#include <algorithm>
#include <cstring>

namespace platform::scanner {

namespace {

// sane_init once for the run, sane_exit when the program ends. The library
// is not thread-safe for these two calls; the mutex guards them.
QMutex& Verrou() {
    static QMutex m;
    return m;
}

// Runs before the other SANE calls made here. The lock is held across sane_init, so a second
// caller waits for the result; after a failure the flag stays false and the next call tries again.
void Initialiser() {
    static bool fait = false;
    QMutexLocker verrou(&Verrou());
    if (fait) return;
    SANE_Int version = 0;
    const SANE_Status s = sane_init(&version, nullptr);
    if (s != SANE_STATUS_GOOD) {
        throw Error(s, QStringLiteral("The scanner interface cannot be started: ") + statusText(s));
    }
    fait = true;
    // No sane_exit: the backends stay loaded until the process ends, which
    // releases their devices as well.
}

Error Erreur(SANE_Status s, const QString& contexte) {
    return Error(static_cast<int>(s), contexte + QStringLiteral(": ") + statusText(s));
}

QString Texte(SANE_String_Const s) { return s ? QString::fromUtf8(s) : QString(); }

// SANE fixed-point numbers have 16 fraction bits, so 300 is stored as 19660800. Adding 0.5 before
// the cut rounds a non-negative value to the nearest whole number; integers pass through.
int Fixe_En_Entier(SANE_Word w, SANE_Value_Type type) {
    return type == SANE_TYPE_FIXED ? static_cast<int>(SANE_UNFIX(w) + 0.5) : static_cast<int>(w);
}

SANE_Word Entier_En_Valeur(double v, SANE_Value_Type type) {
    return type == SANE_TYPE_FIXED ? SANE_FIX(v) : static_cast<SANE_Word>(v);
}

}  // namespace

QString statusText(int status) {
    switch (status) {
        case Good:
            return QStringLiteral("Success");
        case Unsupported:
            return QStringLiteral("The scanner does not support this operation");
        case Cancelled:
            return QStringLiteral("The scan was cancelled");
        case DeviceBusy:
            return QStringLiteral("The scanner is busy");
        case Invalid:
            return QStringLiteral("The scanner or the value asked of it is not valid");
        case EndOfFile:
            return QStringLiteral("No more data");
        case Jammed:
            return QStringLiteral("The document feeder is jammed");
        case NoDocuments:
            return QStringLiteral("The document feeder is empty");
        case CoverOpen:
            return QStringLiteral("The scanner's cover is open");
        case IoError:
            return QStringLiteral("Error while communicating with the scanner");
        case NoMemory:
            return QStringLiteral("Not enough memory for the scan");
        case AccessDenied:
            return QStringLiteral("Access to the scanner was denied");
        default:
            return QStringLiteral("Scanner error %1").arg(status);
    }
}

std::vector<Device> devices() {
    Initialiser();
    const SANE_Device** liste = nullptr;
    // SANE_FALSE asks for network devices as well as local ones.
    const SANE_Status s = sane_get_devices(&liste, SANE_FALSE);
    if (s != SANE_STATUS_GOOD) throw Erreur(s, QStringLiteral("Listing the scanners"));
    std::vector<Device> resultat;
    // The list ends with a null pointer and belongs to SANE, so the texts are copied before it can
    // change.
    for (int i = 0; liste && liste[i]; ++i) {
        resultat.push_back({Texte(liste[i]->name), Texte(liste[i]->vendor), Texte(liste[i]->model),
                            Texte(liste[i]->type)});
    }
    return resultat;
}

struct Scanner::Impl {
    SANE_Handle h = nullptr;

    // The option's number and descriptor; -1 when the device has none.
    int chercher(const char* nom, const SANE_Option_Descriptor** desc) const {
        SANE_Int nombre = 0;
        // Option 0 of a device holds the number of options, itself included, so the search starts
        // at 1.
        if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &nombre, nullptr) !=
            SANE_STATUS_GOOD) {
            return -1;
        }
        for (int i = 1; i < nombre; ++i) {
            const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
            if (d && d->name && std::strcmp(d->name, nom) == 0) {
                if (desc) *desc = d;
                return i;
            }
        }
        return -1;
    }

    // The value must have the type and size that the option's descriptor gives, since SANE reads
    // and may write through the bare pointer. A device may settle for the nearest value it
    // supports; resolution() and mode() tell what was really set.
    void ecrire(int option, void* valeur, const QString& nom) {
        SANE_Int info = 0;
        const SANE_Status s = sane_control_option(h, option, SANE_ACTION_SET_VALUE, valeur, &info);
        if (s != SANE_STATUS_GOOD) throw Erreur(s, QStringLiteral("Setting ") + nom);
    }
};

// Throws if the device cannot be opened; the destructor then does not run, and no handle is left
// to close. SANE takes an empty name as the first device available.
Scanner::Scanner(const QString& deviceName) : d_(std::make_unique<Impl>()), name_(deviceName) {
    Initialiser();
    const QByteArray nom = deviceName.toUtf8();
    const SANE_Status s = sane_open(nom.constData(), &d_->h);
    if (s != SANE_STATUS_GOOD) {
        d_->h = nullptr;
        throw Erreur(s, QStringLiteral("The scanner \"%1\" cannot be opened").arg(deviceName));
    }
}

Scanner::~Scanner() {
    if (d_->h) sane_close(d_->h);
}

QStringList Scanner::modes() const {
    const SANE_Option_Descriptor* d = nullptr;
    QStringList resultat;
    if (d_->chercher(SANE_NAME_SCAN_MODE, &d) < 0) return resultat;
    if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        for (int i = 0; d->constraint.string_list[i]; ++i)
            resultat << Texte(d->constraint.string_list[i]);
    }
    return resultat;
}

QString Scanner::mode() const {
    const SANE_Option_Descriptor* d = nullptr;
    const int o = d_->chercher(SANE_NAME_SCAN_MODE, &d);
    if (o < 0) return {};
    // The size counts the closing zero. The buffer has at least one byte, and reading the result
    // stops at the first zero.
    QByteArray valeur(std::max<int>(d->size, 1), '\0');
    if (sane_control_option(d_->h, o, SANE_ACTION_GET_VALUE, valeur.data(), nullptr) !=
        SANE_STATUS_GOOD) {
        return {};
    }
    return QString::fromUtf8(valeur.constData());
}

void Scanner::setMode(const QString& mode) { setOption(QStringLiteral(SANE_NAME_SCAN_MODE), mode); }

std::vector<int> Scanner::resolutions() const {
    const SANE_Option_Descriptor* d = nullptr;
    std::vector<int> resultat;
    if (d_->chercher(SANE_NAME_SCAN_RESOLUTION, &d) < 0) return resultat;
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        // Entry 0 is the count; the values start at 1.
        const SANE_Word* l = d->constraint.word_list;
        for (int i = 1; i <= l[0]; ++i) resultat.push_back(Fixe_En_Entier(l[i], d->type));
    } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        // A range has no list to offer, so usual steps between its ends are proposed: 75 to 1200
        // gives 75, 100, 150, 200, 300, 400, 600, 1200. Both comparisons are strict, so an end is
        // not added twice.
        const int min = Fixe_En_Entier(d->constraint.range->min, d->type);
        const int max = Fixe_En_Entier(d->constraint.range->max, d->type);
        resultat.push_back(min);
        for (int r : {50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400, 4800}) {
            if (r > min && r < max) resultat.push_back(r);
        }
        if (max > min) resultat.push_back(max);
    }
    // A device's list may be unsorted, and rounding fixed-point values can make two of them equal.
    std::sort(resultat.begin(), resultat.end());
    resultat.erase(std::unique(resultat.begin(), resultat.end()), resultat.end());
    return resultat;
}

int Scanner::resolution() const {
    const SANE_Option_Descriptor* d = nullptr;
    const int o = d_->chercher(SANE_NAME_SCAN_RESOLUTION, &d);
    if (o < 0) return 0;
    SANE_Word w = 0;
    if (sane_control_option(d_->h, o, SANE_ACTION_GET_VALUE, &w, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return Fixe_En_Entier(w, d->type);
}

// Goes through text because setOption() converts it to whichever number type the device uses.
void Scanner::setResolution(int dpi) {
    setOption(QStringLiteral(SANE_NAME_SCAN_RESOLUTION), QString::number(dpi));
}

// Text is converted by the option's declared type. An unknown option, a type that carries no
// value, such as a button, and text that is no number for a numeric option all throw before the
// device is touched.
void Scanner::setOption(const QString& name, const QString& value) {
    const SANE_Option_Descriptor* d = nullptr;
    const QByteArray nom = name.toUtf8();
    const int o = d_->chercher(nom.constData(), &d);
    if (o < 0) throw Erreur(SANE_STATUS_UNSUPPORTED, QStringLiteral("The option ") + name);
    switch (d->type) {
        case SANE_TYPE_STRING: {
            QByteArray texte = value.toUtf8();
            // The buffer covers the option's full size, because SANE may write the accepted text
            // back into it, and also the whole value with its closing zero.
            texte.resize(std::max<int>(d->size, texte.size() + 1), '\0');
            d_->ecrire(o, texte.data(), name);
            break;
        }
        case SANE_TYPE_BOOL: {
            const QString v = value.trimmed().toLower();
            SANE_Bool b =
                (v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("1"))
                    ? SANE_TRUE
                    : SANE_FALSE;
            d_->ecrire(o, &b, name);
            break;
        }
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED: {
            bool ok = false;
            const double n = value.toDouble(&ok);
            if (!ok) throw Erreur(SANE_STATUS_INVAL, QStringLiteral("The option ") + name);
            // An option of several values (a gamma table) gets the value in each.
            const int mots = std::max<int>(1, d->size / static_cast<int>(sizeof(SANE_Word)));
            std::vector<SANE_Word> valeurs(static_cast<size_t>(mots), Entier_En_Valeur(n, d->type));
            d_->ecrire(o, valeurs.data(), name);
            break;
        }
        default:
            throw Erreur(SANE_STATUS_UNSUPPORTED, QStringLiteral("The option ") + name);
    }
}

void Scanner::cancel() {
    // Set before the device is stopped, so that scan() sees it when sane_read returns. scan()
    // clears it on entry, so a call made before a scan starts does not carry over.
    cancelled_ = true;
    // Only a scan under way is stopped: the device is idle otherwise.
    if (scanning_) sane_cancel(d_->h);
}

namespace {

// One frame's bytes and its parameters.
struct Trame {
    SANE_Parameters p{};
    QByteArray octets;
    // Counts from the bytes received, since a device may not know the page length beforehand. A
    // partial last line is dropped: 10100 bytes at 1000 per line give 10.
    int lignes() const {
        return p.bytes_per_line > 0 ? static_cast<int>(octets.size() / p.bytes_per_line) : 0;
    }
};

quint16 Mot(const QByteArray& octets, qsizetype position) {
    quint16 v = 0;
    std::memcpy(&v, octets.constData() + position, 2);  // native order, as SANE sends it
    return v;
}

// Builds a black and white, 16-bit or 8-bit grey picture by depth. Source rows are bytes_per_line
// apart and image rows have Qt's own padding, so they are copied one at a time.
QImage Gris(const Trame& t) {
    const int w = t.p.pixels_per_line, h = t.lignes(), bpl = t.p.bytes_per_line;
    if (t.p.depth == 1) {
        QImage image(w, h, QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});  // SANE: 1 is black
        // A row of 10 pixels may take 2 bytes from SANE and 4 in Qt; the smaller count keeps the
        // copy inside both.
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), t.octets.constData() + qsizetype(y) * bpl,
                        static_cast<size_t>(std::min<qsizetype>(bpl, image.bytesPerLine())));
        return image;
    }
    if (t.p.depth == 16) {
        QImage image(w, h, QImage::Format_Grayscale16);
        for (int y = 0; y < h; ++y) {
            auto* ligne = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) ligne[x] = Mot(t.octets, qsizetype(y) * bpl + 2 * x);
        }
        return image;
    }
    QImage image(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), t.octets.constData() + qsizetype(y) * bpl,
                    static_cast<size_t>(w));
    return image;
}

// A colour picture from samples: `echantillon(c, x, y)` the sample of channel
// c (0 red, 1 green, 2 blue) at 8 or 16 bits.
template <class Echantillon>
QImage Couleur(int w, int h, int depth, Echantillon echantillon) {
    if (depth == 16) {
        // The fourth channel of this format must be 0xffff, fully opaque.
        QImage image(w, h, QImage::Format_RGBX64);
        for (int y = 0; y < h; ++y) {
            auto* ligne = reinterpret_cast<QRgba64*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                ligne[x] = QRgba64::fromRgba64(echantillon(0, x, y), echantillon(1, x, y),
                                               echantillon(2, x, y), 0xffff);
        }
        return image;
    }
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* ligne = image.scanLine(y);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) ligne[3 * x + c] = static_cast<uchar>(echantillon(c, x, y));
    }
    return image;
}

}  // namespace

QImage Scanner::scan() {
    cancelled_ = false;
    scanning_ = true;
    std::vector<Trame> trames;
    // sane_cancel ends every scan, finished or not, so the device is free again.
    struct Fin {
        SANE_Handle h;
        std::atomic<bool>& en_cours;
        // Runs on return and on every throw. The flag goes down first, so a later cancel() leaves
        // the device alone.
        ~Fin() {
            en_cours = false;
            sane_cancel(h);
        }
    } fin{d_->h, scanning_};
    // One pass per frame: a device sends a page as a single frame or as one frame for each colour.
    for (;;) {
        if (cancelled_) throw Erreur(SANE_STATUS_CANCELLED, name_);
        SANE_Status s = sane_start(d_->h);
        if (s != SANE_STATUS_GOOD) throw Erreur(s, name_);
        Trame t;
        s = sane_get_parameters(d_->h, &t.p);
        if (s != SANE_STATUS_GOOD) throw Erreur(s, name_);
        // Row offsets and the image width come from these, so zero or less stops here.
        if (t.p.bytes_per_line <= 0 || t.p.pixels_per_line <= 0)
            throw Erreur(SANE_STATUS_INVAL, name_);
        // The line count is -1 when the length is not known; the buffer then grows as data
        // arrives.
        if (t.p.lines > 0) t.octets.reserve(qsizetype(t.p.lines) * t.p.bytes_per_line);
        QByteArray tampon(64 * 1024, '\0');
        for (;;) {
            if (cancelled_) throw Erreur(SANE_STATUS_CANCELLED, name_);
            SANE_Int lu = 0;
            s = sane_read(d_->h, reinterpret_cast<SANE_Byte*>(tampon.data()),
                          static_cast<SANE_Int>(tampon.size()), &lu);
            // A device stopped under a read may answer with any status, the
            // end of the page included.
            if (cancelled_) throw Erreur(SANE_STATUS_CANCELLED, name_);
            // End of this frame, not necessarily of the page.
            if (s == SANE_STATUS_EOF) break;
            if (s != SANE_STATUS_GOOD) throw Erreur(s, name_);
            // A read may bring fewer than the 65536 bytes asked for, so only lu of them count.
            t.octets.append(tampon.constData(), lu);
        }
        const bool derniere = t.p.last_frame;
        trames.push_back(std::move(t));
        // Three frames are enough for the three colours, even if the last is not marked as such.
        if (derniere || trames.size() >= 3) break;
    }
    const Trame& premiere = trames.front();
    switch (premiere.p.format) {
        case SANE_FRAME_GRAY:
            return Gris(premiere);
        case SANE_FRAME_RGB: {
            const int bpl = premiere.p.bytes_per_line;
            const int depth = premiere.p.depth;
            return Couleur(premiere.p.pixels_per_line, premiere.lignes(), depth,
                           [&](int c, int x, int y) -> int {
                               const qsizetype base = qsizetype(y) * bpl;
                               // Samples are interleaved: blue of pixel 10 is sample 32, at byte
                               // 32 of the row or, at 16 bits, byte 64.
                               return depth == 16
                                          ? Mot(premiere.octets, base + 2 * (3 * x + c))
                                          : static_cast<uchar>(premiere.octets[base + 3 * x + c]);
                           });
        }
        case SANE_FRAME_RED:
        case SANE_FRAME_GREEN:
        case SANE_FRAME_BLUE: {
            // Three frames, each one channel, in the order the device sends.
            const Trame* canaux[3] = {nullptr, nullptr, nullptr};
            // Slots go by format, so the order of arrival does not matter.
            for (const Trame& t : trames) {
                if (t.p.format == SANE_FRAME_RED) canaux[0] = &t;
                if (t.p.format == SANE_FRAME_GREEN) canaux[1] = &t;
                if (t.p.format == SANE_FRAME_BLUE) canaux[2] = &t;
            }
            if (!canaux[0] || !canaux[1] || !canaux[2]) throw Erreur(SANE_STATUS_IO_ERROR, name_);
            // The shortest channel sets the height, so no row is read past the end of a frame:
            // 100, 100 and 98 lines give 98.
            const int h = std::min({canaux[0]->lignes(), canaux[1]->lignes(), canaux[2]->lignes()});
            const int depth = premiere.p.depth;
            return Couleur(premiere.p.pixels_per_line, h, depth, [&](int c, int x, int y) -> int {
                const Trame& t = *canaux[c];
                const qsizetype base = qsizetype(y) * t.p.bytes_per_line;
                return depth == 16 ? Mot(t.octets, base + 2 * x)
                                   : static_cast<uchar>(t.octets[base + x]);
            });
        }
        default:
            throw Erreur(SANE_STATUS_UNSUPPORTED, name_);
    }
}

}  // namespace platform::scanner
