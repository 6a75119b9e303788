/*
 * Builds and fills three small dialogs that describe the document on show: a picture with its
 * file, a document of another kind, and a picture's technical details. Each constructor places the
 * controls, then runs Form_Load itself, so the values are read once and do not follow later
 * changes. InfoImage and InfoDocument read the control in the global Controle_Document_Affiche,
 * which has to be set before they are constructed, while ImageInfoFrm is handed its control. Most
 * values are written inside Sans_Erreur blocks, so a failed read ends its own block and the
 * following ones still run. Form_Load calls Paniers_Arriere_Plan and the destructor answers with
 * Paniers_Au_Premier_Plan.
 */
#include "imagewindow/infoimage.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/regional.h"
#include "documents/charger_image_fiche.h"
#include "documents/types_documents.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

// Being a QPointer, it turns null by itself when the control is destroyed; both Form_Load methods
// that use it test for null and then leave the remaining labels as they are.
QPointer<pi::PictureBox> Controle_Document_Affiche;

namespace {

QString T(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// A number with its sign position: one blank before a number not negative.
QString Nombre(qint64 valeur) {
    // 42 gives " 42" and -3 gives "-3", so a caption can be joined directly to the result without
    // a blank of its own.
    return (valeur >= 0 ? QStringLiteral(" ") : QString()) + QString::number(valeur);
}

// Positions and sizes use the same unit as the window sizes given to Style_Fenetre, not pixels.
// The default height suits one line of text in rows 330 or 340 apart.
QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, int gauche, int haut,
                  int largeur, int hauteur = 255) {
    QLabel* l = pf::createPlaced<QLabel>(parent, nom, gauche, haut, largeur, hauteur);
    l->setText(texte);
    return l;
}

void Style_Fenetre(QDialog* d, const char* nom, int largeur, int hauteur) {
    d->setObjectName(QString::fromLatin1(nom));
    // CustomizeWindowHint drops the default decorations, leaving just the title and close button
    // asked for here. Changing the flags hides a window that is already visible, so this belongs
    // in the constructor, before the dialog is shown.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
    d->setFixedSize(pf::twipsToPixels(0, 0, largeur, hauteur).size());
}

// Needs the final size, so Style_Fenetre must have run first. move() takes the top left corner,
// hence the subtraction: on a 1920 x 1080 screen at the origin, a 300 x 200 dialog goes to (959 -
// 149, 539 - 99) = (810, 440).
void Centrer(QDialog* d) {
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        d->move(ecran->geometry().center() - d->rect().center());
    }
}

// The picture a control shows; a control showing nothing cannot be read.
const pi::Picture& Image_Lue(const pi::PictureBox& c) {
    const pi::Picture& image = c.picture();
    // Thrown before the caller reaches setText, so the label concerned keeps the text it had.
    if (image.isNull()) throw platform::Error(481, QStringLiteral("No picture"));
    return image;
}

// The imaging layer names the kinds of compression by their technical names;
// "None" and "Other" are words, said in the program's language.
QString Nom_Compression(const QString& nom) {
    // Entries 9 and 10 follow the seven captions, 2 to 8, that ImageInfoFrm takes from the same
    // section.
    if (nom == QLatin1String("None")) return T("IMAGEINFO", 9);
    if (nom == QLatin1String("Other")) return T("IMAGEINFO", 10);
    return nom;
}

qint64 Taille_Fichier(const QString& chemin) {
    const QFileInfo info(chemin);
    // QFileInfo reports size 0 for a missing file, which would pass for an empty one. The test
    // also refuses an empty path and a folder.
    if (!info.isFile()) throw platform::Error(53, QStringLiteral("File not found"));
    return info.size();
}

}  // namespace

// ---- InfoImage ----

