#pragma once

// The program's settings: the edition constants and every value kept in the
// program INI file, read once at start-up (Lire_Parametres) and written back
// once at a confirmed exit (Sauver_Parametres). Between the two these globals
// are the only copy the program reads.
//
// Booleans of the INI file are "-1" (true) and "0" (false); in memory they are
// bool. 16-bit and 32-bit integers of the file are int in memory; the reading
// keeps them within their range.

#include <QString>
#include <optional>

// ---- Edition constants (set by Valeurs_Edition) ----
extern QString Version_Texte;         // "4.3" main program, "4.0" viewer
extern int Limite_Fiches;             // most cards of all catalogues together
extern bool Edition_Pro;              // full edition
extern bool Edition_Reseau;           // network edition
extern bool Modification_Autorisee;   // set by start-up; false while settings are read
extern QString Fichier_Ini;           // "ORVANTEL40.INI" or "ORVANTEL40RT.INI"
extern bool Impression_Fiche_Stylee;  // styled card printing: present in both editions
extern bool Documents_Non_Images;     // documents other than pictures: both editions

// ---- [ORVANTEL] ----
extern QString Chemin_Base;        // Server: path of the catalogue database
extern QString Chemin_Base_Sauve;  // written to Server at exit
extern int Langue;                 // Language: 1 French, 2 German, 3 English
extern QString Drepertoire;        // last folder of the file chooser
extern QString Nom_Utilisateur;    // UserName: the user's name, put into exported descriptions
extern int Type_Vue;               // Hdmodele: 1 typed, 2 model-based, 3 list, 4 thumbnails
extern bool Fiche_Double;          // Shmodele
extern bool Fiche_Mixte;           // Phmodele

// Placement of the main window, in twips, as the INI file keeps it. The main
// window fills it before Sauver_Parametres and applies it after
// Lire_Parametres.
struct Placement_Fenetre {
    int Etat = 2;  // 0 normal, 1 minimised, 2 maximised
    // The design placement of the normal state, kept unless the file gives one.
    int Gauche = 0;
    int Haut = 0;
    int Largeur = 9135;
    int Hauteur = 6900;
    bool operator==(const Placement_Fenetre&) const = default;
};
extern Placement_Fenetre Placement_Orvantel;

// ---- WIN.INI [intl] ----
extern QString Monnaie;  // sCurrency

// ---- [PICTURE] ----
extern int TauxJpeg;
extern int DepImage;
extern double FactZoom;

// ---- [PARAMETRES] ----
extern bool InfoTwain;
extern bool BackupOK;
extern QString BackupChemin;
extern QString ExterneChemin;
extern bool ExterneOK;
extern bool Doubles_disques_amovibles;
extern bool Doubles_disques_reseau;
extern bool Planche_imagettes;
extern int Extra_L;
extern int NombreImagettes;
extern int ReductionCd;
extern int ReductionNet;
extern bool Extra_O;
extern bool Restitution_Interne;
extern int CD_Photo_double;
extern int Double24;
extern int Double8;
extern int Double4;
extern int Double1;
extern bool TWAINMultiPages;
extern int Type_Ecran_Acquisition;
extern int Fiche_Predef_Ratio_Image;
extern int Fiche_TypeSimple_Ratio_Image;
extern int Fiche_TypeDouble_Ratio_Image;
extern int Fiche_Mixte_Ratio_Image;
extern int Acquisition_Ratio_Image;
extern bool Imagette_Ratio_Image;
extern int FormatImagette;
extern int Format_Mosaique;  // key FormatMosaique
extern int Couleur_FicheTypeSimple;
extern int Couleur_FicheTypeDouble;
extern int Couleur_FicheMixte;
extern int Couleur_FichePredef;
extern int Couleur_Liste;
extern int Couleur_Imagette;
extern bool MessageAide;

// ---- [SCENARIO] (slide show) ----
// The check-box settings are kept as the numbers of their boxes, 0 or 1, as
// the file holds them; the show takes any number but 0 as on.
extern int Couleur;       // caption boxes, red in the low byte
extern int Ordre;         // 0 random, 1 sequential
extern int Enchainement;  // 0 timer, 1 keyboard, 2 mouse
extern int Cyclique;
extern int Effet;  // kept, applied nowhere
extern int Timer;  // seconds a picture stays in timer mode
extern QString Message;
extern int MessageAff;  // 0 no top caption, 1 Message, 2 the field Nchamp
extern int Son;
extern int Nimage;
extern QString Nchamp;

// ---- [IMPRIMANTE] ----
extern int Nombre_Copies;         // Copie
extern int Separer_Pages;         // Sep
extern int Impression_Amelioree;  // Graphique
extern int Mode_Impression;       // Mode

// ---- [PANIERS] (main program only) ----
extern int Leftpaniers;
extern int Toppaniers;
extern int PaniersVisibles;

// True when the machine has at least one wave output device. The main window
// enables its sound sub-menu MED_SON exactly when it is true.
extern bool Carte_Son;

// ---- Procedures ----

// Sets the edition constants from the running edition (Edition_Courante()).
void Valeurs_Edition();

// Loads every setting from the program INI file (and the currency word from
// WIN.INI). Missing or empty keys take their defaults; never fails.
void Lire_Parametres();

// Writes the settings back to the program INI file and, in the main program,
// refreshes the per-user copy "Orvini.ini".
void Sauver_Parametres();

// The value of one key of the program INI file, or the default when the key is
// missing or empty (at most 2047 characters).
QString Lire_Ini(const QString& section, const QString& cle, const QString& defaut);

// Full path of the program INI file: Fichier_Ini in the Windows folder, under
// its real name when a file of that name exists in another letter case.
QString Chemin_Fichier_Ini();

// The Windows folder and the system folder, each ending with "/"; "" when the
// folder cannot be had.
QString Repertoire_Windows();
QString Repertoire_Systeme();

// The text before its first NUL character.
QString Couper_Nul(const QString& texte);

// Appends "/" to a folder path that ends with neither "\" nor "/" (blanks
// trimmed); leaves it unchanged otherwise.
void Ajouter_Barre(QString& texte);

// Every setting back to its value before any reading: the defaults of the
// INI keys, 0 for the [PANIERS] keys, no sound device. For tests and start-up.
void Reinitialiser_Parametres();

// How many wave output devices the machine has. Tests replace the query
// (nullptr restores the real one, through Qt Multimedia).
using Compteur_Sorties_Son = int (*)();
void Remplacer_Compteur_Sorties_Son(Compteur_Sorties_Son compteur);

// ---- Value forms of the INI file ----

// The leading number of a text: blanks skipped, an optional sign, digits, a
// "." fraction and an exponent; anything after it is ignored. 0 when the text
// has no number.
double Valeur_Numerique(const QString& texte);

// Rounds to the nearest integer, an exact half to the even one; nullopt when
// the result does not fit 16 bits (respectively 32 bits) signed.
std::optional<int> Arrondi_Entier16(double valeur);
std::optional<int> Arrondi_Entier32(double valeur);

// The whole text as a 16-bit integer (a fraction rounded as above); nullopt
// when the text, blanks aside, is not a number or does not fit.
std::optional<int> Conversion_Entiere(const QString& texte);

// The text a Boolean setting is written as: "-1" or "0".
QString Texte_Booleen(bool valeur);
