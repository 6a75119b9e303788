// Speed of printing to PDF, each figure printed beside the same pages drawn
// by a bare QPainter on a QPdfWriter in the same run (same strings at the
// same places, the same thumbnail files read with QImage):
//  - a list of 1,000 cards with six fields, titles, frame and rules;
//  - 1,000 cards on a card model of 2 x 3 cells with six fields and the
//    picture item on thumbnails, in plain and in improved printing.
// The strings and places of the bare pages are taken from the engine's own
// layout (page, cell and line sizes, the model's columns and items) and from
// the same texts of the values; each figure is the best of five rounds in
// which the print and its bare pages take turns.
#include <Magick++.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "cards/droit_modification.h"
#include "cards/elements.h"
#include "cards/modele.h"
#include "cards/styles_impression.h"
#include "cards/types.h"
#include "core/creation_catalogue.h"
#include "core/demarrage.h"
#include "core/langue.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/transaction.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "platform/forms/twips.h"
#include "printing/moteur_impression.h"
#include "printing/rendus_impression.h"
#include "testsupport/mesure_bench.h"
#include "testsupport/programme_bench.h"
#include "views/colonnes.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

constexpr int kCartes = 1000;
constexpr int kImagettes = 20;
const QString kCatalogue = QStringLiteral("Films");
// The order matters: the same index k picks a field's definition, its column width, its text and
// its place on the bare pages.
const QStringList kChamps = {QStringLiteral("Titre"), QStringLiteral("Auteur"),
                             QStringLiteral("Annee"), QStringLiteral("Prix"),
                             QStringLiteral("Vu"),    QStringLiteral("Jour")};

using testsupport::Echec;
using testsupport::Ligne;
using testsupport::Meilleur;

