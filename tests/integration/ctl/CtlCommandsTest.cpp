#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "CtlProcess.h"
#include "support/SimProcess.h"

using namespace drevik;
using test::runCtl;

namespace {

constexpr char kDeviceToken[] = "dvcDemoWorkstationToken\n";

// drevikctl against a private drevikd-sim, with no client window running.
class CtlCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        environment = test::clientEnvironment(sim.rpcPath(), runtimeDir.path(), configHome.path());
    }

    test::CtlRun ctl(const QStringList& arguments, const QByteArray& input = {}) {
        return runCtl(environment, arguments, input);
    }

    void signIn() {
        const test::CtlRun run = ctl({"login", "--token"}, kDeviceToken);
        ASSERT_EQ(run.exitCode, 0) << run.describe();
    }

    test::SimProcess sim;
    QTemporaryDir runtimeDir;
    QTemporaryDir configHome;
    QProcessEnvironment environment;
};

TEST_F(CtlCommandsTest, TheCommandLineIsCheckedBeforeAnythingIsReached) {
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--version"}, 0},
        {{"--help"}, 0},
        {{"status", "--help"}, 0},
        {{"hops", "set", "--help"}, 0},
        {{"frobnicate"}, 2},
        {{"status", "--bogus"}, 2},
        {{"status", "extra"}, 2},
        {{"status", "--check", "--listen"}, 2},
        {{"connect", "--timeout", "5"}, 2},
        {{"connect", "--wait", "--timeout", "0"}, 2},
        {{"connect", "--wait", "--timeout", "soon"}, 2},
        {{"hops", "set", "exit", "auto"}, 2},
        {{"hops", "set", "holo", "city", "Paris"}, 2},
        {{"hops", "set", "holo", "country"}, 2},
        {{"hops", "set", "holo", "auto", "now"}, 2},
        {{"rules", "connect", "first"}, 2},
        {{"rules", "connect"}, 2},
        {{"services", "connect"}, 2},
        {{"gateway"}, 2},
        {{"gateway", "stop", "--wait"}, 2},
        // The token is never taken from the command line.
        {{"login"}, 2},
        {{"login", "--token", "dvcDemoWorkstationToken"}, 2},
    };
    for (const Case& c : cases) {
        const test::CtlRun run = ctl(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString() << "\n"
                                            << run.describe();
        if (c.exitCode == 2) {
            EXPECT_TRUE(run.output.isEmpty()) << "usage goes to standard error";
            EXPECT_TRUE(run.error.contains("Usage: drevikctl")) << run.describe();
        } else {
            EXPECT_FALSE(run.output.isEmpty());
        }
    }
    EXPECT_TRUE(ctl({"--version"}).output.startsWith("drevikctl "));
    EXPECT_TRUE(ctl({"hops", "set", "--help"}).output.contains("continent <name>"));
}

TEST_F(CtlCommandsTest, NoServiceExitsThreeAndBeingDisconnectedIsNoError) {
    QProcessEnvironment nowhere = environment;
    nowhere.insert("DREVIK_RPC_PATH", runtimeDir.filePath("nobody-listens"));
    const test::CtlRun unreachable = runCtl(nowhere, {"status"});
    EXPECT_EQ(unreachable.exitCode, 3) << unreachable.describe();
    EXPECT_TRUE(unreachable.output.isEmpty());

    const test::CtlRun status = ctl({"status", "--json"});
    ASSERT_EQ(status.exitCode, 0) << status.describe();
    const QJsonObject json = status.json();
    EXPECT_EQ(json["schema"].toInt(), 1);
    EXPECT_TRUE(json["signedIn"].isBool());
    EXPECT_FALSE(json["signedIn"].toBool());
    EXPECT_EQ(json["connected"], QJsonValue(false));
    EXPECT_EQ(json["access"]["state"].toString(), "ROUTE_INACTIVE");
    EXPECT_TRUE(json["access"]["publicAddress"].isNull());
    EXPECT_EQ(json["activeRoutes"].toInt(-1), 0);
    EXPECT_TRUE(json["routes"].isArray());

    EXPECT_EQ(ctl({"status", "--check"}).exitCode, 1);
    EXPECT_EQ(ctl({"status"}).exitCode, 0);
}

