// Printed lists read back from their PDF files.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include "core/session.h"
#include "impression_fixture.h"
#include "platform/forms/printer.h"
#include "printing/impression_liste.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace impression_test;

// Prints lists through Lancer_Impression and checks the PDF files, the messages and the state left
// behind. A test fills Films, stores list model 0, sets the print globals and runs the job;
// Lignes_Pdf then gives the rows with the footer last. Columns that do not fit side by side go to
// further bands, each on a sheet of its own, and Modele_Deux_Bandes builds such a model with a
// known number of rows. Some tests call Construire_Bandes or Requete_Impression directly and print
// nothing.
class ImpressionListe : public Base_Impression {
  protected:
    // The rows P1 of a model header that give `lignes` table lines a page.
    int Rangs_Pour(int lignes, const Entete_Modele& modele) {
        // Tries the row counts in turn on a copy of the header and returns the first whose cell
        // height `c` holds exactly `lignes` whole print lines. The tests can so ask for ten rows
        // whatever the paper and font give. If no count from 1 to 99 fits, the failure is recorded
        // and 1 returned, so the caller goes on.
        for (int p = 1; p < 100; ++p) {
            Entete_Modele h = modele;
            h.Lignes = p;
            int l = 0;
            int c = 0;
            EXPECT_TRUE(Calculer_Grille_Page(h, l, c));
            if (c / Hauteur_Ligne_Impression == lignes) return p;
        }
        ADD_FAILURE() << "no row count gives " << lignes << " lines";
        return 1;
    }

    // Model 0: the number column and Titre, then Annee wide enough to need
    // a band of its own.
    void Modele_Deux_Bandes(const std::function<void(Entete_Modele&)>& entete = {}) {
        // A trial header, only for finding the row count. `entete` runs on it and again on the
        // stored one, so it has to make the same changes both times.
        Entete_Modele h;
        Lire_Modele(1, 1, 0, h);
        h.Avec_Titres = 0;
        if (entete) entete(h);
        // Room for ten cards: a line break doubles the lines to 20, and titles take one more, 21
        // at most.
        const int rangs = Rangs_Pour((h.Saut_Ligne ? 20 : 10) + (h.Avec_Titres ? 1 : 0), h);
        // Largeur_Page is read in the column lambda below, so the page is measured first.
        Mesurer_Page();
        Modele_Liste(
            0,
            [&](Entete_Modele& m) {
                m.Avec_Titres = 0;
                if (entete) entete(m);
                // Set after `entete`, so a test's own changes cannot undo the row count.
                m.Lignes = rangs;
            },
            [](std::vector<Element_Modele>& c) {
                Seulement(c, {QStringLiteral("Titre"), QStringLiteral("Annee")});
                // Two columns of six tenths make twelve tenths of the page, so they cannot share a
                // band.
                Colonne(c, QStringLiteral("Titre")).Largeur = Largeur_Page * 6 / 10;
                Colonne(c, QStringLiteral("Annee")).Largeur = Largeur_Page * 6 / 10;
            });
    }
};

TEST_F(ImpressionListe, TwentyFiveCardsOfTenRowsOnTwoBandsGiveSixSheets) {
    Fiches(25);
    Modele_Deux_Bandes();
    Lancer_Impression(1, 0, 0, 1);

    // 25 cards make groups of 10, 10 and 5, each printed on two bands: 3 * 2 sheets.
    ASSERT_EQ(Pages_Pdf(sortie), 6);
    const QStringList pieds = {"Page 1", "Page 1/1", "Page 2", "Page 2/1", "Page 3", "Page 3/1"};
    for (int page = 1; page <= 6; ++page) {
        const QStringList lignes = Lignes_Pdf(sortie, page);
        ASSERT_FALSE(lignes.isEmpty());
        EXPECT_EQ(lignes.last(), pieds[page - 1]) << page;
        // The two sheets of a group start at the same card: pages 3 and 4 both give 11, pages 5
        // and 6 both give 21.
        const int premier = (page - 1) / 2 * 10 + 1;
        const int rangs = page <= 4 ? 10 : 5;
        // The rows and the footer; checked before the loop reads the lines by index.
        ASSERT_EQ(lignes.size(), rangs + 1) << lignes.join(QLatin1Char('|')).toStdString();
        for (int k = 0; k < rangs; ++k) {
            const int n = premier + k;
            // The first band holds the title, the second the year; both
            // start again at the running number of the page's first row.
            const QString attendu = page % 2 == 1 ? QStringLiteral("%1 Film %1").arg(n)
                                                  : QStringLiteral("%1 %2").arg(n).arg(1900 + n);
            EXPECT_EQ(lignes[k], attendu) << page;
        }
    }
    // A finished run has to leave neither the recordset nor a print job open.
    EXPECT_FALSE(Rs_Impression.isOpen());
    EXPECT_FALSE(platform::forms::printer().jobOpen());
}

