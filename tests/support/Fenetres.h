#pragma once

#include "Vexopc.h"
#include "config/Vexocfg.h"
#include "platform/IniFile.h"
#include "platform/PortMap.h"
#include "util/Talutil.h"

#include <QFile>
#include <gtest/gtest.h>

// Every window created as the program creates them, over a settings file whose port map is the
// test's own, so that no real port is opened; destroyed with that file after the test. For the
// test programs that link the whole program.
class FenetresDuProgramme : public ::testing::Test {
protected:
    void SetUp() override {
        DemarreApplication();
        QFile::remove(SettingsFile);
        IniFile ini;
        ini.writeString("Ports", "COM49", DataFolder + "absent");
        ASSERT_TRUE(ini.save(SettingsFile));
        CreeFenetres();
    }
    void TearDown() override {
        DetruitFenetres();
        ResetPortMap();
        QFile::remove(SettingsFile);
    }
};
