/*
 * Chooses names for stored files and writes copies and thumbnails into the storage folder, which
 * is made at need. Support_A_Copier records the drive kind in Type_Support, and
 * Copier_Convertir_Image reads it later to choose between a plain and a converted copy, so the
 * test has to come first for the same source. A converted copy goes either through a picture
 * control, whose save settings are kept as properties on it, or through bytes prepared by
 * Preparer_Copie and written by Ecrire_Copie; on both paths any reduction comes before the format
 * is chosen by depth. Names are checked against a folder listing, which a Liste_Noms_Commande
 * keeps for a whole command.
 */
#include "documents/stockage_images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/poste.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/etat_acquisition.h"
#include "documents/formats_images.h"
#include "documents/journal_fichiers.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picturebox.h"
#include "platform/system/drives.h"

namespace pi = platform::imaging;
namespace forms = platform::forms;
using platform::system::DriveKind;

// Shared between calls: it still describes the last source tested when Copier_Convertir_Image and
// Choisir_Format_Copie read it, so testing another source in between changes how the first one is
// copied.
int Type_Support = 0;

namespace {

// Counts the base name alone; the dot and the extension are added after the name has been cut.
constexpr int Longueur_Nom_Max = 30;

QDateTime (*Horloge)() = nullptr;

// Paths here are built by plain concatenation, and the listings of a command are keyed by path:
// ending each folder with one "/" keeps "x" and "x/" from being listed twice.
QString Avec_Barre(const QString& dossier) {
    return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}

// The base names that the files of the folder beginning with `debut` take,
// in lower case: each such file's whole name and every part of it before a
// dot, so that a base name is taken by a file of that name with any
// extension. Hidden files and folders do not count; letter case does not
// either, so that a name stays unique when the folder is shared with a system
// that ignores it.
QSet<QString> Lister_Noms(const QString& dossier, const QString& debut) {
    forms::doEvents();
    QSet<QString> noms;
    for (const QString& f : QDir(dossier).entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (!f.startsWith(debut, Qt::CaseInsensitive)) continue;
        const QString nom = f.toLower();
        noms.insert(nom);
        // "Abc.tar.gz" enters as "abc.tar.gz", "abc.tar" and "abc", so neither "ABC" nor "abc.tar"
        // is given afterwards.
        for (qsizetype point = nom.indexOf(QLatin1Char('.')); point >= 0;
             point = nom.indexOf(QLatin1Char('.'), point + 1)) {
            noms.insert(nom.left(point));
        }
    }
    forms::doEvents();
    return noms;
}

// The folders listed once for the command under way, by path, with the
// names given since; none outside such a command.
QHash<QString, QSet<QString>>* Listes_Commande = nullptr;

// The names taken in a folder, for names beginning with `debut`: listed now,
// or once for the whole command under way.
class Noms_Pris {
  public:
    Noms_Pris(const QString& dossier, const QString& debut) {
        if (Listes_Commande == nullptr) {
            propres_ = Lister_Noms(dossier, debut);
            return;
        }
        auto it = Listes_Commande->find(dossier);
        // The whole folder is listed here, with an empty beginning, because later names of the
        // same command may begin differently.
        if (it == Listes_Commande->end())
            it = Listes_Commande->insert(dossier, Lister_Noms(dossier, {}));
        noms_ = &*it;
    }
    bool Pris(const QString& base) const { return noms_->contains(base.toLower()); }
    // A name given: taken for the rest of the command.
    const QString& Donner(const QString& base) {
        // Within a command this reserves the name before its file exists; outside one the set
        // disappears with the object, and only the file on disk keeps the name taken.
        noms_->insert(base.toLower());
        return base;
    }

