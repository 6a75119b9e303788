/*
 * Works out the label text kept with a new document, either from its type number or from the
 * medium it lies on. The tests run from cheap to costly: type, empty path, kind of drive, and only
 * then is the picture's header read, so a file on another kind of drive is never opened here.
 */
#include "documents/libelle_document.h"

#include <QDir>

#include "core/erreur.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"
#include "platform/system/drives.h"

namespace pi = platform::imaging;
using platform::system::DriveKind;

namespace {

// A Photo CD carries its pictures in "Photo_cd/images" at its root; the
// medium's own letter case is not known in advance.
bool Dossier_PhotoCD(const QString& racine) {
    QDir dossier(racine);
    for (const char* niveau : {"photo_cd", "images"}) {
        const QStringList trouves = dossier.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        auto it = std::find_if(trouves.begin(), trouves.end(), [&](const QString& n) {
            return n.compare(QLatin1String(niveau), Qt::CaseInsensitive) == 0;
        });
        if (it == trouves.end()) return false;
        // Goes down under the name as the medium spells it, so the next round lists the inside of
        // that folder.
        dossier.cd(*it);
    }
    return true;
}

}  // namespace

QString Libelle_Document(const QString& chemin, int type) {
    if (type >= 0) return QLatin1Char('~') + QString::number(type);
    if (chemin.isEmpty()) return {};
    const platform::system::Drive lecteur = platform::system::driveOf(chemin);
    if (lecteur.kind != DriveKind::Removable && lecteur.kind != DriveKind::CdRom) return {};
    pi::Info info;
    try {
        info = pi::readFileInfo(chemin);
    } catch (const platform::Error& erreur) {
        // This control is never shown; it only carries the error to the message function, with a
        // number of at least 1.
        pi::PictureBox controle;
        controle.setError(std::max(1, erreur.number()), erreur.text());
        Message_Erreur_Image(controle);
        return {};
    }
    const bool photo_cd =
        info.format.toUpper() == QLatin1String("PCD") && Dossier_PhotoCD(lecteur.root);
    QString label = lecteur.label;
    // A name in 8.3 form becomes 11 characters: "ABCDEFGH.IJK" gives "ABCDEFGHIJK".
    if (label.size() >= 9 && label.at(8) == QLatin1Char('.')) label.remove(8, 1);
    label.truncate(11);
    if (label.isEmpty()) label = QStringLiteral("?");
    // Added after the cut to 11, so the whole label can reach 17 characters.
    if (photo_cd) label += QStringLiteral(";kodak");
    return label;
}
