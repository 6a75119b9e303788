/*
 * Builds a sample catalogue on disk: drawn pictures, their thumbnails and a database describing
 * them. Creer_Catalogue_Demo creates the database, its registry row and its card table, then
 * draws, saves and records one card at a time from kCartes. The paths it records are those of the
 * original installation, not of the folder it writes to; Installer_Stockage_Demo afterwards sets
 * the storage folder of the registry row to the real place. Both report a failure as a text and
 * success as an empty one.
 */
#include "core/catalogue_demo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <random>

#include "core/schema.h"
#include "core/session.h"
#include "core/structure.h"
#include "platform/db/database.h"
#include "platform/db/sqltext.h"
#include "platform/error.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"

namespace db = platform::db;
namespace imaging = platform::imaging;

namespace {

// Where the installation this catalogue was made for put its files.
const QString kInstallationOrigine = QStringLiteral("C:\\ORVANTEL\\");
constexpr int kCoteImagette = 128;

// kCartes fills this by position, so the order of the members matters. The texts are UTF-8 and
// must be read with fromUtf8, or the accents are lost.
struct Carte_Demo {
    const char* titre;
    const char* lieu;
    // Also chooses the scenery in Dessiner, which compares it with "Mer" and "Montagne" letter for
    // letter.
    const char* theme;
    const char* auteur;
    QDate date;
    // In hundredths: 45000 is a price of 450.00.
    qint64 prix_centimes;
    bool vendu;
    const char* commentaire;
};

// Realistic values of a small photo library.
const Carte_Demo kCartes[] = {
    {"Le port au petit matin",
     "Honfleur",
     "Mer",
     "Claire Vasseur",
     {1996, 5, 14},
     45000,
     true,
     "Brume sur le bassin, bateaux à quai."},
    {"Falaises d'Étretat",
     "Étretat",
     "Mer",
     "Claire Vasseur",
     {1996, 5, 15},
     60000,
     false,
     "L'aiguille et la porte d'Aval au couchant."},
    {"Marché aux fleurs",
     "Nice",
     "Ville",
     "Julien Morel",
     {1997, 3, 2},
     30000,
     false,
     "Cours Saleya, un dimanche."},
    {"Champs de lavande",
     "Valensole",
     "Campagne",
     "Julien Morel",
     {1997, 7, 8},
     52000,
     true,
     "Rangs de lavande en pleine floraison."},
    {"Vieux pont de pierre",
     "Albi",
     "Patrimoine",
     "Hélène Garnier",
     {1995, 9, 21},
     38000,
     false,
     "Le pont sur le Tarn vu depuis la berge."},
    {"Ruelle fleurie",
     "Eguisheim",
     "Village",
     "Hélène Garnier",
     {1995, 6, 30},
     27000,
     false,
     "Maisons à colombages et géraniums."},
    {"Lac de montagne",
     "Annecy",
     "Montagne",
     "Paul Lefèvre",
     {1998, 8, 12},
     49000,
     true,
     "Eaux turquoise, massif des Bauges au fond."},
    {"Sommet enneigé",
     "Chamonix",
     "Montagne",
     "Paul Lefèvre",
     {1998, 2, 3},
     75000,
     false,
     "Le mont Blanc par temps clair."},
    {"Vignes en automne",
     "Saint-Émilion",
     "Campagne",
     "Anne Roussel",
     {1996, 10, 18},
     41000,
     false,
     "Les vendanges viennent de finir."},
    {"Château sur la Loire",
     "Amboise",
     "Patrimoine",
     "Anne Roussel",
     {1997, 4, 26},
     58000,
     true,
     "Vue depuis l'île d'Or."},
    {"Plage à marée basse",
     "Saint-Malo",
     "Mer",
     "Claire Vasseur",
     {1997, 8, 1},
     33000,
     false,
     "Le Grand Bé accessible à pied."},
    {"Phare dans la tempête",
     "Penmarc'h",
     "Mer",
     "Yann Le Goff",
     {1998, 11, 9},
     82000,
     true,
     "Vagues sur les rochers d'Eckmühl."},
    {"Place du village",
     "Gordes",
     "Village",
     "Julien Morel",
     {1996, 7, 19},
     29000,
     false,
     "Fontaine et platanes en fin d'après-midi."},
    {"Forêt en hiver",
     "Fontainebleau",
     "Campagne",
     "Hélène Garnier",
     {1997, 1, 11},
     24000,
     false,
     "Givre sur les chênes."},
    {"Cathédrale au crépuscule",
     "Reims",
     "Patrimoine",
     "Anne Roussel",
     {1995, 12, 2},
     55000,
     false,
     "Façade éclairée, ciel d'hiver."},
    {"Canal et péniches",
     "Strasbourg",
     "Ville",
     "Paul Lefèvre",
     {1998, 5, 23},
     36000,
     true,
     "La Petite France un matin de mai."},
    {"Moulin à vent",
     "Fontvieille",
     "Patrimoine",
     "Julien Morel",
     {1996, 6, 6},
     31000,
     false,
     "Le moulin de Daudet."},
    {"Dune du Pilat",
     "La Teste-de-Buch",
     "Mer",
     "Yann Le Goff",
     {1997, 9, 14},
     47000,
     false,
     "Le banc d'Arguin vu du sommet."},
    {"Toits de Paris",
     "Paris",
     "Ville",
     "Claire Vasseur",
     {1998, 4, 4},
     68000,
     true,
     "Depuis les marches du Sacré-Cœur."},
    {"Gorges du Verdon",
     "Moustiers",
     "Montagne",
     "Paul Lefèvre",
     {1996, 8, 27},
     53000,
     false,
     "Le belvédère de la Mescla."},
    {"Village perché",
     "Èze",
     "Village",
     "Julien Morel",
     {1997, 10, 3},
     34000,
     false,
     "Ruelles de pierre au-dessus de la mer."},
    {"Étang au lever du jour",
     "Dombes",
     "Campagne",
     "Hélène Garnier",
     {1998, 6, 16},
     26000,
     false,
     "Hérons dans la brume."},
    {"Remparts de la cité",
     "Carcassonne",
     "Patrimoine",
     "Anne Roussel",
     {1995, 8, 8},
     62000,
     true,
     "La double enceinte vue de l'Aude."},
    {"Quai des pêcheurs",
     "Collioure",
     "Mer",
     "Yann Le Goff",
     {1996, 9, 9},
     39000,
     false,
     "Barques catalanes devant le clocher."},
    {"Alpage en été",
     "Beaufort",
     "Montagne",
     "Paul Lefèvre",
     {1997, 7, 21},
     28000,
     false,
     "Vaches tarines et chalets d'alpage."},
    {"Passage couvert",
     "Lyon",
     "Ville",
     "Claire Vasseur",
     {1998, 3, 17},
     22000,
     false,
     "Une traboule du Vieux-Lyon."},
    {"Chapelle romane",
     "Conques",
     "Patrimoine",
     "Anne Roussel",
     {1996, 5, 29},
     44000,
     false,
     "Le tympan de Sainte-Foy."},
    {"Coquelicots",
     "Vexin",
     "Campagne",
     "Hélène Garnier",
     {1997, 6, 2},
     19000,
     true,
     "Champ de blé bordé de coquelicots."},
    {"Île au loin",
     "Bréhat",
     "Mer",
     "Yann Le Goff",
     {1998, 7, 30},
     35000,
     false,
     "Le phare du Paon à marée haute."},
    {"Maisons sur pilotis",
     "Cap Ferret",
     "Village",
     "Julien Morel",
     {1996, 8, 5},
     32000,
     false,
     "Cabanes tchanquées du bassin."},
};

// The formats of the pictures in turn, and the sizes they are made at.
struct Forme {
    // Gives only the file name its ending; the format below decides what is written, so the two
    // must agree.
    const char* extension;
    int format;
    QSize taille;
};
// Card n takes entry n % 10, so the thirty cards use each entry three times. Card 12 takes entry
// 2, a PNG of 640 by 480.
const Forme kFormes[] = {
    {"jpg", imaging::format::Jpeg, {800, 600}},  {"jpg", imaging::format::Jpeg, {1024, 768}},
    {"png", imaging::format::Png, {640, 480}},   {"jpg", imaging::format::Jpeg, {600, 800}},
    {"bmp", imaging::format::Bmp, {480, 360}},   {"tif", imaging::format::Tiff, {720, 540}},
    {"jpg", imaging::format::Jpeg, {1280, 960}}, {"gif", imaging::format::Gif, {512, 384}},
    {"pcx", imaging::format::Pcx, {400, 300}},   {"jpg", imaging::format::Jpeg, {960, 640}},
};

// Cards count from 0 and names from 1, padded to two digits: n = 0 gives demo01.jpg and n = 11
// gives demo12.jpg.
QString Nom_Fichier(int n, const Forme& forme) {
    return QStringLiteral("demo%1.%2").arg(n + 1, 2, 10, QLatin1Char('0')).arg(forme.extension);
}

// A landscape drawn for the card: sky, sun, hills or sea, a few houses,
// varied by the card's number and theme.
QImage Dessiner(int n, const Carte_Demo& carte, QSize taille) {
    // Seeded from the card number alone (17 for card 0, 7936 for card 1), so a card does not
    // depend on those drawn before it. Each call of entre advances the generator: adding, removing
    // or moving one changes what is drawn after it.
    std::mt19937 hasard(static_cast<unsigned>(n) * 7919u + 17u);
    // Both bounds can be drawn, and a must not exceed b.
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };

