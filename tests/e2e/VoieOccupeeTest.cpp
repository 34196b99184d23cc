// Two copies of the program on one port: the second is told the port is busy, and which program
// holds it; the first lets go when its line closes.
#include "Vexopc.h"
#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "platform/ComPort.h"
#include "platform/IniFile.h"
#include "platform/PortAccess.h"
#include "platform/PortMap.h"
#include "support/Attente.h"
#include "support/Maison.h"
#include "support/Temoin.h"
#include "util/Talutil.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString Programme = VEXO_TOOLS_DIR "/../vexopc";

// A copy of the program whose scripted acquisition starts, instead of the virtual instrument, a
// script that notes the instrument's process and link, then runs the instrument silent at the
// blank: the first copy holds its port for as long as the test needs.
class PremiereCopie {
public:
    PremiereCopie() {
        EXPECT_TRUE(::link(QFile::encodeName(Programme).constData(),
                           QFile::encodeName(dossier_.filePath("vexopc")).constData()) == 0 ||
                    QFile::copy(Programme, dossier_.filePath("vexopc")));
        QFile instrument(dossier_.filePath("vexo-instrument"));
        EXPECT_TRUE(instrument.open(QIODevice::WriteOnly));
        instrument.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(Note("pid")) +
                         "'\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(Note("arguments")) +
                         "'\nexec '" VEXO_TOOLS_DIR "/vexo-instrument' \"$@\" --fault silence "
                         "--fault-on blank\n");
        instrument.setPermissions(instrument.permissions() | QFileDevice::ExeOwner);
        processus.setProcessEnvironment(EnvironnementMaison(maison_));
        processus.start(dossier_.filePath("vexopc"),
                        {"--acquisition-spectre", maison_.filePath("sortie")});
    }
    ~PremiereCopie() {
        if (PidInstrument() > 0)
            ::kill(pid_t(PidInstrument()), SIGTERM);
        processus.kill();
        processus.waitForFinished();
    }

    // The instrument's link, once the script has started it.
    QString Lien() const {
        const QStringList arguments = QString::fromLocal8Bit(Lit("arguments")).split('\n');
        const qsizetype i = arguments.indexOf("--link");
        return i >= 0 ? arguments.value(i + 1) : QString();
    }
    qint64 PidInstrument() const { return Lit("pid").trimmed().toLongLong(); }

    QProcess processus;

private:
    QString Note(const QString& nom) const { return dossier_.filePath(nom); }
    QByteArray Lit(const QString& nom) const {
        QFile f(Note(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dossier_;
    QTemporaryDir maison_;
};

QByteArray PremiereLigne(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
}

} // namespace

TEST(VoieOccupee, ASecondCopyOfTheProgramIsToldWhichProgramHoldsThePort) {
    if (!QFile::exists(Programme))
        GTEST_SKIP() << "vexopc is not built";
    PremiereCopie premiere;
    ASSERT_TRUE(WaitFor([&] { return !premiere.Lien().isEmpty(); }));
    const QString lien = premiere.Lien();
    const QString verrou = SerialLockFiles(lien).front();
    const QByteArray pid = QByteArray::number(premiere.processus.processId());
    ASSERT_TRUE(WaitFor([&] { return PremiereLigne(verrou) == pid; }));

    // The second copy: this test's windows, with COM50 on the same link.
    DemarreApplication();
    IniFile ini;
    ini.writeInteger("Spectro", "Com", 50);
    ini.writeString("Ports", "COM50", lien);
    ASSERT_TRUE(ini.save(SettingsFile));
    CreeFenetres();
    Temoin temoin;
    FormMain->DonneInteractions(temoin.Objet);
    FormMain->StartBtn->click();
    EXPECT_EQ(temoin.Messages,
              QStringList({"Problème voie série COM50\nVoie occupée : vexopc (PID " + pid +
                           ") la tient (verrou " + verrou +
                           ") ; fermez ce programme ou choisissez une autre voie."}));
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());
    DetruitFenetres();
    ResetPortMap();
    QFile::remove(SettingsFile);

    // The instrument goes: the first copy's line closes and the lock goes with it.
    ASSERT_EQ(::kill(pid_t(premiere.PidInstrument()), SIGTERM), 0);
    EXPECT_TRUE(WaitFor([&] { return !QFile::exists(verrou); }));
}
