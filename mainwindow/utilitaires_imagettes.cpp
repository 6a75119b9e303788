// The Utilities commands on the documents of the open catalogue: thumbnails
// made again or deleted, and the dialogs that change the references and the
// JPEG rate of the documents.

#include <QFile>
#include <QStringList>
#include <cmath>

#include "core/enregistrements.h"
#include "core/session.h"
#include "core/textes.h"
#include "core/vue.h"
#include "documents/stockage_images.h"
#include "documents/supprimer_fichiers.h"
#include "documents/types_documents.h"
#include "mainwindow/orvantel.h"
#include "mainwindow/progress.h"
#include "mainwindow/sablier.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "search/formes_recherche.h"

namespace db = platform::db;
namespace pi = platform::imaging;

namespace {

const QString kSource = QStringLiteral("stock$Source");
const QString kCible = QStringLiteral("stock$Cible");
const QString kImagette = QStringLiteral("stock$imagette");

// Loads the card's first document into the canvas; false when it is not a
// picture or a drawing, or cannot be read.
bool charger_document(const QString& chemin, pi::PictureBox& canevas) {
    if (chemin.isEmpty() || Type_Document(chemin) != -1) {
        return false;
    }
    platform::forms::doEvents();
    const QString extension = Partie_Chemin(chemin, 3);
    if (Est_Vectoriel(extension)) {
        pi::VectorBox dessin;
        if (dessin.setFileName(chemin) != 0) {
            return false;
        }
        canevas.setPicture(pi::Picture::fromImage(dessin.rendered()));
        return true;
    }
    if (extension == QLatin1String("gif")) {
        const QImage image(chemin);
        if (image.isNull()) {
            return false;
        }
        canevas.setPicture(pi::Picture::fromImage(image));
        return true;
    }
    return canevas.loadFile(chemin) && canevas.errorCount() == 0;
}

// The thumbnails the cards named before, once the cards are written: each
// goes, wherever it lies as these commands always took them, when no card of
// any catalogue names it any more.
void Supprimer_Imagettes(QStringList anciennes) {
    anciennes.removeDuplicates();
    if (anciennes.isEmpty()) return;
    try {
        const Fichiers_Nommes nommes = Fichiers_Nommes::Lire();
        for (const QString& chemin : anciennes) {
            try {
                Supprimer_Fichier(chemin, Genre_Fichier::Source, {}, nommes);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
}

}  // namespace

void Orvantel::MU_REGIMAG_Click() {
    Sablier_On(this);
    QStringList anciennes;
    Progress progres(this);
    progres.show();
    progres.ProgressBar1->setValue(0);
    try {
        const QString table = db::quoteIdentifier(Catalogue_Courant);
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1 where %1.[stock$Source] <> '' or "
                           "%1.[stock$Cible] <> ''")
                .arg(table),
            db::RecordsetType::Dynaset);
        const int nombre = Nombre_Enregistrements(rs);
        if (nombre > 0) {
            // Rounded half to even: from 200 cards on the bar waits for the end.
            const int pas = static_cast<int>(std::nearbyint(100.0 / nombre));
            rs.moveFirst();
            while (!rs.eof()) {
                QString ancienne;
                QString nouvelle;
                try {
                    pi::PictureBox canevas;
                    if (progres.ProgressBar1->value() + pas < 100) {
                        progres.ProgressBar1->setValue(progres.ProgressBar1->value() + pas);
                    }
                    rs.edit();
                    QString chemin = Texte_Non_Nul(rs.field(kSource));
                    if (chemin.isEmpty()) chemin = Texte_Non_Nul(rs.field(kCible));
                    if (charger_document(chemin, canevas)) {
                        const QString imagette = Creer_Imagette(canevas);
                        if (!imagette.isEmpty()) {
                            ancienne = Texte_Non_Nul(rs.field(kImagette));
                            nouvelle = imagette;
                            rs.setField(kImagette, imagette);
                        }
                    }
                    rs.update();
                    if (!ancienne.isEmpty() && ancienne != nouvelle) anciennes << ancienne;
                } catch (const std::exception&) {
                    // This card keeps its thumbnail; the others go on.
                    try {
                        rs.cancelUpdate();
                    } catch (const std::exception&) {
                    }
                    if (!nouvelle.isEmpty()) QFile::remove(nouvelle);
                }
                rs.moveNext();
            }
        }
    } catch (const std::exception&) {
        // Nothing to show: the cards done so far keep their new thumbnails.
    }
    Supprimer_Imagettes(anciennes);
    progres.ProgressBar1->setValue(100);
    Sablier_Off(this);
    progres.close();
    Rafraichir_Vue();
}

void Orvantel::MU_SUP_IMAG_Click() {
    Sablier_On(this);
    QStringList anciennes;
    try {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1").arg(db::quoteIdentifier(Catalogue_Courant)),
            db::RecordsetType::Dynaset);
        for (; !rs.eof(); rs.moveNext()) {
            try {
                const QString chemin = Texte_Non_Nul(rs.field(kImagette));
                if (chemin.isEmpty()) continue;
                // The card no longer names its thumbnail before the file goes.
                rs.edit();
                rs.setField(kImagette, QString());
                rs.update();
                anciennes << chemin;
            } catch (const std::exception&) {
                try {
                    rs.cancelUpdate();
                } catch (const std::exception&) {
                }
            }
        }
    } catch (const std::exception&) {
    }
    Supprimer_Imagettes(anciennes);
    Sablier_Off(this);
}

void Orvantel::MU_Refer_Click() {
    ModiRef dialogue(this);
    platform::forms::showModal(&dialogue);
    Au_Premier_Plan();
}

void Orvantel::MU_TAUX_JPG_Click() {
    RegenJPG dialogue(this);
    platform::forms::showModal(&dialogue);
    Au_Premier_Plan();
}