    QImage image(taille, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = taille.width();
    const int h = taille.height();
    // Every third card, from n = 2 on, is an evening scene, whatever its title says.
    const bool soir = n % 3 == 2;

    // The gradient ends at 60 % of the height; below that its last colour continues until the
    // hills cover it.
    QLinearGradient ciel(0, 0, 0, h * 0.6);
    // The random part is drawn by day only, and keeps the blue at 240 or less.
    ciel.setColorAt(0, soir ? QColor(40, 30, 90) : QColor(70, 130, 200 + entre(0, 40)));
    ciel.setColorAt(1, soir ? QColor(240, 140, 70) : QColor(190, 220, 245));
    p.fillRect(image.rect(), ciel);

    p.setPen(Qt::NoPen);
    p.setBrush(soir ? QColor(255, 200, 90) : QColor(255, 240, 170));
    const int rayon = std::max(8, w / 14);
    p.drawEllipse(QPoint(entre(w / 6, w * 5 / 6), entre(h / 10, h / 3)), rayon, rayon);

    const QString theme = QString::fromUtf8(carte.theme);
    const bool mer = theme == QStringLiteral("Mer");
    const bool montagne = theme == QStringLiteral("Montagne");
    // Three ranges of hills from far to near, each painted over the one before. At a height of 600
    // their base lines lie at 330, 402 and 474.
    for (int plan = 0; plan < 3; ++plan) {
        QPainterPath relief;
        const int base = h * (55 + plan * 12) / 100;
        relief.moveTo(0, h);
        relief.lineTo(0, base);
        const int pas = std::max(20, w / (montagne ? 5 : 8));
        // Runs one step past the right edge, because the step is rounded down. A mountain picture
        // 512 wide has a step of 102: the point at 510 falls short of the edge and the one at 612
        // passes it.
        for (int x = 0; x <= w + pas; x += pas) {
            const int amplitude = montagne ? h / 4 : h / 14;
            // The rise shrinks with nearness: for a mountain at height 384 it is at most 96, then
            // 48, then 32.
            relief.lineTo(x, base - entre(0, amplitude) / (plan + 1));
        }
        // Goes back from a point beyond the edge to the lower right corner; that slanted side lies
        // outside the picture, so no gap shows.
        relief.lineTo(w, h);
        relief.closeSubpath();
        const int vert = 110 + plan * 30 + entre(0, 30);
        // Only the farthest range of a mountain is nearly white. The green has been drawn by then
        // in either case, which keeps the random sequence the same.
        p.setBrush(montagne && plan == 0 ? QColor(235, 240, 250)
                                         : QColor(60 + plan * 20, vert, 60));
        p.drawPath(relief);
    }
    if (mer) {
        QLinearGradient eau(0, h * 0.7, 0, h);
        eau.setColorAt(0, QColor(40, 110, 170));
        eau.setColorAt(1, QColor(10, 50, 100));
        p.setBrush(eau);
        // The water starts at 70 % of the height and hides the nearest hills, whose base is at 79
        // %. The rectangle is taller than needed and is cut at the bottom edge.
        p.drawRect(0, h * 7 / 10, w, h);
    } else {
        // Mountains get houses too; only the sea theme has none. They may overlap, the later one
        // on top.
        for (int maison = 0; maison < 4; ++maison) {
            const int mx = entre(0, w - w / 10);
            const int mw = w / 14 + entre(0, w / 20);
            // Top of the walls, within a twentieth of the height above or below the 78 % line.
            const int my = h * 78 / 100 + entre(-h / 20, h / 20);
            p.setBrush(QColor(230, 210 + entre(0, 30), 180));
            p.drawRect(mx, my, mw, mw * 3 / 4);
            p.setBrush(QColor(170, 60, 40));
            // The roof overhangs the walls by 3 pixels on each side and rises by half the width of
            // the house.
            p.drawPolygon(QPolygon(
                {QPoint(mx - 3, my), QPoint(mx + mw / 2, my - mw / 2), QPoint(mx + mw + 3, my)}));
        }
    }

    QFont police;
    // The title grows with the picture: 27 pixels at a height of 600, 13 at 300. The minimum of 10
    // matters only below a height of 220.
    police.setPixelSize(std::max(10, h / 22));
    p.setFont(police);
    p.setPen(Qt::white);
    p.drawText(QRect(8, h - police.pixelSize() * 2, w - 16, police.pixelSize() * 2),
               Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(carte.titre));
    return image;
}

// The definitions go through the shared Champs_Structure, since Creer_Table_Fiches is given only
// the table's name; whatever structure it held is replaced. The names must match those written
// card by card in Creer_Catalogue_Demo. The stock$ fields used there are not in this list and have
// to come from Creer_Table_Fiches.
void Creer_Structure() {
    Champs_Structure = {
        {QStringLiteral("Titre"), Type_Texte, 60, -1},
        {QStringLiteral("Lieu"), Type_Texte, 40, -1},
        {QStringLiteral("Thème"), Type_Texte, 30, -1},
        {QStringLiteral("Auteur"), Type_Texte, 40, -1},
        {QStringLiteral("Date"), Type_Date, 0, -1},
        {QStringLiteral("Prix"), Type_Monetaire, 0, -1},
        {QStringLiteral("Vendu"), Type_Booleen, 0, -1},
        {QStringLiteral("Commentaire"), Type_Memo, 0, -1},
    };
    Creer_Table_Fiches(QString::fromLatin1(Nom_Catalogue_Demo));
}

}  // namespace

