// An automatic spectrum scan as the user waits for it: from the scan command sent to the spectrum
// drawn, against an instrument pacing its 569-byte block (281 points from 380 nm) at 4800 baud,
// 10 bits a byte, as the line does. Counters: "rapport" is the elapsed time over the line time of
// the block (1.185 s), "apres_dernier_ms" the time from the last byte written to the spectrum
// drawn; both the median of the iterations. The instrument is a thread on the master side of a
// pseudo-terminal.
#include "Banc.h"
#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "plot/PaintBox.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <poll.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

constexpr int Baud = 4800;
constexpr int BitsParOctet = 10;
constexpr int Points = 281;
constexpr quint16 Lambda0 = 380;
constexpr int LimiteMs = 5000; // a scan not drawn by then counts as lost
constexpr std::chrono::nanoseconds DureeOctet(1000000000LL * BitsParOctet / Baud);

QByteArray Bloc() {
    QByteArray octets("\x02\x00", 2);
    for (const quint16 mot : {Lambda0, quint16(Points)})
        octets.append(char(mot >> 8)).append(char(mot & 0xFF));
    octets.append(char(1));
    for (int i = 0; i < Points; ++i) {
        const auto mot = quint16(9000 * std::exp(-std::pow((i - 140) / 30.0, 2)));
        octets.append(char(mot >> 8)).append(char(mot & 0xFF));
    }
    return octets;
}

// The instrument: the block to ESC "5", one byte every 10 bit times; notes when the last byte
// was written.
class Instrument {
public:
    Instrument() : bloc_(Bloc()) {
        master_ = OuvreMaitreBrut();
        fil_ = std::thread(&Instrument::tourne, this);
    }
    ~Instrument() {
        fin_ = true;
        fil_.join();
        ::close(master_);
    }
    QString device() const { return QString::fromLocal8Bit(ptsname(master_)); }
    qsizetype Taille() const { return bloc_.size(); }

    std::atomic<Horloge::rep> dernierOctet{0};

private:
    void tourne() {
        char c;
        char avant = 0;
        while (!fin_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 5) <= 0 || !(p.revents & POLLIN) || ::read(master_, &c, 1) != 1)
                continue;
            if (avant == 0x1B && c == '5')
                EnvoieBloc();
            avant = c;
        }
    }

    void EnvoieBloc() {
        const auto debut = Horloge::now();
        for (qsizetype k = 0; k < bloc_.size(); ++k) {
            std::this_thread::sleep_until(debut + (k + 1) * DureeOctet);
            (void)::write(master_, bloc_.constData() + k, 1);
        }
        dernierOctet = Horloge::now().time_since_epoch().count();
    }

    QByteArray bloc_;
    int master_ = -1;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

Instrument* instrument = nullptr;

double Mediane(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_ScanJusquAuSpectreTrace(benchmark::State& state) {
    const double tempsLigne =
        std::chrono::duration<double>(DureeOctet * instrument->Taille()).count();
    std::vector<double> rapports;
    std::vector<double> apres;
    Horloge::time_point trace;
    QEventLoop attente;
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, &attente, &QEventLoop::quit);
    auto dessin = SpectreForm->PaintBox->OnPaint;
    SpectreForm->PaintBox->OnPaint = [&] {
        dessin();
        if (!SpectreForm->ScanEnCours()) {
            trace = Horloge::now();
            attente.quit();
        }
    };
    for (auto _ : state) {
        SpectreForm->Graphe->NbreCourbe = 0;
        trace = {};
        const auto debut = Horloge::now();
        SpectreForm->SpectreBtnClick();
        garde.start(LimiteMs);
        attente.exec();
        garde.stop();
        if (SpectreForm->ScanEnCours()) {
            state.SkipWithError("spectre non tracé");
            break;
        }
        const Horloge::time_point dernier(Horloge::duration(instrument->dernierOctet.load()));
        rapports.push_back(std::chrono::duration<double>(trace - debut).count() / tempsLigne);
        apres.push_back(std::chrono::duration<double, std::milli>(trace - dernier).count());
    }
    SpectreForm->PaintBox->OnPaint = dessin;
    state.counters["rapport"] = Mediane(rapports);
    state.counters["apres_dernier_ms"] = Mediane(apres);
    state.counters["temps_ligne_ms"] = tempsLigne * 1000;
}
BENCHMARK(BM_ScanJusquAuSpectreTrace)->Iterations(9)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    MaisonBanc(home);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Instrument virtuel;
    instrument = &virtuel;
    LieFenetrePrincipale(virtuel.device());
    SpectreForm = new TSpectreForm;
    FormMain->FenetreSpectreAuto = SpectreForm;
    FormMain->SpectreAutoBtnClick();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete SpectreForm;
    SpectreForm = nullptr;
    delete FormMain;
    FormMain = nullptr;
    return 0;
}
