#pragma once

#include <QString>
#include <array>
#include <vector>

struct Element_Modele;

// The appearance of every item of a print card model, with its two pictures,
// two free text zones and its date zone, stored as one text in the registry
// column "MImp" n+1 of print model n. The text is a run of blocks, each a
// marker "#" key "#;" followed by pairs tag "@;" value ";".

// The appearance of one styled control. Colours are as the controls take
// them (red in the low byte).
struct Style_Controle {
    QString Caption;  // of the control the style was taken from; not stored
    int BInnerStyle = 0;
    int BOuterStyle = 0;
    int BInnerColor1 = 0;
    int BInnerColor2 = 0;
    int BOuterColor1 = 0;
    int BOuterColor2 = 0;
    int BorderColor = 0;
    int BInnerWidth = 0;
    int BOuterWidth = 0;
    int BorderWidth = 0;
    int FontBlockSize = 0;
    int FontDropX = 0;
    int FontDropY = 0;
    int BackStyle = 0;
    int Gstyle = 0;
    int ForeStyle = 0;
    bool Cadre_Visible = false;
    bool Titre_Visible = false;
    int GColor1 = 0;
    int GColor2 = 0;
    int FontShadowColor = 0;
    int FontOutlineColor = 0;
    int Font3DColor1 = 0;
    int Font3DColor2 = 0;
    int BackColor = 0;
    int ForeColor = 0;
    int Font3D = 0;
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethrough = false;
    int Angle = 0;
    int Alignement_Titre = 0;
    int Alignment = 0;

    bool operator==(const Style_Controle&) const = default;
};

// One free element of the card cell: a picture file, a text zone or the date.
struct Zone_Impression {
    QString Texte;  // picture path or zone text; unused for the date
    bool Visible = false;
    int Gauche = 0;
    int Haut = 0;
    int Largeur = 0;
    int Hauteur = 0;
    Style_Controle Style;

    bool operator==(const Zone_Impression&) const = default;
};

inline constexpr int Nb_Styles_Elements = 69;

struct Styles_Impression {
    QString Nom_Modele_Impression;  // empty: no styles loaded; not stored
    Zone_Impression Bitmap1;
    Zone_Impression Bitmap2;
    Zone_Impression Zone1;
    Zone_Impression Zone2;
    Zone_Impression Zone_Date;
    Style_Controle Style_Fond;  // never filled; written as every title block and "Fond"
    std::array<Style_Controle, Nb_Styles_Elements> Styles_Elements;
};

// The styles of the print card model in use, for the whole run.
extern Styles_Impression Styles_Modele;

// Appends the 36 pairs of a style to the text.
void Coder_Style_Impression(QString& texte, const Style_Controle& style);

// Sets the fields of the style from the pairs found at or after `debut`
// (counted from 1); a pair that is missing or does not convert leaves its
// field as it was.
void Decoder_Style_Impression(Style_Controle& style, const QString& texte, int debut);

// The registry column of print model n (0 to 9): "MImp" n+1.
QString Colonne_Styles(int modele);

// The key of a layout item in the style text and the card body: the
// upper-cased field name, or the upper-cased language text of a pseudo item.
QString Cle_Element(int kind, const QString& libelle);

// Loads print model `modele` of the current catalogue into the record, field
// by field (what the text does not give keeps its value). Needs Table_Types in
// the model shape. The record starts again from its initial values when the
// catalogue differs from the one loaded last. Raises the engine's errors, and
// a conversion error for a picture, zone or date value that does not convert.
void Lire_Styles_Impression(Styles_Impression& styles, int modele);

// The style text of a record for the items 0 .. Nb_Elements-1.
QString Texte_Styles_Impression(const Styles_Impression& styles,
                                const std::vector<Element_Modele>& elements);

// Stores that text in the current catalogue's column of print model `modele`,
// in place of what it held. Raises the engine's errors; nothing is stored then.
void Ecrire_Styles_Impression(const Styles_Impression& styles,
                              const std::vector<Element_Modele>& elements, int modele);

// Styles_Modele back to its initial values, and no catalogue loaded last.
void Reinitialiser_Styles_Modele();
