/*
 * Builds, lays out and tears down the window that shows one or two cards with a row for each user
 * field. The constructor makes the fixed controls of both panes; Form_Load then sizes them, opens
 * the record set, derives the Types table from its fields, creates and places a control for each,
 * and hands over to Afficher_Volets_Type. Types drives everything after that: it says which
 * control a field has in a pane and under which index. Positions are in twips, and later steps
 * read frames set by earlier ones, so the order of the load matters. Form_Unload undoes the load
 * and runs its work once.
 */
#include "cards/fichetyp.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <cfenv>
#include <cmath>

#include "cards/cadre.h"
#include "cards/ensemble_fiches.h"
#include "cards/fiche_courante.h"
#include "cards/fiche_type.h"
#include "cards/types.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/poste.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/recordset.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "platform/texteffects/style.h"

namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

// Set by the constructor and emptied by Form_Unload or by the form's destruction, so
// Forme_Fiche_Type yields null once the form is gone.
QPointer<fichetyp> forme_chargee;

constexpr int Hauteur_Ligne = 300;
constexpr int Hauteur_Statbox = 375;
constexpr int Largeur_Marque = 1215;
constexpr int Largeur_Defilement = 255;
constexpr int Gris_Image = 14737632;

QWidget* Boite(QWidget* parent) {
    auto* b = new QWidget(parent);
    // A plain child widget does not paint its own background by default; without this the pane
    // colour would not show.
    b->setAutoFillBackground(true);
    return b;
}

// Width and height in twips of a caption in a font.
int Largeur_Texte(const QFont& police, const QString& texte) {
    return pf::pixelsToTwips(QFontMetrics(police).horizontalAdvance(texte));
}
int Hauteur_Texte(const QFont& police) { return pf::pixelsToTwips(QFontMetrics(police).height()); }

}  // namespace

fichetyp* Forme_Fiche_Type() { return forme_chargee.data(); }

fichetyp::fichetyp() : Forme_Vue_Base(1, true) {
    setObjectName(QStringLiteral("fichetyp"));
    forme_chargee = this;
    // Both panes are built even in the single view, so code that walks the two panes finds real
    // controls in pane 1.
    for (int p = 0; p < 2; ++p) {
        Creer_Volet(p);
    }
    zonetampon = new QLineEdit(FicheTypeFond[0]);
    zonetampon->setObjectName(QStringLiteral("zonetampon"));
    QPalette blanc = zonetampon->palette();
    // White text on a white base keeps anything typed in this box from showing.
    blanc.setColor(QPalette::Base, Qt::white);
    blanc.setColor(QPalette::Text, Qt::white);
    zonetampon->setPalette(blanc);
    zonetampon->installEventFilter(this);
}

// Covers a form deleted without being closed; after a close, the Decharge flag makes this call
// return at once.
fichetyp::~fichetyp() { Form_Unload(); }