InfoImage::InfoImage(QWidget* parent) : QDialog(parent) {
    Style_Fenetre(this, "InfoImage", 4536, 5328);
    Frame1 = pf::createPlaced<QGroupBox>(this, "Frame1", 120, 120, 4215, 2415);
    Frame1->setTitle(QStringLiteral("Informations Image"));
    // These captions are replaced by Form_Load; they remain visible where no control is set or
    // where a value could not be read.
    Label1 = Etiquette(Frame1, "Label1", QStringLiteral("Largeur : "), 120, 300, 3975);
    Label2 = Etiquette(Frame1, "Label2", QStringLiteral("Hauteur : "), 120, 640, 3975);
    Label3 = Etiquette(Frame1, "Label3", QStringLiteral("Type     : "), 120, 980, 3975);
    Label4 =
        Etiquette(Frame1, "Label4", QStringLiteral("Résolution horizontale : "), 120, 1320, 3975);
    Label5 =
        Etiquette(Frame1, "Label5", QStringLiteral("Résolution verticale    : "), 120, 1660, 3975);
    Label6 = Etiquette(Frame1, "Label6", QStringLiteral("Nombre de pages :"), 120, 2000, 3975);
    Frame2 = pf::createPlaced<QGroupBox>(this, "Frame2", 120, 2640, 4215, 1815);
    Frame2->setTitle(QStringLiteral("Informations fichier"));
    Label7 = Etiquette(Frame2, "Label7", QStringLiteral("Nom    :"), 120, 300, 3975);
    Label8 = Etiquette(Frame2, "Label8", QStringLiteral("Format :"), 120, 640, 3975);
    Label9 = Etiquette(Frame2, "Label9", QStringLiteral("Taille  mémoire : "), 120, 980, 3975);
    Label10 = Etiquette(Frame2, "Label10", QStringLiteral("Taille  disque : "), 120, 1320, 3975);
    cmdOK = pf::createPlaced<QPushButton>(this, "cmdOK", 1680, 4560, 1215, 375);
    cmdOK->setText(QStringLiteral("&Ok"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Must stay last: Form_Load writes to the labels created above without testing them for null.
    Form_Load();
}

InfoImage::~InfoImage() { Form_Unload(); }

// Fills the window from the global control and from the path in its tag. The titles come before
// the null test, so they are translated even with no control to describe.
void InfoImage::Form_Load() {
    Paniers_Arriere_Plan();
    Centrer(this);
    setWindowTitle(QStringLiteral("ORVANTEL - ") + T("INFOIMAG", 1));
    Frame1->setTitle(T("INFOIMAG", 1));
    Frame2->setTitle(T("INFOIMAG", 8));
    pi::PictureBox* c = Controle_Document_Affiche.data();
    if (c == nullptr) return;
    Sans_Erreur([&] {
        Label1->setText(T("INFOIMAG", 2) + Nombre(Image_Lue(*c).width()) + QLatin1Char(' ') +
                        T("INFOIMAG", 4));
    });
    Sans_Erreur([&] {
        Label2->setText(T("INFOIMAG", 3) + Nombre(Image_Lue(*c).height()) + QLatin1Char(' ') +
                        T("INFOIMAG", 4));
    });
    Sans_Erreur([&] {
        const int b = Image_Lue(*c).bitsPerPixel();
        // The number of colours is 2 to the power of the depth: 8 bits give 256, 24 give 16777216.
        // Depths outside 0 to 62 show 0, because the shift would be undefined or would not fit a
        // signed 64-bit number.
        const qint64 couleurs = b >= 0 && b < 63 ? (qint64{1} << b) : 0;
        Label3->setText(T("INFOIMAG", 5) + Nombre(b) + QLatin1Char(' ') + T("INFOIMAG", 14) +
                        QStringLiteral(" (") + QString::number(couleurs) + QLatin1Char(' ') +
                        T("INFOIMAG", 15) + QLatin1Char(')'));
    });
    // Rounds before testing for zero: 95.99 shows as 96 dpi, while 0.3 becomes 0 and gets text 13
    // in place of a number.
    auto resolution = [&](QLabel* label, int numero, double dpi) {
        const qint64 valeur = std::llround(dpi);
        label->setText(valeur == 0
                           ? T("INFOIMAG", numero) + QLatin1Char(' ') + T("INFOIMAG", 13)
                           : T("INFOIMAG", numero) + Nombre(valeur) + QStringLiteral(" dpi"));
    };
    Sans_Erreur([&] { resolution(Label4, 6, Image_Lue(*c).xDpi()); });
    Sans_Erreur([&] { resolution(Label5, 7, Image_Lue(*c).yDpi()); });
    // Shows at least one page, even when the control counts none.
    Sans_Erreur([&] { Label6->setText(T("INFOIMAG", 16) + Nombre(std::max(1, c->pageCount()))); });
    const QString chemin = Chemin_Du_Tag(c->tag());
    Sans_Erreur([&] { Afficher_Chemin_Label(this, *Label7, chemin, true); });
    // The format is the file's own, read from its header.
    Sans_Erreur([&] {
        Label8->setText(T("INFOIMAG", 10) + QLatin1Char(' ') + pi::readFileInfo(chemin).format);
    });
    // The path only decides whether a size is shown; the number itself is that of the decoded
    // picture in memory, not of the file.
    Sans_Erreur([&] {
        Label9->setText(chemin.isEmpty() ? T("INFOIMAG", 11)
                                         : T("INFOIMAG", 11) + Nombre(Image_Lue(*c).decodedSize()) +
                                               QLatin1Char(' ') + T("INFOIMAG", 12));
    });
    // With a path whose file is gone, Taille_Fichier throws and the constructor's caption stays.
    Sans_Erreur([&] {
        Label10->setText(chemin.isEmpty() ? T("INFOIMAG", 17)
                                          : T("INFOIMAG", 17) + Nombre(Taille_Fichier(chemin)) +
                                                QLatin1Char(' ') + T("INFOIMAG", 12));
    });
}

void InfoImage::cmdOK_Click() {
    close();
    // Lets pending events, such as repainting what the window covered, run before the click
    // handler returns.
    pf::doEvents();
}

// Called from the destructor, so it answers Form_Load when the object is destroyed, not when the
// window is merely closed.
void InfoImage::Form_Unload() { Paniers_Au_Premier_Plan(); }

// ---- InfoDocument ----

InfoDocument::InfoDocument(QWidget* parent) : QDialog(parent) {
    Style_Fenetre(this, "InfoDocument", 4524, 3408);
    Frame1 = pf::createPlaced<QGroupBox>(this, "Frame1", 120, 120, 4215, 735);
    Frame1->setTitle(QStringLiteral("Informations Document"));
    Label1 = Etiquette(Frame1, "Label1", QStringLiteral("Document"), 120, 300, 3975);
    Frame2 = pf::createPlaced<QGroupBox>(this, "Frame2", 120, 960, 4215, 1455);
    Frame2->setTitle(QStringLiteral("Informations fichier"));
    Label7 = Etiquette(Frame2, "Label7", QStringLiteral("Nom    :"), 120, 300, 3975);
    Label8 = Etiquette(Frame2, "Label8", QStringLiteral("Date    :"), 120, 640, 3975);
    Label9 = Etiquette(Frame2, "Label9", QStringLiteral("Taille   : "), 120, 980, 3975);
    Bouton_OK = pf::createPlaced<QPushButton>(this, "Bouton_OK", 1680, 2520, 1215, 375);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    Form_Load();
}

InfoDocument::~InfoDocument() { Form_QueryUnload(); }

// Works like InfoImage's loading, but takes both path and type from the tag and places the window
// near the top right corner.
void InfoDocument::Form_Load() {
    Paniers_Arriere_Plan();
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        // Leaves a margin of 300 twips on the right. At 15 twips to the pixel that is 20 pixels,
        // so a dialog 300 wide on a 1920 screen starts at 1920 - 300 - 20 = 1600.
        const int droite = pf::twipsToPixels(300);
        move(ecran->geometry().width() - width() - droite, pf::twipsToPixels(1080));
    }
    setWindowTitle(Texte_Langue(QStringLiteral("DOCUMENT"), 3));
    Frame1->setTitle(Texte_Langue(QStringLiteral("DOCUMENT"), 3));
    Frame2->setTitle(T("INFOIMAG", 8));
    pi::PictureBox* c = Controle_Document_Affiche.data();
    if (c == nullptr) return;
    QString chemin;
    // Stays -1 if the tag cannot be decoded, and Texte_Type_Document is then asked for that value
    // in a block of its own.
    int type = -1;
    Sans_Erreur([&] { Decoder_Tag_Document(c->tag(), chemin, type); });
    Sans_Erreur([&] { Label1->setText(Texte_Type_Document(type)); });
    Sans_Erreur([&] { Afficher_Chemin_Label(this, *Label7, chemin, true); });
    // Bare captions first: they are what remains when the path is empty or the file is missing.
    // The blocks below rewrite the whole text, caption included.
    Label8->setText(Texte_Langue(QStringLiteral("DOCUMENT"), 2));
    Label9->setText(T("INFOIMAG", 17));
    if (chemin.isEmpty()) return;
    Sans_Erreur([&] {
        const QFileInfo info(chemin);
        // Without this test a missing file would go on to Texte_Date with an invalid date.
        if (!info.isFile()) throw platform::Error(53, QStringLiteral("File not found"));
        Label8->setText(Texte_Langue(QStringLiteral("DOCUMENT"), 2) + QLatin1Char(' ') +
                        Texte_Date(info.lastModified()));
    });
    Sans_Erreur([&] {
        Label9->setText(T("INFOIMAG", 17) + Nombre(Taille_Fichier(chemin)) + QLatin1Char(' ') +
                        T("INFOIMAG", 12));
    });
}

void InfoDocument::Bouton_OK_Click() { close(); }

void InfoDocument::Form_QueryUnload() { Paniers_Au_Premier_Plan(); }

// ---- ImageInfoFrm ----

ImageInfoFrm::ImageInfoFrm(pi::PictureBox& image, QWidget* parent)
    : QDialog(parent), Imageaccusoft(image) {
    Style_Fenetre(this, "ImageInfoFrm", 6552, 3636);
    // One row of the window: the addresses of the two label members to fill, their object names
    // and the starting caption. The loop creates both labels and stores them through these
    // addresses, so a new row needs only a new entry.
    struct Ligne {
        QLabel** libelle;
        QLabel** valeur;
        const char* nom_libelle;
        const char* nom_valeur;
        const char* texte;
    } lignes[] = {
        {&FileNameLbl, &FileName, "FileNameLbl", "FileName", "Nom du fichier:"},
        {&DimensionsLbl, &Dimensions, "DimensionsLbl", "Dimensions", "Dimensions:"},
        {&BitDepthLbl, &BitDepth, "BitDepthLbl", "BitDepth", "Bit(s) par pixel:"},
        {&ImageSizeLbl, &ImageSize, "ImageSizeLbl", "ImageSize", "Taille mémoire de l'image:"},
        {&Label2, &ImageSized, "Label2", "ImageSized", "Taille disque de l'image:"},
        {&FileFormatLbl, &FileFormat, "FileFormatLbl", "FileFormat", "Format du fichier:"},
        {&CompressionLbl, &Compression, "CompressionLbl", "Compression", "Type de compression:"},
    };
    int haut = 120;
    for (const Ligne& l : lignes) {
        *l.libelle = Etiquette(this, l.nom_libelle, QString::fromUtf8(l.texte), 120, haut, 2400);
        *l.valeur = Etiquette(this, l.nom_valeur, QString(), 2640, haut, 3735);
        // Seven rows from 120 in steps of 330 end at 2430, which puts the line at 2490 and the
        // button at 2610. A further row moves both down, but the fixed window height above must
        // then grow as well.
        haut += 330;
    }
    auto* ligne = pf::createPlaced<QFrame>(this, "Line1", 120, haut + 60, 6255, 15);
    ligne->setFrameShape(QFrame::HLine);
    ligne->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    OKBtn = pf::createPlaced<QPushButton>(this, "OKBtn", 2670, haut + 180, 1215, 375);
    OKBtn->setText(QStringLiteral("&OK"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtn_Click(); });
    Form_Load();
}

ImageInfoFrm::~ImageInfoFrm() { Form_QueryUnload(); }

void ImageInfoFrm::Form_Load() {
    Centrer(this);
    setWindowTitle(Texte_Langue(QStringLiteral("IMAGEINFO"), 1));
    // The order is tied to the language entries: index i takes text i + 2, from 2 for the file
    // name to 8 for the compression. Swapping two labels here would swap their captions.
    QLabel* libelles[] = {FileNameLbl, DimensionsLbl, BitDepthLbl,   ImageSizeLbl,
                          Label2,      FileFormatLbl, CompressionLbl};
    for (int i = 0; i < 7; ++i)
        libelles[i]->setText(Texte_Langue(QStringLiteral("IMAGEINFO"), i + 2));
    // The tag is taken as the path just as it stands, whereas the other two dialogs decode it
    // first.
    const QString chemin = Imageaccusoft.tag();
    Afficher_Chemin_Label(this, *FileName, chemin, false);
    // A picture that cannot be read or a file that cannot be measured
    // leaves its value empty; the others are shown all the same.
    Sans_Erreur([&] {
        // Read once for all five values: with no picture, Image_Lue throws here and they all stay
        // empty.
        const pi::Picture& image = Image_Lue(Imageaccusoft);
        Dimensions->setText(QString::number(image.width()) + QStringLiteral(" x ") +
                            QString::number(image.height()));
        BitDepth->setText(QString::number(image.bitsPerPixel()) +
                          QStringLiteral(" bit(s) par pixel"));
        ImageSize->setText(QString::number(image.decodedSize()) + QStringLiteral(" bytes"));
        // This is the format recorded in the loaded picture; InfoImage reads it from the file's
        // header instead.
        FileFormat->setText(image.format());
        Compression->setText(Nom_Compression(image.compression()));
    });
    // Kept apart from the block above so that the disk size appears even without a readable
    // picture, and a missing file does not blank the picture's values.
    Sans_Erreur([&] {
        ImageSized->setText(QString::number(Taille_Fichier(chemin)) + QStringLiteral(" bytes"));
    });
    Paniers_Arriere_Plan();
}

void ImageInfoFrm::OKBtn_Click() { close(); }

void ImageInfoFrm::Form_QueryUnload() { Paniers_Au_Premier_Plan(); }
