/*
 * Holds the program's settings as global variables and moves them between memory and the program
 * INI file. Valeurs_Edition first fixes the edition flags and the file name, then Lire_Parametres
 * fills the variables through typed helpers that fall back to a default, and Sauver_Parametres
 * writes them back as text. The number parser behind those helpers is tolerant of blanks and
 * trailing text, with a stricter form for keys that must be whole numbers. The defaults are stated
 * once, in the reading code: a reset is a reading with the file switched off, and it also runs
 * during static initialisation.
 */
#include "core/settings.h"

#include <QAudioDevice>
#include <QFile>
#include <QLocale>
#include <QMediaDevices>
#include <cmath>
#include <limits>

#include "core/brouiller.h"
#include "core/edition.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/profile/profile.h"

// The initial values in this block do not last: the final definition of the file runs
// Reinitialiser_Parametres during static initialisation. TauxJpeg, for example, is 0 here but 20
// afterwards. To change a default, change it in Lire_Parametres.
QString Version_Texte;
int Limite_Fiches = 0;
bool Edition_Pro = false;
bool Edition_Reseau = false;
bool Modification_Autorisee = false;
QString Fichier_Ini;
bool Impression_Fiche_Stylee = false;
bool Documents_Non_Images = false;

QString Chemin_Base;
// This is the path saved under the key "Server". Lire_Parametres puts that key into Chemin_Base
// and leaves this variable alone, so it has to be set separately before Sauver_Parametres runs.
QString Chemin_Base_Sauve;
int Langue = 1;
QString Drepertoire;
QString Nom_Utilisateur;
int Type_Vue = 3;
bool Fiche_Double = false;
bool Fiche_Mixte = false;
Placement_Fenetre Placement_Orvantel;

QString Monnaie;

int TauxJpeg = 0;
int DepImage = 0;
double FactZoom = 1;

bool InfoTwain = false;
bool BackupOK = false;
QString BackupChemin;
QString ExterneChemin;
bool ExterneOK = false;
bool Doubles_disques_amovibles = false;
bool Doubles_disques_reseau = false;
bool Planche_imagettes = false;
int Extra_L = 0;
int NombreImagettes = 0;
int ReductionCd = 0;
int ReductionNet = 0;
bool Extra_O = false;
bool Restitution_Interne = false;
int CD_Photo_double = 0;
int Double24 = 0;
int Double8 = 0;
int Double4 = 0;
int Double1 = 0;
bool TWAINMultiPages = false;
int Type_Ecran_Acquisition = 0;
int Fiche_Predef_Ratio_Image = 0;
int Fiche_TypeSimple_Ratio_Image = 0;
int Fiche_TypeDouble_Ratio_Image = 0;
int Fiche_Mixte_Ratio_Image = 0;
int Acquisition_Ratio_Image = 0;
bool Imagette_Ratio_Image = false;
int FormatImagette = 0;
int Format_Mosaique = 0;
int Couleur_FicheTypeSimple = 0;
int Couleur_FicheTypeDouble = 0;
int Couleur_FicheMixte = 0;
int Couleur_FichePredef = 0;
int Couleur_Liste = 0;
int Couleur_Imagette = 0;
bool MessageAide = false;

int Couleur = 0;
int Ordre = 0;
int Enchainement = 0;
int Cyclique = 0;
int Effet = 0;
int Timer = 0;
QString Message;
int MessageAff = 0;
int Son = 0;
int Nimage = 0;
QString Nchamp;

int Nombre_Copies = 0;
int Separer_Pages = 0;
int Impression_Amelioree = 0;
int Mode_Impression = 0;

int Leftpaniers = 0;
int Toppaniers = 0;
int PaniersVisibles = 0;

bool Carte_Son = false;

