#pragma once

// A catalogue of films to print, the printer writing PDF files into the
// test's folder, and readers of the PDF files through poppler's tools.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <ostream>

#include "cards/tests/fixture.h"
#include "core/demarrage.h"
#include "core/langue.h"
#include "core/settings.h"
#include "platform/forms/printer.h"
#include "printing/moteur_impression.h"
#include "printing/rendus_impression.h"
#include "views/colonnes.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& texte, std::ostream* os) {
    *os << '"' << texte.toStdString() << '"';
}

namespace impression_test {

using platform::db::Value;

// The text of a PDF file (pages from..to, 0: all), as pdftotext gives it in
// reading order.
inline QString Texte_Pdf(const QString& fichier, int de = 0, int a = 0) {
    QStringList args;
    if (de > 0) args << QStringLiteral("-f") << QString::number(de);
    if (a > 0) args << QStringLiteral("-l") << QString::number(a);
    args << QStringLiteral("-layout") << fichier << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    // Ligatures ("ﬁ") read as their letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The non-empty lines of a page, trimmed, with runs of blanks made one.
inline QStringList Lignes_Pdf(const QString& fichier, int page) {
    QStringList lignes;
    for (const QString& l : Texte_Pdf(fichier, page, page).split(QLatin1Char('\n'))) {
        const QString s = l.simplified();
        if (!s.isEmpty()) lignes << s;
    }
    return lignes;
}

inline int Pages_Pdf(const QString& fichier) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {fichier});
    p.waitForFinished(60000);
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
    }
    return -1;
}

// A page drawn at `dpi` dots an inch, in greys.
inline QImage Image_Pdf(const QString& fichier, int page, int dpi) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-gray"), QStringLiteral("-aa"), QStringLiteral("no"),
             QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"), fichier});
    p.waitForFinished(60000);
    QImage image;
    image.loadFromData(p.readAllStandardOutput(), "PNG");
    return image.convertToFormat(QImage::Format_Grayscale8);
}

class Base_Impression : public cards_test::Base_Catalogue {
  protected:
    void SetUp() override {
        Base_Catalogue::SetUp();
        Reinitialiser_Moteur_Impression();
        Reinitialiser_Rendus_Impression();
        Libelle_Oui = QStringLiteral("Oui");
        Libelle_Non = QStringLiteral("Non");
        Nombre_Copies = 1;
        Separer_Pages = 0;
        Impression_Amelioree = 0;
        sortie = folders.path(QStringLiteral("sortie.pdf"));
        platform::forms::printer().setOutputFile(sortie);
        std::vector<platform::db::FieldDef> champs = {
            cards_test::Champ(QStringLiteral("Titre"), platform::db::FieldType::Text, 60),
            cards_test::Champ(QStringLiteral("Annee"), platform::db::FieldType::Long),
            cards_test::Champ(QStringLiteral("Vu"), platform::db::FieldType::Boolean),
            cards_test::Champ(QStringLiteral("Prix"), platform::db::FieldType::Currency)};
        platform::db::TableDef table;
        table.name = QStringLiteral("Films");
        table.fields = champs;
        for (platform::db::FieldDef f : cards_test::Champs_Systeme()) {
            if (f.name == QStringLiteral("stock$Protection"))
                f.type = platform::db::FieldType::Integer;
            f.allowZeroLength = true;
            table.fields.push_back(f);
        }
        Base_Courante.createTable(table);
        Base_Courante.execute(QStringLiteral("insert into [20vetrask] ([NomCatalogue]) values (?)"),
                              {Value(QStringLiteral("Films"))});
        Catalogue_Courant = QStringLiteral("Films");
        Creer_Table_Types();
    }

    void TearDown() override {
        platform::forms::printer().abortDoc();
        platform::forms::printer().setOutputFile({});
        Reinitialiser_Moteur_Impression();
        Libelle_Oui.clear();
        Libelle_Non.clear();
        Base_Catalogue::TearDown();
    }

    // Card n (from 1): "Film n", year 1900 + n, seen when n is even, price n.25.
    void Fiches(int nombre, int premier = 1) {
        for (int n = premier; n < premier + nombre; ++n) Fiche(n, 0, false);
    }

