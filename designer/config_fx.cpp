/*
 * Runs the appearance dialog as a round trip between a text control's style and a set of boxes.
 * The constructor builds the four pages and ends with Form_Load, which copies the style of the
 * designer's selected control into the boxes. The tabs, colour samples and font dialog then change
 * the boxes alone. BoutonOk_Click reads them into a copy of the style, writes it to the control
 * and, depending on the angle, exchanges the control with its twin. The four Choix_ globals are
 * read as soon as the constructor runs, so they must hold their values before the dialog is built.
 */
#include "designer/config_fx.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>

#include "core/langue.h"
#include "designer/definition_modele.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/twips.h"
#include "printing/styles_fx.h"

namespace pf = platform::forms;
namespace fx = platform::texteffects;

// OK writes Choix_Cadre and Choix_Titre as -1 for yes and 0 for no; when loading, any value other
// than 0 counts as yes.
int Choix_Cadre = 0;
int Choix_Titre = 0;
int Choix_Alignement_Titre = 0;
int Choix_Angle = 0;

void Reinitialiser_Choix_Apparence() {
    Choix_Cadre = 0;
    Choix_Titre = 0;
    Choix_Alignement_Titre = 0;
    Choix_Angle = 0;
}

namespace {

QString P(int numero) { return Texte_Langue(QStringLiteral("PLUGIMP"), numero); }

// A number as the boxes hold it: the whole text read as a decimal number.
std::optional<double> Nombre(const QString& texte) {
    bool ok = false;
    const double v = texte.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// With the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Entier(double v) { return static_cast<int>(std::nearbyint(v)); }

// The order of the numbers matters: the position in the list is the value the style stores. For
// {85, 82, 83, 80}, a stored 1 shows text 82.
void Remplir(QComboBox* liste, std::initializer_list<int> numeros) {
    liste->clear();
    for (int n : numeros) liste->addItem(P(n));
}

// A list's selection, none for a value outside it.
void Choisir(QComboBox* liste, int valeur) {
    liste->setCurrentIndex(valeur >= 0 && valeur < liste->count() ? valeur : -1);
}

// A list's selection written back; a list without one leaves the value.
void Relire(const QComboBox* liste, int& valeur) {
    // Together with Choisir this protects values the list cannot show: a stored 12 in a list of 8
    // entries appears as no selection and survives OK unless the user picks an entry.
    if (liste->currentIndex() >= 0) valeur = liste->currentIndex();
}

}  // namespace

// ---- Colour samples ----

Echantillon::Echantillon(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    // Without this the frame would not paint the Window colour that setCouleur puts in the
    // palette.
    setAutoFillBackground(true);
    setFixedSize(pf::twipsToPixels(600), pf::twipsToPixels(285));
    setCursor(Qt::PointingHandCursor);
}

void Echantillon::setCouleur(fx::Colour couleur) {
    Couleur_ = couleur;
    QPalette p = palette();
    p.setColor(QPalette::Window, fx::toQColor(couleur));
    setPalette(p);
}

void Echantillon::mousePressEvent(QMouseEvent* evenement) {
    QFrame::mousePressEvent(evenement);
    // Any mouse button counts. The test of Clic matters because calling an empty std::function
    // throws, and a sample such as CaracC is given no handler.
    if (isEnabled() && Clic) Clic();
}

// ---- The form ----

QLabel* ConfigFxCtrl::Etiquette(QWidget* page, int numero) {
    auto* l = new QLabel(page);
    Legendes_.emplace_back(l, numero);
    return l;
}

ConfigFxCtrl::ConfigFxCtrl(QWidget* parent) : QDialog(parent) {
    // Null when the parent is not the designer: the boxes then show a default style and OK only
    // closes the dialog.
    Designer_ = dynamic_cast<DefinitionModele*>(parent);
    setObjectName(QStringLiteral("ConfigFxCtrl"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(pf::twipsToPixels(50), pf::twipsToPixels(50), pf::twipsToPixels(50),
                             pf::twipsToPixels(100));
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < 4; ++i) TabStrip1->addTab(QString());
    tout->addWidget(TabStrip1);
    // The four pages share one place, over one another.
    auto* zone = new QFrame(this);
    zone->setFrameShape(QFrame::StyledPanel);
    auto* pile = new QGridLayout(zone);
    tout->addWidget(zone, 1);
    for (int i = 0; i < 4; ++i) {
        auto* page = new QFrame(zone);
        page->setObjectName(QStringLiteral("frametabtrip"));
        page->setAutoFillBackground(true);
        frametabtrip.add(i, page);
        pile->addWidget(page, 0, 0);
    }
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    BoutonOk = new QPushButton(QStringLiteral("OK"), this);
    BoutonOk->setObjectName(QStringLiteral("BoutonOk"));
    BoutonOk->setDefault(true);
    BoutonAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BoutonAnnuler->setObjectName(QStringLiteral("BoutonAnnuler"));
    boutons->addWidget(BoutonOk);
    boutons->addWidget(BoutonAnnuler);
    tout->addLayout(boutons);

    // Page 1: borders and background.
    {
        auto* g = new QGridLayout(frametabtrip[0]);
        int ligne = 0;
        // Takes the member pointer by reference and fills it. The row counter is shared with the
        // liste helper below, so the order of the calls is the order on the page.
        const auto texte = [&](QLineEdit*& boite, int numero) {
            boite = new QLineEdit(frametabtrip[0]);
            g->addWidget(Etiquette(frametabtrip[0], numero), ligne, 0);
            g->addWidget(boite, ligne++, 1);
        };
        const auto liste = [&](QComboBox*& boite, int numero) {
            boite = new QComboBox(frametabtrip[0]);
            g->addWidget(Etiquette(frametabtrip[0], numero), ligne, 0);
            g->addWidget(boite, ligne++, 1);
        };
        texte(TBorderW, 1);
        texte(TBInnerW, 2);
        texte(TBOuterW, 3);
        texte(TShadowFontSize, 4);
        texte(TFontDropX, 5);
        texte(TFontDropY, 6);
        liste(CBInnerS, 7);
        liste(CBOuterS, 8);
        liste(CBackStyle, 9);
        liste(CStyleDegrade, 10);
        liste(CForeStyle, 11);
    }
    // Page 2: colours.
    {
        auto* h = new QHBoxLayout(frametabtrip[1]);
        for (int i = 0; i < 2; ++i) {
            auto* f = new QFrame(frametabtrip[1]);
            f->setFrameShape(QFrame::StyledPanel);
            Frame1.add(i, f);
            h->addWidget(f);
        }
        auto* titre0 = Etiquette(Frame1[0], 15);
        auto* titre1 = Etiquette(Frame1[1], 16);
        auto* g0 = new QGridLayout(Frame1[0]);
        auto* g1 = new QGridLayout(Frame1[1]);
        g0->addWidget(titre0, 0, 0, 1, 2);
        g1->addWidget(titre1, 0, 0, 1, 2);
        int l0 = 1, l1 = 1;
        const auto echantillon = [&](Echantillon*& e, int groupe, int numero) {
            QFrame* f = Frame1[groupe];
            e = new Echantillon(f);
            // e refers to a member of the dialog, so the captured reference means that member and
            // stays valid after this helper has returned.
            e->Clic = [this, &e] { Choisir_Couleur_Style(e); };
            QGridLayout* g = groupe == 0 ? g0 : g1;
            int& l = groupe == 0 ? l0 : l1;
            g->addWidget(Etiquette(f, numero), l, 0);
            g->addWidget(e, l++, 1);
        };
        echantillon(Bic1, 0, 20);
        echantillon(Bic2, 0, 21);
        echantillon(Boc1, 0, 22);
        echantillon(Boc2, 0, 23);
        echantillon(BordC, 0, 24);
        echantillon(Bordg1, 0, 25);
        echantillon(Bordg2, 0, 26);
        echantillon(FondC, 0, 27);
        echantillon(PictureShadow, 1, 30);
        echantillon(PictureShadowLine, 1, 31);
        echantillon(Font3dc1, 1, 32);
        echantillon(Font3dc2, 1, 33);
        // The second group has fewer samples than the first; the empty stretched row keeps them at
        // the top.
        g1->setRowStretch(l1, 1);
    }
    // Page 3: the font.
    {
        QFrame* page = frametabtrip[2];
        auto* g = new QGridLayout(page);
        TNomPolice = new QLineEdit(page);
        // Name and size change only through the font dialog, so what they hold comes from the
        // style or from a chosen font.
        TNomPolice->setReadOnly(true);
        TTaille = new QLineEdit(page);
        TTaille->setReadOnly(true);
        CPolices = new QPushButton(page);
        g->addWidget(Etiquette(page, 40), 0, 0);
        g->addWidget(TNomPolice, 0, 1);
        g->addWidget(Etiquette(page, 41), 1, 0);
        g->addWidget(TTaille, 1, 1);
        g->addWidget(CPolices, 0, 2);
        Frame2 = new QFrame(page);
        Frame2->setFrameShape(QFrame::StyledPanel);
        auto* e = new QVBoxLayout(Frame2);
        e->addWidget(Etiquette(Frame2, 43));
        CGras = new QCheckBox(Frame2);
        CItalique = new QCheckBox(Frame2);
        CSouligne = new QCheckBox(Frame2);
        CBarre = new QCheckBox(Frame2);
        for (QCheckBox* c : {CGras, CItalique, CSouligne, CBarre}) e->addWidget(c);
        g->addWidget(Frame2, 2, 0);
        Frame3 = new QFrame(page);
        Frame3->setFrameShape(QFrame::StyledPanel);
        auto* t = new QGridLayout(Frame3);
        t->addWidget(Etiquette(Frame3, 48), 0, 0, 1, 3);
        CStyle3D = new QComboBox(Frame3);
        t->addWidget(Etiquette(Frame3, 49), 1, 0);
        t->addWidget(CStyle3D, 1, 1, 1, 2);
        TAngle = new QLineEdit(Frame3);
        // Sends the key presses and the loss of focus of this box to eventFilter, which applies
        // the angle rules.
        TAngle->installEventFilter(this);
        t->addWidget(Etiquette(Frame3, 50), 2, 0);
        t->addWidget(TAngle, 2, 1);
        t->addWidget(new QLabel(QStringLiteral("Degrés"), Frame3), 2, 2);
        g->addWidget(Frame3, 2, 1, 1, 2);
        // Serves as storage for the text colour: Form_Load fills it, the font dialog starts from
        // it and replaces it, and OK reads it.
        CaracC = new Echantillon(page);
        CaracC->hide();
        g->setRowStretch(3, 1);
    }
    // Page 4: general options.
    {
        QFrame* page = frametabtrip[3];
        auto* g = new QGridLayout(page);
        CheckTitre = new QCheckBox(page);
        CheckCadre = new QCheckBox(page);
        CheckCadre->hide();
        ComboAlignTitre = new QComboBox(page);
        ComboalignChamp = new QComboBox(page);
        g->addWidget(CheckTitre, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Alignement du titre:"), page), 1, 0);
        g->addWidget(ComboAlignTitre, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Alignement du champ non tourné:"), page), 2, 0);
        g->addWidget(ComboalignChamp, 2, 1);
        g->setRowStretch(3, 1);
    }

    // tabBarClicked also fires for the tab already in front, unlike currentChanged. A first click
    // on tab 1 needs that, since it hides the other pages that Form_Load left shown. The index is
    // set first because TabStrip1_Click reads it from the bar.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        TabStrip1->setCurrentIndex(index);
        TabStrip1_Click();
    });
    connect(CPolices, &QPushButton::clicked, this, [this] { CPolices_Click(); });
    connect(BoutonOk, &QPushButton::clicked, this, [this] { BoutonOk_Click(); });
    connect(BoutonAnnuler, &QPushButton::clicked, this, [this] { BoutonAnnuler_Click(); });
    // Has to stay last: it writes to widgets of every page.
    Form_Load();
}

// Fills the boxes from the selected control and the Choix_ globals without changing either. When
// the selection is not a text control, a default style and an empty caption are used. It can run
// again, since the lists are cleared before being refilled.
void ConfigFxCtrl::Form_Load() {
    const QWidget* c = Designer_ != nullptr ? Designer_->Controle_Courant.data() : nullptr;
    const auto* texte = dynamic_cast<const fx::TextControl*>(c);
    const fx::TextStyle s = texte != nullptr ? texte->style() : fx::TextStyle{};
    const QString legende = texte != nullptr ? texte->caption() : QString();

    for (int i = 0; i < 4; ++i) TabStrip1->setTabText(i, P(100 + i));
    setWindowTitle(P(104));
    for (const auto& [w, n] : Legendes_) static_cast<QLabel*>(w)->setText(P(n));
    CPolices->setText(P(42));
    CGras->setText(P(44));
    CItalique->setText(P(45));
    CSouligne->setText(P(46));
    CBarre->setText(P(47));
    CheckTitre->setText(P(60));
    CheckCadre->setText(P(61));
    setWindowTitle(windowTitle() + QStringLiteral(": ") + legende);
    // Tabs are counted from 1 here, so 0 means no tab has been clicked yet and lets the first
    // click through, whichever tab it is.
    Onglet_Affiche = 0;
    CheckTitre->setChecked(Choix_Titre != 0);
    CheckCadre->setChecked(Choix_Cadre != 0);
    TAngle->setText(QString::number(Choix_Angle));
    TShadowFontSize->setText(QString::number(s.blockSize));
    TFontDropX->setText(QString::number(s.dropX));
    TFontDropY->setText(QString::number(s.dropY));

    // The card number keeps its frame, bevels and colours.
    const bool libre = legende != Texte_Langue(QStringLiteral("DEFMOD"), 5);
    for (QWidget* w : std::initializer_list<QWidget*>{
             CheckCadre, CheckTitre, TBorderW, TBInnerW, TBOuterW, Bic1, Bic2, Boc1, Boc2, Font3dc1,
             Font3dc2, BordC, CaracC, FondC, CBInnerS, CBOuterS}) {
        w->setEnabled(libre);
    }

    CGras->setChecked(s.bold);
    CBarre->setChecked(s.strikethrough);
    CItalique->setChecked(s.italic);
    CSouligne->setChecked(s.underline);
    TTaille->setText(QString::number(s.fontSize));
    Bic1->setCouleur(s.innerColor1);
    Bic2->setCouleur(s.innerColor2);
    Boc1->setCouleur(s.outerColor1);
    Boc2->setCouleur(s.outerColor2);
    Font3dc1->setCouleur(s.font3DColor1);
    Font3dc2->setCouleur(s.font3DColor2);
    BordC->setCouleur(s.borderColor);
    CaracC->setCouleur(s.foreColor);
    FondC->setCouleur(s.backColor);

    Remplir(CStyle3D, {70, 220, 221, 222, 223, 224, 225, 226});
    Choisir(CStyle3D, s.font3D);
    Remplir(CBackStyle, {80, 81, 82, 83, 84});
    Choisir(CBackStyle, s.backStyle);
    Remplir(CForeStyle, {85, 82, 83, 80});
    Choisir(CForeStyle, s.foreStyle);
    CStyleDegrade->clear();
    for (int n = 200; n <= 215; ++n) CStyleDegrade->addItem(P(n));
    Choisir(CStyleDegrade, s.gradientStyle);
    ComboalignChamp->clear();
    for (int n = 300; n <= 308; ++n) ComboalignChamp->addItem(P(n));
    Choisir(ComboalignChamp, s.alignment);
    Remplir(ComboAlignTitre, {300, 303, 306});
    // The title alignments 0, 3 and 6 sit at positions 0, 1 and 2 of this short list; any other
    // value shows the first entry. BoutonOk_Click does the reverse.
    ComboAlignTitre->setCurrentIndex(Choix_Alignement_Titre == 3   ? 1
                                     : Choix_Alignement_Titre == 6 ? 2
                                                                   : 0);

    Bordg1->setCouleur(s.gradientColor1);
    Bordg2->setCouleur(s.gradientColor2);
    Remplir(CBOuterS, {70, 71, 72});
    Choisir(CBOuterS, s.outerStyle);
    Remplir(CBInnerS, {70, 71, 72});
    Choisir(CBInnerS, s.innerStyle);
    TBorderW->setText(QString::number(s.borderWidth));
    TBInnerW->setText(QString::number(s.innerWidth));
    TBOuterW->setText(QString::number(s.outerWidth));

    TNomPolice->setText(s.fontName);
    PictureShadow->setCouleur(s.shadowColor);
    PictureShadowLine->setCouleur(s.outlineColor);

    // Every page shown, the first in front, until the first tab click.
    for (int i = 0; i < 4; ++i) frametabtrip[i]->show();
    frametabtrip[0]->raise();
    // Open whatever the angle at first; the next change of tab settles it from the angle box.
    ComboalignChamp->setEnabled(true);
}

// Hides the four pages and shows the chosen one; a click on the page already shown does nothing.
void ConfigFxCtrl::TabStrip1_Click() {
    const int onglet = TabStrip1->currentIndex() + 1;
    if (onglet == Onglet_Affiche) return;
    for (int i = 0; i < 4; ++i) frametabtrip[i]->hide();
    frametabtrip[onglet - 1]->show();
    Onglet_Affiche = onglet;
    const std::optional<double> angle = Nombre(TAngle->text());
    // The field alignment applies only to text that is not rotated: "0" opens the list, while "45"
    // or an empty box closes it. Testing it here is enough, as the angle is on page 3 and the list
    // on page 4, so the user passes through a tab click between them.
    ComboalignChamp->setEnabled(angle.has_value() && *angle == 0);
}

void ConfigFxCtrl::Choisir_Couleur_Style(Echantillon* echantillon) {
    if (echantillon == nullptr) return;
    const std::optional<QColor> choisie = pf::showColor(fx::toQColor(echantillon->couleur()),
                                                        QStringLiteral("Choisissez une couleur"));
    // A cancelled dialog returns no colour and the sample keeps its own. The control sees the new
    // one only after OK.
    if (choisie) echantillon->setCouleur(fx::fromQColor(*choisie));
}

// The dialog starts from the control's own font flags, not from the boxes.
void ConfigFxCtrl::CPolices_Click() {
    const QWidget* c = Designer_ != nullptr ? Designer_->Controle_Courant.data() : nullptr;
    const auto* texte = dynamic_cast<const fx::TextControl*>(c);
    const fx::TextStyle s = texte != nullptr ? texte->style() : fx::TextStyle{};
    QFont depart(TNomPolice->text());
    depart.setBold(s.bold);
    depart.setItalic(s.italic);
    depart.setUnderline(s.underline);
    depart.setStrikeOut(s.strikethrough);
    const float taille = TTaille->text().toFloat();
    // toFloat gives 0 for text it cannot read, and a font accepts only a size above 0; the
    // starting font then keeps its default size.
    if (taille > 0) depart.setPointSizeF(taille);
    const std::optional<pf::FontChoice> choix = pf::showFontColor(
        {depart, fx::toQColor(CaracC->couleur())}, QStringLiteral("Polices Diponibles"));
    // On cancel the name, size, ticks and colour boxes stay as they were; otherwise they are
    // replaced together.
    if (!choix) return;
    TNomPolice->setText(choix->font.family());
    TTaille->setText(QString::number(choix->font.pointSizeF()));
    CGras->setChecked(choix->font.bold());
    CItalique->setChecked(choix->font.italic());
    CSouligne->setChecked(choix->font.underline());
    CBarre->setChecked(choix->font.strikeOut());
    CaracC->setCouleur(fx::fromQColor(choix->color));
}

// Codes up to 31 pass so that Backspace and the Ctrl shortcuts still work. Beyond them only digits
// do, so a minus sign or a decimal point cannot be typed.
bool ConfigFxCtrl::TAngle_KeyPress(QChar caractere) {
    return caractere.unicode() <= 31 || (caractere >= u'0' && caractere <= u'9');
}

// Brings an angle above a full turn back below 360: 725 becomes 5 and 720 becomes 0. Exactly 360
// stays, as do an empty box and text that is no whole number.
void ConfigFxCtrl::TAngle_LostFocus() {
    const QString texte = TAngle->text();
    if (texte.isEmpty()) return;
    bool ok = false;
    const int valeur = texte.trimmed().toInt(&ok);
    if (ok && valeur > 360) TAngle->setText(QString::number(valeur % 360));
}

bool ConfigFxCtrl::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == TAngle) {
        if (evenement->type() == QEvent::KeyPress) {
            const QString texte = static_cast<QKeyEvent*>(evenement)->text();
            for (const QChar ch : texte) {
                // Returning true swallows the key press before the box sees it. Keys without text,
                // such as the arrows, have nothing to test and go through.
                if (!TAngle_KeyPress(ch)) return true;
            }
        } else if (evenement->type() == QEvent::FocusOut) {
            // The event still goes on to the box afterwards, so its own handling of the focus is
            // kept.
            TAngle_LostFocus();
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void ConfigFxCtrl::BoutonAnnuler_Click() {
    reject();
    pf::doEvents();
}

// Goes in a fixed order: boxes into a copy of the style, the style into the control, then the
// twin, which takes its style from that control. When no text control is selected, it closes the
// dialog and leaves the Choix_ globals alone.
void ConfigFxCtrl::BoutonOk_Click() {
    QWidget* c = Designer_ != nullptr ? Designer_->Controle_Courant.data() : nullptr;
    auto* texte = dynamic_cast<fx::TextControl*>(c);
    if (texte == nullptr) {
        accept();
        pf::doEvents();
        return;
    }
    // Starts from the control's present style, so whatever no box shows, or a box holds wrongly,
    // keeps its value.
    fx::TextStyle s = texte->style();
    // Both bounds are included and tested before rounding: for -10 to 10, "2.6" gives 3, while
    // "12", "10.4" or unreadable text leaves the old value.
    const auto entre = [](const QLineEdit* boite, double bas, double haut, int& valeur) {
        const std::optional<double> v = Nombre(boite->text());
        if (v && *v >= bas && *v <= haut) valeur = Entier(*v);
    };
    constexpr double sans_bas = -std::numeric_limits<double>::infinity();
    entre(TShadowFontSize, -10, 10, s.blockSize);
    entre(TFontDropX, -10, 10, s.dropX);
    entre(TFontDropY, -10, 10, s.dropY);
    Relire(CStyle3D, s.font3D);
    Relire(CBackStyle, s.backStyle);
    Relire(CForeStyle, s.foreStyle);
    Relire(CStyleDegrade, s.gradientStyle);
    s.gradientColor1 = Bordg1->couleur();
    s.gradientColor2 = Bordg2->couleur();
    s.shadowColor = PictureShadow->couleur();
    s.outlineColor = PictureShadowLine->couleur();
    s.fontName = TNomPolice->text();
    s.bold = CGras->isChecked();
    s.strikethrough = CBarre->isChecked();
    s.italic = CItalique->isChecked();
    s.underline = CSouligne->isChecked();
    Relire(CBOuterS, s.outerStyle);
    Relire(CBInnerS, s.innerStyle);
    s.innerColor1 = Bic1->couleur();
    s.innerColor2 = Bic2->couleur();
    s.outerColor1 = Boc1->couleur();
    s.outerColor2 = Boc2->couleur();
    s.borderColor = BordC->couleur();
    s.foreColor = CaracC->couleur();
    s.backColor = FondC->couleur();
    s.font3DColor1 = Font3dc1->couleur();
    s.font3DColor2 = Font3dc2->couleur();
    Choix_Titre = CheckTitre->isChecked() ? -1 : 0;
    Choix_Cadre = CheckCadre->isChecked() ? -1 : 0;
    Choix_Alignement_Titre = ComboAlignTitre->currentIndex() == 1   ? 3
                             : ComboAlignTitre->currentIndex() == 2 ? 6
                                                                    : 0;
    // Must come before the angle is read: a rotated text replaces this alignment with its own.
    Relire(ComboalignChamp, s.alignment);
    if (const std::optional<double> angle = Nombre(TAngle->text())) {
        const int a = Entier(*angle);
        // An angle beyond 16 bits, such as 40000, is ignored: both Choix_Angle and the alignment
        // just read stay. 360 is accepted and, not being 0, counts as rotated.
        if (a >= std::numeric_limits<qint16>::min() && a <= std::numeric_limits<qint16>::max()) {
            Choix_Angle = a;
            if (a != 0) s.alignment = fx::kAlongCentre;
        }
    }
    if (const std::optional<double> taille = Nombre(TTaille->text())) s.fontSize = *taille;
    entre(TBorderW, sans_bas, 255, s.borderWidth);
    // A bevel of width 0 is drawn 1 wide: the box says so.
    for (auto [boite, largeur] : {std::pair{TBInnerW, &s.innerWidth}, {TBOuterW, &s.outerWidth}}) {
        const std::optional<double> v = Nombre(boite->text());
        // Unreadable text or a width above 30 keeps the width the style had.
        if (!v || *v > 30) continue;
        if (*v == 0) boite->setText(QStringLiteral("1"));
        *largeur = *v == 0 ? 1 : Entier(*v);
    }
    // The control must have the new style before the twins are handled, since Copier_Style_FX
    // takes it from there.
    texte->setStyle(s);

    // The twins: a rotated angle shows the rotated text, 0 the label; the
    // label keeps the whole style either way.
    const QString nom = c->objectName();
    // True for a field of the model, false for the two text zones and the date zone, plain or
    // rotated. Only fields hand over their tag in the exchange.
    const bool est_champ = nom != QLatin1String("zsaisie") && nom != QLatin1String("zsaisie1") &&
                           nom != QLatin1String("zdate") && nom != QLatin1String("rzsaisie") &&
                           nom != QLatin1String("rzsaisie1") && nom != QLatin1String("rzdate");
    // Finds the twin of a field, which has the same index in Text1 and Rtext1; the zones find
    // theirs by name.
    const int index = pf::controlIndex(c);
    DefinitionModele& d = *Designer_;
    // Puts one twin in place of the other: same rectangle in twips, then selection and handles on
    // the one now shown.
    const auto basculer = [&](fx::TextControl* depuis, fx::TextControl* vers) {
        depuis->hide();
        const QRect g = Geometrie_Twips(depuis);
        Deplacer_Twips(vers, g.x(), g.y(), g.width(), g.height());
        vers->refresh();
        vers->show();
        if (est_champ) {
            // The tag is moved, not copied, so that only the visible twin of a field carries it.
            vers->setTag(depuis->tag());
            depuis->setTag(QString());
        }
        d.Controle_Courant = vers;
        d.place_poignee(vers, true);
    };
    // The selection is the rotated twin. Its label receives the style in both cases; a new angle
    // other than 0 is then set in place, and 0 brings the label back.
    if (auto* tourne = dynamic_cast<fx::RotatedText*>(texte)) {
        fx::TextControl* jumeau = nom == QLatin1String("rzsaisie")    ? d.zsaisie
                                  : nom == QLatin1String("rzsaisie1") ? d.zsaisie1
                                  : nom == QLatin1String("rzdate")    ? d.zdate
                                                                      : d.Text1[index];
        if (jumeau != nullptr) {
            Copier_Style_FX(tourne, jumeau);
            if (Choix_Angle != 0) {
                tourne->setAngle(Choix_Angle);
            } else {
                basculer(tourne, jumeau);
            }
        }
    } else if (Choix_Angle != 0) {
        // The selection is the label and an angle is wanted. With angle 0 there is nothing left to
        // do, as the label already has its style.
        fx::RotatedText* jumeau = nom == QLatin1String("zsaisie")    ? d.rzsaisie
                                  : nom == QLatin1String("zsaisie1") ? d.rzsaisie1
                                  : nom == QLatin1String("zdate")    ? d.rzdate
                                                                     : d.Rtext1[index];
        if (jumeau != nullptr) {
            Copier_Style_FX(texte, jumeau);
            // Set before the exchange, so the rotated text has its angle when it is shown.
            jumeau->setAngle(Choix_Angle);
            basculer(texte, jumeau);
        }
    }
    // Closes only now, when the control, the selection and the Choix_ globals are final for the
    // caller.
    accept();
    pf::doEvents();
}
