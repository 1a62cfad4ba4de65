/*
 * Decides from the release lists whether a running version may stay, may be upgraded or has to be.
 * The first test that matches wins, and a version that matches none has to be upgraded.
 */
#include "providers/VersionCheck.h"

#include <algorithm>

namespace drevik::providers {

namespace {
// A key missing from the map counts as an empty list.
bool listed(const ReleaseLists& lists, const std::string& key, std::int64_t versionNumber) {
    const auto it = lists.find(key);
    return it != lists.end() &&
           std::any_of(it->second.begin(), it->second.end(), [&](const models::DrevikVersion& v) {
               return v.versionNumber == versionNumber;
           });
}
}  // namespace

std::optional<AuthStatus> upgradeDecision(std::int64_t current, std::int64_t latest,
                                          const ReleaseLists& lists) {
    if (current > latest || listed(lists, "future", current)) {
        return std::nullopt;
    }
    if (listed(lists, "eol", current)) {
        return AuthStatus::mustUpgrade;
    }
    if (listed(lists, "current", current)) {
        // With 130 as the latest, a listed 120 gives ignoreUpgrade, while 130 itself gives none.
        return current < latest ? std::optional(AuthStatus::ignoreUpgrade) : std::nullopt;
    }
    // A version the platform does not list at all is no longer served.
    return AuthStatus::mustUpgrade;
}

}  // namespace drevik::providers
