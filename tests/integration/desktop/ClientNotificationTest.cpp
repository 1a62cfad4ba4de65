#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>

#include "../app/ServiceState.h"
#include "../app/ShellSim.h"
#include "../runtime/NotificationServer.h"
#include "ClientProcess.h"
#include "link/RPCClient.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

QCoro::Task<void> signedIn() {
    link::RPCClient rpc;
    co_await rpc.start();
    co_await test::stopEveryRoute(rpc);
    co_await test::signInDemoUser(rpc);
    rpc.stop();
}

TEST(ClientNotificationTest, ARouteChangeReachesTheDesktopWithTheIconAndTheDesktopEntry) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
        << "needs a private session bus: run the tests under dbus-run-session";
    test::NotificationServer server;
    ASSERT_TRUE(server.start());
    test::ShellSim sim;
    ASSERT_TRUE(sim.start());
    test::await(signedIn());

    QTemporaryDir runtimeDir;
    QTemporaryDir configHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtimeDir.path());
    environment.insert("XDG_CONFIG_HOME", configHome.path());
    environment.insert("XDG_STATE_HOME", configHome.filePath("state"));
    // A fresh client speaks the system's language: the texts below are the English ones.
    environment.insert("LANG", "en_US.UTF-8");
    environment.insert("LC_ALL", "en_US.UTF-8");
    test::ClientProcess client(environment);
    client.start();
    // The access page loads its switches once the boot has landed there, signed in: route
    // changes are notified from then on.
    ASSERT_TRUE(client.waitForOutput("get_inv_access_auto_retry ==>")) << client.tail();

    ASSERT_TRUE(sim.control().ok(
        R"(event {"type":"UserRouteStatus","routeId":7,"status":"ROUTE_ACTIVE"})"));
    ASSERT_TRUE(test::waitUntil([&] { return !server.received().empty(); }, 20s)) << client.tail();

    const auto& shown = server.received().front();
    EXPECT_EQ(shown.appName, "Drevik");
    EXPECT_EQ(shown.summary, "Drevik ORLU");
    EXPECT_EQ(shown.body, "Status: Connected");
    EXPECT_EQ(shown.hints.value("desktop-entry").toString(), "net.drevik.orlu");
    // The server reads the icon from a file: the application's own, at its largest size.
    const QUrl icon(shown.appIcon);
    ASSERT_TRUE(icon.isLocalFile()) << shown.appIcon.toStdString();
    EXPECT_EQ(QImage(icon.toLocalFile()).size(), QSize(256, 256)) << shown.appIcon.toStdString();
}

}  // namespace
