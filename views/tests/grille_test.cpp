#include <sqlite3.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include "baskets/glisser.h"
#include "baskets/paniers.h"
#include "cards/modele.h"
#include "cards/types.h"
#include "core/demarrage.h"
#include "core/regional.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/transaction.h"
#include "mainwindow/orvantel.h"
#include "platform/db/dialect.h"
#include "platform/db/tests/dbtest.h"
#include "rights/droits_poste.h"
#include "search/aides_remplissage.h"
#include "search/recherche.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"
#include "views/ensemble.h"
#include "views/liste.h"
#include "views/selection.h"
#include "views/vgrille.h"
#include "views/vue.h"

namespace {

using V = platform::db::Value;

class GrilleTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Droits_Poste.Modification_Fiches = true;
        Modification_Autorisee = true;
        Libelle_Oui = QStringLiteral("Oui");
        Libelle_Non = QStringLiteral("Non");
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1},
                                                   {QStringLiteral("Nombre"), 7, 0, -1},
                                                   {QStringLiteral("Jour"), 8, 0, -1},
                                                   {QStringLiteral("Ok"), 1, 0, -1},
                                                   {QStringLiteral("Note"), 12, 0, -1}});
        Modele_Liste = Entete_Modele{};
        Modele_Liste.Colonne = Colonne_Liste;
    }
    void TearDown() override {
        Charger_Vue(2);
        Remplacer_Locale_Systeme(nullptr);
        Critere_En_Cours.clear();
        Clause_Application.clear();
        Table_Aides = {};
        Droits_Poste = Droits_Poste_Type{};
        Libelle_Oui.clear();
        Libelle_Non.clear();
        CartesTest::TearDown();
    }

    int Fiche(const char* titre, double nombre = 0, bool ok = false, const char* note = nullptr,
              int niveau = 0, bool marque = false) {
        ++Nb_Fiches;
        Etat_Catalogue = 2;
        return Ajouter_Fiche({{QStringLiteral("Titre"), titre},
                              {QStringLiteral("Nombre"), nombre},
                              {QStringLiteral("Ok"), ok},
                              {QStringLiteral("Note"), note ? V(QString::fromUtf8(note)) : V()},
                              {QStringLiteral("stock$Protection"), niveau},
                              {QStringLiteral("stock$mark"), marque}});
    }

    VGrille* Ouvrir() {
        Type_Vue = 3;
        Charger_Vue(1);
        auto* g = dynamic_cast<VGrille*>(Forme_Vue(3));
        if (g) {
            g->resize(900, 500);
            QApplication::processEvents();
        }
        return g;
    }

    // The titles of the selected rows, in the order they were selected.
    static QStringList Choisies(VGrille* g) {
        QStringList t;
        for (int l : g->Lignes_Selectionnees()) t << g->Data1->Texte(l, 0);
        return t;
    }
    using CartesTest::Colonne;
    static int Colonne(VGrille* g, const char* nom) {
        for (int c = 0; c < g->Data1->columnCount(); ++c)
            if (g->Data1->Nom_Colonne(c) == QLatin1String(nom)) return c;
        return -1;
    }
    static int Ligne(VGrille* g, const char* titre) {
        for (int l = 0; l < g->Data1->rowCount(); ++l)
            if (g->Data1->Texte(l, 0) == QLatin1String(titre)) return l;
        return -1;
    }
};

