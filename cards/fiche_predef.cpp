/*
 * Builds the model-based card form, with or without its thumbnail strip, and fills it from the
 * current set. The constructor makes the fixed controls; Form_Load then opens the set, reads the
 * column kinds and the layout, places one control per item and shows the card. Placing and filling
 * both find a field's control through Table_Types and Compter_Champs_Type, so the two must use the
 * same indexes. Niveau_Fiche_Courante decides whether fields are enabled and readable. Form_Unload
 * releases the sets and the controls created on demand, and may be reached more than once.
 */
#include "cards/fiche_predef.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <cfenv>
#include <cmath>

#include "baskets/glisser.h"
#include "cards/cadre.h"
#include "cards/ensemble_fiches.h"
#include "cards/fiche_courante.h"
#include "cards/types.h"
#include "cards/vues_fiches.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/poste.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/afficher_image_fiche.h"
#include "documents/liste_documents.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/maxlength.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "platform/texteffects/style.h"
#include "search/recherche.h"
#include "views/fichemos.h"
#include "views/paniers_vue.h"

namespace db = platform::db;
namespace pf = platform::forms;
namespace pi = platform::imaging;

namespace {

// Becomes null by itself when the form is destroyed; Form_Unload clears it earlier, as soon as the
// form stops being usable.
QPointer<FichePredefinie> forme_chargee;

constexpr int Gris_Fond = 14737632;

int Couleur_Fiche() { return Fiche_Mixte ? Couleur_FicheMixte : Couleur_FichePredef; }

// Passes the presses on the strip's background to the form.
class Filtre_Bande : public QObject {
  public:
    // The form is the Qt parent and so deletes the filter; forme_ is only a borrowed pointer back
    // to it.
    explicit Filtre_Bande(FichePredefinie* forme) : QObject(forme), forme_(forme) {}
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        // The type first: events still come while the form is being destroyed.
        if (evenement->type() == QEvent::MouseButtonPress && objet == forme_->ImagetteCadre) {
            const auto* souris = static_cast<QMouseEvent*>(evenement);
            forme_->ImagetteCadre_MouseDown(souris->button(), souris->modifiers());
        }
        // The press is only observed: false lets the widget handle it as usual.
        return false;
    }

  private:
    FichePredefinie* forme_;
};

QFont Police(const char* famille, double points) {
    QFont f(QString::fromLatin1(famille));
    f.setPointSizeF(points);
    return f;
}

}  // namespace

FichePredefinie* Forme_Fiche_Predef() { return forme_chargee.data(); }

