/*
 * Checks that print styles survive being written as text and read back. The text holds a block of
 * pairs per card item, a title block for real fields, and blocks for the background, date, bitmaps
 * and zones. The fixture creates a catalogue of two fields and the element list the writer needs;
 * Jeu_Plein then gives a filled record, which tests save to a model's column, sometimes spoil, and
 * load again. The current catalogue and Styles_Modele are globals, so switching catalogue affects
 * the calls that follow.
 */
#include "cards/styles_impression.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include "cards/tests/fixture.h"
#include "core/langue.h"

namespace {

using namespace cards_test;

// Text expected for Style_Auteur. Colours are plain decimal numbers and Booleans are True or
// False; the order of the pairs counts, since the whole string is compared.
const QString Bloc_Auteur = QStringLiteral(
    "#AUTEUR#;PN@;Arial;BIS@;0;BOS@;0;BIC1@;16777215;BIC2@;8421504;BOC1@;16777215;BOC2@;8421504;"
    "BC@;0;BIW@;1;BOW@;1;BW@;1;FBS@;0;FDX@;0;FDY@;0;BAS@;1;GS@;0;FOS@;0;ISC@;False;IST@;True;"
    "GC1@;0;GC2@;0;FSC@;0;FOC@;0;F3C1@;0;F3C2@;0;BAC@;16777215;PC@;0;F3@;0;PB@;True;PI@;False;"
    "PU@;False;PT@;False;PSI@;10;ANG@;0;ALI@;0;ALT@;0;");
// Pairs of a default Style_Controle, without a block head so that tests can put any key before
// them.
const QString Paires_Fond = QStringLiteral(
    "PN@;;BIS@;0;BOS@;0;BIC1@;0;BIC2@;0;BOC1@;0;BOC2@;0;BC@;0;BIW@;0;BOW@;0;BW@;0;FBS@;0;FDX@;0;"
    "FDY@;0;BAS@;0;GS@;0;FOS@;0;ISC@;False;IST@;False;GC1@;0;GC2@;0;FSC@;0;FOC@;0;F3C1@;0;"
    "F3C2@;0;BAC@;0;PC@;0;F3@;0;PB@;False;PI@;False;PU@;False;PT@;False;PSI@;0;ANG@;0;ALI@;0;"
    "ALT@;0;");

// Sets the fields whose text in Bloc_Auteur differs from Paires_Fond; the rest keep their
// defaults. Change one and the other must follow.
Style_Controle Style_Auteur() {
    Style_Controle s;
    s.FontName = QStringLiteral("Arial");
    s.FontSize = 10;
    s.FontBold = true;
    s.BackColor = 16777215;
    s.BackStyle = 1;
    s.BorderWidth = 1;
    s.BInnerWidth = 1;
    s.BOuterWidth = 1;
    s.BInnerColor1 = s.BOuterColor1 = 16777215;
    s.BInnerColor2 = s.BOuterColor2 = 8421504;
    s.Titre_Visible = true;
    return s;
}

// Every field of a style set to a value of its own.
Style_Controle Style_Plein(int graine) {
    Style_Controle s;
    int v = graine;
    // Fifteen small numbers follow the seed: seed 0 gives BInnerStyle 1 up to Alignment 15, and
    // seed 10 gives 11 up to 25, so the same field differs between two items and a swapped block
    // shows.
    for (int* champ :
         {&s.BInnerStyle, &s.BOuterStyle, &s.BInnerWidth, &s.BOuterWidth, &s.BorderWidth,
          &s.FontBlockSize, &s.FontDropX, &s.FontDropY, &s.BackStyle, &s.Gstyle, &s.ForeStyle,
          &s.Font3D, &s.Angle, &s.Alignement_Titre, &s.Alignment}) {
        *champ = ++v;
    }
    for (int* champ :
         {&s.BInnerColor1, &s.BInnerColor2, &s.BOuterColor1, &s.BOuterColor2, &s.BorderColor,
          &s.GColor1, &s.GColor2, &s.FontShadowColor, &s.FontOutlineColor, &s.Font3DColor1,
          &s.Font3DColor2, &s.BackColor, &s.ForeColor}) {
        *champ = ++v * 100000;
    }
    s.BorderColor = -2147483643;  // a system colour
    s.Cadre_Visible = s.FontItalic = s.FontStrikethrough = true;
    s.Titre_Visible = false;
    s.FontBold = s.FontUnderline = true;
    s.FontName = QStringLiteral("Times New Roman");
    s.FontSize = 8.25;
    return s;
}

class Styles : public Base_Catalogue {
  protected:
    void SetUp() override {
        Base_Catalogue::SetUp();
        Catalogue(QStringLiteral("livres"),
                  {Champ("Auteur", FieldType::Text, 50), Champ("Numéro", FieldType::Long)});
        Hauteur_Zone = 10000;
        // Builds the element list once the catalogue exists; a test that switches to another
        // catalogue and writes its styles must build the list again.
        Lire_Elements_Modele(Entete_Defaut(Colonne_Impression_Fiche, 0, true), elements, 0);
    }