  private:
    QSet<QString> propres_;
    QSet<QString>* noms_ = &propres_;
};

// In the default rounding mode a half goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
int Arrondi_Pair(double valeur) { return static_cast<int>(std::nearbyint(valeur)); }

QString Stockage() { return Avec_Barre(Dossier_Stockage); }

// The storage folder is made (one level) when it cannot be listed.
void Sonder_Stockage() {
    const QString dossier = Stockage();
    // A folder that exists but cannot be read goes on to mkdir, which fails on an existing name,
    // so it ends in error 76 like a folder that cannot be made.
    if (QFileInfo(dossier).isDir() && QDir(dossier).isReadable()) return;
    QString sans_barre = dossier;
    sans_barre.chop(1);
    if (!QDir().mkdir(sans_barre)) {
        throw platform::Error(76, QStringLiteral("Path not found: ") + sans_barre);
    }
}

void Avertir(int numero) {
    forms::messageBox(Texte_Langue(QStringLiteral("ACQUISI"), numero), forms::Buttons::Ok,
                      forms::Icon::Exclamation);
}

const pi::Picture& Image(const pi::PictureBox& controle) { return controle.picture(); }

// The save format chosen by the picture's depth, when it has one of the four.
void Format_Par_Profondeur(pi::PictureBox& controle) {
    switch (Image(controle).bitsPerPixel()) {
        case 24:
            Definir_Format_Sauvegarde(controle, Double24);
            break;
        case 8:
            Definir_Format_Sauvegarde(controle, Double8);
            break;
        case 4:
            Definir_Format_Sauvegarde(controle, Double4);
            break;
        case 1:
            Definir_Format_Sauvegarde(controle, Double1);
            break;
        // Any other depth keeps the format the control already had, whereas Regle_Copie::Format
        // answers the 24-bit format for it.
        default:
            break;
    }
}

// Writes the control's picture in its save format; false with the kit's
// error recorded on the control when it cannot.
bool Enregistrer(pi::PictureBox& controle, const QString& chemin) {
    try {
        Noter_Fichier_Cree(chemin);
        Image(controle).save(chemin, Format_Sauvegarde(controle), Qualite_Sauvegarde(controle));
        return true;
    } catch (const platform::Error& erreur) {
        // The number is raised to at least 1 so that a kit error numbered 0 is still recorded as
        // an error. The file is then removed, so that a partly written picture does not stay in
        // the folder under a valid name.
        controle.setError(std::max(1, erreur.number()), erreur.text());
        QFile::remove(chemin);
        return false;
    }
}

// A picture reduced for a copy from a CD or a network disk: its width
// divided, the ratio kept. A divisor of 0 is the division it is.
void Reduire(pi::Picture& image, int diviseur) {
    if (diviseur == 1) return;
    // Tested by hand because a division by zero in double gives infinity, which cannot be
    // converted to an int.
    if (diviseur == 0) throw platform::Error(11, QStringLiteral("Division by zero"));
    const QSize taille = Taille_Ajustee(
        image.width(), image.height(), Arrondi_Pair(static_cast<double>(image.width()) / diviseur));
    if (taille.isValid()) image.resize(taille.width(), taille.height());
}

// Writes the file; with `nouveau` only when no file has that name yet (false
// then, nothing written), so that a name taken since it was chosen is never
// written over.
bool Ecrire_Octets(const QString& chemin, const QByteArray& octets, bool nouveau = false) {
    // This early test spares the attempt, but a file can still appear before the open. NewOnly
    // makes the open itself refuse an existing file, and the second test below tells that refusal
    // from a real failure, which throws.
    if (nouveau && QFileInfo::exists(chemin)) return false;
    Noter_Fichier_Cree(chemin);
    QFile fichier(chemin);
    const QIODevice::OpenMode mode =
        nouveau ? QIODevice::WriteOnly | QIODevice::NewOnly : QIODevice::WriteOnly;
    if (!fichier.open(mode)) {
        if (nouveau && QFileInfo::exists(chemin)) return false;
        throw platform::Error(75, fichier.errorString());
    }
    // Written data may still sit in the buffer, so the flush is part of the test: a full disk can
    // show only there. The error text is taken before close, which may clear it, and the
    // incomplete file is removed.
    if (fichier.write(octets) != octets.size() || !fichier.flush()) {
        const QString texte = fichier.errorString();
        fichier.close();
        QFile::remove(chemin);
        throw platform::Error(75, texte);
    }
    return true;
}

}  // namespace