// The designed controls of a pane, each array with its element 0.
void fichetyp::Creer_Volet(int p) {
    const QString n = QString::number(p);
    // The other controls of the pane descend from this background, so hiding it hides the whole
    // pane.
    FicheTypeFond[p] = Boite(this);
    statbox[p] = Boite(FicheTypeFond[p]);
    marque[p] = new QCheckBox(statbox[p]);
    marque[p]->setObjectName(QStringLiteral("marque") + n);
    // Right-to-left layout puts the caption to the left of the box.
    marque[p]->setLayoutDirection(Qt::RightToLeft);
    Placer(marque[p], 0, 0, Largeur_Marque, 255);
    Num_Fiche[p] = new QLabel(statbox[p]);
    Nom[p] = new QLabel(statbox[p]);
    Nom[p]->setFrameShape(QFrame::Box);
    Nom[p]->setVisible(false);
    picFXVec[p] = new pi::VectorBox(FicheTypeFond[p]);
    // Shares its rectangle with picFXVec; being created later, it lies above it.
    picbuf[p] = new pi::PictureBox(FicheTypeFond[p]);
    picbuf[p]->setObjectName(QStringLiteral("picbuf") + n);
    text[p] = new QLabel(FicheTypeFond[p]);
    text[p]->setAlignment(Qt::AlignCenter);
    text[p]->setFrameShape(QFrame::Box);
    QFont gras(QStringLiteral("MS Sans Serif"));
    gras.setPointSizeF(12);
    gras.setBold(true);
    text[p]->setFont(gras);
    text[p]->setVisible(false);
    statbox2[p] = Boite(FicheTypeFond[p]);
    cFields[p] = Boite(FicheTypeFond[p]);
    cScrollBar[p] = new QScrollBar(Qt::Vertical, FicheTypeFond[p]);
    Placer(cScrollBar[p], 0, 0, Largeur_Defilement, 0);
    statbox3[p] = Boite(FicheTypeFond[p]);
    Affichage_Memo[p] = new QPlainTextEdit(FicheTypeFond[p]);
    Affichage_Memo[p]->setReadOnly(true);
    QPalette bulle = Affichage_Memo[p]->palette();
    bulle.setColor(QPalette::Base, bulle.color(QPalette::ToolTipBase));
    Affichage_Memo[p]->setPalette(bulle);
    Affichage_Memo[p]->setVisible(false);
    Affichage_Memo[p]->installEventFilter(this);

    QObject::connect(cScrollBar[p], &QScrollBar::valueChanged, this,
                     [this, p] { cScrollBar_Change(p); });
    // clicked fires for the user's action and not for setChecked, so displaying a card does not
    // run marque_Click.
    QObject::connect(marque[p], &QCheckBox::clicked, this, [this, p] { marque_Click(p); });
    marque[p]->installEventFilter(this);
    QObject::connect(picbuf[p], &pi::PictureBox::clicked, this,
                     [this, p](Qt::MouseButton bouton, QPoint) {
                         if (bouton == Qt::RightButton) picbuf_MouseDown(p);
                     });
    QObject::connect(picbuf[p], &pi::PictureBox::doubleClicked, this,
                     [this, p] { Image_DblClick(p, false); });
    QObject::connect(picFXVec[p], &pi::VectorBox::doubleClicked, this,
                     [this, p] { Image_DblClick(p, true); });
    // Unlike clicked, textChanged also fires when code sets the text, which is why
    // Afficher_Fiche_Type clears the flag after filling the boxes.
    cFieldData[p].on(&QLineEdit::textChanged, [](int, const QString&) { Saisie_Modifiee = true; });
    Check[p].on(&QCheckBox::clicked, [this, p](int index, bool) { Check_Click(index, p); });
    Memo_Suite[p].on(&QPushButton::clicked,
                     [this, p](int index, bool) { Ouvrir_Memo(index, Memo_Suite[p][index], p); });
}

void fichetyp::Connecter_Controle(QWidget* controle) { controle->installEventFilter(this); }

// ---- Load ----

void fichetyp::Form_Load() {
    // Each stage needs the ones before it: Form_Resize sets the margin and colour used by
    // Placer_Volet, the band is aligned on the picture frame, the field table needs the open set,
    // and the captions need the scroll bar's position.
    const bool charge = Etapes_Chargement([this] {
        Types.clear();
        Table_Types.clear();
        Sablier_On(this);
        if (Mode_Selection > 2) {
            Mode_Selection = 0;
        }
        Agrandir_Fenetre(this);
        Form_Resize();
        Etat_Document = 0;
        Index_Image_Cible = 0;
        Zone_Image_Visible = true;
        Placer_Volet(0);
        if (Fiche_Double) Placer_Volet(1);
        Placer_Bandeau(0);
        if (Fiche_Double) Placer_Bandeau(1);
        Ouvrir_Selection_Type();
        Niveau_Fiche_Courante = Rs_Selection.field(QStringLiteral("stock$Protection")).toInt();
        Table_Champs_Fiche();
        Creer_Champs_Volet(0);
        // Created in the single view too, because Ordre_Tabulation looks up the field controls of
        // both panes.
        Creer_Champs_Volet(1);
        Placer_Defilement(0);
        if (Fiche_Double) Placer_Defilement(1);
        Placer_Libelles(0);
        if (Fiche_Double) Placer_Libelles(1);
        Ordre_Tabulation();
        // Card numbers start at 1; 0 means no card has been chosen yet.
        if (Fiche_Courante == 0) {
            Fiche_Courante = 1;
        }
        Afficher_Volets_Type();
        // Focus starts on the hidden box, so no field is being edited when the form opens.
        zonetampon->setFocus();
        Sablier_Off(this);
    });
    if (!charge) {
        // A form that could not be built goes; the busy pointer with it.
        Sans_Erreur([this] { Sablier_Off(this); });
        Form_Unload();
        Abandonner();
    }
    Sans_Erreur([] { Maj_Menus(); });
}