// Takes over Base_Courante and leaves it closed, so it must not be called while a catalogue is
// open in the session.
QString Creer_Catalogue_Demo(const QString& dossier) {
    const QString imagettes = dossier + '/' + QLatin1String(Dossier_Imagettes_Demo);
    const QString chemin_base = dossier + QStringLiteral("/Orvantel40.mdb");
    // Makes the parent folder as well, and succeeds when both already exist.
    if (!QDir().mkpath(imagettes)) return QStringLiteral("cannot make ") + imagettes;
    // The database is made anew at each call, so cards of an earlier run do not pile up.
    QFile::remove(chemin_base);
    try {
        Base_Courante = db::Database::create(chemin_base);
        // The registry table must exist before the insert below, and the card table before its
        // recordset is opened.
        Creer_Table_Registre(Base_Courante);
        Creer_Structure();
        const QString catalogue = QString::fromLatin1(Nom_Catalogue_Demo);
        // The values are bound to the question marks in order. "Titre", given as the file name
        // field, has to be one of the fields made by Creer_Structure.
        Base_Courante.execute(
            QStringLiteral("insert into [20vetrask] (NomCatalogue, CheminStockageImages, "
                           "ChampsNomsFichier, Description) values (?, ?, ?, ?)"),
            {catalogue, kInstallationOrigine + QLatin1String(Dossier_Imagettes_Demo),
             QStringLiteral("Titre"),
             QStringLiteral("Catalogue de démonstration : trente photographies de France.")});

        db::Recordset fiches =
            Base_Courante.openRecordset(db::quoteIdentifier(catalogue), db::RecordsetType::Table);
        int n = 0;
        for (const Carte_Demo& carte : kCartes) {
            const Forme& forme = kFormes[n % std::size(kFormes)];
            const QString nom = Nom_Fichier(n, forme);
            const imaging::Picture image =
                imaging::Picture::fromImage(Dessiner(n, carte, forme.taille));
            image.save(dossier + '/' + nom, forme.format, 85);
            // The thumbnail is a JPEG whatever the picture's format: demo03.png gives DEMO03.JPG.
            // The number in the name keeps it unique.
            const QString nom_imagette = nom.section('.', 0, 0).toUpper() + QStringLiteral(".JPG");
            // Made from the saved file read back, not from the drawing in memory, so the picture
            // must be written first.
            imaging::Picture::thumbnail(imaging::readFileBytes(dossier + '/' + nom), kCoteImagette)
                .save(imagettes + '/' + nom_imagette, imaging::format::Jpeg, 75);

            fiches.addNew();
            fiches.setField(QStringLiteral("Titre"), QString::fromUtf8(carte.titre));
            fiches.setField(QStringLiteral("Lieu"), QString::fromUtf8(carte.lieu));
            fiches.setField(QStringLiteral("Thème"), QString::fromUtf8(carte.theme));
            fiches.setField(QStringLiteral("Auteur"), QString::fromUtf8(carte.auteur));
            fiches.setField(QStringLiteral("Date"), carte.date);
            // The currency value counts ten-thousandths: 45000 hundredths become 4500000, that is
            // 450.
            fiches.setField(QStringLiteral("Prix"), db::Value::currency(carte.prix_centimes * 100));
            fiches.setField(QStringLiteral("Vendu"), carte.vendu);
            fiches.setField(QStringLiteral("Commentaire"),
                            db::Value::memo(QString::fromUtf8(carte.commentaire)));
            // Each picture is used where it lies: no stored copy.
            fiches.setField(QStringLiteral("stock$Source"), kInstallationOrigine + nom);
            // Joined with backslashes, as a path of the Windows installation, whereas the file
            // itself was just written under dossier.
            fiches.setField(
                QStringLiteral("stock$imagette"),
                kInstallationOrigine + QLatin1String(Dossier_Imagettes_Demo) + '\\' + nom_imagette);
            // Set explicitly, so the new catalogue has no marked cards to count when it is opened.
            fiches.setField(QStringLiteral("stock$mark"), false);
            fiches.update();
            ++n;
        }
        // The recordset is closed before the database it belongs to.
        fiches.close();
        Base_Courante.close();
        return {};
    } catch (const platform::Error& erreur) {
        // Closes the half-made database; the pictures and thumbnails already written stay in the
        // folder.
        Base_Courante.close();
        return erreur.text();
    }
}

// Works on its own connection and leaves Base_Courante alone. Only the registry row changes: the
// picture and thumbnail paths held by the cards stay as recorded. When no row bears the demo name,
// nothing is updated and the result is still empty.
QString Installer_Stockage_Demo(const QString& base, const QString& dossier) {
    try {
        db::Database demo = db::Database::open(base);
        demo.execute(QStringLiteral("update [20vetrask] set CheminStockageImages = ? "
                                    "where NomCatalogue = ?"),
                     {QDir(dossier).filePath(QLatin1String(Dossier_Imagettes_Demo)),
                      QString::fromLatin1(Nom_Catalogue_Demo)});
        return {};
    } catch (const platform::Error& erreur) {
        return erreur.text();
    }
}
