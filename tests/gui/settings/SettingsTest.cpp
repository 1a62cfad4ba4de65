// The application settings as real widgets over the window, against drevikd-sim: what each
// control sends and when, the restart confirmation, the private-DNS warning and the refresh
// period the pages follow.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <chrono>

#include "SettingsFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVInput.h"
#include "components/kit/ModalOverlay.h"
#include "link/RPCClient.h"
#include "providers/ApplicationSettings.h"
#include "providers/PageRefreshProvider.h"
#include "runtime/log/Logger.h"
#include "screens/settings/RefreshMenu.h"
#include "screens/settings/SettingsDialog.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using providers::ApplicationSettings;
using test::await;

namespace {

// The cases sit on the edges of the ranges: 172.16 and 172.31 are inside, 172.15 and 172.32 just
// outside, and 192.169 is next to 192.168. The rest are malformed: three parts, five parts, an
// empty part, a trailing letter, or a first part of four digits as in "0192".
TEST(PrivateDnsAddress, ThePrivateRangesAndWhatIsNotAnAddress) {
    const std::vector<std::pair<QString, bool>> cases = {
        {"192.168.1.1", true},    {"172.16.0.1", true},
        {"172.31.255.255", true}, {"10.0.0.1", true},
        {"172.32.0.1", false},    {"172.15.0.1", false},
        {"8.8.8.8", false},       {"192.169.0.1", false},
        {"1.2.3", false},         {"", false},
        {"10.0.0.1.5", false},    {"10..0.1", false},
        {"192.168.1.1a", false},  {"0192.168.1.1", false}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ApplicationSettings::isPrivateAddress(text), expected) << text.toStdString();
    }
}

// Works on the widgets through openSettings() and compares what they show with what the service
// returns over RPC.
class SettingsTest : public test::SettingsSuite {
protected:
    // Gives the DNS field the focus, types `text` and moves the focus away, as the user does.
    void enterDns(screens::SettingsContent& settings, const QString& text) {
        QLineEdit* edit = settings.dnsField()->lineEdit();
        edit->setFocus(Qt::TabFocusReason);
        // Selecting the old address first makes the typed text replace it instead of being added
        // to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        settings.versionLabel()->setFocusPolicy(Qt::StrongFocus);
        // Moving the focus to the version label is what makes the DNS field lose it, and losing it
        // is what sends the address.
        settings.versionLabel()->setFocus(Qt::TabFocusReason);
        test::drainEvents();
    }
};

TEST_F(SettingsTest, OpensWithTheServiceValuesAndEveryControlNamed) {
    // Written straight to the service before the dialog opens, so the values checked below can
    // only be shown if the dialog has read them. They differ from the defaults that SetUp() puts
    // back.
    await(rpc().setSDKConfig({models::SDKLogLevel::Debug, 3001, std::nullopt, true}));
    await(rpc().setDnsServers({"9.9.9.9"}));
    auto& settings = openSettings();
    // The DNS text gets a wait of its own, since openSettings() waits for isLoaded() and not for
    // this field.
    ASSERT_TRUE(test::waitUntil([&] { return settings.dnsField()->text() == "9.9.9.9"; }, 5s));
    EXPECT_TRUE(settings.debugSwitch()->isChecked());
    EXPECT_TRUE(settings.timestampSwitch()->isChecked());
    EXPECT_EQ(settings.portMenu()->currentText(), "3001");
    EXPECT_TRUE(settings.versionLabel()->text().startsWith("Version "));
    EXPECT_EQ(test::screenReaderGaps(topDialog()), QStringList());
    // The timestamp flag belongs to the logger of this process, not to the service, and the test
    // of refused changes expects it to be off.
    log::setTimestampEnabled(false);
}