namespace {

using platform::profile::Encoding;

// These section names are objects built at run time, in the order of the file. They must stay
// above the initialiser at the end, which already uses them through Lire_Parametres.
const QString ORVANTEL = QStringLiteral("ORVANTEL");
const QString PICTURE = QStringLiteral("PICTURE");
const QString PARAMETRES = QStringLiteral("PARAMETRES");
const QString SCENARIO = QStringLiteral("SCENARIO");
const QString IMPRIMANTE = QStringLiteral("IMPRIMANTE");
const QString PANIERS = QStringLiteral("PANIERS");

// Pale yellow (red 255, green 255, blue 224) in the blue-green-red order.
constexpr int Couleur_Defaut = 14745599;

int Sorties_Son_Qt() { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

// Null selects the count given by Qt; a replacement lets the sound settings be exercised without
// depending on the machine's devices.
Compteur_Sorties_Son compteur_sorties_son = nullptr;

// Set while the settings are reset: every key reads as missing and the
// machine is not asked for its sound devices.
bool lecture_sans_fichier = false;

// During a reset the answer is 0, so Carte_Son becomes false and Son ends at 0, although the
// default of its key is 1.
int Nombre_Sorties_Son() {
    if (lecture_sans_fichier) return 0;
    return compteur_sorties_son ? compteur_sorties_son() : Sorties_Son_Qt();
}

// ---- Reading, one helper per value form. A value that cannot be held (a
// number beyond its range, a whole form that is not a number) gives the key's
// default rather than stopping start-up.

QString Lire_Texte(const QString& section, const char* cle, const QString& defaut) {
    // The typed helpers below all read through this function, so this one test is enough to make
    // each of them give its default during a reset.
    if (lecture_sans_fichier) return defaut;
    return Lire_Ini(section, QLatin1String(cle), defaut);
}

// The default travels as text and is parsed like a stored value. Text without a number counts as
// 0, not as the default: with a default of 20, "abc" gives 0, "12 cm" gives 12 and "40000", beyond
// 16 bits, gives 20.
int Lire_Nombre(const QString& section, const char* cle, int defaut) {
    const double v = Valeur_Numerique(Lire_Texte(section, cle, QString::number(defaut)));
    return Arrondi_Entier16(v).value_or(defaut);
}

// Same rules with the 32-bit range. Colours need it: 14745599 does not fit in 16 bits and would be
// replaced by the default in Lire_Nombre.
int Lire_Long(const QString& section, const char* cle, int defaut) {
    const double v = Valeur_Numerique(Lire_Texte(section, cle, QString::number(defaut)));
    return Arrondi_Entier32(v).value_or(defaut);
}

// No range is checked and nothing is rounded. The text must use "." for the fraction: "1,5" stops
// at the comma and gives 1.
double Lire_Decimal(const QString& section, const char* cle, double defaut) {
    return Valeur_Numerique(Lire_Texte(section, cle, QString::number(defaut)));
}

// Any number that does not round to 0 is true, so both "-1" and "1" are accepted, while "0.4" is
// false. A number beyond 16 bits gives the default, which is why the default is passed on in its
// -1 or 0 form.
bool Lire_Booleen(const QString& section, const char* cle, bool defaut) {
    return Lire_Nombre(section, cle, defaut ? -1 : 0) != 0;
}

// The strict form: empty when the stored text is not wholly a number, so that the caller can tell
// a bad value from a 0. A missing key still yields the default.
std::optional<int> Lire_Entier(const QString& section, const char* cle, int defaut) {
    return Conversion_Entiere(Lire_Texte(section, cle, QString::number(defaut)));
}

int Lire_Entier_Ou_Defaut(const QString& section, const char* cle, int defaut) {
    return Lire_Entier(section, cle, defaut).value_or(defaut);
}

// ---- Writing: every value as text, into the program INI file. Failures are
// not reported, as at the exit nothing could be done about them.

void Ecrire(const QString& section, const char* cle, const QString& valeur) {
    // The path is worked out again at each write, so a change of Fichier_Ini takes effect at once.
    platform::profile::write(Chemin_Fichier_Ini(), section, QLatin1String(cle), valeur);
}

void Ecrire(const QString& section, const char* cle, int valeur) {
    Ecrire(section, cle, QString::number(valeur));
}

// The overload is chosen by the type of the variable: a bool is stored as -1 or 0, an int as its
// digits. Do not pass a plain string literal as the value, since C++ prefers converting the
// pointer to bool over building a QString; wrap it in QStringLiteral.
void Ecrire(const QString& section, const char* cle, bool valeur) {
    Ecrire(section, cle, Texte_Booleen(valeur));
}

// Shortest text that reads back as the same double, with "." as the decimal
// point whatever the user's locale.
QString Texte_Decimal(double valeur) {
    return QString::number(valeur, 'g', QLocale::FloatingPointShortest);
}

// Replaces the per-user copy "Orvini.ini" by a copy of the program INI file.
// Every error is ignored: the copy is a convenience for the locate-database
// command only.
void Copier_Orvini() {
    const QString dossier = platform::folders::windowsDir();
    const QString copie =
        platform::folders::findCaseInsensitive(dossier, QStringLiteral("Orvini.ini"));
    // QFile::copy refuses to overwrite, so the old copy has to go first. It is looked up without
    // regard to letter case, because on a case-sensitive file system a copy named "ORVINI.INI"
    // would otherwise remain beside the new one.
    QFile::remove(copie);
    QFile::copy(Chemin_Fichier_Ini(),
                platform::folders::join(dossier, QStringLiteral("Orvini.ini")));
}

std::optional<int> Arrondi_Entier(double valeur, double min, double max) {
    // Infinity and NaN are turned away here, as converting either to int is undefined behaviour.
    if (!std::isfinite(valeur)) return std::nullopt;
    // nearbyint rounds an exact half to the even integer in the default mode.
    const double r = std::nearbyint(valeur);
    // The limits apply to the rounded value. With the 16-bit range, 32767.4 rounds to 32767 and is
    // accepted, while 32767.5 rounds to the even 32768 and is refused.
    if (r < min || r > max) return std::nullopt;
    return static_cast<int>(r);
}

// Only the space and the tab count as blanks; a line break or a no-break space ends a number.
bool Est_Blanc(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Reads a number at position i of the text (after leading blanks): sign,
// digits, "." fraction, exponent. Returns the characters taken (0 when there
// is no number) and the value.
qsizetype Analyser_Nombre(const QString& t, qsizetype i, double* valeur) {
    // The accepted characters are gathered without their blanks, so that the final conversion sees
    // a compact number: "- 1 234" is converted as "-1234".
    const qsizetype n = t.size();
    QString chiffres;
    auto sauter = [&] {
        while (i < n && Est_Blanc(t[i])) ++i;
    };
    // Blanks are skipped before and after the sign and after each digit, so grouped digits such as
    // "1 234" read as one number.
    sauter();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) chiffres += t[i++];
    sauter();
    bool vu_chiffre = false;
    // isDigit also accepts the digits of other scripts; the bound of 128 keeps the ASCII ones
    // only.
    while (i < n && (t[i].isDigit() && t[i].unicode() < 128)) {
        chiffres += t[i++];
        vu_chiffre = true;
        sauter();
    }
    // Only "." opens a fraction. In "3,5" the scan stops at the comma with the value 3, and
    // Conversion_Entiere then refuses the text because of what is left over.
    if (i < n && t[i] == QLatin1Char('.')) {
        chiffres += t[i++];
        sauter();
        while (i < n && (t[i].isDigit() && t[i].unicode() < 128)) {
            chiffres += t[i++];
            vu_chiffre = true;
            sauter();
        }
    }
    // A sign or a point alone is not a number. The returned 0 is what lets Conversion_Entiere tell
    // such a text from a written "0", as the value is 0 in both cases.
    if (!vu_chiffre) {
        *valeur = 0;
        return 0;
    }
    // An exponent only counts when digits follow it.
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        // The exponent is scanned with a second index, so that i still points at the "e" when no
        // digits follow. "2e3" gives 2000, while "5e" and "5e+" give 5 and leave the rest unread.
        // Blanks are not skipped inside an exponent.
        qsizetype j = i + 1;
        QString exposant = QStringLiteral("e");
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) exposant += t[j++];
        const qsizetype premier = j;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) exposant += t[j++];
        // j has moved past at least one digit: only now is the exponent taken into the number and
        // the position advanced.
        if (j > premier) {
            chiffres += exposant;
            i = j;
        }
    }
    bool ok = false;
    *valeur = chiffres.toDouble(&ok);  // C locale: "." decimal point
    if (!ok) {
        // Beyond the range of a double: too large is infinite (and then out of
        // every integer range), too small is 0.
        const bool grand = !chiffres.contains(QStringLiteral("e-"));
        // The sign is kept for a number that is too large: "-1e999" becomes minus infinity, which
        // the rounding functions refuse, so the reading helpers use their default.
        const bool negatif = chiffres.startsWith(QLatin1Char('-'));
        *valeur = !grand ? 0.0 : negatif ? -HUGE_VAL : HUGE_VAL;
    }
    // The result is the position after the last character used, blanks included. It equals the
    // count of characters taken because the callers start at position 0: "12 abc" gives 3.
    return i;
}

}  // namespace

