/*
 * Prints the picture of a document inside a cell of the page: it finds the source, draws a frame,
 * then fits the picture inside. The source is a lock image, a bitmap, a vector drawing or a type
 * icon, chosen from the record's protection level and the document's type. A multi-page file must
 * be asked for its page 0 first, because later pages are decoded from the bytes which that call
 * left in a shared store. The frame goes through a shared label whose style is then read back to
 * size the inner area. Pictures belonging to the print model follow a separate path, with a cache
 * keyed by file path.
 */
#include "printing/zones_image.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <optional>

#include "cards/styles_impression.h"
#include "core/erreur.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/icones_documents.h"
#include "documents/types_documents.h"
#include "platform/folders/folders.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picture.h"
#include "platform/texteffects/style.h"
#include "platform/texteffects/vectorview.h"
#include "printing/moteur_impression.h"
#include "printing/rendus_impression.h"
#include "printing/styles_fx.h"

using platform::forms::printer;
using namespace platform::texteffects;
namespace imaging = platform::imaging;

Liste_Documents Documents_Impression(1);
int Nb_Documents_Impression = 0;

namespace {

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

// The print module's picture: the file last loaded, the page shown and the
// picture ready for the printer.
struct Accu {
    // Kept in encoded form so that another page of the same file can be decoded without reading
    // the disk again.
    QByteArray octets;
    int pages = 0;
    QImage image;

    void vider() {
        octets.clear();
        pages = 0;
        image = QImage();
    }
    // Decoding comes before the assignments, so a throw leaves the previous content whole. The
    // argument may be this object's own octets, as happens for later pages. Pages count from 1
    // here.
    void charger(const QByteArray& donnees, int page) {
        const imaging::Picture p = imaging::Picture::fromBytes(donnees, page);
        octets = donnees;
        pages = p.pageCount();
        image = p.toImage();
    }
};

Accu& Accu_print() {
    static Accu* accu = new Accu;  // held for the whole run of the program
    return *accu;
}

// Keyed by the path exactly as the model gives it. A null image is a valid entry and means that
// the file could not be loaded.
QHash<QString, QImage>& Images_Modele() {
    static QHash<QString, QImage>* images = new QHash<QString, QImage>;
    return *images;
}

QString Chemin_Verrou() {
    return platform::folders::join(platform::folders::programDir(), QStringLiteral("verrou"));
}

// Draws an image into the box (twips) shrunk by the fit factors and centred.
void Sortie_Image(const QImage& image, double gauche, double haut, double largeur, double hauteur,
                  double fx, double fy) {
    if (image.isNull()) return;
    auto& imprimante = printer();
    const double tx = imprimante.twipsPerPixelX();
    const double ty = imprimante.twipsPerPixelY();
    // The space left over is split equally on both sides, then twips become printer pixels. With a
    // width of 4000 and fx of 0.5, the image is 2000 wide and starts 1000 from the left edge.
    const QRectF cible((gauche + largeur * (1 - fx) / 2) / tx, (haut + hauteur * (1 - fy) / 2) / ty,
                       largeur * fx / tx, hauteur * fy / ty);
    QPainter& p = imprimante.painter();
    // Saving and restoring keeps the smoothing hint from leaking into whatever is drawn next with
    // the same painter.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(cible, image);
    p.restore();
}

// Draws a plain rectangle when Impression_Amelioree is 0, otherwise an empty styled label. In the
// second case the style stays on the shared label, where Epaisseur_Cadre reads it, so the frame
// must be drawn before its thickness is asked for.
void Cadre(int gauche, int haut, int largeur, int hauteur) {
    if (Impression_Amelioree == 0) {
        printer().setDrawWidth(2);
        Imprimer_Rectangle(gauche, haut, largeur, hauteur);
        return;
    }
    StyledLabel& libelle = FXLabel_print();
    TextStyle s = libelle.style();
    if (!Styles_Modele.Nom_Modele_Impression.isEmpty()) {
        // The index trails Nb_Elements by 3 and is held at 0 for small counts: 5 elements give
        // index 2, while 1 or 2 give index 0.
        const Style_Controle& style = Styles_Modele.Styles_Elements.at(
            static_cast<std::size_t>(std::max(0, Nb_Elements - 3)));
        s.innerColor1 = style.BInnerColor1;
        s.innerColor2 = style.BInnerColor2;
        s.innerStyle = style.BInnerStyle;
        s.innerWidth = style.BInnerWidth;
        s.outerColor1 = style.BOuterColor1;
        s.outerColor2 = style.BOuterColor2;
        s.outerStyle = style.BOuterStyle;
        s.outerWidth = style.BOuterWidth;
        s.borderWidth = style.BorderWidth;
        s.borderColor = style.BorderColor;
        // Bevels, border and font come from the model, but the fill is forced to opaque white with
        // no gradient, shadow or 3D effect, since the label may still carry those from an earlier
        // use.
        s.backColor = kWhite;
        s.foreColor = kBlack;
        s.backStyle = kBackOpaque;
        s.gradientStyle = 0;
        s.foreStyle = style.ForeStyle;
        s.gradientColor1 = s.gradientColor2 = kBlack;
        s.font3D = k3DNone;
        s.font3DColor1 = s.font3DColor2 = s.shadowColor = s.outlineColor = kBlack;
        s.dropX = s.dropY = s.blockSize = 0;
        s.fontName = style.FontName;
        s.bold = style.FontBold;
        s.italic = style.FontItalic;
        s.underline = style.FontUnderline;
        s.strikethrough = style.FontStrikethrough;
        s.fontSize = style.FontSize;
    } else {
        // Without a model the frame is a black border of 1 on a transparent background, and the
        // font is the printer's current one.
        s.innerStyle = kBevelNone;
        s.outerStyle = kBevelNone;
        s.borderWidth = 1;
        s.borderColor = kBlack;
        s.backColor = kWhite;
        s.foreColor = kBlack;
        s.backStyle = kBackTransparent;
        s.gradientStyle = 0;
        s.foreStyle = kForeSolid;
        s.gradientColor1 = s.gradientColor2 = kBlack;
        s.font3D = k3DNone;
        const QFont& police = printer().font();
        s.fontName = police.family();
        s.bold = police.bold();
        s.italic = police.italic();
        s.fontSize = police.pointSizeF();
    }
    libelle.setStyle(s);
    libelle.setCaption(QString());
    libelle.setSizeTwips(largeur, hauteur);
    libelle.printInto(printer().painter(), QRect(gauche, haut, largeur, hauteur));
}

// The frame's thickness in screen pixels, as the label reports it.
int Epaisseur_Cadre() {
    const TextStyle& s = FXLabel_print().style();
    return s.innerWidth * (s.innerStyle != 0 ? 1 : 0) + s.borderWidth +
           s.outerWidth * (s.outerStyle != 0 ? 1 : 0);
}

bool Protegee() {
    const int niveau = Niveau_Protection(Rs_Impression);
    return niveau == 2 || niveau == 3;
}

}  // namespace