    // Fills the Nb_Elements items of the current catalogue and the five zones, so call it after
    // Catalogue. Items take seeds 0, 10, 20 and so on.
    Styles_Impression Jeu_Plein() {
        Styles_Impression s;
        for (int k = 0; k < Nb_Elements; ++k) s.Styles_Elements[k] = Style_Plein(10 * k);
        int n = 500;
        for (Zone_Impression* z : {&s.Bitmap1, &s.Bitmap2, &s.Zone1, &s.Zone2, &s.Zone_Date}) {
            // n starts at 500 and grows by 4 a turn. 500 % 8 is 4, so Bitmap1, Zone1 and Zone_Date
            // are hidden, while Bitmap2 at 504 and Zone2 at 512 are shown.
            z->Visible = n % 8 == 0;  // some shown, some hidden
            z->Gauche = ++n;
            z->Haut = ++n;
            z->Largeur = ++n;
            z->Hauteur = -(++n);
            z->Style = Style_Plein(n);
        }
        s.Bitmap1.Texte = QStringLiteral("/images/fond 1.jpg");
        s.Bitmap2.Texte = QStringLiteral("/images/fond2.png");
        s.Zone1.Texte = QStringLiteral("Exposition d'été");
        s.Zone2.Texte = QStringLiteral("Salle 2");
        return s;
    }

    std::vector<Element_Modele> elements;
};

TEST_F(Styles, WorkedExampleBlocksAreWrittenByteForByte) {
    Styles_Impression s;
    s.Styles_Elements[0] = Style_Auteur();
    const QString texte = Texte_Styles_Impression(s, elements);
    EXPECT_TRUE(texte.startsWith(Bloc_Auteur + QStringLiteral("#TitreAUTEUR#;") + Paires_Fond))
        << texte.left(1200).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("#TitreNUMÉRO#;") + Paires_Fond));
    EXPECT_TRUE(texte.contains(QStringLiteral("#Fond#;") + Paires_Fond +
                               QStringLiteral("#Def$Date#;ISD@;False;DL@;0;")));
    // The pseudo items have no title block.
    const QString image = QStringLiteral("#") + Cle_Element(Type_Image, {}) + QStringLiteral("#;");
    const qsizetype p = texte.indexOf(image);
    ASSERT_GE(p, 0);
    // A title block would start right after the item's own pairs, as it does for AUTEUR; the 7
    // extra characters leave room for the 6 of its opening mark.
    EXPECT_EQ(texte.mid(p + image.size(), Paires_Fond.size() + 7).indexOf(QStringLiteral("#Titre")),
              -1);
    for (const char* bloc : {"#Def$Bitmap1#;BI1@;;ISB1@;False;BL1@;0;BT1@;0;BW1@;0;BH1@;0;PN@;",
                             "#Def$Bitmap2#;BI2@;;ISB2@;False;", "#Def$Zone1#;ZS1@;;ISZ1@;False;",
                             "#Def$Zone2#;ZS2@;;ISZ2@;False;ZL2@;0;ZT2@;0;ZW2@;0;ZH2@;0;PN@;"}) {
        EXPECT_TRUE(texte.contains(QLatin1String(bloc))) << bloc;
    }
    Style_Controle lu;
    // Later blocks repeat the same keys with zeros, so equality shows that the pairs come from the
    // first block.
    Decoder_Style_Impression(lu, texte, 1);
    EXPECT_EQ(lu, Style_Auteur());
}

