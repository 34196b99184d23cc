// The Debian package, built from the test build by CPack as scripts/package.sh builds it from its
// own: what it installs, where, what it depends on, and the same bytes whoever builds it.
#include "Installation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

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

// The package of `dossier`, where CPack put it; empty when there is not exactly one.
QString PaquetDe(const QString& dossier) {
    const QStringList debs = QDir(dossier).entryList({"vexopc_*.deb"});
    return debs.size() == 1 ? dossier + '/' + debs[0] : QString();
}

// CPack making the package of the test build into `dossier`, started with the umask `masque`.
std::unique_ptr<QProcess> LanceCPack(const QString& dossier, const QProcessEnvironment& env,
                                     mode_t masque) {
    auto cpack = std::make_unique<QProcess>();
    cpack->setProcessEnvironment(env);
    cpack->setChildProcessModifier([masque] { ::umask(masque); });
    cpack->start(VEXO_CPACK_COMMAND,
                 {"--config", VEXO_BUILD_DIR "/CPackConfig.cmake", "-G", "DEB", "-B", dossier});
    return cpack;
}

// The packages CPack makes at once, one per folder, each with its umask: their paths, in order;
// empty on a failure, said by the test's assertions.
QStringList FaitLesPaquets(const QList<std::pair<QString, mode_t>>& commandes,
                           const QProcessEnvironment& env) {
    std::vector<std::unique_ptr<QProcess>> cpacks;
    for (const auto& [dossier, masque] : commandes)
        cpacks.push_back(LanceCPack(dossier, env, masque));
    QStringList debs;
    for (std::size_t i = 0; i < cpacks.size(); ++i) {
        QProcess& cpack = *cpacks[i];
        const bool fini =
            cpack.waitForFinished(60000) && cpack.exitStatus() == QProcess::NormalExit;
        EXPECT_TRUE(fini && cpack.exitCode() == 0) << cpack.readAllStandardOutput().toStdString()
                                                   << cpack.readAllStandardError().toStdString();
        const QString deb = PaquetDe(commandes[int(i)].first);
        EXPECT_FALSE(deb.isEmpty()) << commandes[int(i)].first.toStdString();
        if (fini && cpack.exitCode() == 0 && !deb.isEmpty())
            debs << deb;
    }
    return debs.size() == commandes.size() ? debs : QStringList();
}

QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The mode of each member of a package, an ar archive: after its 8-byte signature, each member's
// 60-byte header holds its mode (bytes 40 to 47, octal) and its size (48 to 57), then its bytes,
// padded to an even length.
QStringList ModesDesMembres(const QByteArray& paquet) {
    QStringList modes;
    qsizetype position = 8;
    while (position + 60 <= paquet.size()) {
        modes << QString::fromLatin1(paquet.mid(position + 40, 8)).trimmed();
        const qsizetype taille = paquet.mid(position + 48, 10).trimmed().toLongLong();
        position += 60 + taille + taille % 2;
    }
    return modes;
}

// The year of the last commit of the sources, as the package's copyright gives it: git's date,
// else (sources without their history) the date of their CMakeLists.txt.
int AnneeDuDernierCommit() {
    const QString sources = VEXO_TESTS_SOURCE_DIR "/..";
    const Sortie git = Execute("git", {"-C", sources, "log", "-1", "--format=%ct"});
    const QDateTime date = git.code == 0 && !git.texte.trimmed().isEmpty()
                               ? QDateTime::fromSecsSinceEpoch(git.texte.trimmed().toLongLong())
                               : QFileInfo(sources + "/CMakeLists.txt").lastModified();
    return date.toUTC().date().year();
}

bool OutilsDuPaquet() {
    return !Outil("dpkg-deb").isEmpty() && !Outil("dpkg-shlibdeps").isEmpty();
}

