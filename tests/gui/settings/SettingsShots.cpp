// Pictures of the settings dialogs for review by eye, over the application window against
// drevikd-sim: the application settings, the restart confirmation, the private-DNS warning, and
// the application logs loaded and failed.
#include <gtest/gtest.h>

#include <QTest>

#include <chrono>

#include "../../integration/app/ShellSim.h"
#include "SettingsFixture.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVInput.h"
#include "components/kit/ModalOverlay.h"
#include "link/RPCClient.h"
#include "providers/AppRouterProvider.h"
#include "providers/PasswordHash.h"
#include "providers/WebAuthenticationProvider.h"
#include "screens/common/ScreenLinks.h"
#include "screens/settings/LogsDialog.h"
#include "screens/settings/SettingsDialog.h"
#include "screens/webauth/WebAuthPage.h"
#include "screens/webauth/WebAuthenticationSettings.h"
#include "support/AwaitTask.h"
#include "support/ReviewPictures.h"

using namespace drevik;
using namespace std::chrono_literals;
using test::await;

namespace {

// Each test brings a dialog or page into the wanted state, takes its pictures with shoot() and
// clears the window with closeAll() before opening the next dialog.
class SettingsShots : public test::SettingsSuite {
protected:
    // Takes one picture of the whole window per review size. The wait lets the resized layout be
    // painted before the grab, and the window ends at the first size, so each dialog opens under
    // the same conditions.
    void shoot(const QString& name) {
        for (const QSize& size : test::kReviewSizes) {
            shell().window.resize(size);
            QTest::qWait(250);
            test::saveReviewPicture(shell().window.grab().toImage(), directory_, name, size);
        }
        shell().window.resize(test::kReviewSizes.front());
    }
    // Closes from the top down, so a confirmation goes before the settings under it. The loop ends
    // when topDialog() finds no overlay that is still open.
    void closeAll() {
        while (components::ModalOverlay* top = topDialog()) {
            top->finish();
            test::drainEvents();
        }
    }

    QString directory_ = test::reviewPictureDirectory("settings");
};

TEST_F(SettingsShots, EveryDialog) {
    test::clearReviewPictures(directory_);
    auto& settings = openSettings();
    shoot("settings");

    test::click(settings.debugSwitch());
    ASSERT_EQ(topDialogName(), "restartConfirmation");
    shoot("restart_confirmation");
    closeAll();

    auto& again = openSettings();
    again.dnsField()->setText("192.168.1.1");
    // Opened directly, with no change of focus, so the picture does not depend on the field
    // sending its address.
    screens::showPrivateDnsWarning(&shell().window, shell().context());
    shoot("private_dns_warning");
    closeAll();

    screens::ScreenLinks links(shell().locale, shell().window);
    auto* logs = screens::showLogsDialog(&shell().window, shell().context(), links)
                     ->findChild<screens::LogsDialogContent*>();
    ASSERT_TRUE(test::waitUntil([&] { return logs->state() == screens::LogsState::loaded; }, 10s));
    shoot("logs_loaded");
    closeAll();

    // The failure is set before the dialog opens, because the dialog reads the log on its own. It
    // is switched off at the end so that it does not outlast this test.
    ASSERT_TRUE(sim().control().ok(R"(fail get_log generic {"error":"the log file is locked"})"));
    logs = screens::showLogsDialog(&shell().window, shell().context(), links)
               ->findChild<screens::LogsDialogContent*>();
    ASSERT_TRUE(test::waitUntil([&] { return logs->state() == screens::LogsState::error; }, 10s));
    shoot("logs_error");
    closeAll();
    ASSERT_TRUE(sim().control().ok("fail get_log off"));
}

TEST_F(SettingsShots, WebUsers) {
    useSimWebInterface();
    auto& web = shell().context().webAuthentication();
    // The last value, false, makes carol an ordinary user, and the password is hashed before it
    // goes to the service.
    await(rpc().addAuthUser(
        {"carol", providers::hashPassword("carol-password-1").toStdString(), false}));
    shell().context().router().navigateTo(providers::ShellPage::webAuthLogin);
    test::drainEvents();
    auto* page = shell().window.webAuthPage();
    page->usernameField()->setText("admin");
    page->passwordField()->setText("not-the-password");
    page->submit();
    ASSERT_TRUE(test::waitUntil([&] { return !page->error().isEmpty(); }, 5s));
    shoot("web_login_refused");
    // Leaves the login page so that the user dialogs below are pictured over a normal page.
    shell().context().router().navigateTo(models::ApplicationMode::invisibleAccess);
    test::drainEvents();

    // Two rounds, one per kind of user: the administrator's also shows the form for adding a user,
    // carol's the form for changing a password. Each round signs out, so the next login starts
    // without a session.
    for (const auto& [user, password] : std::vector<std::pair<QString, QString>>{
             {"admin", test::ShellSimAccounts::kWebAdminPassword}, {"carol", "carol-password-1"}}) {
        ASSERT_TRUE(await(web.login(user, password)).success);
        auto* dialog = screens::showAuthenticationSettingsDialog(&shell().window, shell().context())
                           ->findChild<screens::WebAuthenticationSettings*>();
        ASSERT_TRUE(test::waitUntil([&] { return dialog->isLoaded(); }, 10s));
        shoot("web_users_" + user);
        if (user == "admin") {
            dialog->openAddUser();
            shoot("web_add_user");
        } else {
            dialog->openChangePassword();
            shoot("web_change_password");
        }
        closeAll();
        await(web.logout());
    }
    // The account lives in the service, so closing the dialogs does not remove it.
    await(rpc().deleteAuthUser("carol"));
}

}  // namespace
