// Measures the link against what the machine allows, in the same run:
//  1. one request/answer round trip through the real transport and channels, against a raw
//     Unix-socket ping-pong of the same bytes (goal: median within 1.3x);
//  2. a 10 MB answer with the read pause at 0, against a plain socket read loop (goal: >= 0.5x);
//  3. a 1 MB answer at the built-in 1024 bytes / 10 ms (goal: within 5 % of that bound).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "../../tests/link/core/QueueDispatcher.h"
#include "EchoService.h"
#include "config/BuildConfig.h"
#include "link/core/EnvelopeReader.h"
#include "link/core/MethodChannelDesktop.h"
#include "link/core/RPCEnvelope.h"
#include "link/core/RPCTransportPipes.h"
#include "link/core/Utf16LeCodec.h"
#include "runtime/log/Logger.h"

using namespace drevik;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

std::string freshBase(const char* name) {
    char pattern[] = "/tmp/dlb-XXXXXX";
    return std::string(mkdtemp(pattern)) + "/" + name;
}

double micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

struct Stats {
    double median;
    double p99;
};

Stats stats(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples[samples.size() * 99 / 100]};
}

// The client side of the real link, pumped on this thread.
struct Client {
    test::QueueDispatcher dispatcher;
    std::unique_ptr<link::RPCTransport> transport;
    std::unique_ptr<link::EnvelopeReader> reader;
    std::unique_ptr<link::MethodChannelDesktop> methods;

    explicit Client(const std::string& base) {
        transport = link::createPlatformTransport(dispatcher, base);
        reader = std::make_unique<link::EnvelopeReader>(*transport, dispatcher);
        methods = std::make_unique<link::MethodChannelDesktop>(*transport, *reader);
        bool ready = false;
        transport->start([&](auto error) { ready = !error.has_value(); });
        dispatcher.pumpUntil([&] { return ready; });
    }
    // One call; returns its duration.
    Clock::duration call() {
        bool done = false;
        const auto start = Clock::now();
        methods->invokeMethod("get_service_info", link::Json::object(),
                              [&](auto, auto) { done = true; });
        dispatcher.pumpUntil([&] { return done; }, 600s);
        return Clock::now() - start;
    }
};

// The same bytes over plain sockets: write the request line, read until the answer's CR LF.
struct RawClient {
    int tx = -1;
    int rx = -1;
    std::vector<std::uint8_t> buffer;

    RawClient(const std::string& base, std::size_t readSize) : buffer(readSize) {
        tx = connectTo(base + "_tx");
        rx = connectTo(base + "_rx");
    }
    ~RawClient() {
        ::close(tx);
        ::close(rx);
    }
    static int connectTo(const std::string& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return fd;
    }
    Clock::duration call() {
        link::RPCRequestWrapper request;
        request.reqId = link::newRequestId();
        request.procedure = "get_service_info";
        const auto bytes = link::Utf16LeCodec::encode(request.toLine() + "\r\n");
        const auto start = Clock::now();
        ::send(rx, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        std::uint8_t last[4] = {0, 0, 0, 0};
        for (;;) {
            const ssize_t n = ::recv(tx, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n; ++i) {
                std::memmove(last, last + 1, 3);
                last[3] = buffer[static_cast<std::size_t>(i)];
            }
            if (last[0] == '\r' && last[1] == 0 && last[2] == '\n' && last[3] == 0)
                break;
        }
        return Clock::now() - start;
    }
};

template <typename C>
std::vector<double> sample(C& client, int count) {
    std::vector<double> samples;
    for (int i = 0; i < count + 50; ++i) {
        const double us = micros(client.call());
        if (i >= 50)
            samples.push_back(us);
    }
    return samples;
}

}  // namespace

