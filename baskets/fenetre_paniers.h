#pragma once

// The basket window: a small floating window, above the other windows, that
// shows the three baskets of the open catalogue as picture buttons. Cards
// dragged from the views are dropped on a button; a left click shows that
// basket as the current set, a right click pops up the basket menu.
//
// It exists while a view that offers it (mixed card, grid, thumbnail pages)
// is loaded and the Window menu's MF_paniers is ticked; it registers itself
// as Fenetre_Paniers(). Its place is kept in Leftpaniers and Toppaniers and
// written to the INI when it closes.

#include <QPushButton>
#include <QWidget>

#include "platform/forms/controlarray.h"

class Paniers;

// A basket button: passes its mouse and drag events to its form.
class Bouton_Panier : public QPushButton {
  public:
    Bouton_Panier(Paniers* forme, int index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    Paniers* forme_;
    int index_;
};

class Paniers : public QWidget {
  public:
    explicit Paniers(QWidget* parent = nullptr);
    ~Paniers() override;

    // ---- Events ----
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload();
    void CPanier_MouseDown(int index, Qt::MouseButton bouton);
    // The drag states of the runtime: entering, leaving, moving over.
    enum class Etat_Glisser { Entree, Sortie, Dessus };
    void CPanier_DragOver(int index, Etat_Glisser etat);
    // A drop of cards on basket index + 1. `source` is the control the drag
    // started from and `nom_source` its name ("" for a drop from elsewhere).
    void CPanier_DragDrop(int index, QObject* source, const QString& nom_source);

    // ---- Controls ----
    platform::forms::ControlArray<QPushButton> CPanier;
    // Hidden buttons that only hold the pictures of an empty basket and of
    // one that holds cards.
    platform::forms::ControlArray<QPushButton> CPanierv;
    platform::forms::ControlArray<QPushButton> CPaniernv;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool decharge_ = false;
};

// Creates and loads the basket window unless it exists; the window is not
// shown yet. nullptr in the viewer edition, which has no baskets.
Paniers* Charger_Paniers();

// A window position in pixels as the twips kept in the INI: the INI holds
// 16-bit numbers, so a place farther than 32,767 twips is kept at that limit.
int Position_Paniers_Twips(int pixels);

// Gives each basket button the picture of an empty basket or of one that
// holds cards. Nothing without the basket window.
void Afficher_Etat_Paniers();
// Enables, respectively disables, the two toolbar buttons of basket n
// ("panier" + n and its pressed twin "panier" + n + "on").
void Activer_Bouton_Panier(int n);
void Desactiver_Bouton_Panier(int n);
