/*
 * Sets up and clears away the main window for tests, with a pseudo-terminal peer as the instrument
 * if wanted. The settings file links the two: EcritReglages puts the COM number and the port map
 * in it, and the window is created afterwards. CreeAvecInstrument keeps that order, the peer
 * coming first because its device name goes into the map.
 */
#include "FenetrePrincipale.h"

#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "platform/IniFile.h"
#include "platform/PortMap.h"
#include "support/Attente.h"
#include "util/Talutil.h"

#include <QCoreApplication>
#include <QFile>

void FenetrePrincipale::SetUp() {
    InitTalutil();
    InitVexocfg();
    QFile::remove(SettingsFile);
}

void FenetrePrincipale::TearDown() {
    // The window goes before the instrument, so the peer's device outlives its user.
    delete FormMain;
    FormMain = nullptr;
    instrument.reset();
    ResetPortMap();
    QFile::remove(SettingsFile);
    for (const QString& f : fichiers_)
        QFile::remove(f);
}

void FenetrePrincipale::EcritReglages(const QMap<quint32, QString>& ports, int com,
                                      const QMap<QString, int>& spectro) {
    QFile::remove(SettingsFile);
    {
        // With the file just removed, loading writes the defaults, which the lines below then read
        // and amend.
        TSpectro defauts;
        defauts.chargeConfig(); // writes the default catalogue
    }
    IniFile ini;
    ini.load(SettingsFile);
    ini.writeInteger(QStringLiteral("Spectro"), QStringLiteral("Com"), com);
    for (auto it = spectro.begin(); it != spectro.end(); ++it)
        ini.writeInteger(QStringLiteral("Spectro"), it.key(), it.value());
    // Always a map of the test's own, so that no real port is ever opened.
    ini.writeString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(ComAbsent),
                    DataFolder + QStringLiteral("absent"));
    for (auto it = ports.begin(); it != ports.end(); ++it)
        ini.writeString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(it.key()), it.value());
    ASSERT_TRUE(ini.save(SettingsFile));
}

void FenetrePrincipale::CreeAvecInstrument(const QMap<QString, int>& spectro) {
    instrument = std::make_unique<PtyPeer>();
    EcritReglages({{ComInstrument, instrument->device()}}, ComInstrument, spectro);
    CreeFenetre();
}

void FenetrePrincipale::CreeFenetre() {
    FormMain = new TFormMain;
    FormMain->DonneInteractions(temoin.Objet);
}

bool FenetrePrincipale::Attend(const std::function<bool()>& condition, int ms) {
    return WaitFor(condition, ms);
}

QString FenetrePrincipale::FichierOrdinaire(const QString& nom) {
    const QString chemin = DataFolder + nom;
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    // Remembered so that TearDown removes the file.
    fichiers_ << chemin;
    return chemin;
}
