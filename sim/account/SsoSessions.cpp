/*
 * Moves each sign-on session one way, from pending to completed to removed, in memory. Every
 * lookup goes through state(), which drops expired entries first, so pendingAccount, complete and
 * collect each act in one state only. The lifetime runs from opening, and completing a session
 * does not extend it.
 */
#include "sim/account/SsoSessions.h"

#include <QUuid>

namespace drevik::sim {

void SsoSessions::dropExpired() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::erase_if(sessions_, [&now](const auto& entry) {
        return entry.second.opened.secsTo(now) >= kLifetimeSeconds;
    });
}

std::string SsoSessions::open(const std::string& accountId) {
    dropExpired();
    const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    sessions_[id] = Session{accountId, QDateTime::currentDateTimeUtc(), false};
    return id;
}

SsoSessions::State SsoSessions::state(const std::string& id) {
    dropExpired();
    const auto found = sessions_.find(id);
    if (found == sessions_.end()) {
        return State::unknown;
    }
    return found->second.completed ? State::completed : State::pending;
}

std::optional<std::string> SsoSessions::pendingAccount(const std::string& id) {
    if (state(id) != State::pending) {
        return std::nullopt;
    }
    // state() has just found this id, so the subscript cannot insert an empty session.
    return sessions_[id].accountId;
}

bool SsoSessions::complete(const std::string& id) {
    if (state(id) != State::pending) {
        return false;
    }
    sessions_[id].completed = true;
    return true;
}

std::optional<std::string> SsoSessions::collect(const std::string& id) {
    if (state(id) != State::completed) {
        return std::nullopt;
    }
    // The account is copied out before the erase destroys it; a second collect finds nothing.
    std::string account = sessions_[id].accountId;
    sessions_.erase(id);
    return account;
}

}  // namespace drevik::sim
