#pragma once

// The image window: one document of the current card at a time, filling the
// screen. A picture is shown by the imaging control, a vector drawing by the
// vector control inside PictVecteur, any other document by the icon of its
// type. With several documents a Documents menu and four toolbar buttons
// move from one to another.
//
// The caller has read the card's list (Documents_Fiche, Nb_Documents) and set
// Document_Courant, shows the window modally, then reads Document_Courant (the
// document shown last) and Document_Modifie (refresh the card view).

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>

#include "platform/forms/controlarray.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QStatusBar;
class QTimer;
class Loupe;
class QToolBar;

namespace platform::imaging {
class PictureBox;
}
namespace platform::texteffects {
class VectorView;
}

class QIODevice;

// Writes a saved picture's bytes into the file being replaced; false when it
// could not. Tests put in a failing one (nullptr restores the real one).
using Ecriture_Image = bool (*)(QIODevice& fichier, const QByteArray& octets);
void Remplacer_Ecriture_Image(Ecriture_Image ecriture);

// Set when the window closes on another document than it opened with, or
// when the saving of a picture is confirmed.
extern bool Document_Modifie;

class Imageur : public QDialog {
  public:
    explicit Imageur(QWidget* parent = nullptr);
    ~Imageur() override;

    // ---- Events ----
    void Form_Load();
    void Form_Resize();
    void Form_MouseMove();
    // False when the closing is cancelled.
    bool Form_QueryUnload();
    void Form_Unload();
    void Timer1_Timer();
    void Timer4_Timer();
    // The deferred print of the shown picture or drawing, once the print
    // command's handler has returned.
    void Timer2_Timer();
    void HScroll1_Change();
    void VScroll1_Change();
    void MENU_PAGES_NUM_Click(int index);
    void IMAG_CDPHOTO_Click();
    void IMAG_CDPHOTO_CHOIX_Click(int index);
    void IMAG_ORIGI_DISK_AMO_Click();
    void MENU_DOCS_NUM_Click(int index);
    void IMAG_FICHIER_Click();
    void IMAG_FICHIER_SAUVER_MODIF_Click();
    void IMAG_FICHIER_QUITTER_Click();
    void IMAG_FICHIER_REENREGISTRER_Click();
    void IMAG_INFORMATIONS_Click();
    void ToolbarOutils_ButtonClick(QAction* bouton);
    void IMAG_RESOLUTION_Click();
    void IMAG_REGLAGES_Click();
    void IMAG_EDITION_Click();
    void IMAG_EDITION_COPIER_Click();
    void IMAG_EDITION_COLLER_Click();
    void IMAG_EDITION_EFFACER_Click();
    void IMAG_FONCTIONS_Click();
    void IMAG_ROTATION_COEF_Click(int index);
    void IMAG_MIRROIR_HORIZONTAL_Click();
    void IMAG_MIRROIR_VERTICAL_Click();
    void IMAG_ZOOM_REEL_Click();
    void IMAG_ZOOM_AVANT_COEF_Click(int index);
    void IMAG_ZOOM_ARRIERE_COEF_Click(int index);
    void plus25_Click();
    void moins25_Click();
    // The picture or drawing shown, alone on the whole screen until a key or
    // a click.
    void IMAG_PLEIN_ECRAN_Click();
    // Prints the picture as shown (or the drawing) alone on a page, asking
    // its scale first; the print itself runs from Timer2.
    void IMAG_FICHIER_IMPRIMER_Click();
    void IMAG_COULEURS_Click();
    void IMAG_COULEURS_INVERSION_Click();
    void IMAG_COULEURS_DIMINUER_VERS_Click(int index);
    void IMAG_COULEURS_AUGMENTER_VERS_Click(int index);
    void Imageaccusoft_MouseDown(Qt::MouseButton bouton);
    // Opens a document shown by its type's icon with its viewer.
    void Imageaccusoft_DblClick();
    // A rectangle drawn on the picture (picture pixels).
    void Imageaccusoft_SelectEvent(int left, int top, int right, int bottom);
    void PA_OPTION_Click(int index);
    void imageFXVec_MouseDown(Qt::MouseButton bouton);

