// The OK sequence of the acquisition dialog: a new card with its user and
// system fields, or the document stored into the current card.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "core/erreur.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/acquisition.h"
#include "documents/cession_disque.h"
#include "documents/ecriture_documents.h"
#include "documents/etat_acquisition.h"
#include "documents/form_acquisition.h"
#include "documents/journal_fichiers.h"
#include "documents/libelle_document.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "documents/supprimer_fichiers.h"
#include "documents/types_documents.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/vectorview.h"
#include "printing/zones_image.h"

namespace db = platform::db;
namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

QString Avec_Barre(const QString& dossier) {
    return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}

// Sets a field, an empty text as Null where the field takes no empty text.
void Ecrire(db::Recordset& rs, const QString& champ, const db::Value& valeur) {
    try {
        rs.setField(champ, valeur);
    } catch (const platform::Error&) {
        if (valeur.type() != db::FieldType::Text || !valeur.toString().isEmpty()) throw;
        rs.setField(champ, db::Value::null(db::FieldType::Text));
    }
}

bool (*Copie_Deplacement)(const QString&, const QString&) = nullptr;

bool Copier_Fichier(const QString& source, const QString& cible) {
    return Copie_Deplacement ? Copie_Deplacement(source, cible) : QFile::copy(source, cible);
}

// Any entry of the folder takes the name, a link that leads nowhere included.
bool Nom_Occupe(const QString& chemin) {
    const QFileInfo info(chemin);
    return info.exists() || info.isSymLink();
}

}  // namespace

void Remplacer_Copie_Deplacement(bool (*copie)(const QString&, const QString&)) {
    Copie_Deplacement = copie;
}

QString Deplacer_Vers_Stockage(const QString& source) {
    const QString dossier = Avec_Barre(Dossier_Stockage);
    const QString nom = QFileInfo(source).fileName().toLower();
    QString cible = dossier + nom;
    if (cible.toLower() == source.toLower()) return source;
    // A file of the storage folder is never overwritten: a name already taken
    // gives the name a plain copy would get.
    if (!QFileInfo(dossier).isDir()) return source;
    if (Nom_Occupe(cible)) {
        cible = dossier + Nom_Fichier_Cible(dossier, QFileInfo(source).fileName());
        if (Nom_Occupe(cible)) return source;
    }
    // The original goes only once its copy is whole.
    if (!Copier_Fichier(source, cible)) {
        QFile::remove(cible);
        return source;
    }
    if (QFileInfo(cible).size() != QFileInfo(source).size()) {
        QFile::remove(cible);
        return source;
    }
    QFile::remove(source);
    return cible;
}

QString Imagette_Document(pi::PictureBox& controle, const QString& chemin) {
    if (!Est_Vectoriel(Partie_Chemin(chemin, 3))) return Creer_Imagette(controle);
    platform::texteffects::VectorView& vue = FXVec_print();
    if (vue.setFileName(chemin) != 0 || !vue.hasDrawing()) return {};
    // Rendered at the drawing's proportions, large enough for any thumbnail.
    QSizeF taille = vue.drawing().size();
    if (taille.isEmpty()) taille = QSizeF(4, 3);
    const QSize rendu = taille.scaled(QSizeF(1024, 1024), Qt::KeepAspectRatio).toSize();
    const QImage image = vue.toImage(rendu.expandedTo(QSize(1, 1)));
    if (image.isNull()) return {};
    controle.setPicture(pi::Picture::fromImage(image.convertToFormat(QImage::Format_RGB888)));
    return Creer_Imagette(controle);
}

void Acquisition::Bouton_OK_Click() {
    if (Scan_En_Cours || !Bouton_Ok->isEnabled()) return;
    Acquisition_Annulee = true;
    Sans_Erreur([this] { Sablier_On(this); });
    try {
        QString source;
        if (Mode_Acquisition == 0) {
            source = Source_Courante;
            if (DepImage != 0) source = Deplacer_Vers_Stockage(source);
        }
        pf::doEvents();
        if (Operation_Document >= 1) {
            if (!Ajouter_Document(*ImageAccu, source, Nature_Source)) {
                // Told already; the card is as it was, the dialog stays open
                // and a file moved for it goes back where it was.
                if (Mode_Acquisition == 0 && source != Source_Courante &&
                    QFile::copy(source, Source_Courante)) {
                    QFile::remove(source);
                }
                Sans_Erreur([this] { Sablier_Off(this); });
                return;
            }
        } else if (!Nouvelle_Fiche(source)) {
            Sans_Erreur([this] { Sablier_Off(this); });
            return;
        }
        Acquisition_Annulee = false;
        Sans_Erreur([this] { Sablier_Off(this); });
        Fermer(true);
    } catch (const std::exception&) {
        // The record begun is abandoned; the routines called told the user.
        Sans_Erreur([this] { Rs_Acquisition.close(); });
        Sans_Erreur([this] { Sablier_Off(this); });
    }
}

