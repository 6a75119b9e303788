#pragma once

// A catalogue of films with text, Boolean, currency and date fields, the
// printer writing an A4 PDF, and the designer opened on one of its models.

#include <QCheckBox>
#include <QStyle>
#include <functional>
#include <memory>

#include "cards/tests/fixture.h"
#include "core/langue.h"
#include "core/settings.h"
#include "designer/definition_modele.h"
#include "platform/forms/controls.h"
#include "platform/forms/printer.h"
#include "platform/forms/twips.h"
#include "printing/moteur_impression.h"
#include "printing/tests/impression_fixture.h"
#include "views/colonnes.h"

namespace designer_test {

using cards_test::Champ;
using platform::db::FieldType;
using platform::texteffects::RotatedText;
using platform::texteffects::StyledLabel;

inline QString T(int numero) { return Texte_Langue(QStringLiteral("DEFMOD"), numero); }

class Base_Designer : public cards_test::Base_Catalogue {
  protected:
    void SetUp() override {
        Base_Catalogue::SetUp();
        Reinitialiser_Entree_Designer();
        Reinitialiser_Moteur_Impression();
        Edition_Pro = true;
        Impression_Amelioree = 0;
        platform::forms::printer().setOutputFile(folders.path(QStringLiteral("sortie.pdf")));
        // Columns: Titre, Vu, Prix, Sortie, Neuf, Couleur, Note.
        Catalogue(QStringLiteral("Films"), {Champ(QStringLiteral("Titre"), FieldType::Text, 60),
                                            Champ(QStringLiteral("Vu"), FieldType::Boolean),
                                            Champ(QStringLiteral("Prix"), FieldType::Currency),
                                            Champ(QStringLiteral("Sortie"), FieldType::Date),
                                            Champ(QStringLiteral("Neuf"), FieldType::Boolean),
                                            Champ(QStringLiteral("Couleur"), FieldType::Boolean),
                                            Champ(QStringLiteral("Note"), FieldType::Text, 100)});
    }

    void TearDown() override {
        platform::forms::printer().abortDoc();
        platform::forms::printer().setOutputFile({});
        Reinitialiser_Moteur_Impression();
        Reinitialiser_Entree_Designer();
        Impression_Amelioree = 0;
        Edition_Pro = true;
        Base_Catalogue::TearDown();
    }

    // The designer on a model, its page built as the first tick builds it.
    std::unique_ptr<DefinitionModele> Ouvrir(int liste, int type, int numero = 0) {
        Est_Modele_Liste = liste;
        Type_Modele = type;
        Numero_Modele = numero;
        auto d = std::make_unique<DefinitionModele>();
        if (d->Premier_Affichage) d->Timer1_Timer();
        return d;
    }

    // Print card model `numero` stored with its items changed by `elements`
    // (all hidden at first) and its print styles changed by `styles`; the
    // styles in memory are then forgotten, as after a restart.
    void Modele_Fiche(int numero, const std::function<void(Entete_Modele&)>& entete,
                      const std::function<void(std::vector<Element_Modele>&)>& elements,
                      const std::function<void(Styles_Impression&)>& styles = {}) {
        impression_test::Modele_Fiche(numero, entete, elements, styles);
        Reinitialiser_Styles_Modele();
    }

    // A screen card model stored with its items changed by `elements`.
    void Modele_Ecran(int type, const std::function<void(Entete_Modele&)>& entete,
                      const std::function<void(std::vector<Element_Modele>&)>& elements) {
        Entete_Modele h;
        Lire_Modele(0, type, 0, h);
        if (entete) entete(h);
        std::vector<Element_Modele> e;
        Hauteur_Zone = 6000;
        Lire_Elements_Modele(h, e, 1);
        if (elements) elements(e);
        Ecrire_Elements_Modele(h, e);
    }

    static Element_Modele& Item(std::vector<Element_Modele>& e, const QString& libelle) {
        return impression_test::Item(e, libelle);
    }

    static int Index(const DefinitionModele& d, const QString& libelle) {
        for (int i = 0; i < static_cast<int>(d.Elements.size()); ++i) {
            if (d.Elements[i].Libelle == libelle) return i;
        }
        ADD_FAILURE() << "no item " << libelle.toStdString();
        return 0;
    }

    static void Placer(Element_Modele& e, int gauche, int haut, int largeur, int hauteur) {
        impression_test::Placer(e, gauche, haut, largeur, hauteur);
    }

    // The control that shows an item now.
    static QWidget* Controle_De(const DefinitionModele& d, const QString& libelle) {
        return d.Controle(d.Index_Controle(Index(d, libelle)));
    }
};

}  // namespace designer_test
