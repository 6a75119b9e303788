// Card prints read back from their PDF files.

#include <QDate>
#include <QFile>
#include <cmath>

#include "core/regional.h"
#include "core/session.h"
#include "impression_fixture.h"
#include "platform/forms/printer.h"
#include "printing/zones_texte.h"

namespace {

using namespace impression_test;

// Prints cards through Lancer_Impression and checks the PDF that comes out. A test fills Films,
// stores model 0 with Modele_Fiche, sets the print globals, runs the job, then reads words, lines
// or pixels back from `sortie`. Expected places are worked out in twips, divided by 20 into points
// and moved by Marge_Points, since the PDF readers measure from the paper's corner and the printer
// from the printable area's. The class adds the captions of two items that are not fields and a
// finder for the printed card numbers.
class ImpressionFiches : public Base_Impression {
  protected:
    // Item looks an element up by its caption, so the caption has to come from the same language
    // text as the model's.
    QString Numero() const { return Texte_Langue(QStringLiteral("DEFMOD"), 5); }
    QString Marque() const { return Texte_Langue(QStringLiteral("DEFMOD"), 1); }

    // The words of the card numbers ("n°" stands before the number).
    std::vector<Mot> Numeros(const QString& fichier) {
        // The numbers keep the order of the words in the file; the grid test relies on this to
        // take entry s for card s.
        std::vector<Mot> numeros;
        const std::vector<Mot> mots = Mots_Pdf(fichier);
        // Starts at 1 because each word is judged by the one before it; an empty file gives an
        // empty list.
        for (std::size_t k = 1; k < mots.size(); ++k) {
            if (mots[k - 1].texte == QStringLiteral("n°")) numeros.push_back(mots[k]);
        }
        return numeros;
    }
};

TEST_F(ImpressionFiches, CardSFillsColumnSModP0RowSDivP0ModP1OfPageSDivCells) {
    struct Cas {
        int p0;
        int p1;
        int fiches;
    };
    // One cell a page, then two grids of six cells whose last page holds a single card: 7 = 6 + 1
    // and 13 = 2 * 6 + 1.
    const std::vector<Cas> cas = {{1, 1, 2}, {2, 3, 7}, {3, 2, 13}};
    for (const Cas& c : cas) {
        Fiches(c.fiches);
        Modele_Fiche(
            0,
            [&](Entete_Modele& h) {
                h.Colonnes = c.p0;
                h.Lignes = c.p1;
            },
            [&](std::vector<Element_Modele>& e) {
                Placer(Item(e, Numero()), 100, 200, 1200, 310);
            });
        Lancer_Impression(0, 0, 0, 1);
        const int cellules = c.p0 * c.p1;
        // Division rounded up: 7 cards in 6 cells give (7 + 5) / 6 = 2 pages.
        ASSERT_EQ(Pages_Pdf(sortie), (c.fiches + cellules - 1) / cellules);
        const std::vector<Mot> numeros = Numeros(sortie);
        ASSERT_EQ(static_cast<int>(numeros.size()), c.fiches);
        for (int s = 0; s < c.fiches; ++s) {
            const Mot& m = numeros[s];
            SCOPED_TRACE(testing::Message() << c.p0 << "x" << c.p1 << " card " << s);
            EXPECT_EQ(m.texte, QString::number(s + 1));
            EXPECT_EQ(m.page, s / cellules + 1);
            // Cards run along a row before going down. In the 2 x 3 grid s = 5 gives i = 1 and j =
            // 2, the last cell; s = 6 gives i = 0 and j = 0 again, on page 2.
            const int i = s % c.p0;
            const int j = (s / c.p0) % c.p1;
            // The cell sizes are globals, so they are read after the run. The grid starts one
            // print line below the top of the printable area, hence Hauteur_Ligne_Impression in y
            // but nothing like it in x.
            const double x = (i * Largeur_Cellule + 100) / 20.0 + Marge_Points;
            const double y =
                (j * Hauteur_Cellule + Hauteur_Ligne_Impression + 200) / 20.0 + Marge_Points;
            // The number follows its label on the line.
            EXPECT_GT(m.x, x);
            EXPECT_LT(m.x, x + 80);
            EXPECT_NEAR(m.y, y, 4);
        }
        // Without this the next case would print 2 + 7 cards instead of 7.
        Base_Courante.execute(QStringLiteral("delete from [Films]"));
    }
}

TEST_F(ImpressionFiches, ALastCardFillingThePageLeavesNoEmptyPageAndSheetsKeepCounting) {
    // Eight cards in 2 x 2 cells end exactly on a page boundary: a page begun as soon as the last
    // cell is filled would show up as a third one.
    Fiches(8);
    Modele_Fiche(
        0,
        [](Entete_Modele& h) {
            h.Colonnes = 2;
            h.Lignes = 2;
        },
        [&](std::vector<Element_Modele>& e) { Placer(Item(e, Numero()), 0, 0, 1200, 310); });
    // The last argument is the number of the first sheet, so the second one is Page 5.
    Lancer_Impression(0, 0, 0, 4);
    EXPECT_EQ(Pages_Pdf(sortie), 2);
    EXPECT_EQ(Lignes_Pdf(sortie, 2).last(), QStringLiteral("Page 5"));

    Separer_Pages = 1;
    Nombre_Copies = 2;
    Lancer_Impression(0, 0, 0, 4);
    // Two jobs per copy, numbered 4 and 5 in each copy.
    ASSERT_EQ(platform::forms::printer().writtenFiles().size(), 4);
    // Files 1 and 2 are the first copy, 3 and 4 the second, so odd files carry Page 4 and even
    // ones Page 5.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Pages_Pdf(Fichier(k)), 1);
        EXPECT_EQ(Lignes_Pdf(Fichier(k), 1).last(),
                  QStringLiteral("Page %1").arg(k % 2 == 1 ? 4 : 5));
    }
}