bool Acquisition::Nouvelle_Fiche(const QString& source) {
    if (!Verifier_Espace_Disque()) return false;
    Ecrire_Champs();
    pf::doEvents();
    QString cible, imagette, label;
    if (Mode_Acquisition != 5) {
        // A failed copy or thumbnail leaves its field empty; the card is stored.
        Sans_Erreur([&] {
            if (!Support_A_Copier(source)) return;
            if (Nature_Source != -1) {
                cible = Copier_Image(source);
            } else if (!Copie_Prete.Octets.isEmpty()) {
                cible = Ecrire_Copie(source, Copie_Prete);
            } else {
                // A file shown from its preview: a converted copy is made
                // from the whole picture.
                if (ImageAccu->picture().isNull() && !(Mode_Acquisition == 0 && Type_Support == 0))
                    ImageAccu->loadFile(source);
                cible = Copier_Convertir_Image(*ImageAccu, source);
            }
        });
        pf::doEvents();
        if (Nature_Source == -1) {
            Sans_Erreur([&] {
                imagette = !Imagette_Prete.Octets.isEmpty() && FormatImagette != -1
                               ? Ecrire_Imagette(Imagette_Prete)
                               : Imagette_Document(*ImageAccu, source);
            });
        }
        pf::doEvents();
        Sans_Erreur([&] { label = Libelle_Document(source, Nature_Source); });
    }
    const int compteur = Nb_Fiches + 1;
    Ecrire(Rs_Acquisition, QStringLiteral("stock$Source"), db::Value(source));
    Ecrire(Rs_Acquisition, QStringLiteral("stock$Cible"), db::Value(cible));
    Rs_Acquisition.setField(QStringLiteral("stock$mark"), db::Value(false));
    Rs_Acquisition.setField(QStringLiteral("stock$cpt"), db::Value(compteur));
    Ecrire(Rs_Acquisition, QStringLiteral("stock$imagette"), db::Value(imagette));
    // Older card tables lack some of these.
    Sans_Erreur([&] { Ecrire(Rs_Acquisition, QStringLiteral("stock$Label"), db::Value(label)); });
    for (const char* champ :
         {"stock$Musique", "stock$Extra", "stock$MotdePasse", "stock$MotdePasse1"}) {
        Sans_Erreur(
            [&] { Ecrire(Rs_Acquisition, QString::fromLatin1(champ), db::Value(QString())); });
    }
    Sans_Erreur([&] { Rs_Acquisition.setField(QStringLiteral("stock$Protection"), db::Value(0)); });
    {
        const Ecriture_Prioritaire prioritaire;
        Rs_Acquisition.update();
    }
    Sans_Erreur([this] {
        Rs_Acquisition.setBookmark(Rs_Acquisition.lastModified());
        Ref_Nouvelle_Fiche = Rs_Acquisition.field(QStringLiteral("stock$Refunique")).toLong();
    });
    Rs_Acquisition.close();
    // Counted only once the card is written.
    Nb_Fiches = compteur;
    ++Total_Fiches;
    return true;
}

bool Acquisition::Ajouter_Document(pi::PictureBox& controle, const QString& chemin, int nature) {
    // The copy and thumbnail made here are in the journal until the card names them.
    Fichiers_En_Cours en_cours;
    QString cible;
    if (Support_A_Copier(chemin))
        cible = nature == -1 ? Copier_Convertir_Image(controle, chemin) : Copier_Image(chemin);
    pf::doEvents();
    Changement_Documents changement = Changement_Courant();
    if (!cible.isEmpty()) changement.Fichiers_Crees.push_back(cible);
    try {
        const QString ancienne =
            Texte_Non_Nul(Rs_Selection.field(QStringLiteral("stock$imagette")));
        // The new document becomes the card's first one: a new thumbnail.
        if (Operation_Document == 2 ? Nb_Documents <= 0 : Document_Courant == 0) {
            QString imagette;
            if (nature == -1) Sans_Erreur([&] { imagette = Imagette_Document(controle, chemin); });
            changement.Imagette = imagette;
            if (!imagette.isEmpty()) changement.Fichiers_Crees.push_back(imagette);
            if (!ancienne.isEmpty() && ancienne != imagette) {
                changement.Fichiers_Retires.emplace_back(ancienne, Genre_Fichier::Stocke);
            }
        }
        Liste_Documents& liste = changement.Liste;
        int& nombre = changement.Nombre;
        nombre = std::max(nombre, 0);
        const auto entree = [&](const QString& commentaire) {
            return Document_Fiche{cible, chemin, Libelle_Document(chemin, nature), commentaire};
        };
        const auto n = static_cast<size_t>(nombre);
        if (liste.size() < n + 1) liste.resize(n + 1);
        switch (Operation_Document) {
            case 1: {
                const auto i = static_cast<size_t>(changement.Courant);
                const Document_Fiche remplace = liste[i];
                liste[i] = entree(remplace.Commentaire);
                // Its files go once the card no longer names them.
                Retirer_Fichiers_Document(changement, remplace);
                break;
            }
            case 2:
                // A comment typed on a card without documents stays with it.
                liste[n] = entree(n == 0 ? liste[0].Commentaire : QString());
                changement.Courant = nombre;
                ++nombre;
                break;
            default: {
                const auto i = static_cast<size_t>(std::clamp(changement.Courant, 0, nombre));
                liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(i), entree({}));
                ++nombre;
                break;
            }
        }
    } catch (const std::exception&) {
        for (const QString& f : changement.Fichiers_Crees) QFile::remove(f);
        throw;
    }
    return Ecrire_Changement_Documents(changement);
}