// Kinds 1 and 3 share one reduction and kind 2 has its own; any other kind keeps the divisor 1,
// which leaves the size alone. The quality is the complement of the rate: a TauxJpeg of 20 gives
// 80.
Regle_Copie Regle_Copie::Courante(int type_support) {
    Regle_Copie r;
    if (type_support == 1 || type_support == 3) r.Diviseur = ReductionCd;
    if (type_support == 2) r.Diviseur = ReductionNet;
    r.Format24 = Double24;
    r.Format8 = Double8;
    r.Format4 = Double4;
    r.Format1 = Double1;
    r.Qualite_Jpeg = 100 - TauxJpeg;
    return r;
}

int Regle_Copie::Format(int bits_par_pixel) const {
    switch (bits_par_pixel) {
        case 8:
            return Format8;
        case 4:
            return Format4;
        case 1:
            return Format1;
        // Depths without a format of their own, such as 32 bits, are saved as 24-bit pictures are.
        default:
            return Format24;
    }
}

// Reads no setting itself: everything comes from `regle`, filled beforehand. The depth is read
// after the reduction, as in Choisir_Format_Copie, so that a resize that changed it would count.
Copie_Preparee Preparer_Copie(pi::Picture image, const Regle_Copie& regle) {
    Reduire(image, regle.Diviseur);
    Copie_Preparee copie;
    copie.Format = regle.Format(image.bitsPerPixel());
    copie.Octets =
        image.encode(copie.Format, copie.Format == pi::format::Jpeg ? regle.Qualite_Jpeg : 75);
    return copie;
}

QString Ecrire_Copie(const QString& source, const Copie_Preparee& copie) {
    try {
        Sonder_Stockage();
        // Nom_Nettoye compares base names without their extension, so a source "a.png" stored
        // after "a.jpg" gets a "D" name even though the two files would not clash.
        const QString chemin = Stockage() + Nom_Nettoye(Stockage(), Partie_Chemin(source, 2)) +
                               QLatin1Char('.') + Nom_Format(copie.Format);
        Ecrire_Octets(chemin, copie.Octets);
        return chemin;
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        Avertir(22);
        return {};
    }
}

// Packs the fields in mixed radix, month first and seconds last. January 1 at midnight: 1 * 31 + 1
// = 32, then 32 * 12 + 12 = 396, times 3600 is 1425600, written 15C0C0. The year and the half of
// the day are left out, so the same code comes back twelve hours later and each year, which is why
// Nom_Unique still checks the folder.
QString Code_Horodatage(const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    int heure = t.hour() % 12;
    // Noon and midnight count as 12, so the hour runs from 1 to 12 and two different hours still
    // give different codes.
    if (heure == 0) heure = 12;
    const qint64 code =
        (((static_cast<qint64>(d.month()) * 31 + d.day()) * 12 + heure) * 60 + t.minute()) * 60 +
        t.second();
    return QStringLiteral("%1").arg(code, 5, 16, QLatin1Char('0')).toUpper();
}

QString Code_Horodatage() {
    return Code_Horodatage(Horloge != nullptr ? Horloge() : QDateTime::currentDateTime());
}

void Remplacer_Horloge(QDateTime (*horloge)()) { Horloge = horloge; }

// With "D15C0C0" taken, "D15C0C00" is tried, then "D15C0C01" and so on until a name is free. The
// name is only chosen here, not created: outside a command two calls in a row can answer the same
// one unless a file is written in between.
QString Nom_Unique(const QString& dossier, const QString& prefixe) {
    const QString d = Avec_Barre(dossier);
    QString base = prefixe + Code_Horodatage();
    // The folder is listed once for every candidate; each candidate begins
    // with the base's first 20 characters (a counter has at most 10 digits).
    Noms_Pris pris(d, base.left(Longueur_Nom_Max - 10));
    if (!pris.Pris(base)) return pris.Donner(base);
    for (int compteur = 0;; ++compteur) {
        const QString texte = QString::number(compteur);
        // Cuts the base, not the counter: a base of 30 characters keeps 29 before "0" to "9" and
        // 28 from "10" on. The cut stays for later rounds, which is harmless since the counter
        // only grows longer.
        if (base.size() > Longueur_Nom_Max - texte.size())
            base.truncate(Longueur_Nom_Max - texte.size());
        const QString candidat = base + texte;
        if (!pris.Pris(candidat)) return pris.Donner(candidat);
    }
}

