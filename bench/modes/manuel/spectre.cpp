// A parametrised spectrum of 500..800 nm at 1 nm against the virtual instrument taking no time of
// its own, the line paced at 4800 bauds both ways: the scan's elapsed time over the line time of
// every byte it exchanges (the move, ESC "2" and "E" sent; ESC, "T" and the three value bytes
// received for each point). 1 means the window adds nothing to the line. The instrument stands in
// for hardware of its own, which never waits: it wakes early and waits for each due time on the
// clock, and on the one CPU it shares with the program it comes first, so that what is measured is
// the window's time rather than the machine's time to wake a sleeping process.
#include "Banc.h"
#include "config/Vexocfg.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexomain.h"
#include "modes/commun/Script.h"
#include "modes/manuel/Vexomanu.h"
#include "modes/manuel/VexomanuPlan.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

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

void BM_BalayageSurLaLigne(benchmark::State& state) {
    TSpectreManuel* fenetre = SpectreManuel;
    fenetre->FinSE->setValue(Fin);
    fenetre->DebutSE->setValue(Debut);
    fenetre->pasSE->setValue(1);
    const qsizetype points =
        PointsDuBalayage(Debut, Fin, 1, Spectro->LambdaFiltreIR, Spectro->LambdaFiltreUV).size();
    const double ligneS = points * OctetsParPoint * BitsParOctet / Bauds;
    double rapports = 0;
    for (auto _ : state) {
        QElapsedTimer chrono;
        chrono.start();
        fenetre->BlancBtnClick();
        if (!Attend([fenetre] { return fenetre->Etat == esAttente; }, ScanMaxMs) ||
            !fenetre->BlancFait) {
            state.SkipWithError("le balayage ne s'est pas terminé");
            return;
        }
        rapports += chrono.nsecsElapsed() / 1e9 / ligneS;
    }
    state.counters["rapport"] = benchmark::Counter(rapports, benchmark::Counter::kAvgIterations);
    state.counters["ligne_s"] = ligneS;
}
BENCHMARK(BM_BalayageSurLaLigne)
    ->Iterations(1)
    ->Repetitions(5)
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
