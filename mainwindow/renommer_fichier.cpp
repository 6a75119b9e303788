/*
 * Renames the file that the current card's document names: it picks the path, asks for a name,
 * moves the file on disk, then rewrites the references in all catalogue tables or in the current
 * card alone. The disk move precedes the database work, so a platform::Error during the rewrite is
 * answered by moving the files back. The genre found by Fichier_Document_Courant decides at the
 * end which column or list entry is written. The typed name returns from the dialog through the
 * static Orvantel::nomfichier, which has to be cleared before the dialog opens.
 */
#include "mainwindow/renommer_fichier.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/textes.h"
#include "documents/liste_documents.h"
#include "mainwindow/nouveau_nom.h"
#include "mainwindow/orvantel.h"
#include "mainwindow/progress.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

const QString kSource = QStringLiteral("stock$Source");
const QString kCible = QStringLiteral("stock$Cible");
const QString kExtra = QStringLiteral("stock$Extra");

// The question's text, "#" as two line feeds.
QString Question(int numero) {
    return Texte_Langue(QStringLiteral("NEWNAME"), numero)
        .replace(QLatin1Char('#'), QStringLiteral("\n\n"));
}

// Rewrites the rows of one column that name `ancien` exactly; the engine's
// equality, blind to case, only preselects them.
void Remplacer_Colonne(const QString& table, const QString& champ, const QString& ancien,
                       const QString& nouveau) {
    db::Recordset rs;
    try {
        rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1 where %2 = ?")
                .arg(db::quoteIdentifier(table), db::quoteIdentifier(champ)),
            db::RecordsetType::Dynaset, {db::Value(ancien)});
    } catch (const platform::Error&) {
        return;  // a table whose query fails is passed over
    }
    for (; !rs.eof(); rs.moveNext()) {
        if (Texte_Non_Nul(rs.field(champ)) != ancien) continue;
        rs.edit();
        rs.setField(champ, nouveau);
        rs.update();
    }
}

// The lists in stock$Extra that hold the path somewhere.
void Remplacer_Listes(const QString& table, const QString& ancien, const QString& nouveau) {
    db::Recordset rs;
    try {
        // The pattern only preselects: with /a/b.jpg as the old path, a list holding /a/b.jpg.bak
        // also matches. The exact comparisons on each entry below leave such a list unchanged.
        rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1 where %2 Like ?")
                .arg(db::quoteIdentifier(table), db::quoteIdentifier(kExtra)),
            db::RecordsetType::Dynaset,
            {db::Value(QLatin1Char('*') + db::likeLiteral(ancien) + QLatin1Char('*'))});
    } catch (const platform::Error&) {
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        Liste_Documents liste;
        int nombre = 0;
        int courant = 0;
        Lire_Documents(rs, liste, nombre, courant);
        bool change = false;
        for (Document_Fiche& d : liste) {
            if (d.Source == ancien) {
                d.Source = nouveau;
                change = true;
            }
            if (d.Cible == ancien) {
                d.Cible = nouveau;
                change = true;
            }
        }
        // A list is written back only when an entry changed. The exception leaves Repercuter_modif
        // before its commit, so one unwritable list also undoes the tables already done.
        if (change && !Ecrire_Documents(rs, liste, nombre)) {
            throw platform::Error(3197, QStringLiteral("The document list of a card could not be "
                                                       "written."));
        }
    }
}

// Moves a file; false when the system refused.
bool Deplacer(const QString& de, const QString& vers) { return QFile::rename(de, vers); }

}  // namespace

// Each path that finds no name returns the default genre 0, on which Renommer_Fichier_Courant
// stops without a message.
Fichier_A_Renommer Fichier_Document_Courant() {
    Fichier_A_Renommer f;
    if (Document_Courant == 0) {
        if (!Rs_Selection.isOpen() || Rs_Selection.eof() || Rs_Selection.bof()) return f;
        const db::Value cible = Rs_Selection.field(kCible);
        const db::Value source = Rs_Selection.field(kSource);
        // The source is taken only when stock$Cible is present but empty; a null stock$Cible gives
        // genre 0 even if stock$Source is filled.
        if (!cible.isNull() && cible.toString().isEmpty() && !source.isNull() &&
            !source.toString().isEmpty()) {
            f = {source.toString(), 1};
        } else if (!cible.isNull() && !cible.toString().isEmpty()) {
            f = {cible.toString(), 2};
        }
        return f;
    }
    // The index is used as it stands: document 1 reads entry 1, and entry 0 is not reached here
    // because 0 took the branch above.
    if (Document_Courant < 0 || Document_Courant >= static_cast<int>(Documents_Fiche.size()))
        return f;
    const Document_Fiche& d = Documents_Fiche[Document_Courant];
    if (!d.Source.isEmpty()) {
        f = {d.Source, 3};
    } else if (!d.Cible.isEmpty()) {
        f = {d.Cible, 4};
    }
    return f;
}

