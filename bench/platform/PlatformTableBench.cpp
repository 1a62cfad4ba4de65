// The platform page with 500 rules against drevikd-sim: the time from the rule list's answer to
// the table drawn, the time until the destination rules are shown in it, and what one route event
// costs: the rows it redraws (one, not 500), whether the table is refilled, and how long it takes
// from the route's change to the row drawn, beside the floor measured in the same run: a drawing of
// the same page with nothing changed. A step that times out fails the run. Run by hand:
//   build/bench/bench/platform/platform_table_bench [rules]

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/DrevikApplication.h"
#include "app/MainWindow.h"
#include "components/kit/KitTheme.h"
#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "providers/AnonymizationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "runtime/Detached.h"
#include "runtime/DrevikPreferences.h"
#include "runtime/log/Logger.h"
#include "screens/platform/AnonymisationPlatformPage.h"
#include "support/BenchSim.h"
#include "support/BenchWait.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

// The table bench reads its deadlines more often than the others.
template <typename Condition>
bool waitForEvents(Condition condition, std::chrono::milliseconds timeout) {
    return bench::waitFor(condition, timeout, std::chrono::milliseconds(5));
}

// Runs a task to its end on this thread's event loop.
template <typename T>
bool finish(QCoro::Task<T> task, std::chrono::milliseconds timeout = 60s) {
    bool done = false;
    runtime::runDetached(
        [](QCoro::Task<T> inner, bool& flag) -> QCoro::Task<void> {
            co_await std::move(inner);
            flag = true;
        }(std::move(task), done),
        "benchmark step");
    return waitForEvents([&done] { return done; }, timeout);
}

QCoro::Task<void> storeRules(int count) {
    link::RPCClient rpc;
    co_await rpc.start();
    co_await rpc.userSignin("demo@drevik.example", "drevik-demo-pass");
    co_await rpc.saveApplicationMode(models::ApplicationMode::anonymisationPlatform);
    const auto filters =
        co_await rpc.parseDestinationFilter(2, {"tcp;any;!80", "udp;192.0.2.1-192.0.2.9;53"});
    for (int key = 1; key <= count; ++key) {
        models::DrevikPlatformRouteConstraint rule;
        rule.id = key;
        rule.filterName = "Rule " + std::to_string(key);
        rule.dataSource = "local_traffic_capture";
        rule.drevikRouteConstraint = models::DrevikRouteConstraint{};
        rule.destinationFilters = filters;
        co_await rpc.setPlatformRoute(link::ModifyPlatformRouteRequest(key, rule));
    }
    rpc.stop();
}

double millis(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    components::KitTheme::applyTo(application);
    runtime::DrevikPreferences::init([] { return QStringLiteral("en"); });
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    log::logger().output().setSink([](std::string_view) {});

    bench::BenchSim service;
    qputenv(config::kRpcPathEnvironmentVariable, service.rpcPath().toLocal8Bit());
    if (!service.start({"--data-sources", "local_traffic_capture,network_interface_eth0"})) {
        std::fprintf(stderr, "drevikd-sim did not start\n");
        return 2;
    }
    if (!finish(storeRules(count), 120s)) {
        std::fprintf(stderr, "storing %d rules failed\n", count);
        return 1;
    }

    i18n::LocaleSettings locale;
    app::DrevikApplication drevik(locale, {});
    app::MainWindow window(drevik.context());
    runtime::runDetached(drevik.boot(window), "boot");
    auto& context = drevik.context();
    if (!waitForEvents([&] { return context.router().route() != providers::ShellPage::loading; },
                       15s)) {
        std::fprintf(stderr, "the client did not land\n");
        return 1;
    }
    auto& platform = context.anonymizationPlatform();

    // 1. The answer with the rules to the table drawn, then to the destination rules shown.
    QElapsedTimer fromAnswer;
    bool answered = false;
    QObject::connect(&platform, &providers::AnonymizationPlatformProvider::changed, [&] {
        if (!answered && platform.rulesLoaded()) {
            answered = true;
            fromAnswer.start();
        }
    });
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* page = new screens::AnonymisationPlatformPage(
        context, *context.modes().forMode(models::ApplicationMode::anonymisationPlatform), &host);
    layout->addWidget(page);
    host.resize(1600, 900);
    host.show();
    QImage frame(host.size(), QImage::Format_ARGB32_Premultiplied);
    if (!waitForEvents([&] { return answered && page->refills() > 0; }, 60s)) {
        std::fprintf(stderr, "the table was not filled\n");
        return 1;
    }
    host.render(&frame);
    const double tableDrawn = millis(fromAnswer);
    if (!waitForEvents([&] { return page->destinationText(count) != QString(); }, 60s)) {
        std::fprintf(stderr, "the destination rules were not shown\n");
        return 1;
    }
    host.render(&frame);
    const double destinationsShown = millis(fromAnswer);

    // 2. One route event: the rule's route changes state in the route table.
    const int refills = page->refills();
    const int redraws = page->rowRedraws();
    QElapsedTimer eventClock;
    eventClock.start();
    if (!finish(platform.connectOrDisconnect(count / 2))) {
        std::fprintf(stderr, "the start did not finish\n");
        return 1;
    }
    if (!waitForEvents(
            [&] {
                return platform.getRouteStatusByKey(count / 2) ==
                       models::UserRouteStatus::ROUTE_ACTIVE;
            },
            30s)) {
        std::fprintf(stderr, "the route did not come up\n");
        return 1;
    }
    if (!waitForEvents([&] { return page->shownRow(count / 2)->connectLabel == "Disconnect"; },
                       10s)) {
        std::fprintf(stderr, "the started rule's row was not redrawn\n");
        return 1;
    }
    const int startRedraws = page->rowRedraws() - redraws;
    const int startRefills = page->refills() - refills;

    // A single change of the route's status, timed from the change to the row drawn.
    const int id = *platform.getRouteId(count / 2);
    models::DrevikRoute reconnecting = *context.global().routeTable().find(id);
    reconnecting.status = models::UserRouteStatus::RECONNECTING;
    const int redrawsBeforeEvent = page->rowRedraws();
    QElapsedTimer oneEvent;
    oneEvent.start();
    context.global().putRoute(reconnecting);
    if (!waitForEvents([&] { return page->rowRedraws() > redrawsBeforeEvent; }, 10s)) {
        std::fprintf(stderr, "the route event did not redraw its row\n");
        return 1;
    }
    host.render(&frame);
    const double eventMillis = millis(oneEvent);
    const int eventRedraws = page->rowRedraws() - redrawsBeforeEvent;

    // The floor: the same page drawn again with nothing changed, the least any change shown
    // costs on this machine now. The median of a few, so one late core does not set it.
    std::vector<double> draws;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer drawClock;
        drawClock.start();
        host.render(&frame);
        draws.push_back(millis(drawClock));
    }
    std::sort(draws.begin(), draws.end());
    const double floor = draws[draws.size() / 2];

    std::printf("platform table, %d rules\n", count);
    std::printf("  floor, the page drawn unchanged:   %8.1f ms\n", floor);
    std::printf("  answer to table drawn:            %8.1f ms\n", tableDrawn);
    std::printf("  answer to destination rules shown: %8.1f ms\n", destinationsShown);
    std::printf("  start of one rule: %d row redraws, %d table refills\n", startRedraws,
                startRefills);
    std::printf(
        "  one route event to its row drawn: %8.1f ms (%.1fx the floor), %d row redraw(s), "
        "%d refills\n",
        eventMillis, floor > 0 ? eventMillis / floor : 0.0, eventRedraws,
        page->refills() - refills);
    return 0;
}