TEST_F(Styles, RecordRoundTripsThroughTheColumnOfItsModel) {
    const Styles_Impression ecrit = Jeu_Plein();
    // Model index 9 is stored in column MImp10: the number in the column name is the index plus
    // one.
    Ecrire_Styles_Impression(ecrit, elements, 9);
    const QString texte = Colonne(QStringLiteral("MImp10"));
    EXPECT_TRUE(texte.contains(QStringLiteral("PSI@;8,25;")));
    EXPECT_TRUE(texte.contains(QStringLiteral("BC@;-2147483643;")));

    Styles_Impression lu;
    Lire_Styles_Impression(lu, 9);
    for (int k = 0; k < Nb_Elements; ++k)
        EXPECT_EQ(lu.Styles_Elements[k], ecrit.Styles_Elements[k]) << k;
    EXPECT_EQ(lu.Bitmap1, ecrit.Bitmap1);
    EXPECT_EQ(lu.Bitmap2, ecrit.Bitmap2);
    EXPECT_EQ(lu.Zone1, ecrit.Zone1);
    EXPECT_EQ(lu.Zone2, ecrit.Zone2);
    EXPECT_EQ(lu.Zone_Date, ecrit.Zone_Date);

    // Saving again replaces the whole text.
    Styles_Impression autre;
    Ecrire_Styles_Impression(autre, elements, 9);
    EXPECT_EQ(Colonne(QStringLiteral("MImp10")), Texte_Styles_Impression(autre, elements));
    EXPECT_TRUE(Colonne(QStringLiteral("MImp1")).isEmpty());
}

TEST_F(Styles, EmptyColumnGivesPlainItemsAndHiddenZones) {
    Styles_Impression s;
    Lire_Styles_Impression(s, 0);  // a first load for this catalogue starts afresh
    s = Jeu_Plein();
    // This second load meets the same catalogue with an empty column, so it keeps what s holds
    // apart from the values set below.
    Lire_Styles_Impression(s, 0);
    for (int k = 0; k < Nb_Elements; ++k) {
        // Plain background and border; every other field as it was.
        Style_Controle attendu = Jeu_Plein().Styles_Elements[k];
        ASSERT_NE(attendu.FontName, QString()) << k;
        attendu.BackStyle = 1;
        attendu.BackColor = 16777215;
        attendu.BorderWidth = 1;
        EXPECT_EQ(s.Styles_Elements[k], attendu) << k;
    }
    for (const Zone_Impression* z : {&s.Bitmap1, &s.Bitmap2, &s.Zone1, &s.Zone2, &s.Zone_Date}) {
        EXPECT_FALSE(z->Visible);
        EXPECT_EQ(z->Style.BackStyle, 1);
        EXPECT_EQ(z->Style.BorderWidth, 1);
        EXPECT_EQ(z->Style.BackColor, 16777215);
        EXPECT_NE(z->Gauche, 0);  // positions kept
    }
    EXPECT_TRUE(s.Bitmap1.Texte.isEmpty());
    EXPECT_TRUE(s.Bitmap2.Texte.isEmpty());
    EXPECT_EQ(s.Zone1.Texte, QStringLiteral("Zone de saisie 1"));
    EXPECT_EQ(s.Zone2.Texte, QStringLiteral("Zone de saisie 2"));
}

