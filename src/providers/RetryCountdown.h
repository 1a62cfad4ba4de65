#pragma once

#include <QDateTime>

#include <optional>

#include "models/AutoReconnectStatus.h"

namespace drevik::providers {

// Whole seconds until the service's next automatic retry of a route, rounded up and at least 1
// (a retry that is due or overdue reads 1). None when the stop time is no ISO 8601 date and
// time.
std::optional<int> secondsUntilRetry(const models::AutoReconnectStatus& status,
                                     const QDateTime& now);

}  // namespace drevik::providers
