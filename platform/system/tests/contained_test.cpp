/*
 * Runs short shell commands through runContained and compares each end, exit code and output with
 * a table row. The rows cover a normal exit, a refusal, a signal, a time limit reached while busy
 * and while asleep, and a memory limit. A program that does not exist is checked after the loop.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/system/contained.h"
#include "testsupport/testsupport.h"

namespace ps = platform::system;

namespace {

// Each way a reader can end, told apart; the caller goes on every time.
TEST(Contained, EachEndOfTheChildIsToldApart) {
    struct Cas {
        const char* nom;
        QStringList args;  // run by /bin/sh -c
        ps::ContainedLimits limites;
        ps::ContainedEnd fin;
        // -1 is what a crash or a timeout must give; -2 is this table's own mark for any code but
        // zero.
        int code;
        QByteArray sortie;
    };
    ps::ContainedLimits court;
    court.timeMs = 400;
    ps::ContainedLimits peu;
    // 64 MiB, against the 512 MiB string that the greedy row builds.
    peu.memoryBytes = 64 << 20;
    const std::vector<Cas> cas = {
        {"done", {"printf 'fait'"}, {}, ps::ContainedEnd::Done, 0, "fait"},
        {"refused",
         {"printf '3049\\nillisible'; exit 1"},
         {},
         ps::ContainedEnd::Failed,
         1,
         "3049\nillisible"},
        {"crash", {"kill -SEGV $$"}, {}, ps::ContainedEnd::Crashed, -1, ""},
        {"endless", {"while :; do :; done"}, court, ps::ContainedEnd::TimedOut, -1, ""},
        {"asleep", {"exec sleep 60"}, court, ps::ContainedEnd::TimedOut, -1, ""},
        // Past its memory the allocation fails: the child ends, it never
        // takes the machine's memory.
        {"greedy",
         {"exec perl -e '$x = q(a) x (512 << 20); print length $x'"},
         peu,
         ps::ContainedEnd::Failed,
         -2,
         ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QElapsedTimer montre;
        montre.start();
        const ps::ContainedResult r =
            ps::runContained(QStringLiteral("/bin/sh"), QStringList{"-c"} + c.args, c.limites);
        // Far above the 400 ms limit, yet below the 60 s sleep, so a limit that is not enforced
        // shows here.
        EXPECT_LT(montre.elapsed(), 20000);
        EXPECT_EQ(r.end, c.fin);
        if (c.code == -2) {
            EXPECT_NE(r.exitCode, 0);
        } else {
            EXPECT_EQ(r.exitCode, c.code);
        }
        EXPECT_EQ(r.output, c.sortie);
    }
    const ps::ContainedResult absent =
        ps::runContained(QStringLiteral("/nonexistent/reader"), {}, {});
    EXPECT_EQ(absent.end, ps::ContainedEnd::NotStarted);
}

}  // namespace