TEST_F(Styles, UnreadablePairsKeepTheirFieldsAndReadingGoesOn) {
    // The target starts with known values, so a refused pair can be seen to leave its field alone:
    // BorderWidth stays 1 instead of becoming the 8 that Style_Plein(3) gives.
    Style_Controle s = Style_Auteur();
    QString texte;
    Coder_Style_Impression(texte, Style_Plein(3));
    texte.replace(QRegularExpression(QStringLiteral("BW@;\\d+;")), QStringLiteral("BW@;abc;"));
    texte.replace(QRegularExpression(QStringLiteral("BIS@;\\d+;")), QStringLiteral("BIS@;70000;"));
    texte.replace(QStringLiteral("PB@;True;"), QStringLiteral("PB@;0;"));
    texte.replace(QStringLiteral("PSI@;8,25;"), QStringLiteral("PSI@;9.5;"));
    Decoder_Style_Impression(s, texte, 1);
    EXPECT_EQ(s.BorderWidth, 1);                       // abc
    EXPECT_EQ(s.BInnerStyle, 0);                       // beyond 16 bits
    EXPECT_FALSE(s.FontBold);                          // a number for a Boolean
    EXPECT_EQ(s.FontSize, 9.5);                        // a point reads too
    EXPECT_EQ(s.Alignment, Style_Plein(3).Alignment);  // pairs after them are read
    EXPECT_EQ(s.FontName, QStringLiteral("Times New Roman"));
}

