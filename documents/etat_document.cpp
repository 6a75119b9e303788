/*
 * Brings the status panel and two palette buttons in line with the document on show.
 * Maj_Etat_Document first settles which card form is meant, then which of its picture and vector
 * controls holds the document, and decodes that control's tag into a path. The path feeds the
 * panel, while the card's row and the entry of Documents_Fiche at Document_Courant decide the
 * buttons. These session variables are only read, so they must be up to date before the call.
 */
#include "documents/etat_document.h"

#include <QAction>
#include <QLabel>
#include <QWidget>

#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "cards/fichetyp.h"
#include "core/fenetre_principale.h"
#include "core/session.h"
#include "core/textes.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "views/vue.h"

namespace {

const QString kTypee = QStringLiteral("fichetyp");
const QString kPredefinie = QStringLiteral("FichePredefinie");

// The control of that name on the form.
QWidget* controle(QWidget* forme, const QString& nom) { return forme->findChild<QWidget*>(nom); }

// A null control gives an empty tag, which lets the caller treat a missing control like one
// without a document.
QString tag_controle(const QWidget* w) {
    if (!w) return {};
    if (auto* image = qobject_cast<const platform::imaging::PictureBox*>(w)) return image->tag();
    if (auto* vecteur = qobject_cast<const platform::imaging::VectorBox*>(w)) return vecteur->tag();
    return platform::forms::tag(w);
}

// A button of the document palette; only the model-based card has one.
void montrer_palette(QWidget* forme, const char* cle, bool visible) {
    // A form without the palette, or a palette without that key, is passed over silently.
    QObject* palette = forme->findChild<QObject*>(QStringLiteral("palette32"));
    QObject* bouton = palette ? palette->findChild<QObject*>(QLatin1String(cle)) : nullptr;
    if (auto* action = qobject_cast<QAction*>(bouton)) {
        action->setVisible(visible);
    } else if (auto* widget = qobject_cast<QWidget*>(bouton)) {
        widget->setVisible(visible);
    }
}

// The button needs both a non-empty field and a shown document; when the field cannot be read, the
// answer follows montre alone.
bool musique_presente(bool montre) {
    try {
        const platform::db::Value valeur = Rs_Selection.field(QStringLiteral("stock$Musique"));
        return !valeur.isNull() && !valeur.toString().isEmpty() && montre;
    } catch (const std::exception&) {
        // No current card, or a table without the field.
        return montre;
    }
}

}  // namespace

void Maj_Etat_Document(QWidget* f) {
    const bool typee = (f && f->objectName() == kTypee) || Vue_Chargee[1];
    QWidget* cible = nullptr;
    // The asking form wins when it is a card form; for any other, view 2 is tried before view 1.
    if (f && (f->objectName() == kPredefinie || f->objectName() == kTypee)) {
        cible = f;
    } else if (Vue_Chargee[2]) {
        cible = Forme_Vue(2);
    } else if (Vue_Chargee[1]) {
        cible = Forme_Vue(1);
    }
    if (!cible) return;

    QWidget* image = nullptr;
    QWidget* vecteur = nullptr;
    if (typee) {
        if (auto* fiche = dynamic_cast<fichetyp*>(cible);
            fiche && (Volet_Actif == 0 || Volet_Actif == 1)) {
            image = fiche->picbuf[Volet_Actif];
            vecteur = fiche->picFXVec[Volet_Actif];
        }
    } else if (auto* fiche = dynamic_cast<FichePredefinie*>(cible)) {
        image = fiche->picbuf1;
        vecteur = fiche->PicbufFXVec;
    } else {
        image = controle(cible, QStringLiteral("picbuf1"));
        vecteur = controle(cible, QStringLiteral("PicbufFXVec"));
    }
    bool montre = (image && image->isVisible()) || (vecteur && vecteur->isVisible());
    // A child widget reports itself invisible while its form is hidden, so the test above tells
    // nothing then and the document counts as shown.
    if (!cible->isVisible()) montre = true;
    // A vector control with a non-empty tag takes precedence over the picture control.
    const QWidget* source = !tag_controle(vecteur).isEmpty() ? vecteur : image;
    QString chemin;
    int type = -1;
    Decoder_Tag_Document(tag_controle(source), chemin, type);

    Fenetre_Principale* principale = Principale();
    QLabel* panneau = principale ? principale->Panneau(QStringLiteral("fichier")) : nullptr;
    if (panneau) {
        if (!chemin.isEmpty()) {
            QString texte =
                QStringLiteral("  ") + Partie_Chemin_Exacte(chemin, 4) + QStringLiteral("  ");
            if (Nb_Documents > 1) {
                // Document_Courant counts from 0: with the value 1 among 3 documents the panel
                // ends in "2/3".
                texte = QStringLiteral("  ") + texte + QString::number(Document_Courant + 1) +
                        QLatin1Char('/') + QString::number(Nb_Documents) + QStringLiteral("   ");
            }
            panneau->setText(texte);
            if (typee) panneau->setVisible(montre);
        } else {
            panneau->setText(QString());
            if (typee) panneau->setVisible(false);
        }
    }
    platform::forms::doEvents();

    montrer_palette(cible, "musique", musique_presente(montre));
    bool cdrom = false;
    // The index is checked against the list itself, because the current document and the list are
    // separate variables.
    if (Document_Courant >= 0 && Document_Courant < static_cast<int>(Documents_Fiche.size())) {
        const QString& libelle = Documents_Fiche[Document_Courant].Label;
        cdrom = !libelle.isEmpty() && !Libelle_Sans_Type(libelle).isEmpty() && montre;
    }
    montrer_palette(cible, "cdrom", cdrom);
}
