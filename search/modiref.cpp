/*
 * Replaces the beginning of the document paths stored in the cards of the current catalogue.
 * Bouton_Apply_Click works in two passes: the first reads a snapshot and collects the new values,
 * the second writes them inside one transaction. Reference_Changee decides path by path, and its
 * null result means that the path stays as it is. Form_Load and done form a pair around the
 * dialog's life, the first calling Paniers_Arriere_Plan and the second Paniers_Au_Premier_Plan.
 */
#include "search/modiref.h"

#include <QEvent>
#include <QRegularExpression>
#include <QStyle>
#include <map>
#include <vector>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "documents/choix_rep.h"
#include "documents/liste_documents.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace db = platform::db;
namespace forms = platform::forms;
using forms::createPlaced;

namespace {

// A path written the Windows way: a drive letter or a backslash.
bool Forme_Windows(const QString& texte) {
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:"));
    // "D:/photos" counts through its drive letter and "photos\2001" through its backslash;
    // "/home/docs" does not count.
    return texte.contains(QLatin1Char('\\')) || lecteur.match(texte).hasMatch();
}

// Removes one separator at most: "C:\Photos\" becomes "C:\Photos". Reference_Changee expects the
// separator in the path, just after the old beginning, so the beginning must not include it.
QString Sans_Separateur_Final(QString texte) {
    if (texte.endsWith(QLatin1Char('/')) || texte.endsWith(QLatin1Char('\\'))) {
        texte.chop(1);
    }
    return texte;
}

const QString kSource = QStringLiteral("stock$Source");
const QString kCible = QStringLiteral("stock$Cible");
const QString kImagette = QStringLiteral("stock$imagette");
const QString kExtra = QStringLiteral("stock$Extra");

// The new values of one card, by field.
struct Changement {
    // The card's stock$Refunique, by which the second pass finds the card again.
    qint64 reference = 0;
    // Holds only the columns that change; the second pass sets no others.
    std::map<QString, db::Value> champs;
};

}  // namespace

// Gives the path with its new beginning, or a null string when it does not fall under the old one.
// From "C:\Photos" to "D:\Images", "c:\photos\a.jpg" becomes "D:\Images\a.jpg", while
// "C:\Photos2\a.jpg" gives null because "2" follows the beginning instead of a separator.
QString Reference_Changee(const QString& chemin, const QString& ancien, const QString& nouveau) {
    // The form of the old beginning alone sets the rule: letter case is ignored for a Windows path
    // and counts for any other.
    const Qt::CaseSensitivity casse =
        Forme_Windows(ancien) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (chemin.isEmpty() || !chemin.startsWith(ancien, casse)) {
        return {};
    }
    // A path equal to the whole beginning has no next character to look at and is replaced
    // entirely.
    if (chemin.size() > ancien.size()) {
        const QChar suite = chemin.at(ancien.size());
        if (suite != QLatin1Char('/') && suite != QLatin1Char('\\')) {
            return {};
        }
    }
    return nouveau + chemin.mid(ancien.size());
}

ModiRef::ModiRef(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ModiRef"));
    setModal(true);
    setWindowTitle(QStringLiteral("Changement du référencement des documents"));
    setFixedSize(forms::twipsToPixels(6600), forms::twipsToPixels(2640));
    Frame1 = createPlaced<QGroupBox>(this, "Frame1", 120, 60, 6360, 1860);
    Frame1->setTitle(QStringLiteral("Paramètres"));
    Label1 = createPlaced<QLabel>(Frame1, "Label1", 120, 300, 6000, 255);
    Label1->setText(QStringLiteral("Remplacer le début des références comme:"));
    RefInit = createPlaced<QLineEdit>(Frame1, "RefInit", 120, 580, 5640, 315);
    Label2 = createPlaced<QLabel>(Frame1, "Label2", 120, 1060, 6000, 255);
    Label2->setText(QStringLiteral("Par ..."));
    NewRef = createPlaced<QLineEdit>(Frame1, "NewRef", 120, 1340, 5640, 315);
    // Button 0 sits beside RefInit and button 1 beside NewRef, at the same heights;
    // Bouton_file_Click relies on this numbering.
    for (int i = 0; i < 2; ++i) {
        auto* bouton =
            createPlaced<QPushButton>(Frame1, "Bouton_file", 5840, i == 0 ? 580 : 1340, 360, 315);
        bouton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        Bouton_file.add(i, bouton);
        connect(bouton, &QPushButton::clicked, this, [this, i] { Bouton_file_Click(i); });
    }
    Bouton_Apply = createPlaced<QPushButton>(this, "Bouton_Apply", 3600, 2100, 1300, 375);
    Bouton_Apply->setText(QStringLiteral("&Appliquer"));
    Bouton_quitter = createPlaced<QPushButton>(this, "Bouton_quitter", 5040, 2100, 1300, 375);
    Bouton_quitter->setText(QStringLiteral("&Quit"));
    connect(Bouton_Apply, &QPushButton::clicked, this, [this] { Bouton_Apply_Click(); });
    connect(Bouton_quitter, &QPushButton::clicked, this, [this] { Bouton_quitter_Click(); });
    Form_Load();
}

void ModiRef::Form_Load() { Paniers_Arriere_Plan(); }

void ModiRef::Form_Activate() { RefInit->setFocus(); }

void ModiRef::changeEvent(QEvent* evenement) {
    QDialog::changeEvent(evenement);
    // The event comes both when the window gains and when it loses activation; only the gain moves
    // the focus. This also happens on the return from a box opened over this one.
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow()) {
        Form_Activate();
    }
}

