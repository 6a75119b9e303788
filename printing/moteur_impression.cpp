/*
 * Runs a print from the chosen model and set of cards, and supplies the page layouts with shared
 * measures, texts and drawing. Lancer_Impression measures the page, reads the model, sets the
 * printer font and grid, opens the cards, then hands each copy to Imprimer_Liste or
 * Imprimer_Fiches. The stages pass their results on in globals, so the order is fixed: the grid
 * needs the header just read, and a layout starts only once the grid and the record set are ready.
 * Meanwhile an event filter drops the user's commands, because Laisser_Respirer lets events run in
 * the middle of the work.
 */
#include "printing/moteur_impression.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <cmath>

#include "baskets/paniers.h"
#include "cards/modele.h"
#include "cards/types.h"
#include "core/demarrage.h"
#include "core/enregistrements.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/regional.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"
#include "platform/error.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "printing/impression_fiches.h"
#include "printing/impression_liste.h"
#include "printing/zones_image.h"
#include "views/colonnes.h"
#include "views/vue.h"

namespace db = platform::db;
using platform::forms::printer;

int Largeur_Page = 0;
int Hauteur_Page = 0;
int Largeur_Page_Pixels = 0;
int Hauteur_Page_Pixels = 0;
int Largeur_Cellule = 0;
int Hauteur_Cellule = 0;
int Hauteur_Ligne_Impression = 0;
Entete_Modele Entete_Impression;
std::vector<Element_Modele> Elements_Impression;
db::Recordset Rs_Impression;
int Nb_Fiches_Impression = 0;
int Numero_Page = 0;

namespace {

// Rounded to the nearest whole number, a half to the even neighbour.
int Arrondi(double valeur) { return static_cast<int>(std::nearbyint(valeur)); }

// Lancer_Impression answers this number by refreshing the view, without a message box.
constexpr int Erreur_Fiche_Supprimee = 3167;

}  // namespace

// Codes 0 to 2 follow Tri_Courant. Code 3 matches one stock$cpt value and takes no order, and any
// other code relies on Critere_Panier for the whole condition after "where".
QString Requete_Impression(int ensemble) {
    const QString t = db::quoteIdentifier(Catalogue_Courant);
    const QString ordre =
        Tri_Courant.isEmpty() ? QString() : QStringLiteral(" order by ") + Tri_Courant;
    const QString debut = QStringLiteral("select * from ") + t;
    switch (ensemble) {
        case 0:
            return debut + ordre;
        case 1:
            return debut + QStringLiteral(" where (stock$mark= true)") + ordre;
        case 2:
            // The brackets keep an "or" inside the search criterion from getting round the
            // protection test, since "and" binds tighter.
            return debut + QStringLiteral(" where (") + Critere_Recherche +
                   QStringLiteral(") and (") + t + QStringLiteral(".stock$Protection <> 3)") +
                   ordre;
        case 3:
            // The card is the one Rs_Selection stands on while the query is built; moving there
            // later does not change what prints.
            return debut + QStringLiteral(" where (stock$cpt= ") +
                   QString::number(Rs_Selection.field(QStringLiteral("stock$cpt")).toLong()) +
                   QStringLiteral(")");
        default:
            return debut + QStringLiteral(" where") +
                   Critere_Panier(Catalogue_Courant, Panier_Courant);
    }
}

bool Mesurer_Page() {
    int largeur = 0;
    int hauteur = 0;
    int decalage_x = 0;
    int decalage_y = 0;
    auto& imprimante = printer();
    const bool correct = imprimante.deviceCaps(largeur, hauteur, decalage_x, decalage_y);
    Largeur_Page_Pixels = largeur - 2 * decalage_x;
    Hauteur_Page_Pixels = hauteur - 2 * decalage_y;
    Largeur_Page = Arrondi(imprimante.twipsPerPixelX() * Largeur_Page_Pixels);
    Hauteur_Page = Arrondi(imprimante.twipsPerPixelY() * Hauteur_Page_Pixels);
    return correct;
}

