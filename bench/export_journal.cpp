// The cost of the journal on a reading: one record appended and synced to the disk (fdatasync),
// in a journal growing to a full 1025-point kinetics run, on the file system of the user's state
// folder. The counter "mediane_ms" is the median time of one append.
#include "export/Journal.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int PointsRun = 1025;
constexpr int TaillePoint = 19; // kind, index, time and absorbance of a kinetics point

void AjouteEtSynchronise(benchmark::State& state) {
    // Beside the real journals, so that the disk and file system are the ones a run writes to.
    const QString parent = QDir::homePath() + "/.local/state";
    QDir().mkpath(parent);
    QTemporaryDir etat(parent + "/vexopc-bench-XXXXXX");
    qputenv("XDG_STATE_HOME", etat.path().toLocal8Bit());
    TContenuJournal entete;
    entete.Entete.Fenetre = "bench";
    entete.Entete.Debut = QDateTime::currentDateTime();
    entete.Entete.Donnees = QByteArray(300, 'h');
    const QByteArray point(TaillePoint, 'p');
    std::vector<double> durees;
    for (auto _ : state) {
        TJournal journal("bench", [&] { return entete; });
        journal.Reecrit();
        for (int i = 0; i < PointsRun; ++i) {
            const auto debut = std::chrono::steady_clock::now();
            journal.Ajoute(point);
            durees.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
                    .count());
        }
        journal.Efface();
    }
    std::nth_element(durees.begin(), durees.begin() + qsizetype(durees.size() / 2), durees.end());
    state.counters["mediane_ms"] = durees[durees.size() / 2];
    state.SetItemsProcessed(qint64(durees.size()));
}

} // namespace

BENCHMARK(AjouteEtSynchronise)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
