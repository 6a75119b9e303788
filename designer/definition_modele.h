#pragma once

// The layout designer of the card models: one modal window over the whole
// screen that edits one model of the open catalogue (the mixed or the
// predefined screen card, a print list or a print card model).
//
// The caller sets Est_Modele_Liste, Type_Modele, Numero_Modele (the two screen
// cards always edit model 0) and, for a print card model,
// Impression_Amelioree, then shows the window modally; afterwards Type_Modele
// is -1 when the user left without saving. The page is built on the first
// tick of Timer1, once the window is up.

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <vector>

#include "cards/elements.h"
#include "cards/styles_impression.h"
#include "core/entete_modele.h"
#include "designer/entree_designer.h"
#include "platform/forms/controlarray.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/controls.h"

class DefinitionModele : public QDialog {
  public:
    using StyledLabel = platform::texteffects::StyledLabel;
    using RotatedText = platform::texteffects::RotatedText;
    using PictureBox = platform::imaging::PictureBox;

    explicit DefinitionModele(QWidget* parent = nullptr);
    ~DefinitionModele() override;

    // ---- Events ----
    void Form_Load();
    // Sets `annuler` to keep the window open.
    void Form_QueryUnload(bool& annuler);
    void Form_Unload();
    void Timer1_Timer();
    void HScroll1_Change(int valeur);
    void VScroll1_Change(int valeur);

    // ---- Menu commands ----
    // The plain check-mark items (MSH_NPAGE … MO_TEXTE) invert their mark
    // themselves and do nothing else.
    void MO_IMAGETTE_Click();
    void MO_SEP_Click();
    void MML_OPTION_Click(int index);
    void MMC_OPTION_Click(int index);
    void MM_NOM_Click();
    void MSH_LIBELLE_Click();
    void MSB_LIBELLE_Click();
    void MB_CARACTERES_Click();
    void MS_BITPAP_Click();
    void Choisir_Bitmap();
    void MM_INIT_Click();
    void MM_QUITTER_Click();
    void M_CHAMPS_Click();

    // ---- Double-clicks on the zones and pictures ----
    void zsaisie_DblClick();
    void rzsaisie_DblClick();
    void zsaisie1_DblClick();
    void rzsaisie1_DblClick();
    void GearBitmap_dblClick();
    void GearBitmap1_dblClick();

    // ---- The page ----
    void Dimensionner_Page();
    void Creer_Controles_Champs();
    void Creer_Poignees();
    void Masquer_Poignees();
    void Titre_Designer();
    void Etat_Menus_Image();

    // ---- Placing the items ----
    void Appliquer_Police_Modele();
    void Ajuster_Disposition();
    void Placer_Elements() { Ajuster_Disposition(); }
    // Keeps item i inside the page, stores its geometry and moves its control
    // and its title; `arrondi` -1 snaps to 100 twips.
    void Placer_Element(int i, int arrondi);
    // The position in Controles of the control that carries the caption of
    // item i in its tag; -1 when none does.
    int Index_Controle(int i) const;
    // The item whose caption a control carries in its tag; -1 when none.
    int Index_Element(const QWidget* controle) const;
    // Copies a control's geometry into its item.
    void Relever_Position(QWidget* controle);
    void Appliquer_Styles_Modele();

