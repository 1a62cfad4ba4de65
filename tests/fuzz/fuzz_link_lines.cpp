// Arbitrary bytes from the pipe, through everything that reads them: UTF-16 decoding in chunks cut
// where the input says, line splitting, the envelope, the method and event channels of a
// ServiceLink, the client's answer decoding for a pending call, and its event dispatch to
// subscribers of all three kinds. Nothing may crash, hang or leak.
//
// "@id" in a line stands for the request id of the call the client has waiting, so inputs can
// answer it. A first byte of 0xFF loses the link afterwards.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzTransport.h"
#include "link/RPCClient.h"
#include "link/core/ServiceEvents.h"
#include "runtime/log/Logger.h"

using namespace drevik;

namespace {

// Qt's plain event dispatcher: the GLib one costs more per turn than the lines do.
const bool kPlainDispatcher = qputenv("QT_NO_GLIB", "1");

struct Harness {
    int argc = 1;
    char name[16] = "fuzz_link_lines";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    link::RPCClient client{std::string("fuzz")};
    fuzz::FuzzTransport* transport = nullptr;
    std::size_t seen = 0;
    bool waiting = false;

    Harness() {
        log::logger().output().setSink([](std::string_view) {});
        client.setTransportFactory([this](link::Dispatcher&, std::string) {
            auto made = std::make_unique<fuzz::FuzzTransport>();
            transport = made.get();
            return made;
        });
    }
    void subscribe() {
        client.routeEvents().subscribe(
            [this](const link::UserRouteEventArgs& e) { seen += e.toJson().dump().size(); });
        client.tokenEvents().subscribe(
            [this](const link::TokenManagerEventArgs& e) { seen += e.isTokenValid ? 1 : 2; });
        client.dataConsumptionEvents().subscribe(
            [this](const link::DataConsumptionEventArgs& e) { seen += e.message.size(); });
    }
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QCoro::Task<void> askForRoute(link::RPCClient* client, bool* waiting) {
    *waiting = true;
    try {
        (void)co_await client->getRoute(1);
    } catch (...) {
        // Every failure the answer may carry, and the link closing under the call.
    }
    *waiting = false;
}

std::string withRequestId(std::string line, const std::string& reqId) {
    for (std::size_t at = line.find("@id"); at != std::string::npos;
         at = line.find("@id", at + reqId.size())) {
        line.replace(at, 3, reqId);
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness* harness = new Harness;
    if (size == 0) {
        return 0;
    }
    // One link for as long as it lives; a lost link is followed by a start, as in the client.
    if (!harness->client.isStarted()) {
        harness->client.reset();
        harness->subscribe();
        bool started = false;
        [](link::RPCClient* client, bool* done) -> QCoro::Task<void> {
            co_await client->start();
            *done = true;
        }(&harness->client, &started);
        while (!started) {
            harness->settle();
        }
    }
    fuzz::FuzzTransport& transport = *harness->transport;
    if (!harness->waiting || transport.sent().empty()) {
        askForRoute(&harness->client, &harness->waiting);
    }
    const std::string reqId = link::Json::parse(transport.sent().back())["reqId"];

    // The first byte says where the pipe cut the rest in two.
    const std::size_t cut = 1 + data[0] % size;
    std::vector<std::string> lines = transport.split(data + 1, cut - 1);
    for (auto& line : transport.split(data + cut, size - cut)) {
        lines.push_back(std::move(line));
    }
    // The raw bytes as one line too, so the JSON reader sees UTF-8 input directly.
    lines.emplace_back(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : lines) {
        transport.deliver(withRequestId(line, reqId));
    }
    if (data[0] == 0xFF) {
        transport.loseLink();
    }
    harness->settle();
    return 0;
}
