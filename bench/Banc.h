#pragma once

#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "platform/IniFile.h"
#include "util/Talutil.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>

// What the benchmarks that drive the program against an instrument of their own share.

// The master side of a new pseudo-terminal, in raw mode.
inline int OuvreMaitreBrut() {
    const int maitre = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(maitre);
    unlockpt(maitre);
    termios t{};
    tcgetattr(maitre, &t);
    cfmakeraw(&t);
    tcsetattr(maitre, TCSANOW, &t);
    return maitre;
}

// A private home (documents, settings and runtime folders) and the offscreen platform unless
// another is asked for; before the application object is made.
inline void MaisonBanc(const QTemporaryDir& maison) {
    qputenv("HOME", maison.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (maison.path() + "/.config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", maison.path().toLocal8Bit());
    QDir(maison.path()).mkpath("Documents");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The settings, then the main window on `peripherique` as COM50, linked without the handshake.
inline void LieFenetrePrincipale(const QString& peripherique) {
    InitTalutil();
    InitVexocfg();
    IniFile ini;
    ini.writeInteger("Spectro", "Com", 50);
    ini.writeString("Ports", "COM50", peripherique);
    ini.save(SettingsFile);
    FormMain = new TFormMain;
    FormMain->DirectBtnClick();
}
