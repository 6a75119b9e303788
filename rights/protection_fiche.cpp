/*
 * Applies protection settings to a whole catalogue from one modal dialog with three independent
 * parts, each with its own apply button. The first writes a level into all, the marked or the
 * searched cards with one SQL update; the other two store the restriction strings and the two
 * codes in the catalogue's registry row. Form_Load reads that row back, and its texts pass through
 * Brouille in both directions. The pending choices are ensemble_ and niveau_, where -1 means none,
 * and OK_Click resets them after each use.
 */
#include "rights/protection_fiche.h"

#include <QScreen>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/noms_schema.h"
#include "core/registre.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/db/database.h"
#include "platform/db/db.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "rights/admin_catalogue.h"
#include "rights/identification.h"
#include "rights/mot_de_passe.h"
#include "views/vue.h"

namespace db = platform::db;
namespace pf = platform::forms;
using pf::createPlaced;
using pf::twipsToPixels;

namespace {

QString texte(int numero) { return Texte_Langue(QStringLiteral("PROTECTFI"), numero); }

}  // namespace

// An index that is not in the array, such as -1, clears the whole group. This needs auto-exclusion
// off, since an exclusive group keeps its checked button. setChecked() does not emit clicked, so
// the click handlers are not called again from here.
void Choisir_Option(const pf::ControlArray<QRadioButton>& options, int index) {
    for (int i : options.indexes()) options[i]->setChecked(i == index);
}

