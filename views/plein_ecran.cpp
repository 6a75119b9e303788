/*
 * Shows one picture full screen, or runs a show over the cards of a selection when
 * Mode_Plein_Ecran says so at construction. In a show, Timer1 leads to Derouler_Scenario, which
 * opens the set, and Continuer steps through it: Document_Suivant picks an entry, Charger_Entree
 * loads it, Attendre_Pas hands control back to the event loop. Minuteur, a key or a mouse button
 * then sets Pret or Arret, and Reprendre re-enters Continuer. The position is kept in members
 * between steps. The window can close during a doEvents, so Continuer checks decharge_ after each
 * one.
 */
#include "views/plein_ecran.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/erreur.h"
#include "core/plan_paniers.h"
#include "core/poste.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/style.h"
#include "platform/texteffects/vectorview.h"
#include "views/scenario.h"
#include "views/selection.h"

namespace db = platform::db;
using platform::forms::doEvents;
using platform::forms::kTwipsPerPixel;

// Read once, in Form_Load, which the constructor calls: it has to be set before the window is
// built.
QString Mode_Plein_Ecran;

namespace {

// Both stay empty unless replaced; jouer and tirer then fall back on Jouer_Son and Qt's random
// generator.
std::function<void(const QString&)> lecteur_son;
std::function<double()> tirage_scenario;

void jouer(const QString& fichier) {
    if (lecteur_son) {
        lecteur_son(fichier);
    } else {
        Jouer_Son(fichier);
    }
}

double tirer() {
    return tirage_scenario ? tirage_scenario() : QRandomGenerator::global()->generateDouble();
}

const QColor kGris(0xC0, 0xC0, 0xC0);
// The size of the bitmap a drawing is turned into for the show.
constexpr int kCoteDessin = 5000;
// Twips of the screen's height kept out of the room for a picture.
constexpr int kMargeEcran = 900;

}  // namespace

void Remplacer_Lecteur_Son(std::function<void(const QString&)> lecteur) {
    lecteur_son = std::move(lecteur);
}

void Remplacer_Tirage_Scenario(std::function<double()> tirage) {
    tirage_scenario = std::move(tirage);
}

// Works in twips and returns pixels, centred in the window. For an 800x600 picture, a 1920x1080
// screen and window and 15 twips a pixel, rx is 28800/800/15 = 2.4 and ry is (16200-900)/600/15 =
// 1.7. Enlarged, the smaller ratio 1.7 gives 1360x1020 at (280, 30); not enlarged, the picture
// keeps 800x600 at (560, 240).
QRectF Cadre_Image_Ecran(QSize image, QSize ecran, QSize fenetre, double twips_x, double twips_y,
                         bool agrandir, bool vectoriel) {
    const double largeur_ecran = ecran.width() * twips_x;
    const double hauteur_ecran = ecran.height() * twips_y;
    double l = 0;
    double h = 0;
    // A drawing takes two thirds of the screen each way whatever its own size, 1280x720 on a
    // 1920x1080 screen, so an empty image size does not matter here.
    if (vectoriel) {
        l = largeur_ecran * 2 / 3;
        h = hauteur_ecran * 2 / 3;
    } else {
        if (image.isEmpty()) return {};
        const double rx = largeur_ecran / image.width() / twips_x;
        const double ry = (hauteur_ecran - kMargeEcran) / image.height() / twips_y;
        double s = std::min(rx, ry);
        // Only a picture that fits in both directions keeps its own size; one too large either way
        // is still reduced by the smaller ratio.
        if (!agrandir && rx >= 1 && ry >= 1) s = 1;
        l = image.width() * twips_x * s;
        h = image.height() * twips_y * s;
    }
    const double gauche = (fenetre.width() * twips_x - l) / 2;
    const double haut = (fenetre.height() * twips_y - h) / 2;
    return {gauche / twips_x, haut / twips_y, l / twips_x, h / twips_y};
}

