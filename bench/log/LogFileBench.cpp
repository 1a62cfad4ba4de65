// What the client's log file costs the thread that logs: one line through the logger with the
// output discarded, beside the same line also handed to the log file (queued for its writer
// thread, rotating at 1 MB). And how long the fault report's redaction takes for a log of
// 256 KB, the most of the client's log a report reads.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include <string>

#include "exchange/ReportRedaction.h"
#include "runtime/log/LogFile.h"
#include "runtime/log/Logger.h"

namespace {

constexpr const char* kLine =
    "drevikd-sim: <- get_nodes_list {\"routeId\": \"5f0c2d1e-7a4b-4c1d-9e2f-3a4b5c6d7e8f\"}";

void logDiscarded(benchmark::State& state) {
    drevik::log::logger().output().setSink([](std::string_view) {});
    for (auto _ : state) {
        drevik::log::logger().debug(kLine);
    }
    drevik::log::logger().output().setSink({});
}
BENCHMARK(logDiscarded);

void logAlsoToFile(benchmark::State& state) {
    QTemporaryDir directory;
    drevik::log::LogFile file(directory.path().toStdString());
    drevik::log::logger().output().setSink([](std::string_view) {});
    drevik::log::logger().output().setCopy([&file](std::string_view line) { file.append(line); });
    for (auto _ : state) {
        drevik::log::logger().debug(kLine);
    }
    drevik::log::logger().output().setCopy({});
    drevik::log::logger().output().setSink({});
    file.flush();
}
BENCHMARK(logAlsoToFile);

void redactReport(benchmark::State& state) {
    QString log;
    int line = 0;
    while (log.size() < 256 * 1024) {
        log += QStringLiteral(
                   "[D]  TIME: 2026-12-15T10:00:%1.123456 route via 85.214.132.%2 and "
                   "2a02:8071:b8a:4f00::%3 for jane.smith@example.org token "
                   "usrQ3vX9kLm2Np8Rt5Wy7Zb1\n")
                   .arg(line % 60, 2, 10, QChar(u'0'))
                   .arg(line % 250)
                   .arg(line % 9999);
        ++line;
    }
    const drevik::exchange::RedactionContext context{{"jsmith"}, "/home/jsmith"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(drevik::exchange::redact(log, context));
    }
    state.SetBytesProcessed(state.iterations() * log.size() * 2);
}
BENCHMARK(redactReport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
