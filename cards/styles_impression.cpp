/*
 * Converts the print styles of a card model between Styles_Impression and one long text, kept in a
 * registry column per model. The text is a run of blocks, each opened by a "#key#;" marker and
 * filled with "tag@;value;" pairs. Reading finds a block by its marker and then each pair by its
 * tag; writing walks the same tables, so Paires and Groupes define the format for both directions.
 * Values absent from a stored text keep what the structure already held, which is why
 * Catalogue_Styles decides when a load must first reset it.
 */
#include "cards/styles_impression.h"

#include <optional>

#include "cards/elements.h"
#include "cards/modele.h"
#include "cards/nombres_texte.h"
#include "cards/types.h"
#include "core/langue.h"
#include "core/registre.h"
#include "core/session.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/error.h"

Styles_Impression Styles_Modele;

namespace {

// The catalogue whose styles were loaded last: a load for another catalogue
// starts from the initial values, so no style of one catalogue shows in another.
QString Catalogue_Styles;

// Entier and Long both live in int fields; they differ on reading, where the value must fit 16 or
// 32 bits.
enum class Genre { Texte, Entier, Long, Booleen, Decimal };

// One style field and its tag. Only the member pointer that matches genre is set, the others stay
// null, so a switch on genre must come before any of them is used.
struct Paire {
    const char* tag;
    Genre genre;
    int Style_Controle::*entier = nullptr;
    bool Style_Controle::*booleen = nullptr;
    double Style_Controle::*decimal = nullptr;
    QString Style_Controle::*texte = nullptr;
};

constexpr Paire E(const char* tag, int Style_Controle::*champ) {
    return {tag, Genre::Entier, champ};
}
constexpr Paire L(const char* tag, int Style_Controle::*champ) { return {tag, Genre::Long, champ}; }
constexpr Paire B(const char* tag, bool Style_Controle::*champ) {
    return {tag, Genre::Booleen, nullptr, champ};
}

using S = Style_Controle;
// Drives both the writer and the reader. Tags are searched as "tag@" anywhere in the text, so a
// new tag must not be the tail of another one: "C1" would be found inside "BIC1@". The writer puts
// every pair in every block, which keeps the search for a tag within the block it started from.
const Paire Paires[] = {
    {"PN", Genre::Texte, nullptr, nullptr, nullptr, &S::FontName},
    E("BIS", &S::BInnerStyle),
    E("BOS", &S::BOuterStyle),
    L("BIC1", &S::BInnerColor1),
    L("BIC2", &S::BInnerColor2),
    L("BOC1", &S::BOuterColor1),
    L("BOC2", &S::BOuterColor2),
    L("BC", &S::BorderColor),
    E("BIW", &S::BInnerWidth),
    E("BOW", &S::BOuterWidth),
    E("BW", &S::BorderWidth),
    E("FBS", &S::FontBlockSize),
    E("FDX", &S::FontDropX),
    E("FDY", &S::FontDropY),
    E("BAS", &S::BackStyle),
    E("GS", &S::Gstyle),
    E("FOS", &S::ForeStyle),
    B("ISC", &S::Cadre_Visible),
    B("IST", &S::Titre_Visible),
    L("GC1", &S::GColor1),
    L("GC2", &S::GColor2),
    L("FSC", &S::FontShadowColor),
    L("FOC", &S::FontOutlineColor),
    L("F3C1", &S::Font3DColor1),
    L("F3C2", &S::Font3DColor2),
    L("BAC", &S::BackColor),
    L("PC", &S::ForeColor),
    E("F3", &S::Font3D),
    B("PB", &S::FontBold),
    B("PI", &S::FontItalic),
    B("PU", &S::FontUnderline),
    B("PT", &S::FontStrikethrough),
    {"PSI", Genre::Decimal, nullptr, nullptr, &S::FontSize},
    E("ANG", &S::Angle),
    E("ALI", &S::Alignment),
    E("ALT", &S::Alignement_Titre),
};

QString Texte_Booleen_Style(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

// Accepts the words in any case, or a number where anything but zero is true: "-1" gives true, "0"
// false, "oui" nullopt.
std::optional<bool> Booleen_Texte(const QString& texte) {
    const QString t = texte.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (const std::optional<double> n = Nombre_Texte(t)) return *n != 0;
    return std::nullopt;
}

// Tag "PSI" with value "8,25" adds "PSI@;8,25;". The value must hold no ";" of its own, since the
// reader stops at the first one.
void Ajouter_Paire(QString& texte, const QString& tag, const QString& valeur) {
    texte += tag + QStringLiteral("@;") + valeur + QLatin1Char(';');
}

// The value of the first pair of that tag at or after `depuis` (0-based): the
// character after "@" is skipped whatever it is, the value runs to the next
// ";". nullopt when the tag does not occur or no ";" ends the value.
std::optional<QString> Valeur_Paire(const QString& texte, const QString& tag, qsizetype depuis) {
    const qsizetype p = texte.indexOf(tag + QLatin1Char('@'), depuis);
    if (p < 0) return std::nullopt;
    // Skips the tag, the "@" and the character after it. In "PN@;Arial;" the tag is at 0, so the
    // value starts at 0 + 2 + 2 = 4, ends before the ";" at 9 and gives "Arial".
    const qsizetype debut = p + tag.size() + 2;
    const qsizetype fin = texte.indexOf(QLatin1Char(';'), debut);
    if (fin < 0) return std::nullopt;
    return texte.mid(debut, fin - debut);
}

// A text pair's value ends at the next ";": a ";" of a picture path or a zone
// text is written "%3B", and a "%" "%25", so that the text comes back whole.
// Texts written before hold no ";" and read the same.
QString Coder_Texte_Paire(QString texte) {
    // "%" must be coded first, otherwise the "%" of a fresh "%3B" would be coded again. "a;50%"
    // becomes "a;50%25", then "a%3B50%25".
    texte.replace(QLatin1Char('%'), QStringLiteral("%25"));
    texte.replace(QLatin1Char(';'), QStringLiteral("%3B"));
    return texte;
}

// Decodes in one pass from the left, so a decoded "%" is never taken as the start of another code:
// "%253B" gives "%3B", not ";". Any other "%" is kept as it is.
QString Decoder_Texte_Paire(const QString& valeur) {
    QString texte;
    texte.reserve(valeur.size());
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        const QStringView suite = QStringView(valeur).mid(i, 3);
        if (suite == QLatin1String("%3B")) {
            texte += QLatin1Char(';');
            i += 2;
        } else if (suite == QLatin1String("%25")) {
            texte += QLatin1Char('%');
            i += 2;
        } else {
            texte += valeur[i];
        }
    }
    return texte;
}

// The "#" on both sides makes the match exact: the marker of "NOM" is not found in "#NOMBRE#;" or
// in "#TitreNOM#;".
QString Marqueur(const QString& cle) { return QLatin1Char('#') + cle + QStringLiteral("#;"); }

// The pairs of a picture, zone or date group besides its style.
struct Groupe {
    const char* bloc;
    Zone_Impression Styles_Impression::*zone;
    const char* texte;  // nullptr for the date
    const char* visible;
    const char* gauche;
    const char* haut;
    const char* largeur;
    const char* hauteur;
};

using SI = Styles_Impression;
// In the writer's order.
const Groupe Groupes[] = {
    {"Def$Date", &SI::Zone_Date, nullptr, "ISD", "DL", "DT", "DW", "DH"},
    {"Def$Bitmap1", &SI::Bitmap1, "BI1", "ISB1", "BL1", "BT1", "BW1", "BH1"},
    {"Def$Bitmap2", &SI::Bitmap2, "BI2", "ISB2", "BL2", "BT2", "BW2", "BH2"},
    {"Def$Zone1", &SI::Zone1, "ZS1", "ISZ1", "ZL1", "ZT1", "ZW1", "ZH1"},
    {"Def$Zone2", &SI::Zone2, "ZS2", "ISZ2", "ZL2", "ZT2", "ZW2", "ZH2"},
};
// The loader's order of the same groups.
const int Ordre_Lecture[] = {3, 0, 4, 1, 2};

// Stricter than the style decoder: text that is no number raises a type mismatch, and a number
// outside 16 bits, such as "40000", raises an overflow. Reading it first as a plain number tells
// the two cases apart.
int Entier_Groupe(const QString& valeur) {
    const std::optional<double> n = Nombre_Texte(valeur);
    if (!n) throw platform::db::makeError(platform::db::kTypeMismatch);
    const std::optional<int> v = Entier16_Texte(valeur);
    if (!v) throw platform::db::makeError(platform::db::kOverflow);
    return *v;
}

// The style needs the marker, because its tags recur in every block. The group's own tags carry
// its letter or number, so they are looked up from the start of the text and are found even when
// the marker is missing.
void Lire_Groupe(Zone_Impression& zone, const Groupe& g, const QString& texte) {
    const qsizetype marque = texte.indexOf(Marqueur(QLatin1String(g.bloc)));
    if (marque >= 0) Decoder_Style_Impression(zone.Style, texte, static_cast<int>(marque) + 1);
    const auto valeur = [&](const char* tag) { return Valeur_Paire(texte, QLatin1String(tag), 0); };
    if (g.texte != nullptr) {
        if (const auto v = valeur(g.texte)) zone.Texte = Decoder_Texte_Paire(*v);
    }
    if (const auto v = valeur(g.visible)) {
        const std::optional<bool> b = Booleen_Texte(*v);
        if (!b) throw platform::db::makeError(platform::db::kTypeMismatch);
        zone.Visible = *b;
    }
    if (const auto v = valeur(g.gauche)) zone.Gauche = Entier_Groupe(*v);
    if (const auto v = valeur(g.haut)) zone.Haut = Entier_Groupe(*v);
    if (const auto v = valeur(g.largeur)) zone.Largeur = Entier_Groupe(*v);
    if (const auto v = valeur(g.hauteur)) zone.Hauteur = Entier_Groupe(*v);
}

// Sets only these three fields; the rest of the style keeps its values.
void Style_Vierge(Style_Controle& style) {
    style.BackStyle = 1;
    style.BackColor = 16777215;
    style.BorderWidth = 1;
}

}  // namespace

