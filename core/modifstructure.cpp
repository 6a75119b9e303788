/*
 * Edits the structure of a catalogue: its name, its description and its list of fields. Changes to
 * the fields go straight into the shared Champs_Structure, and Remplir_Grille then rebuilds the
 * grid from it; the name and description are written back on OK. Cancel does not undo the field
 * changes, it just leaves Structure_Validee false, so a caller that wants the old list must hold a
 * copy. Moving a field spans several events: the button arms it, the next row selected starts
 * Timer1, and the timer runs Deplacer_Champ. On OK, flags gathered along the way tell the caller
 * what kind of change was made.
 */
#include "core/modifstructure.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/modifchamp.h"
#include "core/session.h"
#include "core/structure.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"

namespace forms = platform::forms;

namespace {

const QString kModCata = QStringLiteral("MODCATA");
const QString kCreaCata = QStringLiteral("CREACATA");
// Remplir_Grille disables the Add button once the list holds this many fields.
constexpr int kMaxChamps = 58;
constexpr int kLignesVisibles = 16;  // data rows the grid shows at once
constexpr int kHauteurLigne = 240;   // twips
constexpr int kHauteurTitres = 280;  // twips
constexpr int kLargeurGrille = 6300;

// True for control characters and for the listed signs, which are dropped from the catalogue name
// without a message: "a/b" becomes "ab".
bool Caractere_Retire(QChar c) {
    return c.unicode() < 32 || QStringLiteral("\"\\/:*?<>").contains(c);
}

}  // namespace

