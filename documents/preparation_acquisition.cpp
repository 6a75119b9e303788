#include "documents/preparation_acquisition.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "documents/etat_acquisition.h"
#include "platform/imaging/picture.h"
#include "platform/system/drives.h"

namespace pi = platform::imaging;

Preparation_Acquisition* Preparation_Courante = nullptr;
int Index_Fichier_Courant = -1;

Preparation_Acquisition::Preparation_Acquisition(const QStringList& fichiers, QSize apercu,
                                                 int longueur_imagette)
    : fichiers_(fichiers), apercu_(apercu), longueur_(longueur_imagette) {
    // Which files get a converted copy is known from their disks and the
    // settings, read here on the interface thread; each folder's drive is
    // probed once.
    const int support = Type_Support;
    QHash<QString, platform::system::DriveKind> lecteurs;
    for (const QString& f : fichiers_) {
        const QString dossier = QFileInfo(f).path();
        auto lecteur = lecteurs.constFind(dossier);
        if (lecteur == lecteurs.constEnd())
            lecteur = lecteurs.insert(dossier, platform::system::driveOf(f).kind);
        std::optional<Regle_Copie> regle;
        if (Mode_Acquisition == 0 && Support_A_Copier(f, *lecteur) && Type_Support != 0 &&
            f.right(3).toUpper() != QLatin1String("PCD")) {
            regle = Regle_Copie::Courante(Type_Support);
        }
        copies_.push_back(regle);
    }
    Type_Support = support;
    const int coeurs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int nombre = std::min<int>(coeurs, static_cast<int>(fichiers_.size()));
    avance_ = 2 * nombre;
    if (nombre > 1) limite_.emplace(1);
    for (int i = 0; i < nombre; ++i) ouvriers_.emplace_back([this] { Travailler(); });
}

Preparation_Acquisition::~Preparation_Acquisition() {
    {
        std::lock_guard<std::mutex> garde(verrou_);
        arret_ = true;
    }
    signal_.notify_all();
    for (std::thread& t : ouvriers_) t.join();
}

void Preparation_Acquisition::Travailler() {
    for (;;) {
        int index = 0;
        {
            std::unique_lock<std::mutex> garde(verrou_);
            signal_.wait(garde, [this] {
                return arret_ || (suivant_ < fichiers_.size() && suivant_ < pris_ + avance_);
            });
            if (arret_) return;
            index = suivant_++;
        }
        Fichier_Prepare travail;
        try {
            const QByteArray octets = pi::readFileBytes(fichiers_[index]);
            // One scaled-down decode serves the preview and the thumbnail: it
            // fills the preview's frame and gives the thumbnail twice its
            // length on the long side. A square box as large as the frame's
            // width would decode a JPEG at twice the scale.
            const QSize boite(std::max(2 * longueur_, apercu_.width()),
                              std::max(2 * longueur_, apercu_.height()));
            pi::Picture reduite = pi::Picture::fitted(octets, boite);
            pi::Picture apercu = reduite;
            apercu.fit(apercu_);
            travail.Apercu = apercu.toImage();
            if (longueur_ > 0)
                travail.Imagette =
                    Preparer_Imagette(std::move(reduite), pi::readInfo(octets), longueur_);
            if (const auto& regle = copies_[static_cast<size_t>(index)]) {
                travail.Copie = Preparer_Copie(pi::Picture::fromBytes(octets), *regle);
            }
            travail.Valide = true;
        } catch (const std::exception&) {
            // The dialog loads the file itself and reports what it finds.
            travail = Fichier_Prepare{};
        }
        {
            std::lock_guard<std::mutex> garde(verrou_);
            if (index >= pris_) prets_[index] = std::move(travail);
        }
        signal_.notify_all();
    }
}

std::optional<Fichier_Prepare> Preparation_Acquisition::Prendre(int index) {
    if (index < 0 || index >= fichiers_.size()) return std::nullopt;
    std::unique_lock<std::mutex> garde(verrou_);
    // The files before it are given up; the workers may go further ahead.
    if (index > pris_) {
        pris_ = index;
        prets_.erase(prets_.begin(), prets_.lower_bound(index));
        signal_.notify_all();
    }
    while (prets_.find(index) == prets_.end()) {
        if (index < pris_) return std::nullopt;
        signal_.wait_for(garde, std::chrono::milliseconds(5));
        garde.unlock();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        garde.lock();
    }
    Fichier_Prepare travail = std::move(prets_[index]);
    prets_.erase(index);
    pris_ = index + 1;
    signal_.notify_all();
    return travail;
}
