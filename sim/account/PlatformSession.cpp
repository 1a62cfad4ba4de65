/*
 * Ties the token kept in the state store to the registry's verdict on it and to a single-shot
 * timer for its end. The token is read from the store on each use and not cached here, so a change
 * in the store shows at once.
 */
#include "sim/account/PlatformSession.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

#include "runtime/log/Logger.h"

namespace drevik::sim {

PlatformSession::PlatformSession(StateStore& store, TokenRegistry& registry, QObject* parent)
    : QObject(parent), store_(store), registry_(registry) {
    expiry_.setSingleShot(true);
    connect(&expiry_, &QTimer::timeout, this, &PlatformSession::expired);
}

std::string PlatformSession::storedToken() const {
    const Json& token = store_.service("token");
    return token.is_string() ? token.get<std::string>() : std::string();
}

std::optional<TokenIdentity> PlatformSession::identity() const {
    return registry_.validate(storedToken());
}

// The token must be in the store before watchExpiry, which reads it back from there.
bool PlatformSession::store(const std::string& token) {
    if (!store_.setService("token", token)) {
        return false;
    }
    watchExpiry();
    emit validityChanged(true);
    return true;
}

bool PlatformSession::logout() {
    const std::string token = storedToken();
    expiry_.stop();
    if (!token.empty() && !registry_.revoke(token)) {
        return false;
    }
    return store_.setService("token", "");
}

// The token stays in the store: storedToken still returns it, while identity now yields nothing.
bool PlatformSession::invalidate() {
    const std::string token = storedToken();
    if (token.empty()) {
        return false;
    }
    if (!registry_.revoke(token)) {
        return false;
    }
    expiry_.stop();
    log::logger().info("drevikd-sim: the stored token is no longer valid");
    emit validityChanged(false);
    return true;
}

void PlatformSession::watchExpiry() {
    expiry_.stop();
    const auto end = registry_.expiresAtMs(storedToken());
    if (!end) {
        return;
    }
    // The timer holds at most 2,147,483,647 ms, about 24.8 days. With 30 days left it fires after
    // 24.8, and expired() finds the token still valid and waits for the other 5.2.
    const qint64 wait = std::max<qint64>(0, *end - QDateTime::currentMSecsSinceEpoch());
    expiry_.start(static_cast<int>(std::min<qint64>(wait, std::numeric_limits<int>::max())));
}

void PlatformSession::expired() {
    if (identity()) {
        // Woken early (a wait longer than the timer can hold): wait for the rest.
        watchExpiry();
        return;
    }
    log::logger().info("drevikd-sim: the stored token expired");
    emit validityChanged(false);
}

}  // namespace drevik::sim
