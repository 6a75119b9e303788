/*
 * Runs three archive dialogs on one common base: the base builds the list and its label, fills the
 * list at each showing and handles the window order, while each derived dialog adds its own
 * buttons and texts. A derived constructor creates and connects its controls, then calls Form_Load
 * last, because that sets texts on them. Choices leave through the globals Nom_Archive_Choisie and
 * Remplacer_Archive, written before the dialog closes. Only SupArchive changes the database here;
 * the other two leave that work to the caller.
 */
#include "baskets/archives_paniers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "baskets/paniers.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"

namespace forms = platform::forms;

// Set just before accept and emptied by the cancel buttons. The close box does not touch it, so it
// relies on the caller having emptied it first.
QString Nom_Archive_Choisie;
// Set on a Yes in Nom_Archive_Valide; Archiver_Panier puts it back to false before and after use,
// so that an old Yes cannot serve another archive.
bool Remplacer_Archive = false;

namespace {

const QString kPrefixeArchive = QStringLiteral("panier$_");
constexpr int kLongueurMax = 80;

QString T(int numero) { return Texte_Langue(QStringLiteral("PANIERS"), numero); }

// The numbers are on the scale of the dialog's own size: a button at 4200 that is 1215 wide ends
// at 5415, inside the width of 5520.
template <class C>
C* Controle(QWidget* parent, const char* nom, int gauche, int haut, int largeur, int hauteur) {
    return forms::createPlaced<C>(parent, nom, gauche, haut, largeur, hauteur);
}

// Whether a character passes the archive-name rules, by its code page 1252
// code: letters, digits, blanks and "$ % & @ _ `" do, punctuation, the
// characters above "z" but the small accented letters do not.
bool Code_Permis(int code) {
    if (code >= 1 && code <= 32) return true;
    if (code >= 36 && code <= 38) return true;
    if (code >= 48 && code <= 57) return true;
    if (code >= 64 && code <= 90) return true;
    if (code >= 95 && code <= 122) return true;
    // é (233) passes, while æ (230) and ø (248) are refused. A capital É (201) lies in none of the
    // ranges and is refused too.
    if (code >= 224 && code <= 253) return code != 230 && code != 248;
    return false;
}

}  // namespace

int Code_Windows_1252(char32_t c) {
    // The code page is Latin-1 but for 0x80 to 0x9F, where it places these.
    static constexpr char16_t kPlage80[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        // The index gives the code: the euro sign is entry 0, so 0x80, and œ is entry 28, so 0x9C.
        // Zeros mark codes without a character.
        if (kPlage80[i] != 0 && kPlage80[i] == c) return 0x80 + i;
    }
    // Code 63 lies in none of the ranges of Code_Permis, so a character the code page lacks makes
    // an archive name invalid.
    return '?';
}

bool Nom_Archive_Valide(const QString& nom) {
    if (nom.isEmpty()) {
        forms::messageBox(T(5), forms::Buttons::Ok, forms::Icon::Exclamation);
        return false;
    }
    // Whole code points are tested, not UTF-16 halves, so a character outside the basic plane
    // counts once and comes out as "?".
    for (const char32_t c : nom.toUcs4()) {
        if (!Code_Permis(Code_Windows_1252(c))) {
            forms::beep();
            forms::messageBox(T(5), forms::Buttons::Ok, forms::Icon::Exclamation);
            return false;
        }
    }
    // Characters that got this far take one UTF-16 unit each, so size() counts characters: 80
    // pass, 81 do not. The prefix is not counted.
    if (nom.size() > kLongueurMax) {
        forms::messageBox(Texte_Langue_Param(QStringLiteral("PANIERS"), 4, nom), forms::Buttons::Ok,
                          forms::Icon::Exclamation);
        return false;
    }
    bool existe = false;
    // existe stays false unless the lookup assigns it, and the name then passes without a
    // question.
    Sans_Erreur([&] { existe = Base_Paniers.hasTable(kPrefixeArchive + nom); });
    if (!existe) return true;
    if (forms::messageBox(Texte_Langue_Param(QStringLiteral("PANIERS"), 6, nom),
                          forms::Buttons::YesNo) != forms::Answer::Yes) {
        return false;
    }
    // The old archive goes only once the new one is made (Archiver_Panier).
    Remplacer_Archive = true;
    return true;
}

