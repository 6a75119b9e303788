#include "documents/preparation_acquisition.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "documents/cession_disque.h"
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
    travaux_ = std::make_unique<Travaux_Paralleles<Fichier_Prepare>>(
        static_cast<int>(fichiers_.size()), [this](int index) { return Preparer(index); });
}

Preparation_Acquisition::~Preparation_Acquisition() = default;

Fichier_Prepare Preparation_Acquisition::Preparer(int index) const {
    Fichier_Prepare travail;
    try {
        const QByteArray octets = Lire_Fichier_Cedant(fichiers_[index]);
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
    return travail;
}

std::optional<Fichier_Prepare> Preparation_Acquisition::Prendre(int index) {
    return travaux_->Prendre(index);
}
