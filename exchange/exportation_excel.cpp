/*
 * Writes the cards of the current catalogue to a text file, one delimited line each, as chosen in
 * a dialog. The constructor places the controls and lets Form_Load fill them and set the first
 * choices. Command1_Click checks that at least one column was asked for, gets a file name and
 * calls Exporter, whose failures it reports. Exporter turns the choices and the shared search and
 * sort state into a query, then assembles the header and the card lines with Ligne, keeping the
 * same column order in both.
 */
#include "exchange/exportation_excel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/textes.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "printing/moteur_impression.h"

namespace db = platform::db;
namespace forms = platform::forms;
using db::FieldType;

namespace {

const QString kBoiteExp = QStringLiteral("BOITEEXP");
// Fields with this prefix are not offered in the list; one check box exports them all together.
const QString kSysteme = QStringLiteral("stock$");

QString Texte(const QString& section, int numero) { return Texte_Langue(section, numero); }

// The items of a line: text between delimiters, the delimiter doubled
// inside so that a spreadsheet reads it back whole; or bare.
class Ligne {
  public:
    explicit Ligne(QChar delimiteur) : d_(delimiteur) {}
    void delimite(const QString& texte) {
        // A null delimiter stands for "none": the text is added as it is and nothing is doubled.
        if (d_.isNull()) {
            items_ << texte;
            return;
        }
        QString t = texte;
        // With the delimiter ", the text 5" nail is written as "5"" nail", so the inner quote does
        // not end the item.
        t.replace(d_, QString(2, d_));
        items_ << d_ + t + d_;
    }
    // Takes values that need no delimiter, such as numbers, even when one is chosen for texts.
    void nu(const QString& texte) { items_ << texte; }
    bool vide() const { return items_.isEmpty(); }
    QString texte(QChar separateur) const { return items_.join(separateur); }

  private:
    QChar d_;
    QStringList items_;
};

}  // namespace

void Textes_Exportation_Excel(boite_dialogue_exportation_excel& b) {
    b.setWindowTitle(QStringLiteral("ORVANTEL - ") + Texte(kBoiteExp, 1));
    b.Frame3->setTitle(Texte(kBoiteExp, 2));
    b.Frame1->setTitle(Texte(kBoiteExp, 3));
    const QString rechcibl = QStringLiteral("RECHCIBL");
    b.choix_tout->setText(Texte(rechcibl, 13));
    b.choix_marque->setText(Texte(rechcibl, 14));
    b.choix_selection->setText(Texte(rechcibl, 15));
    b.Frame2->setTitle(Texte(kBoiteExp, 7));
    b.Check_Catalogue->setText(Texte(kBoiteExp, 8));
    b.Check_Nom->setText(Texte(kBoiteExp, 9));
    b.Check_Num->setText(Texte(kBoiteExp, 10));
    b.Check_Reference->setText(Texte(kBoiteExp, 6));
    b.Check_Systeme->setText(Texte(kBoiteExp, 5));
    b.Check_Log->setText(Texte(kBoiteExp, 16));
    b.Label1->setText(Texte(kBoiteExp, 17));
    b.Label2->setText(Texte(kBoiteExp, 18));
    b.Command2->setText(Texte(QStringLiteral("COMMUN"), 9));
    // Both lists are cleared first, so calling this again replaces the entries instead of adding
    // to them.
    b.Combo1->clear();
    // The order must match `separateurs` in Exporter, which goes by the position chosen and not by
    // the text shown.
    b.Combo1->addItems(
        {Texte(kBoiteExp, 19), QStringLiteral(";"), QStringLiteral(","), Texte(kBoiteExp, 20)});
    b.Combo2->clear();
    // The order must match `delimiteurs` in Exporter; the third entry means no delimiter.
    b.Combo2->addItems({QStringLiteral("\""), QStringLiteral("'"), Texte(kBoiteExp, 21)});
}

