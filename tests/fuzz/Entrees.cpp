#include "Entrees.h"

#include "config/Vexocfg.h"
#include "export/Macro.h"
#include "link/VexomainCommandes.h"
#include "modes/auto/VexoautoDecodeur.h"
#include "platform/Dde.h"
#include "platform/IniFile.h"
#include "platform/TriggerMatcher.h"
#include "util/Talutil.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QByteArray Octets(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

[[noreturn]] void Casse(const char* propriete) {
    std::fprintf(stderr, "fuzz: broken property: %s\n", propriete);
    std::abort();
}

void Exige(bool vrai, const char* propriete) {
    if (!vrai)
        Casse(propriete);
}

// A folder of the process's own for the files the targets write.
const QTemporaryDir& Dossier() {
    static const QTemporaryDir dossier;
    return dossier;
}

// Every key of every section, as "section/key=value" lines.
QStringList Contenu(const IniFile& ini) {
    QStringList lignes;
    for (const QString& section : ini.sections())
        for (const QString& cle : ini.keys(section))
            lignes << section + '/' + cle + '=' + ini.readString(section, cle, QString());
    return lignes;
}

// The settings reader: a file of any bytes reads, answers every kind of key, and a save of it
// reads back with the same sections, keys and letters.
int Ini(const uint8_t* data, size_t size) {
    IniFile ini;
    ini.read(Octets(data, size));
    for (const QString& section : ini.sections())
        for (const QString& cle : ini.keys(section)) {
            ini.readInteger(section, cle, 0);
            ini.readBool(section, cle, false);
        }
    const QString chemin = Dossier().filePath(QStringLiteral("ini.ini"));
    Exige(ini.save(chemin), "a settings file can be saved");
    IniFile relu;
    Exige(relu.load(chemin), "a saved settings file can be read");
    Exige(Contenu(relu) == Contenu(ini), "a saved settings file reads back unchanged");
    return 0;
}

// The settings loader: whatever the file holds, the catalogue stays within its slots and the
// speeds within their bounds.
int Reglages(const uint8_t* data, size_t size) {
    static const bool pret = [] {
        InitTalutil();
        InitVexocfg();
        return true;
    }();
    (void)pret;
    QFile fichier(SettingsFile);
    Exige(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate), "the settings file opens");
    fichier.write(reinterpret_cast<const char*>(data), qint64(size));
    fichier.close();
    TSpectro s;
    s.chargeConfig();
    Exige(s.NbreSpectro >= 1 && s.NbreSpectro <= NbreSlots, "1 <= NbreSpectro <= 17");
    Exige(s.NumeroSpectro >= 0 && s.NumeroSpectro < s.NbreSpectro, "0 <= NumeroSpectro < count");
    Exige(s.vitesseMax >= 3 && s.vitesseMax <= 8, "3 <= vitesseMax <= 8");
    Exige(s.vitesse >= 1 && s.vitesse <= s.vitesseMax, "1 <= vitesse <= vitesseMax");
    const TCfgSpectro& courant = s.Spectros[s.NumeroSpectro];
    Exige(s.Baud == courant.BaudC && s.RetirerZero == courant.RetirerZeroC,
          "the settings of the instrument are those of its entry");
    return 0;
}

// The number parser: any text is a finite number or an EConvertError, and a number it gave is
// read back from the program's own writing of it (up to 1e300).
int Nombre(const uint8_t* data, size_t size) {
    const QString texte = QString::fromUtf8(Octets(data, size));
    double valeur = 0;
    try {
        valeur = TextToReal(texte);
    } catch (const EConvertError&) {
        return 0;
    }
    Exige(std::isfinite(valeur), "a number read is finite");
    // Written with 15 digits, a number within a hair of the largest double rounds past it.
    if (std::abs(valeur) > 1e300)
        return 0;
    try {
        TextToReal(RealToText(valeur));
        TextToReal(FormatGeneral(valeur, 15, 0));
    } catch (const EConvertError&) {
        Casse("the program reads back the numbers it writes");
    }
    return 0;
}

