// The mouse on the designer's page: selecting a placed control, dragging and
// dropping it (a move in a card model, a new column order in a list model),
// the sizing handles, and the right press that opens the appearance dialog
// or the field chooser.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <cmath>

#include "core/langue.h"
#include "core/settings.h"
#include "designer/config_fx.h"
#include "designer/definition_modele.h"
#include "designer/polices_designer.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"

namespace pf = platform::forms;
namespace fx = platform::texteffects;

namespace {

int Arrondi(double valeur) { return static_cast<int>(std::nearbyint(valeur)); }

// Rounds and limits while still in floating point, so the conversion to int cannot overflow.
int Entier16(double valeur) {
    return static_cast<int>(std::clamp(std::nearbyint(valeur), -32768.0, 32767.0));
}

bool Est_Boite(const QWidget* c) { return qobject_cast<const QCheckBox*>(c) != nullptr; }

// True for a styled label as well as for its rotated twin, since both offer the TextControl
// interface.
bool Est_Texte(const QWidget* c) { return dynamic_cast<const fx::TextControl*>(c) != nullptr; }

// A failure of the right-button procedure: the field chooser answers it.
struct Echec_Clic_Droit {};

}  // namespace

// ---- Kinds of placed controls ----

bool DefinitionModele::Est_Controle_Champ(const QWidget* c) const {
    // Tells the controls of items from the rest. Pictures fail the type test, while zones and
    // titles are excluded by name; the prefix tests also cover zsaisie1 and rzsaisie1.
    if (c == nullptr || (!Est_Boite(c) && !Est_Texte(c))) return false;
    const QString nom = c->objectName();
    return !nom.startsWith(QLatin1String("zsaisie")) && nom != QLatin1String("zdate") &&
           !nom.startsWith(QLatin1String("rzsaisie")) && nom != QLatin1String("rzdate") &&
           nom != QLatin1String("Titre");
}

// Gives the zone behind a control, the same one for a label and its twin, or null for a field.
// Callers write through the pointer, which changes Styles_Modele directly.
Zone_Impression* DefinitionModele::Zone_De(const QWidget* c) const {
    if (c == nullptr) return nullptr;
    const QString nom = c->objectName();
    if (nom == QLatin1String("zsaisie") || nom == QLatin1String("rzsaisie"))
        return &Styles_Modele.Zone1;
    if (nom == QLatin1String("zsaisie1") || nom == QLatin1String("rzsaisie1")) {
        return &Styles_Modele.Zone2;
    }
    if (nom == QLatin1String("zdate") || nom == QLatin1String("rzdate"))
        return &Styles_Modele.Zone_Date;
    if (c == GearBitmap) return &Styles_Modele.Bitmap1;
    if (c == GearBitmap1) return &Styles_Modele.Bitmap2;
    return nullptr;
}

// ---- Presses ----

void DefinitionModele::Appui(QWidget* c, int bouton, double x, double y) {
    // Receives a press already converted to twips within the control. The left button selects and
    // starts a drag; the right one leads to the appearance dialog or the field chooser.
    if (c == nullptr) return;
    if (c == DefinitionFond) {
        // The page selects nothing; its right press falls back on the chooser.
        if (bouton == Bouton_Droit) Clic_Droit(true);
        return;
    }
    // Zones, bitmaps and Boolean check boxes gate their right press on
    // improved printing; the other controls go through the test at once.
    const QString nom = c->objectName();
    // Marque is a check box too, but it is kept out of this group and follows the rule of the text
    // fields.
    const bool variante_b = nom == QLatin1String("zsaisie") || nom == QLatin1String("zsaisie1") ||
                            nom == QLatin1String("zdate") || c == GearBitmap || c == GearBitmap1 ||
                            (Est_Boite(c) && c != Marque);
    if (bouton == Bouton_Gauche) {
        Selectionner_Controle(c, x, y);
    } else if (bouton == Bouton_Droit) {
        if (!variante_b) {
            Clic_Droit(true);
        } else if (Impression_Amelioree != 0) {
            // With false, a selection that the dialog cannot handle leads to nothing rather than
            // to the chooser.
            Clic_Droit(false);
        } else {
            Choisir_Champs();
        }
    } else if (variante_b) {
        // Reached by the remaining button, which opens the chooser on this group of controls and
        // does nothing on the others.
        Choisir_Champs();
    }
}