void fichetyp::Table_Champs_Fiche() {
    const std::vector<platform::db::FieldDef> champs = Rs_Selection.fieldDefs();
    // One row per field, system fields included, so that a row number is also the field's position
    // in the record. Columns 0 and 1 serve pane 0, columns 2 and 3 pane 1.
    Types.assign(champs.size(), {0, 0, 0, 0});
    for (size_t i = 0; i < champs.size(); ++i) {
        // Type 0 marks a system field, which gets no control and no row on screen.
        const int type = Est_Champ_Systeme(champs[i].name) ? 0 : static_cast<int>(champs[i].type);
        int occurrence = 0;
        // Counts earlier fields of the same type. Types 10, 1, 0, 10 give occurrences 0, 0, 0, 1.
        for (size_t j = 0; j < i; ++j) {
            if (Types[j][0] == type) ++occurrence;
        }
        Types[i] = {type, occurrence, type, occurrence};
    }
    Nb_Champs_Fiche = static_cast<int>(champs.size());
    Table_Types = Types;
}

int fichetyp::Type_Champ_Volet(int champ, int volet) const {
    // An index outside the table answers 0, like a system field, so callers skip it.
    if (champ < 0 || champ >= static_cast<int>(Types.size())) return 0;
    return Types[static_cast<size_t>(champ)][static_cast<size_t>(2 * volet)];
}

// Text boxes are numbered together whatever their type, leaving out system fields and check boxes.
// With types 10, 1, 0, 5, field 3 has text box 1, although its occurrence among type 5 is 0.
int fichetyp::Index_Texte(int champ, int volet) const {
    int k = 0;
    for (int i = 0; i < champ && i < static_cast<int>(Types.size()); ++i) {
        const int t = Type_Champ_Volet(i, volet);
        if (t != 0 && t != 1) ++k;
    }
    return k;
}

// The way back from a control to its field. Genres 1 and 12 search by occurrence; genre 10 stands
// for all text boxes and undoes Index_Texte, so with types 10, 1, 0, 5 index 1 gives field 3.
// Other genres give 0, and an index that matches nothing raises an error.
int fichetyp::Index_Champ_Fiche(int volet, int genre, int index) const {
    const int n = static_cast<int>(Types.size());
    const size_t s = static_cast<size_t>(2 * volet);
    switch (genre) {
        case 1:
        case 12:
            for (int i = 0; i < n; ++i) {
                if (Types[i][s] == genre && Types[i][s + 1] == index) return i;
            }
            break;
        case 10: {
            int compte = 0;
            for (int i = 0; i < n; ++i) {
                const int t = Types[i][s];
                if (t == 0 || t == 1) continue;
                if (compte == index) return i;
                ++compte;
            }
            break;
        }
        default:
            return 0;
    }
    throw platform::Error(9, QStringLiteral("Subscript out of range"));
}

void fichetyp::Creer_Champs_Volet(int p) {
    int r = 0;
    const std::vector<platform::db::FieldDef> champs = Rs_Selection.fieldDefs();
    for (int i = 0; i < Nb_Champs_Fiche; ++i) {
        const int t = Type_Champ_Volet(i, p);
        if (t == 0) continue;
        // Element 0 is kept if it exists already; higher ones are made through createDynamic,
        // whose controls Form_Unload destroys.
        if (r > 0 || !cFieldName[p].contains(0)) {
            QLabel* libelle =
                r > 0 ? pf::createDynamic<QLabel>(this, cFields[p]) : new QLabel(cFields[p]);
            QFont petite(QStringLiteral("Arial"));
            petite.setPointSizeF(7.8);
            libelle->setFont(petite);
            cFieldName[p].add(r, libelle);
        }
        // The container grows with each row, system fields not counted: five shown fields make it
        // 1500 high. Placer_Defilement relies on this final height.
        Placer_Hauteur(cFields[p], Hauteur_Ligne * (r + 1));
        const int longueur = t == 10 ? champs[static_cast<size_t>(i)].size : 0;
        Creer_Champ(i, r, p, longueur);
        ++r;
    }
}