boite_dialogue_exportation_excel::boite_dialogue_exportation_excel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("boite_dialogue_exportation_excel"));
    setModal(true);
    setFixedSize(forms::twipsToPixels(7320), forms::twipsToPixels(4860));

    // Positions are relative to the parent given, so controls inside a frame count from that
    // frame. Across the form, two frames 3480 wide start at 120 and 3720, which leaves margins and
    // a gap of 120 within 7320.
    Frame1 = forms::createPlaced<QGroupBox>(this, "Frame1", 120, 60, 3480, 1380);
    choix_tout = forms::createPlaced<QRadioButton>(Frame1, "choix_tout", 240, 300, 3120, 285);
    choix_marque = forms::createPlaced<QRadioButton>(Frame1, "choix_marque", 240, 630, 3120, 285);
    choix_selection =
        forms::createPlaced<QRadioButton>(Frame1, "choix_selection", 240, 960, 3120, 285);
    Frame2 = forms::createPlaced<QGroupBox>(this, "Frame2", 120, 1560, 3480, 2520);
    Check_Catalogue =
        forms::createPlaced<QCheckBox>(Frame2, "Check_Catalogue", 240, 300, 3120, 285);
    Check_Nom = forms::createPlaced<QCheckBox>(Frame2, "Check_Nom", 240, 630, 3120, 285);
    Check_Log = forms::createPlaced<QCheckBox>(Frame2, "Check_Log", 240, 960, 3120, 285);
    Label1 = forms::createPlaced<QLabel>(Frame2, "Label1", 240, 1440, 1560, 255);
    Combo1 = forms::createPlaced<QComboBox>(Frame2, "Combo1", 1860, 1410, 1500, 315);
    Label2 = forms::createPlaced<QLabel>(Frame2, "Label2", 240, 1920, 1560, 255);
    Combo2 = forms::createPlaced<QComboBox>(Frame2, "Combo2", 1860, 1890, 1500, 315);
    Frame3 = forms::createPlaced<QGroupBox>(this, "Frame3", 3720, 60, 3480, 4020);
    List1 = forms::createPlaced<QListWidget>(Frame3, "List1", 240, 300, 3000, 2400);
    // Several fields can be chosen at once; Exporter reads the whole selection.
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Check_Num = forms::createPlaced<QCheckBox>(Frame3, "Check_Num", 240, 2880, 3000, 285);
    Check_Reference =
        forms::createPlaced<QCheckBox>(Frame3, "Check_Reference", 240, 3210, 3000, 285);
    Check_Systeme = forms::createPlaced<QCheckBox>(Frame3, "Check_Systeme", 240, 3540, 3000, 285);
    Command1 = forms::createPlaced<QPushButton>(this, "Command1", 4440, 4260, 1275, 405);
    Command1->setText(QStringLiteral("&OK"));
    Command1->setDefault(true);
    Command2 = forms::createPlaced<QPushButton>(this, "Command2", 5925, 4260, 1275, 405);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Must stay last, since it uses controls created above.
    Form_Load();
}

void boite_dialogue_exportation_excel::Form_Load() {
    Textes_Exportation_Excel(*this);
    Combo1->setCurrentIndex(0);
    // The form opens with a tab as separator and no text delimiter.
    Combo2->setCurrentIndex(2);
    // A set can be chosen only when it holds at least one card.
    choix_marque->setEnabled(Nb_Marquees > 0);
    choix_selection->setEnabled(Nb_Recherchees > 0);
    // A basket is exported as a whole catalogue unless the user chooses.
    switch (Mode_Selection) {
        case 1:
            choix_marque->setChecked(true);
            break;
        case 2:
            choix_selection->setChecked(true);
            break;
        default:
            choix_tout->setChecked(true);
            break;
    }
    List1->clear();
    // If the table's fields cannot be read, the list stays short or empty and the form still
    // opens.
    Sans_Erreur([this] {
        for (const db::FieldDef& f : Base_Courante.tableFields(Catalogue_Courant).fields) {
            if (!f.name.startsWith(kSysteme)) List1->addItem(f.name);
        }
    });
}

void boite_dialogue_exportation_excel::Command2_Click() { done(Rejected); }

