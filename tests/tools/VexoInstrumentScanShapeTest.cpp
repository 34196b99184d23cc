// The scan block shaped for the program's tests: another first wavelength or number of points in
// its header, a block cut short, the time per nm of the blank and the scan.
#include "InstrumentLine.h"

#include <QProcess>

namespace {

class VexoInstrumentScanShape : public InstrumentTest {};

TEST_F(VexoInstrumentScanShape, TheHeaderAnnouncesWhatIsAskedAndThePointsStayAsMeasured) {
    Start({"--raw", "0064", "--scan-first", "370", "--scan-count", "10"});
    ASSERT_EQ(line->Exchange(Commands::Blank(400, 404, 8), 1, 3000), QByteArray("\x1b"));
    const QByteArray bloc = line->Exchange(Commands::Scan(), 7 + 2 * 5, 3000);
    ASSERT_EQ(bloc.size(), 17);
    EXPECT_EQ(WordAt(bloc, 2), 370);
    EXPECT_EQ(WordAt(bloc, 4), 10);
    for (qsizetype at = 7; at < bloc.size(); at += 2)
        EXPECT_EQ(WordAt(bloc, at), 0x0064);
    EXPECT_TRUE(line->Receive(1, 50).isEmpty());
}

TEST_F(VexoInstrumentScanShape, ABlockCutShortStopsAfterItsBytesAndTheInstrumentGoesOn) {
    Start({"--raw", "0064", "--scan-bytes", "300", "--sweep-ms", "0"});
    const QByteArray bloc = line->Exchange(Commands::Scan(), 569, 500);
    EXPECT_EQ(bloc.size(), 300);
    EXPECT_EQ(WordAt(bloc, 4), 281); // the header still announces the whole spectrum
    EXPECT_EQ(line->Exchange(Commands::Poll(), 1), QByteArray("O"));
}

TEST(VexoInstrumentScanShapeOptions, BadValuesAreRefusedAndHelpListsTheOptions) {
    const QString programme = QStringLiteral(VEXO_TOOLS_DIR "/vexo-instrument");
    for (const QStringList& options :
         {QStringList{"--scan-first", "65536"}, QStringList{"--scan-count", "-1"},
          QStringList{"--scan-bytes", "x"}, QStringList{"--sweep-ms", "-5"}}) {
        QProcess refuse;
        refuse.start(programme, options);
        ASSERT_TRUE(refuse.waitForFinished(3000));
        EXPECT_EQ(refuse.exitCode(), 2) << options.join(' ').toStdString();
    }
    QProcess aide;
    aide.start(programme, {"--help"});
    ASSERT_TRUE(aide.waitForFinished(3000));
    const QByteArray texte = aide.readAllStandardOutput();
    for (const char* option : {"--scan-first", "--scan-count", "--scan-bytes", "--sweep-ms"})
        EXPECT_TRUE(texte.contains(option)) << option;
}

} // namespace
