/*
 * Assembles the tree of a disc and the viewer database inside it, as a chain of steps that share
 * globals. Creer_Master_CDROM makes the system folder, copies the kit and then has
 * Creer_Base_Master take the catalogues one by one: table, registry row, files. The registry step
 * sets Dossier_Catalogue_Master and Chemin_Absolu, on which the file step and the final path
 * correction rely, so that order must stand. A step that fails raises Abandon_Master, which is
 * tested before the next one starts.
 */
#include "exchange/master_cdrom.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "documents/types_documents.h"
#include "exchange/copie_fichier.h"
#include "exchange/copie_table.h"
#include "exchange/export_catalogue.h"
#include "exchange/politique_copie.h"
#include "exchange/reprise_copies.h"
#include "platform/db/db.h"
#include "platform/db/presence.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace db = platform::db;
namespace forms = platform::forms;

// These outlive a build. Creer_Master_CDROM resets Abandon_Master alone; Dossier_Catalogue_Master
// and Chemin_Absolu are set afresh for each catalogue by Copier_Fiches_Master.
QStringList Catalogues_Master;
int Nb_Catalogues_Master = 0;
bool Option_Audio = false;
bool Abandon_Master = false;
db::Database Base_Master;
QString Dossier_Catalogue_Master;
bool Chemin_Absolu = false;

