#include "modes/commun/Script.h"

#include "link/Echangeur.h"
#include "link/Vexomain.h"
#include "platform/ComPort.h"
#include "platform/PortMap.h"
#include "util/Ecriture.h"
#include "util/Interactions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int DemarrageMaxMs = 5000;
constexpr int AttenteArretMs = 3000;

// The steps of a session, moved on by the engine's news.
class TDeroulement {
public:
    explicit TDeroulement(const QList<TEtape>& etapes) : etapes_(etapes) {}

    bool Lance(int limiteMs) {
        // Queued: a step never runs inside the engine's own signal, nor before the loop turns.
        QObject::connect(
            FormMain->Echanges, &TEchangeur::termine, &boucle_, [this] { Avance(); },
            Qt::QueuedConnection);
        QObject::connect(
            FormMain->Echanges, &TEchangeur::occupe, &boucle_, [this] { Avance(); },
            Qt::QueuedConnection);
        QTimer::singleShot(0, &boucle_, [this] { Avance(); });
        QTimer::singleShot(limiteMs, &boucle_, &QEventLoop::quit);
        boucle_.exec();
        return suivante_ == etapes_.size();
    }

private:
    // Runs the current step's action once, then the next steps while what each waits for is
    // there. News that comes while an action holds a box of its own open waits for the action.
    void Avance() {
        if (dansAction_)
            return;
        while (suivante_ < etapes_.size()) {
            const TEtape& etape = etapes_[suivante_];
            if (!faite_) {
                faite_ = true;
                dansAction_ = true;
                const bool suite = etape.fait();
                dansAction_ = false;
                if (!suite) {
                    boucle_.quit();
                    return;
                }
            }
            if (!etape.attendu())
                return;
            ++suivante_;
            faite_ = false;
        }
        boucle_.quit();
    }

    const QList<TEtape>& etapes_;
    QEventLoop boucle_;
    qsizetype suivante_ = 0;
    bool faite_ = false;
    bool dansAction_ = false;
};

} // namespace

bool InstrumentLibre() {
    return !FormMain->Echanges->Occupe();
}

TEtape Action(std::function<void()> geste, std::function<bool()> attendu) {
    return {.fait =
                [geste = std::move(geste)] {
                    geste();
                    return true;
                },
            .attendu = std::move(attendu)};
}

bool Deroule(const QList<TEtape>& etapes, int limiteMs) {
    return TDeroulement(etapes).Lance(limiteMs);
}

QString ProgrammeInstrument(const QString& donne) {
    if (!donne.isEmpty())
        return donne;
    const QString ici = QCoreApplication::applicationDirPath();
    // A path given by the caller is returned unchecked above; only these two candidates are
    // tested, the program's own folder first.
    for (const QString& chemin : {ici + "/vexo-instrument", ici + "/tools/vexo-instrument"})
        if (QFileInfo(chemin).isExecutable())
            return chemin;
    return QString();
}

int Echec(const QString& message) {
    QTextStream(stderr) << "vexopc : " << message << Qt::endl;
    return 1;
}

int TermineScript(QWidget* fenetre, const std::function<QString()>& sauve, const QString& kw3,
                  const QString& image) {
    if (sauve() != kw3)
        return Echec(QStringLiteral("fichier %1 non écrit").arg(kw3));
    QString raison;
    if (!EcritFichier(image, OctetsPng(fenetre->grab().toImage()), raison))
        return Echec(QStringLiteral("image %1 non écrite : %2").arg(image, raison));
    QTextStream(stdout) << kw3 << '\n' << image << Qt::endl;
    return 0;
}

std::shared_ptr<TInteractions> InteractionsScript(const QString& kw3) {
    PInteractions interactions = InteractionsReelles();
    interactions->Boite = [](QWidget*, QMessageBox::Icon, const QString&, const QString&,
                             QMessageBox::StandardButtons) { return QMessageBox::No; };
    interactions->BoiteNonBloquante = [](const QString&, const QString&) -> QWidget* {
        return nullptr;
    };
    // Captured by value, because the interactions outlive this call.
    interactions->NomFichier = [kw3](QWidget*, const TDialogueSauvegarde&) { return kw3; };
    return interactions;
}

InstrumentScript::~InstrumentScript() {
    if (FormMain && FormMain->VoieSerie) {
        FormMain->VoieSerie->Close();
        FormMain->Echanges->PortFerme();
    }
    processus.terminate();
    if (!processus.waitForFinished(AttenteArretMs))
        processus.kill();
    ResetPortMap();
}

bool InstrumentScript::Demarre(const QString& programme) {
    const QString lien = dossier.filePath(QStringLiteral("vexo-instrument"));
    processus.start(programme, QStringList(options) << "--link" << lien);
    if (!processus.waitForStarted())
        return false;
    // The instrument writes a line once its link is there; it writes nothing when it fails.
    const QDeadlineTimer fin(DemarrageMaxMs);
    bool pret = QFileInfo::exists(lien);
    while (!pret && processus.waitForReadyRead(int(fin.remainingTime())))
        pret = QFileInfo::exists(lien);
    if (!pret)
        return false;
    SetPortMap({{ComInstrumentScript, lien}});
    return true;
}

QString PrepareScript(InstrumentScript& virtuel, const QString& dossier,
                      const QString& instrument) {
    if (!FormMain)
        return QStringLiteral("les fenêtres ne sont pas créées");
    if (!QDir().mkpath(dossier))
        return QStringLiteral("impossible de créer le dossier %1").arg(dossier);
    const QString programme = ProgrammeInstrument(instrument);
    if (programme.isEmpty())
        return QStringLiteral("instrument virtuel vexo-instrument introuvable");
    if (!virtuel.Demarre(programme))
        return QStringLiteral("l'instrument virtuel n'a pas démarré (%1)").arg(programme);
    // The number is set before the click that opens the link; the click returns nothing, so IsOpen
    // tells whether it worked.
    FormMain->VoieSerie->SetComNumber(ComInstrumentScript);
    FormMain->DirectBtnClick();
    if (!FormMain->VoieSerie->IsOpen())
        return QStringLiteral("voie série COM%1 indisponible").arg(ComInstrumentScript);
    return QString();
}

int LanceScript(const TScript& script, const QString& dossier, const QString& instrument) {
    if (!script.fenetre)
        return Echec(QStringLiteral("les fenêtres ne sont pas créées"));
    const QString kw3 = QDir(dossier).absoluteFilePath(script.nomKW3);
    const QString image = QDir(dossier).absoluteFilePath(script.nomImage);

    InstrumentScript virtuel(script.optionsInstrument);
    if (const QString echec = PrepareScript(virtuel, dossier, instrument); !echec.isEmpty())
        return Echec(echec);
    script.ouvre(InteractionsScript(kw3));
    if (!Deroule(script.session, script.limiteMs))
        return Echec(script.echecSession);
    return TermineScript(
        script.fenetre, [&] { return script.sauve(kw3); }, kw3, image);
}
