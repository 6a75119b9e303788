#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>

#include "core/session.h"
#include "documents/journal_fichiers.h"
#include "documents/stockage_images.h"
#include "documents/tests/fixture.h"

using namespace documents_test;

namespace {

class JournalFichiers : public Base_Documents {
  protected:
    void SetUp() override {
        Base_Documents::SetUp();
        stock = folders.path(QStringLiteral("stock"));
        autre = folders.path(QStringLiteral("autre"));
        QDir().mkpath(stock);
        QDir().mkpath(autre);
        Dossier_Stockage = stock + QLatin1Char('/');
    }
    static void Fichier(const QString& chemin) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QStringList journaux() const { return Journaux_Fichiers(Base_Courante.path()); }
    QString stock;
    QString autre;
};

}  // namespace

// A run that ended with files in flight: its journal waits while a run holds
// it, then the opening settles it: only the recorded files no card names go.
TEST_F(JournalFichiers, ALeftJournalIsSettledOnceNoRunHoldsIt) {
    platform::db::Recordset rs = Table_Avec_Une_Fiche();
    const Liste_Documents liste{{stock + QStringLiteral("/garde.jpg"), {}, {}, {}}};
    ASSERT_TRUE(Ecrire_Documents(rs, liste, 1));
    rs.edit();
    rs.setField(QStringLiteral("stock$imagette"), stock + QStringLiteral("/I1.JPG"));
    rs.update();
    rs.close();
    for (const char* f : {"garde.jpg", "I1.JPG", "I2.JPG", "inconnu.jpg"}) {
        Fichier(stock + QLatin1Char('/') + QLatin1String(f));
    }
    for (const char* f : {"ancienne.jpg", "copie.jpg"}) {
        Fichier(autre + QLatin1Char('/') + QLatin1String(f));
    }
    using G = Genre_Fichier;
    ASSERT_TRUE(Noter_Fichiers({
        {stock + QStringLiteral("/garde.jpg"), G::Stocke, Dossier_Stockage},  // named by the card
        {stock + QStringLiteral("/I1.JPG"), G::Stocke, Dossier_Stockage},     // its thumbnail
        {stock + QStringLiteral("/I2.JPG"), G::Stocke, Dossier_Stockage},     // named by none
        {autre + QStringLiteral("/ancienne.jpg"), G::Source, {}},             // a former thumbnail
        // A stored file outside its storage folder is not ours to remove.
        {autre + QStringLiteral("/copie.jpg"), G::Stocke, Dossier_Stockage},
        {stock + QStringLiteral("/jamais_faite.jpg"), G::Stocke, Dossier_Stockage},
    }));
    ASSERT_EQ(journaux().size(), 1);
    // The run closes its database with the files still in flight, as a
    // killed run leaves them.
    Fermer_Journal_Fichiers();
    ASSERT_EQ(journaux().size(), 1);
    const QString journal = journaux().front();
    const auto present = [&](const QString& f) { return QFileInfo::exists(f); };
    {
        // Another run holds it: nothing is touched.
        QLockFile tenu(journal + QStringLiteral(".verrou"));
        ASSERT_TRUE(tenu.tryLock(0));
        Regler_Journaux_Fichiers();
        EXPECT_TRUE(present(stock + QStringLiteral("/I2.JPG")));
        EXPECT_EQ(journaux(), QStringList{journal});
    }
    Regler_Journaux_Fichiers();
    EXPECT_TRUE(journaux().isEmpty());
    EXPECT_TRUE(present(stock + QStringLiteral("/garde.jpg")));
    EXPECT_TRUE(present(stock + QStringLiteral("/I1.JPG")));
    EXPECT_FALSE(present(stock + QStringLiteral("/I2.JPG")));
    EXPECT_FALSE(present(autre + QStringLiteral("/ancienne.jpg")));
    EXPECT_TRUE(present(autre + QStringLiteral("/copie.jpg")));
    EXPECT_TRUE(present(stock + QStringLiteral("/inconnu.jpg")));  // never recorded
}

// A command's files are in the journal before they are made; the command's
// end removes a made file that no card came to name, and its journal is
// empty once the write is done.
TEST_F(JournalFichiers, AMadeFileIsRecordedFirstAndGoesWhenNoCardNamesIt) {
    platform::db::Recordset rs = Table_Avec_Une_Fiche();
    rs.close();
    const Imagette_Preparee imagette{QByteArray("imagette"), QStringLiteral(".JPG")};
    // Outside a command the writers record nothing.
    const QString libre = Ecrire_Imagette(imagette);
    EXPECT_TRUE(journaux().isEmpty());
    QString faite;
    QString nommee;
    {
        Fichiers_En_Cours en_cours;
        faite = Ecrire_Imagette(imagette);
        ASSERT_EQ(journaux().size(), 1);
        QFile journal(journaux().front());
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(journal.readAll()).contains(faite));
        journal.close();
        // The write that names it has committed: forgotten.
        nommee = Ecrire_Imagette(imagette);
        Base_Courante.execute(
            QStringLiteral("update [Photos] set [stock$imagette] = '%1'").arg(nommee));
        Solder_Fichiers();
        EXPECT_EQ(QFileInfo(journaux().front()).size(), 0);
        // Made, then the command ends without naming it.
        faite = Ecrire_Imagette(imagette);
    }
    EXPECT_FALSE(QFileInfo::exists(faite));
    EXPECT_TRUE(QFileInfo::exists(nommee));
    EXPECT_TRUE(QFileInfo::exists(libre));
    Fermer_Journal_Fichiers();
    EXPECT_TRUE(journaux().isEmpty());
}
