#include "ShellSim.h"

#include <QDeadlineTimer>
#include <QThread>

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
    control_ = std::make_unique<SimControl>(process_->rpcPath());
    if (!process_->start(ShellSimAccounts::arguments() + extraArguments)) {
        return false;
    }
    // The client's endpoints answer first; the control endpoint a moment later.
    QDeadlineTimer deadline(10000);
    while (!control_->ok("status")) {
        if (deadline.hasExpired() || !process_->isRunning()) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

void ShellSim::restoreDefaults() const {
    control_->send("clear-faults");
    control_->send("release current");
    control_->send("build-id " + QByteArray::fromStdString(config::shortCommitSha()));
    control_->send("pre-boot-error off");
}

}  // namespace drevik::test
