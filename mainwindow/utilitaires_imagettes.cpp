// The Utilities commands on the documents of the open catalogue: thumbnails
// made again or deleted, and the dialogs that change the references and the
// JPEG rate of the documents.

#include <QFile>
#include <QHash>
#include <cmath>

#include "core/enregistrements.h"
#include "core/session.h"
#include "core/textes.h"
#include "core/vue.h"
#include "documents/journal_fichiers.h"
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

// The thumbnails of the open catalogue's cards, counted, beside every other
// file the cards of all catalogues name. A thumbnail that a written card no
// longer names goes once no card names it (cards may share one), wherever it
// lies as these commands always took them; nothing goes when the cards could
// not be read.
class Imagettes_Nommees {
  public:
    Imagettes_Nommees() {
        try {
            db::Recordset rs =
                Base_Courante.openRecordset(QStringLiteral("select [stock$imagette] from %1")
                                                .arg(db::quoteIdentifier(Catalogue_Courant)),
                                            db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) Ajouter(Texte_Non_Nul(rs.field(0)));
            autres_ = Fichiers_Nommes::Lire_Sans_Imagettes(Catalogue_Courant);
            lues_ = true;
        } catch (const std::exception&) {
        }
    }
    void Ajouter(const QString& chemin) {
        const QString resolu = Chemin_Resolu(chemin);
        if (!resolu.isEmpty()) ++comptes_[resolu];
    }
    void Retirer(const QString& chemin) {
        const QString resolu = Chemin_Resolu(chemin);
        if (!lues_ || resolu.isEmpty()) return;
        auto it = comptes_.find(resolu);
        if (it != comptes_.end() && --*it > 0) return;
        try {
            Supprimer_Fichier(chemin, Genre_Fichier::Source, {}, autres_);
        } catch (const std::exception&) {
        }
    }

  private:
    QHash<QString, int> comptes_;
    Fichiers_Nommes autres_;
    bool lues_ = false;
};

}  // namespace

void Orvantel::MU_REGIMAG_Click() {
    Sablier_On(this);
    Imagettes_Nommees nommees;
    Fichiers_En_Cours en_cours;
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
                            Noter_Fichiers({{ancienne, Genre_Fichier::Source, {}}});
                            rs.setField(kImagette, imagette);
                        }
                    }
                    rs.update();
                    if (!nouvelle.isEmpty()) {
                        nommees.Ajouter(nouvelle);
                        if (!ancienne.isEmpty()) nommees.Retirer(ancienne);
                    }
                    Solder_Fichiers();
                } catch (const std::exception&) {
                    // This card keeps its thumbnail; the others go on.
                    try {
                        rs.cancelUpdate();
                    } catch (const std::exception&) {
                    }
                    if (!nouvelle.isEmpty()) QFile::remove(nouvelle);
                    Solder_Fichiers();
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
    Imagettes_Nommees nommees;
    Fichiers_En_Cours en_cours;
    try {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from %1").arg(db::quoteIdentifier(Catalogue_Courant)),
            db::RecordsetType::Dynaset);
        for (; !rs.eof(); rs.moveNext()) {
            try {
                const QString chemin = Texte_Non_Nul(rs.field(kImagette));
                if (chemin.isEmpty()) continue;
                // The card no longer names its thumbnail before the file goes.
                Noter_Fichiers({{chemin, Genre_Fichier::Source, {}}});
                rs.edit();
                rs.setField(kImagette, QString());
                rs.update();
                nommees.Retirer(chemin);
                Solder_Fichiers();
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
