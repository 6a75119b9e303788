// The Utilities commands on the documents of the open catalogue: thumbnails
// made again or deleted, and the dialogs that change the references and the
// JPEG rate of the documents.

#include <QFile>
#include <cmath>

#include "core/enregistrements.h"
#include "core/session.h"
#include "core/textes.h"
#include "core/vue.h"
#include "documents/stockage_images.h"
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

}  // namespace

void Orvantel::MU_REGIMAG_Click() {
    Sablier_On(this);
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
                            const QString ancienne = Texte_Non_Nul(rs.field(kImagette));
                            if (!ancienne.isEmpty()) QFile::remove(ancienne);
                            rs.setField(kImagette, imagette);
                        }
                    }
                    rs.update();
                } catch (const std::exception&) {
                    // This card keeps its thumbnail; the others go on.
                    try {
                        rs.cancelUpdate();
                    } catch (const std::exception&) {
                    }
                }
                rs.moveNext();
            }
        }
    } catch (const std::exception&) {
        // Nothing to show: the cards done so far keep their new thumbnails.
    }
    progres.ProgressBar1->setValue(100);
    Sablier_Off(this);
    progres.close();
    Rafraichir_Vue();
}

void Orvantel::MU_SUP_IMAG_Click() {
    Sablier_On(this);
    try {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1").arg(db::quoteIdentifier(Catalogue_Courant)),
            db::RecordsetType::Dynaset);
        for (; !rs.eof(); rs.moveNext()) {
            try {
                const QString chemin = Texte_Non_Nul(rs.field(kImagette));
                if (chemin.isEmpty()) continue;
                QFile::remove(chemin);
                // The card no longer names a file that is gone.
                rs.edit();
                rs.setField(kImagette, QString());
                rs.update();
            } catch (const std::exception&) {
                try {
                    rs.cancelUpdate();
                } catch (const std::exception&) {
                }
            }
        }
    } catch (const std::exception&) {
    }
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
