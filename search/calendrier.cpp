/*
 * Lets the user click a day on a month calendar and returns it as text in the global Date_Choisie.
 * The constructor builds the window, then runs Form_Load and Form_Resize. A click stores the date
 * and calls done, which runs Form_Unload before closing. While Remplacer_Ouvert is set, Form_Load
 * puts the calendar on top and Form_Unload gives that place back to the replace dialog.
 */
#include "search/calendrier.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QScreen>

#include "core/erreur.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/regional.h"
#include "designer/controle_courant.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "search/formes_recherche.h"
#include "views/vgrille.h"

QString Date_Choisie;

void Au_Dessus(QWidget* fenetre, bool dessus) {
    if (fenetre == nullptr || fenetre->testAttribute(Qt::WA_DontShowOnScreen)) return;
    // Qt hides a visible window when one of its flags changes, so visibility and place are noted
    // first and restored afterwards; a hidden window stays hidden.
    const bool visible = fenetre->isVisible();
    const QRect place = fenetre->geometry();
    fenetre->setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
    if (visible) {
        fenetre->setGeometry(place);
        fenetre->show();
    }
}

Calendrier::Calendrier(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Calendrier"));
    setFixedSize(platform::forms::twipsToPixels(4200), platform::forms::twipsToPixels(3600));
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    connect(Calendar1, &QCalendarWidget::clicked, this, [this] { Calendar1_Click(); });
    if (QScreen* ecran = screen()) {
        move(ecran->availableGeometry().center() - rect().center());
    }
    Form_Load();
    Form_Resize();
}

void Calendrier::Form_Load() {
    if (Remplacer_Ouvert) Au_Dessus(this, true);
    setWindowTitle(Texte_Langue(QStringLiteral("CALENDAR"), 1));
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
}

void Calendrier::resizeEvent(QResizeEvent* evenement) {
    QDialog::resizeEvent(evenement);
    Form_Resize();
}

void Calendrier::Form_Resize() {
    if (Calendar1 == nullptr) return;
    Calendar1->setGeometry(0, 0, width(),
                           std::max(0, height() - platform::forms::twipsToPixels(200)));
    Calendar1->setSelectedDate(QDate::currentDate());
}

void Calendrier::Calendar1_Click() {
    Date_Choisie = Texte_Date(QDateTime(Calendar1->selectedDate(), QTime(0, 0)));
    if (Remplacer_Ouvert) {
        // Must come before done, because Form_Unload clears Controle_Courant. A control that is
        // not a combo box is left alone.
        if (auto* combo = qobject_cast<QComboBox*>(Controle_Courant.data())) {
            combo->setCurrentText(Date_Choisie);
        }
    }
    done(Accepted);
    platform::forms::doEvents();
}

void Calendrier::done(int resultat) {
    Form_Unload();
    QDialog::done(resultat);
}

void Calendrier::Form_Unload() {
    // The steps below must happen a single time, even if done is called again.
    if (ferme_) return;
    ferme_ = true;
    if (Remplacer_Ouvert) {
        Au_Dessus(this, false);
        Au_Dessus(Dialogue_Remplacer(), true);
    }
    Controle_Courant = nullptr;
    Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
}
