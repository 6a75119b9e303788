/*
 * Lets the user fill in or change one entry of the shared list Champs_Structure, picked by
 * Champ_Edite. Champ_Edite must be set before construction, because the constructor already loads
 * the controls from it through Form_Load. Keys and focus changes of the three input controls pass
 * through eventFilter first, which moves between them and checks the size. OK runs Valider_Champ
 * and writes to the list once that succeeds, so a refused or cancelled entry leaves the list
 * untouched. Structure_Validee carries the outcome back to the caller.
 */
#include "core/modifchamp.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <optional>

#include "core/langue.h"
#include "core/noms.h"
#include "core/regional.h"
#include "core/session.h"
#include "core/structure.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"

namespace forms = platform::forms;

namespace {

const QString kModifCha = QStringLiteral("MODIFCHA");
const QString kCreaCata = QStringLiteral("CREACATA");
// The box enforces this limit while typing, and Valider_Champ cuts to it again after stripping
// characters.
constexpr int kLongueurIntitule = 30;

QLabel* Etiquette_Encadree(QWidget* parent) {
    auto* etiquette = new QLabel(parent);
    etiquette->setFrameShape(QFrame::Box);
    etiquette->setFrameShadow(QFrame::Sunken);
    return etiquette;
}

// The size typed, as a number, when it is one.
std::optional<double> Nombre(const QString& texte) {
    bool ok = false;
    const double valeur = texte.trimmed().toDouble(&ok);
    if (ok && std::isfinite(valeur)) {
        return valeur;
    }
    // Reached when the C form fails, for instance for "12,5" where the regional decimal sign is a
    // comma.
    const double regional = Parametres_Regionaux().toDouble(texte.trimmed(), &ok);
    if (ok && std::isfinite(regional)) {
        return regional;
    }
    return std::nullopt;
}

// Rounded half to even, as sizes always were.
double Arrondi(double valeur) { return std::nearbyint(valeur); }

// Qt reports the main Enter key and the one on the keypad as two different keys.
bool Est_Touche_Entree(const QKeyEvent* touche) {
    return touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
}

}  // namespace

