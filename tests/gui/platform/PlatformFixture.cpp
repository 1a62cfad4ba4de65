/*
 * Prepares a known state at the simulated service, boots a client shell on it and offers the tests
 * helpers to store rules and wait for results. One simulator serves the whole suite, while the
 * shell and the page's host window are made anew for each test that needs them. The service is
 * arranged before the shell boots, so the client reads the prepared state as it starts. Teardown
 * goes the other way, page before shell.
 */
#include "PlatformFixture.h"

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

#include "../../integration/app/ServiceState.h"
#include "components/kit/DVMessageBar.h"
#include "link/RPCClient.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/GlobalProvider.h"
#include "screens/platform/AnonymisationPlatformPage.h"
#include "support/AwaitTask.h"

namespace drevik::test {

using namespace std::chrono_literals;

namespace {

// Uses a client of its own, apart from the shell's. Signing out comes last, so the steps after the
// sign-in run in a signed-in session.
QCoro::Task<void> arrangeService(bool signedIn) {
    link::RPCClient rpc;
    co_await rpc.start();
    co_await stopEveryRoute(rpc);
    co_await rpc.clearInactiveRoutes();
    co_await signInDemoUser(rpc);
    co_await rpc.saveApplicationMode(models::ApplicationMode::anonymisationPlatform);
    // The rules are fetched once, before the first deletion.
    for (const auto& [key, rule] : co_await rpc.getPlatformRoute()) {
        co_await rpc.setPlatformRoute(link::DeletePlatformRouteRequest(key));
    }
    co_await rpc.setAutoRetryParams({false, false}, models::AutoRetrySettingType::setBoth);
    if (!signedIn) {
        co_await signOutOfPlatform(rpc);
    }
    rpc.stop();
}

}  // namespace

void PlatformSuite::SetUpTestSuite() {
    // The pointer is set before the start, so teardown also deletes a simulator that failed to
    // start.
    sim_ = new ShellSim;
    ASSERT_TRUE(sim_->start({"--data-sources", kPlatformDataSources}));
}

void PlatformSuite::TearDownTestSuite() {
    delete sim_;
    sim_ = nullptr;
}

void PlatformSuite::SetUp() {
    sim_->restoreDefaults();
    await(arrangeService(startsSignedIn()), 15s);
    providers::AppTimings timings = fastTimings();
    // Long enough that a test can tell an answered wait from one that timed out.
    timings.waitingTimeout = 2s;
    shell_ = std::make_unique<ShellHarness>(timings);
    shell_->boot();
    ASSERT_TRUE(waitUntil([this] { return shell_->landed(); }, 15s));
    drainEvents();
}

void PlatformSuite::TearDown() {
    // The page was built on the shell's context, so its window has to go first.
    host_.reset();
    shell_.reset();
    drainEvents();
}

providers::AnonymisationPlatformProvider& PlatformSuite::platform() {
    return shell_->context().anonymisationPlatform();
}

screens::AnonymisationPlatformPage& PlatformSuite::showPage(QSize size) {
    // A second call in one test destroys the earlier window and the page in it.
    host_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new screens::AnonymisationPlatformPage(
        shell_->context(),
        *shell_->context().modes().forMode(models::ApplicationMode::anonymisationPlatform),
        host_.get());
    layout->addWidget(page);
    host_->resize(size);
    host_->show();
    drainEvents();
    return *page;
}

QString PlatformSuite::pageAlert() const {
    const components::DVMessageBar* bar = shell_->window.messageBar();
    // Being visible relative to the window also works when the window itself is not on screen.
    return bar->isVisibleTo(&shell_->window) ? bar->message() : QString();
}

void PlatformSuite::storeRule(int key, const std::string& name,
                              std::vector<std::string> destinations,
                              const std::string& dataSource) {
    models::DrevikPlatformRouteConstraint rule;
    rule.id = key;
    rule.filterName = name;
    rule.dataSource = dataSource;
    rule.drevikRouteConstraint = models::DrevikRouteConstraint{};
    if (!destinations.empty()) {
        rule.destinationFilters = await(rpc().parseDestinationFilter(
            static_cast<int>(destinations.size()), std::move(destinations)));
    }
    await(rpc().setPlatformRoute(link::ModifyPlatformRouteRequest(key, rule)));
    // The rule went straight to the service, so the client must read it back.
    reloadRules();
}

void PlatformSuite::reloadRules() {
    await(platform().fetchRouteConstraints());
}

bool PlatformSuite::waitForStatus(int key, models::UserRouteStatus status) {
    return waitUntil([&] { return platform().routeStatusOf(key) == status; }, 15s);
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void drainEvents() {
    // Later rounds pick up events posted by earlier ones. This does not wait for an answer from
    // the service; waitUntil is for that.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

}  // namespace drevik::test
