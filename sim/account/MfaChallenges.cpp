/*
 * Keeps open challenges in memory, each under a random id. Both calls drop expired entries first,
 * so no timer is needed. The caller checks the code and passes in the verdict; an id already used
 * up gets the same answer as an expired one.
 */
#include "sim/account/MfaChallenges.h"

#include <QUuid>

namespace drevik::sim {

void MfaChallenges::dropExpired() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::erase_if(open_, [&now](const auto& entry) {
        return entry.second.opened.secsTo(now) >= kLifetimeSeconds;
    });
}

std::string MfaChallenges::open(const std::string& accountId) {
    dropExpired();
    const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    open_[id] = Challenge{accountId, QDateTime::currentDateTimeUtc(), 0};
    return id;
}

MfaChallenges::Outcome MfaChallenges::answer(const std::string& id, bool codeIsRight,
                                             std::string& accountId) {
    dropExpired();
    const auto found = open_.find(id);
    if (found == open_.end()) {
        return Outcome::expired;
    }
    if (codeIsRight) {
        accountId = found->second.accountId;
        open_.erase(found);
        return Outcome::accepted;
    }
    // The fifth wrong code still answers wrongCode but removes the challenge, so a sixth try gets
    // expired.
    if (++found->second.wrongCodes >= kAttempts) {
        open_.erase(found);
    }
    return Outcome::wrongCode;
}

}  // namespace drevik::sim
