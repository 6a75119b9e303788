/*
 * Puts up a fixed-size modal form whose results leave through globals. The constructor places the
 * controls, connects the buttons and at once runs Form_Load, which reads Catalogue_Choisi and
 * Fichier_DBF, so both must be set before the dialog is constructed, not merely before it is
 * shown. The two click handlers then write the outcome and close the dialog.
 */
#include "exchange/majfichierdbf.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/session.h"
#include "exchange/maj_dbf.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace db = platform::db;
namespace forms = platform::forms;
using db::FieldType;

MajFichierDBF::MajFichierDBF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("MajFichierDBF"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(6000), forms::twipsToPixels(4260));

    Frame1 = forms::createPlaced<QGroupBox>(this, "Frame1", 120, 60, 5760, 3480);
    Label1 = forms::createPlaced<QLabel>(Frame1, "Label1", 240, 300, 5280, 255);
    Label1->setText(QStringLiteral("Catalogue à mettre à jour :"));
    Label2 = forms::createPlaced<QLabel>(Frame1, "Label2", 240, 570, 5280, 315);
    Label2->setFrameShape(QFrame::Box);
    Label3 = forms::createPlaced<QLabel>(Frame1, "Label3", 240, 1020, 5280, 255);
    Label3->setText(QStringLiteral("Fichier DBF :"));
    Label4 = forms::createPlaced<QLabel>(Frame1, "Label4", 240, 1290, 5280, 315);
    Label4->setFrameShape(QFrame::Box);
    Label5 = forms::createPlaced<QLabel>(Frame1, "Label5", 240, 1740, 5280, 255);
    Label5->setText(QStringLiteral("Champ index :"));
    Combo1 = forms::createPlaced<QComboBox>(Frame1, "Combo1", 240, 2010, 5280, 315);
    auto* option = forms::createPlaced<QRadioButton>(Frame1, "Option1", 240, 2640, 5280, 495);
    option->setText(QStringLiteral("Marquer les fiches non référencées dans le fichier dbf"));
    // The button is filed under index 1, the index by which Form_Load and Bouton_OK_Click fetch
    // it.
    Option1.add(1, option);
    Bouton_OK = forms::createPlaced<QPushButton>(this, "Bouton_OK", 3120, 3720, 1275, 405);
    Bouton_OK->setText(QStringLiteral("&Ok"));
    Bouton_OK->setDefault(true);
    Bouton_Annuler =
        forms::createPlaced<QPushButton>(this, "Bouton_Annuler", 4560, 3720, 1275, 405);
    Bouton_Annuler->setText(QStringLiteral("&Annuler"));

    connect(Bouton_OK, &QPushButton::clicked, this, [this] { Bouton_OK_Click(); });
    connect(Bouton_Annuler, &QPushButton::clicked, this, [this] { Bouton_Annuler_Click(); });
    // Comes last because Form_Load writes into the controls created above.
    Form_Load();
}

void MajFichierDBF::Form_Load() {
    const QString import = QStringLiteral("IMPORT");
    // Cleared before anything else, so that a dialog ended by Esc or the close box, which bypass
    // Bouton_Annuler_Click, also reads as cancelled.
    Maj_DBF_Ok = false;
    Sans_Erreur([&] { setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte_Langue(import, 32)); });
    Sans_Erreur([&] {
        Label5->setText(Texte_Langue(QStringLiteral("MAJRAP"), 3));
        Label5->show();
    });
    Sans_Erreur([&] {
        Combo1->show();
        Combo1->clear();
        for (const db::FieldDef& f : Base_Courante.tableFields(Catalogue_Choisi).fields) {
            // Not offered as keys: fields of type 0, yes/no and memo fields, and names beginning
            // with "stock$" in whatever letter case. "stock$Protection" is passed over, while a
            // text field "Titre" is listed.
            if (static_cast<int>(f.type) == 0 ||
                f.name.startsWith(QLatin1String("stock$"), Qt::CaseInsensitive) ||
                f.type == FieldType::Boolean || f.type == FieldType::Memo) {
                continue;
            }
            Combo1->addItem(f.name);
        }
        // Qt selects the first item added to an empty combo box; taking that selection away forces
        // a deliberate choice, which Bouton_OK_Click tests.
        Combo1->setCurrentIndex(-1);
    });
    Sans_Erreur([&] { Label1->setText(Texte_Langue(import, 41)); });
    Label2->setText(Catalogue_Choisi);
    Sans_Erreur([&] { Label3->setText(Texte_Langue(import, 42)); });
    Label4->setText(Fichier_DBF);
    Sans_Erreur([&] { Bouton_Annuler->setText(Texte_Langue(QStringLiteral("COMMUN"), 9)); });
    Sans_Erreur([&] { Option1[1]->setText(Texte_Langue(import, 101)); });
    Option1[1]->setChecked(false);
}

void MajFichierDBF::Bouton_OK_Click() {
    // The index is -1 when nothing is chosen, or when no field qualified; the dialog then stays
    // open and the globals keep their values.
    if (Combo1->currentIndex() < 0) {
        forms::messageBox(Texte_Langue(QStringLiteral("MAJRAP"), 12), forms::Buttons::Ok,
                          forms::Icon::Information);
        return;
    }
    Champ_Cle_DBF = Combo1->currentText();
    Option_Marquage_DBF = Option1[1]->isChecked() ? 1 : 2;
    Maj_DBF_Ok = true;
    done(Accepted);
}

// Champ_Cle_DBF and Option_Marquage_DBF keep what an earlier run left, so they mean something only
// while Maj_DBF_Ok is true.
void MajFichierDBF::Bouton_Annuler_Click() {
    Maj_DBF_Ok = false;
    done(Rejected);
}