// The column table's bands: widths that add up exactly to the band's width
// fill one band; one twip more starts a second band; a column wider than the
// band is alone in its band, cut at the band's edge, and the next column
// starts a band of its own. Columns come by their order, hidden ones left out.
TEST_F(ImpressionListe, BandsHoldColumnsThatAddUpToTheirWidthAndCutOneWiderThanABand) {
    const auto element = [](int champ, int ordre, int largeur, int visible = -1) {
        Element_Modele e;
        e.Index_Champ = champ;
        e.Ordre_Colonne = ordre;
        e.Largeur = largeur;
        e.Visible = visible;
        return e;
    };
    // The number column has order 1 but is put last in the lists below, so a result in list order
    // would fail. Its own width does not count: the width passed to Construire_Bandes does, as the
    // cases with 0 show.
    const Element_Modele numero = element(20, 1, 1000);
    using Entrees = std::vector<std::pair<int, int>>;  // {X, column} of each entry
    const struct {
        const char* nom;
        int largeur_numero;
        std::vector<Element_Modele> elements;
        // X is a column's right edge, the sum of the widths so far, and column -1 is the number,
        // repeated in each band. In the first case 1000 + 4000 + 5000 ends at 10000 and still
        // fits. With 5001 the sum would be 10001, so that column moves to a second band and ends
        // at 1000 + 5001 = 6001.
        std::vector<Entrees> bandes;
    } cas[] = {
        {"widths adding up to the band",
         1000,
         {element(3, 2, 4000), element(5, 3, 5000), numero},
         {{{1000, -1}, {5000, 3}, {10000, 5}}}},
        {"one twip more",
         1000,
         {element(3, 2, 4000), element(5, 3, 5001), numero},
         {{{1000, -1}, {5000, 3}}, {{1000, -1}, {6001, 5}}}},
        {"a column wider than the band",
         1000,
         {element(3, 2, 2000), element(4, 3, 12000), element(5, 4, 3000), numero},
         {{{1000, -1}, {3000, 3}}, {{1000, -1}, {10000, 4}}, {{1000, -1}, {4000, 5}}}},
        {"a first column wider than the band, no number column",
         0,
         {element(4, 2, 10001), element(5, 3, 10000), numero},
         {{{0, -1}, {10000, 4}}, {{0, -1}, {10000, 5}}}},
        {"by order, hidden columns left out",
         0,
         {element(3, 3, 6000), element(4, 2, 6000), element(5, 4, 100, 0), numero},
         {{{0, -1}, {6000, 4}}, {{0, -1}, {6000, 3}}}},
    };
    // The cases overwrite these globals, so they are kept here and put back at the end. The checks
    // in between are EXPECTs, which do not leave the test early.
    const auto elements = Elements_Impression;
    const int nb_elements = Nb_Elements;
    const int largeur = Largeur_Cellule;
    // The band's width for the cases, a round number that keeps the sums easy to follow.
    Largeur_Cellule = 10000;
    for (const auto& c : cas) {
        Elements_Impression = c.elements;
        // The count is kept apart from the vector and has to change along with it.
        Nb_Elements = static_cast<int>(c.elements.size());
        std::vector<Entrees> bandes;
        for (const Bande& b : Construire_Bandes(c.largeur_numero)) {
            Entrees e;
            for (const Entree_Bande& entree : b.entrees) e.emplace_back(entree.X, entree.Colonne);
            bandes.push_back(e);
        }
        EXPECT_EQ(bandes, c.bandes) << c.nom;
    }
    Elements_Impression = elements;
    Nb_Elements = nb_elements;
    Largeur_Cellule = largeur;
}

