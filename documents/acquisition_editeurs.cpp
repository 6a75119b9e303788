// The field editors of the acquisition dialog: one label and one editor per
// user field of the catalogue, made at run time, their checks while typing
// and on leaving, their pre-filling and their writing into the new card.

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <limits>
#include <optional>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/regional.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/acquisition.h"
#include "documents/etat_acquisition.h"
#include "documents/form_acquisition.h"
#include "documents/libelle_document.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "search/aides_remplissage.h"
#include "search/doublon.h"
#include "search/recherche.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

constexpr int Hauteur_Ligne = 300;
// Kinds held as the first half of each Tab_Index_Type pair. Creer_Tab_Index_Type gives 0 to the
// stock$ columns and the numeric value of the db::FieldType to the others, so these constants have
// to agree with that enumeration.
constexpr int Genre_Systeme = 0;
constexpr int Genre_Booleen = 1;
constexpr int Genre_Monnaie = 5;
constexpr int Genre_Date = 8;
constexpr int Genre_Double = 7;
constexpr int Genre_Texte = 10;
constexpr int Genre_Memo = 12;

QRect Geo(const QWidget* w) { return pf::pixelsToTwips(w->geometry()); }
void Placer(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
    pf::placeInTwips(w, gauche, haut, largeur, hauteur);
}
void Deplacer_Haut(QWidget* w, int haut) {
    const QRect g = Geo(w);
    Placer(w, g.x(), haut, g.width(), g.height());
}
// Measured with the widget's own font, so the font must be set before the text is measured.
int Largeur_Texte(const QWidget* w, const QString& texte) {
    return pf::pixelsToTwips(QFontMetrics(w->font()).horizontalAdvance(texte));
}
int Hauteur_Texte(const QWidget* w) { return pf::pixelsToTwips(QFontMetrics(w->font()).height()); }

void Avertir(const QString& texte) {
    pf::beep();
    pf::messageBox(texte, pf::Buttons::Ok, pf::Icon::Exclamation);
}
void Avertir_Taille(int taille) {
    Avertir(Texte_Langue_Param(QStringLiteral("ACQUISI"), 6, QString::number(taille)));
}

bool Date_Valide(const QString& texte) {
    return Lire_Date(texte, Parametres_Regionaux()).has_value();
}
bool Nombre_Valide(const QString& texte) {
    return Lire_Nombre(texte, Parametres_Regionaux()).has_value();
}

// A time without its zone, as the regional long time shows it.
QString Heure_Longue(const QTime& t) {
    QString format = Parametres_Regionaux().timeFormat(QLocale::LongFormat);
    // Qt marks the zone with "t": "HH:mm:ss t" leaves "HH:mm:ss " here, and the trim below drops
    // the last blank.
    format.remove(QLatin1Char('t'));
    return Parametres_Regionaux().toString(t, format.trimmed());
}
QString Date_Courte(const QDate& d) {
    return Parametres_Regionaux().toString(d, QLocale::ShortFormat);
}
QString Date_Generale(const QDateTime& t) {
    if (t.time() == QTime(0, 0)) return Date_Courte(t.date());
    // 30 December 1899 is day zero of the date type, so a value on that day is a time alone.
    // Midnight is tested first: day zero at 00:00 is shown as a date, not as an empty time.
    if (t.date() == QDate(1899, 12, 30)) return Heure_Longue(t.time());
    return Date_Courte(t.date()) + QLatin1Char(' ') + Heure_Longue(t.time());
}

// What the field receives from an editor's text: a typed value, never text
// for the engine to read again (it reads dates month first). Nothing for an
// empty text or one that is no value of the type.
std::optional<db::Value> Valeur_Editeur(const QString& texte, db::FieldType type) {
    if (texte.isEmpty()) return std::nullopt;
    return Valeur_Texte(texte, type, Parametres_Regionaux());
}

}  // namespace

// ---- The field-type table ----

void Acquisition::Creer_Tab_Index_Type() {
    // Pairs each column with its kind and its rank among the earlier columns of that kind. Columns
    // stock$x, Text, Date, Text, Boolean give (0,0), (10,0), (8,0), (10,1), (1,0). The table
    // follows the order of Definition.fields, so one index serves both, and the other methods need
    // it filled first.
    Tab_Index_Type.clear();
    Nb_Colonnes = static_cast<int>(Definition.fields.size());
    for (int i = 0; i < Nb_Colonnes; ++i) {
        const db::FieldDef& f = Definition.fields[static_cast<size_t>(i)];
        const int genre =
            f.name.left(6) == QLatin1String("stock$") ? Genre_Systeme : static_cast<int>(f.type);
        int occurrence = 0;
        for (const auto& [g, o] : Tab_Index_Type) occurrence += g == genre;
        Tab_Index_Type.emplace_back(genre, occurrence);
    }
}