// The dialog is the parent of the controls, so Qt deletes them with it. The order of creation is
// also the tab order that focusNextChild follows: label, type, size, OK, Cancel.
ModifChamp::ModifChamp(QWidget* parent)
    : QDialog(parent),
      Label2(new QLabel(this)),
      Ancien_Intitule(Etiquette_Encadree(this)),
      Ancien_Type(Etiquette_Encadree(this)),
      Ancienne_Taille(Etiquette_Encadree(this)),
      Label3(new QLabel(this)),
      Nouvel_Intitule(new QLineEdit(this)),
      Liste_Nouveaux_Types(new QComboBox(this)),
      Nouvelle_Taille(new QLineEdit(this)),
      Bouton_Ok(new QPushButton(QStringLiteral("&OK"), this)),
      Bouton_annuler(new QPushButton(QStringLiteral("&Annuler"), this)) {
    setObjectName(QStringLiteral("ModifChamp"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(forms::twipsToPixels(6300), forms::twipsToPixels(2040));

    const QString titres[] = {QStringLiteral("Intitulé"), QStringLiteral("Type"),
                              QStringLiteral("Taille")};
    // Left edge and width of each column in twips; the boxes placed below repeat these values so
    // that they line up with their headers.
    const int colonnes[][2] = {{1320, 2520}, {3960, 1440}, {5520, 660}};
    for (int i = 0; i < 3; ++i) {
        auto* titre = new QLabel(titres[i], this);
        forms::placeInTwips(titre, colonnes[i][0], 120, colonnes[i][1], 255);
        // The indexes 0 to 2 are the ones Form_Load uses to replace these titles with the texts of
        // the current language.
        Label1.add(i, titre);
    }
    forms::placeInTwips(Label2, 120, 510, 1140, 255);
    forms::placeInTwips(Ancien_Intitule, 1320, 480, 2520, 315);
    forms::placeInTwips(Ancien_Type, 3960, 480, 1440, 315);
    forms::placeInTwips(Ancienne_Taille, 5520, 480, 660, 315);
    forms::placeInTwips(Label3, 120, 930, 1140, 255);
    forms::placeInTwips(Nouvel_Intitule, 1320, 900, 2520, 315);
    forms::placeInTwips(Liste_Nouveaux_Types, 3960, 900, 1440, 315);
    forms::placeInTwips(Nouvelle_Taille, 5520, 900, 660, 315);
    forms::placeInTwips(Bouton_Ok, 3480, 1500, 1215, 375);
    forms::placeInTwips(Bouton_annuler, 4965, 1500, 1215, 375);

    Nouvel_Intitule->setMaxLength(kLongueurIntitule);
    Liste_Nouveaux_Types->setEditable(false);
    Nouvelle_Taille->setEnabled(false);
    Bouton_Ok->setDefault(true);
    // Without auto-default, OK stays the default button whichever button has the focus.
    Bouton_Ok->setAutoDefault(false);
    Bouton_annuler->setAutoDefault(false);
    // A click on a button must not run the size check of the box it leaves:
    // Cancel needs none and OK runs it itself.
    Bouton_Ok->setFocusPolicy(Qt::TabFocus);
    Bouton_annuler->setFocusPolicy(Qt::TabFocus);

    Nouvel_Intitule->installEventFilter(this);
    Liste_Nouveaux_Types->installEventFilter(this);
    Nouvelle_Taille->installEventFilter(this);
    // QComboBox::activated fires for a choice made by the user, not for setCurrentIndex. Form_Load
    // therefore calls the handler itself after preselecting a type.
    connect(Liste_Nouveaux_Types, &QComboBox::activated, this,
            [this] { Liste_Nouveaux_Types_Click(); });
    connect(Bouton_Ok, &QPushButton::clicked, this, [this] { Bouton_Ok_Click(); });
    connect(Bouton_annuler, &QPushButton::clicked, this, [this] { Bouton_annuler_Click(); });

    Form_Load();
}

void ModifChamp::Form_Load() {
    Structure_Validee = false;
    Label1[0]->setText(Texte_Langue(kCreaCata, 3));
    Label1[1]->setText(Texte_Langue(kCreaCata, 4));
    Label1[2]->setText(Texte_Langue(kCreaCata, 5));
    Label2->setText(Texte_Langue(kModifCha, 5));
    Label3->setText(Texte_Langue(kModifCha, 6));
    Bouton_annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9));

    Liste_Nouveaux_Types->clear();
    // A new field has no old values, so their row is hidden and the size starts at 40.
    if (Champ_Edite == -1) {
        setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte_Langue(kModifCha, 14));
        Label2->hide();
        Ancien_Intitule->hide();
        Ancienne_Taille->hide();
        Ancien_Type->hide();
        Nouvel_Intitule->clear();
        Nouvelle_Taille->setText(QStringLiteral("40"));
    } else {
        setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte_Langue(kModifCha, 1));
        const Definition_Champ& champ = Champs_Structure.at(Champ_Edite);
        Ancien_Intitule->setText(champ.Intitule);
        Ancien_Type->setText(Libelle_Type(champ.Type));
        // Types other than Text show no size. The new size box follows the same convention, which
        // lets Champ_Modifie compare the two as text.
        Ancienne_Taille->setText(champ.Type == Type_Texte ? QString::number(champ.Taille)
                                                          : QString());
        Nouvel_Intitule->setText(champ.Intitule);
        Nouvelle_Taille->clear();
        if (champ.Source != -1) {
            // A field of the table may only become a type its values convert to.
            switch (champ.Type) {
                case Type_Texte:
                case Type_Memo:
                    Remplir_Types({Type_Booleen, Type_Monetaire, Type_Reel, Type_Date, Type_Texte,
                                   Type_Memo});
                    break;
                case Type_Reel:
                    Remplir_Types({Type_Booleen, Type_Monetaire, Type_Reel, Type_Texte, Type_Memo});
                    break;
                case Type_Monetaire:
                    Remplir_Types({Type_Monetaire, Type_Reel, Type_Texte, Type_Memo});
                    break;
                case Type_Booleen:
                    Remplir_Types({Type_Booleen, Type_Reel, Type_Texte, Type_Memo});
                    break;
                case Type_Date:
                    Remplir_Types({Type_Date, Type_Texte, Type_Memo});
                    break;
                default:
                    Remplir_Types({Type_Texte, Type_Memo});
                    break;
            }
            // The old type is found again by its label; if the list lacks that label, the first
            // entry is taken.
            const int ancien = Liste_Nouveaux_Types->findText(Ancien_Type->text());
            Liste_Nouveaux_Types->setCurrentIndex(ancien < 0 ? 0 : ancien);
            Liste_Nouveaux_Types_Click();
        }
    }
    // The list is still empty for a new field and for an entry whose Source is -1, as neither has
    // table values to convert. They get all six types, and index 4, counted from 0, is Type_Texte.
    if (Liste_Nouveaux_Types->count() == 0) {
        Remplir_Types({Type_Booleen, Type_Monetaire, Type_Reel, Type_Date, Type_Texte, Type_Memo});
        Liste_Nouveaux_Types->setCurrentIndex(4);
        Liste_Nouveaux_Types_Click();
    }
}

