#pragma once

#include <QString>
#include <array>

// The kinds of document that are not pictures, and the extensions never taken
// as documents. Filled once at start-up by Init_Documents; constant after.

struct Type_Document_Def {
    QString Libelle;    // type label
    QString Programme;  // viewer program, started with the document's path
    QString Extension;  // lower case, without the dot
    int Icone = 0;      // picture of the type in the main window's icon set
};

// Rows 0 to 8; row 0 stands for the excluded extensions.
extern std::array<Type_Document_Def, 9> Types_Documents;
// Entries 1 to 11; [0] unused.
extern std::array<QString, 12> Extensions_Exclues;

void Init_Types_Documents();
void Init_Exclusions();
// Both tables, document types first.
void Init_Documents();

// ---- Types of documents, labels and tags ----
// A label beginning with "~" marks a document of the type whose number
// follows; any other label is a volume label. The tag of a viewer control is
// the path of a picture or drawing, or "~N <path>" for a document of type N.

// 0 for an excluded extension, N (1 to 8) for the first row of that
// extension, -1 otherwise (pictures, drawings, no extension).
int Type_Document(const QString& chemin);

// A vector drawing's extension (any case), or "ps" for PostScript; "" is
// none. Whole extensions are compared: "dx" is not "dxf".
bool Est_Vectoriel(const QString& extension);

// N for a label "~N" (the digits after "~" as far as they go, 0 when none);
// -1 for any other label.
int Numero_Type_Document(const QString& label);

// The volume label trimmed; "" for a type marker.
QString Libelle_Sans_Type(const QString& label);

// The tag of a document: the path for type -1, else "~N <path>".
QString Chemin_Avec_Type(const QString& chemin, int type);
void Decoder_Tag_Document(const QString& tag, QString& chemin, int& type);
// The document's path in a picture control's tag, which for a thumbnail
// holds a key, "|" and the path: the text after the first "|", else the tag.
QString Chemin_Du_Tag(const QString& tag);

// "Document" in the user's language, followed for a type of 1 or more by a
// blank and the type's label.
QString Texte_Type_Document(int type);
