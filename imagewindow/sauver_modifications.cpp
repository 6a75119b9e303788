// Writing a modified picture back over its file, after asking the user.

#include <QFile>
#include <QSaveFile>

#include "cards/fiche_courante.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/formats_images.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "imagewindow/imageur.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picturebox.h"
#include "rights/droits_poste.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

constexpr int Qualite_Sauvegarde_Imageur = 80;

bool Ecrire_Tout(QIODevice& fichier, const QByteArray& octets) {
    return fichier.write(octets) == octets.size();
}

Ecriture_Image& Ecriture_Picture() {
    static Ecriture_Image ecriture = &Ecrire_Tout;
    return ecriture;
}

// A step after which the sequence goes on whatever happens: its error is
// shown by the common error box.
template <class F>
void Etape(F&& etape) {
    try {
        etape();
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    } catch (const std::exception& e) {
        Message_Erreur(5, QString::fromLocal8Bit(e.what()));
    }
}

// The picture replaces the file in one step: written whole beside it under a
// name of its own, then renamed over it. On any failure the file is left as
// it was and nothing else remains.
void Remplacer_Fichier(const QString& chemin, const QByteArray& octets) {
    QSaveFile fichier(chemin);
    fichier.setDirectWriteFallback(false);
    if (!fichier.open(QIODevice::WriteOnly) || !Ecriture_Picture()(fichier, octets) ||
        !fichier.commit()) {
        const QString raison = fichier.errorString();
        fichier.cancelWriting();
        throw platform::Error(75, QStringLiteral("Path/File access error: ") + raison);
    }
}

// The card's protection level lets the picture be written: a stored level 2
// or 3, or an unreadable one (Null), protects it.
bool Protection_Permet() {
    const platform::db::Value niveau = Rs_Selection.field(QStringLiteral("stock$Protection"));
    if (niveau.isNull()) return false;
    const int n = niveau.toInt();
    return n != 3 && n != 2;
}

}  // namespace

void Remplacer_Ecriture_Image(Ecriture_Image ecriture) {
    Ecriture_Picture() = ecriture ? ecriture : &Ecrire_Tout;
}

bool Imageur::Sauver_Modifications(bool sans_rechargement) {
    Sablier_On(this);
    pf::Answer reponse = pf::Answer::Yes;

    if (!Modification_Autorisee || ((Origine_PhotoCD || Origine_Amovible) && Choix_PhotoCD < 5) ||
        !Droits_Poste.Modification_Fiches || Imageaccusoft->pageCount() > 1) {
        Image_Modifiee = false;
    }

    bool question = false;
    Etape([&] { question = Image_Modifiee && Niveau_Fiche_Courante != 4 && Protection_Permet(); });
    if (question) {
        reponse = pf::messageBox(Texte_Langue(QStringLiteral("DEFMOD"), 3),
                                 pf::Buttons::YesNoCancel, pf::Icon::Question);
        if (reponse == pf::Answer::Yes) {
            const int format = Code_Format(Chemin_Affiche.right(3));
            if (format == 14) {
                pf::messageBox(
                    Texte_Langue_Param(QStringLiteral("LIMITES"), 1, QStringLiteral("\r\r")),
                    pf::Buttons::Ok);
                Sablier_Off(this);
                return false;
            }
            Document_Modifie = true;
            Sablier_On(this);
            QByteArray octets;
            if (format != -2) {
                try {
                    octets = Imageaccusoft->picture().encode(format, Qualite_Sauvegarde_Imageur);
                    Imageaccusoft->setError(0, QString());
                } catch (const platform::Error& e) {
                    Imageaccusoft->setError(e.number(), e.text());
                }
            } else {
                Imageaccusoft->setError(
                    1, Texte_Langue_Param(QStringLiteral("IMAGEUR"), 99, Chemin_Affiche.right(3)));
            }
            if (Imageaccusoft->errorCount() == 0 && format != -2) {
                bool ecrit = false;
                Etape([&] {
                    Remplacer_Fichier(Chemin_Affiche, octets);
                    ecrit = true;
                });
                if (ecrit && Document_Courant == 0) {
                    QString ancienne;
                    Etape([&] {
                        ancienne = Rs_Selection.field(QStringLiteral("stock$imagette")).toString();
                    });
                    Imageaccusoft->hide();
                    // The thumbnail is made from a copy: making it shrinks the picture.
                    pi::PictureBox copie;
                    copie.setPicture(Imageaccusoft->picture());
                    const QString nouvelle = Creer_Imagette(copie);
                    Etape([&] {
                        Rs_Selection.edit();
                        Rs_Selection.setField(QStringLiteral("stock$imagette"), nouvelle);
                        Rs_Selection.update();
                    });
                    // The old thumbnail goes once the new one is recorded.
                    if (!ancienne.isEmpty() && ancienne != nouvelle && FichierExiste(ancienne)) {
                        QFile::remove(ancienne);
                    }
                }
            } else {
                Message_Erreur_Image(*Imageaccusoft);
            }
        }
        if (!sans_rechargement) {
            Imageaccusoft->loadFile(Chemin_Affiche);
            Imageaccusoft->show();
        }
        if (reponse != pf::Answer::Cancel) Image_Modifiee = false;
    }
    Sablier_Off(this);
    return reponse != pf::Answer::Cancel;
}
