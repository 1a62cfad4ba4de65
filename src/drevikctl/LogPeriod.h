#pragma once

#include <QString>

#include <optional>

#include "exchange/AuditLogData.h"

namespace drevik::ctl {

// The periods of the logs by the names the tool takes: "1h", "6h", "12h", "24h", "7d", "30d",
// the choices of the window's menu but its own range.
class LogPeriod {
public:
    static std::optional<exchange::TimePeriod> named(const QString& name);
};

}  // namespace drevik::ctl