// Row of a column on the panel: the system columns before it take no row.
int Acquisition::Ligne(int colonne) const {
    int r = 0;
    for (int i = 0; i < colonne; ++i) r += Tab_Index_Type[static_cast<size_t>(i)].first != 0;
    return r;
}

// Index of a column's line edit in ChampDonnees, which all kinds except system and Boolean share.
// With stock$x, Text, Date, Text, the last column has rank 1 among texts but index 2 here, because
// the date editor counts too.
int Acquisition::Compter_Editeurs(int colonne) const {
    int k = 0;
    for (int i = 0; i < colonne; ++i) {
        const int g = Tab_Index_Type[static_cast<size_t>(i)].first;
        k += g != Genre_Systeme && g != Genre_Booleen;
    }
    return k;
}

QWidget* Acquisition::Editeur(int colonne) const {
    // The rank is an index for check boxes only; a line edit needs the count from
    // Compter_Editeurs. A system column has no editor and gives null, which callers must expect.
    const auto [genre, occurrence] = Tab_Index_Type[static_cast<size_t>(colonne)];
    if (genre == Genre_Systeme) return nullptr;
    if (genre == Genre_Booleen) return ChampLogique[occurrence];
    return ChampDonnees[Compter_Editeurs(colonne)];
}

int Acquisition::Retrouve_Num_Champ(int genre, int index) const {
    for (int i = 0; i < Nb_Colonnes; ++i) {
        const auto [g, o] = Tab_Index_Type[static_cast<size_t>(i)];
        // Genre_Texte stands here for any line edit, not just a Text column: the column found may
        // be a date or a currency, so the callers look at its real kind afterwards. Other kinds
        // are matched by their rank. -1 means no such column.
        if (genre == Genre_Texte) {
            if (g != Genre_Systeme && g != Genre_Booleen && Compter_Editeurs(i) == index) return i;
        } else if (g == genre && o == index) {
            return i;
        }
    }
    return -1;
}

int Acquisition::Premier_Editeur() const {
    for (int i = 0; i < Nb_Colonnes; ++i)
        if (Tab_Index_Type[static_cast<size_t>(i)].first != 0) return i;
    return -1;
}

int Acquisition::Dernier_Editeur() const {
    for (int i = Nb_Colonnes - 1; i >= 0; --i)
        if (Tab_Index_Type[static_cast<size_t>(i)].first != 0) return i;
    return -1;
}

bool Acquisition::Editeur_Suivant(int index) const {
    const int dernier = Dernier_Editeur();
    if (dernier < 0 || !ChampDonnees[index]) return false;
    // Both positions are relative to the panel, so scrolling does not change the answer. The last
    // editor may be a check box.
    return Geo(ChampDonnees[index]).y() < Geo(Editeur(dernier)).y();
}

bool Acquisition::Editeur_Precedent(int index) const {
    const int premier = Premier_Editeur();
    if (premier < 0 || !ChampDonnees[index]) return false;
    const bool booleen = Tab_Index_Type[static_cast<size_t>(premier)].first == Genre_Booleen;
    // The first user column has no other before it, so its editor is index 0 of whichever array
    // holds its kind.
    const QWidget* zero = booleen ? static_cast<QWidget*>(ChampLogique[0]) : ChampDonnees[0];
    return Geo(ChampDonnees[index]).y() > Geo(zero).y();
}

// ---- Labels and editors ----

void Acquisition::Creer_Libelles() {
    int r = 0;
    for (int i = 0; i < Nb_Colonnes; ++i) {
        if (Tab_Index_Type[static_cast<size_t>(i)].first == Genre_Systeme) continue;
        // Read again on each pass because the panel grows by one row each time: three user fields
        // take it from 300 to 600 to 900. Row 0 uses the label already there and sets the height
        // back to a single row.
        const QRect g = Geo(cFields);
        if (r > 0) {
            auto* libelle = pf::createDynamic<QLabel>(this, cFields);
            libelle->setFont(Nom_Champ[0]->font());
            Nom_Champ.add(r, libelle);
            Placer(cFields, g.x(), g.y(), g.width(), g.height() + Hauteur_Ligne);
        } else {
            Placer(cFields, g.x(), g.y(), g.width(), Hauteur_Ligne);
        }
        Creer_Editeur(i, r);
        ++r;
    }
}