// Only the proportions count, not the units, provided each pair uses one unit. The axis with room
// to spare is reduced and the other stays at 1: a 4000 by 2000 box and a 1000 by 1000 image give
// ratios 4 and 2, so fx is 0.5 and the image takes 2000 by 2000. Any size of zero or less leaves
// both factors at 1, which also avoids dividing by zero.
void Facteurs_Ajustement(double largeur_boite, double hauteur_boite, double largeur_image,
                         double hauteur_image, double& fx, double& fy) {
    fx = 1;
    fy = 1;
    if (largeur_image <= 0 || hauteur_image <= 0 || largeur_boite <= 0 || hauteur_boite <= 0)
        return;
    const double rx = largeur_boite / largeur_image;
    const double ry = hauteur_boite / hauteur_image;
    if (rx > ry) {
        fx = ry / rx;
    } else {
        fy = rx / ry;
    }
}

// Returns the page count for a bitmap, 0 for a vector file or a bitmap that failed to load, and -1
// when a type icon stands in for the document. A locked record and any page after the first give
// 1.
int Imprimer_Zone_Image(int document, int page, int gauche, int haut, int largeur, int hauteur) {
    auto& imprimante = printer();
    Accu& accu = Accu_print();
    const Entete_Modele& m = Entete_Impression;
    const int d = Hauteur_Ligne_Impression;
    int resultat = 1;
    QString chemin;
    bool verrou = false;
    bool vectoriel = false;
    if (page != 0) {
        try {
            // The page argument counts from 0 while the decoder counts from 1. If decoding fails,
            // the cell gets neither frame nor picture.
            accu.charger(accu.octets, page + 1);
        } catch (const std::exception&) {
            platform::forms::beep();
            return resultat;
        }
    } else {
        Sans_Erreur([&] { verrou = Protegee(); });
        const Document_Fiche entree = Documents_Impression.at(static_cast<std::size_t>(document));
        const int type = Numero_Type_Document(entree.Label);
        // Emptied first so that a failed load leaves a null image, which Sortie_Image skips,
        // instead of the previous document's picture.
        accu.vider();
        if (verrou) {
            // One cell for the lock, whatever the document holds.
            Sans_Erreur([&] { accu.charger(imaging::readFileBytes(Chemin_Verrou()), 1); });
        } else if (type == -1) {
            // The first document can be replaced by the thumbnail path held in the record itself.
            if (document == 0 && m.Utiliser_Imagette != 0) {
                Sans_Erreur([&] {
                    chemin = Texte_Non_Nul(Rs_Impression.field(QStringLiteral("stock$imagette")));
                });
            } else {
                chemin = Element_Document(Documents_Impression, Nb_Documents_Impression, document);
            }
            vectoriel = Est_Vectoriel(Partie_Chemin(chemin, 3));
            // A vector file is not read into the store, so its page count stays 0; it is drawn
            // from its path further down.
            if (!vectoriel) Sans_Erreur([&] { accu.charger(imaging::readFileBytes(chemin), 1); });
            resultat = accu.pages;
        } else {
            chemin = Element_Document(Documents_Impression, Nb_Documents_Impression, document);
            Sans_Erreur([&] {
                const int icone = Types_Documents.at(static_cast<std::size_t>(type)).Icone;
                accu.image = Icone_Document(icone).toImage();
                accu.pages = 1;
            });
            resultat = -1;
        }
    }
    int l = gauche;
    int t = haut;
    int w = largeur;
    int h = hauteur;
    if (m.Nom_Image != 0 && !verrou) {
        // Later pages skip the branch that fills chemin, so the path is fetched again for the
        // caption.
        chemin = Element_Document(Documents_Impression, Nb_Documents_Impression, document);
        vectoriel = Est_Vectoriel(Partie_Chemin(chemin, 3));
        // The file name takes one line at the bottom of the box. With h at 3000 and d at 240, the
        // picture keeps 2760 and the name starts there. A locked record shows no name.
        h -= d;
        Imprimer_Texte_Cadre(Partie_Chemin_Exacte(chemin, 4), l, t + h, w, d);
    }
    Cadre(l, t, w, h);
    if (Impression_Amelioree != 0) {
        const int b = Epaisseur_Cadre();
        // The thickness is in screen pixels, hence the screen conversion factor and not the
        // printer's. Each side moves in by b, so width and height lose it twice.
        l += b * platform::forms::kTwipsPerPixel;
        t += b * platform::forms::kTwipsPerPixel;
        w -= 2 * b * platform::forms::kTwipsPerPixel;
        h -= 2 * b * platform::forms::kTwipsPerPixel;
    } else {
        l += 50;
        t += 50;
        w -= 100;
        h -= 100;
    }
    double fx = 1;
    double fy = 1;
    if (vectoriel && !verrou) {
        VectorView& vecteur = FXVec_print();
        // If the drawing cannot be opened or is empty, only the frame already drawn remains.
        if (vecteur.setFileName(chemin) != 0 || !vecteur.hasDrawing()) return resultat;
        const QSizeF taille = vecteur.drawing().size();
        if (m.Conserver_Ratio != 0) {
            Facteurs_Ajustement(w, h, taille.width(), taille.height(), fx, fy);
        }
        const QRectF cible((l + w * (1 - fx) / 2) / imprimante.twipsPerPixelX(),
                           (t + h * (1 - fy) / 2) / imprimante.twipsPerPixelY(),
                           w * fx / imprimante.twipsPerPixelX(),
                           h * fy / imprimante.twipsPerPixelY());
        vecteur.drawing().render(imprimante.painter(), cible);
        return resultat;
    }
    // The lock keeps its proportions whatever the model says. In other cases without
    // Conserver_Ratio, both factors stay at 1 and the picture is stretched over the whole area.
    if (m.Conserver_Ratio != 0 || verrou) {
        Facteurs_Ajustement(w / imprimante.twipsPerPixelX(), h / imprimante.twipsPerPixelY(),
                            accu.image.width(), accu.image.height(), fx, fy);
    }
    Sortie_Image(accu.image, l, t, w, h, fx, fy);
    return resultat;
}