// Only builds and connects controls. Nothing here reads the catalogue, so the form shows no card
// until Form_Load has run.
FichePredefinie::FichePredefinie() : Forme_Vue_Base(2, true) {
    setObjectName(QStringLiteral("FichePredefinie"));
    forme_chargee = this;
    setFont(Police("Arial", 9));
    Colorer(this, Gris_Fond);
    ImagetteCadre = new QWidget(this);
    Colorer(ImagetteCadre, 0xC0C0C0);
    ImagetteCadre->setVisible(false);
    ImagetteCadre->installEventFilter(new Filtre_Bande(this));
    Timer1.setSingleShot(true);
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    PicbufFXVec = new pi::VectorBox(this);
    picbuf1 = new pi::PictureBox(this);
    picbuf1->setObjectName(QStringLiteral("picbuf1"));
    text = new QLabel(this);
    text->setAlignment(Qt::AlignCenter);
    QFont gras = font();
    gras.setBold(true);
    gras.setItalic(true);
    text->setFont(gras);
    text->setVisible(false);
    Marque = new QCheckBox(this);
    Marque->setObjectName(QStringLiteral("Marque"));
    Marque->setLayoutDirection(Qt::RightToLeft);
    Marque->setFont(Police("MS Sans Serif", 7.8));
    Textlink = new QPlainTextEdit(this);
    Textlink->setFont(Police("MS Sans Serif", 7.8));
    Colorer(Textlink, 0xC0C0C0);
    Textlink->setVisible(false);
    zonetampon = new QLineEdit(this);
    QPalette blanc = zonetampon->palette();
    blanc.setColor(QPalette::Base, Qt::white);
    blanc.setColor(QPalette::Text, Qt::white);
    zonetampon->setPalette(blanc);
    Num_Fiche = new QLabel(this);
    Num_Fiche->setFont(Police("MS Sans Serif", 7.8));
    // Element 0 of each array as designed, hidden until a field uses it.
    auto* logique = new QCheckBox(this);
    // Check boxes created later in Placer_Champ_Predef copy their font and palette from this one,
    // as name labels copy the font of NomChamp 0. Both must therefore exist before any field is
    // placed.
    logique->setFont(Police("MS Sans Serif", 7.8));
    logique->setVisible(false);
    Champ_Logique.add(0, logique);
    auto* boite = new QPlainTextEdit(this);
    boite->setVisible(false);
    text1.add(0, boite);
    auto* nom = new QLabel(this);
    nom->setFont(Police("Arial", 7.8));
    nom->setVisible(false);
    NomChamp.add(0, nom);
    auto* monnaie = new QLabel(this);
    monnaie->setVisible(false);
    Label_Monnaie.add(0, monnaie);
    Cal = new QPushButton(this);
    Cal->setObjectName(QStringLiteral("Cal"));
    Cal->setToolTip(QStringLiteral("Calendrier"));
    Cal->setText(QStringLiteral("..."));
    // A click on this button leaves the focus in the field being edited. Taking it would make the
    // field lose the focus, which is when a changed value is written.
    Cal->setFocusPolicy(Qt::NoFocus);
    Cal->resize(pf::twipsToPixels(240), pf::twipsToPixels(240));
    Cal->setVisible(false);
    Bouton = new QPushButton(this);
    Bouton->setObjectName(QStringLiteral("Bouton"));
    Bouton->setText(QStringLiteral("\u25BE"));
    Bouton->setFocusPolicy(Qt::NoFocus);
    Bouton->resize(pf::twipsToPixels(216), pf::twipsToPixels(216));
    Bouton->setVisible(false);
    Listelien = new QListWidget(this);
    Listelien->setObjectName(QStringLiteral("Listelien"));
    // Sorted by text: the row of an entry is not its order of insertion.
    Listelien->setSortingEnabled(true);
    Listelien->setFont(Police("Arial", 7.8));
    QPalette bulle = Listelien->palette();
    bulle.setColor(QPalette::Base, bulle.color(QPalette::ToolTipBase));
    Listelien->setPalette(bulle);
    Listelien->resize(pf::twipsToPixels(2400), pf::twipsToPixels(1200));
    Listelien->setVisible(false);
    Listelien->setEnabled(false);
    Creer_Cellule_Bande(0);
    Creer_Palette();
    connect(picbuf1, &pi::PictureBox::clicked, this,
            [this](Qt::MouseButton bouton, QPoint) { picbuf1_MouseDown(bouton); });
    connect(picbuf1, &pi::PictureBox::doubleClicked, this, [this] { picbuf1_DblClick(); });
    connect(PicbufFXVec, &pi::VectorBox::doubleClicked, this, [this] { PicbufFXVec_DblClick(); });
    PicbufFXVec->installEventFilter(this);
    Connecter_Saisie();
}

// Covers a form destroyed without a close event; after a normal close the call returns at once.
FichePredefinie::~FichePredefinie() { Form_Unload(); }