// Globals for the name, description and fields must be filled before construction, as Form_Load
// reads them at the end. Timer1 is only configured here; Grille_Champs_SelChange starts it.
ModifStructure::ModifStructure(QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel(this)),
      Nom_Catalogue(new QLineEdit(this)),
      Label2(new QLabel(this)),
      Description_Catalogue(new QLineEdit(this)),
      Grille_Champs(new QTableWidget(this)),
      Bouton_Ajouter(new QPushButton(this)),
      Bouton_Modifier(new QPushButton(this)),
      Bouton_Deplacer(new QPushButton(this)),
      Bouton_Supprimer(new QPushButton(this)),
      Bouton_Ok(new QPushButton(QStringLiteral("&OK"), this)),
      Bouton_Annuler(new QPushButton(this)),
      Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("ModifStructure"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    forms::placeInTwips(Label1, 120, 150, 1900, 255);
    forms::placeInTwips(Nom_Catalogue, 2040, 120, 4380, 315);
    forms::placeInTwips(Label2, 120, 570, 1900, 255);
    forms::placeInTwips(Description_Catalogue, 2040, 540, 4380, 315);
    Description_Catalogue->setMaxLength(255);

    // Sixteen fixed-height rows below the titles, scrolled a row at a time,
    // so that the first visible row is a row number.
    Grille_Champs->setColumnCount(4);
    Grille_Champs->verticalHeader()->hide();
    Grille_Champs->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Qt's own minimum could be taller than 240 twips, which is 16 pixels at 96 dpi. Lowering it
    // lets the rows keep the height on which the grid's size is based.
    Grille_Champs->verticalHeader()->setMinimumSectionSize(1);
    Grille_Champs->verticalHeader()->setDefaultSectionSize(forms::twipsToPixels(kHauteurLigne));
    Grille_Champs->horizontalHeader()->setFixedHeight(forms::twipsToPixels(kHauteurTitres));
    Grille_Champs->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grille_Champs->horizontalHeader()->setSectionsClickable(false);
    Grille_Champs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grille_Champs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grille_Champs->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Grille_Champs->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grille_Champs->setSelectionMode(QAbstractItemView::SingleSelection);
    Grille_Champs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Otherwise Qt would scroll the grid whenever the current row changes; Remplir_Grille sets the
    // position itself when it is wanted.
    Grille_Champs->setAutoScroll(false);
    const QRect zone = forms::twipsToPixels(120, 1020, kLargeurGrille, 0);
    const int cadre = 2 * Grille_Champs->frameWidth();
    // The row height is converted to pixels before being multiplied by 16, so its rounding matches
    // that of the real rows. The frame is added on both sides, or the last row would be cut.
    Grille_Champs->setGeometry(zone.x(), zone.y(), zone.width(),
                               forms::twipsToPixels(kHauteurTitres) +
                                   kLignesVisibles * forms::twipsToPixels(kHauteurLigne) + cadre);

    const int x = 6600;
    forms::placeInTwips(Bouton_Ajouter, x, 1020, 1455, 375);
    forms::placeInTwips(Bouton_Modifier, x, 1500, 1455, 375);
    forms::placeInTwips(Bouton_Deplacer, x, 1980, 1455, 375);
    forms::placeInTwips(Bouton_Supprimer, x, 2460, 1455, 375);
    forms::placeInTwips(Bouton_Ok, x, 3420, 1455, 375);
    forms::placeInTwips(Bouton_Annuler, x, 3900, 1455, 375);
    Bouton_Ok->setDefault(true);
    // With auto-default on, a button receiving the focus would take over from OK as the default
    // button.
    for (QPushButton* bouton : {Bouton_Ajouter, Bouton_Modifier, Bouton_Deplacer, Bouton_Supprimer,
                                Bouton_Ok, Bouton_Annuler}) {
        bouton->setAutoDefault(false);
    }
    // The window ends 180 twips below whichever reaches lower, the grid or the Cancel button. Here
    // it is the grid: 1020 + 280 + 16 * 240 = 5140 twips before its frame, against 4275 for the
    // button.
    const int bas = std::max(Grille_Champs->geometry().bottom(), forms::twipsToPixels(3900 + 375)) +
                    forms::twipsToPixels(180);
    setFixedSize(forms::twipsToPixels(x + 1455 + 180), bas);

    Timer1->setInterval(200);

    Nom_Catalogue->installEventFilter(this);
    connect(Grille_Champs, &QTableWidget::itemSelectionChanged, this,
            [this] { Grille_Champs_SelChange(); });
    connect(Bouton_Ajouter, &QPushButton::clicked, this, [this] { Bouton_Ajouter_Click(); });
    connect(Bouton_Modifier, &QPushButton::clicked, this, [this] { Bouton_Modifier_Click(); });
    connect(Bouton_Deplacer, &QPushButton::clicked, this, [this] { Bouton_Deplacer_Click(); });
    connect(Bouton_Supprimer, &QPushButton::clicked, this, [this] { Bouton_Supprimer_Click(); });
    connect(Bouton_Ok, &QPushButton::clicked, this, [this] { Bouton_Ok_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    Form_Load();
}

void ModifStructure::Form_Load() {
    // An empty field list means that a structure is being created, which changes the title.
    setWindowTitle(QStringLiteral("ORVANTEL - ") + (Nb_Champs_Structure() >= 1
                                                        ? Texte_Langue(kModCata, 1)
                                                        : Texte_Langue(kCreaCata, 1)));
    Label1->setText(Texte_Langue(QStringLiteral("EXIMCATA"), 10));
    Label2->setText(Texte_Langue(QStringLiteral("EXIMCATA"), 11));
    Bouton_Ajouter->setText(Texte_Langue(QStringLiteral("COMMUN"), 10));
    Bouton_Modifier->setText(Texte_Langue(QStringLiteral("COMMUN"), 3));
    Bouton_Deplacer->setText(Texte_Langue(kCreaCata, 27));
    Bouton_Supprimer->setText(Texte_Langue(QStringLiteral("COMMUN"), 5));
    Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));

    // Column 1 half the width, columns 2 and 3 a fifth each, column 0 the rest.
    const int largeur = kLargeurGrille;
    const int colonne1 = largeur / 2;
    const int colonne2 = largeur / 5;
    // In twips: columns 1, 2 and 3 take 3150, 1260 and 1260, and 6300 - 3150 - 2520 - 100 leaves
    // 530 for the row numbers.
    Grille_Champs->setColumnWidth(0, forms::twipsToPixels(largeur - colonne1 - 2 * colonne2 - 100));
    Grille_Champs->setColumnWidth(1, forms::twipsToPixels(colonne1));
    Grille_Champs->setColumnWidth(2, forms::twipsToPixels(colonne2));
    Grille_Champs->setColumnWidth(3, forms::twipsToPixels(colonne2));
    Grille_Champs->setHorizontalHeaderLabels({QString(), Texte_Langue(kCreaCata, 3),
                                              Texte_Langue(kCreaCata, 4),
                                              Texte_Langue(kCreaCata, 5)});

    Nom_Catalogue->setText(Nom_Structure);
    Description_Catalogue->setText(Description_Structure);
    Remplir_Grille(false);
    // These flags record what happens from here on. Adding a field sets none of them, which is how
    // OK recognises additions alone.
    Champ_Modifie_ = false;
    Champ_Supprime_ = false;
    Champ_Deplace_ = false;
    Deplacement_Attente_ = false;
}

