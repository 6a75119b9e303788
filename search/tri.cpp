/*
 * Lets the user pick up to five sort fields with their directions and turns them into the sort
 * text kept in Tri_Courant. Loading fills the lists and spreads the current text over the levels;
 * OK builds the text again from the controls and stores it only if it differs. The controls are
 * the only model: a list without a selection is an empty level, and a disabled one is not yet
 * offered. Lire_Tri cuts the text by fixed widths, so it and Construire_Tri must change together.
 */
#include "search/tri.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScreen>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "search/dialogue_recherche.h"
#include "search/textes_recherche.h"
#include "views/vue.h"

namespace db = platform::db;
namespace forms = platform::forms;
using forms::createPlaced;

namespace {

// System columns that never take up a level: the first two stand behind the check box, the third
// closes any sort that is not empty.
const QString kSource = QStringLiteral("stock$Source");
const QString kCible = QStringLiteral("stock$Cible");
const QString kCompteur = QStringLiteral("stock$cpt");

}  // namespace

tri::tri(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("tri"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(6390), forms::twipsToPixels(4470));

    text = createPlaced<QLabel>(this, "text", 120, 120, 6150, 285);
    Label.add(7, createPlaced<QLabel>(this, "Label", 120, 480, 600, 255));
    Label.add(8, createPlaced<QLabel>(this, "Label", 840, 480, 3000, 255));
    Label.add(0, createPlaced<QLabel>(this, "Label", 4020, 480, 2250, 255));
    Label.add(1, createPlaced<QLabel>(this, "Label", 4020, 740, 2250, 255));
    // Level i owns list i, number label 2 + i and two direction buttons, 2i for ascending and 2i +
    // 1 for descending. Level 3, for example, has buttons 6 and 7.
    for (int i = 0; i < kNiveaux; ++i) {
        const int haut = 1080 + i * 420;
        auto* numero = createPlaced<QLabel>(this, "Label", 240, haut + 30, 360, 255);
        numero->setText(QString::number(i + 1));
        Label.add(2 + i, numero);
        auto* liste = createPlaced<QComboBox>(this, "CritereTri", 840, haut, 3000, 315);
        liste->setEnabled(false);
        liste->installEventFilter(this);
        CritereTri.add(i, liste);
        // Radio buttons with the same parent exclude one another, so without a group for each
        // level only one of the ten could be checked.
        auto* groupe = new QButtonGroup(this);
        for (int d = 0; d < 2; ++d) {
            auto* bouton = createPlaced<QRadioButton>(this, "Option_Tri", 4140 + d * 1080,
                                                      haut + 30, 900, 255);
            bouton->setEnabled(false);
            bouton->installEventFilter(this);
            groupe->addButton(bouton);
            Option_Tri.add(2 * i + d, bouton);
        }
        Option_Tri[2 * i]->setChecked(true);
        // The activated signal comes from the user's choices only, so filling or moving fields in
        // code does not open further levels.
        connect(liste, &QComboBox::activated, this, [this, i] { CritereTri_Click(i); });
    }
    CheckFSDP = createPlaced<QCheckBox>(this, "CheckFSDP", 240, 3240, 5900, 255);
    Boutton_Ok = createPlaced<QPushButton>(this, "Boutton_Ok", 1560, 3840, 1300, 375);
    Boutton_Ok->setText(QStringLiteral("&OK"));
    Boutton_Ok->setDefault(true);
    Bouton_Annuler = createPlaced<QPushButton>(this, "Bouton_Annuler", 2980, 3840, 1300, 375);
    effacer = createPlaced<QPushButton>(this, "effacer", 4400, 3840, 1300, 375);
    // Filtered so that Escape closes the dialog from these two buttons. The check box and the
    // Clear button are left out and reach keyPressEvent instead.
    Boutton_Ok->installEventFilter(this);
    Bouton_Annuler->installEventFilter(this);

    connect(Boutton_Ok, &QPushButton::clicked, this, [this] { Boutton_Ok_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    connect(effacer, &QPushButton::clicked, this, [this] { effacer_Click(); });

    if (QScreen* ecran = QApplication::primaryScreen()) {
        const QRect zone = ecran->geometry();
        move(zone.x() + (zone.width() - width()) / 2, zone.y() + forms::twipsToPixels(1080));
    }
    Form_Load();
}

void tri::Form_Load() {
    Sablier_On(this);
    if (Etat_Catalogue == 2) {
        Paniers_Arriere_Plan();
    }
    Textes_Tri(*this);
    Garde_Evenement([this] {
        // The lists must be filled first, since Lire_Tri selects a field by its index in them.
        Remplir_Niveaux();
        Lire_Tri();
    });
    Sablier_Off(this);
}

// ---- Levels ----

QString tri::Champ_Niveau(int niveau) const {
    const QComboBox* liste = CritereTri[niveau];
    return liste->currentIndex() < 0 ? QString() : liste->currentText();
}

bool tri::Niveau_Actif(int niveau) const { return CritereTri[niveau]->isEnabled(); }

// One button of the pair is checked from construction on, so an unchecked first button means
// descending.
bool tri::Ascendant(int niveau) const { return Option_Tri[2 * niveau]->isChecked(); }

void tri::Fixer_Sens(int niveau, bool ascendant) {
    Option_Tri[2 * niveau + (ascendant ? 0 : 1)]->setChecked(true);
}

// Both an empty name and a name missing from the list give index -1, which leaves the level empty.
void tri::Placer_Champ(int niveau, const QString& nom) {
    CritereTri[niveau]->setCurrentIndex(nom.isEmpty() ? -1 : Index_Champ_Niveau(nom, niveau));
}

void tri::Activer_Niveau(int niveau) {
    CritereTri[niveau]->setEnabled(true);
    Option_Tri[2 * niveau]->setEnabled(true);
    Option_Tri[2 * niveau + 1]->setEnabled(true);
}

// The field and the direction are left as they are; callers that want the level empty must clear
// the field themselves.
void tri::Desactiver_Niveau(int niveau) {
    CritereTri[niveau]->setEnabled(false);
    Option_Tri[2 * niveau]->setEnabled(false);
    Option_Tri[2 * niveau + 1]->setEnabled(false);
}

int tri::Index_Champ_Niveau(const QString& nom, int niveau) const {
    return CritereTri[niveau]->findText(nom, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void tri::Choisir_Sens(const QString& sens, int niveau) {
    Fixer_Sens(niveau, sens.toUpper() != QLatin1String("DESC"));
}

void tri::Remplir_Niveaux() {
    QStringList noms;
    for (const db::FieldDef& f : Base_Courante.tableFields(Catalogue_Courant).fields) {
        if (!f.name.startsWith(QLatin1String("stock$")) && f.type != db::FieldType::Memo) {
            noms << f.name;
        }
    }
    for (int i = 0; i < kNiveaux; ++i) {
        CritereTri[i]->clear();
        CritereTri[i]->addItems(noms);
        // Adding items to an empty list selects the first one, which would make each level look
        // chosen.
        CritereTri[i]->setCurrentIndex(-1);
    }
}

// Traced on "[A] ASC ,[B] DESC,[stock$cpt] ASC  ": the first comma is at index 8, so p is 9, the
// item is "[A] ASC ", its name "A" and its direction "ASC ". The next item gives "B" and "DESC",
// and the last one is skipped as a system column.
void tri::Lire_Tri() {
    QString reste = Tri_Courant;
    int n = 0;
    while (!reste.isEmpty()) {
        const qsizetype virgule = reste.indexOf(QLatin1Char(','));
        // p counts from 1, as the position of the comma; the last item,
        // without a comma after it, loses its second trailing blank.
        const qsizetype p = virgule < 0 ? reste.size() : virgule + 1;
        const QString element = reste.left(p - 1);
        // Seven characters are not part of the name: two brackets and the five of " ASC " or "
        // DESC".
        const QString nom = element.mid(1, element.size() - 7);
        const QString sens = element.right(4);
        if (nom == kSource) {
            CheckFSDP->setChecked(true);
        } else if (nom != kCible && nom != kCompteur) {
            Choisir_Sens(sens, n);
            // A field no longer in the list still uses up its level, so the ones after it keep
            // their places.
            CritereTri[n]->setCurrentIndex(Index_Champ_Niveau(nom, n));
            Activer_Niveau(n);
            ++n;
        }
        reste = reste.mid(p);
        // Stops before n could index a sixth level; whatever remains of the text is ignored.
        if (n == kNiveaux) {
            reste.clear();
        }
    }
    // Offers one empty level after those read, or the first level when there is no sort.
    if (n < kNiveaux) {
        Activer_Niveau(n);
    }
}

QString tri::Construire_Tri() const {
    QString texte;
    if (CheckFSDP->isChecked()) {
        texte = QStringLiteral("[stock$Source] ASC ,[stock$Cible] ASC ");
    }
    for (int i = 0; i < kNiveaux; ++i) {
        const QString nom = Champ_Niveau(i);
        // Levels beyond a gap are left out: A, empty, B gives A alone, followed by the counter.
        if (nom.isEmpty()) {
            break;
        }
        if (!texte.isEmpty()) {
            texte += QLatin1Char(',');
        }
        // Both endings are five characters long, the blank after ASC making up for the fourth
        // letter of DESC, as the reading expects.
        texte += QLatin1Char('[') + nom + QLatin1Char(']') +
                 (Ascendant(i) ? QStringLiteral(" ASC ") : QStringLiteral(" DESC"));
    }
    // Appended last, the counter only decides between cards equal on the fields before it. Its
    // second trailing blank is the one Lire_Tri drops; an empty sort stays an empty text.
    if (!texte.isEmpty()) {
        texte += QStringLiteral(",[stock$cpt] ASC  ");
    }
    return texte;
}

// Moves the fields only, while the directions stay with their levels. Removing level 1 from A, B,
// C, D, E leaves A, C, D, E and an empty last level.
void tri::Retirer_Niveau(int niveau) {
    for (int a = niveau; a < kNiveaux - 1; ++a) {
        Placer_Champ(a, Champ_Niveau(a + 1));
    }
    Placer_Champ(kNiveaux - 1, {});
}

// ---- Events ----

void tri::CritereTri_Click(int niveau) {
    // The bound is tested first, because the last level has no successor to look up.
    if (niveau < kNiveaux - 1 && !Niveau_Actif(niveau + 1)) {
        Activer_Niveau(niveau + 1);
    }
}

// Unlike Retirer_Niveau, this moves the directions up with the fields. With A, B, C and an empty
// fourth level enabled, Escape on B puts C in its place, leaves the third level empty but enabled,
// and disables the fourth. The first level stays enabled, so a choice can still be made.
void tri::CritereTri_Escape(int niveau) {
    for (int a = niveau; a < kNiveaux; ++a) {
        if (a < kNiveaux - 1 && Niveau_Actif(a + 1)) {
            Placer_Champ(a, Champ_Niveau(a + 1));
            Fixer_Sens(a, Ascendant(a + 1));
            continue;
        }
        Placer_Champ(a, {});
        Fixer_Sens(a, true);
        if (a != 0) {
            Desactiver_Niveau(a);
        }
    }
}

void tri::CritereTri_LostFocus(int niveau) {
    // The warning takes the focus away from the list, which must not check
    // again meanwhile.
    if (verification_) {
        return;
    }
    verification_ = true;
    const QString nom = Champ_Niveau(niveau);
    if (!nom.isEmpty()) {
        for (int j = 0; j < kNiveaux; ++j) {
            if (j == niveau || Champ_Niveau(j) != nom) {
                continue;
            }
            forms::messageBox(Texte_Langue(QStringLiteral("TRI"), 8), forms::Buttons::Ok,
                              forms::Icon::Exclamation);
            // With nothing chosen after this level, emptying it leaves no gap, and the user can
            // choose again in the same place.
            if (niveau == kNiveaux - 1 || Champ_Niveau(niveau + 1).isEmpty()) {
                Placer_Champ(niveau, {});
                CritereTri[niveau]->setFocus();
            } else {
                // The later of the two repetitions goes. Choosing D at level 0 of A, B, C, D, E
                // gives D, B, C, D, E; level 3 is removed, leaving D, B, C, E and an empty level
                // that takes the focus.
                Retirer_Niveau(j > niveau ? j : niveau);
                for (int k = 0; k < kNiveaux; ++k) {
                    if (Champ_Niveau(k).isEmpty()) {
                        CritereTri[k]->setFocus();
                        break;
                    }
                }
            }
            break;
        }
    }
    // Runs even without a repetition: A, empty, C becomes A, C, empty. Directions do not move
    // here.
    for (int j = 0; j < kNiveaux - 1; ++j) {
        if (Champ_Niveau(j).isEmpty() && !Champ_Niveau(j + 1).isEmpty()) {
            Placer_Champ(j, Champ_Niveau(j + 1));
            Placer_Champ(j + 1, {});
        }
    }
    verification_ = false;
}

// The directions keep their settings. Nothing is stored until OK, which then saves an empty sort.
void tri::effacer_Click() {
    for (int i = 0; i < kNiveaux; ++i) {
        Placer_Champ(i, {});
        if (i > 0) {
            Desactiver_Niveau(i);
        }
    }
    CheckFSDP->setChecked(false);
}

void tri::Boutton_Ok_Click() {
    Sablier_On(this);
    const QString texte = Construire_Tri();
    // An unchanged sort causes neither a write nor a refresh of the view.
    if (texte != Tri_Courant) {
        // The session takes the new order only once it is stored.
        try {
            Sauver_Tri(texte, Catalogue_Courant);
            Tri_Courant = texte;
            Rafraichir_Vue();
        } catch (const platform::Error& e) {
            Message_Erreur(e);
        }
    }
    Sablier_Off(this);
    // Closes after a failed write too, once the error has been shown; Tri_Courant then still holds
    // the former sort.
    accept();
}

void tri::Bouton_Annuler_Click() { reject(); }

// OK, Cancel and the window's close button all end here. The ferme_ flag makes sure the baskets
// sent back by Form_Load are brought forward only once.
void tri::done(int resultat) {
    QDialog::done(resultat);
    if (!ferme_) {
        ferme_ = true;
        if (Etat_Catalogue == 2) {
            Paniers_Au_Premier_Plan();
        }
    }
}

bool tri::eventFilter(QObject* objet, QEvent* evenement) {
    auto* liste = qobject_cast<QComboBox*>(objet);
    if (liste != nullptr) {
        const int niveau = liste->property("controlIndex").toInt();
        if (evenement->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape) {
            CritereTri_Escape(niveau);
            // Consumes the key; passed on, it could close the dialog instead of just removing the
            // level.
            return true;
        }
        // Opening the drop-down also takes the focus from the list, but the user has not left the
        // level, so no check is due.
        if (evenement->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(evenement)->reason() != Qt::PopupFocusReason) {
            CritereTri_LostFocus(niveau);
        }
        return false;
    }
    if (evenement->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evenement)->key() == Qt::Key_Escape) {
        // Escape on the buttons and the directions closes without a change.
        Bouton_Annuler_Click();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void tri::keyPressEvent(QKeyEvent* evenement) {
    // Elsewhere (the check box, the Clear button) Escape does nothing.
    if (evenement->key() == Qt::Key_Escape) {
        // Accepting the key here keeps QDialog from treating Escape as a cancel.
        evenement->accept();
        return;
    }
    QDialog::keyPressEvent(evenement);
}