void fichetyp::Creer_Champ(int champ, int rang, int p, int longueur) {
    const int t = Type_Champ_Volet(champ, p);
    const int o = Types[static_cast<size_t>(champ)][static_cast<size_t>(2 * p + 1)];
    const int haut = Hauteur_Ligne * rang;
    // The pointer argument is never read; it only tells the template which control type to make.
    // Index 0 is an ordinary child, higher indexes are dynamic controls.
    auto nouveau = [this, p]<class T>(T*, int index) -> T* {
        T* c = index > 0 ? pf::createDynamic<T>(this, cFields[p]) : new T(cFields[p]);
        return c;
    };
    if (t == 1) {
        QCheckBox* case_ = Check[p][o];
        if (case_ == nullptr) {
            case_ = nouveau(static_cast<QCheckBox*>(nullptr), o);
            // Placer_Volet ran before this box existed, so the pane colour is applied here.
            Colorer(case_, Couleur_Volet);
            Connecter_Controle(case_);
            Check[p].add(o, case_);
        }
        // Width 0 is provisional: Placer_Champ sets left and width once the caption column is
        // known.
        Placer(case_, 0, haut, 0, Hauteur_Ligne);
        // A child added to a parent already on screen stays hidden until it is shown explicitly.
        case_->setVisible(true);
        return;
    }
    // The text box goes by its rank among text boxes, while the currency label and memo button
    // below go by the occurrence o.
    const int k = Index_Texte(champ, p);
    QLineEdit* boite = cFieldData[p][k];
    if (boite == nullptr) {
        boite = nouveau(static_cast<QLineEdit*>(nullptr), k);
        QFont police(QStringLiteral("Arial"));
        police.setPointSizeF(9);
        boite->setFont(police);
        QPalette blanc = boite->palette();
        blanc.setColor(QPalette::Base, Qt::white);
        blanc.setColor(QPalette::Text, Qt::black);
        boite->setPalette(blanc);
        Connecter_Controle(boite);
        cFieldData[p].add(k, boite);
    }
    Placer(boite, 0, haut, 0, Hauteur_Ligne);
    boite->setVisible(true);
    // No limit is the widget's largest length: a memo is shown whole.
    const int sans_limite = std::numeric_limits<int>::max();
    if (t == 5) {
        QLabel* monnaie = Label_Monnaie[p][o];
        if (monnaie == nullptr) {
            monnaie = nouveau(static_cast<QLabel*>(nullptr), o);
            Label_Monnaie[p].add(o, monnaie);
        }
        monnaie->setText(Monnaie);
        Placer(monnaie, 0, haut, 0, Hauteur_Ligne);
        monnaie->setVisible(true);
        boite->setMaxLength(sans_limite);
    } else if (t == 12) {
        QPushButton* bouton = Memo_Suite[p][o];
        if (bouton == nullptr) {
            bouton = nouveau(static_cast<QPushButton*>(nullptr), o);
            bouton->setObjectName(QStringLiteral("Memo_Suite"));
            bouton->setText(QStringLiteral("-->"));
            Memo_Suite[p].add(o, bouton);
        }
        Placer(bouton, 0, haut + 2 * pf::kTwipsPerPixel, 0, Hauteur_Ligne);
        bouton->setVisible(true);
        boite->setMaxLength(sans_limite);
    } else {
        // Only type 10 arrives with a declared size; a length of 0 means no limit.
        boite->setMaxLength(longueur > 0 ? longueur : sans_limite);
    }
}

void fichetyp::Placer_Defilement(int p) {
    const QRect champs = Cadre(cFields[p]);
    const int v = Hauteur_Visible;
    Placer(cScrollBar[p], champs.x() + champs.width(), champs.y(), Largeur_Defilement, v);
    QScrollBar* barre = cScrollBar[p];
    // Setting range and value would otherwise fire cScrollBar_Change in the middle of the layout.
    const QSignalBlocker bloque(barre);
    // Values are positions in the pane, not offsets from 0. With the fields at 4000, 6000 high and
    // 3000 visible, the range is 4000 to 7000. When the fields fit, the maximum is not above the
    // minimum; Qt then keeps the minimum as the only value and the bar is hidden.
    barre->setRange(champs.y(), champs.y() + champs.height() - v);
    barre->setSingleStep(Hauteur_Ligne);
    barre->setPageStep(v);
    barre->setValue(champs.y());
    barre->setVisible(champs.height() > v);
}

