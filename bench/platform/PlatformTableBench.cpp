// The platform page with 500 rules against drevikd-sim: the time from the rule list's answer to
// the table drawn, beside the decoding of the same answer measured in the same run (the target:
// at most twice that); the time until the destination rules are shown in it; what one route event
// costs: the rows it redraws (one, not 500), whether the table is refilled, and how long it takes
// from the route's change to the row drawn (the target: 5 ms), beside the floor measured in the
// same run, a drawing of the same page with nothing changed; and what typing one character in the
// rule editor redraws (the target: no row). A step that times out fails the run and prints no
// measurement; a missed target fails it after the figures. Run by hand:
//   build/bench/bench/platform/platform_table_bench [rules]

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/DrevikApplication.h"
#include "app/MainWindow.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVInput.h"
#include "components/kit/KitTheme.h"
#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "link/api/StoredRouteResponses.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "runtime/Detached.h"
#include "runtime/DrevikPreferences.h"
#include "runtime/log/Logger.h"
#include "screens/platform/AnonymisationPlatformPage.h"
#include "screens/platform/AnonymisationRuleModel.h"
#include "screens/platform/PlatformRuleEditor.h"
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The rule list's answer as the service writes it, decoded as the client decodes it: the parse
// of the line and the rules read from it. The median of a few.
double decodeMillis(const providers::AnonymisationPlatformProvider::Rules& rules) {
    link::PGetPlatformRoutesResponse answer;
    answer.platformRouteConstraint = rules;
    const std::string line = answer.toJson().dump();
    std::vector<double> runs;
    std::size_t decoded = 0;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer clock;
        clock.start();
        const auto read = link::PGetPlatformRoutesResponse::fromJson(models::Json::parse(line));
        runs.push_back(millis(clock));
        decoded = read.platformRouteConstraint.size();
    }
    if (decoded != rules.size()) {
        std::fprintf(stderr, "the answer decoded to %zu rules, not %zu\n", decoded, rules.size());
        return -1;
    }
    return median(runs);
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
    auto& platform = context.anonymisationPlatform();

    // 1. The answer with the rules to the table drawn, then to the destination rules shown.
    QElapsedTimer fromAnswer;
    bool answered = false;
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* page = new screens::AnonymisationPlatformPage(
        context, *context.modes().forMode(models::ApplicationMode::anonymisationPlatform), &host);
    int refillsBeforeAnswer = 0;
    QObject::connect(&platform, &providers::AnonymisationPlatformProvider::rulesReplaced, [&] {
        if (!answered && int(platform.platformRoutes().size()) == count) {
            answered = true;
            refillsBeforeAnswer = page->refills();
            fromAnswer.start();
        }
    });
    layout->addWidget(page);
    host.resize(1600, 900);
    host.show();
    QImage frame(host.size(), QImage::Format_ARGB32_Premultiplied);
    // Touched now, as a shown window's backing store is: the first frame drawn into fresh memory
    // would time the system handing out its pages.
    frame.fill(Qt::white);
    if (!waitForEvents([&] { return answered && page->refills() > refillsBeforeAnswer; }, 60s)) {
        std::fprintf(stderr, "the table was not filled\n");
        return 1;
    }
    host.render(&frame);
    const double tableDrawn = millis(fromAnswer);
    const double decode = decodeMillis(platform.platformRoutes());
    if (decode < 0) {
        return 1;
    }
    if (!waitForEvents([&] { return page->destinationText(count) != QString(); }, 60s)) {
        std::fprintf(stderr, "the destination rules were not shown\n");
        return 1;
    }
    host.render(&frame);
    const double destinationsShown = millis(fromAnswer);

    // 2. One route event, on a rule whose row is in view (the window paints that row alone): the
    // rule's route changes state in the route table.
    const int started = std::min(2, count);
    const int refills = page->refills();
    const int redraws = page->rowRedraws();
    QElapsedTimer eventClock;
    eventClock.start();
    if (!finish(platform.connectOrDisconnect(started))) {
        std::fprintf(stderr, "the start did not finish\n");
        return 1;
    }
    if (!waitForEvents(
            [&] {
                return platform.routeStatusOf(started) == models::UserRouteStatus::ROUTE_ACTIVE;
            },
            30s)) {
        std::fprintf(stderr, "the route did not come up\n");
        return 1;
    }
    if (!waitForEvents([&] { return page->shownRow(started)->connectLabel == "Disconnect"; },
                       10s)) {
        std::fprintf(stderr, "the started rule's row was not redrawn\n");
        return 1;
    }
    const int startRedraws = page->rowRedraws() - redraws;
    const int startRefills = page->refills() - refills;

    // A single change of the route's status, timed from the change to the row drawn: the median
    // of a few changes back and forth, so one late core does not set it. What is drawn is what the
    // window paints for it: the row's part of the window.
    const int id = *platform.routeIdOf(started);
    QTableView* rows = page->table()->view();
    const QModelIndex rowStart = rows->model()->index(page->table()->positionOfRow(started - 1), 0);
    const QRect rowInView(rows->viewport()->mapTo(&host, rows->visualRect(rowStart).topLeft()),
                          QSize(rows->viewport()->width(), rows->rowHeight(rowStart.row())));
    const QRegion rowPart(rowInView.intersected(host.rect()));
    if (rowPart.isEmpty()) {
        std::fprintf(stderr, "the started rule's row is not in view (%d,%d %dx%d)\n", rowInView.x(),
                     rowInView.y(), rowInView.width(), rowInView.height());
        return 1;
    }
    const int refillsBeforeEvents = page->refills();
    std::vector<double> events;
    std::vector<double> updates;
    int eventRedraws = 0;
    for (int i = 0; i < 7; ++i) {
        models::DrevikRoute changed = *context.global().routeTable().find(id);
        changed.status = i % 2 == 0 ? models::UserRouteStatus::RECONNECTING
                                    : models::UserRouteStatus::ROUTE_ACTIVE;
        const int redrawsBeforeEvent = page->rowRedraws();
        QElapsedTimer oneEvent;
        oneEvent.start();
        context.global().putRoute(changed);
        if (!waitForEvents([&] { return page->rowRedraws() > redrawsBeforeEvent; }, 10s)) {
            std::fprintf(stderr, "the route event did not redraw its row\n");
            return 1;
        }
        updates.push_back(millis(oneEvent));
        host.render(&frame, rowInView.topLeft(), rowPart);
        events.push_back(millis(oneEvent));
        eventRedraws = std::max(eventRedraws, page->rowRedraws() - redrawsBeforeEvent);
    }
    const double eventMillis = median(events);
    const int eventRefills = page->refills() - refillsBeforeEvents;

    // The floor: the same page drawn again with nothing changed, the least any change shown
    // costs on this machine now. The median of a few, so one late core does not set it.
    std::vector<double> draws;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer drawClock;
        drawClock.start();
        host.render(&frame);
        draws.push_back(millis(drawClock));
    }
    const double floor = median(draws);

    // 3. One character typed into the rule editor's name: nothing outside the editor changes.
    page->openEditor(std::nullopt);
    auto* editor = host.findChild<screens::PlatformRuleEditor*>();
    QLineEdit* nameField = editor ? editor->nameInput()->lineEdit() : nullptr;
    if (!nameField) {
        std::fprintf(stderr, "the rule editor did not open\n");
        return 1;
    }
    nameField->setFocus();
    QApplication::processEvents();
    int rowsReported = 0;
    QObject::connect(&page->ruleModel(), &QAbstractItemModel::dataChanged,
                     [&rowsReported] { ++rowsReported; });
    const int redrawsBeforeTyping = page->rowRedraws();
    const int refillsBeforeTyping = page->refills();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(nameField, &press);
    QApplication::sendEvent(nameField, &release);
    if (!waitForEvents([&] { return platform.draft().ruleName == QStringLiteral("x"); }, 10s)) {
        std::fprintf(stderr, "the typed character did not reach the draft\n");
        return 1;
    }
    QApplication::processEvents();
    const int typingRows = rowsReported + (page->rowRedraws() - redrawsBeforeTyping);
    const int typingRefills = page->refills() - refillsBeforeTyping;

    std::printf("platform table, %d rules\n", count);
    std::printf("  floor, the page drawn unchanged:   %8.1f ms\n", floor);
    std::printf("  decode of the rule list's answer:  %8.1f ms\n", decode);
    std::printf("  answer to table drawn:            %8.1f ms (%.1fx the decode)\n", tableDrawn,
                decode > 0 ? tableDrawn / decode : 0.0);
    std::printf("  answer to destination rules shown: %8.1f ms\n", destinationsShown);
    std::printf("  start of one rule: %d row redraws, %d table refills\n", startRedraws,
                startRefills);
    std::printf(
        "  one route event to its row drawn: %8.1f ms (%.1f ms of it the row updated, %.1fx the "
        "floor), %d row redraw(s), %d refills\n",
        eventMillis, median(updates), floor > 0 ? eventMillis / floor : 0.0, eventRedraws,
        eventRefills);
    std::printf("  one character typed in the editor: %d rows reported or redrawn, %d refills\n",
                typingRows, typingRefills);

    bool met = true;
    const auto target = [&met](bool ok, const char* what) {
        std::printf("  %s %s\n", ok ? "met:   " : "MISSED:", what);
        met = met && ok;
    };
    target(tableDrawn <= 2 * decode, "answer to table drawn within twice the decode");
    target(eventMillis <= 5.0 && eventRedraws == 1 && eventRefills == 0,
           "one route event redraws its one row within 5 ms");
    target(typingRows == 0 && typingRefills == 0, "typing in the editor redraws no row");
    return met ? 0 : 3;
}
