/*
 * Sends the documents of the cards selected in a view to a volume, after telling their total size.
 * Each kind of view has its own walk, which calls a visitor on one card after another. Taille and
 * Envoyer both take such a walk, so the size announced and the files copied come from the same
 * choice of cards. The walks move the record sets that the views themselves use, and Retour_Fiche
 * puts those back afterwards.
 */
#include "exchange/exportdisk.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "exchange/copie_fichier.h"
#include "exchange/politique_copie.h"
#include "platform/db/recordset.h"
#include "platform/forms/dialogs.h"
#include "views/fiche_mosaique.h"
#include "views/fichemos.h"
#include "views/vgrille.h"

namespace db = platform::db;
namespace forms = platform::forms;

namespace {

// Called on each card to send with the index of its document; false ends
// the walk.
using Visiteur = std::function<bool(const db::Recordset& fiche, int index)>;
using Parcours = void (*)(const Visiteur&);

// Puts a set back on the card where it stood, however the walk ends.
class Retour_Fiche {
  public:
    explicit Retour_Fiche(db::Recordset& rs) : rs_(rs) {
        Sans_Erreur([this] {
            // A set before its first or after its last card has no place to return to; the
            // bookmark then stays empty and the destructor does nothing.
            if (!rs_.bof() && !rs_.eof()) signet_ = rs_.bookmark();
        });
    }
    ~Retour_Fiche() {
        // The guard keeps a failed return from raising out of the destructor.
        if (!signet_.isEmpty()) Sans_Erreur([this] { rs_.setBookmark(signet_); });
    }
    Retour_Fiche(const Retour_Fiche&) = delete;
    Retour_Fiche& operator=(const Retour_Fiche&) = delete;

  private:
    db::Recordset& rs_;
    QByteArray signet_;
};

void Parcourir_Mosaique(const Visiteur& visiter) {
    FicheMosaique* vue = Forme_Mosaique();
    if (vue == nullptr || !Rs_Mosaique.isOpen()) return;
    Retour_Fiche retour(Rs_Mosaique);
    // The walk covers one page of thumbnails at most, and ends sooner if the set is shorter.
    const int n = std::min(Nb_Selection, Nb_Imagettes_Page);
    for (int i = 0; i < n; ++i) {
        if (Rs_Mosaique.eof()) break;
        if (vue->Selectionnee(i) && !visiter(Rs_Mosaique, 0)) return;
        // Moves on for unselected cards too, so that position `i` and the current card stay in
        // step.
        Rs_Mosaique.moveNext();
    }
}

void Parcourir_Fiche(const Visiteur& visiter) {
    if (!Rs_Selection.isOpen() || Rs_Selection.bof() || Rs_Selection.eof()) return;
    Retour_Fiche retour(Rs_Selection);
    // The first card sends the document now on display; the second card of a double view sends its
    // document 0.
    if (!visiter(Rs_Selection, Document_Courant)) return;
    if (Vue_Chargee[1] && Fiche_Double && Nb_Selection > 1) {
        Rs_Selection.moveNext();
        if (!Rs_Selection.eof()) visiter(Rs_Selection, 0);
    }
}

void Parcourir_Liste(const Visiteur& visiter) {
    auto* grille = dynamic_cast<VGrille*>(Forme_Vue(3));
    if (grille == nullptr || grille->Data1 == nullptr) return;
    std::vector<int> lignes = grille->Lignes_Selectionnees();
    std::sort(lignes.begin(), lignes.end());
    // Sorting first brings equal rows together, as unique needs: rows 5, 2, 5 become 2, 5, and
    // each card is sent once.
    lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    db::Recordset& rs = grille->Data1->Ensemble();
    Retour_Fiche retour(rs);
    for (int ligne : lignes) {
        grille->Data1->Aller(ligne);
        if (!visiter(rs, 0)) return;
    }
}

// The path of the document a card sends; "" for none. A card whose
// documents are withheld by its protection sends none.
QString Document_A_Envoyer(const db::Recordset& fiche, int index) {
    const QString protection = QStringLiteral("stock$Protection");
    if (fiche.hasField(protection)) {
        const db::Value niveau = fiche.field(protection);
        if (!niveau.isNull() && (niveau.toInt() == 2 || niveau.toInt() == 3)) return {};
    }
    Liste_Documents liste;
    int nombre = 0;
    int courant = 0;
    Lire_Documents(fiche, liste, nombre, courant);
    return Element_Document(liste, nombre, index);
}

qint64 Taille(Parcours parcourir) {
    qint64 total = 0;
    Sans_Erreur([&] {
        parcourir([&](const db::Recordset& fiche, int index) {
            // The inner guard makes an unreadable card count as 0 without ending the walk over the
            // others.
            Sans_Erreur([&] {
                const QString chemin = Document_A_Envoyer(fiche, index);
                // The same test as in Envoyer, so that what would not be copied is not counted.
                // Missing files and folders add nothing either.
                if (Nom_Copie_Volume(chemin).isEmpty()) return;
                const QFileInfo info(chemin);
                if (info.isFile()) total += info.size();
            });
            return true;
        });
    });
    return total;
}

void Envoyer(const QString& dossier, Parcours parcourir, qint64 total) {
    const forms::Answer reponse =
        forms::messageBox(Texte_Langue_Param(QStringLiteral("EXPDISK"), 4, QString::number(total)),
                          forms::Buttons::YesNo, forms::Icon::Question, QString(), 2);
    if (reponse != forms::Answer::Yes) return;
    bool abandon = false;
    Politique_Copie politique;
    politique.abandon = &abandon;
    politique.question_disque_plein = true;
    try {
        parcourir([&](const db::Recordset& fiche, int index) {
            QString chemin;
            // If this step is skipped, the path stays empty, no name results and the walk goes on
            // to the next card.
            Etape_Copie(politique, [&] { chemin = Document_A_Envoyer(fiche, index); });
            if (abandon) return false;
            const QString nom = Nom_Copie_Volume(chemin);
            if (!nom.isEmpty()) {
                Etape_Copie(politique, [&] { Copier_Fichier(chemin, dossier + nom); });
            }
            // Returning false ends the walk, and the set still goes back to its card.
            return !abandon;
        });
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
}

}  // namespace

QString Nom_Copie_Volume(const QString& chemin) {
    // Both kinds of separator count, and the last one decides: "D:\Photos/A.JPG" gives "a.jpg".
    // Without one the result is -1, so the name starts at 0 and is the whole text.
    const qsizetype coupure =
        std::max(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')));
    const QString nom = chemin.mid(coupure + 1).toLower();
    // These two names mean folders, never a file to create.
    if (nom == QLatin1String(".") || nom == QLatin1String("..")) return {};
    return nom;
}

qint64 Taille_Documents_Mosaique() { return Taille(Parcourir_Mosaique); }
qint64 Taille_Documents_Fiche() { return Taille(Parcourir_Fiche); }
qint64 Taille_Documents_Liste() { return Taille(Parcourir_Liste); }

void Envoyer_Mosaique_Volume(const QString& dossier) {
    // The size is worked out by a first complete walk before the question is asked; the copy then
    // walks again from the same card.
    Envoyer(dossier, Parcourir_Mosaique, Taille_Documents_Mosaique());
}
void Envoyer_Fiche_Volume(const QString& dossier) {
    Envoyer(dossier, Parcourir_Fiche, Taille_Documents_Fiche());
}
void Envoyer_Liste_Volume(const QString& dossier) {
    Envoyer(dossier, Parcourir_Liste, Taille_Documents_Liste());
}