TEST_F(SettingsTest, LeavingTheDnsFieldSendsAtOnceAndWarnsOnlyOfPrivateAddresses) {
    // The flag says whether a warning is due. "1.2.3" is no complete address, yet it is still sent
    // as typed and brings no warning.
    const std::vector<std::pair<QString, bool>> cases = {{"192.168.1.1", true},
                                                         {"172.16.0.1", true},
                                                         {"172.32.0.1", false},
                                                         {"8.8.8.8", false},
                                                         {"1.2.3", false}};
    for (const auto& [entry, warns] : cases) {
        // A named copy, because before C++20 a lambda cannot capture a structured binding.
        const QString address = entry;
        SCOPED_TRACE(address.toStdString());
        auto& settings = openSettings();
        enterDns(settings, address);
        // Sent while the warning, if any, still waits for its button.
        EXPECT_TRUE(test::waitUntil([&] { return serviceDns() == address; }, 5s));
        EXPECT_EQ(topDialogName(), warns ? "privateDnsWarning" : "applicationSettings");
        if (warns) {
            // Only its button closes it.
            topDialog()->dismiss();
            EXPECT_EQ(topDialogName(), "privateDnsWarning");
            test::click(topDialog()->findChild<components::DVButton*>("iUnderstand"));
            test::drainEvents();
            EXPECT_EQ(topDialogName(), "applicationSettings");
        }
        // Closes the settings, so the next address starts in a newly opened dialog.
        topDialog()->finish();
        test::drainEvents();
    }
}

TEST_F(SettingsTest, OnlyDigitsAndDotsCanBeTyped) {
    auto& settings = openSettings();
    enterDns(settings, "1a.2 b.3-.4x");
    EXPECT_EQ(settings.dnsField()->text(), "1.2.3.4");
}

TEST_F(SettingsTest, ThePortInForceClosesAndAnotherAsksFirstWhileCancelKeepsItShown) {
    auto& settings = openSettings();
    // SetUp() stored a configuration without a port, so "Auto" is the choice already in force:
    // there is nothing to restart for, and the settings simply close.
    choose(settings.portMenu(), "Auto");
    test::drainEvents();
    EXPECT_EQ(topDialog(), nullptr);

    auto& again = openSettings();
    choose(again.portMenu(), "443");
    ASSERT_TRUE(test::waitUntil([&] { return topDialogName() == "restartConfirmation"; }, 5s));
    EXPECT_EQ(again.portMenu()->currentText(), "443");
    test::click(topDialog()->findChild<components::DVButton*>("cancelRestart"));
    test::drainEvents();
    EXPECT_EQ(topDialogName(), "applicationSettings");
    EXPECT_EQ(again.portMenu()->currentText(), "443");
    // The menu still shows 443 after the cancel, but the service has no port set, so the choice
    // was never sent.
    EXPECT_EQ(serviceConfig().sdkNodePort, std::nullopt);
}

TEST_F(SettingsTest, TimestampsGoAtOnceWhileTheDebugLogWaitsForTheRestart) {
    auto& settings = openSettings();
    test::click(settings.timestampSwitch());
    EXPECT_TRUE(test::waitUntil([&] { return serviceConfig().isEnableDatetimeLog; }, 5s));
    // The client's own logger follows the switch as well, not just the service's configuration.
    EXPECT_TRUE(log::logger().timestampEnabled());
    EXPECT_EQ(topDialogName(), "applicationSettings");
    // Resets only the client's logger. The service keeps timestamps on, which the check after the
    // restart relies on.
    log::setTimestampEnabled(false);

    test::click(settings.debugSwitch());
    test::drainEvents();
    EXPECT_EQ(topDialogName(), "restartConfirmation");
    // The switch shows the service's level until the service runs with the new one.
    EXPECT_FALSE(settings.debugSwitch()->isChecked());
    EXPECT_EQ(serviceConfig().logLevel, models::SDKLogLevel::Info);

    test::click(topDialog()->findChild<components::DVButton*>("confirmRestart"));
    // The service goes away, the link drops, and the client boots again by itself.
    ASSERT_TRUE(test::waitUntil([&] { return !shell().landed(); }, 10s));
    // The order of the two waits matters: the shell is still landed just after the click, so
    // waiting for this alone could pass before the link has dropped.
    ASSERT_TRUE(test::waitUntil([&] { return shell().landed(); }, 20s));
    EXPECT_EQ(serviceConfig().logLevel, models::SDKLogLevel::Debug);
    // The new log level must not overwrite the timestamp choice that was stored before the
    // restart.
    EXPECT_TRUE(serviceConfig().isEnableDatetimeLog);
    // Opened again after the reconnection, the switch shows the new level.
    auto& reopened = openSettings();
    EXPECT_TRUE(reopened.debugSwitch()->isChecked());
    log::setTimestampEnabled(false);
}