void Acquisition::Creer_Editeur(int colonne, int ligne) {
    const db::FieldDef& f = Definition.fields[static_cast<size_t>(colonne)];
    const auto [genre, occurrence] = Tab_Index_Type[static_cast<size_t>(colonne)];
    const int haut = ligne * Hauteur_Ligne;
    if (genre == Genre_Booleen) {
        // The check box of rank 0 exists already and is reused; the further ones are made here and
        // need the event filter to scroll into view on focus.
        if (occurrence > 0) {
            auto* c = pf::createDynamic<QCheckBox>(this, cFields);
            c->installEventFilter(this);
            ChampLogique.add(occurrence, c);
        }
        QCheckBox* c = ChampLogique[occurrence];
        Placer(c, Geo(c).x(), haut, Geo(c).width(), Hauteur_Ligne);
        c->setVisible(true);
        return;
    }
    const int k = Compter_Editeurs(colonne);
    // Line edits are numbered across all their kinds, so a new one is made for every k above 0 and
    // takes the look of the first. Without the event filter it would have no key handling and no
    // check on leaving.
    if (k > 0) {
        auto* t = pf::createDynamic<QLineEdit>(this, cFields);
        t->setFont(ChampDonnees[0]->font());
        t->setPalette(ChampDonnees[0]->palette());
        t->installEventFilter(this);
        ChampDonnees.add(k, t);
    }
    QLineEdit* t = ChampDonnees[k];
    if (genre == Genre_Monnaie) {
        // The currency label goes by rank among currency columns, while its editor goes by k: the
        // two indexes differ as soon as another kind of line edit comes first.
        if (occurrence > 0) {
            auto* m = pf::createDynamic<QLabel>(this, cFields);
            m->setFont(Label_Monnaie[0]->font());
            Label_Monnaie.add(occurrence, m);
        }
        QLabel* m = Label_Monnaie[occurrence];
        m->setText(Monnaie);
        Placer(m, Geo(m).x(), haut, Geo(m).width(), Hauteur_Ligne);
        m->setVisible(true);
    }
    // Only a Text column limits its editor: a memo or a number is not cut at
    // the line edit's own default length.
    const int longueur = f.type == db::FieldType::Text && genre != Genre_Memo ? f.size : 0;
    // A Text column of size 0 gets no limit either, as a maximum length of 0 would let nothing be
    // typed.
    t->setMaxLength(longueur > 0 ? longueur : std::numeric_limits<int>::max());
    Placer(t, Geo(t).x(), haut, Geo(t).width(), Hauteur_Ligne);
    t->setVisible(true);
    t->setReadOnly(false);
}

void Acquisition::Placer_Editeurs() {
    // Left edge from which the cap on the label column is measured: with the panel at 100 and the
    // scroll bar at 6100, the labels count for at most 3000.
    const int panneau = Geo(cFields).x();
    int largeur = 0;
    int r = 0;
    for (int i = 0; i < Nb_Colonnes; ++i) {
        if (Tab_Index_Type[static_cast<size_t>(i)].first == Genre_Systeme) continue;
        QLabel* l = Nom_Champ[r];
        l->setText(Definition.fields[static_cast<size_t>(i)].name.toUpper());
        const int w = Largeur_Texte(l, l->text());
        Placer(l, 0, r * Hauteur_Ligne, w, Hauteur_Ligne);
        l->setVisible(true);
        largeur = std::max(largeur, w);
        ++r;
    }
    // At most half the room between the panel and the scroll bar as it
    // stands before it is placed.
    largeur = std::min(largeur, (Geo(cScrollBar).x() - panneau) / 2);
    // A second pass, because the editors share one left edge that is known only once all the
    // labels have been measured.
    for (int i = 0; i < Nb_Colonnes; ++i) {
        if (Tab_Index_Type[static_cast<size_t>(i)].first != Genre_Systeme)
            Dimensionner_Editeur(i, largeur);
    }
}

