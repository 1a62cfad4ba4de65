/*
 * Builds two answers that procedures share: a platform error while the session has no identity,
 * and a generic error for a failed state write.
 */
#include "sim/procedures/SimContext.h"

#include "sim/account/PlatformSession.h"

namespace drevik::sim {

std::optional<SimReply> requireSession(const SimContext& context) {
    if (context.session.identity()) {
        return std::nullopt;
    }
    return SimReply::platform("ERR_AUTH_REQUIRED", "Session expired, please login again.");
}

SimReply stateNotStored() {
    return SimReply::generic("The service cannot store its state; nothing was changed");
}

}  // namespace drevik::sim