TEST_F(ImpressionFiches, FieldZonesInPlainPrinting) {
    Monnaie = QStringLiteral("€");
    Fiche(1, 0, true);
    Fiche(2, 0, false);
    // The second card's price becomes Null while Monnaie is set, to tell an empty price from a
    // price of zero.
    Base_Courante.execute(QStringLiteral("update [Films] set [Prix] = Null where [stock$cpt] = 2"));
    Modele_Fiche(
        0,
        [](Entete_Modele& h) {
            h.Colonnes = 1;
            h.Lignes = 2;
            h.Avec_Titres = -1;
            h.Encadrer_Champs = -1;
        },
        [&](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 1000, 600, 3000, 300);
            // Annee stays hidden: the fields after it keep their items.
            Placer(Item(e, QStringLiteral("Vu")), 1000, 1200, 1000, 300);
            Placer(Item(e, QStringLiteral("Prix")), 5000, 600, 2000, 300);
        });
    Lancer_Impression(0, 0, 0, 1);
    const QString texte = Texte_Pdf(sortie);
    // 1901 is the first card's year, so finding it would mean that a hidden field was printed.
    EXPECT_FALSE(texte.contains(QStringLiteral("1901")));
    EXPECT_FALSE(texte.contains(QStringLiteral("stock")));
    const QStringList lignes = Lignes_Pdf(sortie, 1);
    // Titles on the line above their boxes, then the values; the Boolean
    // prints its name beside its box; an empty price has no currency text.
    EXPECT_EQ(lignes.mid(0, 7), QStringList({"Titre Prix", "Film 1 € 1,25", "Vu", "Titre Prix",
                                             "Film 2", "Vu", "Page 1"}));
}