void Lister_Archives(QListWidget* liste) {
    // The list is filled again at each showing and after each deletion; without this the names
    // would pile up.
    liste->clear();
    std::vector<QString> noms;
    Sans_Erreur([&] { noms = Archives_Catalogue(Catalogue_Courant); });
    for (const QString& nom : noms) liste->addItem(nom);
}

// ---- Common base ----

Dialogue_Archive::Dialogue_Archive(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setModal(true);
    // Created in the base so that the derived constructors can already connect to the list and set
    // the label's text.
    ListePanier = Controle<QListWidget>(this, "ListePanier", 120, 1080, 3900, 2040);
    Label2 = Controle<QLabel>(this, "Label2", 120, 840, 3900, 240);
}

// Covers a dialog destroyed without going through done; after done, the flag in Form_Unload makes
// this call do nothing.
Dialogue_Archive::~Dialogue_Archive() { Form_Unload(); }

void Dialogue_Archive::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The call is virtual and comes after construction, so it reaches the override in SauvePanier.
    Form_Activate();
}

void Dialogue_Archive::Form_Activate() { Lister_Archives(ListePanier); }

void Dialogue_Archive::Form_Unload() {
    if (decharge_) return;
    decharge_ = true;
    // Undoes the Paniers_Arriere_Plan of each Form_Load. The flag keeps the pair at one call each,
    // though both done and the destructor come here.
    Paniers_Au_Premier_Plan();
}

// accept, reject and the close box all end here, so the window order is restored whichever way the
// user leaves.
void Dialogue_Archive::done(int resultat) {
    Form_Unload();
    QDialog::done(resultat);
}

// ---- SauvePanier ----

SauvePanier::SauvePanier(QWidget* parent) : Dialogue_Archive(parent) {
    setObjectName(QStringLiteral("SauvePanier"));
    setFixedSize(forms::twipsToPixels(5520), forms::twipsToPixels(3330));
    Label1 = Controle<QLabel>(this, "Label1", 120, 120, 3900, 240);
    NomPanier = Controle<QLineEdit>(this, "NomPanier", 120, 360, 3900, 315);
    Bouton_ok = Controle<QPushButton>(this, "Bouton_ok", 4200, 360, 1215, 375);
    Bouton_ok->setText(QStringLiteral("&Ok"));
    Bouton_ok->setDefault(true);
    Bouton_annuler = Controle<QPushButton>(this, "Bouton_annuler", 4200, 840, 1215, 375);
    connect(ListePanier, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* e) { ListePanier_Click(e); });
    connect(ListePanier, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* e) { ListePanier_DblClick(e); });
    connect(Bouton_ok, &QPushButton::clicked, this, [this] { Bouton_ok_Click(); });
    connect(Bouton_annuler, &QPushButton::clicked, this, [this] { Bouton_annuler_Click(); });
    Form_Load();
}

void SauvePanier::Form_Load() {
    // A basket number outside 1 to 3 falls back to 1. The title then takes text 40, 41 or 42:
    // basket 2 gives 39 + 2 = 41.
    const int n = Panier_Courant >= 1 && Panier_Courant <= 3 ? Panier_Courant : 1;
    setWindowTitle(Texte_Langue_Param(QStringLiteral("PANIERS"), 8, T(39 + n)));
    Label1->setText(T(7));
    Label2->setText(T(9));
    Bouton_annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    Paniers_Arriere_Plan();
}

void SauvePanier::Form_Activate() {
    NomPanier->setFocus();
    Dialogue_Archive::Form_Activate();
}

void SauvePanier::ListePanier_Click(QListWidgetItem* entree) {
    // A single click only copies the name into the field, where it can still be changed; the
    // checks wait for Ok or a double click.
    if (entree) NomPanier->setText(entree->text());
}

void SauvePanier::ListePanier_DblClick(QListWidgetItem* entree) {
    // Checks the entry's own text, not the field. As the archive normally exists, this leads to
    // the replace question; a refusal leaves the dialog open.
    if (!entree || !Nom_Archive_Valide(entree->text())) return;
    Nom_Archive_Choisie = entree->text();
    accept();
}