bool Calculer_Grille_Page(const Entete_Modele& entete, int& largeur, int& hauteur) {
    largeur = 0;
    hauteur = 0;
    if (!Mesurer_Page()) return false;
    auto& imprimante = printer();
    QFont police = imprimante.font();
    police.setFamily(entete.Police);
    if (entete.Taille > 0) {
        police.setPointSizeF(entete.Taille);
    } else {
        // Without a positive size the model's family is dropped too, and the printer's current
        // point size stays.
        police.setFamily(QStringLiteral("Modern"));
    }
    police.setBold(entete.Gras != 0);
    police.setItalic(entete.Italique != 0);
    // The font has to be on the printer before "M" is measured, as the cell height below depends
    // on that line height.
    imprimante.setFont(police);
    Hauteur_Ligne_Impression = Arrondi(imprimante.textHeight(QStringLiteral("M")));
    largeur = Arrondi(static_cast<double>(Largeur_Page) / std::max(1, entete.Colonnes));
    // Two lines are held back for the header and the footer: a page of 16000 with lines of 200 and
    // 8 rows gives cells of (16000 - 400) / 8 = 1950. A grid count of 0 is taken as 1, which
    // avoids dividing by zero.
    hauteur = Arrondi(static_cast<double>(Hauteur_Page - 2 * Hauteur_Ligne_Impression) /
                      std::max(1, entete.Lignes));
    return true;
}

bool Verifier_Champs_Imprimables() {
    // The index stays below both Nb_Elements and the vector's size, so a shorter or empty vector
    // is not read past its end.
    for (int i = 0; i < Nb_Elements && i < static_cast<int>(Elements_Impression.size()); ++i) {
        if (Elements_Impression[i].Visible != 0) return true;
    }
    platform::forms::messageBox(Texte_Langue(QStringLiteral("IMPRIMER"), 14),
                                platform::forms::Buttons::Ok, platform::forms::Icon::Critical);
    return false;
}

QString Texte_Valeur_Champ(const db::Recordset& rs, int champ, int brut) {
    const db::Value valeur = rs.field(champ);
    if (valeur.isNull()) return {};
    QString texte;
    switch (valeur.type()) {
        case db::FieldType::Boolean:
            if (brut != 0) {
                texte = valeur.toString();
            } else {
                texte = valeur.toBool() ? Libelle_Oui : Libelle_Non;
            }
            break;
        case db::FieldType::Currency:
            texte = Format_Nombre(valeur);
            break;
        default:
            // The text every form shows of the value, in the regional formats.
            texte = Texte_Non_Nul(valeur);
    }
    // Trimming comes last, so a value made only of blanks prints as nothing, just like Null.
    return texte.trimmed();
}

int Niveau_Protection(const db::Recordset& rs) {
    const int i = rs.fieldIndex(QStringLiteral("stock$Protection"));
    // A record set without this column counts as level 0, so Texte_Protege leaves its values as
    // they are.
    if (i < 0) return 0;
    return rs.field(i).toInt();
}

QString Texte_Protege(const db::Recordset& rs, int champ, const QString& texte, int niveau) {
    if (niveau != 3) return texte;
    const db::Value valeur = rs.field(champ);
    if (valeur.type() == db::FieldType::Boolean) return {};
    // The length comes from the field itself and not from `texte`, which may be formatted or
    // trimmed. "Solaris" gives seven "#", while "5" gives nothing.
    const int n = static_cast<int>(Texte_Non_Nul(valeur).size());
    return n < 2 ? QString() : QString(n, QLatin1Char('#'));
}