TEST_F(ImpressionListe, SeparatePagesMakesEverySheetAJobOfItsOwn) {
    Fiches(25);
    Modele_Deux_Bandes();
    // The model is the one that gives six sheets in one file; only this setting differs, so the
    // footers must stay the same.
    Separer_Pages = 1;
    Lancer_Impression(1, 0, 0, 1);

    EXPECT_EQ(platform::forms::printer().writtenFiles().size(), 6);
    const QStringList pieds = {"Page 1", "Page 1/1", "Page 2", "Page 2/1", "Page 3", "Page 3/1"};
    for (int k = 1; k <= 6; ++k) {
        ASSERT_EQ(Pages_Pdf(Fichier(k)), 1) << k;
        EXPECT_EQ(Lignes_Pdf(Fichier(k), 1).last(), pieds[k - 1]);
    }
    // A seventh file would mean a job opened after the last sheet.
    EXPECT_FALSE(QFile::exists(Fichier(7)));
}

TEST_F(ImpressionListe, LineBreakHalvesTheRowsAndTitlesHeadTheColumns) {
    Fiches(25);
    Modele_Deux_Bandes([](Entete_Modele& h) {
        h.Saut_Ligne = -1;
        h.Avec_Titres = -1;
    });
    Lancer_Impression(1, 0, 0, 1);

    // 21 lines: a title line and ten rows, each with a blank line under it.
    ASSERT_EQ(Pages_Pdf(sortie), 6);
    const QStringList lignes = Lignes_Pdf(sortie, 1);
    // One title line, ten rows and the footer; Lignes_Pdf drops the blank lines.
    ASSERT_EQ(lignes.size(), 12);
    EXPECT_EQ(lignes[0], QStringLiteral("Titre"));
    EXPECT_EQ(lignes[1], QStringLiteral("1 Film 1"));
    EXPECT_EQ(lignes[10], QStringLiteral("10 Film 10"));
    EXPECT_EQ(Lignes_Pdf(sortie, 2)[0], QStringLiteral("Annee"));
    // The blank lines are real: the rows stand two lines apart.
    const QString texte = Texte_Pdf(sortie, 1, 1);
    // Two line ends between a title and the next number mean an empty line there. The unfiltered
    // text is needed for this.
    EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("Film 1\\s*\\n\\s*\\n\\s*2 "))));
}

TEST_F(ImpressionListe, HeaderAndFooterTexts) {
    struct Cas {
        const char* haut;
        int numero_haut;
        const char* bas;
        int numero_bas;
        QStringList attendu;  // the first and the last line of the page
    };
    // -1 asks for the page number and 0 leaves it out; with a text the two are joined by " - ".
    // With neither, the line stays empty and the first line read is the card's.
    const std::vector<Cas> cas = {
        {"", 0, "", -1, {"1 Film 1", "Page 7"}},
        {"  Mes films ", 0, "", 0, {"Mes films", "1 Film 1"}},
        {"Mes films", -1, "Fin", -1, {"Mes films - Page 7", "Fin - Page 7"}},
        {"", -1, "Fin", 0, {"Page 7", "Fin"}},
    };
    Fiches(1);
    for (const Cas& c : cas) {
        Modele_Liste(
            0,
            [&](Entete_Modele& h) {
                // Each pass starts from the model the pass before stored, so all four fields are
                // set again, even to empty.
                h.Texte_Haut = QString::fromUtf8(c.haut);
                h.Numero_Page_Haut = c.numero_haut;
                h.Texte_Bas = QString::fromUtf8(c.bas);
                h.Numero_Page_Bas = c.numero_bas;
            },
            [](std::vector<Element_Modele>& col) { Seulement(col, {QStringLiteral("Titre")}); });
        Lancer_Impression(1, 0, 0, 7);
        // Lignes_Pdf trims the lines itself, so the blanks around "  Mes films " do not matter to
        // the comparison.
        const QStringList lignes = Lignes_Pdf(sortie, 1);
        ASSERT_GE(lignes.size(), 2);
        EXPECT_EQ(QStringList({lignes.first(), lignes.last()}), c.attendu) << c.haut;
    }
}

