// The port held for this program only, as Linux serial programs expect, and refused while another
// program holds it: the lock file, flock(2) and the exclusive-use flag; why a port will not open.
#include "AutreProgramme.h"
#include "PtyPair.h"
#include "platform/ComPort.h"
#include "platform/PortAccess.h"
#include "platform/PortMap.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr quint32 Com = 7;
constexpr uid_t Nobody = 65534;

// What stops COM7 from opening; nothing when it opened (it is closed again).
std::optional<PortProblem> OpenProblem() {
    ComPort port;
    port.SetComNumber(Com);
    try {
        port.Open();
    } catch (const EComPortError& e) {
        EXPECT_FALSE(port.IsOpen());
        return e.Problem();
    }
    EXPECT_TRUE(port.IsOpen());
    return std::nullopt;
}

// Whether a descriptor of the device of its own gets what the port holds.
bool FlockFree(const QString& device) {
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

int OpenError(const QString& device) {
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const int error = fd < 0 ? errno : 0;
    ::close(fd);
    return error;
}

QByteArray FirstLine(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

QString Holder(const char* name, qint64 pid) {
    return QStringLiteral("%1 (PID %2)").arg(QLatin1String(name)).arg(pid);
}

class ComPortHold : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.IsValid());
        SetPortMap({{Com, pty.LinkPath()}});
    }
    void TearDown() override { ResetPortMap(); }

    PtyPair pty;
};

} // namespace

TEST_F(ComPortHold, AnOpenPortHoldsItsDeviceTheThreeWaysAndClosingLetsGo) {
    ComPort port;
    port.SetComNumber(Com);
    port.Open();
    const QString lock = SerialLockFiles(pty.LinkPath()).front();
    EXPECT_EQ(FirstLine(lock), QByteArray::number(::getpid()));
    EXPECT_FALSE(FlockFree(pty.DevicePath()));
    {
        const SansCapacites user({CAP_SYS_ADMIN});
        EXPECT_EQ(OpenError(pty.DevicePath()), EBUSY);
    }
    // A second port of the same program on the device is refused too.
    const auto second = OpenProblem();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->refusal, PortRefusal::Busy);

    port.Close();
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_TRUE(FlockFree(pty.DevicePath()));
    const SansCapacites user({CAP_SYS_ADMIN});
    EXPECT_EQ(OpenError(pty.DevicePath()), 0);
}

TEST_F(ComPortHold, ADeviceAnotherProgramHoldsIsRefusedUntilItLetsGo) {
    const QStringList locks = SerialLockFiles(pty.LinkPath());
    ASSERT_EQ(locks.size(), 2); // the link's name and the device's
    struct Case {
        const char* name;
        int holds;
        QString lockFile;
        PortHold hold;
        bool withoutSysAdmin = false;
        bool lockTwoMinutesOld = false;
    };
    const Case cases[] = {
        {"minicom", AutreProgramme::FichierVerrou, locks[0], PortHold::LockFile},
        // QSerialPort alone takes a lock file older than 30 s from a program not Qt's for stale.
        {"minicom", AutreProgramme::FichierVerrou, locks[0], PortHold::LockFile, false, true},
        {"minicom", AutreProgramme::FichierVerrou, locks[1], PortHold::LockFile},
        {"picocom", AutreProgramme::Flock, {}, PortHold::Flock},
        {"cu", AutreProgramme::Exclusif, {}, PortHold::Exclusive, true},
    };
    for (const Case& c : cases) {
        AutreProgramme other(c.name, pty.DevicePath(), c.holds, c.lockFile);
        ASSERT_TRUE(other.Pret()) << c.name;
        if (c.lockTwoMinutesOld) {
            QFile file(c.lockFile);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                             QFileDevice::FileModificationTime);
        }
        std::optional<PortProblem> problem;
        if (c.withoutSysAdmin) {
            const SansCapacites user({CAP_SYS_ADMIN});
            problem = OpenProblem();
        } else {
            problem = OpenProblem();
        }
        ASSERT_TRUE(problem.has_value()) << c.name;
        EXPECT_EQ(problem->refusal, PortRefusal::Busy) << c.name;
        EXPECT_EQ(problem->hold, c.hold) << c.name;
        EXPECT_EQ(problem->holder, Holder(c.name, other.Pid())) << c.name;
        EXPECT_EQ(problem->lockFile, c.lockFile) << c.name;
        other.Termine();
        EXPECT_FALSE(OpenProblem().has_value()) << c.name;
    }
}

