// A 5 000-entry traffic log from drevikd-sim: request to decoded record through the client
// (transport, background parse, method channel, record decoding) beside a raw socket read of the
// same bytes plus a bare parse of the same line, in alternating rounds against two services that
// hold the same stored log. Goal: median within 1.5x. The synthetic 20 MB answer is in link_bench.
//
//   build/bench/bench/link/traffic_log_bench [rounds]
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "RawLineClient.h"
#include "link/RPCClient.h"
#include "link/core/Utf16LeCodec.h"
#include "runtime/log/Logger.h"
#include "support/BenchSim.h"

using namespace drevik;

namespace {

constexpr int kEntries = 5000;
constexpr int kRuns = 50;
constexpr qint64 kStretchMs = 15 * 60 * 1000;

// Fifty closed runs of a hundred 15-minute stretches each, the newest ending an hour ago.
QByteArray storedTrafficLog(qint64 nowMs) {
    nlohmann::json runs = nlohmann::json::array();
    const qint64 runMs = kEntries / kRuns * kStretchMs;
    for (int i = 0; i < kRuns; ++i) {
        const qint64 end =
            nowMs - 3'600'000 - static_cast<qint64>(kRuns - 1 - i) * (runMs + 60'000);
        runs.push_back({{"runId", "bench-run-" + std::to_string(i)},
                        {"routeId", 1 + i % 7},
                        {"holonode", "203.0.113." + std::to_string(10 + i % 40)},
                        {"startMs", end - runMs},
                        {"endMs", end},
                        {"rateKBps", 250.0}});
    }
    const nlohmann::json document = {
        {"schemaVersion", 1},
        {"traffic",
         {{"enabled", true}, {"runs", runs}, {"consumption", nlohmann::json::object()}}}};
    return QByteArray::fromStdString(document.dump());
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// `entries` is left at zero when the request failed, so a failed round is told from one that read
// the whole log.
QCoro::Task<void> fetch(link::RPCClient& client, qint64 toMs, std::size_t& entries, bool& over) {
    entries = 0;
    try {
        const models::TrafficLog log = co_await client.getTrafficLogs(0, toMs);
        entries = log.routeEntries.size();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "get_traffic_logs failed: %s\n", error.what());
    }
    over = true;
}

QCoro::Task<void> started(link::RPCClient& client, bool& over) {
    co_await client.start();
    over = true;
}

template <typename Done>
void runUntil(Done done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    log::logger().output().setSink([](std::string_view) {});

    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const QByteArray stored = storedTrafficLog(nowMs);
    bench::BenchSim viaLink;
    bench::BenchSim viaRaw;
    for (bench::BenchSim* service : {&viaLink, &viaRaw}) {
        if (!service->seed("traffic.json", stored) || !service->start()) {
            std::fprintf(stderr, "drevikd-sim did not start with the stored traffic log\n");
            return 2;
        }
    }
    link::RPCClient client(viaLink.rpcPath().toStdString());
    bool ready = false;
    auto starting = started(client, ready);
    runUntil([&] { return ready; });
    bench::RawLineClient raw(viaRaw.rpcPath().toStdString(), 64 * 1024);
    const nlohmann::json body = {{"timestampStart", 0}, {"timestampEnd", nowMs}};

    std::vector<double> linkMs;
    std::vector<double> rawMs;
    std::size_t entries = 0;
    std::size_t wireBytes = 0;
    // The first round of each warms the services' caches and the allocator and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        bool over = false;
        QElapsedTimer clock;
        clock.start();
        auto fetching = fetch(client, nowMs, entries, over);
        runUntil([&] { return over; });
        const double link = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // A round that did not read the whole log measured something else: the run fails rather
        // than let its time into the median.
        if (entries != kEntries) {
            std::fprintf(stderr, "round %d: the client decoded %zu entries, not %d\n", round,
                         entries, kEntries);
            return 1;
        }

        const double read =
            std::chrono::duration<double, std::milli>(raw.call("get_traffic_logs", body)).count();
        wireBytes = raw.answer().size();
        link::Utf16LeCodec codec;
        std::string line = codec.decode(raw.answer().data(), raw.answer().size());
        line.resize(line.size() >= 2 ? line.size() - 2 : 0);  // CR LF
        clock.restart();
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        const double parse = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // An answer names its error class only when it is one.
        if (!parsed.is_object() || !parsed.value("errorClass", nlohmann::json()).is_null() ||
            !parsed.value("data", nlohmann::json()).is_object()) {
            std::fprintf(stderr, "round %d: the raw read did not get the traffic log\n", round);
            return 1;
        }
        if (round > 0) {
            linkMs.push_back(link);
            rawMs.push_back(read + parse);
        }
    }
    const double viaClient = median(linkMs);
    const double bare = median(rawMs);
    std::printf(
        "traffic log of %zu entries (%.1f MB on the pipe), median of %d alternating rounds: "
        "request to decoded record %.1f ms | raw read + bare parse %.1f ms | ratio %.2fx "
        "(goal <= 1.5x)\n",
        entries, static_cast<double>(wireBytes) / 1e6, rounds, viaClient, bare, viaClient / bare);
    client.stop();
    return 0;
}
