#pragma once

#include "PtyPeer.h"
#include "support/EtatProgramme.h"
#include "support/Temoin.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// A main window as the program creates it, over a settings file of the test's own: the default
// catalogue, a [Ports] map of test devices (never a real port) and the chosen "Com". Error boxes
// are collected instead of shown (temoin.Messages).
class FenetrePrincipale : public ::testing::Test {
protected:
    static constexpr quint32 ComInstrument = 50;
    static constexpr quint32 ComAbsent = 49; // in the map, but no device

    void SetUp() override;
    void TearDown() override;

    // Settings: the defaults, then these keys of section "Spectro" and this port map.
    void EcritReglages(const QMap<quint32, QString>& ports, int com,
                       const QMap<QString, int>& spectro = {});
    // Settings whose COM50 is the pty of `instrument`, then the window.
    void CreeAvecInstrument(const QMap<QString, int>& spectro = {});
    void CreeFenetre();
    // Runs the event loop until `condition` holds (at most `ms`).
    static bool Attend(const std::function<bool()>& condition, int ms = 3000);
    // A regular file that a port test can open but that is no serial line.
    QString FichierOrdinaire(const QString& nom);

    std::unique_ptr<PtyPeer> instrument;
    Temoin temoin;

private:
    QStringList fichiers_;
};
