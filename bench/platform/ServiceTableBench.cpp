// The anonymisation-services page with every service the organisation publishes: the time from
// the services' settings held to the table drawn, beside the decoding of the same settings as the
// service's answer, measured in the same run (the target: at most twice that); and what one route
// event costs: the rows it makes again (one, not all), whether the table is refilled, and how long
// it takes from the route's change to the row drawn by the window (the target: 5 ms).

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QImage>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "TableBench.h"
#include "components/kit/DVDataTable.h"
#include "link/api/StoredRouteResponses.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "screens/services/AnonymisationServiceLeft.h"
#include "screens/services/AnonymisationServiceModel.h"
#include "screens/services/AnonymisationServicePage.h"

using namespace std::chrono_literals;

namespace drevik::bench {

bool benchServiceTable(providers::AppContext& context, int count, Targets& targets) {
    auto& services = context.anonymisationService();

    // 1. The settings of every service held to the table drawn.
    QElapsedTimer fromAnswer;
    bool answered = false;
    QObject::connect(&services, &providers::AnonymisationServiceProvider::changed, [&] {
        if (!answered && services.ready() && int(services.serviceConstraints().size()) == count) {
            answered = true;
            fromAnswer.start();
        }
    });
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* page = new screens::AnonymisationServicePage(
        context, *context.modes().forMode(models::ApplicationMode::anonymisationServices), &host);
    layout->addWidget(page);
    screens::AnonymisationServiceLeft& content = *page->content();
    auto* model = content.findChild<screens::AnonymisationServiceModel*>();
    if (!model) {
        std::fprintf(stderr, "the services page has no row model\n");
        return false;
    }
    int rowsMade = 0;
    int refills = 0;
    QObject::connect(model, &QAbstractItemModel::dataChanged,
                     [&rowsMade](const QModelIndex& first, const QModelIndex& last) {
                         rowsMade += last.row() - first.row() + 1;
                     });
    QObject::connect(model, &QAbstractItemModel::modelReset, [&refills] { ++refills; });
    host.resize(1600, 900);
    host.show();
    QImage frame = touchedFrame(host.size());
    const auto listed = [&] {
        return answered && !services.serviceConstraints().empty() &&
               content.rowOf(std::prev(services.serviceConstraints().end())->first) >= 0;
    };
    if (!waitForEvents(listed, 60s)) {
        std::fprintf(stderr, "the services table was not filled with %d services (%zu held)\n",
                     count, services.serviceConstraints().size());
        return false;
    }
    host.render(&frame);
    const double tableDrawn = millis(fromAnswer);
    const double decode = decodeMillis(&link::PGetAPServiceRoutesResponse::apServiceRouteConstraint,
                                       services.serviceConstraints(), "services");
    if (decode < 0) {
        return false;
    }

    // 2. One route event on the online service highest in the table, whose row is in view.
    std::string key;
    int row = std::numeric_limits<int>::max();
    for (const auto& [id, settings] : services.serviceConstraints()) {
        const int at = content.rowOf(id);
        if (services.isOnline(id) && at >= 0 && at < row) {
            key = id;
            row = at;
        }
    }
    if (key.empty()) {
        std::fprintf(stderr, "no online service is listed\n");
        return false;
    }
    const int rowsBeforeStart = rowsMade;
    const int refillsBeforeStart = refills;
    if (!finish(
            services.connectOrDisconnect(key, services.serviceConstraints().find(key)->service))) {
        std::fprintf(stderr, "the service's start did not finish\n");
        return false;
    }
    if (!waitForEvents(
            [&] { return services.routeStatusOf(key) == models::UserRouteStatus::ROUTE_ACTIVE; },
            30s)) {
        std::fprintf(stderr, "the service's route did not come up\n");
        return false;
    }
    // The start is over once its row shows the running route and no longer waits for it.
    const auto settled = [&] {
        const auto at = model->rowIndexOf(key);
        return at && model->rowView(*at).status == models::UserRouteStatus::ROUTE_ACTIVE &&
               !model->rowView(*at).waiting && model->rowView(*at).activeRouteId.has_value();
    };
    if (!waitForEvents(settled, 30s)) {
        std::fprintf(stderr, "the started service's row did not show its running route\n");
        return false;
    }
    const int startRows = rowsMade - rowsBeforeStart;
    const int startRefills = refills - refillsBeforeStart;

    const int refillsBeforeEvents = refills;
    RowEventFigures event;
    if (!timeRouteEvents(
            context.global(), *services.reportedRouteId(key), [&rowsMade] { return rowsMade; },
            *content.table()->view(), content.table()->positionOfRow(content.rowOf(key)), host,
            event)) {
        return false;
    }
    const int eventRefills = refills - refillsBeforeEvents;

    std::printf("anonymisation services table, %d services\n", count);
    std::printf("  decode of the services' settings: %8.1f ms\n", decode);
    std::printf("  settings held to table drawn:     %8.1f ms (%.1fx the decode)\n", tableDrawn,
                decode > 0 ? tableDrawn / decode : 0.0);
    std::printf("  start of one service: %d rows made again, %d table refills\n", startRows,
                startRefills);
    std::printf(
        "  one route event to its row drawn by the window: %8.1f ms (%.1f ms of it the row "
        "made again), %d row(s) made again, %d refills\n",
        event.drawn, event.updated, event.redraws, eventRefills);
    std::printf("  the row's part rendered alone (QWidget::render): %.1f ms\n", event.rendered);

    targets.check(tableDrawn <= 2 * decode,
                  "services: settings to table drawn within twice the decode");
    targets.check(event.drawn <= 5.0 && event.redraws == 1 && eventRefills == 0,
                  "services: one route event makes its one row again and draws it within 5 ms");
    return true;
}

}  // namespace drevik::bench