    // ---- The mouse on the page ----
    // Buttons as the press handlers receive them.
    static constexpr int Bouton_Gauche = 1;
    static constexpr int Bouton_Droit = 2;
    static constexpr int Bouton_Milieu = 4;
    // A press on a placed control or on the page, at a point in twips in
    // that control's coordinates (the MouseDown family).
    void Appui(QWidget* controle, int bouton, double x, double y);
    void DefinitionFond_Click();
    void Marque_Click();
    void Champ_Logique_Click(int index);
    void Selectionner_Controle(QWidget* controle, double x, double y);
    // A drop of `source` onto `cible` (a placed control or the page) at a
    // point in twips in the target's coordinates.
    void Deposer_Controle(QWidget* cible, QWidget* source, double x, double y);
    void Deplacer_Element(int source, int cible);
    void place_poignee(QWidget* controle, bool blanc);
    void poignee_MouseDown(int index);
    void Redimensionner_Poignee(QWidget* source, double x, double y);
    void Fin_Redimensionnement();
    // The right-button procedure on the selected control; when its test
    // fails the field chooser opens only with `choisir_si_refus`.
    void Clic_Droit(bool choisir_si_refus);
    // The drag under way: its source, nullptr when none.
    QWidget* Source_Glisse() const { return Source_Glisse_; }
    void Annuler_Glisser();
    // The placed control or the page under a point of the screen, with the
    // point in its coordinates in twips; nullptr where nothing takes a drop.
    QWidget* Cible_Sous(const QPoint& global, QPointF& twips) const;

    // ---- Saving ----
    // Writes the model (and the print styles of a styled print model) in one
    // transaction; false, with the error box shown, when nothing was stored.
    bool Enregistrer_Modele();
    void Choisir_Champs();

    // The control at a position of Controles (nullptr outside).
    QWidget* Controle(int index) const;
    // The control of item k by the item-to-control rule (nullptr when none).
    QWidget* Controle_Regle(int k) const;
    bool Est_Modele_Impression() const { return Entete.Est_Impression != 0; }
    bool Est_Liste() const { return Est_Modele_Liste != 0; }
    bool Est_Impression_Stylee() const;
    int Couleur_Page() const { return Couleur_Page_; }
    double Facteur_HScroll() const { return Facteur_H; }
    double Facteur_VScroll() const { return Facteur_V; }

    // ---- State ----
    Entete_Modele Entete;
    std::vector<Element_Modele> Elements;
    int Numero_Edite = 0;  // the model number being edited
    int Hauteur_Ligne = 0;
    int Taille_Poignee = 0;
    int Largeur_Client = 0;
    int Hauteur_Client = 0;
    int Marge_X = 0;
    int Marge_Y = 0;
    int Poignee_Active = -1;
    int Decalage_X = 0;
    int Decalage_Y = 0;
    int Prise_X = 0;
    int Prise_Y = 0;
    int Nb_Bandes = 0;
    bool Premier_Affichage = true;
    QPointer<QWidget> Controle_Courant;

    // ---- Controls ----
    QMenuBar* Barre_Menus = nullptr;
    QMenu* M_MODELE = nullptr;
    QAction* MM_NOM = nullptr;
    QMenu* MM_LIGNE = nullptr;
    platform::forms::ControlArray<QAction> MML_OPTION;
    QMenu* MM_COLONNE = nullptr;
    platform::forms::ControlArray<QAction> MMC_OPTION;
    QAction* MM_S0 = nullptr;
    QAction* MM_INIT = nullptr;
    QAction* MM_S1 = nullptr;
    QAction* MM_QUITTER = nullptr;
    QAction* M_CHAMPS = nullptr;
    QMenu* M_SECTIONS = nullptr;
    QMenu* MS_HAUT = nullptr;
    QAction* MSH_LIBELLE = nullptr;
    QAction* MSH_NPAGE = nullptr;
    QMenu* MS_BAS = nullptr;
    QAction* MSB_LIBELLE = nullptr;
    QAction* MSB_NPAGE = nullptr;
    QAction* MS_BITPAP = nullptr;
    QMenu* M_BORDURE = nullptr;
    QAction* MB_CADRE = nullptr;
    QAction* MB_VERTIC = nullptr;
    QAction* MB_HORIZ = nullptr;
    QAction* MB_TITRE = nullptr;
    QAction* MB_CCHAMPS = nullptr;
    QAction* MB_S0 = nullptr;
    QAction* MB_CARACTERES = nullptr;
    QMenu* M_OPTIONS = nullptr;
    QAction* MO_SAUT = nullptr;
    QAction* MO_IMAGETTE = nullptr;
    QAction* MO_SEP = nullptr;
    QAction* MO_RATIO = nullptr;
    QAction* MO_NOM = nullptr;
    QAction* MO_TEXTE = nullptr;

