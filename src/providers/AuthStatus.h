#pragma once

#include <array>
#include <string_view>

namespace drevik::providers {

// The sign-in state.
enum class AuthStatus {
    // Before the boot sequence has decided, and after every reboot.
    notReady,
    loggedIn,
    loggedOut,
    // This version may no longer be used: the upgrade card has no way past it.
    mustUpgrade,
    // A newer version exists: the upgrade card offers to skip.
    ignoreUpgrade,
};

inline constexpr std::array<std::string_view, 5> kAuthStatusNames = {
    "notReady", "loggedIn", "loggedOut", "mustUpgrade", "ignoreUpgrade"};

constexpr std::string_view toString(AuthStatus status) {
    return kAuthStatusNames[static_cast<std::size_t>(status)];
}

}  // namespace drevik::providers