TEST_F(GrilleTest, ColumnTableFromTheListModelBody) {
    Creer_Table_Types();
    std::vector<Element_Modele> t;
    const auto resume = [&t] {
        QStringList s;
        for (const auto& e : t)
            s << QStringLiteral("%1:%2:%3:%4")
                     .arg(e.Libelle)
                     .arg(e.Ordre_Colonne)
                     .arg(e.Largeur)
                     .arg(e.Visible);
        return s.join(QLatin1Char(' '));
    };
    const QString defaut = QStringLiteral(
        "Titre:2:2000:-1 Nombre:3:1250:-1 Jour:4:1100:-1 Ok:5:500:-1 Note:6:2000:-1 "
        "Image:7:0:0 Marquée:8:0:0 N° de fiche:1:600:-1");
    Entete_Modele e;
    Lire_Colonnes(e, t, 0);
    EXPECT_EQ(resume(), defaut);
    EXPECT_EQ(Nb_Elements, 8);  // k + 3
    // A stored body ignored, and stored widths: 50 read as 100, 0 as the default.
    e.Corps = QStringLiteral(";NOTE;1;50;-1;TITRE;9;0;0;DEF$NUMERO;3;900;-1;NOMBRE;x;");
    Lire_Colonnes(e, t, 1);
    EXPECT_EQ(resume(), defaut);
    e.Corps = QStringLiteral(";NOTE;1;50;-1;TITRE;9;0;0;DEF$NUMERO;3;900;-1;");
    Lire_Colonnes(e, t, 0);
    // A screen model keeps the table order whatever was stored.
    EXPECT_EQ(resume(),
              QStringLiteral("Titre:2:2000:-1 Nombre:3:1250:-1 Jour:4:1100:-1 Ok:5:500:-1 "
                             "Note:6:100:-1 Image:7:0:0 Marquée:8:0:0 N° de fiche:1:900:-1"));
    // A print model: orders as stored (-4 reads 4), equal orders in table
    // order, new fields behind, the card number first.
    e.Est_Impression = -1;
    e.Corps = QStringLiteral(";TITRE;-4;1500;-1;JOUR;2;0;0;OK;2;700;-1;DEF$IMAGE;1;800;-1;");
    Lire_Colonnes(e, t, 0);
    EXPECT_EQ(resume(),
              QStringLiteral("Titre:5:1500:-1 Nombre:6:1250:-1 Jour:3:1100:0 Ok:4:700:-1 "
                             "Note:7:2000:-1 Image:2:800:0 Marquée:8:0:0 N° de fiche:1:600:-1"));
    // The string written: k + 3 groups of four behind the leading ";".
    e.Est_Impression = 0;
    e.Corps.clear();
    Lire_Colonnes(e, t, 0);
    const QString chaine = Corps_Colonnes(t);
    EXPECT_EQ(chaine, QStringLiteral(
                          ";TITRE;2;2000;-1;NOMBRE;3;1250;-1;JOUR;4;1100;-1;OK;5;500;-1;"
                          "NOTE;6;2000;-1;DEF$IMAGE;7;0;0;DEF$MARQUE;8;0;0;DEF$NUMERO;1;600;-1;"));
    Sauver_Colonnes(Modele_Liste, t);
    EXPECT_EQ(Modele_Liste.Corps, chaine);
    // A stored item that is not a number is an error for the caller.
    e.Corps = QStringLiteral(";TITRE;2;large;-1;");
    try {
        Lire_Colonnes(e, t, 0);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& err) {
        EXPECT_EQ(err.number(), 13);
    }
    for (int type : {1, 2, 4, 5, 7, 8, 10, 12, 11, 9}) {
        EXPECT_EQ(Largeur_Defaut(type), type == 1                  ? 500
                                        : type == 8                ? 1100
                                        : type == 10 || type == 12 ? 2000
                                        : type == 9                ? 700
                                                                   : 1250)
            << type;
    }
}

}  // namespace

namespace {

TEST_F(GrilleTest, OpensOnTheTargetCardOfASortedSetWithoutLevelThree) {
    for (const char* t : {"h", "c", "a", "g", "e", "b", "f", "d"}) Fiche(t);
    const int bb = Fiche("bb", 0, false, nullptr, 3);
    Tri_Courant = QStringLiteral("[Titre]");
    Remplir_Panier(2, {bb});
    Mode_Selection = 4;  // a basket: the grid opens on every card
    // The fifth card of the other views' set (a b bb c d …), which show the
    // level-3 card the grid leaves out.
    Fiche_Cible = 5;
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(g->Data1->rowCount(), 8);
    EXPECT_EQ(g->Ligne_Courante(), 3);
    EXPECT_EQ(g->Data1->Texte(g->Ligne_Courante(), 0), QStringLiteral("d"));
    EXPECT_EQ(Ligne(g, "bb"), -1);
    // Positions of the other views and rows of the grid, both ways; the
    // level-3 card's position gives the next card the grid shows.
    for (const auto& [position, ligne] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 2}, {9, 7}}) {
        EXPECT_EQ(g->Ligne_Grille(position), ligne) << position;
        if (position != 3) {
            EXPECT_EQ(g->Position_Vues(ligne), position) << ligne;
        }
    }
    for (int c = 0; c < g->Data1->columnCount(); ++c) {
        const bool systeme = g->Data1->Nom_Colonne(c).startsWith(QStringLiteral("stock$"));
        EXPECT_EQ(g->DBGrid1->isColumnHidden(c), systeme) << c;
    }
    EXPECT_EQ(g->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Titre"));
    // Widths of the list model in twips; the card number column is not a grid column.
    EXPECT_EQ(g->DBGrid1->columnWidth(0), 2000 / 15);

    // A value-list aid gives the column its button; a resize keeps it, the
    // column rules again take it off once the aid is gone.
    Table_Aides[2] = {4, QStringLiteral("couleurs")};
    Table_Aides[3] = {5, QStringLiteral("x")};
    g->Form_Resize();
    EXPECT_TRUE(g->Bouton_Liste(2));
    EXPECT_TRUE(g->Bouton_Liste(3));
    EXPECT_FALSE(g->Bouton_Liste(0));
    Table_Aides[2] = {};
    g->Form_Resize();
    EXPECT_TRUE(g->Bouton_Liste(2));
    g->ReinitGrille();
    EXPECT_FALSE(g->Bouton_Liste(2));
    EXPECT_TRUE(g->Bouton_Liste(3));

    // A card changed under the grid by another station: the message, then
    // the set read again.
    Base_Courante.execute(QStringLiteral("delete from [Photos] where [Titre] = 'a'"));
    {
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectMessage(platform::forms::Answer::Ok,
                                QStringLiteral("par un autre poste.\n\nLes"));
        g->DBGrid1_Error(3167, QStringLiteral("deleted"));
    }
    EXPECT_EQ(g->Data1->rowCount(), 7);
    EXPECT_FALSE(g->Bouton_Liste(2));

    // A Shift-click opens that card in the model-based card view: "h", the
    // eighth card there (b bb c d e f g h).
    g->DBGrid1_MouseDown(6, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Fiche_Cible, 8);
    EXPECT_EQ(Fiche_Courante, 8);
    EXPECT_EQ(Type_Vue, 2);
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("Titre")).toString(), QStringLiteral("h"));
    EXPECT_EQ(Forme_Vue(3), nullptr);
}

