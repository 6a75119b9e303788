/*
 * Drives the workstation administrator dialog and its confirmation, and checks the record file
 * byte by byte. The record is loaded from the file into the global Droits_Poste, the dialog
 * changes it, and the tests compare memory, file and the options dialog afterwards.
 * Admin_Poste_Identifie chooses between identification and change mode, and a successful run opens
 * Parametres with its rights boxes enabled. The last tests replace the function that opens the
 * file, to make reading or writing fail on demand.
 */
#include <QDir>
#include <QFile>
#include <functional>

#include "core/langue.h"
#include "rights/droits_poste.h"
#include "rights/formes_droits.h"
#include "rights/mot_de_passe.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

// Expected texts come from the language table: 3 is the title, 6 a refused password, 7 a refused
// name, 20 an unreadable file, 21 a failed write and 22 a name that cannot be stored.
QString admin(int n) { return Texte_Langue(QStringLiteral("ADMIN"), n); }

// A workstation whose record file exists with the defaults.
class AdministrateurTest : public testsupport::FolderTest {
  protected:
    // The flags are globals and outlive a test, so they are cleared first. Loading then creates
    // the missing file with the defaults, which contenu() relies on.
    void SetUp() override {
        Admin_Poste_Identifie = false;
        Mot_De_Passe_Confirme = false;
        Charger_Droits_Poste();
    }
    void TearDown() override {
        // A successful identification leaves the options dialog open. When there is none the
        // pointer is null and the delete does nothing.
        delete Parametres::Chargee();
        // Null puts the normal opening back; a replaced one would otherwise make the next test
        // fail to read or write.
        Remplacer_Ouverture_Droits_Poste(nullptr);
        Droits_Poste = Droits_Poste_Type{};
        Admin_Poste_Identifie = false;
    }

    // Reads the raw bytes, independently of the code that decodes the record. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QByteArray contenu() {
        QFile fichier(Fichier_Droits_Poste());
        EXPECT_TRUE(fichier.open(QIODevice::ReadOnly));
        return fichier.readAll();
    }
    // Writes a record directly, not through the replaceable opening. The file is closed before the
    // load so that the bytes have reached it; afterwards file and memory agree.
    void stocker(const Droits_Poste_Type& droits) {
        QFile fichier(Fichier_Droits_Poste());
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(Octets_Droits_Poste(droits));
        fichier.close();
        Charger_Droits_Poste();
    }
    // The password text goes in unchanged, which lets tests pass a hash, an older clear password
    // or a damaged hash.
    static Droits_Poste_Type avec_administrateur(const QString& nom, const QString& stocke) {
        Droits_Poste_Type droits = Droits_Par_Defaut();
        droits.Nom_Administrateur = nom;
        droits.Mot_De_Passe = stocke;
        droits.Administrateur_Defini = true;
        return droits;
    }

    // Queues the dialog: `drive` works it (it is closed afterwards if it
    // still shows).
    static void attendre(ScriptedDialogs& d, std::function<void(Administrateur*)> drive) {
        // `drive` is copied into the lambda, but what it captured by reference must still be alive
        // when montrer() runs.
        d.expectModal([drive](QWidget* w) {
            auto* a = dynamic_cast<Administrateur*>(w);
            ASSERT_NE(a, nullptr);
            drive(a);
        });
    }
    // The click is handled before this returns, so messages it raises must be queued first.
    static void saisir(Administrateur* a, const QString& nom, const QString& mot) {
        a->admin[0]->setText(nom);
        a->admin[1]->setText(mot);
        a->Command1->click();
    }
    // The confirmation, typed `seconde` then OK.
    static void confirmer(ScriptedDialogs& d, const QString& seconde) {
        d.expectModal([seconde](QWidget* w) {
            auto* c = dynamic_cast<Confirmation*>(w);
            ASSERT_NE(c, nullptr);
            c->password[1]->setText(seconde);
            c->Command1->click();
        });
    }
    // Runs the dialog as the options command does.
    static void montrer() {
        // Blocks until the dialog has closed; the results are ready to be checked when it returns.
        Administrateur a;
        platform::forms::showModal(&a);
    }
    // False when the options dialog was not opened. One box of the catalogue group and one of the
    // card group stand for the rest.
    static bool droits_debloques() {
        return Parametres::Chargee() && Parametres::Chargee()->Checkcata[0]->isEnabled() &&
               Parametres::Chargee()->Checkfiche[3]->isEnabled();
    }
};