TEST_F(ComPortHold, WhatAProgramThatEndedLeftBehindHoldsNothing) {
    const int holds = AutreProgramme::FichierVerrou | AutreProgramme::Exclusif |
                      AutreProgramme::Flock | AutreProgramme::Oublie;
    AutreProgramme other("minicom", pty.DevicePath(), holds, SerialLockFiles(pty.LinkPath())[0]);
    ASSERT_TRUE(other.Pret());
    other.Termine();
    const QString lock = SerialLockFiles(pty.LinkPath())[0];
    ASSERT_TRUE(QFile::exists(lock));
    EXPECT_FALSE(OpenProblem().has_value());
    EXPECT_FALSE(QFile::exists(lock));
}

TEST_F(ComPortHold, APortThatWillNotOpenSaysWhy) {
    QTemporaryDir folder;
    const QString file = folder.filePath("file");
    QFile(file).open(QIODevice::WriteOnly);
    struct Case {
        QString device;
        PortRefusal refusal;
    };
    const Case cases[] = {{folder.filePath("absent"), PortRefusal::Gone},
                          {file, PortRefusal::NotSerial},
                          {QString(), PortRefusal::NoDevice}};
    for (const Case& c : cases) {
        SetPortMap({{Com, c.device}});
        const auto problem = OpenProblem();
        ASSERT_TRUE(problem.has_value()) << c.device.toStdString();
        EXPECT_EQ(problem->refusal, c.refusal) << c.device.toStdString();
        EXPECT_EQ(problem->device, c.device);
    }
}

TEST_F(ComPortHold, ADeviceTheUserMayNotOpenSaysWhoMayAndWhichGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the device to another user needs root";
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    const QByteArray device = QFile::encodeName(pty.DevicePath());
    struct Case {
        mode_t mode;
        bool groupMayUse;
        const char* rights;
    } cases[] = {{0660, true, "rw-rw----"}, {0600, false, "rw-------"}};
    for (const Case& c : cases) {
        ASSERT_EQ(::chown(device.constData(), Nobody, dialout->gr_gid), 0);
        ASSERT_EQ(::chmod(device.constData(), c.mode), 0);
        const SansCapacites user({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});
        const auto problem = OpenProblem();
        ASSERT_TRUE(problem.has_value()) << c.rights;
        EXPECT_EQ(problem->refusal, PortRefusal::Permission);
        EXPECT_EQ(problem->device, pty.LinkPath());
        EXPECT_EQ(problem->owner, "nobody");
        EXPECT_EQ(problem->group, "dialout");
        EXPECT_EQ(problem->rights, c.rights);
        EXPECT_EQ(problem->groupMayUse, c.groupMayUse);
    }
}