void FichePredefinie::Form_Load() {
    // The steps depend on one another, so a failure in one gives up the whole form: it is unloaded
    // and the opening abandoned below.
    const bool charge = Etapes_Chargement([this] {
        Table_Types.clear();
        Champ_Courant = -1;
        Index_Image_Cible = -1;
        // Modes above 2 are baskets in Requete_Selection_Fiches. The form does not open on a
        // basket left current but goes back to mode 0.
        if (Mode_Selection > 2) Mode_Selection = 0;
        Sablier_On(this);
        Nb_Colonnes = 2;
        Nb_Lignes = Lignes_Bande(NombreImagettes);
        if (Fenetre_Principale* o = Principale();
            o != nullptr && o->Menu(Menu_Principal::MF_fenetre) != nullptr) {
            o->Menu(Menu_Principal::MF_fenetre)->menuAction()->setVisible(Fiche_Mixte);
        }
        Textes_Palette();
        // Set before the window is enlarged and filled; ImagetteCadre_MouseDown ignores presses
        // while it is true.
        En_Chargement = true;
        Agrandir_Fenetre(this);
        Form_Resize();
        Marque->setText(Texte_Langue(QStringLiteral("DEFMOD"), 1));
        for (QWidget* c :
             {static_cast<QWidget*>(Champ_Logique[0]), static_cast<QWidget*>(NomChamp[0]),
              static_cast<QWidget*>(Marque), static_cast<QWidget*>(this)}) {
            Colorer(c, Couleur_Fiche());
        }
        ImagetteCadre->setVisible(false);
        if (Fiche_Mixte) {
            // Rows times the two columns: 4 rows make a page of 8 cards.
            Nb_Imagettes_Page = Nb_Colonnes * Nb_Lignes;
            Placer_Bande();
        }
        // Must come before the protection level is read, and the level before the fields are
        // placed, because Placer_Champ_Predef disables them at level 3.
        Ouvrir_Selection_Predef();
        if (Fiche_Mixte) {
            // Opening the set has closed Rs_Predefinie, so the level is read from it only after
            // the page has been started here. The plain card reads its level from Rs_Selection
            // instead.
            Debut_Page_Imagettes();
            Niveau_Fiche_Courante = Rs_Predefinie.field(QStringLiteral("stock$Protection")).toInt();
        } else {
            Positionner_Fiche_Courante();
            Niveau_Fiche_Courante = Rs_Selection.field(QStringLiteral("stock$Protection")).toInt();
        }
        Volet_Actif = -1;
        // These four calls keep their order: the column kinds give the items, the zone height
        // places those without a width, and the controls are put where the resulting items say.
        Creer_Table_Types();
        Zone_Disponible(Fiche_Mixte ? 0 : 1, Largeur_Zone, Hauteur_Zone);
        Lire_Elements_Modele(Fiche_Mixte ? Modele_Mixte : Modele_Predefini, Elements, 0);
        Placer_Champs_Predef();
        Colorer(picbuf1, Gris_Fond);
        picbuf1->setBackgroundColor(platform::texteffects::toQColor(Gris_Fond));
        Colorer(PicbufFXVec, Gris_Fond);
        if (Fiche_Mixte) {
            Remplir_Bande_Imagettes();
        } else {
            // Cards are counted from 1; 0 means none has been chosen yet.
            if (Fiche_Courante == 0) Fiche_Courante = 1;
            Afficher_Fiche_Predef(this);
        }
        // The focus rests on the key sink, so opening the form puts no field into editing.
        zonetampon->setFocus();
        if (Fiche_Mixte) {
            Ouvrir_Paniers_Vue(Timer1);
        } else if (Fenetre_Principale* o = Principale()) {
            o->Item(Item_Principal::MF_paniers)->setChecked(false);
        }
    });
    // Outside the guarded steps, so that it is cleared after a failed loading too.
    En_Chargement = false;
    if (!charge) {
        Form_Unload();
        Abandonner();
    }
}

