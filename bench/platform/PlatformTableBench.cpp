// The platform's rule table and the anonymisation services' table, long ones, against
// drevikd-sim: for each, the time from the answer to the table drawn beside the decoding of the
// same answer (the target: at most twice that), and one route event to its row drawn by the
// window (the target: 5 ms); for the rules also what typing one character in the rule editor
// redraws (the target: no row). A step that times out fails the run and prints no measurement;
// a missed target fails it after the figures. Run by hand:
//   build/bench/bench/platform/platform_table_bench [rules] [services]

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "TableBench.h"
#include "app/DrevikApplication.h"
#include "app/MainWindow.h"
#include "components/kit/KitTheme.h"
#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "runtime/Detached.h"
#include "runtime/DrevikPreferences.h"
#include "runtime/log/Logger.h"
#include "support/BenchSim.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

// The services the simulated organisation publishes without being asked for more.
constexpr int kDemoServices = 5;

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A window asks its platform for a paint and the platform waits 5 ms for more requests
    // before it gives it; that wait paces frames and is no cost of the row, so it is off here.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME")) {
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    }
    QApplication application(argc, argv);
    components::KitTheme::applyTo(application);
    runtime::DrevikPreferences::init([] { return QStringLiteral("en"); });
    const int rules = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const int services = argc > 2 ? std::max(kDemoServices, std::atoi(argv[2])) : 200;
    log::logger().output().setSink([](std::string_view) {});

    bench::BenchSim service;
    qputenv(config::kRpcPathEnvironmentVariable, service.rpcPath().toLocal8Bit());
    if (!service.start({"--data-sources", "local_traffic_capture,network_interface_eth0",
                        "--extra-services", QString::number(services - kDemoServices)})) {
        std::fprintf(stderr, "drevikd-sim did not start\n");
        return 2;
    }
    if (!bench::storeRules(rules)) {
        return 1;
    }

    i18n::LocaleSettings locale;
    app::DrevikApplication drevik(locale, {});
    app::MainWindow window(drevik.context());
    runtime::runDetached(drevik.boot(window), "boot");
    auto& context = drevik.context();
    if (!bench::waitForEvents(
            [&] { return context.router().route() != providers::ShellPage::loading; }, 15s)) {
        std::fprintf(stderr, "the client did not land\n");
        return 1;
    }

    bench::Targets targets;
    if (!bench::benchRuleTable(context, rules, targets) ||
        !bench::benchServiceTable(context, services, targets)) {
        return 1;
    }
    return targets.met() ? 0 : 3;
}