void Coder_Style_Impression(QString& texte, const Style_Controle& style) {
    for (const Paire& p : Paires) {
        QString valeur;
        switch (p.genre) {
            case Genre::Texte:
                valeur = style.*p.texte;
                break;
            case Genre::Entier:
            case Genre::Long:
                valeur = QString::number(style.*p.entier);
                break;
            case Genre::Booleen:
                valeur = Texte_Booleen_Style(style.*p.booleen);
                break;
            case Genre::Decimal:
                valeur = Texte_Decimal(style.*p.decimal, 15);
                break;
        }
        Ajouter_Paire(texte, QLatin1String(p.tag), valeur);
    }
}

void Decoder_Style_Impression(Style_Controle& style, const QString& texte, int debut) {
    // debut counts from 1, while the search counts from 0; a value of 0 or less means the start of
    // the text.
    const qsizetype depuis = std::max(0, debut - 1);
    for (const Paire& p : Paires) {
        const std::optional<QString> valeur = Valeur_Paire(texte, QLatin1String(p.tag), depuis);
        if (!valeur) continue;
        switch (p.genre) {
            case Genre::Texte:
                style.*p.texte = *valeur;
                break;
            case Genre::Entier:
                // Text that cannot be read leaves the field unchanged and raises nothing; the same
                // holds for the kinds below.
                if (const auto v = Entier16_Texte(*valeur)) style.*p.entier = *v;
                break;
            case Genre::Long:
                if (const auto v = Entier32_Texte(*valeur)) style.*p.entier = *v;
                break;
            case Genre::Booleen:
                if (const auto v = Booleen_Texte(*valeur)) style.*p.booleen = *v;
                break;
            case Genre::Decimal:
                if (const auto v = Nombre_Texte(*valeur)) style.*p.decimal = *v;
                break;
        }
    }
}

