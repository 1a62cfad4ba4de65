// The settings, the fault report and the web users end to end, in a real X11 window against
// drevikd-sim, driven through the user's menu with mouse and keyboard as a person would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>

#include "../../integration/app/ShellSim.h"
#include "SettingsFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/KitTheme.h"
#include "components/kit/ModalOverlay.h"
#include "exchange/ClientLogFile.h"
#include "link/RPCClient.h"
#include "providers/PageRefreshProvider.h"
#include "providers/PasswordHash.h"
#include "providers/WebAuthenticationProvider.h"
#include "runtime/Detached.h"
#include "runtime/DrevikPreferences.h"
#include "runtime/log/Logger.h"
#include "screens/frame/DVTopbar.h"
#include "screens/frame/MainView.h"
#include "screens/frame/TopbarMenu.h"
#include "screens/frame/TopbarMenuEntry.h"
#include "screens/frame/TopbarUserButton.h"
#include "screens/settings/LogsDialog.h"
#include "screens/settings/RefreshMenu.h"
#include "screens/settings/SettingsDialog.h"
#include "screens/webauth/AddWebUserForm.h"
#include "screens/webauth/ChangeWebPasswordForm.h"
#include "screens/webauth/WebAuthPage.h"
#include "screens/webauth/WebAuthenticationSettings.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using screens::DVTopbarItem;
using test::await;

namespace {

constexpr const char* kAdminPassword = test::ShellSimAccounts::kWebAdminPassword;

class SettingsEndToEnd : public test::SettingsSuite {
protected:
    void SetUp() override {
        SettingsSuite::SetUp();
        useSimWebInterface();
        shell().window.webAuthPage()->setOnSuccess(
            [this] { runtime::runDetached(shell().drevik.boot(shell().window), "boot"); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell().window));
        activate();
    }