void boite_dialogue_exportation_excel::Command1_Click() {
    // At least one column must come out. The running number or the reference alone is enough,
    // while the header boxes do not count because they add no column to the card lines.
    if (List1->selectedItems().isEmpty() && !Check_Num->isChecked() &&
        !Check_Reference->isChecked() && !Check_Systeme->isChecked()) {
        forms::beep();
        forms::messageBox(Texte(kBoiteExp, 12), forms::Buttons::Ok, forms::Icon::Exclamation);
        return;
    }
    forms::FileRequest demande;
    demande.title = QStringLiteral("ORVANTEL - ") + Texte(kBoiteExp, 15);
    demande.fileName = Catalogue_Courant + QStringLiteral(".xls");
    demande.overwritePrompt = true;
    const forms::FileResult choix = forms::showSave(demande);
    // Cancelling the file choice returns to the form with its settings kept.
    if (!choix.accepted || choix.fileName.isEmpty()) return;

    Sans_Erreur([this] { Sablier_On(this); });
    try {
        Exporter(choix.fileName);
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
    Sans_Erreur([this] { Sablier_Off(this); });
    done(Accepted);
}

void boite_dialogue_exportation_excel::Exporter(const QString& fichier) {
    const QString t = db::quoteIdentifier(Catalogue_Courant);
    const QString ordre =
        Tri_Courant.isEmpty() ? QString() : QStringLiteral(" order by ") + Tri_Courant;
    QString condition;
    if (choix_marque->isChecked()) {
        // Each optional condition ends with " and " because the protection test always follows it.
        // For marked cards the clause reads: mark is true, and the level is null or not 3.
        condition = QStringLiteral("(%1.stock$mark = true) and ").arg(t);
    } else if (!choix_tout->isChecked()) {
        // The parentheses keep an "or" inside the search criterion from escaping the protection
        // test that is joined to it.
        condition = QStringLiteral("( ") + Critere_Recherche + QStringLiteral(" ) and ");
    }
    // Cards of level 3 are confidential: they are never exported.
    condition += QStringLiteral("(%1.stock$Protection is null or %1.stock$Protection <> 3)").arg(t);
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select * from ") + t + QStringLiteral(" where ") + condition + ordre,
        db::RecordsetType::Snapshot);

    QFile sortie(fichier);
    // The file is opened only after the query has succeeded, because opening it empties a file
    // that exists already.
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw db::makeError(db::kDiskError);
    }
    const auto ecrire = [&sortie](const QString& ligne) {
        const QByteArray octets = ligne.toUtf8() + "\r\n";
        // The length compared is that of the UTF-8 bytes with the line end, not of the characters;
        // a short write counts as a disk error.
        if (sortie.write(octets) != octets.size()) throw db::makeError(db::kDiskError);
    };

    const QChar separateurs[] = {QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(','),
                                 QLatin1Char(' ')};
    const QChar delimiteurs[] = {QLatin1Char('"'), QLatin1Char('\''), QChar()};
    // A list without a selection gives -1, which the clamp turns into 0, the tab. The delimiter on
    // the next line is bounded in the same way.
    const QChar s = separateurs[std::clamp(Combo1->currentIndex(), 0, 3)];
    const QChar d = delimiteurs[std::clamp(Combo2->currentIndex(), 0, 2)];

    // The fields exported, in the table's order.
    QSet<QString> choisis;
    for (const QListWidgetItem* item : List1->selectedItems()) choisis.insert(item->text());
    // Going through the table's definitions, and not through the selection, keeps the columns in
    // table order whatever order the user clicked in.
    const std::vector<db::FieldDef> definitions = rs.fieldDefs();
    std::vector<int> champs;
    for (size_t i = 0; i < definitions.size(); ++i) {
        const bool systeme = definitions[i].name.startsWith(kSysteme);
        // System fields depend on their check box alone, the others on the list alone.
        if (systeme ? Check_Systeme->isChecked() : choisis.contains(definitions[i].name)) {
            champs.push_back(static_cast<int>(i));
        }
    }

    QString entete;
    if (Check_Catalogue->isChecked()) {
        Ligne titre(d);
        titre.delimite(Texte(kBoiteExp, 14) + Catalogue_Courant);
        entete = titre.texte(s);
    }
    if (Check_Nom->isChecked()) {
        Ligne noms(d);
        // The number comes first and the reference last, as in the card lines below; a change to
        // one order must be made in both.
        if (Check_Num->isChecked()) noms.delimite(Texte(kBoiteExp, 4));
        int rang = 0;
        for (const int i : champs) {
            const QString& nom = definitions[static_cast<size_t>(i)].name;
            // The counter advances on system fields only: Title, stock$Protection, Year,
            // stock$Cible give Title, SYS0, Year, SYS1.
            noms.delimite(nom.startsWith(kSysteme) ? QStringLiteral("SYS%1").arg(rang++) : nom);
        }
        if (Check_Reference->isChecked()) noms.delimite(Texte(kBoiteExp, 6));
        if (!entete.isEmpty()) entete += QLatin1Char('\n');
        entete += noms.texte(s);
    }
    if (!entete.isEmpty()) ecrire(entete);

    const int brut = Check_Log->isChecked() ? 1 : 0;
    // The positions are looked up once, before the walk. The reference column can thus be written
    // even when the system fields are not exported.
    const int cible = rs.fieldIndex(QStringLiteral("stock$Cible"));
    const int source = rs.fieldIndex(QStringLiteral("stock$Source"));
    int numero = 0;
    for (; !rs.eof(); rs.moveNext()) {
        Ligne ligne(d);
        // The number counts the lines written, from 1, and is not stored in the card.
        if (Check_Num->isChecked()) ligne.nu(QString::number(++numero));
        for (const int i : champs) {
            const FieldType type = definitions[static_cast<size_t>(i)].type;
            const QString valeur = Texte_Valeur_Champ(rs, i, brut);
            // Only Text and Memo values are delimited; other types go bare so that a spreadsheet
            // can read them as values.
            if (type == FieldType::Text || type == FieldType::Memo) {
                ligne.delimite(Texte_Imprimable(valeur));
            } else {
                ligne.nu(valeur);
            }
        }
        if (Check_Reference->isChecked()) {
            QString chemin = Texte_Valeur_Champ(rs, cible, brut);
            // The source path stands in when the card has no target path, so the reference stays a
            // single column.
            if (chemin.isEmpty()) chemin = Texte_Valeur_Champ(rs, source, brut);
            ligne.delimite(Texte_Imprimable(chemin));
        }
        ecrire(ligne.texte(s));
    }
}