// Models count from 0 and columns from 1: model 0 is kept in "MImp1".
QString Colonne_Styles(int modele) { return QStringLiteral("MImp") + QString::number(modele + 1); }

// Reader and writer must both build their markers from this key, or stored blocks are no longer
// found. The picture, mark and number kinds ignore the label and take a text from Texte_Langue;
// the others use the label in upper case.
QString Cle_Element(int kind, const QString& libelle) {
    switch (kind) {
        case Type_Image:
            return Texte_Langue(QStringLiteral("DEFMOD"), 100).toUpper();
        case Type_Marque:
            return Texte_Langue(QStringLiteral("DEFMOD"), 101).toUpper();
        case Type_Numero:
            return Texte_Langue(QStringLiteral("DEFMOD"), 102).toUpper();
        default:
            return libelle.toUpper();
    }
}

void Lire_Styles_Impression(Styles_Impression& styles, int modele) {
    // Only the model name outlives a change of catalogue. Catalogue_Styles is shared by all calls,
    // whichever structure they pass: loading a second structure for the same catalogue does not
    // reset it.
    if (Catalogue_Courant != Catalogue_Styles) {
        const QString nom = styles.Nom_Modele_Impression;
        styles = Styles_Impression{};
        styles.Nom_Modele_Impression = nom;
        Catalogue_Styles = Catalogue_Courant;
    }
    QString texte;
    {
        platform::db::Recordset rs =
            Ouvrir_Ligne_Registre(Catalogue_Courant, platform::db::RecordsetType::Dynaset);
        if (rs.eof()) throw platform::db::makeError(platform::db::kNoCurrentRecord);
        Lire_Memo(rs, Colonne_Styles(modele), texte);
    }

    const platform::db::TableDef definition = Base_Courante.tableFields(Catalogue_Courant);
    // Allows three columns beyond the table's own fields, which get an empty name below, without
    // running past Table_Types.
    const int colonnes = std::min(static_cast<int>(definition.fields.size()) + 3,
                                  static_cast<int>(Table_Types.size()));
    int k = 0;
    for (int i = 0; i < colonnes && k < Nb_Styles_Elements; ++i) {
        const QString nom =
            i < static_cast<int>(definition.fields.size()) ? definition.fields[i].name : QString();
        const QString libelle = Libelle_Colonne(i, nom);
        // A column without a label takes no slot, so k falls behind i: if only column 1 has none,
        // column 2 fills Styles_Elements[1].
        if (libelle.isEmpty()) continue;
        Style_Controle& style = styles.Styles_Elements[k++];
        if (texte.isEmpty()) {
            Style_Vierge(style);
            continue;
        }
        const qsizetype marque = texte.indexOf(Marqueur(Cle_Element(Type_Colonne(i), libelle)));
        // Positions count from 0 here and from 1 in the decoder, hence the + 1. An element with no
        // block in the text keeps its present style.
        if (marque >= 0) Decoder_Style_Impression(style, texte, static_cast<int>(marque) + 1);
    }

    // Nothing stored yet: the groups are hidden and their texts get starting values, while their
    // positions and sizes stay as they were.
    if (texte.isEmpty()) {
        for (const Groupe& g : Groupes) {
            Zone_Impression& zone = styles.*g.zone;
            zone.Visible = false;
            Style_Vierge(zone.Style);
        }
        styles.Bitmap1.Texte.clear();
        styles.Bitmap2.Texte.clear();
        styles.Zone1.Texte = QStringLiteral("Zone de saisie 1");
        styles.Zone2.Texte = QStringLiteral("Zone de saisie 2");
        return;
    }
    // An error raised by one group stops the loop, with the elements and the groups read before it
    // already changed.
    for (int g : Ordre_Lecture) Lire_Groupe(styles.*Groupes[g].zone, Groupes[g], texte);
}