// Only the outermost object makes the shared listings, and premiere_ marks it as their owner.
// Inner ones must end before it does, which local variables ensure. The pointer has no lock, hence
// the single thread.
Liste_Noms_Commande::Liste_Noms_Commande() {
    if (Listes_Commande == nullptr) {
        Listes_Commande = new QHash<QString, QSet<QString>>();
        premiere_ = true;
    }
}

Liste_Noms_Commande::~Liste_Noms_Commande() {
    if (!premiere_) return;
    delete Listes_Commande;
    Listes_Commande = nullptr;
}

// "Photo-12 (b)" becomes "Photo12b". Accented letters are dropped, not replaced, so a name in
// another script may leave nothing. Within a command each call reserves its answer: call it once
// for each file stored, as a second call with the same name gets a "D" name.
QString Nom_Nettoye(const QString& dossier, const QString& nom) {
    const QString d = Avec_Barre(dossier);
    QString propre;
    for (const QChar c : nom) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) propre += c;
    }
    if (propre.isEmpty()) return Nom_Unique(d, QStringLiteral("D"));
    propre.truncate(Longueur_Nom_Max);
    Noms_Pris pris(d, propre);
    if (pris.Pris(propre)) return Nom_Unique(d, QStringLiteral("D"));
    return pris.Donner(propre);
}

QString Nom_Fichier_Cible(const QString& dossier, const QString& fichier) {
    return Nom_Nettoye(dossier, Partie_Chemin(fichier, 2)) + QLatin1Char('.') +
           Partie_Chemin(fichier, 3).toUpper();
}

bool Support_A_Copier(const QString& source) {
    return Support_A_Copier(source, platform::system::driveOf(source).kind);
}

// Type_Support is set before the early answers, so that the copy that follows finds it whatever
// the reason for copying. An acquisition mode other than 0 always copies; a name ending in "PCD"
// follows CD_Photo_double alone, even on a fixed disk; the remaining sources follow the setting of
// their drive.
bool Support_A_Copier(const QString& source, DriveKind lecteur) {
    bool copier = false;
    switch (lecteur) {
        case DriveKind::Removable:
            Type_Support = 3;
            copier = Doubles_disques_amovibles;
            break;
        case DriveKind::Fixed:
            Type_Support = 0;
            break;
        case DriveKind::Network:
            Type_Support = 2;
            copier = Doubles_disques_reseau;
            break;
        case DriveKind::CdRom:
            Type_Support = 1;
            copier = Doubles_disques_amovibles;
            break;
        default:
            break;
    }
    if (Mode_Acquisition != 0) return true;
    if (source.right(3).toUpper() == QLatin1String("PCD")) return CD_Photo_double >= 0;
    return copier;
}

QString Copier_Image(const QString& source) {
    try {
        Sonder_Stockage();
        const QString cible =
            Stockage() + Nom_Fichier_Cible(Stockage(), QFileInfo(source).fileName());
        QFile fichier(source);
        Noter_Fichier_Cree(cible);
        // QFile::copy does not replace an existing target but fails, which ends in number 75; 53
        // is kept for a source that is no longer there.
        if (!fichier.copy(cible)) {
            const int numero = !QFileInfo::exists(source) ? 53 : 75;
            throw platform::Error(numero, fichier.errorString());
        }
        return cible;
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        Avertir(24);
        return {};
    }
}

QString Copier_Convertir_Image(pi::PictureBox& controle, const QString& source) {
    try {
        Sonder_Stockage();
        // Copier_Image handles its own errors, so a failure on this path shows ACQUISI 24 and not
        // 22.
        if (Mode_Acquisition == 0 && Type_Support == 0) return Copier_Image(source);
        // Without extension at this point: Choisir_Format_Copie appends it once the format is
        // known, so it must run before Enregistrer.
        QString chemin = Stockage() + Nom_Nettoye(Stockage(), Partie_Chemin(source, 2));
        Choisir_Format_Copie(controle, chemin, source);
        if (!Enregistrer(controle, chemin)) {
            Message_Erreur_Image(controle);
            return {};
        }
        return chemin;
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        Avertir(22);
        return {};
    }
}

