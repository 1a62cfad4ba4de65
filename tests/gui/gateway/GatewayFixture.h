#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

#include "../../integration/app/ShellHarness.h"
#include "../../integration/app/ShellSim.h"
#include "models/BrellocRouteConstraint.h"
#include "models/Json.h"

namespace drevik::screens {
class BrellocPage;
}
namespace drevik::providers {
class BrellocProvider;
class InvisibleAccessProvider;
}  // namespace drevik::providers

namespace drevik::test {

// One drevikd-sim for the suite, offering a fixed list of data sources. Each test starts signed
// in, with no routes, the gateway off, an empty gateway record and both switches off, on a freshly
// booted client shell; a test may then put the gateway page into a window of its own.
class GatewaySuite : public ::testing::Test {
public:
    // What the service offers, in its order.
    static constexpr const char* kEth0 = "network_interface_eth0";
    static constexpr const char* kWlan0 = "network_interface_wlan0";
    static constexpr const char* kLocal = "local_traffic_capture";

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static ShellSim& sim() { return *sim_; }
    ShellHarness& shell() { return *shell_; }
    providers::BrellocProvider& gateway();
    providers::InvisibleAccessProvider& access();
    link::RPCClient& rpc() { return shell_->drevik.rpc(); }

    // A new client shell in place of the running one, booted until it has landed.
    void restartClient();
    // The page alone in a window of this size, shown.
    screens::BrellocPage& showPage(QSize size = {600, 720});
    QWidget& host() { return *host_; }
    // The text of the application window's message bar, empty when none shows.
    QString pageAlert() const;

    // The service's own view: its routes (with their origin) and its gateway.
    models::Json serviceStatus() const;
    // The routes the service runs (not stopped).
    int runningRoutes() const;
    models::BrellocRouteConstraint storedRecord();

private:
    inline static ShellSim* sim_ = nullptr;
    std::unique_ptr<ShellHarness> shell_;
    std::unique_ptr<QWidget> host_;
};

}  // namespace drevik::test