    // ---- Procedures ----
    // Loads and shows document Document_Courant.
    void Charger_Document_Courant();
    // Chemin_Affiche, Chemin_Source and Libelle_Courant of the current entry.
    void Lire_Chemins_Document();
    // Asks whether the modified picture is to be written over its file, and
    // writes it on Yes. False when the caller must stay on the picture
    // (Cancel, or a GIF that cannot be saved). Unless sans_rechargement the
    // picture is then read again from its file.
    bool Sauver_Modifications(bool sans_rechargement);
    // Shows page n (from 0) fitted to the window.
    void Aller_Page(int n);
    // Shows the source file, on the medium itself, of a picture that came
    // from a removable medium.
    void Charger_Source_Amovible();
    // 0 first, 1 previous, 2 next, 3 last document.
    void Naviguer_Documents(int code);
    // Ends the current mouse tool; unless garder_barre, presses "normal".
    void Reinitialiser_Outils(bool garder_barre);
    // The picture's zoom in per cent.
    void Appliquer_Zoom(double niveau);
    // One click with the mouse tool outil (Outil_Courant): zoom by clicks
    // enlarges, or reduces with Alt alone.
    void Zoom_Clic(Qt::KeyboardModifiers touches, int outil);
    // One zoom step of a drawing by a factor (1.25 or 0.8).
    void Zoom_Vecteur(double zoom);
    // Resizes PictVecteur and the vector control by zoom, with the scroll
    // bars once the drawing no longer fits; a size below 10 or above 20,000
    // pixels either way is refused and changes nothing.
    void DessinerControlFxVecteur(platform::texteffects::VectorView* CtlFx, Imageur* fo,
                                  double zoom);

    // ---- Form variables ----
    QString Chemin_Affiche;   // the shown document: stored copy, else source
    QString Chemin_Source;    // source of the current entry
    QString Libelle_Courant;  // volume label of the current entry ("" for a type marker)
    int Document_Initial = 0;
    bool Document_Vectoriel = false;
    bool Image_Affichee = false;  // a picture or a drawing is shown
    bool Document_Icone = false;  // a document of a known type is shown by its icon
    bool Image_Modifiee = false;  // changes not yet saved
    bool Origine_PhotoCD = false;
    bool Origine_Amovible = false;
    int Choix_PhotoCD = 5;  // Photo CD resolution shown, 5 the card's own picture
    int Page_Courante = 0;
    int Nombre_Pages = 0;  // items of MENU_PAGES_NUM loaded
    int Largeur_Affichage = 0;
    int Hauteur_Affichage = 0;
    int Pointeur_Outil = 0;  // 10 while a part of the picture is awaited
    int Outil_Courant = 0;   // 0 normal, 1 zoom by clicks, 3 zoom to a rectangle
    // The magnifier while it runs ("loupe"); the next reset of the tools
    // ends it.
    QPointer<Loupe> Loupe_Active;
    // The part of the picture that copying takes (picture pixels); empty for
    // the whole picture.
    QRect Region_Image;
    // What a drawn rectangle is for: 0 zoom to it, 2 copy that part.
    int Usage_Selection = 0;

    // ---- Controls ----
    QWidget* Zone = nullptr;  // the inner area under the menus
    QMenuBar* Barre_Menus = nullptr;
    QToolBar* ToolbarOutils = nullptr;
    QActionGroup* Groupe_Outils = nullptr;
    // A toolbar button by its key ("sauverenable", "premier" …).
    QAction* Bouton(const QString& cle) const;
    // The buttons in toolbar order, separators included (as nullptr keys).
    const QList<QAction*>& Boutons() const { return boutons_; }
    QStatusBar* StatusBar = nullptr;
    // A status-bar panel by its key: "Document", "Numero", "Label", "Vector", "lt".
    QLabel* Panneau(const QString& cle) const;
    platform::imaging::PictureBox* Imageaccusoft = nullptr;
    QWidget* PictVecteur = nullptr;
    platform::texteffects::VectorView* imageFXVec = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QTimer* Timer1 = nullptr;  // deferred load of the current document
    QTimer* Timer2 = nullptr;  // deferred printing
    QTimer* Timer4 = nullptr;  // button states

