/*
 * Brings the service to a known state over a short-lived client of its own, then boots a client
 * shell against it and builds the access page in a window when a test asks. The page is built on
 * the shell's context, so the window goes before the shell wherever both are torn down.
 */
#include "AccessFixture.h"

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

#include "../../integration/app/ServiceState.h"
#include "components/kit/DVMessageBar.h"
#include "link/RPCClient.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/access/InvisibleAccessPage.h"
#include "support/AwaitTask.h"

namespace drevik::test {

using namespace std::chrono_literals;

namespace {

QCoro::Task<void> arrangeService() {
    link::RPCClient rpc;
    co_await rpc.start();
    co_await stopEveryRoute(rpc);
    co_await signInDemoUser(rpc);
    co_await rpc.saveApplicationMode(models::ApplicationMode::invisibleAccess);
    co_await rpc.setAccessRoute(models::SetPlatformConstraintCommand::deleteAll, std::nullopt);
    co_await rpc.setInvAccessAutoRetryParams({false, false}, models::AutoRetrySettingType::setBoth);
    rpc.stop();
}

}  // namespace

void AccessSuite::SetUp() {
    ShellSuite::SetUp();
    // Arranged before the client boots, so that the new shell does not start from what the last
    // test left behind.
    await(arrangeService(), 15s);
    restartClient();
}

void AccessSuite::restartClient() {
    host_.reset();
    // The page is a child of the host window and was deleted with it; only the pointer is left to
    // clear.
    page_ = nullptr;
    shell_.reset();
    drainEvents();
    shell_ = std::make_unique<ShellHarness>();
    shell_->boot();
    ASSERT_TRUE(waitUntil([this] { return shell_->landed(); }, 15s));
    drainEvents();
}

void AccessSuite::TearDown() {
    host_.reset();
    shell_.reset();
    drainEvents();
}

providers::InvisibleAccessProvider& AccessSuite::access() {
    return shell_->context().invisibleAccess();
}

screens::InvisibleAccessPage& AccessSuite::showPage(QSize size) {
    host_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    page_ = new screens::InvisibleAccessPage(
        shell_->context(),
        *shell_->context().modes().forMode(models::ApplicationMode::invisibleAccess), host_.get());
    layout->addWidget(page_);
    host_->resize(size);
    host_->show();
    drainEvents();
    return *page_;
}

QString AccessSuite::pageAlert() const {
    // Alerts go to the application window's bar, wherever the page is shown.
    const components::DVMessageBar* bar = shell_->window.messageBar();
    return bar->isVisibleTo(&shell_->window) ? bar->message() : QString();
}

models::DrevikRouteConstraint AccessSuite::storedConstraint() {
    return await(rpc().getAccessRoute()).value_or(models::DrevikRouteConstraint{});
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void drainEvents() {
    // Handling one event can queue others, so a single pass could leave work behind. Each of the
    // five rounds takes at most about 20 ms.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

}  // namespace drevik::test