int Compter_Ligne(unsigned, void* lignes, void*, void*) {
    ++*static_cast<int*>(lignes);
    return 0;
}

TEST_F(GrilleTest, ReadsOnlyTheRowsItShows) {
    {
        Transaction t(Base_Courante);
        for (int i = 0; i < 10000; ++i) {
            Base_Courante.execute(QStringLiteral("insert into [Photos] ([Titre], stock$Protection, "
                                                 "stock$mark) values (?, 0, 0)"),
                                  {V(QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0')))});
        }
        for (int i = 0; i < 5; ++i) {
            Base_Courante.execute(QStringLiteral("insert into [Photos] ([Titre], stock$Protection, "
                                                 "stock$mark) values (?, 3, 0)"),
                                  {V(QStringLiteral("u%1").arg(i))});
        }
        t.Valider();
    }
    Nb_Fiches = 10000;  // the count as it stood before the last five
    Etat_Catalogue = 2;
    Tri_Courant = QStringLiteral("[Titre] DESC");
    // Every row the engine hands out while the grid opens: the set's keys
    // once, the rows of the first screen and some of settings; a second pass
    // over the set to count it would add 10,005.
    int lignes_moteur = 0;
    sqlite3_trace_v2(Base_Courante.handle(), SQLITE_TRACE_ROW, Compter_Ligne, &lignes_moteur);
    VGrille* g = Ouvrir();
    if (g) g->DBGrid1->grab();
    sqlite3_trace_v2(Base_Courante.handle(), 0, nullptr, nullptr);
    ASSERT_NE(g, nullptr);
    const int visibles = g->DBGrid1->rowAt(g->DBGrid1->viewport()->height() - 1) + 1;
    ASSERT_EQ(g->Data1->rowCount(), 10000);
    EXPECT_LT(lignes_moteur, 12000);
    EXPECT_EQ(Nb_Fiches, 10005);
    EXPECT_EQ(Nb_Selection, 10005);
    EXPECT_GT(g->Data1->Lignes_Lues(), 0);
    EXPECT_LE(g->Data1->Lignes_Lues(), visibles + 2);
    const int avant = g->Data1->Lignes_Lues();
    g->DBGrid1->scrollToBottom();
    g->DBGrid1->grab();
    EXPECT_LE(g->Data1->Lignes_Lues() - avant, visibles + 2);
    EXPECT_EQ(g->Data1->Texte(9999, 0), QStringLiteral("t00000"));
}

// The statements the engine runs, as written; BEGIN and its kin in upper case.
int Relever_Instruction(unsigned, void* instructions, void* st, void*) {
    static_cast<QStringList*>(instructions)
        ->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st))));
    return 0;
}

// A paint reads the rows it shows in one read of the file, begun by the first
// row not kept and let go at the end of the paint; inside a transaction of
// the program's own, the paint neither commits nor undoes it.
TEST_F(GrilleTest, APaintReadsItsRowsInOneReadOfTheFile) {
    for (int i = 0; i < 60; ++i)
        Fiche(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
    Tri_Courant = QStringLiteral("[Titre] ASC");
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    const auto debuts = [](const QStringList& instructions) {
        return instructions.filter(QRegularExpression(QStringLiteral("^BEGIN"))).size();
    };
    QStringList instructions;
    sqlite3_trace_v2(Base_Courante.handle(), SQLITE_TRACE_STMT, Relever_Instruction, &instructions);
    g->DBGrid1->scrollTo(g->Data1->index(40, 0), QAbstractItemView::PositionAtTop);
    g->DBGrid1->grab();
    const QStringList premiere = instructions;
    instructions.clear();
    g->DBGrid1->grab();  // every row kept: nothing read
    const QStringList seconde = instructions;
    instructions.clear();
    sqlite3_trace_v2(Base_Courante.handle(), 0, nullptr, nullptr);
    EXPECT_EQ(debuts(premiere), 1) << premiere.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(premiere.filter(QStringLiteral("COMMIT")).size(), 1);
    EXPECT_TRUE(seconde.isEmpty()) << seconde.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Base_Courante.transactionDepth(), 0);

    // A title changed in a transaction still open shows, and stays to be undone.
    const int nouvelles = g->Data1->rowCount();
    {
        Transaction t(Base_Courante);
        Base_Courante.execute(
            QStringLiteral("update [Photos] set [Titre] = 'zz' where [Titre] = 't59'"));
        g->Data1->Relire();
        g->DBGrid1->scrollToBottom();
        g->DBGrid1->grab();
        EXPECT_EQ(Base_Courante.transactionDepth(), 1);
        EXPECT_EQ(g->Data1->Texte(nouvelles - 1, 0), QStringLiteral("zz"));
    }
    EXPECT_EQ(Base_Courante.transactionDepth(), 0);
    g->Data1->Relire();
    g->DBGrid1->scrollToBottom();
    g->DBGrid1->grab();
    EXPECT_EQ(g->Data1->Texte(nouvelles - 1, 0), QStringLiteral("t59"));
}

