// Workers reading pictures hold back while a durable write is under way.

#include <gtest/gtest.h>

#include <QFile>
#include <chrono>
#include <future>
#include <optional>

#include "documents/cession_disque.h"
#include "platform/error.h"
#include "platform/imaging/picture.h"
#include "testsupport/testsupport.h"

namespace {

using namespace std::chrono_literals;

class CessionDisque : public testsupport::FolderTest {
  protected:
    // Over two pieces and a byte, each byte telling its place.
    QString Fichier() {
        const QString chemin = folders.path(QStringLiteral("photo.jpg"));
        contenu.resize(2 * 256 * 1024 + 1);
        for (qsizetype i = 0; i < contenu.size(); ++i)
            contenu[i] = static_cast<char>(i * 7 + i / 251);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }
    QByteArray contenu;
};

TEST_F(CessionDisque, AWorkerReadsNothingWhileADurableWriteIsUnderWay) {
    const QString chemin = Fichier();
    // Free: the whole file at once.
    EXPECT_EQ(Lire_Fichier_Cedant(chemin), contenu);

    std::optional<Ecriture_Prioritaire> premiere(std::in_place);
    std::optional<Ecriture_Prioritaire> seconde(std::in_place);
    auto lecture = std::async(std::launch::async, [&] { return Lire_Fichier_Cedant(chemin); });
    EXPECT_EQ(lecture.wait_for(300ms), std::future_status::timeout);
    // Nested writes: the reader waits for the last one.
    premiere.reset();
    EXPECT_EQ(lecture.wait_for(300ms), std::future_status::timeout);
    seconde.reset();
    ASSERT_EQ(lecture.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(lecture.get(), contenu);
}

TEST_F(CessionDisque, AFileThatCannotBeReadFailsAsTheImagingLayerSays) {
    const QString absent = folders.path(QStringLiteral("absent.jpg"));
    const auto erreur = [](const auto& lire) {
        try {
            lire();
        } catch (const platform::Error& e) {
            return std::make_pair(e.number(), e.text());
        }
        return std::make_pair(0, QString());
    };
    const auto attendue = erreur([&] { platform::imaging::readFileBytes(absent); });
    EXPECT_NE(attendue.first, 0);
    EXPECT_EQ(erreur([&] { Lire_Fichier_Cedant(absent); }), attendue);
    // An empty file is empty, not an error.
    QFile vide(folders.path(QStringLiteral("vide.jpg")));
    ASSERT_TRUE(vide.open(QIODevice::WriteOnly));
    vide.close();
    EXPECT_TRUE(Lire_Fichier_Cedant(vide.fileName()).isEmpty());
}

}  // namespace