void ModiRef::Bouton_file_Click(int index) {
    // The chosen folder comes back through this global, emptied first so that an earlier choice is
    // not taken for the new one.
    Repertoire_Choisi.clear();
    ChoixRep choix(this);
    forms::showModal(&choix);
    (index == 0 ? RefInit : NewRef)->setText(Repertoire_Choisi);
}

void ModiRef::Bouton_Apply_Click() {
    Sablier_Portee sablier(this);
    if (RefInit->text().isEmpty() || NewRef->text().isEmpty()) {
        return;
    }
    // The cleaned texts go back to the fields, so the user sees exactly what is searched for and
    // what replaces it.
    RefInit->setText(Sans_Separateur_Final(RefInit->text()));
    NewRef->setText(Sans_Separateur_Final(NewRef->text()));
    const QString ancien = RefInit->text();
    const QString nouveau = NewRef->text();
    try {
        const db::TableDef table = Base_Courante.tableFields(Catalogue_Courant);
        // Gives the size of a Text column, and -1 for another type or a missing column, which the
        // length check takes as no limit.
        const auto largeur = [&table](const QString& champ) {
            const db::FieldDef* f = table.field(champ);
            return f != nullptr && f->type == db::FieldType::Text ? f->size : -1;
        };
        std::vector<QString> colonnes;
        for (const QString& c : {kSource, kCible, kImagette}) {
            // Keeps only the columns this catalogue has, so the passes below never ask for a
            // missing one.
            if (table.field(c) != nullptr) colonnes.push_back(c);
        }
        const bool extra = table.field(kExtra) != nullptr;

        // Every change is worked out first: a path too long for its column
        // means none is made.
        // Both passes walk the cards in the same order.
        const QString requete = QStringLiteral("select * from %1 order by %1.stock$Refunique")
                                    .arg(db::quoteIdentifier(Catalogue_Courant));
        std::vector<Changement> changements;
        int trop_longs = 0;
        {
            db::Recordset rs = Base_Courante.openRecordset(requete, db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                Changement c;
                for (const QString& colonne : colonnes) {
                    const QString change =
                        Reference_Changee(rs.field(colonne).toString(), ancien, nouveau);
                    if (change.isNull()) continue;
                    const int taille = largeur(colonne);
                    // Counts paths, not cards: a card with two paths too long adds 2. The walk
                    // goes on so that the message gives the total.
                    if (taille > 0 && change.size() > taille) ++trop_longs;
                    c.champs[colonne] = change;
                }
                if (extra) {
                    Liste_Documents liste;
                    int nombre = 0;
                    bool change = false;
                    try {
                        Analyser_Extra(rs.field(kExtra).toString(), liste, nombre);
                    } catch (const platform::Error&) {
                        // A list that cannot be read is left as it is.
                        nombre = 0;
                    }
                    // Entry 0 is not touched, and nombre is one past the last entry treated: with
                    // nombre = 3, entries 1 and 2 are. A count of 0 skips the loop.
                    for (int i = 1; i < nombre && i < static_cast<int>(liste.size()); ++i) {
                        // Pointers let the new path be written into the list itself, from which
                        // Texte_Extra then rebuilds the column's text.
                        for (QString* chemin : {&liste[i].Source, &liste[i].Cible}) {
                            const QString nouveau_chemin =
                                Reference_Changee(*chemin, ancien, nouveau);
                            if (nouveau_chemin.isNull()) continue;
                            *chemin = nouveau_chemin;
                            change = true;
                        }
                    }
                    // Without a changed path the text is not rebuilt, so the card keeps it exactly
                    // as stored.
                    if (change) c.champs[kExtra] = db::Value::memo(Texte_Extra(liste, nombre));
                }
                // Unchanged cards are left out, so the second pass passes over them without an
                // edit.
                if (!c.champs.empty()) {
                    c.reference = rs.field(QStringLiteral("stock$Refunique")).toLong();
                    changements.push_back(std::move(c));
                }
            }
        }
        if (trop_longs > 0) {
            forms::messageBox(
                Texte_Langue_Param(QStringLiteral("MODIREF"), 1, QString::number(trop_longs)),
                forms::Buttons::Ok, forms::Icon::Exclamation);
            return;
        }
        // Begun only when every length fits. An error in the writing jumps to the handler and so
        // never reaches the commit.
        db::Transaction transaction(Base_Courante);
        db::Recordset rs = Base_Courante.openRecordset(requete, db::RecordsetType::Dynaset);
        auto c = changements.begin();
        for (; !rs.eof() && c != changements.end(); rs.moveNext()) {
            // The list of changes advances only on a match. With cards 1 to 4 and changes for 2
            // and 4, card 1 is passed over, 2 is written, 3 is passed over and 4 is written, which
            // works because both passes share one order.
            if (rs.field(QStringLiteral("stock$Refunique")).toLong() != c->reference) continue;
            rs.edit();
            for (const auto& [champ, valeur] : c->champs) rs.setField(champ, valeur);
            rs.update();
            ++c;
        }
        rs.close();
        transaction.commit();
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
}

void ModiRef::Bouton_quitter_Click() { accept(); }

// The button, Escape and the close box all end here, through accept or reject, so this is the one
// place that undoes Form_Load's call.
void ModiRef::done(int resultat) {
    QDialog::done(resultat);
    // Keeps a second call of done from calling Paniers_Au_Premier_Plan again.
    if (!ferme_) {
        ferme_ = true;
        Paniers_Au_Premier_Plan();
    }
}
