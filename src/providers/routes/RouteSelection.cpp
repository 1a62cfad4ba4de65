/*
 * Keeps a multi-row selection to one route state and derives the button's action from that
 * selection. Because ticked rows share a state, the first one can speak for the rest.
 */
#include "providers/routes/RouteSelection.h"

namespace drevik::providers::routeSelection {

using models::MultirouteSelectionStatus;
using models::UserRouteStatus;

bool canTick(UserRouteStatus row, std::optional<UserRouteStatus> firstTicked) {
    return !firstTicked || *firstTicked == row;
}

MultirouteSelectionStatus buttonMessage(std::size_t tickedCount, std::size_t rowCount,
                                        std::optional<UserRouteStatus> firstTicked,
                                        bool allReportedActive) {
    const bool everyRowTicked = tickedCount > 0 && tickedCount == rowCount;
    if (everyRowTicked && allReportedActive) {
        return MultirouteSelectionStatus::disconnectAll;
    }
    // With 2 of 5 rows ticked and the first inactive, the result is connectSelected.
    if (tickedCount > 0 && tickedCount < rowCount) {
        return firstTicked == UserRouteStatus::ROUTE_INACTIVE
                   ? MultirouteSelectionStatus::connectSelected
                   : MultirouteSelectionStatus::disconnectSelected;
    }
    // Reached with nothing ticked, or with every row ticked while allReportedActive is false.
    return MultirouteSelectionStatus::connectAll;
}

}  // namespace drevik::providers::routeSelection
