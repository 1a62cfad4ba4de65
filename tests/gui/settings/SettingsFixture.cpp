/*
 * Puts the service and the window into a known state before each test and holds the helpers the
 * settings tests share. The dialog helpers look only at direct children of the shell window, so a
 * dialog has to be opened over it to be found. What the service stored is read back over RPC and
 * not from the widgets, so a test can tell a value that is shown from one that was sent.
 */
#include "SettingsFixture.h"

#include <QTest>

#include <chrono>

#include <nlohmann/json.hpp>

#include "components/kit/DVModal.h"
#include "components/kit/ModalOverlay.h"
#include "link/RPCClient.h"
#include "providers/WebAuthenticationProvider.h"
#include "screens/settings/SettingsDialog.h"
#include "support/AwaitTask.h"

namespace drevik::test {

using namespace std::chrono_literals;

namespace {
QCoro::Task<void> putBackSettings(link::RPCClient& rpc) {
    co_await rpc.setSDKConfig(models::SDKConfig{});
    co_await rpc.setDnsServers({"1.1.1.1"});
    co_await rpc.setRefreshPeriod("Auto");
}
}  // namespace

void SettingsSuite::SetUp() {
    AccessSuite::SetUp();
    await(putBackSettings(rpc()), 10s);
    shell().window.resize(600, 720);
    shell().window.show();
    drainEvents();
}

screens::SettingsContent& SettingsSuite::openSettings() {
    components::ModalOverlay* overlay =
        screens::showSettingsDialog(&shell().window, shell().context());
    EXPECT_NE(overlay, nullptr);
    auto* content = overlay->findChild<screens::SettingsContent*>();
    EXPECT_TRUE(waitUntil([&] { return content->isLoaded(); }, 10s));
    drainEvents();
    return *content;
}

components::ModalOverlay* SettingsSuite::topDialog() {
    components::ModalOverlay* top = nullptr;
    // Qt keeps children in stacking order, so the last overlay found is the topmost; one that is
    // already closing does not count.
    for (QObject* child : shell().window.children()) {
        auto* overlay = qobject_cast<components::ModalOverlay*>(child);
        if (overlay && !overlay->isClosing()) {
            top = overlay;
        }
    }
    return top;
}

QString SettingsSuite::topDialogName() {
    components::ModalOverlay* top = topDialog();
    if (!top) {
        return {};
    }
    auto* modal = qobject_cast<components::DVModal*>(top->content());
    return modal ? modal->body()->objectName() : top->content()->objectName();
}

void SettingsSuite::choose(QComboBox* menu, const QString& entry) {
    const int index = menu->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    menu->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so it is emitted by hand.
    emit menu->activated(index);
}

void SettingsSuite::useSimWebInterface() {
    const QByteArray status = sim().control().send("status");
    ASSERT_TRUE(status.startsWith("ok "));
    // The reply is "ok " followed by JSON, so mid(3) leaves just the JSON.
    const int port = nlohmann::json::parse(status.mid(3).toStdString())["webPort"];
    ASSERT_GT(port, 0);
    shell().context().webAuthentication().setAddress(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
}

models::SDKConfig SettingsSuite::serviceConfig() {
    return await(rpc().getSDKConfig());
}

QString SettingsSuite::serviceDns() {
    const auto servers = await(rpc().getDnsServers());
    return servers.empty() ? QString() : QString::fromStdString(servers.front());
}

}  // namespace drevik::test
