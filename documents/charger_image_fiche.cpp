/*
 * Loads documents into viewer controls and shortens paths for labels. Charger_Image_Fiche takes
 * the current entry of Documents_Fiche and settles in turn whether the card is protected, whether
 * the picture zone is on, and whether the document is a vector drawing, a picture or another type.
 * The controls share one place, so visibility and stacking order decide what the user sees, and
 * the outcome is both returned and stored on the message label. The path functions work apart from
 * this: they measure the lower-cased text and cut out its middle only when it is too wide.
 */
#include "documents/charger_image_fiche.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "cards/fiche_courante.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/textes.h"
#include "documents/formats_images.h"
#include "documents/icones_documents.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "documents/types_documents.h"
#include "platform/folders/folders.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"

namespace pi = platform::imaging;

namespace {

const QColor Gris_Fond(192, 192, 192);

// Type of a path for showing: 0 excluded, 1 to 8 a document type, else -1.
// The table's own icon of a type, icon 0 for a number outside the table.
pi::Picture Icone_Type(int type) {
    const int icone =
        (type >= 0 && type <= 8) ? Types_Documents[static_cast<size_t>(type)].Icone : 0;
    return Icone_Document(icone);
}

// Showing alone is not enough: the controls of a card frame overlap, and the last one raised hides
// the others.
void Montrer_Devant(QWidget& controle) {
    controle.setVisible(true);
    controle.raise();
}

void Sans_Cadre(pi::PictureBox& image) { image.setFrameShape(QFrame::NoFrame); }

// The pointer leads into Documents_Fiche itself, so it must be used before that list changes. It
// is null when the index is outside the list.
const Document_Fiche* Document_Affiche() {
    if (Document_Courant < 0 || Document_Courant >= static_cast<int>(Documents_Fiche.size()))
        return nullptr;
    return &Documents_Fiche[static_cast<size_t>(Document_Courant)];
}

// With no document the answer is -1, the same value that sends Charger_Image_Fiche to its picture
// branch; the empty path is then caught there.
int Type_Document_Affiche() {
    const Document_Fiche* d = Document_Affiche();
    return d == nullptr ? -1 : Numero_Type_Document(d->Label);
}

// A text exactly as wide as the limit still fits. Without a form the default font is measured.
bool Trop_Large(QWidget* forme, int largeur_pixels, const QString& texte) {
    const QFontMetrics mesure(forme != nullptr ? forme->font() : QFont());
    return mesure.horizontalAdvance(texte) > largeur_pixels;
}

}  // namespace

// A type of 0 or more only puts the icon in; visibility and stacking are then left as the caller
// had them.
int Charger_Document(const QString& chemin, pi::PictureBox& controle) {
    try {
        const int type = Type_Document(chemin);
        if (type >= 0) {
            controle.setPicture(Icone_Type(type));
            return type;
        }
        // Emptied before the load, so that an exception from it does not leave the previous
        // picture in the control.
        controle.clear();
        controle.setBackgroundColor(Gris_Fond);
        controle.loadFile(Chemin_Document(chemin));
        Montrer_Devant(controle);
        return -1;
    } catch (const std::exception&) {
        return -2;
    }
}

// No type is tested here, and the control comes to the front whatever setFileName reports.
int Charger_Document(const QString& chemin, pi::VectorBox& controle) {
    try {
        controle.setFileName(Chemin_Document(chemin));
        Montrer_Devant(controle);
        return -1;
    } catch (const std::exception&) {
        return -2;
    }
}