// Answers every dialog at once, as OK would.
class Sans_Dialogue : public pf::DialogProvider {
  public:
    // A message is a failure of the run being measured.
    pf::Answer message(const pf::MessageRequest& m) override { Echec(qPrintable(m.text)); }
    // The remaining questions get an empty or negative answer and modal windows return at once, so
    // a run never waits for input.
    std::optional<QString> input(const pf::InputRequest&) override { return std::nullopt; }
    pf::FileResult openFile(const pf::FileRequest&) override { return {}; }
    pf::FileResult saveFile(const pf::FileRequest&) override { return {}; }
    std::optional<QColor> color(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> font(const QFont&, const QString&) override { return std::nullopt; }
    bool printerSetup(QPrinter&, const QString&) override { return false; }
    std::optional<QString> folder(const pf::FolderRequest&) override { return std::nullopt; }
    void showModal(QWidget*) override {}
    void beep() override {}
    void endProgram(int code) override { std::exit(code); }
};

// Thumbnails as the acquisition writes them: JPEG, 128 x 96.
std::vector<QString> Creer_Imagettes(const QString& dossier) {
    std::vector<QString> chemins;
    for (int n = 0; n < kImagettes; ++n) {
        // The divisor 20.0 goes with kImagettes and keeps the colour parts between 0 and 1; n = 19
        // gives 0.95, 0.05 and 0.8. A larger count would need a larger divisor.
        Magick::Image img(Magick::Geometry(128, 96),
                          Magick::ColorRGB(n / 20.0, 1 - n / 20.0, (n % 5) / 5.0));
        img.depth(8);
        img.quality(75);
        img.magick("JPEG");
        const QString chemin = dossier + QStringLiteral("/I%1.jpg").arg(n);
        img.write(chemin.toStdString());
        chemins.push_back(chemin);
    }
    return chemins;
}

void Creer_Catalogue(const std::vector<QString>& imagettes) {
    // Creer_Catalogue_Structure takes no arguments: the fields and the name reach it through these
    // globals, which must be set before the call.
    Champs_Structure = {{kChamps[0], 10, 60, -1}, {kChamps[1], 10, 40, -1}, {kChamps[2], 4, 0, -1},
                        {kChamps[3], 5, 0, -1},   {kChamps[4], 1, 0, -1},   {kChamps[5], 8, 0, -1}};
    Nom_Structure = kCatalogue;
    Dossier_Impose = false;
    if (!Creer_Catalogue_Structure()) Echec("catalogue not created");
    // One transaction covers all the cards. It is validated after the loop, once the recordset is
    // closed.
    Transaction t(Base_Courante);
    db::Recordset rs = Base_Courante.openRecordset(kCatalogue, db::RecordsetType::Table);
    for (int i = 1; i <= kCartes; ++i) {
        rs.addNew();
        rs.setField(kChamps[0], QStringLiteral("Film numéro %1").arg(i));
        // The values repeat at different periods: 37 authors, 120 years from 1900 to 2019, and
        // every other card set to true, while the title and the day differ on each card.
        rs.setField(kChamps[1], QStringLiteral("Auteur %1").arg(i % 37));
        rs.setField(kChamps[2], 1900 + i % 120);
        rs.setField(kChamps[3], db::Value::currency(i * 10000LL + 2500));
        rs.setField(kChamps[4], i % 2 == 0);
        rs.setField(kChamps[5], QDate(2000, 1, 1).addDays(i));
        rs.setField(QStringLiteral("stock$cpt"), i);
        rs.setField(QStringLiteral("stock$mark"), false);
        rs.setField(QStringLiteral("stock$Protection"), 0);
        const QString photo = QStringLiteral("/photos/P%1.JPG").arg(i);
        Placer_Documents(rs, {{photo, photo, QString(), QString()}}, 1);
        // Card 1 takes thumbnail 1, card 20 thumbnail 0. Fiches_Nues repeats this rule to draw the
        // same picture for each card, so the two must change together.
        rs.setField(QStringLiteral("stock$imagette"), imagettes[i % kImagettes]);
        rs.update();
    }
    rs.close();
    t.Valider();
}

int Arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

// The best time of each task over five rounds in which the tasks take turns,
// so that the print and its bare pages meet the same load of the machine.
std::vector<double> Meilleurs_Alternes(const std::vector<std::function<void()>>& taches) {
    // The huge start value gives way to the first real time. Results stay in the order of the
    // tasks, and callers pick them by index.
    std::vector<double> meilleurs(taches.size(), 1e300);
    for (int tour = 0; tour < 5; ++tour) {
        for (std::size_t t = 0; t < taches.size(); ++t) {
            meilleurs[t] = std::min(meilleurs[t], Meilleur(1, taches[t]));
        }
    }
    return meilleurs;
}

// The bare job: a QPdfWriter with the printer's page and resolution.
struct Page_Nue {
    explicit Page_Nue(const QString& fichier) : pdf(fichier) {
        // The factor 2.4 used below follows from this resolution: 1440 twips to the inch over 600
        // dots make 2.4 twips a dot, so 2400 twips become 1000 dots. Changing one means changing
        // the other.
        pdf.setResolution(600);
        // The layout has to be set before the painter begins, as a later change would not reach
        // the first page.
        pdf.setPageLayout(pf::printer().settings().pageLayout());
        peintre.begin(&pdf);
        peintre.setFont(pf::printer().font());
        QPen plume(Qt::black);
        // Square caps run past the ends of a line by half its width, which closes the corners of
        // frames made of separate lines.
        plume.setCapStyle(Qt::SquareCap);
        peintre.setPen(plume);
        // Measured on the PDF device, so the ascent is in its dots. drawText places the baseline,
        // and adding the ascent brings the top of the text to y.
        ascent = QFontMetricsF(pf::printer().font(), &pdf).ascent();
    }
    // Text with its top at (x, y) twips.
    void texte(int x, int y, const QString& s) {
        peintre.drawText(QPointF(x / 2.4, y / 2.4 + ascent), s);
    }
    void ligne(int x, int y, int dx, int dy) {
        peintre.drawLine(QPointF(x / 2.4, y / 2.4), QPointF((x + dx) / 2.4, (y + dy) / 2.4));
    }
    // Declared before the painter, so it is destroyed after it; a painter must not outlive the
    // device it draws on.
    QPdfWriter pdf;
    QPainter peintre;
    double ascent = 0;
};

// The texts of the six fields of every card, in the set's order, as the
// print writes them.
std::vector<std::vector<QString>> Textes_Cartes() {
    std::vector<std::vector<QString>> textes;
    // The cards come from the print's own query, so row r here is the card the bare pages draw at
    // rank r.
    db::Recordset rs =
        Base_Courante.openRecordset(Requete_Impression(0), db::RecordsetType::Snapshot);
    // The column numbers are looked up once, in the order of kChamps, so textes[r][k] is the text
    // of field k for card r.
    std::vector<int> index;
    for (const QString& c : kChamps) index.push_back(rs.fieldIndex(c));
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<QString> ligne;
        for (int i : index) ligne.push_back(Texte_Valeur_Champ(rs, i, 0));
        textes.push_back(std::move(ligne));
    }
    return textes;
}

