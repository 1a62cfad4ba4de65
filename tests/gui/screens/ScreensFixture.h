#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "../../integration/app/ShellHarness.h"
#include "../../integration/app/ShellSuite.h"

namespace drevik::components {
class DVInput;
}
namespace drevik::screens {
class AuthCard;
}

namespace drevik::test {

// One drevikd-sim for the suite. Each test starts from a service with nobody signed in and no
// routes (or with what it asks for), then boots a fresh client whose outside links are recorded
// instead of handed to a browser.
class ScreensSuite : public ShellSuite {
protected:
    void SetUp() override;
    void TearDown() override;

    // Arranges the service through a link of the test's own, closed before the client starts.
    static void prepareService(bool signedIn, bool routeRunning = false);
    // A fresh client shell, booted until it has left the loading screen.
    ShellHarness& bootShell(QSize size = {600, 720});
    ShellHarness& shell() { return *shell_; }
    screens::AuthCard* card() const;

    // The addresses the screens asked to open, in order.
    QStringList opened;

private:
    std::unique_ptr<ShellHarness> shell_;
};

// Each side-bar entry of a page with the title the page shows, the first page a signed-in start
// lands on (Access) last: pressing them in this order changes the page each time.
struct SideBarPage {
    const char* entry;
    const char* title;
};
const std::vector<SideBarPage>& sideBarPages();

// What a user does: a click in the middle of a widget; typing into a field.
void click(QWidget* widget);
void typeInto(components::DVInput* field, const QString& text);
// Lets queued work (a queued alert, a redraw) run.
void drainEvents();
// POSTs to an address on this machine (the single sign-on page's "Continue"); the HTTP status.
int httpPost(const QString& url);
// The demo TOTP code for now, from an authenticator of the test's own.
QString currentTotpCode();

}  // namespace drevik::test
