// A scripted acquisition started from a shell with neither a display nor a desktop session (no
// runtime folder), as scripts/run.sh starts one: it prints the paths of what it wrote and nothing
// else, no note of the toolkit's, and leaves no runtime folder of its own behind.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Vexopc = QStringLiteral(VEXO_TOOLS_DIR "/../vexopc");

TEST(SansAffichage, AScriptedAcquisitionPrintsItsFilesAndNoNoteOfTheToolkit) {
    QTemporaryDir temporaire;
    QTemporaryDir sortie;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(variable);
    env.insert("TMPDIR", temporaire.path());
    // The Beer-Lambert calibration opens and raises its window and gives its size hints.
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(Vexopc, {"--acquisition-beer", sortie.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardError()), "");
    EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardOutput()),
              sortie.filePath("beer.kw3") + '\n' + sortie.filePath("beer.png") + '\n');
    EXPECT_TRUE(QDir(temporaire.path()).isEmpty());
}

} // namespace