// ---- The list ----

void Creer_Modele_Liste() {
    Entete_Modele h;
    // The stored model is read first and then altered, so settings not named below keep the values
    // it had.
    Lire_Modele(1, 1, 0, h);
    h.Avec_Titres = -1;
    h.Avec_Cadre = -1;
    h.Traits_Horizontaux = -1;
    h.Traits_Verticaux = -1;
    h.Lignes = 1;
    h.Texte_Haut.clear();
    h.Numero_Page_Haut = 0;
    h.Texte_Bas = QStringLiteral("Liste des films");
    h.Numero_Page_Bas = -1;
    h.Saut_Ligne = 0;
    std::vector<Element_Modele> c;
    Lire_Colonnes(h, c, 0);
    const int largeurs[] = {3200, 2000, 800, 1300, 700, 1400};
    // The column of order 1 keeps its place, so the fields are numbered from 2 to 7.
    int ordre = 2;
    for (Element_Modele& e : c) {
        if (e.Ordre_Colonne != 1) {
            e.Visible = 0;
            // Hidden columns move past 100, clear of the numbers about to be given to the fields.
            e.Ordre_Colonne = 100 + e.Ordre_Colonne;
        }
    }
    // Looping over kChamps on the outside gives the columns its order, whatever order the elements
    // were read in.
    for (int k = 0; k < kChamps.size(); ++k) {
        for (Element_Modele& e : c) {
            if (e.Libelle == kChamps[k]) {
                e.Visible = -1;
                e.Ordre_Colonne = ordre++;
                e.Largeur = largeurs[k];
            }
        }
    }
    Sauver_Colonnes(h, c);
}

// The list's pages drawn bare: the same header and footer, frame, rules,
// titles, running numbers and values at the places the list uses.
void Liste_Nue(const QString& fichier, const std::vector<std::vector<QString>>& textes,
               const std::vector<int>& bords, int largeur_m, const QString& pied_modele) {
    Page_Nue p(fichier);
    auto& imprimante = pf::printer();
    const int d = Hauteur_Ligne_Impression;
    // One line of the cell goes to the titles. With a cell of 14400 and lines of 240, a page holds
    // 60 - 1 = 59 cards.
    int par_page = Hauteur_Cellule / d - 1;
    const int e = bords.back();
    int r = 0;
    // The loop runs until the cards are used up; page serves only for the footer and the page
    // breaks.
    for (int page = 1; r < kCartes; ++page) {
        // A QPdfWriter opens with its first page ready, so a break is needed only from the second
        // page on.
        if (page > 1) p.pdf.newPage();
        const QString pied = pied_modele + QString::number(page);
        p.texte(Arrondi((Largeur_Page - imprimante.textWidth(pied)) / 2),
                Arrondi(Hauteur_Page - imprimante.textHeight(QStringLiteral("M"))), pied);
        // The last page can be shorter: at 59 cards a page, 16 pages take 944 and the seventeenth
        // has 56. The frame and rules shrink with it.
        const int lignes = std::min(par_page, kCartes - r);
        const int n = lignes + 1;
        const int c = n * d;
        // The frame goes round as four lines, top, right, bottom and left, starting one line below
        // the top of the page.
        p.ligne(0, d, e, 0);
        p.ligne(e, d, 0, c);
        p.ligne(e, d + c, -e, 0);
        p.ligne(0, d + c, 0, -c);
        for (int i = 1; i <= n; ++i) p.ligne(0, d * i, e, 0);
        // The last edge is left out because the right side of the frame already stands there.
        for (std::size_t k = 0; k + 1 < bords.size(); ++k) p.ligne(bords[k], d, 0, c);
        // bords[k] is the left edge of field k, the running number's column lying before bords[0].
        // The width of an M serves as left margin.
        for (int k = 0; k < kChamps.size(); ++k) p.texte(bords[k] + largeur_m, d, kChamps[k]);
        int y = 2 * d;
        // r carries on from page to page, while l and y start again on each.
        for (int l = 0; l < lignes; ++l, ++r, y += d) {
            p.texte(largeur_m, y, QString::number(r + 1));
            for (int k = 0; k < kChamps.size(); ++k) {
                p.texte(bords[k] + largeur_m, y, textes[static_cast<std::size_t>(r)][k]);
            }
        }
    }
    // Ending the painter finishes the PDF, so the time measured for this task includes writing the
    // file out.
    p.peintre.end();
}

