// Readings offered back at start after the program was killed: the program killed in the middle of
// an acquisition in each of its four windows, the readings restored on "Oui" as they were stored
// and saved; "Non" and an unreadable journal set it aside and say where; a journal without
// readings goes unasked.
#include "Vexopc.h"
#include "config/Vexocfg.h"
#include "export/Journal.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "modes/auto/VexoautoJournal.h"
#include "modes/beer/Vexobeer.h"
#include "modes/beer/VexobeerJournal.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/cinetique/VexocinetJournal.h"
#include "modes/commun/SpectresJournal.h"
#include "modes/manuel/Vexomanu.h"
#include "modes/manuel/VexomanuJournal.h"
#include "platform/IniFile.h"
#include "platform/PortMap.h"
#include "plot/Graphker.h"
#include "support/Attente.h"
#include "support/Fenetres.h"
#include "support/Journaux.h"
#include "support/Maison.h"
#include "support/Temoin.h"
#include "util/Talutil.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr int PointsAvantArret = 8;
const QString Programme = VEXO_TOOLS_DIR "/../vexopc";

void Ecrit(const QString& chemin, const QByteArray& octets) {
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// The run a journal's bytes hold; empty when they hold none.
TRunJournal RunLu(const QByteArray& octets) {
    TRunJournal run;
    const TLectureJournal lu = LitJournal(octets);
    if (!lu.Lisible || !LitRunJournal(lu.Contenu, run))
        return {};
    return run;
}

// A kinetics journal of three points and a marker, as a run started at 13:45:02 leaves it.
TContenuJournal TroisPoints() {
    TContenuJournal contenu;
    contenu.Entete.Fenetre = NomJournalCinetique;
    contenu.Entete.Debut = QDateTime(QDate(2026, 12, 21), QTime(13, 45, 2));
    contenu.Entete.Donnees = DonneesJournalCinetique(TPlanCinetique(2, 64, 128), 500, {});
    contenu.Enregistrements = {EnregistrementPoint(0, 0, 1.25), EnregistrementPoint(1, 2, 1.0),
                               EnregistrementRepere({3, "ajout"}), EnregistrementPoint(2, 4, 0.75)};
    return contenu;
}

// The same journal as a later version of the program would write it: the version follows the
// header's 15-byte tag.
QByteArray AutreVersion(const QByteArray& octets) {
    const quint32 n = qFromLittleEndian<quint32>(octets.constData());
    QByteArray entete = octets.mid(8, n);
    entete[15] = 2;
    entete[16] = 0;
    return EnregistrementJournal(entete) + octets.mid(8 + n);
}

// A journal's bytes decoded by a window's decoder lit(contenu, donnees); empty data when they
// cannot be.
template <typename T, typename Lecteur> T Decode(const QByteArray& octets, Lecteur lit) {
    T donnees;
    const TLectureJournal lu = LitJournal(octets);
    return lu.Lisible && lit(lu.Contenu, donnees) ? donnees : T();
}

// A KW3 file's lines, less the program that wrote it and its comment, which holds the moment of
// the save: what two saves of the same readings share.
QStringList LignesSansProvenance(const QByteArray& octets) {
    QStringList lignes = QString::fromLatin1(octets).split("\r\n");
    for (const QString& section :
         {QStringLiteral("£1 ACQUISITION"), QStringLiteral("£1 PAGE COMMENT")})
        if (const qsizetype i = lignes.indexOf(section); i >= 0 && i + 1 < lignes.size())
            lignes[i + 1].clear();
    return lignes;
}

// A copy of the program (a hard link where the file system allows) in a folder of its own, with
// beside it the virtual instrument its scripted acquisitions start: the real one, given after the
// script's own options `options`, none of which the scripts give.
class ProgrammeAvecInstrument {
public:
    explicit ProgrammeAvecInstrument(const QStringList& options) {
        const bool lie = ::link(QFile::encodeName(Programme).constData(),
                                QFile::encodeName(Chemin()).constData()) == 0;
        EXPECT_TRUE(lie || QFile::copy(Programme, Chemin()));
        QFile instrument(dossier_.filePath("vexo-instrument"));
        EXPECT_TRUE(instrument.open(QIODevice::WriteOnly));
        instrument.write("#!/bin/sh\nexec '" VEXO_TOOLS_DIR "/vexo-instrument' \"$@\" " +
                         options.join(' ').toUtf8() + "\n");
        instrument.setPermissions(instrument.permissions() | QFileDevice::ExeOwner);
    }
    QString Chemin() const { return dossier_.filePath("vexopc"); }

private:
    QTemporaryDir dossier_;
};

// The virtual instrument stops answering after the first `n` measurements: the program waits for
// the next one, retrying, for seconds.
QStringList MuetApres(int n) {
    return {"--fault", "silence", "--fault-on", "measure", "--fault-after", QString::number(n)};
}

// The virtual instrument hangs up at the measurement after the first `n`: the program ends the
// acquisition at once with what it measured.
QStringList RaccrocheApres(int n) {
    return {"--fault", "hangup", "--fault-on", "measure", "--fault-after", QString::number(n)};
}

// The environment of the program run by a test: a home of its own, the state folder `etat`.
QProcessEnvironment Environnement(const QTemporaryDir& maison, const QString& etat) {
    QProcessEnvironment env = EnvironnementMaison(maison);
    env.insert("XDG_STATE_HOME", etat);
    return env;
}

// The file `nom` that the scripted acquisition `option` of `programme` saves when it runs to its
// end, in a home and state folder of its own; empty when the script fails.
QByteArray SauveSansArret(const QString& programme, const QString& option, const QString& nom) {
    QTemporaryDir maison;
    QProcess p;
    p.setProcessEnvironment(Environnement(maison, maison.filePath(".local/state")));
    p.start(programme, {option, maison.filePath("acquisition")});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return Octets(maison.filePath("acquisition/" + nom));
}

// The processes `pid` started: the killed program's virtual instrument is ended with it.
QList<qint64> Enfants(qint64 pid) {
    QList<qint64> enfants;
    const QString taches = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tache : QDir(taches).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QByteArray& n : Octets(taches + "/" + tache + "/children").split(' '))
            if (!n.trimmed().isEmpty())
                enfants << n.trimmed().toLongLong();
    return enfants;
}

