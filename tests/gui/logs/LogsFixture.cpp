/*
 * Sets the stage for the audit-log tests. The suite set-up pins the service's clock, has a history
 * written and remembers the directory it lies in; each test then boots a client shell whose clock
 * stands at the same instant. Tests talk to the service through the RPC client inside that shell,
 * so the log can be redirected only while the shell lives. For the same reason tear-down first
 * gives the service its remembered directory back and then drops the shell.
 */
#include "LogsFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <chrono>

#include "../../integration/app/ServiceState.h"
#include "components/kit/DVMessageBar.h"
#include "link/RPCClient.h"
#include "screens/logs/AuditLogDialog.h"
#include "support/AwaitTask.h"

namespace drevik::test {

using namespace std::chrono_literals;

// The instant is fixed in UTC and only its reading is local: at two hours ahead of UTC it says
// 12:17 and is still the same moment.
QDateTime LogsSuite::now() {
    return QDateTime::fromString(QStringLiteral("2026-06-16T10:17:00Z"), Qt::ISODate).toLocalTime();
}

void LogsSuite::pinServiceClock() {
    // The time goes out in UTC again, as "now 2026-06-16T10:17:00Z", so the command does not
    // depend on the time zone of the machine.
    ASSERT_TRUE(sim()
                    .control()
                    .send("now " + now().toUTC().toString(Qt::ISODate).toUtf8())
                    .startsWith("ok"));
}

void LogsSuite::SetUpTestSuite() {
    ShellSuite::SetUpTestSuite();
    pinServiceClock();
    ASSERT_TRUE(sim().control().send("seed-history 30 20").startsWith("ok"));
    // No shell exists yet at this point, so a short-lived client signs in, asks for the path and
    // stops.
    seededDirectory_ = QString::fromStdString(await(
        []() -> QCoro::Task<std::string> {
            link::RPCClient rpc;
            co_await rpc.start();
            co_await signInDemoUser(rpc);
            std::string path = co_await rpc.getActionLogFilePath();
            rpc.stop();
            co_return path;
        }(),
        60s));
}

void LogsSuite::SetUp() {
    ShellSuite::SetUp();
    ASSERT_TRUE(directory_.isValid());
    providers::AppTimings timings = fastTimings();
    timings.now = [] { return now(); };
    shell_ = std::make_unique<ShellHarness>(timings);
    shell_->window.resize(1200, 720);
    shell_->window.show();
    shell_->boot();
    ASSERT_TRUE(waitUntil([this] { return shell_->landed(); }, 60s));
    drainEvents();
}

void LogsSuite::TearDown() {
    // Another test's directory must not stay the service's.
    await(rpc().setActionLogFilePath(seededDirectory_.toStdString()), 60s);
    shell_.reset();
    drainEvents();
}

void LogsSuite::useActionLog(const std::vector<models::Json>& entries) {
    const QString path = directory_.filePath(QStringLiteral("actions"));
    await(rpc().setActionLogFilePath(path.toStdString()), 60s);
    // QFile creates no directories, so the service must have made this one by the time the call
    // above returns. Truncating drops the entries that the log brought along; an empty list leaves
    // an empty file.
    QFile file(path + QStringLiteral("/drevik-actions.jsonl"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const models::Json& entry : entries) {
        file.write(QByteArray::fromStdString(entry.dump() + "\n"));
    }
}

void LogsSuite::useSeededActionLog() {
    // Moving the log takes its entries along: each test writes the history into a log of its own.
    useActionLog({});
    pinServiceClock();
    ASSERT_TRUE(sim().control().send("seed-history 30 20").startsWith("ok"));
}

screens::logs::AuditLogDialog& LogsSuite::openDialog(QSize size) {
    shell_->window.resize(size);
    drainEvents();
    screens::logs::AuditLogDialog* dialog =
        screens::logs::showAuditLogDialog(shell_->context(), &shell_->window);
    EXPECT_NE(dialog, nullptr);
    drainEvents();
    return *dialog;
}

QString LogsSuite::alert() const {
    const components::DVMessageBar* bar = shell_->window.messageBar();
    // isVisibleTo() asks whether the bar is shown within the window, whatever the state of the
    // window itself.
    return bar->isVisibleTo(&shell_->window) ? bar->message() : QString();
}

models::Json actionEntry(const char* timestamp, const char* action, const char* level,
                         models::Json extra) {
    models::Json entry = {{"timestamp", timestamp},
                          {"level", level},
                          {"action", action},
                          {"route",
                           {{"id", 7},
                            {"name", "Office"},
                            {"data_source", "eth0"},
                            {"data_source_filter", ""},
                            {"refresh_period", "Off"},
                            {"start_on_boot", false}}},
                          {"user", "ann@drevik.example"},
                          {"status", "SUCCESS"}};
    // Members are replaced whole and not merged: an extra {"route": {"id": 9}} leaves a route with
    // nothing but its id.
    for (auto item = extra.begin(); item != extra.end(); ++item) {
        entry[item.key()] = item.value();
    }
    return entry;
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void drainEvents() {
    // Handling an event can post further ones, hence several passes. They are bounded to about 100
    // ms together, so slower work such as a load needs waitUntil().
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

}  // namespace drevik::test