TEST_F(CtlCommandsTest, CommandsThatNeedASessionExitFourUntilSignedIn) {
    for (const QStringList& arguments :
         {QStringList{"connect"}, QStringList{"services", "list"},
          QStringList{"services", "connect", "Team Wiki"}, QStringList{"gateway", "start"},
          QStringList{"hops", "set", "holo", "country", "Germany"}}) {
        const test::CtlRun run = ctl(arguments);
        EXPECT_EQ(run.exitCode, 4) << arguments.join(' ').toStdString() << "\n" << run.describe();
        EXPECT_TRUE(run.error.contains("Not signed in")) << run.describe();
    }
    const test::CtlRun refused = ctl({"login", "--token"}, "dvcNoSuchDevice\n");
    EXPECT_EQ(refused.exitCode, 1) << refused.describe();
    EXPECT_EQ(ctl({"login", "--token"}, "not-a-token\n").exitCode, 1);
    EXPECT_EQ(ctl({"login", "--token"}, "").exitCode, 2);

    signIn();
    EXPECT_EQ(ctl({"status", "--json"}).json()["signedIn"], QJsonValue(true));
    const test::CtlRun out = ctl({"logout", "--json"});
    ASSERT_EQ(out.exitCode, 0) << out.describe();
    EXPECT_EQ(out.json()["signedIn"], QJsonValue(false));
    EXPECT_EQ(ctl({"connect"}).exitCode, 4);
}

TEST_F(CtlCommandsTest, ConnectWaitsForTheAccessRouteAndStatusReportsIt) {
    signIn();
    const test::CtlRun connect = ctl({"connect", "--wait", "--json"});
    ASSERT_EQ(connect.exitCode, 0) << connect.describe();
    EXPECT_EQ(connect.json()["state"].toString(), "ROUTE_ACTIVE");
    const int routeId = connect.json()["routeId"].toInt(-1);

    const test::CtlRun status = ctl({"status", "--json"});
    ASSERT_EQ(status.exitCode, 0) << status.describe();
    const QJsonObject json = status.json();
    EXPECT_EQ(json["connected"], QJsonValue(true));
    EXPECT_EQ(json["mode"].toString(), "invisibleAccess");
    EXPECT_EQ(json["access"]["state"].toString(), "ROUTE_ACTIVE");
    EXPECT_EQ(json["access"]["routeId"].toInt(), routeId);
    EXPECT_FALSE(json["access"]["publicAddress"].toString().isEmpty());
    EXPECT_EQ(json["activeRoutes"].toInt(), 1);
    EXPECT_EQ(json["routes"][0]["kind"].toString(), "privacy");
    EXPECT_EQ(ctl({"status", "--check"}).exitCode, 0);
    EXPECT_TRUE(ctl({"status"}).output.contains("ROUTE_ACTIVE"));

    // A second connect while the route runs starts no other.
    const test::CtlRun again = ctl({"connect", "--json"});
    EXPECT_EQ(again.exitCode, 0) << again.describe();
    EXPECT_EQ(again.json()["routeId"].toInt(), routeId);

    ASSERT_EQ(ctl({"disconnect"}).exitCode, 0);
    EXPECT_NE(ctl({"status", "--json"}).json()["access"]["state"].toString(), "ROUTE_ACTIVE");
}

TEST_F(CtlCommandsTest, TheGatewayStartsWithItsModeAndStopsWithItsRoute) {
    signIn();
    const test::CtlRun start = ctl({"gateway", "start", "--wait", "--json"});
    ASSERT_EQ(start.exitCode, 0) << start.describe();
    EXPECT_EQ(start.json()["state"].toString(), "ROUTE_ACTIVE");
    const int routeId = start.json()["routeId"].toInt(-1);

    const auto gatewayRouteState = [this, routeId] {
        const QJsonObject json = ctl({"status", "--json"}).json();
        EXPECT_EQ(json["mode"].toString(), "brelloc");
        for (const QJsonValue& route : json["routes"].toArray()) {
            if (route["id"].toInt() == routeId) {
                return route["state"].toString();
            }
        }
        return QStringLiteral("ROUTE_INACTIVE");
    };
    EXPECT_EQ(gatewayRouteState(), "ROUTE_ACTIVE");
    // A second start while the route runs starts no other.
    const test::CtlRun again = ctl({"gateway", "start", "--json"});
    EXPECT_EQ(again.exitCode, 0) << again.describe();
    EXPECT_EQ(again.json()["routeId"].toInt(), routeId);

    const test::CtlRun stop = ctl({"gateway", "stop", "--json"});
    ASSERT_EQ(stop.exitCode, 0) << stop.describe();
    EXPECT_EQ(stop.json()["wasRunning"], QJsonValue(true));
    EXPECT_NE(gatewayRouteState(), "ROUTE_ACTIVE");
}