class Restauration : public FenetresDuProgramme {
protected:
    void SetUp() override {
        avant_ = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", etat.path().toLocal8Bit());
        FenetresDuProgramme::SetUp();
        CinetiqueForm->DonneInteractions(temoin.Objet);
        SpectreForm->DonneInteractions(temoin.Objet);
        SpectreManuel->DonneInteractions(temoin.Objet);
        BeerForm->DonneInteractions(temoin.Objet);
        FormMain->DonneInteractions(temoin.Objet);
        FormMain->show();
    }
    void TearDown() override {
        FenetresDuProgramme::TearDown();
        qputenv("XDG_STATE_HOME", avant_);
    }

    QString Journal() const { return etat.path() + "/vexopc/cinetique.journal"; }

    // The one file set aside beside the journal, with a dated name.
    QString MisDeCote() const {
        const QStringList noms = QDir(etat.path() + "/vexopc").entryList({"cinetique-*.journal"});
        EXPECT_EQ(noms.size(), 1) << noms.join(' ').toStdString();
        EXPECT_TRUE(QRegularExpression("^cinetique-\\d{8}-\\d{6}\\.journal$")
                        .match(noms.value(0))
                        .hasMatch());
        return etat.path() + "/vexopc/" + noms.value(0);
    }

    // Runs the scripted acquisition `option` of `programme` in a home of its own, on the test's
    // state folder, until the journal `nom` holds what `assez` waits for; then stops it, takes the
    // journal's bytes and kills it (SIGKILL), with the virtual instrument it started. The bytes
    // it had stored.
    QByteArray TueEnCours(const QString& option, const QString& nom,
                          const std::function<bool(const QByteArray&)>& assez,
                          const QString& programme = Programme) {
        const QString journal = etat.path() + "/vexopc/" + nom + ".journal";
        QTemporaryDir maison;
        QProcess p;
        p.setProcessEnvironment(Environnement(maison, etat.path()));
        p.start(programme, {option, maison.filePath("acquisition")});
        EXPECT_TRUE(p.waitForStarted());
        const bool enCours = WaitFor([&] { return assez(Octets(journal)); }, 30000);
        // A program already ended has no process left to stop: 0 would stop the test's group.
        const pid_t pid = pid_t(p.processId());
        if (pid <= 0) {
            ADD_FAILURE() << "ended before it was stopped: "
                          << p.readAllStandardError().toStdString();
            return {};
        }
        // Stopped first, so that what it had stored is known before it is killed.
        ::kill(pid, SIGSTOP);
        const QList<qint64> enfants = Enfants(pid);
        const QByteArray stocke = Octets(journal);
        ::kill(pid, SIGKILL);
        EXPECT_TRUE(p.waitForFinished());
        for (qint64 enfant : enfants)
            ::kill(pid_t(enfant), SIGTERM);
        EXPECT_TRUE(enCours) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(Octets(journal), stocke);
        return stocke;
    }

