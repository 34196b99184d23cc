#pragma once

#include "../export/FenetresDde.h"
#include "support/KurvanaPeer.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// The windows of a transfer with the peer standing in for the analysis program, the DDE window
// created once the peer's path is set. Skipped without an X display and a session bus: a fixture
// deriving from it returns from its SetUp when IsSkipped().
class TransfertAvecPair : public FenetresDde {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") ||
            !QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "needs an X display and a session bus";
        FenetresDde::SetUp();
        peer.UseAsAnalysisProgram();
        CreeFormDDE();
    }

    void TearDown() override {
        if (FormMain)
            FenetresDde::TearDown();
    }

    // A window's "Sauver" clicked, the page information dialog confirmed as it opens.
    static void Sauver(QToolButton* SaveBtn) {
        QTimer::singleShot(0, ConstanteDlg->OKBtn, &QPushButton::click);
        SaveBtn->click();
    }

    KurvanaPeer peer;
};
