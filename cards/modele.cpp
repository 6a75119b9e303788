/*
 * Keeps card and list layouts as text in columns of the catalogue's registry row. Such a text is a
 * version prefix followed by one section per model number, each holding tagged header values and
 * then a body. Reading lays the stored values over a set of defaults, so a missing or damaged
 * section still gives a usable layout. Writing builds one section and merges it into the text just
 * read, which keeps the other models' sections. Layouts in use on screen are also copied to shared
 * memory after a write.
 */
#include "cards/modele.h"

#include <QComboBox>
#include <cstdlib>

#include "cards/droit_modification.h"
#include "cards/nombres_texte.h"
#include "cards/styles_impression.h"
#include "core/registre.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error.h"

namespace {

// A text without this prefix is treated as a single bare body belonging to model 0.
const QString Version3 = QStringLiteral("VERSION3");

// The closing semicolon belongs to the mark: it keeps a search for model 1 from stopping at model
// 10.
QString Marque_Section(int numero) {
    return QStringLiteral("<<M") + QString::number(numero) + QLatin1Char(';');
}

// A missing column may show as a null field or as an error; both count as absent.
bool Colonne_Existe(const QString& colonne) {
    try {
        return Base_Courante.tableFields(Table_Registre).field(colonne) != nullptr;
    } catch (const platform::Error&) {
        return false;
    }
}

// The text of a layout column; "" when it cannot be read, so that a broken
// column shows the defaults instead of an error.
QString Texte_Lisible(const QString& colonne) {
    try {
        return Lire_Texte_Registre(colonne);
    } catch (const platform::Error&) {
        return {};
    }
}

QString Nom_Defaut(int numero) {
    return numero == 0 ? QStringLiteral("Standard")
                       : QStringLiteral("Standard ") + QString::number(numero);
}

// The tagged header values in their stored order: a text, an integer, or
// (neither member) the font size.
struct Valeur_Entete {
    const char* tag;
    QString Entete_Modele::*texte = nullptr;
    int Entete_Modele::*entier = nullptr;
};

using EM = Entete_Modele;
// Reading and writing both go through this table, so a value added here is handled in both
// directions. The order is that of the written section; reading goes by tag and accepts another
// order.
const Valeur_Entete Valeurs_Entete[] = {
    {"G0", &EM::Nom},
    {"G1", &EM::Police},
    {"G2"},
    {"G3", nullptr, &EM::Gras},
    {"G4", nullptr, &EM::Italique},
    {"B0", &EM::Texte_Bas},
    {"B1", nullptr, &EM::Numero_Page_Bas},
    {"H0", &EM::Texte_Haut},
    {"H1", nullptr, &EM::Numero_Page_Haut},
    {"L0", nullptr, &EM::Saut_Ligne},
    {"F0", nullptr, &EM::Utiliser_Imagette},
    {"F1", nullptr, &EM::Separer_Fiche_Image},
    {"F2", nullptr, &EM::Conserver_Ratio},
    {"F3", nullptr, &EM::Nom_Image},
    {"F4", nullptr, &EM::Texte_Associe},
    {"T0", nullptr, &EM::Avec_Cadre},
    {"T1", nullptr, &EM::Traits_Verticaux},
    {"T2", nullptr, &EM::Traits_Horizontaux},
    {"T3", nullptr, &EM::Avec_Titres},
    {"T4", nullptr, &EM::Encadrer_Champs},
    {"P0", nullptr, &EM::Colonnes},
    {"P1", nullptr, &EM::Lignes},
};

// Stores the value of one tagged pair; false when a number does not convert,
// which ends the reading of the section.
bool Ranger_Valeur(Entete_Modele& e, const QString& tag, const QString& valeur) {
    for (const Valeur_Entete& v : Valeurs_Entete) {
        if (tag != QLatin1String(v.tag)) continue;
        if (v.texte != nullptr) {
            e.*v.texte = valeur;
        } else if (v.entier != nullptr) {
            const std::optional<int> nombre = Entier16_Texte(valeur);
            if (!nombre) return false;
            // Column and row counts lose their sign, so "-3" is stored as 3. A zero is left for
            // Lire_Modele to raise to 1.
            const bool compte = v.entier == &EM::Colonnes || v.entier == &EM::Lignes;
            e.*v.entier = compte ? std::abs(*nombre) : *nombre;
        } else {
            const std::optional<double> taille = Nombre_Texte(valeur);
            if (!taille) return false;
            e.Taille = static_cast<float>(*taille);
        }
        return true;
    }
    return true;  // a tag this program does not know is skipped
}

// The copies of the screen and list models that the card forms use.
void Garder_Modele_Memoire(const Entete_Modele& entete) {
    // Printing models match none of these columns and are not kept.
    if (entete.Colonne == Colonne_Fiche_Predefinie) {
        Modele_Predefini = entete;
    } else if (entete.Colonne == Colonne_Fiche_Mixte) {
        Modele_Mixte = entete;
    } else if (entete.Colonne == Colonne_Liste) {
        Modele_Liste = entete;
    }
}

}  // namespace