void fichetyp::Placer_Libelles(int p) {
    const QFont police = font();
    const int h_texte = Hauteur_Texte(police);
    int colonne = 0;
    int r = 0;
    for (int i = 0; i < Nb_Champs_Fiche; ++i) {
        if (Type_Champ_Volet(i, p) == 0) continue;
        // r advances as in Creer_Champs_Volet, skipping system fields, so caption r belongs to the
        // same field.
        QLabel* libelle = cFieldName[p][r];
        const QString nom = Rs_Selection.fieldDefs()[static_cast<size_t>(i)].name.toUpper();
        libelle->setText(nom);
        libelle->setVisible(true);
        const int largeur = Largeur_Texte(police, nom);
        Placer(libelle, 100, Hauteur_Ligne * r + (Hauteur_Ligne - h_texte) / 2, largeur, h_texte);
        colonne = std::max(colonne, largeur);
        ++r;
    }
    // The captions take at most half the width between the fields' left edge and the scroll bar,
    // so long names cannot squeeze out the boxes.
    const double moitie = (Cadre(cScrollBar[p]).x() - Cadre(cFields[p]).x()) / 2.0;
    if (moitie < colonne) {
        colonne = Arrondi_Pair(moitie);
    }
    // With the fields at 1000, the bar at 9000 and a column of 2000, x is 2200 and w is 5700. The
    // controls then end at 7900 in a container 8000 wide, leaving 100 free.
    const int x = 100 + colonne + 100;
    const int w = Cadre(cScrollBar[p]).x() - (colonne + Cadre(cFields[p]).x() + 300);
    for (int i = 0; i < Nb_Champs_Fiche; ++i) {
        if (Type_Champ_Volet(i, p) != 0) Placer_Champ(x, w, i, p);
    }
}

void fichetyp::Placer_Champ(int x, int w, int champ, int p) {
    const int t = Type_Champ_Volet(champ, p);
    const int o = Types[static_cast<size_t>(champ)][static_cast<size_t>(2 * p + 1)];
    if (t == 1) {
        QCheckBox* c = Check[p][o];
        Placer_Gauche(c, x);
        Placer_Largeur(c, w);
        return;
    }
    QLineEdit* boite = cFieldData[p][Index_Texte(champ, p)];
    if (t == 5) {
        QLabel* monnaie = Label_Monnaie[p][o];
        const QRect c = Cadre(monnaie);
        const int largeur = Largeur_Texte(font(), monnaie->text());
        // The label sits at the right end of the row. Its y must still be the row top set by
        // Creer_Champ, because the centring offset is added to it.
        Placer(monnaie, x + w - largeur, c.y() + (Hauteur_Ligne - Hauteur_Texte(font())) / 2,
               largeur, Hauteur_Texte(font()));
        Placer_Gauche(boite, x);
        // With w 5700 and a label 300 wide, the box gets 5380, a gap of 20 before the label.
        Placer_Largeur(boite, w - largeur - 20);
    } else if (t == 12) {
        QPushButton* bouton = Memo_Suite[p][o];
        Placer_Largeur(bouton, 400);
        Placer_Gauche(bouton, x + w - 400 + pf::kTwipsPerPixel);
        Placer_Gauche(boite, x);
        Placer_Largeur(boite, w - 400);
    } else {
        Placer_Gauche(boite, x);
        Placer_Largeur(boite, w);
    }
}

void fichetyp::Ordre_Tabulation() {
    // The chain runs from the hidden box through pane 0, then pane 1; a memo's button follows its
    // text box, and the scroll bar and mark close each pane.
    std::vector<QWidget*> ordre{zonetampon};
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < Nb_Champs_Fiche; ++i) {
            const int t = Type_Champ_Volet(i, p);
            if (t == 0) continue;
            const int o = Types[static_cast<size_t>(i)][static_cast<size_t>(2 * p + 1)];
            if (t == 1) {
                ordre.push_back(Check[p][o]);
                continue;
            }
            ordre.push_back(cFieldData[p][Index_Texte(i, p)]);
            if (t == 12) ordre.push_back(Memo_Suite[p][o]);
        }
        ordre.push_back(cScrollBar[p]);
        ordre.push_back(marque[p]);
    }
    // setTabOrder links one pair at a time, so the pairs must be set from first to last.
    for (size_t n = 1; n < ordre.size(); ++n) {
        QWidget::setTabOrder(ordre[n - 1], ordre[n]);
    }
    // From -500 and 285 high, the box ends above the pane's top edge: out of sight, yet still able
    // to take focus.
    Placer(zonetampon, 0, -500, 300, 285);
    zonetampon->setMaxLength(1);
}

// ---- Geometry ----

void fichetyp::resizeEvent(QResizeEvent* event) {
    Forme_Vue_Base::resizeEvent(event);
    Form_Resize();
}

