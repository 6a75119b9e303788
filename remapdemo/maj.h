#pragma once

// The relocation tool's only window. It rewrites, in the demonstration
// catalogue, the path of every card's document and thumbnail so that they
// point into the installation folder given on the command line, then closes.
// It shows no message: the program ends the same way whatever happened.

#include <QString>
#include <QTimer>
#include <QWidget>

class Maj : public QWidget {
  public:
    // strPath: the command-line text, used as it stands as the folder prefix
    // (it must end with "/" or "\").
    explicit Maj(QString strPath, QWidget* parent = nullptr);

    // Rewrites table NomTable of database CheminBase + NomBase. True when the
    // run went to the end (cards without a document path are skipped and
    // left as they are); false when it stopped on an error: cards written
    // before it keep their new paths, the rest keep their old ones.
    static bool CorrigeBaseDemo(const QString& CheminBase, const QString& NomBase,
                                const QString& NomTable);

    // The bare file name of a path written on either system: the text after
    // the last "/", "\" or ":"; a path without any is returned whole.
    static QString GetFileName(const QString& chemin);

    // The relocation, 300 ms after the window was shown; closes the window.
    void Timer1_Timer();

    QTimer Timer1;

  private:
    void Form_Load();

    QString strPath;
};
