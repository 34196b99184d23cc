// The program's switch for the scripted automatic spectrum session: its files, its output, its
// exit codes.
#include "support/Maison.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the built program as a separate process in a temporary home, once with a folder it can
// create and once with one it cannot. The first run must exit with 0, print the two file paths and
// leave both files filled; the second must exit with 1 and explain itself on the error stream.
TEST(AcquisitionSpectre, TheSwitchWritesTheSpectraAndThePictureThenSaysWhere) {
    const QString programme = VEXO_TOOLS_DIR "/../vexopc";
    if (!QFile::exists(programme))
        GTEST_SKIP() << "vexopc is not built";
    QTemporaryDir maison;
    QProcessEnvironment env = EnvironnementMaison(maison);
    // The program must start without a display platform imposed by the environment.
    env.remove("QT_QPA_PLATFORM");
    // The test does not create this folder; the program has to.
    const QString dossier = maison.filePath("sortie");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programme, {"--acquisition-spectre", dossier});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardOutput()),
              dossier + "/spectre.kw3\n" + dossier + "/spectre.png\n");
    EXPECT_GT(QFileInfo(dossier + "/spectre.kw3").size(), 5000);
    EXPECT_GT(QFileInfo(dossier + "/spectre.png").size(), 0);

    // A folder that cannot be made: the failure code and no file.
    QFile fichier(maison.filePath("bloque"));
    // A plain file takes the parent's place, so no folder can be made beneath it.
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    QProcess echec;
    echec.setProcessEnvironment(env);
    echec.start(programme, {"--acquisition-spectre", maison.filePath("bloque/sortie")});
    ASSERT_TRUE(echec.waitForFinished(60000));
    EXPECT_EQ(echec.exitCode(), 1);
    EXPECT_TRUE(echec.readAllStandardError().contains("vexopc : "));
}

} // namespace
