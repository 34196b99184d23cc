// The Debian package, built from the test build by CPack as scripts/package.sh builds it from its
// own: what it installs, where, and what it depends on.
#include "Installation.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What every installation of the program holds, whatever else it may hold (the guide's pictures).
const QStringList Attendus{
    "/usr/bin/vexo-instrument",
    "/usr/bin/vexopc",
    "/usr/share/applications/vexopc.desktop",
    "/usr/share/icons/hicolor/scalable/apps/vexopc.svg",
    "/usr/share/man/man1/vexo-instrument.1.gz",
    "/usr/share/man/man1/vexopc.1.gz",
    "/usr/share/metainfo/fr.rivorid.vexopc.metainfo.xml",
    "/usr/share/vexopc/guide/index.html",
};

// The files of a package listing ("-rwxr-xr-x root/root 1234 2026-01-01 00:00 ./usr/bin/x"),
// as paths from the root; folders left out.
QStringList FichiersDuPaquet(const QString& liste) {
    QStringList fichiers;
    for (const QString& ligne : liste.split('\n', Qt::SkipEmptyParts)) {
        const QString chemin = ligne.section(' ', -1);
        if (!ligne.startsWith('d'))
            fichiers << chemin.mid(1);
    }
    fichiers.sort();
    return fichiers;
}

class Paquet : public ::testing::Test {
protected:
    void SetUp() override {
        if (Outil("dpkg-deb").isEmpty() || Outil("dpkg-shlibdeps").isEmpty())
            GTEST_SKIP() << "dpkg-dev n'est pas installé (scripts/deps.sh l'installe)";
        const Sortie cpack =
            Execute(VEXO_CPACK_COMMAND, {"--config", VEXO_BUILD_DIR "/CPackConfig.cmake", "-G",
                                         "DEB", "-B", dossier.path()});
        ASSERT_EQ(cpack.code, 0) << cpack.texte.toStdString() << cpack.erreurs.toStdString();
        const QStringList debs = QDir(dossier.path()).entryList({"vexopc_*.deb"});
        ASSERT_EQ(debs.size(), 1) << cpack.texte.toStdString();
        deb = dossier.filePath(debs[0]);
    }

    QString Champ(const QString& champ) const {
        return Execute("dpkg-deb", {"--field", deb, champ}).texte.trimmed();
    }

    QTemporaryDir dossier;
    QString deb;
};

} // namespace

TEST_F(Paquet, HoldsThePrograms_TheDesktopFiles_TheGuideAndTheManualPages_UnderUsrOnly) {
    const Sortie liste = Execute("dpkg-deb", {"--contents", deb});
    ASSERT_EQ(liste.code, 0) << liste.erreurs.toStdString();
    const QStringList fichiers = FichiersDuPaquet(liste.texte);
    for (const QString& f : Attendus)
        EXPECT_TRUE(fichiers.contains(f)) << f.toStdString();
    for (const QString& f : fichiers)
        EXPECT_TRUE(f.startsWith("/usr/")) << f.toStdString();
    // The only programs in the PATH are the program and its virtual instrument: no test tool.
    EXPECT_EQ(fichiers.filter(QRegularExpression("^/usr/(s?bin|games)/")),
              QStringList({"/usr/bin/vexo-instrument", "/usr/bin/vexopc"}));
    EXPECT_TRUE(fichiers.filter("kurvana-peer").isEmpty()) << fichiers.join('\n').toStdString();
    EXPECT_TRUE(
        fichiers.filter(QRegularExpression("^/usr/share/vexopc/guide/[a-z-]+\\.png$")).size() >= 1);
}

TEST_F(Paquet, NamesItselfAndDependsOnTheLibrariesTheProgramsLink) {
    EXPECT_EQ(Champ("Package"), "vexopc");
    EXPECT_EQ(Champ("Version"), VEXO_VERSION);
    EXPECT_EQ(Champ("Section"), "science");
    EXPECT_TRUE(QFileInfo(deb).fileName().startsWith("vexopc_" VEXO_VERSION "_"));
    // Computed by dpkg-shlibdeps, with the versions it found: not a list kept by hand.
    const QString depends = Champ("Depends");
    for (const char* bibliotheque :
         {"libc6 (>=", "libstdc++6 (>=", "libqt6core6 (>=", "libqt6widgets6 (>=",
          "libqt6serialport6 (>=", "libqt6dbus6 (>=", "libqt6printsupport6 (>="})
        EXPECT_TRUE(depends.contains(bibliotheque))
            << bibliotheque << " in " << depends.toStdString();
    EXPECT_TRUE(Champ("Description").startsWith("acquisition avec les spectrophotomètres Rivorid"));
}
