/*
 * Sends notifications through PushNotification and checks what arrives at a NotificationServer in
 * the same process, or that nothing is said when no server is there. Sender and server use
 * separate bus connections, so a message arrives some time after send() returns and the tests wait
 * for the server's list to grow. A test has to call server.start() first if it wants an answer.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "NotificationServer.h"
#include "QuietnessProbe.h"
#include "runtime/PushNotification.h"
#include "support/AwaitTask.h"

using drevik::runtime::PushNotification;
using drevik::test::NotificationServer;

namespace {

class PushNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here skips the test body, so no test runs against a missing bus.
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "needs a private session bus: run the tests under dbus-run-session";
    }
    NotificationServer server;
};

TEST_F(PushNotificationTest, NotificationArrivesWithTitleBodyApplicationNameAndIcon) {
    ASSERT_TRUE(server.start());
    struct Case {
        QString icon;
        QString iconAtServer;
        QString text;
    };
    // A theme name passes unchanged, while a file path becomes a file URL with its blank encoded
    // as %20. A resource path arrives as an empty icon, and so does an empty one.
    const Case cases[] = {
        {"drevik-orlu", "drevik-orlu", "Status: Connected"},
        {"/opt/drevik orlu/app_icon.png", "file:///opt/drevik%20orlu/app_icon.png",
         "Status: Connecting..."},
        // The server cannot read the program's own resources.
        {":/icons/app_icon.png", "", "Statut : Connecté"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon.toStdString());
        // Notifications of earlier rows stay in the list, so waiting for a list that is not empty
        // would succeed at once from the second row on.
        const std::size_t before = server.received().size();
        PushNotification(c.icon).send(c.text);
        ASSERT_TRUE(drevik::test::waitUntil([&] { return server.received().size() > before; }));
        const auto& shown = server.received().back();
        EXPECT_EQ(shown.appName, "Drevik");
        EXPECT_EQ(shown.summary, "Drevik ORLU");
        EXPECT_EQ(shown.body, c.text);
        EXPECT_EQ(shown.appIcon, c.iconAtServer);
        // The desktop finds the installed entry, its name and icon by this.
        EXPECT_EQ(shown.hints.value("desktop-entry").toString(), "net.drevik.orlu");
        EXPECT_EQ(shown.replacesId, 0u) << "every notification is a new one";
    }
}

// A body the server would read as markup arrives escaped; a server that shows text gets the text.
TEST_F(PushNotificationTest, TheBodyReadsAsWrittenWhetherTheServerTakesMarkupOrNot) {
    ASSERT_TRUE(server.start());
    // Besides markup the text holds a right-to-left override and a character beyond 16 bits; both
    // must arrive untouched in either mode.
    const QString text = QStringLiteral("Status: <b>Bold</b><img src=x> & \u202Eevil \U0001F600");
    for (const bool markup : {true, false}) {
        SCOPED_TRACE(markup ? "body-markup" : "text only");
        // Set before sending, since the expected body depends on what the server says it can do.
        server.setCapabilities(markup ? QStringList{"body", "body-markup"} : QStringList{"body"});
        const std::size_t before = server.received().size();
        PushNotification("drevik-orlu").send(text);
        ASSERT_TRUE(drevik::test::waitUntil([&] { return server.received().size() > before; }));
        EXPECT_EQ(server.received().back().body,
                  markup ? QStringLiteral("Status: &lt;b&gt;Bold&lt;/b&gt;&lt;img src=x&gt; &amp; "
                                          "\u202Eevil \U0001F600")
                         : text);
    }
}

TEST_F(PushNotificationTest, WithoutAServerSendSaysNothingAndLeavesNothingBroken) {
    {
        drevik::test::QuietnessProbe probe;
        PushNotification("drevik-orlu").send("Status: Connected");
        // Calls on one connection are answered in order: once this one is answered, the bus has
        // refused the notification and whatever the sender would make of that has happened.
        EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
            "org.freedesktop.Notifications"));
        // Lets replies and queued calls be handled while the probe still listens.
        QCoreApplication::processEvents();
        EXPECT_TRUE(probe.messages().empty()) << probe.messages().front().toStdString();
        EXPECT_TRUE(probe.logLines.empty()) << probe.logLines.front();
    }
    // The server appears only after a failed attempt, which shows that the failure does not stop
    // later notifications from this process.
    ASSERT_TRUE(server.start());
    PushNotification().send("Status: Disconnected");
    ASSERT_TRUE(drevik::test::waitUntil([&] { return !server.received().empty(); }));
    EXPECT_EQ(server.received().front().body, "Status: Disconnected");
}

}  // namespace
