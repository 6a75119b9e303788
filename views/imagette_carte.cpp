/*
 * Decides and shows the thumbnail of one card in three steps: Lire_Carte_Imagette copies the
 * needed fields, Demander_Imagette asks the shared cache to decode the file, and Montrer_Imagette
 * waits for the result and shows it. Keeping the request apart from the display lets a caller
 * start the decoding of a whole page before it waits for the first picture. After the first step
 * the record set may move on, as the later steps use only the copied fields.
 */
#include "views/imagette_carte.h"

#include "core/settings.h"
#include "core/textes.h"
#include "documents/icones_documents.h"
#include "documents/types_documents.h"
#include "platform/db/recordset.h"
#include "platform/folders/folders.h"
#include "platform/imaging/picturebox.h"

namespace pi = platform::imaging;

namespace {

// At least 16 pixels each way, so a control not yet laid out still gives a usable decoding size:
// 10 x 40 becomes 16 x 40.
QSize taille_boite(const pi::PictureBox* image) {
    return image->viewport()->size().expandedTo(QSize(16, 16));
}

}  // namespace

Carte_Imagette Lire_Carte_Imagette(const platform::db::Recordset& rs) {
    Carte_Imagette c;
    c.ref = QString::number(rs.field(QStringLiteral("stock$Refunique")).toLong());
    const platform::db::Value niveau = rs.field(QStringLiteral("stock$Protection"));
    // A card without a level counts as protected, so a missing value does not reveal its picture.
    c.protegee = niveau.isNull() || niveau.toInt() == 2 || niveau.toInt() == 3;
    c.imagette = Texte_Non_Nul(rs.field(QStringLiteral("stock$imagette")));
    c.source = Texte_Non_Nul(rs.field(QStringLiteral("stock$Source")));
    c.cible = Texte_Non_Nul(rs.field(QStringLiteral("stock$Cible")));
    c.label = Texte_Non_Nul(rs.field(QStringLiteral("stock$Label")));
    c.lue = true;
    return c;
}

std::shared_future<Imagette_Decodee> Demander_Imagette(const Carte_Imagette& carte,
                                                       const pi::PictureBox* image) {
    if (!carte.lue || carte.protegee || carte.imagette.isEmpty() || image == nullptr) return {};
    return Cache_Imagettes::Instance().Demander(carte.imagette, taille_boite(image));
}

// Waits for the decoding, so the placeholder is in place on return. It is stretched over the
// control, whatever proportions setting was there before.
void Charger_Attente(pi::PictureBox* image, const char* nom) {
    const QString chemin =
        platform::folders::join(platform::folders::programDir(), QString::fromLatin1(nom));
    image->setKeepProportions(false);
    image->setFit(pi::PictureBox::Fit::Box);
    const auto futur = Cache_Imagettes::Instance().Demander(chemin, taille_boite(image));
    Cache_Imagettes::Instance().Attendre(futur);
    const Imagette_Decodee r = futur.get();
    if (r.ok()) {
        image->showScreenCopy(r.image, chemin);
    } else {
        image->clear();
        image->setError(1, r.erreur);
    }
    image->setVisible(true);
}

Imagette_Montree Montrer_Imagette(pi::PictureBox* image, const Carte_Imagette& carte,
                                  const std::shared_future<Imagette_Decodee>& decodee) {
    // Protection is tested first: neither the file nor the type icon of such a card is shown.
    if (carte.protegee) {
        Charger_Attente(image, "verrou");
        return Imagette_Montree::Verrou;
    }
    image->setKeepProportions(Imagette_Ratio_Image);
    image->setFit(pi::PictureBox::Fit::Box);
    image->clear();
    image->setVisible(true);
    if (!carte.imagette.isEmpty()) {
        Cache_Imagettes::Instance().Attendre(decodee);
        // The future is empty when no decoding was requested, and get() may not be called on an
        // empty one, so valid() is tested first.
        if (!decodee.valid() || !decodee.get().ok()) {
            Charger_Attente(image, "lostimagette");
            return Imagette_Montree::Perdue;
        }
        image->showScreenCopy(decodee.get().image, carte.imagette);
        return Imagette_Montree::Fichier;
    }
    // With type -1 the paths decide: a source or a target means a document whose thumbnail is
    // lost, neither means a card without document.
    const int type = Numero_Type_Document(carte.label);
    if (type == -1) {
        const bool document = !carte.source.isEmpty() || !carte.cible.isEmpty();
        Charger_Attente(image, document ? "lostimagette" : "pasimage");
        return document ? Imagette_Montree::Perdue : Imagette_Montree::Pas_Image;
    }
    // A number outside the table leaves the control cleared, and the result is still Icone. Icons
    // keep their proportions whatever Imagette_Ratio_Image says.
    if (type >= 0 && type < static_cast<int>(Types_Documents.size())) {
        image->setKeepProportions(true);
        image->setPicture(Icone_Document(Types_Documents[static_cast<size_t>(type)].Icone));
    }
    return Imagette_Montree::Icone;
}