// The trigger matcher against the plainest reading of its rule: after each byte, every trigger
// whose string ends the stream fires, in handle order. The first bytes give up to four triggers
// (length byte, bit 7 for case folding, then the string); the rest is the stream, fed in chunks.
int Declencheurs(const uint8_t* data, size_t size) {
    const QByteArray octets = Octets(data, size);
    qsizetype i = 0;
    TriggerMatcher matcher;
    QList<std::pair<QByteArray, bool>> textes;
    const int nombre = octets.isEmpty() ? 0 : quint8(octets[i++]) % 4 + 1;
    for (int t = 0; t < nombre && i < octets.size(); ++t) {
        const quint8 tete = quint8(octets[i++]);
        const QByteArray texte = octets.mid(i, tete % 5 + 1);
        i += texte.size();
        const bool casse = tete & 0x80;
        const quint16 handle = matcher.Add(texte, casse);
        if (texte.isEmpty()) {
            Exige(handle == 0, "an empty string gets no trigger");
            continue;
        }
        Exige(handle == quint16(textes.size() + 1), "handles count from 1");
        textes.append({texte, casse});
    }
    const QByteArray flux = octets.mid(i);
    QList<quint16> attendus;
    for (qsizetype n = 1; n <= flux.size(); ++n)
        for (qsizetype h = 0; h < textes.size(); ++h)
            if (StreamEndsWith(flux.left(n), textes[h].first, textes[h].second))
                attendus.append(quint16(h + 1));
    QList<quint16> recus;
    for (qsizetype debut = 0, k = 0; debut < flux.size(); ++k) {
        const qsizetype taille = k % 5 + 1;
        recus += matcher.Feed(flux.mid(debut, taille));
        debut += taille;
    }
    Exige(recus == attendus, "the matcher fires as the stream completes each string");
    return 0;
}

// The macro parser: lines, function and parameter are parts of the text, a bounded split agrees
// with the full one, and an error box's extract stays short.
int Macro(const uint8_t* data, size_t size) {
    const QString texte = QString::fromUtf8(Octets(data, size));
    const QStringList lignes = DdeMacroLines(texte);
    const QStringList deux = DdeMacroLines(texte, 2);
    Exige(deux.size() == std::min<qsizetype>(lignes.size(), 2), "a bounded split counts alike");
    Exige(deux.isEmpty() || deux.first() == lignes.first(), "a bounded split keeps the first line");
    for (const QString& ligne : lignes) {
        const TMacro macro = AnalyseMacro(ligne);
        Exige(ligne.startsWith(macro.Fonction), "the function starts the line");
        Exige(macro.Parametre.isEmpty() || ligne.contains(macro.Parametre),
              "the parameter is part of the line");
        Exige(ExtraitMacro(ligne).size() <= 201, "an extract holds at most 200 characters and …");
    }
    return 0;
}

// The instrument's value replies: 3 bytes give 0..6.5535, anything else not-a-number; readings
// and blanks stay within their range; a two-byte word is within ±3.2767.
int Reponses(const uint8_t* data, size_t size) {
    const QByteArray reponse = Octets(data, size);
    const double valeur = ValeurReponse(reponse);
    if (reponse.size() == 3)
        Exige(valeur >= 0 && valeur <= 6.5535, "a value reply is 0..6.5535");
    else
        Exige(std::isnan(valeur), "a reply of another length is no value");
    const double zero = size > 1 ? data[1] / 100.0 : 0;
    const double lue = AbsorbanceLue(valeur, zero, size > 0 && (data[0] & 1));
    Exige(std::isnan(lue) == std::isnan(valeur), "a reading fails exactly when its reply does");
    Exige(std::isnan(lue) || lue <= 6, "a reading is at most 6");
    Exige(ZeroLu(valeur) >= 0 && ZeroLu(valeur) <= 6, "a blank is 0..6");
    if (size >= 2) {
        const TSpectro s;
        const double a = s.WordToAbs(data[0], data[1]);
        Exige(std::abs(a) <= 3.2767 + 1e-12, "a word is within ±3.2767");
    }
    return 0;
}

// The automatic spectrum's scan block, fed byte by byte: nothing written outside the 1025
// slots, no byte taken after the end, never more points stored than received.
int Spectre(const uint8_t* data, size_t size) {
    const TSpectro s;
    TDecodeurSpectre decodeur([&s](quint16 a, quint16 b) { return s.WordToAbs(a, b); });
    Vecteur x{}, y{};
    decodeur.Commence(x, y);
    bool fini = false;
    for (size_t i = 0; i < size; ++i) {
        const TDecodeurSpectre::TEvenement e = decodeur.Octet(data[i]);
        Exige(!fini || e == TDecodeurSpectre::deIgnore, "no byte is taken after the end");
        fini = fini || e == TDecodeurSpectre::deFin;
    }
    Exige(decodeur.PointsRanges() <= decodeur.NbreCourant, "no more points stored than received");
    Exige(decodeur.PointsRanges() <= TailleVecteur, "at most 1025 points stored");
    return 0;
}

} // namespace

const CibleFuzz CiblesFuzz[] = {
    {"ini", &Ini},         {"reglages", &Reglages},
    {"nombre", &Nombre},   {"declencheurs", &Declencheurs},
    {"macro", &Macro},     {"reponses", &Reponses},
    {"spectre", &Spectre},
};
const size_t NombreCiblesFuzz = sizeof CiblesFuzz / sizeof CiblesFuzz[0];

const CibleFuzz* TrouveCibleFuzz(const char* nom) {
    for (const CibleFuzz& cible : CiblesFuzz)
        if (std::strcmp(cible.nom, nom) == 0)
            return &cible;
    return nullptr;
}