TEST_F(ImpressionFiches, AProtectedCardPrintsHashesAndAnEmptyMarkBox) {
    // Both cards are marked, so an empty box on the first can only come from its protection level
    // 3. "Secret" has six letters, hence six hashes below.
    Fiche(1, 3, true, QStringLiteral("Secret"));
    Fiche(2, 0, true);
    Modele_Fiche(
        0,
        [](Entete_Modele& h) {
            // Two rows put both cards on page 1, where `sombres` takes the card's index as its
            // row. Frame, rules and boxes are off to leave no other dark lines near the mark
            // boxes.
            h.Lignes = 2;
            h.Avec_Titres = 0;
            h.Encadrer_Champs = 0;
            h.Avec_Cadre = 0;
            h.Traits_Horizontaux = 0;
            h.Traits_Verticaux = 0;
        },
        [&](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 1000, 600, 3000, 300);
            Placer(Item(e, Marque()), 1000, 100, 1000, 310);
        });
    Lancer_Impression(0, 0, 0, 1);
    const QStringList lignes = Lignes_Pdf(sortie, 1);
    ASSERT_GE(lignes.size(), 4);
    EXPECT_EQ(lignes[1], QStringLiteral("######"));
    EXPECT_EQ(lignes[3], QStringLiteral("Film 2"));
    // The two mark boxes: the protected card's is empty, the other crossed.
    const QImage page = Image_Pdf(sortie, 1, 100);
    // Counts the dark pixels in a square of 4 points around the centre of a card's mark box. A
    // missing label gives -1, which fails both checks below.
    auto sombres = [&](int cellule) {
        const Mot* libelle = nullptr;
        const std::vector<Mot> mots = Mots_Pdf(sortie);
        int vus = 0;
        for (const Mot& m : mots) {
            // `vus` goes up only on a matching word, so the label taken is the one with index
            // `cellule`, counted from 0. The pointer stays good because `mots` lives as long as
            // the lambda's body.
            if (m.texte == Marque() && vus++ == cellule) libelle = &m;
        }
        if (libelle == nullptr) return -1;
        // Around the middle of the square, where the cross meets.
        const double cx = libelle->x + libelle->largeur + 90 / 20.0 + 195 / 40.0;
        const double cy = (cellule * Hauteur_Cellule + Hauteur_Ligne_Impression + 100) / 20.0 +
                          Marge_Points + 195 / 40.0;
        int n = 0;
        // Points become pixels at the 100 dots an inch the page was drawn with; 4 points are
        // between 5 and 6 pixels.
        for (int y = static_cast<int>((cy - 2) * 100 / 72); y <= (cy + 2) * 100 / 72; ++y) {
            for (int x = static_cast<int>((cx - 2) * 100 / 72); x <= (cx + 2) * 100 / 72; ++x) {
                if (qGray(page.pixel(x, y)) < 128) ++n;
            }
        }
        return n;
    };
    EXPECT_EQ(sombres(0), 0);
    EXPECT_GT(sombres(1), 4);
}

