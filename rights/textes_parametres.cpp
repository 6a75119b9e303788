/*
 * Fills the options dialog with its texts by number. texte() looks a number up under PARAMETR, and
 * the fixer overloads pass the result to the setter that suits the control, setText for labels and
 * buttons, setTitle for group boxes. Textes_Parametres applies them control by control and takes a
 * few captions from COMMUN, APROPOS and TOOLBAR instead.
 */
#include "rights/textes_parametres.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "core/langue.h"
#include "rights/parametres.h"

namespace {

QString texte(int numero) { return Texte_Langue(QStringLiteral("PARAMETR"), numero); }

void fixer(QLabel* c, int n) { c->setText(texte(n)); }
void fixer(QAbstractButton* c, int n) { c->setText(texte(n)); }
void fixer(QGroupBox* c, int n) { c->setTitle(texte(n)); }

}  // namespace

void Textes_Parametres() {
    Parametres& f = Parametres::Forme();
    f.setWindowTitle(QStringLiteral("ORVANTEL - ") + texte(1));
    // Listed by tab position, so the third tab shows text 42.
    const int onglets[] = {2, 5, 42, 14, 51};
    for (int i = 0; i < 5; ++i) f.TabStrip1->setTabText(i, texte(onglets[i]));
    f.Command2->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    fixer(f.Frame5, 78);
    f.Label2->setText(Texte_Langue(QStringLiteral("APROPOS"), 13));
    fixer(f.CheckRestitution, 20);
    fixer(f.CheckExterne, 3);
    fixer(f.CheckCopie, 10);
    fixer(f.Frame3D14, 38);
    fixer(f.Label22, 39);
    fixer(f.Label23, 40);
    fixer(f.Label24, 41);
    fixer(f.Label3, 45);
    fixer(f.Label10, 52);
    fixer(f.Label12, 53);
    fixer(f.Check_TWAIN_mp, 19);
    fixer(f.Check_Acqu_Imagettes, 18);
    fixer(f.Frame2, 59);
    fixer(f.Checkratio, 61);
    fixer(f.Label1, 21);
    fixer(f.Frame3D8, 23);
    fixer(f.Label16, 25);
    fixer(f.Label18, 57);
    fixer(f.Label8, 58);
    fixer(f.Frame3D3, 15);
    QLabel* const couleurs[] = {f.Check_ratio_fmixte,  f.Check_ratio_fsimple,
                                f.Check_ratio_fdouble, f.Check_ratio_fpred,
                                f.Check_ratio_liste,   f.Check_ratio_imagette};
    // The numbers start at 1 and the array at 0: couleurs[0] takes text 1, couleurs[5] text 6.
    // Reordering the array would swap captions.
    for (int i = 0; i < 6; ++i) {
        couleurs[i]->setText(Texte_Langue(QStringLiteral("TOOLBAR"), i + 1));
    }
    fixer(f.Checkdep, 50);
    fixer(f.Frame3D10, 6);
    fixer(f.Check_Doubles_Amovibles, 7);
    fixer(f.Check_doubles_reseau, 8);
    fixer(f.Labelcd, 55);
    fixer(f.Label9, 54);
    fixer(f.Frame4, 56);
    fixer(f.Label4, 9);
    fixer(f.framecata, 62);
    // The numbers run on with the index: 65 to 67 here, 68 to 71 for Checkfiche.
    for (int i = 0; i < 3; ++i) fixer(f.Checkcata[i], 65 + i);
    fixer(f.framefiche, 63);
    for (int i = 0; i < 4; ++i) fixer(f.Checkfiche[i], 68 + i);
    fixer(f.Frame3, 64);
    f.Modifconf->setToolTip(texte(72));
}
