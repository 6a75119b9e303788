/*
 * Checks how the program's settings pass between global variables and INI files: text to number
 * conversions, defaults, the exit write, reading back, and the rules of the two editions. A
 * reading test puts keys into a file of the windows folder, calls Lire_Parametres and looks at the
 * globals; a writing test sets globals, calls Sauver_Parametres and looks at the file. As the
 * settings are globals shared by the whole process, the fixture resets them around its tests and
 * fixes the count of sound outputs, so that the machine's devices do not matter. Only the last
 * test lets the real device query answer.
 */
#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QRegularExpression>
#include <cmath>

#include "core/edition.h"
#include "core/settings.h"
#include "platform/profile/profile.h"
#include "testsupport/testsupport.h"

namespace {

// Fixed answers for the count of sound outputs, handed to the settings code as function pointers.
int Sans_Sortie_Son() { return 0; }
int Une_Sortie_Son() { return 1; }

// Edition, sound counter and settings outlive a test, so they are set both before and after it: a
// test that picks the viewer edition or no sound output leaves nothing to the next one.
class SettingsTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Choisir_Edition(Edition::Principale);
        Remplacer_Compteur_Sorties_Son(&Une_Sortie_Son);
        Reinitialiser_Parametres();
    }
    void TearDown() override {
        Choisir_Edition(Edition::Principale);
        // A null pointer brings the real device query back.
        Remplacer_Compteur_Sorties_Son(nullptr);
        Reinitialiser_Parametres();
    }

    QString ini(const QString& name = QStringLiteral("ORVANTEL40.INI")) const {
        return folders.windowsDir() + '/' + name;
    }
    // The assertion leaves only this helper when it fails, not the calling test, which is marked
    // as failed but goes on.
    void put(const QString& section, const QString& key, const QString& value,
             const QString& file = QStringLiteral("ORVANTEL40.INI")) {
        ASSERT_TRUE(platform::profile::write(ini(file), section, key, value));
    }
    // nullopt means that the key is missing, which the tests tell apart from a key with a value.
    std::optional<QString> get(const QString& section, const QString& key,
                               const QString& file = QStringLiteral("ORVANTEL40.INI")) const {
        return platform::profile::read(ini(file), section, key);
    }
    // A file that cannot be opened gives an empty array, so a comparison with this content means
    // something only once the file is known to exist.
    QByteArray content(const QString& file = QStringLiteral("ORVANTEL40.INI")) const {
        QFile f(ini(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(SettingsValueForms, LeadingNumberRoundingAndWholeForm) {
    struct Cas {
        const char* texte;
        double nombre;                // Valeur_Numerique
        std::optional<int> nombre16;  // number form: Arrondi_Entier16(Valeur_Numerique)
        std::optional<int> entier;    // whole form: Conversion_Entiere
    };
    // Valeur_Numerique takes the number at the start and ignores the rest, with 0 when there is
    // none: " -3.5e2xyz" gives -350. Conversion_Entiere wants the whole text to be a number,
    // spaces around it allowed, so the same text gives nullopt while " 7 " gives 7. Both 16-bit
    // results end at -32768 and 32767; beyond that they are nullopt, not a clipped value.
    const Cas cas[] = {
        {"12", 12, 12, 12},
        {" -3.5e2xyz", -350, -350, std::nullopt},
        {"abc", 0, 0, std::nullopt},
        {"True", 0, 0, std::nullopt},
        {"Vrai", 0, 0, std::nullopt},
        {"-1", -1, -1, -1},
        {"2.5", 2.5, 2, 2},  // an exact half goes to the even integer
        {"3.5", 3.5, 4, 4},
        {"-2.5", -2.5, -2, -2},
        {".5", 0.5, 0, 0},
        {" 7 ", 7, 7, 7},
        {"1e", 1, 1, std::nullopt},  // an exponent needs digits
        {"12abc", 12, 12, std::nullopt},
        {"32767", 32767, 32767, 32767},
        {"32768", 32768, std::nullopt, std::nullopt},
        {"-32768", -32768, -32768, -32768},
        {"1e400", HUGE_VAL, std::nullopt, std::nullopt},
        {"", 0, 0, std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Valeur_Numerique(QString::fromLatin1(c.texte)), c.nombre);
        EXPECT_EQ(Arrondi_Entier16(Valeur_Numerique(QString::fromLatin1(c.texte))), c.nombre16);
        EXPECT_EQ(Conversion_Entiere(QString::fromLatin1(c.texte)), c.entier);
    }
    // The range is tested on the rounded value: 2147483647.4 rounds down to the largest 32-bit
    // integer and is accepted, while the next whole number is refused.
    EXPECT_EQ(Arrondi_Entier32(2147483647.4), 2147483647);
    EXPECT_EQ(Arrondi_Entier32(2147483648.0), std::nullopt);
    EXPECT_EQ(Texte_Booleen(true), "-1");
    EXPECT_EQ(Texte_Booleen(false), "0");
}

TEST(SettingsFolders, SlashAndNul) {
    // A backslash at the end counts as a slash. Trailing spaces are dropped only when a slash has
    // to be added: "/tmp/a  " becomes "/tmp/a/", but "/tmp/a/  " keeps its spaces. An empty text
    // becomes "/".
    const struct {
        const char* avant;
        const char* apres;
    } cas[] = {{"/tmp/a", "/tmp/a/"},   {"/tmp/a/", "/tmp/a/"},     {"c:\\win\\", "c:\\win\\"},
               {"/tmp/a  ", "/tmp/a/"}, {"/tmp/a/  ", "/tmp/a/  "}, {"", "/"}};
    for (const auto& c : cas) {
        QString t = QString::fromLatin1(c.avant);
        Ajouter_Barre(t);
        EXPECT_EQ(t, QString::fromLatin1(c.apres)) << c.avant;
    }
    // The text is cut at the first NUL character; without one it comes back whole.
    EXPECT_EQ(Couper_Nul(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")), "abc");
    EXPECT_EQ(Couper_Nul(QStringLiteral("abc")), "abc");
}

TEST_F(SettingsTest, WindowsAndSystemFoldersEndWithOneSlash) {
    EXPECT_EQ(Repertoire_Windows(), folders.windowsDir() + '/');
    EXPECT_EQ(Repertoire_Systeme(), folders.windowsDir() + QStringLiteral("/system/"));
}

TEST_F(SettingsTest, NoIniFileGivesTheDefaultsAndExitWritesEveryKey) {
    Lire_Parametres();
    EXPECT_EQ(Version_Texte, "4.3");
    EXPECT_EQ(Limite_Fiches, 200000);
    EXPECT_TRUE(Edition_Pro);
    EXPECT_TRUE(Edition_Reseau);
    EXPECT_FALSE(Modification_Autorisee);
    EXPECT_EQ(Fichier_Ini, "ORVANTEL40.INI");
    EXPECT_EQ(Chemin_Base, "");
    EXPECT_EQ(Nom_Utilisateur, "VEMSICO");
    EXPECT_EQ(Langue, 1);
    EXPECT_EQ(Monnaie, "Franc(s)");
    // With no placement keys, the result equals a default-constructed placement, whose state is 2,
    // maximised.
    EXPECT_EQ(Placement_Orvantel, Placement_Fenetre{});
    EXPECT_EQ(Placement_Orvantel.Etat, 2);
    EXPECT_EQ(Type_Vue, 3);
    EXPECT_EQ(TauxJpeg, 20);
    EXPECT_EQ(FactZoom, 1.0);
    for (bool vrai : {InfoTwain, Planche_imagettes, Extra_O, Restitution_Interne, MessageAide})
        EXPECT_TRUE(vrai);
    for (bool faux : {Fiche_Double, Fiche_Mixte, BackupOK, ExterneOK, Doubles_disques_amovibles,
                      Doubles_disques_reseau, TWAINMultiPages, Imagette_Ratio_Image})
        EXPECT_FALSE(faux);
    // The slide show's check boxes are the numbers of their boxes.
    EXPECT_EQ(Son, 1);
    EXPECT_EQ(Cyclique, 0);
    EXPECT_EQ(Nimage, 0);
    EXPECT_EQ(Ordre, 0);
    EXPECT_EQ(Enchainement, 0);
    EXPECT_EQ(Timer, 1);
    EXPECT_EQ(MessageAff, 0);
    for (int couleur : {Couleur_FicheTypeSimple, Couleur_FicheTypeDouble, Couleur_FicheMixte,
                        Couleur_FichePredef, Couleur_Liste, Couleur_Imagette, Couleur})
        EXPECT_EQ(couleur, 14745599);
    EXPECT_EQ(BackupChemin, "c:\\orvt1.bak");
    EXPECT_EQ(Double24, 21);
    EXPECT_EQ(Double1, 2);
    EXPECT_EQ(Nombre_Copies, 1);
    EXPECT_EQ(Mode_Impression, 1);
    EXPECT_EQ(Leftpaniers, 1);
    EXPECT_EQ(Toppaniers, 1);
    EXPECT_EQ(PaniersVisibles, 0);
    EXPECT_TRUE(Carte_Son);
    EXPECT_EQ(Type_Ecran_Acquisition, 1);
    EXPECT_EQ(Acquisition_Ratio_Image, 1);
    // Reading must not create the file; only the exit write below does.
    EXPECT_FALSE(QFile::exists(ini()));

    Sauver_Parametres();
    ASSERT_TRUE(QFile::exists(ini()));
    // The sections in the order of their first write, and every key.
    const QString texte = QString::fromUtf8(content());
    // The multiline option lets ^ match at the start of each line, so the section headers are
    // collected in file order.
    const QRegularExpression section(QStringLiteral("^\\[(\\w+)\\]"),
                                     QRegularExpression::MultilineOption);
    QStringList sections;
    for (auto it = section.globalMatch(texte); it.hasNext();) sections << it.next().captured(1);
    EXPECT_EQ(sections,
              (QStringList{"PICTURE", "ORVANTEL", "PARAMETRES", "SCENARIO", "IMPRIMANTE"}));
    // The terms follow the section order above: 3 + 8 + 39 + 11 + 4 = 65 equals signs. A key added
    // to the exit write changes its section's term, and a default value holding an equals sign
    // would upset the sum.
    EXPECT_EQ(texte.count(QLatin1Char('=')), 3 + 8 + (19 + 17 + 3) + (1 + 10) + 4);
    EXPECT_EQ(get("ORVANTEL", "UserName"), "VEMSICO");
    EXPECT_EQ(get("ORVANTEL", "WindowState"), "2");
    EXPECT_EQ(get("ORVANTEL", "WindowLeft"), std::nullopt);  // maximised
    EXPECT_EQ(get("ORVANTEL", "Run"), folders.programDir());
    EXPECT_EQ(get("ORVANTEL", "Language"), std::nullopt);  // written by the options dialog
    EXPECT_EQ(get("PARAMETRES", "InfoTwain"), "-1");
    EXPECT_EQ(get("PARAMETRES", "BackupOK"), "0");
    EXPECT_EQ(get("PARAMETRES", "VMApercu"), "0");
    EXPECT_EQ(get("PICTURE", "FactZoom"), "1");
    // The basket keys are read at start-up but are not part of the exit write.
    EXPECT_EQ(get("PANIERS", "Leftpaniers"), std::nullopt);
    // The per-user copy is the program INI file itself.
    QFile copie(ini(QStringLiteral("Orvini.ini")));
    ASSERT_TRUE(copie.open(QIODevice::ReadOnly));
    EXPECT_EQ(copie.readAll(), content());
}

TEST_F(SettingsTest, ValueFormsOfTheFile) {
    // InfoTwain is true by default, so the false expected below comes from the text itself, read
    // as the number 0, and not from a fallback.
    put("PARAMETRES", "InfoTwain", "True");  // no leading number: false
    put("PARAMETRES", "ExterneOK", "Vrai");
    put("PARAMETRES", "BackupOK", "-1");
    put("PARAMETRES", "Extra_O", "1");  // any number but 0 is true
    put("SCENARIO", "MessageAff", "-3");
    put("ORVANTEL", "Hdmodele", "2.5 views");  // leading number, half to even
    put("ORVANTEL", "Language", "abc");        // not a whole number: the default
    put("IMPRIMANTE", "Copie", "40000");       // beyond 16 bits: the default
    put("IMPRIMANTE", "Sep", " 1 ");
    put("PICTURE", "TauxJpeg", "");  // empty counts as missing
    put("PICTURE", "FactZoom", "1.25");
    // Colours are not held to 16 bits: this value is far above 32767 and is still read as it
    // stands, unlike Extra_L just below.
    put("PARAMETRES", "Couleur_Liste", "16777215");
    put("PARAMETRES", "Extra_L", "99999");  // beyond 16 bits: the default
    put("SCENARIO", "Message", "\"  Bonjour  \"");
    put("ORVANTEL", "Server", "/data/Orvantel40.mdb");
    Lire_Parametres();
    EXPECT_FALSE(InfoTwain);
    EXPECT_FALSE(ExterneOK);
    EXPECT_TRUE(BackupOK);
    EXPECT_TRUE(Extra_O);
    // The sign is lost in the reading: -3 comes back as 3.
    EXPECT_EQ(MessageAff, 3);
    EXPECT_EQ(Type_Vue, 2);
    EXPECT_EQ(Langue, 1);
    EXPECT_EQ(Nombre_Copies, 1);
    EXPECT_EQ(Separer_Pages, 1);
    EXPECT_EQ(TauxJpeg, 20);
    EXPECT_EQ(FactZoom, 1.25);
    EXPECT_EQ(Couleur_Liste, 16777215);
    EXPECT_EQ(Extra_L, 2);
    // The enclosing quotes are removed and the spaces inside them kept.
    EXPECT_EQ(Message, "  Bonjour  ");
    EXPECT_EQ(Chemin_Base, "/data/Orvantel40.mdb");
    // Key names are matched whatever their letter case.
    EXPECT_EQ(Lire_Ini("ORVANTEL", "server", "x"), "/data/Orvantel40.mdb");
    // The key is in the file, but its empty value makes Lire_Ini return the caller's default.
    EXPECT_EQ(Lire_Ini("PICTURE", "TauxJpeg", "x"), "x");
    EXPECT_EQ(Lire_Ini("NOWHERE", "Key", "dflt"), "dflt");
}

TEST_F(SettingsTest, WindowPlacement) {
    put("ORVANTEL", "WindowState", "1");
    put("ORVANTEL", "WindowLeft", "100");
    put("ORVANTEL", "WindowWidth", "5000");
    Lire_Parametres();
    // Minimised is restored as normal, at the design placement.
    EXPECT_EQ(Placement_Orvantel, (Placement_Fenetre{0, 0, 0, 9135, 6900}));

    put("ORVANTEL", "WindowState", "0");
    Lire_Parametres();
    // The fields stand for state, left, top, width and height. Left and width come from the keys
    // put above; the missing top and height take the design values 0 and 6900.
    EXPECT_EQ(Placement_Orvantel, (Placement_Fenetre{0, 100, 0, 5000, 6900}));

    // Leaving maximised keeps the former placement keys.
    Placement_Orvantel = Placement_Fenetre{2, 1, 2, 3, 4};
    Sauver_Parametres();
    EXPECT_EQ(get("ORVANTEL", "WindowState"), "2");
    EXPECT_EQ(get("ORVANTEL", "WindowLeft"), "100");
    // No step so far has written WindowTop, so it is still missing: the maximised exit neither
    // changed nor added placement keys.
    EXPECT_EQ(get("ORVANTEL", "WindowTop"), std::nullopt);

    Placement_Orvantel = Placement_Fenetre{0, 1, 2, 3, 4};
    Sauver_Parametres();
    EXPECT_EQ(get("ORVANTEL", "WindowState"), "0");
    EXPECT_EQ(get("ORVANTEL", "WindowLeft"), "1");
    EXPECT_EQ(get("ORVANTEL", "WindowTop"), "2");
    EXPECT_EQ(get("ORVANTEL", "WindowWidth"), "3");
    EXPECT_EQ(get("ORVANTEL", "WindowHeight"), "4");
}

// Gives the settings values that differ from their defaults, saves, resets, reads, and compares
// two snapshots. A setting that is written under one key and read under another, or lost on the
// way, makes them differ.
TEST_F(SettingsTest, SaveAndReadBackRoundTrip) {
    Lire_Parametres();
    Chemin_Base_Sauve = QStringLiteral("/data/Catalogues/Orvantel40.mdb");
    Drepertoire = QStringLiteral("/home/u/Images é");
    // Accented letters must survive the file's encoding.
    Nom_Utilisateur = QStringLiteral("Hélène Martin");
    Type_Vue = 4;
    Fiche_Double = true;
    Fiche_Mixte = true;
    TauxJpeg = 35;
    DepImage = 1;
    FactZoom = 0.1;
    InfoTwain = false;
    BackupOK = true;
    BackupChemin = QStringLiteral("/backup/orvt1.bak");
    ExterneChemin = QStringLiteral("/usr/bin/gimp");
    ExterneOK = true;
    Doubles_disques_amovibles = true;
    Doubles_disques_reseau = true;
    Planche_imagettes = false;
    Extra_L = 3;
    NombreImagettes = 9;
    ReductionCd = 4;
    ReductionNet = 5;
    Extra_O = false;
    Restitution_Interne = false;
    CD_Photo_double = -1;
    // This is above the 16-bit limit on purpose: Double24 has to come back as 100000, not as its
    // default.
    Double24 = 100000;
    Double8 = 7;
    Double4 = 8;
    Double1 = 9;
    TWAINMultiPages = true;
    Imagette_Ratio_Image = true;
    FormatImagette = -1;
    Format_Mosaique = 5;
    Couleur_FicheTypeSimple = 1;
    Couleur_FicheTypeDouble = 2;
    Couleur_FicheMixte = 3;
    Couleur_FichePredef = 4;
    Couleur_Liste = 5;
    Couleur_Imagette = 6;
    MessageAide = false;
    Couleur = 255;
    Ordre = 1;
    Enchainement = 2;
    Cyclique = 1;
    Effet = 3;
    Timer = 10;
    // The semicolon, comma and backslash are plain text in a value and must come back unchanged.
    Message = QStringLiteral("Fin ; du diaporama, \\ fin");
    MessageAff = 2;
    Son = 0;
    Nimage = 1;
    Nchamp = QStringLiteral("Titre");
    Nombre_Copies = 3;
    Separer_Pages = -1;
    Impression_Amelioree = -1;
    Mode_Impression = 2;
    // The state must be 0 here, since a maximised exit would not write the four placement numbers
    // that the snapshot compares.
    Placement_Orvantel = Placement_Fenetre{0, 10, 20, 3000, 4000};
    Sauver_Parametres();
    // A ticked box of the slide show is written as the box's value.
    EXPECT_EQ(get("SCENARIO", "Nimage"), "1");
    EXPECT_EQ(get("SCENARIO", "Cyclique"), "1");

    // The array sizes match the lists in prendre. Too many values do not compile, but a missing
    // one leaves a zero that is equal in both snapshots, so a new setting needs both the larger
    // size and its entry.
    struct Instantane {
        QString s[10];
        int i[37];
        bool b[14];
        double z;
        bool operator==(const Instantane&) const = default;
    };
    auto prendre = [] {
        return Instantane{
            {Chemin_Base, Drepertoire, BackupChemin, ExterneChemin, Message, Nchamp, Fichier_Ini,
             Version_Texte, Monnaie, Nom_Utilisateur},
            {Type_Vue,
             TauxJpeg,
             DepImage,
             Extra_L,
             NombreImagettes,
             ReductionCd,
             ReductionNet,
             CD_Photo_double,
             Double24,
             Double8,
             Double4,
             Double1,
             FormatImagette,
             Format_Mosaique,
             Couleur_FicheTypeSimple,
             Couleur_FicheTypeDouble,
             Couleur_FicheMixte,
             Couleur_FichePredef,
             Couleur_Liste,
             Couleur_Imagette,
             Couleur,
             Ordre,
             Enchainement,
             Effet,
             Timer,
             MessageAff,
             Nombre_Copies,
             Separer_Pages,
             Impression_Amelioree,
             Mode_Impression,
             Cyclique,
             Son,
             Nimage,
             Placement_Orvantel.Gauche,
             Placement_Orvantel.Haut,
             Placement_Orvantel.Largeur,
             Placement_Orvantel.Hauteur},
            {Fiche_Double, Fiche_Mixte, InfoTwain, BackupOK, ExterneOK, Doubles_disques_amovibles,
             Doubles_disques_reseau, Planche_imagettes, Extra_O, Restitution_Interne,
             TWAINMultiPages, Imagette_Ratio_Image, MessageAide, Placement_Orvantel.Etat == 0},
            FactZoom};
    };
    // The exit write took Server from Chemin_Base_Sauve. Without this line the first snapshot
    // would hold the former Chemin_Base and differ from the one taken after the reading.
    Chemin_Base = Chemin_Base_Sauve;  // Server is read into Chemin_Base
    const Instantane ecrit = prendre();
    Reinitialiser_Parametres();
    // Shows that the reset really changed the globals; otherwise the final comparison would pass
    // even if the reading did nothing.
    ASSERT_NE(prendre(), ecrit);
    Lire_Parametres();
    EXPECT_EQ(prendre(), ecrit);

    // CD_Photo_double is written under another letter case: still one key.
    EXPECT_EQ(QString::fromUtf8(content()).count(QStringLiteral("CD_P"), Qt::CaseInsensitive), 1);
    EXPECT_TRUE(content().contains("CD_PHOTO_Double=-1"));
}

TEST_F(SettingsTest, NoSoundDeviceForcesSoundOff) {
    Remplacer_Compteur_Sorties_Son(&Sans_Sortie_Son);
    put("SCENARIO", "Son", "-1");
    Lire_Parametres();
    EXPECT_FALSE(Carte_Son);
    EXPECT_EQ(Son, 0);
    // The exit write stores the forced 0, so the -1 put in the file is replaced.
    Sauver_Parametres();
    EXPECT_EQ(get("SCENARIO", "Son"), "0");
}

TEST_F(SettingsTest, BasketKeysStopAtTheFirstValueThatIsNotAWholeNumber) {
    put("PANIERS", "Leftpaniers", "5");
    put("PANIERS", "Toppaniers", "haut");
    put("PANIERS", "PaniersVisibles", "-1");
    Lire_Parametres();
    EXPECT_EQ(Leftpaniers, 5);
    // Left is read first and keeps its 5. "haut" is no whole number, so top is 0 and not the 1
    // used when the key is missing, and the -1 of PaniersVisibles is not taken.
    EXPECT_EQ(Toppaniers, 0);
    EXPECT_EQ(PaniersVisibles, 0);
    EXPECT_TRUE(Carte_Son);
}

// The viewer has its own INI file and ignores some keys even when they are there: network disks,
// multi-page TWAIN and the basket positions.
TEST_F(SettingsTest, ViewerEdition) {
    Choisir_Edition(Edition::Visionneuse);
    const QString rt = QStringLiteral("ORVANTEL40RT.INI");
    put("PARAMETRES", "Doubles_disques_reseau", "-1", rt);
    put("PARAMETRES", "TWAINMultiPages", "-1", rt);
    put("PANIERS", "Leftpaniers", "5", rt);
    put("ORVANTEL", "Language", "3", rt);
    put("PARAMETRES", "BackupOK", "-1");  // the main program's file is not read
    Lire_Parametres();
    EXPECT_EQ(Fichier_Ini, rt);
    EXPECT_EQ(Version_Texte, "4.0");
    EXPECT_FALSE(Edition_Pro);
    EXPECT_FALSE(Edition_Reseau);
    EXPECT_FALSE(Doubles_disques_reseau);
    EXPECT_FALSE(TWAINMultiPages);
    EXPECT_FALSE(BackupOK);
    EXPECT_EQ(Leftpaniers, 0);
    EXPECT_EQ(Langue, 3);

    Langue = 2;
    Sauver_Parametres();
    // The refused setting is written back as off, over the -1 put above.
    EXPECT_EQ(get("PARAMETRES", "Doubles_disques_reseau", rt), "0");
    // Unlike the main edition, which leaves Language out of its exit write, the viewer saves it.
    EXPECT_EQ(get("ORVANTEL", "Language", rt), "2");
    // The per-user copy is made by the main edition only.
    EXPECT_FALSE(QFile::exists(ini(QStringLiteral("Orvini.ini"))));
}

TEST_F(SettingsTest, FilesAreFoundWhateverTheirLetterCase) {
    put("ORVANTEL", "Server", "/a.mdb", QStringLiteral("Orvantel40.ini"));
    put("intl", "sCurrency", "", QStringLiteral("win.ini"));
    // An older per-user copy under another letter case, with a section of its own, to show what
    // the exit write does with it.
    put("OLD", "Key", "old", QStringLiteral("ORVINI.INI"));
    Lire_Parametres();
    EXPECT_EQ(Chemin_Base, "/a.mdb");
    EXPECT_EQ(Monnaie, "");  // present but empty in WIN.INI: kept empty
    Chemin_Base_Sauve = QStringLiteral("/b.mdb");
    Sauver_Parametres();
    // The existing file was written, under its own name, and copied.
    const QStringList fichiers =
        QDir(folders.windowsDir()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Three names only: the old copy was replaced by Orvini.ini and does not remain beside it, and
    // no second program file appeared in capitals.
    EXPECT_EQ(fichiers, (QStringList{"Orvantel40.ini", "Orvini.ini", "win.ini"}));
    EXPECT_EQ(get("ORVANTEL", "Server", QStringLiteral("Orvini.ini")), "/b.mdb");
    // The copy replaces the whole content instead of merging, so the old section is gone.
    EXPECT_EQ(get("OLD", "Key", QStringLiteral("Orvini.ini")), std::nullopt);
}

// A currency in the intl section takes the place of the built-in "Franc(s)".
TEST_F(SettingsTest, CurrencyFromWinIni) {
    put("intl", "sCurrency", "Euro", QStringLiteral("WIN.INI"));
    Lire_Parametres();
    EXPECT_EQ(Monnaie, "Euro");
}

}  // namespace

namespace {
// The real device query of Qt Multimedia runs in the reading as at start-up:
// the sound card is there when the machine lists a sound output, and the
// slide show's sound, on by default, stays on only then.
TEST(SettingsSound, RealDeviceQueryRuns) {
    // There is no fixture here, so the test makes its own folders before the settings are read.
    testsupport::TempFolders folders;
    Remplacer_Compteur_Sorties_Son(nullptr);
    Lire_Parametres();
    const bool sorties = !QMediaDevices::audioOutputs().isEmpty();
    EXPECT_EQ(Carte_Son, sorties);
    EXPECT_EQ(Son, sorties ? 1 : 0);
    // Nothing else cleans up after this test, so it resets the globals itself.
    Reinitialiser_Parametres();
}
}  // namespace
