#include <gtest/gtest.h>

#include <QFile>

#include "documents/stockage_images.h"
#include "testsupport/testsupport.h"

TEST(FichierExiste, OnlyAFileThatOpensForReading) {
    testsupport::TempFolders folders;
    const QString fichier = folders.path(QStringLiteral("a.jpg"));
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    EXPECT_TRUE(FichierExiste(fichier));
    EXPECT_FALSE(FichierExiste(QString()));
    EXPECT_FALSE(FichierExiste(folders.root()));
    EXPECT_FALSE(FichierExiste(folders.path(QStringLiteral("absent.jpg"))));
    QFile::setPermissions(fichier, QFileDevice::WriteOwner);
    QFile lecture(fichier);
    const bool lisible = lecture.open(QIODevice::ReadOnly);  // the superuser reads anything
    EXPECT_EQ(FichierExiste(fichier), lisible);
}
