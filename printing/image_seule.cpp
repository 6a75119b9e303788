/*
 * Prints one picture or drawing alone, centred on the page. Imprimer_Image_Seule optionally asks
 * for a zoom through ZoomImprimante, measures the page, opens a print run and passes the widget's
 * content to Imprimer_Trame or Imprimer_Dessin. Both take their scale from Facteur_Image_Seule,
 * which keeps the result within the page. The dialog hands its answer back through the globals
 * FactZoom and Zoom_Valide, so these are read only after it has closed.
 */
#include "printing/image_seule.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/settings.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/vectorview.h"
#include "printing/moteur_impression.h"
#include "printing/zones_image.h"

using platform::forms::printer;

// OK in the zoom dialog sets this and Cancel clears it; an interactive print stops when it is
// false.
bool Zoom_Valide = false;

namespace {

int Arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

QString T(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

void Imprimer_Trame(const QImage& image, bool interactif) {
    // Page and image are both in pixels here, so a zoom of 1 maps one image pixel to one device
    // pixel.
    const double f = Facteur_Image_Seule(Largeur_Page_Pixels, Hauteur_Page_Pixels, image.width(),
                                         image.height(), interactif);
    // On a 2000 x 3000 page a 1000 x 500 image gets f = 1.98 without a zoom: it prints 1980 x 990
    // with its corner at (10, 1005).
    const int gauche = Arrondi((Largeur_Page_Pixels - image.width() * f) / 2);
    const int haut = Arrondi((Hauteur_Page_Pixels - image.height() * f) / 2);
    const int droite = gauche + Arrondi(image.width() * f);
    const int bas = haut + Arrondi(image.height() * f);
    QPainter& p = printer().painter();
    // The painter is shared with the rest of the print run, so the smoothing hint is undone
    // afterwards.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(gauche, haut, droite - gauche, bas - haut), image);
    p.restore();
}

void Imprimer_Dessin(const platform::texteffects::VectorView& source, bool interactif) {
    platform::texteffects::VectorView& vecteur = FXVec_print();
    // The drawing is reloaded from its file into the print view, leaving the widget on screen
    // untouched. A non-zero result or an empty view counts as unreadable.
    if (vecteur.setFileName(source.fileName()) != 0 || !vecteur.hasDrawing()) {
        throw platform::Error(5, QStringLiteral("The drawing cannot be read"));
    }
    // The drawing's own size on the screen (96 dots an inch), in twips.
    const QSizeF points = vecteur.drawing().size();
    const int tpp = platform::forms::kTwipsPerPixel;
    // A width of 300 points becomes 400 screen pixels, then twips through tpp.
    const double w = Arrondi(points.width() * 96 / 72) * tpp;
    const double h = Arrondi(points.height() * 96 / 72) * tpp;
    // All four sizes are in twips, so here a zoom of 1 means the drawing's screen size.
    const double g = Facteur_Image_Seule(Largeur_Page, Hauteur_Page, w, h, interactif);
    const double c = w * g;
    const double e = h * g;
    // The view draws no frame of its own: no margin.
    const QRect twips(Arrondi((Largeur_Page - c) / 2), Arrondi((Hauteur_Page - e) / 2), Arrondi(c),
                      Arrondi(e));
    auto& imprimante = printer();
    // The painter works in device pixels, hence the division by the printer's twips per pixel.
    const QRectF cible(
        twips.left() / imprimante.twipsPerPixelX(), twips.top() / imprimante.twipsPerPixelY(),
        twips.width() / imprimante.twipsPerPixelX(), twips.height() / imprimante.twipsPerPixelY());
    vecteur.drawing().render(imprimante.painter(), cible);
}

}  // namespace

double Facteur_Image_Seule(double largeur_page, double hauteur_page, double largeur, double hauteur,
                           bool interactif) {
    // The largest scale at which both width and height still fit.
    const double ajuste = std::min(largeur_page / largeur, hauteur_page / hauteur);
    // The user's zoom counts only when it is below the fit. With a fit of 2, a zoom of 1.5 is used
    // as is, while 2 or 3 gives 1.98, which leaves a thin margin.
    if (interactif && FactZoom < ajuste) return FactZoom;
    return ajuste * 0.99;
}

void Imprimer_Image_Seule(QWidget* controle, bool interactif, bool vecteur) {
    if (interactif) {
        ZoomImprimante zoom(platform::forms::mainWindow());
        platform::forms::showModal(&zoom);
        if (!Zoom_Valide) return;
    }
    // Measured after the dialog, because its set-up button opens the printer settings.
    if (!Mesurer_Page()) return;
    QWidget* principale = platform::forms::mainWindow();
    if (interactif) {
        Sans_Erreur([&] { Sablier_On(principale); });
        platform::forms::doEvents();
    }
    auto& imprimante = printer();
    imprimante.beginRun();
    try {
        if (vecteur) {
            // The cast gives null for a null widget or one of another class, which is turned into
            // an error before anything is drawn.
            auto* source = dynamic_cast<platform::texteffects::VectorView*>(controle);
            if (source == nullptr) throw platform::Error(438, QStringLiteral("Not a drawing"));
            Imprimer_Dessin(*source, interactif);
        } else {
            auto* source = dynamic_cast<platform::imaging::PictureBox*>(controle);
            if (source == nullptr) throw platform::Error(438, QStringLiteral("Not a picture"));
            QImage image = source->screenImage();
            // The full picture is a fallback, used only when there is no screen image and the box
            // says it holds one.
            if (image.isNull() && source->holdsFullPicture()) image = source->picture().toImage();
            if (image.isNull()) throw platform::Error(5, QStringLiteral("No picture"));
            Imprimer_Trame(image, interactif);
        }
        // Only an interactive call ends the document here; otherwise ending it is left to the
        // caller.
        if (interactif) imprimante.endDoc();
    } catch (const std::exception&) {
        // A standard exception stops here: the document is dropped and a beep is the only sign, so
        // the caller receives no error.
        imprimante.abortDoc();
        platform::forms::beep();
    }
    if (interactif) {
        Sans_Erreur([&] { Sablier_Off(principale); });
        platform::forms::doEvents();
    }
}

std::optional<double> Lire_Facteur(const QString& texte) {
    // Accepts 1,5 as well as 1.5, .5, 2. and 1e3, with spaces around. Empty text and 1.000,5 are
    // refused, the latter for its two separators.
    static const QRegularExpression nombre(
        QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!nombre.match(texte).hasMatch()) return std::nullopt;
    QString t = texte.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The pattern does not limit the size: 1e999 matches but overflows, and ends here.
    if (!ok) return std::nullopt;
    return v;
}

ZoomImprimante::ZoomImprimante(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ZoomImprimante"));
    setModal(true);
    setFixedSize(platform::forms::twipsToPixels(5064), platform::forms::twipsToPixels(1080));
    Label1 = new QLabel(this);
    platform::forms::placeInTwips(Label1, 120, 120, 1815, 255);
    Text1 = new QLineEdit(this);
    platform::forms::placeInTwips(Text1, 2040, 120, 1215, 285);
    Bouton_OK = new QPushButton(QStringLiteral("&OK"), this);
    platform::forms::placeInTwips(Bouton_OK, 3792, 120, 1188, 375);
    Bouton_OK->setDefault(true);
    Bouton_Configurer = new QPushButton(this);
    platform::forms::placeInTwips(Bouton_Configurer, 108, 576, 1188, 375);
    Bouton_Annuler = new QPushButton(this);
    platform::forms::placeInTwips(Bouton_Annuler, 3792, 576, 1188, 375);
    Text1->installEventFilter(this);
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    connect(Bouton_Configurer, &QPushButton::clicked, this, [this] { Bouton_Configurer_Click(); });
    // Comes last because it fills controls created above.
    Form_Load();
}

// Undoes the Paniers_Arriere_Plan call of Form_Load, however the dialog was closed.
ZoomImprimante::~ZoomImprimante() { Paniers_Au_Premier_Plan(); }

void ZoomImprimante::Form_Load() {
    setWindowTitle(QStringLiteral("ORVANTEL - ") + T("IMPRIMER", 1));
    Label1->setText(T("IMPRIMER", 21));
    Bouton_Annuler->setText(T("COMMUN", 9));
    Bouton_Configurer->setText(T("IMPRIMER", 22));
    // Zero would be refused by the OK handler, so the box starts from 1 instead.
    if (FactZoom == 0) FactZoom = 1;
    // QString::number keeps six significant digits: 1.2345678 shows as 1.23457, and OK stores what
    // is shown.
    Text1->setText(QString::number(FactZoom));
    Paniers_Arriere_Plan();
}

void ZoomImprimante::Bouton_OK_Click() {
    const std::optional<double> v = Lire_Facteur(Text1->text());
    // Lire_Facteur lets signs through, so the range is checked here: above 0, up to and including
    // 10000. Otherwise the dialog stays open and FactZoom is unchanged.
    if (!v || *v <= 0 || *v > 10000) {
        platform::forms::messageBox(T("IMPRIMER", 23), platform::forms::Buttons::Ok);
        return;
    }
    FactZoom = *v;
    Zoom_Valide = true;
    hide();
    done(QDialog::Accepted);
}

void ZoomImprimante::Bouton_Annuler_Click() {
    // FactZoom needs no restoring, since only OK stores the typed value.
    Zoom_Valide = false;
    hide();
    done(QDialog::Rejected);
}

void ZoomImprimante::Bouton_Configurer_Click() {
    Sans_Erreur([] {
        platform::forms::showPrinter(printer().settings(),
                                     QStringLiteral("ORVANTEL - ") + T("IMPRIMER", 19));
    });
}

bool ZoomImprimante::Text1_KeyPress(int touche) {
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        // Enter is handled here and then swallowed; passed on, it would also press the default
        // button.
        Bouton_OK_Click();
        return false;
    }
    if (touche == Qt::Key_Escape) {
        // Escape in the box brings back the last accepted zoom and leaves the dialog open.
        Text1->setText(QString::number(FactZoom));
        return false;
    }
    return true;
}

bool ZoomImprimante::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == Text1 && evenement->type() == QEvent::KeyPress) {
        if (!Text1_KeyPress(static_cast<QKeyEvent*>(evenement)->key())) return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void ZoomImprimante::keyPressEvent(QKeyEvent* evenement) {
    // QDialog would answer Escape with reject(), which does not clear Zoom_Valide; going through
    // Cancel does.
    if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
        Bouton_Annuler_Click();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

// The close box leaves Zoom_Valide as the last use left it.
void ZoomImprimante::reject() {
    hide();
    done(QDialog::Rejected);
}