    // The start offers the one journal left, asking `question` (its beginning), answered Oui:
    // `fenetre` opens in `mode`.
    void RestaureSurOui(const QString& question, QWidget* fenetre, Tmode mode) {
        temoin.Accepte = true;
        RestaureJournaux(*temoin.Objet);
        ASSERT_EQ(temoin.Questions.size(), 1);
        EXPECT_TRUE(temoin.Questions[0].startsWith(question)) << temoin.Questions[0].toStdString();
        EXPECT_TRUE(fenetre->isVisible());
        EXPECT_EQ(FormMain->AcquisitionEnCours, mode);
    }

    // Closes the restored window `fenetre`, which asks "Sauvegarde", answered Oui, its destination
    // `fichier` chosen: the lines it saved, as LignesSansProvenance gives them.
    QStringList FermeEtSauve(QWidget* fenetre, QAction* fichier) {
        fichier->setChecked(true);
        temoin.Fichier = dossier.filePath("restaure.kw3");
        fenetre->close();
        EXPECT_EQ(temoin.Questions.value(1), "Sauvegarde");
        return LignesSansProvenance(Octets(temoin.Fichier));
    }

    QTemporaryDir etat;
    QTemporaryDir dossier;
    Temoin temoin;

private:
    QByteArray avant_;
};

TEST_F(Restauration, AKineticsRunKilledMidwayComesBackOnOuiAsItWasStored) {
    if (!QFile::exists(Programme))
        GTEST_SKIP() << "vexopc is not built";
    const QByteArray stocke =
        TueEnCours("--acquisition-cinetique", NomJournalCinetique, [](const QByteArray& octets) {
            return RunLu(octets).Temps.size() >= PointsAvantArret;
        });
    ASSERT_FALSE(HasFatalFailure());
    const TRunJournal run = RunLu(stocke);
    const int n = int(run.Temps.size());
    ASSERT_GE(n, PointsAvantArret);

    ASSERT_NO_FATAL_FAILURE(
        RestaureSurOui(QStringLiteral("La fenêtre « Cinétique » contient %1 mesures du ").arg(n),
                       CinetiqueForm, mCinetique));
    EXPECT_EQ(CinetiqueForm->EtatAcq, eaTerminee);
    const Tgraphe& g = *CinetiqueForm->Graphe;
    ASSERT_EQ(g.nbrePoints, n);
    QStringList rangees;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(g.valeurX[i], run.Temps[i]);
        EXPECT_EQ(g.valeurY[1][i], run.Absorbances[i]);
        rangees << RealToText(run.Temps[i]) + " " + RealToText(run.Absorbances[i]);
    }
    // The scripted run: one point every 2 s of its plan from 0, one marker after the fifth.
    EXPECT_EQ(run.Temps.first(), 0);
    EXPECT_GT(run.Temps.last(), run.Temps.first());
    ASSERT_EQ(g.ListeRepere.size(), 1);
    EXPECT_EQ(g.ListeRepere[0].Text, "repère");
    EXPECT_EQ(g.ListeRepere[0].Valeur, run.Reperes[0].Valeur);

    // Unsaved: closing asks, and Oui saves it.
    CinetiqueForm->FileM->setChecked(true);
    temoin.Fichier = dossier.filePath("restaure.kw3");
    CinetiqueForm->close();
    EXPECT_EQ(temoin.Questions.value(1), "Sauvegarde");
    const QStringList lignes = QString::fromLatin1(Octets(temoin.Fichier)).split("\r\n");
    const qsizetype debut = lignes.indexOf(QStringLiteral("&%1 VALEUR VAR").arg(n));
    ASSERT_GE(debut, 0);
    EXPECT_EQ(lignes.mid(debut + 1, n), rangees);
    EXPECT_EQ(lignes.mid(debut + 1 + n, 2),
              QStringList({"&1 REPERE", RealToText(run.Reperes[0].Valeur) + "\trepère"}));
    EXPECT_FALSE(QFile::exists(Journal())) << "saved: nothing left to offer";
}

