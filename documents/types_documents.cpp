/*
 * Classifies document paths by extension and translates between a type number and its textual
 * forms, the "~N" label and the "~N path" tag. Init_Documents must run before Type_Document or
 * Texte_Type_Document, which read the global tables it fills. A type number is the row index in
 * Types_Documents, so the order of the rows is part of the meaning of stored labels and tags. The
 * tag and label parsers use no table and work on the text alone.
 */
#include "documents/types_documents.h"

#include "core/langue.h"
#include "core/textes.h"

std::array<Type_Document_Def, 9> Types_Documents;
std::array<QString, 12> Extensions_Exclues;

void Init_Types_Documents() {
    const auto L = [](const char* t) { return QString::fromLatin1(t); };
    Types_Documents = {{
        {},
        {L("WINWORD"), L("winword.exe"), L("doc"), 1},
        {L("WRITE"), L("write.exe"), L("wri"), 1},
        {L("EXCEL"), L("excel.exe"), L("xls"), 2},
        {L("AUDIO WAV"), L("mplayer.exe"), L("wav"), 3},
        {L("VIDEO AVI"), L("mplayer.exe"), L("avi"), 4},
        {L("TEXTE"), L("notepad.exe"), L("txt"), 5},
        {L("BAT"), L("notepad.exe"), L("bat"), 5},
        {L("INI"), L("notepad.exe"), L("ini"), 5},
    }};
}

void Init_Exclusions() {
    const char* const exclues[] = {"dll", "vbx", "ocx", "exe", "com", "ovl",
                                   "drv", "sys", "hlp", "tmp", "pif"};
    Extensions_Exclues[0].clear();
    // The list has 11 entries and goes to slots 1 to 11, the range that Type_Document searches; a
    // longer list needs the array and both loops changed together.
    for (int i = 0; i < 11; ++i) {
        Extensions_Exclues[i + 1] = QString::fromLatin1(exclues[i]);
    }
}

void Init_Documents() {
    Init_Types_Documents();
    Init_Exclusions();
}

namespace {

const QString Extensions_Vectorielles = QStringLiteral("drw cgm wpg cdr gem dxf eps hgl plt pic");

// The leading digits of a text as a number; 0 without digits.
int Valeur_Chiffres(QStringView texte) {
    int valeur = 0;
    for (const QChar c : texte) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        // The test comes before the multiplication, so the result stays at or below 1,000,009.
        // "1234567" stops at 123456 and its last digit is dropped.
        if (valeur > 100000) break;  // type numbers are small; never overflow
        valeur = valeur * 10 + (c.unicode() - '0');
    }
    return valeur;
}

}  // namespace

int Type_Document(const QString& chemin) {
    // The comparisons below are exact and the tables are in lower case, so "prog.EXE" matches only
    // if Partie_Chemin returns its extension in lower case.
    const QString extension = Partie_Chemin(chemin, 3);
    if (extension.isEmpty()) return -1;
    for (int i = 1; i <= 11; ++i) {
        if (Extensions_Exclues[static_cast<size_t>(i)] == extension) return 0;
    }
    for (int n = 1; n <= 8; ++n) {
        if (Types_Documents[static_cast<size_t>(n)].Extension == extension) return n;
    }
    return -1;
}

bool Est_Vectoriel(const QString& extension) {
    const QString e = extension.toLower();
    if (e.isEmpty()) return false;
    // PostScript files are drawings too, read as EPS files are.
    if (e == QLatin1String("ps")) return true;
    // Splitting first makes the search compare whole entries: "dx" is not found, although it is a
    // part of "dxf".
    return Extensions_Vectorielles.split(QLatin1Char(' ')).contains(e);
}

int Numero_Type_Document(const QString& label) {
    if (!label.startsWith(QLatin1Char('~'))) return -1;
    return Valeur_Chiffres(QStringView(label).mid(1));
}

QString Libelle_Sans_Type(const QString& label) {
    if (label.startsWith(QLatin1Char('~'))) return {};
    return label.trimmed();
}

QString Chemin_Avec_Type(const QString& chemin, int type) {
    if (type == -1) return chemin;
    return QLatin1Char('~') + QString::number(type) + QLatin1Char(' ') + chemin;
}

void Decoder_Tag_Document(const QString& tag, QString& chemin, int& type) {
    if (!tag.startsWith(QLatin1Char('~'))) {
        type = -1;
        chemin = tag;
        return;
    }
    // Only the first blank separates number and path, so later ones stay in the path. In "~0 /b/a
    // b.exe" the blank is at 2, the number is the one character "0" and the path starts at 3.
    const qsizetype espace = tag.indexOf(QLatin1Char(' '));
    if (espace < 0) {
        type = Valeur_Chiffres(QStringView(tag).mid(1));
        chemin.clear();
        return;
    }
    type = Valeur_Chiffres(QStringView(tag).mid(1, espace - 1));
    chemin = tag.mid(espace + 1);
}

QString Texte_Type_Document(int type) {
    QString texte = Texte_Langue(QStringLiteral("DOCUMENT"), 1);
    // Types 0 and -1, like numbers beyond the table, give the word alone.
    if (type >= 1 && type <= 8) {
        texte += QLatin1Char(' ') + Types_Documents[static_cast<size_t>(type)].Libelle;
    }
    return texte;
}

QString Chemin_Du_Tag(const QString& tag) {
    const qsizetype barre = tag.indexOf(QLatin1Char('|'));
    return barre >= 0 ? tag.mid(barre + 1) : tag;
}