// The package most tests read, made once for all of them: by the suite's test PaquetConstruit,
// which names its folder in the environment, else here, once per run of this program.
class Paquet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!OutilsDuPaquet())
            return;
        const QString construit = qEnvironmentVariable("VEXO_PAQUET_CONSTRUIT");
        if (!construit.isEmpty()) {
            deb_ = PaquetDe(construit);
            return;
        }
        dossier_ = std::make_unique<QTemporaryDir>();
        deb_ = FaitLesPaquets({{dossier_->path(), 022}}, QProcessEnvironment::systemEnvironment())
                   .value(0);
    }

    static void TearDownTestSuite() {
        deb_.clear();
        dossier_.reset();
    }

    void SetUp() override {
        if (!OutilsDuPaquet())
            GTEST_SKIP() << "dpkg-dev n'est pas installé (scripts/deps.sh l'installe)";
        deb = deb_;
        ASSERT_FALSE(deb.isEmpty()) << "le paquet n'a pas été construit";
    }

    QString Champ(const QString& champ) const {
        return Execute("dpkg-deb", {"--field", deb, champ}).texte.trimmed();
    }

    QString deb;
    QTemporaryDir dossier;

private:
    static inline std::unique_ptr<QTemporaryDir> dossier_;
    static inline QString deb_;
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
    EXPECT_EQ(Champ("Homepage"), VEXO_ADRESSE);
    EXPECT_TRUE(QFileInfo(deb).fileName().startsWith("vexopc_" VEXO_VERSION "_"));
    // Computed by dpkg-shlibdeps, with the versions it found: not a list kept by hand.
    const QString depends = Champ("Depends");
    for (const char* bibliotheque :
         {"libc6 (>=", "libstdc++6 (>=", "libqt6core6 (>=", "libqt6widgets6 (>=",
          "libqt6serialport6 (>=", "libqt6dbus6 (>=", "libqt6printsupport6 (>=", "libqt6svg6 (>="})
        EXPECT_TRUE(depends.contains(bibliotheque))
            << bibliotheque << " in " << depends.toStdString();
    // Each package named once.
    QStringList paquets;
    for (const QString& dependance : depends.split(','))
        paquets << dependance.trimmed().section(' ', 0, 0);
    EXPECT_EQ(paquets.size(), QSet<QString>(paquets.begin(), paquets.end()).size())
        << depends.toStdString();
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

// Two builders of one commit, one with the usual umask 022, one with the 002 of a shared group
// folder: the same bytes, every member and file with the modes Debian's tools give.
TEST_F(Paquet, TwoPackagesOfOneBuildAreTheSameBytesWhateverTheUmask) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SOURCE_DATE_EPOCH", "1700000000");
    env.insert("TZ", "UTC");
    QTemporaryDir premier;
    QTemporaryDir second;
    const QStringList debs = FaitLesPaquets({{premier.path(), 022}, {second.path(), 002}}, env);
    ASSERT_EQ(debs.size(), 2);
    const QByteArray a = Octets(debs[0]);
    EXPECT_EQ(a, Octets(debs[1]));
    EXPECT_EQ(ModesDesMembres(a), QStringList({"100644", "100644", "100644"}));
    // Every file dated by SOURCE_DATE_EPOCH and owned by root, folders and programs 0755, the
    // other files 0644.
    const Sortie liste = Execute("dpkg-deb", {"--contents", debs[1]}, env);
    ASSERT_EQ(liste.code, 0) << liste.erreurs.toStdString();
    for (const QString& ligne : liste.texte.split('\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(ligne.contains(" root/root ") && ligne.contains(" 2023-11-14 22:13 "))
            << ligne.toStdString();
        const bool executable = ligne.startsWith('d') || ligne.contains("./usr/bin/");
        EXPECT_EQ(ligne.mid(1, 9), executable ? "rwxr-xr-x" : "rw-r--r--") << ligne.toStdString();
    }
}

TEST_F(Paquet, HoldsItsCopyrightInDebiansFormatToTheLastCommitsYearAndItsChangelog) {
    const QString extrait = dossier.filePath("extrait");
    ASSERT_EQ(Execute("dpkg-deb", {"--extract", deb, extrait}).code, 0);
    const QString copyright =
        QString::fromUtf8(Octets(extrait + "/usr/share/doc/vexopc/copyright"));
    EXPECT_TRUE(copyright.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    EXPECT_TRUE(copyright.contains("\nLicense: GPL-3.0+\n"));
    const QString annees = QStringLiteral("\nCopyright: 2023-%1 ").arg(AnneeDuDernierCommit());
    EXPECT_EQ(copyright.count(annees), 2) << copyright.toStdString();
    EXPECT_EQ(copyright.count("\nCopyright: "), 2);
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
