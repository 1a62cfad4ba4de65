#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "models/DrevikVersion.h"
#include "providers/AuthStatus.h"

namespace drevik::providers {

// The release lists the service reports, by "latest", "current", "future" and "eol".
using ReleaseLists = std::map<std::string, std::vector<models::DrevikVersion>>;

// What the release lists say about running `current` when `latest` is the newest release: the
// new sign-in state, or none when it stays as it is. The tests run in a fixed order, so a version
// above the latest is accepted whatever the lists say, and one listed in both "future" and "eol"
// is accepted.
std::optional<AuthStatus> upgradeDecision(std::int64_t current, std::int64_t latest,
                                          const ReleaseLists& lists);

}  // namespace drevik::providers