// Only the last extension is kept: /photos/a.tar.gz renamed to b gives /photos/b.gz.
QString Chemin_Renomme(const QString& ancien, const QString& nom) {
    if (nom.isEmpty()) return {};
    // Without a slash barre is -1, so left(0) gives an empty folder and mid(0) the whole string.
    const qsizetype barre = ancien.lastIndexOf(QLatin1Char('/'));
    const QString dossier = ancien.left(barre + 1);  // "" without folder: it stays so
    const QString fichier = ancien.mid(barre + 1);
    const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
    // A dot in first place is part of the name, not an extension: .profile renamed to b gives
    // plain b.
    const QString extension = point > 0 ? fichier.mid(point) : QString();
    return dossier + nom + extension;
}

int Pas_Progression(int tables) {
    if (tables <= 0) return 0;
    // 8 tables give 12.5, rounded to 12; 6 give 16.67, rounded to 17. The rounded steps therefore
    // seldom add up to exactly 100.
    return static_cast<int>(std::nearbyint(100.0 / tables));
}

// A failing query is not caught here, unlike in the rewriting helpers: the error goes to
// Renommer_Fichier_Courant, which reports it before any file has moved.
bool Orvantel::IsFileReferenced(const QString& chemin) {
    Sablier_Portee sablier(this);
    for (const QString& table : Tables_Catalogues(Base_Courante)) {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select %2, %3 from %1 where %2 = ? or %3 = ?")
                .arg(db::quoteIdentifier(table), db::quoteIdentifier(kSource),
                     db::quoteIdentifier(kCible)),
            db::RecordsetType::Snapshot, {db::Value(chemin), db::Value(chemin)});
        // Counts rows, not columns: a row with the path in both counts once. The open catalogue
        // needs two such rows to answer true, another table just one.
        int nombre = 0;
        for (; !rs.eof(); rs.moveNext()) {
            if (Texte_Non_Nul(rs.field(kSource)) == chemin ||
                Texte_Non_Nul(rs.field(kCible)) == chemin)
                ++nombre;
        }
        // The current card is one of the open catalogue's rows.
        if (nombre > (table == Catalogue_Courant ? 1 : 0)) return true;
    }
    return false;
}

void Orvantel::Repercuter_modif(const QString& ancien, const QString& nouveau) {
    Sablier_Portee sablier(this);
    Progress progres(this);
    progres.show();
    progres.ProgressBar1->setValue(0);
    const QStringList tables = Tables_Catalogues(Base_Courante);
    // Each table advances the bar three times. With 6 tables a third is 17 / 3 = 5.67: the 17th
    // advance shows 96, and the 18th would reach 102 and is not drawn.
    const double tiers = Pas_Progression(static_cast<int>(tables.size())) / 3.0;
    double valeur = 0;
    const auto avancer = [&] {
        valeur += tiers;
        // A value past the end waits for the end.
        if (valeur <= 100) progres.ProgressBar1->setValue(static_cast<int>(valeur));
    };
    {
        // One card's failure leaves every card as it was.
        db::Transaction transaction(Base_Courante);
        for (const QString& table : tables) {
            Remplacer_Colonne(table, kSource, ancien, nouveau);
            avancer();
            Remplacer_Colonne(table, kCible, ancien, nouveau);
            avancer();
            Remplacer_Listes(table, ancien, nouveau);
            avancer();
        }
        // An exception skips this line, and the transaction then ends uncommitted.
        transaction.commit();
    }
    // Needed because rounding can stop short: 3 tables advance nine times by 11 and end at 99.
    progres.ProgressBar1->setValue(100);
    progres.close();
}

// Lets through only a click on the filled "fichier" panel while Niveau_Fiche_Courante is 0 and the
// active subwindow holds a FichePredefinie; other clicks end silently.
void Orvantel::StatusBarre_PanelClick(QLabel* panneau) {
    if (!panneau || panneau->objectName() != QLatin1String("fichier") || panneau->text().isEmpty())
        return;
    if (Niveau_Fiche_Courante != 0) return;
    QMdiSubWindow* active = Zone_Mdi->activeSubWindow();
    if (!active || !dynamic_cast<FichePredefinie*>(active->widget())) return;
    Renommer_Fichier_Courant(this);
}

