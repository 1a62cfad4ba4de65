#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>
#include "../../integration/app/ShellHarness.h"
#include "../../integration/app/ShellSuite.h"

#include "models/Json.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace drevik::screens::logs {
class AuditLogDialog;
}

namespace drevik::test {

// One drevikd-sim for the suite, holding a month of history; each test has a freshly booted
// client shell and an action log of its own (a directory of the test's) unless it asks for the
// history.
class LogsSuite : public ShellSuite {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    ShellHarness& shell() { return *shell_; }
    link::RPCClient& rpc() { return shell_->drevik.rpc(); }
    // Points the service's action log at a directory of this test holding these entries.
    void useActionLog(const std::vector<models::Json>& entries);
    // A log of this test's own holding the month of history.
    void useSeededActionLog();
    // The audit-log dialog, opened over the application window of this size.
    screens::logs::AuditLogDialog& openDialog(QSize size = {1200, 720});
    // The window's message bar text, empty when none shows.
    QString alert() const;
    QString seededLogDirectory() const { return seededDirectory_; }
    // The instant the service's log clock and the client's clock are pinned to, so every run sees
    // the same history; far from any change of daylight saving time in either hemisphere.
    static QDateTime now();

private:
    // Pins the service's log clock again: a history is written from the pinned minute, so a test
    // that writes it late in the suite gets the same runs as the first one.
    static void pinServiceClock();

    std::unique_ptr<ShellHarness> shell_;
    QTemporaryDir directory_;
    inline static QString seededDirectory_;
};

// An action-log entry as the service writes it; `extra` members are added or replace.
models::Json actionEntry(const char* timestamp, const char* action, const char* level = "INFO",
                         models::Json extra = models::Json::object());
void click(QWidget* widget);
void drainEvents();

}  // namespace drevik::test
