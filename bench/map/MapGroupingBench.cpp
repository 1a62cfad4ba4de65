// Marker grouping with the spatial grid beside the plain walk over every pair, for 100, 1 000
// and 10 000 markers spread over the map at the opening zoom (4036 by 2604 px).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "BenchRatios.h"
#include "components/map/MapMarkers.h"

using namespace drevik::map;

namespace {

constexpr double kGroupingGoalMillis = 2.0;

std::vector<MapPoint> randomPoints(std::size_t count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0.0, 4036.0);
    std::uniform_real_distribution<double> y(0.0, 2604.0);
    std::vector<MapPoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        points.push_back(
            MapPoint{.node = MapNode{.position = {}, .label = "Pu1", .id = QString::number(i)},
                     .x = x(random),
                     .y = y(random),
                     .label = "Pu1"});
    }
    return points;
}

void groupWithGrid(benchmark::State& state) {
    const auto points = randomPoints(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // The marker layer hands over freshly placed points; copying them is not grouping.
        state.PauseTiming();
        auto placed = points;
        state.ResumeTiming();
        benchmark::DoNotOptimize(MapMarkers::group(std::move(placed)));
    }
}

void groupByWalk(benchmark::State& state) {
    const auto points = randomPoints(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // The marker layer hands over freshly placed points; copying them is not grouping.
        state.PauseTiming();
        auto placed = points;
        state.ResumeTiming();
        benchmark::DoNotOptimize(MapMarkers::groupByWalk(std::move(placed)));
    }
}

}  // namespace

BENCHMARK(groupWithGrid)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(groupByWalk)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* count : {"100", "1000", "10000"}) {
        const double grid = reporter.millis(std::string("groupWithGrid/") + count);
        const double walk = reporter.millis(std::string("groupByWalk/") + count);
        if (grid > 0 && walk > 0) {
            std::printf("%6s markers: grid %.3f ms, walk %.3f ms, walk/grid %.1fx\n", count, grid,
                        walk, walk / grid);
        }
    }
    const double wall = reporter.millis("groupWithGrid/10000");
    const double cpu = reporter.cpuMillis("groupWithGrid/10000");
    if (wall > 0) {
        std::printf("10000 markers: %.3f ms wall, %.3f ms CPU, against a goal of %.1f ms: %s\n",
                    wall, cpu, kGroupingGoalMillis, cpu <= kGroupingGoalMillis ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
