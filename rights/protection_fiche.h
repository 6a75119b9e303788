#pragma once

// Card protection over a set of cards: the catalogue administrator sets one
// protection level on all cards, the marked cards or the cards of the last
// search, and edits the catalogue's restriction strings and its two
// deactivation codes. Each frame writes only its own data with its own
// "&Appliquer"; leaving writes nothing. Shown modally once AdminPrinc has
// identified the administrator.
//
// Levels (stock$Protection): 0 public, 1 the document's comment tested
// against the restriction strings, 2 documents confidential (unlocked by the
// level-2 code), 3 fields and documents confidential (the level-3 code; the
// card also stays out of searches).

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/forms/controlarray.h"

// The longest texts the registry columns take: the restriction text holds
// its mode and ";" before the strings.
inline constexpr int Longueur_Max_Restriction = 253;
inline constexpr int Longueur_Max_Code = 255;

class ProtectionFiche : public QDialog {
  public:
    explicit ProtectionFiche(QWidget* parent = nullptr);

    // Writes `niveau` into the cards of a set of the catalogue: 1 all, 2 the
    // marked ones, 3 those of the last search (level-3 cards included; no
    // search, nothing). Any other set does nothing. One statement: on an
    // error (raised) no card has changed.
    void Modifier_Protection_Fiche(const QString& catalogue, int ensemble, int niveau);
    void Modif_All_Protection(const QString& catalogue, int niveau);
    void Modif_Marquees_Protection(const QString& catalogue, int niveau);
    void Modif_Recherchees_Protection(const QString& catalogue, int niveau);

    // ---- Events ----
    void Form_Load();
    void Protection_Click(int index);
    void Niveau_Click(int index);
    void Option1_Click(int index);
    void OK_Click();
    void Apply_rest_Click();
    void Apply_code_Click();
    void Bouton_Admin_Click();
    void Annuler_Click();

    // ---- Controls ----
    QGroupBox* Cadre_Ensemble = nullptr;
    QGroupBox* Cadre_Attributs = nullptr;
    QGroupBox* Cadre_Niveaux = nullptr;
    platform::forms::ControlArray<QRadioButton> Protection;  // 1 to 3
    platform::forms::ControlArray<QRadioButton> Niveau;      // 0 to 3
    QPushButton* OK = nullptr;
    QGroupBox* Cadre_Restriction = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* InfoRest = nullptr;
    platform::forms::ControlArray<QRadioButton> Option1;  // 0 all strings, 1 at least one
    QPushButton* Apply_rest = nullptr;
    QGroupBox* Cadre_Codes = nullptr;
    platform::forms::ControlArray<QLabel> Label2;
    platform::forms::ControlArray<QLineEdit> TCodeDeval;  // 0 level 2, 1 level 3
    QPushButton* Apply_code = nullptr;
    QPushButton* Bouton_Admin = nullptr;
    QPushButton* Annuler = nullptr;

    // The chosen set (-1 none, 1 to 3) and level (-1 none, 0 to 3).
    int Ensemble_Choisi() const { return ensemble_; }
    int Niveau_Choisi() const { return niveau_; }

  private:
    void Ecrire_Niveau(const QString& catalogue, const QString& condition, int niveau);
    void Enregistrer_Restriction(const QString& catalogue, const QString& chaines);
    // A text the scrambled form cannot hold is refused with a message.
    bool Texte_Enregistrable(const QString& texte);
    void Effacer_Options();
    int ensemble_ = -1;
    int niveau_ = -1;
};

// Selects option `index` of a group whose options may all stand cleared
// (-1 clears them all).
void Choisir_Option(const platform::forms::ControlArray<QRadioButton>& options, int index);