// ---- Value forms ----

double Valeur_Numerique(const QString& texte) {
    // The end position is ignored, so text after the number does no harm, and a text with no
    // number at all gives 0.
    double valeur = 0;
    Analyser_Nombre(texte, 0, &valeur);
    return valeur;
}

std::optional<int> Arrondi_Entier16(double valeur) {
    return Arrondi_Entier(valeur, std::numeric_limits<qint16>::min(),
                          std::numeric_limits<qint16>::max());
}

std::optional<int> Arrondi_Entier32(double valeur) {
    return Arrondi_Entier(valeur, std::numeric_limits<qint32>::min(),
                          std::numeric_limits<qint32>::max());
}

// The whole text must be a number, apart from blanks around it. "12 " gives 12 and "2.5" gives 2
// (half to even), while "12x", an empty text and "40000" give no value.
std::optional<int> Conversion_Entiere(const QString& texte) {
    double valeur = 0;
    const qsizetype fin = Analyser_Nombre(texte, 0, &valeur);
    if (fin == 0) return std::nullopt;
    for (qsizetype i = fin; i < texte.size(); ++i) {
        if (!Est_Blanc(texte[i])) return std::nullopt;
    }
    return Arrondi_Entier16(valeur);
}

// The written counterpart of Lire_Booleen; that function accepts any non-zero number, but only
// these two texts are produced.
QString Texte_Booleen(bool valeur) { return valeur ? QStringLiteral("-1") : QStringLiteral("0"); }

