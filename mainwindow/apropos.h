#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "mainwindow/libelle_style.h"
#include "platform/imaging/picturebox.h"

// The About box of the ? menu: product title with the edition, version,
// subtitle, logo and the maker's contact lines.
class APropos : public QDialog {
  public:
    explicit APropos(QWidget* parent = nullptr);

    void Form_Load();
    void Bouton_OK_Click();
    void Form_QueryUnload();

    Libelle_Style* L_oskel = nullptr;
    QLabel* L_version = nullptr;
    QLabel* L_archivage = nullptr;
    platform::imaging::PictureBox* FXImage1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Bouton_OK = nullptr;

    void done(int resultat) override;
};
