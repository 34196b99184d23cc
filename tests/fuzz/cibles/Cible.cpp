// A libFuzzer program for one entry of Entrees.cpp, named by VEXO_CIBLE at build time. The
// program gets a home of its own (its settings and data files go there), the French locale the
// interface reads numbers in, and an application object.
#include "../Entrees.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir home(QDir::tempPath() + "/vexo-fuzz-XXXXXX");
    const QByteArray chemin = home.path().toLocal8Bit();
    qputenv("HOME", chemin);
    qputenv("XDG_CONFIG_HOME", chemin + "/.config");
    qputenv("XDG_DOCUMENTS_DIR", chemin + "/Documents");
    qputenv("XDG_RUNTIME_DIR", chemin);
    QDir(home.path()).mkpath("Documents");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    static int argc = 1;
    static char nom[] = "vexo-fuzz";
    static char* argv[] = {nom, nullptr};
    static QCoreApplication application(argc, argv);
    if (!TrouveCibleFuzz(VEXO_CIBLE)) {
        std::fprintf(stderr, "no fuzz target named %s\n", VEXO_CIBLE);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CibleFuzz* const cible = TrouveCibleFuzz(VEXO_CIBLE);
    return cible->entree(data, size);
}
