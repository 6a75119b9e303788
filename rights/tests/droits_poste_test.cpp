/*
 * Runs the workstation rights record through its file and back, using the global Droits_Poste that
 * loading fills and writing saves. The tests prepare the file or the global, call the load or
 * write function, then compare the global, the raw bytes and the returned status. Exact byte
 * comparisons pin the file layout, so a field moved or resized fails here. The global is reset
 * around each test because the tests share it.
 */
#include <QFile>

#include "rights/droits_poste.h"
#include "testsupport/testsupport.h"

namespace {

class DroitsPosteTest : public testsupport::FolderTest {
  protected:
    void SetUp() override { Droits_Poste = Droits_Poste_Type{}; }
    void TearDown() override { Droits_Poste = Droits_Poste_Type{}; }

    QByteArray contenu() {
        QFile fichier(Fichier_Droits_Poste());
        EXPECT_TRUE(fichier.open(QIODevice::ReadOnly));
        return fichier.readAll();
    }
    void ecrire(const QByteArray& octets) {
        QFile fichier(Fichier_Droits_Poste());
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
    }
};

// The 178 bytes are 14 of 0xFF for the flags, 160 blanks for the texts and 4 closing bytes. The
// last literal needs its explicit length because it contains NUL bytes, where the array would
// otherwise end.
QByteArray octetsParDefaut() {
    return QByteArray(14, '\xFF') + QByteArray(160, ' ') + QByteArray("\xFF\xFF\x00\x00", 4);
}

TEST_F(DroitsPosteTest, FirstStartCreatesTheDefaultRecordOf178Bytes) {
    ASSERT_FALSE(QFile::exists(Fichier_Droits_Poste()));
    EXPECT_EQ(Charger_Droits_Poste(), Lecture_Droits_Poste::Defauts);
    EXPECT_EQ(contenu(), octetsParDefaut());
    EXPECT_EQ(Droits_Poste, Droits_Par_Defaut());
    EXPECT_TRUE(Droits_Poste.Affichage_Non_Restreint);
    EXPECT_FALSE(Droits_Poste.Administrateur_Defini);
}

TEST_F(DroitsPosteTest, EmptyShortOrUninitialisedFilesAreResetToTheDefaults) {
    Droits_Poste_Type ancien = Droits_Par_Defaut();
    ancien.Initialise = false;
    ancien.Creation_Catalogues = false;
    ancien.Nom_Administrateur = QStringLiteral("dupont");
    // Three unusable records: no bytes at all, 20 bytes instead of 178, and a full-size one whose
    // Initialise is false. In the last, "dupont" and the cleared right must be gone from the file
    // afterwards.
    for (const QByteArray& octets :
         {QByteArray(), QByteArray(20, '\xFF'), Octets_Droits_Poste(ancien)}) {
        ecrire(octets);
        EXPECT_EQ(Charger_Droits_Poste(), Lecture_Droits_Poste::Defauts);
        EXPECT_EQ(contenu(), octetsParDefaut()) << octets.size();
    }
}

TEST_F(DroitsPosteTest, AnInitialisedRecordIsOnlyRead) {
    Droits_Poste_Type stocke = Droits_Par_Defaut();
    stocke.Suppression_Fiches = false;
    stocke.Affichage_Non_Restreint = false;
    stocke.Nom_Administrateur = QStringLiteral("Hélène");
    stocke.Mot_De_Passe = QStringLiteral("secret");
    stocke.Administrateur_Defini = true;
    const QByteArray octets = Octets_Droits_Poste(stocke);
    ecrire(octets);
    EXPECT_EQ(Charger_Droits_Poste(), Lecture_Droits_Poste::Lu);
    EXPECT_EQ(Droits_Poste, stocke);
    EXPECT_EQ(contenu(), octets);
    // The name is single-byte text padded with blanks.
    EXPECT_EQ(octets.mid(14, 7), QByteArray("H\xE9l\xE8ne "));
}

TEST_F(DroitsPosteTest, WritingStoresTheWholeRecordWithTextsCutTo80) {
    Droits_Poste = Droits_Par_Defaut();
    Droits_Poste.Nom_Administrateur = QString(90, QLatin1Char('n'));
    Droits_Poste.Affichage_Non_Restreint = false;
    ASSERT_TRUE(Ecrire_Droits_Poste());
    const QByteArray octets = contenu();
    ASSERT_EQ(octets.size(), Taille_Droits_Poste);
    // Bytes 12 and 13 hold Affichage_Non_Restreint, both zero when it is false.
    EXPECT_EQ(octets.mid(12, 2), QByteArray(2, '\0'));
    // The name occupies bytes 14 to 93, so 80 of the 90 letters fit.
    EXPECT_EQ(octets.mid(14, 80), QByteArray(80, 'n'));
    EXPECT_EQ(Droits_Depuis_Octets(octets).Nom_Administrateur, QString(80, QLatin1Char('n')));
}

}  // namespace
