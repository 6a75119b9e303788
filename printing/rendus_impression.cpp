/*
 * Holds one set of three text-effect controls, built by the first accessor called and shared by
 * every later caller. Each accessor returns a reference into that set, so a style set by one print
 * is still there for the next.
 */
#include "printing/rendus_impression.h"

namespace {

using namespace platform::texteffects;

struct Rendus {
    StyledLabel label;
    RotatedText texte;
    RotatedText cadre;
};

// The angle exists only on the two rotated controls. The frame's own style comes last, because the
// loop has just given all three a default one.
void Preparer(Rendus& r) {
    for (TextControl* c : {static_cast<TextControl*>(&r.label), static_cast<TextControl*>(&r.texte),
                           static_cast<TextControl*>(&r.cadre)}) {
        c->setCaption(QString());
        c->setStyle(TextStyle());
        c->setTag(QString());
        c->resize(0, 0);
    }
    r.texte.setAngle(0);
    r.cadre.setAngle(0);
    TextStyle cadre;
    cadre.backStyle = kBackOpaque;
    cadre.backColor = kWhite;
    cadre.borderWidth = 1;
    cadre.borderColor = kBlack;
    r.cadre.setStyle(cadre);
}

Rendus& Rendus_Impression() {
    // Never destroyed: the controls outlive every print, and the program's
    // end takes them with it.
    static Rendus* rendus = [] {
        auto* r = new Rendus;
        Preparer(*r);
        return r;
    }();
    return *rendus;
}

}  // namespace

StyledLabel& FXLabel_print() { return Rendus_Impression().label; }

RotatedText& FXRtext_print() { return Rendus_Impression().texte; }

RotatedText& FXRtext_cadre() { return Rendus_Impression().cadre; }

void Reinitialiser_Rendus_Impression() { Preparer(Rendus_Impression()); }
