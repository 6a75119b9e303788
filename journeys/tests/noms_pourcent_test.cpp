// Names that hold "%", "%1" and "%2", as the name rules allow, typed into the
// dialogs that make and rename things: a new catalogue and its fields, the
// catalogue renamed with its baskets, a value list. Each is made under the
// name exactly as typed, and nothing is shown but what a user expects.

#include "baskets/paniers.h"
#include "journeys/tests/parcours_fixture.h"
#include "search/listedeslistes.h"
#include "search/nomlistev.h"

namespace parcours {
namespace {

// Checks that "%" sequences in typed names survive the dialogs, the SQL and the table names built
// from them. One test runs as a chain on a single started program: the catalogue made in the first
// block is opened in the second and renamed in the third, so the blocks cannot be reordered.
// Results are read back from Base_Courante, and for the baskets from their own database file
// through tables_paniers.
class NomsPourcent : public Parcours {
  protected:
    static QStringList tables_paniers() {
        db::Database b = db::Database::open(platform::folders::join(platform::folders::programDir(),
                                                                    QStringLiteral("paniers.mdb")));
        QStringList noms;
        for (const db::TableDef& t : b.tablesFields()) {
            if (t.name.contains(QStringLiteral("_paniers"))) noms << t.name;
        }
        // Sorting frees the result from the order in which the database lists its tables, which
        // the whole-list comparison after the rename needs.
        noms.sort();
        return noms;
    }
};

TEST_F(NomsPourcent, NamesHoldingPercentSignsAreMadeAndRenamedAsTyped) {
    ScriptedDialogs d;
    // A fatal failure inside a helper returns from that helper only. The wrapper ends the test as
    // well, so nothing below runs on a window that failed to start.
    ASSERT_NO_FATAL_FAILURE(demarrer());
    // Chained QString::arg calls would damage such a name: "[%1] [%2]" given "Tarifs%1" becomes
    // "[Tarifs%1] [%2]", and a following arg("x") then fills the marker inside the name, giving
    // "[Tarifsx] [%2]".
    const QString catalogue = QStringLiteral("Tarifs%1");
    {
        ETAPE("Catalogue > New, its fields holding percent signs");
        ASSERT_NO_FATAL_FAILURE(nouveau_catalogue(d, catalogue, QStringLiteral("Les %2 de %1"),
                                                  {{"Prix%1", Type_Texte, "20"},
                                                   {"%2 et %1", Type_Texte, "12"},
                                                   {"Taux%", Type_Reel, ""}}));
        // Nothing pending means that each scripted dialog did open: the new catalogue, its
        // structure, and one field dialog for each of the three fields.
        ASSERT_FALSE(d.pending());
        EXPECT_TRUE(d.messages().empty());
        ASSERT_TRUE(Base_Courante.hasTable(catalogue));
        const db::TableDef t = Base_Courante.tableDef(catalogue);
        // The indexes 0 to 2 below need three fields; further ones are accepted.
        ASSERT_GE(t.fields.size(), 3u);
        EXPECT_EQ(t.fields[0].name, QStringLiteral("Prix%1"));
        EXPECT_EQ(t.fields[0].size, 20);
        EXPECT_EQ(t.fields[1].name, QStringLiteral("%2 et %1"));
        EXPECT_EQ(t.fields[1].size, 12);
        EXPECT_EQ(t.fields[2].name, QStringLiteral("Taux%"));
        EXPECT_EQ(t.fields[2].type, db::FieldType::Double);
        EXPECT_EQ(Base_Courante
                      .queryColumn(QStringLiteral("select [Description] from [20vetrask] where "
                                                  "[NomCatalogue] = ?"),
                                   {db::Value(catalogue)})
                      .at(0)
                      .toString(),
                  QStringLiteral("Les %2 de %1"));
        // The size rule holds on the field so named.
        Base_Courante.execute(QStringLiteral("insert into [Tarifs%1] ([Prix%1]) values (?)"),
                              {db::Value(QString(20, QLatin1Char('x')))});
        // Twenty characters fill the field exactly and one more must be refused. The row of twenty
        // stays and is read again after the rename.
        EXPECT_THROW(
            Base_Courante.execute(QStringLiteral("insert into [Tarifs%1] ([Prix%1]) values (?)"),
                                  {db::Value(QString(21, QLatin1Char('x')))}),
            platform::Error);
    }
    {
        ETAPE("the catalogue opened, which makes its baskets, then closed");
        fenetre->MC_FERMER->trigger();
        ASSERT_NO_FATAL_FAILURE(ouvrir(d, catalogue));
        fenetre->MC_FERMER->trigger();
        ASSERT_FALSE(Catalogue_Ouvert);
        EXPECT_TRUE(tables_paniers().contains(Table_Panier(catalogue, 1)));
    }
    const QString renomme = QStringLiteral("Prix%2%1");
    {
        ETAPE("Catalogue > Modify: the catalogue renamed, its baskets follow");
        d.expectModal([catalogue](QWidget* w) { choisir_catalogue(w, catalogue); });
        d.expectModal([renomme](QWidget* w) {
            auto* e = dynamic_cast<ModifStructure*>(w);
            // A failed ASSERT leaves this lambda, not the test, so the outcome is checked again
            // after the trigger.
            ASSERT_NE(e, nullptr);
            e->Nom_Catalogue->selectAll();
            // Taper only sends keys and does not empty the box, so the old name is removed first.
            e->Nom_Catalogue->del();
            e->Nom_Catalogue->setFocus();
            Taper(e->Nom_Catalogue, renomme);
            e->Bouton_Ok->click();
        });
        ASSERT_TRUE(fenetre->MC_MODIFIER->isEnabled());
        fenetre->MC_MODIFIER->trigger();
        ASSERT_FALSE(d.pending());
        EXPECT_TRUE(d.messages().empty());
        EXPECT_FALSE(Base_Courante.hasTable(catalogue));
        ASSERT_TRUE(Base_Courante.hasTable(renomme));
        EXPECT_EQ(Base_Courante.tableDef(renomme).fields.at(1).name, QStringLiteral("%2 et %1"));
        // The row inserted before the rename must be found under the new table name, which shows
        // that the data moved with it.
        EXPECT_EQ(Base_Courante.queryColumn(QStringLiteral("select [Prix%1] from [Prix%2%1]"))
                      .at(0)
                      .toString(),
                  QString(20, QLatin1Char('x')));
        // One row means the rename left no duplicate entry under a name starting with "Prix".
        EXPECT_EQ(Base_Courante
                      .queryColumn(QStringLiteral("select [NomCatalogue] from [20vetrask] "
                                                  "where [NomCatalogue] like 'Prix*'"))
                      .size(),
                  1u);
        // Comparing the whole list also proves that no basket table remains under the old name.
        EXPECT_EQ(tables_paniers(), (QStringList{Table_Panier(renomme, 1), Table_Panier(renomme, 2),
                                                 Table_Panier(renomme, 3)}));
    }
    {
        ETAPE("Options > Value lists > Add: lists named with percent signs");
        for (const QString& nom :
             {QStringLiteral("Remise%1"), QStringLiteral("%2 sur %1"), QStringLiteral("100%")}) {
            SCOPED_TRACE(nom.toStdString());
            d.expectModal([nom](QWidget* w) {
                auto* g = dynamic_cast<ListeDesListes*>(w);
                ASSERT_NE(g, nullptr);
                // This click opens the name dialog, answered by the handler queued next, so the
                // new name can be looked up in the list as soon as the click returns.
                g->Bouton_Ajouter->click();
                EXPECT_FALSE(g->LL->findItems(nom, Qt::MatchExactly).isEmpty());
                g->Bouton_OK->click();
            });
            d.expectModal([nom](QWidget* w) {
                auto* n = dynamic_cast<NomListeV*>(w);
                ASSERT_NE(n, nullptr);
                n->NomListe->setFocus();
                Taper(n->NomListe, nom);
                n->Bouton_ok->click();
            });
            fenetre->ME_LVALEURS->trigger();
            ASSERT_FALSE(d.pending());
            EXPECT_TRUE(d.messages().empty());
            // The name is joined with +, which leaves its percent signs alone: "100%" gives
            // "liste$100%".
            EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("liste$") + nom));
        }
    }
}

}  // namespace
}  // namespace parcours