void FichePredefinie::Placer_Champs_Predef() {
    const db::TableDef table = Base_Courante.tableFields(Catalogue_Courant);
    const int n = static_cast<int>(table.fields.size());
    int t = 0;
    // Two counters run side by side: c over the columns and t over Elements, which has no entry
    // for system columns. If columns 0 and 1 are system ones, column 2 uses item 0. The bound n +
    // 3 takes in the picture, the mark and the number after the table's fields.
    for (int c = 0; c < n + 3 && c < static_cast<int>(Table_Types.size()); ++c) {
        if (Table_Types[static_cast<size_t>(c)][0] == Type_Systeme) continue;
        // Only text fields have a length to enforce; the others pass 0. Pseudo items lie past the
        // table's fields, hence the test on c before the field is read.
        const bool texte =
            c < n && table.fields[static_cast<size_t>(c)].type == db::FieldType::Text;
        Placer_Champ_Predef(c, t, texte ? table.fields[static_cast<size_t>(c)].size : 0);
        ++t;
    }
    // Tab order: the key sink first, then the items in placing order.
    std::vector<QWidget*> ordre{zonetampon};
    // Check boxes are found by their own number in Table_Types and text boxes by k, which rises
    // only for the other kinds. It has to follow the text1 index used by Placer_Champ_Predef, or
    // the tab order would jump between fields.
    for (int c = 0, k = 0; c < n; ++c) {
        const int genre = Table_Types[static_cast<size_t>(c)][0];
        if (genre == Type_Systeme) continue;
        ordre.push_back(genre == 1 ? static_cast<QWidget*>(
                                         Champ_Logique[Table_Types[static_cast<size_t>(c)][1]])
                                   : text1[k]);
        if (genre != 1) ++k;
    }
    for (size_t i = 1; i < ordre.size(); ++i) {
        // A field without a control leaves its pair out instead of passing a null widget to Qt.
        if (ordre[i - 1] != nullptr && ordre[i] != nullptr)
            QWidget::setTabOrder(ordre[i - 1], ordre[i]);
    }
    // From -500 with a height of 285 the box ends at -215, above the visible area. It is moved out
    // rather than hidden because a hidden widget cannot take the focus.
    Placer(zonetampon, 0, -500, 300, 285);
    zonetampon->setMaxLength(1);
}