// ---- Folders ----

QString Couper_Nul(const QString& texte) {
    // Cuts at the first NUL character, as in text taken from a fixed-size buffer; a text without
    // one comes back whole.
    const qsizetype nul = texte.indexOf(QChar(0));
    return nul < 0 ? texte : texte.left(nul);
}

void Ajouter_Barre(QString& texte) {
    // The test uses a trimmed copy, so a separator followed by blanks still counts as present and
    // the text is then left untouched. Otherwise the trailing blanks are dropped before the "/" is
    // added: "C:\data  " becomes "C:\data/".
    const QString t = texte.trimmed();
    if (t.endsWith(QLatin1Char('\\')) || t.endsWith(QLatin1Char('/'))) return;
    while (!texte.isEmpty() && texte.back().isSpace()) texte.chop(1);
    texte += QLatin1Char('/');
}

namespace {
QString Dossier_Avec_Barre(const QString& dossier) {
    QString d = Couper_Nul(dossier);
    // An empty folder must stay empty: Ajouter_Barre would turn it into "/", the root of the file
    // system.
    if (d.isEmpty()) return {};
    Ajouter_Barre(d);
    return d;
}
}  // namespace

QString Repertoire_Windows() { return Dossier_Avec_Barre(platform::folders::windowsDir()); }

QString Repertoire_Systeme() { return Dossier_Avec_Barre(platform::folders::systemDir()); }

// Depends on Fichier_Ini, so Valeurs_Edition must have run before the file is read or written.
QString Chemin_Fichier_Ini() {
    return platform::folders::findCaseInsensitive(platform::folders::windowsDir(), Fichier_Ini);
}

// ---- Edition ----

void Valeurs_Edition() {
    // Everything below follows from the edition, except the last line, which also looks at
    // Modification_Autorisee. That flag must therefore be settled before this call.
    const bool principale = Edition_Courante() == Edition::Principale;
    Version_Texte = principale ? QStringLiteral("4.3") : QStringLiteral("4.0");
    Limite_Fiches = 200000;
    Edition_Pro = principale;
    Edition_Reseau = principale;
    Impression_Fiche_Stylee = true;
    Documents_Non_Images = true;
    Fichier_Ini = QStringLiteral("ORVANTEL40.INI");
    // The second file name is used only outside the main edition and only while changes are not
    // allowed. Edition_Pro has to be set above before this test.
    if (!Edition_Pro && !Modification_Autorisee) Fichier_Ini = QStringLiteral("ORVANTEL40RT.INI");
}

// ---- Reading ----

QString Lire_Ini(const QString& section, const QString& cle, const QString& defaut) {
    const QString valeur =
        platform::profile::readString(Chemin_Fichier_Ini(), section, cle, defaut, 2048);
    // An empty stored value counts as missing. A user name saved as "" therefore comes back as its
    // default at the next reading, and a key with a non-empty default cannot hold an empty text.
    return valeur.isEmpty() ? defaut : valeur;
}

