// One full repaint of the map view (1009 by 651 px, the map's natural size) at scale 1, 4 and
// 75, beside a repaint of the same view showing only the sea: the floor any map repaint pays.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchRatios.h"
#include "components/map/DVMap.h"
#include "components/map/WorldMap.h"

using namespace drevik::map;

namespace {

constexpr double kRepaintGoalMillis = 8.0;
const QSize kViewSize(1009, 651);

// The image takes the viewport's size, so the map must have been prepared first. It is allocated
// once, outside the loop, and each iteration paints over it.
void repaint(benchmark::State& state, DVMap& map) {
    QImage image(map.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map.viewport()->render(&image);
        // Makes the compiler treat the painted pixels as used, so their writes cannot be optimised
        // away.
        benchmark::ClobberMemory();
    }
}

void prepare(DVMap& map, double scale) {
    map.resize(kViewSize);
    map.show();
    QApplication::processEvents();
    // Centred on Europe, where the map is busiest.
    const QPointF europe(490, 300);
    // The translation is the view's centre minus the scaled point. At scale 4 that is (504.5 -
    // 1960, 325.5 - 1200) = (-1455.5, -874.5), which puts (490, 300) back at the centre.
    map.transformation().setScaleAndTranslation(
        scale, QPointF(kViewSize.width() / 2.0, kViewSize.height() / 2.0) - europe * scale);
    map.transformation().panBy({0, 0});
}

void repaintMap(benchmark::State& state) {
    DVMap map;
    prepare(map, static_cast<double>(state.range(0)));
    repaint(state, map);
}

void repaintSeaOnly(benchmark::State& state) {
    // Has the same 1009 by 651 size as the real view but an empty item list, so the difference
    // between the two benchmarks is the cost of the map's content.
    auto empty =
        std::make_shared<const WorldMap>(WorldMap::decode(R"({"n":"","u":"","w":1009.0,"h":651.0,
                             "g":{"a":"-169.68,83.68","b":"190.3,-55.5"},"i":[]})"));
    DVMap map(empty);
    prepare(map, 1.0);
    repaint(state, map);
}

}  // namespace

BENCHMARK(repaintSeaOnly)->Unit(benchmark::kMillisecond);
// Each argument is the scale and also becomes part of the benchmark's name, as in "repaintMap/4".
// The list in main must hold the same numbers, or its lookups find nothing.
BENCHMARK(repaintMap)->Arg(1)->Arg(4)->Arg(75)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must exist before the benchmarks run, because they create widgets.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double sea = reporter.cpuMillis("repaintSeaOnly");
    for (const char* scale : {"1", "4", "75"}) {
        const std::string name = std::string("repaintMap/") + scale;
        const double cpu = reporter.cpuMillis(name);
        // A benchmark left out by a filter reads as -1 and gets no line.
        if (cpu > 0) {
            // CPU time alone decides between met and MISSED. The verdict is only printed; the exit
            // code stays 0.
            std::printf(
                "scale %2s: %.2f ms wall, %.2f ms CPU (sea alone %.2f ms CPU), against a "
                "goal of %.1f ms: %s\n",
                scale, reporter.millis(name), cpu, sea, kRepaintGoalMillis,
                cpu <= kRepaintGoalMillis ? "met" : "MISSED");
        }
    }
    benchmark::Shutdown();
    return 0;
}