TEST_F(ImpressionListe, CopiesAreJobsNumberedFromTheSameFirstPage) {
    Fiches(3);
    Modele_Liste(0, {},
                 [](std::vector<Element_Modele>& c) { Seulement(c, {QStringLiteral("Titre")}); });
    Nombre_Copies = 2;
    Lancer_Impression(1, 0, 0, 5);
    // The first copy has the plain file name and the second the "-2" one, in the order they were
    // written.
    ASSERT_EQ(platform::forms::printer().writtenFiles(), QStringList({Fichier(1), Fichier(2)}));
    EXPECT_EQ(Lignes_Pdf(Fichier(1), 1), Lignes_Pdf(Fichier(2), 1));
    EXPECT_EQ(Lignes_Pdf(Fichier(2), 1).last(), QStringLiteral("Page 5"));
    EXPECT_EQ(Lignes_Pdf(Fichier(2), 1).first(), QStringLiteral("1 Film 1"));

    // The files of the first run go, so that one found after the second run would be its own.
    QFile::remove(Fichier(1));
    QFile::remove(Fichier(2));
    // No copies is a valid request: nothing is written, and the list of written files is emptied
    // too.
    Nombre_Copies = 0;
    Lancer_Impression(1, 0, 0, 5);
    EXPECT_TRUE(platform::forms::printer().writtenFiles().isEmpty());
    EXPECT_FALSE(QFile::exists(Fichier(1)));
    EXPECT_FALSE(Rs_Impression.isOpen());
}

TEST_F(ImpressionListe, ValuesByTypeAndProtectedCards) {
    // Cards 1 and 2 are marked and card 3 is not, so the set of marked cards holds an open card
    // and a protected one.
    Fiche(1, 0, true);
    Fiche(2, 3, true, QStringLiteral("Secret"));
    Fiche(3, 0, false);
    Modele_Liste(0, {}, [](std::vector<Element_Modele>& c) {
        Seulement(c, {QStringLiteral("Titre"), QStringLiteral("Annee"), QStringLiteral("Vu"),
                      QStringLiteral("Prix")});
        // Wide enough for "Non" inside its margins.
        Colonne(c, QStringLiteral("Vu")).Largeur = 1000;
    });
    Lancer_Impression(1, 0, 1, 1);  // the marked cards, the protected one among them
    QStringList lignes = Lignes_Pdf(sortie, 1);
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_EQ(lignes[0], QStringLiteral("1 Film 1 1901 Non 1,25"));
    // One "#" per character, an empty cell for the Boolean.
    EXPECT_EQ(lignes[1], QStringLiteral("2 ###### #### ####"));

    // Cards 2 and 3 match, but card 2 has level 3. The row left is numbered 1: the number counts
    // printed rows, not the cards of the catalogue.
    Critere_Recherche = QStringLiteral("[Annee] > 1901");
    Lancer_Impression(1, 0, 2, 1);  // the last search leaves level 3 out
    lignes = Lignes_Pdf(sortie, 1);
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0], QStringLiteral("1 Film 3 1903 Non 3,25"));
}

TEST_F(ImpressionListe, NothingThatFitsEndsWithAMessageInsteadOfEmptySheets) {
    Fiches(3);
    struct Cas {
        const char* nom;
        std::function<void(Entete_Modele&)> entete;
        std::function<void(std::vector<Element_Modele>&)> colonnes;
    };
    // An empty `entete` is allowed: Modele_Liste tests it before calling it.
    const std::vector<Cas> cas = {
        {"only the running number", {}, [](std::vector<Element_Modele>& c) { Seulement(c, {}); }},
        {"a font taller than the page",
         [](Entete_Modele& h) {
             h.Taille = 400;
             h.Lignes = 3;
         },
         [](std::vector<Element_Modele>& c) { Seulement(c, {QStringLiteral("Titre")}); }},
    };
    for (const Cas& c : cas) {
        Modele_Liste(0, c.entete, c.colonnes);
        testsupport::ScriptedDialogs boites;
        // The expected message is set before the run, since the box opens inside
        // Lancer_Impression.
        boites.expectMessage(testsupport::ScriptedDialogs::Answer::Ok,
                             Texte_Langue(QStringLiteral("IMPRIMER"), 30));
        Lancer_Impression(1, 0, 0, 1);
        EXPECT_FALSE(QFile::exists(sortie)) << c.nom;
        EXPECT_FALSE(platform::forms::printer().jobOpen()) << c.nom;
    }
}

