// The platform page with its rules: the time from the rule list's answer to the table drawn,
// beside the decoding of the same answer measured in the same run (the target: at most twice
// that); the time until the destination rules are shown in it; what one route event costs: the
// rows it redraws (one, not all), whether the table is refilled, and how long it takes from the
// route's change to the row drawn by the window (the target: 5 ms), beside the floor measured in
// the same run, a drawing of the same page with nothing changed; and what typing one character
// in the rule editor redraws (the target: no row).

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TableBench.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVInput.h"
#include "link/RPCClient.h"
#include "link/api/StoredRouteResponses.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "screens/platform/AnonymisationPlatformPage.h"
#include "screens/platform/AnonymisationRuleModel.h"
#include "screens/platform/PlatformRuleEditor.h"

using namespace std::chrono_literals;

namespace drevik::bench {

namespace {

QCoro::Task<void> storeRuleList(int count) {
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

}  // namespace

bool storeRules(int count) {
    if (!finish(storeRuleList(count), 120s)) {
        std::fprintf(stderr, "storing %d rules failed\n", count);
        return false;
    }
    return true;
}

bool benchRuleTable(providers::AppContext& context, int count, Targets& targets) {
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
    QImage frame = touchedFrame(host.size());
    if (!waitForEvents([&] { return answered && page->refills() > refillsBeforeAnswer; }, 60s)) {
        std::fprintf(stderr, "the table was not filled\n");
        return false;
    }
    host.render(&frame);
    const double tableDrawn = millis(fromAnswer);
    const double decode = decodeMillis(&link::PGetPlatformRoutesResponse::platformRouteConstraint,
                                       platform.platformRoutes(), "rules");
    if (decode < 0) {
        return false;
    }
    if (!waitForEvents([&] { return page->destinationText(count) != QString(); }, 60s)) {
        std::fprintf(stderr, "the destination rules were not shown\n");
        return false;
    }
    host.render(&frame);
    const double destinationsShown = millis(fromAnswer);

    // 2. One route event, on a rule whose row is in view (in this host the page is as tall as
    // all its rows, so a row further down is never painted): the rule's route changes state in
    // the route table.
    const int started = std::min(2, count);
    const int refills = page->refills();
    const int redraws = page->rowRedraws();
    if (!finish(platform.connectOrDisconnect(started))) {
        std::fprintf(stderr, "the start did not finish\n");
        return false;
    }
    if (!waitForEvents(
            [&] {
                return platform.routeStatusOf(started) == models::UserRouteStatus::ROUTE_ACTIVE;
            },
            30s)) {
        std::fprintf(stderr, "the route did not come up\n");
        return false;
    }
    if (!waitForEvents([&] { return page->shownRow(started)->connectLabel == "Disconnect"; },
                       10s)) {
        std::fprintf(stderr, "the started rule's row was not redrawn\n");
        return false;
    }
    const int startRedraws = page->rowRedraws() - redraws;
    const int startRefills = page->refills() - refills;

    const int refillsBeforeEvents = page->refills();
    RowEventFigures event;
    if (!timeRouteEvents(
            context.global(), *platform.routeIdOf(started), [page] { return page->rowRedraws(); },
            *page->table()->view(), page->table()->positionOfRow(started - 1), host, event)) {
        return false;
    }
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
        return false;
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
        return false;
    }
    QApplication::processEvents();
    const int typingRows = rowsReported + (page->rowRedraws() - redrawsBeforeTyping);
    const int typingRefills = page->refills() - refillsBeforeTyping;
    // The rule's route stops again: the services' table starts from no running route.
    if (!finish(platform.connectOrDisconnect(started)) ||
        !waitForEvents(
            [&] {
                return platform.routeStatusOf(started) == models::UserRouteStatus::ROUTE_INACTIVE;
            },
            30s)) {
        std::fprintf(stderr, "the rule's route did not stop\n");
        return false;
    }

    std::printf("platform table, %d rules\n", count);
    std::printf("  floor, the page drawn unchanged:   %8.1f ms\n", floor);
    std::printf("  decode of the rule list's answer:  %8.1f ms\n", decode);
    std::printf("  answer to table drawn:            %8.1f ms (%.1fx the decode)\n", tableDrawn,
                decode > 0 ? tableDrawn / decode : 0.0);
    std::printf("  answer to destination rules shown: %8.1f ms\n", destinationsShown);
    std::printf("  start of one rule: %d row redraws, %d table refills\n", startRedraws,
                startRefills);
    std::printf(
        "  one route event to its row drawn by the window: %8.1f ms (%.1f ms of it the row "
        "updated), %d row redraw(s), %d refills\n",
        event.drawn, event.updated, event.redraws, eventRefills);
    std::printf("  the row's part rendered alone (QWidget::render): %.1f ms (%.1fx the floor)\n",
                event.rendered, floor > 0 ? event.rendered / floor : 0.0);
    std::printf("  one character typed in the editor: %d rows reported or redrawn, %d refills\n",
                typingRows, typingRefills);

    targets.check(tableDrawn <= 2 * decode, "answer to table drawn within twice the decode");
    targets.check(event.drawn <= 5.0 && event.redraws == 1 && eventRefills == 0,
                  "one route event redraws its one row within 5 ms");
    targets.check(typingRows == 0 && typingRefills == 0, "typing in the editor redraws no row");
    return true;
}

}  // namespace drevik::bench
