/*
 * Carries the settings dialog's reads and changes to the service and back. The static helpers turn
 * menu and field text into values without asking the service. The changes that return a
 * FlowOutcome share one shape: send the value, turn a LinkError into a refused outcome, and apply
 * any local effect only after the service has accepted. Link errors from the plain reads and from
 * applyAndRestart pass to the caller.
 */
#include "providers/ApplicationSettings.h"

#include "link/RPCClient.h"
#include "link/core/LinkError.h"
#include "providers/AppContext.h"
#include "providers/FailurePolicy.h"
#include "providers/PageRefreshProvider.h"
#include "runtime/RunOnBoot.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

namespace {
// Accepts one to three ASCII digits and nothing else: "172" gives 172, while "", "+10" and "1000"
// give no number. The length limit also keeps toInt from overflowing.
std::optional<int> wholeNumber(const QString& text) {
    if (text.isEmpty() || text.size() > 3) {
        return std::nullopt;
    }
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    return text.toInt();
}
}  // namespace

const QStringList& ApplicationSettings::refreshPeriods() {
    static const QStringList periods{"Off", "Auto", "10s", "30s", "1m", "5m", "10m", "20m"};
    return periods;
}

const QStringList& ApplicationSettings::connectionPorts() {
    static const QStringList ports{"Auto", "3001", "443"};
    return ports;
}

QString ApplicationSettings::portText(std::optional<int> port) {
    return port ? QString::number(*port) : QStringLiteral("Auto");
}

// The reverse of portText: "443" gives 443, and "Auto" fails to parse and so gives no port.
std::optional<int> ApplicationSettings::portFromText(const QString& text) {
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok ? std::optional<int>(port) : std::nullopt;
}

bool ApplicationSettings::isPrivateAddress(const QString& text) {
    // split keeps empty parts, so "10..0.1" also has four; wholeNumber then refuses the empty one.
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4) {
        return false;
    }
    std::optional<int> numbers[4];
    for (int i = 0; i < 4; ++i) {
        numbers[i] = wholeNumber(parts[i]);
        if (!numbers[i]) {
            return false;
        }
    }
    const int first = *numbers[0];
    const int second = *numbers[1];
    return first == 10 || (first == 172 && second >= 16 && second <= 31) ||
           (first == 192 && second == 168);
}

models::SDKConfig ApplicationSettings::withDebugToggled(const models::SDKConfig& config) {
    models::SDKConfig copy = config.clone();
    copy.logLevel = config.logLevel == models::SDKLogLevel::Debug ? models::SDKLogLevel::Info
                                                                  : models::SDKLogLevel::Debug;
    return copy;
}

QCoro::Task<ApplicationSettingsSnapshot> ApplicationSettings::load() {
    ApplicationSettingsSnapshot snapshot;
    runtime::RunOnBoot runOnBoot;
    runOnBoot.init();
    snapshot.launchAtStartup = runOnBoot.isEnabled();
    snapshot.config = co_await context_.rpc().getSDKConfig();
    co_return snapshot;
}

QCoro::Task<QString> ApplicationSettings::dnsServer() {
    const std::vector<std::string> servers = co_await context_.rpc().getDnsServers();
    co_return servers.empty() ? QString() : QString::fromStdString(servers.front());
}

void ApplicationSettings::setLaunchAtStartup(bool enabled) {
    runtime::RunOnBoot runOnBoot;
    runOnBoot.init();
    // A failure is only logged; the caller is not told.
    if (!runOnBoot.setEnabled(enabled)) {
        log::logger().warning(std::string("Could not ") + (enabled ? "add" : "remove") +
                              " the start at login");
    }
}

QCoro::Task<FlowOutcome> ApplicationSettings::setTimestamps(models::SDKConfig config,
                                                            bool enabled) {
    // The owner of this object (a dialog) may go while the service answers; the app-wide
    // context stays.
    AppContext& context = context_;
    config.isEnableDatetimeLog = enabled;
    try {
        co_await context.rpc().setSDKConfig(std::move(config));
    } catch (const link::LinkError&) {
        co_return failures::refused(context, "Switching the log timestamps");
    }
    // Reached only once the service has accepted, so a refusal leaves the client's log format as
    // it was.
    log::setTimestampEnabled(enabled);
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> ApplicationSettings::setDnsServer(QString text) {
    AppContext& context = context_;
    try {
        co_await context.rpc().setDnsServers({text.toStdString()});
    } catch (const link::LinkError&) {
        co_return failures::refused(context, "Changing the DNS server");
    }
    co_return FlowOutcome::done();
}

QCoro::Task<void> ApplicationSettings::applyAndRestart(models::SDKConfig config) {
    AppContext& context = context_;
    // Passed as a copy, because the log line below still needs config. If this call throws, the
    // service is not restarted.
    co_await context.rpc().setSDKConfig(config);
    log::logger().info("Restarting the service with " + config.toString());
    co_await context.rpc().restartService();
}

QCoro::Task<QString> ApplicationSettings::refreshPeriod() {
    co_return QString::fromStdString(co_await context_.rpc().getRefreshPeriod());
}

QCoro::Task<FlowOutcome> ApplicationSettings::chooseRefreshPeriod(QString period) {
    AppContext& context = context_;
    try {
        co_await context.rpc().setRefreshPeriod(period.toStdString());
    } catch (const link::LinkError&) {
        co_return failures::refused(context, "Changing the refresh period");
    }
    // After the wait, only the local context reference is used, since this object may be gone by
    // then.
    context.pageRefresh().updateSelectedRefreshPeriod(period);
    co_return FlowOutcome::done();
}

QCoro::Task<link::ServiceLog> ApplicationSettings::serviceLog() {
    co_return co_await context_.rpc().getServiceLog();
}

}  // namespace drevik::providers