namespace {

// The word before page numbers, read from the language file once a run.
QString Mot_Page;

// With the word "Page" and page "3", the text " Films " becomes "Films - Page 3", an empty text
// becomes "Page 3", and a zero `numero_page` leaves "Films".
QString Texte_Bande(const QString& texte, int numero_page, const QString& page) {
    QString resultat = texte.trimmed();
    if (numero_page != 0) {
        if (!resultat.isEmpty()) resultat += QStringLiteral(" - ");
        // The test is for null, not empty, so resetting Mot_Page to QString() is what makes the
        // word be read again.
        if (Mot_Page.isNull()) Mot_Page = Texte_Langue(QStringLiteral("IMAGEUR"), 54);
        resultat += Mot_Page + QLatin1Char(' ') + page;
    }
    return resultat;
}

}  // namespace

// The header sits at height 0 and the footer one "M" above the bottom, in the two lines that
// Calculer_Grille_Page keeps out of the cells. A page 11424 wide centres a text of 1424 at x =
// 5000.
void Imprimer_Entete_Pied(const QString& page) {
    auto& imprimante = printer();
    const QString haut =
        Texte_Bande(Entete_Impression.Texte_Haut, Entete_Impression.Numero_Page_Haut, page);
    if (!haut.isEmpty()) {
        Sans_Erreur([&] {
            imprimante.setCurrentX(Arrondi((Largeur_Page - imprimante.textWidth(haut)) / 2));
            imprimante.setCurrentY(0);
            imprimante.print(haut);
        });
    }
    const QString bas =
        Texte_Bande(Entete_Impression.Texte_Bas, Entete_Impression.Numero_Page_Bas, page);
    if (!bas.isEmpty()) {
        Sans_Erreur([&] {
            imprimante.setCurrentX(Arrondi((Largeur_Page - imprimante.textWidth(bas)) / 2));
            imprimante.setCurrentY(
                Arrondi(Hauteur_Page - imprimante.textHeight(QStringLiteral("M"))));
            imprimante.print(bas);
        });
    }
}

namespace {

// The height and width of "M" in the printer's font, measured once a font.
struct Mesure_M {
    QFont police;
    // Part of the cache key with the font: the same font can measure differently at another
    // resolution.
    double twips_pixel = 0;
    double hauteur = 0;
    double largeur = 0;
};

// The reference is to one shared object, which a later call overwrites when the font or the
// resolution has changed. The initial height of 0 forces the first measure.
const Mesure_M& Mesurer_M() {
    static Mesure_M m;
    auto& imprimante = printer();
    if (m.hauteur <= 0 || m.twips_pixel != imprimante.twipsPerPixelX() ||
        !(m.police == imprimante.font())) {
        m.police = imprimante.font();
        m.twips_pixel = imprimante.twipsPerPixelX();
        m.hauteur = imprimante.textHeight(QStringLiteral("M"));
        m.largeur = imprimante.textWidth(QStringLiteral("M"));
    }
    return m;
}

}  // namespace

