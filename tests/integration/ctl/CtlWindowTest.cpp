#include <gtest/gtest.h>

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "../desktop/ClientProcess.h"
#include "CtlProcess.h"
#include "support/SimProcess.h"

using namespace drevik;
using test::runCtl;

namespace {

constexpr const char* kListening = "Listening for later starts";

// drevikctl beside a running client window of the same user and service endpoint.
class CtlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        environment = test::clientEnvironment(sim.rpcPath(), runtimeDir.path(), configHome.path());
    }

    test::SimProcess sim;
    QTemporaryDir runtimeDir;
    QTemporaryDir configHome;
    QProcessEnvironment environment;
};

TEST_F(CtlWindowTest, TheWindowCarriesOutTheToolsCommandsOnItsOwnLink) {
    ASSERT_EQ(runCtl(environment, {"login", "--token"}, "dvcDemoWorkstationToken\n").exitCode, 0);
    test::ClientProcess window(environment);
    window.start();
    ASSERT_TRUE(window.waitForOutput(kListening)) << window.tail();
    ASSERT_TRUE(window.waitForOutput(test::kAccessPageLoaded)) << window.tail();

    const test::CtlRun connect = runCtl(environment, {"connect", "--wait", "--json"});
    ASSERT_EQ(connect.exitCode, 0) << connect.describe() << window.tail();
    EXPECT_EQ(connect.json()["state"].toString(), "ROUTE_ACTIVE");
    EXPECT_TRUE(window.waitForOutput("The control tool asked for: connect")) << window.tail();
    // The window started the route itself, and kept its link: the service never saw the tool.
    EXPECT_TRUE(window.waitForOutput("do_route_start ==>")) << window.tail();
    EXPECT_FALSE(window.output().contains("Lost connection")) << window.tail();

    // The status is the window's own: its route table holds the route the tool asked for.
    const test::CtlRun status = runCtl(environment, {"status", "--json"});
    ASSERT_EQ(status.exitCode, 0) << status.describe();
    EXPECT_EQ(status.json()["schema"].toInt(), 1);
    EXPECT_EQ(status.json()["signedIn"], QJsonValue(true));
    EXPECT_EQ(status.json()["access"]["state"].toString(), "ROUTE_ACTIVE");
    EXPECT_EQ(status.json()["access"]["routeId"].toInt(-1), connect.json()["routeId"].toInt(-2));

    test::CtlListener listener(environment, {"status", "--listen", "--json"});
    ASSERT_TRUE(listener.waitForLines(1));
    ASSERT_EQ(runCtl(environment, {"disconnect"}).exitCode, 0);
    // The stop shows in the window's table, and the listener hears of it.
    ASSERT_TRUE(listener.waitForLines(2));
    EXPECT_TRUE(listener.lines().constLast().contains("\"schema\":1"));

    EXPECT_EQ(runCtl(environment, {"services", "connect", "No Such Service"}).exitCode, 1);
    EXPECT_TRUE(window.waitForOutput("The control tool asked for: services connect"));

    // The gateway goes through the window's gateway controller, whose mode the status then shows.
    const test::CtlRun gateway = runCtl(environment, {"gateway", "start", "--wait", "--json"});
    ASSERT_EQ(gateway.exitCode, 0) << gateway.describe() << window.tail();
    EXPECT_EQ(gateway.json()["state"].toString(), "ROUTE_ACTIVE");
    EXPECT_TRUE(window.waitForOutput("Brelloc started")) << window.tail();
    EXPECT_EQ(runCtl(environment, {"status", "--json"}).json()["mode"].toString(), "brelloc");
    ASSERT_EQ(runCtl(environment, {"gateway", "stop"}).exitCode, 0);
    EXPECT_TRUE(window.waitForOutput("Brelloc stopped")) << window.tail();
    EXPECT_FALSE(window.output().contains("Lost connection")) << window.tail();
}

}  // namespace
