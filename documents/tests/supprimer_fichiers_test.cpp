#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "documents/supprimer_fichiers.h"
#include "documents/tests/fixture.h"

using namespace documents_test;

namespace {

class SupprimerFichiers : public Base_Documents {
  protected:
    void SetUp() override {
        Base_Documents::SetUp();
        stock = folders.path(QStringLiteral("stock"));
        autre = folders.path(QStringLiteral("autre"));
        QDir().mkpath(stock + QStringLiteral("/sous"));
        QDir().mkpath(autre);
    }
    static void Fichier(const QString& chemin) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QString stock;
    QString autre;
};

}  // namespace

TEST_F(SupprimerFichiers, OnlyUnnamedRegularFilesOfTheirPlaceGo) {
    // A card of another catalogue names one stored copy.
    platform::db::Recordset rs = Table_Avec_Une_Fiche();
    const Liste_Documents liste{{QString(), stock + "/../stock/garde.jpg", {}, {}}};
    ASSERT_TRUE(Ecrire_Documents(rs, liste, 1));
    rs.close();
    for (const char* f : {"garde.jpg", "copie.jpg", "sous/imagette.jpg"}) Fichier(stock + "/" + f);
    for (const char* f : {"source.jpg", "cible.jpg"}) Fichier(autre + "/" + f);
    ASSERT_TRUE(QFile::link(autre + "/cible.jpg", stock + "/lien.jpg"));
    ASSERT_TRUE(QFile::link(autre, folders.path(QStringLiteral("stock/vers_autre"))));

    const Fichiers_Nommes nommes = Fichiers_Nommes::Lire();
    using G = Genre_Fichier;
    struct Cas {
        QString chemin;
        G genre;
        bool supprime;
        QString reste;  // the file that must still be there afterwards, if any
    };
    const std::vector<Cas> cas = {
        {stock + "/garde.jpg", G::Stocke, false, stock + "/garde.jpg"},  // another card's
        {stock + "/copie.jpg", G::Stocke, true, {}},
        {stock + "/sous/imagette.jpg", G::Stocke, true, {}},
        {stock + "/lien.jpg", G::Stocke, true, autre + "/cible.jpg"},  // the link, not its target
        {stock + "/sous", G::Stocke, false, stock + "/sous"},          // a folder
        {autre + "/source.jpg", G::Stocke, false, autre + "/source.jpg"},  // outside the folder
        // Through a link of the storage folder that leads outside it.
        {stock + "/vers_autre/source.jpg", G::Stocke, false, autre + "/source.jpg"},
        {autre + "/source.jpg", G::Source, true, {}},
        {stock + "/absent.jpg", G::Stocke, false, {}},
        {QString(), G::Source, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        EXPECT_EQ(Supprimer_Fichier(c.chemin, c.genre, stock + "/", nommes), c.supprime);
        if (!c.reste.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(c.reste));
        } else if (!c.chemin.isEmpty()) {
            EXPECT_FALSE(QFileInfo(c.chemin).isSymLink() || QFileInfo::exists(c.chemin));
        }
    }
}
