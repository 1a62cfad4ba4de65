#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <ostream>
#include <vector>

#include "app/DrevikApplication.h"
#include "app/MainWindow.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRoute.h"
#include "providers/AppTimings.h"

namespace drevik::providers {
// How a failed expectation names a route: the mode's stored name, or the page outside the modes.
void PrintTo(const AppRoute& route, std::ostream* out);
}  // namespace drevik::providers

namespace drevik::test {

// Every delay of the shell in milliseconds, so a test waits for behaviour, not for the clock.
providers::AppTimings fastTimings();

// The client's shell as the program builds it (application object, state objects, window), on
// the private endpoint of the test's drevikd-sim, recording what the user would see.
class ShellHarness {
public:
    explicit ShellHarness(providers::AppTimings timings = fastTimings());

    providers::AppContext& context() { return drevik.context(); }
    void boot();
    providers::AppRoute route() const;
    bool landed() const { return route() != providers::ShellPage::loading; }
    // The loading screen's text as shown ("Error: ..."), or empty while the spinner shows.
    QString loadingText() const;
    QString alert() const;
    // Every status text the loading screen was given, in order, without repeats.
    const std::vector<std::optional<QString>>& statuses() const { return statuses_; }
    bool sawStatus(const QString& text) const;
    const QStringList& notifications() const { return notifications_; }

    i18n::LocaleSettings locale;
    app::DrevikApplication drevik;
    app::MainWindow window;

private:
    std::vector<std::optional<QString>> statuses_;
    QStringList notifications_;
};

}  // namespace drevik::test