QString Colonne_Modele(int liste, int variante) {
    if (liste != 0) return variante == 0 ? Colonne_Liste : Colonne_Impression_Liste;
    if (variante == 0) return Colonne_Fiche_Mixte;
    if (variante == 1) return Colonne_Fiche_Predefinie;
    return Colonne_Impression_Fiche;
}

// Flags use -1 for yes and 0 for no. The body stays empty, and print and screen models differ in
// font, size and weight.
Entete_Modele Entete_Defaut(const QString& colonne, int numero, bool impression) {
    Entete_Modele e;
    e.Colonne = colonne;
    e.Numero = numero;
    e.Est_Impression = impression ? -1 : 0;
    e.Nom = Nom_Defaut(numero);
    e.Police = impression ? QStringLiteral("Modern") : QStringLiteral("MS Sans Serif");
    e.Taille = impression ? 10.0f : 8.25f;
    e.Gras = impression ? 0 : -1;
    e.Italique = 0;
    e.Numero_Page_Bas = -1;
    e.Numero_Page_Haut = 0;
    e.Saut_Ligne = 0;
    e.Utiliser_Imagette = 0;
    e.Separer_Fiche_Image = 0;
    e.Conserver_Ratio = -1;
    e.Nom_Image = 0;
    e.Texte_Associe = 0;
    e.Avec_Cadre = -1;
    e.Traits_Verticaux = -1;
    e.Traits_Horizontaux = -1;
    e.Avec_Titres = -1;
    e.Encadrer_Champs = -1;
    e.Lignes = 1;
    e.Colonnes = 1;
    return e;
}

// The whole text, however long: a section after the first 32000 characters
// must be seen, or a rewrite would cut it off.
QString Lire_Texte_Registre(const QString& colonne) {
    platform::db::Recordset rs =
        Ouvrir_Ligne_Registre(Catalogue_Courant, platform::db::RecordsetType::Dynaset);
    QString texte;
    if (!rs.eof()) Lire_Memo(rs, colonne, texte);
    return texte;
}

// Appends to texte instead of replacing it, so a caller wanting only this column must pass an
// empty string.
void Lire_Memo(const platform::db::Recordset& rs, const QString& champ, QString& texte) {
    texte += rs.field(champ).toString();
}

void Ecrire_Texte_Registre(const QString& colonne, const QString& texte) {
    platform::db::Recordset rs =
        Ouvrir_Ligne_Registre(Catalogue_Courant, platform::db::RecordsetType::Dynaset);
    rs.edit();
    rs.setField(colonne, platform::db::Value::memo(texte));
    rs.update();
}

