// The main of every test executable: forms run on Qt's offscreen platform, so
// that tests need no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/forms/interface_font.h"

extern "C" {
// Read by the sanitizer runtimes before main(); keeps the options with the
// binary so that ctest needs no environment of its own.
// intercept_tls_get_addr=0: the runtime's guess at the bounds of a thread's
// dynamic TLS block follows the layout of glibc 2.19 to 2.25; with a later
// glibc, a block that malloc places 16 bytes past a page boundary has the
// allocator's own chunk header read as those bounds, and the leak checker's
// tracer crashes at the exit scanning from address 0x8eb or so ("Tracer caught
// signal 11 ... LeakSanitizer has encountered a fatal error"). glibc now takes
// these blocks from malloc, so the scan reaches them through each thread's
// vector of TLS blocks without the guess.
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0";
}
const char* __lsan_default_options() {
    return "suppressions=" ORVANTEL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}

int main(int argc, char** argv) {
    QTemporaryDir runtime;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // Keep every test away from the user's real settings.
    qputenv("XDG_CONFIG_HOME", (runtime.path() + QStringLiteral("/config")).toUtf8());
    qputenv("HOME", runtime.path().toUtf8());
    // Scanners: only SANE's virtual "test" devices, never the machine's own.
    const QString sane = runtime.path() + QStringLiteral("/sane");
    QDir().mkpath(sane);
    if (QFile dll(sane + QStringLiteral("/dll.conf")); dll.open(QIODevice::WriteOnly)) {
        dll.write("test\n");
    }
    if (QFile test(sane + QStringLiteral("/test.conf")); test.open(QIODevice::WriteOnly)) {
        test.write("number_of_devices 2\n");
    }
    qputenv("SANE_CONFIG_DIR", sane.toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The forms drawn in the program's own interface font, as the program draws them.
    platform::forms::useInterfaceFont();
    return RUN_ALL_TESTS();
}
