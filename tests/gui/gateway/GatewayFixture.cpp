/*
 * Shares one simulated service across the whole suite and puts a fresh client shell on top of it
 * for each test. The service's record and mode and the stored switches are brought to a known
 * state first, over a short-lived connection, and only then does the client boot, so that it
 * starts from that state. Page widgets live in a host window that has to go before the shell,
 * since the page is built on the shell's context. The remaining helpers read either what the
 * client shows or what the service reports, so a test can compare the two.
 */
#include "GatewayFixture.h"

#include <QVBoxLayout>

#include <chrono>

#include "../../integration/app/ServiceState.h"
#include "../access/AccessFixture.h"
#include "components/kit/DVMessageBar.h"
#include "link/RPCClient.h"
#include "providers/BrellocProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/DrevikPreferences.h"
#include "screens/gateway/BrellocPage.h"
#include "support/AwaitTask.h"

namespace drevik::test {

using namespace std::chrono_literals;

namespace {

// Uses a connection of its own, because no client shell exists yet when SetUp runs this.
QCoro::Task<void> arrangeService() {
    link::RPCClient rpc;
    co_await rpc.start();
    co_await stopEveryRoute(rpc);
    co_await signInDemoUser(rpc);
    co_await rpc.setStopBrellocMode();
    co_await rpc.saveApplicationMode(models::ApplicationMode::invisibleAccess);
    co_await rpc.setBrellocRoute(models::BrellocRouteConstraint{});
    co_await rpc.setAccessRoute(models::SetPlatformConstraintCommand::deleteAll, std::nullopt);
    rpc.stop();
}

}  // namespace

void GatewaySuite::SetUpTestSuite() {
    sim_ = new ShellSim;
    ASSERT_TRUE(
        sim_->start({"--data-sources", QStringLiteral("%1,%2,%3").arg(kEth0, kLocal, kWlan0)}));
}

void GatewaySuite::TearDownTestSuite() {
    delete sim_;
    sim_ = nullptr;
}

void GatewaySuite::SetUp() {
    sim_->restoreDefaults();
    runtime::DrevikPreferences::setAutoReconnect(false);
    runtime::DrevikPreferences::setKillSwitch(false);
    await(arrangeService(), 15s);
    restartClient();
}

void GatewaySuite::restartClient() {
    // The host goes first, as its page was given the shell's context; the old shell is gone before
    // its successor is built.
    host_.reset();
    shell_.reset();
    drainEvents();
    shell_ = std::make_unique<ShellHarness>();
    shell_->boot();
    ASSERT_TRUE(waitUntil([this] { return shell_->landed(); }, 15s));
    drainEvents();
}

void GatewaySuite::TearDown() {
    host_.reset();
    shell_.reset();
    drainEvents();
}

providers::BrellocProvider& GatewaySuite::gateway() {
    return shell_->context().brelloc();
}

providers::InvisibleAccessProvider& GatewaySuite::access() {
    return shell_->context().invisibleAccess();
}

screens::BrellocPage& GatewaySuite::showPage(QSize size) {
    // Replacing the host deletes an earlier page with it, so the returned reference holds only
    // until the next showPage, restartClient or TearDown.
    host_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new screens::BrellocPage(
        shell_->context(), *shell_->context().modes().forMode(models::ApplicationMode::brelloc),
        host_.get());
    layout->addWidget(page);
    host_->resize(size);
    host_->show();
    drainEvents();
    return *page;
}

QString GatewaySuite::pageAlert() const {
    const components::DVMessageBar* bar = shell_->window.messageBar();
    // isVisibleTo asks about the bar relative to its window, so it works even when the window
    // itself is not on screen.
    return bar->isVisibleTo(&shell_->window) ? bar->message() : QString();
}

models::Json GatewaySuite::serviceStatus() const {
    const QByteArray line = sim_->control().send("status");
    EXPECT_TRUE(line.startsWith("ok ")) << line.toStdString();
    // Drops the three characters of "ok " and parses the rest, so "ok {}" becomes "{}".
    return models::Json::parse(line.mid(3).toStdString());
}

int GatewaySuite::runningRoutes() const {
    int running = 0;
    const models::Json status = serviceStatus();
    for (const auto& route : status["routes"]) {
        // Any other status counts, so a route still on its way up is running too.
        if (route["status"] != "ROUTE_INACTIVE") {
            ++running;
        }
    }
    return running;
}

models::BrellocRouteConstraint GatewaySuite::storedRecord() {
    return await(rpc().getBrellocRoute()).value_or(models::BrellocRouteConstraint{});
}

}  // namespace drevik::test
