/*
 * Runs a drevikd-sim set up with the tests' own accounts, and puts its faults and settings back
 * between tests through the control endpoint.
 */
#include "ShellSim.h"

#include "config/BuildConfig.h"

namespace drevik::test {

std::string ShellSimAccounts::deviceToken() {
    return std::string(config::kDeviceTokenPrefix) + "ShellTestWorkstation";
}

QStringList ShellSimAccounts::arguments() {
    return {"--route-delay", "0", "--demo-password", kDemoPassword, "--mfa-password", kMfaPassword,
            "--totp-secret", kTotpSecret, "--device-token", QString::fromStdString(deviceToken()),
            "--web-admin-password", kWebAdminPassword,
            // This build's identifier, whichever build the service's binary came from.
            "--build-id", QString::fromStdString(config::shortCommitSha())};
}

bool ShellSim::start(const QStringList& extraArguments) {
    process_ = std::make_unique<SimProcess>();
    // The control path is derived from the process's own path, so the process object has to exist
    // first, though it need not run yet.
    control_ = std::make_unique<SimControl>(process_->rpcPath());
    // It says it listens once the control endpoint does too.
    return process_->start(ShellSimAccounts::arguments() + extraArguments);
}

void ShellSim::restoreDefaults() const {
    control_->send("clear-faults");
    control_->send("release current");
    // The same identifier that arguments() gives at the start, so a test that changed it leaves no
    // mismatch behind.
    control_->send("build-id " + QByteArray::fromStdString(config::shortCommitSha()));
    control_->send("pre-boot-error off");
}

}  // namespace drevik::test
