/*
 * Runs the modal box that manages the value lists, leaving the work on the tables to the functions
 * of listes_valeurs. The constructor places the controls, connects their signals and ends with
 * Form_Load, which sets the translated texts and fills LL. The add and edit buttons exchange a
 * list name with the boxes they open through the global Liste_Choisie. After a creation or a
 * deletion, LL changes by one entry, and only once the table is known to exist or to be gone.
 */
#include "search/listedeslistes.h"

#include "core/langue.h"
#include "core/session.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "search/listes_valeurs.h"
#include "search/nlistevaleur.h"
#include "search/nomlistev.h"

using platform::forms::createPlaced;

ListeDesListes::ListeDesListes(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ListeDesListes"));
    setModal(true);
    // Sizes and positions are in twips, 1440 to the inch: 4464 is 3.1 inches.
    setFixedSize(platform::forms::twipsToPixels(4464), platform::forms::twipsToPixels(2604));
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(7.8);
    police.setBold(true);
    setFont(police);
    // The dialog keeps the bold font already set; this regular copy goes to each control below,
    // which would otherwise inherit the bold one.
    police.setBold(false);

    LL = createPlaced<QListWidget>(this, "LL", 264, 216, 2412, 1968);
    // Sorting stays on, so a name added later takes its alphabetical place, whatever the order of
    // the tables.
    LL->setSortingEnabled(true);
    Bouton_Ajouter = createPlaced<QPushButton>(this, "Bouton_Ajouter", 2988, 228, 1188, 375);
    Bouton_Modifier = createPlaced<QPushButton>(this, "Bouton_Modifier", 2988, 828, 1188, 375);
    Bouton_Supprimer = createPlaced<QPushButton>(this, "Bouton_Supprimer", 2988, 1428, 1188, 375);
    Bouton_OK = createPlaced<QPushButton>(this, "Bouton_OK", 2988, 2028, 1188, 375);
    Bouton_OK->setText(QStringLiteral("&OK"));
    Bouton_OK->setDefault(true);
    for (QWidget* c : std::initializer_list<QWidget*>{LL, Bouton_Ajouter, Bouton_Modifier,
                                                      Bouton_Supprimer, Bouton_OK}) {
        c->setFont(police);
    }

    connect(Bouton_Ajouter, &QPushButton::clicked, this, [this] { Bouton_Ajouter_Click(); });
    connect(Bouton_Modifier, &QPushButton::clicked, this, [this] { Bouton_Modifier_Click(); });
    connect(LL, &QListWidget::itemDoubleClicked, this, [this] { LL_DblClick(); });
    connect(Bouton_Supprimer, &QPushButton::clicked, this, [this] { Bouton_Supprimer_Click(); });
    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    // Comes last because it writes to the buttons and to LL, which must exist by then.
    Form_Load();
}

void ListeDesListes::Form_Load() {
    setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("REMPLIR"), 8));
    Bouton_Ajouter->setText(Texte_Langue(QStringLiteral("COMMUN"), 10));
    Bouton_Modifier->setText(Texte_Langue(QStringLiteral("COMMUN"), 3));
    Bouton_Supprimer->setText(Texte_Langue(QStringLiteral("COMMUN"), 5));
    Lister_Listes(LL);
}

QString ListeDesListes::Liste_Selectionnee() const {
    const QList<QListWidgetItem*> choisies = LL->selectedItems();
    return choisies.isEmpty() ? QString() : choisies.first()->text();
}

void ListeDesListes::Bouton_Ajouter_Click() {
    // Emptied first, so that a prompt left without a name does not hand back the name of an
    // earlier list.
    Liste_Choisie.clear();
    {
        NomListeV invite(this);
        platform::forms::showModal(&invite);
    }
    QString nom = Liste_Choisie;
    // Verifier_Nom_Liste has already shown its box when it refuses, so a plain return is enough.
    if (nom.isEmpty() || !Verifier_Nom_Liste(nom, LL)) {
        return;
    }
    // Creer_Liste returns nothing and reports a failure itself, hence the look at the database
    // before LL gets the entry.
    Creer_Liste(nom);
    // Checked on the table itself: a name with blanks around it is kept so.
    if (Base_Courante.hasTable(QString::fromLatin1(kPrefixeListe) + nom)) {
        LL->addItem(nom);
    }
}

void ListeDesListes::Bouton_Modifier_Click() {
    const QString nom = Liste_Selectionnee();
    if (nom.isEmpty()) {
        return;
    }
    // The editor learns which list to open from this global, so it is set before the editor is
    // built.
    Liste_Choisie = nom;
    NListeValeur editeur(this);
    platform::forms::showModal(&editeur);
}

void ListeDesListes::LL_DblClick() { Bouton_Modifier_Click(); }

void ListeDesListes::Bouton_Supprimer_Click() {
    const QList<QListWidgetItem*> choisies = LL->selectedItems();
    if (choisies.isEmpty()) {
        return;
    }
    if (Supprimer_Liste(choisies.first()->text())) {
        // Deleting the item also takes it out of LL.
        delete choisies.first();
    }
}

void ListeDesListes::Bouton_OK_Click() {
    accept();
    platform::forms::doEvents();
}