// The keys of the grid's sets (all cards but level 3, the marked ones) come
// from the sort index alone, without a look at each card; the plain index
// of an older file gives way when the catalogue's sort is indexed.
TEST_F(GrilleTest, TheGridsSetsAreReadFromTheSortIndexAlone) {
    Base_Courante.createSortIndex(Catalogue_Courant, QStringLiteral("Titre"));
    Tri_Courant = QStringLiteral("[Titre] DESC");
    Indexer_Tri(Catalogue_Courant, Tri_Courant);
    for (const int mode : {0, 1}) {
        Mode_Selection = mode;
        QString cles = platform::db::translateSql(Requete_Ensemble(true));
        cles.replace(QRegularExpression(QStringLiteral("^select \\*"),
                                        QRegularExpression::CaseInsensitiveOption),
                     QStringLiteral("select rowid"));
        const QString plan = dbtest::queryPlan(Base_Courante.handle(), cles.toUtf8().constData());
        EXPECT_TRUE(plan.contains(QLatin1String("COVERING INDEX orv$sort_Photos_Titre")))
            << mode << " " << cles.toStdString() << "\n"
            << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
    }
    Mode_Selection = 0;
}

// A cell shows the first line of a note, and no more than its first 500
// characters, so that a grid of long notes paints as fast as one of short
// notes (the views benchmark times both); the text edited and read from the
// cell keeps the whole note.
TEST_F(GrilleTest, LongNotesShowTheirBeginning) {
    QString longue = QStringLiteral("Début de la note");
    while (longue.size() < 16000) longue += QStringLiteral(" encore un mot");
    const QString lignes = QStringLiteral("Première ligne\r\nseconde ligne");
    const QString ligne_longue = longue.left(600) + QStringLiteral("\nfin");
    Fiche("a", 0, false, longue.toUtf8().constData());
    Fiche("b", 0, false, lignes.toUtf8().constData());
    Fiche("c", 0, false, ligne_longue.toUtf8().constData());
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    const int note = Colonne(g, "Note");
    const auto montre = [&](int ligne) {
        return g->Data1->data(g->Data1->index(ligne, note)).toString();
    };
    EXPECT_EQ(montre(0), longue.left(500));
    EXPECT_EQ(montre(1), QStringLiteral("Première ligne"));
    EXPECT_EQ(montre(2), longue.left(500));
    EXPECT_EQ(g->Data1->data(g->Data1->index(0, note), Qt::EditRole).toString(), longue);
    EXPECT_EQ(g->Data1->Texte(1, note), lignes);
}

