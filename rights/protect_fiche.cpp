/*
 * Shows the protection level of the current card in a small window and writes a new level when an
 * option is clicked. Verrou_Protection_Click clears the identification, runs AdminPrinc, and
 * creates or raises the one window only if the flag came back set. A timer then calls Suivre_Fiche
 * to re-read the card and closes the window once a different kind of view is active. Niveau_Click
 * stops that timer while the view is refreshed. closeEvent goes through Form_QueryUnload, which
 * stops the timer and ends the identification.
 */
#include "rights/protect_fiche.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>

#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/noms_schema.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "rights/admin_catalogue.h"
#include "rights/code_valid.h"
#include "rights/identification.h"
#include "rights/protection_fiche.h"
#include "views/vue.h"

namespace pf = platform::forms;
using pf::createPlaced;
using pf::twipsToPixels;

namespace {

// The palette polls as often as the system's timer steps.
constexpr int kIntervalle = 16;

// The QPointer becomes null when the closed window is destroyed, so the next click on the lock
// builds a new one instead of using a dead object.
QPointer<ProtectFiche> palette;

QString texte(int numero) { return Texte_Langue(QStringLiteral("PROTECTFI"), numero); }

// The main window's active view form, nullptr when none is.
QWidget* Forme_Active() {
    // currentSubWindow() still answers while another top-level window, such as this palette, has
    // the focus; activeSubWindow() would return null then.
    Fenetre_Principale* f = Principale();
    if (!f || !f->Zone_Enfants()) return nullptr;
    QMdiSubWindow* fenetre = f->Zone_Enfants()->currentSubWindow();
    return fenetre ? fenetre->widget() : nullptr;
}

bool Fiche_Predefinie_Active() { return dynamic_cast<FichePredefinie*>(Forme_Active()) != nullptr; }

}  // namespace

ProtectFiche* Palette_Protection() { return palette.data(); }

ProtectFiche::ProtectFiche(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ProtectFiche"));
    // close() deletes the object later, from the event loop, so a handler that has called it can
    // still return normally.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Protection de la fiche"));
    setFixedSize(twipsToPixels(4500), twipsToPixels(3060));

    Cadre_Niveaux = createPlaced<QGroupBox>(this, "Cadre_Niveaux", 120, 60, 4260, 1740);
    // The position in this array is the level stored in the card. These captions last only until
    // Form_Load replaces them; the tooltips set below are kept.
    const char* niveaux[] = {"Tout publique", "Informations de restriction",
                             "Documents Confidentiels", "Champs et Documents Confidentiels"};
    for (int i = 0; i < 4; ++i) {
        auto* o =
            createPlaced<QRadioButton>(Cadre_Niveaux, "Niveau", 120, 300 + i * 360, 4020, 255);
        o->setText(QString::fromUtf8(niveaux[i]));
        // No level is shown while no card is.
        o->setAutoExclusive(false);
        Niveau.add(i, o);
    }
    Label1 = createPlaced<QLabel>(this, "Label1", 120, 1860, 4260, 255);
    Label1->setText(QStringLiteral("Code de dévalidation du document:"));
    TCodeDeval = createPlaced<QLineEdit>(this, "TCodeDeval", 120, 2130, 4260, 315);
    TCodeDeval->setReadOnly(true);
    const auto bouton = [this](const char* nom, int gauche, int largeur, const char* legende,
                               const char* bulle) {
        auto* b = createPlaced<QPushButton>(this, nom, gauche, 2580, largeur, 375);
        b->setText(QString::fromUtf8(legende));
        b->setToolTip(QString::fromUtf8(bulle));
        b->setAutoDefault(false);
        return b;
    };
    BProtectCata = bouton("BProtectCata", 120, 1260, "&Ensemble", "Protéger un ensemble de fiches");
    Bouton_Admin = bouton("Bouton_Admin", 1500, 1560, "&Administrateur",
                          "Modification de l'identification de l'administrateur");
    Bouton_quitter = bouton("Bouton_quitter", 3180, 1200, "&Quitter", "Quitter le mode protection");
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kIntervalle);

    Niveau.on(&QRadioButton::clicked, [this](int i, bool) { Niveau_Click(i); });
    connect(BProtectCata, &QPushButton::clicked, this, [this] { BProtectCata_Click(); });
    connect(Bouton_Admin, &QPushButton::clicked, this, [this] { Bouton_Admin_Click(); });
    connect(Bouton_quitter, &QPushButton::clicked, this, [this] { Bouton_Quitter_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // This comes last because Form_Load fills the controls and starts the timer, whose ticks use
    // them.
    Form_Load();
}

void ProtectFiche::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    // The window is not shown yet, so the flag can be changed directly; later changes go through
    // Au_Dessus.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowTitle(texte(10));
    Cadre_Niveaux->setTitle(texte(1));
    // Texts 2 to 5 name levels 0 to 3.
    for (int i = 0; i < 4; ++i) Niveau[i]->setText(texte(2 + i));
    Label1->setText(texte(6));
    BProtectCata->setText(texte(8));
    Bouton_Admin->setText(texte(9));
    Bouton_quitter->setText(Texte_Langue(QStringLiteral("MENU_CATALOGUE"), 23));
    Suivre_Fiche();
    Sans_Erreur([this] { Placer(); });
    Timer1->start();
}

