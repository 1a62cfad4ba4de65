#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>

#include "QuietnessProbe.h"
#include "runtime/PushNotification.h"

namespace {

// Run with a session bus address that leads nowhere, as when the desktop session's bus is gone.
TEST(PushNotificationWithoutBusTest, SendSaysNothing) {
    drevik::test::QuietnessProbe probe;
    drevik::runtime::PushNotification("drevik-orlu").send("Status: Connected");
    drevik::runtime::PushNotification().send("Status: Disconnected");
    QCoreApplication::processEvents();
    EXPECT_FALSE(QDBusConnection::sessionBus().isConnected());
    EXPECT_TRUE(probe.messages().empty()) << probe.messages().front().toStdString();
    EXPECT_TRUE(probe.logLines.empty()) << probe.logLines.front();
}

}  // namespace