TEST_F(CtlCommandsTest, AConnectThatCannotFinishInTimeOrIsRefusedExitsOne) {
    signIn();
    sim.command(
        R"(fail do_route_start platform {"platform_code":"ERR_NOT_ENOUGH_NODES","message":"There are not enough nodes to make a route."} 1)");
    const test::CtlRun refused = ctl({"connect"});
    EXPECT_EQ(refused.exitCode, 1) << refused.describe();
    EXPECT_TRUE(refused.error.contains("not enough nodes")) << refused.describe();

    sim.command("route-delay 60000");
    const test::CtlRun slow = ctl({"connect", "--wait", "--timeout", "1"});
    EXPECT_EQ(slow.exitCode, 1) << slow.describe();
    EXPECT_TRUE(slow.error.contains("not connected after 1 seconds")) << slow.describe();
}

TEST_F(CtlCommandsTest, HopsAreStoredOneAtATimeAndReadBack) {
    signIn();
    const test::CtlRun set = ctl({"hops", "set", "holo", "country", "Germany", "--json"});
    ASSERT_EQ(set.exitCode, 0) << set.describe();
    EXPECT_EQ(set.json()["hop"]["choice"].toString(), "country");

    const test::CtlRun unknown = ctl({"hops", "set", "master", "node", "203.0.113.250"});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.describe();

    const test::CtlRun shown = ctl({"hops", "--json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.describe();
    const QJsonArray hops = shown.json()["hops"].toArray();
    ASSERT_EQ(hops.size(), 5);
    for (const QJsonValue& hop : hops) {
        if (hop["role"].toString() == "holo") {
            EXPECT_EQ(hop["choice"].toString(), "country");
            EXPECT_EQ(hop["value"].toString(), "Germany");
        } else {
            EXPECT_EQ(hop["choice"].toString(), "auto") << hop["role"].toString().toStdString();
            EXPECT_FALSE(hop.toObject().contains("value"));
        }
    }
    ASSERT_EQ(ctl({"hops", "set", "holo", "auto"}).exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(ctl({"hops"}).output).simplified().contains("holo auto"));
}

TEST_F(CtlCommandsTest, AServiceIsConnectedAndDisconnectedByItsName) {
    signIn();
    const test::CtlRun connect = ctl({"services", "connect", "Team Wiki", "--wait"});
    ASSERT_EQ(connect.exitCode, 0) << connect.describe();

    const QJsonArray services = ctl({"services", "list", "--json"}).json()["services"].toArray();
    ASSERT_FALSE(services.isEmpty());
    for (const QJsonValue& service : services) {
        EXPECT_TRUE(service["online"].isBool());
        EXPECT_EQ(service["state"].toString(),
                  service["name"].toString() == "Team Wiki" ? "ROUTE_ACTIVE" : "ROUTE_INACTIVE")
            << service["name"].toString().toStdString();
    }
    EXPECT_EQ(ctl({"services", "connect", "No Such Service"}).exitCode, 1);
    ASSERT_EQ(ctl({"services", "disconnect", "Team Wiki"}).exitCode, 0);
    EXPECT_EQ(ctl({"rules", "connect", "99"}).exitCode, 1);
    const test::CtlRun rules = ctl({"rules", "list", "--json"});
    ASSERT_EQ(rules.exitCode, 0) << rules.describe();
    EXPECT_TRUE(rules.json()["rules"].isArray());
}

TEST_F(CtlCommandsTest, StatusListenPrintsOneObjectPerRouteEvent) {
    signIn();
    ASSERT_EQ(ctl({"connect", "--wait"}).exitCode, 0);
    test::CtlListener listener(environment, {"status", "--listen", "--json"});
    ASSERT_TRUE(listener.waitForLines(1));
    sim.command(R"(event {"type":"UserRouteStatus","routeId":1,"status":"RECONNECTING"})");
    ASSERT_TRUE(listener.waitForLines(2));
    sim.command(R"(event {"type":"UserRouteStatus","routeId":1,"status":"ROUTE_ACTIVE"})");
    ASSERT_TRUE(listener.waitForLines(3));
    const QList<QByteArray> lines = listener.lines();
    ASSERT_EQ(lines.size(), 3);
    for (const QByteArray& line : lines) {
        const QJsonObject json = QJsonDocument::fromJson(line).object();
        EXPECT_EQ(json["schema"].toInt(), 1) << line.toStdString();
        EXPECT_TRUE(json["connected"].isBool()) << line.toStdString();
    }
}

}  // namespace
