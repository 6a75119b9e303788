// The document palette of the model-based card and the events of the card's
// picture.

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "cards/cadre.h"
#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "cards/icones_palette.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/acquisition.h"
#include "documents/commandes_documents.h"
#include "documents/ouvrir_document.h"
#include "platform/db/errors.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"
#include "rights/code_valid.h"
#include "rights/protect_fiche.h"
#include "views/vue.h"

namespace pf = platform::forms;

namespace {

// The buttons in their order; "" a separator between groups.
const char* const kBoutons[] = {
    "show",         "hide",      "",        "zoom+",    "zoom-",   "rotation",  "",
    "ajouter",      "remplacer", "effacer", "",         "copier",  "copierref", "",
    "mosaimage",    "",          "premier", "previous", "suivant", "dernier",   "",
    "informations", "musique",   "cdrom",   "",         "verrou"};

}  // namespace

// Builds the row of document buttons, places it at the bottom of the form and sends its clicks,
// and those on the card's picture, to the document commands. The table kBoutons drives both the
// buttons and their tool tips: a key serves as object name, icon name and argument of
// palette32_ButtonClick, so a renamed key must change in the lookups too. Extra_O holds the open
// or folded state, and Placer_Palette has to run after a change to it. The picture's handlers
// share the menus and the protection level of the current card.
void FichePredefinie::Creer_Palette() {
    palette32 = new QWidget(this);
    palette32->setObjectName(QStringLiteral("palette32"));
    palette32->setAutoFillBackground(true);
    auto* rangee = new QHBoxLayout(palette32);
    // Without a size constraint the layout leaves the width to Placer_Palette, which may make the
    // palette narrower than its row of buttons.
    rangee->setSizeConstraint(QLayout::SetNoConstraint);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    for (const char* cle : kBoutons) {
        if (*cle == '\0') {
            auto* separateur = new QFrame(palette32);
            separateur->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            separateur->setFixedWidth(8);
            rangee->addWidget(separateur);
            continue;
        }
        auto* bouton = new QToolButton(palette32);
        const QString nom = QString::fromLatin1(cle);
        bouton->setObjectName(nom);
        bouton->setIcon(Icone_Palette(nom));
        bouton->setIconSize(QSize(24, 24));
        bouton->setAutoRaise(true);
        // A click must not take the focus from a field box, as losing it would start the check and
        // write of that field.
        bouton->setFocusPolicy(Qt::NoFocus);
        rangee->addWidget(bouton);
        // The key is captured by value because the local string is gone when the click comes.
        connect(bouton, &QToolButton::clicked, this, [this, nom] { palette32_ButtonClick(nom); });
    }
    rangee->addStretch(1);
    palette32->resize(palette32->sizeHint());
}

void FichePredefinie::Textes_Palette() {
    // Text numbers start at 1 and skip the separators: "rotation" is 5 and "ajouter" 6, although a
    // separator stands between them. Inserting a button shifts the texts of those after it.
    int n = 1;
    for (const char* cle : kBoutons) {
        if (*cle == '\0') continue;
        if (auto* b = palette32->findChild<QToolButton*>(QString::fromLatin1(cle)))
            b->setToolTip(Texte_Langue(QStringLiteral("TOOLTIPSPAL"), n));
        ++n;
    }
}

void FichePredefinie::Placer_Palette() {
    auto* show = palette32->findChild<QToolButton*>(QStringLiteral("show"));
    auto* hide = palette32->findChild<QToolButton*>(QStringLiteral("hide"));
    const int largeur_forme = pf::pixelsToTwips(width());
    int largeur;
    if (Extra_O) {
        // Widths are in twips. A mixed card 12000 wide gives the palette 8880, leaving the right
        // edge to the strip; a form narrower than 3120 gives 0 rather than a negative width.
        largeur = std::max(0, Fiche_Mixte ? largeur_forme - 3120 : largeur_forme);
        hide->setVisible(true);
        show->setVisible(false);
    } else {
        show->setVisible(true);
        largeur = pf::pixelsToTwips(show->sizeHint().width()) + 50;
        hide->setVisible(false);
    }
    const int hauteur = pf::pixelsToTwips(palette32->sizeHint().height());
    Placer(palette32, 0, pf::pixelsToTwips(height()) - hauteur - 50, largeur, hauteur);
    palette32->raise();
    // Raised last, so that the strip stays above the palette wherever the two overlap.
    ImagetteCadre->raise();
}