// Appends without clearing, so Form_Load empties the list first. The order given here is the order
// of the indexes.
void ModifChamp::Remplir_Types(const std::vector<int>& types) {
    for (const int type : types) {
        Liste_Nouveaux_Types->addItem(Libelle_Type(type));
    }
}

// The list stores labels alone, so the type is recovered from the text shown. This holds as long
// as Type_Depuis_Libelle undoes Libelle_Type.
int ModifChamp::Type_Choisi() const {
    return Type_Depuis_Libelle(Liste_Nouveaux_Types->currentText());
}

// Keeps the size box in step with the type: filled and enabled for Text, empty and disabled
// otherwise. A size of 80 is lost by switching to Memo, and coming back to Text gives 40.
void ModifChamp::Liste_Nouveaux_Types_Click() {
    if (Type_Choisi() != Type_Texte) {
        Nouvelle_Taille->clear();
        Nouvelle_Taille->setEnabled(false);
        return;
    }
    if (Nouvelle_Taille->text().isEmpty()) {
        Nouvelle_Taille->setText(QStringLiteral("40"));
    }
    Nouvelle_Taille->setEnabled(true);
}

// The focus moves before the message opens, so the user is back in the faulty box once it closes.
// A null focus leaves the focus where it is.
void ModifChamp::Refuser(const QString& texte, QWidget* focus) {
    if (focus != nullptr) {
        focus->setFocus();
    }
    forms::beep();
    forms::messageBox(texte, forms::Buttons::Ok, forms::Icon::Exclamation);
}

bool ModifChamp::Verifier_Taille() {
    const QString texte = Nouvelle_Taille->text();
    const std::optional<double> taille = Nombre(texte);
    if (!taille) {
        Refuser(Texte_Langue(kModifCha, 7), Nouvelle_Taille);
        return false;
    }
    // The range is tested on the rounded value, the one that gets stored: 0.6 becomes 1 and
    // passes, 0.5 becomes 0 and fails, 255.5 becomes 256 and fails.
    const double arrondi = Arrondi(*taille);
    if (arrondi < 1 || arrondi > 255) {
        Refuser(Texte_Langue(kModifCha, 8), Nouvelle_Taille);
        return false;
    }
    return true;
}

void ModifChamp::Nouvelle_Taille_LostFocus() {
    // An empty box is left to OK, which names the missing size.
    if (!Nouvelle_Taille->text().isEmpty()) {
        // The result is not needed here: on failure the message has been shown and the focus is
        // already back in the box.
        Verifier_Taille();
    }
}

// Case is ignored, so "Nom" and "NOM" clash. The edited entry is skipped so that it does not clash
// with itself; with Champ_Edite at -1 no entry is skipped.
bool ModifChamp::Intitule_Unique(const QString& intitule) const {
    const QString cherche = intitule.toUpper();
    for (int i = 0; i < Nb_Champs_Structure(); ++i) {
        if (i != Champ_Edite && Champs_Structure[i].Intitule.toUpper() == cherche) {
            return false;
        }
    }
    return true;
}

// Compares what the controls show, not the stored entry. A change of case alone in the label
// counts as no change, yet Bouton_Ok_Click still writes it.
bool ModifChamp::Champ_Modifie() const {
    return Nouvel_Intitule->text().toUpper() != Ancien_Intitule->text().toUpper() ||
           Liste_Nouveaux_Types->currentText() != Ancien_Type->text() ||
           Nouvelle_Taille->text() != Ancienne_Taille->text();
}

// Tells which type changes need the user's consent. It needs an existing entry, since -1 is no
// valid index; Valider_Champ returns earlier for a new one. Leaving Memo counts even towards Text,
// whose size stops at 255.
bool ModifChamp::Conversion_Risquee() const {
    const int choisi = Type_Choisi();
    switch (Champs_Structure.at(Champ_Edite).Type) {
        case Type_Reel:
            return choisi == Type_Booleen;
        case Type_Texte:
            return choisi == Type_Booleen || choisi == Type_Monetaire || choisi == Type_Reel ||
                   choisi == Type_Date;
        case Type_Memo:
            return choisi != Type_Memo;
        default:
            return false;
    }
}

