// Damaged Jet files, made from the shared ones: whatever the damage does to
// the Jet library (an error, a crash, an endless loop), opening the file ends
// in an engine error naming it, within the reader's time limit, and the
// program goes on.

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <tuple>

#include "platform/db/db.h"
#include "platform/jet/older_database.h"
#include "platform/jet/tests/fixtures.h"
#include "testsupport/testsupport.h"

namespace {

namespace db = platform::db;
namespace jet = platform::jet;

// The reader's time limit for the test's run, put back afterwards.
class Limite {
  public:
    Limite(const char* variable, const QByteArray& valeur)
        : variable_(variable),
          avant_(qgetenv(variable)),
          existait_(qEnvironmentVariableIsSet(variable)) {
        qputenv(variable, valeur);
    }
    ~Limite() {
        if (existait_) {
            qputenv(variable_, avant_);
        } else {
            qunsetenv(variable_);
        }
    }

  private:
    const char* variable_;
    QByteArray avant_;
    bool existait_;
};

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ecrire(const QString& chemin, const QByteArray& octets, bool executable = false) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) return false;
    f.close();
    return !executable || f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// The error an opening ends with (0: none), and how long it took.
struct Fin {
    int numero = 0;
    QString texte;
    qint64 ms = 0;
};
Fin ouvrir(const QString& chemin) {
    Fin fin;
    QElapsedTimer montre;
    montre.start();
    try {
        jet::OlderDatabase ancienne(chemin);
        (void)ancienne.database().tablesFields();
    } catch (const platform::Error& e) {
        fin.numero = e.number();
        fin.texte = e.text();
    }
    fin.ms = montre.elapsed();
    return fin;
}

class DamagedJetTest : public testsupport::FolderTest {};

TEST_F(DamagedJetTest, EachDamageEndsInAnErrorNamingTheFileWithinTheLimit) {
    JET_FIXTURE_OR_SKIP(jet3, "nwind-jet3.mdb");
    JET_FIXTURE_OR_SKIP(jet4, "datetest-jet4.mdb");
    const Limite limite("ORVANTEL_JET_READER_TIME_MS", "20000");
    using Abimer = std::function<void(QByteArray & octets, int page)>;
    // A table-definition page starts with 2, 1; page 2 holds the catalogue's.
    const auto definitions = [](const QByteArray& o, int page) {
        std::vector<int> pages;
        for (int p = 0; p < o.size() / page; ++p) {
            if (o[p * page] == 2 && o[p * page + 1] == 1) pages.push_back(p);
        }
        return pages;
    };
    // Some damage the library does not notice: the file then opens with what
    // it reads. Whether each is noticed, in the Jet 3 and the Jet 4 file.
    struct Cas {
        const char* nom;
        Abimer abimer;
        bool refusee[2];
    };
    const std::vector<Cas> cas = {
        {"cut after three pages",
         [](QByteArray& o, int page) { o.truncate(3 * page); },
         {true, true}},
        {"cut in the middle", [](QByteArray& o, int) { o.truncate(o.size() / 2); }, {true, false}},
        {"the catalogue's page zeroed",
         [](QByteArray& o, int page) { o.replace(2 * page, page, QByteArray(page, '\0')); },
         {true, true}},
        {"a table's definition zeroed",
         [&](QByteArray& o, int page) {
             const int p = definitions(o, page).at(4);
             o.replace(p * page, page, QByteArray(page, '\0'));
         },
         {true, true}},
        {"the catalogue's definition bytes changed",
         [](QByteArray& o, int page) { o.replace(2 * page + 8, 8, QByteArray(8, '\xff')); },
         {false, false}},
        {"a loop in the catalogue's page chain",
         [](QByteArray& o, int page) { qToLittleEndian<quint32>(2, o.data() + 2 * page + 4); },
         {false, false}},
        {"a loop in a table's page chain",
         [&](QByteArray& o, int page) {
             const int p = definitions(o, page).at(4);
             qToLittleEndian<quint32>(static_cast<quint32>(p), o.data() + p * page + 4);
         },
         {false, false}},
        // Four bytes of the catalogue's rows, which make the library read out
        // of its buffers (caught by the sanitizer in the test build, a crash
        // or worse in the program).
        {"the catalogue's rows changed",
         [](QByteArray& o, int page) {
             if (page == 4096) o.replace(17 * page + 1628, 4, QByteArray("\0\0\0\x80", 4));
         },
         {false, true}},
    };
    for (const auto& [source, page, rang] :
         {std::tuple{jet3, 2048, 0}, std::tuple{jet4, 4096, 1}}) {
        const QByteArray sain = lire(source);
        ASSERT_FALSE(sain.isEmpty());
        for (const Cas& c : cas) {
            SCOPED_TRACE(QFileInfo(source).fileName().toStdString() + ": " + c.nom);
            QByteArray octets = sain;
            c.abimer(octets, page);
            const QString chemin = folders.path(QStringLiteral("abîmée.mdb"));
            ASSERT_TRUE(ecrire(chemin, octets));
            const Fin fin = ouvrir(chemin);
            EXPECT_EQ(fin.numero != 0, c.refusee[rang]) << fin.texte.toStdString();
            if (fin.numero == db::kNotADatabase) {
                EXPECT_TRUE(fin.texte.contains(chemin)) << fin.texte.toStdString();
            }
            EXPECT_LT(fin.ms, 30000);
            EXPECT_EQ(lire(chemin), octets);  // read, never written
        }
    }
}

// Whatever ends the reader ends in 3049 naming the file: a crash, a hang past
// the limit, a reader that cannot be started; its own refusal keeps its
// number. Each stand-in reader is a small script.
TEST_F(DamagedJetTest, ACrashOrAHangOfTheReaderIsAnUnreadableFile) {
    JET_FIXTURE_OR_SKIP(jet3, "nwind-jet3.mdb");
    const Limite limite("ORVANTEL_JET_READER_TIME_MS", "500");
    struct Cas {
        const char* nom;
        const char* script;  // empty: no such program
        int numero;
    };
    const Cas cas[] = {
        {"crash", "#!/bin/sh\nkill -SEGV $$\n", db::kNotADatabase},
        {"hang", "#!/bin/sh\nexec sleep 60\n", db::kNotADatabase},
        {"missing", "", db::kNotADatabase},
        {"refusal",
         "#!/bin/sh\nprintf '3274\\nnot in the expected format' > \"$2.error\"\nexit 1\n",
         db::kNotInExpectedFormat},
        {"no result", "#!/bin/sh\nexit 0\n", db::kNotADatabase},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString lecteur =
            folders.path(QStringLiteral("lecteur-") + QString::fromLatin1(c.nom));
        if (*c.script) {
            ASSERT_TRUE(ecrire(lecteur, c.script, true));
        }
        const Limite programme("ORVANTEL_JET_READER", lecteur.toUtf8());
        const Fin fin = ouvrir(jet3);
        EXPECT_EQ(fin.numero, c.numero) << fin.texte.toStdString();
        if (c.numero == db::kNotADatabase) {
            EXPECT_TRUE(fin.texte.contains(jet3));
        }
        EXPECT_LT(fin.ms, 20000);
    }
}

}  // namespace