TEST_F(Styles, BadZoneValueEndsTheLoadButNotTheModelRead) {
    Styles_Impression s = Jeu_Plein();
    QString texte = Texte_Styles_Impression(s, elements);
    // In the block of Zone1 the text ZS1@ comes before the flag ISZ1@, so spoiling the flag stops
    // the load halfway through that zone.
    texte.replace(QRegularExpression(QStringLiteral("ISZ1@;\\w+;")),
                  QStringLiteral("ISZ1@;peut-être;"));
    Ecrire_Colonne(QStringLiteral("MImp1"), texte);
    Styles_Impression lu;
    try {
        Lire_Styles_Impression(lu, 0);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(lu.Styles_Elements[0], s.Styles_Elements[0]);
    EXPECT_EQ(lu.Zone1.Texte, s.Zone1.Texte);  // read before the bad pair
    EXPECT_EQ(lu.Zone2, Zone_Impression{});    // after it in the loading order

    // Lire_Modele still reads the model and sets the name.
    Ecrire_Colonne(Colonne_Impression_Fiche, QStringLiteral("VERSION3<<M0;G0Affiche;P02;><;>>"));
    Entete_Modele e;
    Lire_Modele(0, 2, 0, e);
    EXPECT_EQ(e.Nom, QStringLiteral("Affiche"));
    EXPECT_EQ(e.Colonnes, 2);
    EXPECT_EQ(Styles_Modele.Nom_Modele_Impression, QStringLiteral("Affiche"));
    // The items read before the error stay in the global record, even though the load inside
    // Lire_Modele met the same bad pair.
    EXPECT_EQ(Styles_Modele.Styles_Elements[0], s.Styles_Elements[0]);
}

TEST_F(Styles, ItemsFindTheirBlocksByKeyWhenColumnsMove) {
    Styles_Impression s = Jeu_Plein();
    Ecrire_Styles_Impression(s, elements, 0);
    // A field added later has no block; the pseudo items move up and still
    // find theirs.
    Base_Courante.appendField(QStringLiteral("livres"), Champ("Prix", FieldType::Currency));
    // Table_Types does not follow the table by itself, so it is rebuilt after the append. Prix
    // then takes item 2, between NUMÉRO and the pseudo items.
    Creer_Table_Types();
    Styles_Impression lu;
    Lire_Styles_Impression(lu, 0);
    EXPECT_EQ(lu.Styles_Elements[0], s.Styles_Elements[0]);
    EXPECT_EQ(lu.Styles_Elements[1], s.Styles_Elements[1]);  // NUMÉRO
    EXPECT_EQ(lu.Styles_Elements[2], Style_Controle{});      // Prix
    for (int k = 2; k < 5; ++k) EXPECT_EQ(lu.Styles_Elements[k + 1], s.Styles_Elements[k]) << k;
}

TEST_F(Styles, LongTextOf58FieldsIsWrittenAndReadWhole) {
    std::vector<FieldDef> champs;
    for (int i = 0; i < 58; ++i)
        champs.push_back(Champ(QStringLiteral("Champ %1").arg(i), FieldType::Text, 20));
    Catalogue(QStringLiteral("grand"), champs);
    Lire_Elements_Modele(Entete_Defaut(Colonne_Impression_Fiche, 0, true), elements, 0);
    ASSERT_EQ(Nb_Elements, 61);
    const Styles_Impression s = Jeu_Plein();
    Ecrire_Styles_Impression(s, elements, 3);
    EXPECT_GT(Colonne(QStringLiteral("MImp4")).size(), 32768);
    Styles_Impression lu;
    Lire_Styles_Impression(lu, 3);
    for (int k = 0; k < 61; ++k) EXPECT_EQ(lu.Styles_Elements[k], s.Styles_Elements[k]) << k;
    EXPECT_EQ(lu.Zone2, s.Zone2);
    EXPECT_EQ(lu.Bitmap2, s.Bitmap2);
}

TEST_F(Styles, NoStyleLeaksFromOneCatalogueIntoAnother) {
    Ecrire_Styles_Impression(Jeu_Plein(), elements, 0);
    Styles_Modele.Nom_Modele_Impression = QStringLiteral("A");
    Lire_Styles_Impression(Styles_Modele, 0);
    // Item 0 has seed 10 * 0, hence Style_Plein(0). The global now holds a full style, which the
    // next load must not keep.
    EXPECT_EQ(Styles_Modele.Styles_Elements[0], Style_Plein(0));

    // Another catalogue whose text has no block for its first item.
    Catalogue(QStringLiteral("autre"), {Champ("Sujet", FieldType::Text, 50)});
    // The column is not empty, so this is not the plain-items case: items and zones without a
    // block must come back as defaults, not with the first catalogue's values.
    Ecrire_Colonne(QStringLiteral("MImp1"), QStringLiteral("#Fond#;") + Paires_Fond);
    Styles_Modele.Nom_Modele_Impression = QStringLiteral("B");
    Lire_Styles_Impression(Styles_Modele, 0);
    EXPECT_EQ(Styles_Modele.Styles_Elements[0], Style_Controle{});
    EXPECT_EQ(Styles_Modele.Zone1, Zone_Impression{});
    EXPECT_EQ(Styles_Modele.Nom_Modele_Impression, QStringLiteral("B"));
}

TEST_F(Styles, ZoneTextsKeepTheirWholeTextAndSizesAnyLocale) {
    // A default-made QLocale copies the current default, kept here because setDefault changes it
    // for the whole process.
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French));
    Styles_Impression s = Jeu_Plein();
    // Separators, the escape's own sign and what looks like an escape.
    s.Zone1.Texte = QStringLiteral("Prix; TVA 5%; %3B");
    s.Zone2.Texte = QStringLiteral("%25;;");
    s.Bitmap1.Texte = QStringLiteral("/photos/a;b/fond 100%.png");
    s.Bitmap2.Texte = QStringLiteral(";");
    Ecrire_Styles_Impression(s, elements, 0);
    // Written under French and read under C: the font size must come back as 8.25 whatever the
    // locale at reading time.
    QLocale::setDefault(QLocale::c());
    Styles_Impression lu;
    Lire_Styles_Impression(lu, 0);
    EXPECT_EQ(lu.Zone1.Texte, s.Zone1.Texte);
    EXPECT_EQ(lu.Zone2.Texte, s.Zone2.Texte);
    EXPECT_EQ(lu.Bitmap1.Texte, s.Bitmap1.Texte);
    EXPECT_EQ(lu.Bitmap2.Texte, s.Bitmap2.Texte);
    EXPECT_EQ(lu.Zone1.Gauche, s.Zone1.Gauche);
    EXPECT_EQ(lu.Styles_Elements[0].FontSize, 8.25);
    QLocale::setDefault(avant);
}

TEST_F(Styles, MissingRowOrColumnRaises) {
    // Index 10 would need column MImp11, which the row does not have.
    EXPECT_THROW(Lire_Styles_Impression(Styles_Modele, 10), platform::Error);
    Catalogue_Courant = QStringLiteral("sans ligne");
    EXPECT_THROW(Lire_Styles_Impression(Styles_Modele, 0), platform::Error);
    EXPECT_THROW(Ecrire_Styles_Impression(Styles_Modele, elements, 0), platform::Error);
}

}  // namespace