void Lire_Parametres() {
    // Must come first: it names the file that every later reading opens and sets the edition flags
    // tested further down.
    Valeurs_Edition();

    Chemin_Base = Lire_Texte(ORVANTEL, "Server", QString());
    Langue = Lire_Entier_Ou_Defaut(ORVANTEL, "Language", 1);
    // The scrambling key of stored codes is a setting of its own.
    Lire_Cle_Brouillage();

    // WIN.INI: unlike the program INI, an empty value is kept as it is.
    Monnaie = lecture_sans_fichier
                  ? QStringLiteral("Franc(s)")
                  : platform::profile::readString(
                        platform::folders::findCaseInsensitive(platform::folders::windowsDir(),
                                                               QStringLiteral("WIN.INI")),
                        QStringLiteral("intl"), QStringLiteral("sCurrency"),
                        QStringLiteral("Franc(s)"), 2048);

    Drepertoire = Lire_Texte(ORVANTEL, "Drepertoire", QString());
    Nom_Utilisateur = Lire_Texte(ORVANTEL, "UserName", QStringLiteral("VEMSICO"));
    // A value outside 0 to 2 is treated as 2, so a stored 7 opens the window like the default.
    int etat = Lire_Nombre(ORVANTEL, "WindowState", 2);
    if (etat < 0 || etat > 2) etat = 2;
    // A minimised window is restored as a normal one.
    Placement_Orvantel.Etat = etat == 1 ? 0 : etat;
    // The raw state is tested, not the corrected one. With a stored 1, Etat becomes 0 but the
    // position and size keep the values they had before this reading.
    if (etat == 0) {
        Placement_Orvantel.Gauche = Lire_Nombre(ORVANTEL, "WindowLeft", 0);
        Placement_Orvantel.Haut = Lire_Nombre(ORVANTEL, "WindowTop", 0);
        Placement_Orvantel.Largeur = Lire_Nombre(ORVANTEL, "WindowWidth", 9135);
        Placement_Orvantel.Hauteur = Lire_Nombre(ORVANTEL, "WindowHeight", 6900);
    }

    TauxJpeg = Lire_Nombre(PICTURE, "TauxJpeg", 20);
    DepImage = Lire_Nombre(PICTURE, "DepImage", 0);
    FactZoom = Lire_Decimal(PICTURE, "FactZoom", 1);

    // The names of these three keys do not follow those of the variables. Sauver_Parametres uses
    // the same names, and both places have to change together.
    Type_Vue = Lire_Nombre(ORVANTEL, "Hdmodele", 3);
    Fiche_Double = Lire_Booleen(ORVANTEL, "Shmodele", false);
    Fiche_Mixte = Lire_Booleen(ORVANTEL, "Phmodele", false);

    InfoTwain = Lire_Booleen(PARAMETRES, "InfoTwain", true);
    BackupOK = Lire_Booleen(PARAMETRES, "BackupOK", false);
    BackupChemin = Lire_Texte(PARAMETRES, "BackupChemin", QStringLiteral("c:\\orvt1.bak"));
    ExterneChemin = Lire_Texte(PARAMETRES, "ExterneChemin", QString());
    ExterneOK = Lire_Booleen(PARAMETRES, "ExterneOK", false);
    Doubles_disques_amovibles = Lire_Booleen(PARAMETRES, "Doubles_disques_amovibles", false);
    Doubles_disques_reseau = Lire_Booleen(PARAMETRES, "Doubles_disques_reseau", false);
    Planche_imagettes = Lire_Booleen(PARAMETRES, "Planche_imagettes", true);
    Extra_L = Lire_Nombre(PARAMETRES, "Extra_L", 2);
    NombreImagettes = Lire_Nombre(PARAMETRES, "NombreImagettes", 6);
    ReductionCd = Lire_Nombre(PARAMETRES, "ReductionCd", 1);
    ReductionNet = Lire_Nombre(PARAMETRES, "ReductionNet", 1);
    Extra_O = Lire_Booleen(PARAMETRES, "Extra_O", true);
    // Applied after the reading, so a stored -1 does not switch the option on in an edition
    // without network support. The forced value is also what the next save writes.
    if (!Edition_Reseau) Doubles_disques_reseau = false;

    Restitution_Interne = Lire_Booleen(PARAMETRES, "Restitution_Interne", true);
    CD_Photo_double = Lire_Nombre(PARAMETRES, "CD_Photo_double", 0);
    // Read with the 32-bit range, so a value above 32767 is kept instead of giving way to the
    // default.
    Double24 = Lire_Long(PARAMETRES, "Double24", 21);
    Double8 = Lire_Long(PARAMETRES, "Double8", 21);
    Double4 = Lire_Long(PARAMETRES, "Double4", 2);
    Double1 = Lire_Long(PARAMETRES, "Double1", 2);
    TWAINMultiPages = Lire_Booleen(PARAMETRES, "TWAINMultiPages", false);
    // The same kind of override for the multi-page option, this time tied to Edition_Pro.
    if (!Edition_Pro) TWAINMultiPages = false;

    // These six are set to 1 without consulting the file. Sauver_Parametres writes them out, but
    // editing their keys by hand has no effect on the next run.
    Type_Ecran_Acquisition = 1;
    Fiche_Predef_Ratio_Image = 1;
    Fiche_TypeSimple_Ratio_Image = 1;
    Fiche_TypeDouble_Ratio_Image = 1;
    Fiche_Mixte_Ratio_Image = 1;
    Acquisition_Ratio_Image = 1;

    Imagette_Ratio_Image = Lire_Booleen(PARAMETRES, "Imagette_Ratio_Image", false);
    FormatImagette = Lire_Nombre(PARAMETRES, "FormatImagette", 2);
    Format_Mosaique = Lire_Nombre(PARAMETRES, "FormatMosaique", 2);
    Couleur_FicheTypeSimple = Lire_Long(PARAMETRES, "Couleur_FicheTypeSimple", Couleur_Defaut);
    Couleur_FicheTypeDouble = Lire_Long(PARAMETRES, "Couleur_FicheTypeDouble", Couleur_Defaut);
    Couleur_FicheMixte = Lire_Long(PARAMETRES, "Couleur_FicheMixte", Couleur_Defaut);
    Couleur_FichePredef = Lire_Long(PARAMETRES, "Couleur_FichePredef", Couleur_Defaut);
    Couleur_Liste = Lire_Long(PARAMETRES, "Couleur_Liste", Couleur_Defaut);
    Couleur_Imagette = Lire_Long(PARAMETRES, "Couleur_Imagette", Couleur_Defaut);
    Couleur = Lire_Long(SCENARIO, "Couleur", Couleur_Defaut);
    MessageAide = Lire_Booleen(PARAMETRES, "MessageAide", true);

    Ordre = Lire_Nombre(SCENARIO, "Ordre", 0);
    Enchainement = Lire_Nombre(SCENARIO, "Enchainement", 0);
    Cyclique = Lire_Nombre(SCENARIO, "Cyclique", 0);
    Effet = Lire_Nombre(SCENARIO, "Effet", 0);
    Timer = Lire_Nombre(SCENARIO, "Timer", 1);
    Message = Lire_Texte(SCENARIO, "Message", QString());
    // The absolute value must stay a 16-bit number too.
    MessageAff = Arrondi_Entier16(std::abs(Lire_Nombre(SCENARIO, "MessageAff", 0))).value_or(0);
    // Provisional: the value is replaced by 0 further down when no sound output is found.
    Son = Lire_Nombre(SCENARIO, "Son", 1);
    Nimage = Lire_Nombre(SCENARIO, "Nimage", 0);
    Nchamp = Lire_Texte(SCENARIO, "Nchamp", QString());

    // The printing keys use the strict form: "2 copies" gives the default 1 here, where
    // Lire_Nombre would give 2.
    Nombre_Copies = Lire_Entier_Ou_Defaut(IMPRIMANTE, "Copie", 1);
    Separer_Pages = Lire_Entier_Ou_Defaut(IMPRIMANTE, "Sep", 0);
    Impression_Amelioree = Lire_Entier_Ou_Defaut(IMPRIMANTE, "Graphique", 0);
    Mode_Impression = Lire_Entier_Ou_Defaut(IMPRIMANTE, "Mode", 1);

    // The sound device, then the basket window's keys: a value there that is
    // not a whole number ends this step, and the keys not yet read keep their
    // value.
    Carte_Son = Nombre_Sorties_Son() > 0;
    // Sauver_Parametres will store this 0, so a run without a sound device also changes the saved
    // choice.
    if (!Carte_Son) Son = 0;
    if (Edition_Courante() == Edition::Principale) {
        // The three arrays run in parallel: entry i of each belongs to the same key, and the loop
        // bound must match their length.
        int* const cibles[] = {&Leftpaniers, &Toppaniers, &PaniersVisibles};
        const char* const cles[] = {"Leftpaniers", "Toppaniers", "PaniersVisibles"};
        const int defauts[] = {1, 1, 0};
        for (int i = 0; i < 3; ++i) {
            // With "10" stored for the first key and "abc" for the second, Leftpaniers becomes 10
            // and the other two variables stay as they were. A key that is merely missing gives
            // its default and the loop goes on.
            const std::optional<int> v = Lire_Entier(PANIERS, cles[i], defauts[i]);
            if (!v) break;
            *cibles[i] = *v;
        }
    }
}

