// The walk of the search for unreferenced pictures, driven without the main
// window: which files of a tree the cards of every catalogue name, letter case
// aside, whatever letters the cards write the searched folder in.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>

#include "documents/recherche_images.h"
#include "documents/tests/fixture.h"
#include "platform/db/sqltext.h"
#include "testsupport/scripteddialogs.h"

using namespace documents_test;
namespace db = platform::db;

namespace {

class RechercheNonReferencees : public Base_Documents {
  protected:
    // A file of the tree, its folders made.
    static QString Fichier(const QString& chemin) {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return chemin;
    }
    static void Catalogue(const QString& nom) {
        Creer_Table_Fiches(nom, {Texte(QStringLiteral("Titre"), 50)});
    }
    // A card naming a main document, one more in its list and a thumbnail.
    static void Carte(const QString& catalogue, const QString& cible, const QString& seconde,
                      const QString& imagette) {
        const Liste_Documents liste = {Document_Fiche{cible, {}, {}, {}},
                                       Document_Fiche{{}, seconde, {}, {}}};
        Base_Courante.execute(
            QStringLiteral("insert into %1 ([Titre], [stock$Cible], "
                           "[stock$Extra], [stock$imagette]) values ('c', ?, ?, ?)")
                .arg(db::quoteIdentifier(catalogue)),
            {db::Value(cible), db::Value::memo(Texte_Extra(liste, 2)), db::Value(imagette)});
    }
    static QStringList Liste(const RechercheImages& r) {
        QStringList l;
        for (int i = 0; i < r.LI->count(); ++i) l << r.LI->item(i)->text();
        return l;
    }
};

}  // namespace

// The searched folder written by the cards in other letters, plain or past
// plain ASCII (a Kelvin sign lowers to "k"); paths shorter than the folder or
// outside it; a second walk of the same dialog elsewhere reading the paths
// for its own folder.
TEST_F(RechercheNonReferencees, PathsNamedInAnyLettersOfTheFolderAreNotListed) {
    testsupport::ScriptedDialogs dialogues;  // no message expected
    const QString racine = folders.path(QStringLiteral("Kelvin été")) + QLatin1Char('/');
    const QString autre = folders.path(QStringLiteral("autre")) + QLatin1Char('/');
    for (const char* nom : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "sous/e.jpg", "f.JPG"})
        Fichier(racine + QString::fromUtf8(nom));
    Fichier(autre + QStringLiteral("g.jpg"));
    Fichier(autre + QStringLiteral("h.jpg"));
    QString kelvin = racine;
    kelvin.replace(QStringLiteral("Kelvin"), QStringLiteral("\u212Aelvin"));
    ASSERT_NE(kelvin, racine);
    Catalogue(QStringLiteral("Photos"));
    Catalogue(QStringLiteral("Autres"));
    Carte(QStringLiteral("Photos"), racine.toUpper() + QStringLiteral("A.JPG"),
          racine + QStringLiteral("f.jpg"), racine + QStringLiteral("sous/e.jpg"));
    Carte(QStringLiteral("Photos"), QStringLiteral("/ailleurs/c.jpg"), racine.left(4),
          autre + QStringLiteral("g.jpg"));
    Carte(QStringLiteral("Autres"), QString(), kelvin + QStringLiteral("b.jpg"), QString());

    RechercheImages r;
    r.Parcourir_Dossier(racine);
    EXPECT_EQ(Liste(r),
              QStringList({racine + QStringLiteral("c.jpg"), racine + QStringLiteral("d.jpg")}));
    r.Parcourir_Dossier(autre);
    EXPECT_EQ(Liste(r),
              QStringList({autre + QStringLiteral("h.jpg"), racine + QStringLiteral("c.jpg"),
                           racine + QStringLiteral("d.jpg")}));
}
