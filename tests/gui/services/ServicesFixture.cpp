/*
 * Gives each services test a freshly started client on a known service state, and replaces
 * xdg-open with a script that logs what it is asked to open. SetUp resets the simulator, arranges
 * the account and routes over a separate RPC connection, and then boots a new shell that reads the
 * result. A test calls showPage or showAnonPage before using the accessors that dereference that
 * page. The pages belong to host_ and use the shell's context, so host_ is always destroyed before
 * shell_.
 */
#include "ServicesFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

#include "../../integration/app/ServiceState.h"
#include "components/kit/DVMessageBar.h"
#include "link/RPCClient.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/InvisibleServiceProvider.h"
#include "screens/services/AnonymisationServiceLeft.h"
#include "screens/services/AnonymisationServicePage.h"
#include "screens/services/InvisibleServicePage.h"
#include "screens/services/InvisibleServicesLeft.h"
#include "screens/services/ServiceCard.h"
#include "support/AwaitTask.h"

namespace drevik::test {

using namespace std::chrono_literals;

namespace {

// Uses its own short-lived client, before the shell under test exists. Routes are stopped first so
// that clearInactiveRoutes can then remove them, and stored service routes and both auto-retry
// flags are reset so nothing carries over from an earlier test.
QCoro::Task<void> arrangeService() {
    link::RPCClient rpc;
    co_await rpc.start();
    co_await stopEveryRoute(rpc);
    co_await rpc.clearInactiveRoutes();
    co_await signInDemoUser(rpc);
    co_await rpc.saveApplicationMode(models::ApplicationMode::invisibleServices);
    co_await rpc.setAPServiceRoute(models::SetPlatformConstraintCommand::deleteAll);
    co_await rpc.setAPServiceAutoRetryParams({false, false}, models::AutoRetrySettingType::setBoth);
    rpc.stop();
}

}  // namespace

// Puts its directory at the front of PATH, so a lookup of xdg-open by name finds this script
// first. EXPECT is used because ASSERT cannot return from a constructor.
RecordingXdgOpen::RecordingXdgOpen() : oldPath_(qgetenv("PATH")) {
    const QString script = dir_.filePath("xdg-open");
    QFile file(script);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "#!/bin/sh\n"
        "cd '" +
        dir_.path().toLocal8Bit() +
        "' || exit 4\n"
        "printf '%s\\n' \"$1\" >> opened\n"
        "if [ -f refused ]; then\n"
        "  while IFS= read -r prefix; do\n"
        "    case \"$1\" in \"$prefix\"*) exit 3 ;; esac\n"
        "  done < refused\n"
        "fi\n"
        "exit 0\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", dir_.path().toLocal8Bit() + ":" + oldPath_);
}

RecordingXdgOpen::~RecordingXdgOpen() {
    qputenv("PATH", oldPath_);
}

// No log file means nothing has been opened yet. Skipping empty parts drops the piece after the
// last newline.
QStringList RecordingXdgOpen::opened() const {
    QFile file(dir_.filePath("opened"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void RecordingXdgOpen::refuse(const QStringList& prefixes) {
    QFile file(dir_.filePath("refused"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The closing newline matters: the shell's read reports failure on an unterminated last line,
    // and the loop would skip that prefix. An empty list writes one blank line, which matches
    // every address.
    file.write(prefixes.join('\n').toLocal8Bit() + '\n');
}

void RecordingXdgOpen::clear() {
    QFile::remove(dir_.filePath("opened"));
    QFile::remove(dir_.filePath("refused"));
}

void ServicesSuite::SetUpTestSuite() {
    ShellSuite::SetUpTestSuite();
    xdgOpen_ = new RecordingXdgOpen;
}

void ServicesSuite::TearDownTestSuite() {
    delete xdgOpen_;
    xdgOpen_ = nullptr;
    ShellSuite::TearDownTestSuite();
}

// The order matters: the simulator is reset before the account is arranged, and the client starts
// last so that it boots on the finished state.
void ServicesSuite::SetUp() {
    ShellSuite::SetUp();
    control("service-status reset");
    control("route-delay 0");
    xdgOpen().clear();
    await(arrangeService(), 15s);
    restartClient();
}

// Also callable within a test, to boot again on changed service state. The raw page pointers are
// cleared because their widgets died with host_.
void ServicesSuite::restartClient() {
    host_.reset();
    page_ = nullptr;
    anonymisationPage_ = nullptr;
    shell_.reset();
    drainEvents();
    shell_ = std::make_unique<ShellHarness>();
    shell_->boot();
    ASSERT_TRUE(waitUntil([this] { return shell_->landed(); }, 15s));
    drainEvents();
}

void ServicesSuite::TearDown() {
    host_.reset();
    shell_.reset();
    drainEvents();
}

void ServicesSuite::control(const QByteArray& command) {
    ASSERT_TRUE(sim().control().ok(command)) << command.toStdString();
}

providers::InvisibleServiceProvider& ServicesSuite::services() {
    return shell_->context().invisibleService();
}

// Replacing host_ destroys any page shown earlier, so references from a previous call become
// invalid. page_ is set before the wait because left() dereferences it.
screens::InvisibleServicePage& ServicesSuite::showPage(QSize size) {
    host_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    page_ = new screens::InvisibleServicePage(
        shell_->context(),
        *shell_->context().modes().forMode(models::ApplicationMode::invisibleServices),
        host_.get());
    layout->addWidget(page_);
    host_->resize(size);
    host_->show();
    EXPECT_TRUE(waitUntil([this] { return services().ready() && !left().showsSpinner(); }, 10s));
    drainEvents();
    return *page_;
}

screens::AnonymisationServicePage& ServicesSuite::showAnonPage(QSize size) {
    host_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    anonymisationPage_ = new screens::AnonymisationServicePage(
        shell_->context(),
        *shell_->context().modes().forMode(models::ApplicationMode::anonymisationServices),
        host_.get());
    layout->addWidget(anonymisationPage_);
    host_->resize(size);
    host_->show();
    // Also waits for constraints to arrive, since tests look services up in them.
    EXPECT_TRUE(
        waitUntil([this] { return anon().ready() && !anon().serviceConstraints().empty(); }, 10s));
    drainEvents();
    return *anonymisationPage_;
}

screens::AnonymisationServiceLeft& ServicesSuite::content() {
    return *anonymisationPage_->content();
}

providers::AnonymisationServiceProvider& ServicesSuite::anon() {
    return shell_->context().anonymisationService();
}

screens::InvisibleServicesLeft& ServicesSuite::left() {
    return *page_->left();
}

// Returns a reference and so cannot signal absence with null; it records the failure and throws to
// leave the test.
screens::ServiceCard& ServicesSuite::card(const QString& nickname) {
    for (screens::ServiceCard* each : left().cards()) {
        if (each->service().nickname == nickname.toStdString()) {
            return *each;
        }
    }
    ADD_FAILURE() << "no card for " << nickname.toStdString();
    throw std::runtime_error("no card");
}

std::string ServicesSuite::serviceId(const QString& nickname) {
    return card(nickname).service().id;
}

QString ServicesSuite::pageAlert() const {
    // Alerts go to the application window's bar, wherever the page is shown.
    const components::DVMessageBar* bar = shell_->window.messageBar();
    // isVisibleTo ignores whether the window itself is shown, so an alert is found even when a
    // test displays only the page host.
    return bar->isVisibleTo(&shell_->window) ? bar->message() : QString();
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Repeats because handling one event can post others; each pass is limited to about 20 ms.
void drainEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

}  // namespace drevik::test
