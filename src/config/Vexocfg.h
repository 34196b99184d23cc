#pragma once

#include <QList>
#include <QString>

// The instrument catalogue, the settings file, the conversion of instrument values to
// absorbances, serial port discovery and the Greek letters of the analysis program's font.

constexpr int NbreLignesAide = 8; // help lines of a catalogue entry

// The model family whose scans go up to speed code 8; every other model stops at 3.
inline const QString FamilleVexo = QStringLiteral("Vexo");
constexpr quint16 VitesseMaxVexo = 8;
constexpr quint16 VitesseMaxAutres = 3;

// Instrument counts per absorbance unit.
constexpr double AbsParCompte = 10000;

// One catalogue entry. Aide[1..8] are the help lines; Aide[0] is unused.
struct TCfgSpectro {
    QString Aide[NbreLignesAide + 1];
    QString Nom;
    qint32 BaudC = 0;          // 4800 or 9600 bauds
    quint16 VitesseMaxC = 0;   // stored and saved only
    bool RetirerZeroC = false; // the program subtracts the zero itself (key "ZeroManuel")
    qint32 MiniLambdaC = 0;    // nm
    qint32 MaxiLambdaC = 0;    // nm
};

constexpr int NbreSlots = 17;  // catalogue slots
constexpr int NbreDefauts = 7; // default entries (the seventh is filled but not counted)

// The catalogue and the current instrument's settings. One instance, Spectro, owned by the main
// window. Keeps 0 <= NumeroSpectro < NbreSpectro <= 17 and 1 <= vitesse <= vitesseMax, 3..8.
class TSpectro {
public:
    double MiniAbs = 0;
    double MaxiAbs = 3.0;
    qint32 MiniLambda = 334;
    qint32 MaxiLambda = 900;
    qint32 LambdaFiltreIR = 380;
    qint32 LambdaFiltreUV = 660;
    qint32 IntervalGOTO = 7; // estimated seconds per nm of a parametrised spectrum
    qint32 Baud = 0;
    quint16 vitesse = 5;
    quint16 vitesseMax = VitesseMaxVexo;
    qint32 NbreSpectro = 1;
    qint32 NumeroSpectro = 0;
    bool RetirerZero = true;
    quint16 ComNumber = 0; // 1 means COM1
    TCfgSpectro Spectros[NbreSlots];

    // Absorbance of an instrument value, high byte valeur1 and low byte valeur2.
    double WordToAbs(quint16 valeur1, quint16 valeur2) const;
    // Writes the catalogue and the instrument settings into SettingsFile, whole or not at all;
    // other sections and keys stay as they were. False, with the system's reason, when the file
    // could not be written (a file that exists but cannot be read is left alone, and says so).
    bool sauveConfig(QString* raison = nullptr);
    // Defaults, then SettingsFile; on the first start the ".ini" beside the program is imported,
    // and SettingsFile is created.
    void chargeConfig();
    // The default catalogue and settings.
    void setDefaut();
};

extern TSpectro* Spectro;
// DataFolder + "vexo.ini", set by InitVexocfg() after InitTalutil().
extern QString SettingsFile;
void InitVexocfg();

// Closes the wavelength and blank-scan commands, high byte first.
constexpr quint16 GotoTrailer = 330;

// Whether COMn has a device that can be opened (or is held by another program).
bool PortExists(quint32 n);
// The device file of COMn through the port map.
QString PortDeviceName(quint32 n);
// The ports among COM1..COM`last` whose device file is there, found without opening any: what
// changes when an adapter is plugged in or pulled out.
QList<quint32> PortFilesPresent(quint32 last);

// Greek letters to the character codes of the analysis program's font; other characters copied.
QString GreekToSymbolFont(const QString& text);
