/*
 * Checks classifyMount on hand-written mount entries, which need no real mounts, then driveOf on
 * paths, first with the real probe and then with a replacement. The replacement outlives the call
 * that sets it, so the test puts the real probe back before it ends.
 */
#include <gtest/gtest.h>

#include "platform/system/drives.h"
#include "testsupport/testsupport.h"

using namespace platform::system;

TEST(Drives, KindOfAMountFromItsFileSystemDeviceAndPlace) {
    struct Cas {
        const char* fs;
        const char* device;
        const char* point;
        // The flag does not settle the kind alone: the rows under /media and /run/media with false
        // must still be Removable, and the optical discs with true must be CdRom.
        bool amovible;
        DriveKind kind;
    };
    const std::vector<Cas> cas = {
        {"ext4", "/dev/nvme0n1p2", "/", false, DriveKind::Fixed},
        {"btrfs", "/dev/sda3", "/home", false, DriveKind::Fixed},
        {"overlay", "overlay", "/", false, DriveKind::Fixed},
        {"vfat", "/dev/sdb1", "/mnt/usb", true, DriveKind::Removable},
        {"exfat", "/dev/mmcblk0p1", "/media/anne/CARTE", false, DriveKind::Removable},
        {"ext4", "/dev/sdc1", "/run/media/anne/DISK", false, DriveKind::Removable},
        {"iso9660", "/dev/sr0", "/media/anne/PHOTOS", true, DriveKind::CdRom},
        {"udf", "/dev/sr1", "/mnt/dvd", true, DriveKind::CdRom},
        {"nfs4", "srv:/export", "/net/photos", false, DriveKind::Network},
        {"cifs", "//srv/partage", "/mnt/partage", false, DriveKind::Network},
        {"fuse.sshfs", "anne@srv:", "/home/anne/srv", false, DriveKind::Network},
        {"tmpfs", "tmpfs", "/tmp", false, DriveKind::RamDisk},
        {"proc", "proc", "/proc", false, DriveKind::Unknown},
    };
    for (const Cas& c : cas) {
        MountEntry e{QString::fromLatin1(c.fs), QString::fromLatin1(c.device),
                     QString::fromLatin1(c.point), c.amovible};
        EXPECT_EQ(classifyMount(e), c.kind) << c.fs << " " << c.point;
    }
}

TEST(Drives, PathsWithoutARootLieOnNoDriveAndTheProbeCanBeReplaced) {
    // An empty path, a relative one and one with two leading slashes: none may be given a drive or
    // a root.
    for (const char* chemin : {"", "relatif/photo.jpg", "//serveur/partage/a.jpg"}) {
        const Drive d = driveOf(QString::fromLatin1(chemin));
        EXPECT_EQ(d.kind, DriveKind::Unknown) << chemin;
        EXPECT_TRUE(d.root.isEmpty());
    }
    testsupport::TempFolders folders;
    const Drive reel = driveOf(folders.path(QStringLiteral("pas/encore/fait.jpg")));
    EXPECT_NE(reel.kind, DriveKind::Unknown);
    EXPECT_FALSE(reel.root.isEmpty());

    setDriveProbe([](const QString&) { return Drive{DriveKind::CdRom, "/cd", "VOL"}; });
    EXPECT_EQ(driveOf(QStringLiteral("/cd/a.jpg")).kind, DriveKind::CdRom);
    setDriveProbe({});
    // The empty function has brought the real probe back, so the folder must again have the kind
    // found before the replacement.
    EXPECT_EQ(driveOf(folders.root()).kind, reel.kind);
}
