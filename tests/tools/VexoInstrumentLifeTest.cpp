#include "InstrumentLine.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;

const QString Program = QStringLiteral(VEXO_TOOLS_DIR "/vexo-instrument");

// Looks every 5 ms, at most 500 times, so it gives up after about 2.5 s. QFileInfo::exists follows
// the link, so the wait ends only when the terminal behind it exists too.
bool WaitForLink(const QString& link) {
    for (int i = 0; i < 500 && !QFileInfo::exists(link); ++i)
        QThread::msleep(5);
    return QFileInfo::exists(link);
}

} // namespace

using VexoInstrumentLife = InstrumentTest;

TEST(VexoInstrumentLink, IsRemovedWhenTheInstrumentIsStopped) {
    QTemporaryDir folder;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const QString link = folder.filePath("instrument");
        QProcess process;
        process.start(Program, {"--link", link});
        ASSERT_TRUE(WaitForLink(link)) << signal;
        EXPECT_TRUE(QFileInfo(link).symLinkTarget().startsWith("/dev/pts/"));
        const pid_t pid = pid_t(process.processId());
        ASSERT_GT(pid, 0) << signal; // 0 would signal the test's own group
        ::kill(pid, signal);
        ASSERT_TRUE(process.waitForFinished(3000));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << signal;
    }
}

TEST(VexoInstrumentLink, ReplacesAStaleLinkButNeverAnotherFile) {
    QTemporaryDir folder;
    const QString stale = folder.filePath("stale");
    // A link to a missing target stands for what an instrument leaves when it ends without
    // removing its link.
    ASSERT_TRUE(QFile::link("/nonexistent/pts", stale));
    VirtualInstrument instrument({}, stale);
    ASSERT_TRUE(instrument.start());
    EXPECT_TRUE(QFileInfo(stale).symLinkTarget().startsWith("/dev/pts/"));
    instrument.stop();

    // An ordinary file at the link's path must be refused, and its content kept.
    const QString file = folder.filePath("notes.txt");
    QFile notes(file);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("keep me");
    notes.close();
    QProcess process;
    process.start(Program, {"--link", file});
    ASSERT_TRUE(process.waitForFinished(3000));
    // Code 1 is a link that cannot be made; bad options end with code 2, as the next test shows.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("not a link"));
    // The file is opened again to read what is on the disk after the refusal.
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("keep me"));
}

TEST(VexoInstrumentOptions, RefusesBadValuesAndDocumentsEveryOption) {
    const QStringList bad[] = {
        {"--poll", "X"},
        {"--poll", "O-then-"},
        {"--sample", "soup"},
        {"--raw", "12345"},
        {"--raw", "G1"},
        {"--fault", "fire"},
        {"--time-scale", "-1"},
        {"--model", "Foo"},
        {"--fault-on", "jump"},
        {"--baud", "fast"},
        {"--tau", "0"},
        {"--split-size", "0"},
        {"--series-values", "0.1,x"},
        {"--line-scale", "-1"},
        {"--receive-baud", "fast"},
        {"--solvent-readings", "-2"},
        {"--spin-us", "-1"},
        {"extra"},
    };
    // The list mixes unknown words, malformed numbers, values out of range and an argument without
    // an option. Each must end the program by itself: an accepted one would leave it running and
    // fail the wait of 3 s.
    for (const QStringList& arguments : bad) {
        QProcess process;
        process.start(Program, arguments);
        ASSERT_TRUE(process.waitForFinished(3000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
    }
    QProcess help;
    help.start(Program, {"--help"});
    ASSERT_TRUE(help.waitForFinished(3000));
    EXPECT_EQ(help.exitCode(), 0);
    const QByteArray text = help.readAllStandardOutput();
    for (const char* option :
         {"--link",          "--model",       "--baud",         "--zero",
          "--poll",          "--poll-switch", "--sample",       "--tau",
          "--series-step",   "--seed",        "--noise",        "--time-scale",
          "--fault",         "--fault-after", "--fault-on",     "--fault-count",
          "--split-size",    "--split-gap",   "--log",          "--raw",
          "--series-values", "--line-scale",  "--receive-baud", "--solvent-readings",
          "--spin-us"})
        EXPECT_TRUE(text.contains(option)) << option;
}

TEST_F(VexoInstrumentLife, SurvivesTheProgramClosingAndReopeningThePort) {
    Start({});
    EXPECT_EQ(line->Exchange(Commands::Poll(), 1), QByteArray("O"));
    for (int i = 0; i < 3; ++i) {
        line->Close();
        // The pause gives the instrument time to meet the closed port before it is opened again.
        std::this_thread::sleep_for(30ms);
        line->Open();
        ASSERT_TRUE(line->IsOpen());
        EXPECT_EQ(line->Exchange(Commands::Poll(), 1), QByteArray("O")) << i;
    }
}

TEST_F(VexoInstrumentLife, BytesSentWhileThePortIsClosedAreLost) {
    Start({"--time-scale", "0.2"});
    line->Send(Commands::Measure());
    // The measurement is sent but, at this time scale, not yet answered when the port closes. The
    // 400 ms that follow let it finish, so its reply goes out with nobody reading.
    std::this_thread::sleep_for(20ms);
    line->Close();
    std::this_thread::sleep_for(400ms);
    line->Open();
    EXPECT_TRUE(line->Receive(1, 200).isEmpty());
    // A late T from the measurement would come here in place of the O.
    EXPECT_EQ(line->Exchange(Commands::Poll(), 1), QByteArray("O"));
}

TEST_F(VexoInstrumentLife, LogsEveryCommandWithItsName) {
    Start({});
    const QByteArray commands[] = {
        Commands::Poll(), Commands::Move(500),          Commands::Zero(), Commands::Measure(),
        Commands::Read(), Commands::Blank(380, 382, 5), Commands::Scan(), "X"};
    // The commands follow each other without waiting for replies, so the instrument has to find
    // where each one ends from its bytes alone.
    for (const QByteArray& command : commands)
        line->Send(command);
    ASSERT_TRUE(instrument->waitForCommands(8));
    // Numbers are logged high byte first: the 500 of the move is 01 F4, and the blank's 380 and
    // 382 are 01 7C and 01 7E.
    EXPECT_EQ(instrument->log(),
              (QStringList{"1B 5A\tpoll", "1B 31 01 F4 01 4A FF\tmove", "1B 30\tzero",
                           "1B 32\tmeasure", "45\tread", "1B 34 01 7C 01 7E 03 05 01 4A\tblank",
                           "1B 35\tscan", "58\tunknown"}));
    EXPECT_EQ(instrument->commands()[1], Commands::Move(500));
    EXPECT_EQ(instrument->commandNames().last(), "unknown");
}

TEST_F(VexoInstrumentLife, CommandCutShortIsLoggedAsIncompleteAndForgotten) {
    Start({});
    // Three of the seven bytes of a move are sent: 1B 31 01.
    line->Send(Commands::Move(500).left(3));
    // The cut command counts as one, and it is logged only once the instrument has stopped waiting
    // for the rest.
    ASSERT_TRUE(instrument->waitForCommands(1));
    EXPECT_EQ(instrument->log(), QStringList{"1B 31 01\tincomplete"});
    // Had the three bytes been kept, the poll would be taken for the end of the move and get no O.
    EXPECT_EQ(line->Exchange(Commands::Poll(), 1), QByteArray("O"));
}