TEST_F(Restauration, AnAutomaticSpectrumSessionKilledBeforeItsSecondSpectrumComesBackOnOui) {
    if (!QFile::exists(Programme))
        GTEST_SKIP() << "vexopc is not built";
    const auto spectres = [](const QByteArray& octets) {
        TSpectresJournal lu;
        const TLectureJournal journal = LitJournal(octets);
        return journal.Lisible && LitSpectresJournal(journal.Contenu, NomJournalSpectreAuto, lu)
                   ? lu
                   : TSpectresJournal();
    };
    const QByteArray stocke =
        TueEnCours("--acquisition-spectre", NomJournalSpectreAuto,
                   [&](const QByteArray& o) { return spectres(o).Mesures >= 1; });
    ASSERT_FALSE(HasFatalFailure());
    const TSpectresJournal lu = spectres(stocke);
    ASSERT_EQ(lu.Courbes.size(), 1) << "killed during the second scan";

    ASSERT_NO_FATAL_FAILURE(RestaureSurOui("La fenêtre « Spectre rapide » contient 1 mesure du ",
                                           SpectreForm, mSpectreAuto));
    const Tgraphe& g = *SpectreForm->Graphe;
    ASSERT_EQ(g.NbreCourbe, 1);
    QStringList rangees;
    const TCourbeJournal& courbe = lu.Courbes[0];
    for (int k = 0; k < courbe.Y.size(); ++k) {
        EXPECT_EQ(g.valeurY[1][courbe.Premier + k], courbe.Y[k]);
        rangees << QString::number(courbe.Premier + k) + " " + RealToText(courbe.Y[k]);
    }

    // Unsaved: closing asks, and Oui saves it to a file whatever the destination.
    temoin.Fichier = dossier.filePath("restaure.kw3");
    SpectreForm->close();
    EXPECT_EQ(temoin.Questions.value(1), "Sauvegarde");
    const QStringList lignes = QString::fromLatin1(Octets(temoin.Fichier)).split("\r\n");
    const qsizetype debut = lignes.indexOf("&281 VALEUR VAR");
    ASSERT_GE(debut, 0);
    EXPECT_EQ(lignes.mid(debut + 1, 281), rangees);
    EXPECT_FALSE(QFile::exists(etat.path() + "/vexopc/spectre-auto.journal"));
}