void FichePredefinie::palette32_ButtonClick(const QString& cle) {
    // Pending events are handled before the command starts, so it acts on the state they leave.
    pf::doEvents();
    try {
        if (cle == QLatin1String("show") || cle == QLatin1String("hide")) {
            // The key names the action and not the state: "show" sets Extra_O to true, "hide" to
            // false, and the placing then swaps the two buttons.
            Extra_O = cle == QLatin1String("show");
            Placer_Palette();
        } else if (cle == QLatin1String("zoom+")) {
            Commande_Image(0);
        } else if (cle == QLatin1String("zoom-")) {
            Commande_Image(1);
        } else if (cle == QLatin1String("rotation")) {
            Commande_Image(3);
        } else if (cle == QLatin1String("ajouter")) {
            Acquerir_Image(2);
        } else if (cle == QLatin1String("remplacer")) {
            Commande_Palette(4);
        } else if (cle == QLatin1String("effacer")) {
            Commande_Palette(9);
        } else if (cle == QLatin1String("copier")) {
            Commande_Image(2);
        } else if (cle == QLatin1String("copierref")) {
            if (Fenetre_Principale* o = Principale()) o->MED_COPIER_REF_Click();
        } else if (cle == QLatin1String("mosaimage")) {
            Commande_Palette(10);
        } else if (cle == QLatin1String("premier")) {
            Commande_Palette(5);
        } else if (cle == QLatin1String("previous")) {
            Commande_Palette(6);
        } else if (cle == QLatin1String("suivant")) {
            Commande_Palette(7);
        } else if (cle == QLatin1String("dernier")) {
            Commande_Palette(8);
        } else if (cle == QLatin1String("informations")) {
            if (Fenetre_Principale* o = Principale()) o->MED_INFORMATIONS_Click();
        } else if (cle == QLatin1String("musique")) {
            if (Fenetre_Principale* o = Principale()) o->MEDS_JOUER_Click();
        } else if (cle == QLatin1String("verrou")) {
            Verrou_Protection_Click();
        }
    } catch (const platform::Error& e) {
        // A deleted record means that the shown card no longer matches the set, so the view is
        // read again; other database errors end here without a message.
        if (e.number() == platform::db::kRecordDeleted) Rafraichir_Vue();
    } catch (const std::exception&) {
        // The commands report their own failures.
    }
}

// Levels 2 and 3 ask for the code and leave the document closed, even when the code is right: the
// level is then lowered and the view redrawn, so opening takes another double click. Other levels
// open the document named by the tag of the clicked control.
void FichePredefinie::Double_Clic_Image(bool vecteur) {
    if (Niveau_Fiche_Courante == 2 || Niveau_Fiche_Courante == 3) {
        {
            // The inner block destroys the dialog before the view is rebuilt.
            CodeValid code(this);
            pf::showModal(&code);
        }
        if (Code_Valide) {
            Niveau_Fiche_Courante = vecteur ? 4 : 0;
            Rafraichir_Vue();
        }
    } else {
        Ouvrir_Document(vecteur ? PicbufFXVec->tag() : picbuf1->tag());
    }
    if (Fenetre_Principale* o = Principale()) o->Au_Premier_Plan();
}

void FichePredefinie::picbuf1_DblClick() { Double_Clic_Image(false); }

void FichePredefinie::PicbufFXVec_DblClick() { Double_Clic_Image(true); }

void FichePredefinie::picbuf1_MouseDown(Qt::MouseButton bouton) {
    Form_MouseDown();
    if (bouton != Qt::RightButton) return;
    // The menu is brought up to date just before it opens, and a failure there does not prevent
    // its display.
    Sans_Erreur([] { Maj_Menus(); });
    if (Fenetre_Principale* o = Principale();
        o != nullptr && o->Menu(Menu_Principal::ME_DOCUMENT) != nullptr) {
        o->Menu(Menu_Principal::ME_DOCUMENT)->exec(QCursor::pos());
    }
}

// Called from Appui_Souris for a press with any button, it closes the value list and opens no
// menu.
void FichePredefinie::PicbufFXVec_MouseDown() { Form_MouseDown(); }
