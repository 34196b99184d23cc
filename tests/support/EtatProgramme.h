#pragma once

// What the main window and the settings file show, for the tests of the link and of the whole
// program (header only: the tests that include it link the main window).
#include "config/Vexocfg.h"
#include "link/Vexomain.h"

#include <QByteArray>
#include <QFile>
#include <QStackedWidget>

// The main window shows its measurement page: the link is ready.
inline bool PagePret() {
    return FormMain->Notebook->currentWidget() == FormMain->MenuTS;
}

// The settings file's bytes; empty when it does not exist.
inline QByteArray OctetsReglages() {
    QFile f(SettingsFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