TEST_F(Restauration, AParametrisedScanKilledDuringItsSampleScanComesBackOnOuiAsItWasStored) {
    if (!QFile::exists(Programme))
        GTEST_SKIP() << "vexopc is not built";
    // The script's blank takes nine points, 480 to 560 nm by 10; the instrument then answers the
    // sample's first three and falls silent on the fourth, when the program is killed.
    constexpr int PointsBlanc = 9;
    constexpr int Mesures = 12;
    const auto balayages = [](const QByteArray& octets) {
        return Decode<TBalayagesJournal>(octets, LitBalayagesJournal);
    };
    const ProgrammeAvecInstrument muet(MuetApres(Mesures));
    const QByteArray stocke = TueEnCours(
        "--acquisition-manuel", NomJournalSpectreManuel,
        [&](const QByteArray& o) { return balayages(o).Mesures >= Mesures; }, muet.Chemin());
    ASSERT_FALSE(HasFatalFailure());
    const TBalayagesJournal lu = balayages(stocke);
    ASSERT_EQ(lu.Mesures, Mesures);
    ASSERT_EQ(lu.Blanc.size(), PointsBlanc);
    ASSERT_EQ(lu.Courbes.size(), 1);
    ASSERT_EQ(lu.Courbes[0].size(), Mesures - PointsBlanc);
    for (int k = 0; k < PointsBlanc; ++k)
        EXPECT_EQ(lu.Blanc[k].first, 480 + 10 * k);
    for (int k = 0; k < Mesures - PointsBlanc; ++k)
        EXPECT_EQ(lu.Courbes[0][k].first, 480 + 10 * k);

    ASSERT_NO_FATAL_FAILURE(
        RestaureSurOui("La fenêtre « Spectre paramétrable » contient 12 mesures du ", SpectreManuel,
                       mSpectreMinMax));
    EXPECT_EQ(SpectreManuel->DebutSE->value(), 480);
    EXPECT_EQ(SpectreManuel->FinSE->value(), 560);
    EXPECT_EQ(SpectreManuel->pasSE->value(), 10);
    EXPECT_TRUE(SpectreManuel->BlancFait);
    const Tgraphe& g = *SpectreManuel->graphe;
    ASSERT_EQ(g.NbreCourbe, 1);
    for (const auto& [lambda, a] : lu.Blanc)
        EXPECT_EQ(g.AbsRef[lambda], a) << lambda;
    QStringList rangees;
    for (const auto& [lambda, a] : lu.Courbes[0]) {
        EXPECT_EQ(g.valeurY[1][lambda], a) << lambda;
        rangees << QString::number(lambda) + " " + RealToText(a);
    }

    // Unsaved: closing asks, and Oui saves what a run the line cut off at the same point saves,
    // the virtual instrument giving the same readings to the same commands.
    const QByteArray sansArret =
        SauveSansArret(ProgrammeAvecInstrument(RaccrocheApres(Mesures)).Chemin(),
                       "--acquisition-manuel", "spectre-manuel.kw3");
    ASSERT_FALSE(sansArret.isEmpty());
    const QStringList lignes = FermeEtSauve(SpectreManuel, SpectreManuel->FileM);
    EXPECT_EQ(lignes, LignesSansProvenance(sansArret));
    const qsizetype debut = lignes.indexOf("&9 VALEUR VAR");
    ASSERT_GE(debut, 0);
    EXPECT_EQ(lignes.mid(debut + 1, rangees.size()), rangees);
    EXPECT_FALSE(QFile::exists(CheminJournal(NomJournalSpectreManuel)));
}

