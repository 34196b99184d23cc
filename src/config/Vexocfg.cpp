#include "config/Vexocfg.h"

#include "config/VexocfgDefauts.h"
#include "platform/IniFile.h"
#include "platform/PortMap.h"
#include "util/Talutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

TSpectro* Spectro = nullptr;
QString SettingsFile;

namespace {

const QString SectionSpectro = QStringLiteral("Spectro");
const QString SectionPorts = QStringLiteral("Ports");
constexpr quint16 VitesseDefaut = 5;
// Replaces a stored speed of 0, which would break the rule vitesse >= 1. It equals the lowest
// possible vitesseMax, so it fits every model.
constexpr quint16 VitesseNulleDevient = 3;
constexpr qint32 BaudDefaut = 4800;
constexpr int NbreSpectroDefaut = 6;
// FloatToStr of the original program: 15 significant digits, the regional separator.
constexpr int PrecisionMaxiA = 15;

// The absorbance read back as signed 16 bits, with the instrument's one-count offset.
constexpr double AbsMaxi = 3.2767;
constexpr double AbsDecalage = 6.5535;
// Compared with the high byte alone: WordToAbs answers 0 for it, whatever the low byte.
constexpr quint16 OctetHorsGamme = 255;

QString SectionAide(int i) {
    return QStringLiteral("Aide") + QString::number(i);
}

QString CleLigne(int j) {
    return QStringLiteral("Ligne") + QString::number(j);
}

// The INI file named after the program and standing beside it, imported on the first start.
QString FichierIniProgramme() {
    // completeBaseName drops only the last suffix: a program called vexopc looks for vexopc.ini in
    // its own folder.
    const QFileInfo programme(QCoreApplication::applicationFilePath());
    return programme.path() + QLatin1Char('/') + programme.completeBaseName() +
           QStringLiteral(".ini");
}

// Reads entry i from section [Aide<i>], over what setDefaut left in the slot. A missing help line
// or top speed keeps the slot's value, while the other missing keys take the fixed fallbacks given
// here, not those of the default model.
void LitEntree(const IniFile& ini, int i, TCfgSpectro& entree) {
    const QString section = SectionAide(i);
    // A default entry without a section of its own stays as it is, so that raising the count
    // brings the next default model into the list.
    if (i < NbreDefauts && !ini.sectionExists(section))
        return;
    for (int j = 1; j <= NbreLignesAide; ++j)
        entree.Aide[j] = ini.readString(section, CleLigne(j), entree.Aide[j]);
    entree.Nom = ini.readString(section, QStringLiteral("Nom"), QStringLiteral("Vexo"));
    entree.BaudC = ini.readInteger(section, QStringLiteral("Baud"), BaudDefaut);
    entree.RetirerZeroC = ini.readBool(section, QStringLiteral("ZeroManuel"), true);
    entree.MiniLambdaC = ini.readInteger(section, QStringLiteral("MiniL"), MiniLambdaDefaut);
    entree.MaxiLambdaC = ini.readInteger(section, QStringLiteral("MaxiL"), MaxiLambdaDefaut);
    entree.VitesseMaxC =
        quint16(ini.readInteger(section, QStringLiteral("VitesseMaxi"), entree.VitesseMaxC));
}

void EcritEntree(IniFile& ini, int i, const TCfgSpectro& entree) {
    const QString section = SectionAide(i);
    for (int j = 1; j <= NbreLignesAide; ++j)
        ini.writeString(section, CleLigne(j), entree.Aide[j]);
    ini.writeString(section, QStringLiteral("Nom"), entree.Nom);
    ini.writeInteger(section, QStringLiteral("Baud"), entree.BaudC);
    ini.writeBool(section, QStringLiteral("ZeroManuel"), entree.RetirerZeroC);
    ini.writeInteger(section, QStringLiteral("MaxiL"), entree.MaxiLambdaC);
    ini.writeInteger(section, QStringLiteral("MiniL"), entree.MiniLambdaC);
    ini.writeInteger(section, QStringLiteral("VitesseMaxi"), entree.VitesseMaxC);
}

// The [Ports] section, when present, is the whole port map.
void LitPorts(const IniFile& ini) {
    if (!ini.sectionExists(SectionPorts)) {
        ResetPortMap();
        return;
    }
    // Nine digits at most, so the number always fits in 32 bits: 999999999 is below 4294967295.
    // Case is ignored, so com3 and COM3 name the same port.
    static const QRegularExpression cle(QStringLiteral("^COM([0-9]{1,9})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    QMap<quint32, QString> map;
    // Keys of another form and empty devices are skipped. COM3 and COM03 both give 3, and the one
    // read later replaces the other.
    for (const QString& key : ini.keys(SectionPorts)) {
        const QRegularExpressionMatch match = cle.match(key);
        const QString device = ini.readString(SectionPorts, key, QString());
        if (match.hasMatch() && !device.isEmpty())
            map.insert(match.captured(1).toUInt(), device);
    }
    SetPortMap(map);
}

// Reads the instrument settings and the catalogue from a settings file held in memory.
void LitConfig(const IniFile& ini, TSpectro& s) {
    s.vitesse = quint16(ini.readInteger(SectionSpectro, QStringLiteral("Vitesse"), VitesseDefaut));
    s.vitesseMax =
        quint16(ini.readInteger(SectionSpectro, QStringLiteral("VitesseMax"), VitesseMaxVexo));
    // The limit is brought into 3..8 before the speed is checked against it. With Vitesse=12 and
    // VitesseMax=20, the limit becomes 8 and the speed follows to 8.
    s.vitesseMax = std::clamp(s.vitesseMax, VitesseMaxAutres, VitesseMaxVexo);
    if (s.vitesse > s.vitesseMax)
        s.vitesse = s.vitesseMax;
    if (s.vitesse == 0)
        s.vitesse = VitesseNulleDevient;
    // A hand-edited count or index never reaches outside the catalogue's slots.
    s.NbreSpectro =
        std::clamp(ini.readInteger(SectionSpectro, QStringLiteral("NbreSpectro"), 1), 1, NbreSlots);
    // The count must be settled first, as it bounds the index: NbreSpectro=40 becomes 17, and
    // NumeroSpectro=20 then becomes 16.
    s.NumeroSpectro = std::clamp(
        ini.readInteger(SectionSpectro, QStringLiteral("NumeroSpectro"), 0), 0, s.NbreSpectro - 1);
    s.ComNumber = quint16(ini.readInteger(SectionSpectro, QStringLiteral("Com"), 1));
    for (int i = 0; i < s.NbreSpectro; ++i)
        LitEntree(ini, i, s.Spectros[i]);
    // The current settings come from the chosen entry, not from keys of their own, so this must
    // follow the reading of the entries.
    const TCfgSpectro& courant = s.Spectros[s.NumeroSpectro];
    s.Baud = courant.BaudC;
    s.RetirerZero = courant.RetirerZeroC;
    s.MiniLambda = courant.MiniLambdaC;
    s.MaxiLambda = courant.MaxiLambdaC;
}

} // namespace

void InitVexocfg() {
    SettingsFile = DataFolder + QStringLiteral("vexo.ini");
}

double TSpectro::WordToAbs(quint16 valeur1, quint16 valeur2) const {
    if (valeur1 == OctetHorsGamme)
        return 0;
    // The two bytes form one count: 39 and 16 give 39 * 256 + 16 = 10000, so 1.0. Above 3.2767 the
    // value stands for a negative one: 254 and 0 give 6.5024, then 6.5024 - 6.5535 = -0.0511.
    double a = (valeur1 * 256.0 + valeur2) / AbsParCompte;
    if (a > AbsMaxi)
        a -= AbsDecalage;
    return a;
}

void TSpectro::setDefaut() {
    // Fills slots 0 to 6 and leaves the later ones untouched. The count is set to six, so the
    // seventh entry waits in its slot outside the list.
    for (int i = 0; i < NbreDefauts; ++i)
        Spectros[i] = DefautSpectro(i);
    vitesse = VitesseDefaut;
    vitesseMax = VitesseMaxVexo;
    NbreSpectro = NbreSpectroDefaut;
    NumeroSpectro = 0;
    ComNumber = 1;
    Baud = Spectros[0].BaudC;
    RetirerZero = Spectros[0].RetirerZeroC;
    MiniLambda = Spectros[0].MiniLambdaC;
}

void TSpectro::chargeConfig() {
    // The defaults go in first because LitConfig keeps some of them where the file has no key or
    // no section.
    setDefaut();
    ResetPortMap();
    IniFile::removeStaleTemporaries(SettingsFile);
    IniFile ini;
    if (QFileInfo::exists(SettingsFile)) {
        // A settings file that exists but does not load leaves the defaults in place. The return
        // below then skips both the import and the save, so the file is not overwritten.
        if (ini.load(SettingsFile)) {
            LitConfig(ini, *this);
            LitPorts(ini);
        }
        return;
    }
    // Reached when there is no settings file yet. The import covers the instrument and the
    // catalogue, not the ports, which stay at the default map. sauveConfig then creates the file,
    // with or without an import.
    const QString importe = FichierIniProgramme();
    if (QFileInfo::exists(importe) && ini.load(importe))
        LitConfig(ini, *this);
    sauveConfig();
}

bool TSpectro::sauveConfig(QString* raison) {
    IniFile ini;
    // A file that exists but cannot be read is not replaced by one without its other sections.
    if (!ini.load(SettingsFile) && QFileInfo::exists(SettingsFile)) {
        if (raison)
            *raison = QStringLiteral("fichier illisible");
        return false;
    }
    ini.writeString(SectionSpectro, QStringLiteral("MaxiA"),
                    FormatGeneral(MaxiAbs, PrecisionMaxiA, 0));
    ini.writeInteger(SectionSpectro, QStringLiteral("FiltreUV"), LambdaFiltreUV);
    ini.writeInteger(SectionSpectro, QStringLiteral("FiltreIR"), LambdaFiltreIR);
    ini.writeInteger(SectionSpectro, QStringLiteral("NbreSpectro"), NbreSpectro);
    ini.writeInteger(SectionSpectro, QStringLiteral("NumeroSpectro"), NumeroSpectro);
    ini.writeInteger(SectionSpectro, QStringLiteral("Com"), ComNumber);
    ini.writeInteger(SectionSpectro, QStringLiteral("Vitesse"), vitesse);
    ini.writeInteger(SectionSpectro, QStringLiteral("VitesseMax"), vitesseMax);
    for (int i = 0; i < NbreSpectro; ++i)
        EcritEntree(ini, i, Spectros[i]);
    return ini.save(SettingsFile, raison);
}

QString PortDeviceName(quint32 n) {
    return PortDevicePath(n);
}

bool PortExists(quint32 n) {
    // Ports are numbered from 1, so 0 means none. A port whose device name is empty also counts as
    // absent.
    if (n == 0)
        return false;
    const QByteArray device = QFile::encodeName(PortDeviceName(n));
    if (device.isEmpty())
        return false;
    // Opened without becoming its controlling terminal and without waiting for a carrier.
    const int fd = ::open(device.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // No permission or a device in use still proves that the port is there. Other errors, such as
    // a missing file, mean it is not.
    return errno == EACCES || errno == EBUSY;
}

QList<quint32> PortFilesPresent(quint32 last) {
    QList<quint32> present;
    for (quint32 n = 1; n <= last; ++n) {
        const QString device = PortDeviceName(n);
        if (!device.isEmpty() && QFileInfo::exists(device))
            present << n;
    }
    return present;
}

// Replaces characters one for one, so the length of the text does not change: the letter U+03BB
// becomes code 136. The table is built once, at the first call.
QString GreekToSymbolFont(const QString& text) {
    static const QMap<QChar, QChar> codes = {
        {QChar(0x03B1), QChar(128)}, {QChar(0x03B2), QChar(129)}, {QChar(0x03B3), QChar(134)},
        {QChar(0x03B4), QChar(131)}, {QChar(0x03B5), QChar(132)}, {QChar(0x03B6), QChar(149)},
        {QChar(0x03B7), QChar(135)}, {QChar(0x03B8), QChar(140)}, {QChar(0x03BA), QChar(107)},
        {QChar(0x03BB), QChar(136)}, {QChar(0x03BC), QChar(181)}, {QChar(0x03BD), QChar(138)},
        {QChar(0x03BE), QChar(147)}, {QChar(0x03C0), QChar(139)}, {QChar(0x03C1), QChar(141)},
        {QChar(0x03C3), QChar(142)}, {QChar(0x03C4), QChar(143)}, {QChar(0x03C6), QChar(133)},
        {QChar(0x03C7), QChar(130)}, {QChar(0x03C8), QChar(148)}, {QChar(0x03C9), QChar(144)},
        {QChar(0x0393), QChar(152)}, {QChar(0x0394), QChar(150)}, {QChar(0x0398), QChar(155)},
        {QChar(0x039B), QChar(153)}, {QChar(0x039E), QChar(158)}, {QChar(0x03A0), QChar(154)},
        {QChar(0x03A3), QChar(156)}, {QChar(0x03A6), QChar(151)}, {QChar(0x03A8), QChar(159)},
        {QChar(0x03A9), QChar(157)},
    };
    QString result = text;
    // The character itself is the fallback value, so one that is not in the table, Greek or not,
    // passes unchanged.
    for (QChar& c : result)
        c = codes.value(c, c);
    return result;
}
