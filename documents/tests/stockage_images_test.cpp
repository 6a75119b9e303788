/*
 * Checks how files are named in the storage folder, when a source is copied there, in which
 * format, size and quality a copy is saved, and how thumbnails are made. Most tests use a fixture
 * that stops the clock, so that generated names are known in advance, and that fakes the drive
 * kind of every path. The functions share globals: Support_A_Copier leaves the kind of support in
 * Type_Support, and the choice of format and size depends on it. The tests therefore ask about the
 * source before they convert it, or set Type_Support themselves.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "documents/stockage_images.h"
#include "testsupport/testsupport.h"

TEST(FichierExiste, OnlyAFileThatOpensForReading) {
    testsupport::TempFolders folders;
    const QString fichier = folders.path(QStringLiteral("a.jpg"));
    {
        // The inner block closes the file, so the byte is on disk before the checks read it.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    EXPECT_TRUE(FichierExiste(fichier));
    EXPECT_FALSE(FichierExiste(QString()));
    // A folder exists but is not a file, so existing is not enough for a true answer.
    EXPECT_FALSE(FichierExiste(folders.root()));
    EXPECT_FALSE(FichierExiste(folders.path(QStringLiteral("absent.jpg"))));
    // Takes the read permission away while the file stays in place.
    QFile::setPermissions(fichier, QFileDevice::WriteOwner);
    QFile lecture(fichier);
    const bool lisible = lecture.open(QIODevice::ReadOnly);  // the superuser reads anything
    // The expected value is measured by opening the file, since the permissions do not bind every
    // user.
    EXPECT_EQ(FichierExiste(fichier), lisible);
}

#include <QDir>

#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/etat_acquisition.h"
#include "documents/formats_images.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picturebox.h"
#include "platform/system/drives.h"
#include "testsupport/scripteddialogs.h"

namespace pi = platform::imaging;
namespace ps = platform::system;
using testsupport::ScriptedDialogs;

namespace {

// The moment behind the 84A9E5 in the expected names. It is a plain function because the clock is
// replaced through a function pointer.
QDateTime Quinze_Juin() { return QDateTime(QDate(2026, 6, 15), QTime(15, 4, 5)); }

// A storage folder in the test's folders, a fixed clock, default settings,
// and the drive kind of every path chosen by the test.
class Stockage : public testsupport::FolderTest {
  protected:
    // The defaults come first and the test's own values after them; the other way round the reset
    // could undo Dossier_Stockage. The folder path ends with a slash, and the helpers append file
    // names to it directly.
    void SetUp() override {
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        Mode_Acquisition = 0;
        Type_Support = 0;
        stockage = folders.path(QStringLiteral("stock/"));
        QDir().mkpath(stockage);
        Dossier_Stockage = stockage;
        Remplacer_Horloge(&Quinze_Juin);
        Lecteur(ps::DriveKind::Fixed);
    }
    // Clock, drive probe and settings belong to the whole process and would carry over into the
    // next test. A null clock and an empty probe take the replacements away.
    void TearDown() override {
        Remplacer_Horloge(nullptr);
        ps::setDriveProbe({});
        Reinitialiser_Session();
        Reinitialiser_Parametres();
        Mode_Acquisition = 0;
    }
    // Gives the same drive kind for whatever path is asked about, until the next call. The values
    // are captured by copy because the probe outlives this call.
    static void Lecteur(ps::DriveKind kind, const QString& label = {}) {
        ps::setDriveProbe([=](const QString&) {
            return ps::Drive{kind, QStringLiteral("/"), label};
        });
    }
    void Fichier(const QString& nom, const QByteArray& contenu = "x") const {
        QFile f(stockage + nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    // Writes PNG data whatever extension the name has, and puts it beside the storage folder, not
    // in it, so that Stockes does not count the source.
    QString Photo(const QString& nom, int largeur, int hauteur, int bits) const {
        const QString chemin = folders.path(nom);
        pi::Picture::blank(largeur, hauteur, bits, qRgb(200, 40, 40)).save(chemin, pi::format::Png);
        return chemin;
    }
    QStringList Stockes() const { return QDir(stockage).entryList(QDir::Files, QDir::Name); }

    QString stockage;
};

}  // namespace

// The expected values fit ((month * 31 + day) * 12 + hour) * 3600 + minute * 60 + second, with an
// hour from 1 to 12. For 15 June at 15:04:05 that is 201 * 43200 + 3 * 3600 + 4 * 60 + 5 =
// 8694245, or 84A9E5 in hexadecimal. Year and half of the day are lost, so two moments can share a
// code, and a name built on it still has to be checked against the folder.
TEST(CodeHorodatage, MonthDayTwelveHourClockMinuteSecondInHexadecimal) {
    const std::vector<std::pair<QDateTime, const char*>> cas = {
        {QDateTime(QDate(2026, 6, 15), QTime(15, 4, 5)), "84A9E5"},
        {QDateTime(QDate(1999, 6, 15), QTime(3, 4, 5)), "84A9E5"},  // morning, another year
        {QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0)), "15C0C0"},   // midnight counts as 12
        {QDateTime(QDate(2026, 12, 31), QTime(12, 59, 59)), "10A5D0F"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), "10A4EFF"},
    };
    for (const auto& [moment, code] : cas) {
        EXPECT_EQ(Code_Horodatage(moment), QString::fromLatin1(code)) << code;
    }
}

TEST_F(Stockage, UniqueNamesTakeACounterAndStayWithinThirtyCharacters) {
    EXPECT_EQ(Nom_Unique(stockage, QStringLiteral("I")), QStringLiteral("I84A9E5"));
    Fichier(QStringLiteral("i84a9e5.PNG"));  // any extension, any letter case
    EXPECT_EQ(Nom_Unique(stockage, QStringLiteral("I")), QStringLiteral("I84A9E50"));
    Fichier(QStringLiteral("I84A9E50.JPG"));
    // The folder is given here without its final slash; both spellings have to find the same
    // files.
    EXPECT_EQ(Nom_Unique(stockage.chopped(1), QStringLiteral("I")), QStringLiteral("I84A9E51"));
    // A folder or a longer name does not take the name.
    QDir().mkpath(stockage + QStringLiteral("I84A9E51"));
    Fichier(QStringLiteral("I84A9E51x.JPG"));
    // Still free: only a file whose name without extension is exactly the same takes it.
    EXPECT_EQ(Nom_Unique(stockage, QStringLiteral("I")), QStringLiteral("I84A9E51"));

    const QString prefixe(24, QLatin1Char('P'));  // 24 + 6 = 30 characters
    const QString base = prefixe + QStringLiteral("84A9E5");
    Fichier(base + QStringLiteral(".JPG"));
    // A digit added to the 30 characters would make 31, so the counter takes the place of the last
    // character.
    EXPECT_EQ(Nom_Unique(stockage, prefixe), base.left(29) + QStringLiteral("0"));
    // Takes all ten names with a one-digit counter; the one for 5 is base itself, which is already
    // there. The next counter, 10, needs two places, so only 28 characters of the base are kept.
    for (int i = 0; i < 10; ++i)
        Fichier(base.left(29) + QString::number(i) + QStringLiteral(".JPG"));
    EXPECT_EQ(Nom_Unique(stockage, prefixe), base.left(28) + QStringLiteral("10"));
}

// A command storing many files lists the folder once: the names it gives
// stay taken for the rest of it, and a file another program makes since is
// never written over.
TEST_F(Stockage, OneListingForACommandNeverGivesANameTaken) {
    Fichier(QStringLiteral("I84A9E5.PNG"));
    // Gives an empty array when the file does not open, so a missing file shows up as a failed
    // comparison.
    const auto lire = [this](const QString& nom) {
        QFile f(stockage + nom);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        // The listing lasts as long as this object, so the block around it stands for one command.
        Liste_Noms_Commande commande;
        EXPECT_EQ(Nom_Unique(stockage, QStringLiteral("I")), QStringLiteral("I84A9E50"));
        // Given, though no file has that name yet.
        EXPECT_EQ(Nom_Unique(stockage.chopped(1), QStringLiteral("I")), QStringLiteral("I84A9E51"));
        // Made by another program after the listing, under the next name.
        Fichier(QStringLiteral("I84A9E52.JPG"), "autre");
        // Counters 0 and 1 were given above. The listing does not know I84A9E52, so only a look at
        // the disk can show that it is taken, and the thumbnail goes to 53.
        EXPECT_EQ(Ecrire_Imagette({QByteArray("imagette"), QStringLiteral(".JPG")}),
                  stockage + QStringLiteral("I84A9E53.JPG"));
        EXPECT_EQ(lire(QStringLiteral("I84A9E52.JPG")), QByteArray("autre"));
        EXPECT_EQ(lire(QStringLiteral("I84A9E53.JPG")), QByteArray("imagette"));
        {
            // A command inside another shares its listing.
            Liste_Noms_Commande interieure;
            EXPECT_EQ(Nom_Unique(stockage, QStringLiteral("I")), QStringLiteral("I84A9E54"));
        }
        // The end of the inner object must not drop the shared listing: 54, given inside it, stays
        // taken.
        EXPECT_EQ(Nom_Unique(stockage, QStringLiteral("I")), QStringLiteral("I84A9E55"));
        EXPECT_EQ(Nom_Nettoye(stockage, QStringLiteral("vue")), QStringLiteral("vue"));
        // The first call gave vue away, so the second gets a name made of D and the time code.
        EXPECT_EQ(Nom_Nettoye(stockage, QStringLiteral("vue")), QStringLiteral("D84A9E5"));
    }
    // Outside a command the folder is listed for each name: only its files count.
    EXPECT_EQ(Nom_Unique(stockage, QStringLiteral("I")), QStringLiteral("I84A9E50"));
}

// Accented letters, spaces and underscores are dropped, the rest of the name becomes small and the
// extension capital. The cut to 30 comes after the cleaning: the name of 35 characters loses six
// spaces and its 29 letters all stay. A name left empty, or taken already, is replaced by D and
// the time code. A file without extension keeps a final dot.
TEST_F(Stockage, PlainCopyNamesAreCleanedAndNeverTakeAnotherFilesName) {
    Fichier(QStringLiteral("photo.JPG"));
    const std::vector<std::pair<const char*, const char*>> cas = {
        {"/cd/Été 2024.doc", "t2024.DOC"},
        {"/cd/___.doc", "D84A9E5.DOC"},
        {"/cd/photo.jpg", "D84A9E5.JPG"},  // photo.JPG is there already
        {"/cd/lisezmoi", "lisezmoi."},
        {"/cd/Un nom de plus de trente caracteres.tif", "unnomdeplusdetrentecaracteres.TIF"},
        {"/cd/abcdefghijklmnopqrstuvwxyz0123456789.png", "abcdefghijklmnopqrstuvwxyz0123.PNG"},
    };
    for (const auto& [fichier, nom] : cas) {
        EXPECT_EQ(Nom_Fichier_Cible(stockage, QString::fromUtf8(fichier)), QString::fromUtf8(nom))
            << fichier;
    }
}

TEST_F(Stockage, CopyDecisionByDriveKindSettingsAndMode) {
    struct Cas {
        ps::DriveKind kind;
        bool amovibles;
        bool reseau;
        int mode;
        const char* source;
        // Value for CD_Photo_double, which decides for .pcd files: in these cases 0 and 3 copy
        // them and -1 does not.
        int cd_photo;
        bool copier;
        int type_support;  // -1: left as it was (7)
    };
    using K = ps::DriveKind;
    // Removable disks and CDs follow the first setting, network drives the second. The two
    // settings are opposite in those cases, so reading the wrong one would give the wrong answer.
    // The support is recorded even when nothing is copied: 0 fixed, 1 CD, 2 network, 3 removable.
    const std::vector<Cas> cas = {
        {K::Fixed, true, true, 0, "/p/a.jpg", 3, false, 0},
        {K::Removable, true, false, 0, "/p/a.jpg", 3, true, 3},
        {K::Removable, false, true, 0, "/p/a.jpg", 3, false, 3},
        {K::CdRom, true, false, 0, "/p/a.jpg", 3, true, 1},
        {K::CdRom, false, true, 0, "/p/a.jpg", 3, false, 1},
        {K::Network, false, true, 0, "/p/a.jpg", 3, true, 2},
        {K::Network, true, false, 0, "/p/a.jpg", 3, false, 2},
        {K::RamDisk, true, true, 0, "/p/a.jpg", 3, false, -1},
        {K::Unknown, true, true, 0, "//srv/a.jpg", 3, false, -1},
        {K::Fixed, false, false, 1, "", 3, true, 0},     // clipboard: always stored
        {K::Unknown, false, false, 2, "", 3, true, -1},  // scanner
        {K::Fixed, false, false, 0, "/p/img.pcd", 3, true, 0},
        {K::Fixed, true, true, 0, "/p/IMG.PCD", -1, false, 0},
        {K::CdRom, false, false, 0, "/p/img.pcd", 0, true, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.source);
        Lecteur(c.kind);
        Doubles_disques_amovibles = c.amovibles;
        Doubles_disques_reseau = c.reseau;
        Mode_Acquisition = c.mode;
        CD_Photo_double = c.cd_photo;
        // A value that no drive kind sets, so that a Type_Support left untouched can be told from
        // one written.
        Type_Support = 7;
        EXPECT_EQ(Support_A_Copier(QString::fromLatin1(c.source)), c.copier);
        EXPECT_EQ(Type_Support, c.type_support == -1 ? 7 : c.type_support);
    }
}

TEST_F(Stockage, SaveFormatOfAConvertedCopyFollowsTheDepth) {
    // A different format for each depth, so a mix-up of two settings shows in the extension.
    Double24 = pi::format::Jpeg;
    Double8 = pi::format::Gif;
    Double4 = pi::format::Bmp;
    Double1 = pi::format::Tiff;
    TauxJpeg = 20;
    struct Cas {
        int bits;
        int mode;
        bool twain_png;
        const char* extension;
        int qualite;
    };
    // JPEG quality is 100 less TauxJpeg, here 80, and the other formats give 75. The flag turns
    // the copy into PNG in mode 2 only; in mode 1 the setting for the depth still counts.
    const std::vector<Cas> cas = {
        {24, 0, false, ".JPG", 80}, {8, 0, false, ".GIF", 75},  {4, 0, false, ".BMP", 75},
        {1, 0, false, ".TIF", 75},  {24, 1, false, ".JPG", 80}, {8, 2, false, ".GIF", 75},
        {24, 2, true, ".PNG", 75},  {24, 1, true, ".JPG", 80},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, mode " << c.mode);
        Mode_Acquisition = c.mode;
        TWAINMultiPages = c.twain_png;
        pi::PictureBox controle;
        controle.setPicture(pi::Picture::blank(30, 20, c.bits, qRgb(1, 2, 3)));
        QString chemin = QStringLiteral("/s/base");
        Choisir_Format_Copie(controle, chemin);
        EXPECT_EQ(chemin, QStringLiteral("/s/base") + QLatin1String(c.extension));
        // Asked after the format was chosen, because the answer depends on it: the same 24-bit
        // picture gives 80 as JPEG and 75 as PNG.
        EXPECT_EQ(Qualite_Sauvegarde(controle), c.qualite);
    }
    // Any other depth keeps the control's format; an unnamed code ends the path with a dot.
    pi::PictureBox controle;
    controle.setPicture(pi::Picture::blank(30, 20, 24, qRgb(1, 2, 3)));
    Double24 = 99;
    QString chemin = QStringLiteral("/s/base");
    Choisir_Format_Copie(controle, chemin);
    EXPECT_EQ(chemin, QStringLiteral("/s/base."));
}

// The width is divided by the setting and the result becomes the longer side, with the proportions
// kept. For 1000 x 1500 and a divisor of 2, 1000 / 2 = 500 goes to the height and the width
// becomes 1000 * 500 / 1500 = 333, so an upright picture shrinks by more than the divisor. Support
// 0 leaves the size alone.
TEST_F(Stockage, ReductionIsTheWidthDividedGivenToTheLongerSide) {
    struct Cas {
        int support;
        int largeur, hauteur;
        QSize attendu;
    };
    ReductionCd = 2;
    ReductionNet = 4;
    const std::vector<Cas> cas = {
        {1, 1000, 600, {500, 300}},
        {3, 1000, 1500, {333, 500}},
        {2, 1000, 600, {250, 150}},
        {0, 1000, 600, {1000, 600}},
    };
    for (const Cas& c : cas) {
        Type_Support = c.support;
        pi::PictureBox controle;
        controle.setPicture(pi::Picture::blank(c.largeur, c.hauteur, 24, qRgb(1, 2, 3)));
        QString chemin = QStringLiteral("/s/b");
        Choisir_Format_Copie(controle, chemin);
        // The picture in the control is itself resized, not only the file saved from it later.
        EXPECT_EQ(controle.picture().size(), c.attendu) << c.support;
    }
}

TEST_F(Stockage, StoredCopyIsPlainFromAFixedDiskAndConvertedFromACd) {
    Double24 = pi::format::Jpeg;
    const QString source = Photo(QStringLiteral("Été 2024.tif"), 60, 40, 24);
    pi::PictureBox controle;
    ASSERT_TRUE(controle.loadFile(source));

    ASSERT_TRUE(Support_A_Copier(source) == false);  // fixed disk
    const QString plain = Copier_Convertir_Image(controle, source);
    EXPECT_EQ(plain, stockage + QStringLiteral("t2024.TIF"));
    QFile a(source), b(plain);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal bytes show a plain copy: the source holds PNG data under a .tif name, which a
    // conversion would have rewritten.
    EXPECT_EQ(a.readAll(), b.readAll());

    Lecteur(ps::DriveKind::CdRom);
    // Called for its effect on Type_Support; without it the support would still be the fixed disk.
    Support_A_Copier(source);
    const QString converti = Copier_Convertir_Image(controle, source);
    EXPECT_EQ(converti, stockage + QStringLiteral("D84A9E5.JPG"));  // t2024 is taken now
    // Read from the content of the file, so the extension alone cannot satisfy it.
    EXPECT_EQ(pi::readFileInfo(converti).format, QStringLiteral("JPEG"));
}

TEST_F(Stockage, FailedCopiesAreReportedAndGiveNoPath) {
    ScriptedDialogs dialogues;
    const QString source = Photo(QStringLiteral("a.png"), 20, 10, 24);
    // A storage folder that cannot be made: its parent is a file.
    Fichier(QStringLiteral("fichier"));
    Dossier_Stockage = stockage + QStringLiteral("fichier/sous/");
    // Each failed copy brings two messages: one whose text is not checked here, then text 24. Both
    // have to be queued before the call.
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok);
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                            Texte_Langue(QStringLiteral("ACQUISI"), 24));
    EXPECT_EQ(Copier_Image(source), QString());

    Dossier_Stockage = stockage;
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok);
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                            Texte_Langue(QStringLiteral("ACQUISI"), 24));
    EXPECT_EQ(Copier_Image(folders.path(QStringLiteral("absente.jpg"))), QString());

    // A format the kit cannot write: the kit's own text, no file left behind.
    Lecteur(ps::DriveKind::CdRom);
    // Records the CD, so that the next call converts the picture and meets the format it cannot
    // write.
    Support_A_Copier(source);
    Double24 = 18;  // IFF
    pi::PictureBox controle;
    ASSERT_TRUE(controle.loadFile(source));
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok);
    EXPECT_EQ(Copier_Convertir_Image(controle, source), QString());
    EXPECT_EQ(dialogues.messages().back().icon, platform::forms::Icon::Information);
    // Only the obstacle made above remains; a failed save leaves no partial file.
    EXPECT_EQ(Stockes(), QStringList{QStringLiteral("fichier")});
}

TEST_F(Stockage, ThumbnailsHaveTheSizeOfTheSettingInJpegOrPng) {
    struct Cas {
        int format;
        int largeur, hauteur, bits;
        QSize taille;
        const char* extension;
        const char* kit;
    };
    // Settings 0 to 6 give a longer side of 64, 96, 128, 192, 256, 384 and 512. The other side is
    // rounded: 800 * 64 / 1200 = 42.67 gives 43. A picture smaller than the setting is enlarged,
    // as 50 x 50 becomes 192 x 192. With 24 bits the file is JPEG, with fewer it is PNG.
    const std::vector<Cas> cas = {
        {2, 1200, 800, 24, {128, 85}, ".JPG", "JPEG"},
        {0, 1200, 800, 24, {64, 43}, ".JPG", "JPEG"},
        {1, 300, 600, 8, {48, 96}, ".PNG", "PNG"},
        {3, 50, 50, 4, {192, 192}, ".PNG", "PNG"},
        {4, 400, 100, 1, {256, 64}, ".PNG", "PNG"},
        {5, 800, 600, 24, {384, 288}, ".JPG", "JPEG"},
        {6, 1024, 768, 24, {512, 384}, ".JPG", "JPEG"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.format);
        FormatImagette = c.format;
        pi::PictureBox controle;
        controle.setPicture(pi::Picture::blank(c.largeur, c.hauteur, c.bits, qRgb(9, 90, 200)));
        const QString chemin = Creer_Imagette(controle);
        ASSERT_TRUE(chemin.endsWith(QLatin1String(c.extension))) << chemin.toStdString();
        // Only the start is compared: the clock stands still and the earlier thumbnails stay, so
        // the later names carry a counter.
        EXPECT_TRUE(chemin.startsWith(stockage + QStringLiteral("I84A9E5")));
        const pi::Info info = pi::readFileInfo(chemin);
        EXPECT_EQ(info.format, QLatin1String(c.kit));
        EXPECT_EQ(QSize(info.width, info.height), c.taille);
        if (c.bits == 24) {
            EXPECT_EQ(Qualite_Sauvegarde(controle), 95);
        }
    }
    EXPECT_EQ(Stockes().size(), cas.size());
    // A setting outside the list gives an empty path and writes nothing, so the number of files
    // stays the same.
    FormatImagette = -1;
    pi::PictureBox controle;
    controle.setPicture(pi::Picture::blank(10, 10, 24, 0));
    EXPECT_EQ(Creer_Imagette(controle), QString());
    EXPECT_EQ(Stockes().size(), cas.size());
}

TEST_F(Stockage, FreeSpaceIsMeasuredOnTheStorageFolder) {
    // The limit is 1000000, itself included; a negative figure counts as too little.
    EXPECT_FALSE(Espace_Suffisant(999999));
    EXPECT_TRUE(Espace_Suffisant(1000000));
    EXPECT_FALSE(Espace_Suffisant(-1));
    EXPECT_TRUE(Verifier_Espace_Disque());
}

TEST_F(Stockage, EveryWritableFormatStoresEachDepthItHolds) {
    ScriptedDialogs dialogues;  // any message fails the test
    Lecteur(ps::DriveKind::CdRom);
    int fichiers = 0;
    for (int bits : {1, 4, 8, 24}) {
        const QString source = Photo(QStringLiteral("src.png"), 48, 32, bits);
        pi::PictureBox controle;
        ASSERT_TRUE(controle.loadFile(source));
        ASSERT_EQ(controle.picture().bitsPerPixel(), bits);
        // One call is enough for the inner loop, as the drive kind does not change between
        // formats.
        Support_A_Copier(source);
        for (const pi::SaveFormat& format : pi::saveFormats()) {
            // Tries a format only with the depths between its own limits, and passes over those
            // that can only be read.
            if (!format.writable || bits < format.minDepth || bits > format.maxDepth) continue;
            SCOPED_TRACE(testing::Message() << format.extension.toStdString() << ", " << bits);
            // All four settings get the same code, so the format is used whatever the depth of the
            // picture.
            Double24 = Double8 = Double4 = Double1 = format.code;
            const QString copie = Copier_Convertir_Image(controle, source);
            ASSERT_EQ(copie, stockage + QStringLiteral("src.") + format.extension);
            const pi::Info info = pi::readFileInfo(copie);
            EXPECT_EQ(QSize(info.width, info.height), QSize(48, 32));
            // Frees the name src for the next format; otherwise its copy would get a name with the
            // time code and fail the comparison.
            QFile::remove(copie);
            ++fichiers;
        }
    }
    // Guards against a loop that skips nearly every format and passes without testing anything.
    EXPECT_GE(fichiers, 30);
}
