// The edition titles drawn by the text-effect layer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "mainwindow/libelle_style.h"

namespace {

QRect Encre(const QImage& image, const QColor& fond) {
    QRect encre;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - fond.red()) + std::abs(c.green() - fond.green()) +
                    std::abs(c.blue() - fond.blue()) >
                60) {
                encre |= QRect(x, y, 1, 1);
            }
        }
    }
    return encre;
}

TEST(LibelleStyleTest, ATitleIsCentredWithItsShadowAndShrinksRatherThanBeingCut) {
    for (const int largeur : {420, 140}) {
        QWidget forme;
        forme.setAutoFillBackground(true);
        forme.setPalette(QPalette(Qt::white));
        forme.resize(largeur, 40);
        auto* titre = new Libelle_Style(&forme);
        titre->setGeometry(0, 0, largeur, 40);
        QFont police(QStringLiteral("Arial"));
        police.setPointSizeF(18);
        police.setBold(true);
        titre->setFont(police);
        titre->setTextColor(QColor(0x80, 0, 0));
        titre->setShadow(QColor(0, 0, 0, 70), QPoint(2, 2));
        titre->setText(QStringLiteral("ORVANTEL  Pro Réseau"));
        forme.show();
        QCoreApplication::processEvents();
        const QImage image = forme.grab().toImage();

        const QRect encre = Encre(image, Qt::white);
        ASSERT_FALSE(encre.isEmpty()) << largeur;
        EXPECT_GE(encre.left(), 1) << largeur;
        EXPECT_LE(encre.right(), largeur - 2) << largeur;
        EXPECT_NEAR(encre.center().x(), largeur / 2, 4) << largeur;
        // The translucent shadow, as it shows over the white form.
        int ombre = 0;
        const int gris = 255 - 70;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                ombre += std::abs(c.red() - gris) < 8 && std::abs(c.blue() - gris) < 8 ? 1 : 0;
            }
        }
        EXPECT_GT(ombre, 20) << largeur;
    }
}

}  // namespace
