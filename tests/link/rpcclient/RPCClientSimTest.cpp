// The client against the real simulated service: both sides must meet on every body.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include "link/LinkClosedError.h"
#include "link/RPCClient.h"
#include "link/api/DrevikAPIException.h"
#include "link/core/ServiceEvents.h"
#include "models/DrevikNodePool.h"
#include "support/AwaitTask.h"
#include "support/SimProcess.h"

using namespace drevik::link;
using namespace drevik::models;
using drevik::test::await;
using drevik::test::waitUntil;

namespace {

// Goes both to the simulator's --demo-password option and to every sign-in below; the two sides
// agree only while both take it from here.
constexpr const char* kPassword = "correct horse battery";

class RPCClientSim : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp ends it at once and the test body is not run, so the tests
        // can rely on a non-null, connected client.
        ASSERT_TRUE(sim.start({"--demo-password", kPassword})) << sim.output().toStdString();
        client = std::make_unique<RPCClient>(sim.rpcPath().toStdString());
        // SimProcess calls the service ready once its first endpoint answers (the second may
        // still be coming), and its readiness probe can be paired with the client's first half,
        // after which the service drops the client. Reconnect, as the application's boot does,
        // until a first call goes through.
        ASSERT_TRUE(waitUntil([this] { return QFileInfo::exists(sim.rpcPath() + "_rx"); }));
        // The loop has no condition: it ends by the break or by the failing assertion. Attempts 0
        // to 4 may each be dropped and are retried; a drop on attempt 5 fails 5 < 5 and ends
        // SetUp. An exception other than LinkClosedError is not retried.
        for (int attempt = 0;; ++attempt) {
            try {
                await(client->start());
                // Only a completed call proves the link holds, since start() can succeed just
                // before the service drops the client. The answer is kept for the tests to check.
                info = await(client->getServiceInfo());
                break;
            } catch (const LinkClosedError&) {
                ASSERT_LT(attempt, 5) << "the simulated service keeps dropping the client";
            }
        }
    }

    // Members are destroyed in reverse order, so the client goes before the simulator it is
    // connected to.
    drevik::test::SimProcess sim;
    std::unique_ptr<RPCClient> client;
    ServiceInfo info;
};

TEST_F(RPCClientSim, ReadsEveryAnswerItGives) {
    EXPECT_EQ(info.ciCommitSHA.size(), 6u);
    // Must stay ahead of userSignin, because the same call succeeds once the session is signed in.
    EXPECT_THROW(await(client->getCurrentUser()), DrevikAPIException);  // not signed in yet

    const PlatformSigninResponse signin =
        await(client->userSignin("demo@drevik.example", kPassword));
    ASSERT_TRUE(signin.value);
    EXPECT_TRUE(await(client->getToken()));
    EXPECT_EQ(await(client->getCurrentUser()).email, "demo@drevik.example");

    // Every read the pages make, decoded without a single decoding error.
    await(client->getSDKConfig());
    await(client->getServiceLog());
    await(client->getDataSources());
    // The exact sizes here and for the release versions are tied to the data the simulator serves,
    // so a change there must be matched here.
    EXPECT_EQ(await(client->getDnsServers()).size(), 1u);
    await(client->getRefreshPeriod());
    await(client->getMaxAutoReconnect());
    EXPECT_EQ(await(client->getAllReleaseVersion()).size(), 4u);
    // The three answers are told apart by position: snodes, master, holo. A braced list is
    // evaluated left to right, so the calls also go out in that order, one after another.
    const auto pool = DrevikNodePool::poolFromAnswers({await(client->getListSnodes()),
                                                       await(client->getListMaster()),
                                                       await(client->getListHolo())});
    EXPECT_FALSE(pool.allNodes().empty());
    await(client->getUserInvisibleServices());
    await(client->getAccessRoute());
    await(client->getPlatformRoute());
    await(client->getAPServiceRoute());
    await(client->getBrellocRoute());
    await(client->getApplicationMode());
    await(client->getAutoRetryParams());
    await(client->getAPServiceAutoRetryParams());
    await(client->getInvAccessAutoRetryParams());
    await(client->getAllAuthUser());
    await(client->getActionLogs());
    await(client->getActionLogFilePath());
    // The upper bound is beyond the 32-bit range, so a narrower type anywhere on the way would
    // alter it.
    await(client->getTrafficLogs(0, 4'102'444'800'000));
}

TEST_F(RPCClientSim, StartsWatchesAndStopsARoute) {
    await(client->userSignin("demo@drevik.example", kPassword));
    std::vector<UserRouteEventArgs> events;
    // Subscribed before the route is started, so that no status change can slip by unseen.
    client->routeEvents().subscribe(
        [&events](const UserRouteEventArgs& event) { events.push_back(event); });

    DrevikRouteConstraint constraint;
    constraint.startOnBoot = true;
    // Written and then read back, which shows that the service stored the constraint and not
    // merely accepted it.
    await(client->setAccessRoute(SetPlatformConstraintCommand::add, constraint));
    EXPECT_TRUE(await(client->getAccessRoute())->startOnBoot);

    const int id = await(client->startPrivacyRoute(constraint)).routeId;
    ASSERT_TRUE(waitUntil([&] {
        // The empty check guards back(). Only the newest event is compared, so earlier statuses of
        // the route just keep the wait going.
        return !events.empty() && events.back().routeId == id &&
               events.back().status == UserRouteStatus::ROUTE_ACTIVE;
    }));
    const auto route = await(client->getRoute(id));
    ASSERT_TRUE(route);
    EXPECT_TRUE(route->pr);
    EXPECT_TRUE(route->isPrivacyRoute());
    EXPECT_EQ(await(client->getAllRoutes()).size(), 1u);

    await(client->stopAllRoutes());
    ASSERT_TRUE(waitUntil([&] {
        // No empty check is needed here: the first wait left at least one event and nothing
        // removes any.
        return events.back().routeId == id &&
               events.back().status == UserRouteStatus::ROUTE_INACTIVE;
    }));
}

}  // namespace
