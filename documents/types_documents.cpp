#include "documents/types_documents.h"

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
    for (int i = 0; i < 11; ++i) {
        Extensions_Exclues[i + 1] = QString::fromLatin1(exclues[i]);
    }
}

void Init_Documents() {
    Init_Types_Documents();
    Init_Exclusions();
}
