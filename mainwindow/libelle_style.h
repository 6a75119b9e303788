#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// A label whose text is drawn with a shadow and an outline, for the edition
// titles of the splash and the About box.
class Libelle_Style : public QWidget {
  public:
    explicit Libelle_Style(QWidget* parent = nullptr);

    void setText(const QString& texte);
    QString text() const { return texte_; }
    void setTextColor(const QColor& couleur);
    void setOutline(const QColor& couleur, double epaisseur);
    // Offset in pixels; a null offset draws no shadow.
    void setShadow(const QColor& couleur, QPoint decalage);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString texte_;
    QColor couleur_ = Qt::black;
    QColor contour_ = Qt::transparent;
    double epaisseurContour_ = 0;
    QColor ombre_ = Qt::gray;
    QPoint decalage_;
};