void Imprimer_Texte_Cadre(const QString& texte, int gauche, int haut, int largeur, int hauteur) {
    auto& imprimante = printer();
    const Mesure_M& m = Mesurer_M();
    const int h = Arrondi(m.hauteur);
    const double largeur_m = m.largeur;
    // One "M" of margin is kept on each side: a box of 3000 with an "M" of 200 leaves 2600 for the
    // text.
    const int x = gauche + Arrondi(largeur_m);
    const int w = largeur - Arrondi(2 * largeur_m);
    // The loop below adds characters while the line is narrower than the
    // box: a text of one line goes whole on its first line when it is
    // narrower, or when it is without its last character. Either is printed
    // at once rather than measured a character at a time.
    if (!texte.isEmpty() && !texte.contains(QLatin1Char('\n')) &&
        !texte.contains(QLatin1Char('\r'))) {
        imprimante.setCurrentX(x);
        imprimante.setCurrentY(haut);
        if (imprimante.printNarrower(texte, w)) return;
        if (imprimante.textWidth(texte.chopped(1)) < w) {
            imprimante.print(texte);
            return;
        }
    }
    // Whole lines only: a height of 1000 with lines of 220 gives 4. A box lower than one line
    // still gets one, and a zero "M" height must not be divided by.
    int n = h > 0 ? hauteur / h : 1;
    if (n <= 0) n = 1;
    const qsizetype longueur = texte.size();
    qsizetype p = 0;  // next character, from 0
    int lignes = 0;
    int y = haut;
    bool fini = texte.isEmpty();
    while (!fini) {
        QString ligne;
        qsizetype dernier_blanc = -1;
        qsizetype longueur_au_blanc = 0;
        ushort dernier_code = 0;
        // The width is tested before a character is added, so a line may pass the limit by its
        // last character. When the margins leave no width this loop takes nothing, and only the
        // count `n` ends the outer loop.
        while (!fini && dernier_code != 13 && imprimante.textWidth(ligne) < w) {
            const QChar c = texte.at(p);
            dernier_code = c.unicode();
            // A carriage return ends the line and a line feed is merely skipped, so the pair
            // breaks once and a lone line feed does not break at all.
            if (dernier_code != 10 && dernier_code != 13) {
                ligne += c;
                if (dernier_code == 32) {
                    // Two positions are kept because they differ: one counts in `texte`, the other
                    // in `ligne`, from which line breaks are left out.
                    dernier_blanc = p;
                    longueur_au_blanc = ligne.size();
                }
            }
            ++p;
            if (p >= longueur) fini = true;
        }
        ++lignes;
        if (lignes == n) fini = true;
        // A line stopped inside a word goes back to its last blank: "le grand fi" prints as "le
        // grand" and the next line starts at the "f" of "film". A word with no blank before it is
        // cut where it stands. On the last permitted line `fini` is already true, so that line
        // stays full and the rest of the text is dropped.
        if (dernier_code != 32 && dernier_code != 13 && !fini && dernier_blanc >= 0) {
            ligne = ligne.left(longueur_au_blanc).trimmed();
            p = dernier_blanc + 1;
        }
        imprimante.setCurrentX(x);
        imprimante.setCurrentY(y);
        imprimante.print(ligne);
        y += h;
    }
}

void Imprimer_Rectangle(int x, int y, int largeur, int hauteur) {
    auto& imprimante = printer();
    imprimante.setCurrentX(x);
    imprimante.setCurrentY(y);
    // Each step starts where the previous one ended, so the order right, down, left, up matters;
    // the four add up to zero and close the shape.
    imprimante.lineStep(largeur, 0);
    imprimante.lineStep(0, hauteur);
    imprimante.lineStep(-largeur, 0);
    imprimante.lineStep(0, -hauteur);
}

void Fin_Feuille() {
    if (Separer_Pages != 0) {
        printer().endDoc();
    } else {
        printer().newPage();
    }
}