// Without a selection Redimensionner_Poignee returns at once, so the hidden handles have nothing
// left to act on.
void DefinitionModele::DefinitionFond_Click() {
    Controle_Courant = nullptr;
    Masquer_Poignees();
}

// The placeholders of the designer never show a tick.
void DefinitionModele::Marque_Click() { Marque->setChecked(false); }

void DefinitionModele::Champ_Logique_Click(int index) {
    if (QCheckBox* boite = Champ_Logique[index]) boite->setChecked(false);
}

// Works on the control selected last by the left button, not on the one under the pointer. The
// dialog needs a selected text control, a print model and improved printing; otherwise the
// argument decides whether the chooser opens.
void DefinitionModele::Clic_Droit(bool choisir_si_refus) {
    QWidget* s = Controle_Courant;
    if (s == nullptr || !Est_Texte(s) || !Est_Modele_Impression() || Impression_Amelioree == 0) {
        if (choisir_si_refus) Choisir_Champs();
        return;
    }
    // The dialog shows the exchange values when it loads: they are filled
    // before it is made.
    try {
        if (Est_Controle_Champ(s)) {
            const int k = Index_Element(s);
            // The style table has Nb_Styles_Elements places, so an item beyond it has no style to
            // edit and goes to the chooser.
            if (k < 0 || k >= Nb_Styles_Elements) throw Echec_Clic_Droit{};
            Style_Controle& style = Styles_Modele.Styles_Elements[k];
            // The Choix_ values are how the dialog receives and returns its settings; the yes or
            // no ones use -1 and 0.
            Choix_Cadre = style.Cadre_Visible ? -1 : 0;
            Choix_Titre = style.Titre_Visible ? -1 : 0;
            Choix_Angle = style.Angle;
            Choix_Alignement_Titre = style.Alignement_Titre;
            {
                // The inner block destroys the dialog before its values are read back.
                ConfigFxCtrl dialogue(this);
                pf::showModal(&dialogue);
            }
            // Written at once, so these three choices stay even if a check below gives up.
            style.Cadre_Visible = Choix_Cadre != 0;
            style.Titre_Visible = Choix_Titre != 0;
            style.Alignement_Titre = Choix_Alignement_Titre;
            // The dialog may have put the twin in the selected control's place.
            QWidget* apres = Controle_Courant != nullptr ? Controle_Courant.data() : s;
            const auto* texte = dynamic_cast<const fx::TextControl*>(apres);
            if (texte == nullptr) throw Echec_Clic_Droit{};
            const QString legende = texte->caption();
            // A field whose caption is text 4 or 5 of DEFMOD leaves its title as it was.
            if (legende != Texte_Langue(QStringLiteral("DEFMOD"), 4) &&
                legende != Texte_Langue(QStringLiteral("DEFMOD"), 5)) {
                StyledLabel* titre = Titre[k];
                if (titre == nullptr) throw Echec_Clic_Droit{};
                titre->setVisible(Choix_Titre != 0);
                fx::TextStyle t = titre->style();
                t.alignment = Choix_Alignement_Titre;
                // The title takes the font of the model, not that of the field's own style.
                t.bold = Entete.Gras != 0;
                t.fontName = Entete.Police;
                t.italic = Entete.Italique != 0;
                t.fontSize = Entete.Taille;
                titre->setStyle(t);
            }
            // Stored last, so the old angle remains when one of the checks above has thrown.
            style.Angle = Choix_Angle;
        } else if (Zone_Impression* zone = Zone_De(s)) {
            // A zone exchanges only the frame, title and angle; the title's alignment plays no
            // part here.
            Choix_Cadre = zone->Style.Cadre_Visible ? -1 : 0;
            Choix_Titre = zone->Style.Titre_Visible ? -1 : 0;
            Choix_Angle = zone->Style.Angle;
            ConfigFxCtrl dialogue(this);
            pf::showModal(&dialogue);
            zone->Style.Cadre_Visible = Choix_Cadre != 0;
            zone->Style.Titre_Visible = Choix_Titre != 0;
            zone->Style.Angle = Choix_Angle;
        }
    } catch (const Echec_Clic_Droit&) {
        // Both kinds of failure end in the field chooser, so the right press still gets an answer.
        Choisir_Champs();
    } catch (const platform::Error&) {
        Choisir_Champs();
    }
}