ProtectionFiche::ProtectionFiche(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ProtectionFiche"));
    setModal(true);
    setWindowTitle(QStringLiteral("Protection d'un ensemble de fiches"));
    setFixedSize(twipsToPixels(8400), twipsToPixels(6000));

    const auto option = [](QWidget* cadre, const char* nom, int gauche, int haut, int largeur) {
        auto* o = createPlaced<QRadioButton>(cadre, nom, gauche, haut, largeur, 255);
        // Every option of a group may stand cleared.
        o->setAutoExclusive(false);
        return o;
    };
    const auto bouton = [this](QWidget* cadre, const char* nom, int gauche, int haut, int largeur,
                               const char* texte_initial, const char* bulle) {
        auto* b = createPlaced<QPushButton>(cadre, nom, gauche, haut, largeur, 375);
        b->setText(QString::fromUtf8(texte_initial));
        b->setToolTip(QString::fromUtf8(bulle));
        b->setAutoDefault(false);
        return b;
    };

    Cadre_Ensemble = createPlaced<QGroupBox>(this, "Cadre_Ensemble", 120, 60, 8160, 2640);
    Cadre_Attributs =
        createPlaced<QGroupBox>(Cadre_Ensemble, "Cadre_Attributs", 120, 300, 3480, 1740);
    // These indexes, 1 to 3, are the set numbers that Modifier_Protection_Fiche switches on.
    // Niveau starts at 0 because its index is the level itself.
    Protection.add(1, option(Cadre_Attributs, "Protection", 120, 360, 3240));
    Protection.add(2, option(Cadre_Attributs, "Protection", 120, 780, 3240));
    Protection.add(3, option(Cadre_Attributs, "Protection", 120, 1200, 3240));
    Cadre_Niveaux = createPlaced<QGroupBox>(Cadre_Ensemble, "Cadre_Niveaux", 3720, 300, 4320, 1740);
    for (int i = 0; i < 4; ++i) {
        Niveau.add(i, option(Cadre_Niveaux, "Niveau", 120, 300 + i * 360, 4080));
    }
    OK = bouton(Cadre_Ensemble, "OK", 6360, 2160, 1680, "&Appliquer",
                "Appliquer le traitement sur l'ensemble");

    Cadre_Restriction = createPlaced<QGroupBox>(this, "Cadre_Restriction", 120, 2820, 4020, 2580);
    Label1 = createPlaced<QLabel>(Cadre_Restriction, "Label1", 120, 300, 3780, 255);
    Label1->setToolTip(QStringLiteral("Séparez les chaînes par des ;"));
    InfoRest = createPlaced<QPlainTextEdit>(Cadre_Restriction, "InfoRest", 120, 600, 3780, 1080);
    Option1.add(0, option(Cadre_Restriction, "Option1", 120, 1770, 1980));
    Option1.add(1, option(Cadre_Restriction, "Option1", 2160, 1770, 1740));
    Apply_rest = bouton(Cadre_Restriction, "Apply_rest", 2220, 2100, 1680, "&Appliquer",
                        "Modifier les informations de restriction");

    Cadre_Codes = createPlaced<QGroupBox>(this, "Cadre_Codes", 4260, 2820, 4020, 2580);
    for (int i = 0; i < 2; ++i) {
        Label2.add(i, createPlaced<QLabel>(Cadre_Codes, "Label2", 120, 300 + i * 780, 3780, 255));
        TCodeDeval.add(
            i, createPlaced<QLineEdit>(Cadre_Codes, "TCodeDeval", 120, 600 + i * 780, 3780, 315));
        TCodeDeval[i]->setMaxLength(Longueur_Max_Code);
    }
    Apply_code = bouton(Cadre_Codes, "Apply_code", 2220, 2100, 1680, "&Appliquer",
                        "Modifier le code de confidencialité des fiches protégées");

    Bouton_Admin = bouton(this, "Bouton_Admin", 4680, 5520, 1680, "&Administrateur",
                          "Modification de l'identification de l'administrateur catalogue");
    Annuler = bouton(this, "Annuler", 6480, 5520, 1680, "&Quitter", "Quitter le mode protection");
    // Enter therefore leaves the dialog instead of launching an update over many cards; the other
    // buttons have auto-default off for the same result.
    Annuler->setDefault(true);

    Protection.on(&QRadioButton::clicked, [this](int i, bool) { Protection_Click(i); });
    Niveau.on(&QRadioButton::clicked, [this](int i, bool) { Niveau_Click(i); });
    Option1.on(&QRadioButton::clicked, [this](int i, bool) { Option1_Click(i); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Apply_rest, &QPushButton::clicked, this, [this] { Apply_rest_Click(); });
    connect(Apply_code, &QPushButton::clicked, this, [this] { Apply_code_Click(); });
    connect(Bouton_Admin, &QPushButton::clicked, this, [this] { Bouton_Admin_Click(); });
    connect(Annuler, &QPushButton::clicked, this, [this] { Annuler_Click(); });
    // The restriction column holds the mode and ";" before the strings.
    connect(InfoRest, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no maximum length, so the excess is cut here. setPlainText() emits
        // textChanged again; that second pass finds the text within the limit and returns, which
        // ends the recursion.
        const QString tout = InfoRest->toPlainText();
        if (tout.size() <= Longueur_Max_Restriction) return;
        InfoRest->setPlainText(tout.left(Longueur_Max_Restriction));
        InfoRest->moveCursor(QTextCursor::End);
    });

    if (QScreen* ecran = screen()) {
        // Centres the dialog on the usable area. For a dialog of 560 x 400 pixels, rect().center()
        // is (279, 199), so an area centred on (960, 520) gives the position (681, 321).
        move(ecran->availableGeometry().center() - rect().center());
    }
    Form_Load();
}