namespace {
// Since the window last repainted during the run.
QElapsedTimer Horloge_Respiration;

// While a run lasts, the program takes no command: clicks, keys, the wheel,
// context menus and closing a window are dropped, whether they come from the
// window system or were posted. Releases go through, so that nothing stays
// pressed or grabbed, and so does everything while a dialog of the run is up.
class Garde_Commandes : public QObject {
  public:
    Garde_Commandes() {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->installEventFilter(this);
            actif_ = this;
        }
    }
    ~Garde_Commandes() override {
        // Input that came since the run last let events run is dropped too.
        if (actif_ == this && Horloge_Respiration.isValid()) {
            // This must happen in this destructor: once the base class's destructor begins, the
            // eventFilter below is no longer the one called.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        // Cleared only after the events above have run, and only by the guard that is registered.
        if (actif_ == this) actif_ = nullptr;
    }
    Garde_Commandes(const Garde_Commandes&) = delete;
    Garde_Commandes& operator=(const Garde_Commandes&) = delete;
    static bool Actif() { return actif_ != nullptr; }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // A dialog of the run itself (the PDF file, an error) takes its input;
        // Qt keeps it from the other windows.
        if (QApplication::activeModalWidget() != nullptr) return false;
        switch (evenement->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TabletPress:
            case QEvent::TouchBegin:
                return true;
            case QEvent::Close:
                if (objet->isWidgetType()) {
                    // A close event starts out accepted, and Qt then closes the window; swallowing
                    // it without this call would not keep the window open.
                    evenement->ignore();
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

  private:
    static inline Garde_Commandes* actif_ = nullptr;
};

}  // namespace

void Laisser_Respirer() {
    // At most one pass every 100 ms: calls at 0, 40, 90 and 130 ms let events run at 0 and 130. A
    // clock that is not valid never holds back a call.
    if (Horloge_Respiration.isValid() && Horloge_Respiration.elapsed() < 100) return;
    Horloge_Respiration.start();
    // Under the run's guard input reaches it and is dropped; without one it
    // waits for the end.
    QCoreApplication::processEvents(Garde_Commandes::Actif() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
}

void Lancer_Impression(int liste, int modele, int ensemble, int premiere_page) {
    auto& imprimante = printer();
    // Declared outside the try, so it also covers the error handling and every early return; the
    // message boxes there still work, since the filter steps aside for a modal dialog.
    const Garde_Commandes garde;
    try {
        if (!Mesurer_Page()) return;
        imprimante.beginRun();
        // Makes the first Laisser_Respirer of the run act at once, whatever the previous run left
        // on the clock.
        Horloge_Respiration.invalidate();
        Mot_Page = QString();
        Oublier_Images_Modele();
        Creer_Table_Types();
        if (liste != 0) {
            Lire_Modele(liste, 1, modele, Entete_Impression);
            Lire_Colonnes(Entete_Impression, Elements_Impression, 0);
        } else {
            Lire_Modele(liste, 2, modele, Entete_Impression);
            Lire_Elements_Modele(Entete_Impression, Elements_Impression, 0);
        }
        // Comes after the model is read, since the font, columns and rows are all taken from
        // Entete_Impression.
        if (!Calculer_Grille_Page(Entete_Impression, Largeur_Cellule, Hauteur_Cellule)) return;
        if (!Verifier_Champs_Imprimables()) return;
        Rs_Impression.close();
        Rs_Impression =
            Base_Courante.openRecordset(Requete_Impression(ensemble), db::RecordsetType::Snapshot);
        Nb_Fiches_Impression = Nombre_Enregistrements(Rs_Impression);
        for (int copie = 1; copie <= Nombre_Copies; ++copie) {
            Numero_Page = premiere_page;
            // One query serves all the copies, so each has to rewind it.
            Rs_Impression.moveFirst();
            if (liste != 0) {
                Imprimer_Liste();
            } else {
                Imprimer_Fiches(ensemble == Ensemble_Courante);
            }
        }
    } catch (const platform::Error& e) {
        // The job is given up before any message box waits for an answer. Error numbers without a
        // branch below end the run silently.
        imprimante.abortDoc();
        if (e.number() == Erreur_Fiche_Supprimee) {
            Sans_Erreur([] { Rafraichir_Vue(); });
        } else if (e.number() == platform::forms::kPrinterError) {
            Message_Erreur(e.number(), Texte_Langue(QStringLiteral("IMPRIMER"), 31));
        } else if (e.number() == Erreur_Rien_Ne_Tient) {
            platform::forms::messageBox(Texte_Langue(QStringLiteral("IMPRIMER"), 30),
                                        platform::forms::Buttons::Ok,
                                        platform::forms::Icon::Exclamation);
        }
    } catch (const std::exception&) {
        imprimante.abortDoc();
    }
    Rs_Impression.close();
}

// The printer's font, the measure kept by Mesurer_M and the repaint clock are not touched.
void Reinitialiser_Moteur_Impression() {
    Largeur_Page = Hauteur_Page = Largeur_Page_Pixels = Hauteur_Page_Pixels = 0;
    Largeur_Cellule = Hauteur_Cellule = Hauteur_Ligne_Impression = 0;
    Entete_Impression = Entete_Modele();
    Elements_Impression.clear();
    Rs_Impression.close();
    Nb_Fiches_Impression = 0;
    Numero_Page = 0;
    Mot_Page = QString();
}
