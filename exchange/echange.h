#pragma once

// The exchanges of catalogues that the Catalogue menu starts: export to a
// volume and to a spreadsheet, import from a volume and from dBASE files,
// the selective update from a dBASE file, and the CD-ROM master.

#include <QDialog>
#include <QString>

// The catalogue the export to a volume works on.
extern QString Catalogue_Echange;
// The kind of update: 1 the selective update from a dBASE file.
extern int Type_Mise_A_Jour;

// Each asks for what it needs, works and reports its own failures; the form
// given carries the hourglass meanwhile.
void Exporter_Catalogue(QWidget* forme);
void Importer_Catalogue(QWidget* forme);
void Menu_Importer_DBF(QWidget* forme);
void Menu_Mettre_A_Jour_DBF(QWidget* forme);

// The spreadsheet export of the open catalogue's cards, modal.
class boite_dialogue_exportation_excel : public QDialog {
  public:
    explicit boite_dialogue_exportation_excel(QWidget* parent = nullptr);
};

// The CD-ROM master, modal.
class CDROM : public QDialog {
  public:
    explicit CDROM(QWidget* parent = nullptr);
};
