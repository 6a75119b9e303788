/*
 * Turns field types into texts and back, reads the user fields of a card table into the session,
 * and checks the names and folders a catalogue may use. Lire_Structure fills the shared list
 * Champs_Structure; Champ_Nom_Fichier and Dernier_Champ_Texte only search it, so their answers
 * hold for the list as it stands at the call. The folder functions resolve relative paths through
 * the same Chemin_Absolu, so checking and creating concern the same place.
 */
#include "core/structure.h"

#include <QDir>
#include <QFileInfo>

#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/folders/folders.h"
#include "platform/forms/dialogs.h"

const QString Table_Reconstruction = QStringLiteral("~UPDATE36XYZ");

namespace forms = platform::forms;

namespace {

const QString kCommun = QStringLiteral("COMMUN");

// The type texts in the order in which a text is looked up.
constexpr int kOrdreRecherche[] = {Type_Texte, Type_Booleen, Type_Monetaire,
                                   Type_Reel,  Type_Date,    Type_Memo};

// The numbers do not follow the type codes (Text is code 10 but text 21), hence the switch. 0
// tells Libelle_Type that there is no text.
int Numero_Texte_Type(int type) {
    switch (type) {
        case Type_Booleen:
            return 17;
        case Type_Monetaire:
            return 18;
        case Type_Reel:
            return 19;
        case Type_Date:
            return 20;
        case Type_Texte:
            return 21;
        case Type_Memo:
            return 22;
        default:
            return 0;
    }
}

// Outside Windows, Qt does not take a path beginning with two backslashes as absolute; without
// this test Chemin_Absolu would put it below the program folder.
bool Chemin_Reseau(const QString& chemin) {
    return chemin.startsWith(QLatin1String("//")) || chemin.startsWith(QLatin1String("\\\\"));
}

// A stored folder without a leading "/" lies below the program folder.
QString Chemin_Absolu(const QString& chemin) {
    if (QDir::isAbsolutePath(chemin) || Chemin_Reseau(chemin)) {
        return chemin;
    }
    return platform::folders::join(platform::folders::programDir(), chemin);
}

}  // namespace

QString Libelle_Type(int type) {
    const int numero = Numero_Texte_Type(type);
    return numero == 0 ? QString() : Texte_Langue(kCommun, numero);
}

// Compares with the texts of the current language, so a label obtained in another language may
// find no type.
int Type_Depuis_Libelle(const QString& libelle) {
    for (const int type : kOrdreRecherche) {
        if (Libelle_Type(type) == libelle) {
            return type;
        }
    }
    return 0;
}

void Lire_Structure(platform::db::Database& base, const QString& table) {
    // Emptied before the table is read: if the reading throws, the list stays empty rather than
    // keeping the previous catalogue's fields.
    Champs_Structure.clear();
    const platform::db::TableDef definition = base.tableFields(table);
    int ordinal = 0;
    for (const platform::db::FieldDef& champ : definition.fields) {
        if (!champ.name.startsWith(QLatin1String("stock$"))) {
            Champs_Structure.push_back(
                {champ.name, static_cast<int>(champ.type), champ.size, ordinal});
        }
        // System fields are counted too, so the ordinal stays a position in the table: Nom,
        // stock$cpt, Note give the entries Nom 0 and Note 2.
        ++ordinal;
    }
}

QString Champ_Nom_Fichier() {
    for (const Definition_Champ& champ : Champs_Structure) {
        if (champ.Type == Type_Texte) {
            return champ.Intitule;
        }
    }
    return {};
}

bool Dernier_Champ_Texte() {
    for (int i = 0; i < Nb_Champs_Structure(); ++i) {
        // The edited entry is skipped whatever its type. With Nom and Note both Text and
        // Champ_Edite on Nom, Note makes the answer false.
        if (i != Champ_Edite && Champs_Structure[i].Type == Type_Texte) {
            return false;
        }
    }
    return true;
}

bool Nom_Table_Libre(const QString& nom) { return !nom.isEmpty() && !Base_Courante.hasTable(nom); }

bool Nom_Catalogue_Reserve(const QString& nom) {
    auto egal = [&](const char* reserve) {
        return nom.compare(QLatin1String(reserve), Qt::CaseInsensitive) == 0;
    };
    auto debut = [&](const char* prefixe) {
        return nom.startsWith(QLatin1String(prefixe), Qt::CaseInsensitive);
    };
    // "orv$…" are the tables in which the database layer keeps field types,
    // sizes and dates, and the tables it rebuilds through.
    // The rebuild of a catalogue that keeps its name goes through that table.
    if (nom.compare(Table_Reconstruction, Qt::CaseInsensitive) == 0) {
        return true;
    }
    // Basket tables are named after their catalogue, as in Oiseaux_paniers1, so that fragment is
    // refused anywhere in the name, not just at its start.
    return egal("20vetrask") || egal("Admin$") || debut("liste$") || debut("sqlite_") ||
           egal("orv$tables") || egal("orv$fields") || debut("orv$rebuild") ||
           nom.contains(QLatin1String("_paniers"), Qt::CaseInsensitive);
}

bool Intitule_Reserve(const QString& intitule) {
    // The database ignores letter case in field names, so "Stock$mark" would
    // clash with the system field as surely as "stock$mark".
    return intitule.startsWith(QLatin1String("stock$"), Qt::CaseInsensitive);
}

bool Dossier_Existe(const QString& chemin) { return QFileInfo(Chemin_Absolu(chemin)).isDir(); }

QString Tronquer_Nom(const QString& texte) { return texte.left(30); }

void Creer_Chemin(const QString& chemin) {
    QString reste = chemin;
    // A lone "/" is kept, since cutting it would leave an empty path.
    if (reste.endsWith(QLatin1Char('/')) && reste.size() > 1) {
        reste.chop(1);
    }
    // An empty path stops here; joined to the program folder it would name no folder of its own.
    if (reste.isEmpty() || Chemin_Reseau(reste)) {
        return;
    }
    const QString complet = Chemin_Absolu(reste);
    if (QDir().mkpath(complet)) {
        return;
    }
    forms::messageBox(QStringLiteral("Une erreur # 75 a été générée par Orvantel\r\r"
                                     "Impossible de créer le dossier %1")
                          .arg(complet),
                      forms::Buttons::Ok, forms::Icon::None, QStringLiteral("Erreur"));
}

bool Verifier_Stockage(const QString& dossier) {
    // Any fragment of the two system paths is refused, so "C:/" fails against "C:/Windows/".
    if (Repertoire_Windows().contains(dossier) || Repertoire_Systeme().contains(dossier) ||
        dossier == QLatin1String("/") || dossier.endsWith(QLatin1String(":\\"))) {
        return false;
    }
    if (dossier.size() >= 256) {
        forms::beep();
        forms::messageBox(Texte_Langue(QStringLiteral("DOCUMENT"), 10));
        return false;
    }
    const QFileInfo info(Chemin_Absolu(dossier));
    if (!info.exists()) {
        return true;
    }
    // Only files count, hidden ones included; a folder holding nothing but subfolders is accepted
    // without a question.
    if (QDir(info.filePath()).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty()) {
        return true;
    }
    forms::beep();
    return forms::messageBox(QStringLiteral("Le répertoire de stockage n'est pas vide\r"
                                            "Voulez vous quand même l'utiliser ??"),
                             forms::Buttons::YesNo, forms::Icon::Exclamation) != forms::Answer::No;
}
