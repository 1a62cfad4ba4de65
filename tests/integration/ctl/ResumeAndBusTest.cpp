/*
 * Runs a real client process against a simulated service and a system bus of the test's own, and
 * checks what the client does on a wake-up and how its session bus object behaves. The fixture
 * starts the simulator and the bus daemon, puts their addresses into one environment and logs in
 * with the control tool, so a client started later finds a signed-in service. One test sends sleep
 * signals in logind's name; the other calls the client's object and collects its property
 * announcements. Both wait for the access page in the client's output before they act.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "../desktop/ClientProcess.h"
#include "CtlProcess.h"
#include "support/AwaitTask.h"
#include "support/SimProcess.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

// A dbus-daemon standing in for the system bus, where the test plays logind.
class PrivateSystemBus {
public:
    // Gives false when a file cannot be opened, the daemon does not start or no address is printed
    // within the 30 seconds.
    bool start() {
        QFile in(QStringLiteral(DREVIK_SYSTEM_BUS_CONFIG));
        QFile out(directory_.filePath("system.conf"));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
            return false;
        }
        out.write(in.readAll().replace("@SOCKET@", directory_.filePath("bus").toUtf8()));
        // Closing writes out the buffered text. The daemon opens the file by its name and could
        // otherwise read it cut short.
        out.close();
        // With --nofork the daemon stays a direct child of this process, so the kill in the
        // destructor reaches it.
        daemon_.start("dbus-daemon",
                      {"--config-file=" + out.fileName(), "--nofork", "--print-address"});
        if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(30000)) {
            return false;
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        return !address_.isEmpty();
    }
    ~PrivateSystemBus() {
        // Qt keeps named connections in a registry for the whole process. Without this, the next
        // test would get the old connection back under the same name, leading to a daemon that is
        // gone.
        QDBusConnection::disconnectFromBus(QStringLiteral("system stand-in"));
        daemon_.kill();
        daemon_.waitForFinished();
    }
    QString address() const { return address_; }
    QDBusConnection connection() const {
        return QDBusConnection::connectToBus(address_, QStringLiteral("system stand-in"));
    }

private:
    // Declared before the daemon, hence destroyed after it: the configuration and the socket's
    // directory outlast the process that uses them.
    QTemporaryDir directory_;
    QProcess daemon_;
    QString address_;
};

// The announcements of the window's properties, as a panel applet receives them.
class PropertiesWatcher : public QObject {
    Q_OBJECT
public:
    QStringList states;

public slots:
    // States are appended in order of arrival, so the last entry is the most recent one. The third
    // argument names properties announced without a value and is not used.
    void changed(const QString& interface, const QVariantMap& values, const QStringList&) {
        if (interface == "net.drevik.orlu" && values.contains("AccessState")) {
            states << values.value("AccessState").toString();
        }
    }
};

class ResumeAndBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(systemBus.start());
        environment = test::clientEnvironment(sim.rpcPath(), runtimeDir.path(), configHome.path());
        // D-Bus clients take the system bus address from this variable, which leads the client to
        // the daemon started above and not to the machine's own bus.
        environment.insert("DBUS_SYSTEM_BUS_ADDRESS", systemBus.address());
        // A fatal failure here makes gtest skip the test body, so no test runs against a service
        // without a login.
        ASSERT_EQ(
            test::runCtl(environment, {"login", "--token"}, "dvcDemoWorkstationToken\n").exitCode,
            0);
    }

    test::SimProcess sim;
    PrivateSystemBus systemBus;
    QTemporaryDir runtimeDir;
    QTemporaryDir configHome;
    QProcessEnvironment environment;
};

TEST_F(ResumeAndBusTest, WakingFromSuspendReadsTheRoutesAndThePageAtOnce) {
    test::ClientProcess window(environment);
    window.start();
    ASSERT_TRUE(window.waitForOutput(test::kAccessPageLoaded)) << window.tail();

    QDBusConnection logind = systemBus.connection();
    ASSERT_TRUE(logind.isConnected());
    // The bus matches a signal's sender against the owner of a name, so this connection must own
    // logind's name before it sends anything.
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
    const auto prepareForSleep = [&logind](bool sleeping) {
        QDBusMessage signal = QDBusMessage::createSignal(
            "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
        signal << sleeping;
        // True means that the message was queued for sending, not that the client has received it.
        return logind.send(signal);
    };
    // Going to sleep reads nothing.
    ASSERT_TRUE(prepareForSleep(true));
    // The bus keeps the order of messages from one sender, so the client gets the sleeping signal
    // before this one.
    ASSERT_TRUE(prepareForSleep(false));
    ASSERT_TRUE(window.waitForOutput("The machine woke up")) << window.tail();
    // The boot has already loaded the page once. Searching from the wake-up line onwards keeps
    // that earlier load from satisfying the checks below.
    const qsizetype woke = window.output().indexOf("The machine woke up");
    EXPECT_EQ(window.output().count("The machine woke up"), 1);
    EXPECT_TRUE(window.waitForOutputAfter(woke, "get_all_routes ==>")) << window.tail();
    EXPECT_TRUE(window.waitForOutputAfter(woke, test::kAccessPageLoaded)) << window.tail();
}

TEST_F(ResumeAndBusTest, ThePanelInterfaceFollowsTheAccessRouteAndDrivesIt) {
    test::ClientProcess window(environment);
    window.start();
    ASSERT_TRUE(window.waitForOutput(test::kAccessPageLoaded)) << window.tail();

    QDBusConnection session = QDBusConnection::sessionBus();
    // The constructor introspects the remote object, so the client must already be on the bus;
    // this is why the page is awaited first.
    QDBusInterface orlu("net.drevik.orlu", "/net/drevik/orlu", "net.drevik.orlu", session);
    ASSERT_TRUE(orlu.isValid()) << session.lastError().message().toStdString();
    EXPECT_EQ(orlu.property("AccessState").toString(), "ROUTE_INACTIVE");
    EXPECT_EQ(orlu.property("ActiveRoutes").toInt(), 0);
    EXPECT_EQ(orlu.property("PublicAddress").toString(), "");

    // A panel follows the announcements; it does not poll.
    PropertiesWatcher watcher;
    // Subscribed before the first call, since an announcement sent earlier would be lost. The
    // signal belongs to the standard Properties interface, so the watcher itself filters by the
    // interface named in the first argument.
    ASSERT_TRUE(session.connect("net.drevik.orlu", "/net/drevik/orlu",
                                "org.freedesktop.DBus.Properties", "PropertiesChanged", &watcher,
                                SLOT(changed(QString, QVariantMap, QStringList))));

    const QDBusMessage connected = orlu.call("Connect");
    ASSERT_EQ(connected.type(), QDBusMessage::ReplyMessage)
        << connected.errorMessage().toStdString();
    // Searches the whole list because other states may be announced before or after the one
    // awaited.
    ASSERT_TRUE(test::waitUntil([&watcher] { return watcher.states.contains("ROUTE_ACTIVE"); }))
        << watcher.states.join(' ').toStdString() << window.tail();
    EXPECT_FALSE(orlu.property("PublicAddress").toString().isEmpty());
    EXPECT_EQ(orlu.property("ActiveRoutes").toInt(), 1);
    // The window did it on its own link.
    EXPECT_TRUE(window.waitForOutput("do_route_start ==>")) << window.tail();

    const QDBusMessage disconnected = orlu.call("Disconnect");
    ASSERT_EQ(disconnected.type(), QDBusMessage::ReplyMessage)
        << disconnected.errorMessage().toStdString();
    // Looks at the last entry, so an inactive state announced before the route came up does not
    // count. The list cannot be empty here: the wait above found an entry in it.
    ASSERT_TRUE(test::waitUntil([&watcher] {
        return watcher.states.constLast() == "ROUTE_INACTIVE";
    })) << watcher.states.join(' ').toStdString();

    // A refusal is an error reply in the service's words.
    sim.command(
        R"(fail do_route_start platform {"platform_code":"ERR_NOT_ENOUGH_NODES","message":"There are not enough nodes to make a route."} 1)");
    const QDBusMessage refused = orlu.call("Connect");
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), "net.drevik.orlu.Error.Refused");
    EXPECT_TRUE(refused.errorMessage().contains("not enough nodes"))
        << refused.errorMessage().toStdString();
}

}  // namespace

#include "ResumeAndBusTest.moc"
