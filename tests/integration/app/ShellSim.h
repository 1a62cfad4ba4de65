#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

#include "SimControl.h"
#include "support/SimProcess.h"

namespace drevik::test {

// The demo account and device of the tests' drevikd-sim, with settings of the tests' own.
struct ShellSimAccounts {
    static constexpr const char* kDemoEmail = "demo@drevik.example";
    static constexpr const char* kDemoPassword = "shell-demo-Kq7v";
    static constexpr const char* kMfaEmail = "mfa@drevik.example";
    static constexpr const char* kMfaPassword = "shell-mfa-Zr4p";
    static constexpr const char* kTotpSecret = "JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP";
    static constexpr const char* kWebAdminPassword = "shell-admin-Wm2x";
    static std::string deviceToken();
    // The arguments that give a private drevikd-sim these settings, with routes that change
    // state at once.
    static QStringList arguments();
};

// One drevikd-sim for a whole test suite, with its control endpoint.
class ShellSim {
public:
    bool start(const QStringList& extraArguments = {});
    SimProcess& process() { return *process_; }
    const SimControl& control() const { return *control_; }
    // Undoes every fault and setting a test may have left: faults, release lists, build id,
    // pre-boot error.
    void restoreDefaults() const;

private:
    std::unique_ptr<SimProcess> process_;
    std::unique_ptr<SimControl> control_;
};

}  // namespace drevik::test