void Lire_Modele(int liste, int variante, int modele, Entete_Modele& entete) {
    QString colonne = Colonne_Modele(liste, variante);
    const bool impression =
        colonne == Colonne_Impression_Liste || colonne == Colonne_Impression_Fiche;
    // impression was worked out before the name is cleared, so the defaults still fit the kind of
    // model. The empty name goes into the header, where it makes Ecrire_Modele do nothing and
    // Ecrire_Modele_Complet raise an error.
    if (!Colonne_Existe(colonne)) colonne.clear();
    const QString texte = colonne.isEmpty() ? QString() : Texte_Lisible(colonne);
    entete = Entete_Defaut(colonne, modele, impression);

    if (!texte.startsWith(Version3)) {
        // The old bare text describes one model only; any other number keeps the defaults.
        if (modele == 0) entete.Corps = texte.toUpper();
        return;
    }
    const qsizetype debut = texte.indexOf(Marque_Section(modele));
    if (debut >= 0) {
        // Pairs are read one semicolon at a time. In "<<M0;G0Standard;P13;><A;B>>" the first gives
        // tag G0 and value Standard, the next P1 and 3, and then "><" marks the start of the body.
        qsizetype position = debut + Marque_Section(modele).size();
        qsizetype corps = -1;
        bool valeur_fausse = false;
        for (;;) {
            const qsizetype fin = texte.indexOf(QLatin1Char(';'), position);
            if (fin < 0) break;
            const QString tag = texte.mid(position, 2);
            if (tag == QLatin1String("><")) {
                corps = position;
                break;
            }
            const QString valeur =
                texte.mid(position + 2, std::max<qsizetype>(0, fin - position - 2));
            // Values stored before the bad number stay in the header, but the body is not taken.
            if (!Ranger_Valeur(entete, tag, valeur)) {
                valeur_fausse = true;
                break;
            }
            position = fin + 1;
            if (position >= texte.size()) break;
        }
        if (entete.Colonnes == 0) entete.Colonnes = 1;
        if (entete.Lignes == 0) entete.Lignes = 1;
        if (corps >= 0 && !valeur_fausse) {
            // The body ends at the first ">>", so it cannot contain that pair itself.
            const qsizetype fin = texte.indexOf(QLatin1String(">>"), corps + 2);
            if (fin >= 0) entete.Corps = texte.mid(corps + 2, fin - corps - 2).toUpper();
        }
    }
    if (colonne == Colonne_Impression_Fiche) {
        Styles_Modele.Nom_Modele_Impression = entete.Nom;
        try {
            Lire_Styles_Impression(Styles_Modele, entete.Numero);
        } catch (const platform::Error&) {
            // What was loaded before the failure stays; the header is read.
        }
    }
}

// Writes the form that Lire_Modele reads. A semicolon inside a text value would end the value
// early on reading; Proteger_Separateurs replaces it with a comma.
QString Section_Modele(const Entete_Modele& e) {
    QString section = Marque_Section(e.Numero);
    for (const Valeur_Entete& v : Valeurs_Entete) {
        section += QLatin1String(v.tag);
        if (v.texte != nullptr) {
            section += e.*v.texte;
        } else if (v.entier != nullptr) {
            section += QString::number(e.*v.entier);
        } else {
            section += Texte_Decimal(e.Taille, 7);
        }
        section += QLatin1Char(';');
    }
    return section + QStringLiteral("><") + e.Corps + QStringLiteral(">>");
}

// Replaces the section of one model and leaves the rest untouched. Putting S for model 1 into
// "VERSION3<<M0;a>><<M1;b>>" gives "VERSION3<<M0;a>>S"; a model not yet present is added at the
// end.
QString Fusionner_Section(const QString& texte, int numero, const QString& section) {
    if (!texte.startsWith(Version3)) return Version3 + section;
    const QString marque = Marque_Section(numero);
    const qsizetype debut = texte.indexOf(marque);
    if (debut < 0) return texte + section;
    const qsizetype fin = texte.indexOf(QLatin1String(">>"), debut + marque.size());
    // Without a closing mark the end of the old section is unknown, and a replacement could cut
    // into what follows; the text is returned unchanged.
    if (fin < 0) return texte;
    return texte.left(debut) + section + texte.mid(fin + 2);
}