void FichePredefinie::Placer_Champ_Predef(int colonne, int element, int longueur_max) {
    // An item missing from the layout leaves its column without a control; Remplir_Champs_Predef
    // copes with that by testing for null.
    if (element >= static_cast<int>(Elements.size())) return;
    const Element_Modele& e = Elements[static_cast<size_t>(element)];
    const bool visible = e.Visible != 0;
    // Level 3 closes the card to input: its fields are placed but disabled.
    const bool actif = Niveau_Fiche_Courante != 3;
    const int genre = Table_Types[static_cast<size_t>(colonne)][0];
    // The number of the column within its own kind, used as the index of its check box or currency
    // label.
    const int o = Table_Types[static_cast<size_t>(colonne)][1];
    const QFontMetrics mesure(font());
    switch (genre) {
        case 1: {
            QCheckBox* c = Champ_Logique[o];
            // Created at the first placing and reused afterwards, so the event filter is installed
            // once. Number 0 comes from the constructor.
            if (c == nullptr) {
                c = new QCheckBox(this);
                c->setFont(Champ_Logique[0]->font());
                c->setPalette(Champ_Logique[0]->palette());
                c->setAutoFillBackground(true);
                c->installEventFilter(this);
                Champ_Logique.add(o, c);
            }
            Placer(c, e.Gauche, e.Haut, e.Largeur, e.Hauteur);
            c->setVisible(visible);
            c->setEnabled(actif);
            c->setText(e.Libelle);
            c->raise();
            return;
        }
        case Type_Numero:
            Placer(Num_Fiche, e.Gauche, e.Haut, e.Largeur, e.Hauteur);
            Num_Fiche->setVisible(visible);
            Num_Fiche->raise();
            return;
        case Type_Marque:
            Placer(Marque, e.Gauche, e.Haut, e.Largeur, e.Hauteur);
            Marque->setVisible(visible);
            Marque->setEnabled(actif);
            Marque->raise();
            return;
        case Type_Image: {
            // The two viewers share one rectangle, so the picture area stays the same whichever of
            // them shows the document.
            for (QWidget* c :
                 {static_cast<QWidget*>(picbuf1), static_cast<QWidget*>(PicbufFXVec)}) {
                Placer(c, e.Gauche, e.Haut, e.Largeur, e.Hauteur);
                c->setVisible(visible);
            }
            Zone_Image_Visible = visible;
            const int lignes = Extra_L;
            if (visible && lignes != 0) {
                Textlink->setVisible(true);
                Textlink->setEnabled(true);
                // With 2 extra lines the text takes 3 * 195 + 120 = 705. A picture item 3000 high
                // passes the test against 3 * 240 + 300 = 1020, so the image keeps 2295 and the
                // text fills the rest exactly. At 1020 or less the image is held at 300.
                const int hauteur_texte = (lignes + 1) * 195 + 120;
                const int hauteur_image =
                    e.Hauteur > (lignes + 1) * 240 + 300 ? e.Hauteur - hauteur_texte : 300;
                Placer_Hauteur(picbuf1, hauteur_image);
                Placer_Hauteur(PicbufFXVec, hauteur_image);
                Placer(Textlink, e.Gauche, e.Haut + hauteur_image, e.Largeur, hauteur_texte);
            } else {
                Textlink->setVisible(false);
            }
            // Both viewers go to the back, so that a field laid over the picture stays visible and
            // can be clicked.
            picbuf1->lower();
            PicbufFXVec->lower();
            return;
        }
        default:
            break;
    }
    // The remaining kinds share the text1 array. The box and its name label use the same index,
    // and Remplir_Champs_Predef computes it with the same call.
    const int x = Compter_Champs_Type(1, colonne, 0);
    QPlainTextEdit* boite = text1[x];
    QLabel* nom = NomChamp[x];
    if (boite == nullptr) {
        // Controls made by createDynamic are the ones Form_Unload removes with
        // destroyDynamicControls.
        boite = pf::createDynamic<QPlainTextEdit>(this);
        text1.add(x, boite);
        // Connected only on creation: placing the same box again must not attach its handlers
        // twice.
        Connecter_Texte(x, boite);
    }
    if (nom == nullptr) {
        nom = pf::createDynamic<QLabel>(this);
        nom->setFont(NomChamp[0]->font());
        NomChamp.add(x, nom);
    }
    QPalette blanc = boite->palette();
    blanc.setColor(QPalette::Base, Qt::white);
    blanc.setColor(QPalette::Text, Qt::black);
    boite->setPalette(blanc);
    // The margins of a text box: a line of its font fits a box one line high.
    boite->document()->setDocumentMargin(1);
    boite->setVisible(visible);
    boite->setEnabled(actif);
    Placer(boite, e.Gauche, e.Haut, e.Largeur, e.Hauteur);
    boite->raise();
    pf::setMaxLength(boite, longueur_max);
    nom->setText(e.Libelle);
    const int largeur_nom = pf::pixelsToTwips(mesure.horizontalAdvance(e.Libelle));
    const int hauteur_nom = pf::pixelsToTwips(mesure.height());
    // The name stands right above its box, with its lower edge one pixel inside it, and is as wide
    // as its text in the form's font.
    Placer(nom, e.Gauche, e.Haut - hauteur_nom + pf::kTwipsPerPixel, largeur_nom, hauteur_nom);
    Colorer(nom, Couleur_Fiche());
    nom->setVisible(visible);
    nom->raise();
    // Only kind 5 carries the currency text, the same kind that Texte_Champ_Predef writes as a
    // formatted number.
    if (genre == 5) {
        QLabel* monnaie = Label_Monnaie[o];
        if (monnaie == nullptr) {
            monnaie = pf::createDynamic<QLabel>(this);
            Label_Monnaie.add(o, monnaie);
        }
        monnaie->setText(Monnaie);
        const int h = pf::pixelsToTwips(mesure.height());
        // Set 20 twips right of the box and centred on its height: in a box of 310 a label of 210
        // starts 50 below the top.
        Placer(monnaie, e.Gauche + e.Largeur + 20, e.Haut + (e.Hauteur - h) / 2,
               pf::pixelsToTwips(mesure.horizontalAdvance(Monnaie)), h);
        monnaie->setVisible(visible);
        monnaie->setEnabled(actif);
        monnaie->raise();
    }
}