// Splits the cell between the picture above and the document's comment below. Without extra lines
// or associated text, the picture gets the full height.
int Imprimer_Cellule_Image(int document, int page, int gauche, int haut, int largeur, int hauteur) {
    const Entete_Modele& m = Entete_Impression;
    if (Extra_L <= 0 || m.Texte_Associe == 0) {
        return Imprimer_Zone_Image(document, page, gauche, haut, largeur, hauteur);
    }
    const int d = Hauteur_Ligne_Impression;
    const double tx = printer().twipsPerPixelX();
    // Extra_L + 1 text lines and a gap of 10 printer pixels are set aside. With a height of 5000,
    // tx at 2.4, Extra_L at 2 and d at 240, the picture gets 5000 - 24 - 720 = 4256; the text
    // starts at 4280 and ends exactly at 5000.
    const int hauteur_image = Arrondi(hauteur - 10 * tx - (Extra_L + 1) * d);
    const int resultat = Imprimer_Zone_Image(document, page, gauche, haut, largeur, hauteur_image);
    const int l = gauche + d;
    const int t = Arrondi(haut + hauteur_image + 10 * tx);
    const int w = largeur - 2 * d;
    const int h = (Extra_L + 1) * d;
    QString commentaire = Documents_Impression.at(static_cast<std::size_t>(document)).Commentaire;
    // At level 3 the text is masked by as many # signs, so "abcd" prints as "####". A text of
    // fewer than two characters is dropped altogether.
    if (Niveau_Protection(Rs_Impression) == 3) {
        commentaire =
            commentaire.size() < 2 ? QString() : QString(commentaire.size(), QLatin1Char('#'));
    }
    Imprimer_Texte_Cadre(commentaire, l, t, w, h);
    if (m.Encadrer_Champs != 0) Imprimer_Rectangle(l, t, w, h);
    return resultat;
}