TEST_F(GrilleTest, NumberingTheCardsInOneGo) {
    Fiche("a", 0, false, nullptr, 0, true);
    Fiche("b");
    Fiche("c", 0, false, nullptr, 0, true);
    Base_Courante.execute(QStringLiteral("update [Photos] set stock$cpt = 7"));
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    Nb_Fiches = 0;
    Catalogue_Ouvert = true;
    Etat_Catalogue = 2;
    g->maj_index();
    EXPECT_EQ(
        CartesTest::Colonne(QStringLiteral("select * from [Photos]"), QStringLiteral("stock$cpt")),
        (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Nb_Fiches, 3);
    EXPECT_EQ(Nb_Marquees, 2);
    EXPECT_EQ(Etat_Catalogue, 2);
    Base_Courante.execute(QStringLiteral("delete from [Photos]"));
    g->maj_index();
    EXPECT_EQ(Nb_Fiches, 0);
    EXPECT_EQ(Etat_Catalogue, 1);
}

TEST_F(GrilleTest, QuickSelectCriteriaByTypeAndButton) {
    const QLocale francais(QLocale::French, QLocale::France);
    Remplacer_Locale_Systeme(&francais);
    const struct {
        int type;
        int bouton;
        const char* valeur;
        const char* critere;
    } cas[] = {
        {10, 4, "Rouge", "[F] Like 'Rouge'"},
        {10, 5, "Rouge", "[F] Not Like 'Rouge'"},
        {10, 0, "l'été", "[F] = 'l''été'"},
        {10, 3, "x' or 1=1 --", "[F] < 'x'' or 1=1 --'"},
        {12, 1, "a", "[F] <> 'a'"},
        {12, 4, "chat, chien", "[F] Like '*chat, chien*'"},
        {12, 5, "chat", "[F] Not Like '*chat*'"},
        {7, 2, "12,5", "[F] > ( 12.5 )"},
        {7, 4, "-3", "[F] = ( -3 )"},
        {4, 5, "1 234", "[F] <> ( 1234 )"},
        {7, 0, "1) or (1=1", ""},
        {7, 0, "douze", ""},
        {1, 0, "Oui", "[F] = -1"},
        {1, 1, "non", "[F] <> 0"},
        {8, 0, "pas une date", ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Critere_Selection_Rapide(QStringLiteral("F"), c.type, c.bouton,
                                           QString::fromUtf8(c.valeur)),
                  QString::fromUtf8(c.critere))
            << c.type << " " << c.bouton << " " << c.valeur;
    }
    EXPECT_TRUE(Critere_Selection_Rapide(QStringLiteral("F"), 8, 2, QStringLiteral("12/03/1999"))
                    .startsWith(QStringLiteral("[F] > #3/12/1999")));
    EXPECT_EQ(
        Critere_Mot(QStringLiteral("F"), QStringLiteral("l'eau"), QStringLiteral("[F] Like '*x*'")),
        QStringLiteral("[F] Like '*l''eau*'"));
    EXPECT_EQ(
        Critere_Mot(QStringLiteral("F"), QStringLiteral("a"), QStringLiteral("[F]Not Like '*x*'")),
        QStringLiteral("[F]Not Like '*a*'"));
    QListWidget liste;
    liste.setSortingEnabled(true);
    Decouper_Mots(&liste, QStringLiteral("chat, chien,, oiseau"));
    QStringList mots;
    for (int i = 0; i < liste.count(); ++i) mots << liste.item(i)->text();
    EXPECT_EQ(mots, (QStringList{"", "chat", "chien", "oiseau"}));
    Decouper_Mots(&liste, QStringLiteral("a, b, "));
    EXPECT_EQ(liste.count(), 2);
}

TEST_F(GrilleTest, QuickSelectsAddRowsToTheSelection) {
    Fiche("rouge", 12.5, true, "chat, chien", 0, true);
    Fiche("vert", 3, false, "oiseau, chien");
    Fiche("Rouge", 12.5, false, "chat", 0, false);
    Fiche("bleu", 7, true, "poisson, chat", 0, true);
    Fiche("rouge", 12.5, true, "chien", 3);  // level 3: not in the grid
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Data1->rowCount(), 4);
    const int titre = 0, nombre = Colonne(g, "Nombre"), ok = Colonne(g, "Ok"),
              note = Colonne(g, "Note");

    // "=" on a Text cell: every row of that title, whatever its case.
    g->Fixer_Cellule(Ligne(g, "vert"), titre);
    g->Command1_Click(0);
    EXPECT_EQ(Choisies(g), QStringList{"vert"});
    g->Fixer_Cellule(Ligne(g, "rouge"), titre);
    g->Command1_Click(0);
    EXPECT_EQ(Choisies(g), (QStringList{"vert", "rouge", "Rouge"}));
    // ">" on a number adds the larger ones; nothing is taken off.
    g->Fixer_Cellule(Ligne(g, "bleu"), nombre);
    g->Command1_Click(2);
    EXPECT_EQ(Choisies(g), (QStringList{"vert", "rouge", "Rouge"}));
    g->DBGrid1->clearSelection();
    EXPECT_TRUE(g->Lignes_Selectionnees().empty());

    // Applied to the marked cards only.
    Clause_Application = QStringLiteral(" and (stock$mark= -1 )");
    g->Fixer_Cellule(Ligne(g, "vert"), ok);
    g->Command1_Click(1);  // <> Non: the true ones, marked
    EXPECT_EQ(Choisies(g), (QStringList{"rouge", "bleu"}));
    Clause_Application.clear();
    g->DBGrid1->clearSelection();

    // A Memo cell: its words first, a pick selects.
    g->Fixer_Cellule(Ligne(g, "vert"), note);
    g->Command1_Click(4);
    ASSERT_TRUE(g->Listtext->isVisibleTo(g));
    ASSERT_EQ(g->Listtext->count(), 2);
    EXPECT_EQ(g->Listtext->item(0)->text(), QStringLiteral("chien"));
    EXPECT_TRUE(g->Lignes_Selectionnees().empty());
    g->Listtext_Click(QStringLiteral("chien"));
    EXPECT_EQ(Choisies(g), (QStringList{"rouge", "vert"}));  // the level-3 card is not there
    g->DBGrid1->clearSelection();
    // Negated: a second word keeps the negation; picks add up.
    g->Command1_Click(5);
    g->Listtext_Click(QStringLiteral("chien"));
    EXPECT_EQ(Choisies(g), (QStringList{"Rouge", "bleu"}));
    g->Listtext_Click(QStringLiteral("oiseau"));
    EXPECT_EQ(Choisies(g), (QStringList{"Rouge", "bleu", "rouge"}));
    EXPECT_EQ(Critere_En_Cours, QStringLiteral("[Note]Not Like '*oiseau*'"));
    // Escape closes the word list.
    QTest::keyClick(g->Listtext, Qt::Key_Escape);
    EXPECT_FALSE(g->Listtext->isVisibleTo(g));
    g->DBGrid1->clearSelection();

    // A criterion the engine refuses: the error box, the grid enabled, the
    // selection as it was.
    {
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectMessage(platform::forms::Answer::Ok);
        Critere_En_Cours = QStringLiteral("[Titre] = = 1");
        g->Ajouter_Selection({1});
        g->Selectionner_Lignes();
    }
    EXPECT_TRUE(g->DBGrid1->isEnabled());
    EXPECT_EQ(g->Lignes_Selectionnees(), std::vector<int>{1});
}

