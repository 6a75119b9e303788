#pragma once

// Picks a date: a month calendar that opens on today. A click on a day puts
// it into Date_Choisie (regional short date) and closes; closing otherwise
// leaves Date_Choisie as the caller set it (callers empty it first). Opened
// from the replace dialog (Remplacer_Ouvert set) it stays above that dialog
// and also writes the date into the combo box in Controle_Courant.

#include <QDialog>
#include <QString>

class QCalendarWidget;

extern QString Date_Choisie;

// Puts a window on top of the others, or takes it off, without moving it.
void Au_Dessus(QWidget* fenetre, bool dessus);

class Calendrier : public QDialog {
  public:
    explicit Calendrier(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Form_Resize();
    void Calendar1_Click();

    // ---- Controls ----
    QCalendarWidget* Calendar1 = nullptr;

    void done(int resultat) override;

  protected:
    void resizeEvent(QResizeEvent* evenement) override;

  private:
    void Form_Unload();
    bool ferme_ = false;
};
