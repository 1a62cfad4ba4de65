// What a service's card shows for each combination of online flag, route status and waiting
// flag, and which address "Open" hands the desktop for each kind of launch record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "i18n/LocaleSettings.h"
#include "models/UserRouteStatus.h"
#include "screens/services/ServiceCardState.h"
#include "screens/services/ServiceLaunchLink.h"

using namespace drevik;
using components::DVButtonType;
using components::DVStatusIndicatorState;
using models::UserRouteStatus;
using screens::ServiceCardState;
using screens::ServiceLaunchLink;

namespace {

// One row of the table: three inputs, then what the card must show for them. Rows are filled by
// position, so a new field has to be added to every row in the same place; connectDisabled and
// openEnabled are neighbouring bools, and swapping them would still compile.
struct CardCase {
    bool online;
    UserRouteStatus status;
    bool waiting;
    const char* statusText;
    DVStatusIndicatorState indicator;
    // The waiting flag replaces this label but not the status text: ROUTE_ACTIVE with waiting
    // expects "Connected" beside "Waiting...".
    const char* connectLabel;
    DVButtonType connectType;
    // True when offline with no route, when waiting and during PENDING_STOP. PENDING_START keeps
    // the button enabled.
    bool connectDisabled;
    // True in the ROUTE_ACTIVE rows alone, whether the service is online, offline or waiting. It
    // also decides the expected openType in the loop.
    bool openEnabled;
};

TEST(ServiceCardRules, EveryStatusOnlineAndOfflineWithAndWithoutWaiting) {
    using S = UserRouteStatus;
    using I = DVStatusIndicatorState;
    constexpr auto primary = DVButtonType::primary;
    constexpr auto secondary = DVButtonType::secondary;
    // Offline and waiting are each paired with ROUTE_INACTIVE and ROUTE_ACTIVE; the other statuses
    // appear online and not waiting. The three reconnecting statuses must look the same on the
    // card.
    const CardCase cases[] = {
        {true, S::ROUTE_INACTIVE, false, "Disconnected", I::inactive, "Connect", primary, false,
         false},
        // Offline and not running: nothing to connect to.
        {false, S::ROUTE_INACTIVE, false, "Offline", I::inactive, "Connect", primary, true, false},
        {true, S::ROUTE_INACTIVE, true, "Disconnected", I::inactive, "Waiting...", primary, true,
         false},
        {true, S::PENDING_START, false, "Connecting...", I::loading, "Connecting...", secondary,
         false, false},
        {true, S::ROUTE_ACTIVE, false, "Connected", I::active, "Disconnect", secondary, false,
         true},
        // A route to a service that went offline can still be stopped.
        {false, S::ROUTE_ACTIVE, false, "Offline", I::active, "Disconnect", secondary, false, true},
        {true, S::PENDING_STOP, false, "Disconnecting...", I::loading, "Disconnecting...",
         secondary, true, false},
        {true, S::RECONNECTING, false, "Reconnecting...", I::loading, "Disconnect", secondary,
         false, false},
        {true, S::RECONNECTING_WITH_KILLSW, false, "Reconnecting...", I::loading, "Disconnect",
         secondary, false, false},
        {true, S::PENDING_RECONNECTION, false, "Reconnecting...", I::loading, "Disconnect",
         secondary, false, false},
        {true, S::ROUTE_ACTIVE, true, "Connected", I::active, "Waiting...", secondary, true, true},
    };
    // The expected texts are English literals, so the table relies on the language a default
    // LocaleSettings gives.
    i18n::LocaleSettings locale;
    const auto texts = locale.translations();
    for (const CardCase& c : cases) {
        // A failed EXPECT does not stop the loop, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(models::toString(c.status)) + (c.online ? " online" : " offline") +
                     (c.waiting ? " waiting" : ""));
        const ServiceCardState state = ServiceCardState::of(c.online, c.status, c.waiting, texts);
        EXPECT_EQ(state.offline, !c.online);
        EXPECT_EQ(state.statusText.toStdString(), c.statusText);
        EXPECT_EQ(state.indicator, c.indicator);
        EXPECT_EQ(state.connectLabel.toStdString(), c.connectLabel);
        EXPECT_EQ(state.connectType, c.connectType);
        EXPECT_EQ(state.connectDisabled, c.connectDisabled);
        EXPECT_EQ(state.openEnabled, c.openEnabled);
        // The open button is primary exactly when it can be used: offline with ROUTE_ACTIVE
        // expects primary, PENDING_START expects secondary.
        EXPECT_EQ(state.openType, c.openEnabled ? primary : secondary);
    }
}

// Builds the service through fromJson, so the launch record takes the same parsing path as the
// rest of the record. The single localURIs entry yields the local address expected by the test
// below.
models::DrevikTenantAccess serviceWith(const models::Json& launch) {
    models::Json record = {
        {"_id", "65a1b2c3d4e5f60718293a09"},
        {"nickname", "Intranet"},
        {"publicIP", "203.0.113.50"},
        {"localIP", "10.20.0.30"},
        {"localURIs",
         {{{"scheme", "https"}, {"ip", "10.20.0.30"}, {"port", 443}, {"path", "/home"}}}},
        {"tenant", {{"_id", "t"}, {"name", "Org"}}},
        {"status", {{"active", true}}}};
    // A null launch leaves the key out instead of storing a null, which makes the first case a
    // record with no clientLaunch at all.
    if (!launch.is_null()) {
        record["clientLaunch"] = launch;
    }
    return models::DrevikTenantAccess::fromJson(record);
}

// The native address becomes url, with the local one as fallback, only if method is "os" and
// nativeUri is not empty. Otherwise the local address stands alone.
TEST(ServiceLaunchLinkRules, TheNativeAddressGoesFirstOnlyWhenTheSystemIsToOpenIt) {
    // The port stays in the text even though 443 is the default for https.
    const QString local = "https://10.20.0.30:443/home";
    const struct {
        const char* name;
        models::Json launch;
        ServiceLaunchLink expected;
    } cases[] = {
        {"no launch record", nullptr, {local, std::nullopt}},
        {"os with a native address",
         {{"method", "os"}, {"nativeUri", "rdp://10.20.0.30"}},
         {"rdp://10.20.0.30", local}},
        {"os with an empty native address",
         {{"method", "os"}, {"nativeUri", ""}},
         {local, std::nullopt}},
        {"os without a native address", {{"method", "os"}}, {local, std::nullopt}},
        {"another method",
         {{"method", "web"}, {"nativeUri", "rdp://10.20.0.30"}},
         {local, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ServiceLaunchLink link = ServiceLaunchLink::of(serviceWith(c.launch));
        EXPECT_EQ(link.url.toStdString(), c.expected.url.toStdString());
        // Compared separately because value_or("") below would make a missing fallback equal to an
        // empty one.
        EXPECT_EQ(link.fallback.has_value(), c.expected.fallback.has_value());
        EXPECT_EQ(link.fallback.value_or("").toStdString(),
                  c.expected.fallback.value_or("").toStdString());
    }
}

}  // namespace