void fichetyp::Form_Resize() {
    const int f = pf::pixelsToTwips(width());
    const int g = pf::pixelsToTwips(height());
    if (Fiche_Double) {
        Placer(FicheTypeFond[0], 0, 0, f / 2, g);
        Placer(FicheTypeFond[1], f / 2, 0, f / 2, g);
        FicheTypeFond[1]->setVisible(true);
        Marge_Volet = 100;
        Couleur_Volet = Couleur_FicheTypeDouble;
    } else {
        Placer(FicheTypeFond[0], 0, 0, f, g);
        FicheTypeFond[1]->setVisible(false);
        // In the single view an eighth of the width stays free on each side: 8000 gives margins of
        // 1000 and a picture area of 6000.
        Marge_Volet = Arrondi_Pair(f / 8.0);
        Couleur_Volet = Couleur_FicheTypeSimple;
    }
}

void fichetyp::Placer_Volet(int p) {
    const QRect fond = Cadre(FicheTypeFond[p]);
    const int w = fond.width();
    const int h = fond.height();
    const int m = Marge_Volet;
    for (QWidget* c : {FicheTypeFond[p], statbox[p], statbox2[p], statbox3[p], cFields[p],
                       static_cast<QWidget*>(marque[p])}) {
        Colorer(c, Couleur_Volet);
    }
    for (const int o : Check[p].indexes()) {
        Colorer(Check[p][o], Couleur_Volet);
    }
    Colorer(picbuf[p], Gris_Image);
    picbuf[p]->setBackgroundColor(platform::texteffects::toQColor(Gris_Image));
    Colorer(picFXVec[p], Gris_Image);
    // Both picture boxes start hidden, since no picture has been loaded when the pane is laid out.
    picbuf[p]->setVisible(false);
    picFXVec[p]->setVisible(false);
    Placer(statbox[p], 0, 0, w, Hauteur_Statbox);
    const int haut_image = Hauteur_Statbox;
    const int hauteur_image = h / 2;
    const int largeur_image = w - 2 * m;
    Placer(picbuf[p], m, haut_image, largeur_image, hauteur_image);
    Placer(picFXVec[p], m, haut_image, largeur_image, hauteur_image);
    const int haut2 = haut_image + hauteur_image;
    Placer(statbox2[p], 0, haut2, w, Hauteur_Statbox);
    // The field container can be taller than its visible part; at the bottom of the stack, its
    // extra rows pass under the picture and the bands.
    cFields[p]->lower();
    const int haut_champs = haut2 + Hauteur_Statbox;
    // The height is kept as it stands, because Creer_Champs_Volet sets it from the number of rows.
    Placer(cFields[p], m, haut_champs, largeur_image - Largeur_Defilement,
           Cadre(cFields[p]).height());
    // Only whole rows count. For h = 9000 the fields start at 5250, 3750 remain, and 12 rows take
    // 3600; statbox3 fills the last 150 and covers the rows beyond.
    Lignes_Visibles = (h - haut_champs) / Hauteur_Ligne;
    Hauteur_Visible = Hauteur_Ligne * Lignes_Visibles;
    const int haut3 = haut_champs + Hauteur_Visible;
    Placer(statbox3[p], 0, haut3, w, h - haut3);
}

void fichetyp::Placer_Bandeau(int p) {
    const QRect image = Cadre(picbuf[p]);
    marque[p]->setText(Texte_Langue(QStringLiteral("DEFMOD"), 1));
    // Flush with the picture's right edge, as the number is with its left, so Placer_Volet must
    // have run first.
    Placer(marque[p], image.x() + image.width() - Largeur_Marque, 60, Largeur_Marque, 255);
    Num_Fiche[p]->adjustSize();
    Placer(Num_Fiche[p], image.x(), 60, pf::pixelsToTwips(Num_Fiche[p]->width()),
           pf::pixelsToTwips(Num_Fiche[p]->height()));
}

// ---- Unload ----

void fichetyp::closeEvent(QCloseEvent* event) {
    Form_Unload();
    Forme_Vue_Base::closeEvent(event);
}

void fichetyp::Form_Unload() {
    // The close, the destructor and a failed load can all lead here; the flag lets the first call
    // do the work.
    if (Decharge) {
        return;
    }
    Decharge = true;
    // Another form may have registered itself since; its entry must then stay.
    if (forme_chargee == this) {
        forme_chargee = nullptr;
    }
    for (int p = 0; p < 2; ++p) {
        // Each step has its own Sans_Erreur, so a failure in one does not keep the following ones
        // from running.
        Sans_Erreur([this, p] { picbuf[p]->clear(); });
    }
    Sans_Erreur([this] { pf::destroyDynamicControls(this); });
    Sans_Erreur([] { Rs_Selection.close(); });
    Vue_Chargee[1] = false;
}