TEST_F(ImpressionListe, AModelWithoutVisibleItemSaysSoAndPrintsNothing) {
    Fiches(2);
    Modele_Liste(0, {}, [](std::vector<Element_Modele>& c) {
        Seulement(c, {});
        // Seulement leaves the column of order 1 visible, so the number is hidden by hand. This is
        // what sets the case apart from a list with only the running number, which gets another
        // message.
        Colonne(c, Texte_Langue(QStringLiteral("DEFMOD"), 5)).Visible = 0;
    });
    testsupport::ScriptedDialogs boites;
    boites.expectMessage(testsupport::ScriptedDialogs::Answer::Ok,
                         Texte_Langue(QStringLiteral("IMPRIMER"), 14));
    Lancer_Impression(1, 0, 0, 1);
    EXPECT_FALSE(QFile::exists(sortie));
    ASSERT_EQ(boites.messages().size(), 1u);
    EXPECT_EQ(boites.messages()[0].icon, platform::forms::Icon::Critical);
}

TEST_F(ImpressionListe, AJobThatFailsPartWayLeavesNoFileAndTellsTheUser) {
    Fiches(25);
    Modele_Deux_Bandes();
    Separer_Pages = 1;
    // A folder of its own, so that removing it does not touch the rest of the test's folder.
    const QString dossier = folders.path(QStringLiteral("sorties"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    sortie = dossier + QStringLiteral("/liste.pdf");
    platform::forms::printer().setOutputFile(sortie);
    // The folder goes while the first sheet is being printed.
    QTimer::singleShot(0, [dossier] { QDir(dossier).removeRecursively(); });
    testsupport::ScriptedDialogs boites;
    boites.expectMessage(testsupport::ScriptedDialogs::Answer::Ok,
                         Texte_Langue(QStringLiteral("IMPRIMER"), 31));
    Lancer_Impression(1, 0, 0, 1);
    EXPECT_FALSE(QFile::exists(sortie));
    // Shows that the folder really went, without which the other checks would prove little, and
    // that the run did not make it again.
    EXPECT_FALSE(QDir(dossier).exists());
    EXPECT_TRUE(platform::forms::printer().writtenFiles().isEmpty());
    EXPECT_FALSE(platform::forms::printer().jobOpen());
    EXPECT_FALSE(Rs_Impression.isOpen());
}

// Rows of the page image darker than the paper across most of `largeur`
// pixels from the left edge `gauche`.
std::vector<int> Traits_Horizontaux(const QImage& image, int gauche, int largeur) {
    // One entry for each rule, however thick: a dark row right under the last one found replaces
    // it. Dark rows 40, 41 and 90 give {41, 90}.
    std::vector<int> traits;
    for (int y = 0; y < image.height(); ++y) {
        int sombres = 0;
        for (int x = gauche; x < gauche + largeur && x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++sombres;
        }
        // More than nine tenths of the width has to be dark, which lines of text do not reach. The
        // share is taken of `largeur` even where the image ends sooner.
        if (sombres > largeur * 9 / 10 && (traits.empty() || traits.back() != y - 1)) {
            traits.push_back(y);
        } else if (sombres > largeur * 9 / 10) {
            traits.back() = y;
        }
    }
    return traits;
}

TEST_F(ImpressionListe, FrameAndRulesAreDrawnWhereTheTableLinesAre) {
    Fiches(4);
    struct Cas {
        int cadre;
        int horizontaux;
        int titres;
        // With neither frame nor title, four rows would have four rules. The frame's bottom makes
        // five in the first case, and the title's own line makes five in the fourth.
        std::size_t traits;  // full-width rules on the page
    };
    // Four rows: with rules one at the top of every line and the frame's
    // bottom; the frame alone has its top and bottom; a title without rules
    // adds the one under it.
    const std::vector<Cas> cas = {
        {-1, -1, 0, 5}, {-1, 0, 0, 2}, {-1, 0, -1, 3}, {0, -1, -1, 5}, {0, 0, 0, 0}};
    for (const Cas& c : cas) {
        Modele_Liste(
            0,
            [&](Entete_Modele& h) {
                h.Avec_Cadre = c.cadre;
                h.Traits_Horizontaux = c.horizontaux;
                h.Avec_Titres = c.titres;
                h.Traits_Verticaux = 0;
            },
            [](std::vector<Element_Modele>& col) {
                Seulement(col, {QStringLiteral("Titre")});
                // A fixed width, so the strip examined below is known to lie inside the table.
                Colonne(col, QStringLiteral("Titre")).Largeur = 6000;
            });
        Lancer_Impression(1, 0, 0, 1);
        const QImage page = Image_Pdf(sortie, 1, 50);
        ASSERT_FALSE(page.isNull());
        // The table starts at the printable area's corner (a quarter inch
        // in) and is 600 + 6000 twips wide: look along its middle.
        const int gauche = 50 / 4 + 50 * 1000 / 1440;
        // At 50 dots an inch the strip starts at 12 + 34 = 46 and is 173 pixels wide. It ends at
        // 219, short of the table's right edge near 241.
        const int largeur = 50 * 5000 / 1440;
        EXPECT_EQ(Traits_Horizontaux(page, gauche, largeur).size(), c.traits)
            << c.cadre << " " << c.horizontaux << " " << c.titres;
    }
}

TEST_F(ImpressionListe, SetQueries) {
    // The sort and the search are set at once, so the queries also show which sets leave the
    // search out.
    Tri_Courant = QStringLiteral("[Titre]");
    Critere_Recherche = QStringLiteral("[Annee] > 1900");
    EXPECT_EQ(Requete_Impression(0), QStringLiteral("select * from [Films] order by [Titre]"));
    EXPECT_EQ(Requete_Impression(1),
              QStringLiteral("select * from [Films] where (stock$mark= true) order by [Titre]"));
    // The search stands in brackets of its own, so an "or" inside it cannot get round the
    // protection condition.
    EXPECT_EQ(Requete_Impression(2),
              QStringLiteral("select * from [Films] where ([Annee] > 1900) and "
                             "([Films].stock$Protection <> 3) order by [Titre]"));
    // Set 3 takes its card from the current record of Rs_Selection, so here cards and an open
    // recordset are needed. moveLast makes card 2 the current one.
    Fiches(2);
    Rs_Selection = Base_Courante.openRecordset(QStringLiteral("select * from [Films]"),
                                               platform::db::RecordsetType::Dynaset);
    Rs_Selection.moveLast();
    // The current card: no order, whatever the sort.
    EXPECT_EQ(Requete_Impression(3), QStringLiteral("select * from [Films] where (stock$cpt= 2)"));
    Tri_Courant.clear();
    EXPECT_EQ(Requete_Impression(0), QStringLiteral("select * from [Films]"));
    // A name that would close the brackets stays one name.
    Catalogue_Courant = QStringLiteral("A]B");
    EXPECT_EQ(Requete_Impression(0), QStringLiteral("select * from [A]]B]"));
}

TEST_F(ImpressionListe, TheCurrentCardAlonePrints) {
    Fiches(3);
    Modele_Liste(0, {},
                 [](std::vector<Element_Modele>& c) { Seulement(c, {QStringLiteral("Titre")}); });
    Rs_Selection = Base_Courante.openRecordset(QStringLiteral("select * from [Films]"),
                                               platform::db::RecordsetType::Dynaset);
    // From the first card to the second: a run that ignored the position would print Film 1. The
    // row is still numbered 1, being the first one printed.
    Rs_Selection.moveNext();
    Lancer_Impression(1, 0, 3, 1);
    const QStringList lignes = Lignes_Pdf(sortie, 1);
    EXPECT_EQ(lignes, QStringList({"1 Film 2", "Page 1"}));
}

}  // namespace