// Rows are counted from 1 in this class's helpers; 0 means that no row is current, because
// currentRow then gives -1.
int ModifStructure::Ligne_Courante() const { return Grille_Champs->currentRow() + 1; }

// Takes a row counted from 1 and ignores a number outside the grid.
void ModifStructure::Selectionner_Ligne(int ligne) {
    if (ligne >= 1 && ligne <= Grille_Champs->rowCount()) {
        Grille_Champs->selectRow(ligne - 1);
    }
}

// The row at the top edge of the viewport, counted from 1, or 0 when there is none.
int ModifStructure::Premiere_Ligne_Visible() const { return Grille_Champs->rowAt(0) + 1; }

void ModifStructure::Remplir_Grille(bool defiler) {
    // Rebuilding changes the selection. Unblocked, that would reach Grille_Champs_SelChange and
    // could start a pending move without any click.
    const QSignalBlocker bloque(Grille_Champs);
    const int n = Nb_Champs_Structure();
    Grille_Champs->clearContents();
    // An empty list still shows one blank row, which Prendre_Champ_Courant refuses because it
    // checks against the number of fields.
    Grille_Champs->setRowCount(std::max(n, 1));
    for (int i = 0; i < n; ++i) {
        const Definition_Champ& champ = Champs_Structure[i];
        const QString cellules[] = {
            QString::number(i + 1), champ.Intitule, Libelle_Type(champ.Type),
            champ.Type == Type_Texte ? QString::number(champ.Taille) : QString()};
        for (int colonne = 0; colonne < 4; ++colonne) {
            Grille_Champs->setItem(i, colonne, new QTableWidgetItem(cellules[colonne]));
        }
    }
    // The last field is selected after each rebuild, or the blank row when there is none.
    Grille_Champs->selectRow(std::max(n, 1) - 1);
    if (defiler && n + 1 - kLignesVisibles > 0) {
        // The layout must be done first, since the scroll bar would clamp the value to the range
        // of the old row count. With 20 fields the value is 20 + 1 - 16 - 1 = 4, so fields 5 to 20
        // are visible.
        Grille_Champs->doItemsLayout();
        Grille_Champs->verticalScrollBar()->setValue(n + 1 - kLignesVisibles - 1);
    }

    Bouton_Ajouter->setEnabled(n < kMaxChamps);
    Bouton_Modifier->setEnabled(n >= 1);
    // Delete stays enabled with a single field; its click then explains the refusal.
    Bouton_Supprimer->setEnabled(n >= 1);
    Bouton_Ok->setEnabled(n >= 1);
    Bouton_Deplacer->setEnabled(n >= 2);
}

void ModifStructure::Grille_Champs_SelChange() {
    if (Ligne_Courante() >= 1 && Deplacement_Attente_) {
        // The move asks a question, so it waits for the timer's 200 ms instead of opening a
        // message box while the grid is still handling the selection. Selecting the row that is
        // already selected emits no signal and leaves the move pending.
        Timer1->start();
    }
    // One confirmation arms one move: the first selection change uses it up.
    Deplacement_Attente_ = false;
}

