// The Debian package, built from the test build by CPack as scripts/package.sh builds it from its
// own: what it installs, where, and what it depends on.
#include "Installation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What every installation of the program holds, whatever else it may hold (the guide's pictures).
const QStringList Attendus{
    "/usr/bin/vexo-instrument",
    "/usr/bin/vexopc",
    "/usr/share/applications/vexopc.desktop",
    "/usr/share/doc/vexopc/changelog.gz",
    "/usr/share/doc/vexopc/copyright",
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

// The package CPack makes from the test build into `dossier`, its path; empty on a failure, said
// by the test's assertions.
QString FaitLePaquet(const QString& dossier, const QProcessEnvironment& env) {
    const Sortie cpack =
        Execute(VEXO_CPACK_COMMAND,
                {"--config", VEXO_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B", dossier}, env);
    EXPECT_EQ(cpack.code, 0) << cpack.texte.toStdString() << cpack.erreurs.toStdString();
    const QStringList debs = QDir(dossier).entryList({"vexopc_*.deb"});
    EXPECT_EQ(debs.size(), 1) << cpack.texte.toStdString();
    return cpack.code == 0 && debs.size() == 1 ? dossier + '/' + debs[0] : QString();
}

QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Paquet : public ::testing::Test {
protected:
    void SetUp() override {
        if (Outil("dpkg-deb").isEmpty() || Outil("dpkg-shlibdeps").isEmpty())
            GTEST_SKIP() << "dpkg-dev n'est pas installé (scripts/deps.sh l'installe)";
        deb = FaitLePaquet(dossier.path(), QProcessEnvironment::systemEnvironment());
        ASSERT_FALSE(deb.isEmpty());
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
          "libqt6serialport6 (>=", "libqt6dbus6 (>=", "libqt6printsupport6 (>=", "libqt6svg6 (>="})
        EXPECT_TRUE(depends.contains(bibliotheque))
            << bibliotheque << " in " << depends.toStdString();
    EXPECT_TRUE(Champ("Description").startsWith("acquisition avec les spectrophotomètres Rivorid"));
}

TEST_F(Paquet, LintianPedanticFindsNoErrorNorWarning) {
    const QString lintian = Outil("lintian");
    if (lintian.isEmpty())
        GTEST_SKIP() << "lintian n'est pas installé (scripts/deps.sh l'installe)";
    const Sortie sortie = Execute(
        lintian, {"--pedantic", "--tag-display-limit", "0", "--fail-on", "error,warning", deb});
    const QStringList graves = sortie.texte.split('\n').filter(QRegularExpression("^[EW]: "));
    EXPECT_TRUE(graves.isEmpty()) << graves.join('\n').toStdString();
    EXPECT_EQ(sortie.code, 0) << sortie.texte.toStdString() << sortie.erreurs.toStdString();
}

TEST_F(Paquet, TwoPackagesOfOneBuildAreTheSameBytes) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SOURCE_DATE_EPOCH", "1700000000");
    env.insert("TZ", "UTC");
    QTemporaryDir premier;
    QTemporaryDir second;
    const QString a = FaitLePaquet(premier.path(), env);
    const QString b = FaitLePaquet(second.path(), env);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(Octets(a), Octets(b));
    // Every file dated by SOURCE_DATE_EPOCH and owned by root.
    const Sortie liste = Execute("dpkg-deb", {"--contents", a}, env);
    for (const QString& ligne : liste.texte.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(ligne.contains(" root/root ") && ligne.contains(" 2023-11-14 22:13 "))
            << ligne.toStdString();
}

TEST_F(Paquet, HoldsItsCopyrightInDebiansFormatAndItsChangelog) {
    const QString extrait = dossier.filePath("extrait");
    ASSERT_EQ(Execute("dpkg-deb", {"--extract", deb, extrait}).code, 0);
    const QString copyright =
        QString::fromUtf8(Octets(extrait + "/usr/share/doc/vexopc/copyright"));
    EXPECT_TRUE(copyright.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    EXPECT_TRUE(copyright.contains("\nLicense: GPL-3.0+\n"));
    const Sortie changelog =
        Execute("dpkg-parsechangelog",
                {"-l", extrait + "/usr/share/doc/vexopc/changelog.gz", "-S", "Version"});
    EXPECT_EQ(changelog.texte.trimmed(), VEXO_VERSION) << changelog.erreurs.toStdString();
    // The Maintainer of the package is the author of its changelog, at a real mail host.
    const Sortie auteur =
        Execute("dpkg-parsechangelog",
                {"-l", extrait + "/usr/share/doc/vexopc/changelog.gz", "-S", "Maintainer"});
    EXPECT_EQ(auteur.texte.trimmed(), Champ("Maintainer"));
    EXPECT_FALSE(Champ("Maintainer").contains("localhost"));
}
