/*
 * Puts the simulated service into a known state, boots a client against it and gives the tests the
 * means to act on that client as a user would. A test first has the service arranged over a
 * short-lived link, then boots a shell, which the suite owns until the next boot or the end of the
 * test. Waiting is done by running the event loop, so the client keeps working while a test waits.
 */
#include "ScreensFixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTest>

#include <chrono>

#include "../../integration/app/ServiceState.h"
#include "../../integration/sim/TestTotp.h"
#include "components/kit/DVInput.h"
#include "link/RPCClient.h"
#include "screens/auth/AuthCard.h"
#include "screens/auth/AuthScreen.h"
#include "screens/common/ScreenLinks.h"
#include "support/AwaitTask.h"

namespace drevik::test {

using namespace std::chrono_literals;

namespace {

// Everything is cleared before anything is set up, so the result does not depend on what the
// previous test left running or signed in. Signing in comes before the route is started.
QCoro::Task<void> arrangeService(bool signedIn, bool routeRunning) {
    link::RPCClient rpc;
    co_await rpc.start();
    co_await stopEveryRoute(rpc);
    co_await signOutOfPlatform(rpc);
    if (signedIn) {
        co_await signInDemoUser(rpc);
    }
    if (routeRunning) {
        co_await startAccessRoute(rpc);
    }
    rpc.stop();
}

}  // namespace

void ScreensSuite::SetUp() {
    ShellSuite::SetUp();
    prepareService(false);
}

void ScreensSuite::TearDown() {
    // Events are drained after the shell is gone, so that work queued by its destruction runs here
    // and not in the next test.
    shell_.reset();
    drainEvents();
}

void ScreensSuite::prepareService(bool signedIn, bool routeRunning) {
    await(arrangeService(signedIn, routeRunning), 15s);
}

ShellHarness& ScreensSuite::bootShell(QSize size) {
    // The old client must be gone before the new one is built; assigning alone would construct the
    // second while the first still existed.
    shell_.reset();
    shell_ = std::make_unique<ShellHarness>();
    shell_->window.resize(size);
    // Installed before booting, so that links opened during the boot are recorded too. The list is
    // not emptied here: addresses from an earlier shell of the same test stay in it.
    shell_->window.links().setOpener([this](const QString& url) { opened << url; });
    shell_->boot();
    // An ASSERT cannot be used in a function that returns a value, so a client that never lands
    // fails the test but is still returned.
    EXPECT_TRUE(waitUntil([this] { return shell_->landed(); }, 15s));
    drainEvents();
    return *shell_;
}

screens::AuthCard* ScreensSuite::card() const {
    return shell_->window.authScreen()->authCard();
}

const std::vector<SideBarPage>& sideBarPages() {
    static const std::vector<SideBarPage> pages = {{"Services", "Invisible Services"},
                                                   {"Platform", "Anonymisation Platform Access"},
                                                   {"Tunnels", "Anonymisation Platform Services"},
                                                   {"Gateway", "Brelloc"},
                                                   {"Access", "Invisible Access"}};
    return pages;
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void typeInto(components::DVInput* field, const QString& text) {
    QTest::keyClicks(field->editor(), text);
}

void drainEvents() {
    // Several passes, because handling one event may queue another. Five passes of at most 20 ms
    // bound the wait at about 100 ms, unless a single handler takes longer.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

int httpPost(const QString& url) {
    QNetworkAccessManager network;
    // The page is on this machine: never through a proxy the environment may name.
    network.setProxy(QNetworkProxy::NoProxy);
    // The braces matter: with parentheses this line would declare a function.
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply* reply = network.post(request, QByteArray());
    waitUntil([reply] { return reply->isFinished(); }, 10s);
    // Without an answer in time the attribute is an invalid QVariant, which toInt() turns into 0,
    // so 0 means that no HTTP status was received.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

QString currentTotpCode() {
    return simtest::currentTotpCode(ShellSimAccounts::kTotpSecret);
}

}  // namespace drevik::test