namespace {

const QString kRegistre = QStringLiteral("20vetrask");
// Creer_Base_Master spells this name out again in its SQL condition, so the two must change
// together.
const QString kProtection = QStringLiteral("stock$Protection");
const QString kMusique = QStringLiteral("stock$Musique");
const QString kImagette = QStringLiteral("stock$imagette");

void Avertir(int numero, forms::Icon icone = forms::Icon::Exclamation) {
    forms::messageBox(Texte_Langue(QStringLiteral("CDROM"), numero), forms::Buttons::Ok, icone);
}

// Makes one folder; an existing one raises 75 like any other access error.
void Creer_Dossier(const QString& chemin) {
    if (::mkdir(QFile::encodeName(chemin).constData(), 0777) == 0) return;
    // Saved at once, since later calls may overwrite errno.
    const int code = errno;
    throw platform::Error(code == EEXIST ? 75 : Numero_Erreur_Fichier(code), chemin);
}

// A folder made where it may already be: anything but "it exists" shows the
// error box and stops the build.
bool Creer_Dossier_Existant(const QString& chemin) {
    try {
        Creer_Dossier(chemin);
    } catch (const platform::Error& e) {
        // 75 can also stand for another access error, and mkdir reports "exists" for a plain file
        // too; only a real folder of that name lets the build go on.
        if (e.number() == 75 && QFileInfo(chemin).isDir()) return true;
        Message_Erreur(e);
        Abandon_Master = true;
        return false;
    }
    return true;
}

// The policy carries the address of Abandon_Master, so the copying steps and the code here work on
// one and the same flag.
Politique_Copie Politique_Master(bool base_pleine_comme_disque) {
    Politique_Copie p;
    p.abandon = &Abandon_Master;
    p.base_pleine_comme_disque = base_pleine_comme_disque;
    return p;
}

// A catalogue without the field and a card with a null in it both count as level 0, that is,
// unprotected.
int Niveau_Protection(const db::Recordset& rs) {
    if (!rs.hasField(kProtection)) return 0;
    const db::Value v = rs.field(kProtection);
    return v.isNull() ? 0 : v.toInt();
}

QString Texte_Ou_Vide(const db::Value& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

void Reinitialiser_Master() {
    Catalogues_Master.clear();
    Nb_Catalogues_Master = 0;
    Option_Audio = false;
    Abandon_Master = false;
    Sans_Erreur([] { Base_Master.close(); });
    Dossier_Catalogue_Master.clear();
    Chemin_Absolu = false;
}

QString Chemin_Liste_Master() {
    // The subfolders are compared by name because the file system may tell upper from lower case.
    // A matching folder without a list is passed over and the search goes on, as "KITCDROM" and
    // "kitcdrom" may then stand side by side.
    const QDir programme(platform::folders::programDir());
    for (const QString& sous : programme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (sous.compare(QLatin1String("kitcdrom"), Qt::CaseInsensitive) != 0) continue;
        const QString liste = platform::folders::findCaseInsensitive(programme.filePath(sous),
                                                                     QStringLiteral("master.lst"));
        if (QFileInfo(liste).isFile()) return liste;
    }
    return {};
}

QString Marque_Master_Inacheve() { return QStringLiteral(".master-inacheve"); }

bool Creer_Racine_Master(const QString& racine) {
    // Trying mkdir first tells a new folder from an existing one in a single step. Missing parent
    // folders are not made, so a path below one gives false. An existing folder is accepted only
    // with the mark in it: a finished master has lost its mark and is refused.
    if (::mkdir(QFile::encodeName(racine).constData(), 0777) == 0) return true;
    return errno == EEXIST && QFileInfo(racine).isDir() &&
           QFileInfo::exists(racine + QLatin1Char('/') + Marque_Master_Inacheve());
}

// ---- The build ----

void Creer_Master_CDROM(QWidget* forme, const QString& racine) {
    Abandon_Master = false;
    // Here the root ends with "/", unlike in Creer_Racine_Master, hence the plain concatenation.
    const QString marque = racine + Marque_Master_Inacheve();
    {
        QFile f(marque);
        if (f.open(QIODevice::WriteOnly)) f.close();
    }
    Sans_Erreur([&] { Sablier_On(forme); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor and the hourglass appear before the long work begins.
    forms::doEvents();
    Creer_Dossier_Systeme(racine);
    if (!Abandon_Master) Copier_Kit_Master(racine);
    if (!Abandon_Master) Creer_Base_Master(racine + QStringLiteral("system/"));
    QApplication::restoreOverrideCursor();
    Sans_Erreur([&] { Sablier_Off(forme); });
    // Ended, whatever the outcome: only a build that never came here leaves
    // its root to be taken again.
    QFile::remove(marque);
    // The closing message comes on top of that of the failing step: a kit failure shows CDROM 11
    // and then 9.
    if (Abandon_Master) {
        Avertir(9);
    } else {
        Avertir(12, forms::Icon::Information);
    }
}

// The result can be ignored, since a failure has already raised Abandon_Master.
void Creer_Dossier_Systeme(const QString& racine) {
    Creer_Dossier_Existant(racine + QStringLiteral("system"));
}

// The exception ends here and only the flag remains; Copier_Kit_Master then shows one message for
// the whole kit.
void Copier_Fichier_Kit(const QString& source, const QString& dossier) {
    try {
        Copier_Fichier(source, dossier + Partie_Chemin(source, 4));
    } catch (const std::exception&) {
        Abandon_Master = true;
    }
}

void Copier_Kit_Master(const QString& racine) {
    const QString programme = platform::folders::programDir() + QLatin1Char('/');
    const QString systeme = racine + QStringLiteral("system/");
    const QString liste = Chemin_Liste_Master();
    QFile kit(liste);
    if (liste.isEmpty() || !FichierExiste(liste)) {
        Abandon_Master = true;
    } else {
        // The INI is copied ahead of the list's files and need not be named in it.
        Copier_Fichier_Kit(Chemin_Fichier_Ini(), systeme);
        if (!Abandon_Master && !kit.open(QIODevice::ReadOnly)) Abandon_Master = true;
        while (!Abandon_Master && !kit.atEnd()) {
            QByteArray octets = kit.readLine();
            // A blank line still holds its line end at this point, so an empty result together
            // with an error status means a failed read, not a blank line.
            if (octets.isEmpty() && kit.error() != QFileDevice::NoError) {
                Abandon_Master = true;
                break;
            }
            while (octets.endsWith('\n') || octets.endsWith('\r')) octets.chop(1);
            const QString ligne = QString::fromLocal8Bit(octets);
            // Drops the kind letter and the unread character. "I VIEWER\START.SH" gives
            // "VIEWER/START.SH", taken from the program folder and put in the root; with "S" in
            // front it would go to the system folder.
            QString chemin = ligne.mid(2);
            chemin.replace(QLatin1Char('\\'), QLatin1Char('/'));
            const bool racine_du_master = ligne.left(1).toUpper() == QLatin1String("I");
            Copier_Fichier_Kit(programme + chemin, racine_du_master ? racine : systeme);
        }
    }
    if (Abandon_Master) Avertir(11);
}

void Creer_Base_Master(const QString& systeme) {
    const Politique_Copie politique = Politique_Master(true);
    const QString chemin = systeme + QString::fromLatin1(kBaseMaster);
    // A root taken over from a killed build may still hold its database, lock files and journal;
    // they go before the new database is created under the same name. Copied documents are kept
    // for reuse.
    for (const QString& vieux :
         {chemin, systeme + QStringLiteral("orvantel40rt.ldb"), db::PresenceLock::lockPath(chemin),
          chemin + QStringLiteral("-journal")}) {
        Sans_Erreur([&] { QFile::remove(vieux); });
    }
    Etape_Copie(politique, [&] {
        Base_Master =
            db::Database::create(chemin, QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
    });
    // A database that could not be made is no master, whatever the reason.
    if (!Base_Master.isOpen()) Abandon_Master = true;
    if (!Abandon_Master) {
        Creer_Table_Registre(Base_Master);
        for (const QString& nom : Catalogues_Master) {
            if (Abandon_Master) break;
            // Cards at the highest protection level never leave the database.
            QString condition;
            // The condition is set only where the field exists, since a query naming an absent
            // column would fail. The null test is needed because in SQL a null compared with <> 3
            // is not true, which would drop cards without any level.
            Sans_Erreur([&] {
                if (Base_Courante.tableFields(nom).field(kProtection) != nullptr) {
                    condition =
                        QStringLiteral("([stock$Protection] is null or [stock$Protection] <> 3)");
                }
            });
            Nb_Fiches_A_Copier = -1;
            Etape_Copie(politique, [&] {
                Copier_Structure_Table(Base_Courante, nom, Base_Master, nom, condition);
            });
            if (Abandon_Master) break;
            // Must precede Copier_Documents_Master, which builds its folders from the subfolder
            // name chosen in this step.
            Etape_Copie(politique, [&] { Copier_Fiches_Master(Base_Courante, nom, Base_Master); });
            if (Abandon_Master) break;
            Copier_Documents_Master(nom, systeme);
            if (Chemin_Absolu && !Abandon_Master) {
                Etape_Copie(politique, [&] { Chemin_Master_Relatif(Base_Master, nom); });
            }
        }
    }
    // Reached after a stop as well, so the database does not stay open.
    Sans_Erreur([] { Base_Master.close(); });
}

// Carries over the catalogue's row of the registry table, not its cards, and settles the subfolder
// for its files. A catalogue without a row raises 3021 before anything is added.
void Copier_Fiches_Master(db::Database& source, const QString& nom, db::Database& cible) {
    db::Recordset origine =
        source.openRecordset(QStringLiteral("select * from [20vetrask] where ([NomCatalogue] = ?)"),
                             db::RecordsetType::Snapshot, {nom});
    db::Recordset ligne = cible.openRecordset(kRegistre, db::RecordsetType::Table);
    if (origine.eof()) throw platform::Error(3021, nom);

    // A storage folder without a separator lies below the program folder and
    // keeps its name on the master; a full path (or a name that is no folder
    // of its own) gives way to a folder named after the catalogue.
    const QString stockage = Texte_Ou_Vide(origine.field(QStringLiteral("CheminStockageImages")));
    const bool relatif = !stockage.contains(QLatin1Char('/')) &&
                         !stockage.contains(QLatin1Char('\\')) && !stockage.trimmed().isEmpty() &&
                         stockage != QLatin1String(".") && stockage != QLatin1String("..");
    // An empty or null storage folder, "." and ".." count as absolute too, so that the row gets a
    // proper subfolder name later.
    Chemin_Absolu = !relatif;
    // "images" stays "images"; for "/srv/photos" in a catalogue named "Timbres" the subfolder
    // becomes "Timbres".
    Dossier_Catalogue_Master =
        relatif ? stockage : Texte_Ou_Vide(origine.field(QStringLiteral("NomCatalogue")));

    ligne.addNew();
    // Fields are matched by name and those the new table lacks are skipped, so the two structures
    // may differ.
    for (const db::FieldDef& f : origine.fieldDefs()) {
        if (ligne.hasField(f.name)) ligne.setField(f.name, origine.field(f.name));
    }
    // This and the following assignments must come after the loop, which has just copied the
    // source's own values into these fields.
    ligne.setField(QStringLiteral("AideRemplissage"), db::Value::memo(QString()));
    ligne.setField(QStringLiteral("Protection"), false);
    // The viewer has no administrator: nobody is to read them from a disc.
    ligne.setField(QStringLiteral("Administrateur"), QString());
    ligne.setField(QStringLiteral("Password"), QString());
    ligne.update();
}

QString Copier_Fichier_Master(const QString& source, const QString& systeme, const QString& genre,
                              Reprise_Copies* reprise) {
    const QString fichier = Chemin_Document(source);
    // After a stop this returns "" at once, which lets the caller blank the remaining paths
    // without copying anything more.
    if (Abandon_Master || fichier.isEmpty() || !FichierExiste(fichier)) return {};
    // With subfolder "photos" and kind "document", a file stored as "plan.pdf" yields
    // "photos/document/plan.pdf", without the system folder in front.
    const QString relatif_dossier =
        Dossier_Catalogue_Master + QLatin1Char('/') + genre + QLatin1Char('/');
    const QString dossier = systeme + relatif_dossier;
    QString nom;
    const bool fait = Etape_Copie(Politique_Master(false), [&] {
        if (reprise) {
            // Looked up before a new name is made: Nom_Fichier_Cible picks a free name, so a copy
            // already there would otherwise be made a second time.
            nom = reprise->Copie_Existante(dossier, fichier);
            if (!nom.isEmpty()) return;
        }
        nom = Nom_Fichier_Cible(dossier, Partie_Chemin(fichier, 4));
        Copier_Fichier(fichier, dossier + nom);
        // Noted only once the copy has succeeded.
        if (reprise) reprise->Noter(dossier, nom);
    });
    return fait ? relatif_dossier + nom : QString();
}

// Copies the files of the catalogue's cards and rewrites each card in the new database to point at
// the copies. The cards must already be in Base_Master; the source database is not written to.
void Copier_Documents_Master(const QString& nom, const QString& systeme) {
    const QString dossier = systeme + Dossier_Catalogue_Master;
    // The empty entry comes first because mkdir makes one level only: the catalogue's folder must
    // exist before its subfolders.
    for (const char* genre : {"", "/document", "/audio", "/imagette"}) {
        if (QLatin1String(genre) == QLatin1String("/audio") && !Option_Audio) continue;
        if (!Creer_Dossier_Existant(dossier + QString::fromLatin1(genre))) return;
    }
    const Politique_Copie politique = Politique_Master(true);
    Reprise_Copies reprise;
    // Interrupted copies are cleared away before the first search for reusable ones.
    for (const char* genre : {"/document/", "/audio/", "/imagette/"}) {
        Nettoyer_Copies_Interrompues(dossier + QString::fromLatin1(genre));
    }
    db::Recordset rs;
    try {
        rs = Base_Master.openRecordset(QStringLiteral("select * from ") + db::quoteIdentifier(nom),
                                       db::RecordsetType::Dynaset);
        // Nothing in this loop moves the recordset on; it counts on Reecrire_Fiche_Echange both to
        // write the card and to advance.
        while (!rs.eof() && !Abandon_Master) {
            Liste_Documents liste;
            int nombre = 0;
            int courant = 0;
            Lire_Documents(rs, liste, nombre, courant);
            QString imagette;
            QString musique;
            // Level 3 cards were left out by the condition in Creer_Base_Master, so this is in
            // effect level 2. Thumbnail and sound stay empty strings, and the list is cut to one
            // blank entry with a count of 0.
            if (Niveau_Protection(rs) >= 2) {
                // Its files stay behind.
                liste.assign(1, {});
                nombre = 0;
            } else {
                // After a stop the card still loses its source paths.
                for (int i = 0; i < nombre; ++i) {
                    Document_Fiche& d = liste[static_cast<size_t>(i)];
                    // Cible is tried first and Source only when that gave no copy. If both fail,
                    // Source becomes empty, so no path of the source machine remains on the card.
                    QString copie = Copier_Fichier_Master(d.Cible, systeme,
                                                          QStringLiteral("document"), &reprise);
                    if (copie.isEmpty()) {
                        copie = Copier_Fichier_Master(d.Source, systeme, QStringLiteral("document"),
                                                      &reprise);
                    }
                    d.Source = copie;
                    d.Cible.clear();
                    // A label that matches no document type is cleared.
                    if (Numero_Type_Document(d.Label) == -1) d.Label.clear();
                }
                const db::Value v = rs.hasField(kImagette) ? rs.field(kImagette) : db::Value();
                if (!v.isNull()) {
                    imagette = Copier_Fichier_Master(v.toString(), systeme,
                                                     QStringLiteral("imagette"), &reprise);
                }
                // Without the option the sound path stays empty and the card loses its reference.
                // The field is read without a test for its presence, hence the Sans_Erreur.
                if (Option_Audio) {
                    Sans_Erreur([&] {
                        const db::Value m = rs.field(kMusique);
                        if (!m.isNull()) {
                            musique = Copier_Fichier_Master(m.toString(), systeme,
                                                            QStringLiteral("audio"), &reprise);
                        }
                    });
                }
            }
            // The card is written back under the policy, even after a sound
            // copy stopped the build: it must not keep paths of the source.
            if (!Reecrire_Fiche_Echange(politique, rs, liste, nombre, musique, true, imagette))
                break;
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        Abandon_Master = true;
    }
}

// Called only when Chemin_Absolu is set. Copier_Fiches_Master has then used the catalogue's name
// as subfolder, and the same name replaces the full path in the row.
void Chemin_Master_Relatif(db::Database& cible, const QString& nom) {
    db::Recordset ligne =
        cible.openRecordset(QStringLiteral("select * from [20vetrask] where ([NomCatalogue] = ?)"),
                            db::RecordsetType::Dynaset, {nom});
    // Without a row there is nothing to correct, and that is no error.
    if (ligne.eof()) return;
    ligne.edit();
    ligne.setField(QStringLiteral("CheminStockageImages"),
                   ligne.field(QStringLiteral("NomCatalogue")));
    ligne.update();
}
