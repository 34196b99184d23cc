// A parametrised spectrum of 500..800 nm at 1 nm against the virtual instrument taking no time of
// its own, the line paced at 4800 bauds both ways: the scan's elapsed time over the line time of
// every byte it exchanges (the move, ESC "2" and "E" sent; ESC, "T" and the three value bytes
// received for each point). 1 means the scan adds nothing to the line. The same scan is run, in
// the same process and conditions, by a bare client that only answers the instrument's protocol;
// the window's own share is its ratio over the bare client's, minus 1. The instrument stands in
// for hardware of its own, which never waits: it wakes early and waits for each due time on the
// clock, and on the one CPU it shares with the program it comes first, so that what is measured is
// the program's time rather than the machine's time to wake a sleeping process.
#include "Banc.h"
#include "config/Vexocfg.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexomain.h"
#include "link/VexomainCommandes.h"
#include "link/VexomainProtocole.h"
#include "modes/commun/Script.h"
#include "modes/manuel/Vexomanu.h"
#include "modes/manuel/VexomanuPlan.h"
#include "platform/ComPort.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <optional>
#include <sched.h>
#include <sys/resource.h>
#include <utility>

namespace {

constexpr int Bauds = 4800;
constexpr double BitsParOctet = 10;
constexpr int OctetsParPoint = 7 + 2 + 1 + 1 + 1 + 3;
constexpr int Debut = 500;
constexpr int Fin = 800;
constexpr int ScanMaxMs = 120000;
// What a sleeping process may wake late on a virtual machine: the instrument's bytes leave on time.
constexpr int ReveilAvanceUs = 300;
constexpr int GentillesseFenetre = 10;

double TempsProcesseurS() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// The scan with nothing but its exchanges, as the window runs them on the same port and its
// events: the move; ESC "2" on the instrument's ESC; "E" on its "T"; the reply's four bytes ("T"
// and the value) taken, and the next move sent at once.
class ClientNu {
public:
    explicit ClientNu(QList<qint32> points) : points_(std::move(points)) {}

    // Runs the scan; true once every point has its reply, within `limiteMs`. The port is the
    // engine's: its handlers are lent to the client meanwhile.
    bool Balaye(int limiteMs) {
        ComPort* port = FormMain->VoieSerie;
        const auto declencheur = std::exchange(
            port->OnTriggerData, [this](ComPort* CP, quint16 h) { Declencheur(CP, h); });
        const auto disponible = std::exchange(
            port->OnTriggerAvail, [this](ComPort* CP, quint16 n) { Disponible(CP, n); });
        suivant_ = 0;
        recus_ = 0;
        QTimer::singleShot(limiteMs, &fini_, &QEventLoop::quit);
        Deplace(port);
        fini_.exec();
        port->OnTriggerData = declencheur;
        port->OnTriggerAvail = disponible;
        return recus_ == points_.size();
    }

private:
    void Deplace(ComPort* port) {
        hEsc_ = port->AddDataTrigger(QByteArray(1, Protocole::Esc), false);
        reponse_.clear();
        port->PutString(CommandeDeplacement(quint16(points_[suivant_++])));
    }

    void Declencheur(ComPort* port, quint16 poignee) {
        if (poignee != 0 && poignee == hEsc_) {
            port->RemoveTrigger(hEsc_);
            hEsc_ = 0;
            reponse_.clear();
            hT_ = port->AddDataTrigger(Protocole::Termine, false);
            port->PutString(Protocole::Mesure);
        } else if (poignee != 0 && poignee == hT_) {
            port->RemoveTrigger(hT_);
            hT_ = 0;
            reponse_.clear();
            lecture_ = true;
            port->PutString(Protocole::Lecture);
        }
    }

    void Disponible(ComPort* port, quint16 nombre) {
        for (quint16 i = 0; i < nombre && port->CharReady(); ++i)
            reponse_.append(port->GetChar());
        if (!lecture_ || reponse_.size() != LongueurReponse)
            return;
        lecture_ = false;
        ++recus_;
        if (suivant_ < points_.size())
            Deplace(port);
        else
            fini_.quit();
    }