void Acquisition::Dimensionner_Editeur(int colonne, int largeur_libelles) {
    const auto [genre, occurrence] = Tab_Index_Type[static_cast<size_t>(colonne)];
    const int gauche = largeur_libelles + 100;
    const int largeur = Geo(cFields).width() - largeur_libelles - 100;
    QWidget* e = Editeur(colonne);
    // The row set by Creer_Editeur is kept; only the left edge and the width change here.
    const int haut = Geo(e).y();
    if (genre == Genre_Monnaie) {
        QLabel* m = Label_Monnaie[occurrence];
        const int lm = Largeur_Texte(m, m->text());
        // The currency label is set against the right edge and centred in its row. On a panel 5000
        // wide with labels of 1500, the editor starts at 1600 with 3400 to fill; a currency text
        // of 200 goes to 4800 and the editor ends at 4780, which leaves a gap of 20.
        Placer(m, gauche + largeur - lm, haut + (Hauteur_Ligne - Hauteur_Texte(m)) / 2, lm,
               Hauteur_Texte(m));
        Placer(e, gauche, haut, largeur - lm - 20, Hauteur_Ligne);
    } else {
        Placer(e, gauche, haut, largeur, Hauteur_Ligne);
    }
}

void Acquisition::Ordre_Tabulation() {
    QWidget* precedent = nullptr;
    auto suivant = [&](QWidget* w) {
        if (!w) return;
        if (precedent) QWidget::setTabOrder(precedent, w);
        precedent = w;
    };
    // Column order is also row order, which the Up and Down keys rely on when they move the focus
    // along this chain. System columns give null and are passed over.
    for (int i = 0; i < Nb_Colonnes; ++i) suivant(Editeur(i));
    suivant(cScrollBar);
    suivant(Bouton_Ok);
    suivant(Bouton_Annuler);
    suivant(Bouton_Acquerir);
    suivant(Bouton_Selectionner);
}

// ---- Scrolling ----

void Acquisition::Placer_Ascenseur() {
    if (Lignes_Visibles <= 0) return;
    // The panel's present top becomes the minimum of the scroll bar, so this must run while the
    // panel is not scrolled.
    const QRect p = Geo(cFields);
    Placer(cScrollBar, p.x() + p.width(), p.y(), Geo(cScrollBar).width(), Hauteur_Visible);
    // Signals are held back so that setting the range and the value does not move the panel half
    // way through.
    cScrollBar->blockSignals(true);
    // The range is the hidden height: a panel at 1000, 3000 high with 2100 visible, gives 1000 to
    // 1900.
    cScrollBar->setRange(p.y(), p.y() + std::max(0, p.height() - Hauteur_Visible));
    cScrollBar->setSingleStep(Hauteur_Ligne);
    cScrollBar->setPageStep(Hauteur_Visible);
    cScrollBar->setValue(p.y());
    cScrollBar->blockSignals(false);
    cScrollBar->setVisible(p.height() > Hauteur_Visible);
}

void Acquisition::cScrollBar_Change() {
    // The minimum is the panel's top at rest, and the panel moves up by what the value exceeds it.
    // With a minimum of 1000, a value of 1900 puts the top at 100, and the end of a panel 3000
    // high meets the end of the 2100 visible.
    Deplacer_Haut(cFields, 2 * cScrollBar->minimum() - cScrollBar->value());
}

void Acquisition::Rendre_Visible(int haut) {
    if (Lignes_Visibles <= 0) return;
    const int minimum = cScrollBar->minimum();
    // Scrolls one row at a time until the row's top is inside the window. With a minimum of 1000
    // and 2100 visible, a row at 2400 stands at 3400, then 3100, then 2800, where the loop stops.
    while (Geo(cFields).y() + haut >= minimum + Hauteur_Visible) {
        const int avant = cScrollBar->value();
        cScrollBar->setValue(avant + cScrollBar->singleStep());
        // At the end of its range the bar no longer moves; without this exit the loop would not
        // end.
        if (cScrollBar->value() == avant) break;
    }
    while (Geo(cFields).y() + haut < minimum) {
        const int avant = cScrollBar->value();
        cScrollBar->setValue(avant - cScrollBar->singleStep());
        if (cScrollBar->value() == avant) break;
    }
}

void Acquisition::ChampDonnees_GotFocus(int index) {
    if (QLineEdit* t = ChampDonnees[index]) Rendre_Visible(Geo(t).y());
}

void Acquisition::ChampLogique_GotFocus(int index) {
    if (QCheckBox* c = ChampLogique[index]) Rendre_Visible(Geo(c).y());
}

// ---- Keys and checks ----

