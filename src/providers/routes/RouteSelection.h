#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "models/RouteEnums.h"
#include "models/UserRouteStatus.h"

namespace drevik::providers {

// The ticking rules of a route table whose rows can be connected or disconnected together. The
// rows are keyed by whatever the table uses (a rule number, a service id).
namespace routeSelection {

// A row may join the ticked ones when nothing is ticked yet or when it is in the state of the
// first ticked row, so one press acts on rows that all go the same way.
bool canTick(models::UserRouteStatus row, std::optional<models::UserRouteStatus> firstTicked);

// What the multi-route button does. `allReportedActive`: the service's route table is not empty
// and none of its routes is ROUTE_INACTIVE.
models::MultirouteSelectionStatus buttonMessage(std::size_t tickedCount, std::size_t rowCount,
                                                std::optional<models::UserRouteStatus> firstTicked,
                                                bool allReportedActive);

template <typename Key>
struct Row {
    Key key;
    bool routeReported = false;  // the row's route id is in the service's route table
    bool tickable = true;        // the table's own condition (an offline service is not)
};

// The header tick box: when no row's route is reported, every tickable row, in table order;
// otherwise exactly the rows whose route is reported.
template <typename Key>
std::vector<Key> tickAll(const std::vector<Row<Key>>& rows) {
    bool anyReported = false;
    for (const Row<Key>& row : rows) {
        anyReported = anyReported || row.routeReported;
    }
    std::vector<Key> keys;
    for (const Row<Key>& row : rows) {
        if (anyReported ? row.routeReported : row.tickable) {
            keys.push_back(row.key);
        }
    }
    return keys;
}

}  // namespace routeSelection

}  // namespace drevik::providers