void FichePredefinie::resizeEvent(QResizeEvent* event) {
    Forme_Vue_Base::resizeEvent(event);
    Form_Resize();
}

void FichePredefinie::Form_Resize() {
    if (Fiche_Mixte) {
        const int largeur = pf::pixelsToTwips(width());
        // The strip keeps 120 twips free on its right: in a form 12000 wide it runs from 8880 to
        // 11880.
        Placer(ImagetteCadre, largeur - 3000 - 120, 0, 3000,
               std::max(0, pf::pixelsToTwips(height())));
    }
    Placer_Palette();
    Sans_Erreur([this] { Sablier_Off(this); });
}

void FichePredefinie::closeEvent(QCloseEvent* event) {
    // The menu and the basket window are dealt with first, while the form is still whole; the sets
    // and controls are released after that.
    Form_QueryUnload();
    Form_Unload();
    Forme_Vue_Base::closeEvent(event);
}

void FichePredefinie::Form_QueryUnload() {
    // Form_Load shows this menu for the mixed card only; hiding it here serves both cards.
    if (Fenetre_Principale* o = Principale();
        o != nullptr && o->Menu(Menu_Principal::MF_fenetre) != nullptr) {
        o->Menu(Menu_Principal::MF_fenetre)->menuAction()->setVisible(false);
    }
    // Only the mixed card offers the basket window: the plain one leaves
    // its recorded state alone.
    if (Fiche_Mixte) Sans_Erreur([] { Fermer_Paniers_Vue(); });
}

void FichePredefinie::Timer1_Timer() { Montrer_Paniers_Vue(Timer1); }

void FichePredefinie::ImagetteCadre_MouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers etat) {
    // A plain click is no drag: it takes the left button together with Shift, Ctrl or Alt.
    if (En_Chargement || bouton != Qt::LeftButton ||
        !(etat & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        return;
    }
    Commencer_Glisser(ImagetteCadre, QStringLiteral("ImagetteCadre"), false);
}

void FichePredefinie::Form_Unload() {
    // Reached from the close event, from a failed loading and from the destructor; only the first
    // call does the work.
    if (Decharge) return;
    Decharge = true;
    // Another form may have been created since and be the recorded one; its pointer must stay.
    if (forme_chargee == this) forme_chargee = nullptr;
    // Each release is guarded separately, so that one failing, for instance on a set that never
    // opened, does not keep the others from running.
    Sans_Erreur([] { Rs_Predefinie.close(); });
    Sans_Erreur([] { Rs_Selection.close(); });
    Volet_Actif = 0;
    for (int i : AccuImg.indexes()) {
        Sans_Erreur([this, i] { AccuImg[i]->clear(); });
        // Cell 0 belongs to the constructor's controls and only loses its picture; the further
        // cells are removed with their frames.
        if (i > 0) {
            AccuImg.remove(i);
            AccuCadre.remove(i);
        }
    }
    Sans_Erreur([this] { picbuf1->clear(); });
    Sans_Erreur([this] { pf::destroyDynamicControls(this); });
    // Entry 2 is this form's view number, the one its constructor passes to the base class.
    Vue_Chargee[2] = false;
}

// ---- Showing a card ----

void Afficher_Fiche_Predef(QWidget* forme) {
    // A guarded pointer, because refreshing the view in the error branch may destroy the form; it
    // is tested again before the hourglass is taken off.
    QPointer<FichePredefinie> f = dynamic_cast<FichePredefinie*>(forme);
    if (f == nullptr) return;
    try {
        const qint64 reference = Rs_Selection.field(QStringLiteral("stock$Refunique")).toLong();
        // The level is read again only when another card comes up. A level lowered by an accepted
        // deactivation code thus holds while the same card is redrawn.
        if (reference != f->Reference_Affichee) {
            Niveau_Fiche_Courante = Rs_Selection.field(QStringLiteral("stock$Protection")).toInt();
            f->Reference_Affichee = reference;
        }
        Sablier_On(f);
        Colorer(f, Couleur_Fiche());
        const int champs = Rs_Selection.fieldCount();
        // Column i of the set is matched with entry i of Table_Types, so the query must return the
        // columns in the table's order.
        for (int i = 0; i < champs && i < static_cast<int>(Table_Types.size()); ++i) {
            if (Table_Types[static_cast<size_t>(i)][0] != Type_Systeme) Remplir_Champs_Predef(f, i);
        }
        const bool actif = Niveau_Fiche_Courante != 3;
        f->Textlink->setEnabled(actif);
        f->Marque->setEnabled(actif);
        // At level 3 the mark shows unticked whatever is stored, so the box gives nothing away.
        f->Marque->setChecked(actif && Rs_Selection.field(QStringLiteral("stock$mark")).toBool());
        Lire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents, Document_Courant);
        Afficher_Image_Fiche();
        f->palette32->raise();
        f->ImagetteCadre->raise();
        f->Num_Fiche->setText(
            Texte_Langue_Param(QStringLiteral("FICHEPRE"), 1, QString::number(Fiche_Courante)));
        // Cleared after the filling, so that values put in by the program are not taken for typing
        // and written back.
        Saisie_Modifiee = false;
        f->Texte_Modifie = false;
        // Reached only when the whole card was shown; an error before this leaves the target as it
        // was.
        Fiche_Cible = Fiche_Courante;
    } catch (const platform::Error& e) {
        // A card deleted meanwhile makes the view query its set again; any other error leaves the
        // card as filled so far.
        if (e.number() == db::kRecordDeleted) {
            Rafraichir_Vue();
        }
    }
    if (f) Sans_Erreur([&f] { Sablier_Off(f); });
}

