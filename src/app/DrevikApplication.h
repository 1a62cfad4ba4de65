#pragma once

#include <QObject>

#include <QCoro/QCoroTask>
#include <memory>

#include "providers/AppRoute.h"
#include "providers/AppTimings.h"
#include "providers/ApplicationEvents.h"
#include "runtime/Epoch.h"

namespace drevik::i18n {
class LocaleSettings;
}
namespace drevik::link {
class RPCClient;
}
namespace drevik::providers {
class AppContext;
class RootView;
}  // namespace drevik::providers

namespace drevik::app {

// The application object. It owns the service client and the app-wide state objects, boots
// against the service, and boots again every few seconds for as long as the service is away or
// the link breaks. The service's token and data-consumption events end up here.
class DrevikApplication : public QObject, public providers::ApplicationEvents {
    Q_OBJECT
public:
    DrevikApplication(i18n::LocaleSettings& locale, providers::AppTimings timings = {},
                      QObject* parent = nullptr);
    ~DrevikApplication() override;

    link::RPCClient& rpc() const { return *rpc_; }
    providers::AppContext& context() const { return *context_; }

    // Opens the link, checks that the service belongs to this build, restores the sign-in state
    // and lands on a page. Keeps the root view for later reboots and alerts. Never throws: every
    // failure ends in a status text on the loading screen, most with a new attempt later.
    QCoro::Task<void> boot(providers::RootView& rootView);
    // After the reboot delay, reboot.
    void delayedReboot();
    // Resets the link and the state objects that belong to one connection, then boots again.
    void reboot();
    // The link broke: the lost-connection text, every dialog closed, a reboot later.
    void setAppCrash();

    QCoro::Task<void> handleDataConsumptionNotify(link::ConsumptionThreshold threshold,
                                                  double monthlyPercent) override;
    QCoro::Task<void> handleTokenValidity() override;

    // The window was closed (and is already hidden): asks the service to stop every route, gives
    // the request a moment (longer, up to a limit, while its stops are still unanswered), stops
    // the link, then finished().
    QCoro::Task<void> closeApplication();

    // The alert text of a data-consumption event: the monthly percentage with one decimal.
    static QString dataConsumptionText(const i18n::LocaleSettings& locale,
                                       link::ConsumptionThreshold threshold, double monthlyPercent);

signals:
    // The close sequence is done: the window may go and the process end.
    void finished();

private:
    // Shows a boot failure and decides what follows.
    void failBoot(std::exception_ptr error);
    // A page change the boot asks for; a refusal is a boot failure like any other.
    void landOn(providers::AppRoute route);

    i18n::LocaleSettings& locale_;
    providers::AppTimings timings_;
    std::unique_ptr<link::RPCClient> rpc_;
    std::unique_ptr<providers::AppContext> context_;
    providers::RootView* rootView_ = nullptr;
    bool rebootScheduled_ = false;
    // Moved on by every boot: the work of a boot that a reboot overtook ends at its next wait.
    runtime::Epoch boots_{this};
    // Never moved on: the close's work ends only with the application object.
    runtime::Epoch lifetime_{this};
};

}  // namespace drevik::app