TEST_F(SettingsTest, TheRefreshMenuShowsTheStoredPeriodAndThePagesFollowAChoice) {
    // Stored over RPC, behind the client's back, so the client can only learn of it by reading it
    // when it boots again.
    await(rpc().setRefreshPeriod("5m"));
    // The client follows the stored choice from its start, before any dialog opens.
    shell().drevik.reboot();
    ASSERT_TRUE(test::waitUntil([&] { return !shell().landed(); }, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return shell().landed(); }, 20s));
    auto& refresh = shell().context().pageRefresh();
    ASSERT_TRUE(test::waitUntil([&] { return refresh.selectedRefreshPeriod() == "5m"; }, 5s));
    // The stored word and the period are two views of one choice: "5m" becomes 300 seconds, and
    // "Off" below becomes 0.
    EXPECT_EQ(refresh.refreshPeriod(), 300s);
    auto& settings = openSettings();
    EXPECT_EQ(settings.refreshMenu()->menu()->currentText(), "5m");

    // The pages follow once the service has stored the choice.
    choose(settings.refreshMenu()->menu(), "10s");
    EXPECT_TRUE(test::waitUntil([&] { return refresh.refreshPeriod() == 10s; }, 5s));
    // Read from the service as well, to show that the choice was stored there and not just applied
    // in the client.
    EXPECT_EQ(await(rpc().getRefreshPeriod()), "10s");
    choose(settings.refreshMenu()->menu(), "Off");
    EXPECT_TRUE(test::waitUntil([&] { return refresh.refreshPeriod() == 0s; }, 5s));
    EXPECT_EQ(await(rpc().getRefreshPeriod()), "Off");
}

TEST_F(SettingsTest, OffAndAutoReadInTheLanguageWhileTheServiceKeepsItsOwnWords) {
    shell().locale.setLocaleRaw(u"de");
    test::drainEvents();
    auto& settings = openSettings();
    QComboBox* refresh = settings.refreshMenu()->menu();
    // Entries 0 and 1 are words and are translated. Periods such as "10s" read the same in both
    // languages.
    EXPECT_EQ(refresh->itemText(0), "Aus");
    EXPECT_EQ(refresh->itemText(1), "Automatisch");
    EXPECT_EQ(refresh->itemText(2), "10s");
    EXPECT_EQ(settings.portMenu()->itemText(0), "Automatisch");
    auto& pages = shell().context().pageRefresh();
    choose(refresh, "10s");
    ASSERT_TRUE(test::waitUntil([&] { return pages.refreshPeriod() == 10s; }, 5s));
    // choose() searches by the text on display, so the German word is needed here, while the
    // service must still receive "Off".
    choose(refresh, "Aus");
    EXPECT_TRUE(test::waitUntil([&] { return pages.refreshPeriod() == 0s; }, 5s));
    EXPECT_EQ(await(rpc().getRefreshPeriod()), "Off");
    EXPECT_EQ(refresh->currentText(), "Aus");
    shell().locale.setLocaleRaw(u"en");
    test::drainEvents();
}

