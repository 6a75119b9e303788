#pragma once

#include <QString>
#include <QWidget>

#include "platform/texteffects/vector.h"

// A control that shows one vector drawing file. With stretch on, the drawing
// fills the control whatever its size and proportions; off, it is fitted
// inside keeping its proportions, centred. Only the part of the control that
// is on screen is drawn, so a control enlarged far beyond its window costs no
// more than the window.
namespace platform::texteffects {

class VectorView : public QWidget {
    Q_OBJECT
  public:
    explicit VectorView(QWidget* parent = nullptr);

    // Loads the drawing of a file and shows it; the previous drawing is
    // dropped either way. Returns the load status, also kept as error().
    int setFileName(const QString& path);
    QString fileName() const { return fileName_; }
    // 0 when the last file loaded, else its VectorError.
    int error() const { return error_; }
    bool hasDrawing() const { return !drawing_.isNull(); }
    const VectorDrawing& drawing() const { return drawing_; }
    void clear();

    void setStretch(bool on);
    bool stretch() const { return stretch_; }

    // Free text kept for the caller (the document shown).
    void setTag(const QString& tag) { tag_ = tag; }
    QString tag() const { return tag_; }

    // The drawing rendered into a picture of that size (the control's own
    // size when none is given), for copies, thumbnails and printing; a null
    // picture when nothing is loaded.
    QImage toImage(QSize size = {}) const;

    // Where the drawing stands in the control.
    QRectF drawingRect() const;

  signals:
    void mousePressed(Qt::MouseButton button, QPoint position);
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    VectorDrawing drawing_;
    QString fileName_;
    QString tag_;
    int error_ = VectorOk;
    bool stretch_ = false;
};

}  // namespace platform::texteffects
