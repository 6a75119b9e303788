#pragma once

// One picture alone on a page: the picture a card view or the image window
// shows, centred on the printable area, as large as the page allows less
// 1 %, or at the smaller scale the user sets in ZoomImprimante.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

extern bool Zoom_Valide;  // ZoomImprimante closed by OK with a factor taken

// Prints the picture the control holds (a PictureBox, or a VectorView when
// `vecteur`), never reading its file again. Interactive: asks the scale
// first (nothing happens when the user cancels), shows the hourglass and
// ends the job; otherwise the fitted scale, and the job stays open. An error
// beeps and ends the print.
void Imprimer_Image_Seule(QWidget* controle, bool interactif, bool vecteur);

// The scale of a picture of `largeur` x `hauteur` on a page of that size
// (same units): FactZoom when interactive and below the fit, else the fit
// less 1 %.
double Facteur_Image_Seule(double largeur_page, double hauteur_page, double largeur, double hauteur,
                           bool interactif);

// The scale dialog: FactZoom in, FactZoom and Zoom_Valide out.
class ZoomImprimante : public QDialog {
  public:
    explicit ZoomImprimante(QWidget* parent = nullptr);
    ~ZoomImprimante() override;

    // ---- Events ----
    void Form_Load();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();
    void Bouton_Configurer_Click();
    // False when the key is swallowed.
    bool Text1_KeyPress(int touche);

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Configurer = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    // Escape away from the factor box is Annuler.
    void keyPressEvent(QKeyEvent* evenement) override;
    void reject() override;
};

// A factor as the dialog reads it ("," or "." as decimal sign); nothing when
// the text is not a number.
std::optional<double> Lire_Facteur(const QString& texte);
