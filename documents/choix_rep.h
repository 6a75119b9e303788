#pragma once

// A drive and folder chooser: the mounted volumes, the folders of the chosen
// one and a box with the folder path, which the user may also type (it is
// not checked here). OK leaves the box's text in Repertoire_Choisi; Annuler
// and the close box leave Repertoire_Choisi as the caller set it (callers
// empty it first, so that an empty result means nothing was chosen).

#include <QDialog>
#include <QString>

#include "documents/choix_repert.h"

extern QString Repertoire_Choisi;

class ChoixRep : public QDialog, public Controles_Choix_Dossier {
  public:
    explicit ChoixRep(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Form_Activate();
    // The folder list opened a folder (a double-click).
    void Parcourir_Change(const QString& dossier);
    void Drive_Change();
    void Boutonok_Click();
    void Boutonannuler_Click();

    // The controls are those of Controles_Choix_Dossier.

    // The folder list's current folder: the one last opened, which a single
    // click does not change.
    QString Dossier_Liste() const { return dossier_; }
    void Ouvrir_Dossier(const QString& dossier);

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

  private:
    // RepertoireImages shows the folder list's current folder again.
    void Montrer_Dossier();

    QString dossier_;
    int lecteur_ = -1;
    bool ferme_ = false;
};
