#include "documents/ouvrir_document.h"

#include <QDesktopServices>
#include <QUrl>
#include <optional>

#include "core/erreur.h"
#include "core/vue.h"
#include "documents/stockage_images.h"
#include "documents/types_documents.h"
#include "imagewindow/imageur.h"
#include "mainwindow/langue.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "rights/droits_poste.h"

namespace pf = platform::forms;

namespace {

// The hourglass on the main window for the life of the object.
class Sablier_Principal {
  public:
    Sablier_Principal() : f_(pf::mainWindow()) {
        if (f_ != nullptr) pf::setBusyPointer(f_, true);
    }
    ~Sablier_Principal() {
        if (f_ != nullptr) pf::setBusyPointer(f_, false);
    }
    Sablier_Principal(const Sablier_Principal&) = delete;
    Sablier_Principal& operator=(const Sablier_Principal&) = delete;

  private:
    QWidget* f_;
};

}  // namespace

void Ouvrir_Document(const QString& tag) {
    if (!Droits_Poste.Modification_Fiches) return;
    QString chemin;
    int type = -1;
    Decoder_Tag_Document(tag, chemin, type);
    if (chemin.isEmpty()) return;
    if (type == -1) {
        {
            Sablier_Principal sablier;
            pf::doEvents();
            Imageur fenetre;
            pf::showModal(&fenetre);
        }
        if (QWidget* f = pf::mainWindow()) f->raise();
        if (Document_Modifie) Rafraichir_Vue();
        return;
    }
    std::optional<Sablier_Principal> sablier(std::in_place);
    if (!FichierExiste(chemin)) {
        sablier.reset();
        pf::messageBox(Texte_Langue_Param(QStringLiteral("DOCUMENT"), 6, chemin), pf::Buttons::Ok,
                       pf::Icon::Information);
        return;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(chemin))) return;
    sablier.reset();
    pf::messageBox(Texte_Langue(QStringLiteral("DOCUMENT"), 4), pf::Buttons::Ok,
                   pf::Icon::Exclamation);
}
