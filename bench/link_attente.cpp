// The cost of waiting for the instrument: processor time used while a GetAbsorbance request waits
// in vain, how soon the read request follows the "T" and how soon the value is told once its last
// byte has arrived. The instrument is a thread on the master side of a pseudo-terminal.
#include "Banc.h"
#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <poll.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace {

using Horloge = std::chrono::steady_clock;

Horloge::rep Maintenant() {
    return Horloge::now().time_since_epoch().count();
}

double EcartMs(Horloge::rep debut, Horloge::rep fin) {
    return std::chrono::duration<double, std::milli>(Horloge::duration(fin - debut)).count();
}

double TempsProcesseurMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// What the instrument answers.
enum class Reponse { Rien, TSeul, Tout };

// The instrument: "T" to a measurement, then the value 0.8 to the read request, as far as
// `reponse` says; notes when the "T" was written, the read request came and the value's last byte
// was written.
class Instrument {
public:
    Instrument() {
        master_ = OuvreMaitreBrut();
        fil_ = std::thread(&Instrument::tourne, this);
    }
    ~Instrument() {
        fin_ = true;
        fil_.join();
        ::close(master_);
    }
    QString device() const { return QString::fromLocal8Bit(ptsname(master_)); }

    std::atomic<Reponse> reponse{Reponse::Tout};
    std::atomic<Horloge::rep> termine{0}, lecture{0}, dernierOctet{0};

private:
    void tourne() {
        char c;
        while (!fin_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (::read(master_, &c, 1) != 1 || reponse == Reponse::Rien)
                continue;
            if (c == '2') {
                (void)::write(master_, "T", 1);
                termine = Maintenant();
            }
            if (c == 'E' && reponse == Reponse::Tout) {
                lecture = Maintenant();
                (void)::write(master_, "\x00\x1F\x40", 3);
                dernierOctet = Maintenant();
            }
        }
    }

    int master_ = -1;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

Instrument* instrument = nullptr;

// One GetAbsorbance request, the event loop running until its outcome is told; `fin` is when it
// was.
TResultat Lit(Horloge::rep& fin) {
    TResultat resultat;
    QEventLoop boucle;
    FormMain->GetAbsorbance([&](const TResultat& r) {
        fin = Maintenant();
        resultat = r;
        boucle.quit();
    });
    boucle.exec();
    return resultat;
}

// The processor time of the window thread while a reading waits in vain: for the "T" (about 2 s,
// range 0) or for the value after the "T" (about 0.5 s, range 1). The time the next request
// waits for what the failed one still owed counts too.
void BM_GetAbsorbanceSansReponse(benchmark::State& state) {
    instrument->reponse = state.range(0) == 0 ? Reponse::Rien : Reponse::TSeul;
    double processeur = 0;
    Horloge::rep fin = 0;
    for (auto _ : state) {
        const double debut = TempsProcesseurMs();
        benchmark::DoNotOptimize(Lit(fin));
        processeur += TempsProcesseurMs() - debut;
    }
    state.counters["processeur_ms"] =
        benchmark::Counter(processeur, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetAbsorbanceSansReponse)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the "T" on the line to the read request on the line (the engine woken by its byte), and
// from the value's last byte on the line to the value told.
void BM_GetAbsorbanceRetourApresValeur(benchmark::State& state) {
    instrument->reponse = Reponse::Tout;
    double apresT = 0, retard = 0;
    Horloge::rep fin = 0;
    for (auto _ : state) {
        const TResultat r = Lit(fin);
        if (!r.Reussi())
            state.SkipWithError(r.raison.toStdString().c_str());
        apresT += EcartMs(instrument->termine, instrument->lecture);
        retard += EcartMs(instrument->dernierOctet, fin);
    }
    state.counters["apres_t_ms"] = benchmark::Counter(apresT, benchmark::Counter::kAvgIterations);
    state.counters["retard_ms"] = benchmark::Counter(retard, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetAbsorbanceRetourApresValeur)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    MaisonBanc(home);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Instrument virtuel;
    instrument = &virtuel;
    LieFenetrePrincipale(virtuel.device());

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete FormMain;
    FormMain = nullptr;
    return 0;
}
