// The service drops the client again and again; the client must reconnect every time and its
// memory must not grow. Prints the resident set size at cycle 10 and at the last cycle.

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/DrevikApplication.h"
#include "app/MainWindow.h"
#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "runtime/Detached.h"
#include "runtime/log/Logger.h"
#include "support/BenchSim.h"
#include "support/BenchWait.h"

using namespace drevik;
using namespace std::chrono_literals;
using bench::waitFor;

namespace {

long residentKiB() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (getpagesize() / 1024) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const int cycles = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    // Every request and answer is logged at debug level; the soak measures the client, not the
    // terminal.
    log::logger().output().setSink([](std::string_view) {});

    bench::BenchSim service;
    // The client in this process finds the service here.
    qputenv(config::kRpcPathEnvironmentVariable, service.rpcPath().toLocal8Bit());
    if (!service.start()) {
        std::fprintf(stderr, "drevikd-sim did not start\n");
        return 2;
    }
    providers::AppTimings timings;
    timings.rebootDelay = 5ms;
    i18n::LocaleSettings locale;
    app::DrevikApplication drevik(locale, timings);
    app::MainWindow window(drevik.context());
    const auto& router = drevik.context().router();
    const auto landed = [&router] { return router.route() != providers::ShellPage::loading; };

    runtime::runDetached(drevik.boot(window), "boot");
    if (!waitFor(landed, 15s)) {
        std::fprintf(stderr, "the first boot did not land\n");
        return 1;
    }
    long rssAt10 = 0;
    QElapsedTimer clock;
    clock.start();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        if (!service.control("disconnect") || !waitFor([&] { return !landed(); }, 10s) ||
            !waitFor(landed, 10s)) {
            std::fprintf(stderr, "cycle %d: the client did not come back\n", cycle);
            return 1;
        }
        if (cycle == 10) {
            rssAt10 = residentKiB();
        }
    }
    const long rssAtEnd = residentKiB();
    std::printf("reconnect soak: %d cycles, %.1f ms per cycle\n", cycles,
                static_cast<double>(clock.elapsed()) / cycles);
    std::printf("RSS at cycle 10: %ld KiB, at cycle %d: %ld KiB (%+ld KiB, ratio %.3f)\n", rssAt10,
                cycles, rssAtEnd, rssAtEnd - rssAt10,
                static_cast<double>(rssAtEnd) / static_cast<double>(rssAt10));
    return 0;
}