// ---- Writing ----

void Sauver_Parametres() {
    // Writes the current values without checking them; the range checks happen at the next
    // reading. The three basket window keys that Lire_Parametres reads are not written here.
    const bool principale = Edition_Courante() == Edition::Principale;

    Ecrire(PICTURE, "TauxJpeg", TauxJpeg);
    Ecrire(PICTURE, "DepImage", DepImage);
    // There is no overload for double, and passing one directly would be ambiguous between int and
    // bool, so the text is made first.
    Ecrire(PICTURE, "FactZoom", Texte_Decimal(FactZoom));

    Ecrire(ORVANTEL, "Hdmodele", Type_Vue);
    Ecrire(ORVANTEL, "Shmodele", Fiche_Double);
    Ecrire(ORVANTEL, "Phmodele", Fiche_Mixte);
    // Records the program folder, taken from the running program rather than from a setting;
    // Lire_Parametres does not read it back.
    Ecrire(ORVANTEL, "Run", platform::folders::programDir());
    Ecrire(ORVANTEL, "Server", Chemin_Base_Sauve);
    Ecrire(ORVANTEL, "Drepertoire", Drepertoire);
    Ecrire(ORVANTEL, "UserName", Nom_Utilisateur);
    Ecrire(ORVANTEL, "WindowState", Placement_Orvantel.Etat);
    // In state 2 the four position and size keys are left as they are in the file, so the last
    // ones saved in another state survive.
    if (Placement_Orvantel.Etat != 2) {
        Ecrire(ORVANTEL, "WindowTop", Placement_Orvantel.Haut);
        Ecrire(ORVANTEL, "WindowLeft", Placement_Orvantel.Gauche);
        Ecrire(ORVANTEL, "WindowWidth", Placement_Orvantel.Largeur);
        Ecrire(ORVANTEL, "WindowHeight", Placement_Orvantel.Hauteur);
    }

    Ecrire(PARAMETRES, "InfoTwain", InfoTwain);
    Ecrire(PARAMETRES, "BackupOK", BackupOK);
    Ecrire(PARAMETRES, "BackupChemin", BackupChemin);
    Ecrire(PARAMETRES, "ExterneOK", ExterneOK);
    Ecrire(PARAMETRES, "ExterneChemin", ExterneChemin);
    Ecrire(PARAMETRES, "Restitution_Interne", Restitution_Interne);
    Ecrire(PARAMETRES, "Doubles_disques_amovibles", Doubles_disques_amovibles);
    Ecrire(PARAMETRES, "Doubles_disques_reseau", Doubles_disques_reseau);
    Ecrire(PARAMETRES, "Extra_L", Extra_L);
    Ecrire(PARAMETRES, "Extra_O", Extra_O);
    Ecrire(PARAMETRES, "NombreImagettes", NombreImagettes);
    Ecrire(PARAMETRES, "ReductionCd", ReductionCd);
    Ecrire(PARAMETRES, "ReductionNet", ReductionNet);
    Ecrire(PARAMETRES, "Couleur_FicheTypeSimple", Couleur_FicheTypeSimple);
    Ecrire(PARAMETRES, "Couleur_FicheTypeDouble", Couleur_FicheTypeDouble);
    Ecrire(PARAMETRES, "Couleur_FicheMixte", Couleur_FicheMixte);
    Ecrire(PARAMETRES, "Couleur_FichePredef", Couleur_FichePredef);
    Ecrire(PARAMETRES, "Couleur_Liste", Couleur_Liste);
    Ecrire(PARAMETRES, "Couleur_Imagette", Couleur_Imagette);

    Ecrire(SCENARIO, "Couleur", Couleur);

    Ecrire(PARAMETRES, "CD_PHOTO_Double", CD_Photo_double);
    Ecrire(PARAMETRES, "Double24", Double24);
    Ecrire(PARAMETRES, "Double8", Double8);
    Ecrire(PARAMETRES, "Double4", Double4);
    Ecrire(PARAMETRES, "Double1", Double1);
    Ecrire(PARAMETRES, "TWAINMultiPages", TWAINMultiPages);
    Ecrire(PARAMETRES, "Type_Ecran_Acquisition", Type_Ecran_Acquisition);
    Ecrire(PARAMETRES, "Fiche_Predef_Ratio_Image", Fiche_Predef_Ratio_Image);
    Ecrire(PARAMETRES, "Fiche_TypeSimple_Ratio_Image", Fiche_TypeSimple_Ratio_Image);
    Ecrire(PARAMETRES, "Fiche_TypeDouble_Ratio_Image", Fiche_TypeDouble_Ratio_Image);
    Ecrire(PARAMETRES, "Fiche_Mixte_Ratio_Image", Fiche_Mixte_Ratio_Image);
    Ecrire(PARAMETRES, "Acquisition_Ratio_Image", Acquisition_Ratio_Image);
    Ecrire(PARAMETRES, "Imagette_Ratio_Image", Imagette_Ratio_Image);
    Ecrire(PARAMETRES, "FormatImagette", FormatImagette);
    Ecrire(PARAMETRES, "FormatMosaique", Format_Mosaique);
    Ecrire(PARAMETRES, "Planche_imagettes", Planche_imagettes);
    Ecrire(PARAMETRES, "MessageAide", MessageAide);

    Ecrire(SCENARIO, "Ordre", Ordre);
    Ecrire(SCENARIO, "Enchainement", Enchainement);
    Ecrire(SCENARIO, "Cyclique", Cyclique);
    Ecrire(SCENARIO, "Effet", Effet);
    Ecrire(SCENARIO, "Timer", Timer);
    Ecrire(SCENARIO, "Message", Message);
    Ecrire(SCENARIO, "MessageAff", MessageAff);
    Ecrire(SCENARIO, "Son", Son);
    Ecrire(SCENARIO, "Nimage", Nimage);
    Ecrire(SCENARIO, "Nchamp", Nchamp);

    Ecrire(IMPRIMANTE, "Copie", Nombre_Copies);
    Ecrire(IMPRIMANTE, "Sep", Separer_Pages);
    Ecrire(IMPRIMANTE, "Graphique", Impression_Amelioree);
    Ecrire(IMPRIMANTE, "Mode", Mode_Impression);

    // These three keys get a fixed 0 whatever the file held before; no variable here stands behind
    // them.
    Ecrire(PARAMETRES, "LargeurAcqMiro", 0);
    Ecrire(PARAMETRES, "HauteurAcqMiro", 0);
    Ecrire(PARAMETRES, "VMApercu", 0);

    // The viewer has no options dialog writing the language at once.
    if (!principale) Ecrire(ORVANTEL, "Language", Langue);

    platform::forms::doEvents();
    // Comes last, so that the copy contains every value written above.
    if (principale) Copier_Orvini();
}

