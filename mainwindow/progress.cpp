/*
 * Shows a small frameless window with a 0 to 100 bar, laid over the free stretch of the main
 * window's toolbar. The constructor ends with Form_Load, which measures the neighbouring buttons
 * and, when it finds them, calls Paniers_Arriere_Plan. Closing or destroying the window calls
 * Paniers_Au_Premier_Plan, and decharge_ keeps the two from both doing it.
 */
#include "mainwindow/progress.h"

#include <QCloseEvent>

#include "core/plan_paniers.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/twips.h"

namespace {

constexpr int kLargeurDessin = 3756;  // twips
constexpr int kHauteurDessin = 576;

// Falls back to the widget named with "on" added, periload becoming periloadon; that one is not
// tested for visibility and the result can be null.
QWidget* visible_de(Orvantel* f, const QString& cle) {
    QWidget* simple = f->Widget_Bouton(cle);
    if (simple && f->Bouton(cle)->isVisible()) {
        return simple;
    }
    return f->Widget_Bouton(cle + QStringLiteral("on"));
}

}  // namespace

Progress::Progress(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Progress"));
    resize(platform::forms::twipsToPixels(kLargeurDessin),
           platform::forms::twipsToPixels(kHauteurDessin));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Form_Load();
}

Progress::~Progress() {
    if (!decharge_) {
        decharge_ = true;
        Paniers_Au_Premier_Plan();
    }
}

void Progress::Form_Load() {
    Orvantel* f = Fenetre_Orvantel();
    QWidget* poubelle = f ? f->Widget_Bouton(QStringLiteral("poubelle")) : nullptr;
    QWidget* source = f ? visible_de(f, QStringLiteral("periload")) : nullptr;
    // Without both buttons there is nothing to measure against: the window keeps its design size
    // and the baskets are left alone.
    if (!poubelle || !source) {
        ProgressBar1->setGeometry(rect());
        return;
    }
    Paniers_Arriere_Plan();
    // Placed in toolbar coordinates, then on the screen.
    const int limite = poubelle->y() == source->y()
                           ? source->x() - platform::forms::twipsToPixels(70)
                           : f->Toolsbar->width();
    const int haut = poubelle->y() - platform::forms::twipsToPixels(30);
    int gauche = poubelle->x() + poubelle->width() * 3 / 2;
    // A button at x = 100, 24 wide, gives gauche 136; with limite 300 the bar gets 164 pixels.
    // Below 1 the design width is kept and the bar starts after periscan instead, if found.
    const int largeur = limite - gauche;
    int largeur_retenue = width();
    if (largeur >= 1) {
        largeur_retenue = largeur;
    } else if (QWidget* scanner = visible_de(f, QStringLiteral("periscan"))) {
        gauche = scanner->x() + scanner->width() * 3 / 2;
    }
    resize(largeur_retenue, poubelle->height());
    move(f->Toolsbar->mapToGlobal(QPoint(gauche, haut)));
    ProgressBar1->setGeometry(0, 0, width(), height());
}

void Progress::Form_QueryUnload() {
    if (decharge_) {
        return;
    }
    decharge_ = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    Paniers_Au_Premier_Plan();
}

void Progress::closeEvent(QCloseEvent* event) {
    Form_QueryUnload();
    event->accept();
}