TEST_F(SettingsTest, AFailedReadShowsItsErrorWithRetryAndSendsNothing) {
    const models::SDKConfig before = serviceConfig();
    // The trailing 1 limits the failure to a single call. The dialog's first read uses it up, so
    // the later serviceConfig() and the retry get real answers.
    ASSERT_TRUE(
        sim().control().ok(R"(fail get_sdk_config generic {"error":"config unreadable"} 1)"));
    // openSettings() cannot be used here, as it expects the dialog to load, and this read fails.
    components::ModalOverlay* overlay =
        screens::showSettingsDialog(&shell().window, shell().context());
    ASSERT_NE(overlay, nullptr);
    auto* settings = overlay->findChild<screens::SettingsContent*>();
    ASSERT_TRUE(test::waitUntil([&] { return !settings->loadErrorText().isEmpty(); }, 10s));
    EXPECT_EQ(settings->loadErrorText(), "Error: config unreadable");
    EXPECT_FALSE(settings->isLoaded());
    // The casts give the list a single element type, without which the loop could not deduce one
    // from the different widget classes.
    for (QWidget* control : {static_cast<QWidget*>(settings->launchSwitch()),
                             static_cast<QWidget*>(settings->debugSwitch()),
                             static_cast<QWidget*>(settings->timestampSwitch()),
                             static_cast<QWidget*>(settings->refreshMenu()),
                             static_cast<QWidget*>(settings->portMenu()),
                             static_cast<QWidget*>(settings->dnsField())}) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    // A click on a disabled switch sends no configuration built from defaults.
    test::click(settings->timestampSwitch());
    test::click(settings->debugSwitch());
    test::drainEvents();
    EXPECT_EQ(topDialogName(), "applicationSettings");
    // Compares the whole configuration as text, so a change to a field that has no check of its
    // own here would show too.
    EXPECT_EQ(serviceConfig().toString(), before.toString());

    test::click(settings->retryButton());
    ASSERT_TRUE(test::waitUntil([&] { return settings->isLoaded(); }, 10s));
    EXPECT_TRUE(settings->loadErrorText().isEmpty());
    // A successful retry must also lift the lock on the controls, not just clear the error text.
    EXPECT_TRUE(settings->timestampSwitch()->isEnabled());
    EXPECT_TRUE(settings->dnsField()->isEnabled());
}

TEST_F(SettingsTest, ARefusedChangePutsTheControlBackAndSaysWhyOnce) {
    // One refused change: the service procedure that is made to fail, the user action that calls
    // it, and the check that the control is back at the stored value.
    struct Case {
        const char* procedure;
        std::function<void(screens::SettingsContent&)> change;
        std::function<bool(screens::SettingsContent&)> showsStored;
    };
    const QString storedDns = serviceDns();
    const Case cases[] = {
        {"do_set_sdk_config", [](auto& settings) { test::click(settings.timestampSwitch()); },
         [](auto& settings) { return !settings.timestampSwitch()->isChecked(); }},
        {"set_dns_server", [this](auto& settings) { enterDns(settings, "9.9.9.9"); },
         [storedDns](auto& settings) { return settings.dnsField()->text() == storedDns; }},
        {"set_node_refresh_period",
         [](auto& settings) { choose(settings.refreshMenu()->menu(), "1m"); },
         [this](auto& settings) {
             // Two conditions, because agreement alone would also hold if the menu and the
             // provider had both moved to "1m".
             return settings.refreshMenu()->menu()->currentText() ==
                        shell().context().pageRefresh().selectedRefreshPeriod() &&
                    shell().context().pageRefresh().selectedRefreshPeriod() != "1m";
         }},
    };
    // Taken before the first refusal, for the comparison after the loop.
    const models::SDKConfig before = serviceConfig();
    const std::string periodBefore = await(rpc().getRefreshPeriod());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        auto& settings = openSettings();
        // Each refusal says something of its own, so one alert is not taken for the next.
        ASSERT_TRUE(sim().control().ok(QByteArray("fail ") + c.procedure +
                                       R"( generic {"error":"not now: )" + c.procedure +
                                       R"("} 1)"));
        c.change(settings);
        // For the DNS case the expected text is "Error: not now: set_dns_server". Naming the
        // procedure ties the alert to this round.
        ASSERT_TRUE(test::waitUntil(
            [&] { return pageAlert() == QString("Error: not now: ") + c.procedure; }, 5s))
            << pageAlert().toStdString();
        // Waited for separately, as the control may be put back after the alert appears.
        EXPECT_TRUE(test::waitUntil([&] { return c.showsStored(settings); }, 5s));
        topDialog()->finish();
        test::drainEvents();
    }
    // The refused timestamp change must not have switched on the client's own logger either.
    EXPECT_FALSE(log::logger().timestampEnabled());
    // Read back from the service after all three refusals, since a control that looks right does
    // not prove that nothing was stored.
    EXPECT_EQ(serviceConfig().toString(), before.toString());
    EXPECT_EQ(serviceDns(), storedDns);
    EXPECT_EQ(await(rpc().getRefreshPeriod()), periodBefore);
}

}  // namespace