bool Acquisition::ChampDonnees_KeyDown(int index, int touche, Qt::KeyboardModifiers etat) {
    Q_UNUSED(etat);
    QLineEdit* t = ChampDonnees[index];
    if (!t) return false;
    // Taken here, since a line edit passes Escape on and the dialog would close on it.
    if (touche == Qt::Key_Escape) {
        t->clear();
        return true;
    }
    // On the last row the key is not taken: the next control in the tab order would be the scroll
    // bar or a button.
    if (touche == Qt::Key_Down && Editeur_Suivant(index)) {
        focusNextChild();
        return true;
    }
    if (touche == Qt::Key_Up && Editeur_Precedent(index)) {
        focusPreviousChild();
        return true;
    }
    return false;
}

bool Acquisition::ChampDonnees_KeyPress(int index, const QString& texte, int touche) {
    QLineEdit* t = ChampDonnees[index];
    if (!t || touche == Qt::Key_Backspace || touche == Qt::Key_Escape) return false;
    // Control characters, such as those of Ctrl+C, and keys without text go through unchecked.
    if (texte.isEmpty() || !texte.at(0).isPrint()) return false;
    const int colonne = Retrouve_Num_Champ(Genre_Texte, index);
    if (colonne < 0) return false;
    const db::FieldDef& f = Definition.fields[static_cast<size_t>(colonne)];
    if (Tab_Index_Type[static_cast<size_t>(colonne)].first != Genre_Texte) return false;
    const int taille = f.size > 0 ? f.size : 50;
    // The selected characters are about to be replaced, so they do not count: 50 characters with 5
    // selected leave room in a field of 50. Returning true withholds the key from the editor,
    // after the warning.
    if (t->text().size() - t->selectedText().size() < taille) return false;
    Avertir_Taille(taille);
    return true;
}