TEST_F(Restauration, ABeerLambertSeriesKilledDuringADeterminationComesBackOnOuiAsItWasStored) {
    if (!QFile::exists(Programme))
        GTEST_SKIP() << "vexopc is not built";
    // The script types three standards, then reads an unknown: the instrument falls silent on
    // that fourth measurement, when the program is killed.
    const QList<double> etalons{0.01, 0.02, 0.03};
    const auto serie = [](const QByteArray& octets) {
        return Decode<TSerieJournal>(octets, LitSerieJournal);
    };
    const ProgrammeAvecInstrument muet(MuetApres(int(etalons.size())));
    const QByteArray stocke = TueEnCours(
        "--acquisition-beer", NomJournalBeer,
        [&](const QByteArray& o) { return serie(o).Points.size() >= etalons.size(); },
        muet.Chemin());
    ASSERT_FALSE(HasFatalFailure());
    const TSerieJournal lu = serie(stocke);
    ASSERT_EQ(lu.Points.size(), etalons.size());
    EXPECT_TRUE(lu.Calculs.isEmpty());
    EXPECT_EQ(lu.Mode, maClavier);
    EXPECT_EQ(lu.Lambda, 520);
    EXPECT_TRUE(lu.Calcul);
    EXPECT_GT(lu.Pente, 0);

    ASSERT_NO_FATAL_FAILURE(
        RestaureSurOui("La fenêtre « Beer-Lambert » contient 3 mesures du ", BeerForm, mBeer));
    EXPECT_EQ(BeerForm->ModeAcq, maClavier);
    EXPECT_EQ(BeerForm->LambdaSE->value(), 520);
    EXPECT_TRUE(BeerForm->BeerCalcCB->isChecked());
    EXPECT_EQ(BeerForm->pente, lu.Pente);
    EXPECT_EQ(BeerForm->NbreCalc, 0);
    const Tgraphe& g = *BeerForm->Graphe;
    ASSERT_EQ(g.nbrePoints, etalons.size());
    QStringList rangees;
    for (int k = 0; k < etalons.size(); ++k) {
        EXPECT_EQ(lu.Points[k].X, etalons[k]);
        EXPECT_EQ(g.valeurX[k], etalons[k]);
        EXPECT_EQ(g.valeurY[1][k], lu.Points[k].A);
        rangees << RealToText(etalons[k]) + " " + RealToText(lu.Points[k].A);
    }

    // Unsaved: closing asks, and Oui saves what the whole scripted series saves, its unknown
    // being no part of the file, the virtual instrument giving the same readings to the same
    // commands.
    const QByteArray sansArret = SauveSansArret(Programme, "--acquisition-beer", "beer.kw3");
    ASSERT_FALSE(sansArret.isEmpty());
    const QStringList lignes = FermeEtSauve(BeerForm, BeerForm->FileM);
    EXPECT_EQ(lignes, LignesSansProvenance(sansArret));
    const qsizetype debut = lignes.indexOf("&3 VALEUR VAR");
    ASSERT_GE(debut, 0);
    EXPECT_EQ(lignes.mid(debut + 1, 3), rangees);
    EXPECT_FALSE(QFile::exists(CheminJournal(NomJournalBeer)));
}

TEST_F(Restauration, OuiOpensEachKindOfWindowWithItsReadings) {
    const QDateTime debut(QDate(2026, 12, 21), QTime(9, 30, 0));
    TContenuJournal beer{
        {NomJournalBeer, debut,
         DonneesJournalBeer(maClavier, 520, true, CommunJournal(*BeerForm->Graphe))},
        {}};
    for (int i = 0; i < 3; ++i)
        beer.Enregistrements << EnregistrementPointBeer(i, {0.01 * (i + 1), 0.15 * (i + 1)}, 15,
                                                        0.1, 1);
    TContenuJournal manuel{
        {NomJournalSpectreManuel, debut,
         DonneesJournalSpectreManuel(500, 560, 20, true, CommunJournal(*SpectreManuel->graphe))},
        {}};
    for (int l = 500; l <= 560; l += 20)
        manuel.Enregistrements << EnregistrementBlanc(l, 0.05);
    for (int l = 500; l <= 540; l += 20)
        manuel.Enregistrements << EnregistrementPointSpectre(1, l, 0.5);
    const struct {
        const char* nom;
        TContenuJournal contenu;
        QWidget* fenetre;
        Tmode mode;
        QString question;
        std::function<bool()> donnees;
    } cas[] = {
        {"beer", beer, BeerForm, mBeer,
         "La fenêtre « Beer-Lambert » contient 3 mesures du 21/12/2026 09:30:00",
         [] { return BeerForm->Graphe->nbrePoints == 3 && BeerForm->ModeAcq == maClavier; }},
        {"spectre-manuel", manuel, SpectreManuel, mSpectreMinMax,
         "La fenêtre « Spectre paramétrable » contient 7 mesures du 21/12/2026 09:30:00",
         [] {
             return SpectreManuel->graphe->NbreCourbe == 1 &&
                    SpectreManuel->graphe->valeurY[1][520] == 0.5 && SpectreManuel->BlancFait;
         }},
    };
    for (const auto& c : cas) {
        temoin.Remet();
        temoin.Accepte = true;
        Ecrit(CheminJournal(c.nom), OctetsJournal(c.contenu));
        RestaureJournaux(*temoin.Objet);
        ASSERT_EQ(temoin.Questions.size(), 1) << c.nom;
        EXPECT_TRUE(temoin.Questions[0].startsWith(c.question))
            << temoin.Questions[0].toStdString();
        EXPECT_TRUE(c.fenetre->isVisible()) << c.nom;
        EXPECT_EQ(FormMain->AcquisitionEnCours, c.mode) << c.nom;
        EXPECT_TRUE(c.donnees()) << c.nom;
        c.fenetre->hide();
        FormMain->SetMode(mNone);
        QFile::remove(CheminJournal(c.nom)); // restored and never closed: it would be offered again
    }
}

