#include "documents/preparation_acquisition.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/imaging/picture.h"

namespace pi = platform::imaging;

Preparation_Acquisition* Preparation_Courante = nullptr;
int Index_Fichier_Courant = -1;

Preparation_Acquisition::Preparation_Acquisition(const QStringList& fichiers, QSize apercu,
                                                 int longueur_imagette)
    : fichiers_(fichiers), apercu_(apercu), longueur_(longueur_imagette) {
    const int coeurs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const int nombre = std::min<int>(coeurs, static_cast<int>(fichiers_.size()));
    avance_ = 2 * nombre;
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
            travail.Apercu = pi::Picture::fitted(octets, apercu_).toImage();
            if (longueur_ > 0) travail.Imagette = Preparer_Imagette(octets, longueur_);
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