void Acquisition::ChampDonnees_LostFocus(int index) {
    QLineEdit* t = ChampDonnees[index];
    // The message box and the setFocus calls below cause focus events of their own; the flag stops
    // them from starting the check again. Nothing is checked once the dialog is closed.
    if (!t || Verification_En_Cours || Fermeture_Faite) return;
    Verification_En_Cours = true;
    try {
        const int colonne = Retrouve_Num_Champ(Genre_Texte, index);
        const QString texte = t->text();
        if (colonne >= 0) {
            const int genre = Tab_Index_Type[static_cast<size_t>(colonne)].first;
            // Number of the message in the ACQUISI texts: 7 for a bad date, 8 for a bad number, 0
            // when the text is accepted. An empty text passes.
            int refus = 0;
            if (genre == Genre_Date && !texte.isEmpty() && !Date_Valide(texte)) refus = 7;
            if ((genre == Genre_Monnaie || genre == Genre_Double) && !texte.isEmpty() &&
                !Nombre_Valide(texte)) {
                refus = 8;
            }
            if (refus != 0) {
                Avertir(Texte_Langue(QStringLiteral("ACQUISI"), refus));
                // Cleared as well as refused, so the user can leave the field afterwards. A text
                // refused as a duplicate is kept for correction instead, and that check runs only
                // on a text of valid form.
                t->clear();
                t->setFocus();
            } else if (!Verifier_Doublon(colonne, texte, -1)) {
                t->setFocus();
            }
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    Verification_En_Cours = false;
}

bool Acquisition::eventFilter(QObject* objet, QEvent* evenement) {
    const int index = pf::controlIndex(objet);
    if (index >= 0 && objet->parent() == cFields) {
        // Line edits and check boxes are numbered separately, so an index alone does not tell
        // which control sent the event; the type and the array entry are compared too.
        if (auto* t = qobject_cast<QLineEdit*>(objet); t && ChampDonnees[index] == t) {
            switch (evenement->type()) {
                case QEvent::KeyPress: {
                    const auto* k = static_cast<QKeyEvent*>(evenement);
                    // Navigation and Escape come first; the length check sees only the keys they
                    // leave. Focus events are not withheld, so the control still handles them
                    // itself.
                    if (ChampDonnees_KeyDown(index, k->key(), k->modifiers())) return true;
                    if (ChampDonnees_KeyPress(index, k->text(), k->key())) return true;
                    break;
                }
                case QEvent::FocusIn:
                    ChampDonnees_GotFocus(index);
                    break;
                case QEvent::FocusOut:
                    ChampDonnees_LostFocus(index);
                    break;
                default:
                    break;
            }
        } else if (auto* c = qobject_cast<QCheckBox*>(objet); c && ChampLogique[index] == c) {
            if (evenement->type() == QEvent::FocusIn) ChampLogique_GotFocus(index);
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

// ---- Pre-filling ----

void Acquisition::Preremplir_Champs() {
    for (int i = 0; i < Nb_Colonnes; ++i) {
        const int genre = Tab_Index_Type[static_cast<size_t>(i)].first;
        if (genre == Genre_Systeme) continue;
        // Each field is filled on its own, so that one that fails does not keep the others from
        // being filled. The returns inside leave this field only.
        Sans_Erreur([&] {
            const db::FieldDef& f = Definition.fields[static_cast<size_t>(i)];
            QString valeur;
            if (Copie_Fiche_Courante) {
                valeur = Texte_Non_Nul(Rs_Selection.field(i));
            } else {
                // The table of helps may be shorter than the list of columns; a column past its
                // end gets a default help.
                const Aide_Champ aide = i < static_cast<int>(Table_Aides.size())
                                            ? Table_Aides[static_cast<size_t>(i)]
                                            : Aide_Champ{};
                switch (aide.Type_Aide) {
                    case 2:
                        valeur = Date_Generale(QDateTime::currentDateTime());
                        break;
                    case 3:
                        valeur = aide.Texte_Aide.trimmed();
                        break;
                    case 6:
                        valeur = QStringLiteral("True");
                        break;
                    case 7:
                        valeur = Date_Courte(QDate::currentDate());
                        break;
                    case 8:
                        valeur = Heure_Longue(QTime::currentTime());
                        break;
                    case 9:
                        if (Mode_Acquisition == 0) {
                            valeur = Libelle_Document(Source_Courante, -1);
                            if (valeur.contains(QLatin1String(";kodak"))) valeur.chop(6);
                        }
                        break;
                    default:
                        break;
                }
            }
            // Nothing to propose: the editor keeps its present state and no warning is given.
            if (valeur.isEmpty()) return;
            // The checks on leaving a field do not see a text set by the program, so they are
            // repeated here. A bad number or date is dropped, while a text too long is cut: 60
            // characters for a field of 50 keep the first 50.
            if ((genre == Genre_Monnaie || genre == Genre_Double) && !Nombre_Valide(valeur)) {
                Avertir(Texte_Langue(QStringLiteral("ACQUISI"), 8));
                valeur.clear();
            } else if (genre == Genre_Date && !Date_Valide(valeur)) {
                Avertir(Texte_Langue(QStringLiteral("ACQUISI"), 7));
                valeur.clear();
            } else if (genre == Genre_Texte && valeur.size() > f.size && f.size > 0) {
                Avertir_Taille(f.size);
                valeur.truncate(f.size);
            }
            if (genre == Genre_Booleen) {
                // A text that cannot be read as a Boolean ticks the box.
                ChampLogique[Tab_Index_Type[static_cast<size_t>(i)].second]->setChecked(
                    Lire_Booleen(valeur, Parametres_Regionaux()).value_or(true));
            } else {
                ChampDonnees[Compter_Editeurs(i)]->setText(valeur);
            }
        });
    }
}

// ---- Writing the new card ----

void Acquisition::Ecrire_Champs() {
    Rs_Acquisition = Base_Courante.openRecordset(Catalogue_Courant, db::RecordsetType::Table);
    // The record is left open and unsaved: Nouvelle_Fiche adds the system fields and calls update,
    // and Bouton_OK_Click closes the recordset if an exception comes first.
    Rs_Acquisition.addNew();
    for (int i = 0; i < Nb_Colonnes; ++i) {
        const auto [genre, occurrence] = Tab_Index_Type[static_cast<size_t>(i)];
        if (genre == Genre_Systeme) continue;
        Sans_Erreur([&] {
            if (genre == Genre_Booleen) {
                // Written even when unticked, unlike the line edits, whose column is not touched
                // when there is no value.
                Rs_Acquisition.setField(i, db::Value(ChampLogique[occurrence]->isChecked()));
                return;
            }
            // The text is converted to the column's own type; an empty or unreadable one gives
            // nothing, and the field stays as addNew made it.
            const auto valeur = Valeur_Editeur(ChampDonnees[Compter_Editeurs(i)]->text(),
                                               Definition.fields[static_cast<size_t>(i)].type);
            if (valeur) Rs_Acquisition.setField(i, *valeur);
        });
    }
}