TEST_F(Restauration, NonSetsTheJournalAsideAndSaysWhere) {
    const QByteArray octets = OctetsJournal(TroisPoints());
    Ecrit(Journal(), octets);
    RestaureJournaux(*temoin.Objet);
    EXPECT_EQ(temoin.Questions,
              QStringList{"La fenêtre « Cinétique » contient 3 mesures du 21/12/2026 13:45:02 qui "
                          "n'ont pas été sauvegardées : le programme s'est arrêté avant.\nLes "
                          "restaurer ?"});
    EXPECT_FALSE(QFile::exists(Journal()));
    const QString cote = MisDeCote();
    EXPECT_EQ(Octets(cote), octets);
    EXPECT_TRUE(cote.endsWith("/cinetique-20261221-134502.journal")) << "when its data began";
    EXPECT_EQ(temoin.Messages,
              QStringList{"Les mesures de la fenêtre « Cinétique » ont été mises de côté dans le "
                          "fichier :\n" +
                          cote});
    EXPECT_FALSE(CinetiqueForm->isVisible());
    EXPECT_EQ(CinetiqueForm->Graphe->nbrePoints, 0);
    RestaureJournaux(*temoin.Objet);
    EXPECT_EQ(temoin.Questions.size(), 1) << "asked once only";
}

// One byte flipped in the second of four records: the intact ones are offered, the damage said,
// and the original kept whole aside before the restored data are journalled anew.
TEST_F(Restauration, ADamagedRecordAmongIntactOnesLeavesTheOthersOfferedAndTheOriginalKept) {
    const TContenuJournal contenu = TroisPoints();
    QByteArray octets = OctetsJournal(contenu);
    const qsizetype deuxieme = octets.size() - (8 + contenu.Enregistrements[3].size()) -
                               (8 + contenu.Enregistrements[2].size()) -
                               (8 + contenu.Enregistrements[1].size());
    octets[deuxieme + 10] = char(octets[deuxieme + 10] ^ 0x01);
    Ecrit(Journal(), octets);
    temoin.Accepte = true;
    RestaureJournaux(*temoin.Objet);
    EXPECT_EQ(temoin.Questions,
              QStringList{"La fenêtre « Cinétique » contient 2 mesures du 21/12/2026 13:45:02 qui "
                          "n'ont pas été sauvegardées : le programme s'est arrêté avant.\nUne "
                          "partie du journal est endommagée et n'a pas pu être lue : seules les "
                          "mesures intactes sont proposées.\nLes restaurer ?"});
    const QString cote = MisDeCote();
    EXPECT_EQ(Octets(cote), octets) << "the original, whole";
    EXPECT_EQ(temoin.Messages,
              QStringList{"Le journal endommagé de la fenêtre « Cinétique » est gardé tel quel "
                          "dans le fichier :\n" +
                          cote});
    ASSERT_EQ(CinetiqueForm->Graphe->nbrePoints, 2);
    EXPECT_EQ(CinetiqueForm->Graphe->valeurX[1], 4);
    EXPECT_EQ(CinetiqueForm->Graphe->valeurY[1][1], 0.75);
    EXPECT_EQ(CinetiqueForm->Graphe->ListeRepere.size(), 1);
    const TLectureJournal relu = LitJournal(Octets(Journal()));
    EXPECT_EQ(relu.Endommages, 0);
    EXPECT_EQ(relu.Contenu.Enregistrements.size(), 3);
    CinetiqueForm->hide();
    FormMain->SetMode(mNone);
}

