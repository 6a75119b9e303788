/*
 * Checks where a Progress places itself over the toolbar of a shown main window. The fixture lays
 * out the window, each test reads button positions through Widget_Bouton and then builds a
 * Progress, which takes no argument and must already have its place once constructed. Positions
 * are compared in global coordinates, so the toolbar has to be laid out before they are read.
 */
#include "mainwindow/progress.h"
#include "mainwindow/tests/orvantel_fixture.h"
#include "platform/forms/twips.h"

namespace {

class ProgressTest : public OrvantelTest {
  protected:
    void SetUp() override {
        OrvantelTest::SetUp();
        f.setGeometry(0, 0, 1600, 600);
        f.Toolsbar->setVisible(true);
        f.show();
        QCoreApplication::processEvents();
    }
    Orvantel f;
};

TEST_F(ProgressTest, TheBarCoversTheToolbarBetweenTheTrashAndTheSourceButtons) {
    // The other test leaves this call out and finds no room between the two buttons.
    f.Pousser_Sources_A_Droite();
    for (const char* source : {"periloadon", "periload"}) {
        // The pressed source button, or the plain one when it is shown.
        const bool simple = QLatin1String(source) == QLatin1String("periload");
        f.Bouton(QStringLiteral("periload"))->setVisible(simple);
        f.Bouton(QStringLiteral("periloadon"))->setVisible(!simple);
        // Hiding one button and showing the other moves the layout when events are processed, so
        // positions are read after this.
        QCoreApplication::processEvents();
        QWidget* poubelle = f.Widget_Bouton(QStringLiteral("poubelle"));
        QWidget* p = f.Widget_Bouton(QString::fromLatin1(source));
        ASSERT_EQ(poubelle->y(), p->y());
        Progress barre;
        // The bar starts half a button past the trash: at x 100 with a width of 40, 100 + 60 =
        // 160.
        const QPoint debut =
            f.Toolsbar->mapToGlobal(QPoint(poubelle->x() + poubelle->width() * 3 / 2, 0));
        const QPoint fin =
            f.Toolsbar->mapToGlobal(QPoint(p->x() - platform::forms::twipsToPixels(70), 0));
        EXPECT_EQ(barre.x(), debut.x()) << source;
        EXPECT_EQ(barre.x() + barre.width(), fin.x()) << source;
        EXPECT_EQ(barre.height(), poubelle->height());
        EXPECT_EQ(barre.ProgressBar1->geometry(), barre.rect());
        EXPECT_EQ(barre.ProgressBar1->maximum(), 100);
    }
}

TEST_F(ProgressTest, WithoutRoomTheBarStartsAfterTheScannerWithItsDesignWidth) {
    QWidget* poubelle = f.Widget_Bouton(QStringLiteral("poubelle"));
    QWidget* source = f.Widget_Bouton(QStringLiteral("periloadon"));
    // The end would fall left of the start, giving a negative width, which is the case this test
    // needs.
    ASSERT_LT(source->x() - platform::forms::twipsToPixels(70),
              poubelle->x() + poubelle->width() * 3 / 2);
    QWidget* scanner = f.Widget_Bouton(QStringLiteral("periscan"));
    Progress barre;
    EXPECT_EQ(barre.x(),
              f.Toolsbar->mapToGlobal(QPoint(scanner->x() + scanner->width() * 3 / 2, 0)).x());
    EXPECT_EQ(barre.width(), platform::forms::twipsToPixels(3756));
}

}  // namespace
