#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "../app/SimControl.h"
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

    // Signs in with the tool, then starts the window and waits until it listens for the tool and
    // shows the access page.
    void startSignedIn(test::ClientProcess& window) {
        ASSERT_EQ(runCtl(environment, {"login", "--token"}, "dvcDemoWorkstationToken\n").exitCode,
                  0);
        window.start();
        ASSERT_TRUE(window.waitForOutput(kListening)) << window.tail();
        ASSERT_TRUE(window.waitForOutput(test::kAccessPageLoaded)) << window.tail();
    }

    test::SimProcess sim;
    QTemporaryDir runtimeDir;
    QTemporaryDir configHome;
    QProcessEnvironment environment;
};

TEST_F(CtlWindowTest, TheWindowCarriesOutTheToolsCommandsOnItsOwnLink) {
    test::ClientProcess window(environment);
    ASSERT_NO_FATAL_FAILURE(startSignedIn(window));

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

TEST_F(CtlWindowTest, RulesAndServicesGoThroughTheirControllersAndFilesAreWrittenByTheWindow) {
    test::ClientProcess window(environment);
    ASSERT_NO_FATAL_FAILURE(startSignedIn(window));

    QTemporaryDir files;
    const QString rules = files.filePath("rules.json");
    {
        QFile file(rules);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"([{"filterName": "Office", "destinationFilters": []}])");
    }
    const test::CtlRun imported = runCtl(environment, {"rules", "import", rules, "--json"});
    ASSERT_EQ(imported.exitCode, 0) << imported.describe() << window.tail();
    EXPECT_EQ(imported.json()["imported"].toInt(), 1);
    const QString broken = files.filePath("broken.json");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[42]");
    }
    const test::CtlRun refused = runCtl(environment, {"rules", "import", broken});
    EXPECT_EQ(refused.exitCode, 1) << refused.describe();
    EXPECT_TRUE(refused.error.contains("Nothing was imported")) << refused.describe();

    // The row's own start: the controller clears the stopped routes first, as its button does.
    const qsizetype before = window.output().size();
    const test::CtlRun connect = runCtl(environment, {"rules", "connect", "1", "--wait", "--json"});
    ASSERT_EQ(connect.exitCode, 0) << connect.describe() << window.tail();
    EXPECT_EQ(connect.json()["state"].toString(), "ROUTE_ACTIVE");
    EXPECT_TRUE(window.waitForOutputAfter(before, "clear_inactive_routes ==>")) << window.tail();

    // The list is the controller's: the state its page draws the row with.
    const test::CtlRun listed = runCtl(environment, {"rules", "list", "--json"});
    ASSERT_EQ(listed.exitCode, 0) << listed.describe();
    const QJsonArray rows = listed.json()["rules"].toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["name"].toString(), "Office");
    EXPECT_EQ(rows[0]["state"].toString(), "ROUTE_ACTIVE");
    EXPECT_EQ(rows[0]["routeId"].toInt(-1), connect.json()["routeId"].toInt(-2));
    const test::CtlRun stop = runCtl(environment, {"rules", "disconnect", "1"});
    ASSERT_EQ(stop.exitCode, 0) << stop.describe() << window.tail();
    EXPECT_EQ(runCtl(environment, {"rules", "list", "--json"}).json()["rules"][0]["state"],
              QJsonValue("ROUTE_INACTIVE"));

    // A service's start is the services page's own: the window's mode follows at once.
    const test::CtlRun service =
        runCtl(environment, {"services", "connect", "Team Wiki", "--wait", "--json"});
    ASSERT_EQ(service.exitCode, 0) << service.describe() << window.tail();
    EXPECT_EQ(service.json()["state"].toString(), "ROUTE_ACTIVE");
    EXPECT_EQ(runCtl(environment, {"status", "--json"}).json()["mode"].toString(),
              "invisibleServices");
    ASSERT_EQ(runCtl(environment, {"services", "disconnect", "Team Wiki"}).exitCode, 0);
    EXPECT_TRUE(window.waitForOutput("The control tool asked for: services disconnect"));

    // Relative to the tool's directory, written by the window whatever its own directory is.
    const test::CtlRun exported =
        runCtl(environment, {"rules", "export", "back.json"}, {}, files.path());
    ASSERT_EQ(exported.exitCode, 0) << exported.describe();
    EXPECT_TRUE(QFile::exists(files.filePath("back.json")));
    const test::CtlRun report =
        runCtl(environment, {"report", "save", files.filePath("report.txt"), "--json"});
    ASSERT_EQ(report.exitCode, 0) << report.describe();
    QFile saved(files.filePath("report.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_FALSE(saved.readAll().contains("dvcDemoWorkstationToken"));
    const test::CtlRun actions = runCtl(environment, {"logs", "actions", "--json"});
    ASSERT_EQ(actions.exitCode, 0) << actions.describe();
    EXPECT_FALSE(actions.json()["entries"].toArray().isEmpty());
    EXPECT_TRUE(window.waitForOutput("The control tool asked for: logs actions"));
    EXPECT_FALSE(window.output().contains("Lost connection")) << window.tail();
}

// The holo hop's choice in a `hops --json` answer.
QJsonObject holoOf(const test::CtlRun& shown) {
    const QJsonArray hops = shown.json()["hops"].toArray();
    const auto holo = std::find_if(hops.begin(), hops.end(), [](const QJsonValue& hop) {
        return hop["role"].toString() == "holo";
    });
    return holo == hops.end() ? QJsonObject() : holo->toObject();
}

TEST_F(CtlWindowTest, HopsGoThroughTheAccessControllerAndSignInAndOutThroughTheWindowsOwn) {
    test::ClientProcess window(environment);
    ASSERT_NO_FATAL_FAILURE(startSignedIn(window));
    const test::SimControl service(sim.rpcPath());

    const test::CtlRun set = runCtl(environment, {"hops", "set", "holo", "country", "Germany"});
    ASSERT_EQ(set.exitCode, 0) << set.describe() << window.tail();
    // The controller holds the stored hop at once: shown while the service could not be read.
    ASSERT_TRUE(
        service.ok(R"(fail get_access_route_constraint platform {"platform_code":"ERR_NETWORK"})"));
    const test::CtlRun held = runCtl(environment, {"hops", "--json"});
    ASSERT_EQ(held.exitCode, 0) << held.describe() << window.tail();
    EXPECT_EQ(holoOf(held)["value"].toString(), "Germany") << held.describe();
    ASSERT_TRUE(service.ok("clear-faults"));

    // Refused by the service: the window says why, and its hops stay as the service holds them.
    ASSERT_TRUE(service.ok(
        R"(fail do_set_access_route_constraint platform {"platform_code":"ERR_NETWORK"} 1)"));
    const test::CtlRun refused = runCtl(environment, {"hops", "set", "holo", "auto"});
    EXPECT_EQ(refused.exitCode, 1) << refused.describe();
    EXPECT_FALSE(refused.error.trimmed().isEmpty()) << refused.describe();
    const test::CtlRun kept = runCtl(environment, {"hops", "--json"});
    EXPECT_EQ(holoOf(kept)["choice"].toString(), "country") << kept.describe();
    // Checked against the pool the page offers, with the tool's own words.
    const test::CtlRun unknown =
        runCtl(environment, {"hops", "set", "holo", "node", "203.0.113.250"});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.describe();
    EXPECT_TRUE(unknown.error.contains("No node for the holo hop fits")) << unknown.describe();

    // The top bar's sign-out: the window signs out and the hops are for the signed-in only.
    qsizetype before = window.output().size();
    const test::CtlRun logout = runCtl(environment, {"logout", "--json"});
    ASSERT_EQ(logout.exitCode, 0) << logout.describe() << window.tail();
    EXPECT_EQ(logout.json()["signedIn"], QJsonValue(false));
    EXPECT_TRUE(window.waitForOutputAfter(before, "do_platform_user_logout ==>")) << window.tail();
    EXPECT_EQ(runCtl(environment, {"status", "--json"}).json()["signedIn"], QJsonValue(false));
    EXPECT_EQ(runCtl(environment, {"hops"}).exitCode, 4);

    // A token the service turns down leaves the window signed out.
    ASSERT_TRUE(
        service.ok(R"(fail get_device_current platform {"platform_code":"ERR_AUTH_REQUIRED"} 1)"));
    const test::CtlRun turnedDown =
        runCtl(environment, {"login", "--token"}, "dvcDemoWorkstationToken\n");
    EXPECT_EQ(turnedDown.exitCode, 1) << turnedDown.describe() << window.tail();
    EXPECT_EQ(runCtl(environment, {"status", "--json"}).json()["signedIn"], QJsonValue(false));

    // The sign-in card's token sign-in: the window leaves the sign-in page for the access page,
    // which loads afresh.
    before = window.output().size();
    const test::CtlRun login =
        runCtl(environment, {"login", "--token", "--json"}, "dvcDemoWorkstationToken\n");
    ASSERT_EQ(login.exitCode, 0) << login.describe() << window.tail();
    EXPECT_EQ(login.json()["signedIn"], QJsonValue(true));
    EXPECT_TRUE(window.waitForOutputAfter(before, test::kAccessPageLoaded)) << window.tail();
    EXPECT_EQ(runCtl(environment, {"status", "--json"}).json()["signedIn"], QJsonValue(true));
    EXPECT_FALSE(window.output().contains("Lost connection")) << window.tail();
}

// Another OS user's tool: as root, the test runs it as nobody.
TEST_F(CtlWindowTest, AnotherUsersToolIsRefusedByTheDirectoryAndByThePeerCheck) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "running the tool as another user needs root";
    }
    test::ClientProcess window(environment);
    ASSERT_NO_FATAL_FAILURE(startSignedIn(window));

    const auto asNobody = [this](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start("setpriv", QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                             qEnvironmentVariable("DREVIKCTL")} +
                                     arguments);
        return test::finishWithEvents(process);
    };
    // The endpoint's directory is the owner's alone: the tool stops there, and does not open a
    // link of its own that would take the window's.
    const test::CtlRun closed = asNobody({"status"});
    EXPECT_EQ(closed.exitCode, 3) << closed.describe();
    EXPECT_TRUE(closed.error.contains("not open to this user")) << closed.describe();

    // Made reachable, the endpoint itself tells the users apart.
    const QString directory = runtimeDir.filePath("drevik-orlu");
    const QStringList endpoints = QDir(directory).entryList({"instance*"}, QDir::System);
    ASSERT_EQ(endpoints.size(), 1) << directory.toStdString();
    const QString endpoint = QDir(directory).filePath(endpoints.first());
    ASSERT_EQ(chmod(QFile::encodeName(runtimeDir.path()).constData(), 0711), 0);
    ASSERT_EQ(chmod(QFile::encodeName(directory).constData(), 0711), 0);
    ASSERT_EQ(chmod(QFile::encodeName(endpoint).constData(), 0777), 0);

    const test::CtlRun refused = asNobody({"status"});
    EXPECT_EQ(refused.exitCode, 3) << refused.describe();
    EXPECT_TRUE(refused.error.contains("runs as another user")) << refused.describe();

    // A client of that user that skips its own check: the window closes on it unanswered.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only calls safe after a fork, and out with _exit.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(10);
        }
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(endpoint);
        std::memcpy(address.sun_path, path.constData(),
                    std::min<std::size_t>(path.size(), sizeof address.sun_path - 1));
        if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            _exit(11);
        }
        static const char kLine[] = R"(command {"command":"disconnect"})"
                                    "\n";
        // The window may close first: no SIGPIPE for the write that finds it gone.
        (void)send(fd, kLine, sizeof kLine - 1, MSG_NOSIGNAL);
        char answer[64];
        const ssize_t got = read(fd, answer, sizeof answer);
        _exit(got > 0 ? 12 : 0);
    }
    int childStatus = 0;
    ASSERT_EQ(waitpid(child, &childStatus, 0), child);
    ASSERT_TRUE(WIFEXITED(childStatus));
    EXPECT_EQ(WEXITSTATUS(childStatus), 0) << "10: no user change, 11: no connection, 12: answered";

    // The owner is still served, and nobody else's request was carried out.
    EXPECT_EQ(runCtl(environment, {"status"}).exitCode, 0);
    EXPECT_TRUE(window.waitForOutput("The control tool asked for: status")) << window.tail();
    EXPECT_FALSE(window.output().contains("asked for: disconnect")) << window.tail();
}

}  // namespace