bool ModifChamp::Valider_Champ() {
    QString intitule;
    for (const QChar c : Nouvel_Intitule->text()) {
        // Pasted text does not pass the key filter in eventFilter, so refused and control
        // characters are removed here as well.
        if (c.unicode() >= 32 && !Caractere_Nom_Refuse(c)) {
            intitule += c;
        }
    }
    intitule = intitule.left(kLongueurIntitule);
    // Bouton_Ok_Click reads the label from the box, so the cleaned form must be put back for the
    // checked label to be the stored one.
    Nouvel_Intitule->setText(intitule);

    if (intitule.isEmpty()) {
        Refuser(Texte_Langue(kCreaCata, 20), Nouvel_Intitule);
        return false;
    }
    if (Intitule_Reserve(intitule) || !Intitule_Unique(intitule)) {
        // The box is emptied, but the local copy survives for the message to quote.
        Nouvel_Intitule->clear();
        Refuser(Texte_Langue_Param(kCreaCata, 13, intitule), Nouvel_Intitule);
        return false;
    }
    if (Type_Choisi() == Type_Texte) {
        if (Nouvelle_Taille->text().isEmpty()) {
            Refuser(Texte_Langue(kModifCha, 9), Nouvelle_Taille);
            return false;
        }
        if (!Verifier_Taille()) {
            return false;
        }
    }
    // A new or unchanged entry has nothing to convert, so the questions about type changes are
    // skipped.
    if (Champ_Edite == -1 || !Champ_Modifie()) {
        return true;
    }
    if (Champs_Structure.at(Champ_Edite).Source != -1 && Conversion_Risquee()) {
        const QString question =
            Texte_Langue(kModifCha, 11) + QLatin1Char('\n') + Texte_Langue(kModifCha, 12);
        if (forms::messageBox(question, forms::Buttons::YesNo, forms::Icon::Exclamation) ==
            forms::Answer::No) {
            return false;
        }
    }
    // The structure editor does not accept a list without a Text field, so the last one may not
    // change type. No single box is at fault, hence the null focus.
    if (Ancien_Type->text() == Libelle_Type(Type_Texte) && Type_Choisi() != Type_Texte &&
        Dernier_Champ_Texte()) {
        Refuser(Texte_Langue(kModifCha, 10), nullptr);
        return false;
    }
    return true;
}

void ModifChamp::Bouton_Ok_Click() {
    if (!Valider_Champ()) {
        return;
    }
    if (Champ_Edite == -1) {
        // Appended after validation, then Champ_Edite is pointed at the new entry so that adding
        // and changing share the code below. With three entries before, it becomes 3.
        Champs_Structure.push_back({QString(), 0, 0, -1});
        Champ_Edite = Nb_Champs_Structure() - 1;
    }
    // The reference is taken after push_back, which may move the entries in memory.
    Definition_Champ& champ = Champs_Structure[Champ_Edite];
    champ.Intitule = Nouvel_Intitule->text();
    champ.Type = Type_Choisi();
    const std::optional<double> taille = Nombre(Nouvelle_Taille->text());
    // An empty box, as for types other than Text, gives 0. Halves go to the even number: 12.5 is
    // stored as 12 and 13.5 as 14.
    champ.Taille = taille ? static_cast<int>(Arrondi(*taille)) : 0;
    Structure_Validee = true;
    accept();
}

void ModifChamp::Bouton_annuler_Click() {
    Structure_Validee = false;
    reject();
}

bool ModifChamp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(event);
        if (touche->key() == Qt::Key_Escape) {
            Bouton_annuler_Click();
            return true;
        }
        if (Est_Touche_Entree(touche)) {
            // Enter moves on to the next control instead of pressing OK; a disabled size box is
            // skipped.
            focusNextChild();
            return true;
        }
        const QString texte = touche->text();
        // A typed character gives a text of length one, whereas arrow keys give an empty text and
        // pass through.
        if (texte.size() == 1) {
            if (watched == Nouvel_Intitule && Caractere_Nom_Refuse(texte[0])) {
                return true;
            }
            if (watched == Nouvelle_Taille && texte[0] == QLatin1Char(' ')) {
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == Nouvelle_Taille) {
        // Leaving the window (for a message box among others) is no leaving
        // of the box.
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(event)->reason();
        // The size is not checked while the dialog is hidden or the box is disabled, when there is
        // nothing for the user to correct.
        if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason &&
            isVisible() && Nouvelle_Taille->isEnabled()) {
            Nouvelle_Taille_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The buttons have no event filter, so Escape pressed on one of them arrives here.
void ModifChamp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Bouton_annuler_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ModifChamp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Nouvel_Intitule->setFocus();
}

void ModifChamp::done(int resultat) {
    // Cancel, Escape and the close box all end here.
    if (resultat != QDialog::Accepted) {
        Structure_Validee = false;
    }
    QDialog::done(resultat);
}
