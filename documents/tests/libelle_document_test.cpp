/*
 * Checks the label recorded for a document: the volume name for a picture on removable media, or
 * "~" and the type number for other documents. A drive probe set by Lecteur stands in for the real
 * drives, so the kind and volume name are chosen by each case. The probe is global and is removed
 * after each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "documents/libelle_document.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/system/drives.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace pi = platform::imaging;
namespace ps = platform::system;

namespace {

class LibelleDocument : public testsupport::FolderTest {
  protected:
    void TearDown() override { ps::setDriveProbe({}); }
    void Lecteur(ps::DriveKind kind, const QString& label) {
        const QString racine = folders.root();
        // The probe gives the same drive for any path. It captures by value because it is called
        // after Lecteur has returned.
        ps::setDriveProbe([=](const QString&) { return ps::Drive{kind, racine, label}; });
    }
};

}  // namespace

TEST_F(LibelleDocument, VolumeLabelOfRemovableMediaOnly) {
    const QString photo = folders.path(QStringLiteral("p.png"));
    pi::Picture::blank(8, 8, 24, 0).save(photo, pi::format::Png);
    struct Cas {
        ps::DriveKind kind;
        const char* volume;
        int type;
        const char* label;
    };
    using K = ps::DriveKind;
    // The dot is dropped and the name cut to 11 characters: "UN LABEL TRES LONG" gives "UN LABEL
    // TR". An unnamed disc gives "?". A type of 0 or more wins over the volume, even on a CD.
    const std::vector<Cas> cas = {
        {K::CdRom, "ABCDEFGH.IJK", -1, "ABCDEFGHIJK"},
        {K::Removable, "PHOTOS", -1, "PHOTOS"},
        {K::CdRom, "", -1, "?"},
        {K::CdRom, "UN LABEL TRES LONG", -1, "UN LABEL TR"},
        {K::Fixed, "DISQUE", -1, ""},
        {K::Network, "PARTAGE", -1, ""},
        {K::CdRom, "PHOTOS", 3, "~3"},
        {K::Fixed, "", 0, "~0"},
    };
    for (const Cas& c : cas) {
        Lecteur(c.kind, QString::fromLatin1(c.volume));
        EXPECT_EQ(Libelle_Document(photo, c.type), QString::fromLatin1(c.label)) << c.volume;
    }
    EXPECT_EQ(Libelle_Document(QString(), -1), QString());
}

TEST_F(LibelleDocument, UnreadablePictureOnACdShowsTheKitsErrorAndGivesNoLabel) {
    testsupport::ScriptedDialogs dialogues;
    const QString faux = folders.path(QStringLiteral("faux.jpg"));
    QFile f(faux);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une image");
    f.close();
    Lecteur(ps::DriveKind::CdRom, QStringLiteral("CD"));
    // Announced before the call that shows it. The volume is named "CD", yet the failed reading
    // leaves the label empty.
    dialogues.expectMessage(testsupport::ScriptedDialogs::Answer::Ok);
    EXPECT_EQ(Libelle_Document(faux, -1), QString());
}