// Zone 1 takes the model's first bitmap and any other value the second. Proportions are always
// kept here.
void Imprimer_Fichier_Image(int gauche, int haut, int largeur, int hauteur, int zone) {
    const QString chemin = zone == 1 ? Styles_Modele.Bitmap1.Texte : Styles_Modele.Bitmap2.Texte;
    if (chemin.isEmpty()) return;
    QHash<QString, QImage>& images = Images_Modele();
    auto it = images.find(chemin);
    if (it == images.end()) {
        QImage image;
        try {
            image = imaging::Picture::fromBytes(imaging::readFileBytes(chemin)).toImage();
        } catch (const std::exception&) {
        }
        // A failure is stored too, as a null image, so a missing file is tried once and not at
        // each call. A file changed on disk is not seen until Oublier_Images_Modele empties the
        // cache.
        it = images.insert(chemin, image);
    }
    if (it->isNull()) return;
    try {
        auto& imprimante = printer();
        double fx = 1;
        double fy = 1;
        Facteurs_Ajustement(largeur / imprimante.twipsPerPixelX(),
                            hauteur / imprimante.twipsPerPixelY(), it->width(), it->height(), fx,
                            fy);
        Sortie_Image(*it, gauche, haut, largeur, hauteur, fx, fy);
    } catch (const platform::Error& e) {
        // Printer errors and a celled job must reach the caller so that printing stops; another
        // platform error costs only this picture and a beep.
        if (e.number() == platform::forms::kPrinterError ||
            e.number() == platform::forms::kPrintCancelled) {
            throw;
        }
        platform::forms::beep();
    }
}

// One view serves all vector drawings, so each setFileName replaces the drawing before it. It is
// created on first use and never deleted.
VectorView& FXVec_print() {
    static VectorView* vecteur = new VectorView;
    return *vecteur;
}

void Oublier_Images_Modele() { Images_Modele().clear(); }
