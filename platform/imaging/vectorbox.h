#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

// A viewer control for vector drawings (WPG, CDR, DXF …): it renders a
// drawing file to a picture through the reader that the drawing layer
// installs, and shows it fitted to its box. Without a reader every drawing
// reports an error and nothing is shown.
namespace platform::imaging {

class VectorBox : public QWidget {
    Q_OBJECT
  public:
    explicit VectorBox(QWidget* parent = nullptr);

    // Loads a drawing: 0 when it is shown, else the error number; the
    // previous drawing is dropped either way.
    int setFileName(const QString& path);
    QString fileName() const { return fileName_; }
    int error() const { return error_; }
    QString errorText() const { return errorText_; }
    bool hasDrawing() const { return !rendered_.isNull(); }
    // The drawing as rendered, for copies and printing.
    const QImage& rendered() const { return rendered_; }
    void clear();

    // Free text kept for the caller (the document shown).
    void setTag(const QString& tag) { tag_ = tag; }
    QString tag() const { return tag_; }

    // Renders a drawing file; a null picture and the error text on failure.
    using Reader = std::function<QImage(const QString& path, QString& error)>;
    static void setReader(Reader reader);

  signals:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QString fileName_;
    QString tag_;
    QImage rendered_;
    int error_ = 0;
    QString errorText_;
};

}  // namespace platform::imaging
