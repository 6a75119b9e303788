#include "cards/types.h"

#include "core/session.h"

std::vector<std::array<int, 4>> Table_Types;

bool Est_Champ_Systeme(const QString& nom) { return nom.startsWith(QLatin1String("stock$")); }

int Type_Colonne(int i) {
    return i >= 0 && i < static_cast<int>(Table_Types.size()) ? Table_Types[i][0] : Type_Systeme;
}

void Creer_Table_Types() {
    const platform::db::TableDef definition = Base_Courante.tableFields(Catalogue_Courant);
    std::vector<std::array<int, 4>> table;
    table.reserve(definition.fields.size() + 3);
    for (const platform::db::FieldDef& champ : definition.fields) {
        const int kind =
            Est_Champ_Systeme(champ.name) ? Type_Systeme : static_cast<int>(champ.type);
        int occurrence = 0;
        for (const auto& precedent : table) {
            if (precedent[0] == kind) ++occurrence;
        }
        table.push_back({kind, occurrence, 0, 0});
    }
    table.push_back({Type_Image, 1, 0, 0});
    table.push_back({Type_Marque, 1, 0, 0});
    table.push_back({Type_Numero, 1, 0, 0});
    Table_Types = std::move(table);
}

// Kind 1 numbers the text controls (one per user field that is not Boolean,
// in column order); kind 3 gives that number for the memo of occurrence n.
// Kind 3 for a memo that does not exist counts every column with a text
// control.
int Compter_Champs_Type(int kind, int n, int pane) {
    const int slot = 2 * pane;
    if (pane < 0 || pane > 1) return 0;
    const int colonnes = static_cast<int>(Table_Types.size());
    const auto a_texte = [](int code) { return code != Type_Systeme && code != 1; };
    int compte = 0;
    switch (kind) {
        case 1:
            for (int i = 0; i < n && i < colonnes; ++i) {
                if (a_texte(Table_Types[i][slot])) ++compte;
            }
            return compte;
        case 2:
            for (int i = 0; i < n && i < colonnes; ++i) {
                if (Table_Types[i][slot] == 5) ++compte;
            }
            return compte;
        case 3:
            for (int i = 0; i < colonnes; ++i) {
                const int code = Table_Types[i][slot];
                if (code == 12 && Table_Types[i][slot + 1] == n) break;
                if (a_texte(code)) ++compte;
            }
            return compte;
        default:
            return 0;
    }
}