void Choisir_Format_Copie(pi::PictureBox& controle, QString& chemin, const QString& source) {
    if (Mode_Acquisition != 0) {
        if (Mode_Acquisition == 2 && TWAINMultiPages) {
            Definir_Format_Sauvegarde(controle, pi::format::Png);
        } else {
            Format_Par_Profondeur(controle);
        }
    } else {
        // The page is read again before the depth is looked at, since the format must suit the
        // picture that is really saved. Without a source the loaded picture is used as it is. No
        // reduction applies to this format.
        if (Image(controle).format().toUpper() == QLatin1String("PCD")) {
            if (!source.isEmpty() && !controle.loadFile(source, CD_Photo_double)) {
                throw platform::Error(controle.errorCount(), controle.errorText());
            }
        } else {
            const int diviseur = Regle_Copie::Courante(Type_Support).Diviseur;
            // Tested outside Sans_Erreur so that a zero divisor reaches the caller and stops the
            // copy.
            if (diviseur == 0) throw platform::Error(11, QStringLiteral("Division by zero"));
            if (diviseur != 1) {
                Sans_Erreur([&] {
                    controle.modify([&](pi::Picture& image) { Reduire(image, diviseur); });
                });
            }
        }
        Format_Par_Profondeur(controle);
    }
    chemin += QLatin1Char('.') + Nom_Format(Format_Sauvegarde(controle));
    if (Format_Sauvegarde(controle) == pi::format::Jpeg) {
        Definir_Qualite_Sauvegarde(controle, 100 - TauxJpeg);
    }
}

QString Creer_Imagette(pi::PictureBox& controle) {
    if (FormatImagette == -1) return {};
    try {
        Sonder_Stockage();
        // Taken before the picture is shrunk, as Encoder_Imagette needs the depth of the whole
        // picture; Extension_Imagette must also run before the resize for the same reason.
        const int profondeur = Image(controle).bitsPerPixel();
        // The control keeps the save settings of its thumbnail.
        QString extension;
        Extension_Imagette(controle, extension);
        Ajuster_Taille_Image(controle, Taille_Imagette(FormatImagette));
        // Two ways of failing: the folder check above goes to the outer handler and shows a
        // message, while an encoding or writing error is only recorded on the control, for the
        // caller to look at.
        try {
            return Ecrire_Imagette(Encoder_Imagette(Image(controle), profondeur));
        } catch (const platform::Error& erreur) {
            // Recorded on the control, as a failed save is.
            controle.setError(std::max(1, erreur.number()), erreur.text());
            return {};
        }
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        Avertir(22);
        return {};
    }
}

// The choice must stay the same as in Extension_Imagette, which leaves on the control the settings
// of the thumbnail written here.
Imagette_Preparee Encoder_Imagette(const pi::Picture& reduite, int profondeur) {
    Imagette_Preparee imagette;
    if (profondeur == 24) {
        imagette.Extension = QStringLiteral(".JPG");
        imagette.Octets = reduite.encode(pi::format::Jpeg, 95);
    } else {
        imagette.Extension = QStringLiteral(".PNG");
        imagette.Octets = reduite.encode(pi::format::Png, 75);
    }
    return imagette;
}

Imagette_Preparee Preparer_Imagette(const QByteArray& octets, int longueur) {
    // Decoded already scaled down, then brought to the exact size a
    // thumbnail of the whole picture gets.
    return Preparer_Imagette(pi::Picture::thumbnail(octets, 2 * longueur), pi::readInfo(octets),
                             longueur);
}

Imagette_Preparee Preparer_Imagette(pi::Picture reduite, const pi::Info& info, int longueur) {
    // Computed from the whole picture's sides and not from those of `reduite`, already rounded
    // once: 3000 by 2000 at length 100 gives 100 by 67.
    const QSize taille = Taille_Ajustee(info.width, info.height, longueur);
    if (taille.isValid()) reduite.resize(taille.width(), taille.height());
    return Encoder_Imagette(reduite, info.bitsPerPixel);
}

QString Ecrire_Imagette(const Imagette_Preparee& imagette) {
    Sonder_Stockage();
    // The same name is not tried for ever: within a command Donner has already recorded it, and
    // outside one the next pass lists the folder again and finds the file. Any other failure
    // throws and ends the loop.
    for (;;) {
        const QString nom = Nom_Unique(Stockage(), QStringLiteral("I"));
        const QString chemin = Stockage() + nom + imagette.Extension;
        // A file of that name made since the folder was listed: the name
        // stays taken and the next one is tried.
        if (Ecrire_Octets(chemin, imagette.Octets, true)) return chemin;
    }
}

