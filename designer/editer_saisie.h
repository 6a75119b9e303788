#pragma once

// The small editor in which the text of a free text zone of the designer is
// typed. Texte_Saisie carries the text in (at load) and out (on OK); Cancel
// and the close box leave it as it came. Enter presses OK; Ctrl+Enter types
// a line break.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

extern QString Texte_Saisie;

class EditerSaisie : public QDialog {
  public:
    explicit EditerSaisie(QWidget* parent = nullptr);

    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    QPlainTextEdit* TextSaisie = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};