TEST_F(ImpressionFiches, ImprovedPrintingDrawsStyledValuesZonesAndTheDate) {
    // A title of one word, so that Mots_Pdf gives it back whole with a single box.
    Fiche(1, 0, false, QStringLiteral("Rotation"));
    Modele_Fiche(
        0, {},
        [&](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 1000, 1000, 3000, 3000);
            Placer(Item(e, QStringLiteral("Annee")), 5000, 1000, 2000, 600);
        },
        [](Styles_Impression& s) {
            // Styles go by the element's position, Titre first and Annee second, not by caption.
            Style_Controle& titre = s.Styles_Elements[0];
            titre.Angle = 90;
            titre.FontName = QStringLiteral("DejaVu Sans");
            titre.FontSize = 14;
            titre.BackStyle = 0;
            Style_Controle& annee = s.Styles_Elements[1];
            annee.BackStyle = 1;
            annee.BackColor = 0x0000FF;  // red
            annee.FontSize = 10;
            annee.FontName = QStringLiteral("DejaVu Sans");
            annee.Titre_Visible = true;
            annee.Alignement_Titre = 0;
            s.Zone1 = {QStringLiteral("Premiere zone"), true, 1000, 5000, 4000, 400, {}};
            s.Zone1.Style.FontSize = 10;
            s.Zone2 = {QStringLiteral("Seconde zone"), true, 1000, 5600, 4000, 400, {}};
            s.Zone2.Style.FontSize = 10;
            // No text is given here: the date looked for below has to come from the print itself.
            s.Zone_Date = {{}, true, 1000, 6200, 4000, 400, {}};
            s.Zone_Date.Style.FontSize = 10;
        });
    Impression_Amelioree = 1;
    Lancer_Impression(0, 0, 0, 1);
    const std::vector<Mot> mots = Mots_Pdf(sortie);
    // Gives the first word equal to `texte`, as a pointer into `mots`, or null, so callers assert
    // before using it.
    auto trouver = [&](const QString& texte) -> const Mot* {
        for (const Mot& m : mots) {
            if (m.texte == texte) return &m;
        }
        return nullptr;
    };
    const Mot* rotation = trouver(QStringLiteral("Rotation"));
    ASSERT_NE(rotation, nullptr);
    EXPECT_GT(rotation->hauteur, 2 * rotation->largeur);  // set upright
    // Centred in its box.
    const double milieu = (Hauteur_Ligne_Impression + 1000 + 1500) / 20.0 + Marge_Points;
    EXPECT_NEAR(rotation->y + rotation->hauteur / 2, milieu, 6);
    ASSERT_NE(trouver(QStringLiteral("Premiere")), nullptr);
    ASSERT_NE(trouver(QStringLiteral("Seconde")), nullptr);
    const QString aujourdhui =
        Parametres_Regionaux().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_TRUE(Texte_Pdf(sortie).contains(aujourdhui)) << aujourdhui.toStdString();
    // The title above the year, a line high.
    const Mot* titre = trouver(QStringLiteral("Annee"));
    ASSERT_NE(titre, nullptr);
    EXPECT_LT(titre->y, (Hauteur_Ligne_Impression + 1000) / 20.0 + Marge_Points);
    // The year's red back.
    const QImage couleur = [&] {
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), sortie});
        p.waitForFinished(60000);
        QImage i;
        i.loadFromData(p.readAllStandardOutput(), "PNG");
        return i;
    }();
    ASSERT_FALSE(couleur.isNull());
    // Away from the text, which stands at the top left.
    const QColor fond = couleur.pixelColor(
        static_cast<int>((5000 + 1800) / 20.0 + Marge_Points),
        static_cast<int>((Hauteur_Ligne_Impression + 1000 + 500) / 20.0 + Marge_Points));
    EXPECT_GT(fond.red(), 200);
    EXPECT_LT(fond.green(), 60);
}

TEST_F(ImpressionFiches, PlainPrintingLeavesTheZonesOutAndDrawsAFourLineFrame) {
    Fiche(1, 0, false);
    Modele_Fiche(
        0, [](Entete_Modele& h) { h.Avec_Cadre = -1; },
        [&](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 1000, 1000, 3000, 300);
        },
        [](Styles_Impression& s) {
            s.Zone1 = {QStringLiteral("Premiere zone"), true, 1000, 5000, 4000, 400, {}};
        });
    // Zone1 is stored as visible, so its absence below comes from this setting and not from the
    // model.
    Impression_Amelioree = 0;
    Lancer_Impression(0, 0, 0, 1);
    EXPECT_FALSE(Texte_Pdf(sortie).contains(QStringLiteral("Premiere")));
    EXPECT_TRUE(Texte_Pdf(sortie).contains(QStringLiteral("Film 1")));
    // The frame's left side runs down the printable area's left edge.
    const QImage page = Image_Pdf(sortie, 1, 50);
    // A quarter inch is 12.5 pixels at 50 dots an inch and is cut to 12, so the columns on either
    // side are looked at too.
    const int x = 50 / 4;
    int sombres = 0;
    for (int y = page.height() / 4; y < page.height() * 3 / 4; ++y) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (qGray(page.pixel(x + dx, y)) < 128) {
                ++sombres;
                // Counts a row once, however many of its three pixels are dark, so the total can
                // be compared with the number of rows.
                break;
            }
        }
    }
    // Equality asks for an unbroken line over the middle half of the page.
    EXPECT_EQ(sombres, page.height() * 3 / 4 - page.height() / 4);
}

}  // namespace