TEST_F(GrilleTest, ClosingKeepsTheCardTheWidthsAndTheBasketState) {
    Orvantel principale;
    Fiche("a");
    Fiche("aa", 0, false, nullptr, 3);  // left out of the grid, not of the card view
    Fiche("b");
    Fiche("c");
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(principale.MF_fenetre->menuAction()->isVisible());
    g->Fixer_Cellule(2, 0);
    g->DBGrid1->setColumnWidth(0, 100);
    principale.MF_paniers->setChecked(true);
    Charger_Vue(2);
    EXPECT_EQ(Fiche_Cible, 4);  // "c", after a, aa and b
    EXPECT_EQ(Lire_Ini(QStringLiteral("PANIERS"), QStringLiteral("PaniersVisibles"), {}),
              QStringLiteral("1"));
    EXPECT_TRUE(Modele_Liste.Corps.startsWith(QStringLiteral(";TITRE;2;1500;-1;")));
    EXPECT_FALSE(principale.MF_fenetre->menuAction()->isVisible());
    EXPECT_FALSE(Rs_Mosaique.isOpen());
}

}  // namespace

namespace {

TEST_F(GrilleTest, CtrlDragOverTheRecordSelectorsFillsTheDragList) {
    std::vector<int> refs;
    for (const char* t : {"a", "b", "c", "d"}) refs.push_back(Fiche(t));
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    QStringList sources;
    std::vector<bool> multiples;
    const Demarreur_Glisser ancien =
        Remplacer_Demarreur_Glisser([&](QWidget*, const QString& nom, bool plusieurs) {
            sources << nom;
            multiples.push_back(plusieurs);
        });
    Compte_Glisser = 9;
    // Over a data cell, or without Ctrl alone: nothing.
    g->DBGrid1_MouseMove(1, false, Qt::LeftButton, Qt::ControlModifier);
    g->DBGrid1_MouseMove(1, true, Qt::LeftButton, Qt::NoModifier);
    g->DBGrid1_MouseMove(1, true, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(sources.isEmpty());
    EXPECT_EQ(Compte_Glisser, 9);
    // No selection: the row under the pointer, index 0 the last.
    g->DBGrid1_MouseMove(2, true, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Refs_Glisser, std::vector<int>{refs[2]});
    EXPECT_EQ(Compte_Glisser, 0);
    EXPECT_EQ(g->Ligne_Courante(), 2);
    EXPECT_EQ(g->Tdrag->height(), g->DBGrid1->verticalHeader()->defaultSectionSize());
    // Selected rows, in the order selected, whatever row the pointer is on.
    g->Ajouter_Selection({3, 0});
    g->DBGrid1_MouseMove(1, true, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Refs_Glisser, (std::vector<int>{refs[3], refs[0]}));
    EXPECT_EQ(Compte_Glisser, 1);
    EXPECT_EQ(g->Ligne_Courante(), 0);
    EXPECT_EQ(sources, (QStringList{"Tdrag", "Tdrag"}));
    EXPECT_EQ(multiples, (std::vector<bool>{false, true}));
    Remplacer_Demarreur_Glisser(ancien);
}

}  // namespace

namespace {

TEST_F(GrilleTest, TypedCellsAreCheckedByTheirFieldTypeUnderTheRegionalSettings) {
    const QLocale francais(QLocale::French, QLocale::France);
    Remplacer_Locale_Systeme(&francais);
    Fiche("a", 1, false);
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->Data1->Saisie());
    struct Cas {
        const char* champ;
        const char* texte;
        bool accepte;
        const char* montre = nullptr;  // what the cell shows after
        bool anglais = false;          // the program in English
    };
    // A Boolean cell takes the words it shows, in the program's language,
    // as well as -1 and 0.
    const Cas cas[] = {{"Ok", "vrai", false},          {"Ok", "1", false},
                       {"Ok", "-1", true, "Oui"},      {"Ok", "0", true, "Non"},
                       {"Ok", "Oui", true, "Oui"},     {"Ok", "non", true, "Non"},
                       {"Ok", "Yes", false},           {"Ok", "yes", true, "Yes", true},
                       {"Ok", "No", true, "No", true}, {"Ok", "Oui", false, nullptr, true},
                       {"Nombre", "12,5", true},       {"Nombre", "douze", false},
                       {"Jour", "25/12/2020", true},   {"Jour", "demain", false},
                       {"Titre", "douze", true}};
    for (const Cas& c : cas) {
        Libelle_Oui = QLatin1String(c.anglais ? "Yes" : "Oui");
        Libelle_Non = QLatin1String(c.anglais ? "No" : "Non");
        const int colonne = Colonne(g, c.champ);
        const QModelIndex i = g->Data1->index(0, colonne);
        const QString avant = g->Data1->Texte(0, colonne);
        EXPECT_EQ(g->Data1->setData(i, QString::fromUtf8(c.texte)), c.accepte)
            << c.champ << " " << c.texte;
        if (!c.accepte) {
            EXPECT_EQ(g->Data1->Texte(0, colonne), avant) << c.texte;
        } else if (c.montre) {
            EXPECT_EQ(g->Data1->Texte(0, colonne), QLatin1String(c.montre)) << c.texte;
        }
    }
    // What was accepted is in the card, as the field's type.
    EXPECT_EQ(Colonne(QStringLiteral("select * from Photos"), QStringLiteral("Titre")),
              QStringList{QStringLiteral("douze")});
    platform::db::Recordset rs =
        Base_Courante.openRecordset(QStringLiteral("select * from Photos"));
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Nombre")).toDouble(), 12.5);
    EXPECT_EQ(rs.field(QStringLiteral("Jour")).toDateTime().date(), QDate(2020, 12, 25));
    EXPECT_FALSE(rs.field(QStringLiteral("Ok")).toBool());
}

// Date cells are written as the regional settings write dates, not in the
// engine's month-first form, and that text is what a quick select reads.
TEST_F(GrilleTest, DateCellsFollowTheRegionalSettings) {
    Ajouter_Fiche({{QStringLiteral("Titre"), "a"}, {QStringLiteral("Jour"), QDate(2001, 7, 14)}});
    Ajouter_Fiche({{QStringLiteral("Titre"), "b"}, {QStringLiteral("Jour"), QDate(2001, 7, 15)}});
    Ajouter_Fiche({{QStringLiteral("Titre"), "c"},
                   {QStringLiteral("Jour"), QDateTime(QDate(2001, 7, 14), QTime(9, 5, 7))}});
    Ajouter_Fiche({{QStringLiteral("Titre"), "d"}});
    Nb_Fiches = 4;
    Etat_Catalogue = 2;
    const struct {
        QLocale regional;
        const char* jour;
    } cas[] = {{QLocale(QLocale::French, QLocale::France), "14/07/2001"},
               {QLocale(QLocale::German, QLocale::Germany), "14.07.2001"},
               {QLocale(QLocale::English, QLocale::UnitedStates), "7/14/2001"}};
    for (const auto& c : cas) {
        Remplacer_Locale_Systeme(&c.regional);
        VGrille* g = Ouvrir();
        ASSERT_NE(g, nullptr);
        const int jour = Colonne(g, "Jour");
        const QString texte = QString::fromUtf8(c.jour);
        EXPECT_EQ(g->Data1->data(g->Data1->index(Ligne(g, "a"), jour)).toString(), texte);
        EXPECT_EQ(g->Data1->Texte(Ligne(g, "c"), jour), texte + QStringLiteral(" 9:05:07"));
        EXPECT_EQ(g->Data1->Texte(Ligne(g, "d"), jour), QString());
        g->Fixer_Cellule(Ligne(g, "a"), jour);
        g->Command1_Click(0);
        EXPECT_EQ(Choisies(g), QStringList{"a"}) << c.jour;
        g->Fixer_Cellule(Ligne(g, "a"), jour);
        g->Command1_Click(2);
        EXPECT_EQ(Choisies(g), (QStringList{"a", "b", "c"})) << c.jour;
        Charger_Vue(2);
    }
}

// The selected rows follow the grid's own selection: whole rows in, rows
// out whatever the size of the selection, the order of choice kept.
TEST_F(GrilleTest, SelectedRowsFollowTheGridsSelection) {
    for (const char* t : {"a", "b", "c", "d", "e", "f"}) Fiche(t);
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    g->Ajouter_Selection({4, 1, 2});
    g->Ajouter_Selection({2, 0});
    EXPECT_EQ(g->Lignes_Selectionnees(), (std::vector<int>{4, 1, 2, 0}));
    QItemSelectionModel* choix = g->DBGrid1->selectionModel();
    for (int l : {0, 1, 2, 4}) EXPECT_TRUE(choix->isRowSelected(l, {})) << l;
    EXPECT_FALSE(choix->isRowSelected(3, {}));
    const int fin = g->Data1->columnCount() - 1;
    // One cell off a row takes the row out; the others stay in order.
    choix->select(g->Data1->index(1, 2), QItemSelectionModel::Deselect);
    EXPECT_EQ(g->Lignes_Selectionnees(), (std::vector<int>{4, 2, 0}));
    // A block of rows chosen by the user comes in after.
    choix->select(QItemSelection(g->Data1->index(3, 0), g->Data1->index(5, fin)),
                  QItemSelectionModel::Select);
    EXPECT_EQ(g->Lignes_Selectionnees(), (std::vector<int>{4, 2, 0, 3, 5}));
    // A single cell is not a row.
    choix->select(g->Data1->index(1, 0), QItemSelectionModel::Select);
    EXPECT_EQ(g->Lignes_Selectionnees().size(), 5u);
    // A click elsewhere clears everything but its cell.
    choix->select(g->Data1->index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(g->Lignes_Selectionnees().empty());
    g->Ajouter_Selection({5});
    EXPECT_EQ(g->Lignes_Selectionnees(), std::vector<int>{5});
    EXPECT_TRUE(choix->isSelected(g->Data1->index(1, 0)));
}

TEST_F(GrilleTest, TypingNeedsTheRightAndNoExclusiveListOnTheColumn) {
    Fiche("a");
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    const int titre = Colonne(g, "Titre");
    const int nombre = Colonne(g, "Nombre");
    Table_Aides[nombre].Type_Aide = 5;
    g->Fixer_Cellule(0, nombre);
    EXPECT_FALSE(g->Data1->flags(g->Data1->index(0, nombre)) & Qt::ItemIsEditable);
    EXPECT_FALSE(g->Data1->setData(g->Data1->index(0, nombre), QStringLiteral("3")));
    g->Fixer_Cellule(0, titre);
    EXPECT_TRUE(g->Data1->flags(g->Data1->index(0, titre)) & Qt::ItemIsEditable);
    Charger_Vue(2);

    Droits_Poste.Modification_Fiches = false;
    g = Ouvrir();
    ASSERT_NE(g, nullptr);
    g->Fixer_Cellule(0, titre);
    g->DBGrid1_Scroll();
    EXPECT_FALSE(g->Data1->setData(g->Data1->index(0, titre), QStringLiteral("b")));
    EXPECT_EQ(Colonne(QStringLiteral("select * from Photos"), QStringLiteral("Titre")),
              QStringList{QStringLiteral("a")});
}

TEST_F(GrilleTest, TheCalendarButtonFollowsDateCells) {
    Fiche("a");
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    g->Fixer_Cellule(0, Colonne(g, "Jour"));
    EXPECT_TRUE(g->Cal->isVisibleTo(g));
    g->Listelien->setVisible(true);
    g->Fixer_Cellule(0, Colonne(g, "Titre"));
    EXPECT_FALSE(g->Cal->isVisibleTo(g));
    EXPECT_FALSE(g->Listelien->isVisibleTo(g));
}

TEST_F(GrilleTest, DeleteInABasketSetTakesTheCurrentCardOutOfTheBasket) {
    Orvantel principale;
    const int a = Fiche("a");
    const int b = Fiche("b");
    Fiche("c");
    Remplir_Panier(1, {a, b});
    ASSERT_NE(Ouvrir(), nullptr);
    const auto panier = [] {
        std::vector<qint64> refs;
        for (const auto& v :
             Base_Paniers.queryColumn(QStringLiteral("select ref from [Photos_paniers1]")))
            refs.push_back(v.toLong());
        return refs;
    };
    const auto supprimer = [] {
        auto* g = dynamic_cast<VGrille*>(Forme_Vue(3));
        ASSERT_NE(g, nullptr);
        g->Fixer_Cellule(0, 0);
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(g->DBGrid1, &touche);
    };
    // Any other set: the key leaves the baskets alone.
    supprimer();
    EXPECT_EQ(panier().size(), 2u);

    Panier_Courant = 1;
    MA_MODE_Click(3);
    const auto lignes = [] { return dynamic_cast<VGrille*>(Forme_Vue(3))->Data1->rowCount(); };
    ASSERT_EQ(lignes(), 2);
    supprimer();
    EXPECT_EQ(panier(), (std::vector<qint64>{b}));
    EXPECT_EQ(Mode_Selection, 3);
    EXPECT_EQ(lignes(), 1);
    // The basket's last card: all cards become the set.
    supprimer();
    EXPECT_TRUE(panier().empty());
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(lignes(), 3);
}

}  // namespace
