// The command lines of the program and of the virtual instrument: --version, and what an argument
// they do not know gets (a French line, the usage, exit status 2) before anything starts.
#include "platform/Release.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Each test runs an executable as a child process through Lance and compares the exit code and the
// two output streams gathered in a Reponse. Every call starts a new process, so no state passes
// from one case to the next. An executable that is absent is not skipped: its code stays -1, which
// no test accepts.
struct Reponse {
    int code = -1;
    QString sortie;
    QString erreurs;
};

Reponse Lance(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    Reponse r;
    // False on a failed start as well as after ten seconds. The default Reponse is then returned,
    // and the destructor of QProcess kills a child still running.
    if (!p.waitForFinished(10000))
        return r;
    r.code = p.exitCode();
    r.sortie = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.erreurs = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// VEXO_TOOLS_DIR must be a string literal, as it is joined to the rest of the path at compile
// time.
const QString Vexopc = QStringLiteral(VEXO_TOOLS_DIR "/../vexopc");
const QString Instrument = QStringLiteral(VEXO_TOOLS_DIR "/vexo-instrument");

TEST(LigneDeCommande, VersionGivesTheReleaseAndItsDate) {
    // Compared whole, final newline included, so any extra output fails.
    const QString version =
        QStringLiteral("%1 (%2)\n").arg(QLatin1String(ReleaseVersion), QLatin1String(ReleaseDate));
    EXPECT_EQ(Lance(Vexopc, {"--version"}).sortie, "vexopc " + version);
    EXPECT_EQ(Lance(Instrument, {"--version"}).sortie, "vexo-instrument " + version);
    EXPECT_EQ(Lance(Vexopc, {"--version"}).code, 0);
    EXPECT_EQ(Lance(Instrument, {"--version"}).code, 0);
    // Checks the shape alone: a month 13 would pass.
    EXPECT_TRUE(
        QString(QLatin1String(ReleaseDate)).contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d$")));
}

TEST(LigneDeCommande, AnArgumentNotKnownGetsAFrenchLineAndTheUsageWithStatus2) {
    struct Cas {
        QString programme;
        QStringList arguments;
        QString ligne;
    };
    // The "--trace" case shows that a known option placed first does not hide the unknown one
    // after it.
    const Cas cas[] = {
        {Vexopc, {"--versoin"}, "vexopc : option inconnue « --versoin »"},
        {Vexopc, {"-x"}, "vexopc : option inconnue « -x »"},
        {Vexopc, {"--trace", "--versoin"}, "vexopc : option inconnue « --versoin »"},
        {Vexopc, {"dossier"}, "vexopc : argument inattendu « dossier »"},
        {Vexopc,
         {"--acquisition-spectre"},
         "vexopc : il manque le dossier après --acquisition-spectre"},
        {Instrument, {"--sampel", "blanc"}, "vexo-instrument : option inconnue « --sampel »"},
        {Instrument, {"-q"}, "vexo-instrument : option inconnue « -q »"},
        {Instrument, {"--model"}, "vexo-instrument : il manque la valeur après --model"},
        {Instrument, {"en-trop"}, "vexo-instrument : argument inattendu « en-trop »"},
        {Instrument, {"--sample", "soupe"}, "vexo-instrument : échantillon inconnu : soupe"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Reponse r = Lance(c.programme, c.arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.sortie, "");
        const QStringList lignes = r.erreurs.split('\n');
        // Three lines are read below, so a shorter answer must stop here. A final newline adds one
        // empty item to the list, hence "at least".
        ASSERT_GE(lignes.size(), 3) << r.erreurs.toStdString();
        EXPECT_EQ(lignes[0], c.ligne);
        // The last part of the path: "/../vexopc" gives "vexopc", the name the usage lines must
        // show.
        const QString nom = c.programme.section('/', -1);
        EXPECT_TRUE(lignes[1].startsWith("Utilisation : " + nom + " [")) << lignes[1].toStdString();
        EXPECT_EQ(lignes[2], "Voir « " + nom + " --help ».");
    }
}

TEST(LigneDeCommande, TheInstrumentTakesItsFrenchValuesAndTheEnglishOnesOfBefore) {
    for (const QStringList& valeurs :
         {QStringList{"--sample", "blanc", "--zero", "programme", "--poll", "silence-puis-deux"},
          QStringList{"--sample", "cinétique", "--poll", "N-puis-O"},
          QStringList{"--sample", "serie", "--zero", "instrument"},
          QStringList{"--sample", "colorant", "--poll", "deux"},
          QStringList{"--sample", "kinetics", "--zero", "program", "--poll", "silent-then-two"}}) {
        // --version after the values: they are read, then the instrument stops at once.
        const Reponse r = Lance(Instrument, valeurs + QStringList{"--version"});
        // Status 0 is proof enough that the values were accepted, since an unknown one such as
        // "soupe" ends with 2. Their effect on the measurements is not tested here.
        EXPECT_EQ(r.code, 0) << valeurs.join(' ').toStdString() << r.erreurs.toStdString();
    }
}

} // namespace