    void Fiche(int n, int protection, bool marquee, const QString& titre = {}) {
        Base_Courante.execute(
            QStringLiteral("insert into [Films] ([Titre], [Annee], [Vu], [Prix], [stock$mark], "
                           "[stock$cpt], [stock$Protection]) values (?, ?, ?, ?, ?, ?, ?)"),
            {Value(titre.isEmpty() ? QStringLiteral("Film %1").arg(n) : titre), Value(1900 + n),
             Value(n % 2 == 0), Value::currency(n * 10000LL + 2500), Value(marquee), Value(n),
             Value::integer(protection)});
    }

    // Print list model `numero`: its header changed by `entete`, then its
    // columns (Lire_Colonnes) by `colonnes`, stored.
    void Modele_Liste(int numero, const std::function<void(Entete_Modele&)>& entete,
                      const std::function<void(std::vector<Element_Modele>&)>& colonnes) {
        Entete_Modele h;
        Lire_Modele(1, 1, numero, h);
        h.Avec_Titres = 0;
        if (entete) entete(h);
        std::vector<Element_Modele> c;
        Lire_Colonnes(h, c, 0);
        if (colonnes) colonnes(c);
        Sauver_Colonnes(h, c);
    }

    // The column of a field or pseudo item by caption.
    static Element_Modele& Colonne(std::vector<Element_Modele>& c, const QString& libelle) {
        for (Element_Modele& e : c) {
            if (e.Libelle == libelle) return e;
        }
        ADD_FAILURE() << "no column " << libelle.toStdString();
        return c.front();
    }

    // Shows only the named fields, in that order, behind the card number.
    static void Seulement(std::vector<Element_Modele>& c, const QStringList& champs) {
        for (Element_Modele& e : c) {
            if (e.Ordre_Colonne != 1) {
                e.Visible = 0;
                e.Ordre_Colonne = 100 + e.Ordre_Colonne;
            }
        }
        int ordre = 2;
        for (const QString& nom : champs) {
            Element_Modele& e = Colonne(c, nom);
            e.Visible = -1;
            e.Ordre_Colonne = ordre++;
        }
    }

    // The file of job k (from 1) of the last run.
    QString Fichier(int k) const {
        if (k == 1) return sortie;
        return sortie.left(sortie.size() - 4) + QStringLiteral("-%1.pdf").arg(k);
    }

    QString sortie;
};

}  // namespace impression_test

namespace impression_test {

// A word of a PDF page with its box in points from the page's top-left.
struct Mot {
    int page = 0;
    double x = 0;
    double y = 0;
    double largeur = 0;
    double hauteur = 0;
    QString texte;
};

inline std::vector<Mot> Mots_Pdf(const QString& fichier) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fichier, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<Mot> mots;
    int page = 0;
    static const QRegularExpression balise(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    for (auto it = balise.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        Mot mot;
        mot.page = page;
        mot.x = m.captured(1).toDouble();
        mot.y = m.captured(2).toDouble();
        mot.largeur = m.captured(3).toDouble() - mot.x;
        mot.hauteur = m.captured(4).toDouble() - mot.y;
        mot.texte = m.captured(5)
                        .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                        .normalized(QString::NormalizationForm_KC);
        mots.push_back(mot);
    }
    return mots;
}

// The printable area's corner on a PDF page, in points: a quarter inch in.
inline constexpr double Marge_Points = 18;

// Print card model `numero` stored with its items changed by `elements`
// (all hidden at first) and its print styles by `styles`.
inline void Modele_Fiche(int numero, const std::function<void(Entete_Modele&)>& entete,
                         const std::function<void(std::vector<Element_Modele>&)>& elements,
                         const std::function<void(Styles_Impression&)>& styles = {}) {
    Entete_Modele h;
    Lire_Modele(0, 2, numero, h);
    if (entete) entete(h);
    std::vector<Element_Modele> e;
    Lire_Elements_Modele(h, e, 1);
    for (Element_Modele& x : e) x.Visible = 0;
    if (elements) elements(e);
    Ecrire_Elements_Modele(h, e);
    if (styles) {
        styles(Styles_Modele);
        Ecrire_Styles_Impression(Styles_Modele, e, numero);
    }
}

inline Element_Modele& Item(std::vector<Element_Modele>& e, const QString& libelle) {
    for (Element_Modele& x : e) {
        if (x.Libelle == libelle) return x;
    }
    ADD_FAILURE() << "no item " << libelle.toStdString();
    return e.front();
}

inline void Placer(Element_Modele& e, int gauche, int haut, int largeur, int hauteur) {
    e.Visible = -1;
    e.Gauche = gauche;
    e.Haut = haut;
    e.Largeur = largeur;
    e.Hauteur = hauteur;
}

}  // namespace impression_test