void ProtectionFiche::Form_Load() {
    setWindowTitle(texte(20));
    Cadre_Ensemble->setTitle(texte(28));
    Cadre_Attributs->setTitle(texte(27));
    // Texts 22, 23 and 24 name sets 1, 2 and 3: all cards, marked cards, searched cards.
    for (int i = 1; i <= 3; ++i) Protection[i]->setText(texte(21 + i));
    Cadre_Niveaux->setTitle(texte(21));
    for (int i = 0; i < 4; ++i) Niveau[i]->setText(texte(2 + i));
    OK->setText(texte(15));
    Cadre_Restriction->setTitle(texte(25));
    Label1->setText(texte(29));
    Option1[0]->setText(texte(30));
    Option1[1]->setText(texte(31));
    Apply_rest->setText(texte(15));
    Cadre_Codes->setTitle(texte(26));
    Label2[0]->setText(texte(32));
    Label2[1]->setText(texte(33));
    Apply_code->setText(texte(15));
    Bouton_Admin->setText(texte(9));
    Bouton_Admin->setToolTip(texte(34));
    Annuler->setText(Texte_Langue(QStringLiteral("IMAGEUR"), 98));
    ensemble_ = -1;
    niveau_ = -1;

    // Done before the row is read, so no mode is selected when the row is absent or its
    // restriction column is empty.
    Choisir_Option(Option1, -1);
    try {
        // A snapshot is enough for reading; the apply handlers open the row as a dynaset because
        // they edit it.
        db::Recordset ligne = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Snapshot);
        if (!ligne.eof()) {
            // Brouille is its own inverse here: the call that hides the text when it is saved also
            // restores it.
            const QString restriction = Brouille(Texte_Non_Nul(ligne.field(Nom_Colonne_InfoRest)));
            if (!restriction.isEmpty()) {
                // The first character is the mode and the second the separator. "0;abc;def"
                // selects option 0 and shows "abc;def"; a text starting with anything but 0
                // selects option 1.
                Choisir_Option(Option1, restriction.startsWith(QLatin1Char('0')) ? 0 : 1);
                InfoRest->setPlainText(restriction.mid(2));
            }
            TCodeDeval[0]->setText(Brouille(Texte_Non_Nul(ligne.field(Nom_Colonne_CodeDevalid1))));
            TCodeDeval[1]->setText(Brouille(Texte_Non_Nul(ligne.field(Nom_Colonne_CodeDevalid2))));
        }
    } catch (const platform::Error& erreur) {
        // The dialog still opens after a read error, with whatever fields were filled before it.
        Message_Erreur(erreur);
    }
    Effacer_Options();
}

void ProtectionFiche::Effacer_Options() {
    Choisir_Option(Protection, -1);
    Choisir_Option(Niveau, -1);
}

// Stores the choice for OK_Click, then sets the mark again: with auto-exclusion off, a click on
// the checked option has just cleared it. Niveau_Click works the same way.
void ProtectionFiche::Protection_Click(int index) {
    ensemble_ = index;
    Choisir_Option(Protection, index);
}

void ProtectionFiche::Niveau_Click(int index) {
    niveau_ = index;
    Choisir_Option(Niveau, index);
}

// No member holds this choice. Enregistrer_Restriction reads the checked state of the options
// directly.
void ProtectionFiche::Option1_Click(int index) { Choisir_Option(Option1, index); }

// ---- The level over a set ----

void ProtectionFiche::Ecrire_Niveau(const QString& catalogue, const QString& condition,
                                    int niveau) {
    // Only the level is a bound parameter; the condition is appended as SQL text and must bring
    // its own leading space and "where". An empty condition updates every row of the table. The
    // three-argument arg() replaces all places in one pass, so a "%1" inside a search condition is
    // left as it is.
    Base_Courante.execute(QStringLiteral("update %1 set %2 = ?%3")
                              .arg(db::quoteIdentifier(catalogue),
                                   db::quoteIdentifier(Nom_Champ_Protection), condition),
                          {niveau});
}

void ProtectionFiche::Modifier_Protection_Fiche(const QString& catalogue, int ensemble,
                                                int niveau) {
    // Any other set number writes nothing.
    switch (ensemble) {
        case 1:
            Modif_All_Protection(catalogue, niveau);
            break;
        case 2:
            Modif_Marquees_Protection(catalogue, niveau);
            break;
        case 3:
            Modif_Recherchees_Protection(catalogue, niveau);
            break;
        default:
            break;
    }
}

void ProtectionFiche::Modif_All_Protection(const QString& catalogue, int niveau) {
    Ecrire_Niveau(catalogue, QString(), niveau);
}

void ProtectionFiche::Modif_Marquees_Protection(const QString& catalogue, int niveau) {
    Ecrire_Niveau(catalogue,
                  QStringLiteral(" where %1 = true").arg(db::quoteIdentifier(Nom_Champ_Marque)),
                  niveau);
}