int Charger_Image_Fiche(QWidget* forme, pi::PictureBox& image, pi::VectorBox& vecteur,
                        QLabel& texte, int proportion) {
    Q_UNUSED(forme);
    int resultat = Image_Rien;
    const QString chemin = Element_Document(Documents_Fiche, Nb_Documents, Document_Courant);

    // This test comes before the one on Zone_Image_Visible, so a card of level 2 or 3 gets the
    // lock picture even with the picture zone off, and its result stays Image_Rien.
    if (Niveau_Fiche_Courante == 2 || Niveau_Fiche_Courante == 3) {
        vecteur.setVisible(false);
        Sans_Cadre(image);
        // The tag names the card's own document although the lock picture is what gets loaded, so
        // it must not be read as the file on display.
        image.setTag(Chemin_Avec_Type(chemin, Type_Document_Affiche()));
        image.loadFile(
            platform::folders::join(platform::folders::programDir(), QStringLiteral("verrou")));
        image.setFit(pi::PictureBox::Fit::Box);
        vecteur.setVisible(true);
        Montrer_Devant(image);
    } else if (Zone_Image_Visible) {
        // The frame starts empty; each step below stands alone.
        image.setVisible(false);
        vecteur.setVisible(false);
        image.setToolTip({});
        vecteur.setToolTip({});
        image.clear();
        image.setFit(pi::PictureBox::Fit::Box);
        image.setScrollBarsEnabled(false);
        image.setKeepProportions(proportion != 0);
        Sans_Cadre(image);
        // Both tags are emptied here and each branch below fills only one, so no tag of the former
        // document survives on the other control.
        image.setTag({});
        vecteur.setTag({});
        texte.setVisible(false);
        texte.setProperty("Tag", QString());

        // Only a return of 0 from setFileName counts as loaded and gives the drawing its tag,
        // tooltip and front place.
        if (Est_Vectoriel(Partie_Chemin(chemin, 3))) {
            if (vecteur.setFileName(chemin) == 0) {
                resultat = Image_Affichee;
                vecteur.setTag(chemin);
                vecteur.setToolTip(chemin);
                Montrer_Devant(vecteur);
            }
        } else {
            const int type = Type_Document_Affiche();
            // Set before the load is tried, so the tag stays in place when the picture turns out
            // to be unreadable.
            image.setTag(Chemin_Avec_Type(chemin, type));
            if (type == -1) {
                // The last three characters stand for the format, "jpg" for "photo.jpg"; a code of
                // -2 is replaced by 0 before it reaches the control.
                const int code = Code_Format(chemin.right(3));
                Definir_Format_Sauvegarde(image, code == -2 ? 0 : code);
                // An empty path is never handed to loadFile; it goes straight to the absent case,
                // where the label stays hidden.
                const bool chargee = !chemin.isEmpty() && image.loadFile(chemin);
                if (chargee) {
                    image.setHandPanning(true);
                    image.setToolTip(chemin);
                    resultat = Image_Affichee;
                    texte.setVisible(false);
                    texte.clear();
                    // Shown again before the picture is raised, so the vector control lies beneath
                    // it.
                    vecteur.setVisible(true);
                    Montrer_Devant(image);
                } else {
                    resultat = Image_Absente;
                    image.setVisible(false);
                    image.clear();
                    texte.setText(Texte_Langue_Param(QStringLiteral("FICHETYP"), 1, chemin));
                    // The message and the path below it, centred in the
                    // picture's place and as high as its lines.
                    const QRect zone = image.geometry();
                    const int bords = 2 * (texte.frameWidth() + texte.margin());
                    const int lignes =
                        QFontMetrics(texte.font())
                            .boundingRect(QRect(0, 0, zone.width() - bords, zone.height()),
                                          Qt::TextWordWrap, texte.text())
                            .height();
                    const int hauteur = std::min(lignes + bords, zone.height());
                    texte.setGeometry(zone.left(), zone.top() + (zone.height() - hauteur) / 2,
                                      zone.width(), hauteur);
                    texte.setVisible(!chemin.isEmpty());
                    if (!chemin.isEmpty()) texte.raise();
                }
            } else {
                resultat = Image_Icone_Type;
                image.setPicture(Icone_Type(type));
                image.setToolTip(chemin);
                texte.setVisible(false);
                texte.clear();
                vecteur.setVisible(true);
                Montrer_Devant(image);
            }
        }
    }
    // Reached on every path, so with the picture zone off the label is still given 0 while the
    // controls keep their former content.
    texte.setProperty("Tag", QString::number(resultat));
    return resultat;
}

// Both kinds of slash count as separators. "c:/photos/2004/ete/mer/a.jpg" has them at 2, 9, 14, 18
// and 22; the text through 9 and the text from 18 are kept, giving "c:/photos/.../mer/a.jpg".
QString Chemin_Raccourci(const QString& chemin) {
    const auto separateur = [&](qsizetype depuis) {
        const qsizetype a = chemin.indexOf(QLatin1Char('/'), depuis);
        const qsizetype b = chemin.indexOf(QLatin1Char('\\'), depuis);
        if (a < 0) return b;
        if (b < 0) return a;
        return std::min(a, b);
    };
    std::vector<qsizetype> positions;
    // The search resumes two characters on, so a doubled separator, as at the start of a network
    // path, counts once.
    for (qsizetype p = separateur(0); p >= 0; p = separateur(p + 2)) positions.push_back(p);
    // Four separators are the least for which the kept head ends before the kept tail begins.
    if (positions.size() < 4) return chemin;
    return chemin.left(positions[1] + 1) + QStringLiteral("...") +
           chemin.mid(positions[positions.size() - 2]);
}

// The width comes in twips and is converted before measuring. The shortened path is not measured
// again and may still be wider than asked.
QString Raccourcir_Chemin(QWidget* forme, int largeur, const QString& chemin) {
    const QString bas = chemin.toLower();
    if (!Trop_Large(forme, platform::forms::twipsToPixels(largeur), bas)) return bas;
    return Chemin_Raccourci(bas);
}

void Afficher_Chemin_Label(QWidget* forme, QLabel& label, const QString& chemin, bool prefixe) {
    const QString bas = chemin.toLower();
    const QString debut =
        prefixe ? Texte_Langue(QStringLiteral("INFOIMAG"), 9) + QLatin1Char(' ') : QString();
    // The label's width is already in pixels and must be final before the call. The prefix counts
    // in the measurement but is never cut itself.
    const QString court =
        Trop_Large(forme, label.width(), debut + bas) ? Chemin_Raccourci(bas) : bas;
    label.setText(debut + court);
}