int main() {
    log::logger().output().setSink([](std::string_view) {});

    // 1. Round trip.
    config::setPipeTuning({1024, 0ms});
    {
        bench::EchoService linkService(freshBase("rt"), 16);
        bench::EchoService rawService(freshBase("raw"), 16);
        Client client(linkService.base());
        RawClient raw(rawService.base(), 1024);
        // Short alternating rounds, so that both see the same machine: a burst of load or a
        // change of core placement lands in both samples instead of in one of them.
        std::vector<double> linkSamples;
        std::vector<double> rawSamples;
        for (int round = 0; round < 30; ++round) {
            const auto fromLink = sample(client, 100);
            const auto fromRaw = sample(raw, 100);
            linkSamples.insert(linkSamples.end(), fromLink.begin(), fromLink.end());
            rawSamples.insert(rawSamples.end(), fromRaw.begin(), fromRaw.end());
        }
        const Stats viaLink = stats(linkSamples);
        const Stats viaRaw = stats(rawSamples);
        std::printf(
            "round trip (pause 0):  link median %.1f us p99 %.1f us | raw socket median %.1f us "
            "p99 %.1f us | ratio %.2fx (goal <= 1.3x)\n",
            viaLink.median, viaLink.p99, viaRaw.median, viaRaw.p99, viaLink.median / viaRaw.median);
    }

    // 2. Throughput of a 10 MB answer with the pause at 0.
    {
        const std::size_t chars = 5 * 1024 * 1024;  // 10 MB on the wire
        bench::EchoService linkService(freshBase("tp"), chars);
        bench::EchoService rawService(freshBase("tpraw"), chars);
        Client client(linkService.base());
        RawClient raw(rawService.base(), 1024);
        const double linkSeconds = micros(client.call()) / 1e6;
        const double rawSeconds = micros(raw.call()) / 1e6;
        const double mb = 10.0;
        std::printf(
            "10 MB answer (1024 B reads, pause 0): link %.1f MB/s | plain read loop %.1f MB/s | "
            "ratio %.2fx (goal >= 0.5x)\n",
            mb / linkSeconds, mb / rawSeconds, rawSeconds / linkSeconds);
    }

    // 3. A 20 MB answer at the default tuning (reads of up to 64 KiB, no pause): request to parsed
    // answer through the transport, the background parse and the method channel, beside a raw
    // read of the same bytes plus a bare parse of the same line.
    config::setPipeTuning({});
    {
        const std::size_t chars = 10 * 1024 * 1024;  // 20 MB on the wire
        bench::EchoService linkService(freshBase("big"), chars);
        bench::EchoService rawService(freshBase("bigraw"), chars);
        Client client(linkService.base());
        RawClient raw(rawService.base(), 64 * 1024);
        const std::string line = R"({"reqId":")" + link::newRequestId() +
                                 R"(","type":"procedure","data":{"body":")" +
                                 std::string(chars, 'x') + R"("}})";
        std::vector<double> viaLink;
        std::vector<double> viaRaw;
        for (int round = 0; round < 5; ++round) {
            viaLink.push_back(micros(client.call()) / 1e3);
            const double readMs = micros(raw.call()) / 1e3;
            const auto parseStart = Clock::now();
            const link::Json parsed = link::Json::parse(line);
            viaRaw.push_back(readMs + micros(Clock::now() - parseStart) / 1e3);
        }
        const double linkMs = stats(viaLink).median;
        const double rawMs = stats(viaRaw).median;
        std::printf(
            "20 MB answer (64 KiB reads, no pause), median of 5: link %.1f ms | raw read + bare "
            "parse %.1f ms | ratio %.2fx (goal <= 1.5x)\n",
            linkMs, rawMs, linkMs / rawMs);
    }

    // 4. A 1 MB answer at the specified read size and pause.
    config::setPipeTuning(config::kPacedPipeTuning);
    {
        const std::size_t chars = 512 * 1024;  // 1 MB on the wire
        bench::EchoService service(freshBase("slow"), chars);
        Client client(service.base());
        const double seconds = micros(client.call()) / 1e6;
        const double bound = 1024.0 / 0.010 / 1024.0;  // KB/s
        const double measured = 1024.0 / seconds;
        std::printf(
            "1 MB answer (1024 B / 10 ms): %.1f KB/s against the bound %.1f KB/s (%.1f%% of it; "
            "goal within 5%%)\n",
            measured, bound, 100.0 * measured / bound);
    }
    return 0;
}
