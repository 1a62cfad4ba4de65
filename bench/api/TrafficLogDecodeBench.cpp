// A 20 MB get_traffic_logs answer, from the line to the TrafficLog record, beside a bare parse of
// the same bytes. The decode benchmark also times both itself and reports decode / bare parse as
// "ratio" (the goal is at most 1.5); "ratio_unordered" is the same against a parse into the
// unordered JSON type. Run with --benchmark_min_time=3 for steadier figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "link/api/AnswerDecoding.h"
#include "link/api/LogResponses.h"
#include "link/core/MethodAnswer.h"
#include "link/core/RPCEnvelope.h"

using namespace drevik::link;

namespace {

// About 20 MB: route entries of a busy month, each with a few visited services.
const std::string& answerLine() {
    static const std::string line = [] {
        std::string entries;
        std::size_t index = 0;
        while (entries.size() < 20'000'000) {
            const std::string n = std::to_string(index);
            entries += (index ? "," : "");
            entries += R"({"route_uuid":"6f1c2a9e-7b3d-4c55-9a1e-)" + n + R"(","route_id":)" +
                       std::to_string(index % 50) + R"(,"holonode":"203.0.113.)" +
                       std::to_string(index % 250) +
                       R"(","visited":[{"service":"wiki.internal","count":)" + n +
                       R"(},{"service":"mail.example.org","count":3},{"service":"10.8.0.)" +
                       std::to_string(index % 200) +
                       R"(","count":1}],"consumption":{"down_bytes":)" + n +
                       R"(.5,"up_bytes":1024.25},"timestamp_start":1767225600)" + n +
                       R"(,"timestamp_end":1767229200)" + n + "}";
            ++index;
        }
        return std::string(R"({"reqId":"0b7d3c52-3a64-4bb0-9f7a-5b1ad1f0a7c1","type":"procedure",)"
                           R"("data":{"trafficLogs":{"timestamp_start":1767225600000,)"
                           R"("timestamp_end":1769904000000,"route_entries":[)") +
               entries + "]}}}";
    }();
    return line;
}

std::size_t decode() {
    RPCResponseWrapper envelope = RPCResponseWrapper::fromLine(answerLine());
    MethodAnswer answer{std::move(envelope.data), envelope.errorClass};
    const auto record = decodeAnswer(RPCProcedureName::get_traffic_logs, &answer);
    return static_cast<const PGetTrafficLogsResponse&>(*record).trafficLogs.routeEntries.size();
}

std::size_t bareParse() {
    return Json::parse(answerLine()).size();
}

// The unordered variant: cheaper objects, so the stricter of the two baselines.
std::size_t bareParseUnordered() {
    return nlohmann::json::parse(answerLine()).size();
}

template <typename F>
double bestSeconds(F f, int runs) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f());
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_BareParse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareParse());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answerLine().size()));
}

void BM_DecodeTrafficLog(benchmark::State& state) {
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = decode();
        benchmark::DoNotOptimize(entries);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answerLine().size()));
    state.counters["entries"] = static_cast<double>(entries);
    const double decodeSeconds = bestSeconds(decode, 3);
    state.counters["ratio"] = decodeSeconds / bestSeconds(bareParse, 3);
    state.counters["ratio_unordered"] = decodeSeconds / bestSeconds(bareParseUnordered, 3);
}

void BM_BareParseUnordered(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareParseUnordered());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answerLine().size()));
}

}  // namespace

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParseUnordered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTrafficLog)->Unit(benchmark::kMillisecond);