// The two sources stay the caller's: they are only read, during construction, and either may be
// null.
PleinEcran::PleinEcran(QWidget* parent, const platform::imaging::PictureBox* image,
                       const platform::texteffects::VectorView* dessin)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      source_image_(image),
      source_dessin_(dessin) {
    setObjectName(QStringLiteral("PleinEcran"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kGris);
    p.setColor(QPalette::WindowText, platform::texteffects::toQColor(0x800000));
    setPalette(p);
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(13.8);
    police.setBold(true);
    setFont(police);

    AccuSoft1 = new platform::imaging::PictureBox(this);
    AccuSoft1->setObjectName(QStringLiteral("AccuSoft1"));
    AccuSoft1->setFrameShape(QFrame::NoFrame);
    AccuSoft1->setScrollBarsEnabled(false);
    AccuSoft1->setHandPanning(false);
    AccuSoft1->setFocusPolicy(Qt::NoFocus);
    AccuSoft1->hide();
    FXVec1 = new platform::texteffects::VectorView(this);
    FXVec1->setObjectName(QStringLiteral("FXVec1"));
    FXVec1->hide();
    for (QLabel** boite : {&PictureMessage, &Picturenimage}) {
        *boite = new QLabel(this);
        (*boite)->setFrameStyle(QFrame::Box | QFrame::Plain);
        (*boite)->setAlignment(Qt::AlignCenter);
        (*boite)->setAutoFillBackground(true);
        (*boite)->hide();
    }
    PictureMessage->setObjectName(QStringLiteral("PictureMessage"));
    Picturenimage->setObjectName(QStringLiteral("Picturenimage"));
    // The viewport is listed besides its box because a scroll area gets its mouse events there.
    // Without these filters a click on the picture or on a caption would not reach Form_MouseUp
    // through eventFilter.
    for (QWidget* w :
         {static_cast<QWidget*>(AccuSoft1), AccuSoft1->viewport(), static_cast<QWidget*>(FXVec1),
          static_cast<QWidget*>(PictureMessage), static_cast<QWidget*>(Picturenimage)}) {
        w->installEventFilter(this);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(false);
    Minuteur = new QTimer(this);
    Minuteur->setObjectName(QStringLiteral("Minuteur"));
    Minuteur->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Minuteur, &QTimer::timeout, this, [this] { Minuteur_Timer(); });

    // Comes last, since Form_Load uses the child widgets and starts Timer1, whose slot must be
    // connected by then.
    Form_Load();
}

PleinEcran::~PleinEcran() = default;

// ---- Loading and unloading ----

void PleinEcran::Form_Load() {
    Sans_Erreur([] { Paniers_Arriere_Plan(); });
    if (QScreen* ecran = screen()) setGeometry(ecran->geometry());
    Texte_Message.clear();
    Nom_Image.clear();
    AccuSoft1->setBackgroundColor(kGris);

    if (Mode_Plein_Ecran == QLatin1String("SCENARIO")) {
        Mode_Scenario = true;
        Arret = false;
        AccuSoft1->hide();
        FXVec1->hide();
        try {
            Champ_Message();
        } catch (const platform::Error& e) {
            // The show cannot go on; the start timer then closes the window.
            Message_Erreur(e);
            Arret = true;
        }
        // The show starts from the event loop, once the constructor has returned; closing the
        // window from inside the constructor would come too early.
        Timer1->start();
    } else {
        Mode_Scenario = false;
        try {
            Charger_Image_Seule();
        } catch (const platform::Error& e) {
            Message_Erreur(e);
        }
    }
}

// The path comes from the picture's tag, or from the drawing's when the first is missing or empty;
// its extension then decides which viewer is used. With no path at all, both viewers stay hidden.
void PleinEcran::Charger_Image_Seule() {
    QString chemin = source_image_ ? source_image_->tag() : QString();
    if (chemin.isEmpty() && source_dessin_) chemin = source_dessin_->tag();
    if (chemin.isEmpty()) return;
    Chemin_Image = chemin;
    if (!Est_Vectoriel(Partie_Chemin(chemin, 3))) {
        vectoriel_ = false;
        if (!source_image_) return;
        // The picture as the image window holds it, edits not yet saved
        // included, with its display settings.
        AccuSoft1->showScreenCopy(source_image_->screenImage(), chemin);
        AccuSoft1->setDisplayBrightness(source_image_->displayBrightness());
        AccuSoft1->setDisplayContrast(source_image_->displayContrast());
        // The frame is computed from the size of the image AccuSoft1 holds, so the copy has to be
        // in place first.
        Ajuster_Image_Ecran(true);
        AccuSoft1->show();
        FXVec1->hide();
        AccuSoft1->setFit(platform::imaging::PictureBox::Fit::Box);
    } else {
        vectoriel_ = true;
        FXVec1->setGeometry(0, 0, width(), height());
        FXVec1->setFileName(chemin);
        FXVec1->show();
        AccuSoft1->hide();
    }
}

void PleinEcran::Form_Unload() {
    Sans_Erreur([] { Paniers_Au_Premier_Plan(); });
    QPalette p = palette();
    p.setColor(QPalette::Window, kGris);
    setPalette(p);
    AccuSoft1->setBackgroundColor(QApplication::palette().color(QPalette::Base));
    AccuSoft1->hide();
    AccuSoft1->clear();
    doEvents();
}

// The unloading runs once, however often done is called. decharge_ is set before the rest because
// Form_Unload calls doEvents, during which another key or click may call done again; the show's
// loop also reads it to know that it must leave.
void PleinEcran::done(int resultat) {
    if (!decharge_) {
        // However the window closes, a show running stops here.
        decharge_ = true;
        en_attente_ = false;
        Arret = true;
        Timer1->stop();
        Minuteur->stop();
        Rs_Scenario.close();
        Form_Unload();
    }
    QDialog::done(resultat);
}

// ---- The show ----

void PleinEcran::Timer1_Timer() {
    // Timer1 repeats by its setting, so it is stopped here to make this a single start.
    Timer1->stop();
    if (decharge_) return;
    if (Arret) {
        Terminer();
        return;
    }
    try {
        Afficher_Message();
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        Terminer();
        return;
    }
    Derouler_Scenario();
}

// Keeps Nchamp when it names an existing user field, case included, and otherwise takes the first
// one. With no user field, MessageAff is put to 0 and champ_present_ stays false, so Continuer
// does not read a field that is not there.
void PleinEcran::Champ_Message() {
    const QStringList champs = Champs_Utilisateur();
    champ_present_ = !champs.isEmpty();
    if (champs.contains(Nchamp, Qt::CaseSensitive)) return;
    if (champ_present_) {
        Nchamp = champs.first();
    } else {
        MessageAff = 0;
    }
}

void PleinEcran::Ouvrir_Selection_Scenario() {
    Rs_Scenario = Base_Courante.openRecordset(Requete_Ensemble(false), db::RecordsetType::Dynaset);
    if (Rs_Scenario.eof()) {
        Nb_Fiches_Scenario = 0;
        return;
    }
    // The count is read after going to the last record and back, so that the whole set has been
    // reached and the cursor is on the first card again.
    Rs_Scenario.moveLast();
    Rs_Scenario.moveFirst();
    Nb_Fiches_Scenario = Rs_Scenario.recordCount();
}

// Position 0 means before the first card. In random order it is also what makes Document_Suivant
// clear the visits, so a new pass of a cyclic show draws every card afresh.
void PleinEcran::Init_Ordre() {
    Position_Fiche = 0;
    Sens_Avant = true;
    Index_Document = 0;
    Nb_Documents_Travail = 0;
}

// Moves one document in the current direction within the card, and changes card only when that
// card has no more. Returns false when a forward pass is used up: past the last card in order, or
// when every card has been drawn.
bool PleinEcran::Document_Suivant() {
    if (Sens_Avant) {
        if (Index_Document < Nb_Documents_Travail - 1) {
            ++Index_Document;
            return true;
        }
    } else if (Index_Document > 0) {
        --Index_Document;
        return true;
    }
    Index_Document = 0;

    if (::Ordre == 1) {
        if (Sens_Avant) {
            if (Position_Fiche >= Nb_Fiches_Scenario) return false;
            ++Position_Fiche;
            if (Position_Fiche == 1) {
                Rs_Scenario.moveFirst();
            } else {
                Rs_Scenario.moveNext();
            }
        } else if (Position_Fiche <= 1) {
            Sens_Avant = true;  // the first card again
        } else {
            --Position_Fiche;
            Rs_Scenario.movePrevious();
        }
    } else {
        if (Position_Fiche == 0) {
            // Cards are numbered from 1, hence one extra element; Visites[k] holds the rank at
            // which card k was drawn, 0 while it has not been.
            Visites.assign(static_cast<size_t>(Nb_Fiches_Scenario) + 1, 0);
            Historique.clear();
            Nb_Visitees = 0;
            Rang_Visite = 0;
        }
        if (Nb_Visitees == 0) Sens_Avant = true;
        // A new card is drawn only at the end of the history; elsewhere the history is replayed.
        // With three cards drawn as 2 then 3, going back shows 2, going forward shows 3 again, and
        // the next step forward draws 1. One more step forward returns false.
        if (Sens_Avant && Rang_Visite == Nb_Visitees) {
            if (Nb_Visitees >= Nb_Fiches_Scenario) return false;
            int k = 0;
            // Ends because the test above leaves at least one card not visited; without it a full
            // set would loop for ever.
            do {
                k = static_cast<int>(tirer() * Nb_Fiches_Scenario) + 1;
                // With 5 cards a draw of 0.99 gives 4 + 1 = 5. A draw of exactly 1, which a
                // replaced source could return, would give 6 and go past the end of Visites; the
                // clamp brings it back to 5.
                k = std::clamp(k, 1, Nb_Fiches_Scenario);
            } while (Visites[k] != 0);
            ++Nb_Visitees;
            Visites[k] = Nb_Visitees;
            Historique.push_back(k);
            Rang_Visite = Nb_Visitees;
            Position_Fiche = k;
        } else {
            if (Sens_Avant) {
                Rang_Visite = std::min(Rang_Visite + 1, Nb_Visitees);
            } else if (Rang_Visite > 1) {
                // Going back from the first card drawn stays on it and turns the direction forward
                // again.
                --Rang_Visite;
            } else {
                Rang_Visite = 1;
                Sens_Avant = true;
            }
            Position_Fiche = Historique[Rang_Visite - 1];
        }
        // Straight to the record, whatever the size of the set.
        Rs_Scenario.setAbsolutePosition(Position_Fiche - 1);
    }

    int courant = 0;
    Lire_Documents(Rs_Scenario, Documents_Travail, Nb_Documents_Travail, courant);
    // Going back enters a card by its last document, so the steps mirror the way forward; a card
    // without documents gets index 0, which Charger_Entree turns down.
    if (!Sens_Avant) Index_Document = std::max(Nb_Documents_Travail - 1, 0);
    return true;
}

void PleinEcran::Derouler_Scenario() {
    try {
        Ouvrir_Selection_Scenario();
    } catch (const platform::Error& e) {
        Message_Erreur(e);
        Terminer();
        return;
    }
    if (Nb_Fiches_Scenario == 0) {
        Terminer();
        return;
    }
    Init_Ordre();
    montre_dans_passe_ = false;
    Continuer();
}

// Runs from one displayed entry to the next wait, then returns; Reprendre calls it again for the
// following step. en_attente_ is false while it runs, so input handled by its own doEvents calls
// cannot start a second loop inside this one.
void PleinEcran::Continuer() {
    en_attente_ = false;
    while (!decharge_) {
        bool entree = false;
        try {
            entree = !Arret && Document_Suivant();
        } catch (const platform::Error& e) {
            Message_Erreur(e);
            Terminer();
            return;
        }
        if (!entree) {
            // A cyclic show starts again, unless its whole pass had nothing
            // to show: it would then turn round for ever.
            if (Cyclique != 0 && !Arret && montre_dans_passe_) {
                Init_Ordre();
                montre_dans_passe_ = false;
                continue;
            }
            Terminer();
            return;
        }

        AccuSoft1->hide();
        AccuSoft1->clear();
        AccuSoft1->setKeepProportions(true);
        const bool montre = Charger_Entree();
        doEvents();
        if (decharge_) return;
        // An entry that cannot be shown is passed over without a wait, in the same direction.
        if (!montre) continue;
        montre_dans_passe_ = true;

        try {
            // The message field is read while the set is still on the card that Document_Suivant
            // chose.
            Texte_Message = champ_present_ ? Texte_Non_Nul(Rs_Scenario.field(Nchamp)) : QString();
            Nom_Image = Partie_Chemin_Exacte(Chemin_Image, 4);
            Afficher_Message();
        } catch (const platform::Error& e) {
            Message_Erreur(e);
            Terminer();
            return;
        }
        if (decharge_) return;

        if (Son != 0) {
            Sans_Erreur([this] {
                const QString son =
                    Texte_Non_Nul(Rs_Scenario.field(QStringLiteral("stock$Musique"))).trimmed();
                if (!son.isEmpty()) jouer(son);
            });
        }

        doEvents();
        if (decharge_) return;
        Ajuster_Image_Ecran(false);
        // A drawing is shown by AccuSoft1 too, since Charger_Entree has turned it into a bitmap;
        // FXVec1 stays hidden in both cases.
        if (!vectoriel_) {
            FXVec1->hide();
            AccuSoft1->show();
            AccuSoft1->update();
        } else {
            AccuSoft1->show();
            FXVec1->hide();
        }
        // False means that the show now waits on the timer or an input. True means that a stop was
        // asked for, and the loop goes round once more to reach Terminer.
        if (!Attendre_Pas()) return;
    }
}

// Tells whether the entry is ready in AccuSoft1. montre turns true only after the last step of
// loading, so each early return counts as nothing to show and Continuer moves on.
bool PleinEcran::Charger_Entree() {
    bool montre = false;
    Sans_Erreur([&] {
        const int protection = Rs_Scenario.field(QStringLiteral("stock$Protection")).toInt();
        if (protection == 2 || protection == 3) return;
        if (Index_Document >= Nb_Documents_Travail) return;
        const Document_Fiche& d = Documents_Travail[static_cast<size_t>(Index_Document)];
        if (Numero_Type_Document(d.Label) != -1) return;
        Chemin_Image = Element_Document(Documents_Travail, Nb_Documents_Travail, Index_Document);
        if (Chemin_Image.isEmpty()) return;
        vectoriel_ = Est_Vectoriel(Partie_Chemin(Chemin_Image, 3));
        if (!vectoriel_) {
            AccuSoft1->clear();
            AccuSoft1->loadFile(Chemin_Image);
            montre = AccuSoft1->errorCount() == 0 && AccuSoft1->hasPicture();
            return;
        }
        // The drawing goes through FXVec1 only to be turned into a bitmap; a result other than 0
        // or a null image drops the entry.
        if (FXVec1->setFileName(Chemin_Image) != 0) return;
        const QImage dessin = FXVec1->toImage(QSize(kCoteDessin, kCoteDessin));
        if (dessin.isNull()) return;
        AccuSoft1->clear();
        AccuSoft1->showScreenCopy(dessin, Chemin_Image);
        montre = true;
    });
    return montre;
}

// The room is that of the screen, but the centring is in the window, so the two sizes are passed
// apart. Without a screen the window's size serves for both.
void PleinEcran::Ajuster_Image_Ecran(bool Agrandir) {
    QScreen* ecran = screen();
    const QSize taille_ecran = ecran ? ecran->geometry().size() : size();
    const QRectF cadre = Cadre_Image_Ecran(AccuSoft1->screenImage().size(), taille_ecran, size(),
                                           kTwipsPerPixel, kTwipsPerPixel, Agrandir, vectoriel_);
    AccuSoft1->setGeometry(cadre.toRect());
    AccuSoft1->setKeepProportions(true);
    AccuSoft1->setFit(platform::imaging::PictureBox::Fit::Box);
}

// The text is measured with the window's font, which the labels inherit. At 15 twips a pixel, a
// text of 200x20 gets a box of 216x28; in a 1920x1080 window its left is 852 and, at the bottom,
// its top is 1080 - 8 - 20 = 1052, so that it ends on the window's edge. A text wider than the
// window starts at 0.
void PleinEcran::Placer_Legende(QLabel* boite, const QString& texte, bool en_bas) {
    QPalette p = boite->palette();
    p.setColor(QPalette::Window, platform::texteffects::toQColor(Couleur));
    boite->setPalette(p);
    boite->raise();
    const QSize mesure =
        fontMetrics().boundingRect(QRect(0, 0, width(), height()), Qt::AlignLeft, texte).size();
    const int l = mesure.width() + platform::forms::twipsToPixels(240);
    const int h = mesure.height() + platform::forms::twipsToPixels(120);
    const int haut = en_bas ? height() - platform::forms::twipsToPixels(120) - mesure.height() : 0;
    const int gauche = std::max(0, static_cast<int>(std::nearbyint((width() - l) / 2.0)));
    boite->setGeometry(gauche, haut, l, h);
    boite->setText(texte);
    boite->show();
}

void PleinEcran::Afficher_Message() {
    if (MessageAff > 0) {
        // A value of 1 shows the fixed Message for the whole show, a higher one the text of the
        // current card. An empty text hides the box, or the previous card's text would remain.
        const QString texte = MessageAff == 1 ? Message : Texte_Message;
        if (texte.isEmpty()) {
            PictureMessage->hide();
        } else {
            Placer_Legende(PictureMessage, texte, false);
            doEvents();
        }
    }
    Afficher_Nom_Image();
}

void PleinEcran::Afficher_Nom_Image() {
    if (Nimage != 0) Placer_Legende(Picturenimage, Nom_Image, true);
}

// Enchainement chooses what ends the wait: 0 the timer, 1 a key, 2 a mouse button. Pret is cleared
// here, so an input that came while the entry was loading does not skip it, while an Arret set
// meanwhile is honoured at once.
bool PleinEcran::Attendre_Pas() {
    if (Enchainement == 0) {
        Secondes_Ecoulees = 0;
        Minuteur->start();
    }
    Pret = false;
    if (Arret) return true;
    en_attente_ = true;
    return false;
}

// Does nothing unless the show is waiting and has a reason to go on; a stop asked for while
// Continuer is running is picked up by its loop instead.
void PleinEcran::Reprendre() {
    if (en_attente_ && (Pret || Arret) && !decharge_) Continuer();
}

// May be reached from a failed start as well as from the end of a show. It closes the set itself,
// then leaves the rest to done unless the window is already unloaded.
void PleinEcran::Terminer() {
    en_attente_ = false;
    Minuteur->stop();
    Rs_Scenario.close();
    if (!decharge_) done(QDialog::Accepted);
}

// ---- Timer and inputs ----

void PleinEcran::Minuteur_Timer() {
    ++Secondes_Ecoulees;
    // With Timer at 5 the wait ends on the fifth one-second tick; 0 or less ends it on the first.
    if (Secondes_Ecoulees >= Timer) {
        Minuteur->stop();
        Pret = true;
        Reprendre();
    }
}

// Outside a show a key with a character code closes the window. In a show Escape stops it whatever
// Enchainement is, and when keys drive it, Tab goes back and the others go forward.
void PleinEcran::Form_KeyPress(int code) {
    if (!Mode_Scenario) {
        done(QDialog::Accepted);
        return;
    }
    if (code == 27) {
        Arret = true;
    } else if (Enchainement == 1) {
        Pret = true;
        Sens_Avant = code != 9;
    }
    Reprendre();
}

void PleinEcran::Form_MouseUp(Qt::MouseButton bouton) {
    if (!Mode_Scenario) {
        done(QDialog::Accepted);
        return;
    }
    if (Enchainement == 2) {
        Pret = true;
        // The left button goes forward, the others go back.
        Sens_Avant = bouton == Qt::LeftButton;
    }
    Reprendre();
}

namespace {

// The character a key gives, as the forms runtime reported key presses; 0
// for keys that give none (arrows, function keys, modifiers alone).
int code_touche(const QKeyEvent* touche) {
    switch (touche->key()) {
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        default:
            return touche->text().isEmpty() ? 0 : touche->text().at(0).unicode();
    }
}

}  // namespace

bool PleinEcran::event(QEvent* evenement) {
    switch (evenement->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: {
            // Every key is the show's: no focus moves, Escape is not a reject.
            const int code = code_touche(static_cast<QKeyEvent*>(evenement));
            // Accepting the ShortcutOverride makes Qt deliver the key as an ordinary KeyPress
            // instead of a shortcut. Only that KeyPress is acted on, or one stroke would count
            // twice.
            evenement->accept();
            if (evenement->type() == QEvent::KeyPress && code != 0) Form_KeyPress(code);
            return true;
        }
        case QEvent::MouseButtonRelease:
            Form_MouseUp(static_cast<QMouseEvent*>(evenement)->button());
            return true;
        default:
            return QDialog::event(evenement);
    }
}

// Handles input that lands on the child widgets. Returning true keeps the event from going on to
// the window, where event would count the same click or key again.
bool PleinEcran::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::MouseButtonRelease) {
        Form_MouseUp(static_cast<QMouseEvent*>(evenement)->button());
        return true;
    }
    if (evenement->type() == QEvent::KeyPress) {
        const int code = code_touche(static_cast<QKeyEvent*>(evenement));
        if (code != 0) Form_KeyPress(code);
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}