// ---- The card model ----

const Element_Modele* Item(const std::vector<Element_Modele>& e, const QString& libelle) {
    for (const Element_Modele& x : e) {
        // The pointer leads into the caller's vector and holds only until that vector is resized
        // or destroyed.
        if (x.Libelle == libelle) return &x;
    }
    return nullptr;
}

void Modele_Fiches() {
    Entete_Modele h;
    Lire_Modele(0, 2, 0, h);
    h.Colonnes = 2;
    h.Lignes = 3;
    h.Avec_Cadre = -1;
    h.Traits_Horizontaux = -1;
    h.Traits_Verticaux = -1;
    h.Avec_Titres = 0;
    h.Utiliser_Imagette = -1;
    h.Conserver_Ratio = -1;
    h.Nom_Image = 0;
    h.Texte_Associe = 0;
    h.Separer_Fiche_Image = 0;
    h.Encadrer_Champs = 0;
    h.Texte_Haut.clear();
    h.Numero_Page_Haut = 0;
    h.Texte_Bas.clear();
    h.Numero_Page_Bas = -1;
    std::vector<Element_Modele> e;
    Lire_Elements_Modele(h, e, 1);
    // Everything is hidden first, so only the six fields and the picture placed below can be
    // printed.
    for (Element_Modele& x : e) x.Visible = 0;
    auto placer = [](Element_Modele& x, int gauche, int haut, int largeur, int hauteur) {
        x.Visible = -1;
        x.Gauche = gauche;
        x.Haut = haut;
        x.Largeur = largeur;
        x.Hauteur = hauteur;
    };
    for (int k = 0; k < kChamps.size(); ++k) {
        for (Element_Modele& x : e) {
            // The fields stand 400 twips apart with a height of 300: the first at 200, the last
            // from 2200 to 2500. They begin at 2400, to the right of the picture, which ends at
            // 150 + 2100 = 2250.
            if (x.Libelle == kChamps[k]) placer(x, 2400, 200 + k * 400, 3000, 300);
        }
    }
    // The picture item is found by position, third from the end, and main reads it back at the
    // same place. Nb_Elements must therefore match the elements just read.
    placer(e[static_cast<std::size_t>(Nb_Elements - 3)], 150, 200, 2100, 1600);
    Ecrire_Elements_Modele(h, e);
}

// The card pages drawn bare: header and footer, frame and rules, then in
// each cell the six values at their items and the card's thumbnail read
// with QImage and drawn into the picture item's box, proportions kept.
void Fiches_Nues(const QString& fichier, const std::vector<std::vector<QString>>& textes,
                 const std::vector<QString>& imagettes, const std::vector<QRect>& champs,
                 QRect image) {
    Page_Nue p(fichier);
    const QString mot_page = Texte_Langue(QStringLiteral("IMAGEUR"), 54) + QLatin1Char(' ');
    auto& imprimante = pf::printer();
    const int d = Hauteur_Ligne_Impression;
    const int w = Largeur_Page - 2 * pf::kTwipsPerPixel;
    const int h = Hauteur_Page - 2 * d;
    int page = 0;
    for (int r = 0; r < kCartes; ++r) {
        // Six cells make a page, 2 across and 3 down, as set in Modele_Fiches; the figures 6, 2
        // and 3 in this function depend on that model.
        const int cellule = r % 6;
        if (cellule == 0) {
            // The test sees the count before it is raised, so card 0 opens no new page, yet its
            // footer shows page 1.
            if (page++ > 0) p.pdf.newPage();
            const QString pied = mot_page + QString::number(page);
            p.texte(Arrondi((Largeur_Page - imprimante.textWidth(pied)) / 2),
                    Arrondi(Hauteur_Page - imprimante.textHeight(QStringLiteral("M"))), pied);
            p.ligne(0, d, w, 0);
            p.ligne(w, d, 0, h);
            p.ligne(w, d + h, -w, 0);
            p.ligne(0, d + h, 0, -h);
            p.ligne(Largeur_Cellule, d, 0, h);
            for (int n = 1; n < 3; ++n) p.ligne(0, n * Hauteur_Cellule + d, w, 0);
        }
        // Cells fill row by row: cell 3 is in column 3 % 2 = 1 and row 3 / 2 = 1. The added line
        // height leaves room above the frame.
        const int x = (cellule % 2) * Largeur_Cellule;
        const int y = (cellule / 2) * Hauteur_Cellule + d;
        for (std::size_t k = 0; k < champs.size(); ++k) {
            p.texte(x + champs[k].x(), y + champs[k].y(), textes[static_cast<std::size_t>(r)][k]);
        }
        // r counts from 0 and cards from 1, hence r + 1. The file is read again for each card, so
        // decoding is part of the time measured.
        const QImage vignette(imagettes[static_cast<std::size_t>((r + 1) % kImagettes)]);
        if (vignette.isNull()) Echec("thumbnail unreadable");
        const QRectF boite((x + image.x()) / 2.4, (y + image.y()) / 2.4, image.width() / 2.4,
                           image.height() / 2.4);
        // In the model's box of 2100 x 1600 twips, 875 x 666.7 dots, a 128 x 96 thumbnail is
        // limited by the width and becomes 875 x 656.25. Centring leaves about 5 dots above and
        // below.
        QSizeF taille = QSizeF(vignette.size()).scaled(boite.size(), Qt::KeepAspectRatio);
        p.peintre.drawRect(boite);
        p.peintre.drawImage(
            QRectF(boite.center() - QPointF(taille.width() / 2, taille.height() / 2), taille),
            vignette);
    }
    p.peintre.end();
}

}  // namespace

