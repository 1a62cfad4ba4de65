#include "ShellHarness.h"

#include <array>

#include "components/kit/DVMessageBar.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "runtime/Detached.h"
#include "screens/auth/LoadingScreen.h"

namespace drevik::providers {

void PrintTo(const AppRoute& route, std::ostream* out) {
    if (const auto mode = route.mode()) {
        *out << "the page of " << models::toString(*mode);
        return;
    }
    constexpr std::array<const char*, 4> kShellPages = {"loading", "webAuthLogin", "signin",
                                                        "auditLogs"};
    for (std::size_t i = 0; i < kShellPages.size(); ++i) {
        if (route == static_cast<ShellPage>(i)) {
            *out << kShellPages[i];
        }
    }
}

}  // namespace drevik::providers

namespace drevik::test {

using namespace std::chrono_literals;

providers::AppTimings fastTimings() {
    providers::AppTimings timings;
    timings.rebootDelay = 100ms;
    timings.retryDelay = 100ms;
    // Long enough for a start and its first event to make their round trips on a busy machine,
    // so a test sees a wait end by the event it waits for, not by the time-out.
    timings.waitingTimeout = 3s;
    timings.closeGrace = 50ms;
    timings.signOutWait = 50ms;
    return timings;
}

ShellHarness::ShellHarness(providers::AppTimings timings)
    : drevik(locale, timings), window(drevik.context()) {
    providers::GlobalProvider& global = drevik.context().global();
    QObject::connect(&global, &providers::GlobalProvider::changed, &window, [this, &global] {
        if (statuses_.empty() || statuses_.back() != global.statusMessage()) {
            statuses_.push_back(global.statusMessage());
        }
    });
    QObject::connect(&global, &providers::GlobalProvider::notificationRequested, &window,
                     [this](const QString& text) { notifications_ << text; });
    // Offscreen, but shown: the loading screen and the message bar show only in a shown window.
    window.show();
}

void ShellHarness::boot() {
    runtime::runDetached(drevik.boot(window), "boot");
}

providers::AppRoute ShellHarness::route() const {
    return drevik.context().router().route();
}

QString ShellHarness::loadingText() const {
    return window.loadingScreen()->shownText();
}

QString ShellHarness::alert() const {
    return window.messageBar()->isShowing() ? window.messageBar()->message() : QString();
}

bool ShellHarness::sawStatus(const QString& text) const {
    for (const auto& status : statuses_) {
        if (status == text) {
            return true;
        }
    }
    return false;
}

}  // namespace drevik::test
