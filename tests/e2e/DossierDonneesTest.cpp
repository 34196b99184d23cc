// The data folder on an account seen for the first time: made with its whole path at the first
// start, or one error box saying which folder and why when it cannot be made.
#include "Vexopc.h"
#include "support/Maison.h"
#include "support/Temoin.h"
#include "util/Talutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The first start is tried in two ways: the built program run as a child in a temporary home, and
// PrepareDossierDonnees called in this process with a witness that records its boxes. The second
// way changes HOME for the whole test process, so it must be restored before other tests run.
TEST(DossierDonnees, LePremierDemarrageSansDocumentsCreeKurvanaEtVexoIni) {
    const QString programme = VEXO_TOOLS_DIR "/../vexopc";
    if (!QFile::exists(programme))
        GTEST_SKIP() << "vexopc is not built";
    QTemporaryDir maison;
    QProcess p;
    p.setProcessEnvironment(EnvironnementMaison(maison));
    p.start(programme, {"--acquisition-cinetique", maison.filePath("acquisition")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(maison.filePath("Documents/Kurvana")).isDir());
    EXPECT_TRUE(QFileInfo::exists(maison.filePath("Documents/Kurvana/vexo.ini")));
}

TEST(DossierDonnees, UnDossierImpossibleACreerEstDitDansUneSeuleBoite) {
    QTemporaryDir maison;
    // A plain file stands where a folder is needed, which gives ENOTDIR even to root; removed
    // permissions would not stop root.
    QFile documents(maison.filePath("Documents"));
    ASSERT_TRUE(documents.open(QIODevice::WriteOnly));
    documents.close();
    const QByteArray ancienne = qgetenv("HOME");
    qputenv("HOME", maison.path().toLocal8Bit());

    Temoin temoin;
    PrepareDossierDonnees(*temoin.Objet);
    // HOME goes back before InitTalutil runs, and both come before the first ASSERT, which could
    // leave the test early.
    qputenv("HOME", ancienne);
    InitTalutil();

    const QStringList& boites = temoin.Messages;
    ASSERT_EQ(boites.size(), 1);
    EXPECT_TRUE(boites[0].startsWith("Impossible de créer le dossier des données " +
                                     maison.filePath("Documents/Kurvana") + " : "))
        << boites[0].toStdString();
    EXPECT_TRUE(boites[0].contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))))
        << boites[0].toStdString();
}

} // namespace