void Renommer_Fichier_Courant(Orvantel* f) {
    const Fichier_A_Renommer fichier = Fichier_Document_Courant();
    if (fichier.genre == 0) return;
    const QString ancien = fichier.chemin;
    // Stays true when no other reference is found, so Repercuter_modif then does the rewriting
    // without a question.
    bool partout = true;
    try {
        if (f->IsFileReferenced(ancien)) {
            const pf::Answer r =
                pf::messageBox(Question(5), pf::Buttons::YesNoCancel, pf::Icon::Question);
            f->Au_Premier_Plan();
            if (r == pf::Answer::Cancel) return;
            partout = r == pf::Answer::Yes;
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        return;
    }
    // A name left from an earlier rename would otherwise pass for a new answer. If the dialog sets
    // nothing, Chemin_Renomme returns an empty path and the rename stops.
    Orvantel::nomfichier.clear();
    {
        NouveauNom dialogue(f);
        pf::showModal(&dialogue);
    }
    f->Au_Premier_Plan();
    const QString nouveau = Chemin_Renomme(ancien, Orvantel::nomfichier);
    if (nouveau.isEmpty()) return;
    // exists() follows a link and answers false when its target is gone; isSymLink() catches that
    // case, where the name is still taken.
    const bool existe = QFileInfo::exists(nouveau) || QFileInfo(nouveau).isSymLink();
    if (existe &&
        pf::messageBox(Question(6), pf::Buttons::YesNo, pf::Icon::Question) != pf::Answer::Yes)
        return;
    // The same name, even in other letters, is no change.
    if (nouveau.compare(ancien, Qt::CaseInsensitive) == 0) return;
    // A file replaced is kept aside until the references are rewritten.
    QString cote;
    // QFile::rename does not overwrite, so the name must be freed first. For b.jpg the file goes
    // to b.jpg.orv-remplace, or b.jpg.orv-remplace1 if that is taken too.
    if (existe) {
        cote = nouveau + QStringLiteral(".orv-remplace");
        for (int i = 1; QFileInfo::exists(cote) || QFileInfo(cote).isSymLink(); ++i)
            cote = nouveau + QStringLiteral(".orv-remplace%1").arg(i);
        if (!Deplacer(nouveau, cote)) {
            Message_Erreur(75, QStringLiteral("Path/File access error: ") + nouveau);
            return;
        }
    }
    // The order matters: the renamed file has to leave the new name before the file set aside can
    // return to it.
    const auto remettre = [&] {
        Deplacer(nouveau, ancien);
        if (!cote.isEmpty()) Deplacer(cote, nouveau);
    };
    if (!Deplacer(ancien, nouveau)) {
        // The old file has not moved here, so only the one set aside goes back.
        if (!cote.isEmpty()) Deplacer(cote, nouveau);
        Message_Erreur(QFileInfo::exists(ancien) ? 75 : 53,
                       (QFileInfo::exists(ancien) ? QStringLiteral("Path/File access error: ")
                                                  : QStringLiteral("File not found: ")) +
                           ancien);
        return;
    }
    try {
        if (partout) {
            f->Repercuter_modif(ancien, nouveau);
        } else if (fichier.genre <= 2) {
            // Genres 1 and 2 are columns of the selection's current row, so a single field is
            // written.
            db::Transaction transaction(Base_Courante);
            Rs_Selection.edit();
            Rs_Selection.setField(fichier.genre == 1 ? kSource : kCible, nouveau);
            Rs_Selection.update();
            transaction.commit();
        } else {
            Document_Fiche& d = Documents_Fiche[Document_Courant];
            // The entry changes in memory before it is written; this copy restores it if the write
            // fails, so that Documents_Fiche still agrees with the file put back.
            const Document_Fiche avant = d;
            (fichier.genre == 3 ? d.Source : d.Cible) = nouveau;
            if (!Ecrire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents)) {
                d = avant;
                throw platform::Error(3197, QStringLiteral("The card's document list could not be "
                                                           "written."));
            }
        }
    } catch (const platform::Error& e) {
        // An edit left pending on the row is dropped first. An error from that is swallowed, so
        // the files are still moved back and the first error is the one shown.
        try {
            if (Rs_Selection.isOpen() && Rs_Selection.editMode() != db::EditMode::None)
                Rs_Selection.cancelUpdate();
        } catch (const platform::Error&) {
        }
        remettre();
        Message_Erreur(e);
        return;
    }
    // The replaced file is deleted only now, since remettre needed it until the references were
    // written.
    if (!cote.isEmpty()) QFile::remove(cote);
    Rafraichir_Vue();
}