TEST_F(Restauration, AnUnreadableJournalIsSetAsideAndReported) {
    TContenuJournal autreFenetre = TroisPoints();
    autreFenetre.Entete.Fenetre = "beer";
    const QByteArray bon = OctetsJournal(TroisPoints());
    const struct {
        const char* nom;
        QByteArray octets;
        QString raison;
    } cas[] = {
        {"garbage", QByteArray(300, '\x5a'), "ce n'est pas un journal de mesures de ce programme"},
        {"another window's", OctetsJournal(autreFenetre), "contenu d'une autre fenêtre ou inconnu"},
        {"header cut", bon.left(30), "en-tête tronqué ou endommagé"},
        {"other version", AutreVersion(bon),
         "format de la version 2, ce programme lit la version 1"},
    };
    for (const auto& c : cas) {
        temoin.Remet();
        Ecrit(Journal(), c.octets);
        RestaureJournaux(*temoin.Objet);
        EXPECT_TRUE(temoin.Questions.isEmpty()) << c.nom;
        const QString cote = MisDeCote();
        EXPECT_EQ(Octets(cote), c.octets) << c.nom;
        EXPECT_EQ(temoin.Messages,
                  QStringList{"Le journal des mesures de la fenêtre « Cinétique » n'a pas pu être "
                              "lu (" +
                              c.raison + "). Il a été mis de côté dans le fichier :\n" + cote})
            << c.nom;
        QFile::remove(cote);
        EXPECT_EQ(CinetiqueForm->Graphe->nbrePoints, 0);
    }
}

TEST_F(Restauration, AJournalWithoutReadingsGoesUnasked) {
    TContenuJournal vide = TroisPoints();
    vide.Enregistrements.clear();
    Ecrit(Journal(), OctetsJournal(vide));
    RestaureJournaux(*temoin.Objet);
    EXPECT_TRUE(temoin.Questions.isEmpty());
    EXPECT_TRUE(temoin.Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Journal()));
}

} // namespace

// Only the user's "Non" or a save clears the journal: data never saved are offered again.
TEST_F(Restauration, QuittingAfterNonClearsTheJournalAndAnyOtherQuitKeepsIt) {
    const struct {
        const char* nom;
        bool ferme; // the main window closed, which asks about the run, before the quit
        bool oui;   // "Sauvegarde" answered Oui, the file dialog then cancelled
        bool garde;
    } cas[] = {{"Non to Sauvegarde", true, false, false},
               {"Oui to Sauvegarde, nothing saved", true, true, true},
               {"restored window left open", false, false, true}};
    for (const auto& c : cas) {
        temoin.Remet();
        temoin.Accepte = true;
        FormMain->show();
        Ecrit(Journal(), OctetsJournal(TroisPoints()));
        RestaureJournaux(*temoin.Objet);
        ASSERT_TRUE(CinetiqueForm->isVisible()) << c.nom;
        CinetiqueForm->FileM->setChecked(true);
        temoin.Accepte = c.oui;
        if (c.ferme) {
            FormMain->close();
            EXPECT_EQ(temoin.Questions.value(1), "Sauvegarde") << c.nom;
        }
        FinJournaux();
        EXPECT_EQ(QFile::exists(Journal()), c.garde) << c.nom;
        CinetiqueForm->hide();
    }
}
