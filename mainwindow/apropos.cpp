/*
 * Builds the dialog in two stages: the constructor creates and places the widgets, then Form_Load
 * fills in the texts and the logo. Texts that depend on the language or the edition are set in
 * Form_Load, while the fixed contact lines are given at construction. Form_Load also calls
 * Paniers_Arriere_Plan, and its counterpart Paniers_Au_Premier_Plan runs from done(), through
 * which both OK and the other ways of dismissing a shown dialog pass.
 */
#include "mainwindow/apropos.h"

#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/settings.h"
#include "core/titre_edition.h"
#include "platform/forms/controls.h"

namespace {

// The label belongs to `parent`, which deletes it, so callers keep a plain pointer. Without
// `texte` it starts empty and waits for Form_Load.
QLabel* libelle(QWidget* parent, const char* nom, const QRect& place, double taille,
                const QColor& couleur, const QString& texte = {}) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(taille);
    police.setBold(true);
    l->setFont(police);
    QPalette couleurs = l->palette();
    couleurs.setColor(QPalette::WindowText, couleur);
    l->setPalette(couleurs);
    return l;
}

const QColor kRougeFonce(0x80, 0x00, 0x00);
const QColor kBleuFonce(0x00, 0x00, 0x80);
const QColor kNoir(0x20, 0x20, 0x20);

}  // namespace

APropos::APropos(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("APropos"));
    setFixedSize(440, 360);
    // Child widgets inherit this font unless they set their own. The labels all choose Arial, so
    // it shows mainly on the OK button.
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(7.8);
    police.setBold(true);
    setFont(police);

    L_oskel = new Libelle_Style(this);
    L_oskel->setObjectName(QStringLiteral("L_oskel"));
    L_oskel->setGeometry(10, 10, 420, 40);
    QFont titre(QStringLiteral("Arial"));
    titre.setPointSizeF(18);
    titre.setBold(true);
    L_oskel->setFont(titre);
    L_oskel->setTextColor(kRougeFonce);
    L_oskel->setShadow(QColor(0, 0, 0, 70), QPoint(2, 2));

    L_version = libelle(this, "L_version", QRect(10, 52, 420, 20), 9.6, kBleuFonce);
    L_archivage = libelle(this, "L_archivage", QRect(10, 74, 420, 20), 9.6, kRougeFonce);

    FXImage1 = new platform::imaging::PictureBox(this);
    FXImage1->setObjectName(QStringLiteral("FXImage1"));
    FXImage1->setGeometry(20, 104, 96, 120);
    FXImage1->setFrameShape(QFrame::NoFrame);

    // The maker's address is part of the form, in every language.
    Label2 = libelle(this, "Label2", QRect(130, 110, 290, 20), 10.2, kNoir,
                     QStringLiteral("ORVANTEL Logiciels"));
    Label4 = libelle(this, "Label4", QRect(130, 132, 290, 20), 9, kNoir,
                     QStringLiteral("12, rue des Archives"));
    Label5 =
        libelle(this, "Label5", QRect(130, 154, 290, 20), 9, kNoir, QStringLiteral("75003 Paris"));
    Label1 = libelle(this, "Label1", QRect(130, 176, 290, 20), 9, kNoir,
                     QStringLiteral("contact@orvantel.example"));
    Label6 = libelle(this, "Label6", QRect(10, 236, 420, 36), 10.2, kNoir);
    Label6->setWordWrap(true);
    Label3 = libelle(this, "Label3", QRect(10, 276, 420, 22), 10.2, kNoir);

    Bouton_OK = new QPushButton(QStringLiteral("&OK"), this);
    Bouton_OK->setObjectName(QStringLiteral("Bouton_OK"));
    // The x of 0 is provisional: Form_Load centres the button.
    Bouton_OK->setGeometry(0, 312, 96, 30);
    Bouton_OK->setDefault(true);
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });

    // Must stay last, because Form_Load writes through widget pointers that are null until the
    // lines above have run.
    Form_Load();
}

void APropos::Form_Load() {
    Paniers_Arriere_Plan();
    setWindowTitle(Texte_Langue(QStringLiteral("APROPOS"), 1));
    L_archivage->setText(Texte_Langue(QStringLiteral("APROPOS"), 2));
    Label6->setText(Texte_Langue(QStringLiteral("APROPOS"), 4));
    Label3->setText(Texte_Langue(QStringLiteral("APROPOS"), 14));
    L_version->setText(Texte_Langue(QStringLiteral("LOGO"), 3) + QLatin1Char(' ') + Version_Texte);
    L_oskel->setText(QStringLiteral("ORVANTEL"));
    // A missing or unreadable logo leaves the box empty; the box still works.
    FXImage1->loadFile(Chemin_Logo());
    // Titre_Edition works from the text already in the label, so the plain title has to be set
    // before this call.
    L_oskel->setText(Titre_Edition(L_oskel->text()));
    // With the fixed width of 440 and a button of 96, x becomes (440 - 96) / 2 = 172; y stays at
    // 312.
    Bouton_OK->move((width() - Bouton_OK->width()) / 2, Bouton_OK->y());
}

// accept() goes through done(), so the baskets are back in front before the pending events are
// processed.
void APropos::Bouton_OK_Click() {
    accept();
    platform::forms::doEvents();
}

void APropos::Form_QueryUnload() { Paniers_Au_Premier_Plan(); }

// Overridden because accept() and reject() both end here, which makes Escape and the title bar's
// close button undo Form_Load's basket call just as OK does.
void APropos::done(int resultat) {
    Form_QueryUnload();
    QDialog::done(resultat);
}
