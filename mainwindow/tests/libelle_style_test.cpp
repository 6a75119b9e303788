// The edition titles drawn by the text-effect layer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainterPath>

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

// Whatever family "Arial" resolves to on the machine, the bounds come from
// that font's own outlines: the title fits with its shadow inside the label,
// centred, at its natural size where there is room and shrunk to the room
// left where there is not.
TEST(LibelleStyleTest, ATitleIsCentredWithItsShadowAndShrinksRatherThanBeingCut) {
    const QString texte = QStringLiteral("ORVANTEL  Pro Réseau");
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(18);
    police.setBold(true);
    QFont dessin = police;
    dessin.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath lettres;
    lettres.addText(0, 0, dessin, texte);
    const double naturelle = lettres.boundingRect().width() + 2;  // with the shadow
    ASSERT_LT(naturelle, 420 - 8);
    ASSERT_GT(naturelle, 140);

    for (const int largeur : {420, 140}) {
        QWidget forme;
        forme.setAutoFillBackground(true);
        forme.setPalette(QPalette(Qt::white));
        forme.resize(largeur, 40);
        auto* titre = new Libelle_Style(&forme);
        titre->setGeometry(0, 0, largeur, 40);
        titre->setFont(police);
        titre->setTextColor(QColor(0x80, 0, 0));
        titre->setShadow(QColor(0, 0, 0, 70), QPoint(2, 2));
        titre->setText(texte);
        forme.show();
        QCoreApplication::processEvents();
        const QImage image = forme.grab().toImage();

        const QRect encre = Encre(image, Qt::white);
        ASSERT_FALSE(encre.isEmpty()) << largeur;
        // Nothing reaches the edges, where a cut title would.
        EXPECT_GE(encre.left(), 1) << largeur;
        EXPECT_LE(encre.right(), largeur - 2) << largeur;
        EXPECT_NEAR(encre.left() + encre.right(), largeur - 1, 3) << largeur;
        if (naturelle <= largeur - 4) {
            EXPECT_NEAR(encre.width(), naturelle, 3) << largeur;
        } else {
            EXPECT_LE(encre.width(), largeur - 2) << largeur;
            EXPECT_GE(encre.width(), 0.9 * (largeur - 4)) << largeur;
        }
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
