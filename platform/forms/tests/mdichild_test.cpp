#include "platform/forms/mdichild.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <iterator>

namespace forms = platform::forms;

namespace {

QIcon carre_rouge() {
    QPixmap p(16, 16);
    p.fill(Qt::red);
    return QIcon(p);
}

// Whatever the user could use to close, shrink or restore a child.
void sans_controles(const QMainWindow& fenetre, const QMdiSubWindow* fille) {
    EXPECT_TRUE(fille->isMaximized());
    EXPECT_TRUE(fille->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(fille->systemMenu(), nullptr);
    for (Qt::Corner coin : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        const QWidget* w = fenetre.menuBar()->cornerWidget(coin);
        EXPECT_TRUE(w == nullptr || !w->isVisible()) << coin;
    }
    const QMdiArea* zone = fille->mdiArea();
    EXPECT_EQ(fille->geometry(), zone->viewport()->rect());
    // The form fills it: no title bar above it.
    EXPECT_EQ(fille->widget()->geometry(), fille->rect());
}

}  // namespace

// A form in an MDI area offers no close, minimise or restore button, and
// whatever un-maximises it is undone.
TEST(MaximisedChild, HasNoControlBoxAndStaysMaximised) {
    QMainWindow fenetre;
    fenetre.menuBar()->addMenu(QStringLiteral("&Catalogue"));
    auto* zone = new QMdiArea;
    fenetre.setCentralWidget(zone);
    fenetre.resize(800, 600);
    fenetre.show();
    auto* forme = new QLabel(QStringLiteral("vue"));
    forme->setWindowTitle(QStringLiteral("vue"));
    QPointer<QLabel> garde(forme);
    const QIcon icone = carre_rouge();
    QPointer<QMdiSubWindow> fille = forms::showMaximisedChild(zone, forme, icone);
    QCoreApplication::processEvents();
    ASSERT_EQ(fille->widget(), forme);
    EXPECT_EQ(fille->windowIcon().pixmap(16).toImage(), icone.pixmap(16).toImage());
    sans_controles(fenetre, fille);

    const std::function<void()> changements[] = {
        [&] { fille->showNormal(); }, [&] { fille->showMinimized(); },
        [&] { zone->tileSubWindows(); }, [&] { zone->cascadeSubWindows(); }};
    for (size_t i = 0; i < std::size(changements); ++i) {
        SCOPED_TRACE(i);
        changements[i]();
        QCoreApplication::processEvents();
        sans_controles(fenetre, fille);
    }
    // The main window's caption stays its own.
    EXPECT_FALSE(fenetre.windowTitle().contains(QStringLiteral("vue")));

    // The program closes it: the form goes with it.
    fille->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fille.isNull());
    EXPECT_TRUE(garde.isNull());
}

// The child shown last is the active one, as the user sees it, whether the
// one it replaces went before it came or after, and even when the program
// kept the main window disabled while it changed them.
TEST(MaximisedChild, TheChildShownLastIsActive) {
    const struct {
        const char* nom;
        bool fermer_avant;
        bool fenetre_desactivee;
    } cas[] = {{"closed before, window disabled", true, true},
               {"closed before", true, false},
               {"closed after", false, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QMainWindow fenetre;
        auto* zone = new QMdiArea;
        fenetre.setCentralWidget(zone);
        fenetre.resize(800, 600);
        fenetre.show();
        QApplication::setActiveWindow(&fenetre);
        QCoreApplication::processEvents();
        auto* premiere = new QLineEdit;
        QPointer<QMdiSubWindow> ancienne = forms::showMaximisedChild(zone, premiere, carre_rouge());
        premiere->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(zone->activeSubWindow(), ancienne);
        fenetre.setEnabled(!c.fenetre_desactivee);
        if (c.fermer_avant) ancienne->close();
        QMdiSubWindow* nouvelle = forms::showMaximisedChild(zone, new QLineEdit, carre_rouge());
        if (!c.fermer_avant) ancienne->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        fenetre.setEnabled(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ancienne.isNull());
        EXPECT_EQ(zone->activeSubWindow(), nouvelle);
    }
}