    QMenu* IMAG_FICHIER = nullptr;
    QAction* IMAG_FICHIER_SAUVER_MODIF = nullptr;
    QAction* IMAG_FICHIER_REENREGISTRER = nullptr;
    QAction* IMAG_FICHIER_IMPRIMER = nullptr;
    QAction* IMAG_FICHIER_QUITTER = nullptr;
    QMenu* IMAG_EDITION = nullptr;
    QAction* IMAG_EDITION_COPIER = nullptr;
    QAction* IMAG_EDITION_COLLER = nullptr;
    QAction* IMAG_EDITION_EFFACER = nullptr;
    QMenu* IMAG_FONCTIONS = nullptr;
    QMenu* IMAG_ROTATION = nullptr;
    platform::forms::ControlArray<QAction> IMAG_ROTATION_COEF;
    QMenu* IMAG_MIRROIR = nullptr;
    QAction* IMAG_MIRROIR_HORIZONTAL = nullptr;
    QAction* IMAG_MIRROIR_VERTICAL = nullptr;
    QMenu* IMAG_ZOOM = nullptr;
    QAction* IMAG_ZOOM_REEL = nullptr;
    QMenu* IMAG_ZOOM_AVANT = nullptr;
    platform::forms::ControlArray<QAction> IMAG_ZOOM_AVANT_COEF;
    QMenu* IMAG_ZOOM_ARRIERE = nullptr;
    platform::forms::ControlArray<QAction> IMAG_ZOOM_ARRIERE_COEF;
    QMenu* IMAG_ZOOM_PARTIE = nullptr;
    platform::forms::ControlArray<QAction> PA_OPTION;
    QAction* plus25 = nullptr;
    QAction* moins25 = nullptr;
    QAction* IMAG_PLEIN_ECRAN = nullptr;
    QMenu* IMAG_COULEURS = nullptr;
    QAction* IMAG_COULEURS_INVERSION = nullptr;
    QMenu* IMAG_COULEURS_DIMINUER = nullptr;
    platform::forms::ControlArray<QAction> IMAG_COULEURS_DIMINUER_VERS;
    QMenu* IMAG_COULEURS_AUGMENTER = nullptr;
    platform::forms::ControlArray<QAction> IMAG_COULEURS_AUGMENTER_VERS;
    QAction* IMAG_RESOLUTION = nullptr;
    QAction* IMAG_REGLAGES = nullptr;
    QAction* IMAG_INFORMATIONS = nullptr;
    QMenu* IMAG_MESURE = nullptr;  // hidden, no command
    platform::forms::ControlArray<QAction> IMAG_MESURE_OPTION;
    QMenu* MENU_PAGES = nullptr;
    platform::forms::ControlArray<QAction> MENU_PAGES_NUM;
    QMenu* IMAG_CDPHOTO = nullptr;
    platform::forms::ControlArray<QAction> IMAG_CDPHOTO_CHOIX;
    QMenu* IMAG_DISQUE_AMOVIBLE = nullptr;
    QAction* IMAG_ORIGI_DISK_AMO = nullptr;
    QMenu* MENU_DOCS = nullptr;
    platform::forms::ControlArray<QAction> MENU_DOCS_NUM;

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* evenement) override;
    void moveEvent(QMoveEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Creer_Menus();
    void Creer_Barre_Outils();
    void Creer_Barre_Etat();
    void Appliquer_Etats();
    // Copies Region_Image (the whole picture when empty) to the clipboard.
    void Copier_Region();
    void Placer_Barres();

    QList<QAction*> boutons_;
    QMap<QString, QAction*> boutonsParCle_;
    QMap<QString, QLabel*> panneaux_;
    // The exact size of PictVecteur: zoom steps multiply it, the widget
    // itself only holds whole pixels.
    double largeurVecteur_ = 0;
    double hauteurVecteur_ = 0;
    QPoint position_;  // where the window stays once shown
    bool positionFixee_ = false;
    bool decharge_ = false;
};