    QWidget* Zone_Client = nullptr;  // below the menu bar
    QWidget* definitioncadre = nullptr;
    QWidget* DefinitionFond = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QTimer* Timer1 = nullptr;

    platform::forms::ControlArray<StyledLabel> Text1;
    platform::forms::ControlArray<RotatedText> Rtext1;
    platform::forms::ControlArray<StyledLabel> Titre;
    platform::forms::ControlArray<QCheckBox> Champ_Logique;
    QCheckBox* Marque = nullptr;
    StyledLabel* zsaisie = nullptr;
    StyledLabel* zsaisie1 = nullptr;
    StyledLabel* zdate = nullptr;
    RotatedText* rzsaisie = nullptr;
    RotatedText* rzsaisie1 = nullptr;
    RotatedText* rzdate = nullptr;
    PictureBox* GearBitmap = nullptr;
    PictureBox* GearBitmap1 = nullptr;
    platform::forms::ControlArray<QWidget> poignee;
    platform::forms::ControlArray<QFrame> ligne;

    // The window's control collection in the order of creation: the controls
    // placed at design time, then those created at run time.
    std::vector<QPointer<QWidget>> Controles;

  protected:
    void closeEvent(QCloseEvent* evenement) override;
    void reject() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

  private:
    void Construire_Menus();
    void Textes_Menus();
    void Visibilite_Menus();
    void Coches_Menus();
    void Ajouter_Controle(QWidget* controle);
    template <class T>
    T* Creer_Sur_Page(const char* nom);
    void Decharger_Controles_Dynamiques();
    void Placer_Titre(int k, const QRect& item);
    void Dessiner_Zone(Zone_Impression& zone, StyledLabel* label, RotatedText* twin,
                       const QString& legende);
    void Dessiner_Bitmap(Zone_Impression& zone, PictureBox* bitmap);
    void Choisir_Fichier_Bitmap(Zone_Impression& zone, PictureBox* bitmap);
    // The text of a free text zone typed in the editor, from and into the
    // control double-clicked.
    void Editer_Zone(Zone_Impression& zone, platform::texteffects::TextControl* controle);
    // The double-click of a control of the page, by the control.
    void Double_Clic(QWidget* controle);
    void Ecouter(QWidget* controle);
    QWidget* Controle_Souris(QObject* objet) const;
    Zone_Impression* Zone_De(const QWidget* controle) const;
    bool Est_Controle_Champ(const QWidget* controle) const;
    void Debut_Glisser(QWidget* source);
    void Fin_Glisser(const QPoint& global);

    int Couleur_Page_ = 0xFFFFFF;
    double Facteur_H = 0;
    double Facteur_V = 0;
    bool Ferme_ = false;
    QWidget* Source_Glisse_ = nullptr;
    QWidget* Contour_ = nullptr;  // the outline that follows the pointer
    QPoint Appui_Global_;         // where the drag's press was, on the screen
    bool Appui_Page_ = false;     // a left press on the empty page
    // The print styles as read at load, put back when the user leaves without
    // saving so that a later print carries no discarded edit.
    Styles_Impression Styles_Lus;
};

// Rounds a value to a whole number (halves to even), down to a multiple of
// 100 toward zero, and raises it to `minimum` when below.
void Arrondir_Centaine(float& valeur, float minimum);

// The geometry of a control on the page in twips: the exact twips it was
// placed at while its pixels have not moved since, else its pixels.
QRect Geometrie_Twips(const QWidget* controle);
// Places a control at a rectangle in twips and remembers the exact twips.
void Deplacer_Twips(QWidget* controle, int gauche, int haut, int largeur, int hauteur);