// ---- Selection and drag ----

void DefinitionModele::Selectionner_Controle(QWidget* c, double x, double y) {
    // A press selects and starts the drag at once, with no minimum distance. The handles are white
    // while the button is down and turn black after the drop.
    Controle_Courant = c;
    // Where the control was gripped, in twips from its corner. Deposer_Controle subtracts it, so
    // the control keeps its place under the pointer.
    Prise_X = Entier16(x);
    Prise_Y = Entier16(y);
    place_poignee(c, true);
    for (int i : poignee.indexes()) {
        QWidget* p = poignee[i];
        // A check box keeps the size of its caption.
        p->setEnabled(!Est_Boite(c));
        if (!Est_Boite(c)) p->raise();
    }
    Debut_Glisser(c);
}

// Only an outline follows the pointer; the control itself does not move before the drop.
void DefinitionModele::Debut_Glisser(QWidget* source) {
    Source_Glisse_ = source;
    if (Contour_ == nullptr) {
        Contour_ = new QRubberBand(QRubberBand::Rectangle, DefinitionFond);
        // Lets childAt in Cible_Sous see the control below the outline instead of the outline
        // itself.
        Contour_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    Contour_->setGeometry(source->geometry());
    Contour_->show();
    Contour_->raise();
}

// Nothing has to be undone, since the control has not moved yet.
void DefinitionModele::Annuler_Glisser() {
    Source_Glisse_ = nullptr;
    if (Contour_ != nullptr) Contour_->hide();
}

// Finds the control under a screen point and gives the point in twips within that control. The
// point is written only when a target is returned.
QWidget* DefinitionModele::Cible_Sous(const QPoint& global, QPointF& twips) const {
    // Only the part of the page that the frame shows takes a drop.
    if (!definitioncadre->rect().contains(definitioncadre->mapFromGlobal(global))) return nullptr;
    const QPoint sur_page = DefinitionFond->mapFromGlobal(global);
    // childAt may give an inner widget, such as the viewport of a picture box, so the loop climbs
    // to the direct child of the page.
    QWidget* w = DefinitionFond->childAt(sur_page);
    while (w != nullptr && w->parentWidget() != DefinitionFond) w = w->parentWidget();
    if (w == nullptr) {
        // With no child there, the page itself is the target as long as the point lies on it.
        if (!DefinitionFond->rect().contains(sur_page)) return nullptr;
        w = DefinitionFond;
    }
    // Only registered controls take a drop, and the page must be registered like the others.
    const bool cible = std::any_of(Controles.begin(), Controles.end(),
                                   [w](const auto& c) { return c.data() == w; });
    // The handles and the bands take no drop.
    const int index = pf::controlIndex(w);
    // The index alone proves nothing, as several control arrays share the same numbers; the
    // pointer must match too.
    const bool sans_depot = index >= 0 && (poignee[index] == w || ligne[index] == w);
    if (!cible || w == definitioncadre || sans_depot) return nullptr;
    twips = QPointF(w->mapFromGlobal(global)) * pf::kTwipsPerPixel;
    return w;
}

void DefinitionModele::Fin_Glisser(const QPoint& global) {
    // Taken before Annuler_Glisser, which clears Source_Glisse_.
    QWidget* source = Source_Glisse_;
    Annuler_Glisser();
    QPointF point;
    QWidget* cible = Cible_Sous(global, point);
    if (source == nullptr || cible == nullptr) return;  // nothing takes the drop
    Deposer_Controle(cible, source, point.x(), point.y());
}

// In a list, a drop on another column changes the order and the drop point is ignored. In a card
// model the control moves to that point, is brought back inside the page, and its item or zone is
// updated.
void DefinitionModele::Deposer_Controle(QWidget* cible, QWidget* source, double x, double y) {
    Annuler_Glisser();
    if (cible == nullptr || source == nullptr) return;
    // Stays -1 when the source is a zone or a picture; those take the Zone_De branch below.
    const int s = Index_Element(source);
    if (Est_Liste()) {
        const auto est_libelle = [this](const QWidget* c) {
            return c != nullptr && c->objectName() == QLatin1String("Text1") &&
                   dynamic_cast<const StyledLabel*>(c) != nullptr;
        };
        if (est_libelle(cible) && est_libelle(source)) {
            const int t = Index_Element(cible);
            // The last item can be neither moved nor used as a target.
            if (s >= 0 && t >= 0 && s < Nb_Elements - 1 && t < Nb_Elements - 1) {
                Deplacer_Element(s, t);
                Appliquer_Styles_Modele();
            }
        }
        place_poignee(source, false);
        return;
    }
    const QRect g_cible = Geometrie_Twips(cible);
    // The drop point is relative to the target, so the target's position is added and the grip
    // removed. Gripped at 100 and dropped at 600 on a control placed at 2000, the source goes to
    // 2500 plus one pixel.
    double gauche = x - Prise_X + g_cible.x() + pf::kTwipsPerPixel;
    double haut = y - Prise_Y + g_cible.y() + pf::kTwipsPerPixel;
    if (cible == DefinitionFond) {
        // A scrolled page sits at a negative position: scrolled by 3000 it is at -3000, and adding
        // the offset brings the sum back to page coordinates.
        gauche += Decalage_X;
        haut += Decalage_Y;
    }
    const QRect g = Geometrie_Twips(source);
    Deplacer_Twips(source, Arrondi(gauche), Arrondi(haut), g.width(), g.height());
    source->raise();
    if (Est_Controle_Champ(source)) {
        // The order counts: the item first takes the dropped position, then Placer_Element
        // corrects it and moves the control to the result. The other way round, the old position
        // would come back.
        Relever_Position(source);
        Placer_Element(s, -1);
    } else if (Zone_Impression* zone = Zone_De(source)) {
        // Zones are held inside the page without being cut to hundreds: on a page 5000 wide, one
        // of 1000 dropped at 4600 goes to 4000.
        QRect r = Geometrie_Twips(source);
        if (r.x() < 0) r.moveLeft(0);
        if (r.y() < 0) r.moveTop(0);
        if (r.x() + r.width() > Largeur_Zone) r.moveLeft(Largeur_Zone - r.width());
        if (r.y() + r.height() > Hauteur_Zone) r.moveTop(Hauteur_Zone - r.height());
        Deplacer_Twips(source, r.x(), r.y(), r.width(), r.height());
        // The corrected rectangle is recorded, limited to the 16-bit range.
        zone->Gauche = Entier16(r.x());
        zone->Haut = Entier16(r.y());
        zone->Largeur = Entier16(r.width());
        zone->Hauteur = Entier16(r.height());
        if (auto* b = dynamic_cast<PictureBox*>(source)) b->setFit(PictureBox::Fit::Box);
    }
    place_poignee(source, false);
}

// Takes s out of the order, closes the gap, then opens a place at the target. With A, B, C and D
// ordered 0 to 3, A dropped on C gives B, A, C, D, and D dropped on B gives A, D, B, C.
void DefinitionModele::Deplacer_Element(int s, int t) {
    const int n = std::min(Nb_Elements, static_cast<int>(Elements.size()));
    if (s == t || s < 0 || t < 0 || s >= n || t >= n) return;
    // Worked out before the renumbering. Normally the source goes in front of the target, which
    // would leave it where it was when the target is its next neighbour, so there it goes behind.
    const bool apres = Elements[t].Ordre_Colonne == Elements[s].Ordre_Colonne + 1;
    const int ancien = Elements[s].Ordre_Colonne;
    for (int i = 0; i < n; ++i) {
        if (Elements[i].Ordre_Colonne > ancien) --Elements[i].Ordre_Colonne;
    }
    const int nouveau = Elements[t].Ordre_Colonne + (apres ? 1 : 0);
    for (int i = 0; i < n; ++i) {
        if (Elements[i].Ordre_Colonne >= nouveau) ++Elements[i].Ordre_Colonne;
    }
    // Set last, because the loops above may have shifted the source's own number.
    Elements[s].Ordre_Colonne = nouveau;
}

// ---- Handles ----

void DefinitionModele::place_poignee(QWidget* c, bool blanc) {
    // Places the eight handles around a control, each centred on its corner or side. With handles
    // of 100, a control at 1000 and 600 wide gets left positions of 950, 1250 and 1550.
    if (c == nullptr) return;
    const QRect g = Geometrie_Twips(c);
    const double l = g.x();
    const double t = g.y();
    const double w = g.width();
    const double h = g.height();
    const int d = Taille_Poignee / 2;
    const int gauche0 = Arrondi(l - d);
    const int haut0 = Arrondi(t - d);
    const int gauche1 = Arrondi(l + w / 2 - d);
    const int gauche2 = Arrondi(l + w - d);
    const int haut3 = Arrondi(t + h / 2 - d);
    const int haut4 = Arrondi(t + h - d);
    // Clockwise from the top left, in the order of the cursors and of the cases in
    // Redimensionner_Poignee.
    const QPoint places[8] = {{gauche0, haut0}, {gauche1, haut0}, {gauche2, haut0},
                              {gauche2, haut3}, {gauche2, haut4}, {gauche1, haut4},
                              {gauche0, haut4}, {gauche0, haut3}};
    for (int i = 0; i < 8; ++i) {
        QWidget* p = poignee[i];
        if (p == nullptr) continue;
        QPalette palette = p->palette();
        palette.setColor(QPalette::Window, blanc ? Qt::white : Qt::black);
        p->setPalette(palette);
        const QRect actuel = Geometrie_Twips(p);
        Deplacer_Twips(p, places[i].x(), places[i].y(), actuel.width(), actuel.height());
        p->show();
        p->raise();
    }
}

// Poignee_Active holds the handle in use, or -1 when no resizing is under way.
void DefinitionModele::poignee_MouseDown(int index) {
    QWidget* p = poignee[index];
    if (p == nullptr || !p->isEnabled()) return;  // a check box's handles do not respond
    Poignee_Active = index;
    // In a list only the width can change, so only the right and left handles, 3 and 7, are
    // accepted.
    if (Est_Liste() && index != 3 && index != 7) Poignee_Active = -1;
}

void DefinitionModele::Redimensionner_Poignee(QWidget* source, double x, double y) {
    // Called on mouse moves outside a drag, so it returns at once unless a handle is held.
    if (Poignee_Active == -1 || Controle_Courant == nullptr || source == nullptr) return;
    double px = x;
    double py = y;
    if (source != DefinitionFond) {
        // The point is relative to the widget that received the move, often the handle, and is
        // brought to page coordinates here.
        const QRect g = Geometrie_Twips(source);
        px += g.x();
        py += g.y();
    }
    const QRect page = Geometrie_Twips(DefinitionFond);
    // Leaving the page ends the resizing with the last size that was applied.
    if (px < 0 || py < 0 || px > page.width() || py > page.height()) {
        Fin_Redimensionnement();
        return;
    }
    const QRect g = Geometrie_Twips(Controle_Courant);
    const double t = g.y();
    const double l = g.x();
    const double w = g.width();
    const double h = g.height();
    double haut = t, gauche = l, largeur = w, hauteur = h;
    // The side opposite the handle stays still. With handle 0, a control at 1000 and 600 wide
    // pulled to 900 becomes 700 wide, and its right edge remains at 1600.
    switch (Poignee_Active) {
        case 0:
            haut = py;
            gauche = px;
            largeur = l + w - px;
            hauteur = t + h - py;
            break;
        case 1:
            haut = py;
            hauteur = t + h - py;
            break;
        case 2:
            haut = py;
            largeur = px - l;
            hauteur = t + h - py;
            break;
        case 3:
            largeur = px - l;
            break;
        case 4:
            largeur = px - l;
            hauteur = py - t;
            break;
        case 5:
            hauteur = py - t;
            break;
        case 6:
            gauche = px;
            largeur = l + w - px;
            hauteur = py - t;
            break;
        case 7:
            gauche = px;
            largeur = l + w - px;
            break;
        default:
            return;
    }
    const double minimum = 2.0 * Taille_Poignee;
    // The minimum of two handles stops only a shrinking move, so a control that is already smaller
    // can still be enlarged.
    if ((hauteur < h && hauteur < minimum) || (largeur < w && largeur < minimum)) {
        Fin_Redimensionnement();
        return;
    }
    Deplacer_Twips(Controle_Courant, Arrondi(gauche), Arrondi(haut), Arrondi(largeur),
                   Arrondi(hauteur));
    if (auto* b = dynamic_cast<PictureBox*>(Controle_Courant.data()))
        b->setScrollBarsEnabled(false);
    // The handles no longer match the new size; Fin_Redimensionnement shows them again in the
    // right places.
    Masquer_Poignees();
}

void DefinitionModele::Fin_Redimensionnement() {
    // Releases that end no resizing arrive here too, and must change nothing.
    if (Poignee_Active == -1) return;
    QWidget* c = Controle_Courant;
    if (c != nullptr) {
        if (Est_Controle_Champ(c)) {
            // The control already has its new size; this copies it to the item before the layout
            // below reads the items.
            Relever_Position(c);
        } else if (Zone_Impression* zone = Zone_De(c)) {
            const QRect g = Geometrie_Twips(c);
            zone->Gauche = Entier16(g.x());
            zone->Haut = Entier16(g.y());
            zone->Largeur = Entier16(g.width());
            zone->Hauteur = Entier16(g.height());
            if (auto* b = dynamic_cast<PictureBox*>(c)) b->setFit(PictureBox::Fit::Box);
        }
        if (Est_Liste()) {
            Appliquer_Styles_Modele();
        } else if (Est_Controle_Champ(c)) {
            // Brings the resized item back inside the page and cuts it to hundreds, as after a
            // drop.
            Placer_Element(Index_Element(c), -1);
        }
        place_poignee(c, false);
    }
    // Cleared at the end, so that the next mouse move is not taken for a resizing.
    Poignee_Active = -1;
}

// ---- Events of the page and its controls ----

void DefinitionModele::Ecouter(QWidget* controle) {
    // A picture box is listened to twice because its viewport is the widget that receives the
    // mouse.
    controle->installEventFilter(this);
    if (auto* b = dynamic_cast<PictureBox*>(controle)) b->viewport()->installEventFilter(this);
}

// Turns the object that received an event into a registered control, a viewport standing for its
// picture box. The frame and unregistered widgets give null.
QWidget* DefinitionModele::Controle_Souris(QObject* objet) const {
    auto* w = qobject_cast<QWidget*>(objet);
    if (w == nullptr) return nullptr;
    if (auto* b = dynamic_cast<PictureBox*>(w->parentWidget());
        b != nullptr && b->viewport() == w) {
        w = b;
    }
    if (w == definitioncadre) return nullptr;
    for (const QPointer<QWidget>& c : Controles) {
        if (c.data() == w) return w;
    }
    return nullptr;
}

// Routes the mouse for the whole page: a press selects or takes a handle, a move drags the outline
// or resizes, and a release drops or ends the resizing. Returning true keeps the event from the
// control, so a check box never toggles by itself.
bool DefinitionModele::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) {
        return QDialog::eventFilter(objet, evenement);
    }
    QWidget* c = Controle_Souris(objet);
    if (c == nullptr) return QDialog::eventFilter(objet, evenement);
    auto* souris = static_cast<QMouseEvent*>(evenement);
    const QPoint global = souris->globalPosition().toPoint();
    // Computed from the screen position, because an event from a viewport carries coordinates of
    // that viewport and not of its picture box.
    const QPointF point = QPointF(c->mapFromGlobal(global)) * pf::kTwipsPerPixel;
    const int index = pf::controlIndex(c);
    // Handles, titles and bands may share an index, so each test compares the pointer as well.
    const bool est_poignee = index >= 0 && poignee[index] == c;
    const bool est_titre = index >= 0 && Titre[index] == c;
    const bool est_ligne = index >= 0 && ligne[index] == c;
    switch (type) {
        case QEvent::MouseButtonPress: {
            const int bouton = souris->button() == Qt::LeftButton    ? Bouton_Gauche
                               : souris->button() == Qt::RightButton ? Bouton_Droit
                                                                     : Bouton_Milieu;
            if (est_poignee) {
                poignee_MouseDown(index);
            } else if (!est_titre && !est_ligne) {
                // Remembers that the left press began on the page; only a release there too counts
                // as a click that clears the selection.
                Appui_Page_ = c == DefinitionFond && bouton == Bouton_Gauche;
                // Start of the travel that moves the outline during a drag.
                if (bouton == Bouton_Gauche && c != DefinitionFond) Appui_Global_ = global;
                Appui(c, bouton, point.x(), point.y());
            }
            return true;
        }
        case QEvent::MouseMove:
            if (Source_Glisse_ != nullptr) {
                if (Contour_ != nullptr) {
                    // The outline is placed from the control's own position plus the whole travel:
                    // a control at (40, 30) with the pointer moved by (25, 10) shows it at (65,
                    // 40). Steps are not added up, so no error builds up.
                    const QPoint decalage = global - Appui_Global_;
                    Contour_->move(Source_Glisse_->pos() + decalage);
                }
            } else if (!est_titre && !est_ligne) {
                Redimensionner_Poignee(c, point.x(), point.y());
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (Source_Glisse_ != nullptr) {
                // A drag and a resizing exclude each other: while a source is set, the release is
                // a drop and nothing else.
                Fin_Glisser(global);
            } else {
                if (c == DefinitionFond && Appui_Page_ && souris->button() == Qt::LeftButton) {
                    DefinitionFond_Click();
                }
                Appui_Page_ = false;
                // Harmless when no handle is held, since it returns at once.
                Fin_Redimensionnement();
            }
            return true;
        default:
            // A double click ticks no placeholder; on a zone or a picture
            // it edits its text or its file, ending the drag its press began.
            if (souris->button() == Qt::LeftButton) {
                Annuler_Glisser();
                Double_Clic(c);
            }
            return true;
    }
}

void DefinitionModele::keyPressEvent(QKeyEvent* evenement) {
    // During a drag Escape only cancels the drag. It must not reach QDialog, whose own answer to
    // that key is to close the dialog.
    if (evenement->key() == Qt::Key_Escape && Source_Glisse_ != nullptr) {
        Annuler_Glisser();
        evenement->accept();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

void DefinitionModele::changeEvent(QEvent* evenement) {
    // When another window becomes active, the release that should end the drag may not come here,
    // so the drag is dropped.
    if (evenement->type() == QEvent::ActivationChange && !isActiveWindow()) Annuler_Glisser();
    QDialog::changeEvent(evenement);
}
