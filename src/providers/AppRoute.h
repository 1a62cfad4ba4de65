#pragma once

#include <compare>
#include <optional>
#include <variant>

#include "models/ApplicationMode.h"

namespace drevik::providers {

// The pages that belong to no mode. `auditLogs` is never the current page: choosing it opens a
// dialog.
enum class ShellPage {
    loading,
    webAuthLogin,
    signin,
    auditLogs,
};

// Where the window is: one of the pages outside the modes, or the page of a mode. A mode has one
// page, so the mode the service stores is also its page's name: no second list of the modes.
class AppRoute {
public:
    // Not explicit: a page and a mode are each a route as they stand.
    constexpr AppRoute(ShellPage page) : where_(page) {}
    constexpr AppRoute(models::ApplicationMode mode) : where_(mode) {}

    // The mode whose page this is; none for a page outside the modes.
    constexpr std::optional<models::ApplicationMode> mode() const {
        if (const auto* mode = std::get_if<models::ApplicationMode>(&where_)) {
            return *mode;
        }
        return std::nullopt;
    }

    constexpr bool operator==(const AppRoute&) const = default;
    constexpr auto operator<=>(const AppRoute&) const = default;

private:
    std::variant<ShellPage, models::ApplicationMode> where_;
};

}  // namespace drevik::providers