int main(int argc, char** argv) {
    testsupport::Programme_Bench programme(argc, argv);
    const QTemporaryDir& dossier = programme.dossier;
    Magick::InitializeMagick(nullptr);
    // Here a message fails the run.
    Sans_Dialogue dialogues;
    // Installed before any work that could raise a message. The provider is a local object, so it
    // is withdrawn again before main returns.
    pf::setProvider(&dialogues);

    // The resets come ahead of the settings that follow, so they cannot undo them.
    Reinitialiser_Parametres();
    Reinitialiser_Session();
    Reinitialiser_Moteur_Impression();
    Reinitialiser_Rendus_Impression();
    Modification_Autorisee = true;
    Definir_Droit_Modifier_Fiches(true);
    Libelle_Oui = QStringLiteral("Oui");
    Libelle_Non = QStringLiteral("Non");
    Nombre_Copies = 1;
    Separer_Pages = 0;
    Dossier_Stockage = dossier.path() + QStringLiteral("/stock/");
    QDir().mkpath(Dossier_Stockage);
    Chemin_Base = dossier.path() + QStringLiteral("/Orvantel40.mdb");
    {
        // The block closes the new database before it is opened again as Base_Courante.
        db::Database base = db::Database::create(Chemin_Base);
        Creer_Table_Registre(base);
    }
    Base_Courante = db::Database::open(Chemin_Base);
    Base_Ouverte = true;
    // The files must exist first, as each card stores the path of one of them.
    const std::vector<QString> imagettes = Creer_Imagettes(dossier.path());
    Creer_Catalogue(imagettes);
    Catalogue_Courant = kCatalogue;
    Creer_Table_Types();
    Init_Documents();
    const QString sortie = dossier.path() + QStringLiteral("/sortie.pdf");
    const QString nue = dossier.path() + QStringLiteral("/nue.pdf");
    pf::printer().setOutputFile(sortie);

    // ---- The list ----
    Impression_Amelioree = 0;
    Creer_Modele_Liste();
    // This run is not timed. It shows that printing works before anything is measured, and its
    // output file is checked next.
    Lancer_Impression(1, 0, 0, 1);
    if (!QFile::exists(sortie)) Echec("list not printed");
    // The layout the run used.
    Lire_Modele(1, 1, 0, Entete_Impression);
    Lire_Colonnes(Entete_Impression, Elements_Impression, 0);
    if (!Calculer_Grille_Page(Entete_Impression, Largeur_Cellule, Hauteur_Cellule))
        Echec("no page");
    const std::vector<std::vector<QString>> textes = Textes_Cartes();
    // Both bare drawings index the texts up to kCartes without checking, so a short set must stop
    // the run here.
    if (static_cast<int>(textes.size()) != kCartes) Echec("cards missing");
    std::vector<int> bords;
    {
        const Element_Modele& numero =
            Elements_Impression[static_cast<std::size_t>(Nb_Elements - 1)];
        // The edges add up from the running number's column, or from 0 when that is hidden. With a
        // number column of 600 they are 600, 3800, 5800, 6600, 7900, 8600 and 10000.
        bords.push_back(numero.Visible != 0 ? numero.Largeur : 0);
        for (const QString& c : kChamps) {
            for (const Element_Modele& e : Elements_Impression) {
                if (e.Libelle == c && e.Visible != 0) bords.push_back(bords.back() + e.Largeur);
            }
        }
        // Six fields need seven edges, so a missing or repeated label shows in the count. Columns
        // wider than the cell are refused because Liste_Nue draws a single band.
        if (bords.size() != 7 || bords.back() > Largeur_Cellule) Echec("list not on one band");
    }
    const int largeur_m = Arrondi(pf::printer().textWidth(QStringLiteral("M")));
    // Holds the footer up to the page number, which Liste_Nue appends on each page.
    const QString pied = QStringLiteral("Liste des films - ") +
                         Texte_Langue(QStringLiteral("IMAGEUR"), 54) + QLatin1Char(' ');
    qint64 taille_liste = 0;
    const std::vector<double> liste = Meilleurs_Alternes({
        [&] {
            Lancer_Impression(1, 0, 0, 1);
            // Each print goes to the same path, so the size is noted right after the run that made
            // the file.
            taille_liste = QFileInfo(sortie).size();
        },
        [&] { Liste_Nue(nue, textes, bords, largeur_m, pied); },
    });
    std::printf("list: %d cards, %d rows a page; PDF %lld bytes, bare %lld bytes\n", kCartes,
                Hauteur_Cellule / Hauteur_Ligne_Impression - 1,
                static_cast<long long>(taille_liste),
                static_cast<long long>(QFileInfo(nue).size()));
    Ligne("list of 1,000 cards to PDF", liste[0], liste[1], 2.0);

    // ---- The card model ----
    Modele_Fiches();
    // Printed once outside the timing, in plain mode, since Impression_Amelioree is still 0 from
    // the list.
    Lancer_Impression(0, 0, 0, 1);
    Lire_Modele(0, 2, 0, Entete_Impression);
    Lire_Elements_Modele(Entete_Impression, Elements_Impression, 0);
    if (!Calculer_Grille_Page(Entete_Impression, Largeur_Cellule, Hauteur_Cellule))
        Echec("no page");
    std::vector<QRect> champs;
    for (const QString& c : kChamps) {
        const Element_Modele* e = Item(Elements_Impression, c);
        if (e == nullptr) Echec("field item missing");
        // The boxes follow the order of kChamps, which lets Fiches_Nues pair box k with text k.
        champs.emplace_back(e->Gauche, e->Haut, e->Largeur, e->Hauteur);
    }
    const Element_Modele& i = Elements_Impression[static_cast<std::size_t>(Nb_Elements - 3)];
    const QRect image(i.Gauche, i.Haut, i.Largeur, i.Hauteur);
    qint64 taille_simple = 0;
    qint64 taille_amelioree = 0;
    const std::vector<double> fiches = Meilleurs_Alternes({
        [&] {
            // Each task sets the mode itself: the tasks take turns, and the flag would otherwise
            // keep the value left by the other one.
            Impression_Amelioree = 0;
            Lancer_Impression(0, 0, 0, 1);
            taille_simple = QFileInfo(sortie).size();
        },
        [&] {
            Impression_Amelioree = -1;
            Lancer_Impression(0, 0, 0, 1);
            taille_amelioree = QFileInfo(sortie).size();
        },
        [&] { Fiches_Nues(nue, textes, imagettes, champs, image); },
    });
    std::printf("cards: %d cards on 2 x 3 cells; PDF %lld bytes plain, %lld improved, bare %lld\n",
                kCartes, static_cast<long long>(taille_simple),
                static_cast<long long>(taille_amelioree),
                static_cast<long long>(QFileInfo(nue).size()));
    // Both kinds of printing are set against the same bare pages, fiches[2], timed in the same
    // rounds.
    Ligne("cards 2 x 3, plain printing", fiches[0], fiches[2], 2.0);
    Ligne("cards 2 x 3, improved printing", fiches[1], fiches[2], 3.0);

    pf::printer().setOutputFile({});
    Reinitialiser_Moteur_Impression();
    Reinitialiser_Session();
    // Removes the pointer to dialogues before that object goes out of scope.
    pf::setProvider(nullptr);
    return testsupport::Fin();
}
