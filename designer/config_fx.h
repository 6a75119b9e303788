#pragma once

// The appearance dialog of a styled control of the designer, and the four
// values it exchanges with the designer's right press: frame the field, show
// its title, the title's alignment (0, 3 or 6) and the text angle. The caller
// fills them before showing the dialog modally; OK writes them, Cancel leaves
// them as they came.
//
// The dialog works on the designer's selected control (its parent must be
// the designer). Nothing reaches the control before OK, which writes the
// boxes into it and swaps a field or a zone for its rotated twin (or back)
// when the angle leaves 0 (or comes back to it).

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <functional>

#include "platform/forms/controlarray.h"
#include "platform/texteffects/style.h"

class DefinitionModele;

extern int Choix_Cadre;
extern int Choix_Titre;
extern int Choix_Alignement_Titre;
extern int Choix_Angle;

// All four back to 0 (for tests).
void Reinitialiser_Choix_Apparence();

// A small colour sample; a click reports itself.
class Echantillon : public QFrame {
  public:
    explicit Echantillon(QWidget* parent = nullptr);
    platform::texteffects::Colour couleur() const { return Couleur_; }
    void setCouleur(platform::texteffects::Colour couleur);
    std::function<void()> Clic;

  protected:
    void mousePressEvent(QMouseEvent* evenement) override;

  private:
    platform::texteffects::Colour Couleur_ = 0;
};

class ConfigFxCtrl : public QDialog {
  public:
    explicit ConfigFxCtrl(QWidget* parent = nullptr);

    void Form_Load();
    void TabStrip1_Click();
    void Choisir_Couleur_Style(Echantillon* echantillon);
    void CPolices_Click();
    // Whether a character typed in the angle box is kept.
    static bool TAngle_KeyPress(QChar caractere);
    void TAngle_LostFocus();
    void BoutonOk_Click();
    void BoutonAnnuler_Click();

    int Onglet_Affiche = 0;

    QTabBar* TabStrip1 = nullptr;
    platform::forms::ControlArray<QFrame> frametabtrip;
    platform::forms::ControlArray<QFrame> Frame1;
    QPushButton* BoutonOk = nullptr;
    QPushButton* BoutonAnnuler = nullptr;
    // Page 1.
    QLineEdit* TBorderW = nullptr;
    QLineEdit* TBInnerW = nullptr;
    QLineEdit* TBOuterW = nullptr;
    QLineEdit* TShadowFontSize = nullptr;
    QLineEdit* TFontDropX = nullptr;
    QLineEdit* TFontDropY = nullptr;
    QComboBox* CBInnerS = nullptr;
    QComboBox* CBOuterS = nullptr;
    QComboBox* CBackStyle = nullptr;
    QComboBox* CStyleDegrade = nullptr;
    QComboBox* CForeStyle = nullptr;
    // Page 2.
    Echantillon* Bic1 = nullptr;
    Echantillon* Bic2 = nullptr;
    Echantillon* Boc1 = nullptr;
    Echantillon* Boc2 = nullptr;
    Echantillon* BordC = nullptr;
    Echantillon* Bordg1 = nullptr;
    Echantillon* Bordg2 = nullptr;
    Echantillon* FondC = nullptr;
    Echantillon* PictureShadow = nullptr;
    Echantillon* PictureShadowLine = nullptr;
    Echantillon* Font3dc1 = nullptr;
    Echantillon* Font3dc2 = nullptr;
    // Page 3.
    QLineEdit* TNomPolice = nullptr;
    QLineEdit* TTaille = nullptr;
    QPushButton* CPolices = nullptr;
    QFrame* Frame2 = nullptr;
    QCheckBox* CGras = nullptr;
    QCheckBox* CItalique = nullptr;
    QCheckBox* CSouligne = nullptr;
    QCheckBox* CBarre = nullptr;
    QFrame* Frame3 = nullptr;
    QComboBox* CStyle3D = nullptr;
    QLineEdit* TAngle = nullptr;
    Echantillon* CaracC = nullptr;  // never shown
    // Page 4.
    QCheckBox* CheckTitre = nullptr;
    QCheckBox* CheckCadre = nullptr;  // never shown
    QComboBox* ComboAlignTitre = nullptr;
    QComboBox* ComboalignChamp = nullptr;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    DefinitionModele* Designer_ = nullptr;
    // The labels by their language number.
    std::vector<std::pair<QWidget*, int>> Legendes_;
    QLabel* Etiquette(QWidget* page, int numero);
};
