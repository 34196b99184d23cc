// A full redraw of the automatic spectrum window's plot with eight spectra over every slot, and
// the live drawing of one new point during a scan.
#include "config/Vexocfg.h"
#include "plot/Graphker.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Size in pixels of the image drawn on, which is also the window limit given to the graph.
constexpr int Largeur = 1324;
constexpr int Hauteur = 541;

struct GrapheHuitSpectres {
    // The canvas takes the image's address, so `image` must stay declared before `canvas`: members
    // are built in declaration order.
    GrapheHuitSpectres() : image(Largeur, Hauteur, QImage::Format_RGB32), canvas(&image) {
        image.fill(Qt::white);
        graphe.canvas = &canvas;
        graphe.LimiteFenetre = {0, 0, Largeur, Hauteur};
        graphe.Trace = tSpectre;
        graphe.NbreCourbe = NbreCourbesMaxi;
        graphe.SetMonde(0, 0, IndiceMaxi, 3);
        // Slots and curves are filled from 1; index 0 is left alone. Curve c swings c/6 around
        // 1.5, so the eighth spans about 0.17 to 2.83 and stays inside the 0 to 3 ordinate range.
        for (int i = 1; i < TailleVecteur; ++i) {
            graphe.valeurX[i] = i;
            for (indiceCourbe c = 1; c <= NbreCourbesMaxi; ++c)
                graphe.valeurY[c][i] = 1.5 + std::sin(i / (20.0 + c)) * c / 6;
        }
        // One full drawing before any timing, so that BM_TraceUnPoint adds its points to a plot
        // already drawn.
        graphe.Draw();
    }
    QImage image;
    TCanvas canvas;
    Tgraphe graphe;
};

void BM_DrawHuitSpectres(benchmark::State& state) {
    GrapheHuitSpectres g;
    for (auto _ : state) {
        g.graphe.Draw();
        benchmark::DoNotOptimize(g.image.constBits());
    }
}
BENCHMARK(BM_DrawHuitSpectres)->Unit(benchmark::kMillisecond);

void BM_TraceUnPoint(benchmark::State& state) {
    GrapheHuitSpectres g;
    IndiceVecteur i = 1;
    for (auto _ : state) {
        // Runs from 2 to IndiceMaxi and back to 2; slot 1 is never asked for.
        i = i >= IndiceMaxi ? 2 : i + 1;
        g.graphe.TraceUnPoint(i, 1);
        benchmark::DoNotOptimize(g.image.constBits());
    }
}
BENCHMARK(BM_TraceUnPoint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Lives on main's stack, so the global pointer is set before the benchmarks run and cleared
    // before the object goes.
    TSpectro instrument;
    Spectro = &instrument;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Spectro = nullptr;
    return 0;
}