TEST_F(AdministrateurTest, AFirstDefinitionIsConfirmedAndStoredAsAHash) {
    // Contains a letter outside ASCII, so the hash has to be made and verified from the same
    // encoding.
    const QString mot = QStringLiteral("s3cret-Pâques");
    ScriptedDialogs d;
    attendre(d, [&](Administrateur* a) {
        EXPECT_EQ(a->windowTitle(), admin(3));
        EXPECT_EQ(a->admin[1]->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(a->admin[0]->text().isEmpty());
        saisir(a, QStringLiteral("Dupont"), mot);
        EXPECT_FALSE(a->isVisible());
    });
    // A different second typing beeps, empties the second box and waits.
    d.expectModal([&](QWidget* w) {
        auto* c = dynamic_cast<Confirmation*>(w);
        ASSERT_NE(c, nullptr);
        // The confirmation arrives with the password just typed in its first box; the user fills
        // in the second.
        EXPECT_EQ(c->password[0]->text(), mot);
        c->password[1]->setText(QStringLiteral("autre"));
        c->Command1->click();
        EXPECT_TRUE(c->isVisible());
        EXPECT_TRUE(c->password[1]->text().isEmpty());
        EXPECT_FALSE(Mot_De_Passe_Confirme);
        c->password[1]->setText(mot);
        c->Command1->click();
    });
    montrer();
    // One beep for the one mismatch, none for the correct second typing.
    EXPECT_EQ(d.beeps(), 1);
    EXPECT_TRUE(Admin_Poste_Identifie);
    EXPECT_TRUE(droits_debloques());

    const QByteArray octets = contenu();
    ASSERT_EQ(octets.size(), Taille_Droits_Poste);
    // The name is stored in clear from byte 14 and padded with blanks. It takes 80 bytes, so the
    // password starts at 14 + 80 = 94.
    EXPECT_EQ(octets.mid(14, 7), QByteArray("Dupont "));
    EXPECT_EQ(octets.mid(94, 3), QByteArray("$y$"));
    // Looks for the part before the accented letter, whose bytes are the same in either encoding.
    EXPECT_FALSE(octets.contains("s3cret"));
    EXPECT_EQ(octets.mid(176, 2), QByteArray("\xFF\xFF"));
    EXPECT_TRUE(Verifier_Mot_De_Passe_Hache(mot, Droits_Poste.Mot_De_Passe));
    // Decoding the file must give back the record in memory, so nothing is lost or cut on the way.
    EXPECT_EQ(Droits_Depuis_Octets(octets), Droits_Poste);
}

TEST_F(AdministrateurTest, WrongNamesAndPasswordsAreRefusedUntilBothMatch) {
    stocker(avec_administrateur(QStringLiteral("Dupont"), Hacher_Mot_De_Passe("juste")));
    ScriptedDialogs d;
    attendre(d, [&](Administrateur* a) {
        // A name in another case, with a trailing blank or unknown: both
        // boxes emptied, focus on the name.
        for (const char* nom : {"dupont", "Dupont ", " Dupont", "Durand"}) {
            d.expectMessage(Answer::Ok, admin(7));
            saisir(a, QString::fromLatin1(nom), QStringLiteral("juste"));
            EXPECT_TRUE(a->isVisible()) << nom;
            EXPECT_TRUE(a->admin[0]->text().isEmpty()) << nom;
            EXPECT_TRUE(a->admin[1]->text().isEmpty()) << nom;
            EXPECT_FALSE(Admin_Poste_Identifie);
        }
        // The right name with a wrong password: only the password emptied.
        for (const char* mot : {"Juste", "juste ", ""}) {
            // An empty password counts as a wrong one here, whereas during a first definition an
            // empty box closes the dialog.
            d.expectMessage(Answer::Ok, admin(6));
            saisir(a, QStringLiteral("Dupont"), QString::fromLatin1(mot));
            EXPECT_TRUE(a->isVisible()) << mot;
            EXPECT_EQ(a->admin[0]->text(), QStringLiteral("Dupont"));
            EXPECT_TRUE(a->admin[1]->text().isEmpty()) << mot;
        }
        // Enter in the password box acts as OK.
        a->admin[0]->setText(QStringLiteral("Dupont"));
        a->admin[1]->setText(QStringLiteral("juste"));
        // Emits the signal of the Enter key directly; it must lead to the same result as clicking
        // OK.
        emit a->admin[1]->returnPressed();
        EXPECT_FALSE(a->isVisible());
    });
    const QByteArray avant = contenu();
    montrer();
    for (const auto& m : d.messages()) EXPECT_EQ(m.icon, platform::forms::Icon::None);
    EXPECT_TRUE(Admin_Poste_Identifie);
    EXPECT_TRUE(droits_debloques());
    // An identification writes nothing.
    EXPECT_EQ(contenu(), avant);
}

TEST_F(AdministrateurTest, CancellingAnyStepStoresNothing) {
    const QByteArray avant = contenu();
    // Each case queues its own dialogs and carries a name for the failure message. They stop the
    // definition at a different point, and the checks after the loop body are the same for them.
    const std::vector<std::pair<const char*, std::function<void(ScriptedDialogs&)>>> cas = {
        {"Annuler",
         [](ScriptedDialogs& d) {
             attendre(d, [](Administrateur* a) {
                 a->admin[0]->setText(QStringLiteral("Dupont"));
                 a->admin[1]->setText(QStringLiteral("x"));
                 a->Command2->click();
             });
         }},
        {"close box",
         [](ScriptedDialogs& d) {
             // The script returns without a click, and ScriptedDialogs then closes the dialog as
             // its close box would.
             attendre(d, [](Administrateur* a) {
                 a->admin[0]->setText(QStringLiteral("Dupont"));
                 a->admin[1]->setText(QStringLiteral("x"));
             });
         }},
        {"an empty box",
         [](ScriptedDialogs& d) {
             attendre(d, [](Administrateur* a) {
                 // An empty password ends the definition at once, with neither a message nor a
                 // confirmation.
                 saisir(a, QStringLiteral("Dupont"), QString());
                 EXPECT_FALSE(a->isVisible());
             });
         }},
        {"confirmation cancelled",
         [](ScriptedDialogs& d) {
             attendre(d, [](Administrateur* a) { saisir(a, "Dupont", "x"); });
             d.expectModal([](QWidget* w) {
                 auto* c = dynamic_cast<Confirmation*>(w);
                 ASSERT_NE(c, nullptr);
                 c->password[1]->setText(QStringLiteral("x"));
                 c->Command2->click();
             });
         }},
        {"confirmation closed",
         [](ScriptedDialogs& d) {
             attendre(d, [](Administrateur* a) { saisir(a, "Dupont", "x"); });
             d.expectModal([](QWidget* w) {
                 // The second typing is right but OK was not clicked, so matching texts alone must
                 // not count as a confirmation.
                 static_cast<Confirmation*>(w)->password[1]->setText(QStringLiteral("x"));
             });
         }},
    };
    // The confirmation flag starts out true in each round. The dialog must not take that leftover
    // for an answer to its own question, or a cancelled confirmation would be stored.
    for (const auto& [nom, script] : cas) {
        // An earlier confirmation of the session succeeded.
        Mot_De_Passe_Confirme = true;
        ScriptedDialogs d;
        script(d);
        montrer();
        EXPECT_FALSE(Admin_Poste_Identifie) << nom;
        // Null shows that the options dialog was not opened after the cancelled step.
        EXPECT_EQ(Parametres::Chargee(), nullptr) << nom;
        EXPECT_FALSE(Droits_Poste.Administrateur_Defini) << nom;
        EXPECT_EQ(contenu(), avant) << nom;
    }
}

TEST_F(AdministrateurTest, AClearPasswordOfAnOlderRecordIdentifiesAndIsHashedAtOnce) {
    stocker(avec_administrateur(QStringLiteral("Dupont"), QStringLiteral("ancien")));
    // Makes sure that the clear password really is in the file, otherwise its absence later would
    // prove nothing.
    ASSERT_TRUE(contenu().contains("ancien"));
    {
        ScriptedDialogs d;
        attendre(d, [](Administrateur* a) { saisir(a, "Dupont", "ancien"); });
        montrer();
    }
    EXPECT_TRUE(Admin_Poste_Identifie);
    const QByteArray octets = contenu();
    // The clear text must be gone from the whole file, not just covered at its start by the hash.
    EXPECT_FALSE(octets.contains("ancien"));
    EXPECT_EQ(octets.mid(94, 3), QByteArray("$y$"));
    // The same password still identifies, now through its hash.
    delete Parametres::Chargee();
    // Together with closing the options dialog this returns to an unidentified session, so the
    // second showing checks the new hash instead of entering change mode.
    Admin_Poste_Identifie = false;
    ScriptedDialogs d;
    attendre(d, [](Administrateur* a) { saisir(a, "Dupont", "ancien"); });
    montrer();
    EXPECT_TRUE(Admin_Poste_Identifie);
}

TEST_F(AdministrateurTest, ADamagedHashRefusesEveryPassword) {
    // A cut hash, a bare prefix and a hash with its last part missing. They begin with "$y$" and
    // so must be treated as hashes, not as older clear passwords.
    for (const char* stocke : {"$y$j9T$abc", "$y$", "$y$j9T$PlYR0VOf0ZkQ1x3eXXsGS/$"}) {
        stocker(avec_administrateur(QStringLiteral("Dupont"), QString::fromLatin1(stocke)));
        ScriptedDialogs d;
        attendre(d, [&](Administrateur* a) {
            // Typing the stored text itself is tried first: it would identify if the damaged hash
            // were compared as clear text.
            for (const QString& mot :
                 {QString::fromLatin1(stocke), QString(), QStringLiteral("x")}) {
                d.expectMessage(Answer::Ok, admin(6));
                saisir(a, QStringLiteral("Dupont"), mot);
            }
        });
        montrer();
        EXPECT_FALSE(Admin_Poste_Identifie) << stocke;
    }
}

TEST_F(AdministrateurTest, ANameOutsideTheCodePageIsRefusedAtDefinition) {
    const QByteArray avant = contenu();
    ScriptedDialogs d;
    attendre(d, [&](Administrateur* a) {
        // The refusal comes before the confirmation, so none is queued.
        d.expectMessage(Answer::Ok, admin(22));
        saisir(a, QStringLiteral("Łukasz"), QStringLiteral("x"));
        EXPECT_TRUE(a->isVisible());
        // The name stays in its box, where it can be corrected.
        EXPECT_EQ(a->admin[0]->text(), QStringLiteral("Łukasz"));
    });
    montrer();
    EXPECT_FALSE(Admin_Poste_Identifie);
    EXPECT_EQ(contenu(), avant);
}

TEST_F(AdministrateurTest, ChangeModeConfirmsOnlyANewPassword) {
    stocker(avec_administrateur(QStringLiteral("Dupont"), Hacher_Mot_De_Passe("juste")));
    // Hashing "juste" again would give a different text, so finding this one afterwards shows that
    // the password was left alone.
    const QString hache = Droits_Poste.Mot_De_Passe;
    Admin_Poste_Identifie = true;
    {
        // A new name with the stored password: written without confirmation.
        ScriptedDialogs d;
        attendre(d, [](Administrateur* a) {
            EXPECT_EQ(a->admin[0]->text(), QStringLiteral("Dupont"));
            EXPECT_TRUE(a->admin[1]->text().isEmpty());
            saisir(a, "Durand", "juste");
        });
        montrer();
    }
    EXPECT_EQ(Droits_Poste.Nom_Administrateur, QStringLiteral("Durand"));
    EXPECT_EQ(Droits_Poste.Mot_De_Passe, hache);
    {
        ScriptedDialogs d;
        // This password differs from the stored one, so the second typing is asked for.
        attendre(d, [](Administrateur* a) { saisir(a, "Durand", "nouveau"); });
        confirmer(d, QStringLiteral("nouveau"));
        montrer();
    }
    EXPECT_TRUE(Verifier_Mot_De_Passe_Hache(QStringLiteral("nouveau"), Droits_Poste.Mot_De_Passe));
    EXPECT_EQ(Droits_Depuis_Octets(contenu()), Droits_Poste);
    // A name longer than 80 characters is cut; the full text then fails.
    {
        ScriptedDialogs d;
        // The password is the stored one, which is why no confirmation is queued; the name alone
        // is under test. Of its 90 letters the record keeps 80.
        attendre(d, [](Administrateur* a) { saisir(a, QString(90, 'n'), "nouveau"); });
        montrer();
    }
    EXPECT_EQ(Droits_Poste.Nom_Administrateur, QString(80, 'n'));
    // Back to identification, where the typed 90 letters are compared whole with the stored 80 and
    // do not match.
    Admin_Poste_Identifie = false;
    ScriptedDialogs d;
    attendre(d, [&](Administrateur* a) {
        d.expectMessage(Answer::Ok, admin(7));
        saisir(a, QString(90, 'n'), "nouveau");
    });
    montrer();
}

// ---- The record's file cannot be read or written ----

bool lecture_seule(QFile& fichier, QIODevice::OpenMode mode) {
    // ReadWrite contains the WriteOnly bit (3 & 2 = 2), so it is refused as well; a plain ReadOnly
    // (1 & 2 = 0) opens normally.
    if (mode & QIODevice::WriteOnly) return false;
    return fichier.open(mode);
}

TEST_F(AdministrateurTest, AFileThatOnlyReadsIsReadAndAWriteFailureChangesNothing) {
    Droits_Poste_Type stocke =
        avec_administrateur(QStringLiteral("Dupont"), Hacher_Mot_De_Passe("juste"));
    stocke.Suppression_Fiches = false;
    stocker(stocke);
    const QByteArray avant = contenu();
    // Set after the record was stored, so that the load below meets an existing file it can read
    // but not write.
    Remplacer_Ouverture_Droits_Poste(lecture_seule);
    EXPECT_EQ(Charger_Droits_Poste(), Lecture_Droits_Poste::Lu);
    EXPECT_EQ(Droits_Poste, stocke);

    // A change that cannot be written is reported with the file's name; the
    // record stays as it was and no rights box is unlocked.
    Admin_Poste_Identifie = true;
    ScriptedDialogs d;
    attendre(d, [&](Administrateur* a) {
        // No confirmation is expected since "juste" is the stored password; the attempt goes
        // straight to the write and fails there.
        d.expectMessage(Answer::Ok, QDir::toNativeSeparators(Fichier_Droits_Poste()));
        saisir(a, "Durand", "juste");
    });
    montrer();
    EXPECT_EQ(d.messages().at(0).text,
              Texte_Langue_Param(QStringLiteral("ADMIN"), 21,
                                 QDir::toNativeSeparators(Fichier_Droits_Poste())));
    // The new name must not survive in memory either, or the session would go on with a record the
    // file does not hold.
    EXPECT_EQ(Droits_Poste, stocke);
    EXPECT_EQ(Parametres::Chargee(), nullptr);
    EXPECT_EQ(contenu(), avant);
}

TEST_F(AdministrateurTest, AFirstDefinitionThatCannotBeStoredLeavesTheRightsLocked) {
    Remplacer_Ouverture_Droits_Poste(lecture_seule);
    ScriptedDialogs d;
    attendre(d, [&](Administrateur* a) { saisir(a, "Dupont", "x"); });
    // The write comes after the confirmation, so the second typing is still asked for before the
    // failure shows.
    confirmer(d, QStringLiteral("x"));
    // The first ten characters are enough to recognise the message: the rest contains the place
    // where the file name is put.
    d.expectMessage(Answer::Ok, admin(21).left(10));
    montrer();
    EXPECT_FALSE(Droits_Poste.Administrateur_Defini);
    // The options dialog may open, its rights boxes locked.
    EXPECT_TRUE(Admin_Poste_Identifie);
    EXPECT_EQ(Parametres::Chargee(), nullptr);
}

TEST_F(AdministrateurTest, AnUnreadableFileGivesNoRightAndIsNeverWritten) {
    QFile::remove(Fichier_Droits_Poste());
    // A folder with the file's name exists but cannot be opened as a file, which makes a case of
    // "unreadable" distinct from "missing".
    ASSERT_TRUE(QDir().mkdir(Fichier_Droits_Poste()));
    {
        ScriptedDialogs d;
        d.expectMessage(Answer::Ok, QDir::toNativeSeparators(Fichier_Droits_Poste()));
        EXPECT_EQ(Charger_Droits_Poste(), Lecture_Droits_Poste::Illisible);
        EXPECT_EQ(d.messages().at(0).text,
                  Texte_Langue_Param(QStringLiteral("ADMIN"), 20,
                                     QDir::toNativeSeparators(Fichier_Droits_Poste())));
    }
    // An unreadable file does not give the defaults: the record stays as constructed, without
    // rights, and is merely marked as initialised.
    Droits_Poste_Type aucun;
    aucun.Initialise = true;
    EXPECT_EQ(Droits_Poste, aucun);
    EXPECT_FALSE(Droits_Poste.Affichage_Non_Restreint);
    // Writing is refused too, so a record that could not be read is not replaced by an empty one.
    EXPECT_FALSE(Ecrire_Droits_Poste());
    // A definition is refused at the write.
    ScriptedDialogs d;
    attendre(d, [](Administrateur* a) { saisir(a, "Dupont", "x"); });
    confirmer(d, QStringLiteral("x"));
    d.expectMessage(Answer::Ok, admin(21).left(10));
    montrer();
    EXPECT_EQ(Droits_Poste, aucun);
    // The failed definition has left the folder in place.
    EXPECT_TRUE(QFileInfo(Fichier_Droits_Poste()).isDir());

    // A file that exists but opens for nothing at all is unreadable too.
    QDir().rmdir(Fichier_Droits_Poste());
    // Needs the path free, hence the rmdir before it. It also loads the record, so it must run
    // before the opening is replaced.
    stocker(Droits_Par_Defaut());
    Remplacer_Ouverture_Droits_Poste([](QFile&, QIODevice::OpenMode) { return false; });
    ScriptedDialogs d2;
    d2.expectMessage(Answer::Ok);
    EXPECT_EQ(Charger_Droits_Poste(), Lecture_Droits_Poste::Illisible);
}

TEST_F(AdministrateurTest, AMissingFileThatCannotBeCreatedGetsTheDefaultsInMemory) {
    QFile::remove(Fichier_Droits_Poste());
    Remplacer_Ouverture_Droits_Poste(lecture_seule);
    // A missing file differs from an unreadable one: the defaults apply for the session, the
    // failed creation is told by the return value, and no message is queued.
    EXPECT_EQ(Charger_Droits_Poste(), Lecture_Droits_Poste::Non_Ecrits);
    EXPECT_EQ(Droits_Poste, Droits_Par_Defaut());
    // Confirms that the defaults exist in memory alone.
    EXPECT_FALSE(QFile::exists(Fichier_Droits_Poste()));
}

}  // namespace