// ---- Tests and start-up ----

void Reinitialiser_Parametres() {
    // This group covers what the reading below would not reset. Modification_Autorisee influences
    // the file name that Valeurs_Edition picks, the default window state 2 leaves the position and
    // size untouched, and Chemin_Base_Sauve is not read at all.
    Modification_Autorisee = false;
    Placement_Orvantel = Placement_Fenetre{};
    Chemin_Base_Sauve.clear();
    // The defaults are what the reading gives without any file.
    lecture_sans_fichier = true;
    Lire_Parametres();
    // Must be cleared again: while it is set, every later reading gives defaults and the sound
    // devices count as none.
    lecture_sans_fichier = false;
    // The basket window's keys start at 0 until they are read.
    Leftpaniers = 0;
    // In the main edition the reading just above has put the default 1 here, so the 0 has to be
    // assigned after it.
    Toppaniers = 0;
    PaniersVisibles = 0;
}

// Passing null returns to the count given by Qt. Carte_Son and Son do not change until the next
// Lire_Parametres.
void Remplacer_Compteur_Sorties_Son(Compteur_Sorties_Son compteur) {
    compteur_sorties_son = compteur;
}

namespace {
// The settings hold their defaults from the start, so that code running before
// Lire_Parametres (and tests) sees sound values.
[[maybe_unused]] const bool parametres_initialises = (Reinitialiser_Parametres(), true);
}  // namespace