// Just above the card palette, on the lock button.
void ProtectFiche::Placer() {
    const QScreen* ecran = screen();
    if (!ecran) return;
    // QRect::bottom() is one less than top plus height, hence the + 1. With a screen 1080 high, a
    // window of 150, a status bar of 20 and a card palette of 100, haut ends at 1080 - 150 - 20 -
    // 100 = 810.
    int haut = ecran->geometry().bottom() + 1 - frameGeometry().height();
    int gauche = 0;
    if (Fenetre_Principale* f = Principale()) {
        if (f->Barre_Etat()) haut -= f->Barre_Etat()->height();
    }
    if (const FichePredefinie* fiche = Forme_Fiche_Predef(); fiche && fiche->palette32) {
        haut -= fiche->palette32->height();
        if (auto* verrou = fiche->palette32->findChild<QWidget*>(QStringLiteral("verrou"))) {
            gauche = verrou->mapToGlobal(QPoint()).x();
        }
    }
    move(gauche, haut);
}

void ProtectFiche::Suivre_Fiche() {
    bool sur_fiche = false;
    Sans_Erreur([&] { sur_fiche = Sur_Une_Fiche(); });
    if (!sur_fiche) return;
    // The value stays -1 when the field cannot be read, and the range test below then leaves the
    // options alone.
    int niveau = -1;
    Sans_Erreur([&] { niveau = Rs_Selection.field(Nom_Champ_Protection).toInt(); });
    // A level outside 0-3 leaves the selection as it was.
    if (niveau >= 0 && niveau <= 3) {
        Choisir_Option(Niveau, niveau);
        niveau_affiche_ = niveau;
    }
    QString code;
    Sans_Erreur([&] { code = Code_Devalidation(niveau); });
    // setText() drops the selection and moves the cursor. Doing so at each tick would keep the
    // user from selecting the code to copy it.
    if (code != TCodeDeval->text()) TCodeDeval->setText(code);
}

void ProtectFiche::Timer1_Timer() {
    Suivre_Fiche();
    QWidget* active = Forme_Active();
    // Having no active view does not close the palette; only a form of another type does.
    if (active && !dynamic_cast<FichePredefinie*>(active)) Bouton_Quitter_Click();
}

void ProtectFiche::Niveau_Click(int index) {
    // A click is refused while an earlier one is still refreshing the view, when the active view
    // is not the card view, or when there is no current card.
    const bool permis = !occupe_ && Fiche_Predefinie_Active() && Sur_Une_Fiche();
    bool ecrit = false;
    if (permis) {
        try {
            Rs_Selection.edit();
            Rs_Selection.setField(Nom_Champ_Protection, index);
            Rs_Selection.update();
            ecrit = true;
        } catch (const std::exception&) {
            // Leaves the edit begun above, so that the recordset does not stay in edit mode after
            // a failed write.
            Sans_Erreur([] { Rs_Selection.cancelUpdate(); });
        }
    }
    if (!ecrit) {
        // Nothing was stored: the options show the card as it is.
        Choisir_Option(Niveau, niveau_affiche_);
        return;
    }
    // Without auto-exclusion, clicking an option that is already checked clears it, so the mark
    // has to be set again even when the level is unchanged.
    Choisir_Option(Niveau, index);
    niveau_affiche_ = index;
    Niveau_Fiche_Courante = index;
    // Events run by doEvents() can close this window, so the guarded pointer is tested before the
    // timer is started again.
    QPointer<ProtectFiche> moi(this);
    Timer1->stop();
    pf::doEvents();
    if (!moi) return;
    occupe_ = true;
    Sans_Erreur([] { Rafraichir_Vue(); });
    occupe_ = false;
    pf::doEvents();
    // A window that is closed but not yet deleted has decharge_ set and must not start polling
    // again.
    if (moi && !decharge_) Timer1->start();
}

void ProtectFiche::Au_Dessus(bool oui) {
    // Changing a window flag hides a visible widget in Qt. It is shown again only if it was
    // visible, so a closed palette does not reappear.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, oui);
    if (visible) show();
}

void ProtectFiche::BProtectCata_Click() {
    // The dialog is a stack object whose parent is the palette. A tick that closed the palette
    // meanwhile could delete the dialog through its parent.
    Timer1->stop();
    Au_Dessus(false);
    {
        ProtectionFiche dialogue(this);
        pf::showModal(&dialogue);
    }
    Au_Dessus(true);
    if (!decharge_) Timer1->start();
}

void ProtectFiche::Bouton_Admin_Click() {
    Au_Dessus(false);
    {
        AdminPrinc admin(this);
        pf::showModal(&admin);
    }
    Au_Dessus(true);
}

void ProtectFiche::Bouton_Quitter_Click() { close(); }

void ProtectFiche::closeEvent(QCloseEvent* evenement) {
    Form_QueryUnload();
    QWidget::closeEvent(evenement);
}

void ProtectFiche::Form_QueryUnload() {
    // Runs the unloading steps once, even if a second close event arrives.
    if (decharge_) return;
    decharge_ = true;
    Timer1->stop();
    // Reopening asks for the identification again.
    Admin_Poste_Identifie = false;
    Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}

void Verrou_Protection_Click() {
    // Cleared first, so that only an identification made in the dialog below opens the palette.
    Admin_Poste_Identifie = false;
    Fenetre_Principale* f = Principale();
    {
        AdminPrinc admin(Fenetre_Mere());
        pf::showModal(&admin);
    }
    if (Admin_Poste_Identifie) {
        // Only a new palette is placed by its constructor; an open one keeps its position.
        if (!palette) palette = new ProtectFiche(Fenetre_Mere());
        palette->show();
        palette->raise();
    }
    if (f) f->Au_Premier_Plan();
}