TEST(PortProblemText, SaysWhatStopsThePortAndWhatToDo) {
    auto problem = [](PortRefusal refusal, const QString& device,
                      const std::function<void(PortProblem&)>& details = {}) {
        PortProblem p;
        p.refusal = refusal;
        p.device = device;
        if (details)
            details(p);
        return p;
    };
    const QString usb = "/dev/ttyUSB0";
    const struct {
        PortProblem problem;
        QString text;
    } cases[] = {
        {problem(PortRefusal::NoDevice, {}),
         "Aucune voie série sur ce PC : branchez l'adaptateur USB-série, sa voie apparaîtra dans "
         "« Voie série »."},
        {problem(PortRefusal::Gone, usb),
         "Voie absente : /dev/ttyUSB0 n'existe pas ou plus (adaptateur débranché ?) ; "
         "rebranchez-le, sa voie reviendra dans « Voie série »."},
        {problem(PortRefusal::Permission, usb,
                 [](PortProblem& p) {
                     p.group = "dialout";
                     p.groupMayUse = true;
                 }),
         "Accès refusé à /dev/ttyUSB0 : ajoutez-vous au groupe dialout avec « sudo usermod -aG "
         "dialout $USER », puis fermez la session et rouvrez-la (l'ajout ne vaut qu'à la "
         "connexion suivante)."},
        {problem(PortRefusal::Permission, "/dev/ttyS0",
                 [](PortProblem& p) {
                     p.owner = "root";
                     p.group = "root";
                     p.rights = "rw-------";
                 }),
         "Accès refusé à /dev/ttyS0 : seul root peut l'ouvrir (droits rw-------) ; "
         "l'administrateur peut la donner au groupe dialout."},
        {problem(PortRefusal::Busy, usb,
                 [](PortProblem& p) {
                     p.hold = PortHold::LockFile;
                     p.holder = "minicom (PID 1234)";
                     p.lockFile = "/var/lock/LCK..ttyUSB0";
                 }),
         "Voie occupée : minicom (PID 1234) la tient (verrou /var/lock/LCK..ttyUSB0) ; fermez ce "
         "programme ou choisissez une autre voie."},
        {problem(PortRefusal::Busy, usb,
                 [](PortProblem& p) {
                     p.hold = PortHold::Flock;
                     p.holder = "picocom (PID 99)";
                 }),
         "Voie occupée : picocom (PID 99) la verrouille ; fermez ce programme ou choisissez une "
         "autre voie."},
        {problem(PortRefusal::Busy, usb, [](PortProblem& p) { p.hold = PortHold::Flock; }),
         "Voie occupée : un autre programme la verrouille (« fuser -v /dev/ttyUSB0 » le nomme) ; "
         "fermez-le ou choisissez une autre voie."},
        {problem(PortRefusal::Busy, usb,
                 [](PortProblem& p) {
                     p.hold = PortHold::Exclusive;
                     p.holder = "vexopc (PID 4321)";
                 }),
         "Voie occupée : vexopc (PID 4321) l'a ouverte en usage exclusif ; fermez ce programme ou "
         "choisissez une autre voie."},
        {problem(PortRefusal::Busy, usb, [](PortProblem& p) { p.hold = PortHold::Exclusive; }),
         "Voie occupée : un autre programme l'a ouverte en usage exclusif (« fuser -v "
         "/dev/ttyUSB0 » le nomme) ; fermez-le ou choisissez une autre voie."},
        {problem(PortRefusal::NotSerial, "/home/u/notes.txt"),
         "/home/u/notes.txt n'est pas une voie série : choisissez une autre voie, ou corrigez la "
         "section [Ports] de vexo.ini."},
        {problem(PortRefusal::Other, usb,
                 [](PortProblem& p) { p.systemMessage = "Protocol error"; }),
         "Erreur du système sur /dev/ttyUSB0 : Protocol error."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortProblemText(c.problem), c.text);
}

TEST(SerialLockFiles, AreNamedAfterThePathAndTheDeviceItLeadsTo) {
    EXPECT_EQ(SerialLockFiles("/dev/ttyUSB0"), QStringList({"/var/lock/LCK..ttyUSB0"}));
    QTemporaryDir folder;
    const QString link = folder.filePath("adaptateur");
    ASSERT_TRUE(QFile::link("/dev/null", link));
    QString name = link;
    EXPECT_EQ(SerialLockFiles(link),
              QStringList({"/var/lock/LCK.." + name.replace('/', '_'), "/var/lock/LCK..null"}));
}