void ModifStructure::Bouton_Ajouter_Click() {
    // Must precede the dialog's construction, where ModifChamp reads it to choose between adding
    // and changing.
    Champ_Edite = -1;
    ModifChamp dialogue(this);
    forms::showModal(&dialogue);
    if (Structure_Validee) {
        Remplir_Grille(true);
    }
}

// Champ_Edite is overwritten even when the result is false, so callers must stop on false before
// using it as an index.
bool ModifStructure::Prendre_Champ_Courant() {
    Champ_Edite = Ligne_Courante() - 1;
    return Champ_Edite >= 0 && Champ_Edite < Nb_Champs_Structure();
}

void ModifStructure::Bouton_Modifier_Click() {
    if (!Prendre_Champ_Courant()) {
        return;
    }
    ModifChamp dialogue(this);
    forms::showModal(&dialogue);
    if (Structure_Validee) {
        // OK in the field dialog sets this even if the user altered nothing there.
        Champ_Modifie_ = true;
        Remplir_Grille(false);
    }
}

void ModifStructure::Bouton_Supprimer_Click() {
    if (!Prendre_Champ_Courant()) {
        return;
    }
    const Definition_Champ champ = Champs_Structure[Champ_Edite];
    // Holds the number of the refusal text, with 0 for no refusal. The test for a single field
    // comes first, so a lone Text field gets text 6 and not 7.
    int refus = 0;
    if (Nb_Champs_Structure() == 1) {
        refus = 6;
    } else if (champ.Type == Type_Texte && Dernier_Champ_Texte()) {
        refus = 7;
    }
    if (refus != 0) {
        forms::beep();
        forms::messageBox(Texte_Langue(kModCata, refus), forms::Buttons::Ok,
                          forms::Icon::Exclamation);
        return;
    }
    const QString question = Texte_Langue(kModCata, 14) + QLatin1Char('\n') +
                             Texte_Langue_Param(kModCata, 15, champ.Intitule) + QLatin1Char('\n') +
                             Texte_Langue_Param(kModCata, 16, champ.Intitule);
    // Anything but Yes keeps the field.
    if (forms::messageBox(question, forms::Buttons::YesNo, forms::Icon::Exclamation, {}, 2) !=
        forms::Answer::Yes) {
        return;
    }
    Champs_Structure.erase(Champs_Structure.begin() + Champ_Edite);
    Champ_Supprime_ = true;
    Remplir_Grille(false);
}

void ModifStructure::Bouton_Deplacer_Click() {
    if (!Prendre_Champ_Courant()) {
        return;
    }
    if (forms::messageBox(Texte_Langue_Param(kModCata, 20, Champs_Structure[Champ_Edite].Intitule),
                          forms::Buttons::OkCancel,
                          forms::Icon::Information) == forms::Answer::Ok) {
        // Champ_Edite now holds the field to move and must keep it until Deplacer_Champ reads it
        // after the next selection.
        Deplacement_Attente_ = true;
    }
}

void ModifStructure::Timer1_Timer() {
    // QTimer repeats by default. Stopping it before the move keeps it from firing again while the
    // question is open, as a message box goes on processing events.
    Timer1->stop();
    Deplacer_Champ();
}

