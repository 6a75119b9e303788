/*
 * Converts a list model's body text to a column table and back. Lire_Colonnes looks up each known
 * column by its key, takes three stored numbers or defaults, and lets Calculer_Colonnes settle
 * widths, visibility and order; Corps_Colonnes writes the same key and numbers again for
 * Sauver_Colonnes to store. The shared Nb_Elements is set by the reading and bounds the later
 * loops, so a table has to be read before it is completed or saved.
 */
#include "views/colonnes.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

#include "cards/modele.h"
#include "cards/styles_impression.h"
#include "cards/types.h"
#include "platform/error.h"

namespace {

constexpr int Erreur_Type = 13;

// The items after the first ";" + key + ";", each ended by ";".
QStringList Valeurs_Apres(const QString& corps, const QString& cle, int nombre, bool& trouve) {
    QStringList valeurs;
    // The separators on both sides keep a key from matching inside a longer name. In
    // ";NOM;2;1250;-1;" the mark for NOM ends at position 5, and three values give 2, 1250 and -1.
    const QString marque = QLatin1Char(';') + cle + QLatin1Char(';');
    qsizetype p = corps.indexOf(marque);
    trouve = p >= 0;
    if (!trouve) return valeurs;
    p += marque.size();
    for (int k = 0; k < nombre; ++k) {
        const qsizetype fin = corps.indexOf(QLatin1Char(';'), p);
        // A missing key is no error, but a key with too few values after it is.
        if (fin < 0) throw platform::Error(Erreur_Type, QStringLiteral("Type mismatch"));
        valeurs << corps.mid(p, fin - p);
        p = fin + 1;
    }
    return valeurs;
}

double Nombre(const QString& texte) {
    bool ok = false;
    const double v = texte.trimmed().toDouble(&ok);
    if (!ok) throw platform::Error(Erreur_Type, QStringLiteral("Type mismatch"));
    return v;
}

}  // namespace

int Largeur_Defaut(int type) {
    switch (type) {
        case 1:
            return 500;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 11:
            return 1250;
        case 8:
            return 1100;
        case 10:
        case 12:
            return 2000;
        default:
            return 700;
    }
}

void Lire_Colonnes(const Entete_Modele& entete, std::vector<Element_Modele>& colonnes,
                   int ignorer) {
    const QString corps = ignorer != 0 ? QString() : entete.Corps;
    colonnes.clear();
    Nb_Elements = 0;
    for (const auto& [i, libelle] : Colonnes_Elements()) {
        Element_Modele c;
        c.Libelle = libelle;
        c.Index_Champ = i;
        bool trouve = false;
        const QStringList lu =
            Valeurs_Apres(corps, Cle_Element(Type_Colonne(i), libelle), 3, trouve);
        if (trouve) {
            // The sign is dropped here; Calculer_Colonnes gives the card number its -1 again.
            c.Ordre_Colonne = std::abs(static_cast<int>(std::nearbyint(Nombre(lu[0]))));
            c.Largeur = static_cast<int>(std::nearbyint(Nombre(lu[1])));
            c.Visible = static_cast<int>(std::nearbyint(Nombre(lu[2])));
        } else {
            // Columns absent from the body sort after stored orders below 100 and keep table order
            // among themselves: the fifth column gets 104.
            c.Ordre_Colonne = Type_Colonne(i) == Type_Numero ? -1 : Nb_Elements + 100;
            // Zero asks Calculer_Colonnes for the default width.
            c.Largeur = 0;
            c.Visible = -1;
        }
        colonnes.push_back(c);
        ++Nb_Elements;
    }
    Calculer_Colonnes(entete.Est_Impression, colonnes);
}

void Calculer_Colonnes(int impression, std::vector<Element_Modele>& colonnes) {
    const int n = std::min(Nb_Elements, static_cast<int>(colonnes.size()));
    for (int k = 0; k < n; ++k) {
        Element_Modele& c = colonnes[k];
        const int type = Type_Colonne(c.Index_Champ);
        int defaut = 0;
        bool montre = true;
        if (type == Type_Numero) {
            c.Ordre_Colonne = -1;
            defaut = 600;
        } else if (type == Type_Marque || type == Type_Image) {
            c.Visible = 0;
            montre = false;
        } else {
            defaut = Largeur_Defaut(type);
        }
        if (c.Largeur == 0) c.Largeur = defaut;
        // A width of 40 becomes 100; zero, left for the mark box and the picture, is exempt.
        if (c.Largeur != 0 && c.Largeur < 100) c.Largeur = 100;
        if (impression != -1) {
            if (type != Type_Numero) c.Ordre_Colonne = k + 1;
            c.Visible = montre ? -1 : 0;
        }
    }
    std::vector<bool> fait(n, false);
    // Numbers from the last place down, each pass taking the highest order still free. The >=
    // gives a tie to the later column, so equal orders keep table order: 3, -1, 3, 104 become 2,
    // 1, 3, 4. `fait` keeps new numbers from being compared with old ones.
    for (int ordre = n; ordre >= 1; --ordre) {
        int choisi = -1;
        for (int k = 0; k < n; ++k) {
            if (!fait[k] &&
                (choisi < 0 || colonnes[k].Ordre_Colonne >= colonnes[choisi].Ordre_Colonne)) {
                choisi = k;
            }
        }
        fait[choisi] = true;
        colonnes[choisi].Ordre_Colonne = ordre;
    }
}

QString Corps_Colonnes(const std::vector<Element_Modele>& colonnes) {
    // Without this leading separator the first column's key would not be found on reading.
    QString corps = QStringLiteral(";");
    const int n = std::min(Nb_Elements, static_cast<int>(colonnes.size()));
    for (int k = 0; k < n; ++k) {
        const Element_Modele& c = colonnes[k];
        corps += Cle_Element(Type_Colonne(c.Index_Champ), c.Libelle) + QLatin1Char(';');
        for (int v : {c.Ordre_Colonne, c.Largeur, c.Visible}) {
            corps += QString::number(v) + QLatin1Char(';');
        }
    }
    return corps;
}

void Sauver_Colonnes(Entete_Modele& entete, const std::vector<Element_Modele>& colonnes) {
    // Replaces the whole body, so text in it that belongs to no column of the table is lost.
    entete.Corps = Corps_Colonnes(colonnes);
    Ecrire_Modele(entete);
}