void SauvePanier::Bouton_ok_Click() {
    const QString nom = NomPanier->text();
    if (Nom_Archive_Valide(nom)) {
        Nom_Archive_Choisie = nom;
        accept();
        return;
    }
    // Reached after any refusal, including a No to replacing: the field is emptied for another
    // name and the dialog stays open.
    NomPanier->clear();
    NomPanier->setFocus();
}

void SauvePanier::Bouton_annuler_Click() {
    Nom_Archive_Choisie.clear();
    reject();
}

// ---- LoadPanier ----

LoadPanier::LoadPanier(QWidget* parent) : Dialogue_Archive(parent) {
    setObjectName(QStringLiteral("LoadPanier"));
    setFixedSize(forms::twipsToPixels(5520), forms::twipsToPixels(3330));
    Bouton_ok = Controle<QPushButton>(this, "Bouton_ok", 4200, 1080, 1215, 375);
    Bouton_ok->setText(QStringLiteral("&Ok"));
    Bouton_ok->setDefault(true);
    Bouton_annuler = Controle<QPushButton>(this, "Bouton_annuler", 4200, 1560, 1215, 375);
    connect(ListePanier, &QListWidget::itemDoubleClicked, this, [this] { Bouton_ok_Click(); });
    connect(Bouton_ok, &QPushButton::clicked, this, [this] { Bouton_ok_Click(); });
    connect(Bouton_annuler, &QPushButton::clicked, this, [this] { Bouton_annuler_Click(); });
    Form_Load();
}

void LoadPanier::Form_Load() {
    setWindowTitle(
        Texte_Langue_Param(QStringLiteral("PANIERS"), 10, QString::number(Panier_Courant)));
    Label2->setText(T(9));
    Bouton_annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));
    Paniers_Arriere_Plan();
}

void LoadPanier::Bouton_ok_Click() {
    const QListWidgetItem* entree = ListePanier->currentItem();
    // In Qt the current entry need not be selected, so both are tested. Ok without a selection
    // closes with an empty name, which the caller treats as a cancel.
    Nom_Archive_Choisie = entree && entree->isSelected() ? entree->text() : QString();
    accept();
}

void LoadPanier::Bouton_annuler_Click() {
    Nom_Archive_Choisie.clear();
    reject();
}

// ---- SupArchive ----

SupArchive::SupArchive(QWidget* parent) : Dialogue_Archive(parent) {
    setObjectName(QStringLiteral("SupArchive"));
    setFixedSize(forms::twipsToPixels(5520), forms::twipsToPixels(3330));
    Bouton_sup = Controle<QPushButton>(this, "Bouton_sup", 4200, 1080, 1215, 375);
    Bouton_quitter = Controle<QPushButton>(this, "Bouton_quitter", 4200, 1560, 1215, 375);
    // Return leaves the dialog rather than starting a deletion.
    Bouton_quitter->setDefault(true);
    connect(ListePanier, &QListWidget::itemDoubleClicked, this, [this] { Bouton_sup_Click(); });
    connect(Bouton_sup, &QPushButton::clicked, this, [this] { Bouton_sup_Click(); });
    connect(Bouton_quitter, &QPushButton::clicked, this, [this] { Bouton_quitter_Click(); });
    Form_Load();
}

void SupArchive::Form_Load() {
    // The caption is the menu item's text: its access key has no place in a title.
    setWindowTitle(
        Texte_Langue_Param(QStringLiteral("PANIERS"), 50, QString::number(Panier_Courant))
            .remove(QLatin1Char('&')));
    Label2->setText(T(9));
    Bouton_sup->setText(Texte_Langue(QStringLiteral("COMMUN"), 5));
    Bouton_quitter->setText(T(51));
    Paniers_Arriere_Plan();
}

void SupArchive::Bouton_sup_Click() {
    const QListWidgetItem* entree = ListePanier->currentItem();
    if (!entree || !entree->isSelected()) return;
    // Taken as a copy, because the refill below destroys the list's entries.
    const QString nom = entree->text();
    if (forms::messageBox(Texte_Langue_Param(QStringLiteral("PANIERS"), 30, nom),
                          forms::Buttons::YesNo) != forms::Answer::Yes) {
        return;
    }
    try {
        Base_Paniers.deleteTable(kPrefixeArchive + nom);
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
    // Runs after a failed deletion as well, so the list shows what the database really holds.
    Lister_Archives(ListePanier);
}

void SupArchive::Bouton_quitter_Click() { accept(); }
