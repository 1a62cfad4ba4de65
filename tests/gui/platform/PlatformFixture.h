#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../../integration/app/ShellHarness.h"
#include "../../integration/app/ShellSim.h"
#include "models/DrevikPlatformRouteConstraint.h"

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace drevik::screens {
class AnonymisationPlatformPage;
}
namespace drevik::providers {
class AnonymisationPlatformProvider;
}

namespace drevik::test {

// The data sources the suite's service offers, whatever this machine's interfaces are.
inline const char* const kPlatformDataSources =
    "network_interface_wlan0,local_traffic_capture,network_interface_eth0,"
    "network_interface_docker0";

// One drevikd-sim for the suite with a fixed data-source list. Each test starts signed in, in the
// platform mode, with no routes, no stored rules and both switches off, on a freshly booted
// client shell.
class PlatformSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A suite that signs in through the screens starts signed out.
    virtual bool startsSignedIn() const { return true; }

    static ShellSim& sim() { return *sim_; }
    ShellHarness& shell() { return *shell_; }
    providers::AnonymisationPlatformProvider& platform();
    link::RPCClient& rpc() { return shell_->drevik.rpc(); }

    // The page alone in a window of this size, shown.
    screens::AnonymisationPlatformPage& showPage(QSize size = {1400, 800});
    QWidget& host() { return *host_; }
    // The text of the application window's message bar, empty when none shows.
    QString pageAlert() const;

    // Stores a rule at the service and reloads the client's table.
    void storeRule(int key, const std::string& name, std::vector<std::string> destinations = {},
                   const std::string& dataSource = "local_traffic_capture");
    void reloadRules();
    // The status the client shows for the rule, after the events have had time to arrive.
    bool waitForStatus(int key, models::UserRouteStatus status);

private:
    inline static ShellSim* sim_ = nullptr;
    std::unique_ptr<ShellHarness> shell_;
    std::unique_ptr<QWidget> host_;
};

void click(QWidget* widget);
void drainEvents();

}  // namespace drevik::test
