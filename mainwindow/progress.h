#pragma once

#include <QProgressBar>
#include <QWidget>

// A borderless window holding one progress bar, laid over the free stretch of
// the main toolbar between the trash button and the acquisition-source
// buttons while a long loop runs. The caller shows it, sets ProgressBar1 from
// 0 to 100 and unloads it.
class Progress : public QWidget {
  public:
    explicit Progress(QWidget* parent = nullptr);
    ~Progress() override;

    void Form_Load();
    void Form_QueryUnload();

    QProgressBar* ProgressBar1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool decharge_ = false;
};
