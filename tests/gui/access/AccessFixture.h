#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <ostream>

#include "../../integration/app/ShellHarness.h"
#include "../../integration/app/ShellSuite.h"
#include "models/DrevikRouteConstraint.h"

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace drevik::screens {
class InvisibleAccessPage;
}
namespace drevik::providers {
class InvisibleAccessProvider;
}

namespace drevik::test {

// One drevikd-sim for the suite. Each test starts signed in, with no routes, no stored access
// route constraint and both switches off, on a freshly booted client shell; a test may then put
// the access page into a window of its own.
class AccessSuite : public ShellSuite {
protected:
    void SetUp() override;
    void TearDown() override;

    ShellHarness& shell() { return *shell_; }
    providers::InvisibleAccessProvider& access();
    link::RPCClient& rpc() { return shell_->drevik.rpc(); }

    // A new client shell in place of the running one, booted until it has landed, as when the
    // user starts the client afresh against a service that kept running.
    void restartClient();

    // The page alone in a window of this size, shown.
    screens::InvisibleAccessPage& showPage(QSize size = {600, 720});
    QWidget& host() { return *host_; }
    // The text of the application window's message bar, empty when none shows.
    QString pageAlert() const;

    // What the service stores as the access route constraint (all automatic when nothing).
    models::DrevikRouteConstraint storedConstraint();

private:
    std::unique_ptr<ShellHarness> shell_;
    std::unique_ptr<QWidget> host_;
    screens::InvisibleAccessPage* page_ = nullptr;
};

void click(QWidget* widget);
void drainEvents();

}  // namespace drevik::test
