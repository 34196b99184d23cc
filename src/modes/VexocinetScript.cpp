#include "modes/VexocinetScript.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/Vexocinet.h"
#include "platform/ComPort.h"
#include "platform/PortMap.h"
#include "plot/Graphker.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <functional>

namespace {

constexpr quint32 ComInstrument = 50;
constexpr qint32 MsParSecondeScript = 100; // a second of the plan lasts 0.1 s
constexpr int DemarrageMaxMs = 5000;
constexpr int EtapeMaxMs = 30000;
constexpr int AttenteArretMs = 3000;
constexpr int RegardMs = 10;
constexpr quint16 PointsAvantRepere = 5;
const QString NbreScript = QStringLiteral("15");
const QString TexteRepere = QStringLiteral("repère");
const QString NomKW3 = QStringLiteral("cinetique.kw3");
const QString NomImage = QStringLiteral("cinetique.png");

// The instrument's times a hundred times faster, a sample that fades in a few seconds.
const QStringList OptionsInstrument{"--time-scale", "0.01",     "--baud", "0",
                                    "--sample",     "kinetics", "--tau",  "1.5"};

QString ProgrammeInstrument(const QString& donne) {
    if (!donne.isEmpty())
        return donne;
    const QString ici = QCoreApplication::applicationDirPath();
    for (const QString& chemin : {ici + "/vexo-instrument", ici + "/tools/vexo-instrument"})
        if (QFileInfo(chemin).isExecutable())
            return chemin;
    return QString();
}

// Lets the run go on in the event loop until `fait` holds, looking at it every few ms without
// spinning; false when `ms` passed first.
bool Attend(const std::function<bool()>& fait, int ms) {
    if (fait())
        return true;
    QEventLoop boucle;
    QTimer regard;
    QObject::connect(&regard, &QTimer::timeout, &boucle, [&] {
        if (fait())
            boucle.quit();
    });
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    regard.start(RegardMs);
    boucle.exec();
    return fait();
}

// The virtual instrument of the script, on a link of its own that COM50 is mapped to meanwhile;
// stopped, and the port map given back, when the script ends.
class InstrumentScript {
public:
    ~InstrumentScript() {
        if (FormMain && FormMain->VoieSerie)
            FormMain->VoieSerie->Close();
        processus.terminate();
        if (!processus.waitForFinished(AttenteArretMs))
            processus.kill();
        ResetPortMap();
    }

    bool Demarre(const QString& programme) {
        const QString lien = dossier.filePath(QStringLiteral("vexo-instrument"));
        processus.start(programme, QStringList(OptionsInstrument) << "--link" << lien);
        if (!processus.waitForStarted() ||
            !Attend(
                [&] {
                    return QFileInfo::exists(lien) || processus.state() == QProcess::NotRunning;
                },
                DemarrageMaxMs) ||
            !QFileInfo::exists(lien))
            return false;
        SetPortMap({{ComInstrument, lien}});
        return true;
    }

private:
    QTemporaryDir dossier;
    QProcess processus;
};

// The clock, the marker box and the save dialog of the window, given back when the script ends.
class ReglagesScript {
public:
    explicit ReglagesScript(const QString& kw3)
        : msParSeconde(TCinetiqueForm::MsParSeconde), demandeTexte(TCinetiqueForm::DemandeTexte),
          nomFichier(TSauvegarde::NomFichier) {
        TCinetiqueForm::MsParSeconde = MsParSecondeScript;
        TCinetiqueForm::DemandeTexte = [](QWidget*, const QString&, const QString&) {
            return TexteRepere;
        };
        TSauvegarde::NomFichier = [kw3](QWidget*, const TDialogueSauvegarde&) { return kw3; };
    }
    ~ReglagesScript() {
        TCinetiqueForm::MsParSeconde = msParSeconde;
        TCinetiqueForm::DemandeTexte = demandeTexte;
        TSauvegarde::NomFichier = nomFichier;
    }

private:
    qint32 msParSeconde;
    decltype(TCinetiqueForm::DemandeTexte) demandeTexte;
    decltype(TSauvegarde::NomFichier) nomFichier;
};

int Echec(const QString& message) {
    QTextStream(stderr) << "vexopc : " << message << Qt::endl;
    return 1;
}

// The user's steps: plan, wavelength, zero, start, one marker, the end of the run.
bool Run(TCinetiqueForm* fenetre) {
    fenetre->NbreEdit->setText(NbreScript);
    while (fenetre->Plan.DeltatMesure > DeltatMini)
        fenetre->DureeSBDownClick();
    fenetre->LambdaBtnClick();
    if (!Attend([&] { return fenetre->EtatAcq == eaReglageZero; }, EtapeMaxMs))
        return false;
    fenetre->ZeroBtnClick();
    fenetre->StartBtnClick();
    if (!Attend(
            [&] {
                return fenetre->Graphe->nbrePoints >= PointsAvantRepere ||
                       fenetre->EtatAcq != eaEnCours;
            },
            EtapeMaxMs))
        return false;
    if (fenetre->EtatAcq == eaEnCours)
        fenetre->RepereBtnClick();
    return Attend([&] { return fenetre->EtatAcq == eaTerminee; }, EtapeMaxMs);
}

} // namespace

int AcquisitionScriptee(const QString& dossier, const QString& instrument) {
    if (!FormMain || !CinetiqueForm)
        return Echec(QStringLiteral("les fenêtres ne sont pas créées"));
    if (!QDir().mkpath(dossier))
        return Echec(QStringLiteral("impossible de créer le dossier %1").arg(dossier));
    const QString programme = ProgrammeInstrument(instrument);
    if (programme.isEmpty())
        return Echec(QStringLiteral("instrument virtuel vexo-instrument introuvable"));
    const QString kw3 = QDir(dossier).absoluteFilePath(NomKW3);
    const QString image = QDir(dossier).absoluteFilePath(NomImage);

    InstrumentScript virtuel;
    if (!virtuel.Demarre(programme))
        return Echec(QStringLiteral("l'instrument virtuel n'a pas démarré (%1)").arg(programme));
    const ReglagesScript reglages(kw3);
    FormMain->VoieSerie->SetComNumber(ComInstrument);
    FormMain->DirectBtnClick();
    if (!FormMain->VoieSerie->IsOpen())
        return Echec(QStringLiteral("voie série COM%1 indisponible").arg(ComInstrument));
    FormMain->CinetiqueBtnClick();
    if (!Run(CinetiqueForm))
        return Echec(QStringLiteral("la cinétique ne s'est pas terminée"));

    CinetiqueForm->Sauvegarde->SauveFichier();
    if (CinetiqueForm->NomFichierData != kw3)
        return Echec(QStringLiteral("fichier %1 non écrit").arg(kw3));
    if (!CinetiqueForm->grab().save(image))
        return Echec(QStringLiteral("image %1 non écrite").arg(image));
    QTextStream(stdout) << kw3 << '\n' << image << Qt::endl;
    return 0;
}
