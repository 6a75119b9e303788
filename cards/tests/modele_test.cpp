/*
 * Checks how layout models are stored as text in the registry columns of a catalogue and read
 * back. Lire_Modele picks a column from its first two arguments, finds the section with the
 * model's number and fills an Entete_Modele, starting from defaults; Ecrire_Modele turns one back
 * into a section and merges it into the column named by Colonne. The tests therefore either write
 * and reread, or plant raw text with Ecrire_Colonne and look at what is read. Old, damaged, very
 * long and absent texts are covered, as are the global copies that a write refreshes.
 */
#include "cards/modele.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>

#include "cards/tests/fixture.h"
#include "core/registre.h"

namespace {

using namespace cards_test;

// A section runs from "<<" to ">>", with "><" between the header and the body. Header entries end
// with ";" and start with a two-character tag, then the value: G1Modern is the font Modern, and
// G210 is tag G2 with size 10, not 210. M2 gives the model number. The body is kept as it stands,
// with its own leading and closing ";".
const QString Exemple_Section = QStringLiteral(
    "<<M2;G0Catalogue;G1Modern;G210;G30;G40;B0;B1-1;H0;H10;L00;F00;F10;F2-1;F30;F40;T0-1;T1-1;"
    "T2-1;T3-1;T4-1;P01;P11;><;TITRE;300;300;2500;310;-1;AUTEUR;300;900;2500;310;-1;>>");

class Modeles : public Base_Catalogue {
  protected:
    void SetUp() override {
        Base_Catalogue::SetUp();
        // The name holds an apostrophe and accented letters, so a registry lookup that pasted it
        // unescaped into a query would fail in these tests.
        Catalogue(QStringLiteral("l'été"), {Champ("Titre", FieldType::Text, 50)});
    }
};

// The column name is compared by itself because the section text does not carry it. Comparing the
// two sections then covers the header fields not named here.
void Attendre_Egaux(const Entete_Modele& a, const Entete_Modele& b) {
    EXPECT_EQ(a.Colonne, b.Colonne);
    EXPECT_EQ(a.Numero, b.Numero);
    EXPECT_EQ(a.Est_Impression, b.Est_Impression);
    EXPECT_EQ(a.Nom, b.Nom);
    EXPECT_EQ(a.Police, b.Police);
    EXPECT_FLOAT_EQ(a.Taille, b.Taille);
    EXPECT_EQ(Section_Modele(a), Section_Modele(b));  // every tagged field
    EXPECT_EQ(a.Corps, b.Corps);
}

TEST_F(Modeles, WorkedExampleSectionIsWrittenByteForByte) {
    // The name and body are the two things changed from the defaults of a print model; the rest of
    // the expected text comes from Entete_Defaut.
    Entete_Modele e = Entete_Defaut(Colonne_Impression_Fiche, 2, true);
    e.Nom = QStringLiteral("Catalogue");
    e.Corps = QStringLiteral(";TITRE;300;300;2500;310;-1;AUTEUR;300;900;2500;310;-1;");
    EXPECT_EQ(Section_Modele(e), Exemple_Section);

    Ecrire_Modele(e);
    // The column was empty, so the first write also puts the VERSION3 mark in front of the
    // section.
    EXPECT_EQ(Colonne(Colonne_Impression_Fiche), QStringLiteral("VERSION3") + Exemple_Section);
    Entete_Modele lu;
    Lire_Modele(0, 2, 2, lu);
    Attendre_Egaux(lu, e);
}

TEST_F(Modeles, EmptyColumnsGiveTheDefaultsOfTheirKind) {
    struct Cas {
        int liste, variante, modele;
        QString colonne, nom, police;
        float taille;
        int gras, impression;
    };
    // Print columns default to Modern 10 without bold, screen and list columns to MS Sans Serif
    // 8.25 in bold, with -1 for true. Model 0 is named "Standard" and model 3 "Standard 3".
    const Cas cas[] = {
        {0, 2, 3, Colonne_Impression_Fiche, "Standard 3", "Modern", 10.0f, 0, -1},
        {-1, 1, 0, Colonne_Impression_Liste, "Standard", "Modern", 10.0f, 0, -1},
        {0, 0, 0, Colonne_Fiche_Mixte, "Standard", "MS Sans Serif", 8.25f, -1, 0},
        {0, 1, 0, Colonne_Fiche_Predefinie, "Standard", "MS Sans Serif", 8.25f, -1, 0},
        {-1, 0, 0, Colonne_Liste, "Standard", "MS Sans Serif", 8.25f, -1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colonne.toStdString());
        // Emptied in each turn so that the last check of the loop shows whether this very read
        // loaded any styles.
        Styles_Modele.Nom_Modele_Impression.clear();
        Entete_Modele e;
        // The structure arrives with an old body, which the read has to clear and not leave
        // behind.
        e.Corps = QStringLiteral("reste");
        Lire_Modele(c.liste, c.variante, c.modele, e);
        EXPECT_EQ(e.Colonne, c.colonne);
        EXPECT_EQ(e.Numero, c.modele);
        EXPECT_EQ(e.Nom, c.nom);
        EXPECT_EQ(e.Police, c.police);
        EXPECT_FLOAT_EQ(e.Taille, c.taille);
        EXPECT_EQ(e.Gras, c.gras);
        EXPECT_EQ(e.Est_Impression, c.impression);
        EXPECT_EQ(e.Italique, 0);
        EXPECT_EQ(e.Numero_Page_Bas, -1);
        EXPECT_EQ(e.Conserver_Ratio, -1);
        EXPECT_EQ(e.Encadrer_Champs, -1);
        EXPECT_EQ(e.Lignes, 1);
        EXPECT_EQ(e.Colonnes, 1);
        EXPECT_TRUE(e.Corps.isEmpty());
        // An empty print column loads no styles.
        EXPECT_TRUE(Styles_Modele.Nom_Modele_Impression.isEmpty());
    }
}

TEST_F(Modeles, EveryColumnRoundTripsEveryField) {
    for (const auto& [liste, variante] : {std::pair{0, 0}, {0, 1}, {0, 2}, {-1, 0}, {-1, 1}}) {
        Entete_Modele e;
        // This read sets Colonne and Numero, which tell Ecrire_Modele where to store. Print and
        // list columns use model 4, the two screen columns model 0.
        Lire_Modele(liste, variante, variante == 2 || liste != 0 ? 4 : 0, e);
        SCOPED_TRACE(e.Colonne.toStdString());
        e.Nom = QStringLiteral("Fiche à l'écran");
        e.Police = QStringLiteral("Arial");
        e.Taille = 9.75f;
        e.Gras = 0;
        e.Italique = -1;
        e.Texte_Bas = QStringLiteral("bas");
        e.Numero_Page_Bas = 0;
        e.Texte_Haut = QStringLiteral("haut");
        e.Numero_Page_Haut = -1;
        e.Saut_Ligne = -1;
        e.Utiliser_Imagette = -1;
        e.Separer_Fiche_Image = -1;
        e.Conserver_Ratio = 0;
        e.Nom_Image = -1;
        e.Texte_Associe = -1;
        e.Avec_Cadre = 0;
        e.Traits_Verticaux = 0;
        e.Traits_Horizontaux = 0;
        e.Avec_Titres = 0;
        e.Encadrer_Champs = 0;
        e.Lignes = 3;
        e.Colonnes = 2;
        e.Corps = QStringLiteral(";TITRE;1;2;3;4;0;");
        Ecrire_Modele(e);
        Entete_Modele lu;
        Lire_Modele(liste, variante, e.Numero, lu);
        Attendre_Egaux(lu, e);
    }
    // The three screen and list columns refresh their global copies.
    EXPECT_EQ(Modele_Mixte.Colonne, Colonne_Fiche_Mixte);
    EXPECT_EQ(Modele_Predefini.Colonne, Colonne_Fiche_Predefinie);
    EXPECT_EQ(Modele_Liste.Colonne, Colonne_Liste);
    EXPECT_EQ(Modele_Liste.Police, QStringLiteral("Arial"));
}

TEST_F(Modeles, OldFormatTextIsTheBodyOfModelZero) {
    // Text without the VERSION3 mark is taken whole as a body and put in upper case, titre
    // becoming TITRE. It belongs to model 0, so model 1 still reads as empty.
    Ecrire_Colonne(Colonne_Fiche_Mixte, QStringLiteral(";titre;300;300;2500;310;-1;"));
    Entete_Modele e;
    Lire_Modele(0, 0, 0, e);
    EXPECT_EQ(e.Corps, QStringLiteral(";TITRE;300;300;2500;310;-1;"));
    EXPECT_EQ(e.Nom, QStringLiteral("Standard"));
    Lire_Modele(0, 0, 1, e);
    EXPECT_TRUE(e.Corps.isEmpty());

    e.Corps = QStringLiteral(";X;1;1;1;1;-1;");
    Ecrire_Modele(e);
    // e was last read as model 1, so the column now holds that section alone: the first write in
    // the new format replaces the old text and does not turn it into a section for model 0.
    EXPECT_EQ(Colonne(Colonne_Fiche_Mixte), QStringLiteral("VERSION3") + Section_Modele(e));
}

TEST_F(Modeles, SectionsAreAppendedOrReplacedInPlace) {
    Entete_Modele m0 = Entete_Defaut(Colonne_Impression_Fiche, 0, true);
    Entete_Modele m1 = Entete_Defaut(Colonne_Impression_Fiche, 1, true);
    Entete_Modele m2 = Entete_Defaut(Colonne_Impression_Fiche, 2, true);
    Ecrire_Modele(m0);
    Ecrire_Modele(m1);
    Ecrire_Modele(m2);
    EXPECT_EQ(Colonne(Colonne_Impression_Fiche), QStringLiteral("VERSION3") + Section_Modele(m0) +
                                                     Section_Modele(m1) + Section_Modele(m2));
    // The new name and body change the length of the first section, so the two after it have to
    // move without being altered or reordered.
    m0.Nom = QStringLiteral("Nouveau");
    m0.Corps = QStringLiteral(";TITRE;1;1;1;1;-1;");
    Ecrire_Modele(m0);
    EXPECT_EQ(Colonne(Colonne_Impression_Fiche), QStringLiteral("VERSION3") + Section_Modele(m0) +
                                                     Section_Modele(m1) + Section_Modele(m2));

    // A section without its closing ">>" is left alone, with the whole text.
    const QString sans_fin = QStringLiteral("VERSION3<<M5;G0A;><;X;");
    // Section 5 is found but its end is not, so there is no telling how much to replace; the text
    // comes back unchanged and nothing is appended.
    EXPECT_EQ(Fusionner_Section(sans_fin, 5, Section_Modele(m1)), sans_fin);
}

TEST_F(Modeles, TextsLongerThan32000CharactersAreReadAndKeptWhole) {
    Entete_Modele m0 = Entete_Defaut(Colonne_Fiche_Predefinie, 0, false);
    Entete_Modele m1 = Entete_Defaut(Colonne_Fiche_Predefinie, 1, false);
    Entete_Modele m2 = Entete_Defaut(Colonne_Fiche_Predefinie, 2, false);
    // The long body sits in the middle section. Rewriting model 0 has to carry it along whole, and
    // reading model 2 has to get past it.
    m1.Corps = QString(40000, QLatin1Char('A'));
    m2.Nom = QStringLiteral("Fin");
    m2.Corps = QStringLiteral(";B;1;2;3;4;-1;");
    Ecrire_Colonne(Colonne_Fiche_Predefinie, QStringLiteral("VERSION3") + Section_Modele(m0) +
                                                 Section_Modele(m1) + Section_Modele(m2));
    m0.Nom = QStringLiteral("Réécrit");
    Ecrire_Modele(m0);
    const QString texte = Colonne(Colonne_Fiche_Predefinie);
    EXPECT_EQ(texte, QStringLiteral("VERSION3") + Section_Modele(m0) + Section_Modele(m1) +
                         Section_Modele(m2));
    Entete_Modele lu;
    Lire_Modele(0, 1, 2, lu);
    EXPECT_EQ(lu.Nom, QStringLiteral("Fin"));
    EXPECT_EQ(lu.Corps, m2.Corps);

    QString memo;
    platform::db::Recordset rs =
        Ouvrir_Ligne_Registre(Catalogue_Courant, platform::db::RecordsetType::Snapshot);
    // Lire_Memo appends to the string it is given: the ">" put in beforehand is still in front of
    // the column's text afterwards.
    memo = QStringLiteral(">");
    Lire_Memo(rs, Colonne_Fiche_Predefinie, memo);
    EXPECT_EQ(memo, QStringLiteral(">") + texte);
}

TEST_F(Modeles, BadValuesAndCounts) {
    // Model 0 has a value that is not a number, G3x. The name read before it is kept, but Gras
    // stays at its default of -1, the G4-1 that follows is not applied and the body is empty.
    Ecrire_Colonne(Colonne_Fiche_Mixte,
                   QStringLiteral("VERSION3<<M0;G0A;G3x;G4-1;><;B;1;1;1;1;-1;>>"
                                  "<<M1;P0-2;P1-0;><;C;>><<M2;P00;P13;ZZ9;><>>"));
    Entete_Modele e;
    Lire_Modele(0, 0, 0, e);
    EXPECT_EQ(e.Nom, QStringLiteral("A"));
    EXPECT_EQ(e.Gras, -1);
    EXPECT_EQ(e.Italique, 0);
    EXPECT_TRUE(e.Corps.isEmpty());
    Lire_Modele(0, 0, 1, e);
    // P0 gives the columns and P1 the rows. The sign is dropped and zero becomes 1, so -2 reads as
    // 2 and -0 as 1; in model 2, P00 reads as 1 and P13 as 3.
    EXPECT_EQ(e.Colonnes, 2);
    EXPECT_EQ(e.Lignes, 1);
    EXPECT_EQ(e.Corps, QStringLiteral(";C;"));
    Lire_Modele(0, 0, 2, e);
    EXPECT_EQ(e.Colonnes, 1);
    EXPECT_EQ(e.Lignes, 3);
}

TEST_F(Modeles, FontSizeIsWrittenWithACommaAndReadInAnyLocale) {
    // Keeps the default locale of the process, which the loop replaces. The checks inside are
    // EXPECT and not ASSERT, so a failed one still reaches the line that restores it.
    const QLocale avant;
    for (const QLocale& locale :
         {QLocale(QLocale::French), QLocale(QLocale::English), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        Entete_Modele e = Entete_Defaut(Colonne_Fiche_Mixte, 0, false);
        // Tag G2 followed by 8,25: the comma is written whatever the locale, so a stored text
        // reads the same on another machine.
        EXPECT_TRUE(Section_Modele(e).contains(QStringLiteral(";G28,25;")));
        for (const char* taille : {"8,25", "8.25"}) {
            Ecrire_Colonne(Colonne_Fiche_Mixte,
                           QStringLiteral("VERSION3<<M0;G2%1;G30;><>>").arg(QLatin1String(taille)));
            Lire_Modele(0, 0, 0, e);
            EXPECT_FLOAT_EQ(e.Taille, 8.25f) << taille;
            // The default here is bold, so 0 shows that reading went on to G30 after the size.
            EXPECT_EQ(e.Gras, 0);
        }
    }
    QLocale::setDefault(avant);
}

TEST_F(Modeles, WithoutTheRightNothingIsStoredButTheCopyIsRefreshed) {
    Definir_Droit_Modifier_Fiches(false);
    Entete_Modele e = Entete_Defaut(Colonne_Fiche_Predefinie, 0, false);
    e.Nom = QStringLiteral("Non enregistré");
    // The right to change cards governs storage alone: the column stays empty while
    // Modele_Predefini takes the new name, so the change lasts in memory.
    Ecrire_Modele(e);
    EXPECT_TRUE(Colonne(Colonne_Fiche_Predefinie).isEmpty());
    EXPECT_EQ(Modele_Predefini.Nom, e.Nom);
}

TEST_F(Modeles, MissingColumnGivesDefaultsAndWritesNothing) {
    Base_Courante.deleteField(Table_Registre, Colonne_Impression_Liste);
    Entete_Modele e;
    Lire_Modele(-1, 2, 1, e);
    // An empty Colonne marks a column that the registry table lacks. Writing such a model back
    // does nothing, while its number and print defaults are still filled in.
    EXPECT_TRUE(e.Colonne.isEmpty());
    EXPECT_EQ(e.Nom, QStringLiteral("Standard 1"));
    EXPECT_EQ(e.Est_Impression, -1);
    Ecrire_Modele(e);  // nothing to write to, no error

    // A catalogue without registry row reads the defaults too.
    Catalogue_Courant = QStringLiteral("sans ligne");
    Lire_Modele(0, 0, 0, e);
    // The column exists even though the row does not, so Colonne is set this time and only the
    // contents fall back to defaults.
    EXPECT_EQ(e.Colonne, Colonne_Fiche_Mixte);
    EXPECT_EQ(e.Police, QStringLiteral("MS Sans Serif"));
}

// Works on a plain string in place, so no catalogue is needed. Spaces break up the pairs that
// delimit sections and ";" becomes ",". In "<<<" the pairs overlap: replacing "<<" once from left
// to right would give "< <<", which still holds a delimiter, so the result has to be "< < <".
TEST(Separateurs, AreProtected) {
    const std::pair<QString, QString> cas[] = {{"a<<b>>c;d", "a< <b> >c,d"},
                                               {"x><y", "x> <y"},
                                               {"<<<", "< < <"},
                                               {">>>", "> > >"},
                                               {"sans", "sans"}};
    for (const auto& [entree, attendu] : cas) {
        QString t = entree;
        Proteger_Separateurs(t);
        EXPECT_EQ(t, attendu) << entree.toStdString();
    }
}

TEST_F(Modeles, ModelNamesAreListedWithDefaults) {
    Ecrire_Colonne(Colonne_Impression_Fiche,
                   QStringLiteral("VERSION3<<M0;G0A;G1x;><>><<M2;G0B;><>>"));
    const bool pro = Edition_Pro;
    // A global that decides how many models are listed; its former value is put back at the end
    // for the tests that follow.
    Edition_Pro = true;
    QComboBox boite;
    for (int i = 0; i < 4; ++i) boite.addItem(QStringLiteral("ancien"));
    boite.setCurrentIndex(2);
    Lister_Modeles(0, &boite);
    // The four old items are replaced by ten, one for each model number from 0 to 9. Sections 0
    // and 2 supply their names, the others get the default for their number.
    ASSERT_EQ(boite.count(), 10);
    EXPECT_EQ(boite.itemText(0), QStringLiteral("A"));
    EXPECT_EQ(boite.itemText(1), QStringLiteral("Standard 1"));
    EXPECT_EQ(boite.itemText(2), QStringLiteral("B"));
    for (int i = 3; i < 10; ++i) EXPECT_EQ(boite.itemText(i), QStringLiteral("Standard %1").arg(i));
    // The selection made before the call survives the refill.
    EXPECT_EQ(boite.currentIndex(), 2);

    // The viewer edition lists model 0 only; an old text lists default names.
    Edition_Pro = false;
    Ecrire_Colonne(Colonne_Impression_Liste, QStringLiteral(";TITRE;1;"));
    Lister_Modeles(-1, &boite);
    ASSERT_EQ(boite.count(), 1);
    EXPECT_EQ(boite.itemText(0), QStringLiteral("Standard"));
    // Index 2 was selected before this call but one item is left, so the selection falls back to
    // 0.
    EXPECT_EQ(boite.currentIndex(), 0);
    Edition_Pro = pro;
}

}  // namespace