bool Verifier_Stockage_Imagette() {
    try {
        Sonder_Stockage();
        return true;
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        Avertir(22);
        return false;
    }
}

QString Stocker_Imagette(const Imagette_Preparee& imagette) {
    if (!Verifier_Stockage_Imagette()) return {};
    try {
        return Ecrire_Imagette(imagette);
    } catch (const platform::Error&) {
        return {};
    }
}

// The longer side gets `longueur` and the other follows the ratio: 600 by 800 at 120 gives 90 by
// 120, and 800 by 100 at 100 gives 12.5, rounded to 12. A square takes the second branch and gets
// both sides equal. A side of zero or less answers an invalid size, which callers test before
// resizing.
QSize Taille_Ajustee(int largeur, int hauteur, int longueur) {
    if (largeur <= 0 || hauteur <= 0) return {};
    int nouvelle_largeur = longueur;
    int nouvelle_hauteur = longueur;
    // Single precision, as the stored thumbnails have always been sized.
    if (largeur > hauteur) {
        nouvelle_hauteur =
            Arrondi_Pair(static_cast<float>(longueur) *
                         (static_cast<float>(hauteur) / static_cast<float>(largeur)));
    } else {
        nouvelle_largeur =
            Arrondi_Pair(static_cast<float>(longueur) *
                         (static_cast<float>(largeur) / static_cast<float>(hauteur)));
    }
    return {nouvelle_largeur, nouvelle_hauteur};
}

void Extension_Imagette(pi::PictureBox& controle, QString& chemin) {
    if (Image(controle).bitsPerPixel() == 24) {
        Definir_Format_Sauvegarde(controle, pi::format::Jpeg);
        Definir_Qualite_Sauvegarde(controle, 95);
        chemin += QStringLiteral(".JPG");
    } else {
        Definir_Format_Sauvegarde(controle, pi::format::Png);
        chemin += QStringLiteral(".PNG");
    }
}

void Ajuster_Taille_Image(pi::PictureBox& controle, int longueur) {
    Sans_Erreur([&] {
        const QSize taille =
            Taille_Ajustee(Image(controle).width(), Image(controle).height(), longueur);
        if (!taille.isValid()) return;
        controle.modify([&](pi::Picture& image) { image.resize(taille.width(), taille.height()); });
    });
}

bool Espace_Suffisant(qint64 octets_libres) { return octets_libres > 999999; }

bool Verifier_Espace_Disque() {
    if (Espace_Suffisant(Espace_Libre(Stockage()))) return true;
    Avertir(23);
    return false;
}

QString Chemin_Document(const QString& chemin) {
    if (chemin.isEmpty() || QDir::isAbsolutePath(chemin)) return chemin;
    return platform::folders::join(platform::folders::programDir(), chemin);
}

// Opening the file is the real test, as a file may exist without being readable. Folders are ruled
// out before that.
bool FichierExiste(const QString& stocke) {
    const QString chemin = Chemin_Document(stocke);
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile()) return false;
    QFile fichier(chemin);
    const bool ouvert = fichier.open(QIODevice::ReadOnly);
    fichier.close();
    return ouvert;
}

// The property belongs to the control, not to the picture, so a value set for one picture stays
// for the next until it is set again.
int Format_Sauvegarde(const pi::PictureBox& controle) {
    return controle.property("SaveFormat").toInt();
}

void Definir_Format_Sauvegarde(pi::PictureBox& controle, int code) {
    controle.setProperty("SaveFormat", code);
}

int Qualite_Sauvegarde(const pi::PictureBox& controle) {
    const QVariant q = controle.property("SaveQuality");
    // The validity test tells a quality never set, which gives 75, from one set to 0, as a
    // TauxJpeg of 100 does.
    return q.isValid() ? q.toInt() : 75;
}

void Definir_Qualite_Sauvegarde(pi::PictureBox& controle, int qualite) {
    controle.setProperty("SaveQuality", qualite);
}