void Ecrire_Modele(const Entete_Modele& entete) {
    if (entete.Colonne.isEmpty()) return;
    try {
        // A text that cannot be read is not rewritten: the other models'
        // sections would be lost.
        const QString texte = Fusionner_Section(Lire_Texte_Registre(entete.Colonne), entete.Numero,
                                                Section_Modele(entete));
        if (Droit_Modifier_Fiches()) Ecrire_Texte_Registre(entete.Colonne, texte);
    } catch (const platform::Error&) {
        // Not reported: the layout stays as shown until the catalogue is reopened.
    }
    // Done even when the right is missing or the write failed, so the session goes on with the
    // layout the user chose.
    Garder_Modele_Memoire(entete);
}

// Unlike Ecrire_Modele, lets errors reach the caller and returns false when the right is missing.
// The work in aussi shares the transaction with the layout, and the memory copy changes only after
// the commit.
bool Ecrire_Modele_Complet(const Entete_Modele& entete, const std::function<void()>& aussi) {
    if (!Droit_Modifier_Fiches()) return false;
    if (entete.Colonne.isEmpty()) {
        throw platform::Error(3265, QStringLiteral("Élément non trouvé dans cette collection."));
    }
    platform::db::Transaction transaction(Base_Courante);
    Ecrire_Texte_Registre(entete.Colonne, Fusionner_Section(Lire_Texte_Registre(entete.Colonne),
                                                            entete.Numero, Section_Modele(entete)));
    if (aussi) aussi();
    transaction.commit();
    Garder_Modele_Memoire(entete);
    return true;
}

void Lister_Modeles(int liste, QComboBox* boite) {
    const QString colonne = liste == 0 ? Colonne_Impression_Fiche : Colonne_Impression_Liste;
    const QString texte = Texte_Lisible(colonne);
    // An empty box has index -1, which becomes the first entry.
    const int position = std::max(0, boite->currentIndex());
    boite->clear();
    const int derniere = Edition_Pro ? 9 : 0;
    for (int i = 0; i <= derniere; ++i) {
        QString nom;
        const qsizetype debut = texte.indexOf(QStringLiteral("<<M") + QString::number(i));
        if (debut >= 0) {
            // The name runs from G0 to the next semicolon; an empty or missing one gives way to
            // the default name.
            const qsizetype g0 = texte.indexOf(QLatin1String(";G0"), debut);
            if (g0 >= 0) {
                const qsizetype fin = texte.indexOf(QLatin1Char(';'), g0 + 3);
                nom = fin < 0 ? texte.mid(g0 + 3) : texte.mid(g0 + 3, fin - g0 - 3);
            }
        }
        boite->addItem(nom.isEmpty() ? Nom_Defaut(i) : nom);
    }
    // The former choice is kept by position, limited to the last entry in case the list has become
    // shorter.
    boite->setCurrentIndex(std::min(position, boite->count() - 1));
}

// Breaks up the marks that structure a layout text, in place. "a>><b;" becomes "a>> <b;" by the
// second pair, "a> > <b;" by the third and "a> > <b," by the last.
void Proteger_Separateurs(QString& texte) {
    static const std::pair<const char*, const char*> remplacements[] = {
        {"<<", "< <"}, {"><", "> <"}, {">>", "> >"}, {";", ","}};
    for (const auto& [motif, par] : remplacements) {
        const QString m = QLatin1String(motif);
        const QString r = QLatin1String(par);
        // Searching again from the replaced place catches a run: "<<<"
        // becomes "< < <".
        for (qsizetype p = texte.indexOf(m); p >= 0; p = texte.indexOf(m, p)) {
            texte.replace(p, m.size(), r);
        }
    }
}
