/*
 * Finds a period by its name in a fixed table of six pairs; the match is exact and case-sensitive,
 * so "7d" gives last7Days, while "7D" or an empty name gives nullopt.
 */
#include "drevikctl/LogPeriod.h"

#include <array>
#include <utility>

namespace drevik::ctl {

std::optional<exchange::TimePeriod> LogPeriod::named(const QString& name) {
    using exchange::TimePeriod;
    static constexpr std::array<std::pair<const char*, TimePeriod>, 6> kNames = {{
        {"1h", TimePeriod::last1Hour},
        {"6h", TimePeriod::last6Hours},
        {"12h", TimePeriod::last12Hours},
        {"24h", TimePeriod::last24Hours},
        {"7d", TimePeriod::last7Days},
        {"30d", TimePeriod::last30Days},
    }};
    for (const auto& [text, period] : kNames) {
        if (name == QLatin1String(text)) {
            return period;
        }
    }
    return std::nullopt;
}

}  // namespace drevik::ctl
