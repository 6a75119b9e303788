/*
 * Checks which files leave the disk when documents are deleted, and which must stay. The first
 * test asks Supprimer_Fichier about single paths, with the names in use read beforehand. The
 * second goes through a whole change of a card: the entry is taken out, its files are handed to
 * the change, and writing the change settles what is deleted. In both, a file that a card still
 * names stays.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "documents/ecriture_documents.h"
#include "documents/supprimer_fichiers.h"
#include "documents/tests/fixture.h"
#include "documents/validation_suppression.h"

using namespace documents_test;

namespace {

// Two folders side by side: stock plays the storage folder and autre a place outside it. Neither
// path ends with a slash, so the tests add one where a folder is expected.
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
    // The same file as stock/garde.jpg under another spelling. The path has to be recognised as
    // equal, or the copy in use would be deleted.
    const Liste_Documents liste{{QString(), stock + "/../stock/garde.jpg", {}, {}}};
    ASSERT_TRUE(Ecrire_Documents(rs, liste, 1));
    rs.close();
    for (const char* f : {"garde.jpg", "copie.jpg", "sous/imagette.jpg"}) Fichier(stock + "/" + f);
    for (const char* f : {"source.jpg", "cible.jpg"}) Fichier(autre + "/" + f);
    ASSERT_TRUE(QFile::link(autre + "/cible.jpg", stock + "/lien.jpg"));
    ASSERT_TRUE(QFile::link(autre, folders.path(QStringLiteral("stock/vers_autre"))));

    // Read after the card was written, so that garde.jpg is among the names, and then used for
    // each deletion below.
    const Fichiers_Nommes nommes = Fichiers_Nommes::Lire();
    using G = Genre_Fichier;
    struct Cas {
        QString chemin;
        G genre;
        bool supprime;
        QString reste;  // the file that must still be there afterwards, if any
    };
    // The order matters for source.jpg: two attempts as a stored copy must leave it, and only then
    // does the attempt as a source delete it. A source may lie anywhere, while a stored copy has
    // to lie in the storage folder once links are followed. An absent file or an empty path gives
    // false, as nothing was deleted.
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
            // exists follows links and is false for one whose target is gone, so the link itself
            // is asked for as well.
            EXPECT_FALSE(QFileInfo(c.chemin).isSymLink() || QFileInfo::exists(c.chemin));
        }
    }
}

TEST_F(SupprimerFichiers, DocumentOfTheCurrentCardOnRequest) {
    Champs_Structure = {{QStringLiteral("Titre"), 10, 50, 0}};
    Creer_Table_Fiches(QStringLiteral("Photos"));
    Base_Courante.appendField(QStringLiteral("Photos"), Champ_Refunique());
    Catalogue_Courant = QStringLiteral("Photos");
    Dossier_Stockage = stock + QStringLiteral("/");
    for (const char* f : {"a.jpg", "b.jpg", "pouce.jpg", "autre.jpg"}) Fichier(stock + "/" + f);
    Fichier(autre + QStringLiteral("/src.jpg"));
    Fichier(autre + QStringLiteral("/dehors.jpg"));
    const Liste_Documents liste = {
        {stock + "/a.jpg", "/x/a.jpg", {}, {}},       // 0 stored copy
        {QString(), autre + "/src.jpg", {}, {}},      // 1 used where it lies
        {stock + "/pouce.jpg", "/x/p.jpg", {}, {}},   // 2 the card's thumbnail too
        {stock + "/b.jpg", "/x/b.jpg", {}, {}},       // 3 also entry 4
        {stock + "/b.jpg", "/x/b2.jpg", {}, {}},      // 4
        {stock + "/autre.jpg", "/x/o.jpg", {}, {}},   // 5 another card's too
        {autre + "/dehors.jpg", "/x/d.jpg", {}, {}},  // 6 "stored" outside the folder
    };
    // Two cards: the first holds the seven documents, the last only names autre.jpg.
    for (int carte = 0; carte < 2; ++carte) {
        Base_Courante.execute(QStringLiteral("insert into [Photos] ([Titre]) values ('c')"));
    }
    Rs_Selection = Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"));
    Rs_Selection.moveLast();  // the other card names autre.jpg
    ASSERT_TRUE(Ecrire_Documents(Rs_Selection, {{stock + "/autre.jpg", {}, {}, {}}}, 1));
    Rs_Selection.moveFirst();
    ASSERT_TRUE(Ecrire_Documents(Rs_Selection, liste, 7));
    Rs_Selection.edit();
    Rs_Selection.setField(QStringLiteral("stock$imagette"), stock + QStringLiteral("/pouce.jpg"));
    Rs_Selection.update();
    // The globals have to match the card just written, since the change below starts from them.
    Documents_Fiche = liste;
    Nb_Documents = 7;

    struct Cas {
        int index;
        bool case_cochee;
        QString fichier;
        bool reste;
    };
    // a.jpg is tried first without the box, when it must stay, then with it, when it goes. src.jpg
    // has no stored copy, so the source itself is deleted. The others stay because of the
    // thumbnail, entry 4, the other card or their place outside the folder.
    const std::vector<Cas> cas = {
        {0, false, stock + "/a.jpg", true},     {0, true, stock + "/a.jpg", false},
        {1, true, autre + "/src.jpg", false},   {2, true, stock + "/pouce.jpg", true},
        {3, true, stock + "/b.jpg", true},      {5, true, stock + "/autre.jpg", true},
        {6, true, autre + "/dehors.jpg", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.index);
        Confirmation_Suppression.Supprimer_Documents = c.case_cochee;
        // The entry removed and the card written; then its files by the rules.
        Changement_Documents changement = Changement_Courant();
        changement.Liste.erase(changement.Liste.begin() + c.index);
        changement.Nombre = 6;
        changement.Courant = 0;
        // Comes before the write and takes the entry from liste, as the change no longer holds it.
        Retirer_Fichiers_Document(changement, liste[static_cast<size_t>(c.index)]);
        ASSERT_TRUE(Ecrire_Changement_Documents(changement));
        EXPECT_EQ(QFile::exists(c.fichier), c.reste);
        // Puts the card and the globals back for the next case. Deleted files are not made again,
        // so no later case may need them.
        Documents_Fiche = liste;
        Nb_Documents = 7;
        ASSERT_TRUE(Ecrire_Documents(Rs_Selection, liste, 7));
    }
    Rs_Selection.close();
}