// With no search criterion, no card is touched; an empty pair of parentheses would not be valid
// SQL. The parentheses keep a criterion such as "a = 1 or b = 2" together as one condition.
void ProtectionFiche::Modif_Recherchees_Protection(const QString& catalogue, int niveau) {
    // The search again over the whole table, so that the level-3 cards it
    // matches, which it did not show, are rewritten too.
    if (Critere_Recherche.isEmpty()) return;
    Ecrire_Niveau(catalogue, QStringLiteral(" where ( ") + Critere_Recherche + QStringLiteral(" )"),
                  niveau);
}

void ProtectionFiche::OK_Click() {
    // Both choices are required. With only one made, the click writes nothing and just clears the
    // options.
    if (ensemble_ != -1 && niveau_ != -1) {
        bool ecrit = false;
        try {
            // The object lives only as long as the try block, so it is destroyed before the
            // handler shows an error message.
            Sablier_Portee sablier(this);
            Modifier_Protection_Fiche(Catalogue_Courant, ensemble_, niveau_);
            ecrit = true;
        } catch (const platform::Error& erreur) {
            Message_Erreur(erreur);
        }
        // The view is refreshed only after a successful update, since the cards it shows may have
        // a new level.
        if (ecrit) Sans_Erreur([] { Rafraichir_Vue(); });
    }
    // The options show cleared, and are: both are chosen again for the next
    // application, never one left in force unseen.
    ensemble_ = -1;
    niveau_ = -1;
    Effacer_Options();
}

// ---- Restriction strings and codes ----

bool ProtectionFiche::Texte_Enregistrable(const QString& texte_saisi) {
    // Called before anything is opened or written. The user is told of the refusal here, so the
    // callers only have to return.
    if (Texte_Representable(texte_saisi)) return true;
    pf::messageBox(texte(35), pf::Buttons::Ok, pf::Icon::Exclamation);
    return false;
}

void ProtectionFiche::Enregistrer_Restriction(const QString& catalogue, const QString& chaines) {
    // When neither option is checked, the mode is 1. The prefix is stored even with no strings:
    // option 0 and an empty box give "0;", which lets Form_Load select the mode again.
    const QString prefixe = Option1[0]->isChecked() ? QStringLiteral("0;") : QStringLiteral("1;");
    db::Recordset ligne = Ouvrir_Ligne_Registre(catalogue, db::RecordsetType::Dynaset);
    // A catalogue without its row raises "no current record" here.
    ligne.edit();
    // The prefix and the strings are scrambled as one text, because Form_Load unscrambles the
    // whole column before it looks at the first character.
    ligne.setField(Nom_Colonne_InfoRest, Brouille(prefixe + chaines));
    ligne.update();
}

void ProtectionFiche::Apply_rest_Click() {
    const QString chaines = InfoRest->toPlainText();
    // A refused text stays in the box for correction, and the row is not opened.
    if (!Texte_Enregistrable(chaines)) return;
    try {
        Enregistrer_Restriction(Catalogue_Courant, chaines);
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
}

void ProtectionFiche::Apply_code_Click() {
    const QString code2 = TCodeDeval[0]->text();
    const QString code3 = TCodeDeval[1]->text();
    // Both codes are tested before the row is opened. If the first is refused, the second is not
    // tested, so only one message appears.
    if (!Texte_Enregistrable(code2) || !Texte_Enregistrable(code3)) return;
    try {
        // Both codes in one update: a refusal leaves both as they were.
        db::Recordset ligne = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Dynaset);
        ligne.edit();
        // Field 0 goes to the first code column and field 1 to the second, the same pairing as in
        // Form_Load.
        ligne.setField(Nom_Colonne_CodeDevalid1, Brouille(code2));
        ligne.setField(Nom_Colonne_CodeDevalid2, Brouille(code3));
        ligne.update();
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
}

void ProtectionFiche::Bouton_Admin_Click() {
    // The administrator is identified, so AdminPrinc opens in change mode.
    AdminPrinc admin(this);
    pf::showModal(&admin);
}

void ProtectionFiche::Annuler_Click() {
    // The next opening from the menu asks for the identification again.
    Admin_Poste_Identifie = false;
    // Ends the modal loop with nothing to undo or save: each apply button has already written its
    // own part.
    done(QDialog::Rejected);
}
