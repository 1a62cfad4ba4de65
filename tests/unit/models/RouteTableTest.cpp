#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "models/RouteTable.h"

using namespace drevik;
using models::DrevikMode;
using models::DrevikRoute;
using models::RouteTable;
using models::UserRouteStatus;

namespace {

DrevikRoute privacyRoute(int id, UserRouteStatus status) {
    DrevikRoute route;
    route.id = id;
    route.status = status;
    route.pr = "203.0.113." + std::to_string(id);
    return route;
}

DrevikRoute serviceRoute(int id, UserRouteStatus status, const std::string& serviceId) {
    DrevikRoute route;
    route.id = id;
    route.status = status;
    route.mode = DrevikMode::tunnel;
    route.service = models::DrevikTenantAccess{};
    route.service->id = serviceId;
    return route;
}

// A tunnel route whose service is not known: a service route that carries no service.
DrevikRoute bareTunnelRoute(int id, UserRouteStatus status) {
    DrevikRoute route;
    route.id = id;
    route.status = status;
    route.mode = DrevikMode::tunnel;
    return route;
}

}  // namespace

TEST(RouteTable, QueriesOverAnEmptyTable) {
    const RouteTable table;
    EXPECT_FALSE(table.isAnyRouteActive());
    EXPECT_FALSE(table.isAnyAnonymisationPlatformRouteActive());
    EXPECT_FALSE(table.isAnyServiceActive());
    EXPECT_FALSE(table.privacyRoute());
    EXPECT_TRUE(table.serviceRoutes().empty());
    EXPECT_EQ(table.totalActiveRoutes(), 0);
    EXPECT_FALSE(table.areAllRoutesActive());
}

TEST(RouteTable, QueriesOverMixedRoutes) {
    RouteTable table;
    table.put(serviceRoute(7, UserRouteStatus::ROUTE_INACTIVE, "svc-a"));
    table.put(privacyRoute(3, UserRouteStatus::PENDING_START));
    table.put(privacyRoute(9, UserRouteStatus::ROUTE_ACTIVE));
    table.put(bareTunnelRoute(11, UserRouteStatus::RECONNECTING));

    EXPECT_TRUE(table.isAnyRouteActive());
    EXPECT_TRUE(table.isAnyAnonymisationPlatformRouteActive());
    // A service route counts whatever its status.
    EXPECT_TRUE(table.isAnyServiceActive());
    // The first privacy route in the order the routes were put in, not by id.
    ASSERT_TRUE(table.privacyRoute());
    EXPECT_EQ(table.privacyRoute()->id, 3);
    const auto services = table.serviceRoutes();
    ASSERT_EQ(services.size(), 1u);
    ASSERT_TRUE(services.find("svc-a"));
    EXPECT_EQ(services.find("svc-a")->id, 7);
    EXPECT_EQ(table.totalActiveRoutes(), 3);
    EXPECT_FALSE(table.areAllRoutesActive());

    table.remove(7);
    EXPECT_TRUE(table.areAllRoutesActive());
    // The tunnel route without a service is still a service route, but has no service to list.
    EXPECT_TRUE(table.isAnyServiceActive());
    EXPECT_TRUE(table.serviceRoutes().empty());
}

TEST(RouteTable, APutReplacesTheRouteInItsPlace) {
    RouteTable table;
    table.put(privacyRoute(3, UserRouteStatus::PENDING_START));
    table.put(privacyRoute(4, UserRouteStatus::ROUTE_ACTIVE));
    table.put(privacyRoute(3, UserRouteStatus::ROUTE_INACTIVE));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.privacyRoute()->id, 3);
    EXPECT_EQ(table.find(3)->status, UserRouteStatus::ROUTE_INACTIVE);
}

TEST(RouteTable, TheConnectionCheckDropsAtMostOneInactiveRouteEachTime) {
    RouteTable table;
    EXPECT_FALSE(table.checkConnection());

    table.put(privacyRoute(1, UserRouteStatus::ROUTE_INACTIVE));
    table.put(privacyRoute(2, UserRouteStatus::ROUTE_ACTIVE));
    table.put(serviceRoute(3, UserRouteStatus::ROUTE_INACTIVE, "svc"));

    EXPECT_FALSE(table.checkConnection());
    EXPECT_FALSE(table.find(1));
    EXPECT_TRUE(table.find(3));
    EXPECT_FALSE(table.checkConnection());
    EXPECT_FALSE(table.find(3));
    EXPECT_TRUE(table.checkConnection());
    EXPECT_EQ(table.size(), 1u);
}

TEST(RouteTable, TheAccessRouteIsTheLatestRunningPrivacyRouteElseAStoppedOne) {
    using S = UserRouteStatus;
    const struct {
        const char* what;
        std::vector<DrevikRoute> routes;
        std::optional<int> expected;
    } cases[] = {
        {"an empty table", {}, std::nullopt},
        {"only a service route", {serviceRoute(1, S::ROUTE_ACTIVE, "svc")}, std::nullopt},
        {"stale stopped routes ahead of the one started since",
         {privacyRoute(1, S::ROUTE_INACTIVE), privacyRoute(2, S::ROUTE_INACTIVE),
          privacyRoute(3, S::ROUTE_INACTIVE), privacyRoute(4, S::PENDING_START)},
         4},
        {"a running route ahead of a stopped one",
         {privacyRoute(5, S::RECONNECTING), privacyRoute(6, S::ROUTE_INACTIVE)},
         5},
        {"two running routes: the one put in last, not the highest id",
         {privacyRoute(9, S::PENDING_STOP), privacyRoute(8, S::ROUTE_ACTIVE)},
         8},
        {"every privacy route stopped: the last of them",
         {privacyRoute(1, S::ROUTE_INACTIVE), privacyRoute(2, S::ROUTE_INACTIVE),
          serviceRoute(3, S::ROUTE_ACTIVE, "svc")},
         2},
    };
    for (const auto& c : cases) {
        RouteTable table;
        for (const auto& route : c.routes) {
            table.put(route);
        }
        const auto chosen = table.accessRoute();
        EXPECT_EQ(chosen ? std::optional(chosen->id) : std::nullopt, c.expected) << c.what;
        // The table's own first-in-order rule stays for the callers that rely on it.
        EXPECT_EQ(table.hasPrivacyRoute(), c.expected.has_value()) << c.what;
    }
}
