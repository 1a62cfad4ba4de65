// The access page's connect button for every route status, with and without a pending start.
#include <gtest/gtest.h>

#include "i18n/Translations.h"
#include "screens/access/ConnectButtonState.h"

using drevik::components::DVButtonType;
using drevik::models::UserRouteStatus;
using drevik::screens::ConnectButtonState;

namespace {

// One row: the status and flag fed in, then the four button properties expected back.
struct Case {
    UserRouteStatus status;
    bool waiting;
    const char* label;
    DVButtonType type;
    bool disabled;
    bool countdown;
};

// The flag wins over the status: ROUTE_INACTIVE and PENDING_START both become a disabled
// "Waiting..." when it is set, though without it they read "Connect" and "Connecting..." and stay
// enabled. PENDING_STOP is the one status here that disables the button without the flag, and the
// countdown belongs to the three reconnecting states.
TEST(ConnectButtonState, FollowsTheRouteStatusAndTheWaitingFlag) {
    using enum UserRouteStatus;
    const DVButtonType primary = DVButtonType::primary;
    const DVButtonType secondary = DVButtonType::secondary;
    const Case cases[] = {
        {ROUTE_INACTIVE, false, "Connect", primary, false, false},
        {ROUTE_INACTIVE, true, "Waiting...", secondary, true, false},
        {PENDING_START, false, "Connecting...", secondary, false, false},
        {PENDING_START, true, "Waiting...", secondary, true, false},
        {ROUTE_ACTIVE, false, "Disconnect", secondary, false, false},
        {PENDING_STOP, false, "Disconnecting...", secondary, true, false},
        {RECONNECTING, false, "Reconnecting...", secondary, false, true},
        {RECONNECTING_WITH_KILLSW, false, "Reconnecting...", secondary, false, true},
        {PENDING_RECONNECTION, false, "Reconnecting...", secondary, false, true},
    };
    const drevik::i18n::Translations texts(drevik::i18n::AppLocale::en);
    for (const Case& c : cases) {
        const auto state = ConnectButtonState::of(c.status, c.waiting, texts);
        // Names the row in a failure message, since the nine rows share the same expectation
        // lines.
        SCOPED_TRACE(std::string(drevik::models::toString(c.status)) +
                     (c.waiting ? " waiting" : ""));
        EXPECT_EQ(state.label, c.label);
        EXPECT_EQ(state.type, c.type);
        EXPECT_EQ(state.disabled, c.disabled);
        EXPECT_EQ(state.countdown, c.countdown);
    }
}

}  // namespace