QString Texte_Styles_Impression(const Styles_Impression& styles,
                                const std::vector<Element_Modele>& elements) {
    QString texte;
    // The smallest of the three limits keeps k inside both elements and Styles_Elements.
    const int n = std::min({Nb_Elements, static_cast<int>(elements.size()), Nb_Styles_Elements});
    for (int k = 0; k < n; ++k) {
        const int kind = Type_Colonne(elements[k].Index_Champ);
        const QString cle = Cle_Element(kind, elements[k].Libelle);
        texte += Marqueur(cle);
        Coder_Style_Impression(texte, styles.Styles_Elements[k]);
        // These three kinds get no title block. For the others the title is written with
        // Style_Fond, the style also used for the "Fond" block.
        if (kind != Type_Image && kind != Type_Marque && kind != Type_Numero) {
            texte += Marqueur(QStringLiteral("Titre") + cle);
            Coder_Style_Impression(texte, styles.Style_Fond);
        }
    }
    texte += Marqueur(QStringLiteral("Fond"));
    Coder_Style_Impression(texte, styles.Style_Fond);
    for (const Groupe& g : Groupes) {
        const Zone_Impression& zone = styles.*g.zone;
        texte += Marqueur(QLatin1String(g.bloc));
        // The date group has no text tag, so it starts directly with its visibility pair.
        if (g.texte != nullptr) {
            Ajouter_Paire(texte, QLatin1String(g.texte), Coder_Texte_Paire(zone.Texte));
        }
        Ajouter_Paire(texte, QLatin1String(g.visible), Texte_Booleen_Style(zone.Visible));
        Ajouter_Paire(texte, QLatin1String(g.gauche), QString::number(zone.Gauche));
        Ajouter_Paire(texte, QLatin1String(g.haut), QString::number(zone.Haut));
        Ajouter_Paire(texte, QLatin1String(g.largeur), QString::number(zone.Largeur));
        Ajouter_Paire(texte, QLatin1String(g.hauteur), QString::number(zone.Hauteur));
        Coder_Style_Impression(texte, zone.Style);
    }
    return texte;
}

void Ecrire_Styles_Impression(const Styles_Impression& styles,
                              const std::vector<Element_Modele>& elements, int modele) {
    // The text is built in full before the store and replaces the whole column, so styles must
    // hold every group, not just the changed ones.
    Ecrire_Texte_Registre(Colonne_Styles(modele), Texte_Styles_Impression(styles, elements));
}

// Clearing the name along with the styles makes the next load for a named catalogue start from
// initial values, whatever structure it is given.
void Reinitialiser_Styles_Modele() {
    Styles_Modele = Styles_Impression{};
    Catalogue_Styles.clear();
}