    void chooseFromMenu(DVTopbarItem item) {
        auto* view = shell().window.findChild<screens::MainView*>();
        ASSERT_NE(view, nullptr);
        test::click(view->topbar()->userButton());
        ASSERT_TRUE(test::waitUntil([&] { return view->topbar()->menu() != nullptr; }, 3s));
        test::click(view->topbar()->menu()->entry(item));
        test::drainEvents();
        activate();
    }
    // Without a window manager on the display nobody gives the window back its activation once
    // the menu's popup has closed; focus moves need it.
    void activate() {
        shell().window.raise();
        shell().window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shell().window));
    }
    template <typename T>
    T* onTop() {
        components::ModalOverlay* top = topDialog();
        return top ? top->findChild<T*>() : nullptr;
    }
    void pressButton(const char* name) {
        auto* button = topDialog()->findChild<components::DVButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        test::click(button);
        test::drainEvents();
    }
    void type(components::DVInput* field, const QString& text) {
        QLineEdit* edit = field->lineEdit();
        test::click(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    QString noticeAfter(const char* button) {
        if (auto* old = shell().window.findChild<QLabel*>("webAuthNotice")) {
            old->setObjectName(QString());
        }
        pressButton(button);
        QString text;
        test::waitUntil(
            [&] {
                auto* label = shell().window.findChild<QLabel*>("webAuthNotice");
                text = label ? label->text() : QString();
                return !text.isEmpty();
            },
            5s);
        return text;
    }
    int pageLoads() {
        const QString log = QString::fromStdString(await(rpc().getServiceLog()).content);
        return int(log.count("<- get_nodes_list"));
    }
};

TEST_F(SettingsEndToEnd, SettingsReportAndWebUsers) {
    // A real X11 window, not the offscreen platform the other tests share.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // Settings: the debug log asks for a restart; the client comes back by itself.
    chooseFromMenu(DVTopbarItem::settings);
    auto* settings = onTop<screens::SettingsContent>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return settings->isLoaded(); }, 10s));
    test::click(settings->debugSwitch());
    test::drainEvents();
    ASSERT_EQ(topDialogName(), "restartConfirmation");
    pressButton("confirmRestart");
    ASSERT_TRUE(test::waitUntil([&] { return !shell().landed(); }, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return shell().landed(); }, 30s));
    test::drainEvents();
    chooseFromMenu(DVTopbarItem::settings);
    settings = onTop<screens::SettingsContent>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return settings->isLoaded(); }, 10s));
    EXPECT_TRUE(settings->debugSwitch()->isChecked());

    // A refresh period of 10 s: the access page loads at once, then again a period later.
    const int loadsBefore = pageLoads();
    choose(settings->refreshMenu()->menu(), "10s");
    // The pages follow once the service has stored the choice.
    ASSERT_TRUE(test::waitUntil(
        [&] { return shell().context().pageRefresh().refreshPeriod() == 10s; }, 5s));
    // Each load asks for the three node lists. The service's whole log is read for each count:
    // once a second is enough.
    bool reloaded = false;
    QTimer count;
    QObject::connect(&count, &QTimer::timeout,
                     [&] { reloaded = reloaded || pageLoads() - loadsBefore >= 2 * 3; });
    count.start(1s);
    EXPECT_TRUE(test::waitUntil([&] { return reloaded; }, 30s)) << "no reload after the period";
    count.stop();

    // A private DNS address warns, and is sent without waiting for "I understand".
    type(settings->dnsField(), "192.168.1.1");
    QTest::keyClick(settings->dnsField()->lineEdit(), Qt::Key_Tab);
    test::drainEvents();
    EXPECT_EQ(topDialogName(), "privateDnsWarning");
    EXPECT_TRUE(test::waitUntil([&] { return serviceDns() == "192.168.1.1"; }, 5s));
    pressButton("iUnderstand");

    // Port 443, then "Cancel": shown, not sent.
    choose(settings->portMenu(), "443");
    ASSERT_TRUE(test::waitUntil([&] { return topDialogName() == "restartConfirmation"; }, 5s));
    pressButton("cancelRestart");
    EXPECT_EQ(settings->portMenu()->currentText(), "443");
    EXPECT_EQ(serviceConfig().sdkNodePort, std::nullopt);
    topDialog()->dismiss();
    test::drainEvents();

    // The fault report, saved, holds no secret of the service's log or the client's own.
    log::logger().info("web session for 85.214.132.117 with \"password\": \"e2e-secret-pass\"");
    chooseFromMenu(DVTopbarItem::reportBug);
    auto* logs = onTop<screens::LogsDialogContent>();
    ASSERT_NE(logs, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return logs->state() == screens::LogsState::loaded; }, 10s));
    QTemporaryDir target;
    const QString path = target.filePath("report.txt");
    logs->setSaveTarget([&] { return path; });
    test::click(logs->saveButton());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString report = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(report.startsWith("Redacted values: "));
    for (const char* secret : {"e2e-secret-pass", "85.214.132.117", "demo@drevik.example"}) {
        EXPECT_FALSE(report.contains(QString::fromLatin1(secret))) << secret;
    }
    topDialog()->dismiss();
    test::drainEvents();

    // Web users: signed out, the local credentials first; then the users.
    chooseFromMenu(DVTopbarItem::webUsers);
    ASSERT_TRUE(
        test::waitUntil([&] { return shell().route() == providers::ShellPage::webAuthLogin; }, 5s));
    auto* page = shell().window.webAuthPage();
    type(page->usernameField(), "admin");
    type(page->passwordField(), kAdminPassword);
    QTest::keyClick(page->passwordField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil(
        [&] { return onTop<screens::WebAuthenticationSettings>() != nullptr; }, 20s));
    auto* users = onTop<screens::WebAuthenticationSettings>();
    ASSERT_TRUE(test::waitUntil([&] { return users->isLoaded(); }, 5s));
    ASSERT_TRUE(users->userManagement()->isVisible());

    test::click(users->addUserButton());
    auto* add = onTop<screens::AddWebUserForm>();
    ASSERT_NE(add, nullptr);
    type(add->username(), "erin");
    type(add->password(), "elevenchars");
    type(add->confirmation(), "elevenchars");
    EXPECT_EQ(noticeAfter("addUser"), "Password must be at least 12 characters long");
    type(add->password(), "twelve-chars");
    type(add->confirmation(), "twelve-chars");
    type(add->username(), "ADMIN");
    EXPECT_EQ(noticeAfter("addUser"), "Username already exists");
    type(add->username(), "erin");
    EXPECT_EQ(noticeAfter("addUser"), "User erin added successfully!");
    ASSERT_TRUE(test::waitUntil([&] { return users->deleteButtonOf("erin") != nullptr; }, 5s));

    test::click(users->changePasswordButton());
    auto* change = onTop<screens::ChangeWebPasswordForm>();
    ASSERT_NE(change, nullptr);
    const QString newAdminPassword = "admin-password-2";
    type(change->current(), kAdminPassword);
    type(change->newPassword(), newAdminPassword);
    type(change->confirmation(), newAdminPassword);
    EXPECT_EQ(noticeAfter("submitPassword"), "Password changed successfully!");

    test::click(users->deleteButtonOf("erin"));
    ASSERT_EQ(topDialogName(), "confirmDelete");
    EXPECT_EQ(noticeAfter("confirmDeleteButton"), "User erin deleted");
    ASSERT_TRUE(test::waitUntil([&] { return users->deleteButtonOf("erin") == nullptr; }, 5s));
    topDialog()->dismiss();
    test::drainEvents();

    // A user who is not an administrator sees only their card.
    auto& web = shell().context().webAuthentication();
    await(web.logout());
    await(rpc().addAuthUser(
        {"frank", providers::hashPassword("frank-password-1").toStdString(), false}));
    chooseFromMenu(DVTopbarItem::webUsers);
    ASSERT_TRUE(
        test::waitUntil([&] { return shell().route() == providers::ShellPage::webAuthLogin; }, 5s));
    type(page->usernameField(), "frank");
    type(page->passwordField(), "frank-password-1");
    test::click(page->loginButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return onTop<screens::WebAuthenticationSettings>() != nullptr; }, 20s));
    users = onTop<screens::WebAuthenticationSettings>();
    ASSERT_TRUE(test::waitUntil([&] { return users->isLoaded(); }, 5s));
    EXPECT_EQ(users->currentUserName()->text(), "frank");
    EXPECT_FALSE(users->userManagement()->isVisible());

    // Put back what the service keeps.
    await(rpc().changeAuthUserPassword("admin",
                                       providers::hashPassword(newAdminPassword).toStdString(),
                                       providers::hashPassword(kAdminPassword).toStdString()));
    await(rpc().deleteAuthUser("frank"));
    log::setTimestampEnabled(false);
}

}  // namespace

// A real window needs an application on the X11 display; the client's own log goes to a state
// directory of this run's own.
int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_STATE_HOME", home.filePath("state").toLocal8Bit());
    QApplication application(argc, argv);
    drevik::components::KitTheme::applyTo(application);
    drevik::runtime::DrevikPreferences::init([] { return QStringLiteral("en"); });
    exchange::ClientLogFile logFile;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