QString Texte_Champ_Predef(const db::Value& valeur, int type) {
    if (valeur.isNull()) return {};
    switch (type) {
        case 5:
            return Format_Nombre(valeur);
        default:
            return Texte_Non_Nul(valeur);
    }
}

void Remplir_Champs_Predef(QWidget* forme, int colonne) {
    auto* f = dynamic_cast<FichePredefinie*>(forme);
    if (f == nullptr) return;
    try {
        // Held until every way out, early returns and errors included, so the changes below are
        // not handled as user input.
        Remplissage_Fiche remplissage;
        // The index of the text box; n on the next line is the number within the kind, which
        // serves the check boxes.
        const int k = Compter_Champs_Type(1, colonne, 0);
        const int n = Table_Types[static_cast<size_t>(colonne)][1];
        const int type = Table_Types[static_cast<size_t>(colonne)][0];
        const bool masque = Niveau_Fiche_Courante == 3;
        const db::Value valeur = Rs_Selection.field(colonne);
        if (type == 1) {
            QCheckBox* c = f->Champ_Logique[n];
            if (c == nullptr) return;
            c->setChecked(!masque && valeur.toBool());
            c->setEnabled(!masque);
            return;
        }
        QPlainTextEdit* boite = f->text1[k];
        if (boite == nullptr) return;
        boite->setEnabled(!masque);
        // A memo is shown whole, so that editing never cuts it.
        QString s = Texte_Champ_Predef(valeur, type);
        if (masque) {
            // The mask follows the length of the stored value, not of its formatted text: 5
            // characters give "#####". A value of one character shows nothing, like an empty one.
            const int longueur = static_cast<int>(Texte_Non_Nul(valeur).size());
            s = longueur >= 2 ? QString(longueur, QLatin1Char('#')) : QString();
        } else if (type == 10 || type == 12) {
            s = Texte_Imprimable(s);
        }
        boite->setPlainText(s);
        // A box one line high whose line does not fit whole would scroll to
        // keep the cursor's line in view: the text shows from its start.
        boite->moveCursor(QTextCursor::Start);
        boite->verticalScrollBar()->setValue(0);
    } catch (const platform::Error& e) {
        // A deletion concerns the whole card and goes up to Afficher_Fiche_Predef; any other error
        // costs this field alone, and the next ones are still filled.
        if (e.number() == db::kRecordDeleted) throw;
    }
}