    QList<qint32> points_;
    qsizetype suivant_ = 0; // the next point to move to
    qsizetype recus_ = 0;   // the points whose reply is in
    quint16 hEsc_ = 0, hT_ = 0;
    bool lecture_ = false;
    QByteArray reponse_;
    QEventLoop fini_;
};

// The elapsed and processor seconds of one scan.
struct Duree {
    double s = 0;
    double processeurS = 0;
};

// The window's blank over the range; none when it did not end.
std::optional<Duree> BalayageFenetre(TSpectreManuel* fenetre) {
    QElapsedTimer chrono;
    chrono.start();
    const double debut = TempsProcesseurS();
    if (!Deroule({Action([fenetre] { fenetre->BlancBtnClick(); },
                         [fenetre] { return fenetre->Etat == esAttente; })},
                 ScanMaxMs) ||
        !fenetre->BlancFait)
        return std::nullopt;
    return Duree{chrono.nsecsElapsed() / 1e9, TempsProcesseurS() - debut};
}

std::optional<Duree> BalayageNu(const QList<qint32>& points) {
    ClientNu nu(points);
    QElapsedTimer chrono;
    chrono.start();
    const double debut = TempsProcesseurS();
    if (!nu.Balaye(ScanMaxMs))
        return std::nullopt;
    return Duree{chrono.nsecsElapsed() / 1e9, TempsProcesseurS() - debut};
}

// Each repetition runs the window's blank scan and the bare client's scan of the same points, one
// after the other, the first of them in turn, so that a slow spell of the machine weighs on both.
void BM_BalayageSurLaLigne(benchmark::State& state) {
    static int repetition = 0;
    TSpectreManuel* fenetre = SpectreManuel;
    fenetre->FinSE->setValue(Fin);
    fenetre->DebutSE->setValue(Debut);
    fenetre->pasSE->setValue(1);
    const QList<qint32> points =
        PointsDuBalayage(Debut, Fin, 1, Spectro->LambdaFiltreIR, Spectro->LambdaFiltreUV);
    const double ligneS = points.size() * OctetsParPoint * BitsParOctet / Bauds;
    Duree duree, dureeNu;
    for (auto _ : state) {
        std::optional<Duree> f, nu;
        if (repetition++ % 2 == 0) {
            f = BalayageFenetre(fenetre);
            nu = BalayageNu(points);
        } else {
            nu = BalayageNu(points);
            f = BalayageFenetre(fenetre);
        }
        if (!f || !nu) {
            state.SkipWithError("un balayage ne s'est pas terminé");
            return;
        }
        duree = *f;
        dureeNu = *nu;
    }
    const double rapport = duree.s / ligneS, rapportNu = dureeNu.s / ligneS;
    state.counters["rapport"] = rapport;
    state.counters["rapport_nu"] = rapportNu;
    state.counters["part_fenetre_pc"] = (rapport / rapportNu - 1) * 100;
    state.counters["ligne_s"] = ligneS;
    // The window thread's processor time per point, for the window's scan and the bare client's.
    state.counters["processeur_point_ms"] = duree.processeurS * 1e3 / double(points.size());
    state.counters["processeur_point_nu_ms"] = dureeNu.processeurS * 1e3 / double(points.size());
}
BENCHMARK(BM_BalayageSurLaLigne)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The program and its instrument share the CPU the benchmark starts on: a byte between them then
// waits for no sleeping CPU to wake, which on a virtual machine takes longer than the window's
// own work for a point.
void UnSeulProcesseur() {
    cpu_set_t un;
    CPU_ZERO(&un);
    CPU_SET(sched_getcpu(), &un);
    sched_setaffinity(0, sizeof un, &un);
}

// The window's thread gives way to the instrument on their CPU; the instrument, started before,
// keeps the usual priority.
void CedeAuVirtuel() {
    setpriority(PRIO_PROCESS, 0, GentillesseFenetre);
}

} // namespace

int main(int argc, char** argv) {
    UnSeulProcesseur();
    QTemporaryDir home;
    MaisonBanc(home);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    InitTalutil();
    InitVexocfg();
    FormMain = new TFormMain;
    FormDDE = new TFormDDE;
    ConstanteDlg = new TConstanteDlg;
    SpectreManuel = new TSpectreManuel;
    FormMain->FenetreSpectreMinMax = SpectreManuel;
    {
        InstrumentScript virtuel({"--time-scale", "0", "--line-scale", "1", "--baud",
                                  QString::number(Bauds), "--receive-baud", QString::number(Bauds),
                                  "--noise", "0", "--solvent-readings", "100000", "--spin-us",
                                  QString::number(ReveilAvanceUs)});
        const QString echec =
            PrepareScript(virtuel, home.filePath("sortie"),
                          QCoreApplication::applicationDirPath() + "/../tools/vexo-instrument");
        if (!echec.isEmpty())
            return Echec(echec);
        CedeAuVirtuel();
        FormMain->SpectreMinMaxBtnClick();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    FormMain->FenetreSpectreMinMax = nullptr;
    delete SpectreManuel;
    delete ConstanteDlg;
    delete FormDDE;
    delete FormMain;
    return 0;
}