void ModifStructure::Deplacer_Champ() {
    const int source = Champ_Edite;
    int cible = Ligne_Courante() - 1;
    // Choosing the field's own row, or a row without a field, drops the move.
    if (source == cible || source < 0 || cible < 0 || source >= Nb_Champs_Structure() ||
        cible >= Nb_Champs_Structure()) {
        return;
    }
    const QString question = Texte_Langue_Param(kModCata, 21, Champs_Structure[source].Intitule) +
                             Texte_Langue_Param(kModCata, 22, Champs_Structure[cible].Intitule) +
                             Texte_Langue(kModCata, 23);
    if (forms::messageBox(question, forms::Buttons::OkCancel, forms::Icon::Question) !=
        forms::Answer::Ok) {
        return;
    }
    // A copy, because erasing the entry would leave a reference pointing at something else.
    const Definition_Champ champ = Champs_Structure[source];
    Champs_Structure.erase(Champs_Structure.begin() + source);
    // Erasing shifts the later entries up by one. In A B C D, moving A after C has source 0 and
    // target 2; the target becomes 1 in B C D and the insertion at 2 gives B C A D.
    if (source < cible) {
        --cible;
    }
    // The entry lands right after the one of the row clicked.
    Champs_Structure.insert(Champs_Structure.begin() + cible + 1, champ);
    Champ_Deplace_ = true;
    Remplir_Grille(false);
}

// Cleans and checks the name; false means that a message was shown and the box emptied. An empty
// name passes so that the user can leave the box, and Bouton_Ok_Click refuses it separately.
bool ModifStructure::Nom_Catalogue_LostFocus() {
    QString nom;
    for (const QChar c : Nom_Catalogue->text()) {
        if (!Caractere_Retire(c)) {
            nom += c;
        }
    }
    Nom_Catalogue->setText(nom);
    if (nom.size() > Longueur_Max_Catalogue) {
        Nom_Catalogue->clear();
        Nom_Catalogue->setFocus();
        forms::messageBox(Texte_Langue(kCreaCata, 6), forms::Buttons::Ok, forms::Icon::Exclamation);
        return false;
    }
    // An unchanged name is not looked up among the existing ones.
    if (nom.isEmpty() || nom == Nom_Structure) {
        return true;
    }
    // Stays false when the lookup throws, so a name that could not be checked is refused like a
    // taken one.
    bool libre = false;
    try {
        libre = !Nom_Catalogue_Reserve(nom) && Nom_Table_Libre(nom);
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
    if (libre) {
        return true;
    }
    Nom_Catalogue->clear();
    Nom_Catalogue->setFocus();
    forms::beep();
    forms::messageBox(Texte_Langue_Param(kCreaCata, 9, nom), forms::Buttons::Ok,
                      forms::Icon::Exclamation);
    return false;
}

void ModifStructure::Bouton_Ok_Click() {
    // Enter may press OK while the name box still has the focus: the name is
    // checked here too, so that no taken name leaves the editor.
    if (!Nom_Catalogue_LostFocus() || Nom_Catalogue->text().isEmpty()) {
        return;
    }
    // Additions can yield a list without a Text field, so this is tested here and not just when a
    // field is deleted or changes type.
    const bool texte = std::any_of(Champs_Structure.begin(), Champs_Structure.end(),
                                   [](const Definition_Champ& c) { return c.Type == Type_Texte; });
    if (!texte) {
        return;
    }
    // Additions and moves leave this true; it speaks of the fields that were already there.
    Champs_Inchanges = !Champ_Modifie_ && !Champ_Supprime_;
    // Must be worked out before Nom_Structure is overwritten below, or a renamed catalogue would
    // look unchanged. It is also true when nothing was done at all, and a new description does not
    // affect it.
    Ajout_Seul = Champs_Inchanges && Nom_Catalogue->text() == Nom_Structure && !Champ_Deplace_;
    Structure_Validee = true;
    Nom_Structure = Nom_Catalogue->text();
    Description_Structure = Description_Catalogue->text();
    accept();
}

void ModifStructure::Bouton_Annuler_Click() {
    Structure_Validee = false;
    reject();
}

bool ModifStructure::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Nom_Catalogue && event->type() == QEvent::FocusOut) {
        // Leaving the window (for a message box among others) is no leaving
        // of the box.
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(event)->reason();
        // The visibility test keeps the name check, and its message, from running while the dialog
        // is hidden.
        if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason &&
            isVisible()) {
            Nom_Catalogue_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ModifStructure::done(int resultat) {
    // Cancel, Escape and the close box all end here.
    if (resultat != QDialog::Accepted) {
        Structure_Validee = false;
    }
    QDialog::done(resultat);
}
